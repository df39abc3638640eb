#include "manager/worker/TolmManageThreadOwner.h"

#include "platform/AlertService.h"

#include <algorithm>
#include <chrono>
#include <thread>

TolmManageThreadOwner::~TolmManageThreadOwner()
{
    stop();
    // What still ends is waiting for its last request, which its own
    // time-out bounds: a running thread is never deleted.
    for (auto& worker : ending)
        if (! waitForEnd (*worker, TolmManageThread::longTimeoutMs + 2 * stopWaitMs))
            worker.release();   // never ended: left alone rather than freed under its feet
    ending.clear();
}

bool TolmManageThreadOwner::waitForEnd (TolmManageThread& worker, int timeoutMs)
{
    // Short steps, since the message thread is the one waiting; the bound is
    // wall-clock time, so a slow machine does not stretch it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (juce::jmax (0, timeoutMs));
    while (worker.isThreadRunning())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for (std::chrono::microseconds (100));
    }
    return true;
}

void TolmManageThreadOwner::adopt (std::unique_ptr<TolmManageThread> worker)
{
    stop();
    current = std::move (worker);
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
    current->signalThreadShouldExit();
    current->notify();
    if (waitForEnd (*current, timeoutMs))
    {
        current.reset();
        return true;
    }
    ending.push_back (std::move (current));
    return false;
}

bool TolmManageThreadOwner::release()
{
    if (isRunning())
        return false;
    current.reset();
    return true;
}

bool TolmManageThreadOwner::freeEnded()
{
    ending.erase (std::remove_if (ending.begin(), ending.end(), [] (const auto& w) { return ! w->isThreadRunning(); }),
                  ending.end());
    return ending.empty();
}

BlockLibrarySaveResult TolmManageThreadOwner::storeExportedBlocks (BlockLibraryManager& library)
{
    if (current == nullptr || current->isThreadRunning())
        return {};
    auto blocks = current->takeExportedBlocks();
    if (blocks.empty())
        return {};
    for (auto& block : blocks)
        library.addItemUnchecked (std::move (block), true, false);
    auto outcome = library.saveModifiedItems();
    if (! outcome.failures.isEmpty())
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Library",
                                                       "These blocks could not be saved to the library:\n\n"
                                                           + outcome.failures.joinIntoString ("\n"));
    return outcome;
}
