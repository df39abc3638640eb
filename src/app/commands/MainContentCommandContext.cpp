#include "app/commands/MainContentCommandContext.h"

#include "app/MainContentComponent.h"
#include "device/state/panels/UndoManagerClient.h"

namespace
{
bool isShowing (const MainContentComponent& content, MainContentComponent::Slot slot)
{
    auto* panel = content.getPanel (slot);
    return panel != nullptr && panel->isVisible();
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

bool MainContentCommandContext::performPanelCommand (int commandId, int argument)
{
    juce::ignoreUnused (argument);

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
