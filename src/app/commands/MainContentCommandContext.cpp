/*
 * Answers the command target's questions and carries out panel commands by looking up the panel in
 * its content slot afresh on each call. No panel pointer is kept, so an absent panel or one of
 * another type leads to a neutral answer: false, 0, empty text or a default BrowserState.
 * performPanelCommand offers an id to the shown memory manager, the control strip, the grid and
 * the effect editor in that order, and the first that returns true ends the search. Block
 * selection and the content's own commands are tried after these four.
 */
#include "app/commands/MainContentCommandContext.h"
#include "model/vocabulary/CommandId.h"

#include "app/MainContentComponent.h"
#include "editor/strip/ControlUnitContent.h"
#include "files/dialogs/PresetCabBundleImport.h"
#include "editor/EffectEditorContent.h"
#include "grid/unit/GridUnitContent.h"
#include "manager/dialog/TolmManageDialog.h"
#include "model/vocabulary/BlockVocabulary.h"

namespace
{
// A slot without a panel reads the same as a panel that exists but is hidden, so callers need no
// null test.
bool isShowing (const MainContentComponent& content, MainContentComponent::Slot slot)
{
    auto* panel = content.findMadePanel (slot);
    return panel != nullptr && panel->isVisible();
}

// The cast gives null both for an empty slot and for a panel of another type; callers must test
// the result before using it.
ControlUnitContent* stripOf (const MainContentComponent& content)
{
    return dynamic_cast<ControlUnitContent*> (content.getPanel (MainContentComponent::Slot::controlStrip));
}

/** The control strip's in-place editors; 1500 also closes them before the grid takes the keys. */
bool performStripCommand (ControlUnitContent& strip, int commandId)
{
    switch (commandId)
    {
        case CMD_RENAME_PRESET: strip.showPresetNameEditor(); return true;
        case CMD_CHANGE_PRESET: strip.showPresetNumberEditor(); return true;
        case CMD_RENAME_SCENE: strip.showSceneNameEditor(); return true;
        case CMD_CHANGE_SCENE: strip.showSceneNumberEditor(); return true;
        // Returns false although it did something: the id has to travel on to performGridCommand,
        // which turns the keyboard mode on. Returning true here would close the editors and leave
        // the grid without the keys.
        case CMD_FOCUS_GRID: strip.closeEditors(); return false;
        default: return false;
    }
}

EffectEditorContent* editorOf (const MainContentComponent& content)
{
    return dynamic_cast<EffectEditorContent*> (content.getPanel (MainContentComponent::Slot::effectEditor));
}

/** The effect editor's part of the panel commands: the library commands of
    its block and the performance slots; false when it is not one of them. */
bool performEditorCommand (EffectEditorContent& editor, int commandId)
{
    // Relies on the slot ids being consecutive in tens. PresetCommandHandlers::assignToPerformSlot
    // builds them as first id + slot + 10 * set, so slot 3 of set 1 arrives as offset 13 and the
    // modulo gives slot 3 back. The flag is true from CMD_PERFORM_GLOBAL_TOP_A upwards.
    if (commandId >= CMD_PERFORM_PRESET_TOP_A && commandId <= CMD_PERFORM_GLOBAL_BOTTOM_E)
    {
        editor.assignToPerformSlot ((commandId - CMD_PERFORM_PRESET_TOP_A) % 10, commandId >= CMD_PERFORM_GLOBAL_TOP_A,
                                    -1, -1);
        return true;
    }
    switch (commandId)
    {
        case CMD_LIBRARY_SAVE: editor.beginLibrarySave (false); return true;
        case CMD_LIBRARY_SAVE_AS: editor.beginLibrarySave (true); return true;
        case CMD_LIBRARY_RENAME: editor.renameLibraryItem(); return true;
        case CMD_LIBRARY_DELETE: editor.deleteLibraryItem(); return true;
        case CMD_LIBRARY_SHOW_FOLDER: editor.showLibraryFolder(); return true;
        case CMD_NEXT_PAGE: editor.stepPage (true); return true;
        case CMD_PREVIOUS_PAGE: editor.stepPage (false); return true;
        default: return false;
    }
}

/** The memory manager while it is shown; its browser's commands act only then. */
TolmManageDialog* shownManagerOf (const MainContentComponent& content)
{
    // Visibility is tested here because performPanelCommand asks the manager before the other
    // panels; a hidden manager must not get the chance to take an id meant for them.
    auto* manager = dynamic_cast<TolmManageDialog*> (content.getPanel (MainContentComponent::Slot::memoryManager));
    return manager != nullptr && manager->isVisible() ? manager : nullptr;
}

GridUnitContent* gridOf (const MainContentComponent& content)
{
    return dynamic_cast<GridUnitContent*> (content.getPanel (MainContentComponent::Slot::grid));
}

/** The grid's part of the panel commands; false when it is not one of them. */
bool performGridCommand (GridUnitContent& grid, int commandId)
{
    switch (commandId)
    {
        case CMD_DELETE_BLOCK: grid.deleteSelectedBlock(); return true;
        case CMD_DISCONNECT_ALL: grid.disconnectAllAtSelection(); return true;
        case CMD_FOCUS_GRID: grid.setKeyboardMode (true); return true;
        case CMD_BLOCK_INFORMATION: grid.setBlockInfoFlag (! grid.getBlockInfoFlag()); return true;
        case CMD_INSERT_BLOCK:
        {
            // The insert is queued: its cell is selected again once the unit reports it.
            int row = 0, column = 0;
            if (grid.findSelectedCell (row, column))
                grid.setPendingCell (row, column);
            // Counts as handled even when no cell is selected. This step just remembers the cell;
            // it queues no insert itself.
            return true;
        }
        default: return false;
    }
}
} // namespace

