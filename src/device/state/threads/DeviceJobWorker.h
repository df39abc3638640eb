#pragma once

#include <juce_core/juce_core.h>

class DeviceManagerThread;

/**
    The one thread ("DeviceManagerThread") that runs the device jobs of every
    step, one at a time: each step still gets a job object of its own, fresh
    with its inputs and results, but no thread is made for it. The thread is
    started with the first job and waits, costing nothing, between jobs.

    A job is stopped as before, through its own object (signalThreadShouldExit;
    every wait inside a job polls that flag); the worker is idle again once
    the job has returned, and only then may the owner read its results or
    delete it.

    Message thread (the job runner); the job runs on the worker's thread.
*/
class DeviceJobWorker : private juce::Thread
{
public:
    DeviceJobWorker();
    /** Ends the thread; a job in hand must have been told to exit. */
    ~DeviceJobWorker() override;

    /** Runs the job on the worker's thread; false when a job is in hand or the
        thread cannot be started. */
    bool runJob (DeviceManagerThread& job, int code, juce::int32 argument);

    /** True from runJob until the job has returned; every write of the job
        is visible to the caller once it reads false. */
    bool isBusy() const;

    /** Waits for the job in hand to return, in 100 µs steps counted, not
        timed (so the bound holds under a test clock); true when none is in
        hand. Tell the job to exit first. */
    bool waitUntilIdle (int timeoutMs) const;

    /** Ends the worker's thread, waiting as waitUntilIdle for the job in hand;
        false when it has not ended within the limit. */
    bool stop (int timeoutMs);

private:
    void run() override;

    mutable juce::CriticalSection lock;
    DeviceManagerThread* pending = nullptr;
    int pendingCode = 0;
    juce::int32 pendingArgument = 0;
    bool busy = false;

    JUCE_DECLARE_NON_COPYABLE (DeviceJobWorker)
};
