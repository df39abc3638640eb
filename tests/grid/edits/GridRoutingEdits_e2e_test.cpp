// The grid's routing edits end to end: the device manager with its worker
// threads runs the queued operations against the simulated unit, and the
// routing the unit then reports is read back cable by cable.
#include "ThreadSim.h"

#include "device/link/framing/TrevCommand.h"
#include "grid/edits/GridRoutingEdits.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
using Cables = std::set<std::pair<int, int>>;

constexpr juce::uint16 amp = 46, drive = 47, delay = 58, reverb = 62;

// A position is column * 4 + row, so row 1 of column 3 is 13. A test places cells on the unit,
// calls report so that the manager knows them, queues its edits and calls runAndReport before it
// reads the routing back.
struct GridOnSim : ::testing::Test
{
    statetest::ThreadSim s;
    PollingPublishArea area;
    GridRoutingEdits edits { s.manager };

    void SetUp() override
    {
        s.readDefinitions = false;
        ASSERT_TRUE (s.connect());
        s.manager.setPollingPublishArea (&area);
        s.unit.frontPanelClearGrid();
        report();
        s.alerts.clear();
    }

    // area is declared after s and so destroyed before it; the manager must let go of the pointer
    // first.
    void TearDown() override { s.manager.setPollingPublishArea (nullptr); }

    /** The unit's status reaches the manager as a polling pass would bring it. */
    void report()
    {
        {
            const juce::ScopedLock sl (area.publishLock);
            const auto bytes = s.unit.makeDeviceStatus();
            std::copy (bytes.begin(), bytes.end(), area.publishedStatus.bytes.begin());
            area.publishedStatusValid = true;
        }
        s.manager.copyPollingResults();
    }

    /** Runs the queue dry, then lets the manager see the unit's routing. */
    void runAndReport()
    {
        // The manager's routing is a copy. Without the report after the run, cablesSeen would
        // still return the cables from before the operation.
        ASSERT_TRUE (s.tickUntil ([&] { return s.idle(); }));
        report();
    }

    void place (int row, int column, juce::uint16 block, juce::uint16 mask = 0)
    {
        // This changes the unit alone, and the edits see the cell only after the next report. Bit
        // r of mask stands for a cable from row r of the column before.
        s.unit.frontPanelSetGridCell (grid::positionOf (row, column), block, mask);
    }

    /** Every cable of the routing the manager holds now, as (from, to) positions. */
    Cables cablesSeen() const
    {
        Cables out;
        const auto table = edits.readRouting();
        // Column 0 (positions 0..3) has no column before it, so the loop starts at 4. With mask
        // 0x3, position 8 gives the cables (4, 8) and (5, 8).
        for (int p = 4; p < grid::cells; ++p)
            for (int r = 0; r < grid::rows; ++r)
                if ((table[(size_t) p].inputMask & (1 << r)) != 0)
                    out.insert ({ grid::positionOf (r, grid::columnOf (p) - 1), p });
        return out;
    }

    int shuntsSeen() const
    {
        int n = 0;
        for (const auto& c : edits.readRouting())
            n += grid::isShunt (c.blockId) ? 1 : 0;
        return n;
    }

    std::vector<juce::String> commandLog() const
    {
        // An entry reads "command:value", in the order the unit received them; other requests are
        // left out.
        std::vector<juce::String> log;
        for (const auto& e : s.unit.getRequestLog())
            if (e.isCommand && (e.command == TREV_SET_GRID_POSITION || e.command == TREV_MOVE_BLOCK))
                log.push_back (juce::String ((int) e.command) + ":" + juce::String ((int) e.value));
        return log;
    }
};

