// A list cell's mouse, keys, focus, drag and drop, file drops, in-place
// rename and accessibility: each action becomes a cell event for the list.
#include "widgets/list/ScrollableListCell.h"

#include "platform/AlertService.h"
#include "widgets/list/VyxScrollableListCtrl.h"

namespace
{
/** The list cell of a drag's source, or nullptr. */
ScrollableListCell* sourceCell (const juce::DragAndDropTarget::SourceDetails& details)
{
    // The source is a weak reference, so this yields nullptr both when the source has been deleted
    // and when it is some other kind of component.
    return dynamic_cast<ScrollableListCell*> (details.sourceComponent.get());
}

// Renders the drawable into an image of at most 64 by 64 pixels, scaled to fit with its
// proportions kept. A drawable of 20.3 by 90 gets an image of 21 by 64. The lower limit of 1 keeps
// the image valid for an empty drawable.
juce::MouseCursor cursorFrom (const juce::Drawable& drawable)
{
    const auto bounds = drawable.getDrawableBounds();
    const auto w = juce::jlimit (1, 64, (int) std::ceil (bounds.getWidth()));
    const auto h = juce::jlimit (1, 64, (int) std::ceil (bounds.getHeight()));
    juce::Image image (juce::Image::ARGB, w, h, true);
    {
        // The graphics context lives in its own scope so that drawing has ended before the image
        // goes to the cursor.
        juce::Graphics g (image);
        drawable.drawWithin (g, juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h), juce::RectanglePlacement::centred, 1.0f);
    }
    // The hot spot is the image's top left corner.
    return juce::MouseCursor (image, 0, 0);
}
} // namespace

//==============================================================================
int ScrollableListCell::dropKindFor (const SLC_ITEM& item, bool shift, bool ctrl) noexcept
{
    // Where kind 3 is allowed it is the default: ctrl alone asks for kind 1 and shift alone for
    // kind 2, each falling back to 3 if not permitted. Both keys together cancel out and give 3.
    if (item.dropKind3Allowed)
    {
        if (ctrl && ! shift)
            return item.dropKind1Allowed ? 1 : 3;
        if (shift && ! ctrl)
            return item.dropKind2Allowed ? 2 : 3;
        return 3;
    }
    // Without kind 3, kind 1 is the default and only shift alone can change it. With kinds 1 and 2
    // allowed, shift gives 2, while shift with ctrl gives 1.
    if (item.dropKind1Allowed)
        return shift && ! ctrl && item.dropKind2Allowed ? 2 : 1;
    // With a single permission left the keys no longer matter; 0 means that no drop is permitted.
    return item.dropKind2Allowed ? 2 : 0;
}

int ScrollableListCell::getDropKind() const
{
    // The keys are read live rather than from an event, so two calls during one drag can give
    // different kinds.
    const auto mods = juce::ModifierKeys::getCurrentModifiers();
    return dropKindFor (item, mods.isShiftDown(), mods.isCtrlDown());
}

bool ScrollableListCell::isInActionArea (juce::Point<int> position) const
{
    // Without a visible icon the area counts as ordinary cell surface, so clicks there carry a
    // false flag.
    return item.showIcon && item.icon != nullptr && actionArea.contains (position);
}

void ScrollableListCell::updateDropPosition (juce::Point<int> position)
{
    int newPosition = 0;
    auto* list = findParentScrollableListCtrl();
    // A container above the list takes precedence; the list, itself a container, is used only when
    // there is none.
    juce::DragAndDropContainer* container = list != nullptr ? juce::DragAndDropContainer::findParentDragContainerFor (list) : nullptr;
    if (container == nullptr)
        container = list != nullptr ? static_cast<juce::DragAndDropContainer*> (list)
                                    : juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Above and below exist only for drop kind 1 on an item that allows them, during a running
    // drag. In other cases the position falls back to 0, onto. The height test prevents a division
    // by zero.
    if (getDropKind() == 1 && item.dropPositionAllowed && container != nullptr && container->isDragAndDropActive()
        && getHeight() > 0)
    {
        // In a cell 30 pixels high, y = 9 gives 0.30 and so above (1), y = 15 gives 0.50 and so
        // onto (0), and y = 20 gives 0.67 and so below (2).
        const auto ratio = (double) position.y / (double) getHeight();
        newPosition = ratio < 0.33 ? 1 : ratio > 0.66 ? 2 : 0;
    }
    changeAndRepaint (dropPosition, newPosition);
}

