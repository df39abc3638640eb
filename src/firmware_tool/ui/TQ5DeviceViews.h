#pragma once

#include "firmware_tool/vqDeviceViews.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the TQ5's descriptor shows, drawn in the tool's own look: the sheets
    that ask where a file goes (cab slot, bank, system restore) and confirm
    the overwrite, its warnings, and the backup panel (TQ5BackupDialog).

    Each sheet is a vqSheet run modally over the registered sheet host; with
    no host it counts as cancelled. The sheets' controls live on the stack
    of the call that shows them. Message thread only.
*/
class TQ5DeviceViews : public vqDeviceViews
{
public:
    bool showCabSlotSheet (const SendSheetSubject& subject, const juce::StringArray& banks, int slotCount,
                           CabTarget& target) override;
    bool showBankSheet (const SendSheetSubject& subject, ToolFileKind kind, const juce::String& warning,
                        const juce::StringArray& banks, int& chosenIndex) override;
    bool showSystemSheet (const SendSheetSubject& subject) override;
    void showWarning (const juce::String& text) override;
    std::unique_ptr<vqBackupPanelHandle> makeBackupPanel (SkinManager* skin) override;
};

/** The slot chooser's item text: "Slot " and the number zero-padded to the
    digits of the slot count (at least one). */
juce::String cabSlotItemText (int slot, int slotCount);

/** The number that follows the first "overwrite " of a warning; 0 without. */
int overwriteCount (const juce::String& warning);
