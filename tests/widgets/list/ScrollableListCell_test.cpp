/*
 * Paints list cells into images and checks single pixels or counts of coloured pixels to see which
 * fill, text, icon or badge was drawn. The fixture tests use cells owned by a list, whose look and
 * layout they follow; the drawing tests use a standalone cell and give it the rectangles that a
 * list would work out. Calling paint directly draws the cell alone, without child components such
 * as the rename editor. Changed texts are checked through the cell's event code or the new column
 * widths.
 */
#include "widgets/list/VyxScrollableListCtrl.h"

#include "ListTestSupport.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace
{
const juce::Colour hover (0xff3070a0), selection (0xff204080), selectedHover (0xff806020), unfocused (0xff505050),
    accent (0xffffbc00), itemBackground (0xff402020);

/** One list of wide cells with short texts, so that the right part of a
    cell shows only its fill. */
struct CellFixture : public ::testing::Test
{
    VyxScrollableListCtrl list { 0, 0, 300, 120 };
    juce::OwnedArray<SLC_ITEM> items = makeItems (2);

    // Gives three kinds of cell: 0 is plain, 1 has its own background and 2 is empty. The items
    // are changed before they are handed to the list; a test that alters one later calls setItems
    // again.
    void SetUp() override
    {
        styleList (list, 12.0f);
        list.setCellSize (200, 24);
        list.setLayoutMode (1, 1);
        list.setCellColours (hover, selection, selectedHover);
        items.add (new SLC_ITEM());  // an empty third item
        items[1]->hasBackground = true;
        items[1]->backgroundColour = itemBackground;
        list.setItems (items);
    }

    ScrollableListCell& cell (int i) { return *list.getCell (i); }

    // Samples one pixel at mid height, by default 10 from the right edge, which the short texts do
    // not reach. The image starts out transparent, so alpha 0 means that nothing was painted
    // there.
    juce::Colour fillOf (int i, int x = -1)
    {
        auto& c = cell (i);
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paint (g);
        return image.getPixelAt (x < 0 ? c.getWidth() - 10 : x, c.getHeight() / 2);
    }
};

struct FillCase
{
    const char* name;
    int cell;
    bool selected, hovered, dropHighlight, overlay;
    juce::Colour expected;
};

TEST_F (CellFixture, FillFollowsTheStateAndTheListsLook)
{
    // Half transparent, so the overlay cases can tell a blend with the fill below from a plain
    // replacement.
    const auto translucentHover = hover.withAlpha (0.5f);
    // The order of precedence shows in the pairs: selection beats the item's background, and
    // selected with hover has a colour of its own. An empty cell ignores hover and drop highlight
    // but still shows selection. With the overlay on, hover is laid over whatever fill is there,
    // and the selected-and-hovered colour is not used.
    const FillCase cases[] = {
        { "plain", 0, false, false, false, false, juce::Colour() },
        { "hovered", 0, false, true, false, false, hover },
        { "drop highlight", 0, false, false, true, false, hover },
        { "item background", 1, false, false, false, false, itemBackground },
        { "selected", 0, true, false, false, false, selection },
        { "selected and hovered", 0, true, true, false, false, selectedHover },
        { "selected, item background", 1, true, false, false, false, selection },
        { "empty cell hovered", 2, false, true, true, false, juce::Colour() },
        { "empty cell selected", 2, true, false, false, false, selection },
        { "overlay: hovered over the item background", 1, false, true, false, true,
          itemBackground.overlaidWith (translucentHover) },
        { "overlay: selected and hovered", 0, true, true, false, true, selection.overlaidWith (translucentHover) },
        { "overlay: selected", 0, true, false, false, true, selection },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The list and its cells live through the whole loop, so each case sets every flag again
        // instead of relying on defaults.
        list.setHoverOverlay (c.overlay);
        list.setCellColours (c.overlay ? translucentHover : hover, selection, selectedHover);
        cell (c.cell).setSelected (c.selected);
        cell (c.cell).setHovered (c.hovered);
        cell (c.cell).setDropHighlight (c.dropHighlight);
        const auto got = fillOf (c.cell);
        EXPECT_TRUE (near (got, c.expected, 3)) << got.toDisplayString (true).toStdString();
    }
}

TEST_F (CellFixture, SelectionFollowsTheKeyboardFocusWhenTracked)
{
    // The bar is 3 pixels wide, covering columns 0 to 2, so column 2 is its last one while the
    // default sample point lies in the fill.
    list.setSelectionAccent (accent, 3);
    cell (0).setSelected (true);

    // Not tracked: the focus counts as shown, with the accent bar.
    EXPECT_TRUE (near (fillOf (0), selection, 3));
    EXPECT_TRUE (near (fillOf (0, 2), accent, 3));

    // Tracked with the focus elsewhere: the unfocused colour, no accent bar.
    list.setUnfocusedSelectionColour (unfocused);
    // The list is in no window here, so none of its cells can hold the focus once it is tracked.
    list.trackKeyboardFocus();
    EXPECT_FALSE (list.isFocusShown());
    EXPECT_TRUE (near (fillOf (0), unfocused, 3));
    EXPECT_TRUE (near (fillOf (0, 2), unfocused, 3));
}

TEST_F (CellFixture, FillInsetAndAccentStartAtTheInset)
{
    // An inset of 6 leaves columns 0 to 5 clear. The accent, 2 wide, covers 6 and 7, and the
    // selection runs from 8 to the column 7 from the right edge, after which 6 columns are clear
    // again.
    list.setCellFillGeometry (6, 0.0f, 0);
    list.setSelectionAccent (accent, 2);
    cell (2).setSelected (true);  // the empty cell: no text over the fill

    EXPECT_EQ (fillOf (2, 5).getAlpha(), 0);
    EXPECT_TRUE (near (fillOf (2, 6), accent, 3));
    EXPECT_TRUE (near (fillOf (2, 8), selection, 3));
    EXPECT_TRUE (near (fillOf (2, cell (2).getWidth() - 7), selection, 3));
    EXPECT_EQ (fillOf (2, cell (2).getWidth() - 6).getAlpha(), 0);
}

TEST_F (CellFixture, TextsThatNoLongerFitAskTheListToRebuild)
{
    // A text that fits is taken over in place, so the cell has nothing to report.
    cell (0).setTexts ("1", "Short");
    EXPECT_EQ (cell (0).getCellEvent(), 0);

    cell (0).setTexts ("1", "A name so long that it can never fit into a cell two hundred pixels wide");
    // Starts as true to show that the call itself writes false.
    bool flag = true;
    EXPECT_EQ (cell (0).getCellEvent (&flag), ScrollableListCell::textsChangedEvent);
    EXPECT_FALSE (flag);
}

TEST_F (CellFixture, TextsChangedWithIndividualWidthsRelayTheColumnsInstead)
{
    list.setLayoutMode (2, 1);
    list.setItems (items);
    // Columns can now grow to fit their texts, so a long name no longer needs a rebuild.
    list.setAutoColumnWidths (true);
    const auto before = cell (1).getWidth();

    cell (1).setTexts ("1", "A name so long that it can never fit into a cell two hundred pixels wide");
    EXPECT_EQ (cell (1).getCellEvent(), 0);
    // The columns are laid out again later, from the message loop, so the new width shows only
    // after it has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_GT (cell (1).getWidth(), before);
    // The next cell has to move along with the new edge, without a gap or an overlap.
    EXPECT_EQ (cell (2).getX(), cell (1).getRight());
}

TEST_F (CellFixture, RenameEditorCoveringOnlyTheNameLeavesTheRestDrawn)
{
    // Wide letters in a large font, red for the text and lime for the sub-text, leave enough solid
    // pixels to count each part on its own.
    items[0]->text = "MM";
    items[0]->subText = "WW";
    const auto font = roboto (20.0f);
    list.setTextFont (&font, 20.0f, juce::Colours::red);
    list.setCellFonts (&font, &font, &font, &font, 20.0f, juce::Colours::lime, juce::Colour());
    list.setItems (items);
    auto& c = cell (0);
    auto paintCell = [&c] {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paint (g);
        return image;
    };

    auto image = paintCell();
    // Both parts must be seen first, or a count of 0 further down would prove nothing.
    ASSERT_GT (countNear (image, juce::Colours::red, c.getTextRect()), 0);
    ASSERT_GT (countNear (image, juce::Colours::lime, c.getSubTextRect()), 0);

    c.setRenameNameOnly (true);
    c.getRenameEditor().showEditor();
    ASSERT_TRUE (c.isRenameEditorOpen());
    // The editor starts where the name does, so the number to its left stays visible and the cell
    // has to leave out only the name.
    EXPECT_EQ (c.getRenameEditor().getX(), c.getSubTextRect().getX());
    image = paintCell();
    EXPECT_GT (countNear (image, juce::Colours::red, c.getTextRect()), 0);
    EXPECT_EQ (countNear (image, juce::Colours::lime, c.getSubTextRect()), 0);

    // Covering the whole cell, the cell draws nothing at all.
    c.setRenameNameOnly (false);
    // The switch is made while the editor is open, so its bounds must follow at once.
    EXPECT_EQ (c.getRenameEditor().getBounds(), c.getLocalBounds());
    image = paintCell();
    EXPECT_EQ (countNear (image, juce::Colours::red, image.getBounds()), 0);
    c.getRenameEditor().hideEditor (true);
    EXPECT_FALSE (c.getRenameEditor().isVisible());
}

juce::DrawableRectangle square (juce::Colour colour)
{
    juce::DrawableRectangle d;
    d.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f)));
    d.setFill (colour);
    return d;
}

