#pragma once

#include "device/state/threads/DeviceJobRunner.h"
#include "device/state/threads/DeviceJobWorker.h"
#include "device/state/threads/DeviceManagerThread.h"
#include "platform/WorkerOwner.h"

#include <functional>
#include <memory>

/** The device manager's two worker threads and their hand-over: the polling
    thread ("PollingThread", job 1, for as long as the unit is connected) and
    the job thread ("DeviceManagerThread", a DeviceJobWorker started with the
    first job and kept for every step after it: each job step gets a job
    object of its own, made afresh and deleted when the step has taken its
    results, run on that one thread).

    It is the manager's DeviceJobRunner (install it with setJobRunner); the
    manager calls restartPolling when "Initialization" is queued. A loop
    waiting between polls then starts over on its own thread; one busy
    polling is told to end and ends beside a new polling thread, whose
    publish area the runner points the manager at (stopPolling waits for
    both).
    Threads are made by the thread factory (for this unit a
    TQ5DeviceManagerThread). Every stop is a signal followed by a bounded
    wait; a polling loop told to end that has not ended yet is kept (by a
    platform::WorkerOwner), asked again at every later stop and deleted only
    once it has ended; a thread is never killed, because every wait inside
    the jobs polls the exit flag.

    Message thread only.
*/
class DeviceManagerThreads : public DeviceJobRunner
{
public:
    using ThreadFactory = std::function<std::unique_ptr<DeviceManagerThread> (const DeviceInfo&, const juce::String&,
                                                                              const DeviceManagerThread::Services&)>;

    DeviceManagerThreads (TrevDeviceManager& manager, const DeviceManagerThread::Services& services);
    ~DeviceManagerThreads() override;

    /** The hand-over of the multi-request jobs (DeviceJobs): `give` fills a
        job's inputs from the operation before the thread starts (the default
        gives the batch inputs and the grid connections), `take` collects its
        results and its DeviceJobResult after the thread has ended. */
    using JobInputs = std::function<void (VyxStepCode, const PresetStateMachine&, DeviceJobs&)>;
    using JobResults = std::function<void (VyxStepCode, PresetStateMachine&, DeviceJobs&, const DeviceJobResult&)>;
    void setJobHandover (JobInputs give, JobResults take) { giveInputs = std::move (give); takeResults = std::move (take); }

    /** Replaces the factory (the default makes a TQ5DeviceManagerThread). */
    void setThreadFactory (ThreadFactory factory) { makeThread = std::move (factory); }
    void setPresetNumberOffset (int offset) noexcept { base.presetNumberOffset = offset; }
    /** The library "Library Load" reloads (job 12); it must outlive the threads. */
    void setBlockLibrary (BlockLibraryManager* library) noexcept { base.blockLibrary = library; }

    // DeviceJobRunner
    bool startJob (VyxStepCode step, int job, juce::int32 argument, const PresetStateMachine& operation) override;
    bool isJobRunning() const override;
    juce::String getProgressText() const override;
    void finishJob (VyxStepCode step, PresetStateMachine& operation) override;
    bool stopJob (int timeoutMs) override;
    void signalAbort() override;
    void restartPolling() override;
    void signalPollingExit() override;

    /** Stops the polling thread (4,000 ms), the job (4,000 ms) and the job
        thread. */
    void stopThreads();
    bool stopPolling (int timeoutMs);

    DeviceManagerThread* getPollingThread() const noexcept { return polling.get(); }
    /** The job in hand (its object; it runs on the job thread), or null. */
    DeviceManagerThread* getJobThread() const noexcept { return job.get(); }

private:
    DeviceManagerThread::Services servicesNow() const;
    /** Unhooks the polling loop's publish area and hands the loop, told to
        end, to `retired`. */
    void retirePolling();

    TrevDeviceManager& manager;
    DeviceManagerThread::Services base;
    ThreadFactory makeThread;
    JobInputs giveInputs;
    JobResults takeResults;
    std::unique_ptr<DeviceManagerThread> polling;
    // Polling loops told to end (replaced by restartPolling, or stopped)
    // while they end.
    platform::WorkerOwner retired { "The polling thread", DeviceManagerThread::endWaitMs };
    std::unique_ptr<DeviceManagerThread> job;
    // After the job, so it ends before the job it may still run is deleted.
    DeviceJobWorker worker;
};
