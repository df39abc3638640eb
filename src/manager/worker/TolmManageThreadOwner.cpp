/*
 * Tracks the current worker by a raw pointer while a WorkerOwner holds the object, and hands the
 * blocks of an ended run to the library. stop, release and stopAll clear the pointer as they let
 * the worker go, so get does not return one that may be deleted. storeExportedBlocks must come
 * before them, because the blocks live in the worker.
 */
#include "manager/worker/TolmManageThreadOwner.h"

#include "platform/AlertService.h"

#include <utility>

TolmManageThreadOwner::TolmManageThreadOwner (int firstEndWaitMs)
    : workers ("The memory manager's worker", firstEndWaitMs)
{
}

void TolmManageThreadOwner::adopt (std::unique_ptr<TolmManageThread> worker)
{
    stop();
    current = workers.adopt (std::move (worker));
}

bool TolmManageThreadOwner::isRunning() const
{
    return current != nullptr && current->isThreadRunning();
}

bool TolmManageThreadOwner::stop (int timeoutMs)
{
    freeEnded();
    if (current == nullptr)
        return true;
    // A worker that has not ended stays with workers, asked again by freeEnded.
    return workers.stop (std::exchange (current, nullptr), timeoutMs);
}

bool TolmManageThreadOwner::release()
{
    if (isRunning())
        return false;
    // The thread has already ended here, so no waiting time is needed.
    workers.stop (std::exchange (current, nullptr), 0);
    return true;
}

bool TolmManageThreadOwner::stopAll (int timeoutMs)
{
    current = nullptr;
    return workers.stopAll (timeoutMs);
}

bool TolmManageThreadOwner::freeEnded()
{
    return workers.freeEnded();
}

BlockLibrarySaveResult TolmManageThreadOwner::storeExportedBlocks (BlockLibraryManager& library)
{
    if (current == nullptr || current->isThreadRunning())
        return {};
    auto blocks = current->takeExportedBlocks();
    if (blocks.empty())
        return {};
    // Ownership moves block by block; the library is saved once, after the last.
    for (auto& block : blocks)
        library.addItemUnchecked (std::move (block), true, false);
    auto outcome = library.saveModifiedItems();
    if (! outcome.failures.isEmpty())
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Library",
                                                       "These blocks could not be saved to the library:\n\n"
                                                           + outcome.failures.joinIntoString ("\n"));
    return outcome;
}
