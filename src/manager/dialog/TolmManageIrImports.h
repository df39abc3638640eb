#pragma once

#include "manager/browser/scan/BrowserData.h"
#include "manager/dialog/IrImportThread.h"
#include "platform/WorkerOwner.h"

#include <juce_core/juce_core.h>

#include <memory>

class IrConverter;

/** The memory manager's IR conversions: the import converting on its own
    thread, the imports stopped by a close that are still in an item, and
    the window's own converter for conversions on the message thread.

    start makes one IrImportThread over copies of the items; the window
    polls it on its timer and, once it has ended, takes it (takeEnded) to
    place its results. stop asks it between items and wakes it from the
    test gate; one still converting after the wait is kept until it ends
    (freed by freeEnded, waited for at the end), never cut off half-way.

    Message thread only.
*/
class TolmManageIrImports
{
public:
    TolmManageIrImports();
    /** An import still running ends after the item in hand (waited for, never killed). */
    ~TolmManageIrImports();

    bool exists() const noexcept { return running != nullptr; }
    IrImportThread* get() const noexcept { return running.get(); }

    /** Starts converting the items for the tab, placed from firstSlot; false while one exists. */
    bool start (int tab, int firstSlot, int processingMode, int outputFormat, const juce::Array<const BROWSER_DATA*>& items);
    /** The import whose thread has ended, handed over with its results; null while none has. */
    std::unique_ptr<IrImportThread> takeEnded();
    /** Stops the import without anything placed (kept until it ends). */
    void stop();
    /** Deletes stopped imports that have ended and asks the others again. */
    void freeEnded() { stopped.freeEnded(); }

    /** Test gate: the next imports' threads wait before each step until released. */
    void setStepGate (bool on) noexcept { gated = on; }

    /** The item converted on the message thread with the window's converter (made on first use). */
    bool convert (const BROWSER_DATA& item, int processingMode, int outputFormat, juce::MemoryBlock& out);

private:
    platform::WorkerOwner stopped { "The IR import", IrImportThread::stopWaitMs };
    std::unique_ptr<IrImportThread> running;
    bool gated = false;
    std::unique_ptr<IrConverter> converter;

    JUCE_DECLARE_NON_COPYABLE (TolmManageIrImports)
};
