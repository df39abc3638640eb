// The grid editor on screen against the simulated unit, with the device
// manager's real polling and job threads and the headless tick driver in
// place of the main window's timer: what the unit reports reaches the tiles
// and cables, and what the user does with jacks reaches the unit.
#include "ThreadSim.h"
#include "unit/GridUnitFixture.h"

#include "device/link/framing/TrevCommand.h"
#include "support/MessageLoop.h"

using namespace gridunit;

namespace
{
// Each test edits the simulated unit or acts on the grid, then runs ticks until the grid or the
// unit shows the result, because polling and jobs finish on other threads at no fixed moment. The
// fixture owns the grid and registers one panel whose callback passes each tick to it. A test that
// expects nothing to happen lets a fixed stretch of ticks pass before it looks. The keyboard,
// column drag and focus tests call the components directly and then wait for the messages this
// causes.
struct GridOnScreen : ::testing::Test
{
    statetest::ThreadSim s;
    CommandLog target;
    OwnerWindow owner;
    EditorLog editor;
    std::unique_ptr<GridUnitContent> grid;
    int panel = 0;

    void SetUp() override
    {
        s.readDefinitions = false;
        s.unit.frontPanelClearGrid();
        grid = std::make_unique<GridUnitContent> (servicesFor (s.manager, target, owner));
        grid->addListener (&editor);
        // The callback captures the fixture and reads grid afresh at each tick, so grid must not
        // be null while the panel is registered.
        panel = s.driver.addPanel ([this] (bool connected) { grid->serviceTick (connected); });
        grid->setTopLeftPosition (20, 20);
        grid->addToDesktop (0);
        grid->setVisible (true);
        // Connecting comes last, so the grid is already listening to ticks when the first device
        // events arrive. A failure here is fatal and the test body does not run.
        ASSERT_TRUE (s.connect());
    }

    void TearDown() override
    {
        // The panel goes first: its callback dereferences grid, which is null after the reset.
        s.driver.removePanel (panel);
        grid->removeFromDesktop();
        grid.reset();
    }

    // Bit r of the mask joins this cell to row r of the column before it: 0x4 at (2, 5) draws the
    // cable from (2, 4). The default 0 draws none.
    void place (int row, int column, juce::uint16 block, juce::uint16 mask = 0)
    {
        s.unit.frontPanelSetGridCell (grid::positionOf (row, column), block, mask);
    }

    // A condition that stays false turns this into a plain wait of maxMs with the ticks running.
    bool tickUntil (const std::function<bool()>& done, int maxMs = 15000) { return s.tickUntil (done, maxMs); }

    /** Clicks through the message loop, as the mouse's press does, then lets the ticks run on. */
    void press (juce::Button& b)
    {
        // triggerClick only posts a message, so the click takes effect during the ticks that
        // follow.
        b.triggerClick();
        tickUntil ([] { return false; }, 30);
    }

    bool hasCable (int r1, int c1, int r2, int c2) const { return grid->findCable (r1, c1, r2, c2) != nullptr; }
};
} // namespace

TEST_F (GridOnScreen, ARoutingChangeOnTheUnitRebuildsAndASceneChangeOnlyReselects)
{
    place (0, 2, amp);
    place (0, 3, drive, 0x1);
    ASSERT_TRUE (tickUntil ([&] { return hasCable (0, 2, 0, 3); }));
    EXPECT_EQ (grid->getBlockIdAt (0, 3), drive);
    EXPECT_TRUE (grid->isGridEnabled());

    // The mark belongs to this cable object. A rebuild makes new cables without it, so finding it
    // later proves that the cable was kept.
    grid->getCable (0)->getProperties().set ("old", true);
    grid->setPendingCell (0, 3);
    s.unit.frontPanelChangeScene (4);
    // Waits on the grid's own copy of the status, so the checks below run only after the grid has
    // taken in the scene change.
    ASSERT_TRUE (tickUntil ([&] { return grid->getShownStatus().readInt32 (8) == 4; }));
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 3));
    EXPECT_EQ (editor.blocks.back(), drive);
    ASSERT_EQ (grid->getNumCables(), 1);
    EXPECT_TRUE (grid->getCable (0)->getProperties().contains ("old"));

    place (2, 4, reverb);
    place (2, 5, delay, 0x4);
    ASSERT_TRUE (tickUntil ([&] { return hasCable (2, 4, 2, 5); }));
    EXPECT_EQ (grid->getNumCables(), 2);
    // Looked up by its ends, so the check does not depend on the order in which the rebuild made
    // the two cables.
    EXPECT_FALSE (grid->findCable (0, 2, 0, 3)->getProperties().contains ("old"));
    EXPECT_EQ (editor.blocks.back(), drive);   // the selection published again after the rebuild
}

