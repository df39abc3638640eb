// The list's drag and drop of rows and files, its auto-scroll and renaming.
#include "widgets/list/VyxScrollableListCtrl.h"

#include "platform/Clock.h"

//==============================================================================
void VyxScrollableListCtrl::enableDragOut (const juce::String& description)
{
    dragEnabled = true;
    dragDescription = description;
    selfContainedDrag = false;
}

// Matching is case-sensitive, so "Rows" and "rows" are kept as two entries.
bool VyxScrollableListCtrl::addAcceptedDragDescription (const juce::String& description)
{
    return acceptedDragDescriptions.addIfNotAlreadyThere (description, false);
}

void VyxScrollableListCtrl::getAcceptedDragDescriptions (juce::StringArray& out) const
{
    out = acceptedDragDescriptions;
}

void VyxScrollableListCtrl::setDropCursorImages (const juce::Drawable* kind1, const juce::Drawable* kind3,
                                                 const juce::Drawable* kind2, const juce::Drawable* spare)
{
    // The slots follow the argument order, which is not the order of the kinds: slot 1 holds the
    // image for kind 3 and slot 2 the one for kind 2. getDropCursorImage relies on this, so change
    // both together. A null argument empties its slot.
    const juce::Drawable* given[] = { kind1, kind3, kind2, spare };
    for (size_t k = 0; k < dropCursorImages.size(); ++k)
        dropCursorImages[k] = given[k] != nullptr ? given[k]->createCopy() : nullptr;
}

const juce::Drawable* VyxScrollableListCtrl::getDropCursorImage (int dropKind) const
{
    return dropCursorImages[dropKind == 2 ? 2 : dropKind == 3 ? 1 : 0].get();
}

bool VyxScrollableListCtrl::startDragging()
{
    if (! dragEnabled)
        return false;

    // A drag container further up takes precedence over the list, so that the drag can reach
    // components outside it; the list itself serves when there is no such parent.
    juce::DragAndDropContainer* container = this;
    if (! selfContainedDrag)
        if (auto* parent = juce::DragAndDropContainer::findParentDragContainerFor (this))
            container = parent;
    // Returning here keeps draggedRows as recorded when the running drag began, even if the
    // selection has changed since.
    if (container->isDragAndDropActive())
        return true;

    draggedRows.clearQuick();
    // With -1, getDraggedRows returns false until a drop names a target, so rows of a drag in
    // progress are not taken for dropped ones.
    dropTargetIndex = -1;
    dropSource = nullptr;
    dropFromSelf = true;
    dropPosition = 0;
    for (int i = 0; i < cells.size(); ++i)
        if (cells.getUnchecked (i)->isSelected())
            draggedRows.add (i);

    // With nothing selected no drag begins, yet the result is still true: it tells whether
    // dragging is enabled, not whether a drag started.
    if (auto* first = getFirstSelectedCell())
        container->startDragging (dragDescription, first, juce::ScaledImage (first->createComponentSnapshot (first->getLocalBounds(), true, 1.0f)),
                                  false);
    return true;
}

void VyxScrollableListCtrl::highlightDropRange (ScrollableListCell* cell, int count, bool on)
{
    if (! on)
    {
        setDropHighlight (-1, false);
        return;
    }
    const auto i = indexInGrid (cell);
    // The whole range must fit. With 10 cells and a count of 3, index 7 is accepted (7 + 2 = 9)
    // and index 8 is refused, leaving the present highlights as they were.
    if (count < 2 || i < 0 || i + count - 1 >= cells.size())
        return;
    for (int k = 0; k < cells.size(); ++k)
        cells.getUnchecked (k)->setDropHighlight (k >= i && k <= i + count - 1);
}

void VyxScrollableListCtrl::setDropHighlight (int index, bool on)
{
    if (index == -1)
    {
        for (auto* cell : cells)
            cell->setDropHighlight (on);
    }
    else if (auto* cell = cells[index])
    {
        cell->setDropHighlight (on);
    }
}

