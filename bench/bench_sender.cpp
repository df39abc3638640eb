// The multi-message sender in fast mode sending an image of preset uploads
// through the transport (serial carrier, pty) to the simulated unit, which
// answers every message at once; beside it the same image's bytes written
// raw through a pty and drained on the far side (the transfer-time floor),
// and the same messages sent as back-to-back transactions by a thread that
// waits on each (the transport's own floor), all in one run.
#include "../tests/device/link/SenderTestSupport.h"

#include "device/link/transport/MidiProcessing.h"
#include "device/link/sender/SysExMultiMsgTimer.h"
#include "device/link/framing/SysExFileScanner.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
constexpr int presetsInImage = 16;   // 160 messages of up to a few kB each

const juce::MemoryBlock& benchImage()
{
    static const juce::MemoryBlock image = [] {
        std::vector<juce::MidiMessage> messages;
        for (int number = 0; number < presetsInImage; ++number)
            sendertest::appendPresetUpload (messages, 1, number, sendertest::presetValues (128 + number));
        return sendertest::imageOf (messages);
    }();
    return image;
}

int benchMessageCount()
{
    SysExFileScanner scanner;
    scanner.init (benchImage().getData(), benchImage().getSize(), 17);
    return scanner.getMessageCount();
}

void BM_RawPtyTransfer (benchmark::State& state)
{
    int master = -1, slave = -1;
    if (! benchsupport::openRawPtyPair (master, slave))
    {
        state.SkipWithError ("no pty");
        return;
    }

    const auto& image = benchImage();
    const auto total = (long) image.getSize();

    // The far side drains whatever arrives and counts it.
    std::atomic<long> received { 0 };
    std::atomic<bool> stop { false };
    std::thread drain ([&] {
        juce::uint8 buffer[4096];
        while (! stop.load())
        {
            pollfd p { master, POLLIN, 0 };
            if (::poll (&p, 1, 10) <= 0)
                continue;
            const auto n = ::read (master, buffer, sizeof (buffer));
            if (n > 0)
                received += (long) n;
        }
    });

    for (auto _ : state)
    {
        received = 0;
        const auto* bytes = static_cast<const juce::uint8*> (image.getData());
        long written = 0;
        while (written < total)
        {
            const auto n = ::write (slave, bytes + written, (size_t) (total - written));
            if (n > 0)
                written += (long) n;
            else
            {
                pollfd p { slave, POLLOUT, 0 };
                ::poll (&p, 1, 10);
            }
        }
        while (received.load() < total)
            std::this_thread::yield();
    }

    stop = true;
    drain.join();
    ::close (slave);
    ::close (master);
    state.SetBytesProcessed ((int64_t) state.iterations() * total);
}

/** The simulated unit on a pty and a transport open on it. */
struct SimTransport
{
    SimTransport()
    {
        if (! server.start())
            return;
        path = server.getSlavePath();
        platform::SerialPortList::addExtraPort (path);
        engine = std::make_unique<MidiProcessing>();
        engine->setSerialPortsEnabled (true);
        engine->rescanDevices();
        open = engine->openPorts (path, path, true) && engine->getPorts().waitForSerialOpen (2000);
    }

    ~SimTransport()
    {
        if (engine != nullptr)
            engine->closePorts();
        engine.reset();
        if (path.isNotEmpty())
            platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    std::unique_ptr<MidiProcessing> engine;
    juce::String path;
    bool open = false;
};

void BM_SenderFastMode (benchmark::State& state)
{
    SimTransport link;
    if (! link.open)
    {
        state.SkipWithError ("transport did not open on the simulated unit");
        return;
    }
    auto& sender = link.engine->getMultiMessageSender();
    const auto& image = benchImage();

    // Started and watched from this thread as a device job does; its steps
    // run on the message thread, which main() keeps in its dispatch loop.
    for (auto _ : state)
    {
        sender.setMessages (image.getData(), image.getSize(), 17);
        sender.start (1);
        while (sender.isRunning())
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        if (sender.getState() != MULTIMSG_COMPLETE)
        {
            state.SkipWithError ("the image was not sent completely");
            break;
        }
        link.unit.clearRequestLog();
    }

    const auto messages = (double) state.iterations() * benchMessageCount();
    state.counters["messages_per_second"] = benchmark::Counter (messages, benchmark::Counter::kIsRate);
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    state.SetLabel ("baseline=BM_RawPtyTransfer/real_time");
}

void BM_TransactionsBackToBack (benchmark::State& state)
{
    SimTransport link;
    if (! link.open)
    {
        state.SkipWithError ("transport did not open on the simulated unit");
        return;
    }
    const auto& image = benchImage();

    for (auto _ : state)
    {
        SysExFileScanner scanner;
        scanner.init (image.getData(), image.getSize(), 17);
        juce::MemoryBlock bytes;
        bool ok = true;
        while (ok && scanner.next (bytes))
        {
            const auto handle = std::make_shared<SysExTransaction>();
            auto& t = *handle;
            const juce::MidiMessage request (bytes.getData(), (int) bytes.getSize(), 0.0);
            t.request = request;
            link.engine->queueTransaction (handle);
            while (t.getState() == SYSEX_PENDING)
                t.waitForChange();
            ok = t.getState() == SYSEX_COMPLETE;
            bytes.reset();
        }
        if (! ok)
        {
            state.SkipWithError ("a transaction did not complete");
            break;
        }
        link.unit.clearRequestLog();
    }

    const auto messages = (double) state.iterations() * benchMessageCount();
    state.counters["messages_per_second"] = benchmark::Counter (messages, benchmark::Counter::kIsRate);
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    state.SetLabel ("baseline=BM_RawPtyTransfer/real_time");
}
} // namespace

BENCHMARK (BM_RawPtyTransfer)->UseRealTime();
BENCHMARK (BM_SenderFastMode)->UseRealTime()->Unit (benchmark::kMillisecond);
BENCHMARK (BM_TransactionsBackToBack)->UseRealTime()->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return benchsupport::runBesideDispatchLoop (argc, argv);
}
