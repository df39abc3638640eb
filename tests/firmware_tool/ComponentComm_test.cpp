// The firmware tool's request queue over a transport whose thread does not
// run: the test ends each request as the engine would (out of the queue,
// replies attached, final state), so the order of the ends is the test's.
#include "firmware_tool/ComponentComm.h"

#include "device/link/framing/SysExMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** Records every handler call in order. */
struct RecordingQueue : ComponentComm
{
    using ComponentComm::ComponentComm;

    void handleDeviceInfoReply (DeviceInfo& info, bool ok) override
    {
        calls.push_back ("info");
        infos.push_back ({ info, ok });
    }
    void handleStatusReply (SystemInfo& info, bool ok) override
    {
        calls.push_back ("status");
        statuses.push_back ({ info, ok });
    }
    // The opcode is part of the entry, in hex without a prefix, so 0x19 is recorded as "other 19".
    void handleOtherReply (SysExTransaction* t) override
    {
        calls.push_back ("other " + juce::String::toHexString (t->getOpCode()));
    }

    std::vector<juce::String> calls;
    std::vector<std::pair<DeviceInfo, bool>> infos;
    std::vector<std::pair<SystemInfo, bool>> statuses;
};

// Builds a complete message around the payload. The replies use it too, because in this protocol a
// reply to a query carries the query's opcode.
juce::MidiMessage frame (juce::uint8 opcode, std::vector<juce::uint8> payload, juce::uint8 model = 17)
{
    juce::MidiMessage m;
    buildSysExMessage (m, opcode, payload.data(), (int) payload.size(), model);
    return m;
}

/** A version reply of the TQ5: firmware 12.03, the text, a status byte. */
juce::MidiMessage versionReply()
{
    std::vector<juce::uint8> payload { 12, 3, 0, 0 };
    // 36 bytes in all: four numbers, 31 of text and the status byte. The fill is zero, so the text
    // ends after its 'T'.
    payload.resize (4 + 31 + 1, 0);
    payload[4] = 'T';
    return frame (OP_QUERY_VERSION, payload);
}

/** A system-information reply: byte, then 16-bit values as two septets each. */
juce::MidiMessage sysInfoReply()
{
    // A value's low septet comes first: the neighbours 0 and 8 give 0 + 8 * 128 = 1024, which the
    // tests expect in value2.
    return frame (OP_QUERY_SYS_INFO, { 5, 0, 0, 0, 0, 8, 16, 0, 0, 0 });
}

struct QueueOrder : ::testing::Test
{
    MidiProcessing midi;   // its thread is never started
    // Declared after midi and so destroyed before it, because the queue's destructor still takes
    // requests out of the transport.
    std::unique_ptr<RecordingQueue> queue = std::make_unique<RecordingQueue> (&midi);

    /** Ends the request as the engine does: out of its queue, the replies
        stored, then the final state. */
    void finish (SysExTransaction* t, SysExTransactionState state, std::vector<juce::MidiMessage> replies = {})
    {
        // Fails if the request is not in the transport's queue, for example when it is finished
        // twice. The assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE (midi.removeTransaction (t));
        for (const auto& r : replies)
            t->addReply (r);
        // The state is set last because processReplies goes by it; a request marked as ended must
        // already have its replies.
        t->setState (state);
    }
};

TEST_F (QueueOrder, AFinishedRequestWaitsForTheOneBeforeItThenBothGoInOrder)
{
    // The raw pointers are good while the queue holds the requests. After a pass that hands them
    // on they must not be used again.
    auto* first = queue->requestDeviceInfo (17);
    auto* second = queue->requestStatus (17);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (first->getOpCode(), OP_QUERY_VERSION);
    // The model byte follows F0 00 01 74, so it is byte 4 of the raw message.
    EXPECT_EQ (first->request.getRawData()[4], 17);
    EXPECT_EQ (midi.getQueueLength(), 2);

    // The later request ends first. Nothing may be handed on yet, because the front of the queue
    // is still open and the order of the calls has to follow the order of the requests.
    finish (second, SYSEX_COMPLETE, { sysInfoReply() });
    queue->processReplies();
    EXPECT_TRUE (queue->calls.empty());
    EXPECT_EQ (queue->getPendingRequests().size(), 2u);

    finish (first, SYSEX_COMPLETE, { versionReply() });
    // A single pass goes on from the front until it meets a request that has not ended, so both
    // are handed on here.
    queue->processReplies();
    EXPECT_EQ (queue->calls, (std::vector<juce::String> { "info", "status" }));
    EXPECT_TRUE (queue->getPendingRequests().empty());
    ASSERT_EQ (queue->infos.size(), 1u);
    EXPECT_TRUE (queue->infos[0].second);
    EXPECT_EQ (queue->infos[0].first.firmwareMajor, 12u);
    EXPECT_EQ (queue->infos[0].first.firmwareMinor, 3u);
    ASSERT_EQ (queue->statuses.size(), 1u);
    EXPECT_TRUE (queue->statuses[0].second);
    EXPECT_EQ (queue->statuses[0].first.value0, 5);
    EXPECT_EQ (queue->statuses[0].first.value2, 1024);
}

