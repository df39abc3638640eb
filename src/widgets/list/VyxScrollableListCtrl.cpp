/*
 * Builds a scrolling grid of cells from item records, sizes it to the widest content and paints
 * dividers, group outlines and an empty-list message. setItems deletes the old cells, then
 * buildCells measures the items, fixes a common cell size, computes the grid and fills it column
 * by column. Later width changes go through measureCells, combine and layoutCellParts, for the
 * whole list or per column. Style setters store values and pass them on or repaint, while cell
 * size, layout mode and badge width enter the layout when cells are built, so they belong before
 * setItems.
 */
#include "widgets/list/VyxScrollableListCtrl.h"

#include "widgets/list/ListFonts.h"

using listfonts::atHeight;
using listfonts::isUnset;
using listfonts::orFallback;

namespace
{
// Rounds up for counts of 0 or more: 7 items in rows of 3 need 3 rows, 6 need 2. A divisor of 0 or
// less gives 0 instead of dividing by zero.
int ceilDiv (int n, int d) noexcept { return d > 0 ? n / d + (n % d != 0 ? 1 : 0) : 0; }

const juce::String keywordTrailers (".,;:!?");
} // namespace

//==============================================================================
VyxScrollableListCtrl::ScrollableListArea::ScrollableListArea() = default;

// Runs after the cells have painted, so what the callback draws lies on top of them and scrolls
// with them.
void VyxScrollableListCtrl::ScrollableListArea::paintOverChildren (juce::Graphics& g)
{
    if (overlay)
        overlay (g);
}

std::unique_ptr<juce::AccessibilityHandler> VyxScrollableListCtrl::ScrollableListArea::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}

// Runs from the message loop after requestColumnLayout. The columns are laid out first because
// that moves the cells, and the scroll needs their final position.
void VyxScrollableListCtrl::ColumnLayoutUpdater::handleAsyncUpdate()
{
    list.layoutColumnsIndividually();
    if (auto* cell = list.getCell (list.pendingScrollIndex))
        list.scrollCellIntoView (cell);
    list.pendingScrollIndex = -1;
}

//==============================================================================
VyxScrollableListCtrl::VyxScrollableListCtrl (int x, int y, int width, int height)
    : renameOutlineColour (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::Label::outlineColourId)),
      designWidth (width),
      designHeight (height)
{
    setBounds (x, y, width, height);
    setUnscaledBounds (x, y, width, height);

    viewport.setBounds (0, 0, width, height);
    // The area is a member, so the viewport must not delete it: hence false.
    viewport.setViewedComponent (&area, false);
    area.overlay = [this] (juce::Graphics& g) { paintOverCells (g); };
    addAndMakeVisible (viewport);

    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    viewport.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    viewport.setWantsKeyboardFocus (false);
    viewport.setMouseClickGrabsKeyboardFocus (false);
    viewport.getVerticalScrollBar().setWantsKeyboardFocus (false);
    viewport.getHorizontalScrollBar().setWantsKeyboardFocus (false);
}

VyxScrollableListCtrl::~VyxScrollableListCtrl()
{
    columnLayoutUpdater.cancelPendingUpdate();
    autoScrollTimer.stopTimer();
    // With the depth at 0, deleteAllCells deletes the cells at once; otherwise it would retire
    // them and trigger an update on a list that is going away.
    cellCallbackDepth = 0;
    deleteAllCells();
    retiredCells.clear (true);
}

