#pragma once

#include "model/library/BlockLibraryManager.h"
#include "manager/worker/TolmManageThread.h"
#include "platform/WorkerOwner.h"

#include <memory>

/** Holds the memory manager's worker for its run and ends it without ever
    killing it: JUCE's stopThread kills a thread that has not ended by its
    time-out, so it is never called.

    stop signals the worker and waits a bounded time. Every wait of a job
    polls the exit flag, so a worker normally ends within a few milliseconds;
    one whose request is already in flight ends only when that request does
    (its reply, or its own time-out of at most 10 s). Such a worker is kept,
    not deleted, and freeEnded asks it again and deletes it once it has
    ended; the destructor waits for what is still ending (a platform
    WorkerOwner: past its limit it logs and waits on, since the worker uses
    the services its owner's owner is about to destroy).

    After a kind-9 run the blocks the worker made are the message thread's:
    storeExportedBlocks adds them to the block library and writes them,
    showing what could not be written.

    Message thread only.
*/
class TolmManageThreadOwner
{
public:
    /** How long the owner waits for a stopped worker. */
    static constexpr int stopWaitMs = 1000;

    /** The destructor's first wait for the workers still ending: the
        longest request's time-out and a stop's wait on either side. */
    static constexpr int endWaitMs = TolmManageThread::longTimeoutMs + 2 * stopWaitMs;

    explicit TolmManageThreadOwner (int firstEndWaitMs = endWaitMs);

    /** Takes a new worker for the next run (a worker still held is stopped first). */
    void adopt (std::unique_ptr<TolmManageThread> worker);
    TolmManageThread* get() const noexcept { return current; }
    /** Whether the held worker's thread runs. */
    bool isRunning() const;

    /** Signals the held worker to stop and waits up to timeoutMs: true when it
        has ended (and is deleted); false when it still runs, and is then kept
        until it ends. True without a worker. */
    bool stop (int timeoutMs = stopWaitMs);
    /** Deletes the held worker once its thread has ended (its results taken); false while it runs. */
    bool release();
    /** Deletes the stopped workers that have ended since and asks the others
        again; true when none is left. */
    bool freeEnded();
    int getNumEnding() const noexcept { return workers.getNumStopping(); }
    /** Stops the held worker and every one still ending, waiting for them
        together up to timeoutMs: true when none is left. */
    bool stopAll (int timeoutMs);

    /** After a kind-9 run has ended: every block the worker made is added to
        the library (unchecked, marked modified) and the library writes its
        modified items; failures are shown in one warning box titled
        "Library". The save's outcome; nothing is done while the worker runs. */
    BlockLibrarySaveResult storeExportedBlocks (BlockLibraryManager& library);

private:
    platform::WorkerOwner workers;
    TolmManageThread* current = nullptr;   // held by workers

    JUCE_DECLARE_NON_COPYABLE (TolmManageThreadOwner)
};
