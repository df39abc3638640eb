/*
 * Drives a grid slider directly, with no window: a test moves a handle with setTopLeftPosition,
 * calls handleDragged or handleDragEnded as a drag would, then checks the slot index, the
 * highlights, the image alpha and the listener's log. Most sliders are built from the shared
 * embedded skin, so the expected coordinates follow its layout of 66 pixel wide columns placed 106
 * pixels apart. The release test puts a manual clock in place, so the return animation moves on
 * only when the test advances the clock and then calls advanceAnimations.
 */
#include "platform/Clock.h"
#include "view/GridViewFixture.h"

using namespace gridview;

namespace
{
struct SliderLog : GridSliderComponent::Listener
{
    std::vector<juce::String> events;
    void gridSliderDragStarted (GridSliderButton& h) override { events.push_back ("started " + juce::String (h.getIndex())); }
    void gridSliderDragged (GridSliderButton& h) override
    {
        // Logs the slot the handle is over now; getIndex would give the handle's own number, which
        // a drag does not change.
        events.push_back ("over " + juce::String (h.getCurrentIndex()));
    }
    void gridSliderDragEnded (GridSliderButton& h) override
    {
        events.push_back ("ended " + juce::String (h.getIndex()) + " at " + juce::String (h.getCurrentIndex()));
    }
};

/** The column selector as the grid lays it out: 12 slots at the cells. */
std::unique_ptr<GridSliderComponent> columnSelector()
{
    const auto& grid = embeddedSkin().grid;
    auto slider = GridViewSkin::makeSlider (grid.columnSelector, "columnSelector", false);
    juce::Array<juce::Rectangle<int>> slots;
    // Cell bounds are in grid coordinates, so the slider's x is taken off to make them its own.
    // Their y is not shifted, yet the handles are expected at y 0: along this strip only x places
    // them.
    for (int j = 0; j < 12; ++j)
        slots.add (grid.cellBounds (0, j).translated (-slider->getX(), 0));
    slider->setSlots (slots);
    return slider;
}

// Returns indices in ascending order, so a test can compare the whole list and also catch a handle
// that stayed highlighted by mistake.
std::vector<int> highlighted (const GridSliderComponent& slider)
{
    std::vector<int> out;
    for (int i = 0; i < slider.getNumHandles(); ++i)
        if (slider.getHandle (i)->isHighlighted())
            out.push_back (i);
    return out;
}
} // namespace

TEST (GridSlider, HandlesSitCentredOnTheirSlots)
{
    auto slider = columnSelector();
    ASSERT_EQ (slider->getNumHandles(), 12);
    for (int j = 0; j < 12; ++j)
        EXPECT_EQ (slider->getHandle (j)->getBounds(), juce::Rectangle<int> (10 + 106 * j, 0, 66, 16));
    EXPECT_EQ (slider->getHandle (0)->getTooltip(), "Drag this handle to move entire column");
    // Valid indices end at 11, so one past the last gives an empty optional and not a position.
    EXPECT_FALSE (slider->getHomePosition (12).has_value());

    const auto& grid = embeddedSkin().grid;
    auto rows = GridViewSkin::makeSlider (grid.rowSelector, "rowSelector", true);
    juce::Array<juce::Rectangle<int>> slots;
    for (int j = 0; j < 4; ++j)
        slots.add (grid.cellBounds (j, 0).translated (0, -rows->getY()));
    rows->setSlots (slots);
    // Rows are 90 pixels apart: handle 2 sits at y 19 + 2 * 90 = 199, with the strip's width of 16
    // and the cell's height of 49.
    EXPECT_EQ (rows->getHandle (2)->getBounds(), juce::Rectangle<int> (0, 19 + 180, 16, 49));
}

