/*
 * Keeps one MIDI input and one MIDI output, or a serial thread that stands for both sides, and
 * passes messages between them and the engine. The index, name and identifier lookups end in
 * openEntry, which swaps ports under the port lock. Incoming messages enter through the callback,
 * gather in one buffer under its own lock, and wait there until takeReceived empties it. Outgoing
 * ones pass through sendMessage, which shares the port lock with opening and closing, so a port
 * cannot vanish during a send.
 */
#include "device/link/transport/MidiPortHolder.h"

#include "platform/Clock.h"

void VYXMidiInputCallback::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (owner != nullptr)
        owner->addReceived (message);
}

void VYXMidiInputCallback::handleCarrierMessage (const juce::MidiMessage& message)
{
    if (owner != nullptr)
        owner->addReceivedOnCarrier (message);
}

MidiPortHolder::MidiPortHolder() : callback (this) {}

MidiPortHolder::~MidiPortHolder()
{
    // Both pointers go first, so a message that arrives while the ports close is buffered but no
    // longer looks up a thread or reader to wake.
    engine = nullptr;
    carrierReader = nullptr;
    closeInput();
    closeOutput();
}

bool MidiPortHolder::openEntry (bool isInput, const PortEntry& entry)
{
    if (entry.name.isEmpty() && entry.identifier.isEmpty())
        return false;

    // The lock is re-entrant, which lets closeInput and closeOutput below take it again on this
    // thread.
    const juce::ScopedLock sl (portLock);

    if (entry.kind == PORT_KIND_MIDI)
    {
        if (isInput)
        {
            closeInput();   // a serial port open for input goes as well
            auto opened = juce::MidiInput::openDevice (entry.identifier, &callback);
            // The previous port is closed by now, so a failed open leaves this side with no port
            // rather than the old one.
            if (opened == nullptr)
                return false;
            opened->start();
            input = std::move (opened);
            const juce::ScopedLock el (openInputLock);
            openInputEntry = entry;
        }
        else
        {
            closeOutput();
            auto opened = juce::MidiOutput::openDevice (entry.identifier);
            if (opened == nullptr)
                return false;
            output = std::move (opened);
            const juce::ScopedLock el (openOutputLock);
            openOutputEntry = entry;
        }
        return true;
    }

    if (entry.kind != PORT_KIND_SERIAL || entry.name.isEmpty())
        return false;

    if (serial != nullptr)
    {
        juce::String openName;
        {
            const juce::ScopedLock el (openInputLock);
            openName = openInputEntry.name;
        }
        // Opening the input and then the output of one serial path comes here twice. The second
        // call finds the running carrier and keeps it; a failed carrier or another path is
        // replaced.
        if (openName == entry.name && ! serial->hasFailed())
            return true;
        closeSerialLocked();
    }

    serialCarriers.freeEnded();
    serial = serialCarriers.adopt (std::make_unique<CommPortThread> (this, entry.name, baudRate));
    serial->startThread();
    {
        const juce::ScopedLock el (openInputLock);
        openInputEntry = entry;
    }
    {
        const juce::ScopedLock el (openOutputLock);
        openOutputEntry = entry;
    }
    // True says that the carrier was set up, not that the port has opened; waitForSerialOpen gives
    // that answer.
    return true;
}

bool MidiPortHolder::openInput (int index)
{
    // Copied out so that the list lock is released before openEntry takes the port lock, which a
    // slow close may hold.
    PortEntry entry;
    {
        const juce::ScopedLock ll (inputListLock);
        if (! juce::isPositiveAndBelow (index, inputList.size()))
            return false;
        entry = inputList.getReference (index);
    }
    return openEntry (true, entry);
}

bool MidiPortHolder::openOutput (int index)
{
    PortEntry entry;
    {
        const juce::ScopedLock ll (outputListLock);
        if (! juce::isPositiveAndBelow (index, outputList.size()))
            return false;
        entry = outputList.getReference (index);
    }
    return openEntry (false, entry);
}

