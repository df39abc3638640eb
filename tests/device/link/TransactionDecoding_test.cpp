/*
 * Runs the request setters and dump decoders on a real SysExTransaction: a setter fills in the
 * request, replies are added one by one, and a decoder reads the finished transaction or turns an
 * unfinished one down.
 */
#include "BulkTestSupport.h"

#include "device/link/CabDumpImage.h"
#include "device/link/RequestSetters.h"
#include "device/link/SysExTransaction.h"
#include "device/link/SyxFileType.h"

#include <gtest/gtest.h>

using namespace bulktest;

// The setters and decoders over the transport's own transaction object.
TEST (TransactionDecoding, CabRequestAndItsRepliesDecode)
{
    ScopedModel model (17);
    SysExTransaction transaction (10000);
    ASSERT_TRUE (setCabRequest (&transaction, 3077));
    EXPECT_EQ (transaction.getOpCode(), OP_REQUEST_CAB);
    EXPECT_EQ (transaction.getExpectedReplies(), 10);
    // The number goes out as two 7-bit halves, low one first: 3077 = 24 x 128 + 5, hence 0x05 and
    // 0x18.
    EXPECT_EQ (payloadOf (transaction.request), (Bytes { 0x05, 0x18 }));

    DeviceInfo unit;
    unit.model = 17;
    const auto words = wordBlock (2048, 4);
    juce::MemoryBlock image;
    ASSERT_TRUE (encodeCabDump (words, CAB_LOCATION_AS_GIVEN, 3077, unit, nullptr, image));
    const auto messages = messagesOf (image);
    bool completed = false;
    // Just the last result is kept, so the transaction must report completion on the final
    // message.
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
    ScopedModel model (17);
    SysExTransaction transaction (10000);
    const PresetLocation location { 0, 3, 0 };
    ASSERT_TRUE (setPresetRequest (&transaction, &location));
    EXPECT_EQ (transaction.getExpectedReplies(), 10);
    // The header carries the same 0 and 3 as the request, leaving the missing replies as the
    // reason to refuse.
    juce::MidiMessage header;
    buildPresetHeader (&header, { 0, 3, 0 }, 17);
    transaction.addReply (header);
    PresetDump dump;
    EXPECT_FALSE (decodePresetDump (&transaction, dump));   // 1 reply of 10
}
