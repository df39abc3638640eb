/*
 * Converts copied browser items one by one on a background thread. addItem fills three parallel
 * lists before the start, and run writes the result and status at the same index, then raises the
 * progress count.
 */
#include "manager/dialog/IrImportThread.h"

#include "device/link/messages/SyxFileType.h"
#include "platform/WorkerOwner.h"

IrImportThread::IrImportThread (int t, int first, int mode, int format)
    : juce::Thread ("IrImportThread"), tab (t), firstSlot (first), processingMode (mode), outputFormat (format)
{
}

IrImportThread::~IrImportThread()
{
    // The loop ends at its next look at the request, after the item it is
    // converting: a conversion is never cut off half-way.
    platform::stopWorker (*this, "The IR import", stopWaitMs, [this] { gate.signal(); });
}

void IrImportThread::addItem (const BROWSER_DATA& item)
{
    // Adding while the thread runs could move the arrays under the loop, so such a call does
    // nothing.
    if (isThreadRunning())
        return;
    items.add (new BROWSER_DATA (item));
    results.add (new juce::MemoryBlock());
    statuses.add (notConverted);
}

void IrImportThread::waitAtGate()
{
    // The wait is cut into 20 ms turns so that an exit request or a gate switched off is noticed
    // even without a signal.
    while (gated.load() && ! threadShouldExit())
        if (gate.wait (20))
            return;
}

void IrImportThread::run()
{
    for (int i = 0; i < items.size(); ++i)
    {
        waitAtGate();
        if (threadShouldExit())
            return;
        const auto& item = *items.getUnchecked (i);
        auto& result = *results.getUnchecked (i);
        int status = notConverted;
        const bool syx = item.type == BROWSER_ITEM_CAB || item.type == BROWSER_ITEM_CAB_PLENIX;
        if (item.type >= BROWSER_ITEM_CAB && item.type <= BROWSER_ITEM_WAV_RIGHT
            && (! syx || classifySyxFile (item.data) == SYX_CAB))
        {
            result.reset();
            status = converter.convertBrowserItem (item.type, item.path, item.name, item.data, processingMode,
                                                   outputFormat, result)
                         ? converted
                         : conversionFailed;
        }
        statuses.set (i, status);
        // Stored last, so the count covers finished items only, including skipped and failed ones.
        progress.store (i + 1);
    }
    waitAtGate();
}
