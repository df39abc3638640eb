#pragma once

#include "manager/worker/TolmManageJob.h"
#include "manager/worker/TolmManageThread.h"
#include "manager/worker/TolmManageThreadOwner.h"

#include <memory>
#include <vector>

/** The memory manager's worker run: the worker of the run in progress,
    the stopped ones still ending, and what the run's follow-up needs.

    A run begins with a started worker and its job list; the slot of every
    job and each slot's first job are learnt once, so that the follow-up of
    each tick (takeNewlyDoneSlots) looks only at the jobs done since the
    last one and gives each slot once, when its first job is done. A run
    that loaded presets into the unit (writes, amp resets, blocks to the
    library) is remembered until the window closes. A stop asks the worker
    and keeps it until it ends (TolmManageThreadOwner); nothing is killed.

    Message thread only.
*/
class TolmManageRun
{
public:
    TolmManageRun() = default;
    /** A worker still running is asked to stop and waited for (bounded, then on). */
    ~TolmManageRun();

    /** Takes the started worker of a run of the kind over the jobs. */
    void begin (std::unique_ptr<TolmManageThread> worker, TolmManageJobKind kind, const std::vector<TolmManageJob>& jobs);

    TolmManageThread* get() const noexcept { return worker.get(); }
    bool exists() const noexcept { return worker != nullptr; }
    /** Whether the worker's thread runs. */
    bool isActive() const;
    TolmManageJobKind getKind() const noexcept { return kind; }
    /** Whether the run's done jobs mark slots saved (the writes, the batch runs). */
    bool marksSlots() const noexcept;
    /** Whether a run since the last forgetLoadedPresets left the unit on another preset. */
    bool hasLoadedPresets() const noexcept { return presetsLoaded; }
    void forgetLoadedPresets() noexcept { presetsLoaded = false; }

    /** The slots whose first job the worker has done since the last call, each once. */
    std::vector<int> takeNewlyDoneSlots();
    /** The same over the done flags of the jobs and their count, as the worker gives them. */
    std::vector<int> followUp (const std::vector<char>& doneFlags, int doneCount);

    /** The run has ended: the worker (its results still held) is handed
        over, or deleted when the caller drops it, and the run forgotten. */
    std::unique_ptr<TolmManageThread> end();
    /** Asks the worker to stop and wakes it; it is kept until it ends. */
    void stop();
    /** Deletes stopped workers that have ended and asks the others again. */
    void freeEnded() { stopped.freeEnded(); }
    /** Waits (bounded) for the stopped workers; true when none is left. */
    bool waitForStopped (int timeoutMs) { return stopped.stopAll (timeoutMs); }

    /** How many slots the run's end reports against (the commit's changes,
        the batch run's presets); taking it sets it back to 0. */
    void setReportTotal (int total) noexcept { reportTotal = total; }
    int takeReportTotal() noexcept;

private:
    void forgetJobs();

    // Declared first so that it is destroyed last: it waits for the workers
    // still ending, including the one the destructor stops.
    TolmManageThreadOwner stopped;
    std::unique_ptr<TolmManageThread> worker;
    TolmManageJobKind kind = TolmManageJobKind::None;
    bool presetsLoaded = false;
    std::vector<int> jobSlots, firstJobOfSlot;
    std::vector<char> doneFlags, followed;
    int doneSeen = 0;
    int reportTotal = 0;

    JUCE_DECLARE_NON_COPYABLE (TolmManageRun)
};
