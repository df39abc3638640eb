/*
 * Measures and paints with the tool's look-and-feel and compares the results with fixed fonts,
 * sizes, bounds and pixels. The tests open the skin through a ToolSkin and call the look's methods
 * directly with chosen states, so no mouse or menu has to be driven. Painting goes into small
 * images that start transparent, which lets a pixel of 0 prove that nothing was drawn there. Two
 * helpers turn a painted toggle into a count of grey pixels, which tells a grey note from a name
 * drawn in red.
 */
#include "ToolSkinFixture.h"

#include "WidgetTestSupport.h"
#include "firmware_tool/ui/vqTitleBarButton.h"

namespace
{
/** Pixels of a grey (r = g = b) brighter than the tick box's greys. */
int greyPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Red text blended over black keeps green and blue at 0, so no edge pixel of the name
            // counts, and the black ground fails the 0x40 bound.
            if (c.getAlpha() == 255 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue() && c.getRed() > 0x40)
                ++count;
        }
    return count;
}

juce::Image paintToggle (VantrelBotLookAndFeel& look, const juce::String& text)
{
    juce::ToggleButton toggle (text);
    toggle.setLookAndFeel (&look);
    toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::red);
    toggle.setSize (320, 22);
    juce::Image image (juce::Image::ARGB, 320, 22, true);
    juce::Graphics g (image);
    // The opaque ground keeps blended text pixels at alpha 255, which greyPixels requires.
    g.fillAll (juce::Colours::black);
    look.drawToggleButton (g, toggle, false, false);
    toggle.setLookAndFeel (nullptr);
    return image;
}
} // namespace

TEST (VantrelBotLookAndFeel, MakeFontScalesTheDesignSizeToATenth)
{
    ToolSkin tool;
    ASSERT_NE (tool.look, nullptr);

    struct Case
    {
        float design, height;
    };
    // If one factor rounded to a tenth gives all four heights, it lies between about 1.171 and
    // 1.173: 12 must reach at least 14.05 and 13 must stay below 15.25. The height has to be the
    // same for all three styles.
    for (const auto& c : { Case { 10.0f, 11.7f }, Case { 12.0f, 14.1f }, Case { 13.0f, 15.2f }, Case { 14.0f, 16.4f } })
        for (int style : { 0, 1, 2 })
            EXPECT_FLOAT_EQ (tool.look->makeFont (style, c.design).getHeight(), c.height) << c.design;

    // A look made without a skin has to give the same height, so the scale cannot depend on the
    // skin's typefaces.
    VantrelBotLookAndFeel bare (nullptr);
    EXPECT_FLOAT_EQ (bare.makeFont (2, 12.0f).getHeight(), 14.1f);
    EXPECT_NE (tool.look->makeFont (2, 12.0f).getTypefacePtr(), tool.look->makeFont (0, 12.0f).getTypefacePtr());
}

TEST (VantrelBotLookAndFeel, MenuItemsAskForTheirSizes)
{
    ToolSkin tool;
    ASSERT_NE (tool.look, nullptr);
    int w = 0, h = 0;
    // A separator ignores both its text and the standard height of 30.
    tool.look->getIdealPopupMenuItemSize ("LEGACY", true, 30, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 9);
    // A standard height of 0 means none was asked for, and the item falls back to 22. A positive
    // one is taken as it is, even the 17 below, which is less than 22.
    tool.look->getIdealPopupMenuItemSize ("Item", false, 0, w, h);
    EXPECT_EQ (h, 22);
    EXPECT_EQ (w, (int) std::ceil (tool.look->getPopupMenuFont().getStringWidthFloat ("Item")) + 40);
    tool.look->getIdealPopupMenuItemSize ("Item", false, 17, w, h);
    EXPECT_EQ (h, 17);
}

