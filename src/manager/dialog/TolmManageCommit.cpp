// The memory manager's commit: SAVE with its questions, the jobs of the
// changed slots, the follow-up of a write or batch run on the window's timer
// (each slot marked saved as its job is done), the end of such a run, and the
// two preset batch runs Reset Amp Blocks and Save All Blocks to Library.
#include "manager/dialog/TolmManageDialog.h"

#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/SyxFileType.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/library/BlockLibraryManager.h"
#include "platform/AlertService.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
constexpr int id (LanguageTextId text) noexcept { return (int) text; }

/** The colour-assignment kinds the cells of each tab are filled with. */
constexpr int colourKinds[numManageTabs] = { 0, 11, 11, 60 };

const char* const resetRefusal = "The \"Resets Amp Blocks\" operation can not be run.\n\nThere are presets marked for "
                                 "modifications. Please update the modified presets or revert their changes and try again.";
const char* const blocksRefusal = "The operation can not be run.\n\nThere are presets marked for modifications. Please "
                                  "update the modified presets or revert their changes and try again.";

/** A cabinet's data as a block of words: a cab dump is decoded, a block is
    taken as it is. Empty when a dump does not decode. */
juce::MemoryBlock cabWordsOf (const juce::MemoryBlock& data)
{
    if (data.isEmpty() || static_cast<const juce::uint8*> (data.getData())[0] != 0xF0)
        return data;
    juce::MemoryBlock words;
    if (classifySyxFile (data) == SYX_CAB && decodeBulkDump (data, words))
        return words;
    return {};
}

/** A block that begins with 0xFFFF: what the unit reports for a slot never written. */
bool isNeverWrittenCab (const juce::MemoryBlock& words)
{
    const auto* b = static_cast<const juce::uint8*> (words.getData());
    return words.getSize() >= 2 && b[0] == 0xFF && b[1] == 0xFF;
}
} // namespace

//==============================================================================
void TolmManageDialog::save()
{
    if (run.exists())
        return;
    auto& alerts = platform::AlertService::get();
    platform::AlertService::ToggleQuestion question;
    question.icon = platform::AlertService::Icon::warning;
    question.title = title;
    question.style = [this] (juce::Component& box) { styleAlertWindow (box); };

    if (tabState().slots.firstChangedIndex() == -1)
    {
        question.message = languageText (id (LanguageTextId::PROMPT_MANAGER_NOTHING_TO_SAVE), "Nothing to save.");
        question.buttons = { "OK" };
        alerts.askWithToggle (question);
        return;
    }
    if (services.settings != nullptr && services.settings->promptManagerSave)
    {
        question.message = languageText (id (LanguageTextId::PROMPT_MANAGER_SAVE),
                                         "Are you sure you want to save the changes?\n\nWARNING!\nTo avoid data loss, do "
                                         "not operate the TQ5 front panel or a connected foot controller/MIDI device "
                                         "during Manage save operations.");
        question.buttons = { "OK", "Cancel" };
        question.toggleText = languageText (id (LanguageTextId::PROMPT_MANAGER_SAVE_DONT_SHOW), "Don't show this message again");
        if (alerts.askWithToggle (question) != 0)
            return;
        if (question.toggleOn)
            services.settings->promptManagerSave = false;
    }
    syncCellNames();
    startCommit();
}

void TolmManageDialog::syncCellNames()
{
    auto& tab = tabState();
    const int count = deviceList != nullptr ? juce::jmin (deviceList->getNumCells(), tab.cells.size()) : 0;
    for (int i = 0; i < count; ++i)
    {
        juce::String number, name;
        deviceList->getCell (i)->getTexts (number, name);
        tab.cells[i]->subText = name;
    }
}

bool TolmManageDialog::startCommit()
{
    if (run.exists())
        return false;
    auto& tab = tabState();
    juce::Array<int> changed;
    tab.slots.collectChangedIndices (changed);
    run.setReportTotal (changed.size());

    std::vector<TolmManageJob> jobs;
    for (auto slot : changed)
    {
        juce::uint32 flags = 0;
        const auto* item = tab.slots.getItem (slot);
        if (item == nullptr || ! tab.slots.getFlags (slot, flags))
            continue;
        const bool cleared = (flags & SlotCleared) != 0, renamed = (flags & SlotRenamed) != 0;
        TolmManageJob job;
        job.index = slot;
        job.value = slot < tab.cells.size() ? tab.cells[slot]->id : slot;
        if (currentTab == presetsTab)
        {
            job.data = cleared ? tab.emptySlotData : item->data;
            job.nameChanged = renamed;
            job.name = item->name;
        }
        else if (currentTab == namModelsTab)
        {
            job.data = cleared || isNamSlotEmpty (slot) ? tab.emptySlotData : item->data;
            job.nameChanged = renamed;
            job.name = item->name;
        }
        else if (cleared || (item->data.isEmpty() && isCabSlotEmpty (slot)))
            job.data = tab.emptySlotData;
        else
        {
            // A slot holding samples is written as its data, whatever its
            // name says ("<EMPTY>" is a name a user may give); only a block
            // the unit reported never written is the empty one.
            job.data = cabWordsOf (item->data);
            if (isNeverWrittenCab (job.data))
                job.data = tab.emptySlotData;
            // The unit takes a cabinet's name from its block: a new name goes
            // into a copy of the data.
            else if (renamed && ! job.data.isEmpty() && ! writeBlockName (job.data, item->name))
                job.data.reset();
        }
        // Nothing to write (a rename whose read failed): the slot keeps its
        // marks and is counted at the end.
        if (job.data.isEmpty())
            continue;
        jobs.push_back (std::move (job));
    }

    if (jobs.empty())
    {
        finishWriteRun (TolmManageJobKind::None);
        return false;
    }
    const auto kind = currentTab == presetsTab ? TolmManageJobKind::WritePresets
                      : currentTab == namModelsTab ? TolmManageJobKind::WriteNamModels
                                                   : TolmManageJobKind::WriteCabs;
    if (startManageRun (kind, jobs))
        return true;
    finishWriteRun (TolmManageJobKind::None);
    return false;
}

