/*
 * Completes the services of the per-preset switch editor and leaves a maker for it in the
 * content's slot. Services that reach other panels keep the content as a bare pointer, so it must
 * outlive the editor.
 */
#include "app/PPSwitchEditorPanels.h"

#include "app/KpDialogPanels.h"
#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/state/jobs/DeviceJobHandover.h"

void installPerPresetSwitchEditor (MainContentComponent& content, PPSwitchEditorServices services, TrevCommandTarget* commandTarget)
{
    auto* shell = &content;
    // Set whatever the caller passed, unlike the services below, which are filled only when empty.
    services.visibleDialog = [shell] { return shell->getVisibleDialog(); };
    if (commandTarget != nullptr && ! services.switchClipboard)
        services.switchClipboard = [commandTarget] {
            auto* handover = commandTarget->getJobHandover();
            // Without a job handover the editor gets an empty clipboard.
            return handover != nullptr ? handover->switchClipboard : KpSwitchAssignmentArray();
        };
    if (! services.openLayoutLinks)
    {
        auto* manager = services.comm.deviceManager;
        services.openLayoutLinks = [shell, manager] (int presetSwitch) {
            openKpDialog (*shell, manager, KpSwitchEditorServices::Dialog::layoutLinks, -1, presetSwitch);
        };
    }
    if (! services.showMenu)
        services.showMenu = [] (const juce::PopupMenu& menu, juce::Component& at) {
            auto shown = menu;
            return shown.showMenu (juce::PopupMenu::Options().withTargetComponent (&at));
        };
    content.fillSlotWhenFirstAsked (MainContentComponent::Slot::perPresetSwitchEditor,
                                    [services, shell]
                                    {
                                        // The captured services are const inside this lambda, so
                                        // the picker goes into a copy. It is asked for when the
                                        // editor is made, not at installation.
                                        auto s = services;
                                        s.picker = getSharedPicker (*shell);
                                        return std::make_unique<PPSwitchEditorToolPanel> (s);
                                    });
}
