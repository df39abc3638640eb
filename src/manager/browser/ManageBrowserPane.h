#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "manager/browser/scan/BrowserData.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The pane beside the memory manager's device list in which the
    computer's files are browsed.

    The manager places it left of its splitter and tells it, on every
    openTab, the memory kind of the tab (0 presets, 1 user cabs, 2 Plenix
    cabs, 3 NAM models), the connected unit, the first preset number, the
    scratchpad to audition
    cabinets to, the instructions it shows while it is empty and whether it
    may audition NAM models; on closing it reads the scratchpad back and has
    every entry dropped.

    This base is an empty pane: it holds no entries, has no selection of
    its own, keeps the scratchpad it was given and ignores the rest. The
    file browser (BrowserListComponent) derives from it. Owned by the
    manager; message thread only.
*/
class ManageBrowserPane : public juce::Component
{
public:
    ManageBrowserPane() { setComponentID ("browserPane"); }
    ~ManageBrowserPane() override = default;

    virtual void setKind (int memoryKind, int firstPresetNumber) { juce::ignoreUnused (memoryKind, firstPresetNumber); }
    /** The connected unit, whose model the scan checks files against. */
    virtual void setDeviceInfo (const DeviceInfo& info) { juce::ignoreUnused (info); }
    virtual void setEmptyInstructions (const juce::String& text) { juce::ignoreUnused (text); }
    virtual void setShowOnlyFavourites (bool on) { juce::ignoreUnused (on); }
    virtual void setAutoAudition (bool on) { juce::ignoreUnused (on); }
    virtual void setNamAuditionAvailable (bool available) { juce::ignoreUnused (available); }
    virtual void setScratchpadIndex (int index) { scratchpad = index; }
    virtual int getScratchpadIndex() const { return scratchpad; }
    /** Empties the pane's own search box. */
    virtual void clearSearch() {}
    /** Drops every entry (with the flag, also those the user marked). */
    virtual void clearEntries (bool all) { juce::ignoreUnused (all); }
    /** Whether the keyboard focus lies in the pane's list. */
    virtual bool isListFocused() const { return false; }
    virtual int getNumSelectedEntries() const { return 0; }
    /** The items of the selected entries, in the order the pane lists them;
        owned by the pane. */
    virtual juce::Array<const BROWSER_DATA*> getSelectedItems() const { return {}; }

private:
    int scratchpad = 0;
};
