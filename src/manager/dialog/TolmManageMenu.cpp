// The memory manager's slot menu (which items are enabled, what each runs)
// and its keys.
#include "manager/dialog/TolmManageDialog.h"

#include "model/vocabulary/CommandId.h"

#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// Builds the slot menu from the command table of the current tab, runs the entry chosen and maps
// keys onto the same actions. showSlotContextMenu builds and shows the menu and passes the choice
// to runSlotMenuItem. keyPressed calls the actions directly with checks of its own, so the menu's
// enabling rules do not cover the keys. The enumerators equal the shared command ids, which lets a
// table row's id serve as menu item id and switch label alike.
enum SlotMenuCommand
{
    selectAllCommand = CMD_MANAGER_SELECT_ALL,
    renameCommand = CMD_MANAGER_RENAME,
    clearCommand = CMD_MANAGER_CLEAR,
    copyCommand = CMD_MANAGER_COPY,
    pasteCommand = CMD_MANAGER_PASTE,
    cutCommand = CMD_MANAGER_CUT,
    loadCommand = CMD_MANAGER_LOAD,
    importCommand = CMD_MANAGER_IMPORT,
    exportCommand = CMD_MANAGER_EXPORT,
    revertCommand = CMD_MANAGER_REVERT_SELECTED,
    auditionCommand = CMD_MANAGER_AUDITION_TO_SCRATCHPAD,
    resetAmpBlocksCommand = CMD_MANAGER_RESET_AMP_BLOCKS,
    saveAllBlocksCommand = CMD_MANAGER_SAVE_ALL_BLOCKS_TO_LIBRARY,
    alphabetizeCommand = CMD_MANAGER_ALPHABETIZE
};

// Yields the text for the first row that matches, or an empty string. The table is walked until a
// row with command id 0, and a null table counts as having no rows.
juce::String shortcutText (const CommandShortcutEntry* table, int commandId)
{
    for (auto* row = table; row != nullptr && row->commandId != 0; ++row)
        if (row->commandId == commandId)
            return juce::KeyPress (row->keyCode, juce::ModifierKeys (row->modifiers), 0).getTextDescription();
    return {};
}
} // namespace

// Enabled states are worked out from the selection at the moment of building, so the menu is made
// anew each time it is shown. Without a table or a list it comes back empty, which
// showSlotContextMenu takes as nothing to show.
juce::PopupMenu TolmManageDialog::buildSlotContextMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (popupLookAndFeel.get());
    const auto& tables = services.slotMenus;
    const auto* table = currentTab == presetsTab ? tables.presets : currentTab == namModelsTab ? tables.nam : tables.cabs;
    if (table == nullptr || deviceList == nullptr)
        return menu;

    const auto selected = getSelectedSlots();
    const int s = selected.size();
    // True only when something is selected and every selected cell allows dragging; one cell that
    // does not disables copy, cut, export and saving blocks for the whole selection.
    bool queryable = s > 0;
    for (auto slot : selected)
        queryable = queryable && deviceList->getCell (slot)->isDragDropEnabled();
    // Needs at least two slots, each one above the slot before it in the array: 4, 5, 6 passes,
    // while 4, 6 and 5, 4 do not.
    bool contiguous = s >= 2;
    for (int i = 1; i < s; ++i)
        contiguous = contiguous && selected[i] == selected[i - 1] + 1;
    const int emptyCabs = isCabTab() ? countSelectedEmptyCabSlots() : 0;
    auto& tab = tabState();
    juce::uint32 flags = 0;
    // The count is tested first, so selected[0] is read only when it exists.
    const bool oneRenamable = s == 1 && deviceList->getCell (selected[0])->isRenamable();

    const auto enabled = [&] (int id) {
        switch (id)
        {
            case selectAllCommand: return true;
            case renameCommand:
                // Beyond a single renamable cell, the cabinet and NAM tabs also need the slot to
                // hold something; the presets tab does not.
                return oneRenamable
                       && (currentTab == presetsTab || (isCabTab() && emptyCabs < s)
                           || (currentTab == namModelsTab && ! isNamSlotEmpty (selected[0])));
            // On a cabinet tab one occupied slot is enough: three selected with two empty can be
            // cleared, three empty cannot. An empty selection fails as well, since 0 < 0 is false.
            case clearCommand: return isCabTab() ? emptyCabs < s : s > 0;
            case copyCommand:
            case cutCommand:
            case exportCommand:
            case saveAllBlocksCommand: return queryable;
            case pasteCommand: return ! tab.clipboard.isEmpty();
            case loadCommand:
                // getFlags has to run before flags is read, which the order of the && terms
                // ensures. A preset whose data has been changed here cannot be loaded.
                return currentTab == presetsTab && s == 1 && tab.slots.getFlags (selected[0], flags) && (flags & SlotDataChanged) == 0;
            case importCommand: return s == 1;
            case revertCommand:
            case resetAmpBlocksCommand: return s > 0;
            case alphabetizeCommand: return contiguous;
            case auditionCommand: return isCabTab() && s == 1 && emptyCabs == 0 && queryable;
            // A table row with an id not handled above shows up greyed out.
            default: return false;
        }
    };

    for (auto* row = table; row->commandId != commandTableEnd; ++row)
    {
        if (row->commandId == commandTableSeparator)
        {
            menu.addSeparator();
            continue;
        }
        // The remaining markers are dropped, so rows inside a sub-menu of the table appear
        // directly in this flat menu.
        if (isCommandTableMarker (row->commandId))
            continue;
        juce::PopupMenu::Item item (row->text);
        item.itemID = row->commandId;
        item.isEnabled = enabled (row->commandId);
        item.shortcutKeyDescription = shortcutText (tables.shortcuts, row->commandId);
        menu.addItem (std::move (item));
    }
    return menu;
}

