/*
 * Checks, without opening a port, how an incoming SysEx message is judged to answer the request
 * held in a SysExTransaction. The helpers build requests and replies in memory; matchTrevReply
 * judges the newer family and matchLegacyReply the older models. A match can also set how many
 * replies the transaction expects, and the legacy matcher records status messages in a
 * VYXAudioDeviceManager even while it returns false. The tests therefore look at the transaction
 * or the notes after the call, not just at the result.
 */
#include "device/link/transport/ReplyMatchers.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

// An empty payload goes in as a null pointer with length 0, so nothing depends on what data() of
// an empty vector returns.
juce::MidiMessage frame (juce::uint8 model, juce::uint8 opcode, const Bytes& payload = {})
{
    juce::MidiMessage m;
    buildSysExMessage (m, opcode, payload.empty() ? nullptr : payload.data(), (int) payload.size(), model);
    return m;
}

juce::MidiMessage command (juce::uint32 number, juce::uint32 block, juce::uint32 parameter, juce::uint8 model = 17)
{
    TrevCommand record;
    record.command = number;
    record.block = block;
    record.parameter = parameter;
    std::vector<juce::uint8> out (2048);
    // The size returned is the length actually written; that many bytes of the larger buffer are
    // copied into the message.
    const int size = writeCommandMessage (out.data(), record, model);
    return juce::MidiMessage (out.data(), size);
}

juce::MidiMessage withBadChecksum (const juce::MidiMessage& m)
{
    Bytes bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
    // The checksum is the byte just before the closing 0xF7. Flipping its lowest bit always
    // changes it and leaves bit 7 alone, so the framing stays valid and the checksum is the one
    // difference.
    bytes[bytes.size() - 2] ^= 0x01;
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

/** Three septets, least significant first. */
Bytes septets3 (juce::uint32 v) { return { (juce::uint8) (v & 0x7F), (juce::uint8) ((v >> 7) & 0x7F), (juce::uint8) ((v >> 14) & 0x7F) }; }
} // namespace

TEST (ReplyMatchers, NewerFamilyRepliesAnswerOnlyTheirRequests)
{
    struct Case
    {
        const char* what;
        juce::MidiMessage request;
        juce::MidiMessage reply;
        bool matches;
    };
    // The first payload byte of OP_RESPONSE tells which request it answers: 0x00 is accepted for
    // the model query, 0x08 is not, and an empty payload names nothing. The reply's model may
    // differ from the request's, as 127 and 17 do here. Commands must agree in number, block and
    // parameter, except that command 46 matches with block 5 against block 0.
    const Case cases[] = {
        { "version reply", frame (17, OP_QUERY_VERSION), frame (17, OP_QUERY_VERSION, { 1, 2 }), true },
        { "version reply, bad checksum", frame (17, OP_QUERY_VERSION), withBadChecksum (frame (17, OP_QUERY_VERSION, { 1 })), false },
        { "version reply to a sys-info request", frame (17, OP_QUERY_SYS_INFO), frame (17, OP_QUERY_VERSION, { 1 }), false },
        { "response to the model query", frame (127, OP_QUERY_MODEL), frame (17, OP_RESPONSE, { 0x00, 0x00 }), true },
        { "response naming another opcode", frame (127, OP_QUERY_MODEL), frame (17, OP_RESPONSE, { 0x08, 0x00 }), false },
        { "response too short", frame (17, OP_QUERY_MODEL), frame (17, OP_RESPONSE), false },
        { "same command, block, parameter", command (27, 106, 3), command (27, 106, 3), true },
        { "other command number", command (27, 106, 3), command (26, 106, 3), false },
        { "same get, other parameter", command (27, 106, 3), command (27, 106, 4), false },
        { "same set, other block", command (82, 106, 3), command (82, 107, 3), false },
        { "status poll ignores the block field", command (46, 5, 0), command (46, 0, 0), true },
        { "command reply to a version request", frame (17, OP_QUERY_VERSION), command (27, 1, 1), false },
        { "preset data to a preset request", frame (17, OP_REQUEST_PRESET), frame (17, OP_PRESET_DATA, { 0, 0 }), true },
        { "preset data to a cab request", frame (17, OP_REQUEST_CAB), frame (17, OP_PRESET_DATA, { 0, 0 }), false },
        { "cab end to a capture request", frame (17, OP_REQUEST_CAPTURE), frame (17, OP_CAB_END, { 0 }), true },
        { "unknown opcode", frame (17, 0x30), frame (17, 0x30), false },
    };

    for (const auto& c : cases)
    {
        // A fresh transaction for each case, since a match may change its expected reply count.
        SysExTransaction t;
        t.request = c.request;
        EXPECT_EQ (matchTrevReply (c.reply, &t), c.matches) << c.what;
        EXPECT_EQ (trevReplyAnswersRequest (c.request, c.reply), c.matches) << c.what;
    }
}

