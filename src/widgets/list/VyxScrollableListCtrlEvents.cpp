// The list's selection, its current cell, the keys and the events it reports.
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
// A cell event carries only a code and a flag, so the modifier keys are read from JUCE while the
// event is handled; press and release each read their own.
juce::ModifierKeys mods() { return juce::ModifierKeys::getCurrentModifiers(); }
} // namespace

//==============================================================================
void VyxScrollableListCtrl::notifyListeners (int code)
{
    {
        // The lock covers only the store. A listener called synchronously below may call
        // getLastEvent(), which takes the same lock, and a SpinLock cannot be entered twice by one
        // thread.
        const juce::SpinLock::ScopedLockType lock (listLock);
        lastEvent = code;
    }
    // A rename must reach the owner before anything else happens, so that it
    // reads the new name at once.
    if (code == renamedEvent)
        sendSynchronousChangeMessage();
    else
        sendChangeMessage();
}

// Change messages carry no data, so a listener asks here what happened. JUCE merges asynchronous
// messages that are still pending, so of two events sent in quick succession the listener reads
// just the later code.
int VyxScrollableListCtrl::getLastEvent() const
{
    const juce::SpinLock::ScopedLockType lock (listLock);
    return lastEvent;
}

int VyxScrollableListCtrl::indexInGrid (const ScrollableListCell* cell) const
{
    // The slot must really hold this pointer, so a cell that is not in this list gives -1. The
    // range test comes first because getUnchecked() does none of its own.
    const auto i = indexOfCell (cell);
    return i >= 0 && i < cells.size() && cells.getUnchecked (i) == cell ? i : -1;
}

// Index -1 means all cells, and exclusive then has no effect. Any other index outside the list
// changes no cell, since operator[] gives null, but the event is still sent if notify is set.
void VyxScrollableListCtrl::setCellSelected (int index, bool selected, bool exclusive, bool notify)
{
    if (index == -1)
    {
        for (auto* cell : cells)
            cell->setSelected (selected);
    }
    else if (auto* target = cells[index])
    {
        target->setSelected (selected);
        if (exclusive)
            for (auto* cell : cells)
                if (cell != target)
                    cell->setSelected (false);
    }
    if (notify)
        notifyListeners (selectionChangedEvent);
}

void VyxScrollableListCtrl::selectAll()
{
    for (auto* cell : cells)
        cell->setSelected (cell->isFilled());
    notifyListeners (selectionChangedEvent);
}

void VyxScrollableListCtrl::invertSelection()
{
    for (auto* cell : cells)
        cell->setSelected (cell->isFilled() && ! cell->isSelected());
}

void VyxScrollableListCtrl::getSelectedCells (juce::Array<ScrollableListCell*>& out) const
{
    for (auto* cell : cells)
        if (cell->isSelected())
            out.add (cell);
}

int VyxScrollableListCtrl::getNumSelectedCells() const
{
    int n = 0;
    for (auto* cell : cells)
        n += cell->isSelected() ? 1 : 0;
    return n;
}

ScrollableListCell* VyxScrollableListCtrl::getFirstSelectedCell() const
{
    for (auto* cell : cells)
        if (cell->isSelected())
            return cell;
    return nullptr;
}

// Only the first selected cell is examined: if that one is blank the result is null, even when a
// filled cell further on is selected too.
ScrollableListCell* VyxScrollableListCtrl::getFirstSelectedFilledCell() const
{
    auto* cell = getFirstSelectedCell();
    return cell != nullptr && cell->isFilled() ? cell : nullptr;
}

// Counts runs of neighbouring selected cells in list order. Flags 0 1 1 0 1 give two runs, so
// false. No selection at all counts as contiguous, but an empty list does not.
bool VyxScrollableListCtrl::isSelectionContiguous() const
{
    if (cells.isEmpty())
        return false;
    int runs = 0;
    bool previous = false;
    for (auto* cell : cells)
    {
        if (cell->isSelected() && ! previous)
            ++runs;
        previous = cell->isSelected();
    }
    return runs <= 1;
}

