/*
 * Carries one request from creation to its end: the requester sets it up and waits, while the
 * engine side marks it sent, adds replies and checks for the time-out. Each reply either brings
 * the stored count up to the expected one and completes the transaction, or restarts the
 * inactivity clock. The raw state and the queue flag are separate, and getState combines them, so
 * a final state must be set before the queue flag is cleared. addReply takes further locks while
 * it holds replyLock, so no code holding one of those may ask for replyLock.
 */
#include "device/link/transport/SysExTransaction.h"

#include "platform/Clock.h"

namespace
{
juce::MidiMessage emptySysEx()
{
    const juce::uint8 bytes[] = { 0xF0, 0xF7 };
    return juce::MidiMessage (bytes, 2);
}
} // namespace

// A negative time-out becomes 0, here and in setTimeout; cast directly to unsigned, -1 would turn
// into a wait of about 49 days.
SysExTransaction::SysExTransaction (int timeout)
    : request (emptySysEx()), timeoutMs ((juce::uint32) juce::jmax (0, timeout))
{
}

SysExTransaction::SysExTransaction (const juce::MidiMessage& requestToSend)
    : request (requestToSend), timeoutMs ((juce::uint32) sysExDefaultTimeoutMs)
{
}

SysExTransaction::~SysExTransaction()
{
    // Deleting a transaction the engine still holds would leave it a dangling pointer.
    jassert (! isInQueue());
}

juce::uint32 SysExTransaction::elapsedSince (juce::uint32 then, juce::uint32 now) noexcept
{
    // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32. A `now`
    // read just before another thread stored a later `then` gives a small negative, say -5, which
    // counts as 5 and not as some 4 billion. The 64-bit step keeps the negation of the lowest
    // 32-bit value from overflowing.
    const auto difference = (juce::int32) (now - then);
    return difference < 0 ? (juce::uint32) (-(juce::int64) difference) : (juce::uint32) difference;
}

void SysExTransaction::setExpectedReplies (int n)
{
    const juce::ScopedLock sl (expectedLock);
    expectedReplies = n;
}

int SysExTransaction::getExpectedReplies() const
{
    const juce::ScopedLock sl (expectedLock);
    return expectedReplies;
}

void SysExTransaction::setTimeout (int ms)
{
    const juce::ScopedLock sl (timingLock);
    timeoutMs = (juce::uint32) juce::jmax (0, ms);
}

juce::uint32 SysExTransaction::getTimeout() const
{
    const juce::ScopedLock sl (timingLock);
    return timeoutMs;
}

SysExTransactionState SysExTransaction::getState() const
{
    // The queue flag is read before the state: in the opposite order, a transaction ending between
    // the two reads could be reported as pending after it had left the queue.
    if (isInQueue())
        return SYSEX_PENDING;
    return getRawState();
}

SysExTransactionState SysExTransaction::getRawState() const
{
    const juce::ScopedLock sl (stateLock);
    return state;
}

void SysExTransaction::clearReplies()
{
    // Only the list is emptied. The raw state stays, and addReply refuses replies for as long as
    // that is SYSEX_COMPLETE.
    const juce::ScopedLock sl (replyLock);
    replies.clear();
}

size_t SysExTransaction::getNumReplies() const
{
    const juce::ScopedLock sl (replyLock);
    return replies.size();
}

bool SysExTransaction::getReply (size_t index, juce::MidiMessage& out) const
{
    const juce::ScopedLock sl (replyLock);
    if (index >= replies.size())
        return false;
    out = replies[index];
    return true;
}

void SysExTransaction::appendRepliesTo (juce::MemoryBlock& block) const
{
    const auto count = getNumReplies();
    for (size_t i = 0; i < count; ++i)
    {
        // The lock is taken anew for each reply, so a long dump does not hold up addReply; the
        // index is checked again because clearReplies may run in between. Replies that arrive
        // after the count was taken are left out.
        const juce::ScopedLock sl (replyLock);
        if (i < replies.size())
            block.append (replies[i].getRawData(), (size_t) replies[i].getRawDataSize());
    }
}

juce::uint8 SysExTransaction::getOpCode() const
{
    const auto* bytes = request.getRawData();
    if (request.getRawDataSize() >= 6 && bytes[0] == 0xF0)
        return bytes[5];
    return 0;
}

void SysExTransaction::requestCancel()
{
    const juce::ScopedLock sl (cancelLock);
    // Test and set share one lock, so setCancellable cannot slip between them. Turning cancellable
    // off later does not withdraw a request already made.
    if (cancellable)
        cancelRequested = true;
}

void SysExTransaction::sendOnlyAfter (SysExTransactionPtr transactionAhead, AheadCheck accepts)
{
    const juce::ScopedLock sl (aheadLock);
    ahead = std::move (transactionAhead);
    aheadAccepts = std::move (accepts);
}

