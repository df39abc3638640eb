#include "device/link/transport/MidiProcessing.h"

#include "device/link/transport/ReplyMatchers.h"
#include "platform/Clock.h"
#include "platform/SerialPortList.h"
#include "platform/WorkerOwner.h"

namespace
{
constexpr int idleWaitMs = 50;
constexpr int idleNothingDueMs = 1000;
constexpr juce::uint32 deviceCheckPeriodMs = 1000;
constexpr juce::uint32 fullScanPeriodMs = 30000;
constexpr juce::uint32 serialScanPeriodMs = 2000;
constexpr int stopWaitMs = 5000;
constexpr int firstScanCheckMs = 100;
constexpr int scanCheckSerialMs = 500;
constexpr int scanCheckIdleMs = 1000;

juce::uint32 elapsedSince (juce::uint32 then, juce::uint32 now) noexcept
{
    const auto difference = (juce::int32) (now - then);
    return difference < 0 ? (juce::uint32) (-(juce::int64) difference) : (juce::uint32) difference;
}

juce::CriticalSection& instanceLock()
{
    static juce::CriticalSection lock;
    return lock;
}
MidiProcessing* instance = nullptr;
bool instanceCreating = false;
bool instanceDestroyed = false;

/** Whether the system's MIDI ports can be listed. On Linux they come from the
    ALSA sequencer, and opening it where its device does not exist prints two
    errors on the terminal on every scan: such a system has no MIDI ports. */
bool systemMidiPortsExist()
{
#if JUCE_LINUX
    return juce::File ("/dev/snd/seq").exists();
#else
    return true;
#endif
}
} // namespace

MidiProcessing::MidiProcessing() : juce::Thread ("MidiProcessing")
{
    ports.setWakeUpThread (this);
    ports.setCarrierReader (this);
    multiMessageSender.setMidiProcessing (this);
    multiMessageSender.enableFastMode();
    {
        const juce::ScopedLock sl (rescanLock);
        listPorts (false, true);
    }
    startTimer (firstScanCheckMs);
}

MidiProcessing::~MidiProcessing()
{
    stopTimer();
    ports.setWakeUpThread (nullptr);
    ports.setCarrierReader (nullptr);
    stop();
    const juce::ScopedLock sl (instanceLock());
    if (instance == this)
        instance = nullptr;
}

MidiProcessing* MidiProcessing::getInstance()
{
    const juce::ScopedLock sl (instanceLock());
    if (instanceDestroyed || instanceCreating)
        return nullptr;
    if (instance == nullptr)
    {
        instanceCreating = true;
        instance = new MidiProcessing();
        instanceCreating = false;
    }
    return instance;
}

void MidiProcessing::deleteInstance()
{
    MidiProcessing* doomed = nullptr;
    {
        const juce::ScopedLock sl (instanceLock());
        doomed = instance;
        instance = nullptr;
        instanceDestroyed = true;
    }
    delete doomed;
}

//==============================================================================
bool MidiProcessing::queueTransaction (SysExTransactionPtr transaction)
{
    return enqueue (std::move (transaction), false);
}

bool MidiProcessing::queueEdit (SysExTransactionPtr transaction)
{
    return enqueue (std::move (transaction), true);
}

bool MidiProcessing::enqueue (SysExTransactionPtr transaction, bool aheadOfPollReads)
{
    if (transaction == nullptr)
        return false;

    const bool isPausedNow = isPaused();
    {
        const juce::ScopedLock sl (queueLock);
        if (isPausedNow)
            transaction->requestCancel();
        transaction->setInQueue (true);
        transaction->setState (SYSEX_PENDING);
        int at = queue.size();
        while (aheadOfPollReads && at > 0 && queue.getUnchecked (at - 1)->isPollRead())
            --at;
        queue.insert (at, std::move (transaction));
    }
    notify();
    return true;
}

