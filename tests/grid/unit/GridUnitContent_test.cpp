// The grid editor on the device manager, which talks to the simulated unit in
// process on a manual clock: what each tick rebuilds, how device events
// enable and disable it, the cable gesture's candidates, the keys, the slider
// preview and the loss of the unit.
#include "StateSim.h"
#include "unit/GridUnitFixture.h"

#include "device/link/framing/TrevCommand.h"

#include <functional>

using namespace gridunit;
using gridview::HeldModifiers;
using gridview::mouseAt;

namespace
{
struct GridOnStateSim : ::testing::Test
{
    statetest::StateSim s;
    CommandLog target;
    OwnerWindow owner;
    EditorLog editor;
    std::unique_ptr<GridUnitContent> grid;
    int panel = 0;

    void SetUp() override
    {
        ASSERT_TRUE (s.connect());
        s.manager.setPollingPublishArea (&s.pollArea);
        s.manager.setPollingResultsEnabled (true);
        s.unit.frontPanelClearGrid();
        grid = std::make_unique<GridUnitContent> (servicesFor (s.manager, target, owner));
        grid->addListener (&editor);
        panel = s.driver.addPanel ([this] (bool connected) { grid->serviceTick (connected); });
    }

    void TearDown() override
    {
        s.driver.removePanel (panel);
        grid.reset();
        s.manager.setPollingPublishArea (nullptr);
    }

    void place (int row, int column, juce::uint16 block, juce::uint16 mask = 0)
    {
        s.unit.frontPanelSetGridCell (grid::positionOf (row, column), block, mask);
    }

    /** The unit's state reaches the manager as a polling pass brings it; one tick shows it. */
    void report()
    {
        s.publishPoll();
        s.manager.copyPollingResults();
        s.tick();
        settle();
    }

    /** Marks every cable, so a rebuild (which makes new ones) shows. */
    void markCables()
    {
        for (int i = 0; i < grid->getNumCables(); ++i)
            grid->getCable (i)->getProperties().set ("old", true);
    }
    bool cablesKept() const
    {
        for (int i = 0; i < grid->getNumCables(); ++i)
            if (! grid->getCable (i)->getProperties().contains ("old"))
                return false;
        return grid->getNumCables() > 0;
    }

    /** A chain along row 0: amp, drive, delay, reverb in columns 2..5. */
    void placeChain()
    {
        place (0, 2, amp);
        place (0, 3, drive, 0x1);
        place (0, 4, delay, 0x1);
        place (0, 5, reverb, 0x1);
        report();
        ASSERT_EQ (grid->getNumCables(), 3);
    }
};
} // namespace

TEST_F (GridOnStateSim, OnlyTheRoutingOrThePresetRebuildsAndASceneChangeOnlyReselects)
{
    placeChain();
    EXPECT_EQ (grid->getBlockIdAt (0, 3), drive);
    EXPECT_TRUE (grid->isStatusValid());
    markCables();

    // The same status again, then only the edited flag: nothing is rebuilt or published.
    editor.blocks.clear();
    report();
    s.unit.frontPanelRenamePreset ("Edited");
    report();
    EXPECT_TRUE (cablesKept());
    EXPECT_TRUE (editor.blocks.empty());

    // A scene change: the pending cell is selected and published, no cable is made anew.
    grid->setPendingCell (0, 4);
    s.unit.frontPanelChangeScene (2);
    report();
    EXPECT_TRUE (cablesKept());
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 4));
    ASSERT_FALSE (editor.blocks.empty());
    EXPECT_EQ (editor.blocks.back(), delay);

    // A routing change rebuilds tiles and cables, and publishes the selection again.
    place (1, 5, amp + 10, 0x1);
    report();
    EXPECT_FALSE (cablesKept());
    EXPECT_EQ (grid->getNumCables(), 4);
    EXPECT_EQ (grid->getBlockIdAt (1, 5), amp + 10);
    EXPECT_EQ (editor.blocks.back(), delay);

    // Another preset number with the same routing rebuilds too.
    markCables();
    s.publishPoll();
    {
        const juce::ScopedLock sl (s.pollArea.publishLock);
        s.pollArea.publishedStatus.bytes[0] ^= 1;
    }
    s.manager.copyPollingResults();
    s.tick();
    EXPECT_FALSE (cablesKept());
    EXPECT_EQ (grid->getNumCables(), 4);
}

