/*
 * Completes the services of the tuner and the sequencer with callbacks into the content and the
 * command target, then registers a maker for each panel. The makers keep bare pointers to both, so
 * content and target must outlive the panels.
 */
#include "app/TunerSequencerPanels.h"

#include "app/MainContentComponent.h"
#include "app/commands/CommandTables.h"
#include "app/commands/TrevCommandTarget.h"
#include "editor/modifier/ModifierDialog.h"

void installTunerAndSequencer (MainContentComponent& content, TunerSequencerServices services, TrevCommandTarget* target)
{
    using Slot = MainContentComponent::Slot;
    auto* owner = &content;

    content.fillSlotWhenFirstAsked (Slot::tuner, [tuner = services.tuner, owner]
    {
        auto s = tuner;
        s.picker = getSharedPicker (*owner);
        return std::make_unique<TunerPanel> (s);
    });

    auto& sequencer = services.sequencer;
    sequencer.picker = [owner] { return getSharedPicker (*owner); };
    // Looked up at each use; null when the slot's panel is not a ModifierDialog.
    sequencer.modifierDialog = [owner] { return dynamic_cast<ModifierDialog*> (owner->getPanel (Slot::modifierEditor)); };
    sequencer.performMenuTable = performCommandTable;
    if (target != nullptr)
    {
        sequencer.commandManager = target->getCommandManager();
        sequencer.invokeCommand = [target] (int id) { target->invoke (id); };
    }
    // A showMenu the caller supplied is kept. The default blocks until the menu closes and returns
    // the chosen item's id, or 0 when dismissed; without modal loops it answers 0 at once, as for
    // a dismissed menu.
    if (! sequencer.showMenu)
        sequencer.showMenu = [] (juce::PopupMenu& menu, juce::Component* at)
        {
           #if JUCE_MODAL_LOOPS_PERMITTED
            return menu.showMenu (juce::PopupMenu::Options().withTargetComponent (at));
           #else
            juce::ignoreUnused (menu, at);
            return 0;
           #endif
        };
    content.fillSlotWhenFirstAsked (Slot::sequencer, [sequencer] { return std::make_unique<SequencerPanel> (sequencer); });
}