bool MainContentCommandContext::isDialogOpen() { return content.isDialogVisible(); }

bool MainContentCommandContext::isManagerShown() { return isShowing (content, MainContentComponent::Slot::memoryManager); }

bool MainContentCommandContext::isPerformanceShown()
{
    return isShowing (content, MainContentComponent::Slot::performControls);
}

juce::UndoManager* MainContentCommandContext::getFocusedUndoManager()
{
    return content.getFocusedUndoManager();
}

juce::Component* MainContentCommandContext::getContentComponent() { return &content; }

void MainContentCommandContext::closeDialogs() { content.closeDialogs (true, true); }

void MainContentCommandContext::hideToolPanels() { content.hideToolPanels (false); }
bool MainContentCommandContext::getSelectedCell (int& row, int& column)
{
    // Row and column are meaningful only when the result is true, so callers should not use them
    // after a false.
    auto* grid = gridOf (content);
    return grid != nullptr && grid->findSelectedCell (row, column);
}

bool MainContentCommandContext::performPanelCommand (int commandId, int argument)
{
    if (auto* manager = shownManagerOf (content))
        if (manager->performBrowserCommand (commandId))
            return true;

    // The strip must come before the grid: CMD_FOCUS_GRID closes the strip's editors first and
    // then falls through to the grid.
    if (auto* strip = stripOf (content))
        if (performStripCommand (*strip, commandId))
            return true;

    if (auto* grid = gridOf (content))
        if (performGridCommand (*grid, commandId))
            return true;
    if (auto* editor = editorOf (content))
        if (performEditorCommand (*editor, commandId))
            return true;
    // Block id 0 means no block: it skips this branch, finds no case in the switch below and ends
    // as false.
    if (commandId == CMD_SELECT_EFFECT && argument != 0)
    {
        auto* grid = gridOf (content);
        auto* editor = editorOf (content);
        if (argument == ID_GLOBAL || argument == ID_CONTROL)
        {
            // The Global and Controllers blocks have no tile: the grid lets
            // its selection go, and the editor is rebuilt only when it shows
            // another block. Letting a cell go tells the editor to show
            // nothing, so that is done only when a cell is selected.
            if (int row = 0, column = 0; grid != nullptr && grid->findSelectedCell (row, column))
                grid->deselectAll();
            else if (grid != nullptr)
            {
                grid->deselectAllCables();
                grid->deselectAllJacks();
            }
            if (editor != nullptr && editor->getShownBlockId() != argument)
                editor->selectBlock ((juce::uint16) argument, true);
            return true;
        }
        // A block of the grid is shown through its tile.
        if (grid == nullptr || ! grid->selectCellByBlockId ((BlockId) argument))
            if (editor != nullptr)
                editor->selectBlock ((juce::uint16) argument, true);
        // The command counts as handled even if both panels are absent. When the grid has no tile
        // for the block, or there is no grid, the editor is told directly.
        return true;
    }

    switch (commandId)
    {
        case MainContentComponent::ioMetersCommand:
            // Posted rather than called, so the content handles it on a later turn of the message
            // loop, after this function has returned.
            content.postCommandMessage (commandId);
            return true;
        case CMD_TOLM_BOT:
            // Without a firmware tool in this program nothing opens: say so.
            if (! content.canOpenFirmwareTool())
                return false;
            content.requestFirmwareTool ({});
            return true;
        default:
            return false;
    }
}

