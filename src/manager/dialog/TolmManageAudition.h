#pragma once

#include "files/nam/NamModelRecord.h"
#include "manager/browser/scan/BrowserData.h"

#include <juce_core/juce_core.h>

#include <functional>

class TrevDeviceManager;

/** The memory manager's audition of a browser item: the item the browser
    activated waits here and is played on the unit without storing it, on
    the window's ticks, retried while the device manager turns the request
    down.

    A preset goes into the edit buffer as it is; a cabinet is converted once
    (the conversion kept between retries) and imported to the chosen
    scratchpad of the first writable bank; a NAM model is sent only where
    the unit takes direct downloads. What can never be played (an item
    without bytes, a cabinet that does not convert, a tab that cannot
    audition) is dropped at once rather than retried on every tick.

    Message thread only.
*/
class TolmManageAudition
{
public:
    /** What waits to be auditioned; cab data is converted once and kept between retries. */
    struct Pending
    {
        bool pending = false;
        int itemId = 0;
        bool converted = false;
        juce::MemoryBlock data;
    };

    /** What one step plays through and on. */
    struct Step
    {
        TrevDeviceManager* deviceManager = nullptr;
        /** The manager's tab (ManageTab) and the browser's scratchpad (0 based). */
        int tab = 0;
        int scratchpad = 0;
        /** The browser's item of the id, or null. */
        std::function<const BROWSER_DATA* (int itemId)> findItem;
        /** The item as cabinet data of the tab; false or empty when it does not convert. */
        std::function<bool (const BROWSER_DATA& item, juce::MemoryBlock& out)> convertCab;
        /** A preset went into the edit buffer. */
        std::function<void()> presetPasted;
    };

    /** The item the browser activated replaces what waited. */
    void select (int itemId);
    void clear();
    /** Carries out the pending audition, or leaves it for the next step. */
    void step (const Step& step);
    const Pending& get() const noexcept { return pending; }

    /** A browser item's NAM metadata head: the first 272 bytes of a parsed
        model (type 9), the head of a valid model stream (type 10); false otherwise. */
    static bool readNamMetadata (const BROWSER_DATA& item, NamModelRecord& out);

private:
    void stepCab (const Step& step, const BROWSER_DATA& item);
    void stepNam (const Step& step, const BROWSER_DATA& item);

    Pending pending;
};
