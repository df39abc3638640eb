#pragma once

#include "model/definitions/TimedFlag.h"

#include <juce_core/juce_core.h>

/** What the set counters need of a control bound to one parameter: its
    block, whether a modifier moves its value, and the flag that throttles
    its value requests. The widgets' parameter binding (VYXEffectParam)
    implements it, so the model never sees a widget. Message thread only.
*/
class PolledParameter
{
public:
    virtual ~PolledParameter() = default;

    virtual juce::uint16 parameterBlockId() const = 0;
    /** A modulated value changes by itself, so it is always polled. */
    virtual bool isValueModulated() const = 0;
    virtual TimedFlag& valueRequestFlag() = 0;
};
