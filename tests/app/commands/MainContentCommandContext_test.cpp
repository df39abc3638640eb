#include "app/MainContentComponent.h"
#include "app/commands/CommandRules.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/TrevCommandTarget.h"
#include "grid/unit/GridUnitContent.h"

#include <gtest/gtest.h>

namespace
{
using Slot = MainContentComponent::Slot;

juce::Component& fill (MainContentComponent& content, Slot slot)
{
    auto panel = std::make_unique<juce::Component>();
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

TEST (MainContentCommandContext, TheGridInItsSlotAnswersForItsCellAndItsCommands)
{
    MainContentComponent content;
    MainContentCommandContext context (content);
    ASSERT_TRUE (content.fillSlot (Slot::grid, std::make_unique<GridUnitContent> (GridUnitContent::Services {})));
    auto& grid = *dynamic_cast<GridUnitContent*> (content.getPanel (Slot::grid));

    int row = -1, column = -1;
    EXPECT_FALSE (context.getSelectedCell (row, column));
    grid.selectCellAt (2, 7);
    ASSERT_TRUE (context.getSelectedCell (row, column));
    EXPECT_EQ (row, 2);
    EXPECT_EQ (column, 7);

    EXPECT_TRUE (context.performPanelCommand (2512, 0));
    EXPECT_TRUE (grid.getBlockInfoFlag());
    EXPECT_EQ (grid.getTile (0, 0)->getBlockInfoMode(), 2);
    EXPECT_TRUE (context.performPanelCommand (2512, 0));
    EXPECT_FALSE (grid.getBlockInfoFlag());

    EXPECT_TRUE (context.performPanelCommand (1500, 0));
    EXPECT_TRUE (grid.isKeyboardMode());
    EXPECT_FALSE (context.performPanelCommand (1218, 0)) << "page stepping is the effect editor's";
}
} // namespace
