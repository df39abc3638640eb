#pragma once

// The device manager with its worker threads against the simulated unit, in
// process, over a carrier that charges every request the reply latency (1 ms)
// and its reply bytes at a 1 Mbaud byte rate: the rig the link-bound
// benchmarks measure on. linkBound() is what a perfect editor would need on
// that link for everything the unit logged.

#include "device/link/transport/MidiProcessing.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "sim/SimulatedUnit.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace benchsupport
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
                // The unit's own handling is part of its latency: the reply is
                // due that long after the request reached it.
                const auto arrived = Clock::now();
                const auto replies = unit.request (meta.getMessage());
                size_t bytes = 0;
                for (const auto& r : replies)
                    bytes += (size_t) r.getRawDataSize();
                const auto due = arrived + std::chrono::microseconds ((long long) (1000.0 * (latencyMs + (double) bytes / bytesPerMs)));
                // Sleep most of the way, then spin, so the carrier itself keeps to the bound.
                if (due - Clock::now() > std::chrono::microseconds (300))
                    std::this_thread::sleep_until (due - std::chrono::microseconds (250));
                while (Clock::now() < due)
                {
                }
                for (const auto& r : replies)
                    midi.addInbound (r);
            }
            // Woken by the request the moment the transport puts it out, as
            // a port's write would be, rather than finding it on a clock.
            if (! any)
                midi.waitForOutbound (1);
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

inline void ensureMessageThread()
{
    juce::MessageManager::getInstance();
}

/** Runs the operation queued by `queue` on a connected rig; wall time and bound in ms. */
inline bool measure (Rig& rig, const std::function<bool()>& queue, PresetStateMachine& op, double& wallMs, double& boundMs)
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
} // namespace benchsupport