TEST (VantrelBotLookAndFeel, TheCloseButtonSitsFromTheRightEdgeAndDrawsTheRecordsPictures)
{
    ToolSkin tool;
    ASSERT_NE (tool.look, nullptr);
    EXPECT_EQ (tool.look->getTitleBarHeight(), 24);

    std::unique_ptr<juce::Button> close (tool.look->createDocumentWindowButton (juce::DocumentWindow::closeButton));
    ASSERT_NE (dynamic_cast<vqTitleBarButton*> (close.get()), nullptr);
    EXPECT_EQ (close->getName(), "Close");
    EXPECT_EQ (close->getTooltip(), "Close");
    EXPECT_FALSE (close->getWantsKeyboardFocus());

    juce::DocumentWindow window ("Vantrel-Bot", juce::Colours::black, 0);
    // The record's positionX of -26 counts from the right edge: 850 - 26 = 824. A 20 pixel button
    // in a 24 pixel bar leaves 2 above and below.
    tool.look->positionDocumentWindowButtons (window, 0, 0, 850, 24, nullptr, nullptr, close.get(), false);
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (824, 2, 20, 20));

    const auto& record = tool.look->getCloseButtonImages();
    EXPECT_EQ (record.text, "Close");
    EXPECT_EQ (record.positionX, -26);
    EXPECT_FLOAT_EQ (record.upImage.getOpacity(), 0.4f);
    EXPECT_FLOAT_EQ (record.overImage.getOpacity(), 0.6f);
    EXPECT_FLOAT_EQ (record.downImage.getOpacity(), 1.0f);

    const auto drawn = [&] (bool over, bool down)
    {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        // The states are passed in, so the picture drawn does not depend on where the mouse is.
        // The cast cannot throw here because the type was asserted above.
        dynamic_cast<vqTitleBarButton&> (*close).paintButton (g, over, down);
        return image;
    };
    const auto expected = [&] (const juce::DrawableImage& picture)
    {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        picture.drawWithin (g, { 0.0f, 0.0f, 20.0f, 20.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
        return image;
    };
    const std::pair<juce::Image, juce::Image> pairs[] = { { drawn (false, false), expected (record.upImage) },
                                                          { drawn (true, false), expected (record.overImage) },
                                                          { drawn (true, true), expected (record.downImage) } };
    for (const auto& [button, picture] : pairs)
    {
        // Two blank images would also be equal, so the button must show ink before the pixels are
        // compared.
        EXPECT_TRUE (widgettest::hasInk (button, button.getBounds(), 20));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ (argbAt (button, x, y), argbAt (picture, x, y)) << x << "," << y;
    }
    // The same ordering as the opacities 0.4 and 1.0, seen in the painted result.
    EXPECT_LT (widgettest::maxAlpha (pairs[0].first, { 0, 0, 20, 20 }), widgettest::maxAlpha (pairs[2].first, { 0, 0, 20, 20 }));
}

TEST (VantrelBotLookAndFeel, AToggleDrawsABracketAfterItsNameAsAGreyNote)
{
    ToolSkin tool;
    ASSERT_NE (tool.look, nullptr);

    struct Case
    {
        const char* text;
        bool note;
    };
    // Only a closed bracket with a name before it becomes a note: a text that starts with the
    // bracket, or never closes it, stays wholly in the text colour.
    const Case cases[] = {
        { "User Cab Bank (1\u20131024)", true },
        { "Preset Bank A (0\u2013127)", true },
        { "(1\u20131024)", false },
        { "A (b", false },
        { "System Settings", false },
    };

    for (const auto& c : cases)
    {
        // The en dash is not ASCII, so the text has to be read explicitly as UTF-8.
        const auto image = paintToggle (*tool.look, juce::CharPointer_UTF8 (c.text));
        // The area begins at column 22, to leave the tick box out of the count.
        EXPECT_EQ (greyPixels (image, { 22, 0, 298, 22 }) > 0, c.note) << c.text;
    }
}

TEST (VantrelBotLookAndFeel, ADisabledComboBoxIsDrawnFadedWithGreyTextAndTheNormalArrow)
{
    ToolSkin tool;
    ASSERT_NE (tool.look, nullptr);
    juce::ComboBox box;
    box.setLookAndFeel (tool.look.get());
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    box.setSize (120, 26);
    box.addItem ("USER", 2);
    box.setSelectedId (2);

    const auto paint = [&]
    {
        juce::Image image (juce::Image::ARGB, 120, 26, true);
        juce::Graphics g (image);
        // The button is passed as held down in both paints, so any difference between them comes
        // from the enabled state alone.
        tool.look->drawComboBox (g, 120, 26, true, 0, 0, 120, 26, box);
        return image;
    };

    auto image = paint();
    EXPECT_FLOAT_EQ (box.getAlpha(), 1.0f);
    EXPECT_EQ (argbAt (image, 5, 20), 0xff1c1c1cu);   // pressed face

    box.setEnabled (false);
    image = paint();
    // A component keeps its alpha in a byte: 0.35 becomes 89 / 255 = 0.349, hence the tolerance.
    EXPECT_NEAR (box.getAlpha(), 0.35f, 0.005f);
    EXPECT_EQ (argbAt (image, 5, 20), 0xff0c0c0cu);   // no pressed face while disabled
    for (auto* child : box.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff8c8c8c));
        }
    }
    // The arrow's middle, in the normal chevron's grey.
    EXPECT_EQ (argbAt (image, 105, 11), 0xff6a6a6au);
    box.setLookAndFeel (nullptr);
}

TEST (VantrelBotLookAndFeel, AnInactiveMenuItemKeepsAThirdOfItsAlphaAndIsNeverFilled)
{
    ToolSkin tool;
    ASSERT_NE (tool.look, nullptr);
    const juce::Colour white (0xffffffff);

    for (bool highlighted : { false, true })
    {
        juce::Image image (juce::Image::ARGB, 200, 22, true);
        juce::Graphics g (image);
        // The item is ticked and given an explicit white text colour, so the limit below shows
        // that both the tick and a caller's colour are faded.
        tool.look->drawPopupMenuItem (g, { 0, 0, 200, 22 }, false, false, highlighted, true, false, "Disabled item", {},
                                      nullptr, &white);
        EXPECT_EQ (argbAt (image, 2, 2), 0u) << highlighted;
        const auto alpha = widgettest::maxAlpha (image, image.getBounds());
        EXPECT_GT (alpha, 60) << highlighted;
        // A third of 255 is 85. The range leaves room for rounding above and for thin, smoothed
        // strokes below.
        EXPECT_LE (alpha, 90) << highlighted;
    }

    juce::Image active (juce::Image::ARGB, 200, 22, true);
    juce::Graphics g (active);
    tool.look->drawPopupMenuItem (g, { 0, 0, 200, 22 }, false, true, true, false, false, "Item", {}, nullptr, nullptr);
    EXPECT_EQ (argbAt (active, 2, 2), 0xff444444u);
}