/** A standalone 200 x 20 cell with one sub-item in the column, painted. */
juce::Image paintSubItem (const SlcSubItem& sub, juce::Rectangle<int> column)
{
    // No list lays this cell out, so the rectangles are given by hand: the name gets the space
    // left of the column and the sub-item gets the column itself.
    ScrollableListCell cell (0, 0);
    cell.setBounds (0, 0, 200, 20);
    const auto font = roboto (12.0f);
    cell.setSubItemFont (&font, 12.0f, juce::Colours::white, juce::Colour());

    SLC_ITEM item;
    item.subText = "x";
    item.subItems.push_back (sub);
    cell.setItem (&item);
    cell.setPartRects ({}, {}, { 0, 0, column.getX(), 20 }, { column });

    juce::Image image (juce::Image::ARGB, 200, 20, true);
    juce::Graphics g (image);
    cell.paint (g);
    return image;
}

TEST (ScrollableListCellDrawing, SubItemIconsThatDoNotFitAreLeftOut)
{
    SlcSubItem sub;
    sub.iconSize = 10;
    const auto blue = square (juce::Colours::blue);
    for (int i = 0; i < 3; ++i)
        sub.addIcon (&blue);
    sub.text = "tail";
    // The column runs from 100 to 130. Icons of 10 with a gap of 2 take 100 to 110 and 112 to 122;
    // a third would take 124 to 134 and pass the end.
    const auto image = paintSubItem (sub, { 100, 0, 30, 20 });

    EXPECT_TRUE (near (image.getPixelAt (105, 10), juce::Colours::blue));
    EXPECT_TRUE (near (image.getPixelAt (117, 10), juce::Colours::blue));
    // The third would pass the column's end: neither it nor the text is drawn.
    EXPECT_EQ (countNear (image, juce::Colours::blue, { 124, 0, 6, 20 }), 0);
    EXPECT_EQ (countNear (image, juce::Colours::white, { 124, 0, 76, 20 }, 100), 0);
}