void VyxScrollableListCtrl::itemDropped (ScrollableListCell* cell, juce::Component* source, int dropKind, int position)
{
    const auto i = indexInGrid (cell);
    if (! dragEnabled || source == nullptr || i < 0)
        return;

    dropTargetIndex = i;
    if (auto* sourceCell = dynamic_cast<ScrollableListCell*> (source))
    {
        // A cell of another list is also a ScrollableListCell, so the type alone doesn't make the
        // drop internal; the owning list decides.
        dropFromSelf = sourceCell->findParentScrollableListCtrl() == this;
        if (dropFromSelf)
        {
            dropPosition = position;
        }
        else
        {
            // Indices recorded by an earlier drag of this list mean nothing for a foreign source,
            // which the owner reaches through getDropSourceComponent instead.
            draggedRows.clearQuick();
            dropSource = source;
        }
    }
    else
    {
        dropFromSelf = false;
        draggedRows.clearQuick();
        dropSource = source;
    }

    // The target and source are stored before this call because the owner reads them in response
    // to the event.
    notifyListeners (dropKind == 2 ? rowsDroppedKind2Event : dropKind == 3 ? rowsDroppedKind3Event : rowsDroppedEvent);
    setDropHighlight (-1, false);
}

void VyxScrollableListCtrl::cellFilesDropped (ScrollableListCell* cell)
{
    const auto i = indexInGrid (cell);
    if (i < 0)
        return;
    dropTargetIndex = i;
    notifyListeners (filesDroppedOnCellEvent);
    setDropHighlight (-1, false);
}

bool VyxScrollableListCtrl::getDraggedRows (juce::Array<int>& out, int& targetIndex) const
{
    if (! dragEnabled || ! dropFromSelf || dropTargetIndex == -1)
        return false;
    out = draggedRows;
    targetIndex = dropTargetIndex;
    return true;
}

juce::Component* VyxScrollableListCtrl::getDropSourceComponent() const
{
    // The safe pointer gives null once the source component has been deleted, so callers must
    // expect null even after a foreign drop.
    return dragEnabled && ! dropFromSelf ? dropSource.getComponent() : nullptr;
}

juce::StringArray VyxScrollableListCtrl::getDroppedFiles() const
{
    // Sorts a copy, case-sensitively, so the member keeps the order in which the files arrived.
    auto files = droppedFiles;
    files.sort (false);
    return files;
}

bool VyxScrollableListCtrl::isInterestedInFileDrag (const juce::StringArray& files)
{
    return isEnabled() && dragEnabled && ! files.isEmpty();
}

void VyxScrollableListCtrl::fileDragExit (const juce::StringArray&)
{
    stopAutoScroll();
}

void VyxScrollableListCtrl::filesDropped (const juce::StringArray& files, int, int)
{
    stopAutoScroll();
    if (files.isEmpty())
        return;
    droppedFiles = files;
    // No cell was hit: -1 tells the owner so and makes getDraggedRows return false.
    dropTargetIndex = -1;
    dropSource = nullptr;
    notifyListeners (filesDroppedOnListEvent);
}

//==============================================================================
void VyxScrollableListCtrl::stopAutoScroll()
{
    autoScrollTimer.stopTimer();
}

void VyxScrollableListCtrl::cellDragMove (ScrollableListCell* cell, juce::Point<int> positionInCell, bool isFast)
{
    if (! autoScroll && ! selfContainedDrag)
        return;

    const auto now = platform::getMillisecondCounter();
    const auto position = cell != nullptr ? viewport.getLocalPoint (cell, positionInCell)
                                          : viewport.getMouseXYRelative();

    // Read before lastMoveTime is overwritten; the pause between two moves is measured from it.
    const auto previous = lastMoveTime;
    lastMoveTime = now;
    lastMovePos = position;
    fast = isFast;

    // A pause of more than a second starts a new burst. The timer also refreshes lastMoveTime, so
    // a pointer resting while the view scrolls doesn't end the burst.
    const auto newBurst = now - previous > 1000u;
    if (newBurst)
    {
        burstStartPos = position;
        burstStartTime = now;
    }
    // A new burst starts at distance zero and so disarms. Once the pointer has travelled over a
    // third of a cell's width or a full cell's height, armed stays true for the rest of the burst,
    // even if the pointer returns.
    if (newBurst || ! armed)
        armed = std::abs (position.x - burstStartPos.x) > juce::jmax (1, cellWidth / 3)
                || std::abs (position.y - burstStartPos.y) > juce::jmax (1, cellHeight);

    if (! autoScrollTimer.isTimerRunning() && computeAutoScrollStep() != juce::Point<int>())
        autoScrollTimer.startTimer (30);
}

