// The memory manager's IR conversions, on their own thread or on the
// message thread, and the imports a close stopped until they end.
#include "manager/dialog/TolmManageIrImports.h"

#include "files/ir/IrConverter.h"

TolmManageIrImports::TolmManageIrImports() = default;

TolmManageIrImports::~TolmManageIrImports()
{
    // The raw pointer is taken before the move empties running. The callback may use it because
    // stopped now owns the thread.
    if (auto* stopping = running.get())
        stopped.adopt (std::move (running), [stopping] { stopping->releaseStep(); });
}

bool TolmManageIrImports::start (int tab, int firstSlot, int processingMode, int outputFormat,
                                 const juce::Array<const BROWSER_DATA*>& items)
{
    if (running != nullptr)
        return false;
    running = std::make_unique<IrImportThread> (tab, firstSlot, processingMode, outputFormat);
    // Null entries are left out, so the thread's indices count real items.
    for (auto* item : items)
        if (item != nullptr)
            running->addItem (*item);
    // The gate has to be set before the thread starts.
    running->setStepGate (gated);
    running->startThread();
    return true;
}

std::unique_ptr<IrImportThread> TolmManageIrImports::takeEnded()
{
    // Null means no import or one still working. Moving the pointer out leaves running empty,
    // which allows the next start.
    if (running == nullptr || running->isThreadRunning())
        return nullptr;
    return std::move (running);
}

void TolmManageIrImports::stop()
{
    auto* stopping = running.get();
    if (stopping == nullptr)
        return;
    // Ownership moves first, so a new import can start whatever becomes of this thread.
    stopped.adopt (std::move (running), [stopping] { stopping->releaseStep(); });
    stopped.stop (stopping, IrImportThread::stopWaitMs);
}

bool TolmManageIrImports::convert (const BROWSER_DATA& item, int processingMode, int outputFormat, juce::MemoryBlock& out)
{
    // Made at the first conversion and kept for later ones.
    if (converter == nullptr)
        converter = std::make_unique<IrConverter>();
    return converter->convertBrowserItem (item.type, item.path, item.name, item.data, processingMode, outputFormat, out);
}
