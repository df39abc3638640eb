// The simulated unit's memory beyond presets and cabinets: the NAM store
// behind setNamSlotCount, the cabinet flags of command 75 and the amp's
// soft reset. The NAM frames are written here byte by byte from the stream's
// layout, so a mistake shared with the editor's own codec cannot hide.
#include "SimTestSupport.h"

#include "device/link/framing/TrevCommand.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/DeviceMessages.h"

#include <gtest/gtest.h>

using namespace simtest;

namespace
{
// At 128 words per data message this makes 128 data messages; with header and end, a whole stream
// is 130 messages.
constexpr int namWords = 16384;

// Lowest septet first. 16384 is 00 00 01, which is why the word count takes three septets: two end
// at 16383.
void putSeptets (std::vector<juce::uint8>& out, juce::uint32 v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back ((juce::uint8) ((v >> (7 * i)) & 0x7F));
}

// Reverses putSeptets. The caller must make sure that n bytes can be read at d.
juce::uint32 readSeptets (const juce::uint8* d, int n)
{
    juce::uint32 v = 0;
    for (int i = 0; i < n; ++i)
        v |= (juce::uint32) (d[i] & 0x7F) << (7 * i);
    return v;
}

/** A whole stream of `words` for (bank 0, slot); `announced` and `xorFix` let it lie. */
std::vector<juce::MidiMessage> namStream (int slot, const std::vector<juce::uint32>& words, int announced = namWords,
                                          juce::uint32 xorFix = 0)
{
    std::vector<juce::MidiMessage> out;
    // Bank, then the slot as two septets, low part first: slot 5 is 0, 5, 0.
    std::vector<juce::uint8> header { 0, (juce::uint8) (slot & 0x7F), (juce::uint8) (slot >> 7) };
    putSeptets (header, (juce::uint32) announced, 3);
    out.push_back (deviceMessage (0x54, header));
    juce::uint32 x = 0;
    for (size_t start = 0; start < words.size(); start += 128)
    {
        std::vector<juce::uint8> data;
        const auto count = (juce::uint32) juce::jmin ((size_t) 128, words.size() - start);
        putSeptets (data, count, 2);
        for (size_t i = 0; i < count; ++i)
        {
            putSeptets (data, words[start + i], 5);
            x ^= words[start + i];
        }
        out.push_back (deviceMessage (0x55, data));
    }
    std::vector<juce::uint8> end;
    // Zero leaves the XOR right; any other value makes it wrong while the message stays well
    // formed.
    putSeptets (end, x ^ xorFix, 5);
    out.push_back (deviceMessage (0x56, end));
    return out;
}

std::vector<juce::uint32> imageNamed (const char* name)
{
    std::vector<juce::uint32> words ((size_t) namWords);
    // The product is cut to its low 32 bits, which gives words that differ from each other, so
    // swapped or lost ones show up.
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = (juce::uint32) (i * 2654435761u);
    // The zeros behind the name end it as a string. Keep names to 31 characters, since byte 31
    // shares its place with the marker.
    juce::uint8 text[32] {};
    std::memcpy (text, name, std::strlen (name));
    // Four characters go into a word, the first in the lowest byte: "Plex" becomes 0x78656C50.
    for (int w = 0; w < 8; ++w)
        words[(size_t) w] = (juce::uint32) text[4 * w] | (juce::uint32) text[4 * w + 1] << 8
                            | (juce::uint32) text[4 * w + 2] << 16 | (juce::uint32) text[4 * w + 3] << 24;
    words[7] |= 0x60000000u;   // the image's marker
    return words;
}

/** The 0x64 result of every reply, -1 for a reply of another kind. */
std::vector<int> send (sim::SimulatedUnit& unit, const std::vector<juce::MidiMessage>& messages)
{
    // Results are gathered per reply, not per message: a silent message adds nothing and a message
    // with several replies adds several.
    std::vector<int> results;
    for (const auto& m : messages)
        for (const auto& r : unit.request (m))
            results.push_back (r.getRawDataSize() >= 9 && r.getRawData()[5] == OP_RESPONSE ? r.getRawData()[7] : -1);
    return results;
}

TrevCommand command (sim::SimulatedUnit& unit, juce::uint32 number, juce::uint32 block, juce::uint32 parameter, juce::uint32 value)
{
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage m;
    // buildCommand takes block and parameter ahead of the command number, unlike this helper.
    codec.buildCommand (m, block, parameter, number, value);
    TrevCommand reply;
    const auto replies = unit.request (m);
    // Without an answer the caller gets a default TrevCommand, so tests have to check a field that
    // a real reply would set.
    if (! replies.empty())
        parseCommandMessage (replies.front(), reply);
    return reply;
}
} // namespace