bool MidiProcessing::removeTransaction (SysExTransaction* transaction)
{
    if (transaction == nullptr || isThreadRunning())
        return false;

    // The engine's handles are dropped only after the last write: the
    // caller's pointer may be all that is left of it otherwise.
    SysExTransactionPtr released;
    const juce::ScopedLock sl (queueLock);
    queue.removeIf ([&] (const SysExTransactionPtr& queued)
                    {
                        if (queued.get() != transaction)
                            return false;
                        released = queued;
                        return true;
                    });
    if (current.get() == transaction)
        released = std::move (current);
    transaction->setState (SYSEX_CANCELLED);
    transaction->setInQueue (false);
    return true;
}

void MidiProcessing::cancelTransactions (const juce::Array<SysExTransactionPtr>& transactions)
{
    const juce::ScopedLock sl (queueLock);
    for (const auto& t : transactions)
        if (t != nullptr && t != current)
            t->requestCancel();
}

void MidiProcessing::purgeCancelledTransactions()
{
    {
        const juce::ScopedLock sl (purgeLock);
        purgeRequested = true;
    }
    notify();
}

int MidiProcessing::getQueueLength() const
{
    const juce::ScopedLock sl (queueLock);
    return queue.size();
}

bool MidiProcessing::getAwaitedReply (juce::uint32& lastActivity, juce::uint32& timeoutMs) const
{
    SysExTransactionPtr inFlight;
    {
        const juce::ScopedLock sl (queueLock);
        inFlight = current;
    }
    if (inFlight == nullptr || inFlight->getRawState() != SYSEX_PENDING)
        return false;
    lastActivity = inFlight->getLastActivityTime();
    timeoutMs = inFlight->getTimeout();
    return lastActivity != 0;
}

void MidiProcessing::setTransactionDoneCallback (std::function<void()> callback)
{
    const juce::ScopedLock sl (doneCallbackLock);
    hasDoneCallback = callback != nullptr;
    doneCallback = std::move (callback);
}

bool MidiProcessing::doneCallsMatter() const
{
    // The sender is told only while it runs; without a callback that is all a done call does.
    return hasDoneCallback.load() || multiMessageSender.isRunning();
}

void MidiProcessing::notifyTransactionDone()
{
    multiMessageSender.notifyTransactionDone();

    std::function<void()> callback;
    {
        const juce::ScopedLock sl (doneCallbackLock);
        callback = doneCallback;
    }
    if (callback)
        callback();
}

//==============================================================================
bool MidiProcessing::startProcessing (bool inputOpened, bool outputOpened)
{
    if (! inputOpened && ! outputOpened)
    {
        usePorts = false;
        {
            const juce::ScopedLock sl (openFlagsLock);
            inputOpen = outputOpen = true;
        }
        startThread();
        return true;
    }

    const bool inputReady = inputOpened && ports.hasOpenInput();
    const bool outputReady = outputOpened && ports.hasOpenOutput();
    if (! inputReady && ! outputReady)
        return false;

    {
        const juce::ScopedLock sl (startNamesLock);
        startInputName = inputReady ? ports.getOpenInputEntry().name : juce::String();
        startOutputName = outputReady ? ports.getOpenOutputEntry().name : juce::String();
    }
    usePorts = true;
    {
        const juce::ScopedLock sl (openFlagsLock);
        inputOpen = inputReady;
        outputOpen = outputReady;
    }
    if (! isThreadRunning())
        startThread();
    return true;
}

void MidiProcessing::stop()
{
    // The engine must never wait for itself: from its own thread (a close
    // reached from inside its loop) it is only told to exit.
    if (juce::Thread::getCurrentThreadId() != getThreadId())
    {
        // Never killed: the loop looks at the exit flag at least every 50 ms,
        // and a thread ended mid-way could hold a lock or a transaction.
        platform::stopWorker (*this, "The MIDI processing thread", stopWaitMs);
        const juce::ScopedLock sl (runEndedLock);
    }
    else
    {
        signalThreadShouldExit();
        notify();
    }

    {
        const juce::ScopedLock sl (openFlagsLock);
        inputOpen = outputOpen = false;
    }
    usePorts = true;
}

bool MidiProcessing::openPorts (const juce::String& inputName, const juce::String& outputName, bool exact)
{
    if (! ports.openInputByName (inputName, exact))
        return false;
    if (ports.openOutputByName (outputName, exact))
    {
        startProcessing (true, true);
        return true;
    }
    closePorts();
    return false;
}

