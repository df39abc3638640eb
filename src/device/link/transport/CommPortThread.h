#pragma once

#include "device/link/transport/VYXMidiInputCallback.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace serial
{
class Serial;
}

/**
    The serial carrier: one thread that owns an open serial port and carries
    the same byte stream a MIDI port pair would, in both directions.

    The port holder creates one when a serial port is opened (it serves as
    both input and output) and deletes it when either side is closed. The
    thread opens the port itself (9,600 baud unless told otherwise, 8 data
    bits, no parity, one stop bit, no flow control, 100 ms read and write
    time-outs, no inter-byte limit), waits until bytes are readable, reads at
    most 4,096 at a time and assembles messages from a status byte to F7
    (each at most 4,096 bytes; a longer one is delivered cut to its first
    4,096 bytes), handing each to the holder's received buffer. Bytes outside
    a message and messages that never end with F7 are dropped.

    Outgoing messages are written by queueMessage on the caller's thread (the
    engine's) under the outgoing buffer's lock, each whole and followed by a
    flush, so a request leaves at once instead of waiting for the thread's
    next pass. A port that takes no byte for maxStalledWrites write time-outs
    in a row has failed, as a hung-up one has.

    When the port cannot be opened or the serial library reports an error,
    the thread ends and isPortOpen() turns false, so the unit counts as gone.
*/
class CommPortThread : public juce::Thread
{
public:
    static constexpr int bufferSize = 4096;
    static constexpr int portTimeoutMs = 100;
    /** Write time-outs in a row without a byte taken before the port counts as failed. */
    static constexpr int maxStalledWrites = 10;

    CommPortThread (MidiPortHolder* holder, const juce::String& portName, int baudRate);
    ~CommPortThread() override;

    /** Queues a message and writes everything queued, when the port is open. */
    void queueMessage (const juce::MidiMessage& message);

    /** True from the moment the port opened until it is closed or fails. */
    bool isPortOpen() const noexcept { return portOpen.load(); }

    /** True once the thread gave up on the port (it never opened, or failed). */
    bool hasFailed() const noexcept { return failed.load(); }

    /** The port opening attempt has finished (either way). */
    bool hasTriedToOpen() const noexcept { return triedToOpen.load(); }

    /** Why the thread gave up on the port (the library's own words), empty
        while it has not. */
    juce::String getFailure() const;

    /** The writes so far that timed out with no byte taken (a reader behind). */
    int getStalledWriteCount() const noexcept { return stalledWrites.load(); }

    const juce::String& getPortName() const noexcept { return portName; }

    /** Feeds bytes to the message assembler as the thread does with what it
        reads; complete messages go to the callback. */
    void assemble (const juce::uint8* bytes, int count);

    void run() override;

private:
    void writePending();     // outgoingLock held
    bool writeAll (const juce::uint8* data, size_t size);   // outgoingLock held
    void markFailed (const juce::String& why);

    std::unique_ptr<serial::Serial> port;
    VYXMidiInputCallback callback;
    juce::String portName;
    int baudRate;
    int timeoutMs = portTimeoutMs;
    juce::HeapBlock<juce::uint8> readBuffer;
    juce::HeapBlock<juce::uint8> assembly;
    int assemblyLength = 0;
    int assemblyState = -1;   // -1 idle, 0 assembling, 1 complete

    juce::CriticalSection outgoingLock;   // guards outgoing, and the port's lifetime for writers
    juce::MidiBuffer outgoing;

    juce::CriticalSection runEndedLock;   // the thread's last act; taken again once it has ended

    juce::CriticalSection failureLock;
    juce::String failure;   // guarded by failureLock

    std::atomic<bool> portOpen { false };
    std::atomic<bool> failed { false };
    std::atomic<bool> triedToOpen { false };
    std::atomic<int> stalledWrites { 0 };

    JUCE_DECLARE_NON_COPYABLE (CommPortThread)
};
