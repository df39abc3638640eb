/*
 * Turns grid gestures into plans for cables, shunt placements and row, column or tile moves,
 * worked out from cell coordinates and, where needed, a routing table. positionOf supplies both
 * the cell number and the bounds check that planConnection relies on. A row or column drag goes
 * through getRowColumnMoveArgs and travels packed in a command id, while previewRowColumnMove
 * works out the resulting table. The functions share no state and leave the caller's table
 * unchanged.
 */
#include "model/grid/GridRouting.h"

#include <algorithm>

namespace grid
{
GridPosition positionOf (int row, int column) noexcept
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return noPosition;
    // Row 2, column 3 gives 2 + 3 x 4 = 14, while cellIndex gives 2 x 12 + 3 = 27 for the same
    // cell, so the two numberings must not be mixed.
    return (GridPosition) (row + column * rows);
}

int cellIndex (int row, int column) noexcept
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return -1;
    return row * columns + column;
}
} // namespace grid

GridRoutingTable routingTableFromList (const std::vector<std::pair<juce::uint16, juce::uint16>>& list)
{
    GridRoutingTable table {};
    // A list longer than the grid is cut at 48 entries.
    for (size_t p = 0; p < table.size() && p < list.size(); ++p)
        table[p] = { list[p].first, list[p].second };
    return table;
}

juce::uint16 nextFreeShuntId (const GridRoutingTable& table, const std::vector<juce::uint16>& taken)
{
    for (int id = grid::firstShunt; id <= grid::lastShunt; ++id)
    {
        const auto shunt = (juce::uint16) id;
        const bool inTable = std::any_of (table.begin(), table.end(), [shunt] (const GridCellRouting& c) { return c.blockId == shunt; });
        if (! inTable && std::find (taken.begin(), taken.end(), shunt) == taken.end())
            return shunt;
    }
    // Zero can signal failure because it lies outside the shunt range and already means an empty
    // cell.
    return 0;
}

//==============================================================================
juce::int32 RowColumnMoveCommand::toCommandId() const noexcept
{
    // The masks hold count and kind to four bits each, so a count of 16 would travel as 0. Index
    // 8, count 2 and kind 5 pack to 0x5208, which then moves above the 16-bit command number.
    const auto argument = (juce::uint32) index | (((juce::uint32) count & 0xF) << 8) | (((juce::uint32) kind & 0xF) << 12);
    return (juce::int32) ((argument << 16) | (juce::uint32) commandId);
}

std::optional<RowColumnMoveCommand> RowColumnMoveCommand::fromCommandId (juce::int32 id) noexcept
{
    const auto bits = (juce::uint32) id;
    if ((bits & 0xFFFF) != (juce::uint32) commandId)
        return std::nullopt;
    RowColumnMoveCommand move;
    move.index = (juce::uint8) ((bits >> 16) & 0xFF);
    move.count = (int) ((bits >> 24) & 0xF);
    move.kind = (int) ((bits >> 28) & 0xF);
    return move;
}

RowColumnMoveCommand getRowColumnMoveArgs (bool vertical, int from, int to) noexcept
{
    RowColumnMoveCommand move;
    move.count = (juce::uint8) std::abs (to - from);
    // Base 4 for columns or 6 for rows, plus 1 toward the higher index. A drag that ends where it
    // began gives count 0, which the preview treats as no move.
    move.kind = (vertical ? 6 : 4) + (to >= from ? 1 : 0);
    // The index byte names the first cell of the moved line: row 2 starts at cell 2, column 2 at
    // cell 2 x 4 = 8.
    if (vertical)
        move.index = from >= 0 && from < grid::rows ? (juce::uint8) from : grid::noPosition;
    else
        move.index = from >= 0 && from < grid::columns ? (juce::uint8) (from * grid::rows) : grid::noPosition;
    return move;
}

//==============================================================================
namespace
{
// The preview's "move": copy block id and mask, then empty the source.
void moveColumn (GridRoutingTable& t, int from, int to)
{
    for (int r = 0; r < grid::rows; ++r)
    {
        auto& source = t[(size_t) grid::positionOf (r, from)];
        t[(size_t) grid::positionOf (r, to)] = source;
        source.blockId = 0;
    }
}

void moveRow (GridRoutingTable& t, int from, int to)
{
    for (int c = 0; c < grid::columns; ++c)
    {
        auto& source = t[(size_t) grid::positionOf (from, c)];
        t[(size_t) grid::positionOf (to, c)] = source;
        source.blockId = 0;
    }
}
} // namespace

GridRoutingTable previewRowColumnMove (GridRoutingTable table, int index, int kind, int count) noexcept
{
    for (auto& cell : table)
        cell.inputMask = 0;

    const bool rowMove = kind == 6 || kind == 7;
    const int last = rowMove ? grid::rows - 1 : grid::columns - 1;
    // This index is used as a plain row or column number, not as the first-cell number that
    // getRowColumnMoveArgs stores for a column.
    const int f = index;
    const int t = (kind == 5 || kind == 7) ? f + count : f - count;
    const auto shift = rowMove ? moveRow : moveColumn;

    if (kind == 5 || kind == 7)
    {
        // The shift starts beside the old place, so a line is copied onward before it is
        // overwritten. From column 1 by 2, column 2 goes to 1, then 3 to 2, and 3 is left empty.
        if (f + 1 >= 0 && f + 1 <= last && t >= f + 1 && t <= last)
            for (int i = f; i <= t - 1; ++i)
                shift (table, i + 1, i);
    }
    else if (kind == 4 || kind == 6)
    {
        if (f - 1 >= 0 && f - 1 <= last && t >= 0 && t <= f - 1)
            for (int i = f - 1; i >= t; --i)
                shift (table, i, i + 1);
    }
    return table;
}

