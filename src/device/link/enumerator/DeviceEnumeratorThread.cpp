/*
 * Runs a port scan or a single-pair test on its own thread. start stores the settings and launches
 * run, which picks runTest or runScan and closes the ports afterwards. Both send their queries
 * through sendAndWait, which turns the transport's asynchronous transactions into a blocking call
 * that still reacts to a stop request. Results gather under foundLock and are handed out once the
 * thread has ended, while progress has its own lock and can be read during the run.
 */
#include "device/link/enumerator/DeviceEnumeratorThread.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/MidiProcessing.h"
#include "platform/Clock.h"
#include "platform/WorkerOwner.h"

// The transport is borrowed, not owned, so it must outlive the thread.
DeviceEnumeratorThread::DeviceEnumeratorThread (MidiProcessing* transport)
    : juce::Thread ("DeviceEnumeratorThread"), link (transport)
{
}

DeviceEnumeratorThread::~DeviceEnumeratorThread()
{
    // Here a derived part is already destroyed, so a class that overrides queryUnitName has to
    // stop the thread in its own destructor, before the thread can call into it.
    stopAndWaitForEnd();
}

bool DeviceEnumeratorThread::start (int newMode, const juce::String& newInputFilter, const juce::String& newOutputFilter)
{
    // The running thread reads mode and the filters without a lock, so they may change only while
    // it is stopped.
    if (isThreadRunning())
        return false;

    mode = newMode;
    inputFilter = newInputFilter;
    outputFilter = newOutputFilter;
    {
        const juce::ScopedLock sl (foundLock);
        found.clear();
        testResult = {};
    }
    // Reset before the launch, so that a reader never sees the previous run's value as the new
    // one's.
    setProgress (0.0);
    return startThread();
}

bool DeviceEnumeratorThread::copyFoundDevices (std::vector<FoundDevice>& out) const
{
    if (isThreadRunning())
        return false;
    const juce::ScopedLock sl (foundLock);
    // Appends, so entries the caller already holds stay in front.
    out.insert (out.end(), found.begin(), found.end());
    return true;
}

double DeviceEnumeratorThread::getProgress() const
{
    if (! isThreadRunning())
        return 0.0;
    const juce::ScopedLock sl (progressLock);
    return progress;
}

void DeviceEnumeratorThread::setProgress (double value)
{
    const juce::ScopedLock sl (progressLock);
    progress = value;
}

void DeviceEnumeratorThread::requestStop()
{
    // The flag is raised before the wake-up, so a thread woken from its wait finds it set.
    signalThreadShouldExit();
    notify();
}

void DeviceEnumeratorThread::stopAndWaitForEnd()
{
    // Each wait of the thread is a short step and a request in flight ends
    // by its own time-out, so this ends; it must not be killed half-way
    // through a port operation.
    platform::stopWorker (*this, "DeviceEnumeratorThread", checkStepMs, [this] { requestStop(); });
}

bool DeviceEnumeratorThread::passesFilter (const juce::String& filter, const PortEntry& port)
{
    // The match is case-sensitive, and either the name or the identifier is enough.
    return filter.isEmpty() || port.name.contains (filter) || port.identifier.contains (filter);
}

bool DeviceEnumeratorThread::isPairProbed (const juce::String& inputFilter, const juce::String& outputFilter,
                                           const PortEntry& input, const PortEntry& output)
{
    if (input.kind == PORT_KIND_SERIAL || output.kind == PORT_KIND_SERIAL)
        return input == output;
    return passesFilter (inputFilter, input) && passesFilter (outputFilter, output);
}

void DeviceEnumeratorThread::queryUnitName (juce::uint8, juce::String& name)
{
    name.clear();
}

