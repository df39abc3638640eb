#include "app/KpSwitchEditorPanels.h"

#include "app/MainContentComponent.h"

void installSwitchEditor (MainContentComponent& content, KpSwitchEditorServices services)
{
    auto* shell = &content;
    services.visibleDialog = [shell] { return shell->getVisibleDialog(); };
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::switchEditor,
                                    [services] { return std::make_unique<KpSwitchEditorToolPanel> (services); });
}
