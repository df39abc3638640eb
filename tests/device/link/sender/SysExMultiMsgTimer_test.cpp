#include "SenderTestSupport.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/sender/SysExMultiMsgTimer.h"
#include "platform/Clock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>

using namespace sendertest;

namespace
{
bool hasEnded (const SysExMultiMsgTimer& sender)
{
    const auto s = sender.getState();
    return s != MULTIMSG_RUNNING && s != MULTIMSG_PAUSED;
}

/** The engine's own sender over an engine in port-less mode: the test plays
    the unit through the outbound and inbound buffers, and pumps the message
    loop that runs the sender's steps. */
struct PortlessSender : public ::testing::Test
{
    void SetUp() override { ASSERT_TRUE (engine->startProcessing (false, false)); }
    void TearDown() override { engine->stop(); }

    SysExMultiMsgTimer& sender() { return engine->getMultiMessageSender(); }

    void load (const std::vector<juce::MidiMessage>& messages, juce::uint8 model = 17)
    {
        const auto image = imageOf (messages);
        ASSERT_TRUE (sender().setMessages (image.getData(), image.getSize(), model));
    }

    void collect()
    {
        juce::MidiBuffer buffer;
        engine->takeOutbound (buffer);
        for (const auto metadata : buffer)
            sent.push_back (metadata.getMessage());
    }

    bool waitForSent (size_t count, int maxMs = 2000)
    {
        return testsupport::pumpUntil ([&] { collect(); return sent.size() >= count; }, maxMs);
    }

    /** Runs the loop for a while and reports whether anything more went out. */
    size_t sentAfter (int ms)
    {
        testsupport::pumpFor (ms);
        collect();
        return sent.size();
    }

    bool waitForEnd (int maxMs = 3000)
    {
        return testsupport::pumpUntil ([&] { collect(); return hasEnded (sender()); }, maxMs);
    }

    void answer (juce::uint8 functionCode, juce::uint8 result) { engine->addInbound (response (functionCode, result)); }

    std::unique_ptr<MidiProcessing> engine = std::make_unique<MidiProcessing>();
    std::vector<juce::MidiMessage> sent;
};

bool sameBytes (const juce::MidiMessage& a, const juce::MidiMessage& b)
{
    return a.getRawDataSize() == b.getRawDataSize()
           && std::memcmp (a.getRawData(), b.getRawData(), (size_t) a.getRawDataSize()) == 0;
}
} // namespace

TEST (SysExMultiMsgTimer, ReadsResponseMessages)
{
    struct Case { Bytes bytes; bool ok; int functionCode; int result; };
    const Case cases[] = {
        { { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x77, 0x05, 0x00, 0xF7 }, true, 0x77, 5 },
        { { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x12, 0x00, 0xF7 }, true, 0x12, 0 },
        { { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x12 }, false, 0, 0 },          // too short for a result
        { { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x12, 0x00, 0xF7 }, false, 0, 0 },  // another function
    };
    for (const auto& c : cases)
    {
        juce::uint8 functionCode = 0, result = 0;
        const juce::MidiMessage m (c.bytes.data(), (int) c.bytes.size());
        EXPECT_EQ (readResponseMessage (m, functionCode, result), c.ok);
        if (c.ok)
        {
            EXPECT_EQ (functionCode, c.functionCode);
            EXPECT_EQ (result, c.result);
        }
    }
}

TEST (SysExMultiMsgTimer, SettersKeepTheirBounds)
{
    MidiProcessing engine;
    auto& sender = engine.getMultiMessageSender();

    struct Case { int ms; bool accepted; int delayAfter; };
    const Case delays[] = {
        { 0, false, 0 },       // the delay it already has
        { -1, false, 0 },
        { 1001, false, 0 },
        { 1000, true, 1000 },
        { 1000, false, 1000 },
        { 1, true, 1 },
    };
    for (const auto& c : delays)
    {
        EXPECT_EQ (sender.setDelay (c.ms), c.accepted) << c.ms;
        EXPECT_EQ (sender.getDelay(), c.delayAfter) << c.ms;
    }

    sender.setOpcodeTimeout (OP_PRESET_HEADER, 10000);
    sender.setOpcodeTimeout (OP_PRESET_DATA, 5000);
    sender.setOpcodeTimeout (OP_PRESET_HEADER, 1000);   // already listed: the first entry stays
    EXPECT_EQ (sender.findOpcodeTimeout (OP_PRESET_HEADER), 0);
    EXPECT_EQ (sender.findOpcodeTimeout (OP_PRESET_DATA), 1);
    EXPECT_EQ (sender.findOpcodeTimeout (OP_PRESET_END), -1);
    sender.clearOpcodeTimeouts();
    EXPECT_EQ (sender.findOpcodeTimeout (OP_PRESET_HEADER), -1);

    const juce::uint8 byte = 0xF0;
    EXPECT_FALSE (sender.setMessages (nullptr, 10, 17));
    EXPECT_FALSE (sender.setMessages (&byte, 0, 17));
    EXPECT_EQ (sender.getState(), MULTIMSG_IDLE);
    EXPECT_FALSE (sender.stop());
    EXPECT_FALSE (sender.setPaused (false));
}

