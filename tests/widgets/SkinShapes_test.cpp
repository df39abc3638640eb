/*
 * Checks the skin readers and painters for panels, rounded rectangles, lines and a labelled
 * control field. Most tests follow one path: parse a small XML element, read it into a settings
 * struct, then paint it or create a component from it and sample pixels. A colour that the skin
 * leaves out reads as 0, which is transparent, so such parts must stay unpainted. The field tests
 * add the disabled look, where the panel's alpha is scaled and clamped.
 */
#include "widgets/SkinShapes.h"
#include "widgets/VYXControlField.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXLine.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using widgettest::maxAlpha;
using widgettest::snapshot;

namespace
{
// Starts from a transparent image, so alpha 0 in the result marks pixels the painter left alone.
juce::Image paintInto (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

PanelProperties panelFrom (const widgettest::TestSkin& t, const juce::String& attributes)
{
    PanelProperties panel;
    panel.radius = 99.0f; // the reader clears what was there
    // The parsed element is a temporary that lives until the end of this statement, long enough
    // for the reader to use the raw pointer.
    readPanelSkinSettings (t.parse ("<Widget " + attributes + "/>").get(), panel);
    return panel;
}
} // namespace

TEST (SkinShapes, PanelReaderAndPainter)
{
    widgettest::TestSkin t;
    const auto full = panelFrom (t, "bounds=\"1,2,30,20\" radius=\"6\" fillColor=\"ff252629\" stroke=\"1.5\" "
                                    "strokeColor=\"ff45474d\" dividerColor=\"white\" dividerRadius=\"1\" "
                                    "boundsDivider1=\"2,10,26,1\" boundsDivider2=\"2,14,26,1\" gradient_valid=\"1\" "
                                    "gradient_vertical=\"true\" gradient_clr1=\"ff3b3b3b\" gradient_clr2=\"ff2a2a2a\" "
                                    "gradient_offset1=\"2\" gradient_offset2=\"22\"");
    EXPECT_EQ (full.bounds, juce::Rectangle<float> (1, 2, 30, 20));
    EXPECT_FLOAT_EQ (full.radius, 6.0f);
    EXPECT_EQ (full.fillColour, 0xff252629u);
    EXPECT_FLOAT_EQ (full.strokeWidth, 1.5f);
    EXPECT_EQ (full.strokeColour, 0xff45474du);
    EXPECT_EQ (full.dividerColour, 0xffffffffu);
    EXPECT_EQ (full.divider2, juce::Rectangle<float> (2, 14, 26, 1));
    EXPECT_TRUE (full.gradientValid);
    EXPECT_TRUE (full.gradientVertical);
    EXPECT_EQ (full.gradientColour2, 0xff2a2a2au);
    EXPECT_FLOAT_EQ (full.gradientOffset2, 22.0f);

    PanelProperties cleared;
    cleared.fillColour = 1;
    // A null element still resets the struct: the fill colour goes from 1 to 0.
    readPanelSkinSettings (nullptr, cleared);
    EXPECT_EQ (cleared.fillColour, 0u);

    // Bounds and a stroke width without a stroke colour paint nothing.
    const auto strokeOnly = panelFrom (t, "bounds=\"0,0,20,20\" stroke=\"2\"");
    EXPECT_EQ (maxAlpha (paintInto (20, 20, [&] (auto& g) { paintSkinPanel (g, strokeOnly); }), { 0, 0, 20, 20 }), 0);

    // Fill, then the vertical gradient over it, then the dividers.
    const auto image = paintInto (40, 30, [&] (auto& g) { paintSkinPanel (g, full); });
    // Dividers are placed in the same coordinates as the panel, not relative to it: y = 10 is
    // image row 10, although the panel starts at y = 2.
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0xffffffffu); // divider 1
    // Rows 5 and 19 avoid the dividers in rows 10 and 14. The offsets 2 and 22 are the panel's top
    // and bottom edges, so the grey level falls from about 56 to about 44 between the samples.
    const auto top = image.getPixelAt (16, 5), bottom = image.getPixelAt (16, 19);
    EXPECT_GT (top.getBrightness(), bottom.getBrightness()); // 3b3b3b at the top, 2a2a2a below
    EXPECT_EQ (image.getPixelAt (38, 28).getAlpha(), 0);