TEST_F (GridOnStateSim, AltAloneInvertsTheBlockInformation)
{
    struct Case
    {
        bool flag;
        juce::ModifierKeys mods;
        int mode;
    };
    const auto alt = juce::ModifierKeys::altModifier;
    const Case cases[] = {
        { false, {}, 0 },
        { false, alt, 2 },
        { true, {}, 2 },
        { true, alt, 0 },
        { false, alt | juce::ModifierKeys::shiftModifier, 0 },
        { false, alt | juce::ModifierKeys::ctrlModifier, 0 },
        { true, alt | juce::ModifierKeys::ctrlModifier, 2 },
    };
    for (const auto& c : cases)
    {
        grid->setBlockInfoFlag (c.flag);
        const HeldModifiers held (c.mods);
        s.tick();
        EXPECT_EQ (grid->getTile (2, 7)->getBlockInfoMode(), c.mode) << c.flag << " " << c.mods.getRawFlags();
    }
}

TEST_F (GridOnStateSim, OperationsDisableTheGridUntilTheyFinish)
{
    // One event per tick: after each tick, what the grid made of the newest one.
    std::vector<std::pair<int, bool>> seen;
    ASSERT_TRUE (s.manager.queueChangeScene (3));
    for (int i = 0; i < 200 && (s.manager.getQueueLength() > 0 || s.manager.isEventPending()); ++i)
    {
        const auto before = s.events.size();
        s.tick();
        if (s.events.size() > before)
            seen.push_back ({ s.events.back(), grid->isGridEnabled() });
    }

    EXPECT_EQ (seen, (std::vector<std::pair<int, bool>> { { DME_CHANGE_SCENE_STARTED, false },
                                                          { DME_CHANGE_SCENE_FINISHED, true } }));
    EXPECT_TRUE (grid->getTile (0, 0)->isEnabled());
    EXPECT_TRUE (grid->getJack (0, 0, false)->isEnabled());
}

TEST_F (GridOnStateSim, DeviceEventsEnableDisableAndDropTheStatusCopy)
{
    placeChain();
    struct Case
    {
        int code;
        bool starting;
        bool enabled;
        bool rebuilt;   // the copy was dropped, so the same status rebuilds
    };
    const Case cases[] = {
        { DME_CHANGE_PRESET_STARTED, true, false, false },
        { DME_CHANGE_PRESET_FINISHED, false, true, false },
        { DME_INSERT_BLOCK_STARTED, true, false, false },
        { DME_INSERT_BLOCK_FINISHED, false, true, false },
        { DME_MOVE_BLOCK_STARTED, true, false, false },
        { DME_MOVE_BLOCK_FINISHED, false, true, true },
        { DME_BLOCK_CONNECT_STARTED, true, false, false },
        { DME_BLOCK_CONNECT_FINISHED, false, true, false },
        { DME_RESET_BLOCK_STARTED, true, false, false },
        { DME_IDLE, false, true, true },
        { DME_SET_TEMPO_STARTED, true, true, false },   // not the grid's business
    };
    for (const auto& c : cases)
    {
        markCables();
        s.manager.postEvent (c.code, true, c.starting);
        s.tick();
        EXPECT_EQ (grid->isGridEnabled(), c.enabled) << c.code;
        EXPECT_EQ (! cablesKept(), c.rebuilt) << c.code;
    }
}

TEST_F (GridOnStateSim, CablesRebuiltWhileAnOperationRunsStayDisabledUntilItEnds)
{
    placeChain();
    s.manager.postEvent (DME_CHANGE_PRESET_STARTED, true, true);
    s.tick();
    ASSERT_FALSE (grid->isGridEnabled());

    // The unit reports a new routing while the operation still runs.
    place (1, 3, drive + 1, 0x1);
    report();
    ASSERT_EQ (grid->getNumCables(), 4);
    for (int i = 0; i < grid->getNumCables(); ++i)
        EXPECT_FALSE (grid->getCable (i)->isEnabled()) << i;

    s.manager.postEvent (DME_CHANGE_PRESET_FINISHED, true, false);
    s.tick();
    for (int i = 0; i < grid->getNumCables(); ++i)
        EXPECT_TRUE (grid->getCable (i)->isEnabled()) << i;
}

