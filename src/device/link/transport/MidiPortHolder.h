#pragma once

#include "device/link/transport/CommPortThread.h"
#include "device/link/transport/VYXMidiInputCallback.h"
#include "platform/WorkerOwner.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <memory>
#include <utility>

/** The kind of a port entry. */
enum PortKind : juce::int32
{
    PORT_KIND_MIDI = 0,
    PORT_KIND_SERIAL = 1
};

/** One entry of a port list. For a MIDI port the name and description are
    both the device name and the identifier is JUCE's device identifier; for
    a serial port the name is the path, the description the library's (or
    the path when it has none) and the identifier the hardware id. */
struct PortEntry
{
    juce::String name;
    juce::String description;
    juce::String identifier;
    juce::int32 kind = PORT_KIND_MIDI;

    bool operator== (const PortEntry& other) const noexcept
    {
        return name == other.name && description == other.description && identifier == other.identifier
               && kind == other.kind;
    }
};

/** Reads what a carrier of ours received, on the carrier's own thread. */
class CarrierReader
{
public:
    /** A message has just gone to the received buffer; mayWait says whether
        the reader may wait for a lock to read it. */
    virtual void takeOnCarrier (bool mayWait) = 0;

protected:
    ~CarrierReader() = default;
};

/**
    The record of open ports: the open MIDI input and output, or one serial
    port that serves as both, the lists of available ports, and the buffer of
    received messages the engine takes from.

    Owned by MidiProcessing. Opening, closing and listing happen on the
    message thread; sending, taking received messages and the presence check
    on the engine's thread; addReceived on JUCE's MIDI input thread or the
    serial thread. Locks: the port lock (input, output, serial and every
    send), the receive lock, one lock per open entry and one per list. Orders:
    list lock then port lock; port lock then an entry lock; port lock then the
    serial thread's outgoing lock.

    Names are compared case-sensitively. An empty name never opens a port,
    and a serial entry is opened by name only when its path matches exactly
    (contains matching would let /dev/ttyUSB1 open /dev/ttyUSB10).
*/
class MidiPortHolder
{
public:
    MidiPortHolder();
    ~MidiPortHolder();

    bool openInput (int index);
    bool openOutput (int index);
    bool openInputByName (const juce::String& name, bool exact);
    bool openOutputByName (const juce::String& name, bool exact);
    bool openByIdentifier (bool isInput, const juce::String& identifier);

    /** True when something was open. Closing either side of a serial port
        closes both. */
    bool closeInput();
    bool closeOutput();

    /** Appends a received message and wakes the engine. Any thread. */
    bool addReceived (const juce::MidiMessage& message);
    /** Appends a message the serial carrier received and hands it to the
        carrier reader on the serial thread (else wakes the engine). */
    bool addReceivedOnCarrier (const juce::MidiMessage& message);

    /** Whether a send would have to wait for the port lock; tried, never
        waited for. For a caller that must not wait on a close. */
    bool tryLockPorts() const;
    void unlockPorts() const;
    /** Moves every received message into out. */
    bool takeReceived (juce::MidiBuffer& out);

    /** Sends on the open MIDI output, or queues on the serial port; false when
        neither exists. Engine thread. */
    bool sendMessage (const juce::MidiMessage& message);

    /** The open input (output) entry's first or second string; false when no
        such port is open. */
    bool getInputName (bool firstString, juce::String& out) const;
    bool getOutputName (bool firstString, juce::String& out) const;

    /** The open entries (empty, kind 0, when nothing is open). */
    PortEntry getOpenInputEntry() const;
    PortEntry getOpenOutputEntry() const;

    /** True when a MIDI input (output) is open, or a serial port that has not
        failed. */
    bool hasOpenInput() const;
    bool hasOpenOutput() const;
    bool isSerialOpen() const;

    juce::Array<PortEntry> getInputList() const;
    juce::Array<PortEntry> getOutputList() const;
    bool inputListContains (const juce::String& name) const;
    bool outputListContains (const juce::String& name) const;
    void setInputList (const juce::Array<PortEntry>& entries);
    void setOutputList (const juce::Array<PortEntry>& entries);

    int getBaudRate() const noexcept { return baudRate; }

    /** The thread woken by every received message (the engine's); null for none. */
    void setWakeUpThread (juce::Thread* thread) noexcept { engine.store (thread); }
    /** The reader of what the serial carrier receives, on its thread; null for none. */
    void setCarrierReader (CarrierReader* reader) noexcept { carrierReader.store (reader); }

    /** Waits at most timeoutMs for an open serial port to finish opening;
        true when it is open. For callers that need to know at once. */
    bool waitForSerialOpen (int timeoutMs) const;

    /** Why the last serial port given up on failed (the open one's, when it
        has), and how many have failed since the holder was made. */
    juce::String getLastSerialFailure() const;
    int getSerialFailureCount() const;

private:
    bool openEntry (bool isInput, const PortEntry& entry);
    bool openByName (bool isInput, const juce::String& name, bool exact);
    void closeSerialLocked();   // portLock held

    mutable juce::CriticalSection portLock;
    std::unique_ptr<juce::MidiInput> input;
    std::unique_ptr<juce::MidiOutput> output;
    CommPortThread* serial = nullptr;   // held by serialCarriers
    juce::String lastSerialFailure;      // portLock held
    int serialFailures = 0;              // portLock held
    const int baudRate = 9600;
    VYXMidiInputCallback callback;

    juce::CriticalSection receiveLock;
    juce::MidiBuffer received;

    std::atomic<juce::Thread*> engine { nullptr };
    std::atomic<CarrierReader*> carrierReader { nullptr };

    mutable juce::CriticalSection openInputLock;
    PortEntry openInputEntry;
    mutable juce::CriticalSection openOutputLock;
    PortEntry openOutputEntry;

    mutable juce::CriticalSection inputListLock;
    juce::Array<PortEntry> inputList;
    mutable juce::CriticalSection outputListLock;
    juce::Array<PortEntry> outputList;

    // Last, so that a carrier still ending is waited for before the buffers
    // and locks it hands its messages to go. One that has not ended within
    // its stop's wait (a write stalled on a port that takes nothing, which
    // its own time-outs bound) is kept, asked again at the next open or
    // close, and never killed.
    platform::WorkerOwner serialCarriers { "The serial carrier", 1000 };

    JUCE_DECLARE_NON_COPYABLE (MidiPortHolder)
};
