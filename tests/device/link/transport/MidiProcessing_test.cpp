#include "LinkPtyPair.h"

#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "platform/Clock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
using Bytes = std::vector<juce::uint8>;

juce::MidiMessage frame (juce::uint8 opcode, const Bytes& payload = {}, juce::uint8 model = 17)
{
    juce::MidiMessage m;
    buildSysExMessage (m, opcode, payload.empty() ? nullptr : payload.data(), (int) payload.size(), model);
    return m;
}

juce::MidiMessage command (juce::uint32 number, juce::uint32 block, juce::uint32 parameter, juce::uint32 value = 0)
{
    TrevCommand record;
    record.command = number;
    record.block = block;
    record.parameter = parameter;
    record.value = value;
    std::vector<juce::uint8> out (2048);
    return juce::MidiMessage (out.data(), writeCommandMessage (out.data(), record, 17));
}

bool waitFor (const std::function<bool()>& done, int maxMs = testsupport::waitBudgetMs())
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (1);
    }
    return true;
}

bool waitForEnd (SysExTransaction& t, int maxMs = testsupport::waitBudgetMs())
{
    return waitFor ([&] { return t.getState() != SYSEX_PENDING; }, maxMs);
}

/** An engine in port-less mode: the test plays the unit through the
    outbound and inbound buffers. */
struct PortlessEngine : public ::testing::Test
{
    void SetUp() override { ASSERT_TRUE (engine.startProcessing (false, false)); }
    void TearDown() override { engine.stop(); }

    std::vector<juce::MidiMessage> sent()
    {
        juce::MidiBuffer buffer;
        engine.takeOutbound (buffer);
        for (const auto m : buffer)
            sentSoFar.push_back (m.getMessage());
        return sentSoFar;
    }

    bool waitForSent (size_t count)
    {
        return waitFor ([&] { return sent().size() >= count; });
    }

    SysExTransactionPtr make (const juce::MidiMessage& request, int timeoutMs = 3000, int expected = 1)
    {
        auto t = std::make_shared<SysExTransaction> (timeoutMs);
        t->request = request;
        t->setExpectedReplies (expected);
        return t;
    }

    MidiProcessing engine;
    std::vector<juce::MidiMessage> sentSoFar;
    // Transactions the test holds until the engine has stopped, whatever check fails.
    std::vector<SysExTransactionPtr> owned;
};
} // namespace