bool MidiProcessing::closePorts()
{
    stop();
    const bool inputClosed = ports.closeInput();
    const bool outputClosed = ports.closeOutput();
    return inputClosed || outputClosed;
}

//==============================================================================
void MidiProcessing::clearPauseState()
{
    const juce::ScopedLock sl (pauseLock);
    paused = false;
    pausedKind = PORT_KIND_MIDI;
    pausedInputName.clear();
    pausedOutputName.clear();
}

void MidiProcessing::setPaused (bool pause)
{
    bool resumeFailed = false;
    {
        const juce::ScopedLock sl (pauseLock);

        // Queued work is marked before the ports close: once the output is
        // gone the engine would otherwise take the next one and end it timed
        // out instead of cancelled.
        if (pause)
        {
            const juce::ScopedLock ql (queueLock);
            for (const auto& t : queue)
                t->requestCancel();
        }

        if (pause != paused)
        {
            if (pause)
            {
                pausedKind = ports.hasOpenInput() ? ports.getOpenInputEntry().kind : (juce::int32) PORT_KIND_MIDI;
                if (pausedKind == PORT_KIND_SERIAL)
                {
                    // A serial port is released for the pause so another program may use it.
                    pausedInputName = ports.getOpenInputEntry().name;
                    pausedOutputName = ports.getOpenOutputEntry().name;
                    ports.closeInput();
                    ports.closeOutput();
                }
            }
            else if (pausedKind == PORT_KIND_SERIAL)
            {
                const bool inputBack = pausedInputName.isEmpty() || ports.openInputByName (pausedInputName, false);
                const bool outputBack = inputBack
                                        && (pausedOutputName.isEmpty() || ports.openOutputByName (pausedOutputName, false));
                resumeFailed = ! (inputBack && outputBack);
            }

            paused = pause;
            if (! pause)
            {
                pausedKind = PORT_KIND_MIDI;
                pausedInputName.clear();
                pausedOutputName.clear();
            }
        }
    }

    // Outside the pause lock: closing stops the engine, whose exit takes it.
    if (resumeFailed)
    {
        closePorts();
        clearPauseState();
    }
    notify();
}

bool MidiProcessing::isPaused() const
{
    const juce::ScopedLock sl (pauseLock);
    return paused;
}

bool MidiProcessing::isPausedWithDeviceLocked() const { return paused && pausedKind == PORT_KIND_SERIAL; }

bool MidiProcessing::isPausedWithDevice() const
{
    const juce::ScopedLock sl (pauseLock);
    return isPausedWithDeviceLocked();
}

bool MidiProcessing::isConnected() const
{
    if (isPausedWithDevice())
        return true;
    const juce::ScopedLock sl (openFlagsLock);
    return inputOpen && outputOpen;
}

bool MidiProcessing::isInputOpen() const
{
    if (isPausedWithDevice())
        return true;
    const juce::ScopedLock sl (openFlagsLock);
    return inputOpen;
}

bool MidiProcessing::isOutputOpen() const
{
    if (isPausedWithDevice())
        return true;
    const juce::ScopedLock sl (openFlagsLock);
    return outputOpen;
}

bool MidiProcessing::getInputPortName (bool firstString, juce::String& out) const
{
    {
        const juce::ScopedLock sl (pauseLock);
        if (isPausedWithDeviceLocked())
        {
            out = pausedInputName;
            return true;
        }
    }
    return ports.getInputName (firstString, out);
}

bool MidiProcessing::getOutputPortName (bool firstString, juce::String& out) const
{
    {
        const juce::ScopedLock sl (pauseLock);
        if (isPausedWithDeviceLocked())
        {
            out = pausedOutputName;
            return true;
        }
    }
    return ports.getOutputName (firstString, out);
}

//==============================================================================
void MidiProcessing::rescanDevices()
{
    const juce::ScopedLock sl (rescanLock);
    lastScanTime = platform::getMillisecondCounter();
    rescanRequested = false;
    listPorts (serialPortsEnabled, true);
}

void MidiProcessing::setSerialPortsEnabled (bool enabled)
{
    const juce::ScopedLock sl (rescanLock);
    if (serialPortsEnabled == enabled)
        return;
    serialPortsEnabled = enabled;
    rescanRequested = true;
    lastScanTime = 0;
    startTimer (firstScanCheckMs);
}

