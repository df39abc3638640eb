/*
 * Registers makers for two content slots, so neither window is built until its slot is first asked
 * for. The makers keep their own copies of the services, because the argument is gone once the
 * call returns.
 */
#include "app/ToolWindowPanels.h"

#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"

void installToolWindows (MainContentComponent& content, ToolWindowServices services, TrevCommandTarget* target)
{
    using Slot = MainContentComponent::Slot;

    content.fillSlotWhenFirstAsked (Slot::metersWindow, [s = services.meters]
    {
        auto meters = std::make_unique<MetersToolWindow> (s);
        meters->getPanel().addStandardPairs();
        return meters;
    });

    auto& leveling = services.leveling;
    if (target != nullptr)
    {
        // Both callbacks hold the bare target pointer, so the target must outlive the window.
        leveling.invokeCommand = [target] (int id) { target->invoke (id); };
        leveling.commandTooltip = [target] (int id) { return buildCommandTooltip (*target, id); };
    }
    content.fillSlotWhenFirstAsked (Slot::levelingWindow, [leveling, owner = &content]
    {
        // The captured copy is const inside the lambda, so the picker goes into a second copy.
        auto s = leveling;
        s.picker = getSharedPicker (*owner);
        return std::make_unique<LevelingToolWindow> (s);
    });
}
