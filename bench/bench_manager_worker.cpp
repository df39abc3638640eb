// The memory manager's worker over a 115,200-baud serial line (the simulated
// unit's pty, throttled): writing four cabinets (kind 2) and one NAM model
// (kind 3), each against the byte time of the very exchanges it made
// (request and reply bytes at ten bits a byte), figured from the same run's
// log. The bench thread is the message thread, which drives the sender.
#include "BenchSupport.h"

#include "device/link/messages/CabDumpImage.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "files/nam/NamModel.h"
#include "manager/worker/TQ5TolmManageThread.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"

#include <chrono>
#include <cstring>

namespace
{
// Both the unit's throttle and byteSeconds() use this one figure, so the measured time and the
// byte time assume the same line speed: 11,520 bytes a second at ten bits a byte.
constexpr int baud = 115200;

// The simulated unit, its pty and the host's side of the link. The declaration order matters:
// server is built from unit, and manager's initializer passes out the address of midi, so unit and
// midi have to come first.
struct Link
{
    // The steps depend on each other: the slave path is read from the started server, the path has
    // to be registered before the rescan, and the ports are opened by that path. The identity is
    // then handed to the manager directly, and run() passes the same info to its worker.
    Link()
    {
        unit.setByteRate (baud);
        unit.setNamSlotCount (64);
        server.start();
        path = server.getSlavePath();
        platform::SerialPortList::addExtraPort (path);
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        midi.openPorts (path, path, true);
        midi.getPorts().waitForSerialOpen (2000);
        info.model = 17;
        info.firmwareMajor = 12;
        SystemInfo system;
        system.value1 = 1024;
        system.value2 = 1024;
        manager.adoptIdentity (info, system);
    }

    // Undoes the constructor in reverse: the host's ports close while the pty's server still runs,
    // and the extra port leaves the process-wide list before its path goes away.
    ~Link()
    {
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    // Runs from manager's member initializer, before the constructor's body, so it may touch only
    // members declared above manager.
    TrevDeviceManager::Services managerServices()
    {
        TrevDeviceManager::Services s;
        s.midi = &midi;
        return s;
    }

    /** Seconds the logged requests and their replies take on the wire. */
    double byteSeconds() const
    {
        double bytes = 0;
        for (const auto& e : unit.getRequestLog())
            bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
        // For example, 1,152 logged bytes give 1152 * 10 / 115200 = 0.1 s. The log is cleared at
        // each run, so the sum covers the last run only.
        return bytes * 10.0 / baud;
    }

    /** Runs one kind over the jobs to its end; its seconds, or -1 when a job was not done. */
    double run (TolmManageJobKind kind, const std::vector<std::pair<int, juce::MemoryBlock>>& jobs)
    {
        TolmManageThread::Services services;
        services.midi = &midi;
        services.deviceManager = &manager;
        TQ5TolmManageThread worker (info, services);
        // The index given here is the one isJobDone() is asked about after the run.
        for (size_t i = 0; i < jobs.size(); ++i)
            worker.addJob ((int) i, jobs[i].first, jobs[i].second, false, {});
        // Drops what connecting or an earlier run logged, so that byteSeconds() counts the
        // exchanges of this run alone.
        unit.clearRequestLog();
        const auto start = std::chrono::steady_clock::now();
        if (! worker.startJob (kind))
            return -1;
        // The sender needs this thread's message loop, so a blocking wait for the worker would
        // leave it undriven. The 1 ms slices keep the overshoot past the worker's end small.
        while (worker.isThreadRunning())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        // A run that ended early would look fast, so one job not done voids the whole time.
        for (size_t i = 0; i < jobs.size(); ++i)
            if (! worker.isJobDone ((int) i))
                return -1;
        return seconds;
    }

    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    juce::String path;
    DeviceInfo info;
    TQ5DeviceManager manager { managerServices() };
};

// An 8,192-byte cabinet: a name padded with spaces to 31 bytes, the tag at byte 31, then a pattern
// that wraps at 256. For n = 1, byte 32 is 32 * 13 + 1 = 417, stored as 161. Adding n makes the
// four cabinets differ in every pattern byte.
juce::MemoryBlock cabBlock (int n)
{
    juce::MemoryBlock block (2048 * 4, true);
    auto* b = static_cast<juce::uint8*> (block.getData());
    std::memset (b, ' ', 31);
    const auto name = "Cab " + juce::String (n);
    std::memcpy (b, name.toRawUTF8(), (size_t) name.length());
    b[31] = cabTagStandard;
    for (int i = 32; i < 2048 * 4; ++i)
        b[i] = (juce::uint8) (i * 13 + n);
    return block;
}

// One model as a SysEx stream. Only the name and the A weights (0, 0.001, 0.002 and so on) are
// filled in; the rest stays as reset() leaves it.
juce::MemoryBlock namStream()
{
    auto model = std::make_unique<NamModelData>();
    model->reset();
    NamModel::copyAsciiName ("Bench Model", model->head.text (NamModelRecord::name));
    for (int i = 0; i < NamModelData::numWeightsA; ++i)
        model->weightsA[i] = (float) i * 0.001f;
    juce::MemoryBlock stream;
    NamModel::appendSysExStream (*model, 127, 0, 17, stream);
    return stream;
}

// Carried from each write benchmark to its baseline. They stay 0 if the write has not run first or
// has failed.
double cabByteSeconds = 0, namByteSeconds = 0;

void BM_WriteFourCabs (benchmark::State& state)
{
    Link link;
    std::vector<std::pair<int, juce::MemoryBlock>> jobs;
    // The four jobs go to 2048, 2049, 2050 and 2051.
    for (int n = 0; n < 4; ++n)
        jobs.emplace_back (2 * 1024 + n, cabBlock (n));
    for (auto _ : state)
    {
        const auto seconds = link.run (TolmManageJobKind::WriteCabs, jobs);
        if (seconds < 0)
        {
            state.SkipWithError ("a cabinet was not written");
            return;
        }
        // Read before another run clears the log.
        cabByteSeconds = link.byteSeconds();
        state.counters["requests"] = (double) link.unit.getRequestLog().size();
        state.SetIterationTime (seconds);
    }
    state.SetLabel ("baseline=BM_WriteFourCabsByteTime");
}

void BM_WriteFourCabsByteTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (cabByteSeconds);
}

void BM_WriteOneNamModel (benchmark::State& state)
{
    Link link;
    const std::vector<std::pair<int, juce::MemoryBlock>> jobs { { 5, namStream() } };
    for (auto _ : state)
    {
        const auto seconds = link.run (TolmManageJobKind::WriteNamModels, jobs);
        if (seconds < 0)
        {
            state.SkipWithError ("the model was not written");
            return;
        }
        namByteSeconds = link.byteSeconds();
        state.counters["requests"] = (double) link.unit.getRequestLog().size();
        state.SetIterationTime (seconds);
    }
    state.SetLabel ("baseline=BM_WriteOneNamModelByteTime");
}

void BM_WriteOneNamModelByteTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (namByteSeconds);
}
} // namespace

// Benchmarks run in the order registered, so each write has to stand before its byte time. Manual
// time makes the library take the seconds passed to SetIterationTime, and the single iteration
// keeps it from repeating a slow transfer.
BENCHMARK (BM_WriteFourCabs)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteFourCabsByteTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteOneNamModel)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteOneNamModelByteTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return benchsupport::runWithMessageThread (argc, argv);
}