//==============================================================================
void TolmManageDialog::markFinishedSlots()
{
    auto& slots = tabState().slots;
    for (const int slot : run.takeNewlyDoneSlots())
    {
        juce::uint32 flags = 0;
        if (slots.getFlags (slot, flags) && flags != 0)
            markSlotSaved (slot);
    }
}

void TolmManageDialog::markSlotSaved (int slot)
{
    auto& tab = tabState();
    const auto* item = tab.slots.getItem (slot);
    juce::uint32 flags = 0;
    if (item == nullptr || ! tab.slots.getFlags (slot, flags))
        return;
    // The name keeps the colour it had under its old name.
    if ((flags & SlotRenamed) != 0 && item->hasColour && services.settings != nullptr)
        services.settings->colourAssignments.setColor (colourKinds[currentTab], item->name, item->colour);
    tab.slots.clearFlags (slot);
    setChangeMark (slot, SlotChangeMark::Saved);
    if (auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr)
        setNameColour (*cell);
    tab.saved = true;
}

void TolmManageDialog::finishWriteRun (TolmManageJobKind kind)
{
    if (kind >= TolmManageJobKind::UpdateAmpChannels)
    {
        finishBatchRun (kind);
        return;
    }
    // A commit that could not write everything says so once; what was not
    // written keeps its marks for the next SAVE.
    juce::Array<int> left;
    tabState().slots.collectChangedIndices (left);
    const int total = run.takeReportTotal();
    if (left.isEmpty() || total == 0)
        return;
    platform::AlertService::get().showTitledAlert (
        platform::AlertService::Icon::warning, title,
        juce::String::formatted ("%d of %d changes could not be written to the TQ5. They stay marked; SAVE tries them again.",
                                 juce::jmin (left.size(), total), total));
}

void TolmManageDialog::finishBatchRun (TolmManageJobKind kind)
{
    // A batch run's mark only says the run has the slot: one it did not do
    // loses the mark, so that SAVE never writes it from data read before
    // the run. Its stored preset is the unit's business, not a change.
    auto& slots = tabState().slots;
    int left = 0;
    for (int slot = 0; slot < slots.getNumItems(); ++slot)
    {
        juce::uint32 flags = 0;
        if (slots.getFlags (slot, flags) && (flags & SlotQueued) != 0)
        {
            slots.clearFlags (slot);
            slots.addFlags (slot, flags & ~(juce::uint32) SlotQueued);
            ++left;
        }
    }
    const int total = run.takeReportTotal();
    if (kind == TolmManageJobKind::ExportPresetBlocks)
    {
        storeLibraryBlocks();
        if (listener != nullptr)
            listener->tolmManageDialogSaved (3);
    }
    if (left == 0 || total == 0)
        return;
    const char* const format = kind == TolmManageJobKind::ExportPresetBlocks
                                   ? "The blocks of %d of %d presets could not be read from the TQ5."
                                   : "%d of %d presets could not be reset on the TQ5.";
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, title,
                                                   juce::String::formatted (format, juce::jmin (left, total), total));
}

void TolmManageDialog::storeLibraryBlocks()
{
    auto* library = services.worker.blockLibrary;
    if (library == nullptr || ! run.exists())
        return;
    // The blocks become the message thread's once the worker has ended; the
    // owner adds them to the library, writes them and names what failed.
    TolmManageThreadOwner finished;
    finished.adopt (run.end());
    finished.storeExportedBlocks (*library);
}

//==============================================================================
void TolmManageDialog::resetAmpBlocks()
{
    const bool soft = services.deviceManager != nullptr && services.deviceManager->supportsAmpSoftReset();
    startBatchRun (soft ? TolmManageJobKind::SoftResetAmpChannels : TolmManageJobKind::UpdateAmpChannels, resetRefusal);
}

void TolmManageDialog::saveAllBlocksToLibrary()
{
    startBatchRun (TolmManageJobKind::ExportPresetBlocks, blocksRefusal);
}

void TolmManageDialog::startBatchRun (TolmManageJobKind kind, const char* refusal)
{
    if (currentTab != presetsTab)
        return;
    auto& tab = tabState();
    if (tab.slots.firstChangedIndex() != -1)
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, platform::programName(), refusal);
        return;
    }
    const auto selected = getSelectedSlots();
    if (selected.isEmpty() || run.exists())
        return;
    std::vector<TolmManageJob> jobs;
    run.setReportTotal (selected.size());
    for (auto slot : selected)
    {
        tab.slots.addFlags (slot, SlotQueued);
        TolmManageJob job;
        job.index = slot;
        job.value = slot < tab.cells.size() ? tab.cells[slot]->id : slot;
        jobs.push_back (std::move (job));
    }
    if (startManageRun (kind, jobs))
        return;
    run.setReportTotal (0);
    for (auto slot : selected)
        tab.slots.clearFlags (slot);
}
