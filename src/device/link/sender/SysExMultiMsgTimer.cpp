/*
 * Sends the messages of a SysEx image one at a time through a link, each as its own transaction,
 * and holds the next one back until the last is answered. setMessages() loads the image, start()
 * rewinds it, and tick() then does one step per call, driven by the timer and, in fast mode, also
 * by async updates. The transaction in hand, the scanner and the lead message are worked on under
 * tickLock, while the state has its own lock so that stop() and setPaused() need not wait for a
 * step. Where both are held, tickLock is taken first.
 */
#include "device/link/sender/SysExMultiMsgTimer.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"

#include <algorithm>

namespace
{
constexpr int fastIntervalMs = 50;
constexpr int maxDelayMs = 1000;

/** The unit's refusal of the message with this function code among the
    replies, in arrival order; 0 when none refuses it. */
juce::uint8 findRefusal (const SysExTransaction& transaction, juce::uint8 functionCode)
{
    juce::MidiMessage reply;
    for (size_t i = 0; transaction.getReply (i, reply); ++i)
    {
        juce::uint8 answered = 0, result = 0;
        // Result 0 is an acceptance and is passed over, as is an answer to another function code.
        // For code 0x78, the replies (0x78, 0) and (0x78, 5) give 5.
        if (readResponseMessage (reply, answered, result) && reply.getRawDataSize() > 7 && answered == functionCode
            && result != 0)
            return result;
    }
    return 0;
}
} // namespace

// Eight bytes are the least that hold the result at index 7. The outputs are written only on
// success, so a caller sets them beforehand if it reads them after false.
bool readResponseMessage (const juce::MidiMessage& message, juce::uint8& functionCode, juce::uint8& result)
{
    const auto* data = message.getRawData();
    if (data == nullptr || message.getRawDataSize() < 8 || data[0] != 0xF0 || data[5] != OP_RESPONSE)
        return false;
    functionCode = data[6];
    result = data[7];
    return true;
}

//==============================================================================
SysExMultiMsgTimer::SysExMultiMsgTimer() = default;

SysExMultiMsgTimer::~SysExMultiMsgTimer()
{
    stopTimer();
    cancelPendingUpdate();
    {
        // The state changes before tickLock is taken, so a step still waiting for that lock finds
        // nothing running and returns. Taking tickLock afterwards waits for a step already under
        // way before its transaction is retired.
        const juce::ScopedLock sl (stateLock);
        if (state == MULTIMSG_RUNNING || state == MULTIMSG_PAUSED)
            state = MULTIMSG_CANCELLED;
        running = false;
    }
    const juce::ScopedLock tl (tickLock);
    retireCurrent();
}

void SysExMultiMsgTimer::setMidiProcessing (MidiProcessing* newLink)
{
    // The lock keeps the link from changing in the middle of a step. With a null link the next
    // step of a running sequence ends it as MULTIMSG_OUTPUT_NOT_OPEN.
    const juce::ScopedLock tl (tickLock);
    link = newLink;
}

void SysExMultiMsgTimer::enableFastMode() { fastMode = true; }

//==============================================================================
bool SysExMultiMsgTimer::setMessages (const void* bytes, size_t size, juce::uint8 model)
{
    if (bytes == nullptr || size == 0)
        return false;

    // Held to the end, because start() takes it too: no sequence can begin between the state check
    // and the change of image.
    const juce::ScopedLock tl (tickLock);
    {
        const juce::ScopedLock sl (stateLock);
        if (state == MULTIMSG_RUNNING || state == MULTIMSG_PAUSED)
            return false;
    }
    if (! scanner.init (bytes, size, model))
        return false;
    messageCount = scanner.getMessageCount();
    imageExhausted = false;
    {
        const juce::ScopedLock sl (sentCountLock);
        sentCount = 0;
    }
    return true;
}

void SysExMultiMsgTimer::setLeadMessage (const juce::MidiMessage* message, bool acknowledge, int delay)
{
    const juce::ScopedLock tl (tickLock);
    // The message is copied and only stored; start() queues it. It is not used up, so each later
    // start sends it again until it is replaced or cleared with null.
    leadMessage = message != nullptr ? std::make_unique<juce::MidiMessage> (*message) : nullptr;
    ackLead = acknowledge;
    leadDelayMs = juce::jmax (0, delay);
    leadPending = false;
}

