#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>

namespace sim
{
struct TrevCommand;

/** One cell of the unit's 4 x 12 routing grid: position = row + 4 x column. */
struct SimGridCell
{
    juce::uint16 blockId = 0;
    juce::uint16 connectionMask = 0; // bit r: the block at row r of the previous column feeds this cell
};

using SimGrid = std::array<SimGridCell, 48>;

/** The unit's routing edits on the grid of the preset being edited: the
    selected position, insert, delete, connect, move, swap and the check of a
    reset, with shunts (1024..1087) as real blocks that are placed, moved,
    connected and deleted like any other.

    Cables belong to the cells they join: a cable always leaves a cell of
    column c and enters one of column c + 1, and only cells that hold a block
    carry cables. Moves and "move" swaps take each block's cables with it and
    keep those that still join neighbouring columns; a plain swap exchanges
    the blocks and leaves the cables with the cells. Each function returns the
    reply status (0 done) and leaves the grid unchanged when it refuses.

    Not thread-safe: SimulatedUnit calls it under its own lock.
*/
class SimRouting
{
public:
    /** Answers one routing command of the unit (48 select position, 50 insert,
        51 delete, 53 connect, 54 move, the swap command) on the grid and
        returns its status, with a note for the request log; -1 for any other
        command. `offers` says whether the unit offers a block id at all. */
    int answer (SimGrid& grid, const TrevCommand& request, juce::String& note, const std::function<bool (int)>& offers);
    /** True when the last answer's refusal came from refuseNextInserts. */
    bool refusedByFaultKnob() const noexcept { return knobRefused; }

    /** The command that selects the position the next insert, delete or move acts on. */
    int select (juce::uint32 position);
    int getSelected() const noexcept { return selected; }
    void resetSelection() noexcept { selected = 0; }

    /** Places the block at the selected position. A block already placed
        elsewhere is refused with 2 (no room for another); a block that
        replaces another keeps that cell's cables. `known` is whether the unit
        offers the block at all (refused with 6 when not). */
    int insert (SimGrid& grid, int blockId, bool known);
    /** Empties the selected position and removes its cables. */
    int remove (SimGrid& grid);
    /** kind 1 joins, 2 parts the output of `from` and the input of `to`
        (from's column + 1 = to's column, both cells holding a block). */
    int connect (SimGrid& grid, juce::uint32 kind, int from, int to);
    /** One step of "Move Block" at the selected position (kinds 0-3 the block,
        4-7 its whole column or row); the selection follows what moved. */
    int move (SimGrid& grid, juce::uint32 kind);
    /** "Swap Blocks": `blockId` must sit at `from`. Mode 1 moves it to `to`
        (a block there comes back to `from`), cables following the blocks;
        mode 0 exchanges the two blocks, cables staying with the cells. */
    int swap (SimGrid& grid, int blockId, int from, int to, int mode);
    /** Whether a reset may go ahead: refused for a shunt, which has nothing to reset. */
    int checkReset (int blockId) const;

    /** The index, among the instances of the type, of the first one not on
        the grid; -1 when all are placed. For shunts the index from 1024. */
    static juce::int32 firstFreeInstance (const SimGrid& grid, int effectType);
    static int findBlock (const SimGrid& grid, int blockId);

    /** Fault knob: the next `count` inserts are answered with `status`
        (2 no room, 7 not enough CPU) and change nothing. */
    void refuseNextInserts (int count, int status);

private:
    int selected = 0;
    int insertRefusals = 0;
    bool knobRefused = false;
    int insertRefusalStatus = 0;
};

} // namespace sim