bool MidiPortHolder::openByName (bool isInput, const juce::String& name, bool exact)
{
    // An empty name names no port: opening "whatever opens first" could take
    // another program's device.
    if (name.isEmpty())
        return false;

    // The loop works on a copy, so the list may be replaced while a device is being opened.
    const auto entries = isInput ? getInputList() : getOutputList();
    for (const auto& entry : entries)
    {
        bool matches = false;
        // Without exact, "Synth" matches a MIDI entry called "Synth 1". A serial entry's
        // description is never compared, whatever exact says.
        if (exact || entry.kind == PORT_KIND_SERIAL)
            // Serial ports are paths: /dev/ttyUSB1 must never open /dev/ttyUSB10.
            matches = entry.name == name || (entry.kind != PORT_KIND_SERIAL && entry.description == name);
        else
            matches = entry.name.contains (name) || entry.description.contains (name);

        // A match that fails to open does not end the search; the next matching entry is tried.
        if (matches && openEntry (isInput, entry))
            return true;
    }
    return false;
}

bool MidiPortHolder::openInputByName (const juce::String& name, bool exact) { return openByName (true, name, exact); }
bool MidiPortHolder::openOutputByName (const juce::String& name, bool exact) { return openByName (false, name, exact); }

bool MidiPortHolder::openByIdentifier (bool isInput, const juce::String& identifier)
{
    if (identifier.isEmpty())
        return false;
    const auto entries = isInput ? getInputList() : getOutputList();
    for (const auto& entry : entries)
        if (entry.identifier == identifier && openEntry (isInput, entry))
            return true;
    return false;
}

void MidiPortHolder::closeSerialLocked()
{
    if (serial == nullptr)
        return;
    // Read before the carrier is given up, since its failure text is out of reach afterwards.
    if (serial->hasFailed())
    {
        lastSerialFailure = serial->getPortName() + ": " + serial->getFailure();
        ++serialFailures;
    }
    // The member is null before the stop begins. The port lock stays held while the stop waits, so
    // a send made meanwhile waits too.
    serialCarriers.stop (std::exchange (serial, nullptr), 1000);
    serialCarriers.freeEnded();
    {
        const juce::ScopedLock el (openInputLock);
        openInputEntry = {};
    }
    const juce::ScopedLock el (openOutputLock);
    openOutputEntry = {};
}

bool MidiPortHolder::closeInput()
{
    const juce::ScopedLock sl (portLock);
    bool closed = false;
    if (input != nullptr)
    {
        input->stop();
        input.reset();
        closed = true;
        const juce::ScopedLock el (openInputLock);
        openInputEntry = {};
    }
    if (serial != nullptr)
    {
        closeSerialLocked();
        closed = true;
    }
    return closed;
}

// After closeInput has taken down a serial port this finds nothing left and returns false, so a
// caller closing both sides has to combine the two results.
bool MidiPortHolder::closeOutput()
{
    const juce::ScopedLock sl (portLock);
    bool closed = false;
    if (output != nullptr)
    {
        output.reset();
        closed = true;
        const juce::ScopedLock el (openOutputLock);
        openOutputEntry = {};
    }
    if (serial != nullptr)
    {
        closeSerialLocked();
        closed = true;
    }
    return closed;
}

bool MidiPortHolder::addReceived (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (receiveLock);
        // Every event gets position 0, and a MidiBuffer keeps events of equal position in the
        // order they were added, so arrival order survives.
        received.addEvent (message, 0);
    }
    if (auto* thread = engine.load())
        thread->notify();
    return true;
}

bool MidiPortHolder::addReceivedOnCarrier (const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (receiveLock);
        received.addEvent (message, 0);
    }
    // Called with the receive lock released, as the reader takes the buffer itself. It is told not
    // to wait: a closing thread may hold the port lock while it waits for this very thread.
    if (auto* reader = carrierReader.load())
        reader->takeOnCarrier (false);
    else if (auto* thread = engine.load())
        thread->notify();
    return true;
}

// True means the calling thread now holds the lock and must release it with unlockPorts.
bool MidiPortHolder::tryLockPorts() const { return portLock.tryEnter(); }
void MidiPortHolder::unlockPorts() const { portLock.exit(); }

bool MidiPortHolder::takeReceived (juce::MidiBuffer& out)
{
    const juce::ScopedLock sl (receiveLock);
    if (! received.isEmpty())
    {
        // Appends to what out already holds; the length -1 means all events from position 0 on.
        out.addEvents (received, 0, -1, 0);
        received.clear();
    }
    return true;
}

// An open MIDI output takes precedence over the serial port. For serial, true means only that the
// message was queued.
bool MidiPortHolder::sendMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (portLock);
    if (output != nullptr)
    {
        output->sendMessageNow (message);
        return true;
    }
    if (serial != nullptr)
    {
        serial->queueMessage (message);
        return true;
    }
    return false;
}

