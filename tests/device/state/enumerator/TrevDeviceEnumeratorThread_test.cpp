/*
 * Checks how unitNameFromPayload turns raw payload bytes into a name: the text ends at the first
 * zero byte or after 31 characters, and each byte above 0x7F becomes one blank.
 */
#include "device/state/enumerator/TrevDeviceEnumeratorThread.h"

#include <gtest/gtest.h>

#include <vector>

TEST (TrevDeviceEnumeratorName, PayloadBecomesAtMost31CharactersWithHighBytesAsBlanks)
{
    struct Case
    {
        const char* what;
        std::vector<juce::uint8> payload;
        juce::String expected;
    };

    // The letters cycle through A to Z, so the cut is visible: 26 letters plus the next five, A to
    // E, make the 31 characters expected.
    std::vector<juce::uint8> forty (40, 'a');
    for (size_t i = 0; i < forty.size(); ++i)
        forty[i] = (juce::uint8) ('A' + (i % 26));

    const Case cases[] = {
        { "plain", { 'S', 't', 'a', 'g', 'e' }, "Stage" },
        { "empty", {}, "" },
        { "40 bytes", forty, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE" },
        { "bytes above 0x7F", { 'A', 0x80, 'B', 0xFF, 0xC3, 0xA9, 'C' }, "A B   C" },
        { "0x7F itself is kept", { 'x', 0x7F }, juce::String ("x") + juce::String::charToString (0x7F) },
        { "ends at a zero byte", { 'O', 'n', 0, 'x' }, "On" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto name = TrevDeviceEnumeratorThread::unitNameFromPayload (c.payload.data(), (int) c.payload.size());
        EXPECT_EQ (name, c.expected);
        EXPECT_LE (name.length(), 31);
    }
    // A null pointer with a positive length, or a negative length with valid data, must give an
    // empty name.
    EXPECT_TRUE (TrevDeviceEnumeratorThread::unitNameFromPayload (nullptr, 5).isEmpty());
    EXPECT_TRUE (TrevDeviceEnumeratorThread::unitNameFromPayload (forty.data(), -3).isEmpty());
}