TEST (SimMemory, WithoutNamSlotsTheNamMessagesAreNotRecognised)
{
    sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
    const auto results = send (unit, namStream (5, imageNamed ("Model")));
    // Every message of the stream is refused on its own, header, data and end alike.
    ASSERT_EQ (results.size(), 130u);
    for (auto r : results)
        EXPECT_EQ (r, RESULT_MESSAGE_NOT_RECOGNIZED);
    EXPECT_TRUE (unit.getNamSlotImage (5).empty());
}

TEST (SimMemory, AWholeNamStreamIsStoredAndReadBackAsTheSameStream)
{
    sim::SimulatedUnit unit;
    // Gives slots 0 to 63; a new unit does not recognise NAM messages until this is set.
    unit.setNamSlotCount (64);
    const auto words = imageNamed ("Plexi Crunch");
    const auto results = send (unit, namStream (5, words));
    EXPECT_EQ (results, std::vector<int> (130, 0));
    EXPECT_EQ (unit.getNamSlotImage (5), words);

    const auto replies = unit.request (deviceMessage (0x1C, { 0, 5, 0 }));
    ASSERT_EQ (replies.size(), 130u);
    int bytes = 0;
    for (const auto& r : replies)
        bytes += r.getRawDataSize();
    // The header is 14 bytes, the end 13 and each data message 650 (6 in front, 2 for the count,
    // 640 for the words, 2 behind): 128 * 650 + 27 = 83227.
    EXPECT_EQ (bytes, 83227);
    EXPECT_EQ (replies.front().getRawData()[5], 0x54);
    // Bank and slot take bytes 6 to 8, so the word count starts at byte 9.
    EXPECT_EQ (readSeptets (replies.front().getRawData() + 9, 3), (juce::uint32) namWords);
    std::vector<juce::uint32> read;
    // Skips the header and the end. In a data message the count is at byte 6 and the words follow
    // from byte 8, five bytes each.
    for (size_t m = 1; m + 1 < replies.size(); ++m)
    {
        const auto* d = replies[m].getRawData();
        const auto count = readSeptets (d + 6, 2);
        for (juce::uint32 i = 0; i < count; ++i)
            read.push_back (readSeptets (d + 8 + 5 * i, 5));
    }
    EXPECT_EQ (read, words);

    // Command 166: the slot's 272-byte head, the name without the marker.
    const auto head = command (unit, 166, 0, 0, 5);
    EXPECT_EQ (head.status, 0u);
    ASSERT_EQ (head.length, 272);
    EXPECT_EQ (juce::String (reinterpret_cast<const char*> (head.payload)), "Plexi Crunch");
    // In the stored image this byte holds 0x60 from the marker, so the unit has to clear it for
    // the head.
    EXPECT_EQ (head.payload[31], 0);
}

TEST (SimMemory, ASlotNeverWrittenReadsAsAnEmptyImage)
{
    sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
    unit.setNamSlotCount (64);
    // An unwritten slot still answers with a full stream of zero words, although getNamSlotImage
    // returns an empty vector for such a slot.
    const auto replies = unit.request (deviceMessage (0x1C, { 0, 9, 0 }));
    ASSERT_EQ (replies.size(), 130u);
    for (size_t m = 1; m + 1 < replies.size(); ++m)
        for (int i = 0; i < 128 * 5; ++i)
            ASSERT_EQ (replies[m].getRawData()[8 + i], 0);
    EXPECT_EQ (command (unit, 166, 0, 0, 9).length, 272);
    // Outside the store: refused.
    EXPECT_EQ (send (unit, { deviceMessage (0x1C, { 0, 64, 0 }) }), std::vector<int> { RESULT_BAD_ARGUMENT });
    EXPECT_NE (command (unit, 166, 0, 0, 64).status, 0u);
}

TEST (SimMemory, ABrokenNamStreamIsNeverStored)
{
    struct Case
    {
        const char* what;
        std::vector<juce::MidiMessage> messages;
        int endResult;
    };
    const auto words = imageNamed ("Broken");
    auto shortWords = words;
    // One data message less: 16256 words instead of 16384.
    shortWords.resize (namWords - 128);
    auto noHeader = namStream (5, words);
    noHeader.erase (noHeader.begin());
    // The third stream is consistent in itself, announcing and sending 16256 words, and still must
    // not be stored. endResult is compared with the last answer only, whatever the earlier
    // messages got.
    const Case cases[] = {
        { "wrong XOR", namStream (5, words, namWords, 1), RESULT_BAD_IMAGE_CHECKSUM },
        { "fewer words than announced", namStream (5, shortWords), RESULT_WRONG_COUNT },
        { "a header announcing another size", namStream (5, shortWords, namWords - 128), RESULT_WRONG_COUNT },
        { "data without a header", noHeader, RESULT_ILLEGAL_MESSAGE },
    };
    for (const auto& c : cases)
    {
        sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
        unit.setNamSlotCount (64);
        const auto results = send (unit, c.messages);
        ASSERT_FALSE (results.empty()) << c.what;
        EXPECT_EQ (results.back(), c.endResult) << c.what;
        EXPECT_TRUE (unit.getNamSlotImage (5).empty()) << c.what;
    }
}

