// The memory manager's edits of the device list: rename, clear, copy, cut,
// paste, drops inside the list, alphabetize, revert, load, audition; the
// pending operation that has missing slot data read first, and the end of
// that read run.
#include "manager/dialog/TolmManageDialog.h"

#include "controls/TrevControlManager.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/SyxFileType.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "files/nam/NamModel.h"
#include "files/nam/NamModelData.h"
#include "manager/slots/SlotCellFill.h"
#include "platform/AlertService.h"
#include "settings/LanguageTextId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
constexpr int id (LanguageTextId text) noexcept { return (int) text; }

/** More sources than this ask first (when the setting says so). */
constexpr int largeOperationSources = 10;
/** The bank the cabinet audition goes to. */
constexpr int scratchpadBank = 4;
/** The tag byte of a Densiq block. */
constexpr juce::uint8 densiqTag = 0xA0;
constexpr size_t blockHeaderSize = 32;

const juce::String emptyName ("<EMPTY>");

bool showsEmptyName (const juce::String& name)
{
    const auto trimmed = name.trim();
    return trimmed == emptyName || trimmed == "EMPTY";
}

/** The cabinet block of a slot's data: a cab dump decoded, or (data that is
    not one, at least a header long) the block itself, as a read or an import
    stores it. False when the data is neither. */
bool cabBlockOf (const juce::MemoryBlock& data, juce::MemoryBlock& block)
{
    if (data.isEmpty())
        return false;
    if (classifySyxFile (data) == SYX_CAB && decodeBulkDump (data, block) && ! block.isEmpty())
        return true;
    if (data.getSize() < blockHeaderSize || static_cast<const juce::uint8*> (data.getData())[0] == 0xF0)
        return false;
    block = data;
    return true;
}
} // namespace

//==============================================================================
void TolmManageDialog::warn (int textId, const char* fallback)
{
    platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title, languageText (textId, fallback));
}

bool TolmManageDialog::askWarning (int textId, const char* fallback)
{
    return platform::AlertService::get().askTitled (platform::AlertService::Icon::warning, title,
                                                    languageText (textId, fallback), { "OK", "Cancel" })
           == 0;
}

juce::Array<int> TolmManageDialog::getSelectedSlots() const
{
    juce::Array<int> out;
    if (deviceList == nullptr)
        return out;
    const int size = tabs[(size_t) currentTab].slots.getNumItems();
    for (int i = 0; i < juce::jmin (size, deviceList->getNumCells()); ++i)
        if (deviceList->getCell (i)->isSelected())
            out.add (i);
    return out;
}

void TolmManageDialog::setNameColour (ScrollableListCell& cell)
{
    juce::String number, name;
    cell.getTexts (number, name);
    if (name.trim() == emptyName)
    {
        cell.setSubTextColour (juce::Colour (colours.emptyName));
        cell.setSelectedSubTextColour (juce::Colour (colours.emptyName));
    }
    else
    {
        cell.setSubTextColour (juce::Colour (colours.names));
        cell.setSelectedSubTextColour (juce::Colour (colours.namesSelected != 0 ? colours.namesSelected : colours.names));
    }
    cell.repaint();
}

void TolmManageDialog::setChangeMark (int slot, SlotChangeMark mark)
{
    auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr;
    if (cell == nullptr)
        return;
    switch (mark)
    {
        case SlotChangeMark::None:
            cell->setTextColourOverride (false, juce::Colour (colours.numbers));
            cell->setTextColour (juce::Colour (colours.numbers));
            cell->setShowIcon (false);
            break;
        case SlotChangeMark::Pending:
        case SlotChangeMark::Saved:
        {
            const bool pending = mark == SlotChangeMark::Pending;
            cell->setTextColourOverride (true, juce::Colour (pending ? colours.pending : colours.saved));
            if (auto glyph = pending ? pendingGlyph : savedGlyph)
            {
                cell->setImage (std::move (glyph), -1, -1);
                cell->setShowIcon (true);
            }
            break;
        }
    }
    cell->repaint();
}

