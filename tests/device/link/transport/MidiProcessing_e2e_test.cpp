/*
 * Runs the transport engine against a simulated unit over a real pseudo-terminal, from request
 * bytes to parsed replies. Each test builds a request, wraps it in a transaction, queues it on the
 * engine and pumps the message loop until the transaction leaves its pending state. It then
 * compares the outcome with what the simulator was told to do and with the requests it counted.
 * Faults such as bad checksums, late answers, cut-off dumps and a vanished port are set up on the
 * simulator's side. Two tests replace the clock, so that time-outs depend on explicit steps and
 * not on the machine's speed.
 */
#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <unistd.h>

namespace
{
/** The simulated unit on a pty, reached through a link of a fixed name (so
    it can go away and come back under the same port name), and the
    transport open on it over the serial carrier. */
struct SimLink : public ::testing::Test
{
    // The order matters: the link must exist before it is listed, and the rescan must see it
    // before openPorts can find it by name. The serial port opens in the background, hence the
    // wait before the connection is checked.
    void SetUp() override
    {
        // Together with the process id this gives each test its own path, so neither a parallel
        // run nor an earlier test can share the link.
        static int counter = 0;
        linkPath = testsupport::outputFolder()
                       .getChildFile ("tty.tq5sim-link-" + juce::String (getpid()) + "-" + juce::String (++counter))
                       .getFullPathName();
        ASSERT_TRUE (server.start (linkPath)) << server.getLastError();
        platform::SerialPortList::addExtraPort (linkPath, "TQ5 simulator");
        engine.setSerialPortsEnabled (true);
        engine.rescanDevices();
        ASSERT_TRUE (engine.openPorts (linkPath, linkPath, false));
        ASSERT_TRUE (engine.getPorts().waitForSerialOpen (2000));
        ASSERT_TRUE (engine.isConnected());
    }

    // The engine lets go of the port before the server goes away. The extra port is registered
    // statically, so it would stay listed for later tests if it were not removed.
    void TearDown() override
    {
        engine.closePorts();
        server.stop();
        platform::SerialPortList::removeExtraPort (linkPath);
    }

    /** The fixture holds every transaction, so the test can read it after
        the engine has let go of it. */
    SysExTransactionPtr make (const juce::MidiMessage& request, int timeoutMs = 3000)
    {
        transactions.push_back (std::make_shared<SysExTransaction> (timeoutMs));
        transactions.back()->request = request;
        return transactions.back();
    }