    // Horizontal gradient: offsets run along x.
    const auto horizontal = panelFrom (t, "bounds=\"0,0,40,10\" gradient_valid=\"1\" gradient_clr1=\"ff000000\" "
                                          "gradient_clr2=\"ffffffff\" gradient_offset1=\"0\" gradient_offset2=\"40\"");
    const auto h = paintInto (40, 10, [&] (auto& g) { paintSkinPanel (g, horizontal); });
    // Without gradient_vertical the blend runs left to right: x = 2 is about 6 percent along and x
    // = 37 about 94 percent.
    EXPECT_LT (h.getPixelAt (2, 5).getBrightness(), 0.2f);
    EXPECT_GT (h.getPixelAt (37, 5).getBrightness(), 0.8f);
}

TEST (SkinShapes, RoundedRectShapes)
{
    widgettest::TestSkin t;
    struct Case { const char* attributes; bool cornerInked; bool ellipse; };
    // With radius 6 the centre of pixel (0, 0) is 7.8 from the corner's centre at (6, 6), so it
    // stays empty, while (2, 2) is 4.9 away and is filled. The 40 by 20 ellipse misses both
    // pixels.
    const Case cases[] = {
        { "bounds=\"0,0,40,20\" fillColor=\"white\"", true, false },
        { "bounds=\"0,0,40,20\" fillColor=\"white\" radius=\"6\"", false, false },
        { "bounds=\"0,0,40,20\" fillColor=\"white\" radius=\"20\"", false, true }, // radius = height: an ellipse
    };
    for (const auto& c : cases)
    {
        RoundedRectProperties shape;
        readRoundedRectSkinSettings (t.parse (juce::String ("<Widget ") + c.attributes + " deltaX=\"3\" deltaY=\"-2\"/>").get(), shape);
        EXPECT_EQ (shape.deltaX, 3);
        EXPECT_EQ (shape.deltaY, -2);
        const auto image = paintInto (40, 20, [&] (auto& g) { paintSkinRoundedRect (g, shape); });
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() > 200, c.cornerInked) << c.attributes;
        // An ellipse leaves (2, 2) empty, a 6 px rounded corner fills it.
        EXPECT_EQ (image.getPixelAt (2, 2).getAlpha() < 50, c.ellipse) << c.attributes;
        EXPECT_EQ (image.getPixelAt (20, 10).getARGB(), 0xffffffffu);
    }

    RoundedRectProperties kept;
    kept.bounds = { 1, 2, 3, 4 };
    readRoundedRectSkinSettings (t.parse ("<Widget radius=\"2\"/>").get(), kept);
    EXPECT_EQ (kept.bounds, juce::Rectangle<float> (1, 2, 3, 4)); // no bounds key: the caller's stay
    EXPECT_EQ (kept.fillColour, 0u);
}

