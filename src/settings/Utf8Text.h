#pragma once

#include <juce_core/juce_core.h>

/** Text from files, checked before it becomes a juce::String.

    JUCE's strings keep UTF-8 bytes as given and assume they are well formed;
    an overlong or truncated sequence makes later string functions count
    characters and bytes differently and write past their buffers. So bytes
    from a file are accepted only as strict UTF-8 (no overlong forms, no
    surrogates, nothing above U+10FFFF, no zero byte). Any thread.
*/
struct Utf8Text
{
    static bool isStrictUtf8 (const char* bytes, size_t size) noexcept;

    /** The bytes as a string: as UTF-8 when they are strict UTF-8, otherwise
        each byte as one character (so damaged text still reads as something). */
    static juce::String fromBytes (const char* bytes, size_t size);
};