TEST_F (QueueOrder, EndedRequestsWithoutAReplyToHandOnAreDroppedAndTheNextIsHandledInTheSamePass)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage request;
        SysExTransactionState state;
        std::vector<juce::MidiMessage> replies;
    };
    const Case cases[] = {
        { "timed-out 0x08", frame (OP_QUERY_VERSION, {}), SYSEX_TIMED_OUT, {} },
        { "cancelled 0x47", frame (OP_QUERY_SYS_INFO, {}), SYSEX_CANCELLED, {} },
        { "complete 5-byte request", juce::MidiMessage ("\xF0\x00\x01\x74\xF7", 5), SYSEX_COMPLETE, {} },
        { "timed-out request of another code with a reply", frame (0x19, { 1, 2 }), SYSEX_TIMED_OUT, { frame (0x19, { 1 }) } },
    };
    for (const auto& c : cases)
    {
        // A fresh queue per case, so calls holds only what this case recorded.
        queue = std::make_unique<RecordingQueue> (&midi);
        auto* dropped = queue->sendRequest (c.request);
        auto* next = queue->requestStatus (17);
        finish (dropped, c.state, c.replies);
        finish (next, SYSEX_COMPLETE, { sysInfoReply() });
        // Called once on purpose. A queue that stopped after dropping the first request would
        // leave the status reply for the next pass, and calls would be empty.
        queue->processReplies();
        EXPECT_EQ (queue->calls, (std::vector<juce::String> { "status" })) << c.name;
        EXPECT_TRUE (queue->getPendingRequests().empty()) << c.name;
    }
}

TEST_F (QueueOrder, AnIdentityReplyThatDoesNotReadIsHandedOnNotOkWithAZeroRecord)
{
    // Too short for the TQ5's version reply; the reader has already taken the model byte.
    auto* shortReply = queue->requestDeviceInfo (17);
    auto* noReply = queue->requestDeviceInfo (17);
    auto* refused = queue->requestStatus (17);
    // All three are complete, which sets them apart from the timed-out and cancelled ones above:
    // those are dropped, while these reach their handler with ok false.
    finish (shortReply, SYSEX_COMPLETE, { frame (OP_QUERY_VERSION, { 9 }) });
    finish (noReply, SYSEX_COMPLETE);
    // A refusal comes as OP_RESPONSE with the refused opcode and a code, here 14, in place of the
    // reply asked for.
    finish (refused, SYSEX_COMPLETE, { frame (OP_RESPONSE, { OP_QUERY_SYS_INFO, 14 }) });
    queue->processReplies();

    ASSERT_EQ (queue->calls, (std::vector<juce::String> { "info", "info", "status" }));
    for (const auto& [info, ok] : queue->infos)
    {
        EXPECT_FALSE (ok);
        // The short reply carries model 17 and a first byte of 9. Zeros here show that the handler
        // gets a cleared record and not what was read before the reader gave up.
        EXPECT_EQ (info.model, 0);
        EXPECT_EQ (info.firmwareMajor, 0u);
        EXPECT_EQ (info.version, 0.0f);
    }
    EXPECT_FALSE (queue->statuses[0].second);
    EXPECT_EQ (queue->statuses[0].first.value0, 0);
    EXPECT_EQ (queue->statuses[0].first.value2, 0);
}

TEST_F (QueueOrder, OtherRequestsGoToTheGenericHandlerWithTheirReplies)
{
    auto* request = queue->sendRequest (frame (0x19, { 1, 2 }));
    // One reply and 3000 ms are what sendRequest sets when it is given only the message.
    ASSERT_EQ (request->getExpectedReplies(), 1);
    EXPECT_EQ (request->getTimeout(), 3000u);
    finish (request, SYSEX_COMPLETE, { frame (0x19, { 7 }) });
    queue->processReplies();
    EXPECT_EQ (queue->calls, (std::vector<juce::String> { "other 19" }));
}

TEST_F (QueueOrder, DestroyingTheQueueTakesItsRequestsOutOfTheTransportAndFreesThem)
{
    std::vector<std::weak_ptr<SysExTransaction>> held;
    queue->requestDeviceInfo (17);
    queue->requestStatus (17);
    // Copies weak references while the queue still owns the requests; after the reset below there
    // is no list left to ask.
    for (const auto& t : queue->getPendingRequests())
        held.push_back (t);
    ASSERT_EQ (midi.getQueueLength(), 2);

    queue.reset();
    // Requests left in the transport would outlast the handlers they were meant for, so the
    // destructor has to remove them.
    EXPECT_EQ (midi.getQueueLength(), 0);
    for (const auto& t : held)
        EXPECT_TRUE (t.expired());
}

TEST (QueueWithoutTransport, QueuesNothing)
{
    // With no transport the request calls return null, which callers have to check, and
    // processReplies has an empty list to pass over.
    RecordingQueue queue (nullptr);
    EXPECT_EQ (queue.requestDeviceInfo (17), nullptr);
    EXPECT_EQ (queue.sendRequest (frame (0x19, {})), nullptr);
    EXPECT_TRUE (queue.getPendingRequests().empty());
    queue.processReplies();
    EXPECT_TRUE (queue.calls.empty());
}
} // namespace