bool MainContentCommandContext::isPresetNameEditorOpen()
{
    auto* strip = stripOf (content);
    return strip != nullptr && strip->isPresetNameEditing();
}

int MainContentCommandContext::getEditorBlockId()
{
    // 0 stands for no block as well as for no editor. PresetCommandHandlers::selectedBlock takes 0
    // as the sign to fall back to the grid's cell.
    auto* editor = editorOf (content);
    return editor != nullptr ? editor->getShownBlockId() : 0;
}

juce::String MainContentCommandContext::getEditorChannelLabel (int channel)
{
    // Stays empty when there is no editor to fill it in.
    juce::String text;
    if (auto* editor = editorOf (content))
        editor->getChannelLabel (editor->getShownBlockId(), channel, text);
    return text;
}

bool MainContentCommandContext::isLibraryEntrySelected()
{
    auto* editor = editorOf (content);
    return editor != nullptr && editor->hasLibrarySelection();
}

bool MainContentCommandContext::runParamImportScript (const juce::File& file)
{
    auto* editor = editorOf (content);
    return editor != nullptr && editor->runParamImportScript (file);
}

bool MainContentCommandContext::hasEffectEditor() { return editorOf (content) != nullptr; }

bool MainContentCommandContext::showBundleImport (const juce::File& file, juce::String& message)
{
    // The dialog is looked up before the file is read: without it the file is not opened and the
    // message stays as the caller passed it. A failed read hands the same message to
    // readBundleFile to fill.
    auto* dialog = dynamic_cast<PresetCabBundleImport*> (content.getPanel (MainContentComponent::Slot::bundleImport));
    if (dialog == nullptr)
        return false;
    // A bundle that failed to read is partly filled: it never reaches the dialog.
    PresetBundleMap map;
    if (! map.readBundleFile (file, message))
        return false;
    dialog->showBundle (map);
    return true;
}

bool MainContentCommandContext::requestFirmwareTool (const juce::String& path)
{
    content.requestFirmwareTool (path);
    return true;
}

CommandContext::BrowserState MainContentCommandContext::getBrowserState()
{
    // While the manager is hidden or absent the state keeps its default values, so the caller gets
    // a usable record in either case.
    BrowserState state;
    if (auto* manager = shownManagerOf (content))
    {
        state.itemCount = manager->getBrowserItemCount (false);
        state.selectedCount = manager->getBrowserItemCount (true);
        state.canAudition = manager->canAudition();
        state.autoAudition = manager->isAutoAuditionOn();
        state.favouritesOnly = manager->isShowingOnlyFavorites();
        state.scratchpadIndex = manager->getScratchpadIndex();
        state.sortMode = manager->getBrowserSortMode();
    }
    return state;
}