// Returns true on every path but one: after a rename it returns the opposite of what
// renameSelected reports. That is why rename is handled here and not through runSlotMenuItem,
// which returns nothing.
bool TolmManageDialog::showSlotContextMenu()
{
    if (! services.showMenu || deviceList == nullptr)
        return true;
    const auto menu = buildSlotContextMenu();
    if (menu.getNumItems() == 0)
        return true;
    const int chosen = services.showMenu (menu, *deviceList, 0);
    if (chosen == renameCommand)
        return ! renameSelected();
    if (chosen != 0)
        runSlotMenuItem (chosen);
    return true;
}

void TolmManageDialog::runSlotMenuItem (int commandId)
{
    switch (commandId)
    {
        case selectAllCommand: selectAll(); break;
        case renameCommand: renameSelected(); break;
        case clearCommand: clearSelected(); break;
        // The argument chooses between the two: true copies, false cuts.
        case copyCommand: copyOrCutSelected (true); break;
        case pasteCommand: paste(); break;
        case cutCommand: copyOrCutSelected (false); break;
        case loadCommand: loadSelectedPreset(); break;
        case importCommand: importFileFromChooser(); break;
        case exportCommand: exportSelected(); break;
        case revertCommand: revertSlots (false, false); break;
        case auditionCommand: auditionSelectedSlot(); break;
        case resetAmpBlocksCommand: resetAmpBlocks(); break;
        case saveAllBlocksCommand: saveAllBlocksToLibrary(); break;
        case alphabetizeCommand: alphabetizeSelected(); break;
        default: break;
    }
}

bool TolmManageDialog::keyPressed (const juce::KeyPress& key)
{
    // Tested before the run check below, so Escape still closes the window while a worker run
    // exists.
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        closeManager();
        return true;
    }
    // During a run other keys are reported as handled without doing anything, so no shortcut
    // changes slots under the worker.
    if (run.exists())
        return true;

    // Zero when there is no list, which makes every shortcut that needs a selection fall through.
    const int s = deviceList != nullptr ? deviceList->getNumSelectedCells() : 0;
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    if ((code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey) && s > 0)
    {
        clearSelected();
        return true;
    }
    if (mods.isCtrlDown())
    {
        // Upper-casing lets one label serve both cases of a letter. A shortcut whose condition
        // fails breaks out instead of returning true, so the key can end up unhandled and go on to
        // the parent component.
        switch (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code))
        {
            case 'C': if (s > 0) { copyOrCutSelected (true); return true; } break;
            case 'X': if (s > 0) { copyOrCutSelected (false); return true; } break;
            case 'V': if (! tabState().clipboard.isEmpty()) { paste(); return true; } break;
            case 'I': if (s == 1) { importFileFromChooser(); return true; } break;
            case 'E': if (s > 0) { exportSelected(); return true; } break;
            // Without Shift this is the same call as the menu's revert entry; with Shift both
            // arguments become true. Neither this nor Ctrl+S depends on a selection.
            case 'Z': revertSlots (mods.isShiftDown(), mods.isShiftDown()); return true;
            case 'S': save(); return true;
            default: break;
        }
    }
    if (code == juce::KeyPress::F2Key && s == 1)
    {
        renameSelected();
        return true;
    }
    if (code == juce::KeyPress::F3Key && ! mods.isCtrlDown())
    {
        if (mods.isShiftDown())
            return false;   // the browser pane has no search field of its own
        // If the search field is absent or not showing, the key is left unhandled.
        if (editSearch != nullptr && editSearch->isShowing())
        {
            editSearch->showTextEditor();
            updateClearButton (true);
            return true;
        }
    }
    return false;
}
