// The memory manager's worker run and its follow-up: which slots a tick
// finds done, found by one pass over the jobs done since the last tick.
#include "manager/dialog/TolmManageRun.h"

TolmManageRun::~TolmManageRun()
{
    if (worker != nullptr)
    {
        stopped.adopt (std::move (worker));
        stopped.stop();
    }
}

void TolmManageRun::begin (std::unique_ptr<TolmManageThread> started, TolmManageJobKind runKind,
                           const std::vector<TolmManageJob>& jobs)
{
    worker = std::move (started);
    kind = runKind;
    presetsLoaded = presetsLoaded || kind == TolmManageJobKind::WritePresets || kind == TolmManageJobKind::UpdateAmpChannels
                    || kind == TolmManageJobKind::SoftResetAmpChannels || kind == TolmManageJobKind::ExportPresetBlocks;
    forgetJobs();
    for (size_t n = 0; n < jobs.size(); ++n)
    {
        const int slot = jobs[n].index;
        jobSlots.push_back (slot);
        if (slot < 0)
            continue;
        if ((size_t) slot >= firstJobOfSlot.size())
            firstJobOfSlot.resize ((size_t) slot + 1, -1);
        if (firstJobOfSlot[(size_t) slot] < 0)
            firstJobOfSlot[(size_t) slot] = (int) n;
    }
}

bool TolmManageRun::isActive() const
{
    return worker != nullptr && worker->isThreadRunning();
}

bool TolmManageRun::marksSlots() const noexcept
{
    return kind != TolmManageJobKind::None
           && (kind <= TolmManageJobKind::WriteNamModels || kind >= TolmManageJobKind::UpdateAmpChannels);
}

std::vector<int> TolmManageRun::takeNewlyDoneSlots()
{
    if (worker == nullptr)
        return {};
    const int done = worker->getDoneFlags (doneFlags);
    return followUp (doneFlags, done);
}

std::vector<int> TolmManageRun::followUp (const std::vector<char>& flags, int doneCount)
{
    // Nothing newly done since the last tick: nothing to look at. A job is
    // followed up once, so a tick looks only at the jobs done since the last.
    std::vector<int> slots;
    if (doneCount == doneSeen)
        return slots;
    doneSeen = doneCount;
    const size_t count = juce::jmin (flags.size(), jobSlots.size());
    followed.resize (count, 0);
    for (size_t n = 0; n < count; ++n)
    {
        if (flags[n] == 0 || followed[n] != 0)
            continue;
        followed[n] = 1;
        const int slot = jobSlots[n];
        if (slot >= 0 && firstJobOfSlot[(size_t) slot] == (int) n)
            slots.push_back (slot);
    }
    return slots;
}

std::unique_ptr<TolmManageThread> TolmManageRun::end()
{
    forgetJobs();
    return std::move (worker);
}

void TolmManageRun::stop()
{
    if (worker == nullptr)
        return;
    // Told to stop and woken, it ends at its next check; the keeper waits
    // for it (bounded) before it is deleted.
    worker->signalThreadShouldExit();
    worker->notify();
    stopped.adopt (std::move (worker));
    stopped.freeEnded();
}

int TolmManageRun::takeReportTotal() noexcept
{
    return std::exchange (reportTotal, 0);
}

void TolmManageRun::forgetJobs()
{
    jobSlots.clear();
    firstJobOfSlot.clear();
    followed.clear();
    doneSeen = 0;
}
