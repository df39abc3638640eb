// The run's follow-up without a worker: which slots a tick finds done, over
// the done flags a worker would give.
#include "manager/dialog/TolmManageRun.h"

#include <gtest/gtest.h>

namespace
{
std::vector<TolmManageJob> jobsFor (std::initializer_list<int> slots)
{
    std::vector<TolmManageJob> jobs;
    for (int slot : slots)
    {
        TolmManageJob job;
        job.index = slot;
        jobs.push_back (job);
    }
    return jobs;
}

int countDone (const std::vector<char>& flags)
{
    int done = 0;
    for (char f : flags)
        done += f != 0 ? 1 : 0;
    return done;
}
} // namespace

TEST (TolmManageRun, FollowUpGivesEachSlotOnceWhenItsFirstJobIsDone)
{
    // Slot 3 has two jobs (a swap's halves), job 3 is for no slot.
    struct Tick
    {
        std::vector<char> flags;
        std::vector<int> expected;
    };
    const Tick ticks[] = {
        { { 0, 0, 0, 0, 0 }, {} },
        { { 0, 1, 0, 0, 0 }, {} },          // slot 3's second job: not its first
        { { 1, 1, 0, 0, 0 }, { 3 } },
        { { 1, 1, 0, 0, 0 }, {} },          // nothing new: nothing again
        { { 1, 1, 1, 1, 1 }, { 5, 7 } },
        { { 1, 1, 1, 1, 1, 1 }, {} },       // a flag past the jobs is no slot's
    };
    TolmManageRun run;
    run.begin (nullptr, TolmManageJobKind::WritePresets, jobsFor ({ 3, 3, 5, -1, 7 }));
    for (size_t n = 0; n < std::size (ticks); ++n)
        EXPECT_EQ (run.followUp (ticks[n].flags, countDone (ticks[n].flags)), ticks[n].expected) << "tick " << n;
}

TEST (TolmManageRun, ANewRunForgetsTheLastRunsFollowUp)
{
    TolmManageRun run;
    run.begin (nullptr, TolmManageJobKind::WriteCabs, jobsFor ({ 0, 1 }));
    EXPECT_EQ (run.followUp ({ 1, 1 }, 2), (std::vector<int> { 0, 1 }));
    run.end();
    run.begin (nullptr, TolmManageJobKind::WriteCabs, jobsFor ({ 1, 0 }));
    EXPECT_EQ (run.followUp ({ 1, 0 }, 1), (std::vector<int> { 1 }));
}

TEST (TolmManageRun, KindsThatMarkSlotsAndLoadPresets)
{
    struct Case
    {
        TolmManageJobKind kind;
        bool marks, loads;
    };
    const Case cases[] = {
        { TolmManageJobKind::WritePresets, true, true },
        { TolmManageJobKind::WriteCabs, true, false },
        { TolmManageJobKind::ExportCabs, false, false },
        { TolmManageJobKind::WriteNamModels, true, false },
        { TolmManageJobKind::ExportPresets, false, false },
        { TolmManageJobKind::UpdateAmpChannels, true, true },
        { TolmManageJobKind::SoftResetAmpChannels, true, true },
        { TolmManageJobKind::ExportPresetBlocks, true, true },
    };
    for (const auto& c : cases)
    {
        TolmManageRun run;
        run.begin (nullptr, c.kind, {});
        EXPECT_EQ (run.marksSlots(), c.marks) << (int) c.kind;
        EXPECT_EQ (run.hasLoadedPresets(), c.loads) << (int) c.kind;
        run.end();
        // A later run that loads nothing keeps what an earlier one loaded.
        run.begin (nullptr, TolmManageJobKind::ExportPresets, {});
        EXPECT_EQ (run.hasLoadedPresets(), c.loads) << (int) c.kind;
        run.forgetLoadedPresets();
        EXPECT_FALSE (run.hasLoadedPresets());
    }
}

TEST (TolmManageRun, TheReportTotalIsTakenOnce)
{
    TolmManageRun run;
    run.setReportTotal (4);
    EXPECT_EQ (run.takeReportTotal(), 4);
    EXPECT_EQ (run.takeReportTotal(), 0);
}