TEST_F (GridOnStateSim, BlockConnectRemembersTheSelectedCellAndItsEndClearsTheSelection)
{
    placeChain();
    grid->selectCellAt (2, 5);
    s.manager.postEvent (DME_BLOCK_CONNECT_STARTED, true, true);
    s.tick();
    s.manager.postEvent (DME_BLOCK_CONNECT_FINISHED, true, false);
    s.tick();
    EXPECT_EQ (selectedCell (*grid), std::make_pair (-1, -1));
    EXPECT_EQ (editor.blocks.back(), 0);

    place (2, 5, amp + 3);
    report();
    EXPECT_EQ (selectedCell (*grid), std::make_pair (2, 5));
    EXPECT_EQ (editor.blocks.back(), amp + 3);
}

TEST_F (GridOnStateSim, AnOutputJackShowsOnlyTheJacksItCanJoinAndASecondClickConnects)
{
    place (1, 3, amp);
    place (1, 4, drive, 0x2);
    report();

    click (*grid->getJack (1, 3, false));
    EXPECT_EQ (grid->getPendingJack(), grid->getJack (1, 3, false));
    EXPECT_EQ (visibleJacks (*grid, false), (std::set<std::pair<int, int>> { { 1, 3 } }));
    EXPECT_EQ (visibleJacks (*grid, true), (std::set<std::pair<int, int>> { { 1, 4 }, { 1, 5 }, { 1, 6 }, { 1, 7 }, { 1, 8 },
                                                                            { 1, 9 }, { 1, 10 }, { 1, 11 }, { 0, 4 }, { 2, 4 },
                                                                            { 3, 4 } }));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 12; ++c)
        {
            const bool candidate = (r == 1 && c >= 4) || c == 4;
            EXPECT_EQ (grid->getTile (r, c)->hasJackHighlight(), candidate) << r << "," << c;
        }
    // The cable that already joins (1,3) to (1,4): its end would break it.
    EXPECT_TRUE (grid->getJack (1, 4, true)->breaksCable());
    EXPECT_FALSE (grid->getJack (1, 5, true)->breaksCable());
    EXPECT_TRUE (grid->getTile (1, 3)->getToggleState());

    // The second click on the joined one: a disconnect of kind 2, and the
    // first jack's cell is selected again once the unit reports the result.
    click (*grid->getJack (1, 4, true));
    EXPECT_EQ (s.manager.opBlockConnect.connections,
               (std::vector<BlockConnection> { { grid::positionOf (1, 3), grid::positionOf (1, 4), 0, BlockConnection::disconnect } }));
    ASSERT_TRUE (grid->getEdits()->hasPendingCell());
    EXPECT_EQ (grid->getEdits()->getPendingRow(), 1);
    EXPECT_EQ (grid->getEdits()->getPendingColumn(), 3);
}

TEST_F (GridOnStateSim, TheEdgeColumnsOfferWhatTheyCan)
{
    click (*grid->getJack (2, 10, false));
    EXPECT_EQ (visibleJacks (*grid, true), (std::set<std::pair<int, int>> { { 0, 11 }, { 1, 11 }, { 2, 11 }, { 3, 11 } }));
    EXPECT_EQ (grid->getJack (2, 0, true), nullptr);
    EXPECT_EQ (grid->getJack (2, 11, false), nullptr);

    // A second click that forms no pair starts a gesture of its own.
    click (*grid->getJack (0, 5, false));
    EXPECT_EQ (grid->getPendingJack(), grid->getJack (0, 5, false));
    EXPECT_FALSE (s.manager.opBlockConnect.isActive());
}