TEST (VYXLine, ReaderDefaultsAndDashLengths)
{
    widgettest::TestSkin t;
    LineProperties p;
    // With a skin and an element, absent keys are written as zeros, so the struct's own defaults
    // do not survive; the start point and the stop's y are zero too.
    VYXLine::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"0,0,50,4\" ptStopX=\"50\"/>").get(), p);
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (0, 0, 50, 4));
    EXPECT_FLOAT_EQ (p.thickness, 0.0f); // no lineThickness
    EXPECT_EQ (p.colour, 0u);           // no color: invisible
    EXPECT_EQ (p.end, juce::Point<float> (50, 0));
    EXPECT_TRUE (p.dashLengths.isEmpty());

    LineProperties untouched;
    // Without a skin the reader changes nothing, not even the colour given here, so the struct
    // keeps its defaults of opaque black and thickness 1.
    VYXLine::readSkinSettings (nullptr, t.parse ("<Widget color=\"white\"/>").get(), untouched);
    EXPECT_EQ (untouched.colour, 0xff000000u);
    EXPECT_FLOAT_EQ (untouched.thickness, 1.0f);

    struct Case { const char* text; std::vector<float> lengths; };
    // Comma, semicolon and blank each separate tokens, and an empty token counts as length 0. That
    // is why "4, 2" gives three lengths and not two.
    const Case cases[] = {
        { "4,2", { 4, 2 } },
        { "4, 2", { 4, 0, 2 } }, // the blank after the comma makes an empty token
        { "4;2 1.5", { 4, 2, 1.5f } },
        { "", {} },
    };
    for (const auto& c : cases)
    {
        const auto parsed = VYXLine::parseDashLengths (c.text);
        EXPECT_EQ (std::vector<float> (parsed.begin(), parsed.end()), c.lengths) << c.text;
    }
}

TEST (VYXLine, PaintsSolidOrDashed)
{
    widgettest::TestSkin t;
    const auto lineWith = [&] (const juce::String& extra)
    {
        LineProperties p;
        VYXLine::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"0,0,40,4\" color=\"white\" lineThickness=\"2\" "
                                                     "ptStartX=\"0\" ptStartY=\"2\" ptStopX=\"40\" ptStopY=\"2\" " + extra + "/>").get(), p);
        // createFromSettings hands over ownership, which the unique_ptr takes so that the line is
        // freed after its snapshot.
        return std::unique_ptr<VYXLine> (VYXLine::createFromSettings (p));
    };

    const auto solid = snapshot (*lineWith (""));
    // A line of thickness 2 centred on y = 2 covers rows 1 and 2 in full. The end columns are left
    // out of the check.
    for (int x = 1; x < 39; ++x)
        EXPECT_GT (solid.getPixelAt (x, 2).getAlpha(), 200) << x;

    const auto dashed = snapshot (*lineWith ("dashLengths=\"4,4\""));
    // The dashes cover 0 to 4 and 8 to 12 with a gap from 4 to 8, so x = 2, 6 and 10 fall on a
    // dash, the gap and the next dash.
    EXPECT_GT (dashed.getPixelAt (2, 2).getAlpha(), 200);
    EXPECT_LT (dashed.getPixelAt (6, 2).getAlpha(), 30);
    EXPECT_GT (dashed.getPixelAt (10, 2).getAlpha(), 200);

    // A pattern that never advances is drawn solid rather than looping for ever.
    for (const auto* pattern : { "dashLengths=\"0\"", "dashLengths=\"0,0\"", "dashLengths=\"-3,-3\"" })
    {
        const auto image = snapshot (*lineWith (pattern));
        EXPECT_GT (image.getPixelAt (20, 2).getAlpha(), 200) << pattern;
    }
}

