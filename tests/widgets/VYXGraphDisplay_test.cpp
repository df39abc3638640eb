/*
 * Feeds curves to a graph display and checks the picture at two levels: the computed points, bars
 * and cursor text, then pixels of a painted snapshot. Values go in through setCurve, pass the
 * number guards and are mapped to the component's area, so bounds and the centred flag matter to
 * the results. Mouse events are passed straight to mouseMove, which moves the cursor that
 * cursorText reads. The last test runs the template path, from XML to a GraphProperties record to
 * a configured display.
 */
#include "widgets/VYXGraphDisplay.h"

#include "WidgetTestSupport.h"
#include "list/ListTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Points = std::vector<juce::Point<float>>;

// Sets the size before a curve arrives, so expected coordinates can be worked out from the width
// and height given.
struct Graph
{
    VYXGraphDisplay display;

    Graph (int w, int h, bool centred = false)
    {
        display.setBounds (0, 0, w, h);
        display.setCentred (centred);
    }

    void curve (int index, std::vector<float> values, int drawCount = -1, juce::uint32 colour = 0xffffffff)
    {
        // The vector dies when this helper returns, so later point checks hold only if the display
        // keeps its own values.
        display.setCurve (index, values.data(), (int) values.size(), juce::Colour (colour), 1.0f, drawCount);
    }
};

const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();
} // namespace

TEST (VYXGraphDisplay, LinePoints)
{
    // Three values over 200 px sit 200 / (3 - 1) = 100 px apart, and y runs downwards: 0.5 gives
    // 100 - 0.5 * 100 = 50.
    Graph g (200, 100);
    g.curve (0, { 0.0f, 0.5f, 1.0f });
    EXPECT_EQ (g.display.linePoints (0), (Points { { 0, 100 }, { 100, 50 }, { 200, 0 } }));

    // Centred puts zero at half height and scales by that half: 0.5 gives 50 - 0.5 * 50 = 25, and
    // -1 reaches the bottom at 100.
    Graph centred (200, 100, true);
    centred.curve (0, { 0.0f, 0.5f, 1.0f });
    EXPECT_EQ (centred.display.linePoints (0), (Points { { 0, 50 }, { 100, 25 }, { 200, 0 } }));
    centred.curve (0, { -1.0f, -1.0f });
    EXPECT_EQ (centred.display.linePoints (0), (Points { { 0, 100 }, { 200, 100 } }));

    // The draw count shortens the line but does not stretch it: the step stays 200 / (5 - 1) = 50
    // px, taken from the full value count.
    g.curve (1, { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f }, 2);
    EXPECT_EQ (g.display.linePoints (1), (Points { { 0, 100 }, { 50, 75 } }));

    // Clamping is on by default, so 1.5 is drawn as 1 and -0.5 as 0.
    g.curve (1, { 1.5f, -0.5f });
    EXPECT_EQ (g.display.linePoints (1), (Points { { 0, 0 }, { 200, 100 } }));
    // The curve is not set again, so the raw values must survive clamping: 100 - 1.5 * 100 = -50
    // and 100 + 0.5 * 100 = 150.
    g.display.setClampToArea (false);
    EXPECT_EQ (g.display.linePoints (1), (Points { { 0, -50 }, { 200, 150 } }));
}