bool MidiProcessing::areSerialPortsEnabled() const
{
    const juce::ScopedLock sl (rescanLock);
    return serialPortsEnabled;
}

void MidiProcessing::listPorts (bool includeSerial, bool full)
{
    const juce::ScopedLock sl (rescanLock);
    if (full)
    {
        midiInputEntries.clear();
        midiOutputEntries.clear();
        if (systemMidiPortsExist())
        {
            for (const auto& device : juce::MidiInput::getAvailableDevices())
                midiInputEntries.add ({ device.name, device.name, device.identifier, PORT_KIND_MIDI });
            for (const auto& device : juce::MidiOutput::getAvailableDevices())
                midiOutputEntries.add ({ device.name, device.name, device.identifier, PORT_KIND_MIDI });
        }
        lastFullScanTime = platform::getMillisecondCounter();
    }

    auto inputs = midiInputEntries;
    auto outputs = midiOutputEntries;
    if (includeSerial)
    {
        for (const auto& port : platform::SerialPortList::list())
        {
            const bool noDescription = port.description.isEmpty() || port.description == "n/a";
            const PortEntry entry { port.port, noDescription ? port.port : port.description, port.hardwareId,
                                    PORT_KIND_SERIAL };
            inputs.add (entry);
            outputs.add (entry);
        }
    }
    ports.setInputList (inputs);
    ports.setOutputList (outputs);
}

void MidiProcessing::timerCallback()
{
    const juce::ScopedLock sl (rescanLock);
    const auto now = platform::getMillisecondCounter();
    scanDueTimes (now);

    // Woken only as often as a listing may be due: every half second with
    // serial ports (listed every 2 s), else once a second for the 30 s
    // listing; a rescan asked for restarts the timer at its short period.
    const int next = (serialPortsEnabled || rescanRequested) ? scanCheckSerialMs : scanCheckIdleMs;
    if (getTimerInterval() != next)
        startTimer (next);
}

void MidiProcessing::scanDueTimes (juce::uint32 now)
{
    if (elapsedSince (lastFullScanTime, now) > fullScanPeriodMs)
    {
        lastScanTime = now;
        rescanRequested = false;
        listPorts (serialPortsEnabled, true);
    }
    else if (elapsedSince (lastScanTime, now) > serialScanPeriodMs && (serialPortsEnabled || rescanRequested))
    {
        lastScanTime = now;
        rescanRequested = false;
        listPorts (serialPortsEnabled, false);
    }
}

//==============================================================================
void MidiProcessing::takeOutbound (juce::MidiBuffer& out)
{
    const juce::ScopedLock sl (outboundLock);
    out.addEvents (outboundBuffer, 0, -1, 0);
    outboundBuffer.clear();
}

bool MidiProcessing::waitForOutbound (int timeoutMs)
{
    return outboundReady.wait ((double) timeoutMs);
}

void MidiProcessing::addInbound (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (inboundLock);
        inboundBuffer.addEvent (message, 0);
    }
    // A port-less carrier is waited for by nobody, so it may wait for the
    // engine's pass to end.
    takeOnCarrier (true);
}

bool MidiProcessing::waitForSettledLink (int timeoutMs)
{
    // Real time, whatever clock the link runs on: the carrier's clock stands
    // while it waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    const auto left = [&] {
        return (int) std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
    };
    for (;;)
    {
        // An engine that does not run sends nothing.
        if (! isThreadRunning())
            return true;
        if (left() <= 0)
            return false;
        // A pass under way now may have looked before the call: the next one
        // begins after it.
        juce::uint32 begun = 0;
        {
            const juce::ScopedLock sl (passLock);
            begun = passesBegun;
        }
        notify();
        for (;;)
        {
            juce::uint32 ended = 0;
            bool settled = false;
            {
                const juce::ScopedLock sl (passLock);
                ended = passesEnded;
                settled = lastPassSettled;
            }
            if ((juce::int32) (ended - begun) >= 1)
            {
                if (settled)
                    return true;
                break;
            }
            if (! isThreadRunning())
                return true;
            if (left() <= 0)
                return false;
            passEnded.wait (juce::jmin (left(), 50));
        }
    }
}

