/*
 * Connects the performance controls to the main window: a maker for the panel goes into the
 * content's slot, and the panel's requests are passed on to its slots. The services look up the
 * other panels at the moment of each call, so those need not exist at installation.
 */
#include "app/PerformControlsPanel.h"

#include "app/MainContentComponent.h"
#include "app/commands/TrevCommandTarget.h"
#include "editor/EffectEditorContent.h"

void PerformControlsPanel::serviceRequests()
{
    // Both banks are walked, the non-global one first; a position without a slot is skipped.
    for (const bool global : { false, true })
        for (int i = 0; i < PerformCtrl::slotCount; ++i)
            if (auto* slot = getSlot (global, i))
                slot->serviceRequests();
    QvComponentComm::serviceRequests();
}

void installPerformControls (MainContentComponent& content, PerformCtrlsPanel::Services services, TrevCommandTarget* target)
{
    using Slot = MainContentComponent::Slot;
    auto* owner = &content;
    if (target != nullptr)
        services.invokeCommand = [target] (int id) { target->invoke (id); };
    services.saveDialog = [owner] { return dynamic_cast<BlockLibrarySaveDlg*> (owner->getPanel (Slot::blockLibrarySave)); };
    services.isDialogVisible = [owner] { return owner->getVisibleDialog() != nullptr; };
    services.assignToSlot = [owner] (int slot, bool global, int block, int parameter)
    {
        auto* editor = dynamic_cast<EffectEditorContent*> (owner->getPanel (Slot::effectEditor));
        // A page control of the shown block carries block 0.
        if (editor != nullptr && block == 0)
            block = (int) editor->getShownBlockId();
        return editor != nullptr && editor->assignToPerformSlot (slot, global, block, parameter);
    };
    // The maker keeps its own copy of services, so every callback has to be set before this line.
    // The copy holds bare pointers to the content and the target, which must outlive it.
    content.fillSlotWhenFirstAsked (Slot::performControls, [services] { return std::make_unique<PerformControlsPanel> (services); });
}
