/*
 * Checks how WorkerOwner asks threads to stop, how long it waits and when it deletes them, with
 * workers that overrun, end early or sleep on an event of their own. The rule behind the tests is
 * that a running thread is neither killed nor deleted: an overrun is reported by a false result or
 * a log line, and the thread is kept until it ends. Workers share their state with the test
 * through a Probe or a counter, which has to outlive them. Timings come from waitBudgetMs(),
 * except where a short limit is meant to be missed.
 */
#include "platform/WorkerOwner.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
/** What a test sees of a worker, kept apart from it since the owner deletes it. */
struct Probe
{
    std::atomic<bool> finished { false };   // a killed thread never sets it
    std::atomic<int> wakes { 0 };
    std::atomic<int> asked { 0 };
    // Built as a manual-reset event, so once open it stays open and lets any number of waits
    // through. The constructor opens it, and a test that wants a stuck worker has to shut it
    // before the start.
    juce::WaitableEvent gate { true };       // while shut (reset), the worker ignores its exit flag

    Probe() { gate.signal(); }
};

/** A worker that runs until it is asked to stop and then, while the probe's
    gate is shut, goes on as one in the middle of a long write would. */
class GatedWorker final : public juce::Thread
{
public:
    explicit GatedWorker (Probe& p, int lingerAfterAskMs = 0)
        : juce::Thread ("GatedWorker"), probe (p), lingerMs (lingerAfterAskMs)
    {
    }

    // Runs before the base class destructor, so it sees whether the thread was still going when
    // its owner deleted it.
    ~GatedWorker() override { EXPECT_FALSE (isThreadRunning()) << "a running worker was deleted"; }

    void run() override
    {
        // A wake-up alone does not end the loop. The exit flag has to be set before the notify, or
        // the worker would go back to sleep with no further call to wake it.
        while (! threadShouldExit())
            wait (-1);
        probe.asked.fetch_add (1);
        probe.gate.wait (-1);
        if (lingerMs > 0)
            juce::Thread::sleep (lingerMs);
        // The last thing run() does, so true means the thread got all the way through, lingering
        // included.
        probe.finished = true;
    }

private:
    Probe& probe;
    const int lingerMs;
};

