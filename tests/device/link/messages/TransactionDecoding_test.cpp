/*
 * Takes requests and their replies through the decoders by two routes: the transport's
 * SysExTransaction, filled one reply at a time, and a TransactionReplies filled from the simulated
 * unit. Requests are built first because they set the reply count that a decoder holds the answer
 * to. The results are compared with the words or the preset image the dump was made from, and
 * dumps that are cut short must be refused.
 */
#include "BulkTestSupport.h"

#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/link/messages/SyxFileType.h"

#include <gtest/gtest.h>

using namespace bulktest;

// The setters and decoders over the transport's own transaction object.
TEST (TransactionDecoding, CabRequestAndItsRepliesDecode)
{
    SysExTransaction transaction (10000);
    ASSERT_TRUE (setCabRequest (&transaction, 3077, 17));
    EXPECT_EQ (transaction.getOpCode(), OP_REQUEST_CAB);
    EXPECT_EQ (transaction.getExpectedReplies(), 10);
    // The cabinet number travels as two 7-bit bytes, low one first: 3077 is 24 * 128 + 5, giving
    // 0x05 and then 0x18.
    EXPECT_EQ (payloadOf (transaction.request), (Bytes { 0x05, 0x18 }));

    DeviceInfo unit;
    unit.model = 17;
    const auto words = wordBlock (2048, 4);
    juce::MemoryBlock image;
    ASSERT_TRUE (encodeCabDump (words, CAB_LOCATION_AS_GIVEN, 3077, unit, nullptr, image));
    const auto messages = messagesOf (image);
    // Each reply overwrites the flag, so what is checked is that the last message of the dump
    // completes the transaction.
    bool completed = false;
    for (const auto& m : messages)
        completed = transaction.addReply (m);
    EXPECT_TRUE (completed);

    CabDump dump;
    ASSERT_TRUE (decodeCabDump (&transaction, dump));
    EXPECT_EQ (dump.cabNumber, 3077);
    EXPECT_EQ (dump.words, words);
}

TEST (TransactionDecoding, IncompleteTransactionIsRejected)
{
    SysExTransaction transaction (10000);
    const PresetLocation location { 0, 3, 0 };
    ASSERT_TRUE (setPresetRequest (&transaction, &location, 17));
    EXPECT_EQ (transaction.getExpectedReplies(), 10);
    juce::MidiMessage header;
    // The header names the same location as the request, so the missing replies are what is left
    // to refuse.
    buildPresetHeader (&header, { 0, 3, 0 }, 17);
    transaction.addReply (header);
    PresetDump dump;
    EXPECT_FALSE (decodePresetDump (&transaction, dump));   // 1 reply of 10
}

#include "sim/SimulatedUnit.h"

namespace
{
// The expected count comes from the caller and not from the replies that arrive, so a test can
// state a count of its own, as the truncated dump below does.
TransactionReplies askUnit (sim::SimulatedUnit& unit, const juce::MidiMessage& request, int expected)
{
    TransactionReplies t;
    t.request = request;
    t.expectedReplies = expected;
    t.replies = unit.request (request);
    return t;
}
} // namespace

TEST (TransactionDecoding, DumpsOfTheSimulatedUnitDecode)
{
    sim::SimulatedUnit unit;
    juce::MidiMessage presetRequest;
    buildPresetRequest (&presetRequest, { 127, 127, 0 }, 17);
    auto answer = askUnit (unit, presetRequest, presetRequestReplyCount (17));
    PresetDump preset;
    ASSERT_TRUE (decodePresetDump (answer, preset));
    const auto image = unit.getPresetImage (-1);
    // The decoded values are raw bytes, two for each element of the unit's image, so the size is
    // doubled before the contents are compared.
    ASSERT_EQ (preset.values.getSize(), image.size() * 2);
    EXPECT_EQ (std::memcmp (preset.values.getData(), image.data(), preset.values.getSize()), 0);
    juce::MemoryBlock file;
    for (const auto& m : answer.replies)
        file.append (m.getRawData(), (size_t) m.getRawDataSize());
    // The replies joined in order of arrival also form a valid preset file, with no added
    // wrapping.
    EXPECT_EQ (classifySyxFile (file), SYX_PRESET);

    juce::MidiMessage cabRequest;
    buildCabRequest (&cabRequest, 2048 + 5, 17);
    auto cabAnswer = askUnit (unit, cabRequest, cabRequestReplyCount (17));
    CabDump cab;
    ASSERT_TRUE (decodeCabDump (cabAnswer, cab));
    EXPECT_EQ (cab.cabNumber, 2048 + 5);
    // 2048 words of four bytes each, 8192 bytes in all.
    EXPECT_EQ (cab.words.getSize(), 2048u * 4u);

    // A dump the unit stops before its end message is refused, even with the
    // expected count adjusted to what arrived.
    unit.truncateNextDumps (1, 9);
    auto cut = askUnit (unit, presetRequest, 9);
    ASSERT_EQ (cut.replies.size(), 9u);
    PresetDump partial;
    EXPECT_FALSE (decodePresetDump (cut, partial));
}
