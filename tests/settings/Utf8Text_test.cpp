/*
 * Runs the strict UTF-8 check over well-formed and malformed byte strings, then checks that the
 * conversion still gives valid text when the bytes are damaged.
 */
#include "settings/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

TEST (Utf8Text, AcceptsOnlyStrictUtf8)
{
    struct Case
    {
        // Carries its own length, so the case with a zero byte in the middle reaches the check
        // with all three bytes.
        std::string bytes;
        bool strict;
    };
    const Case cases[] = {
        { "plain", true },
        { "Gr\xc3\xbcn \xe2\x82\xac \xf0\x9f\x8e\xb8", true }, // two, three and four bytes
        { "\xe0\x89\x9e", false },      // overlong three-byte form
        { "\xc0\xaf", false },          // overlong two-byte form
        { "\xed\xa0\x80", false },      // a surrogate
        { "\xf4\x90\x80\x80", false },  // above U+10FFFF
        { "\xc3", false },              // cut short
        { "\xbf", false },              // a lone continuation byte
        { std::string ("a\0b", 3), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Utf8Text::isStrictUtf8 (c.bytes.data(), c.bytes.size()), c.strict) << c.bytes;
}

TEST (Utf8Text, DamagedBytesBecomeOneCharacterEach)
{
    const std::string bytes = "a\xe0\x89\x9e";
    // The last three bytes are an overlong form, so each becomes a character of its own: 1 + 3 =
    // 4, and byte e0 comes back as U+00E0.
    const auto text = Utf8Text::fromBytes (bytes.data(), bytes.size());
    EXPECT_EQ (text.length(), 4);
    EXPECT_EQ (text[1], (juce::juce_wchar) 0xe0);
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()));
}
