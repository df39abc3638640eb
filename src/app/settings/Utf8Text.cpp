#include "app/settings/Utf8Text.h"

bool Utf8Text::isStrictUtf8 (const char* text, size_t size) noexcept
{
    const auto* p = reinterpret_cast<const juce::uint8*> (text);
    const auto* end = p + size;
    auto continuation = [] (juce::uint8 c, juce::uint8 low = 0x80, juce::uint8 high = 0xbf) {
        return c >= low && c <= high;
    };

    while (p < end)
    {
        const auto c = *p;
        if (c == 0)
            return false;
        if (c < 0x80)
        {
            ++p;
            continue;
        }

        int length = 0;
        juce::uint8 low = 0x80, high = 0xbf; // the range of the second byte
        if (c >= 0xc2 && c <= 0xdf)       length = 2;
        else if (c == 0xe0)               { length = 3; low = 0xa0; }
        else if (c == 0xed)               { length = 3; high = 0x9f; }
        else if (c >= 0xe1 && c <= 0xef)  length = 3;
        else if (c == 0xf0)               { length = 4; low = 0x90; }
        else if (c == 0xf4)               { length = 4; high = 0x8f; }
        else if (c >= 0xf1 && c <= 0xf3)  length = 4;
        else
            return false;

        if (end - p < length || ! continuation (p[1], low, high))
            return false;
        for (int i = 2; i < length; ++i)
            if (! continuation (p[i]))
                return false;
        p += length;
    }
    return true;
}

juce::String Utf8Text::fromBytes (const char* bytes, size_t size)
{
    if (size <= (size_t) std::numeric_limits<int>::max() && isStrictUtf8 (bytes, size))
        return juce::String::fromUTF8 (bytes, (int) size);

    juce::String text;
    text.preallocateBytes (size * 2);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            text += (juce::juce_wchar) (juce::uint8) bytes[i];
    return text;
}
