#include "device/link/transport/CommPortThread.h"

#include "device/link/transport/MidiPortHolder.h"
#include "platform/WorkerOwner.h"

#define HAVE_STDINT_H 1
#include <serial.h>

CommPortThread::CommPortThread (MidiPortHolder* holder, const juce::String& name, int baud)
    : juce::Thread ("CommPortThread"),
      callback (holder),
      portName (name),
      baudRate (baud),
      readBuffer ((size_t) bufferSize),
      assembly ((size_t) bufferSize)
{
}

CommPortThread::~CommPortThread()
{
    // The port's time-outs bound every read and write, so the thread ends;
    // it is never killed half-way through a write.
    platform::stopWorker (*this, "The serial carrier", 1000);
    const juce::ScopedLock ended (runEndedLock);
    const juce::ScopedLock sl (outgoingLock);
    port.reset();
}

void CommPortThread::markFailed (const juce::String& why)
{
    {
        const juce::ScopedLock sl (failureLock);
        if (failure.isEmpty())
            failure = why;
    }
    portOpen = false;
    failed = true;
}

juce::String CommPortThread::getFailure() const
{
    const juce::ScopedLock sl (failureLock);
    return failure;
}

void CommPortThread::queueMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (outgoingLock);
    outgoing.addEvent (message, 0);
    if (portOpen.load())
        writePending();
}

void CommPortThread::writePending()
{
    if (port == nullptr || ! portOpen.load())
        return;
    try
    {
        for (const auto metadata : outgoing)
            if (! writeAll (metadata.data, (size_t) metadata.numBytes))
            {
                // A message cut short would reach the unit as garbage, and a
                // port that takes nothing more is a line that has hung up.
                markFailed ("the port took no byte for " + juce::String (maxStalledWrites) + " write time-outs");
                break;
            }
    }
    catch (const std::exception& e)
    {
        markFailed (juce::String ("writing: ") + e.what());
    }
    outgoing.clear();
}

bool CommPortThread::writeAll (const juce::uint8* data, size_t size)
{
    // Each write returns what the port took within its time-out; a reader
    // that falls behind only slows the writer, until it stops taking bytes.
    int stalled = 0;
    for (size_t done = 0; done < size;)
    {
        const auto written = port->write (data + done, size - done);
        if (written == 0)
            ++stalledWrites;
        if (written == 0 && ++stalled >= maxStalledWrites)
            return false;
        if (written > 0)
            stalled = 0;
        done += written;
    }
    port->flush();
    return true;
}

void CommPortThread::assemble (const juce::uint8* bytes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto b = bytes[i];
        if (b >= 0x80 && b <= 0xF6)
        {
            // A status byte starts a message, also in the middle of another.
            assemblyLength = 0;
            assemblyState = 0;
        }
        else if (assemblyState != 0)
        {
            continue;   // outside a message: nothing but a status byte counts
        }

        if (assemblyLength < bufferSize)
            assembly[assemblyLength++] = b;

        if (b == 0xF7)
        {
            assemblyState = 1;
            callback.handleCarrierMessage (juce::MidiMessage (assembly.get(), assemblyLength));
            assemblyState = -1;
            assemblyLength = 0;
        }
    }
}

void CommPortThread::run()
{
    try
    {
        serial::Timeout timeout (serial::Timeout::max(), (uint32_t) timeoutMs, 0, (uint32_t) timeoutMs, 0);
        auto opened = std::make_unique<serial::Serial> (portName.toStdString(), (uint32_t) baudRate, timeout,
                                                        serial::eightbits, serial::parity_none, serial::stopbits_one,
                                                        serial::flowcontrol_none);
        const juce::ScopedLock sl (outgoingLock);
        port = std::move (opened);
        portOpen = port->isOpen();
        if (! portOpen)
            markFailed ("the port did not open");
        else
            writePending();   // anything queued while the port was opening
    }
    catch (const std::exception& e)
    {
        markFailed (juce::String ("opening: ") + e.what());
    }
    triedToOpen = true;

    while (portOpen.load() && ! threadShouldExit())
    {
        try
        {
            // Waits until bytes are readable or the port time-out passes, so
            // a reply is taken as soon as it arrives and an exit request is
            // seen within the time-out.
            if (! port->waitReadable())
                continue;
            auto waiting = port->available();
            // Readable but nothing queued: a hung-up line; the read reports it.
            const auto toRead = juce::jlimit<size_t> (1, (size_t) bufferSize, waiting);
            const auto got = port->read (readBuffer.get(), toRead);
            assemble (readBuffer.get(), (int) got);
        }
        catch (const std::exception& e)
        {
            // The port is gone (unplugged, or the other end closed): from now
            // on the unit counts as disconnected.
            markFailed (juce::String ("reading: ") + e.what());
        }

        const juce::ScopedLock sl (outgoingLock);
        if (! outgoing.isEmpty())
            writePending();
    }

    {
        const juce::ScopedLock sl (outgoingLock);
        portOpen = false;
        try
        {
            if (port != nullptr)
                port->close();
        }
        catch (const std::exception&)
        {
        }
        port.reset();
    }
    const juce::ScopedLock ended (runEndedLock);
}
