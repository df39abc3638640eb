// The memory manager's follow-up of a write run on its 33 ms timer: 1,024
// user-cab jobs, every slot of the tab changed, none done yet (the tick the
// run repeats most). The baseline is one plain pass over the same worker's
// job list (its done flags), measured in the same run. Goal: the follow-up
// within 2x the baseline: each slot's job is found through the table made
// when the run starts, never by a search of the list per slot per tick.
#include "BenchSupport.h"
#include "CabBankManager.h"

#include "manager/dialog/TolmManageDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <memory>

namespace
{
constexpr int slotCount = 1024;

/** A worker whose run lasts until it is told to stop, with no job done. */
struct HeldWorker : TolmManageThread
{
    using TolmManageThread::TolmManageThread;
    void run() override
    {
        while (! threadShouldExit())
            wait (5);
    }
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
        juce::MemoryBlock block (8192, true);
        std::memcpy (block.getData(), "Bench cab", 9);
        auto& slots = dialog->getTabState (userCabsTab).slots;
        for (int i = 0; i < slots.getNumItems(); ++i)
            slots.setData (i, block, true);
        started = dialog->startCommit();
    }
    CabBankManager manager { slotCount };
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

void BM_ManageRunJobListPass (benchmark::State& state)
{
    auto& r = rig();
    if (! r.started || r.dialog->getManageThread() == nullptr)
    {
        state.SkipWithError ("no run");
        return;
    }
    std::vector<char> flags;
    for (auto _ : state)
    {
        r.dialog->getManageThread()->getDoneFlags (flags);
        benchmark::DoNotOptimize (flags.data());
    }
    state.SetItemsProcessed (state.iterations() * slotCount);
}

void BM_ManageRunFollowUp (benchmark::State& state)
{
    auto& r = rig();
    if (! r.started || r.dialog->getManageThread() == nullptr)
    {
        state.SkipWithError ("no run");
        return;
    }
    for (auto _ : state)
        r.dialog->markFinishedSlots();
    state.SetItemsProcessed (state.iterations() * slotCount);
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
