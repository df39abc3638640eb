#pragma once

#include "model/layouts/EditorControl.h"

/*  A column of control entries placed together on a page. The table's
    position and vertical spacing are applied to its entries when it is read,
    so they are not kept. Tables carry no firmware bounds.
*/
class ControlTable : public VersionControl
{
public:
    juce::OwnedArray<EditorControl> controls;
    juce::uint16 block = 0;                    // `effectName`; 0 when absent
    juce::int16 controllingParameterId = -1;   // `parameterName`; -1 when none
    std::vector<juce::int16> values;           // `value`: ordered, no duplicates
};
