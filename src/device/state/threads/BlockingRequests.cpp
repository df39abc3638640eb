#include "device/state/threads/BlockingRequests.h"

#include "device/link/sender/SysExMultiMsgTimer.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"

namespace BlockingRequests
{
int waitForReply (juce::Thread& thread, MidiProcessing& midi, SysExTransaction* transaction, bool evenWhenExiting,
                  SysExTransaction* queuedBehind)
{
    if (transaction == nullptr)
        return 0;

    bool cancelAsked = false;
    for (;;)
    {
        const auto state = transaction->getState();
        if (state == SYSEX_COMPLETE || state == SYSEX_CANCELLED)
            return (int) state;
        if (state == SYSEX_TIMED_OUT)
        {
            // Timed out with the unit gone: the whole job ends, not only this request.
            if (! midi.isConnected())
                thread.signalThreadShouldExit();
            return (int) state;
        }

        // A stopped transport never ends what waits in its queue: with the
        // unit gone the job ends instead of waiting for ever.
        if (! midi.isConnected())
            thread.signalThreadShouldExit();
        transaction->waitForChange();

        if (thread.threadShouldExit() && ! midi.isConnected() && midi.removeTransaction (transaction))
            return SYSEX_CANCELLED;
        if (! evenWhenExiting && thread.threadShouldExit() && ! cancelAsked && transaction->getState() == SYSEX_PENDING)
        {
            if (midi.removeTransaction (transaction))
                return SYSEX_CANCELLED;
            // The engine runs: flag it so it is dropped from the queue, or,
            // when already in flight, wait for the engine to end it (bounded
            // by the transaction's own time-out).
            transaction->requestCancel();
            if (queuedBehind != nullptr)
                queuedBehind->requestCancel();
            midi.purgeCancelledTransactions();
            cancelAsked = true;
            transaction->waitForChange();
        }
    }
}

bool sendMessageStream (juce::Thread& thread, MidiProcessing& midi, const juce::MemoryBlock& messages, juce::uint8 model)
{
    auto& sender = midi.getMultiMessageSender();
    auto busy = [&sender] { const auto st = sender.getState(); return st == MULTIMSG_RUNNING || st == MULTIMSG_PAUSED; };
    while (busy())
    {
        if (thread.threadShouldExit())
            return false;
        thread.wait (1);
    }
    if (thread.threadShouldExit())
        return false;
    if (! sender.setMessages (messages.getData(), messages.getSize(), model) || ! sender.start (1))
        return false;
    for (;;)
    {
        const auto st = sender.getState();
        if (st == MULTIMSG_COMPLETE)
            return true;
        if (st == MULTIMSG_CANCELLED || st == MULTIMSG_REFUSED || st == MULTIMSG_OUTPUT_NOT_OPEN || st == MULTIMSG_TIMED_OUT)
            return false;
        if (thread.threadShouldExit())
            return false;
        thread.wait (1);
    }
}
} // namespace BlockingRequests
