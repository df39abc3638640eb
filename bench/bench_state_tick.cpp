// The cost of one device-manager tick: one pass of the operation queue plus
// the copy of the polled status and block states, while an operation is
// running (its request outstanding) and polling is publishing. Baseline: the
// same pass with an empty queue and nothing to copy.
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
TrevDeviceManager::Services servicesFor (MidiProcessing* midi, BusyCounter& busy, PollingIntervals& intervals)
{
    TrevDeviceManager::Services s;
    s.midi = midi;
    s.busyCounter = &busy;
    s.pollingIntervals = &intervals;
    return s;
}

void BM_EmptyTick (benchmark::State& state)
{
    platform::ManualClock clock;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager (servicesFor (nullptr, busy, intervals));
    for (auto _ : state)
        manager.runQueue (false);
}

void BM_TickWhileOperationRunsAndPolling (benchmark::State& state)
{
    // The clock stands still, so the outstanding request never times out and
    // every pass finds the operation in the same state.
    platform::ManualClock clock;
    platform::ScriptedAlertService alerts;
    MidiProcessing midi;
    midi.startProcessing (false, false);   // port-less: nobody answers
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager (servicesFor (&midi, busy, intervals));

    DeviceInfo info;
    info.model = 17;
    info.firmwareMajor = 12;
    SystemInfo system;
    system.value2 = 1024;
    manager.adoptIdentity (info, system);

    PollingPublishArea area;
    for (int p = 0; p < DeviceStatus::gridPositions; p += 2)
    {
        area.publishedStatus.bytes[(size_t) (304 + 4 * p)] = (juce::uint8) (46 + p);
        BlockState s;
        s.writeInt32 (0, 46 + p);
        s.writeInt32 (16, p % 4);
        area.publishedBlockStates.push_back (s);
    }
    area.publishedStatusValid = true;
    manager.setPollingPublishArea (&area);
    manager.setPollingResultsEnabled (true);

    manager.queueChangeScene (3);
    for (int i = 0; i < 4; ++i)   // past the started event, request sent
    {
        manager.runQueue (false);
        manager.takeEvent();
    }
    if (manager.getRunningOperation() == nullptr)
    {
        state.SkipWithError ("no operation running");
        return;
    }

    for (auto _ : state)
    {
        manager.runQueue (false);
        manager.copyPollingResults();
    }
    state.SetLabel ("baseline=BM_EmptyTick");
    midi.stop();
}
} // namespace

BENCHMARK (BM_EmptyTick);
BENCHMARK (BM_TickWhileOperationRunsAndPolling);

int main (int argc, char** argv)
{
    // The transport's port-list timer needs JUCE and a message thread.
    return benchsupport::runWithMessageThread (argc, argv);
}