//==============================================================================
SysExTransactionState DeviceEnumeratorThread::sendAndWait (const SysExTransactionPtr& handle)
{
    // A request queued on a stopped transport is never answered.
    if (link == nullptr || ! link->isThreadRunning())
        return SYSEX_TIMED_OUT;

    auto& transaction = *handle;
    link->queueTransaction (handle);
    bool handedBack = false;

    for (;;)
    {
        // The state is looked at first on each pass, so a request that has already ended keeps its
        // result even if a stop arrives together with it. This is also the loop's one way out, so
        // the caller gets a state other than pending.
        const auto state = transaction.getState();
        if (state != SYSEX_PENDING)
            return state;

        if (! link->isThreadRunning())
        {
            // The transport went (its port failed): nothing will end the
            // request any more, so it is taken out here.
            link->removeTransaction (&transaction);
            continue;
        }

        if (threadShouldExit() && ! handedBack)
        {
            // Set once, so the request is handed back a single time; later passes just wait for it
            // to end.
            handedBack = true;
            if (! link->removeTransaction (&transaction))
            {
                // The request was no longer in the queue to be taken out. The flag has to be set
                // before the purge, which looks for cancelled requests.
                transaction.requestCancel();
                link->purgeCancelledTransactions();
            }
            continue;
        }

        // The short limit makes the loop notice a stop request or a stopped transport even if the
        // request itself never changes.
        transaction.waitForChange (checkStepMs);
    }
}

void DeviceEnumeratorThread::pause (int ms)
{
    const auto start = platform::getMillisecondCounter();
    for (;;)
    {
        if (threadShouldExit())
            return;
        // Measured from the start on each pass, because a notify can end a wait early.
        const auto elapsed = (int) (platform::getMillisecondCounter() - start);
        if (elapsed >= ms)
            return;
        // The step is cut to what is left: for 500 ms with 430 elapsed it is 70. It is above zero
        // here, which matters because a negative time-out would make the wait endless.
        wait (juce::jmin (checkStepMs, ms - elapsed));
    }
}

bool DeviceEnumeratorThread::probeModel (juce::uint8& model)
{
    // Each query gets a fresh transaction. The result is true only if it completed, holds a first
    // reply and that reply can be read as a model.
    const auto probe = std::make_shared<SysExTransaction> (sysExProbeTimeoutMs);
    if (! buildModelQuery (&probe->request))
        return false;
    if (sendAndWait (probe) != SYSEX_COMPLETE)
        return false;
    juce::MidiMessage reply;
    return probe->getReply (0, reply) && readModelReply (reply, model);
}

bool DeviceEnumeratorThread::queryVersion (juce::uint8 model, DeviceInfo& info)
{
    const auto query = std::make_shared<SysExTransaction> (versionTimeoutMs);
    if (! buildVersionQuery (&query->request, model))
        return false;
    if (sendAndWait (query) != SYSEX_COMPLETE)
        return false;
    juce::MidiMessage reply;
    return query->getReply (0, reply) && parseVersionReply (reply, info);
}

bool DeviceEnumeratorThread::waitForSerialPort()
{
    auto& ports = link->getPorts();
    // MIDI ports need no waiting and pass at once. A serial port gets up to ten steps of 100 ms,
    // ending early if its opening fails.
    if (ports.getOpenInputEntry().kind != PORT_KIND_SERIAL)
        return true;
    for (int waited = 0; waited < serialOpenWaitMs && ! threadShouldExit(); waited += checkStepMs)
    {
        if (ports.waitForSerialOpen (checkStepMs))
            return true;
        if (! ports.isSerialOpen())
            return false;   // the port could not be opened
    }
    return false;
}

//==============================================================================
void DeviceEnumeratorThread::run()
{
    if (link != nullptr)
    {
        // A mode other than these two probes nothing, but the ports are still closed.
        if (mode == testMode)
            runTest();
        else if (mode == scanMode)
            runScan();
        // Placed after both modes so that their early returns also end with closed ports; a scan
        // leaves its last pair open for this call.
        link->closePorts();
    }
}