TolmManageDialog::SlotChangeMark TolmManageDialog::getChangeMark (int slot) const
{
    auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr;
    if (cell == nullptr || ! cell->getItemRef().textColourOverride)
        return SlotChangeMark::None;
    return cell->getItemRef().overrideTextColour == juce::Colour (colours.saved) && colours.saved != colours.pending
               ? SlotChangeMark::Saved
               : SlotChangeMark::Pending;
}

void TolmManageDialog::refreshCell (int slot)
{
    auto& tab = tabState();
    auto* item = tab.slots.getItem (slot);
    auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr;
    if (item == nullptr || cell == nullptr)
        return;
    juce::String number, name;
    cell->getTexts (number, name);
    cell->setTexts (number, item->name);
    cell->setTextBackground (item->hasColour, juce::Colour (item->colour));
    setChangeMark (slot, SlotChangeMark::Pending);
    setNameColour (*cell);
    updateCabResolutionBadge (*cell, slot);
    updateNamCellMetadata (*cell);
}

void TolmManageDialog::resetSlotAsCleared (int slot)
{
    auto& tab = tabState();
    if (! tab.slots.clearSlot (slot))
        return;
    tab.slots.getItem (slot)->name = emptyName;
    if (auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr)
    {
        juce::String number, name;
        cell->getTexts (number, name);
        cell->setTexts (number, emptyName);
        cell->setTextBackground (false, {});
        setChangeMark (slot, SlotChangeMark::Pending);
        setNameColour (*cell);
        updateCabResolutionBadge (*cell, slot);
        updateNamCellMetadata (*cell);
    }
}

void TolmManageDialog::putItemInto (int slot, const DeviceSlotItem& item)
{
    if (tabState().slots.copyFrom (slot, item))
        refreshCell (slot);
}

//==============================================================================
namespace
{
bool cellShowsEmpty (const VyxScrollableListCtrl* list, int slot)
{
    auto* cell = list != nullptr ? list->getCell (slot) : nullptr;
    if (cell == nullptr)
        return false;
    juce::String number, name;
    cell->getTexts (number, name);
    return name.trim() == emptyName;
}
} // namespace

bool TolmManageDialog::isCabSlotEmpty (int slot) const
{
    const auto& tab = tabs[(size_t) currentTab];
    if ((currentTab != userCabsTab && currentTab != plenixCabsTab) || slot < 0 || slot >= tab.slots.getNumItems())
        return false;
    if (cellShowsEmpty (deviceList.get(), slot))
        return true;
    const auto* item = tab.slots.getItem (slot);
    if ((item->flags & SlotCleared) != 0)
        return true;
    juce::MemoryBlock block;
    if (! cabBlockOf (item->data, block))
        return false;
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    if (block.getSize() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFF)
        return true;
    juce::String name;
    return readBlockName (block, name) && name == emptyName;
}

bool TolmManageDialog::isNamSlotEmpty (int slot) const
{
    const auto& tab = tabs[(size_t) currentTab];
    if (currentTab != namModelsTab || slot < 0 || slot >= tab.slots.getNumItems())
        return false;
    if (cellShowsEmpty (deviceList.get(), slot))
        return true;
    const auto* item = tab.slots.getItem (slot);
    auto model = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 modelSlot = 0;
    if (! item->data.isEmpty() && NamModel::readFromSysEx (item->data, *model, bank, modelSlot))
        return model->valid == 0 || model->head.getName().trim().isEmpty();
    return (item->flags & SlotCleared) != 0;
}

int TolmManageDialog::countSelectedEmptyCabSlots() const
{
    int count = 0;
    for (auto slot : getSelectedSlots())
        if (isCabSlotEmpty (slot))
            ++count;
    return count;
}

void TolmManageDialog::updateCabResolutionBadge (ScrollableListCell& cell, int slot)
{
    SLC_ITEM record;
    cell.getItem (&record);
    if (record.altFont)
        cell.clearAltFont();
    if (currentTab != userCabsTab)
        return;
    if (showsEmptyName (record.subText))
    {
        cell.setBadge ({});
        cell.repaint();
        return;
    }
    auto* item = tabState().slots.getItem (slot);
    if (item == nullptr)
        return;
    int kind = item->resolution;
    juce::MemoryBlock block;
    if (kind < 0 && cabBlockOf (item->data, block) && block.getSize() >= blockHeaderSize)
    {
        kind = readBlockTag (block) == densiqTag ? 1 : 0;
        item->resolution = kind;
    }
    ListCellSubText badge;
    ItemKindCaption caption;
    if (kind >= 0 && services.controls != nullptr && services.controls->getItemKindCaption (kind, caption))
    {
        badge.shown = true;
        badge.text = caption.text;
        badge.colour = juce::Colour (caption.colour);
        badge.accessibleText = caption.word;
        badge.value = caption.kind;
    }
    cell.setBadge (badge);
    cell.repaint();
}

