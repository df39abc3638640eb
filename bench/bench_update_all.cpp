// Wall time of "Update all presets" (the command Update All Presets queues)
// over the simulated unit's 512 presets at 1 ms latency, beside the link
// bound of the same run: every request the unit logged costs the reply
// latency and its reply bytes at the carrier's byte rate (SimLinkRig). The
// job loads and stores each preset in turn and puts the starting preset back,
// so the figure says how close the job thread, the transport and the device
// manager's queue come to what the link allows.
//
// The request count is reported beside the count the sequence needs (a load
// and a store per preset, the restoring load, and the status read that finds
// the starting preset); the run fails when the editor asks more.
#include "SimLinkRig.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace benchsupport;

constexpr int updateRuns = 3;
double boundSumMs = 0.0;
int boundCount = 0;

int designRequests()
{
    constexpr int statusRead = 1, restoringLoad = 1;
    return 2 * sim::SimulatedUnit::presetCount + restoringLoad + statusRead;
}

void BM_UpdateAllPresets (benchmark::State& state)
{
    ensureMessageThread();
    Rig rig;
    if (! rig.connect())
    {
        state.SkipWithError ("the unit was not initialised");
        return;
    }
    rig.unit.frontPanelChangePreset (7);
    for (auto _ : state)
    {
        double wall = 0.0, bound = 0.0;
        if (! measure (rig, [&] { return rig.manager.queueUpdateAllPresets(); }, rig.manager.opUpdateAllPresets, wall, bound))
        {
            state.SkipWithError ("Update all presets failed");
            return;
        }
        if (rig.unit.getCurrentPreset() != 7)
        {
            state.SkipWithError ("the starting preset was not restored");
            return;
        }
        state.SetIterationTime (wall / 1000.0);
        boundSumMs += bound;
        ++boundCount;
        const int asked = (int) rig.unit.getRequestLog().size();
        state.counters["requests"] = (double) asked;
        state.counters["design_requests"] = (double) designRequests();
        if (asked > designRequests())
        {
            state.SkipWithError (("the editor asked " + juce::String (asked) + " requests where the sequence needs "
                                  + juce::String (designRequests())).toRawUTF8());
            return;
        }
    }
    state.SetLabel ("baseline=BM_UpdateAllPresetsLinkBound/iterations:3/manual_time");
}

void BM_UpdateAllPresetsLinkBound (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (boundCount > 0 ? boundSumMs / boundCount / 1000.0 : 0.0);
}
} // namespace

BENCHMARK (BM_UpdateAllPresets)->UseManualTime()->Iterations (updateRuns)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_UpdateAllPresetsLinkBound)->UseManualTime()->Iterations (updateRuns)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
