#include "app/ToolWindowPanels.h"

#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"

void installToolWindows (MainContentComponent& content, ToolWindowServices services, TrevCommandTarget* target,
                         PickerWindow* picker)
{
    using Slot = MainContentComponent::Slot;

    auto meters = std::make_unique<MetersToolWindow> (services.meters);
    meters->getPanel().addStandardPairs();
    content.fillSlot (Slot::metersWindow, std::move (meters));

    auto& leveling = services.leveling;
    leveling.picker = picker;
    if (target != nullptr)
    {
        leveling.invokeCommand = [target] (int id) { target->invoke (id); };
        leveling.commandTooltip = [target] (int id) { return buildCommandTooltip (*target, id); };
    }
    content.fillSlot (Slot::levelingWindow, std::make_unique<LevelingToolWindow> (leveling));
}
