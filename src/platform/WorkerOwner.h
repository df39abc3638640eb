#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace platform
{
/** The one way this program stops a worker thread: it is asked (its exit
    flag, then its own wake-up: a notify, an event it waits on, a port it
    blocks on closed), waited for a bounded time, and if it has not ended it
    stays owned and is asked again later; it is deleted only once its thread
    has ended. JUCE's stopThread kills a thread that overruns its time-out,
    which can leave a lock held or a file half written, so it is never
    called, and a running worker is never released or deleted.

    Every blocking call a worker makes carries a time-out of its own, so
    every worker ends. The owner's destructor asks all it holds, waits for
    them together within its end limit and, past it, logs and waits on in
    short steps until they have: whatever the workers use outlives them as
    long as it outlives their owner.

    A user that starts a run adopts its worker (started or not), stops it
    when the run is cancelled or replaced, and calls freeEnded on its tick so
    that a worker which overran its wait is asked again and deleted once it
    has ended:

    @code
    auto* scan = workers.adopt (std::make_unique<ScanThread> (folder));
    scan->startThread();
    ...
    if (! workers.stop (scan, 100))   // kept, and asked again on each freeEnded
        showStillStopping();
    @endcode

    A worker that is a member or a base of its user ends through
    stopWorker instead, in that user's destructor.

    An owner is used from one thread (the one that owns the workers,
    normally the message thread); the workers never call it.
*/
class WorkerOwner
{
public:
    /** What wakes a worker from its own waits once its exit flag is set. */
    using WakeUp = std::function<void()>;
    /** Where an overrun is written (JUCE's logger when empty). */
    using Log = std::function<void (const juce::String&)>;

    /** what names the workers in the log; endLimitMs bounds the destructor's
        first wait for all of them together. */
    WorkerOwner (juce::String what, int endLimitMs, Log log = {});
    ~WorkerOwner();

    /** Holds the worker from now on; wake is called with every ask (the
        worker's notify when empty). Returns the worker. */
    template <typename Worker>
    Worker* adopt (std::unique_ptr<Worker> worker, WakeUp wake = {})
    {
        auto* held = worker.get();
        hold (std::move (worker), std::move (wake));
        return held;
    }

    /** Asks the worker to stop and waits up to timeoutMs: true when it has
        ended (it is then deleted), false when it still runs (kept, and asked
        again by every later stopAll and freeEnded). True for a worker the
        owner does not hold. */
    bool stop (const juce::Thread* worker, int timeoutMs);
    /** Asks every held worker, then waits for them together up to timeoutMs:
        true when none is left. */
    bool stopAll (int timeoutMs);
    /** Deletes the stopped workers that have ended and asks the others told
        to stop again; true when no stopped worker is left. A worker that
        ended by itself stays until it is stopped. Never waits. */
    bool freeEnded();

    bool holds (const juce::Thread* worker) const noexcept;
    int getNumHeld() const noexcept { return (int) held.size(); }
    /** Workers asked to stop that still run. */
    int getNumStopping() const noexcept;

private:
    struct Held
    {
        std::unique_ptr<juce::Thread> thread;
        WakeUp wake;
        bool asked = false;
    };

    void hold (std::unique_ptr<juce::Thread> worker, WakeUp wake);
    static void ask (Held& worker);
    bool waitForAll (int timeoutMs);
    void deleteEnded();

    const juce::String what;
    const int endLimitMs;
    const Log log;
    std::vector<Held> held;

    JUCE_DECLARE_NON_COPYABLE (WorkerOwner)
};

/** The same policy for a worker that is a member or a base of its user, for
    that user's destructor (or its end): asks the worker (exit flag, then
    wake, or its notify when empty), waits up to limitMs, then logs and
    waits on until it has ended. Returns whether it kept to its limit. */
bool stopWorker (juce::Thread& worker, const juce::String& what, int limitMs, const std::function<void()>& wake = {},
                 const std::function<void (const juce::String&)>& log = {});
} // namespace platform