TEST (ReplyMatchers, NothingMatchesWithoutATransaction)
{
    EXPECT_FALSE (matchTrevReply (frame (17, OP_QUERY_VERSION, { 1 }), nullptr));
    VYXAudioDeviceManager notes;
    EXPECT_FALSE (matchLegacyReply (notes, nullptr, frame (3, 0x08, { 1 })));
}

TEST (ReplyMatchers, HeadersSetTheExpectedReplyCount)
{
    struct Case
    {
        const char* what;
        juce::uint8 requestOpcode;
        juce::MidiMessage header;
        int expected;
    };
    // The counts include the header and the end message. 2,048 values give 4, as two data messages
    // of 1,024 would, and one value more needs a third, giving 5. In the same way 65,535 values
    // give 64 + 2 = 66. The 11-byte cab header stops before the length septets, so it announces no
    // data and gives 2. 0x1FFFFF is the largest number three septets can hold.
    const Case cases[] = {
        { "preset of 2,048 values", OP_REQUEST_PRESET, frame (17, OP_PRESET_HEADER, [] { Bytes b { 0, 0 }; for (auto s : septets3 (2048)) b.push_back (s); return b; }()), 4 },
        { "preset of 2,049 values", OP_REQUEST_PRESET, frame (17, OP_PRESET_HEADER, [] { Bytes b { 0, 0 }; for (auto s : septets3 (2049)) b.push_back (s); return b; }()), 5 },
        { "banked cab header of 11 bytes", OP_REQUEST_CAB_BY_BANK, frame (17, OP_BANKED_CAB_HEADER, { 1, 0, 0 }), 2 },
        { "banked cab of 513 words", OP_REQUEST_CAB_BY_BANK, frame (17, OP_BANKED_CAB_HEADER, [] { Bytes b { 1, 0, 0 }; for (auto s : septets3 (513)) b.push_back (s); return b; }()), 5 },
        { "NAM header is open-ended", OP_REQUEST_NAM, frame (17, OP_NAM_HEADER, { 0 }), -1 },
        // A peer's count is capped by what the family carries: 65,535 values of a preset.
        { "preset announcing 2,097,151 values", OP_REQUEST_PRESET, frame (17, OP_PRESET_HEADER, [] { Bytes b { 0, 0 }; for (auto s : septets3 (0x1FFFFF)) b.push_back (s); return b; }()), 66 },
        { "preset of 65,535 values", OP_REQUEST_PRESET, frame (17, OP_PRESET_HEADER, [] { Bytes b { 0, 0 }; for (auto s : septets3 (0xFFFF)) b.push_back (s); return b; }()), 66 },
    };

    for (const auto& c : cases)
    {
        SysExTransaction t;
        t.request = frame (17, c.requestOpcode, { 0 });
        // The match itself stores the count, so it has to succeed before the count means anything.
        ASSERT_TRUE (matchTrevReply (c.header, &t)) << c.what;
        EXPECT_EQ (t.getExpectedReplies(), c.expected) << c.what;
    }
}

TEST (ReplyMatchers, NamTransferCompletesExactlyOnItsEnd)
{
    SysExTransaction t;
    t.request = frame (17, OP_REQUEST_NAM, { 0 });
    t.markSent();
    const juce::MidiMessage replies[] = { frame (17, OP_NAM_HEADER, { 0 }), frame (17, OP_NAM_DATA, { 1 }),
                                          frame (17, OP_NAM_DATA, { 2 }), frame (17, OP_NAM_DATA, { 3 }) };
    // The header leaves the count open, so addReply must keep returning false however many data
    // messages follow. Each reply is matched before it is added. One header, three data messages
    // and the end make the 5 replies counted below.
    for (const auto& reply : replies)
    {
        ASSERT_TRUE (matchTrevReply (reply, &t));
        EXPECT_FALSE (t.addReply (reply));
    }
    const auto end = frame (17, OP_NAM_END, { 0 });
    ASSERT_TRUE (matchTrevReply (end, &t));
    EXPECT_TRUE (t.addReply (end));
    EXPECT_EQ (t.getNumReplies(), 5u);
}

