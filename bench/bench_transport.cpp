// The round trip of one command transaction through the transport (queue,
// engine thread, serial carrier, pty, simulated unit answering at once, and
// back to the requester), against a raw echo of the same number of bytes
// over a pty in both directions, measured in the same run.
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/TrevCommandCodec.h"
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
#include <thread>

namespace
{
constexpr int frameBytes = 23;   // a command message without payload, each way

void BM_RawPtyEcho (benchmark::State& state)
{
    int master = -1, slave = -1;
    if (! benchsupport::openRawPtyPair (master, slave))
    {
        state.SkipWithError ("no pty");
        return;
    }

    // The far side: a thread that writes back whatever arrives, as the unit would answer.
    std::atomic<bool> stop { false };
    std::thread echo ([&] {
        juce::uint8 buffer[4096];
        while (! stop.load())
        {
            pollfd p { master, POLLIN, 0 };
            if (::poll (&p, 1, 10) <= 0)
                continue;
            const auto n = ::read (master, buffer, sizeof (buffer));
            if (n > 0)
                (void) ::write (master, buffer, (size_t) n);
        }
    });

    juce::uint8 frame[frameBytes] = { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01 };
    frame[frameBytes - 1] = 0xF7;
    juce::uint8 back[frameBytes];
    for (auto _ : state)
    {
        (void) ::write (slave, frame, sizeof (frame));
        if (! benchsupport::readExactly (slave, back, frameBytes))
        {
            state.SkipWithError ("echo lost");
            break;
        }
    }

    stop = true;
    echo.join();
    ::close (slave);
    ::close (master);
}

void BM_CommandTransaction (benchmark::State& state)
{
    sim::SimulatedUnit unit;
    sim::PtyServer server (unit);
    if (! server.start())
    {
        state.SkipWithError ("no pty for the simulated unit");
        return;
    }
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path);

    {
        MidiProcessing engine;
        engine.setSerialPortsEnabled (true);
        engine.rescanDevices();
        if (! engine.openPorts (path, path, true) || ! engine.getPorts().waitForSerialOpen (2000))
        {
            state.SkipWithError ("transport did not open");
        }
        else
        {
            TrevCommandCodec codec;
            codec.setModel (17);
            juce::MidiMessage request;
            codec.buildGetCurrentScene (request);   // 23 bytes out, 23 bytes back

            for (auto _ : state)
            {
                const auto handle = std::make_shared<SysExTransaction>();
                auto& t = *handle;
                t.request = request;
                engine.queueTransaction (handle);
                while (t.getState() == SYSEX_PENDING)
                    t.waitForChange();
                if (t.getState() != SYSEX_COMPLETE)
                {
                    state.SkipWithError ("transaction did not complete");
                    break;
                }
            }
        }
        engine.closePorts();
    }

    platform::SerialPortList::removeExtraPort (path);
    server.stop();
    unit.clearRequestLog();
    state.SetLabel ("baseline=BM_RawPtyEcho");
}
} // namespace

BENCHMARK (BM_RawPtyEcho)->UseRealTime();
BENCHMARK (BM_CommandTransaction)->UseRealTime();

int main (int argc, char** argv)
{
    // The engine's port-list timer needs JUCE and a message thread.
    return benchsupport::runWithMessageThread (argc, argv);
}
