#pragma once

#include "device/link/framing/SysExFileScanner.h"
#include "device/link/transport/SysExTransaction.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

class MidiProcessing;

/** Where a multi-message sequence stands. */
enum SysExMultiMsgState : juce::int32
{
    MULTIMSG_IDLE            = 0,
    MULTIMSG_RUNNING         = 1,
    MULTIMSG_PAUSED          = 2,
    MULTIMSG_CANCELLED       = 3,   // stopped, or the message in flight was cancelled
    MULTIMSG_COMPLETE        = 4,   // every message sent and its transaction completed
    MULTIMSG_REFUSED         = 5,   // the unit answered a message with a non-zero result (getRefusalCode)
    MULTIMSG_OUTPUT_NOT_OPEN = 6,   // no output when the next message was due
    MULTIMSG_TIMED_OUT       = 7    // the message in flight got no (complete) answer in time
};

/** Reads an OP_RESPONSE (0x64) message: true when it begins with F0, has at
    least 8 bytes and function 0x64; the answered function code is byte 6 and
    the result byte 7. */
bool readResponseMessage (const juce::MidiMessage& message, juce::uint8& functionCode, juce::uint8& result);

/**
    Sends a whole .syx image (presets, banks, cabinets, system files,
    firmware) to the unit, one message per SysExTransaction, in the
    background.

    MidiProcessing owns the one sender of the program: it constructs it,
    attaches itself (setMidiProcessing) and switches on fast mode. A caller
    loads an image (setMessages, with the model byte whose messages are to be
    sent), calls start and polls getState until it leaves MULTIMSG_RUNNING /
    MULTIMSG_PAUSED.

    Each step (tick) runs on the message thread, from a timer and from an
    asynchronous update that the transport posts whenever the transaction in
    flight ends (notifyTransactionDone). A step sends at most one message and
    only once the previous message's transaction has ended, so in fast mode
    (fast mode on, delay 0 or 1 ms, acknowledgements expected) messages follow
    each other as fast as the unit answers, the 50 ms timer only standing
    guard; otherwise one message goes out per delay interval. With
    setNoAcknowledge each message's transaction expects no reply. An
    OP_RESPONSE with a non-zero result for the message's function code ends
    the sequence as refused; a time-out (the default, or the one set for the
    message's function code) as timed out.

    Ownership of transactions: the sender creates each one and holds it
    through a handle while it reads it; the transport holds its own while the
    transaction is queued or in flight. A transaction still queued or in
    flight when a new sequence starts, or when the sender is destroyed, is
    cancelled and let go of; the transport's handle keeps it until it ends.
    An image that holds no message for the model ends at once as refused
    (RESULT_WRONG_MODEL_NUMBER) rather than running with nothing to send.

    Threads: start, stop, setPaused, setDelay, setMessages and every getter
    may be called from any thread (the device job thread starts and polls
    it); the steps run on the message thread; notifyTransactionDone is called
    on the transport's thread. Locks are taken in the order tick lock, state
    lock, delay lock.
*/
class SysExMultiMsgTimer : private juce::Timer, private juce::AsyncUpdater
{
public:
    SysExMultiMsgTimer();
    ~SysExMultiMsgTimer() override;

    /** Attaches the transport the messages go through (once, before use). */
    void setMidiProcessing (MidiProcessing* link);
    void enableFastMode();

    /** Loads a copy of the image to send: the messages of model `model`
        (0xFE: any model of this maker, 0xFF: any SysEx message). False for
        no data, or while running or paused (the running image stays). The
        state is not changed. */
    bool setMessages (const void* bytes, size_t size, juce::uint8 model);

    /** Stores a copy of a message sent before the image (null clears it):
        ackLead says whether it expects a reply, leadDelayMs replaces the
        interval before the first image message when not 0. */
    void setLeadMessage (const juce::MidiMessage* message, bool ackLead, int leadDelayMs);

    /** Starts sending the loaded image from its first message, with delayMs
        (0..1,000) between messages. False while running or paused. */
    bool start (int delayMs);
    /** Cancels a running or paused sequence (state MULTIMSG_CANCELLED). */
    bool stop();
    /** Pauses a running sequence or resumes a paused one; false otherwise. */
    bool setPaused (bool pause);

