/*
 * Puts a maker for the scene manager panel into the content's slot, after completing the services
 * with callbacks into the window.
 */
#include "app/SceneManagerPanels.h"

#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/commands/TrevCommandTarget.h"
#include "grid/unit/GridUnitContent.h"

void installSceneManager (MainContentComponent& content, SceneServices services, TrevCommandTarget* target)
{
    if (target != nullptr)
        services.invokeCommand = [target] (int commandId) { target->invoke (commandId); };
    auto* shell = &content;
    services.modifierDialog = [shell] { return findModifierDialog (*shell); };
    services.grid = [shell] {
        return dynamic_cast<GridUnitContent*> (shell->getPanel (MainContentComponent::Slot::grid));
    };
    // The services are copied into the maker here, so the callbacks must be set beforehand. The
    // content and the target are held as bare pointers and must outlive it.
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::sceneManager,
                                    [services] { return std::make_unique<SceneManagerToolPanel> (services); });
}
