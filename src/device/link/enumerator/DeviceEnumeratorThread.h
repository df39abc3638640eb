#pragma once

#include "device/link/enumerator/FoundDevice.h"
#include "device/link/transport/MidiPortHolder.h"
#include "device/link/transport/SysExTransaction.h"

#include <juce_core/juce_core.h>

#include <vector>

class MidiProcessing;

/**
    The probe thread of the available-devices dialog: finds units on the
    computer's port pairs, or pings one pair so that the user can watch the
    unit's MIDI IN indicator.

    Mode 2 (scan) takes copies of the transport's input and output lists and
    tries every MIDI input with every MIDI output that the two filters let
    through (a filter occurs in the port's name or identifier; an empty one
    lets every port through), and every serial port as its own input and
    output: it opens the pair by index, sends the model query to any model
    (1,000 ms), and where a unit answers with success it makes that model the
    link's current one, asks for the version (3,000 ms) and the unit's name,
    and lists the unit with both ports. The filters are the configured port
    names, which pick the unit's MIDI ports out by the name the unit gives
    them; a serial port is named by its path and says nothing of what is on
    it, so every one is tried whatever the filters say. A serial port serves
    as input and output at once: a pair of two different serial ports, or of
    a serial and a MIDI port, would talk to only one of them and is not
    tried. A pair that cannot be opened is passed over. Progress is the
    number of pairs counted over inputs x outputs.

    Mode 1 (test) opens the two ports named by the filters and sends the
    model query three times, 500 ms apart, counting the answers and keeping
    the model of the last (getTestResult, once the thread has ended).

    Every request is one SysExTransaction queued on the transport and looked
    at in 100 ms steps. Asked to stop (requestStop), the thread hands back
    its pending request (takes it out of the queue, or flags it and asks the
    transport to purge it when the transport holds it), waits for that
    request to end, stops the transport and closes the ports, and ends: so
    once it has ended nothing of it reaches the unit any more. Every wait
    checks threadShouldExit(); the thread is never killed.

    Owned by the dialog, which starts it, reads its progress on the message
    thread while it runs and its found devices once it has ended. The
    dialog must have taken the ports away from normal communication first:
    while it runs, only this thread opens ports and starts the transport.
*/
class DeviceEnumeratorThread : public juce::Thread
{
public:
    enum Mode
    {
        testMode = 1,
        scanMode = 2
    };

    static constexpr int checkStepMs = 100;        // how often a pending request is looked at
    static constexpr int testProbeCount = 3;
    static constexpr int testProbeGapMs = 500;
    static constexpr int versionTimeoutMs = 3000;
    static constexpr int serialOpenWaitMs = 1000;

    /** The transport may be null (nothing is then probed). */
    explicit DeviceEnumeratorThread (MidiProcessing* link);
    ~DeviceEnumeratorThread() override;

    /** False while the thread runs; otherwise stores the three, empties the
        found list and starts the thread. */
    bool start (int mode, const juce::String& inputFilter, const juce::String& outputFilter);

    /** False while the thread runs; otherwise appends copies of the found devices. */
    bool copyFoundDevices (std::vector<FoundDevice>& out) const;

    /** What a test found: the answers of its model queries and the model
        byte of the last one; false while the thread runs. */
    struct TestResult
    {
        bool portsOpened = false;
        int answers = 0;
        juce::uint8 model = 0;
    };
    bool getTestResult (TestResult& out) const;

    /** The progress (0..1) while the thread runs, else 0. Any thread. */
    double getProgress() const;

    int getMode() const noexcept { return mode; }

    /** Asks the thread to stop; it returns at once. Any thread. */
    void requestStop();

    /** Whether the filter lets the port through. */
    static bool passesFilter (const juce::String& filter, const PortEntry& port);

    /** Whether a scan tries the pair: two MIDI ports that the filters let
        through, or one serial port as both, whatever the filters. */
    static bool isPairProbed (const juce::String& inputFilter, const juce::String& outputFilter,
                              const PortEntry& input, const PortEntry& output);

protected:
    /** Asks the unit (model byte given) for its name; called on the thread
        after the version reply. The base leaves the name empty. */
    virtual void queryUnitName (juce::uint8 model, juce::String& name);

    /** Queues the transaction and waits for it to end, handing it back
        when the thread is asked to stop. Returns its final state; a request
        for a transport that does not run is not queued (timed out). The
        thread's own use only. */
    SysExTransactionState sendAndWait (const SysExTransactionPtr& transaction);

    /** Asks to stop and waits, without a limit, until the thread has ended;
        the most derived destructor calls it before its members go. */
    void stopAndWaitForEnd();

    MidiProcessing* getLink() const noexcept { return link; }

private:
    void run() override;
    void runTest();
    void runScan();
    bool openPair (int inputIndex, int outputIndex, const PortEntry& input, const PortEntry& output);
    bool waitForSerialPort();
    bool probeModel (juce::uint8& model);
    bool queryVersion (juce::uint8 model, DeviceInfo& info);
    void pause (int ms);
    void setProgress (double value);

    MidiProcessing* const link;

    // Written before the thread starts, read by it.
    int mode = scanMode;
    juce::String inputFilter, outputFilter;

    mutable juce::CriticalSection foundLock;
    std::vector<FoundDevice> found;
    TestResult testResult;   // under foundLock

    mutable juce::CriticalSection progressLock;
    double progress = 0.0;

    JUCE_DECLARE_NON_COPYABLE (DeviceEnumeratorThread)
};