TEST_F (GridOnStateSim, ArrowsClampAtTheEdgesAndSelectTheFirstCellFromNothing)
{
    struct Case
    {
        int row, column, key, toRow, toColumn;
    };
    const Case cases[] = {
        { -1, -1, juce::KeyPress::rightKey, 0, 0 }, { 0, 5, juce::KeyPress::upKey, 0, 5 },
        { 3, 5, juce::KeyPress::downKey, 3, 5 },    { 2, 0, juce::KeyPress::leftKey, 2, 0 },
        { 2, 11, juce::KeyPress::rightKey, 2, 11 }, { 1, 1, juce::KeyPress::rightKey, 1, 2 },
        { 1, 1, juce::KeyPress::downKey, 2, 1 },
    };
    for (const auto& c : cases)
    {
        grid->deselectAll();
        if (c.row >= 0)
            grid->selectCellAt (c.row, c.column);
        EXPECT_TRUE (grid->keyPressed (juce::KeyPress (c.key)));
        settle();
        EXPECT_EQ (selectedCell (*grid), std::make_pair (c.toRow, c.toColumn)) << c.row << "," << c.column << " key " << c.key;
    }
}

TEST_F (GridOnStateSim, KeyboardModeMovesWithoutPublishingReturnPublishesEscapeRestores)
{
    placeChain();
    grid->selectCellAt (0, 2);
    editor.blocks.clear();
    // The radio group tells the tile it turns off as well: that is no click.
    click (*grid->getTile (0, 3));
    EXPECT_EQ (editor.blocks, std::vector<int> { drive });
    EXPECT_EQ (grid->getSelectedTile(), grid->getTile (0, 3));

    grid->setKeyboardMode (true);
    settle();
    EXPECT_TRUE (grid->isKeyboardMode());
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 3));
    EXPECT_EQ (editor.blocks.back(), 0);   // the editor shows no block while the keys move
    const auto published = editor.blocks.size();

    grid->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    settle();
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 4));
    EXPECT_EQ (editor.blocks.size(), published);

    // Escape: the cell from before the mode, published again.
    EXPECT_TRUE (grid->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    settle();
    EXPECT_FALSE (grid->isKeyboardMode());
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 3));
    EXPECT_EQ (editor.blocks.back(), drive);

    // Return: the cell the keys reached is published.
    grid->setKeyboardMode (true);
    settle();
    for (int i = 0; i < 2; ++i)
    {
        grid->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
        settle();   // each key arrives after the click the last one triggered
    }
    EXPECT_TRUE (grid->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    settle();
    EXPECT_FALSE (grid->isKeyboardMode());
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 5));
    EXPECT_EQ (editor.blocks.back(), reverb);
    EXPECT_EQ (grid->getSelectedTile(), grid->getTile (0, 5));
}

TEST_F (GridOnStateSim, DeleteActsOnTheSelectionAndNothingElse)
{
    placeChain();
    s.unit.clearRequestLog();

    grid->selectCellAt (2, 2);   // empty
    EXPECT_FALSE (grid->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_FALSE (s.manager.opDeleteBlock.isActive());

    // Nothing selected but a cable: the cable goes.
    grid->deselectAll();
    grid->getCable (0)->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (grid->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_TRUE (s.manager.opBlockConnect.isActive());

    // With Shift held the key is not the grid's; a dialog on top takes every key.
    grid->selectCellAt (0, 3);
    EXPECT_FALSE (grid->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, 0)));
    owner.dialog = true;
    EXPECT_FALSE (grid->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_FALSE (grid->keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    owner.dialog = false;
    EXPECT_FALSE (s.manager.opDeleteBlock.isActive());
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, TREV_DELETE_BLOCK), 0);

    EXPECT_TRUE (grid->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_TRUE (s.manager.opDeleteBlock.isActive());
    EXPECT_FALSE (grid->keyPressed (juce::KeyPress ('q')));
}

TEST_F (GridOnStateSim, AColumnDragPreviewsTheMoveAndAReleaseOnItsOwnSlotOnlyRebuilds)
{
    placeChain();
    grid->selectCellAt (0, 2);
    auto& handle = *grid->getColumnSlider()->getHandle (2);

    grid->gridSliderDragStarted (handle);
    ASSERT_NE (grid->getDragImage(), nullptr);
    EXPECT_EQ (grid->getNumCables(), 0);
    handle.setCurrentIndex (5);
    grid->gridSliderDragged (handle);
    EXPECT_EQ (grid->getBlockIdAt (0, 2), drive);
    EXPECT_EQ (grid->getBlockIdAt (0, 3), delay);
    EXPECT_EQ (grid->getBlockIdAt (0, 4), reverb);
    EXPECT_EQ (grid->getBlockIdAt (0, 5), 0);
    EXPECT_EQ (grid->getNumCables(), 0);
    EXPECT_TRUE (grid->getTile (3, 5)->hasJackHighlight());
    EXPECT_FALSE (grid->getTile (3, 4)->hasJackHighlight());

    // Ticks during the drag leave the preview alone.
    report();
    EXPECT_EQ (grid->getBlockIdAt (0, 2), drive);

    handle.setCurrentIndex (2);
    grid->gridSliderDragged (handle);
    grid->gridSliderDragEnded (handle);
    EXPECT_TRUE (target.calls.empty());
    EXPECT_EQ (grid->getDragImage(), nullptr);
    EXPECT_EQ (grid->getBlockIdAt (0, 2), amp);
    EXPECT_EQ (grid->getNumCables(), 3);
    EXPECT_EQ (selectedCell (*grid), std::make_pair (0, 2));   // the remembered block again
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, TREV_MOVE_BLOCK), 0);
}

