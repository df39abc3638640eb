/*
 * Renders a menu item into an image and reads pixels back to check its fill, its text and its
 * hover outline. Both tests give the item its bounds first, because the image takes its size from
 * them. The hover test renders before and after a mouse-enter event, so the two pictures differ by
 * the outline.
 */
#include "widgets/ColoredMenuItem.h"

#include <gtest/gtest.h>

namespace
{
juce::Image paintItem (ColoredMenuItem& item)
{
    // The image starts fully transparent, so alpha 0 later means that the item painted nothing
    // there.
    juce::Image image (juce::Image::ARGB, item.getWidth(), item.getHeight(), true);
    juce::Graphics g (image);
    item.paintEntireComponent (g, false);
    return image;
}
} // namespace

TEST (ColoredMenuItem, FillsWithItsColourAndOutlinesWhileHovered)
{
    ColoredMenuItem item ("Red", 0xffcc2020);
    item.setBounds (0, 0, 120, 24);
    item.setFont (juce::Font(), 14.0f, juce::Colours::white);

    auto image = paintItem (item);
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xffcc2020));
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xffcc2020)); // no outline yet

    bool textDrawn = false;
    for (int x = 40; x < 80 && ! textDrawn; ++x)
        for (int y = 6; y < 18 && ! textDrawn; ++y)
            textDrawn = image.getPixelAt (x, y) != juce::Colour (0xffcc2020);
    EXPECT_TRUE (textDrawn);

    item.mouseEnter ({ juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                       &item, &item, juce::Time(), {}, juce::Time(), 1, false });
    EXPECT_TRUE (item.isHighlighted());
    image = paintItem (item);
    // The outline runs 2 pixels inside the edge, in dashes of 3.
    int outlinePixels = 0;
    // The fill's own brightness is 0xcc / 0xff = 0.8, so the strict comparison counts the lighter
    // outline but not the fill.
    for (int x = 2; x < 118; ++x)
        if (image.getPixelAt (x, 2).getBrightness() > 0.8f)
            ++outlinePixels;
    // Of 116 sampled columns, equal dashes and gaps of 3 light about 58; no outline would give 0
    // and a solid one 116.
    EXPECT_GT (outlinePixels, 20);
    EXPECT_LT (outlinePixels, 100);
}

TEST (ColoredMenuItem, NoneColourPaintsNoFillButItsText)
{
    ColoredMenuItem item ("None", 0);
    item.setBounds (0, 0, 120, 24);
    const auto image = paintItem (item);
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);

    bool textDrawn = false;
    for (int x = 0; x < 120 && ! textDrawn; ++x)
        for (int y = 0; y < 24 && ! textDrawn; ++y)
            textDrawn = image.getPixelAt (x, y).getAlpha() > 0;
    EXPECT_TRUE (textDrawn);
}