TEST (VYXGraphDisplay, BarGeometry)
{
    // With a 1 px margin and 1 px gaps, the pitch is (102 - 1) / 10 = 10.1 and each bar is 9.1
    // wide, so positions are fractional.
    Graph g (102, 100);
    g.display.setBarMode (1);
    g.curve (0, std::vector<float> (10, 0.5f));
    const auto bars = g.display.barRectangles (0);
    // Asserted, not expected, because the loop indexes ten bars.
    ASSERT_EQ (bars.size(), 10u);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_NEAR (bars[(size_t) i].getX(), 1.0f + 10.1f * (float) i, 1e-4) << i;
        EXPECT_NEAR (bars[(size_t) i].getWidth(), 9.1f, 1e-4) << i;
        EXPECT_EQ (bars[(size_t) i].getY(), 50.0f);
        EXPECT_EQ (bars[(size_t) i].getHeight(), 50.0f);
    }

    // Painted: the bars in their colour, the gaps clear.
    g.display.setCurve (0, std::vector<float> (10, 1.0f).data(), 10, juce::Colour (0xff00ccff), 1.0f, -1);
    // The first bar ends at 10.1, so pixel 10 is about a tenth covered. That is why the gap is
    // tested with a limit and not for zero alpha.
    const auto image = widgettest::snapshot (g.display);
    EXPECT_EQ (image.getPixelAt (5, 50).getARGB(), 0xff00ccffu);
    EXPECT_EQ (image.getPixelAt (0, 50).getAlpha(), 0);      // the margin
    EXPECT_LT (image.getPixelAt (10, 50).getAlpha(), 64);    // the gap
}

TEST (VYXGraphDisplay, MarkerPositionAndCursorText)
{
    Graph g (300, 100);
    g.curve (0, std::vector<float> (64, 0.5f));
    // Position 1 must give the last index, 63, not the count of 64, which would be past the
    // values. NaN falls back to index 0.
    g.display.setMarkerPosition (0, 1.0f);
    EXPECT_EQ (g.display.getCurve (0)->markerIndex, 63);
    g.display.setMarkerPosition (0, 0.5f);
    EXPECT_EQ (g.display.getCurve (0)->markerIndex, 32);
    g.display.setMarkerPosition (0, notANumber);
    EXPECT_EQ (g.display.getCurve (0)->markerIndex, 0);

    // The scale is logarithmic: halfway between 20 and 20000 is 20 * sqrt (1000), about 632, where
    // a linear scale would give 10010.
    g.display.setCursor (true, 20.0f, 20000.0f, "Hz", juce::Font (12.0f), juce::Colours::white, { 0, 0 });
    g.display.mouseMove (widgettest::mouseEventAt (g.display, { 150.0f, 10.0f }, {}));
    EXPECT_EQ (g.display.getCursorX(), 150);
    EXPECT_EQ (g.display.cursorText(), "632 Hz");
}

