/*
 * Moves a splitter along its travel area by position, by drag and by double click, and checks its
 * bounds, the position read back and the last event. The position is a proportion of the free
 * travel, which is the travel's length less the splitter's own thickness, and is read back from
 * the pixels. Change messages arrive later through the message loop, so most checks use
 * getLastEvent directly. Painting is checked on snapshots.
 */
#include "widgets/VYXWindowSplitter.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Records the last event as it stands when the callback runs. Merged changes leave a single code,
// so the list is not a full history. The cast requires that it listens to splitters only.
struct Events final : juce::ChangeListener
{
    std::vector<int> codes;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override
    {
        codes.push_back (static_cast<VYXWindowSplitter*> (source)->getLastEvent());
    }
};

/** A vertical splitter 10 wide in a travel of 110 from x = 20: 100 px free. */
std::unique_ptr<VYXWindowSplitter> makeSplitter (bool vertical = true)
{
    auto splitter = std::make_unique<VYXWindowSplitter>();
    splitter->setVertical (vertical);
    // The free travel is 110 - 10 = 100 px, so one pixel is 0.01 and the default 0.25 is 25 px
    // from the start. Vertical splitters move in x from 20, the others in y from 30.
    splitter->setTravelArea ({ 20, 30, 110, 110 });
    splitter->setBounds (vertical ? juce::Rectangle<int> (20, 30, 10, 110) : juce::Rectangle<int> (20, 30, 110, 10));
    splitter->setDefaultPosition (0.25);
    return splitter;
}
} // namespace

TEST (VYXWindowSplitter, PositionsOutsideTheTravelOrNotANumberGiveTheDefault)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    // Valid proportions are rounded to the nearest pixel: 0.504 gives 50.4 and so 50, 0.506 gives
    // 50.6 and so 51. Outside 0..1 the result is the default offset 25, not the nearer end, so 1.5
    // does not give 100.
    const struct { double proportion; int offset; } cases[] = {
        { 0.0, 0 }, { 1.0, 100 }, { 0.504, 50 }, { 0.506, 51 },
        { 1.5, 25 }, { -0.2, 25 }, { nan, 25 }, { inf, 25 }, { -inf, 25 },
    };

    for (bool vertical : { true, false })
        for (const auto& c : cases)
        {
            auto splitter = makeSplitter (vertical);
            splitter->setPosition (c.proportion, false);
            const auto along = vertical ? splitter->getX() - 20 : splitter->getY() - 30;
            const auto across = vertical ? splitter->getY() : splitter->getX();
            EXPECT_EQ (along, c.offset) << c.proportion << " vertical " << vertical;
            EXPECT_EQ (across, vertical ? 30 : 20) << c.proportion;
            // The position read back is that of the rounded pixel: 0.506 returns as 0.51.
            EXPECT_DOUBLE_EQ (splitter->getPosition(), c.offset / 100.0) << c.proportion;
        }
}

TEST (VYXWindowSplitter, NoFreeTravelReadsAsTheDefaultPosition)
{
    // The travel is no larger than the splitter: 0 or less to move in.
    for (int travelWidth : { 10, 4, 0 })
    {
        auto splitter = makeSplitter();
        splitter->setTravelArea ({ 20, 30, travelWidth, 110 });
        splitter->setPosition (0.7, false);
        const auto position = splitter->getPosition();
        EXPECT_TRUE (std::isfinite (position)) << travelWidth;
        EXPECT_DOUBLE_EQ (position, 0.25) << travelWidth;
    }
}