int VyxScrollableListCtrl::getCurrentCellIndex() const
{
    for (int i = 0; i < cells.size(); ++i)
        if (cells.getUnchecked (i)->isCurrent())
            return i;
    return -1;
}

void VyxScrollableListCtrl::clearCurrentCell()
{
    for (auto* cell : cells)
        cell->setCurrent (false);
}

// Selects the first filled cell with this id and makes it current; no event is sent. The loop runs
// on after the match to clear the rest: with ids 4, 7, 7 and a request for 7, cell 1 is selected
// and becomes the anchor, and cell 2 is cleared. An unknown id leaves nothing selected.
bool VyxScrollableListCtrl::selectItemById (int id, bool scroll)
{
    // Kept even when the list is empty or lacks the id, because moveCurrentVertically() looks for
    // it when it has no selected filled cell to start from.
    lastRequestedId = id;
    if (cells.isEmpty())
        return false;

    ScrollableListCell* found = nullptr;
    for (int i = 0; i < cells.size(); ++i)
    {
        auto* cell = cells.getUnchecked (i);
        const auto match = found == nullptr && cell->isFilled() && cell->getItemId() == id;
        if (match)
        {
            found = cell;
            anchorIndex = i;
        }
        cell->setCurrent (match);
        cell->setSelected (match);
    }
    if (found == nullptr)
        return false;

    if (scroll)
        scrollCellIntoView (found);
    focusCell (found);
    return true;
}

void VyxScrollableListCtrl::focusCell (ScrollableListCell* cell)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Focus moves only if the list or one of its cells already has it, so selecting an item from
    // code does not take the keyboard from another control, such as a text field being typed in.
    const auto ours = focused != nullptr && (focused == this || (dynamic_cast<ScrollableListCell*> (focused) != nullptr
                                                                 && indexInGrid (static_cast<ScrollableListCell*> (focused)) >= 0));
    if (! ours || ! isShowing())
        return;

    auto* target = cell != nullptr ? cell : getFirstSelectedCell();
    if (target == nullptr)
        target = cells[getCurrentCellIndex()];
    if (target != nullptr && target != focused && target->isFilled())
        target->grabKeyboardFocus();
}

void VyxScrollableListCtrl::setReportKeyboardMoves (bool report)
{
    reportKeyboardMoves = report;
    keyboardMoveEvent = 1;
}

void VyxScrollableListCtrl::sendClickEvent (bool actionClick)
{
    notifyListeners (actionClick && actionClicks ? actionEvent : clickEvent);
}

//==============================================================================
void VyxScrollableListCtrl::cellMouseDown (ScrollableListCell* cell, bool actionClick)
{
    const auto i = indexInGrid (cell);
    if (i < 0)
        return;

    if (! multipleSelection)
    {
        // Selected without an event because the click itself is the report: sent below, or by
        // cellMouseUp() when reportClickOnMouseDown is off.
        setCellSelected (i, true, true, false);
        selectionChangedOnMouseDown = true;
        if (reportClickOnMouseDown)
            sendClickEvent (actionClick);
        return;
    }

    const auto m = mods();
    if (m.isShiftDown())
    {
        if (anchorIndex >= cells.size())
            anchorIndex = 0;
        if (! m.isCtrlDown())
            setCellSelected (-1, false, false, true);
        // Works in either direction: anchor 5 and a click on 2 select 2 to 5. The anchor stays
        // put, so the next Shift-click measures from the same cell. With Ctrl held as well, the
        // earlier selection is kept.
        for (int k = juce::jmin (anchorIndex, i); k <= juce::jmax (anchorIndex, i); ++k)
            setCellSelected (k, true, false, true);
        selectionChangedOnMouseDown = true;
        return;
    }

    if (m.isCtrlDown())
    {
        // A cell that is already selected is left alone here and deselected by cellMouseUp(). The
        // flag set below keeps that release from undoing a selection this press has just made.
        if (! cell->isSelected())
        {
            setCellSelected (i, true, false, true);
            selectionChangedOnMouseDown = true;
            anchorIndex = i;
        }
        return;
    }

    const auto s = getNumSelectedCells();
    // This path does not set selectionChangedOnMouseDown, which is how cellMouseUp() can tell that
    // the cell was selected before the press and may send reClickEvent.
    if (s < 2 && cell->isSelected())
    {
        notifyListeners (clickEvent);
        return;
    }
    if (s >= 2 && cell->isSelected())
        return;  // the selection may be about to be dragged

    setCellSelected (-1, false, false, false);
    setCellSelected (i, true, false, true);
    selectionChangedOnMouseDown = true;
    anchorIndex = i;
}

