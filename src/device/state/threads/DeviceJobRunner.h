#pragma once

#include "device/state/operations/VyxStepCode.h"

#include <juce_core/juce_core.h>

class PresetStateMachine;

/** The hand-over of an operation's job steps to a worker thread.

    Steps such as get_patch_names or block_copy_to_clipboard run a device job
    on a fresh worker thread; the step executor starts it, keeps the step
    (hold) while it runs, copies its progress text into the busy text, and
    takes its results when the thread has ended. The job thread and its jobs
    live elsewhere; the device manager reaches them only through this
    interface (installed with TrevDeviceManager::setJobRunner). Without a
    runner, job steps pass at once.

    Message thread only; the runner owns its threads.
*/
class DeviceJobRunner
{
public:
    virtual ~DeviceJobRunner() = default;

    /** Creates the worker, gives it the step's inputs from the operation and
        starts job `job` with `argument`; false when no job could be started
        (the step then passes). */
    virtual bool startJob (VyxStepCode step, int job, juce::int32 argument, const PresetStateMachine& operation) = 0;

    /** Whether the job started last still runs. */
    virtual bool isJobRunning() const = 0;

    /** The job's progress text (empty for none). */
    virtual juce::String getProgressText() const = 0;

    /** The job has ended: take its results for the step, then delete the worker. */
    virtual void finishJob (VyxStepCode step, PresetStateMachine& operation) = 0;

    /** Tells a running job to exit and waits up to timeoutMs; true when it has
        ended (the worker is then deleted, results not taken). */
    virtual bool stopJob (int timeoutMs) = 0;

    /** Raises the running job's abort flag without waiting (the job ends at
        its next check and the step then collects it as usual). */
    virtual void signalAbort() = 0;

    /** "Initialization" was queued: the owner of the polling loop replaces
        it by a fresh one (nothing by default). */
    virtual void restartPolling() {}

    /** The polling results are no longer wanted: tell the polling loop to
        exit, without waiting for it (nothing by default). */
    virtual void signalPollingExit() {}
};