void ScrollableListCell::stopListAutoScroll()
{
    if (auto* list = findParentScrollableListCtrl())
        list->stopAutoScroll();
}

//==============================================================================
void ScrollableListCell::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    setHovered (true);
    if (auto* list = findParentScrollableListCtrl())
        list->cellMouseEnter (this);
}

void ScrollableListCell::mouseExit (const juce::MouseEvent&)
{
    // Not tied to the enabled state, unlike mouseEnter, so a cell disabled while under the mouse
    // still loses its hover look.
    setHovered (false);
    if (auto* list = findParentScrollableListCtrl())
        list->cellMouseExit (this);
}

void ScrollableListCell::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || ! isFilled())
        return;

    const auto actionClick = isInActionArea (e.getPosition());
    // The second press of a double-click sends the activate event in place of another left-down,
    // so a listener sees left-down first and then activate.
    if (e.mods.isRightButtonDown())
        sendCellEvent (rightDownEvent, actionClick);
    else
        sendCellEvent (e.getNumberOfClicks() > 1 ? activateEvent : leftDownEvent, actionClick);
    // Repeats mouseDrag every 250 ms while the button is held, even if the mouse rests. The list
    // thus keeps getting cellDragMove, and a changed shift or ctrl key shows in the cursor.
    // mouseUp ends the repeat.
    beginDragAutoRepeat (250);
}

void ScrollableListCell::mouseDrag (const juce::MouseEvent& e)
{
    auto* list = findParentScrollableListCtrl();
    if (! isEnabled() || e.mods.isRightButtonDown() || ! item.dragDropEnabled || ! e.mouseWasDraggedSinceMouseDown()
        || ! isFilled() || list == nullptr || juce::DragAndDropContainer::findParentDragContainerFor (this) == nullptr)
        return;
    // Positions outside the list neither start a drag nor reach cellDragMove.
    if (! list->getLocalBounds().contains (e.getEventRelativeTo (list).getPosition()))
        return;

    // The list starts the drag once per gesture. If it declines, the flag stays false and the next
    // drag event asks again.
    if (! dragging)
    {
        dragging = list->startDragging();
        if (! dragging)
            return;
    }

    list->cellDragMove (this, e.getPosition(), e.mods.isCtrlDown());

    // The cursor image is rendered only when the kind changes, since this runs on each drag event.
    // The kind is remembered even if the list has no image for it, in which case the previous
    // cursor stays.
    const auto kind = getDropKind();
    if (kind != lastDropKind)
    {
        if (auto* image = list->getDropCursorImage (kind))
            setMouseCursor (cursorFrom (*image));
        lastDropKind = kind;
    }
}

void ScrollableListCell::mouseUp (const juce::MouseEvent& e)
{
    // A press that became a drag ends without an up event. Resetting the last kind together with
    // the cursor lets the next drag set its cursor again, even for the same kind.
    if (dragging)
    {
        dragging = false;
        lastDropKind = 0;
        stopListAutoScroll();
        setMouseCursor (juce::MouseCursor::NormalCursor);
        repaint();
    }
    else if (hasKeyboardFocus (false) && isEnabled() && isFilled())
    {
        // Up events need the keyboard focus on this very cell. The release that ends a
        // double-click has a click count of 2 and sends no left-up.
        if (e.mods.isRightButtonDown())
            sendCellEvent (rightUpEvent, isInActionArea (e.getPosition()));
        else if (e.getNumberOfClicks() == 1)
            sendCellEvent (leftUpEvent, isInActionArea (e.getPosition()));
    }
    beginDragAutoRepeat (0);
}

bool ScrollableListCell::keyPressed (const juce::KeyPress& key)
{
    if (auto* list = findParentScrollableListCtrl())
    {
        const auto mods = key.getModifiers();
        if (key.getKeyCode() == juce::KeyPress::tabKey && ! mods.isCtrlDown() && ! mods.isAltDown())
        {
            // Tab leaves the list rather than walking through its cells.
            list->moveKeyboardFocusToSibling (! mods.isShiftDown());
            return true;
        }
        // The list sees the key before the cell does, so Return activates the cell only if the
        // list leaves it unused.
        if (list->keyPressed (key))
            return true;
    }

    if (key.getKeyCode() == juce::KeyPress::returnKey && isFilled())
    {
        sendCellEvent (activateEvent, false);
        return true;
    }
    return false;
}

void ScrollableListCell::updateFocusHover()
{
    // Passing true also counts focus held by a child component, so the hover look stays when focus
    // moves from the cell into a child.
    setHovered (hasKeyboardFocus (true));
}