TEST_F (PortlessSender, EachMessageWaitsForTheReplyToTheOneBefore)
{
    load (triggers (3));
    ASSERT_EQ (sender().getMessageCount(), 3);
    ASSERT_TRUE (sender().start (1));
    EXPECT_EQ (sender().getState(), MULTIMSG_RUNNING);

    for (size_t i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (waitForSent (i + 1));
        EXPECT_EQ (sentAfter (120), i + 1) << "a second message went out before the reply";
        EXPECT_TRUE (sameBytes (sent[i], triggers (3)[i]));
        answer (OP_TRIGGER, 0);
    }
    ASSERT_TRUE (waitForEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
    EXPECT_EQ (sender().getRefusalCode(), 0);
    EXPECT_DOUBLE_EQ (sender().getProgress(), 0.999);
    EXPECT_EQ (sender().getSentCount(), 3);
}

TEST_F (PortlessSender, RefusalEndsTheSequenceOnlyForTheMessagesOwnCode)
{
    struct Case
    {
        const char* name;
        std::vector<juce::MidiMessage> repliesToSecond;
        SysExMultiMsgState end;
        int code;
        size_t messagesSent;
    };
    const Case cases[] = {
        { "refused", { response (OP_TRIGGER, 5) }, MULTIMSG_REFUSED, 5, 2 },
        { "another code's refusal", { response (OP_QUERY_VERSION, 5), response (OP_TRIGGER, 0) }, MULTIMSG_COMPLETE, 0, 3 },
        { "accepted", { response (OP_TRIGGER, 0) }, MULTIMSG_COMPLETE, 0, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        sent.clear();
        load (triggers (3));
        ASSERT_TRUE (sender().start (1));
        ASSERT_TRUE (waitForSent (1));
        answer (OP_TRIGGER, 0);
        ASSERT_TRUE (waitForSent (2));
        for (const auto& reply : c.repliesToSecond)
            engine->addInbound (reply);
        for (size_t i = 2; i < c.messagesSent; ++i)
        {
            ASSERT_TRUE (waitForSent (i + 1));
            answer (OP_TRIGGER, 0);
        }
        ASSERT_TRUE (waitForEnd());
        EXPECT_EQ (sender().getState(), c.end);
        EXPECT_EQ (sender().getRefusalCode(), c.code);
        EXPECT_EQ (sentAfter (80), c.messagesSent);
    }
}

TEST_F (PortlessSender, ImageWithoutMessagesForTheModelIsRefusedAtOnce)
{
    load (triggers (3, 16), 17);   // loads, but holds nothing for model 17
    EXPECT_EQ (sender().getMessageCount(), 0);
    ASSERT_TRUE (sender().start (1));
    EXPECT_EQ (sender().getState(), MULTIMSG_REFUSED);
    EXPECT_EQ (sender().getRefusalCode(), RESULT_WRONG_MODEL_NUMBER);
    EXPECT_EQ (sentAfter (80), 0u);

    // The same image for the model it was made for goes out.
    load (triggers (3, 16), 16);
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (waitForSent (1));
    EXPECT_EQ (sender().getState(), MULTIMSG_RUNNING);
}

TEST_F (PortlessSender, FunctionCodeTimeoutAppliesOnlyToItsCode)
{
    platform::ManualClock clock;
    sender().setOpcodeTimeout (OP_TRIGGER, 10000);

    struct Case { juce::MidiMessage message; juce::uint32 timeoutMs; };
    const Case cases[] = {
        { frame (OP_TRIGGER, { 1 }), 10000 },
        { frame (OP_QUERY_SYS_INFO), 3000 },   // no entry: the default
    };
    for (const auto& c : cases)
    {
        sent.clear();
        load ({ c.message });
        ASSERT_TRUE (sender().start (1));
        ASSERT_TRUE (waitForSent (1));
        clock.advance (c.timeoutMs);   // alive exactly at its time-out
        testsupport::pumpFor (150);
        EXPECT_EQ (sender().getState(), MULTIMSG_RUNNING) << c.timeoutMs;
        clock.advance (1);
        ASSERT_TRUE (waitForEnd());
        EXPECT_EQ (sender().getState(), MULTIMSG_TIMED_OUT) << c.timeoutMs;
        clock.advance (5000);   // past the engine's wait for a late reply
    }
}

TEST_F (PortlessSender, PauseHoldsTheNextMessageUntilResumed)
{
    load (triggers (2));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (waitForSent (1));
    ASSERT_TRUE (sender().setPaused (true));
    EXPECT_FALSE (sender().setPaused (true));
    EXPECT_EQ (sender().getState(), MULTIMSG_PAUSED);

    // Refused while paused: the running image and settings stay.
    const auto other = imageOf (triggers (5));
    EXPECT_FALSE (sender().setMessages (other.getData(), other.getSize(), 17));
    EXPECT_EQ (sender().getMessageCount(), 2);
    EXPECT_FALSE (sender().start (1));
    sender().setNoAcknowledge (true);
    EXPECT_FALSE (sender().isNoAcknowledge());

    answer (OP_TRIGGER, 0);
    EXPECT_EQ (sentAfter (150), 1u);
    ASSERT_TRUE (sender().setPaused (false));
    ASSERT_TRUE (waitForSent (2));
    answer (OP_TRIGGER, 0);
    ASSERT_TRUE (waitForEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
}

TEST_F (PortlessSender, StopAndResetFromPaused)
{
    struct Case { bool stop; SysExMultiMsgState end; };
    for (const auto& c : { Case { true, MULTIMSG_CANCELLED }, Case { false, MULTIMSG_IDLE } })
    {
        sent.clear();
        load (triggers (2));
        ASSERT_TRUE (sender().start (1));
        ASSERT_TRUE (waitForSent (1));
        ASSERT_TRUE (sender().setPaused (true));
        if (c.stop)
            EXPECT_TRUE (sender().stop());
        else
            sender().resetState();
        EXPECT_EQ (sender().getState(), c.end);
        answer (OP_TRIGGER, 0);
        EXPECT_EQ (sentAfter (120), 1u);
        EXPECT_EQ (sender().getState(), c.end);
    }

    // resetState leaves a running sequence alone.
    load (triggers (1));
    ASSERT_TRUE (sender().start (1));
    sender().resetState();
    EXPECT_EQ (sender().getState(), MULTIMSG_RUNNING);
}

TEST_F (PortlessSender, NoAcknowledgeSendsEveryMessageWithoutReplies)
{
    sender().setNoAcknowledge (true);
    load (triggers (3));
    ASSERT_TRUE (sender().start (20));
    ASSERT_TRUE (waitForEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
    collect();
    EXPECT_EQ (sent.size(), 3u);
}

TEST_F (PortlessSender, LeadMessageGoesFirst)
{
    const auto lead = frame (OP_SEQUENCE_LEAD, { 1, 2 });
    struct Case { bool ackLead; };
    for (const auto& c : { Case { true }, Case { false } })
    {
        sent.clear();
        sender().setLeadMessage (&lead, c.ackLead, 0);
        load (triggers (2));
        ASSERT_TRUE (sender().start (1));
        ASSERT_TRUE (waitForSent (1));
        EXPECT_TRUE (sameBytes (sent[0], lead));
        if (c.ackLead)
        {
            EXPECT_EQ (sentAfter (120), 1u) << "the image went out before the lead was answered";
            answer (OP_SEQUENCE_LEAD, 0);
        }
        for (size_t i = 0; i < 2; ++i)
        {
            ASSERT_TRUE (waitForSent (i + 2));
            answer (OP_TRIGGER, 0);
        }
        ASSERT_TRUE (waitForEnd());
        EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
        EXPECT_EQ (sender().getSentCount(), 3);
    }

    // A lead delay holds the first image message back that long.
    sent.clear();
    sender().setLeadMessage (&lead, false, 300);
    load (triggers (1));
    ASSERT_TRUE (sender().start (1));
    EXPECT_EQ (sentAfter (150), 1u);
    ASSERT_TRUE (waitForSent (2));
    answer (OP_TRIGGER, 0);
    ASSERT_TRUE (waitForEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);

    // Cleared, the image alone goes out.
    sent.clear();
    sender().setLeadMessage (nullptr, true, 0);
    load (triggers (1));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (waitForSent (1));
    EXPECT_TRUE (sameBytes (sent[0], triggers (1)[0]));
}

// The transaction in flight when a sequence is stopped still belongs to the
// engine: a new start must not free it (the late reply below would then be
// stored into freed memory, which AddressSanitizer reports).
TEST_F (PortlessSender, StartAfterStopInFlightLeavesTheOldMessageToTheEngine)
{
    load (triggers (2));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (waitForSent (1));
    ASSERT_TRUE (sender().stop());
    EXPECT_EQ (sender().getState(), MULTIMSG_CANCELLED);

    ASSERT_TRUE (sender().start (1));
    EXPECT_EQ (sentAfter (80), 1u);   // one in flight at a time: the new first message waits
    answer (OP_TRIGGER, 0);           // the old message's reply
    ASSERT_TRUE (waitForSent (2));
    EXPECT_TRUE (sameBytes (sent[1], triggers (2)[0]));
    answer (OP_TRIGGER, 0);
    ASSERT_TRUE (waitForSent (3));
    answer (OP_TRIGGER, 0);
    ASSERT_TRUE (waitForEnd());
    EXPECT_EQ (sender().getState(), MULTIMSG_COMPLETE);
}

TEST_F (PortlessSender, DestroyingTheEngineMidSequenceIsClean)
{
    load (triggers (3));
    ASSERT_TRUE (sender().start (1));
    ASSERT_TRUE (waitForSent (1));
    engine.reset();   // its sender goes with it, after the engine has let go of the message
    testsupport::pumpFor (80);
    engine = std::make_unique<MidiProcessing>();
}

TEST (SysExMultiMsgTimer, StartAgainTakesAQueuedMessageOutOfAStoppedEngine)
{
    MidiProcessing engine;   // never started: what is queued waits
    auto& sender = engine.getMultiMessageSender();
    const auto lead = frame (OP_SEQUENCE_LEAD, { 1 });
    sender.setLeadMessage (&lead, true, 0);   // queued by start itself
    const auto image = imageOf (triggers (2));
    ASSERT_TRUE (sender.setMessages (image.getData(), image.getSize(), 17));

    ASSERT_TRUE (sender.start (1));
    testsupport::pumpFor (80);
    EXPECT_EQ (engine.getQueueLength(), 1);
    EXPECT_EQ (sender.getState(), MULTIMSG_RUNNING);
    ASSERT_TRUE (sender.stop());
    ASSERT_TRUE (sender.start (1));
    EXPECT_EQ (engine.getQueueLength(), 1);   // the old one was taken out, the new one waits
    // The engine's destruction takes the new one out before the sender frees it.
}

// A sender that goes while its message is in flight leaves the message to the
// engine: it neither waits for the unit's answer nor frees what the engine
// still reads, and the late answer lands on the message the engine holds.
TEST_F (PortlessSender, ASenderDestroyedInFlightLeavesItsMessageToTheEngine)
{
    auto own = std::make_unique<SysExMultiMsgTimer>();
    own->setMidiProcessing (engine.get());
    const auto image = imageOf (triggers (2));
    ASSERT_TRUE (own->setMessages (image.getData(), image.getSize(), 17));
    ASSERT_TRUE (own->start (1));
    ASSERT_TRUE (waitForSent (1));

    const auto start = juce::Time::getMillisecondCounter();
    own.reset();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u) << "it waited for the unit";

    answer (OP_TRIGGER, 0);   // the late answer to the message the sender left
    const auto next = std::make_shared<SysExTransaction>();
    next->request = frame (OP_QUERY_VERSION);
    ASSERT_TRUE (engine->queueTransaction (next));
    ASSERT_TRUE (waitForSent (2)) << "the engine moved on once the left message ended";
    EXPECT_TRUE (sameBytes (sent[1], next->request));
}