bool SysExTransaction::mayBeSent()
{
    SysExTransactionPtr before;
    AheadCheck accepts;
    {
        // Moving both out makes the condition good for one call: a second call finds no
        // transaction ahead and returns true. It also lets `accepts` run, and the handle be
        // released, outside aheadLock.
        const juce::ScopedLock sl (aheadLock);
        before = std::move (ahead);
        accepts = std::move (aheadAccepts);
    }
    // The one ahead has ended by now (it was queued first) but may not be
    // handed back yet: its raw state is what counts.
    return before == nullptr || (before->getRawState() == SYSEX_COMPLETE && (! accepts || accepts (*before)));
}

bool SysExTransaction::isCancelRequested() const
{
    const juce::ScopedLock sl (cancelLock);
    return cancelRequested;
}

void SysExTransaction::setCancellable (bool canCancel)
{
    const juce::ScopedLock sl (cancelLock);
    cancellable = canCancel;
}

bool SysExTransaction::isCancellable() const
{
    const juce::ScopedLock sl (cancelLock);
    return cancellable;
}

bool SysExTransaction::isInQueue() const
{
    const juce::ScopedLock sl (inQueueLock);
    return inQueue;
}

// A signal given before the wait is kept and ends it at once, and several changes may merge into
// one signal, so callers must read the state again after waking.
bool SysExTransaction::waitForChange (int timeoutMs) { return changeEvent.wait ((double) timeoutMs); }

void SysExTransaction::setRequesterMark (bool mark)
{
    const juce::ScopedLock sl (markLock);
    requesterMark = mark;
}

bool SysExTransaction::getRequesterMark() const
{
    const juce::ScopedLock sl (markLock);
    return requesterMark;
}

void SysExTransaction::setRequesterFlags (juce::int32 flags) { requesterFlags.store (flags); }
juce::int32 SysExTransaction::getRequesterFlags() const { return requesterFlags.load(); }

juce::uint32 SysExTransaction::getSendTime() const
{
    const juce::ScopedLock sl (timingLock);
    return sendTime;
}

juce::uint32 SysExTransaction::getCompletedTime() const
{
    const juce::ScopedLock sl (timingLock);
    return completedTime;
}

juce::uint32 SysExTransaction::getLastActivityTime() const
{
    const juce::ScopedLock sl (timingLock);
    return lastActivityTime;
}

void SysExTransaction::setState (SysExTransactionState newState)
{
    const juce::ScopedLock sl (stateLock);
    // The new value is stored before the signal, so a woken waiter cannot read the old one.
    state = newState;
    changeEvent.signal();
}

void SysExTransaction::setInQueue (bool b)
{
    const juce::ScopedLock sl (inQueueLock);
    inQueue = b;
    changeEvent.signal();
}

void SysExTransaction::markSent()
{
    const auto now = platform::getMillisecondCounter();
    const juce::ScopedLock sl (timingLock);
    sendTime = now;
    // 0 stands for "not sent"; a clock that reads 0 at this instant must not hide the send.
    lastActivityTime = now != 0 ? now : 1;
}

void SysExTransaction::touch()
{
    const auto now = platform::getMillisecondCounter();
    const juce::ScopedLock sl (timingLock);
    lastActivityTime = now != 0 ? now : 1;
}

void SysExTransaction::markCompleted()
{
    const auto now = platform::getMillisecondCounter();
    const juce::ScopedLock sl (timingLock);
    completedTime = now;
}

bool SysExTransaction::addReply (const juce::MidiMessage& reply)
{
    if (getRawState() == SYSEX_COMPLETE)
        return false;

    const juce::ScopedLock sl (replyLock);
    // Stored before any change of state, so whoever sees the completion also finds the last reply.
    replies.push_back (reply);

    // With 3 expected, the first two replies restart the time-out and the third completes. A count
    // of -1 matches no size, so the transfer stays open until setExpectedReplies gives a real
    // count.
    if ((juce::int64) replies.size() == (juce::int64) getExpectedReplies())
    {
        setState (SYSEX_COMPLETE);
        markCompleted();
        return true;
    }

    touch();
    // A reply that does not complete the transaction is still news to a waiter.
    changeEvent.signal();
    return false;
}

juce::uint32 SysExTransaction::remainingTime() const
{
    const auto s = getRawState();
    if (s == SYSEX_COMPLETE || s == SYSEX_TIMED_OUT)
        return 0;

    const auto now = platform::getMillisecondCounter();
    const juce::ScopedLock sl (timingLock);
    if (lastActivityTime == 0)
        return 0;
    const auto elapsed = elapsedSince (lastActivityTime, now);
    // With a time-out of 3000, 500 ms elapsed gives 2501, 3000 gives 1 and 3001 gives 0, in step
    // with checkTimeout, which expires only above 3000.
    return elapsed <= timeoutMs ? timeoutMs - elapsed + 1 : 0;
}

bool SysExTransaction::checkTimeout()
{
    if (getRawState() == SYSEX_COMPLETE)
        return false;

    const auto now = platform::getMillisecondCounter();
    bool expired = false;
    {
        const juce::ScopedLock sl (timingLock);
        // A request not yet sent has no activity time and cannot expire, however long it waits in
        // the queue.
        expired = lastActivityTime != 0 && elapsedSince (lastActivityTime, now) > timeoutMs;
    }
    if (expired)
        setState (SYSEX_TIMED_OUT);
    return expired;
}