// A failed serial port still gives its name until it is closed, although hasOpenInput already
// reports false for it.
bool MidiPortHolder::getInputName (bool firstString, juce::String& out) const
{
    const juce::ScopedLock sl (portLock);
    if (input == nullptr && serial == nullptr)
        return false;
    const juce::ScopedLock el (openInputLock);
    out = firstString ? openInputEntry.name : openInputEntry.description;
    return true;
}

bool MidiPortHolder::getOutputName (bool firstString, juce::String& out) const
{
    const juce::ScopedLock sl (portLock);
    if (output == nullptr && serial == nullptr)
        return false;
    const juce::ScopedLock el (openOutputLock);
    out = firstString ? openOutputEntry.name : openOutputEntry.description;
    return true;
}

// Takes only the entry lock, so it need not wait for a close that is holding the port lock.
PortEntry MidiPortHolder::getOpenInputEntry() const
{
    const juce::ScopedLock el (openInputLock);
    return openInputEntry;
}

PortEntry MidiPortHolder::getOpenOutputEntry() const
{
    const juce::ScopedLock el (openOutputLock);
    return openOutputEntry;
}

bool MidiPortHolder::hasOpenInput() const
{
    const juce::ScopedLock sl (portLock);
    return input != nullptr || (serial != nullptr && ! serial->hasFailed());
}

bool MidiPortHolder::hasOpenOutput() const
{
    const juce::ScopedLock sl (portLock);
    return output != nullptr || (serial != nullptr && ! serial->hasFailed());
}

bool MidiPortHolder::isSerialOpen() const
{
    const juce::ScopedLock sl (portLock);
    return serial != nullptr && ! serial->hasFailed();
}

bool MidiPortHolder::waitForSerialOpen (int timeoutMs) const
{
    // Elapsed time as an unsigned difference stays right when the counter wraps.
    const auto start = platform::getMillisecondCounter();
    // A negative timeout counts as 0, which still allows one look at the port before giving up.
    const auto limit = (juce::uint32) juce::jmax (0, timeoutMs);
    for (;;)
    {
        {
            // Taken anew each round and released before the sleep, so another thread can close or
            // replace the port meanwhile.
            const juce::ScopedLock sl (portLock);
            if (serial == nullptr)
                return false;
            if (serial->hasTriedToOpen())
                return serial->isPortOpen();
        }
        if (platform::getMillisecondCounter() - start >= limit)
            return false;
        juce::Thread::sleep (1);
    }
}

juce::String MidiPortHolder::getLastSerialFailure() const
{
    const juce::ScopedLock sl (portLock);
    // A failure of the present port comes before the stored one, which closeSerialLocked writes
    // only when a failed port is closed.
    if (serial != nullptr && serial->hasFailed())
        return serial->getPortName() + ": " + serial->getFailure();
    return lastSerialFailure;
}

int MidiPortHolder::getSerialFailureCount() const
{
    const juce::ScopedLock sl (portLock);
    // A failed port counts before it is closed: with 2 stored the result is 3, and stays 3 once
    // closeSerialLocked has raised the stored count.
    return serialFailures + (serial != nullptr && serial->hasFailed() ? 1 : 0);
}

juce::Array<PortEntry> MidiPortHolder::getInputList() const
{
    const juce::ScopedLock ll (inputListLock);
    return inputList;
}

juce::Array<PortEntry> MidiPortHolder::getOutputList() const
{
    const juce::ScopedLock ll (outputListLock);
    return outputList;
}

bool MidiPortHolder::inputListContains (const juce::String& name) const
{
    const juce::ScopedLock ll (inputListLock);
    for (const auto& entry : inputList)
        if (entry.name == name)
            return true;
    return false;
}

bool MidiPortHolder::outputListContains (const juce::String& name) const
{
    const juce::ScopedLock ll (outputListLock);
    for (const auto& entry : outputList)
        if (entry.name == name)
            return true;
    return false;
}

// Replaces the whole list, so an index obtained earlier may afterwards name another port or none.
void MidiPortHolder::setInputList (const juce::Array<PortEntry>& entries)
{
    const juce::ScopedLock ll (inputListLock);
    inputList = entries;
}

void MidiPortHolder::setOutputList (const juce::Array<PortEntry>& entries)
{
    const juce::ScopedLock ll (outputListLock);
    outputList = entries;
}