//==============================================================================
void TolmManageDialog::selectAll()
{
    if (deviceList != nullptr)
        deviceList->selectAll();
}

bool TolmManageDialog::renameSelected()
{
    const auto selected = getSelectedSlots();
    if (selected.size() != 1 || deviceList == nullptr)
        return false;
    const int slot = selected[0];
    if ((isCabTab() && isCabSlotEmpty (slot)) || (currentTab == namModelsTab && isNamSlotEmpty (slot)))
    {
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_CAB_RENAME),
              "Unable to rename User Cab.\nThe cabinet data is either EMPTY or has been marked for deletion.");
        return false;
    }
    auto* cell = deviceList->getCell (slot);
    if (cell->isRenamable() && ! cell->isRenameEditorOpen())
        cell->startRename();
    return true;
}

void TolmManageDialog::slotRenamed()
{
    const auto selected = getSelectedSlots();
    if (selected.size() != 1)
        return;
    const int slot = selected[0];
    auto& tab = tabState();
    auto* cell = deviceList->getCell (slot);
    juce::String number, name;
    cell->getTexts (number, name);
    if (! tab.slots.setName (slot, name.trim(), true))
        return;
    setChangeMark (slot, SlotChangeMark::Pending);
    setNameColour (*cell);

    // The data is read so that SAVE can write the name with it.
    tab.pending.reset();
    tab.pending.active = true;
    tab.pending.kind = PendingSlotOperationKind::None;
    if (! tab.slots.hasData (slot))
        tab.pending.readList.add (slot);
    runPendingOperation();
}

void TolmManageDialog::clearSelected()
{
    for (auto slot : getSelectedSlots())
    {
        if ((isCabTab() && isCabSlotEmpty (slot)) || (currentTab == namModelsTab && isNamSlotEmpty (slot)))
            continue;
        resetSlotAsCleared (slot);
    }
}

void TolmManageDialog::copyOrCutSelected (bool copy)
{
    auto& pending = tabState().pending;
    pending.reset();
    pending.active = true;
    pending.kind = copy ? PendingSlotOperationKind::Copy : PendingSlotOperationKind::Cut;
    for (auto slot : getSelectedSlots())
        pending.sources.add (slot);
    runPendingOperation();
}

void TolmManageDialog::completeCopy (bool cut)
{
    auto& tab = tabState();
    tab.clipboard.clear();
    for (auto slot : tab.pending.sources)
        if (auto* item = tab.slots.getItem (slot))
        {
            auto* copy = tab.clipboard.add (new DeviceSlotItem (*item));
            copy->resolution = -1;
        }
    if (cut)
        for (auto slot : tab.pending.sources)
            resetSlotAsCleared (slot);
    tab.pending.active = false;
}

void TolmManageDialog::paste()
{
    auto& tab = tabState();
    const auto selected = getSelectedSlots();
    const int n = tab.clipboard.size(), s = selected.size();
    const int size = tab.slots.getNumItems();
    if (n == 1 && s > 1)
    {
        if (! askWarning (id (LanguageTextId::PROMPT_MANAGER_PASTE_ONE_TO_MANY),
                          "Are you sure you want to paste the single clipboard item to each of the selected items?"))
            return;
        for (auto slot : selected)
            putItemInto (slot, *tab.clipboard[0]);
        return;
    }
    if (s == 1 && n >= 1)
    {
        const int start = selected[0];
        if (start + n > size)
        {
            warn (id (LanguageTextId::PROMPT_MANAGER_WARN_CLIPBOARD_TOO_FEW_TARGETS), "Unable to complete the paste operation.\nThe number of items in the "
                                                                 "clipboard is greater than the available target items.");
            return;
        }
        for (int i = 0; i < n; ++i)
            putItemInto (start + i, *tab.clipboard[i]);
        return;
    }
    warn (id (LanguageTextId::PROMPT_MANAGER_WARN_PASTE_SEL_COUNT), "Please select only one item as the start of the Paste operation and try again.");
}