TEST (GridSlider, TheHandleUnderADraggedHandleIsDimmedTo40Percent)
{
    auto slider = columnSelector();
    SliderLog log;
    slider->addListener (&log);
    auto& two = *slider->getHandle (2);

    // x is 560. Slot 5 covers 540 to 606, so the left edge is inside it, while the right edge at
    // 626 lies in the gap before slot 6 at 646.
    two.setTopLeftPosition (10 + 106 * 5 + 20, 0); // its left edge in slot 5
    slider->handleDragged (two);
    EXPECT_EQ (two.getCurrentIndex(), 5);
    // The highlight goes to the handle whose home is slot 5, not to handle 2, which is being
    // dragged.
    EXPECT_EQ (highlighted (*slider), std::vector<int> { 5 });
    ASSERT_NE (slider->getHandle (5)->getCurrentImage(), nullptr);
    EXPECT_FLOAT_EQ (slider->getHandle (5)->getCurrentImage()->getAlpha(), 0.4f);
    EXPECT_FLOAT_EQ (slider->getHandle (4)->getCurrentImage()->getAlpha(), 1.0f);

    // The dimmed handle is drawn fainter than its neighbour.
    const auto dim = snapshot (*slider->getHandle (5)), lit = snapshot (*slider->getHandle (4));
    EXPECT_LT (dim.getPixelAt (33, 8).getAlpha(), lit.getPixelAt (33, 8).getAlpha());
    // (33, 8) is the middle of a 66 by 16 handle. Alpha is stored in whole steps, so a lit value
    // of 255 should give about 102, and 2 either way is allowed for rounding.
    EXPECT_NEAR (dim.getPixelAt (33, 8).getAlpha(), 0.4 * lit.getPixelAt (33, 8).getAlpha(), 2.0);

    two.setTopLeftPosition (10 + 106 * 2, 0); // back over its own slot
    slider->handleDragged (two);
    EXPECT_EQ (two.getCurrentIndex(), 2);
    EXPECT_TRUE (highlighted (*slider).empty());
    EXPECT_FLOAT_EQ (slider->getHandle (5)->getCurrentImage()->getAlpha(), 1.0f);
    EXPECT_EQ (log.events, (std::vector<juce::String> { "over 5", "over 2" }));
}

TEST (GridSlider, AHandleBetweenSlotsKeepsItsLastSlot)
{
    // Handles narrower than the gaps between slots.
    GridSliderComponent slider ("columnSelector", false, nullptr, { 0, 0, 10, 16 });
    slider.setBounds (0, 0, 300, 16);
    juce::Array<juce::Rectangle<int>> slots;
    for (int x : { 0, 100, 200 })
        slots.add ({ x, 0, 50, 16 });
    slider.setSlots (slots);
    auto& first = *slider.getHandle (0);

    first.setTopLeftPosition (105, 0);
    slider.handleDragged (first);
    EXPECT_EQ (first.getCurrentIndex(), 1);
    EXPECT_EQ (highlighted (slider), std::vector<int> { 1 });

    first.setTopLeftPosition (70, 0); // both edges in the gap
    slider.handleDragged (first);
    EXPECT_EQ (first.getCurrentIndex(), 1);
    // The index and the highlight part here: the index remembers slot 1, but nothing is dimmed
    // while the handle is over no slot.
    EXPECT_TRUE (highlighted (slider).empty());
}

TEST (GridSlider, OnReleaseTheListenerHearsFirstThenTheHandleReturnsIn100ms)
{
    // Declared before the slider, so it is destroyed after it and covers the slider's whole life.
    platform::ManualClock clock;
    auto slider = columnSelector();
    SliderLog log;
    slider->addListener (&log);
    auto& two = *slider->getHandle (2);
    const int home = 10 + 106 * 2, dropped = 10 + 106 * 5 + 20;

    two.setTopLeftPosition (dropped, 0);
    slider->handleDragged (two);
    slider->handleDragEnded (two);

    EXPECT_EQ (log.events.back(), "ended 2 at 5"); // told before the index is reset
    // Index and highlight are reset at once on release; only the position lags behind, and the
    // animation brings it home.
    EXPECT_EQ (two.getCurrentIndex(), 2);
    EXPECT_TRUE (highlighted (*slider).empty());
    EXPECT_TRUE (slider->isAnimating());
    EXPECT_EQ (two.getX(), dropped);

    clock.advance (50);
    slider->advanceAnimations();
    // Half of the 100 ms has passed, so the handle is halfway between 560 and 222, at 391.
    EXPECT_EQ (two.getX(), (home + dropped) / 2);
    EXPECT_TRUE (slider->isAnimating());

    // At 99 ms the handle must still be short of home. The way back is 338 pixels, so the last
    // hundredth of a straight run is about 3 pixels, enough to show after rounding.
    clock.advance (49);
    slider->advanceAnimations();
    EXPECT_NE (two.getX(), home);

    clock.advance (1);
    slider->advanceAnimations();
    EXPECT_EQ (two.getBounds(), juce::Rectangle<int> (home, 0, 66, 16));
    EXPECT_FALSE (slider->isAnimating());
}