    // Pumps instead of sleeping, so that timers and posted messages keep running meanwhile. Any
    // state but pending counts as the end; the caller checks which one it was.
    static bool waitForEnd (SysExTransaction& t, int maxMs = 5000)
    {
        return testsupport::pumpUntil ([&] { return t.getState() != SYSEX_PENDING; }, maxMs);
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the wait
    // runs out, the caller gets SYSEX_PENDING and its own check fails too.
    SysExTransactionState run (const SysExTransactionPtr& t)
    {
        engine.queueTransaction (t);
        EXPECT_TRUE (waitForEnd (*t));
        return t->getState();
    }

    juce::MidiMessage statusRequest()
    {
        juce::MidiMessage m;
        codec.setModel (17);
        codec.buildGetStatus (m);
        return m;
    }

    // Declared first and so destroyed last, after the engine that may still refer to them.
    std::vector<SysExTransactionPtr> transactions;
    sim::SimulatedUnit unit;
    // Built on the unit, which therefore has to be declared before it and outlives it.
    sim::PtyServer server { unit };
    MidiProcessing engine;
    TrevCommandCodec codec;
    juce::String linkPath;
};

// Reads the first four payload bytes as a little-endian number: 44, 1, 0, 0 gives 44 + 256 = 300.
// Returns -1 if there is no reply, it does not parse or it is too short, a value no expected
// preset matches.
int presetOfStatusReply (SysExTransaction& t)
{
    juce::MidiMessage reply;
    TrevCommand record;
    if (! t.getReply (0, reply) || ! parseCommandMessage (reply, record) || record.length < 4)
        return -1;
    return (int) (record.payload[0] | (record.payload[1] << 8) | (record.payload[2] << 16) | (record.payload[3] << 24));
}
} // namespace

TEST_F (SimLink, ModelAndVersionQueriesFillDeviceInfo)
{
    juce::MidiMessage modelQuery;
    ASSERT_TRUE (buildModelQuery (&modelQuery));
    auto model = make (modelQuery, 10000);
    ASSERT_EQ (run (model), SYSEX_COMPLETE);
    juce::MidiMessage reply;
    ASSERT_TRUE (model->getReply (0, reply));
    juce::uint8 modelByte = 0;
    ASSERT_TRUE (readModelReply (reply, modelByte));
    EXPECT_EQ (modelByte, 17);

    juce::MidiMessage versionQuery;
    // The version query is addressed with the model byte just read, so the two exchanges have to
    // run in this order.
    ASSERT_TRUE (buildVersionQuery (&versionQuery, modelByte));
    auto version = make (versionQuery);
    ASSERT_EQ (run (version), SYSEX_COMPLETE);
    ASSERT_TRUE (version->getReply (0, reply));
    DeviceInfo info;
    ASSERT_TRUE (parseVersionReply (reply, info));
    EXPECT_EQ (info.model, 17);
    EXPECT_EQ (info.firmwareMajor, 12u);
    EXPECT_EQ (unit.countRequests (OP_QUERY_VERSION), 1);
}

TEST_F (SimLink, ReplyWithBadChecksumIsIgnored)
{
    unit.corruptNextChecksums (1);
    auto first = make (statusRequest(), 300);
    EXPECT_EQ (run (first), SYSEX_TIMED_OUT);
    // The damaged frame is dropped before it reaches the transaction, which ends by time-out as if
    // nothing had come.
    EXPECT_EQ (first->getNumReplies(), 0u);

    auto second = make (statusRequest());
    EXPECT_EQ (run (second), SYSEX_COMPLETE);
    // The unit saw both requests, so the first one failed on the way back, not on the way out.
    EXPECT_EQ (unit.countRequests (OP_COMMAND, TREV_GET_STATUS), 2);
}

TEST_F (SimLink, LateReplyIsNotTakenByNextRequest)
{
    unit.frontPanelChangePreset (5);
    // The answer takes 700 ms but the request gives up after 400, so it arrives some 300 ms into
    // the second request's wait. Both requests are identical, so only the preset number tells
    // their replies apart.
    unit.answerLate (1, 700);
    auto first = make (statusRequest(), 400);
    EXPECT_EQ (run (first), SYSEX_TIMED_OUT);

    unit.frontPanelChangePreset (7);   // the first reply says 5, the next one 7
    auto second = make (statusRequest());
    ASSERT_EQ (run (second), SYSEX_COMPLETE);
    EXPECT_EQ (second->getNumReplies(), 1u);
    EXPECT_EQ (presetOfStatusReply (*second), 7);
    EXPECT_EQ (unit.countRequests (OP_COMMAND, TREV_GET_STATUS), 2);
}

TEST_F (SimLink, PresetDumpCompletesWithTheCountItsHeaderAnnounces)
{
    juce::MidiMessage request;
    ASSERT_TRUE (buildPresetRequest (&request, { 127, 127, 0 }, 17));
    auto dump = make (request, 10000);
    ASSERT_EQ (run (dump), SYSEX_COMPLETE);
    // The test never sets this count; the engine takes it from the dump's header: 1 + 8 + 1 = 10.
    EXPECT_EQ (dump->getExpectedReplies(), 10);   // header, 8 data messages, end
    EXPECT_EQ (dump->getNumReplies(), 10u);
}

TEST_F (SimLink, PauseCancelsQueuedAndReleasesThePort)
{
    // Slow replies keep the first request in flight while the others are queued and the pause is
    // asked for.
    unit.setReplyDelay (300);
    auto inFlight = make (statusRequest(), 1000);
    engine.queueTransaction (inFlight);
    // Waits until the unit has the request. Paused any earlier, the engine could still have it
    // queued and would cancel it with the rest.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return unit.countRequests (OP_COMMAND, TREV_GET_STATUS) == 1; }));
    auto queued1 = make (statusRequest());
    auto queued2 = make (statusRequest());
    engine.queueTransaction (queued1);
    engine.queueTransaction (queued2);

    engine.setPaused (true);
    EXPECT_TRUE (engine.isPausedWithDevice());
    EXPECT_TRUE (engine.isConnected());   // a paused serial unit still counts as there
    EXPECT_FALSE (engine.getPorts().isSerialOpen());
    juce::String name;
    EXPECT_TRUE (engine.getInputPortName (true, name));
    EXPECT_EQ (name, linkPath);

    for (const auto& t : { inFlight, queued1, queued2 })
        ASSERT_TRUE (waitForEnd (*t));
    // Whether it completes or times out depends on when the port closes, so only cancellation is
    // ruled out.
    EXPECT_NE (inFlight->getState(), SYSEX_CANCELLED);   // it ran to its end
    EXPECT_EQ (queued1->getState(), SYSEX_CANCELLED);
    EXPECT_EQ (queued2->getState(), SYSEX_CANCELLED);
    // Still one: the cancelled requests never reached the unit.
    EXPECT_EQ (unit.countRequests (OP_COMMAND, TREV_GET_STATUS), 1);

    unit.setReplyDelay (0);
    engine.setPaused (false);
    EXPECT_FALSE (engine.isPaused());
    // Resuming opens the serial port again in the background, so the next request has to wait for
    // it.
    ASSERT_TRUE (engine.getPorts().waitForSerialOpen (2000));
    auto after = make (statusRequest());
    EXPECT_EQ (run (after), SYSEX_COMPLETE);
}

TEST_F (SimLink, ClosedPtyDisconnectsAndTheSamePortNameReconnects)
{
    server.stop();
    // Noticed at the next presence check (once a second), with room for a loaded machine.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return ! engine.isConnected(); }, 2500));

    // With the output gone every transaction ends timed out, none of them sent.
    std::vector<SysExTransactionPtr> whileGone;
    for (int i = 0; i < 3; ++i)
    {
        whileGone.push_back (make (statusRequest()));
        engine.queueTransaction (whileGone.back());
    }
    for (auto& t : whileGone)
    {
        // The limit is well below the transactions' own 3000 ms, so this also shows that they end
        // early instead of waiting out their time.
        ASSERT_TRUE (waitForEnd (*t, 1000));
        EXPECT_EQ (t->getState(), SYSEX_TIMED_OUT);
        EXPECT_EQ (t->getSendTime(), 0u);
    }

    ASSERT_TRUE (server.start (linkPath)) << server.getLastError();
    // The timer lists the serial ports every 2 s; the presence check reopens by name once a second.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return engine.isConnected(); }, 6000));
    auto back = make (statusRequest());
    EXPECT_EQ (run (back), SYSEX_COMPLETE);
}

TEST_F (SimLink, ClosingWhilePausedWithTheSerialPortEndsCleanly)
{
    engine.setPaused (true);
    ASSERT_TRUE (engine.isPausedWithDevice());
    auto queued = make (statusRequest());
    engine.queueTransaction (queued);
    engine.closePorts();   // the engine's exit must not try to resume and close itself
    EXPECT_FALSE (engine.isThreadRunning());
    // Read without a wait: closePorts has ended the engine thread by the time it returns, and
    // everything queued with it.
    EXPECT_EQ (queued->getState(), SYSEX_CANCELLED);
    EXPECT_FALSE (engine.isPaused());
    EXPECT_FALSE (engine.isConnected());
    EXPECT_EQ (unit.countRequests (OP_COMMAND, TREV_GET_STATUS), 0);
}

TEST_F (SimLink, StoppedDumpTimesOutOnTheClockSeamAfterItsLastMessage)
{
    // Stands still from here on, so a slow transfer of the three messages cannot time the dump
    // out.
    platform::ManualClock clock;
    unit.truncateNextDumps (1, 3);   // header and two data messages, then nothing
    juce::MidiMessage request;
    ASSERT_TRUE (buildPresetRequest (&request, { 127, 127, 0 }, 17));
    auto dump = make (request, 3000);
    engine.queueTransaction (dump);
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return dump->getNumReplies() == 3; }, 10000));
    testsupport::pumpFor (100);   // nothing more comes

    // The time-out counts from the last message and has to be exceeded: at 3000 ms the dump is
    // still pending, at 3001 it ends. The pumping in between gives the engine real time to act on
    // the new clock value.
    clock.advance (3000);
    testsupport::pumpFor (100);
    EXPECT_EQ (dump->getState(), SYSEX_PENDING);   // alive at its time-out
    clock.advance (1);
    ASSERT_TRUE (waitForEnd (*dump));
    EXPECT_EQ (dump->getState(), SYSEX_TIMED_OUT);
    // Replies received before the time-out stay with the transaction.
    EXPECT_EQ (dump->getNumReplies(), 3u);
}