TEST (VYXWindowSplitter, DragsAreKeptInsideTheTravelAndDoubleClickRestoresTheDefault)
{
    juce::Component parent;
    parent.setBounds (0, 0, 200, 200);
    auto splitter = makeSplitter();
    parent.addAndMakeVisible (*splitter);
    Events events;
    splitter->addChangeListener (&events);
    splitter->setPosition (0.5, false);

    const struct { float dx; float dy; int x; } drags[] = {
        { 30.0f, 12.0f, 100 },    // a plain step; the cross axis stays pinned
        { -500.0f, 0.0f, 20 },    // past the left end
        { 500.0f, -40.0f, 120 },  // past the right end
    };

    for (const auto& d : drags)
    {
        // Puts the splitter back at x = 20 + 50 = 70 before each drag, so a delta of 30 ends at
        // 100. The large deltas stop at 20 and at 120, where the right edge meets the travel's end
        // at 130.
        splitter->setPosition (0.5, false);
        splitter->mouseDown (widgettest::mouseEventAt (*splitter, { 2.0f, 2.0f }));
        EXPECT_TRUE (splitter->isDragging());
        splitter->mouseDrag (widgettest::mouseEventAt (*splitter, { 2.0f + d.dx, 2.0f + d.dy }));
        EXPECT_EQ (splitter->getPosition(), (d.x - 20) / 100.0) << d.dx;
        EXPECT_EQ (splitter->getBounds(), juce::Rectangle<int> (d.x, 30, 10, 110)) << d.dx;
        EXPECT_EQ (splitter->getLastEvent(), VYXWindowSplitter::moved);
        splitter->mouseUp (widgettest::mouseEventAt (*splitter, { 2.0f, 2.0f }));
        EXPECT_FALSE (splitter->isDragging());
        EXPECT_EQ (splitter->getLastEvent(), VYXWindowSplitter::settled);
    }

    // A click count of 2 starts no drag. It goes to the default at 20 + 25 = 45 and counts as
    // settled on the press, without a release.
    splitter->mouseDown (widgettest::mouseEventAt (*splitter, { 2.0f, 2.0f }, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_FALSE (splitter->isDragging());
    EXPECT_EQ (splitter->getX(), 45);
    EXPECT_EQ (splitter->getLastEvent(), VYXWindowSplitter::settled);

    // Disabled: the mouse does nothing.
    splitter->setEnabled (false);
    splitter->mouseDown (widgettest::mouseEventAt (*splitter, { 2.0f, 2.0f }));
    EXPECT_FALSE (splitter->isDragging());

    // The change messages are delivered in this loop. Many events may have merged by then, so just
    // the last code is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_FALSE (events.codes.empty());
    EXPECT_EQ (events.codes.back(), VYXWindowSplitter::settled);
    // events is destroyed before splitter, so it must be removed while both exist.
    splitter->removeChangeListener (&events);
}

TEST (VYXWindowSplitter, PaintsLineAndHandleWithTheHoverColourOnlyWhileHovered)
{
    VYXWindowSplitter splitter;
    splitter.setBounds (0, 0, 20, 40);
    // The order is background, line, handle, as the three pixel checks below show.
    splitter.setColours (juce::Colour (0xff000000), juce::Colour (0xffff0000), juce::Colour (0xff00ff00));
    splitter.setLineWidth (4);
    // In a 20 × 40 splitter the centred handle covers x = 5 to 14 and y = 15 to 24, over the 4 px
    // line at x = 8 to 11. Hence (10, 2) shows the line and (10, 20) the handle.
    splitter.setHandleSize (10, 10);

    auto image = widgettest::snapshot (splitter);
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xff000000u);   // background
    EXPECT_EQ (image.getPixelAt (10, 2).getARGB(), 0xffff0000u);  // the line at the centre
    EXPECT_EQ (image.getPixelAt (10, 20).getARGB(), 0xff00ff00u); // the handle

    splitter.setHoverColour (juce::Colour (0xff0000ff));
    // Setting a hover colour changes nothing until the mouse has entered.
    EXPECT_EQ (widgettest::snapshot (splitter).getPixelAt (10, 20).getARGB(), 0xff00ff00u);
    splitter.mouseEnter (widgettest::mouseEventAt (splitter, { 1.0f, 1.0f }));
    EXPECT_EQ (widgettest::snapshot (splitter).getPixelAt (10, 20).getARGB(), 0xff0000ffu);

    // A line as wide as the splitter is not drawn.
    splitter.setLineWidth (20);
    EXPECT_EQ (widgettest::snapshot (splitter).getPixelAt (10, 2).getARGB(), 0xff000000u);
}
