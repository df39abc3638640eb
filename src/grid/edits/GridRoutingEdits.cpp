/*
 * Turns cell coordinates into grid positions and queues the matching operations on the device
 * manager. Edits that depend on what a cell holds first read the routing table anew, so they judge
 * by what the manager reports at that moment. Connecting runs in two stages: a plan is computed
 * from the table, then its shunts and cables are queued in that order. Insert, delete and some
 * tile drops also record a cell, which stays until another target replaces it or it is cleared.
 */
#include "grid/edits/GridRoutingEdits.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"

GridRoutingEdits::GridRoutingEdits (TrevDeviceManager& m) : manager (m) {}

GridRoutingTable GridRoutingEdits::readRouting() const
{
    std::vector<std::pair<juce::uint16, juce::uint16>> list;
    manager.getGridBlocks (list);
    return routingTableFromList (list);
}

// The position is checked before it is used as an index into the table. Since 0 stands for an
// empty cell and for one outside the grid, callers reject both with a single test.
juce::uint16 GridRoutingEdits::blockAt (int row, int column) const
{
    const auto position = grid::positionOf (row, column);
    return position == grid::noPosition ? (juce::uint16) 0 : readRouting()[position].blockId;
}

void GridRoutingEdits::connectCells (int row1, int column1, int row2, int column2)
{
    queueConnection (planConnection (readRouting(), row1, column1, row2, column2));
}

void GridRoutingEdits::queueConnection (const GridConnectPlan& plan)
{
    // A refused plan ends silently; the alert below is for an accepted plan that lacks shunts.
    if (! plan.accepted)
        return;
    if (plan.shuntsRanOut)
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, shuntsExceededText, {});
        return;
    }
    // The cables cross the shunts' cells: without the shunts they would
    // reach the unit through empty cells.
    if (! manager.queueInsertBlocks (plan.placements) && ! plan.placements.empty())
        return;
    // With no placements the result of the insert call does not count, so a cable between
    // neighbouring cells still gets here.
    manager.queueConnectBlocks (plan.connections);
}

bool GridRoutingEdits::disconnectCable (int fromRow, int fromColumn, int toRow, int toColumn)
{
    return manager.queueConnectBlocks ({ { grid::positionOf (fromRow, fromColumn), grid::positionOf (toRow, toColumn), 0,
                                           BlockConnection::disconnect } });
}

bool GridRoutingEdits::disconnectAllAt (int row, int column)
{
    const int position = grid::positionOf (row, column);
    juce::Array<int> feeding, fed;
    manager.getGridConnections (position, feeding, fed);
    // Both directions go into one list and are queued with a single call.
    manager.queueConnectBlocks (disconnectAllList (position, feeding, fed));
    return true;
}

bool GridRoutingEdits::deleteBlockAt (int row, int column)
{
    // A non-zero block also proves that the cell lies inside the grid, so the position queued
    // below is valid.
    if (blockAt (row, column) == 0)
        return false;
    manager.queueDeleteBlock (grid::positionOf (row, column));
    setPendingCell (row, column);
    return true;
}

bool GridRoutingEdits::insertBlockAt (int row, int column, juce::uint16 effectId)
{
    const auto position = grid::positionOf (row, column);
    if (position == grid::noPosition)
        return false;
    manager.queueInsertBlock (position, effectId);
    setPendingCell (row, column);
    return true;
}

bool GridRoutingEdits::resetBlockAt (int row, int column)
{
    const auto block = blockAt (row, column);
    if (block == 0 || grid::isShunt (block))
        return false;
    if (! manager.opResetBlock.isActive())
        manager.queueResetBlock (block);
    return true;
}

bool GridRoutingEdits::hasConnectionsAt (int row, int column) const
{
    juce::Array<int> feeding, fed;
    return manager.getGridConnections (grid::positionOf (row, column), feeding, fed);
}

bool GridRoutingEdits::dropTile (int row1, int column1, int row2, int column2, juce::uint16 hoveredId, bool ctrl)
{
    const auto block = blockAt (row1, column1);
    if (block == 0 || grid::positionOf (row2, column2) == grid::noPosition)
        return false;
    // The plan decides between move and swap; each action uses its own fields of the result, and
    // one manager call is made per drop.
    const auto drop = planTileDrop (row1, column1, block, row2, column2, hoveredId, ctrl);
    const bool queued = drop.action == GridTileDrop::Action::move
                            ? manager.queueMoveBlock (drop.index, drop.kind, drop.count)
                            : manager.queueSwapBlocks (drop.blockId, drop.from, drop.to, drop.mode);
    if (drop.reselectTarget)
        setPendingCell (row2, column2);
    return queued;
}

bool GridRoutingEdits::performRowColumnMove (TrevDeviceManager& m, juce::int32 commandId)
{
    const auto move = RowColumnMoveCommand::fromCommandId (commandId);
    // The test comes first because the optional may be read only when the id decoded to a move.
    return move.has_value() && m.queueMoveBlock (move->index, move->kind, move->count);
}

GridRoutingTable GridRoutingEdits::previewRowColumnMove (int number, int kind, int count) const
{
    // The leading :: is needed: the member of the same name would otherwise hide the free
    // function.
    return ::previewRowColumnMove (readRouting(), number, kind, count);
}

void GridRoutingEdits::reportInsertFailure() const
{
    const int result = manager.getInsertError();
    // Two codes pass this test, so the inner choice may take anything but 7 as 2.
    if (result == 7 || result == 2)
        platform::AlertService::get().showAlert (platform::AlertService::Icon::warning,
                                                 result == 7 ? insufficientCpuText : noRoomText);
}

// Row and column keep their values after clearPending, so they mean something only while
// hasPendingCell is true.
void GridRoutingEdits::setPendingCell (int row, int column) noexcept
{
    pendingCell = true;
    pendingBlock = false;
    pendingRow = row;
    pendingColumn = column;
}

void GridRoutingEdits::setPendingBlockId (juce::uint16 blockId) noexcept
{
    pendingBlock = true;
    pendingCell = false;
    pendingBlockId = blockId;
}
