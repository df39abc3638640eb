#pragma once

#include "device/link/transport/LateReplyGuard.h"
#include "device/link/transport/MidiPortHolder.h"
#include "device/link/sender/SysExMultiMsgTimer.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/link/transport/VYXAudioDeviceManager.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

/**
    The single transport object: every conversation with the unit passes
    through it.

    It owns the open ports (through its MidiPortHolder), a first-in-first-out
    queue of SysExTransaction handles and a background thread named
    "MidiProcessing" that keeps exactly one transaction in flight: it sends
    the request, hands every received SysEx message to the reply matchers,
    stores the accepted ones on the transaction and ends it as complete, timed
    out or cancelled. The next queued request goes out before the ended one
    is handed back to its requester. A reply that reaches us through a
    carrier of our own (the serial thread, or a port-less carrier's
    addInbound) is read on that thread, which also sends the request queued
    behind the one it ended and hands that one back, so neither the link nor
    the requester waits for the engine thread to wake; the done callback is
    still made on the engine thread. The carrier takes
    the engine lock only where nothing can be waiting for it (see
    takeOnCarrier). A MIDI driver's input callback only wakes the engine: a
    system driver's callback is no place to write to a port from. A message that arrives while nothing is
    in flight, or that matches nothing, is dropped; so is a late reply that
    belongs to a transaction that has already timed out.

    A timer on the message thread keeps the port lists up to date (a full
    listing every 30 s, serial ports every 2 s when enabled; it looks every
    500 ms with serial ports, else every second), and the
    thread checks once a second that the open ports are still listed,
    reopening a vanished one by its name. The thread sleeps only until its
    next deadline and is woken by queueing, received messages, purges and the
    pause.

    Threads: queueTransaction, removeTransaction, cancelTransactions,
    purgeCancelledTransactions, getQueueLength and the connection queries may
    be called from any thread; opening, closing, startProcessing, stop and
    setPaused from the message thread. The engine holds a handle on every
    transaction from queueTransaction until it has let go of it (inQueue
    cleared), so a requester may drop its own handle at any time; functions
    that take a plain pointer or a list only look at the transactions they
    are given and keep none of them.
*/
class MidiProcessing : public juce::Thread, private juce::Timer, private CarrierReader
{
public:
    MidiProcessing();
    ~MidiProcessing() override;

    /** The program's one engine, created on the first call; null while it is
        being created and for ever after deleteInstance. */
    static MidiProcessing* getInstance();
    static void deleteInstance();

    //==========================================================================
    // Transactions (any thread).

    /** Appends to the queue (flagged for cancel at once while paused) and
        wakes the thread. False for null. */
    bool queueTransaction (SysExTransactionPtr transaction);
    /** Queues a user's edit ahead of the poll reads waiting at the end of
        the queue: after every queued transaction that is not a poll read
        (so never ahead of an earlier edit), before the poll reads after
        them. The transaction in flight is not in the queue and finishes
        first. Otherwise as queueTransaction. */
    bool queueEdit (SysExTransactionPtr transaction);
    /** Takes a transaction out and cancels it; refused (false) while the thread runs. */
    bool removeTransaction (SysExTransaction* transaction);
    /** Flags every queued one of these for cancel; the one in flight runs on. */
    void cancelTransactions (const juce::Array<SysExTransactionPtr>& transactions);
    /** Asks the thread to drop every flagged transaction from the queue now. */
    void purgeCancelledTransactions();
    /** Transactions waiting in the queue (the one in flight not counted). */
    int getQueueLength() const;
    /** True while the transaction in flight has been sent and waits for a
        reply; lastActivity is then the clock time it was sent or last
        answered, from which its time-out of timeoutMs runs. */
    bool getAwaitedReply (juce::uint32& lastActivity, juce::uint32& timeoutMs) const;

    //==========================================================================
    // State and ports.

    bool startProcessing (bool inputOpened, bool outputOpened);
    /** Stops the thread: tells it to exit and waits for it to end (the
        5,000 ms limit is only when an overrun is logged; it is never
        killed). From the thread itself it is only told to exit. Everything
        queued ends cancelled. */
    void stop();
    bool openPorts (const juce::String& inputName, const juce::String& outputName, bool exact);
    bool closePorts();

    /** Pauses or resumes communication; a call that asks for the state it is
        already in changes nothing. */
    void setPaused (bool pause);
    bool isPaused() const;
    bool isPausedWithDevice() const;