TEST_F (GridOnSim, ConnectingOverEmptyCellsPlacesShuntsAndTheUnitShowsEveryCable)
{
    place (0, 2, amp);
    place (0, 6, drive);
    report();

    edits.connectCells (0, 2, 0, 6);
    // The empty cells between columns 2 and 6 are positions 12, 16 and 20. They get the free shunt
    // ids from 1024 upwards, and four cables then join the five cells. The last number of a
    // connection is 1 to make a cable; the disconnecting test expects 2 there.
    EXPECT_EQ (s.manager.opInsertBlock.placements,
               (std::vector<juce::int32> { makeBlockPlacement (1024, 12), makeBlockPlacement (1025, 16), makeBlockPlacement (1026, 20) }));
    EXPECT_EQ (s.manager.opBlockConnect.connections,
               (std::vector<BlockConnection> { { 8, 12, 0, 1 }, { 12, 16, 0, 1 }, { 16, 20, 0, 1 }, { 20, 24, 0, 1 } }));

    runAndReport();
    EXPECT_EQ (cablesSeen(), (Cables { { 8, 12 }, { 12, 16 }, { 16, 20 }, { 20, 24 } }));
    EXPECT_EQ (shuntsSeen(), 3);
    for (int p : { 12, 16, 20 })
        EXPECT_EQ (s.unit.getGridCell (p).blockId, 1024 + (p - 12) / 4) << p;
    EXPECT_TRUE (s.alerts.shown().empty());
    EXPECT_TRUE (edits.hasConnectionsAt (0, 4));
    EXPECT_FALSE (edits.hasConnectionsAt (1, 4));

    // Across rows into an empty cell of the next column: one more shunt.
    edits.connectCells (0, 6, 2, 7);
    runAndReport();
    // The target, position 30 (7 * 4 + 2), gets the next id because 1024 to 1026 are on the grid
    // by now.
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (2, 7)).blockId, 1027);
    EXPECT_TRUE (cablesSeen().count ({ 24, grid::positionOf (2, 7) }) == 1);
}

TEST_F (GridOnSim, RefusedShuntPlacementQueuesNoCablesThroughEmptyCells)
{
    place (0, 2, amp);
    place (0, 5, drive);
    place (1, 3, delay);
    report();

    // An insert is still pending: the shunts of the connect are refused.
    ASSERT_TRUE (edits.insertBlockAt (3, 11, reverb));
    // This connection needs shunts at positions 12 and 16, but the insert operation already holds
    // the reverb. The cables alone would run through empty cells, so they are not queued either,
    // and placements keeps its one entry.
    edits.connectCells (0, 2, 0, 5);
    EXPECT_FALSE (s.manager.opBlockConnect.isActive());
    EXPECT_EQ (s.manager.opInsertBlock.placements.size(), 1u);

    // Joining two blocks needs no shunt and goes on while the insert waits.
    edits.connectCells (0, 2, 1, 3);
    EXPECT_TRUE (s.manager.opBlockConnect.isActive());

    runAndReport();
    EXPECT_EQ (cablesSeen(), (Cables { { 8, 13 } }));
    EXPECT_EQ (shuntsSeen(), 0);
    EXPECT_TRUE (s.alerts.shown().empty());   // no cable was refused by the unit
}

TEST_F (GridOnSim, ShuntsRunningOutQueuesNothingAndWarns)
{
    place (0, 0, amp);
    place (0, 3, drive);
    report();
    std::vector<juce::uint16> all;
    for (int id = 1024; id <= 1087; ++id)
        all.push_back ((juce::uint16) id);

    // Handing over the ids 1024..1087 as taken leaves none for the empty cells in columns 1 and 2.
    // The plan fails as a whole, so queueConnection warns and queues no part of it.
    edits.queueConnection (planConnection (edits.readRouting(), 0, 0, 0, 3, all));
    EXPECT_FALSE (s.manager.opInsertBlock.isActive());
    EXPECT_FALSE (s.manager.opBlockConnect.isActive());
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
    EXPECT_EQ (shown[0].title, "Warning: Exceeded the number of shunts available.\n"
                               "Please choose a different connection or insert one or more effect blocks.");
    EXPECT_TRUE (shown[0].message.isEmpty());
    EXPECT_EQ (shown[0].buttons, juce::StringArray ({ "OK" }));
}