//==============================================================================
bool SysExMultiMsgTimer::start (int delay)
{
    const juce::ScopedLock tl (tickLock);
    {
        const juce::ScopedLock sl (stateLock);
        if (state == MULTIMSG_RUNNING || state == MULTIMSG_PAUSED)
            return false;
    }

    // A delay outside 0 to 1000, such as -1, keeps the stored one. The interval is read only after
    // this, so a new delay already counts for this run.
    if (delay >= 0 && delay <= maxDelayMs)
    {
        const juce::ScopedLock dl (delayLock);
        delayMs = delay;
    }
    auto interval = normalInterval();

    {
        const juce::ScopedLock sl (sentCountLock);
        sentCount = 0;
    }
    scanner.rewind();
    imageExhausted = false;
    // The last sequence's transaction may still be queued or in flight: it
    // is cancelled, and the transport's handle keeps it until it lets go.
    retireCurrent();
    refusalCode = 0;
    progress = 0.0;
    leadPending = false;

    if (scanner.getMessageCount() == 0)
    {
        // Nothing in the image for this model: a sequence that waited for a
        // message to send would never end.
        refusalCode = (juce::uint8) RESULT_WRONG_MODEL_NUMBER;
        const juce::ScopedLock sl (stateLock);
        state = MULTIMSG_REFUSED;
        running = false;
        // True means that the start was accepted; the caller learns of the refusal from the state.
        // No timer is started, so no step follows.
        return true;
    }

    if (link != nullptr && leadMessage != nullptr)
    {
        // The lead counts as sent, so this must come after the sent count is set to 0. It becomes
        // the current transaction, and no image message goes out before it is done.
        queueCurrent (*leadMessage, (juce::uint32) sysExDefaultTimeoutMs, ackLead);
        leadPending = true;
        // With a lead delay of 200 and a normal delay of 20, the first step comes after 200 ms;
        // that step returns the timer to 20 once the lead is done.
        if (leadDelayMs != 0)
            interval = leadDelayMs;
    }

    {
        const juce::ScopedLock sl (stateLock);
        state = MULTIMSG_RUNNING;
        running = true;
    }
    // Started only once the state is running, since tick() does nothing in any other state. A
    // delay of 0 is allowed, hence the minimum of 1 ms.
    startTimer (juce::jmax (1, interval));
    triggerAsyncUpdate();
    return true;
}

bool SysExMultiMsgTimer::stop()
{
    // tickLock is not taken, so a step under way is not waited for; finish() then sees the changed
    // state and leaves it. The current transaction stays until the next start or the destructor
    // retires it.
    const juce::ScopedLock sl (stateLock);
    if (state != MULTIMSG_RUNNING && state != MULTIMSG_PAUSED)
        return false;
    stopTimer();
    state = MULTIMSG_CANCELLED;
    running = false;
    return true;
}

bool SysExMultiMsgTimer::setPaused (bool pause)
{
    // Neither the scanner nor the current transaction is touched, so a resumed sequence goes on
    // where it was.
    const juce::ScopedLock sl (stateLock);
    if (pause && state == MULTIMSG_RUNNING)
    {
        stopTimer();
        state = MULTIMSG_PAUSED;
        running = false;
        return true;
    }
    if (! pause && state == MULTIMSG_PAUSED)
    {
        startTimer (juce::jmax (1, normalInterval()));
        state = MULTIMSG_RUNNING;
        running = true;
        // A reply may have arrived during the pause, when notifyTransactionDone() passes nothing
        // on. This makes up for it in fast mode.
        triggerAsyncUpdate();
        return true;
    }
    return false;
}

bool SysExMultiMsgTimer::setDelay (int ms)
{
    if (ms < 0 || ms > maxDelayMs)
        return false;
    {
        const juce::ScopedLock dl (delayLock);
        if (ms == delayMs)
            return false;
        delayMs = ms;
    }
    // A running timer keeps its old interval, so a pause and resume restarts it with the new one.
    // delayLock is released by now: setPaused() takes it while holding stateLock, and holding it
    // here would reverse that order.
    if (getState() == MULTIMSG_RUNNING && setPaused (true))
        setPaused (false);
    return true;
}

int SysExMultiMsgTimer::getDelay() const
{
    const juce::ScopedLock dl (delayLock);
    return delayMs;
}

