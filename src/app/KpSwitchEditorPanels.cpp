#include "app/KpSwitchEditorPanels.h"

#include "app/MainContentComponent.h"

void installSwitchEditor (MainContentComponent& content, KpSwitchEditorServices services)
{
    auto* shell = &content;
    services.visibleDialog = [shell] { return shell->getVisibleDialog(); };
    content.fillSlot (MainContentComponent::Slot::switchEditor, std::make_unique<KpSwitchEditorToolPanel> (services));
}