void TolmManageDialog::slotsDropped (int listEvent)
{
    auto& pending = tabState().pending;
    pending.reset();
    if (deviceList == nullptr)
        return;
    if (! deviceList->isDropFromSelf())
    {
        if (browserPane != nullptr && deviceList->getDropSourceComponent() != nullptr
            && browserPane->isParentOf (deviceList->getDropSourceComponent()))
            importBrowserSelection();
        return;
    }
    juce::Array<int> rows;
    int target = -1;
    if (! deviceList->getDraggedRows (rows, target) || rows.isEmpty() || target < 0)
        return;
    bool ontoItself = true;
    for (int i = 0; i < rows.size(); ++i)
        ontoItself = ontoItself && rows.contains (target + i);
    if (ontoItself)
        return;

    pending.active = true;
    // Shift copies (event 3), Ctrl moves (event 4), a plain drop swaps (event 5).
    pending.kind = listEvent == VyxScrollableListCtrl::rowsDroppedKind2Event ? PendingSlotOperationKind::DropCopy
                   : listEvent == VyxScrollableListCtrl::rowsDroppedEvent    ? PendingSlotOperationKind::DropMove
                                                                             : PendingSlotOperationKind::DropSwap;
    pending.sources.addArray (rows);
    pending.target = target;
    runPendingOperation();
}

void TolmManageDialog::completeDrop (bool move)
{
    auto& tab = tabState();
    const auto& pending = tab.pending;
    tab.dropBuffer.clear();
    for (auto slot : pending.sources)
        if (auto* item = tab.slots.getItem (slot))
        {
            auto* copy = tab.dropBuffer.add (new DeviceSlotItem (*item));
            copy->resolution = -1;
        }
    if (pending.target + tab.dropBuffer.size() > tab.slots.getNumItems())
    {
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_TOO_FEW_TARGETS),
              "Unable to complete the drop operation.\nThe number of dragged items is greater than the available target items.");
        return;
    }
    if (move)
        for (auto slot : pending.sources)
            resetSlotAsCleared (slot);
    for (int i = 0; i < tab.dropBuffer.size(); ++i)
        putItemInto (pending.target + i, *tab.dropBuffer[i]);
}

void TolmManageDialog::completeSwap()
{
    auto& tab = tabState();
    const auto& pending = tab.pending;
    const int size = tab.slots.getNumItems();
    for (int i = 0; i < pending.sources.size(); ++i)
    {
        const int a = pending.sources[i], b = pending.target + i;
        if (a >= size || b >= size || a == b || ! tab.slots.swap (a, b))
            continue;
        refreshCell (a);
        refreshCell (b);
    }
}

void TolmManageDialog::alphabetizeSelected()
{
    auto& pending = tabState().pending;
    pending.reset();
    pending.active = true;
    pending.kind = PendingSlotOperationKind::Alphabetize;
    for (auto slot : getSelectedSlots())
        pending.sources.add (slot);
    runPendingOperation();
}

void TolmManageDialog::completeAlphabetize()
{
    auto& tab = tabState();
    auto& pending = tab.pending;
    pending.active = false;
    if (pending.sources.isEmpty() || ! tab.slots.alphabetize (pending.sources.getFirst(), pending.sources.size()))
        return;
    // The cells keep their numbers (the tab's records give the same ones).
    for (auto slot : pending.sources)
    {
        juce::uint32 flags = 0;
        if (tab.slots.getFlags (slot, flags) && (flags & (SlotDataChanged | SlotRenamed)) != 0)
            refreshCell (slot);
    }
}