void MidiProcessing::takeOnCarrier (bool mayWait)
{
    bool engineNeeded = true;
    if (mayWait)
    {
        const juce::ScopedLock io (ioLock);
        engineNeeded = readOnCarrier();
    }
    else if (const juce::ScopedTryLock io (ioLock); io.isLocked())
    {
        engineNeeded = readOnCarrier();
    }
    // The engine makes the done calls of what the carrier ended, reads what
    // it left and keeps the deadlines the read set; a reply that leaves none
    // of that to it does not wake it, so the wake costs the link nothing.
    if (engineNeeded)
        notify();
}

bool MidiProcessing::readOnCarrier()
{
    if (! carrierMayRead)
        return true;
    EndedList ended;
    if (usePorts.load())
    {
        // Only tried: a pause or a close holds them while it waits for the
        // serial thread, and this may be that thread.
        const juce::ScopedTryLock pl (pauseLock);
        if (! pl.isLocked() || ! ports.tryLockPorts())
            return true;
        processIo (ended);
        ports.unlockPorts();
    }
    else
    {
        processIo (ended);
    }
    // The requester hears of it at once; a done call that matters (a
    // callback that may do anything, or the running sender's) is made on the
    // engine thread, which then lets go of it.
    const bool doneCalls = ! ended.empty() && doneCallsMatter();
    for (auto& t : ended)
    {
        t->setInQueue (false);
        if (doneCalls)
            endedOnCarrier.push_back (std::move (t));
    }
    ended.clear();
    // The request the read sent, or a reply it holds back, may fall due
    // before the engine's planned wake.
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds (nextTransactionWaitTime());
    return doneCalls || due < engineWakeDue;
}

//==============================================================================
void MidiProcessing::run()
{
    {
        const juce::ScopedLock io (ioLock);
        carrierMayRead = true;
    }
    while (! threadShouldExit())
    {
        EndedList ended, handedBackOnCarrier;
        int waitMs = 1;
        {
            const juce::ScopedLock sl (passLock);
            ++passesBegun;
        }
        {
            const juce::ScopedLock io (ioLock);
            handedBackOnCarrier.swap (endedOnCarrier);
            processIo (ended);
        }
        // Outside the engine lock, so a carrier reads the next reply while
        // the requesters are told.
        tellDone (handedBackOnCarrier);
        handBackAll (ended);
        checkDevicesPresent();
        purgeCancelled();
        bool settled = false;
        {
            const juce::ScopedLock io (ioLock);
            waitMs = nextWaitTime();
            engineWakeDue = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMs);
            // What is in flight was sent within the pass; with it, or with
            // nothing queued, the pass has nothing more to put out.
            settled = current != nullptr || getQueueLength() == 0;
        }
        {
            const juce::ScopedLock sl (passLock);
            ++passesEnded;
            lastPassSettled = settled;
        }
        passEnded.signal();
        wait (waitMs);
    }
    finishRun();
    const juce::ScopedLock sl (runEndedLock);
}

void MidiProcessing::finishRun()
{
    // Everything still queued ends cancelled; so does the transaction in
    // flight unless it already completed. The final state is always written
    // before inQueue is cleared.
    EndedList handedBackOnCarrier;
    {
        const juce::ScopedLock io (ioLock);
        carrierMayRead = false;
        handedBackOnCarrier.swap (endedOnCarrier);
        {
            const juce::ScopedLock sl (queueLock);
            for (const auto& t : queue)
            {
                t->setState (SYSEX_CANCELLED);
                t->setInQueue (false);
            }
            queue.clear();

            if (const auto t = std::move (current))
            {
                if (t->getRawState() != SYSEX_COMPLETE)
                    t->setState (SYSEX_CANCELLED);
                t->setInQueue (false);
            }
        }
        lateReplies.clear();
    }
    clearPauseState();
    tellDone (handedBackOnCarrier);
}

void MidiProcessing::takeReply (const juce::MidiMessage& message, const TrevReply& reply, bool answersCurrent)
{
    if (auto* t = current.get(); t != nullptr && answersCurrent)
    {
        reply.applyTo (*t);
        t->addReply (message);
    }
}