TEST (ScrollableListCellDrawing, RepeatedIconsAndTextShareTheColumn)
{
    SlcSubItem sub;
    sub.iconSize = 10;
    const auto blue = square (juce::Colours::blue);
    sub.addIcon (&blue, 2);
    sub.text = "ab";
    sub.justification = juce::Justification::right;
    const auto image = paintSubItem (sub, { 60, 0, 140, 20 });

    // Right-aligned: the block ends at the column's right edge.
    const auto width = sub.getWidth (roboto (12.0f), 20);
    // The icons start at o and o + 12, so their centres are at o + 5 and o + 17, and the text
    // begins at o + 24 after one more gap. Taking the width from getWidth ties the drawing to the
    // measuring: if the two disagree, the block misses the edge.
    const auto o = 200 - width;
    EXPECT_TRUE (near (image.getPixelAt (o + 5, 10), juce::Colours::blue));
    EXPECT_TRUE (near (image.getPixelAt (o + 17, 10), juce::Colours::blue));
    EXPECT_EQ (countNear (image, juce::Colours::blue, { 60, 0, o - 60, 20 }), 0);
    EXPECT_GT (countNear (image, juce::Colours::white, { o + 24, 0, 200 - o - 24, 20 }, 100), 0);
}

TEST (ScrollableListCellDrawing, EmptyCellStillShowsItsBadgeAndIcon)
{
    ScrollableListCell cell (0, 0);
    cell.setBounds (0, 0, 120, 24);
    const auto font = roboto (14.0f);
    cell.setTextFont (&font, 14.0f, juce::Colours::white, juce::Colour());

    // Neither text nor sub-text is set, so the cell counts as empty although it has a badge and an
    // icon to show.
    SLC_ITEM item;
    item.badge.shown = true;
    item.badge.text = "A";
    item.badge.colour = juce::Colours::yellow;
    item.showIcon = true;
    cell.setItem (&item);
    const auto blue = square (juce::Colours::blue);
    cell.setImage (&blue, 24, -1);
    cell.setPartRects ({ 0, 0, 24, 24 }, {}, {}, {});
    cell.setBadgeRect ({ 60, 0, 20, 24 });
    cell.setHovered (true);

    // The Graphics object lives in its own block, so drawing has ended before the pixels are read.
    juce::Image image (juce::Image::ARGB, 120, 24, true);
    {
        juce::Graphics g (image);
        cell.paint (g);
    }
    // The icon is centred in its 24-pixel area; the badge sits at its rectangle.
    EXPECT_TRUE (near (image.getPixelAt (12, 12), juce::Colours::blue));
    EXPECT_GT (countNear (image, juce::Colours::yellow, { 60, 0, 20, 24 }, 60), 0);
    // No hover fill on an empty cell.
    EXPECT_EQ (image.getPixelAt (100, 12).getAlpha(), 0);
}
TEST (ScrollableListCellDrawing, ABadgeInTheIconsAreaMovesRightOfTheIcon)
{
    ScrollableListCell cell (0, 0);
    cell.setBounds (0, 0, 120, 24);
    const auto font = roboto (14.0f);
    cell.setTextFont (&font, 14.0f, juce::Colours::white, juce::Colour());

    SLC_ITEM item;
    item.text = "1";
    item.subText = "Cab";
    item.badge.shown = true;
    item.badge.text = "D";
    item.badge.colour = juce::Colours::yellow;
    cell.setItem (&item);
    const auto blue = square (juce::Colours::blue);
    // An icon of 8 centred in an area of 16 covers 4 to 12, and the badge rectangle set below
    // starts at the same 4, so the two would overlap.
    cell.setImage (&blue, 16, 8);
    cell.setPartRects ({ 0, 0, 16, 24 }, { 30, 0, 90, 24 }, {}, {});
    cell.setBadgeRect ({ 4, 0, 12, 24 });

    struct Case
    {
        bool icon;
        juce::Rectangle<int> badgeArea;
    };
    // Without a mark the badge sits at its rectangle; with one, right of the icon (4 to 12).
    for (const auto& c : { Case { false, { 4, 0, 8, 24 } }, Case { true, { 14, 0, 10, 24 } } })
    {
        cell.setShowIcon (c.icon);
        juce::Image image (juce::Image::ARGB, 120, 24, true);
        {
            juce::Graphics g (image);
            cell.paint (g);
        }
        SCOPED_TRACE (c.icon);
        EXPECT_GT (countNear (image, juce::Colours::yellow, c.badgeArea, 60), 0);
        if (c.icon)
        {
            // Besides being found at its new place, the badge must be gone from the old one, or it
            // would cover the icon.
            EXPECT_EQ (countNear (image, juce::Colours::yellow, { 0, 0, 14, 24 }, 60), 0);
            EXPECT_TRUE (near (image.getPixelAt (8, 12), juce::Colours::blue));
        }
    }
}
} // namespace
