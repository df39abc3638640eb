#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** How the unit keeps a short name in its parameters: five consecutive
    parameters of two characters each, the first character of a pair in the
    low byte, 0 after the end. Song, section and set-list names live this way.

    One rule for every writer of such a name (the panels' setTextParameters
    and the songs worker): the text is trimmed, cut to ten characters, and
    every character outside printable ASCII becomes '?', since the unit's
    display has no other glyphs and a byte above 0x7F would come back as
    something else. Pure functions; any thread.
*/
struct TextParameterCodec
{
    static constexpr int parameterCount = 5;
    static constexpr int characterCount = 10;

    /** The byte a character is written as: 0x20..0x7E as they are, anything else '?'. */
    static juce::uint8 characterByte (juce::juce_wchar c) noexcept;

    /** The five 16-bit values of a name, in parameter order. */
    static std::array<juce::uint16, parameterCount> encode (const juce::String& text);
};