TEST_F (GridOnStateSim, AReleaseOverAnotherSlotPerformsTheMoveAndARefusedOneShowsTheUnitsRouting)
{
    placeChain();
    auto& handle = *grid->getColumnSlider()->getHandle (3);
    grid->gridSliderDragStarted (handle);
    handle.setCurrentIndex (7);
    grid->gridSliderDragged (handle);
    target.result = false;
    grid->gridSliderDragEnded (handle);

    ASSERT_EQ (target.calls.size(), 1u);
    const auto move = RowColumnMoveCommand::fromCommandId (target.calls[0].commandId);
    ASSERT_TRUE (move.has_value());
    EXPECT_EQ (move->index, 12);
    EXPECT_EQ (move->count, 4);
    EXPECT_EQ (move->kind, 5);
    EXPECT_EQ (target.calls[0].method, juce::ApplicationCommandTarget::InvocationInfo::fromMenu);
    EXPECT_EQ (grid->getBlockIdAt (0, 3), drive);   // refused: the unit's routing at once
    EXPECT_EQ (grid->getNumCables(), 3);
}

TEST_F (GridOnStateSim, ADoubleClickOnATileIsBypassEngageAndElsewhereNothing)
{
    placeChain();
    auto& tile = *grid->getTile (0, 3);
    grid->mouseDoubleClick (mouseAt (tile, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier, 2));
    ASSERT_EQ (target.calls.size(), 1u);
    EXPECT_EQ (target.calls[0].commandId, GridUnitContent::bypassEngageCommand);

    grid->mouseDoubleClick (mouseAt (*grid, { 4.0f, 370.0f }, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ (target.calls.size(), 1u);

    // A press on the empty field clears every selection.
    grid->selectCellAt (0, 3);
    grid->mouseDown (mouseAt (*grid, { 500.0f, 80.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (selectedCell (*grid), std::make_pair (-1, -1));
}

TEST_F (GridOnStateSim, LosingTheUnitDuringAGestureClearsItAndDisablesTheGrid)
{
    placeChain();
    grid->setBlockInfoFlag (true);
    click (*grid->getJack (0, 3, false));
    ASSERT_NE (grid->getPendingJack(), nullptr);
    grid->setPendingCell (0, 3);

    grid->setConnected (false);
    EXPECT_FALSE (grid->getEdits()->hasPendingCell());   // nothing of the old unit is selected later
    EXPECT_EQ (grid->getPendingJack(), nullptr);
    EXPECT_EQ (grid->getNumCables(), 0);
    EXPECT_FALSE (grid->isStatusValid());
    EXPECT_FALSE (grid->isGridEnabled());
    EXPECT_FALSE (grid->getBlockInfoFlag());
    EXPECT_EQ (visibleJacks (*grid, true).size(), 44u);
    for (int c = 0; c < 12; ++c)
        EXPECT_FALSE (grid->getTile (0, c)->hasJackHighlight());

    // The owner's broadcast enables it again unless communication is paused.
    owner.event = 1;
    grid->changeListenerCallback (&owner);
    EXPECT_TRUE (grid->isGridEnabled());
}

TEST (GridUnitContent, BuildsFromTheSkinWithoutADevice)
{
    auto& skin = gridview::embeddedSkin();
    GridUnitContent::Services services;
    services.skin = &skin.skin;
    services.imageDepot = &skin.depot;
    const int groups = skin.depot.getNumGroups();
    GridUnitContent grid (services);

    EXPECT_EQ (skin.depot.getNumGroups(), groups);   // a filled depot is not filled twice
    EXPECT_EQ (grid.getBounds(), GridUnitContent::unscaledBounds);
    EXPECT_EQ (grid.getTile (2, 5)->getBounds(), juce::Rectangle<int> (20 + 5 * 106, 20 + 2 * 90, 66, 49));
    EXPECT_EQ (grid.getJack (2, 5, true)->getBounds(), juce::Rectangle<int> (20 + 5 * 106 - 15, 20 + 180 + 16, 16, 15));
    EXPECT_EQ (grid.getColumnSlider()->getNumHandles(), 12);
    EXPECT_EQ (grid.getRowSlider()->getNumHandles(), 4);
    EXPECT_TRUE (grid.getWantsKeyboardFocus());

    // Scaled as a whole: the grid takes the transform, its children only the factor.
    grid.setScaleFactor (1.5, true);
    EXPECT_TRUE (grid.isTransformed());
    EXPECT_DOUBLE_EQ (grid.getTile (3, 11)->getScaleFactor(), 1.5);
    EXPECT_FALSE (grid.getTile (3, 11)->isTransformed());
    EXPECT_DOUBLE_EQ (grid.getJack (3, 11, true)->getScaleFactor(), 1.5);
    EXPECT_DOUBLE_EQ (grid.getRowSlider()->getScaleFactor(), 1.5);
    EXPECT_EQ (grid.getUnscaledBounds(), GridUnitContent::unscaledBounds);
    grid.setScaleFactor (1.0, true);

    // Keyboard mode draws the dashed frame in its colour along the field's edge.
    const auto yellowish = [] (const juce::Image& image) {
        int n = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 8; x < 1272; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                n += p.getAlpha() > 40 && p.getRed() - p.getBlue() > 40 ? 1 : 0;
            }
        return n;
    };
    grid.setKeyboardMode (true);
    EXPECT_GT (yellowish (gridview::snapshot (grid)), 300);
    grid.setKeyboardMode (false);
    EXPECT_EQ (yellowish (gridview::snapshot (grid)), 0);
}

TEST_F (GridOnStateSim, ARefusedInsertIsReportedWhenItsOperationFinishes)
{
    s.alerts.clear();
    s.unit.refuseNextInserts (1, 7);
    grid->selectCellAt (1, 5);
    ASSERT_TRUE (grid->insertBlockAtSelection (amp));
    ASSERT_TRUE (s.tickUntil ([&] { return s.countEvents (DME_INSERT_BLOCK_FINISHED) > 0; }));
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, GridRoutingEdits::insufficientCpuText);
    EXPECT_TRUE (grid->isGridEnabled());
}

TEST_F (GridOnStateSim, ADoubleClickedCableIsDisconnected)
{
    placeChain();
    auto* cable = grid->findCable (0, 3, 0, 4);
    ASSERT_NE (cable, nullptr);
    cable->markDoubleClicked();   // its change message arrives asynchronously
    settle();
    EXPECT_EQ (s.manager.opBlockConnect.connections,
               (std::vector<BlockConnection> { { grid::positionOf (0, 3), grid::positionOf (0, 4), 0, BlockConnection::disconnect } }));
}

TEST_F (GridOnStateSim, TheWindowsBroadcastEnablesTheGridOnlyWhileCommunicationRuns)
{
    grid->setGridEnabled (false);
    owner.event = 1;
    s.midi.setPaused (true);
    grid->changeListenerCallback (&owner);
    EXPECT_FALSE (grid->isGridEnabled());
    s.midi.setPaused (false);
    grid->changeListenerCallback (&owner);
    EXPECT_TRUE (grid->isGridEnabled());

    owner.event = 0;   // another broadcast: nothing changes
    grid->setGridEnabled (false);
    grid->changeListenerCallback (&owner);
    EXPECT_FALSE (grid->isGridEnabled());
}

TEST (GridUnitContent, TileAndJackAddressing)
{
    auto& skin = gridview::embeddedSkin();
    GridUnitContent::Services services;
    services.skin = &skin.skin;
    services.imageDepot = &skin.depot;
    GridUnitContent grid (services);

    struct Case
    {
        int row, column;
        bool exclusive;
        int lit;   // tiles with the highlight afterwards, starting from all lit
    };
    const Case cases[] = {
        { -1, -1, false, 48 }, { -1, 4, false, 48 }, { 2, -1, true, 12 }, { -1, 4, true, 4 },
        { 1, 7, true, 1 },     { 7, -1, true, 0 },   { 7, -1, false, 48 }, { 0, 12, true, 0 },
    };
    for (const auto& c : cases)
    {
        grid.setCellJackHighlight (-1, -1, true, false);
        grid.setCellJackHighlight (c.row, c.column, true, c.exclusive);
        int lit = 0;
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 12; ++col)
                lit += grid.getTile (r, col)->hasJackHighlight() ? 1 : 0;
        EXPECT_EQ (lit, c.lit) << c.row << "," << c.column << " " << c.exclusive;
    }

    // Jacks: kind 1 the inputs, anything else the outputs; absent ones skipped.
    grid.setJackCableTarget (-1, -1, 1, true);
    EXPECT_TRUE (grid.getJack (0, 1, true)->isCableTarget());
    EXPECT_FALSE (grid.getJack (0, 1, false)->isCableTarget());
    grid.setJackCableTarget (2, 11, 0, true);   // column 11 has no output jack
    grid.setJackRevealed (3, 0, 7, true);
    EXPECT_TRUE (grid.getJack (3, 0, false)->isRevealed());
    grid.setJackRevealed (-1, 3, 7, true);      // a column alone addresses no jack
    EXPECT_FALSE (grid.getJack (0, 3, false)->isRevealed());
    EXPECT_TRUE (grid.isJackSelected (0, 1, true));
    EXPECT_FALSE (grid.isJackSelected (0, 0, true));
    EXPECT_FALSE (grid.isJackSelected (5, 1, true));
}

// Column 0 takes the unit's inputs: mask bits there draw no cable from a
// column before it (whose double-click would address no cell).
TEST_F (GridOnStateSim, InputMaskBitsOfColumnZeroDrawNoCable)
{
    place (1, 0, amp, 0xF);
    place (1, 1, drive, 0x2);
    report();
    ASSERT_EQ (grid->getBlockIdAt (1, 0), amp);
    ASSERT_EQ (grid->getNumCables(), 1);
    const auto [from, to] = grid->getCable (0)->getJacks();
    EXPECT_EQ (from.column, 0);
    EXPECT_EQ (to.column, 1);

    GridRoutingTable table {};
    table[(size_t) grid::positionOf (2, 0)] = { amp, 0x3 };
    grid->showRouting (table);
    EXPECT_EQ (grid->getNumCables(), 0);
}

// Each tick gives every tile the unit's newest block state, also when only
// one block changed, after a rebuild from a routing change, and on the way back.
TEST_F (GridOnStateSim, TilesTakeTheUnitsBlockStatesAtEveryTickThroughRebuilds)
{
    placeChain();
    const auto tilesShowTheUnit = [this]
    {
        for (int position = 0; position < grid::cells; ++position)
        {
            BlockState unitState;
            s.manager.getBlockStateAt (position, unitState);
            auto* tile = grid->getTile (grid::rowOf (position), grid::columnOf (position));
            if (tile != nullptr && tile->getBlockState().bytes != unitState.bytes)
                return false;
        }
        return true;
    };
    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        { "a block bypassed", [this] { s.unit.frontPanelSetBypass (drive, true); } },
        { "another channel", [this] { s.unit.frontPanelSetChannel (delay, 2); } },
        { "a routing change", [this] { place (1, 5, amp + 10, 0x1); } },
        { "the bypass taken back", [this] { s.unit.frontPanelSetBypass (drive, false); } },
    };
    for (const auto& step : steps)
    {
        BlockState before, after;
        s.manager.getBlockStateAt (grid::positionOf (0, 3), before);
        step.change();
        report();
        report();
        EXPECT_TRUE (tilesShowTheUnit()) << step.what;
        s.manager.getBlockStateAt (grid::positionOf (0, 3), after);
        if (step.what == steps[0].what)
        {
            EXPECT_NE (before.bytes, after.bytes) << "the unit's bypass shows in its block state";
        }
    }
}
