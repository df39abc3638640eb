#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace
{
juce::MidiMessage sysEx (int payloadBytes, juce::uint8 fill)
{
    std::vector<juce::uint8> bytes ((size_t) payloadBytes, fill);
    return juce::MidiMessage::createSysExMessage (bytes.data(), payloadBytes);
}
} // namespace

// Long messages moved over long messages (vector erase and insert, rebuilt
// requests) must free what they replace; the leak checker of the sanitizer
// build fails this test otherwise.
TEST (MidiMessageMove, MovingOverALongMessageKeepsContentAndFreesTheOldBuffer)
{
    std::vector<juce::MidiMessage> messages;
    for (int i = 0; i < 8; ++i)
        messages.push_back (sysEx (100 + i, (juce::uint8) i));

    messages.erase (messages.begin() + 1);                       // shifts by move assignment
    messages.insert (messages.begin() + 2, sysEx (300, 0x55));   // and back again
    ASSERT_EQ (messages.size(), 8u);
    EXPECT_EQ (messages[1].getSysExDataSize(), 102);
    EXPECT_EQ (messages[2].getSysExDataSize(), 300);
    EXPECT_EQ (messages[2].getSysExData()[299], 0x55);

    auto target = sysEx (200, 1);
    target = sysEx (50, 2);
    EXPECT_EQ (target.getSysExDataSize(), 50);
    auto& self = target;
    target = std::move (self);
    EXPECT_EQ (target.getSysExDataSize(), 50);
    EXPECT_EQ (target.getSysExData()[49], 2);
}
