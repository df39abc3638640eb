/*
 * Turns file bytes into strings, leaving the strict check to GuardedXml.
 */
#include "settings/Utf8Text.h"
#include "platform/GuardedXml.h"

bool Utf8Text::isStrictUtf8 (const char* text, size_t size) noexcept
{
    return GuardedXml::isStrictUtf8 (text, size);
}

juce::String Utf8Text::fromBytes (const char* bytes, size_t size)
{
    if (size <= (size_t) std::numeric_limits<int>::max() && isStrictUtf8 (bytes, size))
        return juce::String::fromUTF8 (bytes, (int) size);

    juce::String text;
    // A byte from 0x80 up takes two bytes in UTF-8 (E9 becomes C3 A9), so double suffices.
    text.preallocateBytes (size * 2);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            text += (juce::juce_wchar) (juce::uint8) bytes[i];
    return text;
}