//==============================================================================
GridConnectPlan planConnection (const GridRoutingTable& table, int row1, int column1, int row2, int column2,
                                std::vector<juce::uint16> shunts)
{
    GridConnectPlan plan;
    const auto inGrid = [] (int r, int c) { return grid::positionOf (r, c) != grid::noPosition; };
    if (! inGrid (row1, column1) || ! inGrid (row2, column2))
        return plan;
    // A cell paired with itself passes as the same row: it may get a shunt but no cable.
    const bool sameRow = row1 == row2 && column1 <= column2;
    const bool adjacent = row1 != row2 && column2 == column1 + 1;
    if (! sameRow && ! adjacent)
        return plan;
    plan.accepted = true;

    const auto fillIfEmpty = [&] (int r, int c)
    {
        const auto position = grid::positionOf (r, c);
        if (table[position].blockId != 0)
            return;
        const auto shunt = nextFreeShuntId (table, shunts);
        if (shunt == 0)
        {
            // Planning goes on after this, so the lists may still be filled; a caller has to check
            // this flag as well as `accepted`.
            plan.shuntsRanOut = true;
            return;
        }
        plan.placements.push_back (makeBlockPlacement (shunt, position));
        // The table is not updated while planning, so the id is noted as taken here; otherwise the
        // next empty cell would get the same shunt.
        shunts.push_back (shunt);
    };
    const auto join = [&] (int fromRow, int fromColumn, int toRow, int toColumn)
    {
        plan.connections.push_back ({ grid::positionOf (fromRow, fromColumn), grid::positionOf (toRow, toColumn), 0,
                                      BlockConnection::connect });
    };

    if (sameRow)
    {
        for (int i = column1; i <= column2; ++i)
        {
            fillIfEmpty (row1, i);
            // Columns 2 to 4 give the cables 2 to 3 and 3 to 4; the first cell has nothing before
            // it to join.
            if (i > column1)
                join (row1, i - 1, row1, i);
        }
    }
    else
    {
        fillIfEmpty (row1, column1);
        fillIfEmpty (row2, column2);
        join (row1, column1, row2, column2);
    }
    return plan;
}

std::optional<GridJackPair> orderJackPair (bool firstIsInput, int row, int column, int row2, int column2) noexcept
{
    // A cable runs from output to input, so when the first jack is an input the second cell
    // becomes the source. In the same row the source may lie any distance to the left; in another
    // row it must be in the column just before.
    if (firstIsInput)
    {
        if ((row2 == row && column2 < column) || column == column2 + 1)
            return GridJackPair { row2, column2, row, column };
    }
    else if ((row2 == row && column < column2) || column2 == column + 1)
        return GridJackPair { row, column, row2, column2 };
    return std::nullopt;
}

std::vector<BlockConnection> disconnectAllList (int position, const juce::Array<int>& feeding, const juce::Array<int>& fed)
{
    // A position outside the grid becomes 255 in the entries, which are still listed.
    const auto p = (juce::uint8) (position >= 0 && position < grid::cells ? position : grid::noPosition);
    std::vector<BlockConnection> list;
    for (const int f : feeding)
        list.push_back ({ (juce::uint8) f, p, 0, BlockConnection::disconnect });
    for (const int t : fed)
        list.push_back ({ p, (juce::uint8) t, 0, BlockConnection::disconnect });
    return list;
}

GridTileDrop planTileDrop (int row1, int column1, juce::uint16 blockId, int row2, int column2, juce::uint16 hoveredId,
                           bool ctrl) noexcept
{
    GridTileDrop drop;
    drop.blockId = blockId;
    drop.from = grid::positionOf (row1, column1);
    drop.to = grid::positionOf (row2, column2);

    // An occupied target without Ctrl is a plain exchange and returns with reselectTarget still
    // false.
    if (hoveredId != 0 && ! ctrl)
    {
        drop.action = GridTileDrop::Action::swap;   // two blocks change places
        drop.mode = 0;
        return drop;
    }

    drop.reselectTarget = true;
    // Mode 1 covers an occupied target with Ctrl held, and an empty one that differs in both row
    // and column, which a move's single direction and count cannot express.
    if (hoveredId != 0 || (row1 != row2 && column1 != column2))
    {
        drop.action = GridTileDrop::Action::swap;
        drop.mode = 1;
    }
    else if (row1 == row2)
    {
        // From (1, 2) to (1, 5): index 1 + 2 x 4 = 9, kind 1, count 3. An empty tile dropped on
        // its own cell gives count 0.
        drop.index = drop.from;
        drop.kind = column2 >= column1 ? 1 : 0;
        drop.count = std::abs (column2 - column1);
    }
    else
    {
        drop.index = drop.from;
        // From (3, 2) up to (1, 2): index 11, kind 2, count 2.
        drop.kind = row2 >= row1 ? 3 : 2;
        drop.count = std::abs (row2 - row1);
    }
    return drop;
}
