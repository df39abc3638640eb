#include "SenderTestSupport.h"

#include "device/link/transport/MidiProcessing.h"
#include "device/link/sender/SysExMultiMsgTimer.h"
#include "platform/Clock.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sendertest;

namespace
{
/** The simulated unit on a pty, the transport open on it over the serial
    carrier, and the transport's own sender. */
struct SenderSim : public ::testing::Test
{
    void SetUp() override
    {
        path = server.start() ? server.getSlavePath() : juce::String();
        ASSERT_TRUE (path.isNotEmpty()) << server.getLastError();
        platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
        engine.setSerialPortsEnabled (true);
        engine.rescanDevices();
        ASSERT_TRUE (engine.openPorts (path, path, true));
        ASSERT_TRUE (engine.getPorts().waitForSerialOpen (10000));
        ASSERT_TRUE (engine.isOutputOpen());
    }

    void TearDown() override
    {
        unit.setRequestCallback (nullptr);
        engine.closePorts();
        server.stop();
        platform::SerialPortList::removeExtraPort (path);
    }

    SysExMultiMsgTimer& sender() { return engine.getMultiMessageSender(); }

    void load (const juce::MemoryBlock& image)
    {
        ASSERT_TRUE (sender().setMessages (image.getData(), image.getSize(), 17));
    }

    // The waits below are generous upper bounds: they return as soon as the
    // sender or the unit is there, and a loaded sanitizer run may take seconds.
    bool runToEnd (int maxMs = 20000)
    {
        return testsupport::pumpUntil ([&] {
            const auto s = sender().getState();
            return s != MULTIMSG_RUNNING && s != MULTIMSG_PAUSED;
        }, maxMs);
    }

    /** Runs the message loop (the sender's steps) until the unit has
        received count requests. */
    bool unitReceived (size_t count)
    {
        return testsupport::pumpUntil ([&] { return unit.getTotalRequestCount() >= count; }, 20000);
    }

    /** Milliseconds between successive requests the unit received. */
    std::vector<juce::uint32> gapsBetweenRequests() const
    {
        std::vector<juce::uint32> gaps;
        const auto log = unit.getRequestLog();
        for (size_t i = 1; i < log.size(); ++i)
            gaps.push_back (log[i].receivedAtMs - log[i - 1].receivedAtMs);
        return gaps;
    }

    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing engine;
    juce::String path;
};

// The sender's own timer would space the messages 50 ms apart; each
// following the reply to the one before comes far sooner.
constexpr juce::uint32 fastModeTimerMs = 50;
} // namespace

TEST_F (SenderSim, AcknowledgedMessagesFollowEachReplyAtOnce)
{
    load (imageOf (triggers (3)));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (runToEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
    EXPECT_EQ (unit.countRequests (OP_TRIGGER), 3);

    const auto gaps = gapsBetweenRequests();
    ASSERT_EQ (gaps.size(), 2u);
    // Both gaps together stay below one timer period: no message waited for the timer.
    EXPECT_LT (gaps[0] + gaps[1], fastModeTimerMs) << gaps[0] << " ms, " << gaps[1] << " ms";
}

TEST_F (SenderSim, RefusalOfTheSecondMessageSendsNoThird)
{
    unit.setRequestCallback ([this] (const sim::SimRequestLogEntry&) {
        if (unit.getTotalRequestCount() == 1)
            unit.failNextRequests (1, 5);   // the unit refuses what comes next
    });
    load (imageOf (triggers (3)));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (runToEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_REFUSED);
    EXPECT_EQ (sender().getRefusalCode(), 5);

    testsupport::pumpFor (200);
    const auto log = unit.getRequestLog();
    ASSERT_EQ (log.size(), 2u);
    ASSERT_GT (log[1].bytes.getSize(), 6u);
    EXPECT_EQ ((int) (juce::uint8) log[1].bytes[6], 1);   // the second trigger was the last
}

TEST_F (SenderSim, NoAcknowledgeSpacesTheMessagesByTheDelay)
{
    sender().setNoAcknowledge (true);
    load (imageOf (triggers (4)));
    ASSERT_TRUE (sender().start (200));
    ASSERT_TRUE (runToEnd (5000));
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
    ASSERT_TRUE (unitReceived (4));

    // A timer of 200 ms: never early by more than the pty's jitter, late by
    // as much as a busy machine delays the message thread.
    for (const auto gap : gapsBetweenRequests())
    {
        EXPECT_GE (gap, 170u);
        EXPECT_LE (gap, 450u);
    }
}

TEST_F (SenderSim, ClosedOutputEndsAsOutputNotOpen)
{
    engine.closePorts();
    load (imageOf (triggers (2)));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (runToEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_OUTPUT_NOT_OPEN);
    EXPECT_EQ (unit.getTotalRequestCount(), 0u);
}

TEST_F (SenderSim, SilentUnitTimesOutAfterTheFunctionCodesTimeout)
{
    platform::ManualClock clock;
    sender().setOpcodeTimeout (OP_TRIGGER, 5000);
    unit.dropNextReplies (1);
    load (imageOf (triggers (2)));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (unitReceived (1));

    clock.advance (5000);   // alive exactly at its time-out
    testsupport::pumpFor (150);
    EXPECT_EQ (sender().getState(), MULTIMSG_RUNNING);
    clock.advance (1);
    ASSERT_TRUE (runToEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_TIMED_OUT);
    EXPECT_EQ (unit.countRequests (OP_TRIGGER), 1);
}

TEST_F (SenderSim, StopInFlightThenStartAgainRunsClean)
{
    unit.setReplyDelay (300);   // the first message stays in flight a while
    load (imageOf (triggers (3)));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (unitReceived (1));
    ASSERT_TRUE (sender().stop());
    unit.setReplyDelay (0);

    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (runToEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
    EXPECT_EQ (unit.countRequests (OP_TRIGGER), 4);   // the stopped one, then all three
}

TEST_F (SenderSim, BankImageLeavesTheUnitHoldingEveryPreset)
{
    constexpr int bank = 1;
    load (presetBankImage (bank));
    EXPECT_EQ (sender().getMessageCount(), 128 * 10);
    // 1,280 exchanges: on a loaded machine under a sanitizer one reply may
    // take longer than the usual 3 s. This test is about what the unit ends
    // up holding; the time-outs have tests of their own.
    sender().setDefaultTimeout (15000);
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (runToEnd (60000));
    ASSERT_EQ (sender().getState(), MULTIMSG_COMPLETE) << "refusal " << (int) sender().getRefusalCode();
    EXPECT_EQ (unit.countRequests (OP_PRESET_END), 128);

    for (int number = 0; number < 128; ++number)
    {
        const int preset = bank * 128 + number;
        EXPECT_EQ (unit.getPresetImage (preset), presetValues (preset)) << preset;
        EXPECT_EQ (unit.getPresetName (preset), "Bank preset " + juce::String (preset)) << preset;
    }
}
