#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The 32 values a layout name is written as (one parameter per character,
    in ascending order): the name trimmed of leading and trailing white
    space, printable ASCII only (other characters are left out, as the unit
    shows nothing else), at most 31 characters, each its code, then 0 for
    the rest, so the unit's text always ends within its 32 places. */
std::array<float, 32> kpLayoutNameValues (const juce::String& name);

/** The longest name the layout editor takes. */
constexpr int kpLayoutNameMaxLength = 31;