void DeviceEnumeratorThread::runTest()
{
    if (! link->openPorts (inputFilter, outputFilter, true))
        return;
    if (! waitForSerialPort())
        return;
    {
        const juce::ScopedLock sl (foundLock);
        // Set only once the ports are usable, so a result with no answers can be told apart from
        // ports that did not open.
        testResult.portsOpened = true;
    }

    for (int i = 0; i < testProbeCount && ! threadShouldExit(); ++i)
    {
        juce::uint8 model = 0;
        if (probeModel (model))
        {
            // The lock is taken after the probe has returned and is not held while waiting for the
            // unit.
            const juce::ScopedLock sl (foundLock);
            ++testResult.answers;
            testResult.model = model;
        }
        // Returns at once when a stop is requested. The gap also follows the last probe, so the
        // thread ends a little after the final answer.
        pause (testProbeGapMs);
    }
}

bool DeviceEnumeratorThread::getTestResult (TestResult& out) const
{
    if (isThreadRunning())
        return false;
    const juce::ScopedLock sl (foundLock);
    out = testResult;
    return true;
}

bool DeviceEnumeratorThread::openPair (int inputIndex, int outputIndex, const PortEntry& input, const PortEntry& output)
{
    auto& ports = link->getPorts();
    // Releases the pair of the previous attempt, which runScan leaves open whether or not a unit
    // answered.
    link->closePorts();
    if (! ports.openInput (inputIndex))
        return false;
    if (! ports.openOutput (outputIndex))
    {
        link->closePorts();
        return false;
    }

    // A serial port is input and output at once: opening another one as the
    // output closes the input, so the ports now open must be the pair asked for.
    const bool isThePair = ports.getOpenInputEntry() == input && ports.getOpenOutputEntry() == output;
    const bool serialReady = waitForSerialPort();
    // The order matters: processing starts only when the right pair is open and a serial port is
    // ready. On any failure the ports are closed, so no half-open pair stays behind.
    if (! isThePair || ! serialReady || ! link->startProcessing (true, true))
    {
        link->closePorts();
        return false;
    }
    return true;
}

void DeviceEnumeratorThread::runScan()
{
    // The loops use these copies, while openPair opens by index. Its comparison with the copied
    // entries rejects a pair whose index has come to mean another port.
    const auto inputs = link->getPorts().getInputList();
    const auto outputs = link->getPorts().getOutputList();
    setProgress (0.0);

    // Zero if either list is empty, but the division below is then never reached.
    const int pairs = inputs.size() * outputs.size();
    int counted = 0;

    for (int i = 0; i < inputs.size() && ! threadShouldExit(); ++i)
    {
        const auto& input = inputs.getReference (i);
        // Rejects a filtered MIDI input before its outputs are tried. Serial inputs pass here,
        // since isPairProbed judges them by identity with the output.
        if (input.kind != PORT_KIND_SERIAL && ! passesFilter (inputFilter, input))
            continue;

        for (int j = 0; j < outputs.size() && ! threadShouldExit(); ++j)
        {
            // Counted before the checks, so pairs passed over in this loop move the progress too.
            // With 2 inputs and 3 outputs the second pair shows 2 / 6.
            ++counted;
            setProgress ((double) counted / (double) pairs);
            const auto& output = outputs.getReference (j);
            if (! isPairProbed (inputFilter, outputFilter, input, output))
                continue;

            if (! openPair (i, j, input, output))
                continue;

            juce::uint8 model = 0;
            if (! probeModel (model))
                continue;

            DeviceInfo info;
            // A unit is listed only after both replies, and not if a stop came in during the
            // version query.
            if (! queryVersion (model, info) || threadShouldExit())
                continue;

            FoundDevice device;
            device.info = info;
            // Called before the lock is taken, because an override may wait for the unit and would
            // otherwise hold up readers of the list.
            queryUnitName (model, device.name);
            device.inputName = input.name;
            device.inputIndex = i;
            device.outputName = output.name;
            device.outputIndex = j;

            const juce::ScopedLock sl (foundLock);
            found.push_back (device);
        }
    }
}