TEST (SimMemory, CommandSeventyFiveReportsTheStoredCabinetsResolution)
{
    // tag is the top byte of the cabinet's word 7, next to the end of its name; flags is the value
    // command 75 must return for it.
    struct Case
    {
        juce::uint8 tag;
        juce::uint32 flags;
    };
    for (const auto c : { Case { 0xA0, 0x30 }, Case { 0x80, 0 } })
    {
        sim::SimulatedUnit unit;
        std::vector<juce::uint32> words (2048, 0);
        const juce::uint8 name[] = "Cab";
        words[0] = (juce::uint32) name[0] | (juce::uint32) name[1] << 8 | (juce::uint32) name[2] << 16 | 0x20000000u;
        for (int w = 1; w < 8; ++w)
            words[(size_t) w] = 0x20202020u;
        // Only the top byte is replaced; the three padding spaces below it stay: tag 0xA0 gives
        // 0xA0202020.
        words[7] = (words[7] & 0x00FFFFFFu) | (juce::uint32) c.tag << 24;
        std::vector<juce::MidiMessage> upload;
        std::vector<juce::uint8> header;
        // 2051 is bank 2 * 1024 + slot 3, sent as 03 10. The name query below has to use the same
        // number to find this cabinet.
        putSeptets (header, 2048 + 3, 2);   // user bank, slot 3
        putSeptets (header, 2048, 2);
        upload.push_back (deviceMessage (OP_CAB_HEADER, header));
        juce::uint32 x = 0;
        // 2048 divides evenly into eight messages of 256 words, so no shorter last one is needed.
        for (size_t start = 0; start < words.size(); start += 256)
        {
            std::vector<juce::uint8> data;
            putSeptets (data, 256, 2);
            for (size_t i = 0; i < 256; ++i)
            {
                putSeptets (data, words[start + i], 5);
                x ^= words[start + i];
            }
            upload.push_back (deviceMessage (OP_CAB_DATA, data));
        }
        std::vector<juce::uint8> end;
        putSeptets (end, x, 5);
        upload.push_back (deviceMessage (OP_CAB_END, end));
        const auto results = send (unit, upload);
        ASSERT_EQ (results.back(), 0) << (int) c.tag;

        const auto reply = command (unit, TREV_GET_CABINET_NAME, 0, 0, 2 * 1024 + 3);
        EXPECT_EQ (reply.status, 0u);
        EXPECT_EQ (reply.value, c.flags) << (int) c.tag;
    }
}

TEST (SimMemory, TheSoftResetIsCountedPerChannelFromFirmwareTen)
{
    struct Case
    {
        int major;
        juce::uint32 status;
        int counted;
    };
    for (const auto c : { Case { 10, 0, 1 }, Case { 12, 0, 1 }, Case { 9, RESULT_COMMAND_NOT_SUPPORTED, 0 } })
    {
        sim::SimulatedUnit unit;
    unit.expectRefusals(); // it sends what a unit refuses
        unit.setFirmware (c.major, 0);
        // Moves the block to channel 1 before the reset, so the count must rise there and stay 0
        // on channel 0.
        unit.frontPanelSetChannel (58, 1);
        // The reset is counted but must leave this parameter as it was, whether the firmware
        // supports the command or refuses it.
        const auto before = unit.getParameter (58, 1);
        const auto reply = command (unit, 165, 58, 16301, 0);
        EXPECT_EQ (reply.status, c.status) << c.major;
        EXPECT_EQ (unit.getSoftResetCount (1), c.counted) << c.major;
        EXPECT_EQ (unit.getSoftResetCount (0), 0) << c.major;
        EXPECT_EQ (unit.getParameter (58, 1), before) << c.major;
    }
}

TEST (SimMemory, ABlockReportsTheChannelCountItIsGiven)
{
    sim::SimulatedUnit unit;
    unit.setBlockChannelCount (58, 2);
    EXPECT_EQ (sim::SimulatedUnit::blockStateBytes, 80);
    auto state = unit.makeBlockState (58);
    // Byte 24 of the block state is the channel count.
    EXPECT_EQ (state[24], 2);
    unit.setBlockChannelCount (58, 0);
    state = unit.makeBlockState (58);
    EXPECT_EQ (state[24], 0);
    // -1 is not reported as a count: byte 24 goes back above 0, even straight after a count of 0
    // was set.
    unit.setBlockChannelCount (58, -1);
    EXPECT_GT (unit.makeBlockState (58)[24], 0);
}