//==============================================================================
void SysExMultiMsgTimer::setDefaultTimeout (int ms)
{
    const juce::ScopedLock sl (timeoutsLock);
    defaultTimeoutMs = (juce::uint32) juce::jmax (0, ms);
}

void SysExMultiMsgTimer::setOpcodeTimeout (juce::uint8 functionCode, int ms)
{
    const juce::ScopedLock sl (timeoutsLock);
    // The first entry for a code wins. Setting 0x77 to 500 and then to 900 leaves 500 until
    // clearOpcodeTimeouts() is called.
    for (const auto& entry : timeouts)
        if ((entry.functionCode & 0xFF) == functionCode)
            return;
    timeouts.push_back ({ functionCode, (juce::uint32) juce::jmax (0, ms) });
}

void SysExMultiMsgTimer::clearOpcodeTimeouts()
{
    const juce::ScopedLock sl (timeoutsLock);
    timeouts.clear();
}

int SysExMultiMsgTimer::findOpcodeTimeout (juce::uint8 functionCode) const
{
    const juce::ScopedLock sl (timeoutsLock);
    for (size_t i = 0; i < timeouts.size(); ++i)
        if ((timeouts[i].functionCode & 0xFF) == functionCode)
            return (int) i;
    return -1;
}

juce::uint32 SysExMultiMsgTimer::timeoutFor (juce::uint8 functionCode) const
{
    const juce::ScopedLock sl (timeoutsLock);
    for (const auto& entry : timeouts)
        if ((entry.functionCode & 0xFF) == functionCode)
            return entry.timeoutMs;
    return defaultTimeoutMs;
}

void SysExMultiMsgTimer::setNoAcknowledge (bool flag)
{
    // Ignored without notice while a sequence runs or is paused, so its image messages are all
    // queued in one mode.
    if (getState() == MULTIMSG_RUNNING || getState() == MULTIMSG_PAUSED)
        return;
    const juce::ScopedLock sl (noAcknowledgeLock);
    noAcknowledge = flag;
}

bool SysExMultiMsgTimer::isNoAcknowledge() const
{
    const juce::ScopedLock sl (noAcknowledgeLock);
    return noAcknowledge;
}

//==============================================================================
SysExMultiMsgState SysExMultiMsgTimer::getState() const
{
    const juce::ScopedLock sl (stateLock);
    return state;
}

void SysExMultiMsgTimer::resetState()
{
    const juce::ScopedLock sl (stateLock);
    // A paused sequence becomes idle too and can then no longer be resumed, only started again.
    if (state != MULTIMSG_RUNNING)
        state = MULTIMSG_IDLE;
}

int SysExMultiMsgTimer::getSentCount() const
{
    const juce::ScopedLock sl (sentCountLock);
    return sentCount;
}

void SysExMultiMsgTimer::countSent()
{
    const juce::ScopedLock sl (sentCountLock);
    ++sentCount;
}

void SysExMultiMsgTimer::notifyTransactionDone()
{
    // The step is not run here but handed to the message thread, so the caller never waits for
    // tickLock.
    if (running.load())
        triggerAsyncUpdate();
}

//==============================================================================
bool SysExMultiMsgTimer::isFastModeInEffect() const
{
    if (! fastMode.load() || isNoAcknowledge())
        return false;
    const auto delay = getDelay();
    return delay == 0 || delay == 1;
}

// With fast mode on and acknowledgement expected, a delay of 0 or 1 gives 50 ms, the timer then
// only backing up the async updates; a delay of 20 gives 20. Outside fast mode the result can be
// 0.
int SysExMultiMsgTimer::normalInterval() const { return isFastModeInEffect() ? fastIntervalMs : getDelay(); }

void SysExMultiMsgTimer::timerCallback() { tick(); }

void SysExMultiMsgTimer::handleAsyncUpdate()
{
    // Keeps leadPending steady between the test and the step. tick() takes the same lock again,
    // which a juce::CriticalSection allows on one thread.
    const juce::ScopedLock tl (tickLock);
    // With a lead delay the first image message waits for the timer, so the
    // unit gets that long after the lead message.
    if (isFastModeInEffect() && (! leadPending || leadDelayMs == 0))
        tick();
}