TEST_F (GridOnSim, DisconnectingRemovesCablesAndDisconnectAllOnABareCellSendsAnEmptyList)
{
    place (0, 0, amp);
    place (0, 1, drive, 0x1);
    place (1, 1, delay, 0x1);
    place (0, 2, reverb, 0x3);
    report();
    // The masks give the amp two cables, to 4 and 5, and both of these feed the reverb at 8.
    ASSERT_EQ (cablesSeen(), (Cables { { 0, 4 }, { 0, 5 }, { 4, 8 }, { 5, 8 } }));

    EXPECT_TRUE (edits.disconnectCable (1, 1, 0, 2));
    runAndReport();
    EXPECT_EQ (cablesSeen(), (Cables { { 0, 4 }, { 0, 5 }, { 4, 8 } }));

    // Position 4 has one cable in and one out. Both are listed for removal, while the amp's other
    // cable, 0 to 5, stays.
    EXPECT_TRUE (edits.disconnectAllAt (0, 1));
    EXPECT_EQ (s.manager.opBlockConnect.connections, (std::vector<BlockConnection> { { 0, 4, 0, 2 }, { 4, 8, 0, 2 } }));
    runAndReport();
    EXPECT_EQ (cablesSeen(), (Cables { { 0, 5 } }));

    // Clearing the log makes the count below cover just the bare cell. Its operation is queued and
    // completes, but with an empty list no connect command goes out.
    s.unit.clearRequestLog();
    EXPECT_TRUE (edits.disconnectAllAt (3, 9));
    EXPECT_TRUE (s.manager.opBlockConnect.isActive());
    EXPECT_TRUE (s.manager.opBlockConnect.connections.empty());
    runAndReport();
    EXPECT_EQ (s.manager.opBlockConnect.getResult(), OperationResult::completed);
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, TREV_CONNECT_BLOCKS), 0);
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST_F (GridOnSim, DeleteAndResetActOnlyOnWhatTheCellHolds)
{
    place (0, 0, amp);
    place (0, 1, 1030, 0x1);
    report();

    EXPECT_FALSE (edits.deleteBlockAt (2, 2));
    EXPECT_FALSE (s.manager.opDeleteBlock.isActive());
    EXPECT_FALSE (edits.resetBlockAt (0, 1));   // a shunt has nothing to reset
    EXPECT_FALSE (s.manager.opResetBlock.isActive());
    EXPECT_FALSE (edits.resetBlockAt (2, 2));

    EXPECT_TRUE (edits.resetBlockAt (0, 0));
    EXPECT_TRUE (s.manager.opResetBlock.isActive());
    EXPECT_TRUE (edits.resetBlockAt (0, 0));    // already pending: still true

    EXPECT_TRUE (edits.deleteBlockAt (0, 1));   // shunts are deleted like any block
    EXPECT_TRUE (edits.hasPendingCell());
    EXPECT_EQ (edits.getPendingColumn(), 1);
    runAndReport();
    // The shunt takes its cable with it: the cable from 0 to 4 was a bit in the mask of the
    // deleted cell.
    EXPECT_EQ (s.unit.getGridCell (4).blockId, 0);
    EXPECT_TRUE (cablesSeen().empty());
}

TEST_F (GridOnSim, RowAndColumnMovesReachTheUnitAsTheirCommandSays)
{
    // Shunts 1024..1035 fill row 0, so an id tells the column a block began in: 1027 is column 3.
    // Column 0 gets no mask, as nothing lies to its left.
    for (int c = 0; c < 12; ++c)
        place (0, c, (juce::uint16) (1024 + c), c == 0 ? 0 : 0x1);
    place (2, 4, amp);
    report();
    // The preview starts from the routing held now, so it must be taken before the move. It is
    // given column 3, the value 5 that the move commands below carry, and 4 steps (7 - 3).
    const auto preview = edits.previewRowColumnMove (3, 5, 4);

    s.unit.clearRequestLog();
    const auto column = getRowColumnMoveArgs (false, 3, 7);
    ASSERT_TRUE (GridRoutingEdits::performRowColumnMove (s.manager, column.toCommandId()));
    runAndReport();
    // Command 48 carries position 12, the top cell of column 3; one 54 follows for each of the
    // four columns crossed.
    EXPECT_EQ (commandLog(), (std::vector<juce::String> { "48:12", "54:5", "54:5", "54:5", "54:5" }));
    const auto moved = edits.readRouting();
    EXPECT_EQ (moved[grid::positionOf (0, 7)].blockId, 1027);
    // The preview showed the same grid, but with the target emptied.
    for (int p = 0; p < grid::cells; ++p)
        if (grid::columnOf (p) != 7)
            EXPECT_EQ (moved[(size_t) p].blockId, preview[(size_t) p].blockId) << p;
        else
            EXPECT_EQ (preview[(size_t) p].blockId, 0) << p;

    s.unit.clearRequestLog();
    const auto row = getRowColumnMoveArgs (true, 2, 0);
    ASSERT_TRUE (GridRoutingEdits::performRowColumnMove (s.manager, row.toCommandId()));
    runAndReport();
    // Position 2 is the first cell of row 2, and two steps with value 6 bring the row up to row 0.
    EXPECT_EQ (commandLog(), (std::vector<juce::String> { "48:2", "54:6", "54:6" }));
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (0, 3)).blockId, amp);   // column 4 went to 3 before
    EXPECT_FALSE (GridRoutingEdits::performRowColumnMove (s.manager, 2000 | (46 << 16)));
}