// Values and settings the unit or a template may hand over that have no
// sensible picture: each must paint without a division by zero, an index past
// the values or a NaN in a position or a text.
TEST (VYXGraphDisplay, DegenerateInputsAreGuarded)
{
    Graph g (200, 100);
    // Non-finite values are replaced by 0 in the stored points, so the code that draws them starts
    // from finite numbers.
    g.curve (0, { notANumber, inf, -inf, 0.5f });
    const auto* curve = g.display.getCurve (0);
    EXPECT_EQ (curve->points, (std::vector<float> { 0.0f, 0.0f, 0.0f, 0.5f }));

    // A single point has no step to divide by, and a draw count of 50 must stop at the two values
    // present.
    const struct
    {
        const char* what;
        std::vector<float> values;
        int drawCount;
        Points expected;
    } lines[] = {
        { "one point", { 0.5f }, -1, { { 0, 50 } } },
        { "draw count past the values", { 0.0f, 1.0f }, 50, { { 0, 100 }, { 200, 0 } } },
        { "no values", {}, -1, {} },
    };
    for (const auto& c : lines)
    {
        g.curve (1, c.values, c.drawCount);
        EXPECT_EQ (g.display.linePoints (1), c.expected) << c.what;
        for (const auto& p : g.display.linePoints (1))
            EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y)) << c.what;
        // The image is dropped: the check is that painting gets through this input.
        widgettest::snapshot (g.display);
    }

    // Joined with a single point in all, and the cursor at a low limit of 0.
    Graph joined (200, 100);
    joined.display.setJoined (true);
    joined.curve (0, { 0.5f });
    joined.display.setMarkerShown (0, true);
    joined.display.setMarkerIndex (0, 0);
    // A low limit of 0 has no logarithm and no usable ratio to the high one, so the text is
    // expected to fall back to 0.
    joined.display.setCursor (true, 0.0f, 20000.0f, "Hz", juce::Font (12.0f), juce::Colours::white, { 0, 0 });
    joined.display.mouseMove (widgettest::mouseEventAt (joined.display, { 100.0f, 10.0f }, {}));
    widgettest::snapshot (joined.display);
    EXPECT_TRUE (std::isfinite (joined.display.getCurve (0)->markerX));
    EXPECT_EQ (joined.display.getCurve (0)->markerX, 0.0f);
    EXPECT_EQ (joined.display.cursorText(), "0 Hz");

    // Equal zero limits, a negative low limit, no width, a ratio of 1e60 that overflows a float,
    // and a NaN limit.
    const struct { float low, high; int width; } cursors[] = {
        { 0.0f, 0.0f, 200 }, { -20.0f, 20000.0f, 200 }, { 20.0f, 20000.0f, 0 }, { 1e-30f, 1e30f, 200 }, { notANumber, 1.0f, 200 },
    };
    for (const auto& c : cursors)
    {
        joined.display.setSize (c.width, 100);
        joined.display.setCursor (true, c.low, c.high, "Hz", juce::Font (12.0f), juce::Colours::white, { 0, 0 });
        EXPECT_FALSE (joined.display.cursorText().containsIgnoreCase ("notANumber")) << c.low;
        // A component without width has no pixels to paint into.
        if (c.width > 0)
            widgettest::snapshot (joined.display);
    }

    // Bars too narrow to draw, and bars without values.
    Graph bars (2, 10);
    // Ten bars in 2 px would have a pitch of (2 - 1) / 10 = 0.1, less than the gap alone, so no
    // rectangle is returned.
    bars.display.setBarMode (1);
    bars.curve (0, std::vector<float> (10, 0.5f));
    EXPECT_TRUE (bars.display.barRectangles (0).empty());
    bars.curve (1, {});
    EXPECT_TRUE (bars.display.barRectangles (1).empty());
    widgettest::snapshot (bars.display);
}

TEST (VYXGraphDisplay, CurvesAreMadeOnDemandAndRepaintOnlyWhenAsked)
{
    Graph g (100, 50);
    // JUCE drops repaint requests of a hidden component, which would make the repaint checks
    // meaningless.
    g.display.setVisible (true);
    // The component takes ownership of its cached image, so the recorder is not deleted here and
    // is usable while it stays installed.
    auto* recorder = new listtest::RepaintRecorder();
    g.display.setCachedComponentImage (recorder);
    // Installing the image asks for a repaint itself, so the flag is cleared before counting
    // starts.
    recorder->everything = false;

    // Naming curve 3 creates curves 0 to 3. The new marker flag alone asks for no repaint, while a
    // changed marker index does and an unchanged one does not.
    g.display.setMarkerShown (3, true);
    EXPECT_EQ (g.display.getNumCurves(), 4);
    EXPECT_FALSE (recorder->everything);
    g.display.setMarkerIndex (3, 2);
    EXPECT_TRUE (recorder->everything);
    recorder->everything = false;
    g.display.setMarkerIndex (3, 2);
    EXPECT_FALSE (recorder->everything);
    g.display.setCurveVisible (5, false);
    EXPECT_EQ (g.display.getNumCurves(), 6);
    EXPECT_TRUE (recorder->everything);
    // Reading does not create: an index past the end gives null.
    EXPECT_EQ (g.display.getCurve (6), nullptr);
}

