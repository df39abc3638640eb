/*
 * Checks the list without putting it in a window: grid layout, cell geometry, scrolling, painting,
 * repaints and scaling. A typical test builds a list, styles it, picks a layout mode, hands over
 * the items and reads back cells or pixels. Item i starts with the text i, which ties a cell to
 * its item. Settings are made both before and after the items, because cells that already exist
 * have to follow them, and handing over items again rebuilds the cells.
 */
#include "widgets/list/VyxScrollableListCtrl.h"

#include "ListTestSupport.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace
{
struct LayoutCase
{
    const char* name;
    // Mode 2 fixes the number of rows and mode 1 the number of columns, with count as that number;
    // mode 0 fills down the view's height and its cases leave count at 0.
    int mode, count, viewHeight, cellHeight;
    float fontHeight;
    int items;
    // The expected grid: cells is rows times columns, and filled is how many of those cells hold
    // an item.
    int rows, columns, cells, filled;
};

TEST (VyxScrollableListCtrl, LaysOutTheGridOfEveryMode)
{
    // Filling down, the height left above the scroll bar decides the rows: (100 - 18) / 20 gives
    // 4, and 10 items then need 3 columns, so 12 cells with 2 empty. A view lower than one cell
    // still gets 1 row. With cell and font heights of 0 a cell counts as 1 pixel, so the same view
    // gives 82 rows. No items leave the 4 rows but no column, and an unknown mode gives no grid at
    // all.
    const LayoutCase cases[] = {
        { "fixed rows, seven items in three rows", 2, 3, 200, 20, 12.0f, 7, 3, 3, 9, 7 },
        { "fixed columns, seven items in three columns", 1, 3, 200, 20, 12.0f, 7, 3, 3, 9, 7 },
        { "fill down, view 100, bars 18, cells 20", 0, 0, 100, 20, 12.0f, 10, 4, 3, 12, 10 },
        { "fill down, view lower than a cell", 0, 0, 10, 20, 12.0f, 5, 1, 5, 5, 5 },
        { "fixed columns with a count of 0 keeps one", 1, 0, 200, 20, 12.0f, 4, 4, 1, 4, 4 },
        { "cell height 0 and fonts of height 0", 0, 0, 100, 0, 0.0f, 3, 82, 1, 82, 3 },
        { "fixed rows, cell height 0", 2, 2, 100, 0, 0.0f, 3, 2, 2, 4, 3 },
        { "no items", 0, 0, 100, 20, 12.0f, 0, 4, 0, 0, 0 },
        { "unknown mode", 7, 2, 100, 20, 12.0f, 5, 0, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        // Names the failing case in the output, since every case runs through the same checks.
        SCOPED_TRACE (c.name);
        VyxScrollableListCtrl list (0, 0, 300, c.viewHeight);
        list.setScrollBarThickness();
        styleList (list, c.fontHeight);
        list.setCellSize (40, c.cellHeight);
        list.setLayoutMode (c.mode, c.count);
        const auto items = makeItems (c.items);
        list.setItems (items);

        EXPECT_EQ (list.getRows(), c.rows);
        EXPECT_EQ (list.getColumns(), c.columns);
        EXPECT_EQ (list.getNumCells(), c.cells);
        EXPECT_EQ (list.getNumFilledCells(), c.filled);
        // Holds for the cases that set a height of 0 as well; the row count divides by this
        // height.
        EXPECT_GE (list.getCellHeight(), 1);
    }
}

TEST (VyxScrollableListCtrl, FillsColumnByColumnAndLeavesTheRestEmpty)
{
    VyxScrollableListCtrl list (0, 0, 300, 200);
    styleList (list, 12.0f);
    list.setCellSize (40, 20);
    list.setLayoutMode (2, 3);
    const auto items = makeItems (7);
    list.setItems (items);

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (list.getCell (i)->getItemRef().text, juce::String (i));

    auto* last = list.getCell (6);
    EXPECT_EQ (last->getRow(), 0);
    EXPECT_EQ (last->getColumn(), 2);
    // The index is column times rows plus row: 2 * 3 + 0 = 6.
    EXPECT_EQ (list.getCellIndex (0, 2), 6);
    EXPECT_EQ (list.indexOfCell (last), 6);
    // Row 3 is outside the three rows. The plain formula would give 3, the top cell of the next
    // column, so the range has to be checked first.
    EXPECT_EQ (list.getCellIndex (3, 0), -1);
    EXPECT_FALSE (list.getCell (7)->isFilled());
    EXPECT_FALSE (list.getCell (8)->isFilled());
    // The grid has nine cells, 0 to 8, so 9 is the first index past its end.
    EXPECT_EQ (list.getCell (9), nullptr);

    // Cells sit one pixel down, a cell height apart, a cell width apart.
    EXPECT_EQ (list.getCell (4)->getBounds(), juce::Rectangle<int> (list.getCellWidth(), 21, list.getCellWidth(), 20));
}

TEST (VyxScrollableListCtrl, AnEmptySubTextStillReservesTheWidthOfW)
{
    const auto font = roboto (14.0f);
    // Each width is rounded up to whole pixels before the parts are added; rounding the sum
    // instead could come out a pixel smaller.
    const auto widthOf = [&] (const juce::String& s) { return (int) std::ceil (font.getStringWidthFloat (s)); };

    VyxScrollableListCtrl list (0, 0, 300, 200);
    styleList (list, 14.0f);
    list.setLayoutMode (1, 1);
    auto items = makeItems (2, "");
    // The widest text now belongs to item 1.
    items[1]->text = "100";
    list.setItems (items);

    EXPECT_EQ (list.getCellWidth(), widthOf ("100") + widthOf ("W"));
    EXPECT_EQ (list.getCell (0)->getSubTextRect().getWidth(), widthOf ("W"));

    // The widest name sets the column for every cell.
    items[0]->subText = "A much longer name";
    // The longest name sits in item 0 and the widest text in item 1, so the column adds up maxima
    // from two different cells. The W is measured together with the name, as one string.
    list.setItems (items);
    EXPECT_EQ (list.getCellWidth(), widthOf ("100") + widthOf ("A much longer nameW"));
}

TEST (VyxScrollableListCtrl, PartsOfACellLieLeftToRight)
{
    VyxScrollableListCtrl list (0, 0, 600, 200);
    styleList (list, 14.0f);
    list.setLeftMargin (20);
    list.setBadgeStyle (nullptr, 0.0f, 16);
    list.setCellFillGeometry (0, 0.0f, 6);
    list.setSubColumnWidths ({ 50 });
    list.setLayoutMode (1, 1);
    auto items = makeItems (2);
    items[0]->badge.shown = true;
    items[0]->badge.text = "A";
    SlcSubItem sub;
    sub.text = "x";
    // Only item 1 is given a sub item, yet the checks below read cell 0: the sub-column is laid
    // out for it as well.
    items[1]->subItems.push_back (sub);
    list.setItems (items);

    auto* cell = list.getCell (0);
    EXPECT_EQ (cell->getActionArea(), juce::Rectangle<int> (0, 0, 20, list.getCellHeight()));
    EXPECT_EQ (cell->getBadgeRect(), juce::Rectangle<int> (20, 0, 16, list.getCellHeight()));
    // The left margin of 20 plus the badge's 16.
    EXPECT_EQ (cell->getTextRect().getX(), 36);
    EXPECT_EQ (cell->getSubTextRect().getX(), cell->getTextRect().getRight());
    ASSERT_EQ (cell->getSubColumnRects().size(), 1u);
    // The sub-column: its minimum width plus the gap, the gap on its left.
    const auto column = cell->getSubColumnRects()[0];
    EXPECT_EQ (column.getX(), cell->getSubTextRect().getRight() + 8);
    EXPECT_EQ (column.getWidth(), 50);
    EXPECT_EQ (column.getRight() + 6, list.getCellWidth());
}

TEST (VyxScrollableListCtrl, StretchedSingleColumnKeepsOneWidthEvenWithIndividualWidths)
{
    VyxScrollableListCtrl list (0, 0, 400, 200);
    styleList (list, 14.0f);
    list.setLayoutMode (1, 1);
    list.setStretchSingleColumn (true);
    list.setAutoColumnWidths (true);
    auto items = makeItems (5);
    list.setItems (items);

    // Stretching wins over individual widths while there is a single column.
    EXPECT_FALSE (list.usesColumnWidths());
    EXPECT_EQ (list.getCellWidth(), list.getAvailableViewWidth());
    for (int i = 0; i < list.getNumCells(); ++i)
        EXPECT_EQ (list.getCell (i)->getWidth(), list.getAvailableViewWidth());

    // The view grows: so does the column.
    list.setSize (500, 200);
    EXPECT_EQ (list.getCell (3)->getWidth(), list.getAvailableViewWidth());
}

TEST (VyxScrollableListCtrl, IndividualColumnWidthsFollowEachColumnsTexts)
{
    VyxScrollableListCtrl list (0, 0, 600, 200);
    styleList (list, 14.0f);
    list.setLayoutMode (2, 2);
    auto items = makeItems (4, "A");
    // Two rows put items 2 and 3 into the second column, so this long name widens cell 2 as well,
    // though its own name is short.
    items[3]->subText = "A very much longer name";
    list.setItems (items);
    const auto uniform = list.getCellWidth();
    EXPECT_EQ (list.getCell (0)->getWidth(), uniform);

    list.setAutoColumnWidths (true);
    EXPECT_LT (list.getCell (0)->getWidth(), list.getCell (2)->getWidth());
    EXPECT_EQ (list.getCell (2)->getX(), list.getCell (0)->getWidth());
    // The uniform width already came from the widest name, so the column that holds it keeps its
    // width and only the other one shrinks.
    EXPECT_EQ (list.getCell (2)->getWidth(), uniform);
    EXPECT_EQ (list.getArea().getWidth(), list.getCell (0)->getWidth() + list.getCell (2)->getWidth());

    // Switching back has to restore both the widths and the column positions, without new items.
    list.setAutoColumnWidths (false);
    EXPECT_EQ (list.getCell (0)->getWidth(), uniform);
    EXPECT_EQ (list.getCell (2)->getX(), uniform);
}

TEST (VyxScrollableListCtrl, ScrollsACellWiderThanTheViewToItsLeftEdge)
{
    VyxScrollableListCtrl list (0, 0, 120, 60);
    styleList (list, 14.0f);
    // One row makes every cell a column of its own, so scrolling runs sideways.
    list.setLayoutMode (2, 1);
    auto items = makeItems (4, "A name wider than the whole view ");
    list.setItems (items);
    // The rest only means something if a cell cannot fit into the view; its left edge, where the
    // text starts, then takes precedence.
    ASSERT_GT (list.getCellWidth(), 120);

    list.scrollCellIntoView (list.getCell (2));
    EXPECT_EQ (list.getViewPosition().x, list.getCell (2)->getX());

    // Back to a cell left of the view.
    list.scrollCellIntoView (list.getCell (0));
    EXPECT_EQ (list.getViewPosition().x, 0);
}

TEST (VyxScrollableListCtrl, OutlinesEveryOtherGroupOfCells)
{
    VyxScrollableListCtrl list (0, 0, 200, 200);
    styleList (list, 12.0f);
    list.setCellSize (120, 20);
    list.setLayoutMode (1, 1);
    const auto outline = juce::Colour (0xffff0000);
    list.setGroupOutline (2, outline, 4.0f);
    const auto items = makeItems (9, "");
    list.setItems (items);
    ASSERT_EQ (list.getNumCells(), 9);

    const auto image = paintList (list);
    // Cell i is outlined when i / 2 is even: 0 and 1, 4 and 5, then 8, whose group is cut short by
    // the end of the list.
    const bool expected[] = { true, true, false, false, true, true, false, false, true };
    for (int i = 0; i < 9; ++i)
    {
        SCOPED_TRACE (i);
        // Halfway down a cell the sample meets the outline's side, away from its top and bottom
        // edges.
        const auto y = list.getCell (i)->getBounds().getCentreY();
        // Cells are narrowed by a pixel each side; the line's pixel is column 1.
        EXPECT_EQ (near (image.getPixelAt (1, y), outline, 40), expected[i]);
    }
}

TEST (VyxScrollableListCtrl, DividesColumnsWithLines)
{
    VyxScrollableListCtrl list (0, 0, 300, 80);
    styleList (list, 12.0f);
    list.setCellSize (60, 20);
    list.setLayoutMode (2, 2);
    const auto divider = juce::Colour (0xff00ff00);
    list.setColumnDivider (divider, 2);
    const auto items = makeItems (6, "");
    list.setItems (items);

    const auto image = paintList (list);
    const auto x = list.getCell (2)->getX();
    EXPECT_TRUE (near (image.getPixelAt (x - 1, 30), divider));
    EXPECT_TRUE (near (image.getPixelAt (x, 30), divider));
    EXPECT_FALSE (near (image.getPixelAt (x + 1, 30), divider));
    EXPECT_FALSE (near (image.getPixelAt (0, 30), divider));
}

TEST (VyxScrollableListCtrl, EmptyListShowsItsMessageWithKeywordsInTheirColour)
{
    const auto message = juce::Colour (0xffe8e8ea), keyword = juce::Colour (0xffffbc00);
    VyxScrollableListCtrl list (0, 0, 360, 80);
    list.setEmptyMessage ("No presets here. Drop files to import.", roboto (20.0f), message, juce::Justification::centred,
                          { 0, 0, 360, 80 });
    list.setItems (juce::Array<const SLC_ITEM*>());

    auto image = paintList (list);
    EXPECT_GT (countNear (image, message, image.getBounds()), 20);
    EXPECT_EQ (countNear (image, keyword, image.getBounds()), 0);

    // "import." matches through its full stop; "presets" matches exactly only.
    list.setEmptyMessageKeywords ({ "import", "Presets" }, keyword);
    image = paintList (list);
    // The message is centred, so "import." falls into the right half, from 180 on, and "presets"
    // into the left 150 pixels.
    EXPECT_GT (countNear (image, keyword, image.getBounds().withTrimmedLeft (180)), 20);
    EXPECT_EQ (countNear (image, keyword, image.getBounds().withWidth (150)), 0);
    EXPECT_GT (countNear (image, message, image.getBounds()), 20);

    // With cells the message is gone.
    const auto items = makeItems (1);
    list.setItems (items);
    image = paintList (list);
    EXPECT_EQ (countNear (image, keyword, image.getBounds()), 0);
}

TEST (VyxScrollableListCtrl, ChangingOneItemsTextRepaintsThatCellOnly)
{
    VyxScrollableListCtrl list (0, 0, 300, 200);
    styleList (list, 14.0f);
    list.setCellSize (200, 20);
    list.setLayoutMode (1, 1);
    const auto items = makeItems (8);
    list.setItems (items);
    // JUCE drops repaints of a component that is not visible, and a new component starts out
    // invisible, so nothing would be recorded without this.
    list.setVisible (true);

    // The list takes ownership of the recorder. Setting the cached image to null at the end
    // deletes it, so the pointer must not be used after that.
    auto* recorder = new RepaintRecorder();
    list.setCachedComponentImage (recorder);
    recorder->everything = false;  // installing it repaints the whole list
    recorder->areas.clear();

    auto* cell = list.getCell (3);
    cell->setTexts ("3", "Renamed");

    // The recorder sits on the list, so the cell's bounds are converted to the list's coordinates.
    const auto expected = list.getLocalArea (cell, cell->getLocalBounds());
    // An empty record would let the loop below pass without comparing anything.
    ASSERT_FALSE (recorder->areas.empty());
    EXPECT_FALSE (recorder->everything);
    for (const auto& area : recorder->areas)
        EXPECT_EQ (area, expected);

    // Selection, hover and current state repaint only their cell too.
    recorder->areas.clear();
    list.getCell (5)->setSelected (true);
    list.getCell (5)->setHovered (true);
    list.getCell (5)->setCurrent (true);
    ASSERT_FALSE (recorder->areas.empty());
    for (const auto& area : recorder->areas)
        EXPECT_EQ (area, list.getLocalArea (list.getCell (5), list.getCell (5)->getLocalBounds()));

    list.setCachedComponentImage (nullptr);
}

TEST (VyxScrollableListCtrl, SettingsReachCellsAlreadyBuilt)
{
    VyxScrollableListCtrl list (0, 0, 300, 200);
    styleList (list, 14.0f);
    const auto items = makeItems (3);
    list.setItems (items);

    const auto font = roboto (18.0f);
    list.setCellFonts (&font, nullptr, nullptr, nullptr, 18.0f, juce::Colours::red, juce::Colour());
    auto* cell = list.getCell (1);
    EXPECT_EQ (cell->getCellFont (0).getHeight(), 18.0f);
    EXPECT_EQ (cell->getSubTextColour(), juce::Colours::red);
    // A selected colour of 0 is the plain colour.
    EXPECT_EQ (cell->getSelectedSubTextColour(), juce::Colours::red);

    // No items are handed over again here, so the same cell has to show the new colour.
    list.setSelectedTextColour (juce::Colours::blue);
    EXPECT_EQ (cell->getSelectedSubTextColour(), juce::Colours::blue);
}

TEST (VyxScrollableListCtrl, RebuildingKeepsNoCellOfThePreviousItems)
{
    VyxScrollableListCtrl list (0, 0, 300, 200);
    styleList (list, 14.0f);
    list.setLayoutMode (1, 1);
    auto items = makeItems (50);
    list.setItems (items);
    // Scrolls away from the top, so that the position checked at the end has to come from a reset.
    list.setViewPosition ({ 0, 300 });
    // The cells are the area's only children, so this count would reveal any left over from an
    // earlier build.
    EXPECT_EQ (list.getArea().getNumChildComponents(), 50);

    items.removeRange (10, 40);
    list.setItems (items);
    EXPECT_EQ (list.getNumCells(), 10);
    EXPECT_EQ (list.getArea().getNumChildComponents(), 10);
    EXPECT_EQ (list.getViewPosition(), juce::Point<int>());
}

TEST (VyxScrollableListCtrl, FittingRowsComeFromTheDesignHeight)
{
    VyxScrollableListCtrl list (0, 0, 300, 205);
    // Without a cell size there is no height to divide by, and the answer is 0.
    EXPECT_EQ (list.getNumFittingRows(), 0);
    list.setCellSize (50, 20);
    // 205 / 20 rounds down to 10; the 5 pixels left over do not count as a row.
    EXPECT_EQ (list.getNumFittingRows(), 10);
}
} // namespace

namespace
{
TEST (VyxScrollableListCtrl, ScalesAsAWholeWithoutScalingItsCellsTwice)
{
    VyxScrollableListCtrl list (10, 20, 300, 200);
    styleList (list, 12.0f);
    list.setLayoutMode (1, 1);
    const auto items = makeItems (3);
    list.setItems (items);

    // The transform belongs to the list alone. Cells are told the factor but get no transform, as
    // theirs would multiply with the list's: 1.5 * 1.5 = 2.25.
    list.setScaleFactor (1.5, true);
    EXPECT_EQ (list.getUnscaledBounds(), juce::Rectangle<int> (10, 20, 300, 200));
    EXPECT_TRUE (list.isTransformed());
    for (int i = 0; i < list.getNumCells(); ++i)
    {
        EXPECT_EQ (list.getCell (i)->getScaleFactor(), 1.5);
        EXPECT_FALSE (list.getCell (i)->isTransformed());
    }

    // Cells built later take the factor the same way.
    list.setItems (items);
    EXPECT_EQ (list.getCell (0)->getScaleFactor(), 1.5);
    EXPECT_FALSE (list.getCell (0)->isTransformed());
}
} // namespace
