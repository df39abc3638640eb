/*
 * Packs a text into a fixed set of 16-bit values by way of a zero-filled byte array.
 */
#include "device/state/panels/TextParameterCodec.h"

juce::uint8 TextParameterCodec::characterByte (juce::juce_wchar c) noexcept
{
    return c >= 0x20 && c <= 0x7E ? (juce::uint8) c : (juce::uint8) '?';
}

std::array<juce::uint16, TextParameterCodec::parameterCount> TextParameterCodec::encode (const juce::String& text)
{
    std::array<juce::uint8, characterCount> bytes {};
    const auto cut = text.trim().substring (0, characterCount);
    for (int i = 0; i < cut.length(); ++i)
        bytes[(size_t) i] = characterByte (cut[i]);

    std::array<juce::uint16, parameterCount> values {};
    // The text "AB" gives bytes 0x41 and 0x42, so the first value is 0x4241 and the rest stay 0.
    for (size_t j = 0; j < values.size(); ++j)
        values[j] = (juce::uint16) (bytes[2 * j] | (bytes[2 * j + 1] << 8));
    return values;
}
