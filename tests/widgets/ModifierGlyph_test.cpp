/*
 * Checks how a small on/off dot is read from a skin element and painted in either state. Each test
 * fills a glyph through the reader, paints it into a transparent image and looks at alpha or
 * colour. Filled and outlined styles must cover the same outer extent, and an element without keys
 * must paint nothing.
 */
#include "widgets/ModifierGlyph.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST (ModifierGlyph, ReadsItsKeysAndDrawsTheOnOrOffStyle)
{
    ModifierGlyph glyph;
    // A null element is allowed and leaves a glyph with no colour and no area.
    ModifierGlyph::readSkinSettings (nullptr, glyph);
    EXPECT_EQ (glyph.onColour, 0u);
    EXPECT_TRUE (glyph.bounds.isEmpty());

    const auto element = juce::parseXML ("<modifier bounds=\"2,2,12,12\" onFill=\"true\" onColor=\"vyxUniversalBlue\" "
                                         "offFill=\"false\" offColor=\"ff6a6d73\" offLineThickness=\"1.5\"/>");
    ModifierGlyph::readSkinSettings (element.get(), glyph);
    EXPECT_EQ (glyph.bounds, juce::Rectangle<float> (2, 2, 12, 12));
    EXPECT_TRUE (glyph.onFill);
    // The colour name resolves to an opaque ARGB value, while offColor below is given as hex
    // digits directly.
    EXPECT_EQ (glyph.onColour, 0xff00ccffu);
    EXPECT_FALSE (glyph.offFill);
    EXPECT_FLOAT_EQ (glyph.offLineThickness, 1.5f);

    auto paint = [&] (bool enabled)
    {
        juce::Image image (juce::Image::ARGB, 16, 16, true);
        juce::Graphics g (image);
        ModifierGlyph::paint (g, glyph, enabled);
        return image;
    };

    const auto on = paint (true);
    EXPECT_EQ (on.getPixelAt (8, 8).getARGB(), 0xff00ccffu) << "filled";
    const auto off = paint (false);
    EXPECT_EQ (off.getPixelAt (8, 8).getAlpha(), 0) << "outlined: the centre stays clear";
    // A 1.5 line centred on the top edge at y = 2 reaches down to 2.75, so row 2 is about three
    // quarters covered, well over 100. Red gets a tolerance because partly transparent pixels are
    // stored premultiplied and lose a little precision when read back.
    EXPECT_GT (off.getPixelAt (8, 2).getAlpha(), 100);
    EXPECT_NEAR (off.getPixelAt (8, 2).getRed(), 0x6a, 2);
}

namespace
{
/** The columns of a row that a picture covers (alpha above a quarter). */
juce::Range<int> coveredColumns (const juce::Image& image, int row)
{
    // Just the first and last covered columns are kept, so the hollow centre of an outlined dot
    // does not split the range. The end is exclusive, hence last + 1.
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt (x, row).getAlpha() > 64)
        {
            if (first < 0)
                first = x;
            last = x;
        }
    return { first, last + 1 };
}
} // namespace

TEST (ModifierGlyph, AFilledOnDotCoversTheOuterEdgeOfTheOutlinedOffDot)
{
    const auto element = juce::parseXML ("<modifier bounds=\"8,8,16,16\" onFill=\"1\" onColor=\"ffffffff\" "
                                         "offFill=\"0\" offColor=\"ffffffff\" offLineThickness=\"4\"/>");
    ModifierGlyph glyph;
    ModifierGlyph::readSkinSettings (element.get(), glyph);

    auto paint = [&] (bool enabled)
    {
        juce::Image image (juce::Image::ARGB, 32, 32, true);
        juce::Graphics g (image);
        ModifierGlyph::paint (g, glyph, enabled);
        return image;
    };

    // The bounds span 8 to 24 and half of the 4 pixel line is 2, so both dots reach from about 6
    // to 26 on the middle row. A fill limited to the bounds would make the dot seem to shrink when
    // switched on.
    EXPECT_EQ (coveredColumns (paint (true), 16), coveredColumns (paint (false), 16));
    EXPECT_LT (coveredColumns (paint (true), 16).getStart(), 8);   // beyond the bounds by half the line
}

TEST (ModifierGlyph, ATemplateWithoutKeysDrawsNothingAndKeepsItsPlace)
{
    ModifierGlyph glyph;
    // Set before reading, to show that a missing bounds key leaves the caller's rectangle alone.
    glyph.bounds = { 1, 2, 10, 10 };
    const auto element = juce::parseXML ("<modifier/>");
    ModifierGlyph::readSkinSettings (element.get(), glyph);
    EXPECT_EQ (glyph.bounds, juce::Rectangle<float> (1, 2, 10, 10));

    for (bool enabled : { true, false })
    {
        juce::Image image (juce::Image::ARGB, 16, 16, true);
        {
            // The inner scope ends the graphics context before the pixels are read.
            juce::Graphics g (image);
            ModifierGlyph::paint (g, glyph, enabled);
        }
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << enabled;
    }
}
