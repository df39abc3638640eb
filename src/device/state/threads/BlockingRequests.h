#pragma once

#include <juce_core/juce_core.h>

class MidiProcessing;
class SysExTransaction;

/** The waits every worker thread that talks to the unit shares: the wait for
    a queued transaction and the wait for the transport's multi-message
    sender. Both poll the thread's exit flag at every step (20 ms on a
    transaction's event, 1 ms on the sender), so a stop is honoured long
    before any time-out and a worker never needs to be killed.

    Called on the worker thread that queued the transaction or loads the
    sender; `thread` is that thread.
*/
namespace BlockingRequests
{
/** Waits for a queued transaction; its final state (1 complete, 2 timed out,
    3 cancelled), 0 for null. Told to exit, it takes a waiting request out of
    the queue (cancelled), or, when the engine already holds it, flags it for
    cancel and waits for the engine to end it, which the transaction's own
    time-out bounds; `evenWhenExiting` waits for it as usual (a request that
    puts back what a job changed). `queuedBehind`, a request the caller queued
    after this one, is flagged for cancel too, so that it never goes out. With
    the unit gone (a time-out, or a transport that no longer runs) the thread
    is told to exit, since nothing further can succeed. */
int waitForReply (juce::Thread& thread, MidiProcessing& midi, SysExTransaction* transaction,
                  bool evenWhenExiting = false, SysExTransaction* queuedBehind = nullptr);

/** Hands a block of SysEx messages to the transport's multi-message sender
    and waits until it has sent them all: it first waits in 1 ms steps while
    the sender is running or paused, then loads it with the model byte and
    starts it with 1 ms between messages, then polls its state every 1 ms.
    True when the sender completed; false when it ended otherwise (cancelled,
    refused, no output, timed out), refused to load, or the thread was told
    to exit. */
bool sendMessageStream (juce::Thread& thread, MidiProcessing& midi, const juce::MemoryBlock& messages, juce::uint8 model);
} // namespace BlockingRequests
