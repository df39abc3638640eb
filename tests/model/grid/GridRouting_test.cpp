/*
 * Checks the arithmetic of a grid of 4 rows and 12 columns and the plans made for edits on it.
 * Positions count down the columns and index the routing table; cell indexes count along the rows.
 * On top of these sit the command for moving a whole row or column with its preview, the
 * connection between two cells through shunts, the ordering of two clicked jacks, and the choice
 * between moving and swapping a dropped tile. The planners return values, which the tests compare
 * with numbers worked out by hand.
 */
#include "model/grid/GridRouting.h"

#include <gtest/gtest.h>

namespace
{
// Cells that aren't listed stay zero, which means empty; a position listed twice would keep its
// last entry.
GridRoutingTable tableWith (std::initializer_list<std::pair<int, GridCellRouting>> cells)
{
    GridRoutingTable t {};
    for (const auto& [position, cell] : cells)
        t[(size_t) position] = cell;
    return t;
}

TEST (GridRouting, PositionsAreColumnMajorAndCellIndexesRowMajor)
{
    struct Case { int row, column; int position; int cell; };
    // A position is column * 4 + row and a cell index is row * 12 + column, so row 2, column 6
    // gives 26 and 30. Off the grid the answers are 255 and -1.
    const Case cases[] = {
        { 0, 0, 0, 0 }, { 3, 0, 3, 36 }, { 0, 1, 4, 1 }, { 2, 6, 26, 30 }, { 3, 11, 47, 47 },
        { -1, 0, 255, -1 }, { 4, 0, 255, -1 }, { 0, 12, 255, -1 }, { 0, -1, 255, -1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (grid::positionOf (c.row, c.column), c.position) << c.row << "," << c.column;
        EXPECT_EQ (grid::cellIndex (c.row, c.column), c.cell) << c.row << "," << c.column;
        // 255 marks a place off the grid and has no row or column to convert back to.
        if (c.position != 255)
        {
            EXPECT_EQ (grid::rowOf (c.position), c.row);
            EXPECT_EQ (grid::columnOf (c.position), c.column);
        }
    }
}

TEST (GridRouting, RecordsHaveTheUnitsLayout)
{
    // The id fills the upper 16 bits and the position the lower 16: 1025 is 0x0401 and 16 is
    // 0x0010.
    EXPECT_EQ (makeBlockPlacement (1025, 16), 0x04010010);
    // Four fields in eight bytes; padding or a wider field would change the record's layout.
    EXPECT_EQ (sizeof (BlockConnection), 8u);
    EXPECT_EQ (routingTableFromList ({ { 46, 0 }, { 47, 3 } })[1], (GridCellRouting { 47, 3 }));
}

TEST (GridRouting, SliderDragsGiveTheRowColumnMoveCommand)
{
    struct Case { bool vertical; int from, to; int index, kind, count; juce::uint32 id; };
    // Kinds 4 and 5 move a column left and right, 6 and 7 a row up and down, and count is the
    // distance. A column's index is the position of its top cell, so column 3 gives 12, while a
    // row's index is its number. The id packs kind, count, index and command from the top: 5, 4,
    // 0x0C and 0x07D1 (2001) make 0x540C07D1. A start off the grid gives index 255.
    const Case cases[] = {
        { false, 3, 7, 12, 5, 4, 0x540C07D1 },   // column 3 -> 7
        { true, 2, 0, 2, 6, 2, 0x620207D1 },     // row 2 -> 0
        { true, 1, 3, 1, 7, 2, 0x720107D1 },
        { false, 11, 0, 44, 4, 11, 0x4B2C07D1 },
        { true, 4, 1, 255, 6, 3, 0x63FF07D1 },   // no such row
        { false, 12, 1, 255, 4, 11, 0x4BFF07D1 },
    };
    for (const auto& c : cases)
    {
        const auto move = getRowColumnMoveArgs (c.vertical, c.from, c.to);
        EXPECT_EQ (move.index, c.index) << c.from << "->" << c.to;
        EXPECT_EQ (move.kind, c.kind) << c.from << "->" << c.to;
        EXPECT_EQ (move.count, c.count) << c.from << "->" << c.to;
        EXPECT_EQ ((juce::uint32) move.toCommandId(), c.id) << c.from << "->" << c.to;
        // Decoding must give back the three fields, 255 included; the command number in the low 16
        // bits decides whether an id is accepted at all.
        const auto back = RowColumnMoveCommand::fromCommandId ((juce::int32) c.id);
        ASSERT_TRUE (back.has_value());
        EXPECT_EQ (back->index, c.index);
        EXPECT_EQ (back->kind, c.kind);
        EXPECT_EQ (back->count, c.count);
    }
    EXPECT_FALSE (RowColumnMoveCommand::fromCommandId (0x540C07D0).has_value());   // command 2000
}

TEST (GridRouting, MovePreviewShiftsTowardTheOldPlaceAndShowsNoCables)
{
    // One block per column in row 1 (ids 100 + column), every cell with a mask.
    GridRoutingTable t {};
    // The mask is there to be lost: the preview has to clear it in each cell, even when the move
    // is refused.
    for (int c = 0; c < 12; ++c)
        t[grid::positionOf (1, c)] = { (juce::uint16) (100 + c), 0x1 };
    const auto row1 = [] (const GridRoutingTable& p)
    {
        std::vector<int> ids;
        for (int c = 0; c < 12; ++c)
            ids.push_back (p[grid::positionOf (1, c)].blockId);
        return ids;
    };

    struct Case { int number, kind, count; std::vector<int> expected; };
    // The number here is the plain column, not its top position. In the first case columns 4 to 7
    // each shift one to the left and column 7 is left empty, since the preview shows a gap where
    // the dragged column will land. Moves of distance 0, beyond an edge or of another kind leave
    // the blocks where they are.
    const Case cases[] = {
        { 3, 5, 4, { 100, 101, 102, 104, 105, 106, 107, 0, 108, 109, 110, 111 } },   // column 3 -> 7
        { 7, 4, 4, { 100, 101, 102, 0, 103, 104, 105, 106, 108, 109, 110, 111 } },   // column 7 -> 3
        { 3, 5, 0, { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111 } },
        { 10, 5, 2, { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111 } }, // past the last column
        { 0, 4, 1, { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111 } },
        { 0, 3, 1, { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111 } },  // not a row or column move
    };
    for (const auto& c : cases)
    {
        const auto p = previewRowColumnMove (t, c.number, c.kind, c.count);
        EXPECT_EQ (row1 (p), c.expected) << c.number << " kind " << c.kind << " count " << c.count;
        for (const auto& cell : p)
            EXPECT_EQ (cell.inputMask, 0);
    }

    // Rows: row 2 dragged to row 0 (kind 6, count 2) shifts rows 0 and 1 down
    // and empties row 0; each row move covers all twelve columns.
    auto r = tableWith ({ { grid::positionOf (0, 0), { 10, 0 } }, { grid::positionOf (1, 0), { 11, 0 } },
                          { grid::positionOf (2, 0), { 12, 0 } }, { grid::positionOf (0, 11), { 20, 0 } } });
    const auto p = previewRowColumnMove (r, 2, 6, 2);
    EXPECT_EQ (p[grid::positionOf (0, 0)].blockId, 0);
    EXPECT_EQ (p[grid::positionOf (1, 0)].blockId, 10);
    EXPECT_EQ (p[grid::positionOf (2, 0)].blockId, 11);
    // Block 20 in the last column shifts down as well, though that column has nothing in the
    // dragged row.
    EXPECT_EQ (p[grid::positionOf (1, 11)].blockId, 20);
    // Row 0 goes down to row 3: rows 1 to 3 shift up and row 3 is left empty.
    const auto down = previewRowColumnMove (r, 0, 7, 3);
    EXPECT_EQ (down[grid::positionOf (0, 0)].blockId, 11);
    EXPECT_EQ (down[grid::positionOf (1, 0)].blockId, 12);
    EXPECT_EQ (down[grid::positionOf (3, 0)].blockId, 0);
}

TEST (GridRouting, ConnectionsFillEmptyCellsWithTheLowestFreeShunts)
{
    // Blocks at (0, 2) and (0, 6); shunt 1024 already in use elsewhere.
    const auto t = tableWith ({ { 8, { 46, 0 } }, { 24, { 47, 0 } }, { 40, { 1024, 0 } } });
    // The way runs along row 0 from position 8 to 24 and passes the empty positions 12, 16 and 20.
    // Each gets a shunt, from 1025 on because 1024 is in use, and each neighbouring pair gets one
    // connection, four in all.
    const auto plan = planConnection (t, 0, 2, 0, 6);
    ASSERT_TRUE (plan.accepted);
    EXPECT_FALSE (plan.shuntsRanOut);
    EXPECT_EQ (plan.placements, (std::vector<juce::int32> { makeBlockPlacement (1025, 12), makeBlockPlacement (1026, 16),
                                                           makeBlockPlacement (1027, 20) }));
    EXPECT_EQ (plan.connections, (std::vector<BlockConnection> { { 8, 12, 0, 1 }, { 12, 16, 0, 1 }, { 16, 20, 0, 1 },
                                                                { 20, 24, 0, 1 } }));

    struct Case { int r1, c1, r2, c2; bool accepted; std::vector<juce::int32> placements; std::vector<BlockConnection> connections; };
    // Each case plans on the same unchanged table, so the shunts start at 1025 again. Different
    // rows join only when the target is in the very next column.
    const std::vector<Case> cases {
        // From an empty cell and into one, across rows: a shunt in each.
        { 1, 1, 2, 2, true, { makeBlockPlacement (1025, 5), makeBlockPlacement (1026, 10) }, { { 5, 10, 0, 1 } } },
        { 0, 1, 0, 2, true, { makeBlockPlacement (1025, 4) }, { { 4, 8, 0, 1 } } },
        { 0, 2, 0, 2, true, {}, {} },          // one cell, nothing to join
        { 0, 6, 0, 2, false, {}, {} },         // right to left
        { 0, 2, 1, 4, false, {}, {} },         // other row, not the next column
        { 0, 11, 1, 12, false, {}, {} },       // off the grid
    };
    for (const auto& c : cases)
    {
        const auto p = planConnection (t, c.r1, c.c1, c.r2, c.c2);
        EXPECT_EQ (p.accepted, c.accepted) << c.r1 << "," << c.c1 << " -> " << c.r2 << "," << c.c2;
        EXPECT_EQ (p.placements, c.placements) << c.r1 << "," << c.c1 << " -> " << c.r2 << "," << c.c2;
        EXPECT_EQ (p.connections, c.connections) << c.r1 << "," << c.c1 << " -> " << c.r2 << "," << c.c2;
    }
}

TEST (GridRouting, JackPairsJoinLeftToRightInARowOrAcrossAdjacentColumns)
{
    struct Case { bool firstIsInput; int r, c, r2, c2; bool valid; GridJackPair pair; };
    // The pair is given from output to input, whichever jack came first. Within a row any distance
    // is allowed as long as the output lies to the left; across rows the columns must be
    // neighbours. The same cell twice is refused.
    const Case cases[] = {
        { true, 0, 5, 0, 2, true, { 0, 2, 0, 5 } },    // input first: the source lies to its left
        { true, 1, 5, 3, 4, true, { 3, 4, 1, 5 } },    // any row of the column before
        { true, 0, 5, 0, 7, false, {} },
        { true, 0, 5, 2, 3, false, {} },
        { false, 2, 3, 2, 9, true, { 2, 3, 2, 9 } },   // output first: the target lies to its right
        { false, 2, 3, 0, 4, true, { 2, 3, 0, 4 } },
        { false, 2, 3, 2, 3, false, {} },
        { false, 2, 3, 1, 2, false, {} },
    };
    for (const auto& c : cases)
    {
        const auto pair = orderJackPair (c.firstIsInput, c.r, c.c, c.r2, c.c2);
        // Stops the test on a mismatch; a refused pair has no value to compare.
        ASSERT_EQ (pair.has_value(), c.valid) << c.r << "," << c.c << " / " << c.r2 << "," << c.c2;
        if (pair)
        {
            EXPECT_EQ (pair->fromRow, c.pair.fromRow);
            EXPECT_EQ (pair->fromColumn, c.pair.fromColumn);
            EXPECT_EQ (pair->toRow, c.pair.toRow);
            EXPECT_EQ (pair->toColumn, c.pair.toColumn);
        }
    }
}

TEST (GridRouting, TileDropsPickMoveOrSwap)
{
    // a, b and cnt hold index, kind and count for a move, but from, to and mode for a swap.
    struct Case { int r1, c1, r2, c2; juce::uint16 hovered; bool ctrl; bool swap; int a, b, cnt; bool reselect; };
    // A move goes in one straight line, with kinds 0 to 3 for left, right, up and down: (1, 2) to
    // (1, 6) is index 9, kind 1, count 4. A diagonal drop can't be put that way and becomes a swap
    // with mode 1, even onto an empty cell. Ctrl makes no difference on an empty cell, but on an
    // occupied one it changes mode 0 to 1 and reselects the target.
    const Case cases[] = {
        // Move Block: index, kind, count
        { 1, 2, 1, 6, 0, false, false, 9, 1, 4, true },
        { 1, 6, 1, 2, 0, false, false, 25, 0, 4, true },
        { 0, 3, 3, 3, 0, false, false, 12, 3, 3, true },
        { 3, 3, 1, 3, 0, true, false, 15, 2, 2, true },
        // Swap Blocks: from, to, mode
        { 0, 0, 2, 5, 0, false, true, 0, 22, 1, true },     // other row and column
        { 0, 0, 0, 1, 47, true, true, 0, 4, 1, true },      // occupied, with Ctrl
        { 0, 0, 0, 1, 47, false, true, 0, 4, 0, false },    // occupied: the two blocks swap
    };
    for (const auto& c : cases)
    {
        const auto d = planTileDrop (c.r1, c.c1, 46, c.r2, c.c2, c.hovered, c.ctrl);
        EXPECT_EQ (d.action == GridTileDrop::Action::swap, c.swap) << c.r1 << "," << c.c1 << " -> " << c.r2 << "," << c.c2;
        EXPECT_EQ (d.reselectTarget, c.reselect);
        if (c.swap)
        {
            EXPECT_EQ (d.blockId, 46);
            EXPECT_EQ (std::vector<int> ({ d.from, d.to, d.mode }), std::vector<int> ({ c.a, c.b, c.cnt }));
        }
        else
            EXPECT_EQ (std::vector<int> ({ d.index, d.kind, d.count }), std::vector<int> ({ c.a, c.b, c.cnt }));
    }
}

TEST (GridRouting, ShuntsRunningOutIsReportedButOccupiedNeighboursStillJoin)
{
    // 48 cells hold at most 48 shunts; the other 16 ids count as taken when
    // the edit already holds them.
    GridRoutingTable t {};
    for (int i = 0; i < 48; ++i)
        t[(size_t) i].blockId = (juce::uint16) (1024 + i);
    // Shunt ids run from 1024 to 1087, 64 in all; the table uses the first 48, so 1072 is next.
    EXPECT_EQ (nextFreeShuntId (t, {}), 1072);
    EXPECT_EQ (nextFreeShuntId (t, { 1072, 1074 }), 1073);
    std::vector<juce::uint16> rest;
    for (int id = 1072; id <= 1087; ++id)
        rest.push_back ((juce::uint16) id);
    // 0 says that no id is left; it can't be mistaken for a shunt, as it also marks an empty cell.
    EXPECT_EQ (nextFreeShuntId (t, rest), 0);

    // With every shunt taken, a connect through empty cells runs out; one
    // between two occupied cells in adjacent columns needs none.
    auto sparse = tableWith ({ { 0, { 46, 0 } }, { 5, { 47, 0 } } });
    // Only position 0 is occupied on this way, so three shunts are needed, the end cell's
    // included.
    const auto needing = planConnection (sparse, 0, 0, 0, 3, rest);
    EXPECT_TRUE (needing.accepted);
    EXPECT_FALSE (needing.shuntsRanOut);   // 48 ids still free in this table
    // Now the list names all 64 ids, although the table itself holds no shunt.
    for (int i = 0; i < 48; ++i)
        rest.push_back ((juce::uint16) (1024 + i));
    const auto ranOut = planConnection (sparse, 0, 0, 0, 3, rest);
    EXPECT_TRUE (ranOut.shuntsRanOut);
    EXPECT_TRUE (ranOut.placements.empty());
    // Position 5 is row 1, column 1, the next column, so one connection does without a shunt.
    const auto direct = planConnection (sparse, 0, 0, 1, 1, rest);
    EXPECT_FALSE (direct.shuntsRanOut);
    EXPECT_TRUE (direct.placements.empty());
    EXPECT_EQ (direct.connections, (std::vector<BlockConnection> { { 0, 5, 0, 1 } }));
}
} // namespace