void ScrollableListCell::focusGained (FocusChangeType) { updateFocusHover(); }
void ScrollableListCell::focusLost (FocusChangeType) { updateFocusHover(); }

//==============================================================================
bool ScrollableListCell::isInterestedInDragSource (const SourceDetails& details)
{
    auto* list = findParentScrollableListCtrl();
    // A cell is no target for its own drag.
    if (! item.dragDropEnabled || ! isEnabled() || details.sourceComponent.get() == this || list == nullptr)
        return false;

    const auto description = details.description.toString();
    // The list's own description is accepted only from another list cell; a foreign description
    // must match one of the accepted ones, including letter case.
    if (description == list->getDragDescription())
        return sourceCell (details) != nullptr;

    juce::StringArray accepted;
    list->getAcceptedDragDescriptions (accepted);
    return accepted.contains (description, false);
}

void ScrollableListCell::itemDragEnter (const SourceDetails& details)
{
    setDropHighlight (true);
    updateDropPosition (details.localPosition.toInt());
}

void ScrollableListCell::itemDragMove (const SourceDetails& details)
{
    setDropHighlight (true);
    updateDropPosition (details.localPosition.toInt());

    // A drag from a list cell covers that list's whole selection: with three cells selected the
    // list is asked to highlight a range of 3. Other sources count as one.
    int count = 1;
    if (auto* source = sourceCell (details))
        if (auto* sourceList = source->findParentScrollableListCtrl())
            count = sourceList->getNumSelectedCells();

    if (auto* list = findParentScrollableListCtrl())
    {
        list->highlightDropRange (this, count, true);
        list->cellDragMove (this, details.localPosition.toInt(), juce::ModifierKeys::getCurrentModifiers().isCtrlDown());
    }
}

void ScrollableListCell::itemDragExit (const SourceDetails& details)
{
    setDropHighlight (false);
    updateDropPosition (details.localPosition.toInt());
    if (auto* list = findParentScrollableListCtrl())
    {
        // The count of 0 with false withdraws the range highlighted by the moves.
        list->highlightDropRange (this, 0, false);
        list->stopAutoScroll();
    }
}

void ScrollableListCell::itemDropped (const SourceDetails& details)
{
    // The kind is taken before the list handles the drop, because the user may release shift or
    // ctrl meanwhile.
    const auto kind = getDropKind();
    stopListAutoScroll();

    // The list owns its cells and may delete this one while handling the drop. The safe pointer
    // then turns null, and no member may be touched afterwards.
    juce::Component::SafePointer<ScrollableListCell> self (this);
    if (auto* source = details.sourceComponent.get())
        if (auto* list = findParentScrollableListCtrl())
            list->itemDropped (this, source, kind, dropPosition);

    if (self == nullptr)
        return;
    setDropHighlight (false);
    updateDropPosition (details.localPosition.toInt());
}

//==============================================================================
bool ScrollableListCell::isInterestedInFileDrag (const juce::StringArray& files)
{
    return acceptsFiles && isEnabled() && isFilled() && ! files.isEmpty();
}

void ScrollableListCell::fileDragEnter (const juce::StringArray&, int, int)
{
    if (acceptsFiles)
        setDropHighlight (true);
}

void ScrollableListCell::fileDragMove (const juce::StringArray& files, int x, int y)
{
    if (! acceptsFiles)
        return;
    setDropHighlight (true);
    if (auto* list = findParentScrollableListCtrl())
    {
        // The range counts one per file, so four files ask for a range of 4. File drags leave the
        // drop position as it is.
        list->highlightDropRange (this, files.size(), true);
        list->cellDragMove (this, { x, y }, juce::ModifierKeys::getCurrentModifiers().isCtrlDown());
    }
}

void ScrollableListCell::fileDragExit (const juce::StringArray&)
{
    if (! acceptsFiles)
        return;
    setDropHighlight (false);
    if (auto* list = findParentScrollableListCtrl())
    {
        list->highlightDropRange (this, 0, false);
        list->stopAutoScroll();
    }
}

void ScrollableListCell::filesDropped (const juce::StringArray& files, int, int)
{
    // Highlight and auto-scroll are cleared before the test, so they also end when the files are
    // not taken.
    setDropHighlight (false);
    stopListAutoScroll();
    if (acceptsFiles && ! files.isEmpty())
    {
        // The paths go to the owner as the desktop gave them; the owner
        // checks existence, type and size before it uses a file.
        droppedFiles = files;
        // Sent after the files are stored, so that a listener finds them through getDroppedFiles.
        // They stay until the next drop replaces them.
        sendCellEvent (filesDroppedEvent, false);
    }
}

