/*
 * Ends worker threads by asking and waiting. The workers sit in one list, held, where the asked
 * flag separates those told to stop from those still in use. Stopping goes through ask, which sets
 * that flag; deleteEnded then drops the asked workers whose threads have ended, while stop erases
 * its own worker directly. stopWorker takes the same steps for a thread that no list owns. The
 * list has no lock, so its methods rely on being called from one thread.
 */
#include "platform/WorkerOwner.h"

#include "platform/BoundedWait.h"

#include <algorithm>
#include <chrono>

namespace platform
{
WorkerOwner::WorkerOwner (juce::String name, int limitMs, Log logTo)
    : what (std::move (name)), endLimitMs (juce::jmax (0, limitMs)), log (std::move (logTo))
{
}

WorkerOwner::~WorkerOwner()
{
    for (auto& worker : held)
        ask (worker);
    // Workers that never ran or have already ended go here, which spares the wait below when
    // nobody is left.
    deleteEnded();
    if (held.empty())
        return;
    // Past the limit the workers are asked again at each step: a wake-up
    // that came before the worker reached its wait is not lost.
    bool first = true;
    waitForWorkerEnd (what, endLimitMs,
                      [this, &first] (int ms)
                      {
                          if (! first)
                              for (auto& worker : held)
                                  ask (worker);
                          first = false;
                          return waitForAll (ms);
                      },
                      log);
}

void WorkerOwner::hold (std::unique_ptr<juce::Thread> worker, WakeUp wake)
{
    // A null worker is dropped, so ask and the waits can use each entry's thread unchecked.
    if (worker != nullptr)
        held.push_back ({ std::move (worker), std::move (wake), false });
}

void WorkerOwner::ask (Held& worker)
{
    worker.asked = true;
    // The exit flag goes up before the wake-up: a worker woken first could find it clear and go
    // back to its wait.
    worker.thread->signalThreadShouldExit();
    if (worker.wake)
        worker.wake();
    else
        worker.thread->notify();
}

bool WorkerOwner::stop (const juce::Thread* worker, int timeoutMs)
{
    const auto found = std::find_if (held.begin(), held.end(), [worker] (const Held& h) { return h.thread.get() == worker; });
    if (found == held.end())
        return true;
    ask (*found);
    // JUCE takes a negative time-out as a wait without end, so it becomes 0, a mere check.
    if (! found->thread->waitForThreadToExit (juce::jmax (0, timeoutMs)))
        return false;
    held.erase (found);
    return true;
}

bool WorkerOwner::stopAll (int timeoutMs)
{
    for (auto& worker : held)
        ask (worker);
    return waitForAll (timeoutMs);
}

bool WorkerOwner::waitForAll (int timeoutMs)
{
    // One deadline for all: they were asked side by side, so they end side by side.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (juce::jmax (0, timeoutMs));
    for (auto& worker : held)
    {
        // With 100 ms for all and a first worker that takes 60, the second gets 40. Past the
        // deadline the wait is 0.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (end - std::chrono::steady_clock::now());
        worker.thread->waitForThreadToExit ((int) juce::jmax ((long long) 0, (long long) left.count()));
    }
    deleteEnded();
    return held.empty();
}

bool WorkerOwner::freeEnded()
{
    // Deleting first leaves only unfinished workers to ask again. One that ends right after this
    // still counts as stopping until the next call.
    deleteEnded();
    for (auto& worker : held)
        if (worker.asked)
            ask (worker);
    return getNumStopping() == 0;
}

void WorkerOwner::deleteEnded()
{
    // A worker that ended by itself keeps its results for its user until stopped.
    held.erase (std::remove_if (held.begin(), held.end(),
                                [] (const Held& h) { return h.asked && ! h.thread->isThreadRunning(); }),
                held.end());
}

bool WorkerOwner::holds (const juce::Thread* worker) const noexcept
{
    return std::any_of (held.begin(), held.end(), [worker] (const Held& h) { return h.thread.get() == worker; });
}

int WorkerOwner::getNumStopping() const noexcept
{
    return (int) std::count_if (held.begin(), held.end(), [] (const Held& h) { return h.asked; });
}

bool stopWorker (juce::Thread& worker, const juce::String& what, int limitMs, const std::function<void()>& wake,
                 const std::function<void (const juce::String&)>& log)
{
    const auto ask = [&worker, &wake]
    {
        worker.signalThreadShouldExit();
        if (wake)
            wake();
        else
            worker.notify();
    };
    ask();
    bool first = true;
    return waitForWorkerEnd (what, juce::jmax (0, limitMs),
                             [&] (int ms)
                             {
                                 if (! first)
                                     ask();
                                 first = false;
                                 return worker.waitForThreadToExit (ms);
                             },
                             log);
}
} // namespace platform
