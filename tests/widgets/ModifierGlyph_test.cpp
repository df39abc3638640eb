#include "widgets/ModifierGlyph.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST (ModifierGlyph, ReadsItsKeysAndDrawsTheOnOrOffStyle)
{
    ModifierGlyph glyph;
    ModifierGlyph::readSkinSettings (nullptr, glyph);
    EXPECT_EQ (glyph.onColour, 0u);
    EXPECT_TRUE (glyph.bounds.isEmpty());

    const auto element = juce::parseXML ("<modifier bounds=\"2,2,12,12\" onFill=\"true\" onColor=\"vyxUniversalBlue\" "
                                         "offFill=\"false\" offColor=\"ff6a6d73\" offLineThickness=\"1.5\"/>");
    ModifierGlyph::readSkinSettings (element.get(), glyph);
    EXPECT_EQ (glyph.bounds, juce::Rectangle<float> (2, 2, 12, 12));
    EXPECT_TRUE (glyph.onFill);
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
    EXPECT_GT (off.getPixelAt (8, 2).getAlpha(), 100);
    EXPECT_NEAR (off.getPixelAt (8, 2).getRed(), 0x6a, 2);
}