//==============================================================================
void VyxScrollableListCtrl::setItems (const juce::Array<const SLC_ITEM*>& items)
{
    deleteAllCells();
    // The anchor index referred to the cells just deleted and could lie past the end of the new
    // list.
    anchorIndex = 0;
    selectionChangedOnMouseDown = false;
    buildCells (items);
    viewport.setViewPosition (0, 0);
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

// Passes plain pointers on, so the array keeps its items. A null entry keeps its place and becomes
// a blank cell.
void VyxScrollableListCtrl::setItems (const juce::OwnedArray<SLC_ITEM>& items)
{
    juce::Array<const SLC_ITEM*> pointers;
    pointers.ensureStorageAllocated (items.size());
    for (auto* item : items)
        pointers.add (item);
    setItems (pointers);
}

void VyxScrollableListCtrl::deleteAllCells()
{
    // The cells leave the member array first, so that anything called back by the focus changes
    // below finds an empty list rather than cells about to go.
    juce::OwnedArray<ScrollableListCell> old;
    old.swapWith (cells);

    auto focusInArea = [this] {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && (focused == &area || area.isParentOf (focused));
    };
    if (focusInArea())
    {
        // Moves the focus out of the area before its cells go, first to the list. If it is still
        // inside afterwards, it is given up altogether.
        grabKeyboardFocus();
        if (focusInArea())
            juce::Component::getCurrentlyFocusedComponent()->giveAwayKeyboardFocus();
    }

    // The area holds nothing but cells; taking them off from the end keeps
    // this linear however long the list is.
    area.removeAllChildren();
    if (cellCallbackDepth > 0)
    {
        // One of them is still calling the list: delete them afterwards.
        while (! old.isEmpty())
        {
            // A retired cell lives on for a while, so its listener goes now and its changes no
            // longer reach the list.
            auto* cell = retiredCells.add (old.removeAndReturn (old.size() - 1));
            cell->removeChangeListener (this);
        }
        retiredCellReaper.triggerAsyncUpdate();
        return;
    }
    old.clear (true);
}

int VyxScrollableListCtrl::getNumFilledCells() const
{
    int n = 0;
    for (auto* cell : cells)
        n += cell->isFilled() ? 1 : 0;
    return n;
}

int VyxScrollableListCtrl::indexOfCell (const ScrollableListCell* cell) const
{
    return cell != nullptr ? getCellIndex (cell->getRow(), cell->getColumn()) : -1;
}

// Cells are stored column by column, so with 5 rows the cell at row 2, column 1 has index 2 + 5 *
// 1 = 7. A position outside the current grid gives -1.
int VyxScrollableListCtrl::getCellIndex (int row, int column) const noexcept
{
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return -1;
    return row + rows * column;
}

int VyxScrollableListCtrl::getNumFittingRows() const noexcept
{
    return baseCellHeight > 0 ? designHeight / baseCellHeight : 0;
}

//==============================================================================
VyxScrollableListCtrl::SubTextFont VyxScrollableListCtrl::getSubTextFont() const
{
    if (useSecondaryFont)
        return { atHeight (secondaryFont, secondaryHeight), secondaryColour, secondaryColour2 };
    return { atHeight (cellFonts[0], cellFontHeight), subTextColour, selectedSubTextColour };
}

int VyxScrollableListCtrl::Widths::sum() const
{
    int total = 0;
    for (auto w : subColumns)
        total += w;
    return total;
}

// Takes the widest text, sub-text and n-th sub column over all the measures. The item with the
// most sub-items decides how many columns there are; a minimum width for a column beyond that is
// ignored. The gap is added last: a column measured at 30 with a minimum of 40 and a gap of 8
// takes 48.
VyxScrollableListCtrl::Widths VyxScrollableListCtrl::combine (const std::vector<const ScrollableListCell::Measure*>& measures) const
{
    Widths w;
    for (const auto* m : measures)
    {
        w.text = juce::jmax (w.text, m->text);
        w.subText = juce::jmax (w.subText, m->subText);
        if (w.subColumns.size() < m->subItems.size())
            w.subColumns.resize (m->subItems.size(), 0);
        for (size_t k = 0; k < m->subItems.size(); ++k)
            w.subColumns[k] = juce::jmax (w.subColumns[k], m->subItems[k]);
    }

    for (size_t k = 0; k < w.subColumns.size(); ++k)
    {
        if ((int) k < subColumnMinWidths.size())
            w.subColumns[k] = juce::jmax (w.subColumns[k], subColumnMinWidths.getUnchecked ((int) k));
        w.subColumns[k] += subColumnGap;
    }
    return w;
}

VyxScrollableListCtrl::Widths VyxScrollableListCtrl::measureCells (int first, int end)
{
    std::vector<const ScrollableListCell::Measure*> measures;
    measures.reserve ((size_t) juce::jmax (0, end - first));
    for (int i = first; i < end; ++i)
        measures.push_back (&cells.getUnchecked (i)->getMeasure());
    return combine (measures);
}

// The fixed parts are added outside the maximum, so baseCellWidth is a minimum for the texts
// alone. With margin 4, badge 20, padding 6 and a base of 100, contents of 130 give 160 and
// contents of 50 give 130.
int VyxScrollableListCtrl::widthFor (const Widths& widths) const
{
    return leftMargin + activeBadgeWidth + cellRightPadding
           + juce::jmax (baseCellWidth, widths.text + widths.subText + widths.sum());
}

// Works in a fixed order: measure the items, derive common widths and height, compute the grid,
// then create the cells. The old cells must be gone, as new ones are appended. It makes rows *
// columns cells, so 10 items in 3 columns give 4 rows and 12 cells, the last 2 blank.
void VyxScrollableListCtrl::buildCells (const juce::Array<const SLC_ITEM*>& items)
{
    const auto subFont = getSubTextFont();

    bool hasBadge = false, hasSubItems = false;
    for (const auto* item : items)
        if (item != nullptr)
        {
            hasBadge = hasBadge || item->badge.shown;
            hasSubItems = hasSubItems || ! item->subItems.empty();
        }

    // Room for badges is taken by every cell or by none: one item showing a badge shifts the text
    // of the whole list, which keeps the texts aligned.
    activeBadgeWidth = hasBadge ? badgeAreaWidth : 0;
    cellWidth = baseCellWidth;
    cellHeight = baseCellHeight;

    // Tall text can only raise the height: a base of 22 with a font height of 24 becomes 24. The
    // sub-item font counts only if an item has sub-items.
    auto tallest = juce::jmax (textHeight, cellFontHeight);
    if (hasSubItems && subFont.font.getHeight() > tallest)
        tallest = subFont.font.getHeight();
    if ((float) cellHeight < tallest)
        cellHeight = juce::roundToInt (tallest);
    // A cell of no height would leave the grid undefined.
    cellHeight = juce::jmax (1, cellHeight);

    // Every text is measured here, once; the cells keep what was measured.
    const auto textFontAt = atHeight (textFont, textHeight);
    const auto plainFontAt = atHeight (cellFonts[0], cellFontHeight);
    const listfonts::TextMeasurer textMeasurer (textFontAt), plainMeasurer (plainFontAt);
    std::vector<ScrollableListCell::Measure> measures;
    measures.reserve ((size_t) items.size());
    // A null item is measured as an empty one so that measures[i] still belongs to items[i].
    for (const auto* item : items)
        measures.push_back (ScrollableListCell::measureItem (item != nullptr ? *item : SLC_ITEM(), textMeasurer, plainMeasurer,
                                                             subFont.font, cellHeight));

    std::vector<const ScrollableListCell::Measure*> all;
    all.reserve (measures.size());
    for (const auto& m : measures)
        all.push_back (&m);
    // The pointers refer into measures, so this must come before the loop below moves those
    // measures into the cells.
    const auto widths = combine (all);

    cellWidth = widthFor (widths);
    if (isStretchedSingleColumn())
        cellWidth = juce::jmax (cellWidth, getAvailableViewWidth());

    computeGrid (cellWidth, cellHeight, items.size());

    // Cells join a hidden area, so that thousands of them cost one repaint.
    const auto areaWasVisible = area.isVisible();
    area.setVisible (false);

    const auto subColour2 = orFallback (subFont.colour2, subFont.colour);
    const auto scale = getScaleFactor();
    cells.ensureStorageAllocated (rows * columns);

    int i = 0;
    for (int c = 0; c < columns; ++c)
    {
        for (int r = 0; r < rows; ++r, ++i)
        {
            auto* cell = cells.add (new ScrollableListCell (r, c));
            cell->setBounds (c * cellWidth, r * cellHeight + 1, cellWidth, cellHeight);
            cell->addChangeListener (this);
            // Drawn through the list's own transform, never scaled twice.
            cell->setScaleFactor (scale, false);
            cell->setTextFont (&textFont, textHeight, textColour, selectedTextColour);
            cell->setCellFonts (&cellFonts[0], &cellFonts[1], &cellFonts[2], &cellFonts[3], cellFontHeight, subTextColour,
                                selectedSubTextColour, subTextColour3);
            cell->setSubItemFont (&subFont.font, subFont.font.getHeight(), subFont.colour, subColour2);
            cell->setCellColours (cellColour1, cellColour2, cellColour3);
            cell->setRenameOutlineColour (renameOutlineColour);
            for (const auto& [id, colour] : renameEditorColours)
                cell->setRenameEditorColour (id, colour);
            cell->setUnderlineCurrent (underlineCurrentItem);
            cell->setVisible (true);

            if (i < items.size() && items.getUnchecked (i) != nullptr)
            {
                const auto& item = *items.getUnchecked (i);
                cell->setItem (&item);
                cell->setTooltip (item.tooltip);
                if (item.icon != nullptr)
                    cell->setImage (item.icon, item.iconGap < 0 ? leftMargin : item.iconGap, item.iconWidth);
                else if (defaultCellIcon != nullptr)
                    cell->setImage (defaultCellIcon, leftMargin, -1);
                cell->adoptMeasure (std::move (measures[(size_t) i]));
                layoutCellParts (*cell, widths.text, widths.subColumns, -1);
                cell->setRenameNameOnly (renameNameOnly);
                // Comes after the list-wide colours set above, which it replaces for this cell.
                if (item.subTextColourOverride)
                    cell->setSubTextColour (item.overrideSubTextColour);
            }
            else
            {
                layoutCellParts (*cell, widths.text, widths.subColumns, -1);
                cell->setRenameNameOnly (renameNameOnly);
            }

            // Added once set up, so that nothing above repaints through the area.
            area.addChildComponent (cell);
        }
    }

    if (usesColumnWidths())
        layoutColumnsIndividually();
    area.setVisible (areaWasVisible);
}

// Mode 0 fills the height of the view, mode 1 fixes the columns, mode 2 fixes the rows, and
// another mode gives an empty grid. In mode 0 a view 200 high with an 18 pixel scroll bar and
// cells of 20 has 182 / 20 = 9 rows, so 25 items take 3 columns. At least one row is kept there,
// even in a view lower than a cell.
void VyxScrollableListCtrl::computeGrid (int width, int height, int count)
{
    height = juce::jmax (1, height);

    switch (layoutMode)
    {
        case 0:
            rows = juce::jmax (1, juce::jmax (0, viewport.getHeight() - viewport.getScrollBarThickness()) / height);
            columns = ceilDiv (count, rows);
            break;
        case 1:
            rows = ceilDiv (count, layoutCount);
            columns = layoutCount;
            break;
        case 2:
            rows = layoutCount;
            columns = ceilDiv (count, layoutCount);
            break;
        default:
            rows = columns = 0;
            break;
    }

    area.setBounds (0, 0, width * columns, height * rows);
    viewport.getVerticalScrollBar().setWantsKeyboardFocus (false);
    viewport.getHorizontalScrollBar().setWantsKeyboardFocus (false);
}

// Divides a cell from left to right into action, badge, text, sub-text and sub columns; a negative
// width stands for the common cellWidth. The sub-text takes what is left, which pushes the sub
// columns to the right. With a width of 200, margin 4, no badge, text 60, padding 6 and one sub
// column of 48, the sub-text starts at 64 and gets 200 - 6 - 64 - 48 = 82 pixels.
void VyxScrollableListCtrl::layoutCellParts (ScrollableListCell& cell, int textWidth, const std::vector<int>& subColumnWidths,
                                             int width)
{
    const auto w = width < 0 ? cellWidth : width;
    const auto h = cellHeight;

    const juce::Rectangle<int> action (0, 0, leftMargin, h);
    const auto badge = activeBadgeWidth > 0 ? juce::Rectangle<int> (leftMargin, 0, activeBadgeWidth, h) : juce::Rectangle<int>();
    auto x = leftMargin + activeBadgeWidth;
    const juce::Rectangle<int> text (x, 0, textWidth, h);
    x += textWidth;

    int sum = 0;
    for (auto sw : subColumnWidths)
        sum += sw;
    const auto subWidth = juce::jmax (0, w - cellRightPadding - x - sum);
    const juce::Rectangle<int> subText (x, 0, subWidth, h);
    x += subWidth;

    std::vector<juce::Rectangle<int>> subColumns;
    subColumns.reserve (subColumnWidths.size());
    for (auto sw : subColumnWidths)
    {
        // The widths from combine include the gap, so it is taken off again here: 48 with a gap of
        // 8 leaves a rectangle of 40 that starts 8 pixels in.
        subColumns.emplace_back (x + subColumnGap, 0, juce::jmax (0, sw - subColumnGap), h);
        x += sw;
    }

    cell.setPartRects (action, text, subText, std::move (subColumns));
    cell.setBadgeRect (badge);
}

// Callers set cellWidth to the same width first, because layoutCellParts reads it through the -1.
// Positions are left alone, so layoutCells has to follow.
void VyxScrollableListCtrl::resizeAllCells (int width)
{
    const auto widths = measureCells (0, cells.size());
    for (auto* cell : cells)
    {
        cell->setSize (width, cell->getHeight());
        layoutCellParts (*cell, widths.text, widths.subColumns, -1);
    }
}

void VyxScrollableListCtrl::updateUniformCellWidth()
{
    auto width = widthFor (measureCells (0, cells.size()));
    if (isStretchedSingleColumn())
        width = juce::jmax (width, getAvailableViewWidth());
    cellWidth = width;
    resizeAllCells (width);
    layoutCells();
}

// Runs on each resize, so it stops early when the width is unchanged. A view 300 wide with an 18
// pixel scroll bar offers 282; content needing 350 keeps 350 and scrolls sideways.
void VyxScrollableListCtrl::updateStretchedWidth()
{
    if (! isStretchedSingleColumn())
        return;

    const auto width = juce::jmax (widthFor (measureCells (0, cells.size())), getAvailableViewWidth());
    if (width == cellWidth)
        return;

    cellWidth = width;
    resizeAllCells (width);
    layoutCells();
}

// Gives each column the width of its own widest content. Because cells are stored column by
// column, each run of rows cells is one column; the last may be shorter. cellWidth keeps the
// common value, so the column's width is passed on explicitly. Columns of 120 and 80 start at 0
// and 120 and make the area 200 wide.
void VyxScrollableListCtrl::layoutColumnsIndividually()
{
    // With rows at 0 the loop below would never advance.
    if (! usesColumnWidths() || cells.isEmpty() || rows <= 0)
        return;

    int x = 0;
    for (int n = 0; n < cells.size(); n += rows)
    {
        const auto end = juce::jmin (n + rows, cells.size());
        const auto widths = measureCells (n, end);
        const auto w = widthFor (widths);
        for (int j = n; j < end; ++j)
        {
            auto* cell = cells.getUnchecked (j);
            cell->setBounds (x, cellHeight * (j - n) + 1, w, cellHeight);
            layoutCellParts (*cell, widths.text, widths.subColumns, w);
        }
        x += w;
    }

    area.setSize (x, area.getHeight());
    area.repaint();
}

// Places the existing cells anew, creating and deleting none. The grid is computed from the number
// of cells, blank ones included, and both loops stop at the last cell, since rows * columns can be
// larger.
void VyxScrollableListCtrl::layoutCells()
{
    computeGrid (cellWidth, cellHeight, cells.size());

    int i = 0;
    for (int c = 0; c < columns && i < cells.size(); ++c)
        for (int r = 0; r < rows && i < cells.size(); ++r, ++i)
        {
            auto* cell = cells.getUnchecked (i);
            cell->setRowColumn (r, c);
            cell->setTopLeftPosition (c * cellWidth, r * cellHeight + 1);
        }

    if (usesColumnWidths())
        layoutColumnsIndividually();
}

bool VyxScrollableListCtrl::isStretchedSingleColumn() const noexcept
{
    return stretchSingleColumn && layoutMode == 1 && layoutCount == 1;
}

// Stretching wins over individual widths: a single stretched column is sized to the view, not just
// to its content.
bool VyxScrollableListCtrl::usesColumnWidths() const noexcept
{
    return individualColumnWidths && ! isStretchedSingleColumn();
}

// Leaves room for the vertical scroll bar whether or not it is showing, so that its appearing does
// not change the width.
int VyxScrollableListCtrl::getAvailableViewWidth() const
{
    return juce::jmax (0, viewport.getWidth() - viewport.getScrollBarThickness());
}

// Puts the layout off to the message loop, so several requests in a row cost one layout, and the
// last one decides which cell is scrolled to. An index is kept rather than the pointer, as the
// cell may be deleted before the update runs.
void VyxScrollableListCtrl::requestColumnLayout (const ScrollableListCell* cell)
{
    if (! usesColumnWidths())
        return;
    pendingScrollIndex = indexOfCell (cell);
    columnLayoutUpdater.triggerAsyncUpdate();
}

void VyxScrollableListCtrl::scrollCellIntoView (const ScrollableListCell* cell)
{
    if (cell == nullptr || cell->getParentComponent() != &area)
        return;

    // Works on one axis: origin is the area's offset in the view, and the result is the new
    // offset. With 100 visible, a cell of 20 at 150 and an origin of -30 ends at 140, 40 too far,
    // so the origin becomes -70 and the cell ends at 100. A cell longer than the view is aligned
    // at its start.
    auto axis = [] (int position, int origin, int size, int visible) {
        const auto d = position + origin;
        if (d < 0)
            return -position;
        if (d + size > visible)
        {
            const auto overflow = d + size - visible;
            return d < overflow ? -position : origin - overflow;
        }
        return origin;
    };

    const auto b = cell->getBounds();
    const auto ax = area.getX(), ay = area.getY();
    const auto nx = axis (b.getX(), ax, b.getWidth(), viewport.getViewWidth());
    const auto ny = axis (b.getY(), ay, b.getHeight(), viewport.getViewHeight());
    if (nx != ax || ny != ay)
        viewport.setViewPosition (-nx, -ny);
}

void VyxScrollableListCtrl::setViewPosition (juce::Point<int> position)
{
    viewport.setViewPosition (position);
}

juce::Point<int> VyxScrollableListCtrl::getViewPosition() const
{
    return viewport.getViewPosition();
}

void VyxScrollableListCtrl::setScrollBarThickness()
{
    viewport.setScrollBarThickness (18);
}

void VyxScrollableListCtrl::setCellSize (int width, int height)
{
    baseCellWidth = width;
    baseCellHeight = height;
}

// The count is the number of columns in mode 1 and of rows in mode 2; mode 0 does not use it.
// Keeping it at 1 or more gives ceilDiv a valid divisor.
void VyxScrollableListCtrl::setLayoutMode (int mode, int count)
{
    layoutMode = mode;
    layoutCount = count <= 0 ? 1 : count;
}

void VyxScrollableListCtrl::setStretchSingleColumn (bool stretch)
{
    if (stretchSingleColumn == stretch)
        return;
    stretchSingleColumn = stretch;
    updateStretchedWidth();
}

void VyxScrollableListCtrl::setAutoColumnWidths (bool individual)
{
    if (individualColumnWidths == individual)
        return;
    individualColumnWidths = individual;
    if (cells.isEmpty())
        return;

    if (usesColumnWidths())
    {
        layoutColumnsIndividually();
    }
    else
    {
        // A layout still pending would otherwise scroll to its cell even though the columns are
        // uniform again.
        columnLayoutUpdater.cancelPendingUpdate();
        pendingScrollIndex = -1;
        updateUniformCellWidth();
    }
}

void VyxScrollableListCtrl::setSubColumnWidths (const juce::Array<int>& minimumWidths)
{
    subColumnMinWidths = minimumWidths;
    subColumnGap = 8;
}

//==============================================================================
void VyxScrollableListCtrl::setTextFont (const juce::Font* font, float height, juce::Colour colour)
{
    // The list keeps its own copy, so the caller's font need not outlive the call, and the cells
    // get the address of that copy. Null selects the default font.
    textFont = font != nullptr ? *font : juce::Font();
    textHeight = height;
    textColour = selectedTextColour = colour;
    for (auto* cell : cells)
        cell->setTextFont (&textFont, textHeight, textColour, selectedTextColour);
}

void VyxScrollableListCtrl::setCellFonts (const juce::Font* plain, const juce::Font* emphasis, const juce::Font* alternate,
                                          const juce::Font* alternateEmphasis, float height, juce::Colour colour,
                                          juce::Colour selectedColour)
{
    const juce::Font* given[] = { plain, emphasis, alternate, alternateEmphasis };
    for (size_t k = 0; k < 4; ++k)
        cellFonts[k] = given[k] != nullptr ? *given[k] : juce::Font();
    cellFontHeight = height;
    subTextColour = subTextColour3 = colour;
    selectedSubTextColour = orFallback (selectedColour, colour);
    for (auto* cell : cells)
        cell->setCellFonts (&cellFonts[0], &cellFonts[1], &cellFonts[2], &cellFonts[3], cellFontHeight, subTextColour,
                            selectedSubTextColour, subTextColour3);
}

void VyxScrollableListCtrl::setSecondaryTextFont (const juce::Font& font, float height, juce::Colour colour)
{
    useSecondaryFont = true;
    secondaryFont = font;
    secondaryHeight = height;
    secondaryColour = secondaryColour2 = colour;
    for (auto* cell : cells)
        cell->setSubItemFont (&secondaryFont, secondaryHeight, secondaryColour, secondaryColour2);
}

void VyxScrollableListCtrl::setSelectedTextColour (juce::Colour colour)
{
    selectedSubTextColour = orFallback (colour, subTextColour);
    for (auto* cell : cells)
        cell->setSelectedSubTextColour (selectedSubTextColour);
}

void VyxScrollableListCtrl::setCellColours (juce::Colour c1, juce::Colour c2, juce::Colour c3)
{
    cellColour1 = c1;
    cellColour2 = c2;
    cellColour3 = c3;
    for (auto* cell : cells)
        cell->setCellColours (c1, c2, c3);
}

// The area width reaches the layout with the next buildCells, which turns it into activeBadgeWidth
// if an item shows a badge.
void VyxScrollableListCtrl::setBadgeStyle (const juce::Font* font, float height, int areaWidth)
{
    badgeEnabled = font != nullptr && height > 0.0f;
    if (font != nullptr)
        badgeFont = *font;
    badgeHeight = height;
    badgeAreaWidth = juce::jmax (0, areaWidth);
}

void VyxScrollableListCtrl::setSelectionAccent (juce::Colour colour, int width)
{
    if (colour == selectionAccentColour && width == selectionAccentWidth)
        return;
    selectionAccentColour = colour;
    selectionAccentWidth = width;
    repaintCells (true);
}

void VyxScrollableListCtrl::setHoverOverlay (bool overlay)
{
    if (hoverOverlay == overlay)
        return;
    hoverOverlay = overlay;
    repaintCells (false);
}

void VyxScrollableListCtrl::setUnfocusedSelectionColour (juce::Colour colour)
{
    if (unfocusedSelectionColour == colour)
        return;
    unfocusedSelectionColour = colour;
    repaintCells (true);
}

void VyxScrollableListCtrl::trackKeyboardFocus()
{
    if (focusTracking)
        return;
    focusTracking = true;
    // The focus may already be inside, with no focus event to come, so the state is read now.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    focusInside = focused != nullptr && (focused == this || isParentOf (focused));
    repaintCells (true);
}

void VyxScrollableListCtrl::setCellFillGeometry (int inset, float radius, int rightPadding)
{
    cellFillInset = juce::jmax (0, inset);
    cellFillRadius = radius > 0.0f ? radius : 0.0f;
    // widthFor and layoutCellParts use this padding, so it changes the layout the next time they
    // run; here the cells are only repainted.
    cellRightPadding = juce::jmax (0, rightPadding);
    repaintCells (false);
}

void VyxScrollableListCtrl::setBoldCurrentItem (bool bold)
{
    if (boldCurrentItem == bold)
        return;
    boldCurrentItem = bold;
    area.repaint();
}

// Keeps one entry per colour id, replacing the colour if the id is known. buildCells passes the
// entries to the cells it creates.
void VyxScrollableListCtrl::setRenameEditorColour (int colourId, juce::Colour colour)
{
    for (auto& [id, c] : renameEditorColours)
        if (id == colourId)
            c = colour;
    if (std::none_of (renameEditorColours.begin(), renameEditorColours.end(),
                      [colourId] (const auto& pair) { return pair.first == colourId; }))
        renameEditorColours.emplace_back (colourId, colour);
}

void VyxScrollableListCtrl::setColumnDivider (juce::Colour colour, int width)
{
    width = juce::jmax (1, width);
    if (colour == columnDividerColour && width == columnDividerWidth)
        return;
    columnDividerColour = colour;
    columnDividerWidth = width;
    area.repaint();
}

void VyxScrollableListCtrl::setGroupOutline (int size, juce::Colour colour, float radius)
{
    groupSize = juce::jmax (0, size);
    groupOutlineColour = colour;
    groupOutlineRadius = radius;
    area.repaint();
}

void VyxScrollableListCtrl::setDefaultCellIcon (const juce::Image& image)
{
    auto drawable = std::make_shared<juce::DrawableImage>();
    drawable->setImage (image);
    defaultCellIcon = std::move (drawable);
}

void VyxScrollableListCtrl::setDefaultCellIconDrawable (const juce::Drawable* drawable)
{
    // The copy lets the caller change or delete its drawable afterwards; null removes the default
    // icon.
    defaultCellIcon = drawable != nullptr ? std::shared_ptr<const juce::Drawable> (drawable->createCopy()) : nullptr;
}

void VyxScrollableListCtrl::setEmptyMessage (const juce::String& text, const juce::Font& font, juce::Colour colour,
                                             juce::Justification justification, juce::Rectangle<int> rect)
{
    emptyMessage = { text, font, colour, justification, rect };
    if (cells.isEmpty())
        repaint();
}

void VyxScrollableListCtrl::setEmptyMessageKeywords (const juce::StringArray& keywords, juce::Colour colour)
{
    emptyMessageKeywords = keywords;
    keywordColour = colour;
    repaint();
}

void VyxScrollableListCtrl::setFillBackground (bool fill, juce::Colour colour)
{
    fillBackground = fill;
    backgroundColour = colour;
    repaint();
}

void VyxScrollableListCtrl::repaintCells (bool selectedOnly)
{
    for (auto* cell : cells)
        if (! selectedOnly || cell->isSelected())
            cell->repaint();
}

juce::Colour VyxScrollableListCtrl::getSelectionColour (juce::Colour colour) const noexcept
{
    return focusTracking && ! isUnset (unfocusedSelectionColour) && ! focusInside ? unfocusedSelectionColour : colour;
}

//==============================================================================
void VyxScrollableListCtrl::paint (juce::Graphics& g)
{
    if (fillBackground)
        g.fillAll (backgroundColour);

    if (! cells.isEmpty() || emptyMessage.text.isEmpty())
        return;

    if (! emptyMessageKeywords.isEmpty())
    {
        paintEmptyMessageWithKeywords (g);
        return;
    }

    g.setFont (emptyMessage.font);
    g.setColour (emptyMessage.colour);
    g.drawFittedText (emptyMessage.text, emptyMessage.area, emptyMessage.justification, 100, 0.0f);
}

// Splits the message at spaces and joins it again with one coloured run per word. Matching is
// case-sensitive and word by word, so a keyword containing a space is not found. Punctuation at
// the end is left out of the comparison but takes the keyword's colour: "Play!" matches "Play".
void VyxScrollableListCtrl::paintEmptyMessageWithKeywords (juce::Graphics& g)
{
    juce::StringArray words;
    words.addTokens (emptyMessage.text, " ", {});

    juce::AttributedString text;
    for (int i = 0; i < words.size(); ++i)
    {
        if (i > 0)
            text.append (" ", emptyMessage.font, emptyMessage.colour);
        const auto& word = words.getReference (i);
        const auto isKeyword = emptyMessageKeywords.contains (word.trimCharactersAtEnd (keywordTrailers), false);
        text.append (word, emptyMessage.font, isKeyword ? keywordColour : emptyMessage.colour);
    }
    text.setJustification (emptyMessage.justification);

    juce::TextLayout layout;
    layout.createLayout (text, (float) emptyMessage.area.getWidth());
    layout.draw (g, emptyMessage.area.toFloat());
}

void VyxScrollableListCtrl::paintOverCells (juce::Graphics& g)
{
    paintColumnDividers (g);
    paintGroupOutlines (g);
}

void VyxScrollableListCtrl::paintColumnDividers (juce::Graphics& g)
{
    if (isUnset (columnDividerColour) || cells.isEmpty())
        return;

    g.setColour (columnDividerColour);
    // The first cell of each column but the leftmost marks a boundary, whatever the column widths
    // are. The divider is centred on it: with width 2 and a cell at 100 it covers pixels 99 and
    // 100.
    for (auto* cell : cells)
        if (cell->getRow() == 0 && cell->getColumn() > 0)
            g.fillRect (cell->getX() - columnDividerWidth / 2, 0, columnDividerWidth, area.getHeight());
}

// Outlines every second group of groupSize consecutive cells: with size 3 these are cells 0 to 2,
// 6 to 8 and so on. A group that runs over into the next column is drawn as one rectangle per
// column, since a union across both would enclose cells of other groups.
void VyxScrollableListCtrl::paintGroupOutlines (juce::Graphics& g)
{
    if (groupSize <= 0 || cells.isEmpty())
        return;

    g.setColour (groupOutlineColour);
    auto draw = [&] (juce::Rectangle<int> r) {
        // Half a pixel in and one pixel smaller puts the 1 pixel line on whole pixels inside the
        // bounds.
        g.drawRoundedRectangle ((float) r.getX() + 0.5f, (float) r.getY() + 0.5f, (float) juce::jmax (0, r.getWidth() - 1),
                                (float) juce::jmax (0, r.getHeight() - 1), groupOutlineRadius, 1.0f);
    };

    const auto clip = g.getClipBounds();
    auto drawIfVisible = [&] (juce::Rectangle<int> r) {
        if (r.expanded (1).intersects (clip))
            draw (r);
    };
    for (int s = 0; s < cells.size(); s += 2 * groupSize)
    {
        juce::Rectangle<int> collected;
        int collectedColumn = -1;
        for (int i = s; i < juce::jmin (s + groupSize, cells.size()); ++i)
        {
            const auto* cell = cells.getUnchecked (i);
            const auto bounds = cell->getBounds().withTrimmedLeft (1).withTrimmedRight (1);
            if (collectedColumn >= 0 && cell->getColumn() != collectedColumn)
            {
                drawIfVisible (collected);
                collected = {};
            }
            collected = collected.isEmpty() ? bounds : collected.getUnion (bounds);
            collectedColumn = cell->getColumn();
        }
        if (collectedColumn >= 0)
            drawIfVisible (collected);
    }
}

//==============================================================================
void VyxScrollableListCtrl::updateFocusState()
{
    // Acts only when the focus crosses the list's border, so moving from cell to cell repaints
    // nothing. The state is kept up to date even while tracking is off.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const auto inside = focused != nullptr && (focused == this || isParentOf (focused));
    if (inside == focusInside)
        return;
    focusInside = inside;
    if (focusTracking)
        repaintCells (true);
}

void VyxScrollableListCtrl::focusGained (FocusChangeType)
{
    updateFocusState();
    // The focus goes on to the selected or current cell.
    if (hasKeyboardFocus (false))
        focusCell (nullptr);
}
void VyxScrollableListCtrl::focusLost (FocusChangeType) { updateFocusState(); }
void VyxScrollableListCtrl::focusOfChildComponentChanged (FocusChangeType) { updateFocusState(); }

void VyxScrollableListCtrl::enablementChanged()
{
    for (auto* cell : cells)
        cell->setEnabled (isEnabled());
}

void VyxScrollableListCtrl::resized()
{
    viewport.setBounds (0, 0, getWidth(), getHeight());
    updateStretchedWidth();
}

void VyxScrollableListCtrl::moved()
{
    viewport.setBounds (0, 0, getWidth(), getHeight());
    updateStretchedWidth();
}

std::unique_ptr<juce::AccessibilityHandler> VyxScrollableListCtrl::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::list);
}

void VyxScrollableListCtrl::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    // The list scales as a whole; the cells are told the factor with false, as in buildCells, so
    // that it is not applied twice.
    for (auto* cell : cells)
        cell->setScaleFactor (getScaleFactor(), false);
}