void MidiProcessing::handleMessage (const juce::MidiMessage& message)
{
    inputActivity.store (true);
    if (isTrevFamilyMessage (message))
    {
        // Read once; the guard and the transaction in flight share the result.
        lateReplies.handle (message, readTrevReply (message), current.get());
        return;
    }
    auto* t = current.get();
    if (matchLegacyReply (legacyStatus, t, message) && t != nullptr)
        t->addReply (message);
}

void MidiProcessing::handBack (SysExTransaction& transaction)
{
    transaction.setInQueue (false);
    notifyTransactionDone();
}

void MidiProcessing::tellDone (EndedList& handedBack)
{
    for (size_t i = 0; i < handedBack.size(); ++i)
        notifyTransactionDone();
    handedBack.clear();
}

void MidiProcessing::handBackAll (EndedList& ended)
{
    // The handles go only after the last write: the requester may have let
    // go long ago.
    for (const auto& t : ended)
        handBack (*t);
    ended.clear();
}

void MidiProcessing::sendRequest (SysExTransaction& transaction)
{
    outputActivity.store (true);
    if (usePorts.load())
    {
        // Nothing goes out when no port exists; the transaction then times out.
        ports.sendMessage (transaction.request);
        return;
    }
    {
        const juce::ScopedLock sl (outboundLock);
        outboundBuffer.addEvent (transaction.request, 0);
    }
    outboundReady.signal();
}

void MidiProcessing::processIo (EndedList& ended)
{
    juce::MidiBuffer incoming;
    if (usePorts.load())
    {
        ports.takeReceived (incoming);
    }
    else
    {
        const juce::ScopedLock sl (inboundLock);
        incoming.swapWith (inboundBuffer);
    }

    for (const auto metadata : incoming)
        if (metadata.numBytes > 0 && metadata.data[0] == 0xF0)
            handleMessage (metadata.getMessage());
    lateReplies.releaseHeld (false, current.get());

    if (auto* t = current.get())
    {
        if (t->getExpectedReplies() == 0 && t->getRawState() != SYSEX_COMPLETE)
        {
            t->setState (SYSEX_COMPLETE);
            t->markCompleted();
        }

        const auto s = t->getRawState();
        bool timedOut = false;
        if (s != SYSEX_COMPLETE)
            timedOut = t->checkTimeout();

        if (timedOut)
            lateReplies.remember (*t);

        if (s == SYSEX_COMPLETE || timedOut)
        {
            const juce::ScopedLock sl (queueLock);
            ended.push_back (std::move (current));
        }
    }

    // The ended transaction goes back to its requester only after this: a
    // request queued behind it is on its way already, and the requester,
    // woken by the hand-back, queues its next without the engine waiting on
    // the queue.
    if (current == nullptr)
        sendNext (ended);
}

void MidiProcessing::sendNext (EndedList& ended)
{
    SysExTransactionPtr next;
    {
        const juce::ScopedLock sl (queueLock);
        while (! queue.isEmpty())
        {
            auto t = queue.removeAndReturn (0);
            if (t->isCancelRequested() || ! t->mayBeSent())
            {
                t->setState (SYSEX_CANCELLED);
                t->setInQueue (false);
                continue;
            }
            next = std::move (t);
            break;
        }
    }
    if (next == nullptr)
        return;

    if (isOutputOpen())
    {
        next->markSent();
        {
            const juce::ScopedLock sl (queueLock);
            current = next;
        }
        sendRequest (*next);

        // A request that expects no reply is done once it is out. Ending it
        // here, before anything more is read, keeps whatever the unit sends
        // next (the values it pushes after a block refresh, say) from being
        // offered to it as replies: they meet the next request, or nothing.
        if (next->getExpectedReplies() == 0)
        {
            next->setState (SYSEX_COMPLETE);
            next->markCompleted();
            const juce::ScopedLock sl (queueLock);
            current = nullptr;
        }
        else
        {
            return;
        }
    }
    else
    {
        next->setState (SYSEX_TIMED_OUT);
    }
    ended.push_back (std::move (next));
}

