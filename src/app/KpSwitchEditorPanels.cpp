#include "app/KpSwitchEditorPanels.h"

#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"

void installSwitchEditor (MainContentComponent& content, KpSwitchEditorServices services, PickerWindow* picker,
                          TrevCommandTarget* commandTarget)
{
    auto* shell = &content;
    services.visibleDialog = [shell] { return shell->getVisibleDialog(); };
    services.picker = picker;
    services.perPresetEditor = [shell] {
        return dynamic_cast<KpPerPresetEditing*> (shell->getPanel (MainContentComponent::Slot::perPresetSwitchEditor));
    };
    if (commandTarget != nullptr)
        services.invokeCommand = [commandTarget] (int commandId) { return commandTarget->invoke (commandId); };
    content.fillSlot (MainContentComponent::Slot::switchEditor, std::make_unique<KpSwitchEditorToolPanel> (services));
}
