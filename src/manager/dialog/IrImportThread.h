#pragma once

#include "files/ir/IrConverter.h"
#include "manager/browser/scan/BrowserData.h"

#include <juce_core/juce_core.h>

#include <atomic>

/** Converts the memory manager's import items of a cab tab into cab data
    blocks off the message thread, so that many WAV files never block the
    window.

    The window makes one per import with the tab, the first slot and the
    conversion settings, copies the items in (addItem) and starts it; the
    thread reads only its own copies, writes only its own results and
    statuses and publishes how many items are done through one atomic. The
    window reads the progress while the thread runs and the statuses and
    results only after it has ended. It has a converter of its own, apart
    from the window's. The destructor asks the thread to exit and waits for
    it (5,000 ms, then on, logged: it is never killed); the loop looks at
    the request between items.
*/
class IrImportThread : public juce::Thread
{
public:
    enum Status
    {
        notConverted = 0,   // not an IR item (or a .syx that is no cab)
        converted = 1,
        conversionFailed = 2
    };

    static constexpr int stopWaitMs = 5000;

    IrImportThread (int tab, int firstSlot, int processingMode, int outputFormat);
    ~IrImportThread() override;

    /** Copies the item in with status 0 and an empty result; only before start. */
    void addItem (const BROWSER_DATA& item);

    int getTab() const noexcept { return tab; }
    int getFirstSlot() const noexcept { return firstSlot; }
    int getProcessingMode() const noexcept { return processingMode; }
    int getOutputFormat() const noexcept { return outputFormat; }
    int getNumItems() const noexcept { return items.size(); }
    /** Items done so far; any thread. */
    int getProgress() const noexcept { return progress.load(); }

    // After the thread has ended.
    const BROWSER_DATA* getItem (int index) const { return items[index]; }
    int getStatus (int index) const { return statuses[index]; }
    const juce::MemoryBlock* getResult (int index) const { return results[index]; }

    /** Test gate: with it on, the thread waits before each item and once
        more before it ends, until releaseStep lets it take one step (or it
        is asked to exit). */
    void setStepGate (bool on) noexcept { gated.store (on); }
    void releaseStep() { gate.signal(); }

    void run() override;

private:
    void waitAtGate();

    const int tab, firstSlot, processingMode, outputFormat;
    IrConverter converter;
    juce::OwnedArray<BROWSER_DATA> items;
    juce::OwnedArray<juce::MemoryBlock> results;
    juce::Array<int> statuses;
    std::atomic<int> progress { 0 };
    std::atomic<bool> gated { false };
    juce::WaitableEvent gate;

    JUCE_DECLARE_NON_COPYABLE (IrImportThread)
};
