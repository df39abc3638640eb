#include "device/state/threads/DeviceJobWorker.h"

#include "device/state/threads/DeviceManagerThread.h"
#include "platform/WorkerOwner.h"

#include <chrono>
#include <thread>

DeviceJobWorker::DeviceJobWorker() : juce::Thread ("DeviceManagerThread") {}

DeviceJobWorker::~DeviceJobWorker()
{
    // The owner has stopped its job; this waits only for the thread to leave
    // its idle wait.
    platform::stopWorker (*this, "The device job thread", DeviceManagerThread::endWaitMs);
}

bool DeviceJobWorker::runJob (DeviceManagerThread& job, int code, juce::int32 argument)
{
    {
        const juce::ScopedLock sl (lock);
        if (busy)
            return false;
        busy = true;
        pending = &job;
        pendingCode = code;
        pendingArgument = argument;
    }
    if (isThreadRunning() || startThread())
    {
        notify();
        return true;
    }
    const juce::ScopedLock sl (lock);
    busy = false;
    pending = nullptr;
    return false;
}

bool DeviceJobWorker::isBusy() const
{
    const juce::ScopedLock sl (lock);
    return busy;
}

bool DeviceJobWorker::waitUntilIdle (int timeoutMs) const
{
    for (juce::int64 steps = (juce::int64) juce::jmax (0, timeoutMs) * 10; isBusy(); --steps)
    {
        if (steps <= 0)
            return false;
        std::this_thread::sleep_for (std::chrono::microseconds (100));
    }
    return true;
}

bool DeviceJobWorker::stop (int timeoutMs)
{
    if (! waitUntilIdle (timeoutMs))
        return false;
    signalThreadShouldExit();
    notify();
    return waitForThreadToExit (juce::jmax (1, timeoutMs));
}

void DeviceJobWorker::run()
{
    while (! threadShouldExit())
    {
        DeviceManagerThread* job = nullptr;
        int code = 0;
        juce::int32 argument = 0;
        {
            const juce::ScopedLock sl (lock);
            std::swap (job, pending);
            code = pendingCode;
            argument = pendingArgument;
        }
        if (job == nullptr)
        {
            wait (-1);   // runJob and stop wake it
            continue;
        }
        job->runJobHere (code, argument);
        // Taken after the job's last write: whoever reads the worker idle
        // under the lock sees everything the job did.
        const juce::ScopedLock sl (lock);
        busy = false;
    }
}