TEST_F (GridOnScreen, DuringAnOperationTheGridIsDisabledAndEnabledAtItsEnd)
{
    std::vector<std::pair<int, bool>> seen;
    ASSERT_TRUE (s.manager.queueChangePreset (2, false));
    tickUntil ([&] {
        // Each call adds at most one entry, always for the newest event. With five events logged
        // and three entries in seen, the next two calls both record the fifth event.
        if (! s.events.empty() && (seen.empty() || seen.size() < s.events.size()))
            seen.push_back ({ s.events.back(), grid->isGridEnabled() });
        return s.countEvents (DME_CHANGE_PRESET_FINISHED) > 0;
    });
    // Records the state once more after the wait, so the last entry holds the grid as it was left.
    seen.push_back ({ s.events.back(), grid->isGridEnabled() });

    bool sawDisabled = false;
    for (const auto& [code, enabled] : seen)
        if (code == DME_CHANGE_PRESET_STARTED)
            sawDisabled = ! enabled;
    EXPECT_TRUE (sawDisabled);
    EXPECT_EQ (seen.back(), std::make_pair ((int) DME_CHANGE_PRESET_FINISHED, true));
    EXPECT_TRUE (grid->getTile (1, 1)->isEnabled());
}

TEST_F (GridOnScreen, TheSecondClickOfACableGestureConnectsAndTheUnitShowsTheCable)
{
    place (1, 3, amp);
    place (2, 4, drive);
    ASSERT_TRUE (tickUntil ([&] { return grid->getBlockIdAt (2, 4) == drive; }));

    press (*grid->getJack (1, 3, false));
    EXPECT_EQ (visibleJacks (*grid, false), (std::set<std::pair<int, int>> { { 1, 3 } }));
    // The output at (1, 3) can reach columns 4 to 11 of its own row, which is 8 inputs, and column
    // 4 of the other three rows: 8 + 3 = 11.
    EXPECT_EQ (visibleJacks (*grid, true).size(), 11u);

    press (*grid->getJack (2, 4, true));
    ASSERT_TRUE (tickUntil ([&] { return hasCable (1, 3, 2, 4); }));
    // The cable comes from row 1, so the unit sets bit 1, which is 0x2.
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (2, 4)).connectionMask, 0x2);
    // The first jack's cell is selected again once the new routing is shown.
    ASSERT_TRUE (tickUntil ([&] { return selectedCell (*grid) == std::make_pair (1, 3); }));
    EXPECT_EQ (grid->getPendingJack(), nullptr);
    // Every input is visible again: 4 rows of 11, as column 0 has no input jack.
    EXPECT_EQ (visibleJacks (*grid, true).size(), 44u);
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST_F (GridOnScreen, ADisconnectDuringACableGestureSendsNothingStaleAfterTheReconnect)
{
    place (1, 3, amp);
    place (1, 4, drive);
    ASSERT_TRUE (tickUntil ([&] { return grid->getBlockIdAt (1, 4) == drive; }));
    press (*grid->getJack (1, 3, false));
    ASSERT_NE (grid->getPendingJack(), nullptr);

    s.midi.stop();
    ASSERT_TRUE (tickUntil ([&] { return ! grid->isConnected(); }));
    EXPECT_EQ (grid->getPendingJack(), nullptr);
    EXPECT_FALSE (grid->isGridEnabled());

    ASSERT_TRUE (s.midi.startProcessing (false, false));
    // The count includes the initialization from SetUp, so the second one belongs to the
    // reconnect.
    ASSERT_TRUE (tickUntil ([&] { return s.countEvents (DME_INITIALIZATION_FINISHED) >= 2 && grid->isGridEnabled()
                                         && grid->getBlockIdAt (1, 4) == drive; }, 30000));
    // From here the log holds only what is sent after the reconnect, which is what the counts
    // below are about.
    s.unit.clearRequestLog();

    // What was the second click of the old gesture is now the first of a new one.
    press (*grid->getJack (1, 4, true));
    EXPECT_EQ (grid->getPendingJack(), grid->getJack (1, 4, true));
    // Gives a leftover command time to reach the unit; counting at once would pass even if one
    // were on its way.
    tickUntil ([] { return false; }, 1500);
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, TREV_CONNECT_BLOCKS), 0);
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, TREV_SET_GRID_POSITION), 0);
    EXPECT_FALSE (s.manager.opBlockConnect.isActive());
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (1, 4)).connectionMask, 0);
}