void TolmManageDialog::revertSlots (bool all, bool ask)
{
    auto& tab = tabState();
    juce::Array<int> slots;
    if (all)
    {
        if (tab.slots.firstChangedIndex() == -1)
            return;
        if (ask && ! askWarning (id (LanguageTextId::PROMPT_MANAGER_WARN_UNDO_ALL), "Are you sure you want to undo all unsaved changes?"))
            return;
        for (int i = 0; i < tab.slots.getNumItems(); ++i)
            slots.add (i);
    }
    else
        slots = getSelectedSlots();

    for (auto slot : slots)
    {
        if (! revertSlotFromCell (tab, slot))
            continue;
        auto* cell = deviceList != nullptr ? deviceList->getCell (slot) : nullptr;
        if (cell == nullptr)
            continue;
        const auto* item = tab.slots.getItem (slot);
        juce::String number, name;
        cell->getTexts (number, name);
        cell->setTexts (number, slot < tab.cells.size() ? tab.cells[slot]->subText : item->name);
        cell->setTextBackground (item->hasColour, juce::Colour (item->colour));
        setChangeMark (slot, SlotChangeMark::None);
        setNameColour (*cell);
        updateCabResolutionBadge (*cell, slot);
        updateNamCellMetadata (*cell);
    }
}

void TolmManageDialog::loadSelectedPreset()
{
    const auto selected = getSelectedSlots();
    if (currentTab != presetsTab || selected.size() != 1 || services.deviceManager == nullptr)
        return;
    const int slot = selected[0];
    juce::uint32 flags = 0;
    if (! tabState().slots.getFlags (slot, flags) || (flags & SlotDataChanged) != 0)
        return;
    services.deviceManager->queueChangePreset (slot, false);
    deviceList->setCellSelected (slot, true, true, false);
    deviceList->focusCell (deviceList->getCell (slot));
    deviceList->scrollCellIntoView (deviceList->getCell (slot));
}

void TolmManageDialog::auditionSelectedSlot()
{
    const auto selected = getSelectedSlots();
    if (! isCabTab() || selected.size() != 1)
        return;
    auto& tab = tabState();
    tab.pending.reset();
    tab.pending.active = true;
    tab.pending.kind = PendingSlotOperationKind::Audition;
    tab.pending.sources.add (selected[0]);
    if (tab.slots.hasData (selected[0]))
        finishPendingOperation();
    else
        runPendingOperation();
}

void TolmManageDialog::completeAudition()
{
    auto& tab = tabState();
    auto& pending = tab.pending;
    if (! isCabTab() || pending.sources.size() != 1)
        return;
    pending.active = false;
    if (services.deviceManager == nullptr)
        return;
    juce::Array<int> banks;
    services.deviceManager->listWritableCabinetBanks (false, false, true, banks);
    juce::MemoryBlock data;
    if (! banks.contains (scratchpadBank) || ! tab.slots.getData (pending.sources[0], data))
        return;
    const int scratchpad = browserPane != nullptr ? browserPane->getScratchpadIndex() : 0;
    services.deviceManager->importUserCab (scratchpadBank, scratchpad, data);
}

