// Wall time of the operations "Initialization" and "Query All Param
// Definitions" against the simulated unit, each beside the link bound of the
// same run: every request the unit logged costs the reply latency (1 ms) and
// its reply bytes at the carrier's byte rate. The carrier hands each request
// to the unit in process and delivers the reply once latency and byte time
// have passed, so the bound is what a perfect editor would need on that link;
// the figures say how close the device manager, its job thread and the
// transport come to it. The tick is driven as fast as the machine allows, so
// the figure measures the conversation and not the 33 ms pace of the window.
//
// Since the bound grows with every request the editor makes, each figure also
// reports its request count beside the count the operation's sequence needs
// for the simulated unit's state (design_requests), and the run fails when
// the editor asks more.
#include "device/link/transport/MidiProcessing.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"

#include "SimLinkRig.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
using namespace benchsupport;

// The requests the operations' sequences need for the simulated unit's state,
// counted from the unit's side: what it holds, not what the editor asked.
constexpr int scratchpadSlots = 16;
constexpr int factoryBankSlots = 1024 + 1024 + 189;   // banks 0, 1 and 3
constexpr int maxValueStrings = 1024;

/** "Initialization": the names of the scratchpad cabinets. */
int initializationDesignRequests() { return scratchpadSlots; }

/** "Query All Param Definitions": per effect type with a block, its state
    (not for the foot controller) and each parameter the unit reports and the
    editor's table holds; the value strings of every list the unit names;
    the factory cabinet banks; the user bank and the scratchpad; one name
    request per preset; and the one write that clears the editor-refresh
    parameter. */
int definitionsDesignRequests (const sim::SimulatedUnit& unit)
{
    const auto& definitions = sim::SimParameterDefinitions::get();
    int requests = 0;
    for (int type = 1; type <= 60; ++type)
    {
        const int block = firstBlockOfType (type);
        if (block < 0)
            continue;
        const int tableCount = juce::jmax (0, parameterCountOfBlock (block));
        int count = tableCount;
        if (block != ID_FOOTCONTROLLER)
        {
            ++requests;
            const auto state = unit.makeBlockState (block);
            juce::int32 reported = 0;
            std::memcpy (&reported, state.data() + 28, 4);
            count = juce::jlimit (0, tableCount, (int) reported);
        }
        for (int p = 0; p < count; ++p)
        {
            if (! TQ5DeviceManager::hasParameter (type, p))
                continue;
            ++requests;
            const auto* d = definitions.find (block, p);
            if (d == nullptr || ! d->hasValueStrings() || ! (d->kind == 1 || d->kind == 2))
                continue;
            const int first = (int) juce::jlimit (0.0f, 1.0e7f, d->minimum);
            const int last = juce::jmin ((int) juce::jlimit (0.0f, 1.0e7f, d->maximum), first + maxValueStrings - 1);
            requests += juce::jmax (0, last - first + 1);
        }
    }
    const int userBank = juce::jmin ((int) unit.getIdentity().systemInfo[2], 1024);
    constexpr int clearEditorRefresh = 1;
    return requests + factoryBankSlots + userBank + scratchpadSlots + sim::SimulatedUnit::presetCount + clearEditorRefresh;
}

/** Reports the request counts; false (and the benchmark fails) when the
    editor asked more than the sequence needs. */
bool checkRequests (benchmark::State& state, int asked, int needed)
{
    state.counters["requests"] = (double) asked;
    state.counters["design_requests"] = (double) needed;
    if (asked <= needed)
        return true;
    state.SkipWithError (("the editor asked " + juce::String (asked) + " requests where the sequence needs "
                          + juce::String (needed)).toRawUTF8());
    return false;
}

constexpr int initializationRuns = 5;
// Averaged over every measured run, whatever the repetition count.
double initializationBoundSumMs = 0.0, definitionsBoundMs = 0.0;
int initializationBoundCount = 0;

void BM_Initialization (benchmark::State& state)
{
    ensureMessageThread();
    Rig rig;
    if (! rig.connect())
    {
        state.SkipWithError ("the unit was not initialised");
        return;
    }
    for (auto _ : state)
    {
        double wall = 0.0, bound = 0.0;
        if (! measure (rig, [&] { return rig.manager.startInitialization(); }, rig.manager.opInitialization, wall, bound))
        {
            state.SkipWithError ("Initialization failed");
            return;
        }
        state.SetIterationTime (wall / 1000.0);
        initializationBoundSumMs += bound;
        ++initializationBoundCount;
        if (! checkRequests (state, (int) rig.unit.getRequestLog().size(), initializationDesignRequests()))
            return;
    }
    state.SetLabel ("baseline=BM_InitializationLinkBound/iterations:5/manual_time");
}

void BM_InitializationLinkBound (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (initializationBoundCount > 0 ? initializationBoundSumMs / initializationBoundCount / 1000.0 : 0.0);
}

void BM_QueryAllParamDefinitions (benchmark::State& state)
{
    ensureMessageThread();
    Rig rig;
    if (! rig.connect())
    {
        state.SkipWithError ("the unit was not initialised");
        return;
    }
    for (auto _ : state)
    {
        double wall = 0.0, bound = 0.0;
        if (! measure (rig, [&] { return rig.manager.queueQueryAllParamDefinitions(); }, rig.manager.opQueryAllParamDefinitions, wall, bound))
        {
            state.SkipWithError ("Query All Param Definitions failed");
            return;
        }
        state.SetIterationTime (wall / 1000.0);
        definitionsBoundMs = bound;
        if (! checkRequests (state, (int) rig.unit.getRequestLog().size(), definitionsDesignRequests (rig.unit)))
            return;
    }
    state.SetLabel ("baseline=BM_QueryAllParamDefinitionsLinkBound/iterations:1/manual_time");
}

void BM_QueryAllParamDefinitionsLinkBound (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (definitionsBoundMs / 1000.0);
}
} // namespace

BENCHMARK (BM_Initialization)->UseManualTime()->Iterations (initializationRuns)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_InitializationLinkBound)->UseManualTime()->Iterations (initializationRuns)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_QueryAllParamDefinitions)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_QueryAllParamDefinitionsLinkBound)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