TEST_F (GridOnScreen, KeysActOnTheUnitsGridAndDeleteOnAnEmptyCellSendsNothing)
{
    place (0, 2, amp);
    place (0, 3, drive, 0x1);
    ASSERT_TRUE (tickUntil ([&] { return hasCable (0, 2, 0, 3); }));
    grid->grabKeyboardFocus();

    // Arrows clamp at the edges.
    grid->selectCellAt (3, 11);
    for (const int key : { juce::KeyPress::rightKey, juce::KeyPress::downKey })
    {
        EXPECT_TRUE (grid->keyPressed (juce::KeyPress (key)));
        // The key selects through a posted click, so the selection can be read only after the
        // messages have run.
        settle();
        EXPECT_EQ (selectedCell (*grid), std::make_pair (3, 11));
    }

    // Keyboard mode: Return publishes the cell the keys reached, Escape the one before.
    grid->selectCellAt (0, 2);
    ASSERT_EQ (editor.blocks.back(), amp);
    grid->setKeyboardMode (true);
    settle();
    grid->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    settle();
    // Entering the mode published 0, and the step to (0, 3) published nothing, so 0 is still the
    // latest.
    EXPECT_EQ (editor.blocks.back(), 0);
    grid->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    EXPECT_EQ (editor.blocks.back(), drive);
    // Entered again from (0, 3), which is now the cell Escape goes back to. The down key moves to
    // the empty cell (1, 3) in between.
    grid->setKeyboardMode (true);
    settle();
    grid->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    settle();
    grid->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    settle();
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 3));
    EXPECT_EQ (editor.blocks.back(), drive);

    s.unit.clearRequestLog();
    grid->selectCellAt (2, 6);
    EXPECT_FALSE (grid->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    tickUntil ([] { return false; }, 1000);
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, TREV_DELETE_BLOCK), 0);
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (0, 3)).blockId, drive);
}

