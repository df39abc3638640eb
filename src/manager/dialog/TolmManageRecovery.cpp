// The memory manager's close while the unit cannot be asked (a lost link):
// the presets not yet on the unit go into a recovery file beside the settings
// file before the lists are dropped, and one notice says where they are.
#include "manager/dialog/TolmManageDialog.h"

#include "device/link/framing/LinkUtilities.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Folders.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/list/VyxScrollableListCtrl.h"

void TolmManageDialog::closeKeepingUnsavedChanges (const juce::String& reason)
{
    // A job the worker finished since the timer last looked is on the unit:
    // its slot is saved, not kept. One finished after this is kept as well,
    // which costs a preset twice, never none.
    if (run.exists() && run.marksSlots())
        markFinishedSlots();
    const bool pending = hasPendingChange();
    const auto shownTitle = title;
    const auto kept = pending ? writeRecoveryFile() : RecoveryFile();
    closeManager();
    if (! pending)
        return;

    juce::String text;
    if (kept.file == juce::File())
        text = reason + " Your unsaved changes were discarded.";
    else if (kept.error.isNotEmpty())
        text = reason + " The presets that were not saved could not be kept:\n" + kept.file.getFullPathName() + ": " + kept.error;
    else
        text = reason + " The presets that were not saved are kept, each for its own slot, in\n" + kept.file.getFullPathName()
               + "\n\n" + kept.presets.joinIntoString ("\n");
    platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, shownTitle, text);
}

juce::File TolmManageDialog::getRecoveryFolder() const
{
    if (services.settings != nullptr)
        return services.settings->getSettingsFile().getParentDirectory();
    return platform::Folders::settingsFolder().getChildFile ("TQ5-Edit");
}

TolmManageDialog::RecoveryFile TolmManageDialog::writeRecoveryFile()
{
    RecoveryFile kept;
    if (currentTab != presetsTab)
        return kept;
    auto& tab = tabState();
    juce::Array<int> changed;
    tab.slots.collectChangedIndices (changed);
    juce::MemoryBlock bytes;
    for (auto slot : changed)
    {
        juce::uint32 flags = 0;
        const auto* item = tab.slots.getItem (slot);
        // A cleared slot or a new name alone loses no preset: the unit still
        // holds what the slot had.
        if (item == nullptr || ! tab.slots.getFlags (slot, flags) || (flags & SlotCleared) != 0
            || (flags & SlotDataChanged) == 0 || item->data.isEmpty())
            continue;
        // As an export of the slot writes it: the dump addressed to the slot.
        const int location = slot < tab.cells.size() ? tab.cells[slot]->id : slot;
        auto dump = item->data;
        if (services.deviceManager == nullptr || ! services.deviceManager->retargetPresetDump (location / 128, location % 128, dump))
            dump = item->data;
        bytes.append (dump.getData(), dump.getSize());

        juce::String number, name;
        if (auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr)
            cell->getTexts (number, name);
        kept.presets.add ("\"" + item->name + "\" for slot " + (number.trim().isNotEmpty() ? number.trim() : juce::String (slot)));
    }
    if (bytes.isEmpty())
        return kept;

    const auto stamp = juce::Time::getCurrentTime().formatted ("%y%m%d-%H%M%S");
    kept.file = getRecoveryFolder().getChildFile ("TQ5-recovery-" + stamp + ".syx");
    // Two losses in one second never write over the first file.
    if (kept.file.exists())
        kept.file = kept.file.getNonexistentSibling (false);
    kept.error = saveDataToFile (kept.file, bytes);
    return kept;
}