TEST (ReplyMatchers, OlderModels)
{
    VYXAudioDeviceManager notes;
    struct Case
    {
        const char* what;
        juce::uint8 requestOpcode;
        juce::MidiMessage reply;
        bool matches;
        int expected;   // after the match
    };
    // The block header carries its length in septets, low one first: 0x40 + (0x01 << 7) = 192, and
    // 192 / 64 + 3 = 6. An exact multiple of 64 is the telling case, because rounding up and
    // adding 2 would give 5.
    const Case cases[] = {
        { "0x0E with a wrong checksum still answers 0x0E", 0x0E, withBadChecksum (frame (3, 0x0E, { 1 })), true, 1 },
        { "0x08 with a wrong checksum does not", 0x08, withBadChecksum (frame (3, 0x08, { 1 })), false, 1 },
        { "0x64 answering a block request completes it", OP_REQUEST_BLOCK, frame (3, OP_RESPONSE, { OP_REQUEST_BLOCK, 0 }), true, 1 },
        { "0x02 answers 0x2E", 0x2E, frame (3, 0x02, { 1 }), true, 1 },
        { "0x0D is never a reply", 0x0D, frame (3, OP_LEGACY_0D, { 1 }), false, 1 },
        { "block header: floor(n / 64) + 3", OP_REQUEST_BLOCK, frame (3, OP_BLOCK_HEADER, { 5, 0, 0x40, 0x01, 0, 0 }), true, 6 },
    };
    for (const auto& c : cases)
    {
        SysExTransaction t;
        t.request = frame (3, c.requestOpcode, { 0 });
        // A block request starts out expecting 3 replies, so the table shows the match changing
        // that number both ways: down to 1 for the 0x64 answer and up to 6 for the block header.
        t.setExpectedReplies (c.requestOpcode == OP_REQUEST_BLOCK ? 3 : 1);
        EXPECT_EQ (matchLegacyReply (notes, &t, c.reply), c.matches) << c.what;
        if (c.matches)
        {
            EXPECT_EQ (t.getExpectedReplies(), c.expected) << c.what;
        }
    }
}

TEST (ReplyMatchers, OlderModelsStatusMessagesAreNoted)
{
    VYXAudioDeviceManager notes;
    SysExTransaction t;
    t.request = frame (3, 0x08);
    // Status messages are refused as replies yet kept in order of arrival, while the real answer
    // to 0x08 is matched and not noted.
    EXPECT_FALSE (matchLegacyReply (notes, &t, frame (3, 0x10, { 1 })));
    EXPECT_FALSE (matchLegacyReply (notes, &t, frame (3, OP_LEGACY_14, { 1 })));
    EXPECT_TRUE (matchLegacyReply (notes, &t, frame (3, 0x08, { 1 })));
    const auto kept = notes.getNotes();
    ASSERT_EQ (kept.size(), 2u);
    EXPECT_EQ (kept[0].opcode, 0x10);
    EXPECT_EQ (kept[1].opcode, OP_LEGACY_14);
}

TEST (ReplyMatchers, OlderModelsStatusWithAChecksumIsChecked)
{
    // 0x0D with its three fields and a checksum: a wrong checksum is not a
    // status message; the form without a checksum still is.
    VYXAudioDeviceManager notes;
    SysExTransaction t;
    t.request = frame (3, 0x08);
    // All three calls in this test return false, so only the notes tell an accepted status message
    // from a discarded one.
    EXPECT_FALSE (matchLegacyReply (notes, &t, withBadChecksum (frame (3, OP_LEGACY_0D, { 1, 2, 3 }))));
    EXPECT_TRUE (notes.getNotes().empty());

    const juce::uint8 withoutChecksum[] = { 0xF0, 0x00, 0x01, 0x74, 0x03, OP_LEGACY_0D, 1, 2, 0xF7 };
    EXPECT_FALSE (matchLegacyReply (notes, &t, juce::MidiMessage (withoutChecksum, (int) sizeof (withoutChecksum))));
    EXPECT_FALSE (matchLegacyReply (notes, &t, frame (3, OP_LEGACY_0D, { 1, 2, 3 })));
    const auto kept = notes.getNotes();
    ASSERT_EQ (kept.size(), 2u);
    // The first note is the 9-byte form, kept at the length it arrived with.
    EXPECT_EQ (kept[0].message.getSize(), sizeof (withoutChecksum));
}

TEST (ReplyMatchers, FamilyChoiceFollowsTheModelByte)
{
    EXPECT_TRUE (isTrevFamilyMessage (frame (16, 0x08)));
    EXPECT_TRUE (isTrevFamilyMessage (frame (17, 0x08)));
    EXPECT_FALSE (isTrevFamilyMessage (frame (15, 0x08)));
    // This message lacks the 0xF0 0x00 0x01 0x74 start of the other frames, so it is refused
    // although 0x11, the value 17, occurs in it.
    const juce::uint8 alien[] = { 0xF0, 0x43, 0x10, 0x11, 0x08, 0x00, 0xF7 };
    EXPECT_FALSE (isTrevFamilyMessage (juce::MidiMessage (alien, 7)));
}
