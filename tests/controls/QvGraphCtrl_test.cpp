#include "controls/QvGraphCtrl.h"

#include "platform/Clock.h"
#include "skin/SkinManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
std::unique_ptr<QvGraphCtrl> makeGraph (const char* properties)
{
    SkinManager skin;
    auto e = juce::parseXML (juce::String ("<Widget name=\"graph_eq\" bounds=\"0,0,420,180\">") + properties + "</Widget>");
    GraphProperties p;
    QvGraphCtrl::readSkinSettings (&skin, e.get(), p);
    return std::unique_ptr<QvGraphCtrl> (QvGraphCtrl::createFromSettings (p));
}

const char* const background = R"(<GraphProperties graphBounds="10,5,400,160" graphLineColor="ffffbc00" graphLineColor2="ff00ccff"
    graphLineThickness="2" bgBounds="10,5,400,160" bgFillColor="ff1c1d20" bgDividerColor="ff303136" bgDividerStroke="1"
    bgDividerHorz="3" bgDividerVert="3"/>)";
} // namespace

TEST (QvGraphCtrl, DividersSplitTheBackgroundEvenly)
{
    auto graph = makeGraph (background);
    EXPECT_EQ (graph->horizontalDividers(), (std::vector<float> { 45.0f, 85.0f, 125.0f }));
    EXPECT_EQ (graph->verticalDividers(), (std::vector<float> { 110.0f, 210.0f, 310.0f }));

    juce::Image image (juce::Image::ARGB, 420, 180, true);
    juce::Graphics g (image);
    graph->paint (g);
    EXPECT_EQ (image.getPixelAt (50, 60), juce::Colour (0xff1c1d20));
    for (int y : { 45, 85, 125 })
        EXPECT_NE (image.getPixelAt (50, y), juce::Colour (0xff1c1d20)) << "a divider at " << y;

    // Without a GraphProperties element the curves are centred and nothing else is set.
    auto bare = makeGraph ("");
    EXPECT_TRUE (bare->getSettings().centerYZero);
    EXPECT_TRUE (bare->getDisplay()->getBounds().isEmpty());
}

TEST (QvGraphCtrl, ARequestFlagExpiresAfterThreeSeconds)
{
    platform::ManualClock clock;
    auto graph = makeGraph (background);
    graph->setRequestPending (1, 2, true);
    EXPECT_TRUE (graph->isRequestPending (1, 2));
    EXPECT_FALSE (graph->isRequestPending (1, 0));
    EXPECT_FALSE (graph->isRequestPending (1, 3)) << "no such kind";
    clock.advance (2999);
    EXPECT_TRUE (graph->isRequestPending (1, 2));
    clock.advance (2);
    EXPECT_FALSE (graph->isRequestPending (1, 2)) << "nobody cleared it: it expired";

    graph->setRequestPending (0, 0, true);
    graph->setRequestPending (0, 0, false);
    EXPECT_FALSE (graph->isRequestPending (0, 0));
}

TEST (QvGraphCtrl, CurvesTakeTheirTraceLookAndUnusableOnesDrawNothing)
{
    auto graph = makeGraph (background);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* what;
        int trace;
        std::vector<float> values;
        int points;
        juce::uint32 colour;
        float thickness;
    } cases[] = {
        { "trace 0", 0, { 0.1f, 0.5f, 0.9f }, 3, 0xffffbc00, 2.0f },
        { "trace 1 has its own colour", 1, { 0.2f, 0.4f }, 2, 0xff00ccff, 2.0f },
        { "trace 5 draws in black", 5, { 0.5f }, 1, 0xff000000, 1.0f },
        { "only NaN", 2, { nan, nan, nan }, 0, 0xffffbc00, 2.0f },
        { "only infinities", 3, { inf, -inf }, 0, 0xffffbc00, 2.0f },
        { "some NaN are made finite", 0, { 0.5f, nan, 0.7f }, 3, 0xffffbc00, 2.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        graph->setTraceData (c.trace, c.values.data(), (int) c.values.size());
        const auto* curve = graph->getDisplay()->getCurve (c.trace);
        ASSERT_NE (curve, nullptr);
        EXPECT_EQ (curve->pointCount, c.points);
        EXPECT_EQ (curve->colour, c.colour);
        EXPECT_FLOAT_EQ (curve->thickness, c.thickness);
        for (auto p : graph->getDisplay()->linePoints (c.trace))
            EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
    }
}

TEST (QvGraphCtrl, PointsWithoutAValueAreNotDrawn)
{
    auto graph = makeGraph (background);
    auto& display = *graph->getDisplay();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto inkIn = [&] (juce::Rectangle<int> area) {
        juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
        juce::Graphics g (image);
        display.paint (g);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                    return true;
        return false;
    };
    // Five points 100 px apart along the middle; the third has no value.
    const float values[] = { 0.5f, 0.5f, nan, 0.5f, 0.5f };
    graph->setTraceData (0, values, 5);
    EXPECT_TRUE (inkIn ({ 20, 70, 60, 20 })) << "between two usable points";
    EXPECT_FALSE (inkIn ({ 120, 0, 160, 160 })) << "nothing to or from the missing point, and no dip to zero";
    EXPECT_TRUE (inkIn ({ 320, 70, 60, 20 }));

    const float infinities[] = { inf, -inf, inf };
    graph->setTraceData (0, infinities, 3);
    EXPECT_FALSE (inkIn ({ 0, 0, 400, 160 }));
}

TEST (QvGraphCtrl, TraceBookkeepingAndShades)
{
    auto graph = makeGraph (background);
    graph->enableTraces ({ 0, 2, 7 });
    EXPECT_TRUE (graph->isTraceEnabled (0));
    EXPECT_FALSE (graph->isTraceEnabled (1));
    EXPECT_TRUE (graph->isTraceEnabled (2));
    EXPECT_FALSE (graph->isTraceEnabled (7));

    graph->setSharedMarker (true);
    graph->setMarkerIndex (2, 9);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (graph->getMarkerIndex (t), 9);
    EXPECT_EQ (graph->getMarkerParamX (0), 0xffff);

    graph->placeStartCursorLabel (0.25f);
    graph->placeEndCursorLabel (0.25f);
    EXPECT_EQ (graph->getStartShade()->getX(), 110);
    EXPECT_EQ (graph->getEndShade()->getRight(), 110);
}