TEST (VYXControlField, ReadsPanelAndLabelsAndDimsWhenDisabled)
{
    widgettest::TestSkin t;
    // Children are matched by name, so "other" is skipped. The field_control element has no bounds
    // on purpose, and alphaDisabled is left out to test its default.
    const auto element = t.parse (R"(<Widget name="field" bounds="10,10,80,40" useAlpha="true">
          <Widget name="field_control" radius="4" fillColor="ffffffff" strokeColor="ff45474d" stroke="1"/>
          <Widget name="label" bounds="4,4,60,14" text="Drive" fontColor="white"/>
          <Widget name="label2" bounds="4,20,60,14" text="5.0" fontColor="ff00ccff"/>
          <Widget name="other" text="ignored"/>
        </Widget>)");
    VYXControlFieldSettings settings;
    VYXControlField::readSkinSettings (&t.skin, element.get(), settings);
    EXPECT_EQ (settings.bounds, juce::Rectangle<int> (10, 10, 80, 40));
    EXPECT_TRUE (settings.useAlpha);
    EXPECT_FLOAT_EQ (settings.alphaDisabled, 0.66f);
    EXPECT_EQ (settings.label.text, "Drive");
    EXPECT_EQ (settings.label2.text, "5.0");

    std::unique_ptr<VYXControlField> field (VYXControlField::createFromSettings (settings));
    // The panel had no size: it takes the field's.
    EXPECT_EQ (field->getSettings().panel.bounds, juce::Rectangle<float> (0, 0, 80, 40));
    EXPECT_EQ (field->getBounds(), juce::Rectangle<int> (10, 10, 80, 40));
    ASSERT_NE (field->getLabel(), nullptr);
    ASSERT_NE (field->getLabel2(), nullptr);
    EXPECT_EQ (field->getLabel()->getText(), "Drive");
    EXPECT_TRUE (field->getLabel2()->isVisible());
    EXPECT_EQ (field->getLabel2()->getParentComponent(), field.get());

    // Row 18 lies between the first label, which ends at y = 18, and the second, which starts at y
    // = 20, so the pixel shows the panel alone.
    const auto fillAlpha = [&] { return snapshot (*field).getPixelAt (40, 18).getAlpha(); };
    EXPECT_EQ (fillAlpha(), 255);
    field->setEnabled (false);
    EXPECT_EQ (fillAlpha(), 168); // 0.66 x 255, rounded

    // Through a disabled parent too; and without useAlpha the panel keeps its colours.
    juce::Component parent;
    parent.addAndMakeVisible (*field);
    // The field itself is enabled again, so any dimming now comes from the parent.
    field->setEnabled (true);
    parent.setEnabled (false);
    EXPECT_EQ (fillAlpha(), 168);
    field->setDisabledLook (false, 0.66f);
    EXPECT_EQ (fillAlpha(), 255);

    // A colour the skin never gave stays unpainted while disabled.
    VYXControlFieldSettings noFill = settings;
    // The fill colour is now 0. Giving it the disabled alpha of 168 would turn it into visible
    // translucent black, so an absent colour must be left at 0.
    noFill.panel = {};
    noFill.panel.strokeColour = 0xff45474d;
    noFill.panel.strokeWidth = 1.0f;
    std::unique_ptr<VYXControlField> outlineOnly (VYXControlField::createFromSettings (noFill));
    outlineOnly->setEnabled (false);
    EXPECT_EQ (snapshot (*outlineOnly).getPixelAt (40, 30).getAlpha(), 0);

    // Applying again replaces both labels.
    auto* before = field->getLabel();
    field->applySettings (settings);
    EXPECT_NE (field->getLabel(), before);
    // A count of 2 shows that the old labels were removed and not left beside the new ones.
    EXPECT_EQ (field->getNumChildComponents(), 2);
}

TEST (VYXControlField, AlphaBoundaries)
{
    struct Case { float alpha; int expected; };
    // The alpha is clamped to 0 to 1 and then scaled to 255 with rounding: 0.5 gives 127.5 and so
    // 128, while -1 gives 0 and 2 gives 255.
    const Case cases[] = { { 0.66f, 168 }, { 0.0f, 0 }, { -1.0f, 0 }, { 1.0f, 255 }, { 2.0f, 255 }, { 0.5f, 128 } };
    for (const auto& c : cases)
    {
        VYXControlFieldSettings s;
        s.bounds = { 0, 0, 20, 20 };
        s.useAlpha = true;
        s.alphaDisabled = c.alpha;
        // The panel has no bounds of its own and takes the field's 20 by 20, so the sampled centre
        // is filled.
        s.panel.fillColour = 0xffffffff;
        std::unique_ptr<VYXControlField> field (VYXControlField::createFromSettings (s));
        field->setEnabled (false);
        EXPECT_EQ (snapshot (*field).getPixelAt (10, 10).getAlpha(), c.expected) << c.alpha;
    }
}