// The caller holds tickLock and has checked that link is not null. The request and reply count
// must be complete before queueTransaction(), because the transport shares the transaction from
// then on.
void SysExMultiMsgTimer::queueCurrent (const juce::MidiMessage& request, juce::uint32 timeoutMs, bool expectReply)
{
    current = std::make_shared<SysExTransaction> ((int) timeoutMs);
    current->request = request;   // a copy: this JUCE's move assignment leaks a long target's buffer
    if (! expectReply)
        current->setExpectedReplies (0);
    link->queueTransaction (current);
    countSent();
}

void SysExMultiMsgTimer::finish (SysExMultiMsgState endState)
{
    stopTimer();
    const juce::ScopedLock sl (stateLock);
    // A stop or pause from another thread since this step began wins.
    if (state != MULTIMSG_RUNNING)
        return;
    state = endState;
    running = false;
}

// One step: judge the current transaction, queue at most one further message if none is left, then
// decide whether the sequence has ended.
void SysExMultiMsgTimer::tick()
{
    const juce::ScopedLock tl (tickLock);
    if (getState() != MULTIMSG_RUNNING)
        return;
    if (link == nullptr)
    {
        finish (MULTIMSG_OUTPUT_NOT_OPEN);
        return;
    }

    bool refused = false, timedOut = false, cancelled = false, outputClosed = false;

    if (current != nullptr)
    {
        switch (current->getState())
        {
            case SYSEX_COMPLETE:
                if (const auto code = findRefusal (*current, current->getOpCode()))
                {
                    // The refused message's transaction stays readable until the next start.
                    refusalCode = code;
                    refused = true;
                }
                else
                {
                    // Clearing it lets the next message go out in this same step. In every other
                    // case it stays set, which blocks further sending.
                    current.reset();
                }
                break;
            case SYSEX_TIMED_OUT: timedOut = true; break;
            case SYSEX_CANCELLED: cancelled = true; break;
            case SYSEX_PENDING:   break;
        }
    }

    if (current == nullptr)
    {
        if (leadPending)
        {
            leadPending = false;
            if (leadDelayMs != 0)
                startTimer (juce::jmax (1, normalInterval()));
        }

        // Checked before the scanner is read, so that no message is taken from the image without
        // being queued.
        if (! link->isOutputOpen())
        {
            outputClosed = true;
        }
        else
        {
            juce::MemoryBlock bytes;
            if (scanner.next (bytes))
            {
                const juce::MidiMessage request (bytes.getData(), (int) bytes.getSize(), 0.0);
                const auto functionCode = bytes.getSize() >= 6 ? static_cast<const juce::uint8*> (bytes.getData())[5]
                                                               : (juce::uint8) 0;
                queueCurrent (request, timeoutFor (functionCode), ! isNoAcknowledge());
            }
            else
            {
                imageExhausted = true;
            }
        }
    }

    const auto size = scanner.getDataSize();
    // The position can reach the end while the last message still awaits its answer, so completion
    // also needs current to be empty. The flag covers a scanner that finds no further message
    // before the end of the data.
    const bool wholeImageRead = imageExhausted || (size > 0 && (size_t) scanner.getPosition() >= size);
    progress = size > 0 ? (double) scanner.getPosition() / (double) size : 0.0;

    // Tested first: if the last message was answered and the output has closed since, the sequence
    // still counts as complete.
    if (current == nullptr && wholeImageRead)
    {
        // Progress stops short of 1 even on success; the state tells that the sequence is done.
        progress = 0.999;
        finish (MULTIMSG_COMPLETE);
    }
    else if (refused)
        finish (MULTIMSG_REFUSED);
    else if (timedOut)
        finish (MULTIMSG_TIMED_OUT);
    else if (cancelled)
        finish (MULTIMSG_CANCELLED);
    else if (outputClosed)
        finish (MULTIMSG_OUTPUT_NOT_OPEN);
}

//==============================================================================
void SysExMultiMsgTimer::retireCurrent()
{
    if (current == nullptr)
        return;
    if (current->isInQueue() && link != nullptr && ! link->removeTransaction (current.get()))
    {
        // The transport runs: a queued transaction is dropped at once, the
        // one in flight ends by itself (answered or timed out).
        link->cancelTransactions ({ current });
        link->purgeCancelledTransactions();
    }
    // Drops only this object's handle. Callers hold tickLock, or a step could be using the
    // transaction.
    current.reset();
}
