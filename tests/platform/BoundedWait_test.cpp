/*
 * Tests waiting for a worker thread with a time limit: a worker that ends in time leaves no log,
 * while one that overruns is logged and waited for until it ends by itself. The wait and the log
 * are passed in as callbacks, so the tests can record each wait's length and each line.
 */
#include "platform/BoundedWait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
/** A worker that takes its time to notice the exit flag, as one in the
    middle of a long write would. */
class SlowWorker final : public juce::Thread
{
public:
    explicit SlowWorker (int lingerMs) : juce::Thread ("SlowWorker"), linger (lingerMs) {}

    void run() override
    {
        // Stays here until the exit flag is set, so the linger time counts from the stop signal.
        while (! threadShouldExit())
            wait (5);
        juce::Thread::sleep (linger);
        finished = true;   // a killed thread never gets here
    }

    const int linger;
    std::atomic<bool> finished { false };
};
} // namespace

TEST (BoundedWait, WorkerWithinItsLimitIsNotLogged)
{
    SlowWorker worker (0);
    worker.startThread();
    worker.signalThreadShouldExit();

    juce::StringArray log;
    EXPECT_TRUE (waitForWorkerEnd ("The worker", 4000, [&] (int ms) { return worker.waitForThreadToExit (ms); },
                                   [&] (const juce::String& line) { log.add (line); }));
    EXPECT_TRUE (worker.finished);
    EXPECT_TRUE (log.isEmpty());
}

TEST (BoundedWait, OverrunIsLoggedAndWaitedForNeverKilled)
{
    // Lingers for 400 ms against a limit of 50 ms, so the first wait is bound to run out.
    SlowWorker worker (400);
    worker.startThread();
    worker.signalThreadShouldExit();

    juce::StringArray log;
    juce::Array<int> waits;
    EXPECT_FALSE (waitForWorkerEnd ("The worker", 50,
                                    [&] (int ms)
                                    {
                                        waits.add (ms);
                                        return worker.waitForThreadToExit (ms);
                                    },
                                    [&] (const juce::String& line) { log.add (line); }));

    EXPECT_TRUE (worker.finished) << "the worker ran to its end";
    EXPECT_FALSE (worker.isThreadRunning());
    // One wait for the limit itself, then at least two further steps of overrunStepMs while the
    // worker lingers.
    ASSERT_GE (waits.size(), 3);
    EXPECT_EQ (waits[0], 50);
    for (int i = 1; i < waits.size(); ++i)
        EXPECT_EQ (waits[i], overrunStepMs);
    ASSERT_GE (log.size(), 2);
    EXPECT_EQ (log[0], "The worker did not end within 50 ms; waiting for it");
    EXPECT_EQ (log[log.size() - 1], "The worker has ended");
}