bool becomesTrue (const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (testsupport::waitBudgetMs());
    while (! condition())
    {
        // One more look after the deadline, since the condition may have come true during the last
        // sleep.
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

// Holds the log by reference, so the list must be declared before the owner that writes to it.
std::function<void (const juce::String&)> into (juce::StringArray& log)
{
    return [&log] (const juce::String& line) { log.add (line); };
}
} // namespace

TEST (WorkerOwner, WorkerThatIgnoresTheAskIsKeptAskedAgainAndEndsWhenItFinallyChecks)
{
    Probe probe;
    probe.gate.reset();
    juce::StringArray log;
    platform::WorkerOwner owner ("The worker", testsupport::waitBudgetMs(), into (log));
    // The callback needs the worker's address, but adopt returns it only after taking the
    // callback. It therefore captures this pointer by reference, and the pointer is filled in
    // before the first stop can use it.
    juce::Thread* self = nullptr;
    auto* worker = owner.adopt (std::make_unique<GatedWorker> (probe),
                                [&]
                                {
                                    probe.wakes.fetch_add (1);
                                    self->notify();
                                });
    self = worker;
    ASSERT_TRUE (worker->startThread());

    // The worker leaves its loop at once but then sits at the shut gate, so 20 ms cannot be
    // enough.
    EXPECT_FALSE (owner.stop (worker, 20));
    EXPECT_TRUE (owner.holds (worker)) << "a worker that overran its wait is kept";
    EXPECT_EQ (owner.getNumStopping(), 1);
    EXPECT_TRUE (worker->isThreadRunning()) << "and never killed";
    EXPECT_FALSE (owner.freeEnded());
    // The first wake came from stop and the second from freeEnded; holds and getNumStopping look
    // without asking.
    EXPECT_EQ (probe.wakes.load(), 2) << "each later look asks again";

    probe.gate.signal();
    EXPECT_TRUE (becomesTrue ([&] { return owner.freeEnded(); }));
    EXPECT_TRUE (probe.finished) << "the worker ran to its end";
    // The worker has been deleted by now, so its address may be compared but not followed.
    EXPECT_FALSE (owner.holds (worker));
    EXPECT_EQ (owner.getNumHeld(), 0);
    EXPECT_TRUE (log.isEmpty());
}

TEST (WorkerOwner, DestructionWaitsForTheWorkersWithinItsLimitAndPastIt)
{
    struct Case
    {
        const char* name;
        int lingerAfterAskMs, endLimitMs;
        bool overruns;
    };
    // In the second row each worker lingers for 300 ms after it is asked, far beyond the limit of
    // 20 ms, so the destructor has to wait on past its limit.
    const Case cases[] = {
        { "ends within the limit", 0, testsupport::waitBudgetMs(), false },
        { "overruns the limit", 300, 20, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Probes and log are declared outside the inner block because the owner's destructor, at
        // the end of that block, still uses them.
        Probe first, second;
        juce::StringArray log;
        {
            platform::WorkerOwner owner ("The worker", c.endLimitMs, into (log));
            for (auto* probe : { &first, &second })
                ASSERT_TRUE (owner.adopt (std::make_unique<GatedWorker> (*probe, c.lingerAfterAskMs))->startThread());
        }
        EXPECT_TRUE (first.finished && second.finished) << "neither worker was killed nor left running";
        if (c.overruns)
        {
            // Other lines may come in between while the wait goes on, so just the first and the
            // last are fixed.
            ASSERT_GE (log.size(), 2);
            EXPECT_EQ (log[0], "The worker did not end within 20 ms; waiting for it");
            EXPECT_EQ (log[log.size() - 1], "The worker has ended");
        }
        else
            EXPECT_TRUE (log.isEmpty()) << log.joinIntoString ("\n");
    }
}

TEST (WorkerOwner, StopAllAsksEveryWorkerBeforeItWaitsForAny)
{
    // Each worker ends only once all three have been asked: waiting for one
    // before the next is asked would spend the whole wait on the first.
    std::atomic<int> asked { 0 };
    struct Worker final : juce::Thread
    {
        explicit Worker (std::atomic<int>& count) : juce::Thread ("Worker"), asked (count) {}
        void run() override
        {
            while (! threadShouldExit())
                wait (-1);
            asked.fetch_add (1);
            // Holds each worker back until the count reaches 3.
            while (asked.load() < 3)
                juce::Thread::sleep (1);
        }
        std::atomic<int>& asked;
    };
    platform::WorkerOwner owner ("The workers", testsupport::waitBudgetMs());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (owner.adopt (std::make_unique<Worker> (asked))->startThread());

    // A stop that waited for each worker in turn would use up its time on the first, whose count
    // stays at 1, and return false.
    EXPECT_TRUE (owner.stopAll (testsupport::waitBudgetMs() / 4));
    EXPECT_EQ (owner.getNumHeld(), 0);
}

TEST (WorkerOwner, WorkerThatEndedByItselfKeepsItsResultsUntilStopped)
{
    struct Worker final : juce::Thread
    {
        Worker() : juce::Thread ("Worker") {}
        void run() override { result = 42; }
        int result = 0;
    };
    platform::WorkerOwner owner ("The worker", testsupport::waitBudgetMs());
    auto* worker = owner.adopt (std::make_unique<Worker>());
    ASSERT_TRUE (worker->startThread());
    ASSERT_TRUE (worker->waitForThreadToExit (testsupport::waitBudgetMs()));

    // True means that no worker asked to stop is still running. This one ended without being
    // asked, so it is not freed and its result can still be read.
    EXPECT_TRUE (owner.freeEnded());
    ASSERT_TRUE (owner.holds (worker));
    EXPECT_EQ (worker->result, 42);
    // A wait of 0 is enough because the thread has already ended. This call is what deletes the
    // worker, so the result must be read before it.
    EXPECT_TRUE (owner.stop (worker, 0));
    EXPECT_EQ (owner.getNumHeld(), 0);
    EXPECT_TRUE (owner.stop (worker, 0)) << "a worker it does not hold is no work";
}

TEST (WorkerOwner, WakeUpReachesAWorkerBlockedOnItsOwnEvent)
{
    struct Worker final : juce::Thread
    {
        Worker() : juce::Thread ("Worker") {}
        void run() override
        {
            // The event resets itself after one wait but keeps a signal that comes early, so a
            // wake-up sent just before the wait is not lost.
            while (! threadShouldExit())
                ownEvent.wait (-1);   // deaf to notify
        }
        juce::WaitableEvent ownEvent;
    };
    platform::WorkerOwner owner ("The worker", testsupport::waitBudgetMs());
    Worker* worker = nullptr;
    // The callback captures the variable and not its value, which is still null while adopt runs.
    worker = owner.adopt (std::make_unique<Worker>(), [&worker] { worker->ownEvent.signal(); });
    ASSERT_TRUE (worker->startThread());
    EXPECT_TRUE (owner.stop (worker, testsupport::waitBudgetMs()));
}

TEST (WorkerOwner, StopWorkerWaitsPastItsLimitForAMemberWorkerNeverKillingIt)
{
    Probe probe;
    probe.gate.reset();
    // Belongs to the test and not to an owner, so stopWorker may wait for it but must not delete
    // it. It is declared after the probe and so destroyed before it.
    GatedWorker worker (probe);
    ASSERT_TRUE (worker.startThread());
    juce::StringArray log;
    // The gate opens once the limit has passed and the overrun is logged.
    const auto logAndOpen = [&] (const juce::String& line)
    {
        // Opening the gate here ties the worker's end to the log line: if the overrun were not
        // reported, the wait would never finish.
        log.add (line);
        probe.gate.signal();
    };
    // False reports the missed limit, even though the worker has ended by the time the call
    // returns. The empty wake-up means stopWorker has to rouse the sleeping thread itself.
    EXPECT_FALSE (platform::stopWorker (worker, "The member worker", 20, {}, logAndOpen));
    EXPECT_TRUE (probe.finished);
    EXPECT_FALSE (worker.isThreadRunning());
    ASSERT_GE (log.size(), 2);
    EXPECT_EQ (log[0], "The member worker did not end within 20 ms; waiting for it");
}
