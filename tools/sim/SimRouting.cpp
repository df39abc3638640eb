/*
 * Carries out the routing commands on a 48-cell grid stored column by column, four rows to a
 * column. Edits that place, remove or shift blocks follow one pattern: read the cables out of the
 * masks as pairs of positions, change the blocks, then rebuild the masks, which drops each cable
 * that no longer joins two occupied cells of neighbouring columns. answer() decodes a command,
 * checks the payload length where it needs one and passes the work to a step such as insert() or
 * move(). The selected position persists between commands and starts at 0, so a select has to come
 * before an insert, delete or move meant for another cell.
 */
#include "sim/SimRouting.h"

#include "sim/SimCodec.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <vector>

namespace sim
{
namespace
{
constexpr int cells = 48;
constexpr int insertNoRoom = 2;   // the unit's answer to an insert of a block it cannot add again

int rowOf (int p) { return p % 4; }
int columnOf (int p) { return p / 4; }

struct Cable
{
    // Both ends are grid positions, not rows, so a cable can be remapped with the same table as
    // the blocks.
    int from, to;
};

std::vector<Cable> cablesOf (const SimGrid& grid)
{
    std::vector<Cable> list;
    // Starts at 4 because column 0 has no column before it to be fed from. Position 9 is row 1 of
    // column 2, so a mask of binary 0101 there yields the cables 4 -> 9 and 6 -> 9.
    for (int p = 4; p < cells; ++p)
        for (int r = 0; r < 4; ++r)
            if ((grid[(size_t) p].connectionMask & (1u << r)) != 0)
                list.push_back ({ r + (columnOf (p) - 1) * 4, p });
    return list;
}

/** Rewrites the masks from the cables, keeping only those between
    neighbouring columns whose two cells both hold a block. */
void setCables (SimGrid& grid, const std::vector<Cable>& cables)
{
    for (auto& c : grid)
        c.connectionMask = 0;
    // The range tests come first because the block lookups index the grid with these positions.
    for (const auto& c : cables)
        if (c.from >= 0 && c.from < cells && c.to >= 0 && c.to < cells && columnOf (c.to) == columnOf (c.from) + 1
            && grid[(size_t) c.from].blockId != 0 && grid[(size_t) c.to].blockId != 0)
            grid[(size_t) c.to].connectionMask = (juce::uint16) (grid[(size_t) c.to].connectionMask | (1u << rowOf (c.from)));
}

/** Moves the contents of every cell p to newPlace[p], each block taking its cables along. */
void rearrange (SimGrid& grid, const std::array<int, cells>& newPlace)
{
    // newPlace must be a permutation of 0 to 47, or two blocks would land in one cell and one be
    // lost. The cables are read before the grid is overwritten, since moved receives only the
    // block ids and its masks start at 0.
    auto cables = cablesOf (grid);
    SimGrid moved {};
    for (int p = 0; p < cells; ++p)
        moved[(size_t) newPlace[(size_t) p]].blockId = grid[(size_t) p].blockId;
    // With 4 and 5 exchanged, the cable 4 -> 9 becomes 5 -> 9 and survives; a cable whose ends no
    // longer lie in neighbouring columns is dropped by setCables().
    for (auto& c : cables)
        c = { newPlace[(size_t) c.from], newPlace[(size_t) c.to] };
    grid = moved;
    setCables (grid, cables);
}

std::array<int, cells> exchanging (int a, int b)
{
    std::array<int, cells> place {};
    for (int p = 0; p < cells; ++p)
        place[(size_t) p] = p == a ? b : p == b ? a : p;
    return place;
}
} // namespace

int SimRouting::answer (SimGrid& grid, const TrevCommand& q, juce::String& note, const std::function<bool (int)>& offers)
{
    // Cleared on each call, so refusedByFaultKnob() speaks for the latest command alone.
    knobRefused = false;
    const int block = (int) q.block;
    int status = -1;
    switch (q.command)
    {
        case TREV_SET_GRID_POSITION:
            status = select (q.value);
            note = status == 0 ? "position " + juce::String (selected) : "no such grid position";
            return status;
        case TREV_INSERT_BLOCK:
            // Has to be read before insert(), which counts the knob down: with one refusal left, a
            // later look would find 0 and put the refusal down to the unit.
            knobRefused = insertRefusals > 0;
            status = insert (grid, block, offers (block));
            note = status == 0 ? "inserted at " + juce::String (selected)
                   : knobRefused ? juce::String ("insert refused by fault knob") : juce::String ("insert refused");
            return status;
        case TREV_DELETE_BLOCK:
            note = "deleted at " + juce::String (selected);
            return remove (grid);
        case TREV_CONNECT_BLOCKS:
            if (q.length < 2)
            {
                note = "no grid positions";
                return RESULT_BAD_GRID_POSITION;
            }
            status = connect (grid, q.value, q.payload[0], q.payload[1]);
            note = juce::String (q.value == 2 ? "disconnect " : "connect ") + juce::String (q.payload[0]) + " -> "
                   + juce::String (q.payload[1]) + (status == 0 ? "" : " refused");
            return status;
        case TREV_MOVE_BLOCK:
            status = move (grid, q.value);
            note = status == 0 ? "moved to " + juce::String (selected) : "move refused";
            return status;
        default:
            break;
    }
    // -1 tells the caller that this is no routing command; the grid and the note are untouched
    // then.
    if (q.command != TREV_SWAP_BLOCKS)
        return -1;
    if (q.length < 3)
    {
        note = "no swap arguments";
        return RESULT_BAD_ARGUMENT;
    }
    status = swap (grid, block, q.payload[0], q.payload[1], q.payload[2]);
    note = "swap " + juce::String (q.payload[0]) + " <-> " + juce::String (q.payload[1]) + (status == 0 ? "" : " refused");
    return status;
}

int SimRouting::select (juce::uint32 position)
{
    // The position is unsigned, so one comparison covers the whole range. A refused position
    // leaves the earlier selection in force.
    if (position >= (juce::uint32) cells)
        return RESULT_BAD_GRID_POSITION;
    selected = (int) position;
    return RESULT_SUCCESS;
}

int SimRouting::insert (SimGrid& grid, int blockId, bool known)
{
    // The fault knob answers ahead of the unit's own checks, so it also spends a count on an
    // insert that would have been refused anyway.
    if (insertRefusals > 0)
    {
        --insertRefusals;
        return insertRefusalStatus;
    }
    if (! known)
        return RESULT_INVALID_EFFECT_ID;
    const int placed = findBlock (grid, blockId);
    if (placed == selected)
        return RESULT_SUCCESS;
    if (placed >= 0)
        return insertNoRoom;
    // The selected cell is occupied again before the masks are rebuilt, which is why the cables of
    // a replaced block survive.
    const auto cables = cablesOf (grid);
    grid[(size_t) selected].blockId = (juce::uint16) blockId;
    setCables (grid, cables);
    return RESULT_SUCCESS;
}

int SimRouting::remove (SimGrid& grid)
{
    // With the id at 0, setCables() drops the cables into the cell and also those out of it, whose
    // bits sit in the next column's masks. Deleting at an empty cell succeeds as well.
    const auto cables = cablesOf (grid);
    grid[(size_t) selected].blockId = 0;
    setCables (grid, cables);
    return RESULT_SUCCESS;
}

int SimRouting::connect (SimGrid& grid, juce::uint32 kind, int from, int to)
{
    if (kind != 1 && kind != 2)
        return RESULT_BAD_ARGUMENT;
    if (from < 0 || from >= cells || to < 0 || to >= cells || columnOf (to) != columnOf (from) + 1)
        return RESULT_BAD_GRID_POSITION;
    if (grid[(size_t) from].blockId == 0 || grid[(size_t) to].blockId == 0)
        return RESULT_EFFECT_NOT_IN_USE;
    // A cable is stored at its receiving end: 4 -> 9 is bit 0 of cell 9. Joining twice or parting
    // an absent cable changes nothing and still succeeds.
    auto& mask = grid[(size_t) to].connectionMask;
    const auto bit = (juce::uint16) (1u << rowOf (from));
    mask = kind == 2 ? (juce::uint16) (mask & ~bit) : (juce::uint16) (mask | bit);
    return RESULT_SUCCESS;
}

int SimRouting::move (SimGrid& grid, juce::uint32 kind)
{
    if (kind > 7)
        return RESULT_BAD_ARGUMENT;
    // Bit 0 picks the direction, bit 1 the axis and bit 2 the whole line. Kind 3 moves the block
    // to the next higher row of its column; kind 4 moves its whole column one column lower.
    const bool higher = (kind & 1) != 0, alongColumn = (kind & 2) != 0, whole = (kind & 4) != 0;
    const int row = rowOf (selected), column = columnOf (selected);
    const int step = higher ? 1 : -1;
    const int newRow = alongColumn ? row + step : row;
    const int newColumn = alongColumn ? column : column + step;
    if (newRow < 0 || newRow > 3 || newColumn < 0 || newColumn > 11)
        return RESULT_BAD_GRID_POSITION;

    std::array<int, cells> place {};
    for (int p = 0; p < cells; ++p)
    {
        place[(size_t) p] = p;
        const int r = rowOf (p), c = columnOf (p);
        if (! whole)
            continue;
        // With kind 7 and position 5 selected, rows 1 and 2 trade places in each column: 5 goes to
        // 6, 6 to 5 and 9 to 10.
        if (alongColumn && (r == row || r == newRow))         // whole rows change places
            place[(size_t) p] = (r == row ? newRow : row) + c * 4;
        else if (! alongColumn && (c == column || c == newColumn)) // whole columns change places
            place[(size_t) p] = r + (c == column ? newColumn : column) * 4;
    }
    const int target = newRow + newColumn * 4;
    // A block already at the target comes back to the selected cell instead of being overwritten.
    if (! whole)
        place = exchanging (selected, target);
    rearrange (grid, place);
    selected = target;
    return RESULT_SUCCESS;
}

int SimRouting::swap (SimGrid& grid, int blockId, int from, int to, int mode)
{
    if (from < 0 || from >= cells || to < 0 || to >= cells)
        return RESULT_BAD_GRID_POSITION;
    // The id 0 is refused on its own, because it would otherwise match an empty cell.
    if (blockId == 0 || grid[(size_t) from].blockId != (juce::uint16) blockId)
        return RESULT_INVALID_EFFECT_ID;
    if (mode == 1)
    {
        rearrange (grid, exchanging (from, to));
        return RESULT_SUCCESS;
    }
    if (mode != 0)
        return RESULT_BAD_ARGUMENT;
    // If `to` is empty, `from` ends up empty, and setCables() then drops the cables that `from`
    // had.
    const auto cables = cablesOf (grid);
    std::swap (grid[(size_t) from].blockId, grid[(size_t) to].blockId);
    setCables (grid, cables);
    return RESULT_SUCCESS;
}

int SimRouting::checkReset (int blockId) const
{
    return isShuntId (blockId) ? RESULT_INVALID_EFFECT_ID : RESULT_SUCCESS;
}

juce::int32 SimRouting::firstFreeInstance (const SimGrid& grid, int effectType)
{
    std::vector<juce::uint16> ids;
    if (effectType == EFFECT_TYPE_SHUNT)
        for (int id = ID_SHUNT; id <= ID_SHUNT_LAST; ++id)
            ids.push_back ((juce::uint16) id);
    else
        blockIdsOfType (effectType, ids);
    // The index counts unavailable ids too: with ids[0] on the grid and ids[1] unavailable, a free
    // ids[2] gives 2. Shunts skip the availability test.
    for (size_t i = 0; i < ids.size(); ++i)
        if ((effectType == EFFECT_TYPE_SHUNT || isBlockInstanceAvailable (ids[i])) && findBlock (grid, ids[i]) < 0)
            return (juce::int32) i;
    return -1;
}

int SimRouting::findBlock (const SimGrid& grid, int blockId)
{
    // The lowest matching position wins, and an id of 0 finds the first empty cell.
    for (int i = 0; i < cells; ++i)
        if (grid[(size_t) i].blockId == (juce::uint16) blockId)
            return i;
    return -1;
}

void SimRouting::refuseNextInserts (int count, int status)
{
    // A new call replaces the remaining count instead of adding to it; 0 or less switches the knob
    // off.
    insertRefusals = juce::jmax (0, count);
    insertRefusalStatus = status;
}

} // namespace sim
