/*
 * Completes the layout editor's services with hooks into the main content and the command target,
 * then stores a maker that keeps a copy of them until the editor is first asked for. Hooks the
 * caller has already given for the job handover and for opening dialogs are kept.
 */
#include "app/KpSwitchEditorPanels.h"

#include "app/KpDialogPanels.h"
#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"

void installSwitchEditor (MainContentComponent& content, KpSwitchEditorServices services, PickerWindow* picker,
                          TrevCommandTarget* commandTarget)
{
    auto* shell = &content;
    services.visibleDialog = [shell] { return shell->getVisibleDialog(); };
    services.picker = picker;
    // Looked up at each call rather than stored; null when the slot's panel is not of this type.
    services.perPresetEditor = [shell] {
        return dynamic_cast<KpPerPresetEditing*> (shell->getPanel (MainContentComponent::Slot::perPresetSwitchEditor));
    };
    if (commandTarget != nullptr)
        services.invokeCommand = [commandTarget] (int commandId) { return commandTarget->invoke (commandId); };
    if (commandTarget != nullptr && ! services.jobHandover)
        services.jobHandover = [commandTarget] { return commandTarget->getJobHandover(); };
    if (! services.openDialog)
    {
        auto* manager = services.comm.deviceManager;
        services.openDialog = [shell, manager] (KpSwitchEditorServices::Dialog which, int layout, int sw)
        {
            openKpDialog (*shell, manager, which, layout, sw);
        };
    }
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::switchEditor,
                                    [services] { return std::make_unique<KpSwitchEditorToolPanel> (services); });
}
