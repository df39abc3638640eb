#pragma once

#include <juce_core/juce_core.h>

/** One parameter change: block, parameter, the command that sets it and the
    value (whole numbers such as list indices are carried as floats; command
    82 carries a normalised value 0..1). Plain value type; any thread. */
struct ParamChange
{
    juce::uint16 blockId = 0;
    juce::uint16 parameterId = 0;
    juce::int32 commandId = 0;
    float value = 0.0f;
};
