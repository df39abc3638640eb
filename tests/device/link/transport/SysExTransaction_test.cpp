/*
 * Drives single SysExTransaction objects by hand, with no transport or device behind them. A test
 * marks the transaction sent, feeds it replies and moves a ManualClock, then reads back state,
 * reply count and remaining time. The clock is never handed to the transaction, so the tests that
 * measure time construct it first to have it in force. Only the last test uses a second thread and
 * a real wait.
 */
#include "device/link/transport/SysExTransaction.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::MidiMessage sysEx (std::initializer_list<juce::uint8> bytes)
{
    std::vector<juce::uint8> data (bytes);
    return juce::MidiMessage (data.data(), (int) data.size());
}

// The byte at index 5, 0x08, is the one getOpCode is expected to return.
const juce::MidiMessage aReply = sysEx ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x01, 0x7D, 0xF7 });
} // namespace

TEST (SysExTransaction, NewTransactionHasEmptyRequestAndDefaults)
{
    SysExTransaction t;
    // A default juce::MidiMessage is an empty sysex, F0 F7: two bytes with no opcode among them,
    // hence the 0 below.
    EXPECT_EQ (t.request.getRawDataSize(), 2);
    EXPECT_EQ (t.getOpCode(), 0);
    EXPECT_EQ (t.getExpectedReplies(), 1);
    EXPECT_EQ (t.getTimeout(), 3000u);
    EXPECT_EQ (t.getState(), SYSEX_PENDING);
    EXPECT_FALSE (t.isInQueue());
    juce::MidiMessage out;
    EXPECT_FALSE (t.getReply (0, out));

    SysExTransaction withRequest (aReply);
    EXPECT_EQ (withRequest.getOpCode(), 0x08);
    EXPECT_EQ (withRequest.getTimeout(), 3000u);
}

TEST (SysExTransaction, CompletesOnTheExpectedReplyAndIgnoresLaterOnes)
{
    platform::ManualClock clock;
    SysExTransaction t;
    t.setExpectedReplies (2);
    t.markSent();
    EXPECT_FALSE (t.addReply (aReply));
    EXPECT_EQ (t.getRawState(), SYSEX_PENDING);
    // Moving the clock between the replies shows that the completed time is that of the second
    // reply, not of the send or the first reply.
    clock.advance (5);
    EXPECT_TRUE (t.addReply (aReply));
    EXPECT_EQ (t.getRawState(), SYSEX_COMPLETE);
    EXPECT_EQ (t.getCompletedTime(), clock.now());
    // addReply returns true just for the reply that completes the count. A later one is refused
    // and not stored, so the count stays at 2.
    EXPECT_FALSE (t.addReply (aReply));
    EXPECT_EQ (t.getNumReplies(), 2u);

    juce::MemoryBlock all;
    t.appendRepliesTo (all);
    // Replies are joined back to back with nothing between them: 2 x 9 = 18 bytes.
    EXPECT_EQ (all.getSize(), 2u * (size_t) aReply.getRawDataSize());
    juce::MidiMessage out;
    EXPECT_TRUE (t.getReply (1, out));
    EXPECT_FALSE (t.getReply (2, out));
}

TEST (SysExTransaction, OpenEndedNeverCompletesByCount)
{
    platform::ManualClock clock;
    SysExTransaction t;
    // With -1 no number of replies completes the transaction, so the time-out is what ends it, and
    // the replies gathered until then are kept.
    t.setExpectedReplies (-1);
    t.markSent();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE (t.addReply (aReply));
    clock.advance (3001);
    EXPECT_TRUE (t.checkTimeout());
    EXPECT_EQ (t.getRawState(), SYSEX_TIMED_OUT);
    EXPECT_EQ (t.getNumReplies(), 5u);
}

TEST (SysExTransaction, StateIsPendingWhileInQueue)
{
    SysExTransaction t;
    t.setInQueue (true);
    // The state is stored even while queued; getState hides it behind SYSEX_PENDING until the
    // transaction leaves the queue.
    t.setState (SYSEX_COMPLETE);
    EXPECT_EQ (t.getState(), SYSEX_PENDING);
    t.setInQueue (false);
    EXPECT_EQ (t.getState(), SYSEX_COMPLETE);
}