//==============================================================================
void TolmManageDialog::runPendingOperation()
{
    auto& tab = tabState();
    auto& pending = tab.pending;
    if (! pending.active)
        return;
    const int s = pending.sources.size(), size = tab.slots.getNumItems();

    if (pending.target >= 0)
    {
        if (pending.target + s - 1 >= size)
        {
            warn (id (LanguageTextId::PROMPT_MANAGER_WARN_TOO_FEW_TARGETS), "Unable to complete the drop operation.\nThe number of dragged items is "
                                                       "greater than the available target items.");
            return;
        }
        for (int i = 0; i < s; ++i)
            if (pending.kind == PendingSlotOperationKind::DropSwap && pending.sources.contains (pending.target + i))
            {
                warn (id (LanguageTextId::PROMPT_MANAGER_WARN_TARGET_OVERLAPS),
                      "Unable to complete the drop operation.\nThe target overlaps with one or more dragged items.");
                return;
            }
        for (int i = 0; i < s; ++i)
        {
            auto* cell = deviceList != nullptr ? deviceList->getCell (pending.target + i) : nullptr;
            if (cell == nullptr || ! cell->isDragDropEnabled())
            {
                warn (id (LanguageTextId::PROMPT_MANAGER_WARN_TARGET_CANT_DRAGDROP), "Unable to complete the drop operation.\nThe target contains "
                                                                "one or more items that can not be queried.");
                return;
            }
        }
    }

    if (s > largeOperationSources && services.settings != nullptr && services.settings->promptManagerWaitTime
        && ! askWarning (id (LanguageTextId::PROMPT_MANAGER_WARN_WAIT_TIME), "Large Manage operations increase waiting times.\n\nDo you wish to continue?"))
        return;

    const auto needsRead = [&] (int slot) {
        const auto* item = tab.slots.getItem (slot);
        return item != nullptr && (item->flags & SlotCleared) == 0 && ! isCabSlotEmpty (slot) && item->data.isEmpty()
               && ! pending.readList.contains (slot);
    };
    for (auto slot : pending.sources)
        if (slot < size && needsRead (slot))
            pending.readList.add (slot);
    if (pending.target >= 0)
        for (int i = 0; i < s; ++i)
            if (pending.target + i < size && needsRead (pending.target + i))
                pending.readList.add (pending.target + i);

    if (pending.readList.isEmpty() || run.exists())
    {
        finishPendingOperation();
        return;
    }

    std::vector<TolmManageJob> jobs;
    for (auto slot : pending.readList)
    {
        TolmManageJob job;
        job.index = slot;
        job.value = slot < tab.cells.size() ? tab.cells[slot]->id : slot;
        jobs.push_back (job);
    }
    const auto kind = currentTab == presetsTab ? TolmManageJobKind::ExportPresets
                      : currentTab == namModelsTab ? TolmManageJobKind::ExportNamModels
                                                   : TolmManageJobKind::ExportCabs;
    startManageRun (kind, jobs);
}

void TolmManageDialog::finishPendingOperation()
{
    auto& pending = tabState().pending;
    if (! pending.active)
        return;
    switch (pending.kind)
    {
        case PendingSlotOperationKind::None: break;
        case PendingSlotOperationKind::Copy: completeCopy (false); break;
        case PendingSlotOperationKind::Cut: completeCopy (true); break;
        case PendingSlotOperationKind::DropCopy:
        case PendingSlotOperationKind::DropMove:
            completeDrop (pending.kind == PendingSlotOperationKind::DropMove);
            if (deviceList != nullptr)
                deviceList->setCellSelected (-1, false, true, false);
            break;
        case PendingSlotOperationKind::DropSwap:
            completeSwap();
            if (deviceList != nullptr)
                deviceList->setCellSelected (-1, false, true, false);
            break;
        case PendingSlotOperationKind::Export: finishExport(); break;
        case PendingSlotOperationKind::Audition: completeAudition(); break;
        case PendingSlotOperationKind::Alphabetize: completeAlphabetize(); break;
        default:
            if (deviceList != nullptr)
                deviceList->setCellSelected (-1, false, true, false);
            break;
    }
}

void TolmManageDialog::manageRunFinished (TolmManageJobKind kind)
{
    if (kind == TolmManageJobKind::ExportPresets || kind == TolmManageJobKind::ExportCabs
        || kind == TolmManageJobKind::ExportNamModels)
        finishReadRun();
    else if (kind != TolmManageJobKind::None)
        finishWriteRun (kind);
}

void TolmManageDialog::finishReadRun()
{
    auto& tab = tabState();
    auto& pending = tab.pending;
    if (pending.readList.isEmpty())
    {
        finishPendingOperation();
        return;
    }
    const bool stopped = ! run.exists() || run.get()->threadShouldExit();
    bool complete = ! stopped;
    for (auto slot : pending.readList)
    {
        juce::MemoryBlock data;
        if (! run.exists() || ! run.get()->isJobDone (slot) || ! run.get()->getJobData (slot, data))
        {
            complete = false;
            continue;
        }
        if (isCabTab())
        {
            juce::MemoryBlock block;
            if (! decodeBulkDump (data, block))
            {
                complete = false;
                continue;
            }
            data = block;
        }
        tab.slots.setData (slot, data, false);
    }
    if (! complete)
    {
        pending.kind = PendingSlotOperationKind::None;
        pending.readList.clear();
        warn (id (LanguageTextId::PROMPT_MANAGER_WARN_QUERY_INCOMPLETE),
              "The operation was not completed because one or more items could not be read from the device.");
        return;
    }
    finishPendingOperation();
}
