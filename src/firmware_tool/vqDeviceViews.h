#pragma once

#include "firmware_tool/BackupPlan.h"
#include "firmware_tool/vqDevice.h"

#include <juce_core/juce_core.h>

#include <memory>

class SkinManager;
struct CabTarget;

/** The file a send sheet is about and the unit it goes to. */
struct SendSheetSubject
{
    juce::String fileName;     // the file's display name
    juce::String deviceName;   // deviceDisplayName
};

/** The backup panel a descriptor owns: the page the tool's dialog shows and
    the choice the descriptor reads from it. */
class vqBackupPanelHandle : public BackupSelectionSource
{
public:
    /** The page itself, laid over the tool's content. */
    virtual vqPanel* getPanel() = 0;
    /** The unit's identity and system information as the panel shows them. */
    virtual void setDeviceInfo (const DeviceInfo& info, const SystemInfo& systemInfo) = 0;
};

/**
    What a descriptor shows the user: the modal sheets that ask where a file
    goes, its warnings, and the panels it makes from the tool's skin. The
    tool's look provides them; a descriptor without views shows nothing, and
    every sheet it would have asked counts as cancelled.

    Message thread only; the sheets run modal loops there.
*/
class vqDeviceViews
{
public:
    virtual ~vqDeviceViews() = default;

    /** Where one cab goes: a user cab slot 1..slotCount of a bank, or a
        scratchpad. On Send the target holds the choice and the result is
        true; Cancel leaves it as it was. */
    virtual bool showCabSlotSheet (const SendSheetSubject& subject, const juce::StringArray& banks, int slotCount,
                                   CabTarget& target) = 0;
    /** Where a bank goes, with the overwrite warning; on Send the index
        chosen from banks (0 when no chooser was shown). */
    virtual bool showBankSheet (const SendSheetSubject& subject, ToolFileKind kind, const juce::String& warning,
                                const juce::StringArray& banks, int& chosenIndex) = 0;
    /** The confirmation of a system restore. */
    virtual bool showSystemSheet (const SendSheetSubject& subject) = 0;
    /** A warning the user dismisses (title "TQ5-Edit"). */
    virtual void showWarning (const juce::String& text) = 0;

    /** A new backup panel read from the skin; null when it cannot be made. */
    virtual std::unique_ptr<vqBackupPanelHandle> makeBackupPanel (SkinManager* skin) = 0;
};
