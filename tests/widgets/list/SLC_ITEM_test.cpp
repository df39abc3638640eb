/*
 * Checks the data that a list cell draws: the pixel width a sub-item needs for its icons and text,
 * and how items behave when copied. Widths are worked out in a table of cases with a real font;
 * the copy test fills an item, copies it, then empties the original.
 */
#include "widgets/list/SLC_ITEM.h"

#include "ListTestSupport.h"

#include <gtest/gtest.h>

namespace
{
juce::DrawableRectangle square()
{
    juce::DrawableRectangle d;
    d.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 16.0f, 16.0f)));
    d.setFill (juce::Colours::blue);
    return d;
}

struct WidthCase
{
    const char* name;
    int icons;
    // How often each icon is repeated, by icon index; an icon past the end of the array is drawn
    // once.
    juce::Array<int> counts;
    int size, gap;
    const char* text;
    int cellHeight;
    // Leaves out the text's own width, which depends on the font, but includes the gap before the
    // text.
    int expectedWithoutText;
};

TEST (SlcSubItem, WidthCountsIconsRepeatsGapsAndText)
{
    const auto font = listtest::roboto (12.0f);
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat ("abc"));
    const auto icon = square();

    // A gap stands between neighbouring icons, repeats included: three of 10 with gaps of 2 give
    // 34. With counts { 2 } and two icons, the first takes 10 + 3 + 10, then come a gap of 3 and
    // the second icon's 10, giving 36. A size of -1 takes the font height of 12, cut to the cell
    // height of 9 where there is one; a cell height of 0 sets no limit.
    const WidthCase cases[] = {
        { "text only", 0, {}, 10, 2, "abc", 20, 0 },
        { "one icon", 1, {}, 10, 2, "", 20, 10 },
        { "two icons, a gap between", 2, {}, 10, 2, "", 20, 22 },
        { "three repeats of one icon", 1, { 3 }, 10, 2, "", 20, 34 },
        { "counts shorter than the icons repeat once", 2, { 2 }, 10, 3, "", 20, 23 + 3 + 10 },
        { "icons then text: one more gap", 1, {}, 10, 4, "abc", 20, 10 + 4 },
        { "size from the font height", 1, {}, -1, 2, "", 20, 12 },
        { "size from the font, limited to the cell", 1, {}, -1, 2, "", 9, 9 },
        { "size from the font, no cell height", 1, {}, -1, 2, "", 0, 12 },
        { "a count of 0 takes no room", 2, { 0, 1 }, 10, 2, "", 20, 12 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SlcSubItem sub;
        for (int i = 0; i < c.icons; ++i)
            sub.addIcon (&icon, 1);
        // Assigned after the icons are added, so the case's counts hold rather than the 1 given to
        // addIcon.
        sub.iconCounts = c.counts;
        sub.iconSize = c.size;
        sub.iconGap = c.gap;
        sub.text = c.text;
        const auto expected = c.expectedWithoutText + (juce::String (c.text).isEmpty() ? 0 : textWidth);
        EXPECT_EQ (sub.getWidth (font, c.cellHeight), expected);
    }
}

TEST (SLC_ITEM, CopiesKeepEveryFieldAndShareTheIcon)
{
    const auto icon = square();
    SLC_ITEM item;
    item.id = 17;
    item.text = "017";
    item.subText = "Crunch";
    item.setIcon (&icon);
    item.iconGap = 30;
    item.iconWidth = 12;
    item.badge = { true, "A", juce::Colours::red, "Amp", 4 };
    SlcSubItem sub;
    sub.addIcon (&icon, 2);
    // A null icon still takes a slot, which keeps icons and counts aligned by index; its count
    // defaults to 1.
    sub.addIcon (nullptr);
    sub.text = "x";
    item.subItems.push_back (sub);
    item.renamable = true;
    item.renameMaxLength = 16;

    SLC_ITEM copy;
    copy = item;
    EXPECT_EQ (copy.id, 17);
    EXPECT_EQ (copy.subText, "Crunch");
    EXPECT_EQ (copy.iconGap, 30);
    EXPECT_EQ (copy.iconWidth, 12);
    // Item and copy share one drawable, and that is the item's own one, not the caller's local
    // object.
    EXPECT_EQ (copy.icon, item.icon);
    EXPECT_NE (copy.icon.get(), &icon);
    EXPECT_EQ (copy.badge.accessibleText, "Amp");
    ASSERT_EQ (copy.subItems.size(), 1u);
    ASSERT_EQ (copy.subItems[0].icons.size(), 2u);
    EXPECT_NE (copy.subItems[0].icons[0], nullptr);
    EXPECT_EQ (copy.subItems[0].icons[1], nullptr);
    EXPECT_EQ (copy.subItems[0].getIconCount (0), 2);
    EXPECT_EQ (copy.subItems[0].getIconCount (1), 1);
    EXPECT_TRUE (copy.renamable);
    EXPECT_EQ (copy.renameMaxLength, 16);

    // A copy outlives its original with its icon intact.
    auto kept = std::make_unique<SLC_ITEM> (item);
    // Emptying the original drops its share of the icon; the copy's share has to keep the drawable
    // alive.
    item = SLC_ITEM();
    EXPECT_NE (kept->icon, nullptr);
    EXPECT_FALSE (item.isFilled());
    EXPECT_TRUE (kept->isFilled());
}
} // namespace
