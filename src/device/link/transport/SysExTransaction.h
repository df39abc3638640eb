#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class SysExTransaction;
/** A handle on a transaction: whoever holds one may read it, and the last
    holder to let go frees it. */
using SysExTransactionPtr = std::shared_ptr<SysExTransaction>;

/** The state of a transaction. A requester sees PENDING until the engine has
    let go of the transaction, then exactly one of the final values. */
enum SysExTransactionState : juce::int32
{
    SYSEX_PENDING   = 0,   // created, queued or in flight
    SYSEX_COMPLETE  = 1,   // the expected replies arrived (or none was expected and the request went out)
    SYSEX_TIMED_OUT = 2,   // inactive longer than the time-out, or no output was open
    SYSEX_CANCELLED = 3    // dropped from the queue on request, or left over when the engine stopped
};

/** Requester flags: a word the transport never reads. */
enum SysExRequesterFlag : juce::int32
{
    SYSEX_FLAG_KEEP     = 1,   // the requester holds a handle of its own and lets go of it itself
    SYSEX_FLAG_SERVICED = 2,   // the reply or time-out has been dealt with
    SYSEX_FLAG_ALERT    = 4    // show a time-out in a warning box
};

/** The usual time-outs requesters pass. */
constexpr int sysExDefaultTimeoutMs = 3000;
constexpr int sysExLongTimeoutMs = 10000;   // first query after opening, whole dumps
constexpr int sysExProbeTimeoutMs = 1000;   // the devices dialog's quick probe

/**
    One request to the unit together with the replies that answer it.

    A requester makes one (std::make_shared), writes the request message,
    says how many replies complete it (1 by default, 0 for none, -1 for an
    open-ended dump that only a reply announcing its count can complete),
    queues it on MidiProcessing and later reads its final state and its
    replies. The engine's thread sends it, attaches every reply the matchers
    accept, and ends it as complete, timed out or cancelled.

    The time-out is one of inactivity: it runs from the moment the request is
    sent and starts again with every reply that does not complete the
    transaction, so a long dump keeps going as long as its messages keep
    coming.

    Ownership: a transaction that is queued is shared, held through a
    SysExTransactionPtr (MidiProcessing takes no other kind). The requester
    holds one handle; MidiProcessing holds another from queueTransaction
    until it has let go of the transaction (it clears inQueue, then drops its
    handle), so the transaction outlives whichever side is done first: a
    requester that gives up on a request in flight simply drops its handle,
    and a reply that arrives after that still finds the transaction alive.
    Functions that only read or end a transaction take it by reference or
    plain pointer and never keep it.

    Threads: the requester side may be used from any thread; the engine side
    (setState, setInQueue, markSent, touch, markCompleted, addReply,
    remainingTime, checkTimeout) from the engine's thread. Every field both
    sides touch has its own lock, and every change of state or queue
    membership signals the change event, which waitForChange waits on.
*/
class SysExTransaction
{
public:
    explicit SysExTransaction (int timeoutMs = sysExDefaultTimeoutMs);
    explicit SysExTransaction (const juce::MidiMessage& request);
    ~SysExTransaction();

    /** The message to send; request builders assign it before queueing.
        Initially the empty system-exclusive message F0 F7. */
    juce::MidiMessage request;

    //==========================================================================
    // Requester side (any thread).

    void setExpectedReplies (int n);
    int getExpectedReplies() const;

    void setTimeout (int ms);
    juce::uint32 getTimeout() const;

    /** SYSEX_PENDING while queued or in flight, whatever the state field holds. */
    SysExTransactionState getState() const;

    size_t getNumReplies() const;
    /** Copies reply `index`; false (out untouched) when there is no such reply. */
    bool getReply (size_t index, juce::MidiMessage& out) const;
    /** Appends the raw bytes of every reply, in arrival order. */
    void appendRepliesTo (juce::MemoryBlock& block) const;

    /** Drops every stored reply, so that a request sent again collects its
        answer afresh. */
    void clearReplies();