    /** False when ms equals the current delay or lies outside 0..1,000;
        while running the new interval takes effect at once. */
    bool setDelay (int ms);
    int getDelay() const;

    void setDefaultTimeout (int ms);
    /** Adds a time-out for one function code; an existing entry for the code stays. */
    void setOpcodeTimeout (juce::uint8 functionCode, int ms);
    void clearOpcodeTimeouts();
    /** Index of the entry for the function code, or -1. */
    int findOpcodeTimeout (juce::uint8 functionCode) const;

    /** Ignored while running or paused. */
    void setNoAcknowledge (bool noAcknowledge);
    bool isNoAcknowledge() const;

    SysExMultiMsgState getState() const;
    bool isRunning() const noexcept { return running.load(); }
    /** The unit's result code of a refusal, 0 when none. */
    juce::uint8 getRefusalCode() const noexcept { return refusalCode.load(); }
    /** Back to MULTIMSG_IDLE unless running (a paused sequence is reset too). */
    void resetState();

    /** Bytes read / image size; 0.999 once complete. */
    double getProgress() const noexcept { return progress.load(); }
    /** Messages the scanner found when the image was loaded. */
    int getMessageCount() const noexcept { return messageCount.load(); }
    /** Messages queued (the lead message included) since the last load or start. */
    int getSentCount() const;

    /** Called on the transport's thread whenever the transaction in flight
        ends or a queued one fails for want of an output. */
    void notifyTransactionDone();

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void tick();

    bool isFastModeInEffect() const;
    int normalInterval() const;
    juce::uint32 timeoutFor (juce::uint8 functionCode) const;
    void finish (SysExMultiMsgState endState);   // tick lock held
    void queueCurrent (const juce::MidiMessage& request, juce::uint32 timeoutMs, bool expectReply);
    void retireCurrent();                        // tick lock held
    void countSent();

    struct OpcodeTimeout
    {
        juce::int32 functionCode;
        juce::uint32 timeoutMs;
    };

    MidiProcessing* link = nullptr;

    // Locks, outer first: tickLock, then any one of stateLock, sentCountLock,
    // delayLock, noAcknowledgeLock or timeoutsLock (leaves: nothing is taken
    // under them), or the engine's queue lock (a step queues, removes or
    // cancels a transaction while it holds the tick). The engine's thread
    // never takes the tick lock (notifyTransactionDone only posts an update),
    // so the two never wait for each other.

    // Guarded by the tick lock, because every step, start, stop and pause
    // reads and replaces them together: the image, the transaction in flight
    // (read only under it) and the book-keeping of the sequence.
    juce::CriticalSection tickLock;
    SysExFileScanner scanner;
    SysExTransactionPtr current;
    std::unique_ptr<juce::MidiMessage> leadMessage;
    bool ackLead = true;
    int leadDelayMs = 0;
    bool leadPending = false;
    bool imageExhausted = false;

    std::atomic<double> progress { 0.0 };
    std::atomic<int> messageCount { 0 };

    // Read by the owner's polls on any thread while a step runs.
    mutable juce::CriticalSection stateLock;
    SysExMultiMsgState state = MULTIMSG_IDLE;
    std::atomic<bool> running { false };

    std::atomic<bool> fastMode { false };

    // Each read by the owner on any thread without the tick lock.
    mutable juce::CriticalSection sentCountLock;
    int sentCount = 0;

    mutable juce::CriticalSection delayLock;
    int delayMs = 0;

    std::atomic<juce::uint8> refusalCode { 0 };

    // Settings the owner may change while a sequence runs.
    mutable juce::CriticalSection noAcknowledgeLock;
    bool noAcknowledge = false;

    mutable juce::CriticalSection timeoutsLock;
    std::vector<OpcodeTimeout> timeouts;
    juce::uint32 defaultTimeoutMs = (juce::uint32) sysExDefaultTimeoutMs;

    JUCE_DECLARE_NON_COPYABLE (SysExMultiMsgTimer)
};