void VyxScrollableListCtrl::cellMouseUp (ScrollableListCell* cell, bool actionClick)
{
    const auto i = indexInGrid (cell);
    if (i < 0)
        return;

    const auto m = mods();
    if (multipleSelection && ! m.isShiftDown())
    {
        // The order of the tests below matters: an action click comes before the re-click and the
        // reduction to one cell, so it leaves a multiple selection as it is.
        const auto s = getNumSelectedCells();
        if (m.isCtrlDown())
        {
            if (cell->isSelected() && ! selectionChangedOnMouseDown)
                setCellSelected (i, false, false, true);
        }
        else if (actionClick && actionClicks)
        {
            notifyListeners (actionEvent);
        }
        else if (s == 1 && cell->isSelected() && ! selectionChangedOnMouseDown && cell->isRenamable())
        {
            notifyListeners (reClickEvent);
        }
        else if (s > 1 && cell->isSelected())
        {
            // The press left the multiple selection alone in case of a drag; a plain release now
            // reduces it to this cell.
            setCellSelected (i, true, true, true);
            anchorIndex = i;
        }
    }
    else if (! multipleSelection && ! reportClickOnMouseDown)
    {
        sendClickEvent (actionClick);
    }
    selectionChangedOnMouseDown = false;
}

void VyxScrollableListCtrl::cellRightMouseDown (ScrollableListCell* cell)
{
    const auto i = indexInGrid (cell);
    // A right press inside the selection keeps all of it, so the context menu can act on several
    // cells; elsewhere it selects just the cell under it.
    if (i >= 0 && ! cell->isSelected())
        setCellSelected (i, true, true, true);
}

void VyxScrollableListCtrl::cellRightMouseUp (ScrollableListCell* cell)
{
    if (cell != nullptr)
        notifyListeners (contextMenuEvent);
}

void VyxScrollableListCtrl::cellActivated (ScrollableListCell* cell, int code)
{
    if (cell != nullptr)
        notifyListeners (code);
}

//==============================================================================
ScrollableListCell* VyxScrollableListCtrl::moveCurrentTo (int row, int column, ScrollableListCell* start)
{
    // Cells run down each column: with 4 rows, row 1 of column 2 is 1 + 4 * 2 = 9. The column is
    // clamped but a negative row is not caught, so callers must not pass one.
    column = juce::jlimit (0, juce::jmax (0, columns - 1), column);

    if (row >= rows || column >= columns || row + rows * column >= cells.size())
        return start;

    auto* target = cells.getUnchecked (row + rows * column);
    if (target->isFilled())
    {
        setCellSelected (row + rows * column, true, true, true);
        scrollCellIntoView (target);
    }
    return target;
}

ScrollableListCell* VyxScrollableListCtrl::moveCurrentVertically (bool down)
{
    int row = 0, column = 0;
    ScrollableListCell* start = getFirstSelectedFilledCell();
    if (start != nullptr)
    {
        row = start->getRow() + (down ? 1 : -1);
        column = start->getColumn();
    }
    else
    {
        // The last requested id is an item id: start from the cell holding it.
        for (auto* cell : cells)
            if (cell->getItemId() == lastRequestedId)
            {
                start = cell;
                break;
            }
        if (start != nullptr)
        {
            row = start->getRow();
            column = start->getColumn();
        }
    }

    // Leaving a column at one end enters its neighbour at the other: with 4 rows, down from row 3
    // of column 1 gives row 0 of column 2. In the outer columns moveCurrentTo() clamps the column,
    // so up from the top of column 0 lands at its own bottom.
    if (row < 0)
    {
        row = rows - 1;
        --column;
    }
    else if (row >= rows)
    {
        row = 0;
        ++column;
    }
    return moveCurrentTo (row, column, start);
}

