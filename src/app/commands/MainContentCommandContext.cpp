#include "app/commands/MainContentCommandContext.h"

#include "app/MainContentComponent.h"
#include "device/state/panels/UndoManagerClient.h"
#include "editor/strip/ControlUnitContent.h"
#include "grid/unit/GridUnitContent.h"

namespace
{
bool isShowing (const MainContentComponent& content, MainContentComponent::Slot slot)
{
    auto* panel = content.getPanel (slot);
    return panel != nullptr && panel->isVisible();
}

ControlUnitContent* stripOf (const MainContentComponent& content)
{
    return dynamic_cast<ControlUnitContent*> (content.getPanel (MainContentComponent::Slot::controlStrip));
}

/** The control strip's in-place editors; 1500 also closes them before the grid takes the keys. */
bool performStripCommand (ControlUnitContent& strip, int commandId)
{
    switch (commandId)
    {
        case 1108: strip.showPresetNameEditor(); return true;
        case 1122: strip.showPresetNumberEditor(); return true;
        case 2401: strip.showSceneNameEditor(); return true;
        case 2402: strip.showSceneNumberEditor(); return true;
        case 1500: strip.closeEditors(); return false;
        default: return false;
    }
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
        case 1203: grid.deleteSelectedBlock(); return true;
        case 1205: grid.disconnectAllAtSelection(); return true;
        case 1500: grid.setKeyboardMode (true); return true;
        case 2512: grid.setBlockInfoFlag (! grid.getBlockInfoFlag()); return true;
        case 2000:
        {
            // The insert is queued: its cell is selected again once the unit reports it.
            int row = 0, column = 0;
            if (grid.findSelectedCell (row, column))
                grid.setPendingCell (row, column);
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
    auto* client = content.getFocusedUndoClient();
    return client != nullptr ? &client->getUndoManager() : nullptr;
}

juce::Component* MainContentCommandContext::getContentComponent() { return &content; }

void MainContentCommandContext::closeDialogs() { content.closeDialogs (true, true); }

void MainContentCommandContext::hideToolPanels() { content.hideToolPanels (false); }
bool MainContentCommandContext::getSelectedCell (int& row, int& column)
{
    auto* grid = gridOf (content);
    return grid != nullptr && grid->findSelectedCell (row, column);
}

bool MainContentCommandContext::performPanelCommand (int commandId, int argument)
{
    juce::ignoreUnused (argument);

    if (auto* strip = stripOf (content))
        if (performStripCommand (*strip, commandId))
            return true;

    if (auto* grid = gridOf (content))
        if (performGridCommand (*grid, commandId))
            return true;

    switch (commandId)
    {
        case MainContentComponent::ioMetersCommand:
            content.postCommandMessage (commandId);
            return true;
        case 1300:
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

bool MainContentCommandContext::requestFirmwareTool (const juce::String& path)
{
    content.requestFirmwareTool (path);
    return true;
}