//==============================================================================
bool ScrollableListCell::startRename()
{
    // Refusing while the editor is open keeps a second call from overwriting what the user is
    // typing.
    if (! item.renamable || isRenameEditorOpen())
        return false;

    auto& editor = getRenameEditor();
    // Without notification, filling in the old name is not mistaken for an accepted rename.
    editor.setText (item.subText, juce::dontSendNotification);
    editor.showEditor();
    repaint();
    return true;
}

void ScrollableListCell::labelTextChanged (juce::Label* label)
{
    if (label != renameEditor.get())
        return;

    const auto name = label->getText();
    // The comparison ignores letter case: with "Report" reserved, "REPORT" is refused too. The
    // sub-text is left unchanged then.
    if (reservedNames.contains (name, true))
    {
        platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, "Warning",
                                                  "This name is reserved.\nPlease enter a different name.");
        label->setText (name, juce::dontSendNotification);
        label->showEditor();
    }
    else
    {
        item.subText = name;
        // The old widths must be dropped before the list is asked for a new column layout, or it
        // would work with those of the previous name.
        invalidateMeasure();
        sendCellEvent (renamedEvent, false);
        if (auto* list = findParentScrollableListCtrl())
            list->requestColumnLayout (this);
    }
    repaint();
}

//==============================================================================
void ScrollableListCell::performPressAction()
{
    auto* list = findParentScrollableListCtrl();
    // The position is checked against the list's present size, as the index below is valid only
    // inside its grid.
    if (list == nullptr || ! isFilled() || ! isEnabled() || row >= list->getRows() || column >= list->getColumns())
        return;

    // Cells are numbered down the columns: with 10 rows, row 3 of column 2 is 3 + 10 * 2 = 23.
    list->setCellSelected (row + list->getRows() * column, true, true, true);
    // Goes through keyPressed, so the list can claim this Return as it can a typed one.
    keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
}

juce::String ScrollableListCell::getAccessibleTitle() const
{
    // The outer trim removes the joining space when either text is empty. Text "Budget", no
    // sub-text, badge "3 new" and sub-item "12 KB" give "Budget, 3 new, 12 KB".
    auto title = (item.text.trim() + " " + item.subText.trim()).trim();
    if (item.badge.shown)
    {
        // The badge's accessible text wins over its visible text, which may be too terse when
        // spoken.
        const auto badge = (item.badge.accessibleText.isNotEmpty() ? item.badge.accessibleText : item.badge.text).trim();
        if (badge.isNotEmpty())
            title << ", " << badge;
    }
    for (const auto& subItem : item.subItems)
        if (subItem.text.trim().isNotEmpty())
            title << ", " << subItem.text.trim();
    return title;
}

namespace
{
// Presents the cell to screen readers as a list item. Title, help and state are read from the cell
// on each request, so no copy can go stale. The component owns its handler, which keeps the cell
// reference valid.
class ScrollableListCellAccessibilityHandler final : public juce::AccessibilityHandler
{
public:
    explicit ScrollableListCellAccessibilityHandler (ScrollableListCell& c)
        : juce::AccessibilityHandler (c, juce::AccessibilityRole::listItem,
                                      juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press,
                                                                              [&c] { c.performPressAction(); })),
          cell (c)
    {
    }

    juce::String getTitle() const override { return cell.getAccessibleTitle(); }
    juce::String getHelp() const override { return cell.getItemRef().tooltip; }

    juce::AccessibleState getCurrentState() const override
    {
        // Empty grid positions are hidden from screen readers.
        if (! cell.isFilled())
            return juce::AccessibleState().withIgnored();

        // The offscreen state keeps cells reachable that are scrolled out of view.
        auto state = juce::AccessibleState().withFocusable().withAccessibleOffscreen();
        // Focus is not reported while another modal component blocks the cell, as keys would not
        // reach it.
        if (hasFocus (false) && ! cell.isCurrentlyBlockedByAnotherModalComponent())
            state = state.withFocused();
        auto* list = cell.findParentScrollableListCtrl();
        state = list != nullptr && list->isMultipleSelection() ? state.withMultiSelectable() : state.withSelectable();
        return cell.isSelected() ? state.withSelected() : state;
    }

private:
    ScrollableListCell& cell;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> ScrollableListCell::createAccessibilityHandler()
{
    return std::make_unique<ScrollableListCellAccessibilityHandler> (*this);
}