ScrollableListCell* VyxScrollableListCtrl::moveCurrentHorizontally (bool right)
{
    int row = 0, column = 0;
    ScrollableListCell* start = getFirstSelectedFilledCell();
    if (start != nullptr)
    {
        row = start->getRow();
        column = start->getColumn() + (right ? 1 : -1);
    }
    else if ((start = cells[juce::jmax (0, getCurrentCellIndex())]) != nullptr)
    {
        row = start->getRow();
        column = start->getColumn();
    }
    return moveCurrentTo (row, column, start);
}

bool VyxScrollableListCtrl::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    const auto code = key.getKeyCode();
    const auto ctrl = key.getModifiers().isCtrlDown();
    const auto vertical = code == juce::KeyPress::upKey || code == juce::KeyPress::downKey;
    // Ctrl with left or right is not handled and returns false, which leaves it to a parent
    // component.
    const auto horizontal = (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey) && ! ctrl;

    if (vertical || horizontal)
    {
        // Read before the move, which can replace the selection; a key that ends on the same cell
        // is then not reported.
        auto* before = getFirstSelectedCell();
        auto* moved = vertical ? moveCurrentVertically (code == juce::KeyPress::downKey)
                               : moveCurrentHorizontally (code == juce::KeyPress::rightKey);
        if (reportKeyboardMoves && moved != nullptr && moved != before)
            cellActivated (moved, keyboardMoveEvent);
        if (moved != nullptr && moved->isSelected())
            focusCell (moved);
        return true;
    }

    if (ctrl && (code == 'A' || code == 'a') && multipleSelection)
    {
        selectAll();
        return true;
    }

    if (code == juce::KeyPress::returnKey && returnKeyEvent != 0 && getNumSelectedCells() == 1)
    {
        cellActivated (getFirstSelectedCell(), returnKeyEvent);
        return true;
    }

    if (code == juce::KeyPress::spaceKey && spaceAction && getNumSelectedCells() > 0)
    {
        notifyListeners (actionEvent);
        return true;
    }
    return false;
}

//==============================================================================
void VyxScrollableListCtrl::changeListenerCallback (juce::ChangeBroadcaster* broadcaster)
{
    if (auto* cell = dynamic_cast<ScrollableListCell*> (broadcaster))
        handleCellEvent (*cell);
}

void VyxScrollableListCtrl::handleCellEvent (ScrollableListCell& cell)
{
    bool flag = false;
    const auto code = cell.getCellEvent (&flag);

    // An owner may rebuild the list from what it is told here (a rename on
    // event 9 is answered with setItems); the cell that is calling must
    // outlive this call, so cells replaced meanwhile are deleted afterwards.
    ++cellCallbackDepth;
    switch (code)
    {
        case ScrollableListCell::leftDownEvent:     cellMouseDown (&cell, flag); break;
        case ScrollableListCell::leftUpEvent:       cellMouseUp (&cell, flag); break;
        case ScrollableListCell::activateEvent:     cellActivated (&cell, activateEvent); break;
        case ScrollableListCell::filesDroppedEvent: cellFilesDropped (&cell); break;
        case ScrollableListCell::renamedEvent:      cellRenamed (&cell); break;
        case ScrollableListCell::rightDownEvent:    cellRightMouseDown (&cell); break;
        case ScrollableListCell::rightUpEvent:      cellRightMouseUp (&cell); break;
        // Rebuilding deletes the cell that is calling: done after this call.
        case ScrollableListCell::textsChangedEvent: deferredRefresh.triggerAsyncUpdate(); break;
        default: break;
    }
    // A count, not a flag, so a cell event handled inside another does not end the outer one
    // early.
    --cellCallbackDepth;
}