TEST (VYXGraphDisplay, PaintedModes)
{
    // A line, a hidden curve and bars each in their own colour.
    Graph line (100, 50);
    line.curve (0, { 0.5f, 0.5f }, -1, 0xffff0000);
    // The value 0.2 would be drawn at y = 50 - 0.2 * 50 = 40, inside the strip of rows 35 to 44
    // that must stay empty.
    line.curve (1, { 0.2f, 0.2f }, -1, 0xff00ff00);
    line.display.setCurveVisible (1, false);
    auto image = widgettest::snapshot (line.display);
    EXPECT_EQ (image.getPixelAt (50, 25).getRed(), 255);
    EXPECT_FALSE (widgettest::hasInk (image, { 0, 35, 100, 10 }));

    // Joined: one line over both curves, in the colour of the last.
    Graph joined (100, 50);
    joined.display.setJoined (true);
    joined.curve (0, { 0.5f, 0.5f }, -1, 0xffff0000);
    joined.curve (1, { 0.5f, 0.5f }, -1, 0xff0000ff);
    image = widgettest::snapshot (joined.display);
    EXPECT_EQ (image.getPixelAt (10, 25).getBlue(), 255);
    EXPECT_EQ (image.getPixelAt (10, 25).getRed(), 0);
}

TEST (VYXGraphDisplay, TemplateReadingKeepsTwentyLabels)
{
    widgettest::TestSkin t;
    juce::String xml = "<Widget bounds=\"1,2,300,200\">";
    for (int i = 0; i < 25; ++i)
        xml << "<Label name=\"l" << i << "\" bounds=\"" << i << ",0,10,10\" text=\"" << i << "\"/>";
    xml << "<GraphProperties graphBounds=\"10,20,200,100\" graphLineColor=\"ff112233\" graphLineColor2=\"ff445566\" "
           "graphLineThickness2=\"2.5\" graphBar=\"true\" barGraphSpace=\"3\" graphSnapToRegion=\"true\" "
           "graphLfoColor=\"ffffbc00\" graphLfoFill=\"1\" cursorShow=\"1\" cursorLimitLow=\"20\" cursorLimitHigh=\"20000\" "
           "cursorStrUnits=\"Hz\" cursorColor=\"ffd3d3d3\" bgBounds=\"0,0,200,100\" bgDividerVert=\"4\"/></Widget>";

    GraphProperties p;
    VYXGraphDisplay::readSkinSettings (&t.skin, t.parse (xml).get(), p);
    // The first twenty labels are kept in order and the other five dropped, so the last one kept
    // has the text 19.
    EXPECT_EQ (p.labelCount, 20);
    EXPECT_EQ (p.labels[19].text, "19");
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (1, 2, 300, 200));
    EXPECT_EQ (p.graphBounds, juce::Rectangle<int> (10, 20, 200, 100));
    EXPECT_EQ (p.lineColours, (std::array<juce::uint32, 4> { 0xff112233, 0xff445566, 0xff112233, 0xff112233 }));
    EXPECT_EQ (p.lineThicknesses, (std::array<float, 4> { 0.0f, 2.5f, 0.0f, 0.0f }));
    EXPECT_FALSE (p.centerYZero);
    EXPECT_TRUE (p.bar);
    EXPECT_EQ (p.barSpace, 3);
    EXPECT_TRUE (p.cursor.shown);
    EXPECT_EQ (p.cursor.units, "Hz");
    EXPECT_EQ (p.background.verticalDividers, 4);

    VYXGraphDisplay display;
    // The display takes the graph's bounds, not the widget's. It is 200 wide, so x = 100 is the
    // middle of the cursor range again.
    display.applyTemplate (p);
    EXPECT_EQ (display.getBounds(), p.graphBounds);
    EXPECT_EQ (display.getLineColour(), 0xff112233u);
    display.mouseMove (widgettest::mouseEventAt (display, { 100.0f, 10.0f }, {}));
    EXPECT_EQ (display.cursorText(), "632 Hz");

    GraphProperties bare;
    VYXGraphDisplay::readSkinSettings (&t.skin, t.parse ("<Widget/>").get(), bare);
    EXPECT_TRUE (bare.centerYZero);
    EXPECT_EQ (bare.labelCount, 0);
}