TEST_F (GridOnSim, TileDropsMoveOrSwapBlocks)
{
    place (0, 0, amp);
    place (0, 1, drive, 0x1);
    place (1, 1, delay, 0x1);
    report();

    // Empty target in the same row: "Move Block" right by three.
    EXPECT_TRUE (edits.dropTile (1, 1, 1, 4, 0, false));
    // A move marks its cell as pending. The mark stays after the queue has run, which is why
    // clearPending comes before the swap.
    EXPECT_TRUE (edits.hasPendingCell());
    runAndReport();
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (1, 4)).blockId, delay);

    // Occupied target without Ctrl: the two blocks swap and the cells keep their cables.
    edits.clearPending();
    EXPECT_TRUE (edits.dropTile (0, 0, 0, 1, drive, false));
    EXPECT_FALSE (edits.hasPendingCell());
    runAndReport();
    EXPECT_EQ (s.unit.getGridCell (0).blockId, drive);
    EXPECT_EQ (s.unit.getGridCell (4).blockId, amp);
    // The cable lives in the mask of cell 4, so it stays when the blocks trade places. The delay's
    // cable from 0 went when the delay moved away.
    EXPECT_EQ (cablesSeen(), (Cables { { 0, 4 } }));

    // Other row and column: "Swap Blocks" in mode 1 into the empty cell.
    EXPECT_TRUE (edits.dropTile (0, 1, 3, 2, 0, false));
    runAndReport();
    EXPECT_EQ (s.unit.getGridCell (grid::positionOf (3, 2)).blockId, amp);
    EXPECT_EQ (s.unit.getGridCell (4).blockId, 0);
    EXPECT_TRUE (cablesSeen().empty());
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST_F (GridOnSim, InsertRefusedByTheUnitIsReportedWithItsReason)
{
    struct Case { int status; const char* text; };
    const Case cases[] = {
        { 7, "Unable to add block: Insufficient CPU %." },
        { 2, "Unable to add block: The preset has no more room for this block type." },
        { 0, nullptr },
    };
    for (const auto& c : cases)
    {
        s.alerts.clear();
        s.unit.frontPanelClearGrid();
        report();
        // The refusal is set for one insert and used up in this round, so the last case, with
        // status 0, runs without one.
        if (c.status != 0)
            s.unit.refuseNextInserts (1, c.status);
        ASSERT_TRUE (edits.insertBlockAt (1, 5, amp));
        runAndReport();
        // The unit's answer is known only after the run, so the report has to come after
        // runAndReport.
        edits.reportInsertFailure();
        const auto shown = s.alerts.shown();
        EXPECT_EQ (s.unit.getGridCell (grid::positionOf (1, 5)).blockId, c.status == 0 ? amp : 0) << c.status;
        if (c.text == nullptr)
        {
            EXPECT_TRUE (shown.empty());
            continue;
        }
        ASSERT_EQ (shown.size(), 1u) << c.status;
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
        EXPECT_EQ (shown[0].title, "TQ5-Edit");
        EXPECT_EQ (shown[0].message, c.text);
    }
}
} // namespace
