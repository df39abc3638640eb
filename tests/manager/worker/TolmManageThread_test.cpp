// The manager worker without a unit: its configuration rules and what a run
// does without a transport.
#include "manager/worker/TQ5TolmManageThread.h"
#include "manager/worker/TolmManageThreadOwner.h"

#include <gtest/gtest.h>

namespace
{
// Supplies the one device description these tests share: model 17 with firmware major 12, the
// other fields left at their defaults.
DeviceInfo unitInfo()
{
    DeviceInfo info;
    info.model = 17;
    info.firmwareMajor = 12;
    return info;
}

// Gives the thread five seconds; false means it was still running then, so callers assert on the
// result before they read what the run left behind.
bool waitForEnd (juce::Thread& thread)
{
    return thread.waitForThreadToExit (5000);
}
} // namespace

TEST (TolmManageThread, IsNamedAndStartsIdle)
{
    TQ5TolmManageThread worker (unitInfo(), {});
    EXPECT_EQ (worker.getThreadName(), "TolmManageThread");
    EXPECT_EQ (worker.getKind(), TolmManageJobKind::None);
    EXPECT_FALSE (worker.isPaused());
    juce::String text ("as it was");
    // An idle worker reports 0.0 and leaves the caller's text alone, so the preset words must
    // survive the call.
    EXPECT_EQ (worker.getProgress (text), 0.0);
    EXPECT_EQ (text, "as it was");
}

TEST (TolmManageThread, ARunWithoutTransportOrWithAnUnknownKindEndsBeforeAnyJob)
{
    // The integers are cast to the kind, so values outside the enumerators are passed too.
    // startJob accepts each of them; the run itself ends without touching job 7.
    for (const int kind : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1 })
    {
        TQ5TolmManageThread worker (unitInfo(), {});
        worker.addJob (7, 3);
        ASSERT_TRUE (worker.startJob ((TolmManageJobKind) kind)) << kind;
        ASSERT_TRUE (waitForEnd (worker)) << kind;
        EXPECT_FALSE (worker.isJobDone (7)) << kind;
        juce::MemoryBlock data;
        EXPECT_FALSE (worker.getJobData (7, data)) << kind;
        EXPECT_TRUE (worker.takeExportedBlocks().empty()) << kind;
    }
}

TEST (TolmManageThread, JobsAreFoundByTheirIndexAndClearedWhileIdle)
{
    TQ5TolmManageThread worker (unitInfo(), {});
    worker.addJob (4, 100, juce::MemoryBlock ("abc", 3), true, "Name");
    // Repeats index 4 with another location. Adding a duplicate is accepted, and a query for it
    // still answers not done.
    worker.addJob (4, 101);
    EXPECT_FALSE (worker.isJobDone (4));
    EXPECT_FALSE (worker.isJobDone (5));
    juce::MemoryBlock data;
    EXPECT_FALSE (worker.getJobData (4, data));   // not done
    worker.clearJobs();
    EXPECT_FALSE (worker.isJobDone (4));
}

TEST (TolmManageThreadOwner, StopAndReleaseWithoutAWorkerSucceed)
{
    TolmManageThreadOwner owner;
    EXPECT_TRUE (owner.stop());
    EXPECT_TRUE (owner.release());
    EXPECT_TRUE (owner.freeEnded());
    EXPECT_FALSE (owner.isRunning());

    owner.adopt (std::make_unique<TQ5TolmManageThread> (unitInfo(), TolmManageThread::Services {}));
    ASSERT_NE (owner.get(), nullptr);
    // The worker has no transport, so its run ends by itself. The stop then finds it finished and
    // frees it, and none is left counted as ending.
    ASSERT_TRUE (owner.get()->startJob (TolmManageJobKind::WritePresets));
    EXPECT_TRUE (owner.stop());
    EXPECT_EQ (owner.get(), nullptr);
    EXPECT_EQ (owner.getNumEnding(), 0);
}

TEST (TolmManageThread, DoneFlagsComeInJobOrderWithTheirCount)
{
    /** Marks every other job done, as a run whose odd jobs fail would. */
    struct EveryOther : TolmManageThread
    {
        using TolmManageThread::TolmManageThread;
        // Replaces the real run and walks the jobs by position. With five jobs n takes 0, 2 and 4,
        // so three are marked done.
        void run() override
        {
            for (int n = 0; n < numJobs(); n += 2)
                if (auto* job = jobAt (n))
                    setDone (*job);
        }
    };
    EveryOther worker (unitInfo(), {});
    // Seven nines, more than there will be jobs: the call has to resize the vector as well as fill
    // it, first to 0 and then to 5 entries.
    std::vector<char> flags { 9, 9, 9, 9, 9, 9, 9 };
    EXPECT_EQ (worker.getDoneFlags (flags), 0);
    EXPECT_TRUE (flags.empty());
    for (int i = 0; i < 5; ++i)
        worker.addJob (10 - i, i);
    EXPECT_EQ (worker.getDoneFlags (flags), 0);
    EXPECT_EQ (flags, std::vector<char> (5, 0));
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::WritePresets));
    ASSERT_TRUE (waitForEnd (worker));
    EXPECT_EQ (worker.getDoneFlags (flags), 3);
    EXPECT_EQ (flags, (std::vector<char> { 1, 0, 1, 0, 1 }));
}