    /** Byte 5 of the request when it begins with F0 and has at least 6 bytes, else 0. */
    juce::uint8 getOpCode() const;

    /** Asks the engine to drop the transaction while it still waits in the
        queue; no effect on one in flight, nor on a transaction that is not
        cancellable. */
    void requestCancel();
    bool isCancelRequested() const;
    void setCancellable (bool canCancel);
    bool isCancellable() const;

    bool isInQueue() const;

    /** Lets this one go out only when `ahead`, queued before it, has ended
        complete and `accepts` takes it (any complete one when null); else the
        engine ends this one cancelled, unsent. A requester keeps its next
        request queued behind one it may have to ask again, and the repeat
        still reaches the unit first. Set before queueing; `accepts` is called
        on the engine's side and only reads the transaction it is given. */
    using AheadCheck = std::function<bool (const SysExTransaction& ahead)>;
    void sendOnlyAfter (SysExTransactionPtr ahead, AheadCheck accepts = {});

    /** A read a periodic poll makes: a user's edit queued with
        MidiProcessing::queueEdit may go out before it. */
    void setPollRead (bool isPollRead) noexcept { pollRead = isPollRead; }
    bool isPollRead() const noexcept { return pollRead; }

    /** Waits at most timeoutMs for a change of state, queue membership or
        replies; true when a change ended the wait. */
    bool waitForChange (int timeoutMs = 20);

    void setRequesterMark (bool mark);
    bool getRequesterMark() const;

    void setRequesterFlags (juce::int32 flags);
    juce::int32 getRequesterFlags() const;

    juce::uint32 getSendTime() const;
    juce::uint32 getCompletedTime() const;
    juce::uint32 getLastActivityTime() const;

    //==========================================================================
    // Engine side (the engine's thread).

    /** False when the transaction it must follow did not end as asked; lets
        go of that one either way. */
    bool mayBeSent();

    /** Reads the state field as it is (not masked by inQueue). */
    SysExTransactionState getRawState() const;
    void setState (SysExTransactionState newState);
    void setInQueue (bool inQueue);

    /** sendTime := lastActivityTime := now. */
    void markSent();
    /** lastActivityTime := now. */
    void touch();
    /** completedTime := now. */
    void markCompleted();

    /** Stores a reply the matcher accepted. Returns true when it completed
        the transaction; a reply after completion is ignored (false). */
    bool addReply (const juce::MidiMessage& reply);

    /** One more than the milliseconds left before the time-out (so a wait of
        that length ends just after it); 0 when ended or not yet sent. */
    juce::uint32 remainingTime() const;

    /** Moves the transaction to SYSEX_TIMED_OUT when it has been inactive for
        longer than its time-out; true when it did. */
    bool checkTimeout();

private:
    static juce::uint32 elapsedSince (juce::uint32 then, juce::uint32 now) noexcept;

    mutable juce::CriticalSection replyLock;
    std::vector<juce::MidiMessage> replies;

    mutable juce::CriticalSection timingLock;
    juce::uint32 sendTime = 0;
    juce::uint32 completedTime = 0;
    juce::uint32 lastActivityTime = 0;
    juce::uint32 timeoutMs;

    mutable juce::CriticalSection markLock;
    bool requesterMark = false;

    mutable juce::CriticalSection stateLock;
    SysExTransactionState state = SYSEX_PENDING;

    mutable juce::CriticalSection inQueueLock;
    bool inQueue = false;

    juce::WaitableEvent changeEvent;   // auto-reset

    mutable juce::CriticalSection expectedLock;
    int expectedReplies = 1;

    mutable juce::CriticalSection cancelLock;
    bool cancellable = true;
    bool cancelRequested = false;

    mutable juce::CriticalSection aheadLock;
    SysExTransactionPtr ahead;
    AheadCheck aheadAccepts;

    std::atomic<juce::int32> requesterFlags { 0 };
    std::atomic<bool> pollRead { false };

    JUCE_DECLARE_NON_COPYABLE (SysExTransaction)
};
