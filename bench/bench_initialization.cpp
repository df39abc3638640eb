// Wall time of the operations "Initialization" and "Query All Param
// Definitions" against the simulated unit, each beside the link bound of the
// same run: every request the unit logged costs the reply latency (1 ms) and
// its reply bytes at the carrier's byte rate. The carrier hands each request
// to the unit in process and delivers the reply once latency and byte time
// have passed, so the bound is what a perfect editor would need on that link;
// the figures say how close the device manager, its job thread and the
// transport come to it. The tick is driven as fast as the machine allows, so
// the figure measures the conversation and not the 33 ms pace of the window.
#include "device/link/transport/MidiProcessing.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "sim/SimulatedUnit.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
constexpr double latencyMs = 1.0;
constexpr double bytesPerMs = 100.0;   // a 1 Mbaud carrier (10 bits a byte)

using Clock = std::chrono::steady_clock;

struct Rig
{
    Rig()
        : manager (managerServices()),
          driver (manager, busy, intervals),
          threads (manager, threadServices())
    {
        manager.setJobRunner (&threads);
        manager.setPollingResultsEnabled (true);
        midi.startProcessing (false, false);
        carrier = std::thread ([this] { carry(); });
    }

    ~Rig()
    {
        threads.stopThreads();
        manager.setJobRunner (nullptr);
        stop = true;
        carrier.join();
        midi.stop();
    }

    TrevDeviceManager::Services managerServices()
    {
        TrevDeviceManager::Services s;
        s.midi = &midi;
        s.effectManager = &effects;
        s.busyCounter = &busy;
        s.pollingIntervals = &intervals;
        return s;
    }

    DeviceManagerThread::Services threadServices()
    {
        DeviceManagerThread::Services s;
        s.midi = &midi;
        s.effects = &effects;
        s.intervals = &intervals;
        return s;
    }

    void carry()
    {
        while (! stop.load())
        {
            juce::MidiBuffer out;
            midi.takeOutbound (out);
            bool any = false;
            for (const auto meta : out)
            {
                any = true;
                const auto replies = unit.request (meta.getMessage());
                size_t bytes = 0;
                for (const auto& r : replies)
                    bytes += (size_t) r.getRawDataSize();
                const auto due = Clock::now() + std::chrono::microseconds ((long long) (1000.0 * (latencyMs + (double) bytes / bytesPerMs)));
                // Sleep most of the way, then spin, so the carrier itself keeps to the bound.
                if (due - Clock::now() > std::chrono::microseconds (300))
                    std::this_thread::sleep_until (due - std::chrono::microseconds (250));
                while (Clock::now() < due)
                {
                }
                for (const auto& r : replies)
                    midi.addInbound (r);
            }
            if (! any)
                std::this_thread::sleep_for (std::chrono::microseconds (20));
        }
    }

    bool tickUntil (const std::function<bool()>& done, int maxMs)
    {
        const auto end = Clock::now() + std::chrono::milliseconds (maxMs);
        while (Clock::now() < end)
        {
            if (done())
                return true;
            driver.tick();
            std::this_thread::sleep_for (std::chrono::microseconds (50));
        }
        return done();
    }

    bool idle() const { return manager.getQueueLength() == 0 && ! manager.isEventPending(); }

    bool connect()
    {
        return tickUntil ([this] { return manager.isInitialized() && idle() && ! manager.opInitialization.isActive(); }, 30000);
    }

    /** The link bound of everything the unit logged, in ms. */
    double linkBound() const
    {
        double ms = 0.0;
        for (const auto& e : unit.getRequestLog())
            ms += latencyMs + (double) e.replyBytes / bytesPerMs;
        return ms;
    }

    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager;
    StateTickDriver driver;
    DeviceManagerThreads threads;
    std::atomic<bool> stop { false };
    std::thread carrier;
};

constexpr int initializationRuns = 5;
// Averaged over every measured run, whatever the repetition count.
double initializationBoundSumMs = 0.0, definitionsBoundMs = 0.0;
int initializationBoundCount = 0;

void ensureMessageThread()
{
    juce::MessageManager::getInstance();
}

/** Runs the operation queued by `queue` on a connected rig; wall time and bound in ms. */
bool measure (Rig& rig, const std::function<bool()>& queue, PresetStateMachine& op, double& wallMs, double& boundMs)
{
    // Nothing of the polling may be under way when the window opens: its
    // reply would fall into the wall time but not into the logged bound.
    rig.manager.setStatusPollingEnabled (false);
    rig.manager.setBlockPollingEnabled (false);
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    rig.unit.clearRequestLog();
    const auto start = Clock::now();
    if (! queue() || ! rig.tickUntil ([&] { return ! op.isActive() && rig.idle() && ! rig.threads.isJobRunning(); }, 600000))
        return false;
    wallMs = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
    boundMs = rig.linkBound();
    return op.getResult() == OperationResult::completed;
}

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
        state.counters["requests"] = (double) rig.unit.getRequestLog().size();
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
        state.counters["requests"] = (double) rig.unit.getRequestLog().size();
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
