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
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::switchEditor,
                                    [services] { return std::make_unique<KpSwitchEditorToolPanel> (services); });
}