TEST_F (SimLink, ARequestWithoutReplyEndsWhenSentAndThePushThatFollowsIsNobodysReply)
{
    // Frozen time: nothing may wait for a time-out to move on.
    platform::ManualClock clock (juce::Time::getMillisecondCounter());
    codec.setModel (17);
    juce::MidiMessage refreshRequest;
    ASSERT_TRUE (codec.buildCommand (refreshRequest, (juce::uint32) ID_DISTORT1, 16301, TREV_BLOCK_HOOK, 0));
    auto refresh = make (refreshRequest);
    // With no replies expected, the transaction completes as soon as it is sent and frees the link
    // for the status request.
    refresh->setExpectedReplies (0);
    auto status = make (statusRequest());
    engine.queueTransaction (refresh);
    engine.queueTransaction (status);

    // Waiting for the second is enough, as the engine sends it only after the first has ended.
    ASSERT_TRUE (waitForEnd (*status, 10000));
    EXPECT_EQ (refresh->getState(), SYSEX_COMPLETE);
    EXPECT_EQ (refresh->getNumReplies(), 0u);
    EXPECT_EQ (status->getState(), SYSEX_COMPLETE);
    // Exactly one reply: the block the unit pushes after the refresh must not be counted as the
    // status request's answer.
    ASSERT_EQ (status->getNumReplies(), 1u);
    EXPECT_EQ (presetOfStatusReply (*status), unit.getCurrentPreset());
    const auto log = unit.getRequestLog();
    ASSERT_EQ (log.size(), 2u);
    // Confirms that the unit really did push something, without which the checks above would prove
    // little.
    EXPECT_TRUE (log[0].note.startsWith ("pushed ")) << log[0].note;
    EXPECT_EQ (log[1].command, (juce::uint32) TREV_GET_STATUS);
}