    bool isConnected() const;
    bool isInputOpen() const;
    bool isOutputOpen() const;
    bool getInputPortName (bool firstString, juce::String& out) const;
    /** Whether a message was received (sent) since the last call: the flag
        is set on every received (sent) message and cleared by reading it.
        Any thread; a traffic light reads them. */
    bool takeInputActivity() noexcept { return inputActivity.exchange (false); }
    bool takeOutputActivity() noexcept { return outputActivity.exchange (false); }
    bool getOutputPortName (bool firstString, juce::String& out) const;

    void rescanDevices();
    void setSerialPortsEnabled (bool enabled);
    bool areSerialPortsEnabled() const;

    MidiPortHolder& getPorts() noexcept { return ports; }
    /** The sender of whole .syx images, attached to this engine in fast mode. */
    SysExMultiMsgTimer& getMultiMessageSender() noexcept { return multiMessageSender; }
    VYXAudioDeviceManager& getLegacyStatus() noexcept { return legacyStatus; }

    /** Called on the engine thread each time a transaction ends after it
        reached the head of the queue (sent and finished, or refused for want
        of an output), after the multi-message sender has been told; for one
        a carrier ended, on the engine's next pass after its hand-back. */
    void setTransactionDoneCallback (std::function<void()> callback);

    //==========================================================================
    // Port-less mode: requests go to the outbound buffer and replies come
    // from the inbound one, for callers that supply their own carrier.

    void takeOutbound (juce::MidiBuffer& out);
    /** Waits at most timeoutMs until a request has gone to the outbound
        buffer since the last wait; true when one has. A carrier waits here
        instead of looking at the buffer on a clock, so a request reaches it
        the moment it is sent, as it would reach a port. */
    bool waitForOutbound (int timeoutMs);
    /** Puts a message in the inbound buffer and reads it at once on the
        calling thread (the carrier's), which may send the request queued
        behind the one it ends; the engine is woken only for what that leaves
        to it (done calls that matter, a deadline before its planned wake). */
    void addInbound (const juce::MidiMessage& message);
    /** Wakes the engine and waits at most timeoutMs (real time) until one of
        its passes, begun after the call, ends with nothing left to put on
        the link: the queue empty, or its head behind a request in flight
        whose reply is awaited. Whatever was due at the call (a request to
        send, a reply read, a time-out the clock brought, a done call) has
        then been done, and what was sent is in the outbound buffer. True at
        once when the engine does not run (it sends nothing); false when the
        time ran out. For a carrier that
        stands in for the unit on a clock of its own, which must know that
        nothing more is on its way before it moves the clock; any thread but
        the engine's. */
    bool waitForSettledLink (int timeoutMs);

    /** Builds the port lists (MIDI ports from JUCE on a full listing, then the
        serial ports when asked for). */
    void listPorts (bool includeSerial, bool full);

private:
    /** A carrier of ours has put a received message in the port holder's
        buffer (or the inbound one): read it on this thread when the engine
        lock can be had (waited for only when mayWait; the serial thread,
        which a close waits for under the port and pause locks, passes
        false), else leave it to the engine. */
    void takeOnCarrier (bool mayWait) override;

    using EndedList = std::vector<SysExTransactionPtr>;

    bool enqueue (SysExTransactionPtr transaction, bool aheadOfPollReads);
    void run() override;
    void timerCallback() override;
    void scanDueTimes (juce::uint32 now);   // rescanLock held

    void processIo (EndedList& ended);   // ioLock held
    /** True when the engine must look: the read could not be made, or it
        left done calls that matter, or a deadline before the engine's wake. */
    bool readOnCarrier();                 // ioLock held
    bool doneCallsMatter() const;
    void checkDevicesPresent();
    void purgeCancelled();
    int nextWaitTime();                   // ioLock held
    /** The wait until what is in flight, queued or held back falls due. */
    int nextTransactionWaitTime();        // ioLock held
    void handBack (SysExTransaction& transaction);
    void handBackAll (EndedList& ended);
    void tellDone (EndedList& handedBack);
    void sendNext (EndedList& ended);     // ioLock held
    void finishRun();
    void clearPauseState();
    bool isPausedWithDeviceLocked() const;   // pauseLock held
    void sendRequest (SysExTransaction& transaction);
    void handleMessage (const juce::MidiMessage& message);
    void takeReply (const juce::MidiMessage& message, const TrevReply& reply, bool answersCurrent);
    void notifyTransactionDone();

