/*
 * Checks that command rules follow what the main content shows: a context wraps a real content
 * component, the command target gathers its state through that context, and CommandRules judges
 * the result. Both panels are put in their slots first and made visible later, so the same flags
 * are read before and after, and a filled slot alone must not count as shown.
 */
#include "app/MainContentComponent.h"
#include "app/commands/CommandRules.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/TrevCommandTarget.h"

#include <gtest/gtest.h>

namespace
{
using Slot = MainContentComponent::Slot;

juce::Component& fill (MainContentComponent& content, Slot slot)
{
    auto panel = std::make_unique<juce::Component>();
    // Taken before the move, because the unique_ptr is handed on to fillSlot and cannot be relied
    // on for the address afterwards.
    auto* raw = panel.get();
    EXPECT_TRUE (content.fillSlot (slot, std::move (panel)));
    return *raw;
}

TEST (MainContentCommandContext, TheRulesSeeTheContentsDialogsManagerAndPerformancePanel)
{
    MainContentComponent content;
    MainContentCommandContext context (content);
    TrevCommandTarget target ({});
    target.setContent (&context);

    auto& manager = fill (content, Slot::memoryManager);
    auto& performance = fill (content, Slot::performControls);

    auto state = target.gatherState();
    EXPECT_FALSE (state.dialogOpen);
    EXPECT_FALSE (state.managerShown);
    EXPECT_FALSE (state.performanceShown);
    EXPECT_TRUE (CommandRules::isEnabled (1118, state));

    manager.setVisible (true);
    performance.setVisible (true);
    state = target.gatherState();
    EXPECT_TRUE (state.dialogOpen);
    EXPECT_TRUE (state.managerShown);
    EXPECT_TRUE (state.performanceShown);
    EXPECT_FALSE (CommandRules::isEnabled (1118, state)) << "Save waits while the manager is open";
    EXPECT_TRUE (CommandRules::isEnabled (2200, state));

    EXPECT_EQ (context.getFocusedUndoManager(), nullptr);
    EXPECT_FALSE (context.performPanelCommand (1203, 0)) << "the grid is not in its slot";
    EXPECT_TRUE (context.performPanelCommand (MainContentComponent::ioMetersCommand, 0));
}
} // namespace
