#pragma once

#include "model/grid/GridRouting.h"

class TrevDeviceManager;

/** The grid editor's routing edits: every connect, disconnect, delete,
    insert, reset, tile drop and row or column move of the signal-chain grid
    becomes a named operation queued on the device manager. Nothing here
    changes the routing the unit reported; the grid shows an edit only once
    the unit reports the new routing, and then re-selects what the edit
    remembered here (the pending cell or the pending block id).

    The grid component owns one and forwards its menu commands, gestures and
    slider drags to it with the cells they name; whether a cell is selected at
    all is the component's business. Each edit reads the routing table afresh
    from the manager. Alerts go through platform::AlertService.

    Message thread only.
*/
class GridRoutingEdits
{
public:
    explicit GridRoutingEdits (TrevDeviceManager& manager);

    static constexpr const char* shuntsExceededText =
        "Warning: Exceeded the number of shunts available.\nPlease choose a different connection or insert one or more effect blocks.";
    static constexpr const char* insufficientCpuText = "Unable to add block: Insufficient CPU %.";
    static constexpr const char* noRoomText = "Unable to add block: The preset has no more room for this block type.";

    /** The unit's routing table now (all empty while no status is valid). */
    GridRoutingTable readRouting() const;

    /** Joins two cells, placing shunts in the empty cells the cable crosses.
        A pair the grid cannot join queues nothing; when the shunts run out
        nothing is queued and the warning shows. When the shunts could not be
        placed (their operation still pending) the cables are not queued
        either, so none reaches the unit through an empty cell. */
    void connectCells (int row1, int column1, int row2, int column2);
    /** The queueing half of connectCells, for a plan made elsewhere. */
    void queueConnection (const GridConnectPlan& plan);

    /** Removes the one cable from the left cell into the right cell; a cell
        outside the grid gives position 255. Whether the manager took it. */
    bool disconnectCable (int fromRow, int fromColumn, int toRow, int toColumn);

    /** "Disconnect All": removes every cable into and out of the cell (an
        empty list is queued too), unless "Block Connect" is still pending. */
    bool disconnectAllAt (int row, int column);

    /** "Delete": queues the delete of the cell's block (shunts too) and
        remembers the cell; false for an empty cell. */
    bool deleteBlockAt (int row, int column);

    /** Inserts the effect into the cell (the unit decides about an occupied
        one) and remembers the cell; false only for a cell outside the grid. */
    bool insertBlockAt (int row, int column, juce::uint16 effectId);

    /** Resets the cell's block; nothing for an empty cell or a shunt. True
        when queued or already pending. */
    bool resetBlockAt (int row, int column);

    /** Whether any cable enters or leaves the cell. */
    bool hasConnectionsAt (int row, int column) const;

    /** A grid tile dropped on another tile (see planTileDrop); the target is
        remembered for re-selection when the drop moves the block. Whether
        the manager took it. */
    bool dropTile (int row1, int column1, int row2, int column2, juce::uint16 hoveredId, bool ctrl);

    /** The command target's part of command 2001: "Move Block" with the
        index, kind and count the command id carries. False when it is no
        such command or the manager refused it (the grid then shows the
        unit's routing again at once). */
    static bool performRowColumnMove (TrevDeviceManager& manager, juce::int32 commandId);

    /** The table to show while a slider handle is dragged: `number` is the
        row or column number (not the index byte), `kind` 4..7. */
    GridRoutingTable previewRowColumnMove (int number, int kind, int count) const;

    /** After "Insert Block" finished: the alert for a unit that refused the
        insert for want of CPU (7) or room (2); other results show nothing. */
    void reportInsertFailure() const;

    //==========================================================================
    // What to select after the next rebuild from the unit's routing. Setting
    // one clears the other.
    void setPendingCell (int row, int column) noexcept;
    void setPendingBlockId (juce::uint16 blockId) noexcept;
    bool hasPendingCell() const noexcept { return pendingCell; }
    int getPendingRow() const noexcept { return pendingRow; }
    int getPendingColumn() const noexcept { return pendingColumn; }
    bool hasPendingBlockId() const noexcept { return pendingBlock; }
    juce::uint16 getPendingBlockId() const noexcept { return pendingBlockId; }
    void clearPending() noexcept { pendingCell = pendingBlock = false; }

private:
    juce::uint16 blockAt (int row, int column) const;

    TrevDeviceManager& manager;
    bool pendingCell = false;
    int pendingRow = 0, pendingColumn = 0;
    bool pendingBlock = false;
    juce::uint16 pendingBlockId = 0;

    JUCE_DECLARE_NON_COPYABLE (GridRoutingEdits)
};