TEST_F (PortlessEngine, NoReplyExpectedCompletesOnceSent)
{
    auto t = make (frame (OP_QUERY_VERSION), 3000, 0);
    ASSERT_TRUE (engine.queueTransaction (t));
    ASSERT_TRUE (waitForEnd (*t));
    EXPECT_EQ (t->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (t->getNumReplies(), 0u);
    EXPECT_EQ (sent().size(), 1u);
    EXPECT_FALSE (engine.queueTransaction (nullptr));
}

TEST_F (PortlessEngine, ANoReplyRequestTakesNothingThatFollowsItAndHoldsUpNothing)
{
    // Frozen time: a request that ended up waiting for replies would hold
    // the link for good.
    platform::ManualClock clock;
    owned.push_back (make (frame (OP_REQUEST_BLOCK, { 106, 0 }), 3000, 0));
    auto& quiet = *owned.back();
    const auto quietHandle = owned.back();
    owned.push_back (make (frame (OP_QUERY_VERSION)));
    auto& next = *owned.back();
    const auto nextHandle = owned.back();
    // The engine idle, so it sends at once and then looks again a millisecond later.
    ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
    engine.queueTransaction (quietHandle);

    // The unit answers at once anyway, with a dump header that would announce
    // more messages to come.
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (sent().empty() && juce::Time::getMillisecondCounter() < end)
        ;
    ASSERT_EQ (sent().size(), 1u);
    engine.addInbound (frame (OP_BLOCK_HEADER, { 106, 0, 10, 0 }));

    engine.queueTransaction (nextHandle);
    ASSERT_TRUE (waitForSent (2));
    EXPECT_EQ (quiet.getState(), SYSEX_COMPLETE);
    EXPECT_EQ (quiet.getNumReplies(), 0u);
    EXPECT_EQ (quiet.getExpectedReplies(), 0);
    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    ASSERT_TRUE (waitForEnd (next));
    EXPECT_EQ (next.getState(), SYSEX_COMPLETE);
    EXPECT_EQ (next.getNumReplies(), 1u);
}

TEST_F (PortlessEngine, KeepsOneTransactionInFlight)
{
    auto a = make (frame (OP_QUERY_VERSION));
    auto b = make (frame (OP_QUERY_SYS_INFO));
    engine.queueTransaction (a);
    engine.queueTransaction (b);
    ASSERT_TRUE (waitForSent (1));
    // A pass since has left the second behind the one in flight: it would
    // have gone out in it.
    ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
    EXPECT_EQ (sent().size(), 1u);
    EXPECT_EQ (engine.getQueueLength(), 1);

    engine.addInbound (frame (OP_QUERY_SYS_INFO, { 1 }));   // answers nothing in flight: dropped
    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    ASSERT_TRUE (waitForEnd (*a));
    EXPECT_EQ (a->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (a->getNumReplies(), 1u);

    ASSERT_TRUE (waitForSent (2));
    engine.addInbound (frame (OP_QUERY_SYS_INFO, { 2 }));
    ASSERT_TRUE (waitForEnd (*b));
    EXPECT_EQ (b->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (engine.getQueueLength(), 0);
}

TEST_F (PortlessEngine, TheRequestQueuedBehindGoesOutBeforeTheEndedOneIsHandedBack)
{
    // A requester that keeps its next request queued behind the one in
    // flight must not cost the link its own wake-up: by the time the ended
    // transaction is handed back (its done call comes after that), the next
    // request is out already. Whether the first one was answered or timed out.
    std::atomic<int> ended { 0 }, outAtFirstEnd { -1 };
    engine.setTransactionDoneCallback ([&]
    {
        if (ended++ != 0)
            return;
        juce::MidiBuffer out;
        engine.takeOutbound (out);
        outAtFirstEnd = out.getNumEvents();
    });

    struct Case { const char* name; bool answered; };
    for (const auto& c : { Case { "answered", true }, Case { "timed out", false } })
    {
        SCOPED_TRACE (c.name);
        ended = 0;
        outAtFirstEnd = -1;

        owned.push_back (make (frame (OP_QUERY_VERSION), c.answered ? 3000 : 30));
        auto& first = *owned.back();
        engine.queueTransaction (owned.back());
        owned.push_back (make (frame (OP_QUERY_SYS_INFO)));
        auto& behind = *owned.back();
        engine.queueTransaction (owned.back());
        if (c.answered)
        {
            ASSERT_TRUE (engine.waitForOutbound (3000));
            engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
        }
        ASSERT_TRUE (waitForEnd (first));
        EXPECT_EQ (first.getState(), c.answered ? SYSEX_COMPLETE : SYSEX_TIMED_OUT);
        // The done call counts itself before it looks at what went out: wait
        // for what it saw, not only for its count.
        ASSERT_TRUE (waitFor ([&] { return outAtFirstEnd.load() >= 0; }));
        EXPECT_EQ (outAtFirstEnd.load(), 2) << "the first request and the one behind it";

        engine.addInbound (frame (OP_QUERY_SYS_INFO, { 1 }));
        ASSERT_TRUE (waitForEnd (behind));
        EXPECT_EQ (behind.getState(), SYSEX_COMPLETE);
        ASSERT_TRUE (waitFor ([&] { return ended.load() == 2; })) << "both done calls made before the next case";
    }
    engine.stop();   // before the counters the callback writes go
}

/** Holds the engine thread inside the done call of the first transaction it
    hands back until released: a request sent before that hand-back is in
    flight while the engine can do nothing. */
struct HeldEngine
{
    explicit HeldEngine (MidiProcessing& e) : engine (e)
    {
        engine.setTransactionDoneCallback ([this]
        {
            if (calls++ == 0)
            {
                entered.signal();
                release.wait (10000);
            }
        });
    }
    ~HeldEngine() { release.signal(); }

    MidiProcessing& engine;
    std::atomic<int> calls { 0 };
    juce::WaitableEvent entered, release { true };
};

TEST_F (PortlessEngine, TheCarrierDeliveringAReplySendsTheRequestBehindAndHandsTheEndedOneBack)
{
    // The reply is read on the thread that delivers it, which sends the
    // request queued behind at once and hands the ended one back: neither the
    // link nor the requester waits for the engine thread to wake. The done
    // call stays the engine thread's.
    HeldEngine held (engine);
    owned.push_back (make (frame (OP_QUERY_VERSION), 30));   // never answered: ends timed out
    owned.push_back (make (frame (OP_QUERY_SYS_INFO)));
    owned.push_back (make (command (TREV_GET_STATUS, 0, 0)));
    auto& answered = *owned[1];
    for (const auto& t : owned)
        engine.queueTransaction (t);
    ASSERT_TRUE (held.entered.wait (3000)) << "the first one timed out and its done call holds the engine";
    ASSERT_EQ (sent().size(), 2u) << "the one behind the timed-out one went out before its hand-back";

    engine.addInbound (frame (OP_QUERY_SYS_INFO, { 1 }));
    EXPECT_EQ (sent().size(), 3u) << "the reply's own thread sent the request queued behind it";
    EXPECT_EQ (answered.getState(), SYSEX_COMPLETE) << "and handed the answered one back";
    EXPECT_EQ (answered.getNumReplies(), 1u);
    EXPECT_EQ (held.calls.load(), 1) << "its done call waits for the engine";

    held.release.signal();
    ASSERT_TRUE (waitFor ([&] { return held.calls.load() == 2; }));
    engine.stop();
    engine.setTransactionDoneCallback (nullptr);
}

TEST_F (PortlessEngine, ARequestQueuedToFollowAnotherGoesOutOnlyWhenThatOneEndedAsAsked)
{
    // A request may have to be asked again: the one queued behind it waits,
    // and is dropped unsent unless the first ended complete with a reply the
    // requester's check takes, so a repeat still reaches the unit first.
    struct Case { const char* name; juce::uint8 answer; bool answered, sent; };
    for (const auto& c : { Case { "answered as asked", 1, true, true },
                           Case { "answered, but not as asked", 2, true, false },
                           Case { "timed out", 0, false, false } })
    {
        SCOPED_TRACE (c.name);
        sentSoFar.clear();
        auto first = make (frame (OP_QUERY_SYS_INFO), c.answered ? 3000 : 30);
        auto behind = make (command (TREV_GET_STATUS, 0, 0));
        behind->sendOnlyAfter (first, [] (const SysExTransaction& ahead)
        {
            juce::MidiMessage reply;
            return ahead.getReply (0, reply) && reply.getRawData()[6] == 1;
        });
        engine.queueTransaction (first);
        engine.queueTransaction (behind);
        ASSERT_TRUE (waitForSent (1));
        if (c.answered)
            engine.addInbound (frame (OP_QUERY_SYS_INFO, { c.answer }));
        ASSERT_TRUE (waitForEnd (*first));
        if (c.sent)
        {
            ASSERT_TRUE (waitForSent (2));
            engine.addInbound (command (TREV_GET_STATUS, 0, 0));
        }
        ASSERT_TRUE (waitForEnd (*behind));
        EXPECT_EQ (behind->getState(), c.sent ? SYSEX_COMPLETE : SYSEX_CANCELLED);
        EXPECT_EQ (sent().size(), c.sent ? 2u : 1u);
        EXPECT_EQ (behind->getSendTime() != 0, c.sent);
    }
}

TEST_F (PortlessEngine, ACarrierWaitingForOutboundIsWokenByEachRequestSent)
{
    EXPECT_FALSE (engine.waitForOutbound (20)) << "nothing sent yet";
    auto a = make (frame (OP_QUERY_VERSION));
    engine.queueTransaction (a);
    ASSERT_TRUE (engine.waitForOutbound (3000));
    EXPECT_EQ (sent().size(), 1u);
    EXPECT_FALSE (engine.waitForOutbound (20)) << "no second request went out";

    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    ASSERT_TRUE (waitForEnd (*a));
}

TEST_F (PortlessEngine, IgnoresBadChecksumAndOtherOpcodes)
{
    auto t = make (frame (OP_QUERY_VERSION), 3000);
    engine.queueTransaction (t);
    ASSERT_TRUE (waitForSent (1));

    auto bad = frame (OP_QUERY_VERSION, { 1 });
    Bytes bytes (bad.getRawData(), bad.getRawData() + bad.getRawDataSize());
    bytes[bytes.size() - 2] ^= 0x01;
    engine.addInbound (juce::MidiMessage (bytes.data(), (int) bytes.size()));
    engine.addInbound (frame (OP_QUERY_SYS_INFO, { 1 }));
    engine.addInbound (command (27, 1, 1));
    ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
    EXPECT_EQ (t->getState(), SYSEX_PENDING);
    EXPECT_EQ (t->getNumReplies(), 0u);

    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    ASSERT_TRUE (waitForEnd (*t));
    EXPECT_EQ (t->getState(), SYSEX_COMPLETE);
}

TEST_F (PortlessEngine, OpenEndedTransferClosesOnItsEndMessage)
{
    auto t = make (frame (OP_REQUEST_NAM, { 0, 0 }), 3000);
    engine.queueTransaction (t);
    ASSERT_TRUE (waitForSent (1));
    engine.addInbound (frame (OP_NAM_HEADER, { 0 }));
    for (int i = 0; i < 6; ++i)
        engine.addInbound (frame (OP_NAM_DATA, { (juce::uint8) i }));
    ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
    EXPECT_EQ (t->getState(), SYSEX_PENDING);
    engine.addInbound (frame (OP_NAM_END, { 0 }));
    ASSERT_TRUE (waitForEnd (*t));
    EXPECT_EQ (t->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (t->getNumReplies(), 8u);
}

TEST_F (PortlessEngine, TimesOutAtTheInactivityTimeoutOnTheClockSeam)
{
    platform::ManualClock clock;
    auto t = make (frame (OP_REQUEST_PRESET, { 0, 0, 0 }), 3000, 1);
    engine.queueTransaction (t);
    ASSERT_TRUE (waitForSent (1));

    Bytes header { 0, 0 };
    for (juce::uint32 v : { 2048u & 0x7F, (2048u >> 7) & 0x7F, 0u })
        header.push_back ((juce::uint8) v);
    engine.addInbound (frame (OP_PRESET_HEADER, header));   // expects 4 replies now
    ASSERT_TRUE (waitFor ([&] { return t->getNumReplies() == 1; }));

    for (int i = 0; i < 2; ++i)
    {
        clock.advance (3000);   // alive exactly at the time-out
        ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
        EXPECT_EQ (t->getState(), SYSEX_PENDING);
        engine.addInbound (frame (OP_PRESET_DATA, { 0, 0 }));   // restarts it
        ASSERT_TRUE (waitFor ([&] { return t->getNumReplies() == (size_t) i + 2; }));
    }

    clock.advance (3000);
    ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
    EXPECT_EQ (t->getState(), SYSEX_PENDING);
    clock.advance (1);
    ASSERT_TRUE (waitForEnd (*t));
    EXPECT_EQ (t->getState(), SYSEX_TIMED_OUT);
    EXPECT_EQ (t->getNumReplies(), 3u);   // what arrived stays readable
}

TEST_F (PortlessEngine, ASettledLinkHasSentWhatWasDueAndEndedWhatTheClockTimedOut)
{
    // The clock stands unless the test moves it: whatever the link holds
    // once it has settled was done by the pass the wait asked for.
    platform::ManualClock clock;
    const auto budget = 10000;
    ASSERT_TRUE (engine.waitForSettledLink (budget));
    EXPECT_TRUE (sent().empty());

    // One request at a time goes out; the one behind waits for its reply.
    auto a = make (frame (OP_QUERY_VERSION));
    auto b = make (command (27, 106, 1));
    engine.queueTransaction (a);
    engine.queueTransaction (b);
    ASSERT_TRUE (engine.waitForSettledLink (budget));
    EXPECT_EQ (sent().size(), 1u);
    EXPECT_EQ (engine.getQueueLength(), 1);

    // Its reply ends it and sends the next.
    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    ASSERT_TRUE (engine.waitForSettledLink (budget));
    EXPECT_EQ (a->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (sent().size(), 2u);
    EXPECT_EQ (b->getState(), SYSEX_PENDING);

    // A clock step past its time-out ends it, with nothing else waited for.
    clock.advance (3001);
    ASSERT_TRUE (engine.waitForSettledLink (budget));
    EXPECT_EQ (b->getState(), SYSEX_TIMED_OUT);

    // Requests that expect no reply go out one a pass; the link settles once
    // every one of them is out.
    std::vector<SysExTransactionPtr> quiet;
    for (int i = 0; i < 4; ++i)
    {
        quiet.push_back (make (command (9, 106, (juce::uint32) i), 3000, 0));
        engine.queueTransaction (quiet.back());
    }
    ASSERT_TRUE (engine.waitForSettledLink (budget));
    EXPECT_EQ (sent().size(), 6u);
    EXPECT_EQ (engine.getQueueLength(), 0);
}

TEST_F (PortlessEngine, LateReplyIsNotTakenByNextRequest)
{
    platform::ManualClock clock;
    const auto request = command (27, 106, 3);

    auto a = make (request);
    engine.queueTransaction (a);
    ASSERT_TRUE (waitForSent (1));
    clock.advance (3001);
    ASSERT_TRUE (waitForEnd (*a));
    ASSERT_EQ (a->getState(), SYSEX_TIMED_OUT);

    auto b = make (request);
    engine.queueTransaction (b);
    ASSERT_TRUE (waitForSent (2));
    clock.advance (500);
    engine.addInbound (command (27, 106, 3, 111));   // a's answer, late
    ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
    EXPECT_EQ (b->getState(), SYSEX_PENDING);
    engine.addInbound (command (27, 106, 3, 222));
    ASSERT_TRUE (waitForEnd (*b));
    ASSERT_EQ (b->getState(), SYSEX_COMPLETE);
    juce::MidiMessage reply;
    ASSERT_TRUE (b->getReply (0, reply));
    TrevCommand parsed;
    ASSERT_TRUE (parseCommandMessage (reply, parsed));
    EXPECT_EQ (parsed.value, 222u);
}

TEST_F (PortlessEngine, LostReplyDoesNotCostTheNextRequest)
{
    platform::ManualClock clock;
    const auto request = command (46, 0, 0);

    // The unit never answers the first.
    auto a = make (request);
    engine.queueTransaction (a);
    ASSERT_TRUE (waitForSent (1));
    clock.advance (3001);
    ASSERT_TRUE (waitForEnd (*a));
    EXPECT_EQ (a->getState(), SYSEX_TIMED_OUT);

    // The next answer could be the first one's, late: it is held for a
    // moment, and taken when no second answer follows.
    auto b = make (request);
    engine.queueTransaction (b);
    ASSERT_TRUE (waitForSent (2));
    engine.addInbound (request);
    ASSERT_TRUE (engine.waitForSettledLink (testsupport::waitBudgetMs()));
    EXPECT_EQ (b->getState(), SYSEX_PENDING);
    clock.advance (250);
    ASSERT_TRUE (waitForEnd (*b));
    EXPECT_EQ (b->getState(), SYSEX_COMPLETE);

    // Nothing is owed any more: the third completes at once.
    auto c = make (request);
    engine.queueTransaction (c);
    ASSERT_TRUE (waitForSent (3));
    engine.addInbound (request);
    ASSERT_TRUE (waitForEnd (*c));
    EXPECT_EQ (c->getState(), SYSEX_COMPLETE);
}

TEST_F (PortlessEngine, RestOfATimedOutDumpIsNotTakenByTheNextDump)
{
    platform::ManualClock clock;
    const auto request = frame (OP_REQUEST_BLOCK, { 106, 0 });
    const auto header = frame (OP_BLOCK_HEADER, { 106, 0, 10, 0 });
    const auto data = frame (OP_BLOCK_DATA, { 1, 0, 0, 0, 0 });
    const auto end = frame (OP_BLOCK_END);

    auto a = make (request);
    engine.queueTransaction (a);
    ASSERT_TRUE (waitForSent (1));
    engine.addInbound (header);
    ASSERT_TRUE (waitFor ([&] { return a->getNumReplies() == 1; }));
    clock.advance (3001);
    ASSERT_TRUE (waitForEnd (*a));
    ASSERT_EQ (a->getState(), SYSEX_TIMED_OUT);

    auto b = make (request);
    engine.queueTransaction (b);
    ASSERT_TRUE (waitForSent (2));
    engine.addInbound (data);   // the rest of the first dump
    engine.addInbound (end);
    for (const auto& m : { header, data, end })
        engine.addInbound (m);
    ASSERT_TRUE (waitForEnd (*b));
    EXPECT_EQ (b->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (b->getNumReplies(), 3u);
}

TEST_F (PortlessEngine, PauseCancelsQueuedWhileInFlightFinishes)
{
    auto a = make (frame (OP_QUERY_VERSION));
    auto b = make (frame (OP_QUERY_SYS_INFO));
    auto c = make (frame (OP_QUERY_SYS_INFO));
    engine.queueTransaction (a);
    ASSERT_TRUE (waitForSent (1));
    engine.queueTransaction (b);
    engine.queueTransaction (c);

    engine.setPaused (true);
    engine.setPaused (true);   // asking again changes nothing
    EXPECT_TRUE (engine.isPaused());
    EXPECT_FALSE (engine.isPausedWithDevice());

    auto d = make (frame (OP_QUERY_SYS_INFO));
    engine.queueTransaction (d);
    EXPECT_TRUE (d->isCancelRequested());

    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    for (auto* t : { a.get(), b.get(), c.get(), d.get() })
        ASSERT_TRUE (waitForEnd (*t));
    EXPECT_EQ (a->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (b->getState(), SYSEX_CANCELLED);
    EXPECT_EQ (c->getState(), SYSEX_CANCELLED);
    EXPECT_EQ (d->getState(), SYSEX_CANCELLED);
    EXPECT_EQ (sent().size(), 1u);

    engine.setPaused (false);
    EXPECT_FALSE (engine.isPaused());
    auto e = make (frame (OP_QUERY_VERSION), 3000, 0);
    engine.queueTransaction (e);
    ASSERT_TRUE (waitForEnd (*e));
    EXPECT_EQ (e->getState(), SYSEX_COMPLETE);
}

TEST_F (PortlessEngine, CancelAndPurgeLeaveTheTransactionInFlight)
{
    auto a = make (frame (OP_QUERY_VERSION));
    auto b = make (frame (OP_QUERY_SYS_INFO));
    engine.queueTransaction (a);
    ASSERT_TRUE (waitForSent (1));
    engine.queueTransaction (b);

    engine.cancelTransactions ({ a, b, nullptr });
    EXPECT_FALSE (a->isCancelRequested());
    EXPECT_TRUE (b->isCancelRequested());
    engine.purgeCancelledTransactions();
    ASSERT_TRUE (waitForEnd (*b));
    EXPECT_EQ (b->getState(), SYSEX_CANCELLED);
    EXPECT_EQ (a->getState(), SYSEX_PENDING);

    EXPECT_FALSE (engine.removeTransaction (a.get()));   // refused while the thread runs
    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    ASSERT_TRUE (waitForEnd (*a));
    EXPECT_EQ (a->getState(), SYSEX_COMPLETE);
}

TEST_F (PortlessEngine, StopCancelsEverythingLeft)
{
    auto a = make (frame (OP_QUERY_VERSION));
    auto b = make (frame (OP_QUERY_SYS_INFO));
    engine.queueTransaction (a);
    ASSERT_TRUE (waitForSent (1));
    engine.queueTransaction (b);
    engine.stop();
    EXPECT_EQ (a->getState(), SYSEX_CANCELLED);
    EXPECT_EQ (b->getState(), SYSEX_CANCELLED);

    // Stopped: a queued transaction waits, and can be taken out again.
    auto c = make (frame (OP_QUERY_VERSION));
    engine.queueTransaction (c);
    EXPECT_EQ (c->getState(), SYSEX_PENDING);
    EXPECT_TRUE (engine.removeTransaction (c.get()));
    EXPECT_EQ (c->getState(), SYSEX_CANCELLED);
}

// A requester may let go of its request at any time: the engine's own handle
// keeps what it sends or still has queued alive until it has ended it, and
// frees it then. Each case reads the request after its requester has gone,
// which AddressSanitizer reports if the engine held it by a plain pointer.
TEST_F (PortlessEngine, ARequestItsRequesterDropsInFlightStillTakesItsReply)
{
    auto first = make (frame (OP_QUERY_VERSION));
    auto second = make (frame (OP_QUERY_SYS_INFO));
    const std::weak_ptr<SysExTransaction> inFlight = first, queued = second;
    engine.queueTransaction (std::move (first));
    engine.queueTransaction (std::move (second));
    ASSERT_TRUE (waitForSent (1));
    EXPECT_FALSE (inFlight.expired()) << "the engine still reads it";
    EXPECT_FALSE (queued.expired()) << "the engine still has it queued";

    engine.addInbound (frame (OP_QUERY_VERSION, { 1 }));
    ASSERT_TRUE (waitFor ([&] { return inFlight.expired(); })) << "freed once it was answered";
    ASSERT_TRUE (waitForSent (2)) << "the queued one went out next";
    engine.addInbound (frame (OP_QUERY_SYS_INFO, { 2 }));
    ASSERT_TRUE (waitFor ([&] { return queued.expired(); }));
}

TEST_F (PortlessEngine, StoppingWithRequestsNobodyElseHoldsFreesThemAll)
{
    std::vector<std::weak_ptr<SysExTransaction>> left;
    for (auto opcode : { OP_QUERY_VERSION, OP_QUERY_SYS_INFO, OP_QUERY_VERSION })
    {
        auto t = make (frame (opcode));
        left.push_back (t);
        engine.queueTransaction (std::move (t));
    }
    ASSERT_TRUE (waitForSent (1));   // one in flight, two queued
    for (const auto& t : left)
        EXPECT_FALSE (t.expired());
    engine.stop();
    for (const auto& t : left)
        EXPECT_TRUE (t.expired()) << "the engine let go of all of them as it stopped";
}

TEST_F (PortlessEngine, ClosingFromTheEngineThreadDoesNotWaitForItself)
{
    std::atomic<bool> closed { false };
    engine.setTransactionDoneCallback ([&] {
        engine.closePorts();   // reached from inside the engine's own loop
        closed = true;
    });
    auto t = make (frame (OP_QUERY_VERSION), 3000, 0);
    engine.queueTransaction (t);
    ASSERT_TRUE (waitFor ([&] { return closed.load(); }));
    ASSERT_TRUE (waitFor ([&] { return ! engine.isThreadRunning(); }));
    EXPECT_EQ (t->getState(), SYSEX_COMPLETE);
    engine.setTransactionDoneCallback (nullptr);
}

TEST (MidiProcessingPorts, StartWithoutOpenPortsIsRefused)
{
    MidiProcessing engine;
    EXPECT_FALSE (engine.startProcessing (true, true));
    EXPECT_FALSE (engine.isThreadRunning());
    EXPECT_FALSE (engine.isConnected());
    EXPECT_FALSE (engine.openPorts ({}, {}, false));
}

TEST (MidiProcessingPorts, WithTheOutputGoneEveryTransactionTimesOutUnsent)
{
    linktest::PtyPair pty;
    ASSERT_TRUE (pty.isOpen());
    MidiProcessing engine;
    const PortEntry entry { pty.slavePath, pty.slavePath, "n/a", PORT_KIND_SERIAL };
    engine.getPorts().setInputList ({ entry });
    engine.getPorts().setOutputList ({ entry });
    ASSERT_TRUE (engine.getPorts().openInput (0));
    ASSERT_TRUE (engine.getPorts().waitForSerialOpen (2000));
    ASSERT_TRUE (engine.startProcessing (true, true));
    EXPECT_TRUE (engine.isConnected());

    // The unit goes away: the presence check notices within about a second.
    pty.close();
    ASSERT_TRUE (waitFor ([&] { return ! engine.isConnected(); }, 3000));
    EXPECT_FALSE (engine.isOutputOpen());

    std::vector<SysExTransactionPtr> ts;
    for (int i = 0; i < 5; ++i)
    {
        ts.push_back (std::make_shared<SysExTransaction>());
        ts.back()->request = frame (OP_QUERY_VERSION);
        engine.queueTransaction (ts.back());
    }
    for (auto& t : ts)
    {
        ASSERT_TRUE (waitForEnd (*t, 500));
        EXPECT_EQ (t->getState(), SYSEX_TIMED_OUT);
        EXPECT_EQ (t->getSendTime(), 0u);   // never sent
    }
    engine.closePorts();
}

struct SerialEngine : public ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE (pty.isOpen());
        const PortEntry entry { pty.slavePath, pty.slavePath, "n/a", PORT_KIND_SERIAL };
        engine.getPorts().setInputList ({ entry });
        engine.getPorts().setOutputList ({ entry });
        ASSERT_TRUE (engine.getPorts().openInput (0));
        ASSERT_TRUE (engine.getPorts().waitForSerialOpen (2000));
        ASSERT_TRUE (engine.startProcessing (true, true));
    }
    void TearDown() override
    {
        held.release.signal();
        engine.closePorts();
        engine.setTransactionDoneCallback (nullptr);
    }

    static Bytes bytesOf (const juce::MidiMessage& m) { return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize()); }

    /** Queues a request that times out unanswered, one answered and one behind
        it, and waits until the engine is held in the first one's hand-back with
        the second out on the line. */
    void queueBehindAHeldEngine()
    {
        owned = { std::make_shared<SysExTransaction> (30), std::make_shared<SysExTransaction> (3000),
                  std::make_shared<SysExTransaction> (300) };
        owned[0]->request = frame (OP_QUERY_VERSION);
        owned[1]->request = frame (OP_QUERY_SYS_INFO);
        owned[2]->request = command (TREV_GET_STATUS, 0, 0);
        for (const auto& t : owned)
            engine.queueTransaction (t);
        ASSERT_TRUE (held.entered.wait (3000));
        const auto firstTwo = bytesOf (owned[0]->request).size() + bytesOf (owned[1]->request).size();
        ASSERT_EQ (pty.read (firstTwo).size(), firstTwo);
    }

    linktest::PtyPair pty;
    MidiProcessing engine;
    HeldEngine held { engine };
    std::vector<SysExTransactionPtr> owned;
};

TEST_F (SerialEngine, TheSerialThreadSendsTheRequestQueuedBehindTheOneItsReplyEnds)
{
    queueBehindAHeldEngine();
    pty.write (bytesOf (frame (OP_QUERY_SYS_INFO, { 1 })));
    const auto behind = bytesOf (owned[2]->request);
    EXPECT_EQ (pty.read (behind.size()), behind) << "sent while the engine thread is held";
    ASSERT_TRUE (waitForEnd (*owned[1])) << "handed back while the engine thread is held";
    EXPECT_EQ (owned[1]->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (held.calls.load(), 1);
}

TEST_F (SerialEngine, AReplyArrivingWhileACloseHoldsThePortsNeverHoldsUpTheClose)
{
    // A close holds the port lock while it waits for the serial thread; a
    // reply that thread reads meanwhile must leave the send to the engine
    // instead of waiting for the lock (the close would wait out its limit).
    queueBehindAHeldEngine();
    ASSERT_TRUE (engine.getPorts().tryLockPorts());
    pty.write (bytesOf (frame (OP_QUERY_SYS_INFO, { 1 })));
    // The serial thread has taken the reply off the line (it hands it on
    // without the locks the close holds).
    ASSERT_TRUE (waitFor ([&] { return pty.unreadAtCarrier() == 0; }));
    const auto start = juce::Time::getMillisecondCounter();
    engine.getPorts().closeInput();
    const auto closeMs = juce::Time::getMillisecondCounter() - start;
    engine.getPorts().unlockPorts();
    EXPECT_LT (closeMs, 500u) << "the serial thread ended at once";
    held.release.signal();
    ASSERT_TRUE (waitForEnd (*owned[1]));
    EXPECT_EQ (owned[1]->getState(), SYSEX_COMPLETE) << "the engine read what the serial thread left";
    ASSERT_TRUE (waitForEnd (*owned[2]));
    EXPECT_EQ (owned[2]->getState(), SYSEX_TIMED_OUT) << "its port gone before it could go out";
}

// Many requester threads against one engine: run under ThreadSanitizer by the
// sanitizer build.
TEST (MidiProcessingThreads, ManyRequestersRunCleanly)
{
    MidiProcessing engine;
    ASSERT_TRUE (engine.startProcessing (false, false));

    std::atomic<bool> stopResponder { false };
    std::thread responder ([&] {
        while (! stopResponder.load())
        {
            juce::MidiBuffer out;
            engine.takeOutbound (out);
            for (const auto m : out)
                engine.addInbound (m.getMessage());   // a command echoed is its own reply
            std::this_thread::yield();
        }
    });

    constexpr int threads = 4;
    constexpr int perThread = 2500;
    std::atomic<int> complete { 0 };
    std::vector<std::thread> requesters;
    for (int r = 0; r < threads; ++r)
        requesters.emplace_back ([&, r] {
            for (int i = 0; i < perThread; ++i)
            {
                const auto handle = std::make_shared<SysExTransaction>();
                auto& t = *handle;
                t.request = command (27, (juce::uint32) r + 100, (juce::uint32) (i & 0x3FFF));
                if (i % 97 == 0)
                    t.requestCancel();
                engine.queueTransaction (handle);
                while (t.getState() == SYSEX_PENDING)
                    t.waitForChange();
                if (t.getState() == SYSEX_COMPLETE || t.getState() == SYSEX_CANCELLED)
                    ++complete;
                (void) engine.getQueueLength();
                (void) engine.isConnected();
            }
        });
    for (auto& t : requesters)
        t.join();
    stopResponder = true;
    responder.join();
    engine.stop();
    EXPECT_EQ (complete.load(), threads * perThread);
}

TEST (MidiProcessingPorts, ListingThePortsWithoutAMidiSequencerPrintsNothing)
{
    if (juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "this system has a MIDI sequencer";

    // The terminal's error output, caught in a file while the ports are listed.
    const auto caught = juce::File::createTempFile (".stderr");
    fflush (stderr);
    const int saved = ::dup (2);
    const int file = ::open (caught.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE (file, 0);
    ::dup2 (file, 2);
    {
        MidiProcessing midi;
        midi.rescanDevices();
        midi.rescanDevices();
    }
    fflush (stderr);
    ::dup2 (saved, 2);
    ::close (saved);
    ::close (file);
    const auto text = caught.loadFileAsString();
    caught.deleteFile();
    EXPECT_TRUE (text.isEmpty()) << text;
}
