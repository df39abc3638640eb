// The memory manager's follow-up of a write run on its 33 ms timer, as a SAVE
// of 128 changed slots has it: a tab of 1,024 user cabinets with every eighth
// slot changed, and between two ticks one more job done, whose slot the
// follow-up marks saved (the tick the run repeats most while it writes). The
// baseline is one plain pass over the same worker's job list (its done
// flags), measured in the same run. Goal: the follow-up within 2x the
// baseline: each slot's job is found through the table made when the run
// starts, never by a search of the list per slot per tick, and a done job's
// slot is looked at once, not again on every later tick.
#include "BenchSupport.h"
#include "CabBankManager.h"

#include "manager/dialog/TolmManageDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <memory>

namespace
{
constexpr int slotCount = 1024;
constexpr int changedEvery = 8;
constexpr int jobCount = slotCount / changedEvery;

/** A worker whose run lasts until it is told to stop; the bench finishes its
    jobs one at a time, as a writing run does between two ticks. */
struct HeldWorker : TolmManageThread
{
    using TolmManageThread::TolmManageThread;
    void run() override
    {
        while (! threadShouldExit())
            wait (5);
    }
    /** The next job done; false once every job is. */
    bool finishNext()
    {
        if (next >= numJobs())
            return false;
        setDone (*jobAt (next++));
        return true;
    }
    /** Every job not done again (the run's thread never touches them). */
    void undoAll()
    {
        for (int n = 0; n < numJobs(); ++n)
            jobAt (n)->done = false;
        next = 0;
    }
    int jobTotal() const { return numJobs(); }
    int next = 0;
};

struct HeldRunDialog : TolmManageDialog
{
    using TolmManageDialog::TolmManageDialog;
    std::unique_ptr<TolmManageThread> createManageThread (const DeviceInfo& info) override
    {
        return std::make_unique<HeldWorker> (info, getWorkerServices());
    }
};

struct CommitRig
{
    CommitRig()
    {
        TolmManageDialog::Services s;
        s.deviceManager = &manager;
        dialog = std::make_unique<HeldRunDialog> (s);
        dialog->openTab (nullptr, userCabsTab);
        std::memcpy (block.getData(), "Bench cab", 9);
        markChanged();
        started = dialog->startCommit();
    }

    void markChanged()
    {
        auto& slots = dialog->getTabState (userCabsTab).slots;
        for (int i = 0; i < slots.getNumItems(); i += changedEvery)
            slots.setData (i, block, true);
    }

    HeldWorker* worker() const { return static_cast<HeldWorker*> (dialog->getManageThread()); }

    CabBankManager manager { slotCount };
    juce::MemoryBlock block { 8192, true };
    std::unique_ptr<HeldRunDialog> dialog;
    bool started = false;
};

std::unique_ptr<CommitRig> sharedRig;

CommitRig& rig()
{
    if (sharedRig == nullptr)
        sharedRig = std::make_unique<CommitRig>();
    return *sharedRig;
}

bool runHeld (CommitRig& r, benchmark::State& state)
{
    if (r.started && r.worker() != nullptr && r.worker()->jobTotal() == jobCount)
        return true;
    state.SkipWithError ("no run of 128 jobs");
    return false;
}

// One iteration is a whole SAVE's worth of ticks: 128 of them, after each of
// which one more job is done. The baseline makes as many passes.
void BM_ManageRunJobListPass (benchmark::State& state)
{
    auto& r = rig();
    if (! runHeld (r, state))
        return;
    std::vector<char> flags;
    for (auto _ : state)
        for (int tick = 0; tick < jobCount; ++tick)
        {
            r.dialog->getManageThread()->getDoneFlags (flags);
            benchmark::DoNotOptimize (flags.data());
        }
    state.SetItemsProcessed (state.iterations() * jobCount);
}

void BM_ManageRunFollowUp (benchmark::State& state)
{
    auto& r = rig();
    if (! runHeld (r, state))
        return;
    for (auto _ : state)
    {
        // The run starts over with every slot changed and no job done.
        state.PauseTiming();
        r.markChanged();
        r.worker()->undoAll();
        state.ResumeTiming();
        // Between two ticks the worker finishes one more job.
        while (r.worker()->finishNext())
            r.dialog->markFinishedSlots();
    }
    state.SetItemsProcessed (state.iterations() * jobCount);
    state.SetLabel ("baseline=BM_ManageRunJobListPass");
}
} // namespace

BENCHMARK (BM_ManageRunJobListPass)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ManageRunFollowUp)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The rig is a window's worth of components: it goes before JUCE does.
    return benchsupport::runWithMessageThread (argc, argv, [] { sharedRig.reset(); });
}