juce::Point<int> VyxScrollableListCtrl::computeAutoScrollStep() const
{
    const auto vw = viewport.getViewWidth(), vh = viewport.getViewHeight();
    const auto x = lastMovePos.x, y = lastMovePos.y;
    if (x < 0 || x >= vw || y < 0 || y >= vh)
        return {};

    const auto zoneX = juce::jmax (1, cellWidth / 3), zoneY = juce::jmax (1, cellHeight);
    // The step grows with the depth into the edge zone, up to this limit. With a cell height of
    // 24, a view height of 240 and a slow drag, the zone is 24 and the limit 8: y = 20 gives -4, y
    // = 5 gives -8, y = 216 gives 1.
    const auto stepX = fast ? juce::jmax (1, cellWidth) : juce::jmax (1, cellWidth / 5);
    const auto stepY = fast ? juce::jmax (1, cellHeight) : juce::jmax (1, cellHeight / 3);

    int dx = 0, dy = 0;
    if (x < zoneX)
        dx = -juce::jmin (stepX, zoneX - x);
    else if (x >= vw - zoneX)
        dx = juce::jmin (stepX, x - (vw - zoneX) + 1);

    if (y < zoneY)
        dy = -juce::jmin (stepY, zoneY - y);
    else if (y >= vh - zoneY)
        dy = juce::jmin (stepY, y - (vh - zoneY) + 1);
    return { dx, dy };
}

void VyxScrollableListCtrl::AutoScrollTimer::timerCallback()
{
    // Recomputed from the last reported position on every tick, so scrolling goes on while the
    // pointer rests in the zone.
    const auto step = list.computeAutoScrollStep();
    if (step == juce::Point<int>() || ! list.isShowing())
    {
        stopTimer();
        return;
    }

    const auto now = platform::getMillisecondCounter();
    list.lastMoveTime = now;
    if (! list.armed)
    {
        // A pointer that rests in an edge zone right after entering waits
        // a moment before the view moves.
        list.armed = now - list.burstStartTime >= 300u;
        if (! list.armed)
            return;
    }

    const auto before = list.viewport.getViewPosition();
    list.viewport.setViewPosition (before + step);
    // The viewport clamps the position, so an unchanged one means neither axis could move; a
    // diagonal scroll goes on while one axis still can.
    if (list.viewport.getViewPosition() == before)
        stopTimer();  // an end was reached
}

//==============================================================================
void VyxScrollableListCtrl::cellRenamed (ScrollableListCell* cell)
{
    // This event is delivered synchronously and the owner may rebuild the list during it, so the
    // cell must not be used after the call.
    if (cell != nullptr)
        notifyListeners (renamedEvent);
}

void VyxScrollableListCtrl::addReservedName (const juce::String& name)
{
    // The names are held by the cells alone; the list keeps no record of them.
    for (auto* cell : cells)
        cell->addReservedName (name);
}

void VyxScrollableListCtrl::clearReservedNames()
{
    for (auto* cell : cells)
        cell->clearReservedNames();
}

void VyxScrollableListCtrl::refreshKeepingSelection()
{
    if (! rebuildOnTextChange)
        return;

    // View and selection are read first because setItems resets both.
    const auto view = getViewPosition();
    auto* first = getFirstSelectedCell();
    const auto selectedIndex = indexInGrid (first);

    // The items belong to the cells that setItems replaces, so the rebuild works from copies.
    juce::OwnedArray<SLC_ITEM> copies;
    copies.ensureStorageAllocated (cells.size());
    for (auto* cell : cells)
    {
        auto* copy = copies.add (new SLC_ITEM());
        *copy = cell->getItemRef();
    }

    // The grid holds empty cells past the last item: they stay empty.
    while (! copies.isEmpty() && ! copies.getLast()->isFilled())
        copies.removeLast();

    setItems (copies);
    setViewPosition (view);
    if (selectedIndex >= 0)
    {
        setCellSelected (selectedIndex, true, true, false);
        // The cell is looked up again because the pointer taken before the rebuild refers to a
        // replaced one.
        scrollCellIntoView (getFirstSelectedCell());
    }
}
