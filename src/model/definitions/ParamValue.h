#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** A decoded value reply of the unit, and the entry type of the effect
    manager's value cache: block and parameter, the unit's raw text (command 26
    only), the display text, three further fields kept with the record, the
    normalised 0..1 value and the value in the parameter's own units.
    A plain value type; copy it freely.
*/
struct ParamValue
{
    juce::uint16 blockId = 0;
    juce::uint16 parameterId = 0;
    std::array<char, 32> rawText {};   // NUL-terminated
    juce::String displayText;
    juce::int16 field16 = 0;
    juce::uint8 field8 = 0;
    juce::int32 field32 = 0;
    float normalisedValue = 0.0f;
    juce::int32 intValue = 0;
};
