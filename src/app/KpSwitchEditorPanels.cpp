#include "app/KpSwitchEditorPanels.h"

#include "app/KpDialogPanels.h"
#include "app/MainContentComponent.h"

void installSwitchEditor (MainContentComponent& content, KpSwitchEditorServices services)
{
    auto* shell = &content;
    services.visibleDialog = [shell] { return shell->getVisibleDialog(); };
    if (! services.openDialog)
    {
        auto* manager = services.comm.deviceManager;
        services.openDialog = [shell, manager] (KpSwitchEditorServices::Dialog which, int layout, int sw)
        {
            openKpDialog (*shell, manager, which, layout, sw);
        };
    }
    content.fillSlot (MainContentComponent::Slot::switchEditor, std::make_unique<KpSwitchEditorToolPanel> (services));
}