TEST (SysExTransaction, InactivityTimeoutBoundaryAndRestart)
{
    // Starting at 50000 matters for the unsent case: measured from a send time of zero, it would
    // look 60000 ms old and long overdue.
    platform::ManualClock clock (50000);
    SysExTransaction t (3000);
    t.setExpectedReplies (3);

    // Never sent: never times out and reports no remaining time.
    clock.advance (10000);
    EXPECT_FALSE (t.checkTimeout());
    EXPECT_EQ (t.remainingTime(), 0u);

    t.markSent();
    clock.advance (3000);
    // The limit itself still counts as in time: at 3000 ms elapsed 1 ms remains, and the time-out
    // falls at 3001.
    EXPECT_EQ (t.remainingTime(), 1u);
    EXPECT_FALSE (t.checkTimeout());

    // A reply that does not complete starts the time-out again.
    EXPECT_FALSE (t.addReply (aReply));
    clock.advance (2999);
    EXPECT_FALSE (t.checkTimeout());
    // Counted from the last reply, 2999 ms have passed and 2 remain, although 5999 ms have passed
    // since markSent.
    EXPECT_EQ (t.remainingTime(), 2u);
    EXPECT_FALSE (t.addReply (aReply));
    clock.advance (3000);
    EXPECT_FALSE (t.checkTimeout());
    clock.advance (1);
    EXPECT_TRUE (t.checkTimeout());
    EXPECT_EQ (t.getRawState(), SYSEX_TIMED_OUT);
    EXPECT_EQ (t.remainingTime(), 0u);
}

TEST (SysExTransaction, TimeoutCountsAcrossTheClockWrap)
{
    // The start is 256 ms below the 32-bit wrap, so after 1000 ms the clock reads 744. Only an
    // unsigned difference still gives 1000 elapsed.
    platform::ManualClock clock (0xFFFFFF00u);
    SysExTransaction t (1000);
    t.markSent();
    clock.advance (1000);   // wraps past zero
    EXPECT_FALSE (t.checkTimeout());
    clock.advance (1);
    EXPECT_TRUE (t.checkTimeout());
}

TEST (SysExTransaction, CompleteTransactionNeverTimesOut)
{
    platform::ManualClock clock;
    SysExTransaction t;
    t.markSent();
    EXPECT_TRUE (t.addReply (aReply));
    clock.advance (100000);
    EXPECT_FALSE (t.checkTimeout());
    EXPECT_EQ (t.getRawState(), SYSEX_COMPLETE);
}

TEST (SysExTransaction, CancelHonoursTheCancellableFlag)
{
    SysExTransaction t;
    t.requestCancel();
    EXPECT_TRUE (t.isCancelRequested());

    SysExTransaction fixed;
    fixed.setCancellable (false);
    fixed.requestCancel();
    EXPECT_FALSE (fixed.isCancelRequested());
}

TEST (SysExTransaction, RequesterFieldsAreKeptAsWritten)
{
    SysExTransaction t;
    t.setRequesterFlags (SYSEX_FLAG_KEEP | SYSEX_FLAG_ALERT);
    t.setRequesterMark (true);
    // Compared with a plain number, so a change to either flag's value shows up here.
    EXPECT_EQ (t.getRequesterFlags(), 5);
    EXPECT_TRUE (t.getRequesterMark());
}

TEST (SysExTransaction, ChangeEventWakesAWaiter)
{
    // One wait far longer than the test runs: only the change event ends it
    // with true.
    struct Case
    {
        const char* what;
        std::function<void (SysExTransaction&)> change;
    };
    const Case cases[] = {
        { "a new state", [] (SysExTransaction& t) { t.setState (SYSEX_CANCELLED); } },
        { "leaving the queue", [] (SysExTransaction& t) { t.setInQueue (false); } },
        { "a reply that does not complete it", [] (SysExTransaction& t) { t.addReply (juce::MidiMessage (0xF0, 0xF7)); } },
    };
    for (const auto& c : cases)
    {
        SysExTransaction t;
        // Two replies are expected so that the single one in the last case leaves the transaction
        // pending.
        t.setExpectedReplies (2);
        t.setInQueue (true);
        // A signal stays set until a wait takes it. Without this loop the waiter could wake from
        // setInQueue (true) and the case would pass without its change.
        while (t.waitForChange (0)) {}   // the set-up's own signals are spent
        std::atomic<bool> woke { false };
        // The change may come before this thread starts to wait; the kept signal still ends the
        // wait. If no signal comes, the wait gives false after 30 s instead of hanging.
        std::thread waiter ([&] { woke = t.waitForChange (30000); });
        c.change (t);
        // Joined before woke is read and before the transaction the thread refers to goes out of
        // scope.
        waiter.join();
        EXPECT_TRUE (woke.load()) << c.what;
    }
}