TEST_F (GridOnScreen, AColumnHandleDraggedOverAnotherColumnPreviewsAndReleasedBackOnlyRebuilds)
{
    // The command target's part of 2001, as the shell's target does it.
    struct MovingTarget : CommandLog
    {
        TrevDeviceManager* manager = nullptr;
        bool perform (const InvocationInfo& info) override
        {
            // Logged before the move is tried, so calls counts refused moves too. The result
            // handed to the grid is that of the move itself.
            CommandLog::perform (info);
            return GridRoutingEdits::performRowColumnMove (*manager, info.commandID);
        }
    } mover;
    mover.manager = &s.manager;
    auto services = servicesFor (s.manager, mover, owner);
    // The command target is fixed when the grid is built, so using mover takes a new grid. The
    // panel is removed before the old grid is destroyed and added again for the new one.
    grid->removeFromDesktop();
    s.driver.removePanel (panel);
    grid = std::make_unique<GridUnitContent> (services);
    panel = s.driver.addPanel ([this] (bool connected) { grid->serviceTick (connected); });
    grid->addToDesktop (0);
    grid->setVisible (true);

    place (0, 2, amp);
    place (0, 3, drive, 0x1);
    place (0, 4, delay, 0x1);
    place (0, 5, reverb, 0x1);
    ASSERT_TRUE (tickUntil ([&] { return grid->getNumCables() == 3; }));
    s.unit.clearRequestLog();

    auto& handle = *grid->getColumnSlider()->getHandle (2);
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const juce::Point<float> grip (30.0f, 8.0f);
    const auto dragTo = [&] (int column) {
        // The position is relative to the handle, which moves along with the drag, so the offset
        // is counted from its current slot. Columns are 106 apart: from 2 to 5 the mouse is at x =
        // 30 + 3 * 106 = 348, and back from 5 to 2 at 30 - 318 = -288.
        handle.mouseDrag (gridview::mouseAt (handle, grip + juce::Point<float> ((float) ((column - handle.getCurrentIndex()) * 106), 0.0f), left));
    };

    handle.mouseDown (gridview::mouseAt (handle, grip, left));
    dragTo (5);
    EXPECT_EQ (handle.getCurrentIndex(), 5);
    // Taking column 2 out moves columns 3 to 5 one place to the left, and the slot under the
    // dragged column is shown empty.
    EXPECT_EQ (grid->getBlockIdAt (0, 2), drive);
    EXPECT_EQ (grid->getBlockIdAt (0, 3), delay);
    EXPECT_EQ (grid->getBlockIdAt (0, 4), reverb);
    EXPECT_EQ (grid->getBlockIdAt (0, 5), 0);
    EXPECT_EQ (grid->getNumCables(), 0);
    ASSERT_NE (grid->getDragImage(), nullptr);
    tickUntil ([] { return false; }, 900);   // a poll during the drag leaves the preview
    EXPECT_EQ (grid->getBlockIdAt (0, 2), drive);

    dragTo (2);
    handle.mouseUp (gridview::mouseAt (handle, grip, left));
    EXPECT_TRUE (mover.calls.empty());
    EXPECT_EQ (grid->getDragImage(), nullptr);
    EXPECT_EQ (grid->getBlockIdAt (0, 2), amp);
    EXPECT_EQ (grid->getNumCables(), 3);
    tickUntil ([] { return false; }, 900);
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, TREV_MOVE_BLOCK), 0);

    // Released over column 5 the column moves on the unit, and the grid shows it.
    handle.mouseDown (gridview::mouseAt (handle, grip, left));
    dragTo (5);
    handle.mouseUp (gridview::mouseAt (handle, grip, left));
    ASSERT_EQ (mover.calls.size(), 1u);
    // The preview already has drive at (0, 2) but leaves (0, 5) empty, so amp at (0, 5) is what
    // tells the unit's new routing from the preview.
    ASSERT_TRUE (tickUntil ([&] { return grid->getBlockIdAt (0, 5) == amp && grid->getBlockIdAt (0, 2) == drive; }));
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (0, 5)).blockId, amp);
}

TEST_F (GridOnScreen, InKeyboardModeAFinishedOperationGivesTheGridTheFocusBack)
{
    juce::TextEditor elsewhere;
    elsewhere.setBounds (0, 0, 200, 24);
    grid->addAndMakeVisible (elsewhere);   // a focusable thing the focus can wander to
    // The window system hands the focus over in its own time: wait for it.
    const auto focusOn = [] (juce::Component& c) {
        // The false asks for focus on the component itself, not on a child. The text editor is a
        // child of the grid, so with true the grid would pass while the editor held the focus.
        return testsupport::pumpUntil ([&c] { return c.hasKeyboardFocus (false); }, 3000);
    };

    grid->setKeyboardMode (true);
    ASSERT_TRUE (focusOn (*grid));
    // The focus has to leave the grid first, or the last check would hold without the operation
    // having done anything.
    elsewhere.grabKeyboardFocus();
    ASSERT_TRUE (focusOn (elsewhere));

    ASSERT_TRUE (s.manager.queueChangeScene (1));
    ASSERT_TRUE (tickUntil ([&] { return s.countEvents (DME_CHANGE_SCENE_FINISHED) > 0; }));
    EXPECT_TRUE (focusOn (*grid));

    // The grid belongs to the fixture and outlives this local editor, so the child is taken out
    // before it is destroyed.
    grid->removeChildComponent (&elsewhere);
}
