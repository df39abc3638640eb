#pragma once

#include "model/vocabulary/CommandId.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

/** The unit's signal-chain grid as the editor sees it, and the records in
    which routing edits are handed to the device manager.

    The grid is 4 rows by 12 columns. The unit numbers its cells column-major
    (`GridPosition` = row + column x 4); the editor's tiles are row-major
    (`cellIndex` = row x 12 + column). Each cell holds a block id (0 empty,
    1024..1087 a shunt) and an input mask: bit r set means a cable runs from
    (row r, column c - 1) into the cell. A cell's outputs are not stored; they
    are the mask bits of the next column that name its row.

    Everything here is plain data and pure functions that plan an edit from a
    copy of the routing table; nothing changes the table the unit reported
    except the move preview, which works on its own copy. Any thread.
*/

using GridPosition = juce::uint8;

namespace grid
{
constexpr int rows = 4;
constexpr int columns = 12;
constexpr int cells = rows * columns;
constexpr GridPosition noPosition = 255;
constexpr juce::uint16 firstShunt = 1024;   // ID_SHUNT
constexpr juce::uint16 lastShunt = 1087;
constexpr int shuntCount = lastShunt - firstShunt + 1;

/** The unit's cell number of (row, column); 255 when either is outside the grid. */
GridPosition positionOf (int row, int column) noexcept;
/** row = position mod 4, column = position div 4 (for positions 0..47). */
inline int rowOf (int position) noexcept { return position % rows; }
inline int columnOf (int position) noexcept { return position / rows; }
/** The editor's tile number row x 12 + column; -1 outside the grid. */
int cellIndex (int row, int column) noexcept;

inline bool isShunt (int blockId) noexcept { return blockId >= firstShunt && blockId <= lastShunt; }
} // namespace grid

/** One entry of the routing table, as the status record carries it. */
struct GridCellRouting
{
    juce::uint16 blockId = 0;
    juce::uint16 inputMask = 0;

    bool operator== (const GridCellRouting& o) const noexcept { return blockId == o.blockId && inputMask == o.inputMask; }
};

/** The 48 entries of the routing table in `GridPosition` order. */
using GridRoutingTable = std::array<GridCellRouting, grid::cells>;

/** The table from the device manager's list of {block id, input mask}
    (entries missing from a short list stay empty). */
GridRoutingTable routingTableFromList (const std::vector<std::pair<juce::uint16, juce::uint16>>& list);

/** The lowest shunt id in neither the table nor `taken`; 0 when all 64 are in use. */
juce::uint16 nextFreeShuntId (const GridRoutingTable& table, const std::vector<juce::uint16>& taken);

/** One cable change of the "Block Connect" operation: the cable leaves the
    output side of `from` and enters the input side of `to`. */
struct BlockConnection
{
    enum Kind : juce::int32 { connect = 1, disconnect = 2 };

    juce::uint8 from = grid::noPosition;
    juce::uint8 to = grid::noPosition;
    juce::uint16 reserved = 0;
    juce::int32 kind = connect;

    bool operator== (const BlockConnection& o) const noexcept { return from == o.from && to == o.to && kind == o.kind; }
};

/** One entry of the "Insert Block" operation: effect id in bits 16..31, position in bits 0..7. */
inline juce::int32 makeBlockPlacement (juce::uint16 effectId, GridPosition position) noexcept
{
    return (juce::int32) (((juce::uint32) effectId << 16) | position);
}

/** The 3-bit kind of a "Move Block": bit 0 toward the higher index, bit 1
    along a column, bit 2 a whole row or column. */
enum class BlockMoveKind : int
{
    blockLeft = 0, blockRight = 1, blockUp = 2, blockDown = 3,
    columnLeft = 4, columnRight = 5, rowUp = 6, rowDown = 7
};

/** The application command that carries a row or column move from the grid
    to the command target: 2001 in bits 0..15, the index byte in 16..23, the
    step count in 24..27 (so at most 15), the kind in 28..31. */
struct RowColumnMoveCommand
{
    static constexpr int commandId = CMD_MOVE_ROW_OR_COLUMN;

    juce::uint8 index = grid::noPosition;
    int kind = 0;
    int count = 0;

    juce::int32 toCommandId() const noexcept;
    /** The move a command id carries; none when its low 16 bits are not 2001. */
    static std::optional<RowColumnMoveCommand> fromCommandId (juce::int32 id) noexcept;
};

/** What a row or column slider drag means: the slider's vertical flag (the
    row selector) and the slot indexes it went from and to. */
RowColumnMoveCommand getRowColumnMoveArgs (bool vertical, int from, int to) noexcept;

/** The table as it will look after a row or column move (kinds 4..7): every
    input mask cleared (the preview shows no cables), the rows or columns
    between the old and the new place shifted one toward the old place, the
    new place emptied. A kind outside 4..7 or a target outside the grid
    leaves the blocks where they are. */
GridRoutingTable previewRowColumnMove (GridRoutingTable table, int index, int kind, int count) noexcept;

/** The placements and connections that join two cells, shunts filling the
    empty cells on the way. */
struct GridConnectPlan
{
    bool accepted = false;        // a shape the grid can join
    bool shuntsRanOut = false;    // some empty cell found no free shunt: nothing is to be queued
    std::vector<juce::int32> placements;
    std::vector<BlockConnection> connections;
};

/** Plans a connection from (row1, column1) to (row2, column2): the same row
    left to right, or different rows in adjacent columns. `taken` lists shunt
    ids that are not free although the table does not show them (the grid
    passes none; 48 cells can never hold all 64 shunts). */
GridConnectPlan planConnection (const GridRoutingTable& table, int row1, int column1, int row2, int column2,
                                std::vector<juce::uint16> taken = {});

/** A connectable pair of jacks ordered into from and to cells. Each cell has
    an input jack on its left (columns 1..11) and an output jack on its right
    (columns 0..10). */
struct GridJackPair
{
    int fromRow = -1, fromColumn = -1, toRow = -1, toColumn = -1;
};
std::optional<GridJackPair> orderJackPair (bool firstIsInput, int row, int column, int row2, int column2) noexcept;

/** The cable removals of "Disconnect All" at a position: every feeding
    position into it, then it into every fed position. */
std::vector<BlockConnection> disconnectAllList (int position, const juce::Array<int>& feeding, const juce::Array<int>& fed);

/** What dropping a grid tile on another tile asks of the unit. */
struct GridTileDrop
{
    enum class Action { move, swap } action = Action::move;
    // "Move Block"
    int index = 0, kind = 0, count = 0;
    // "Swap Blocks"
    juce::uint16 blockId = 0;
    int from = 0, to = 0, mode = 0;
    /** Select the target cell after the next rebuild. */
    bool reselectTarget = false;
};

/** Plans the drop of the tile at (row1, column1) holding `blockId` on the
    tile at (row2, column2); `hoveredId` is the target's block id when the
    drag entered it (0 empty), `ctrl` whether the Ctrl key is held. */
GridTileDrop planTileDrop (int row1, int column1, juce::uint16 blockId, int row2, int column2, juce::uint16 hoveredId,
                           bool ctrl) noexcept;