    // The engine's own state (current, the late-reply guard, the received
    // messages being read) belongs to whoever holds ioLock: the engine's
    // thread for each pass, or a carrier reading a reply on its own thread.
    // It is taken first, before any lock below. The engine waits for it; a
    // carrier only where nothing waits for the carrier (port-less), else it
    // only tries it, and tries the pause and port locks before it sends (a
    // close holds those while it waits for the serial thread).
    juce::CriticalSection ioLock;
    bool carrierMayRead = false;   // ioLock: the engine runs and takes replies
    EndedList endedOnCarrier;      // ioLock: handed back on a carrier, its done call the engine's
    // ioLock: when the engine's wait ends unless it is woken sooner.
    std::chrono::steady_clock::time_point engineWakeDue {};

    // Locks, outer first: pauseLock, then queueLock, openFlagsLock or
    // startNamesLock (checkDevicesPresent and setPaused hold the pause while
    // they look at the queue, the open flags and the names); rescanLock, then
    // the port holder's own locks (listPorts hands it the lists). Every other
    // lock is a leaf: nothing else is taken while it is held. The static
    // instance lock is taken with none of these held.

    // The transaction in flight. Written by the holder of ioLock (and by
    // removeTransaction while the engine is not running) under queueLock;
    // the holder of ioLock reads it without queueLock, every other thread
    // only under it.
    SysExTransactionPtr current;
    MidiPortHolder ports;
    std::atomic<bool> usePorts { true };
    VYXAudioDeviceManager legacyStatus;

    // The queue, and which transaction is in flight: requesters on any thread.
    mutable juce::CriticalSection queueLock;
    juce::Array<SysExTransactionPtr> queue;

    // Port-less mode: the caller's carrier thread and the engine.
    juce::CriticalSection outboundLock;
    juce::MidiBuffer outboundBuffer;
    juce::WaitableEvent outboundReady;   // auto-reset: signalled by every request put out
    juce::CriticalSection inboundLock;
    juce::MidiBuffer inboundBuffer;

    // Read by the connection queries on any thread, written by the engine.
    mutable juce::CriticalSection openFlagsLock;
    bool inputOpen = false, outputOpen = false;

    // The names to reopen by: set on the message thread, read by the engine.
    mutable juce::CriticalSection startNamesLock;
    juce::String startInputName, startOutputName;

    juce::uint32 lastDeviceCheck = 0;   // the engine's thread only

    // Pause and the serial port it released: message thread and engine.
    mutable juce::CriticalSection pauseLock;
    bool paused = false;
    juce::String pausedInputName, pausedOutputName;
    juce::int32 pausedKind = PORT_KIND_MIDI;

    // Port listing: the message thread's timer and rescans from any thread.
    mutable juce::CriticalSection rescanLock;
    bool serialPortsEnabled = false, rescanRequested = false;
    juce::uint32 lastScanTime = 0, lastFullScanTime = 0;
    juce::Array<PortEntry> midiInputEntries, midiOutputEntries;

    // A purge asked for on any thread, done by the engine.
    juce::CriticalSection purgeLock;
    bool purgeRequested = false;

    // Late replies to a timed-out request, kept from the transaction in flight.
    LateReplyGuard lateReplies { [this] (const juce::MidiMessage& m, const TrevReply& r, bool answers)
                                 { takeReply (m, r, answers); } };

    // Taken by the thread as its last act and by stop() once the thread has
    // ended, so that everything the thread wrote is ordered before whatever
    // the stopping thread does next (tools that check threads see it too).
    juce::CriticalSection runEndedLock;

    // Counted by the engine at the start and end of each pass, with whether
    // the last one left anything to put on the link; read by
    // waitForSettledLink. A leaf.
    juce::CriticalSection passLock;
    juce::uint32 passesBegun = 0, passesEnded = 0;
    bool lastPassSettled = false;
    juce::WaitableEvent passEnded;   // auto-reset: signalled at the end of every pass

    // The callback is set on any thread and called on the engine's.
    juce::CriticalSection doneCallbackLock;
    std::function<void()> doneCallback;
    std::atomic<bool> hasDoneCallback { false };

    // Set by the engine and the carriers on every message received or sent,
    // cleared by whoever reads them.
    std::atomic<bool> inputActivity { false }, outputActivity { false };

    // Last, so it is destroyed first: by then the thread has ended, and the
    // queue it may still have a transaction in is alive.
    SysExMultiMsgTimer multiMessageSender;

    JUCE_DECLARE_NON_COPYABLE (MidiProcessing)
};