int MidiProcessing::nextWaitTime()
{
    int waitMs = nextTransactionWaitTime();
    if (usePorts.load())
    {
        const auto e = elapsedSince (lastDeviceCheck, platform::getMillisecondCounter());
        waitMs = juce::jmin (waitMs, e <= deviceCheckPeriodMs ? (int) (deviceCheckPeriodMs + 1 - e) : 1);
    }
    return juce::jmax (1, waitMs);
}

int MidiProcessing::nextTransactionWaitTime()
{
    int waitMs = idleWaitMs;
    if (auto* t = current.get())
    {
        if (t->getExpectedReplies() == 0)
            waitMs = 1;
        else
            waitMs = juce::jmin (waitMs, (int) juce::jmin<juce::uint32> (t->remainingTime(), (juce::uint32) idleWaitMs));
    }
    else if (getQueueLength() > 0)
    {
        waitMs = 1;
    }
    else
    {
        // Nothing can time out: sleep until the next look at the ports.
        // Queueing, received messages, purges and the pause all wake the
        // thread, so an idle link costs one wake-up a second.
        waitMs = idleNothingDueMs;
    }

    if (const auto heldMs = lateReplies.heldWaitMs(); heldMs >= 0)
        waitMs = juce::jmin (waitMs, heldMs);
    return juce::jmax (1, waitMs);
}

void MidiProcessing::checkDevicesPresent()
{
    if (! usePorts.load())
        return;
    const auto now = platform::getMillisecondCounter();
    if (elapsedSince (lastDeviceCheck, now) <= deviceCheckPeriodMs)
        return;
    lastDeviceCheck = now;

    // Held throughout, so a pause that releases the serial port on the
    // message thread is not mistaken for a vanished port.
    const juce::ScopedLock pl (pauseLock);

    if (isPausedWithDeviceLocked())
    {
        const bool inputPresent = pausedInputName.isNotEmpty() && ports.inputListContains (pausedInputName);
        const bool outputPresent = pausedOutputName.isNotEmpty() && ports.outputListContains (pausedOutputName);
        if (! inputPresent || ! outputPresent)
        {
            ports.closeInput();
            ports.closeOutput();
            {
                const juce::ScopedLock sl (openFlagsLock);
                inputOpen = outputOpen = false;
            }
            paused = false;
            pausedKind = PORT_KIND_MIDI;
            pausedInputName.clear();
            pausedOutputName.clear();
        }
        return;
    }

    const bool inputPresent = ports.hasOpenInput() && ports.inputListContains (ports.getOpenInputEntry().name);
    const bool outputPresent = ports.hasOpenOutput() && ports.outputListContains (ports.getOpenOutputEntry().name);
    {
        const juce::ScopedLock sl (openFlagsLock);
        inputOpen = inputPresent;
        outputOpen = outputPresent;
    }

    juce::String inputName, outputName;
    {
        const juce::ScopedLock sl (startNamesLock);
        inputName = startInputName;
        outputName = startOutputName;
    }

    if (! inputPresent && inputName.isNotEmpty())
    {
        ports.closeInput();
        ports.openInputByName (inputName, false);
    }
    if (! outputPresent && outputName.isNotEmpty())
    {
        // Reopening a serial input has reopened its output as well.
        const bool reopenedWithInput = ports.hasOpenOutput() && ports.getOpenOutputEntry().name == outputName
                                       && ports.getOpenOutputEntry().kind == PORT_KIND_SERIAL;
        if (! reopenedWithInput)
        {
            ports.closeOutput();
            ports.openOutputByName (outputName, false);
        }
    }
}

void MidiProcessing::purgeCancelled()
{
    bool requested = false;
    {
        const juce::ScopedLock sl (purgeLock);
        std::swap (requested, purgeRequested);
    }
    if (! requested)
        return;

    const juce::ScopedLock sl (queueLock);
    for (int i = queue.size(); --i >= 0;)
    {
        const auto t = queue.getUnchecked (i);   // a handle: the queue's goes with remove
        if (t->isCancelRequested())
        {
            queue.remove (i);
            t->setState (SYSEX_CANCELLED);
            t->setInQueue (false);
        }
    }
}
