/*
 * Calls a slider's setters and its mouse, wheel and key handlers directly, then checks the thumb's
 * pixel position, the stored value and the notification codes. Most tests share a fixture with a
 * thumb and a background; the value bar and size tests build a bare slider instead. Reading
 * delivered also empties it, so an expectation covers just the codes since the previous read, and
 * moving a statement across a read changes the result. Positions run against the pixels: 1 is the
 * top of the travel and 0 the bottom.
 */
#include "widgets/VYXSliderComponent.h"

#include "ValueWidgetTestSupport.h"
#include "widgets/TolmFxReadout.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
/** The shipped vertical "slider" geometry: travel 28..205, a 20 × 12 thumb. */
struct SliderFixture : public ::testing::Test
{
    // Declared before delivered, which is built from it; members are destroyed in reverse order,
    // so the slider also outlives its recorder.
    VYXSliderComponent slider;
    Deliveries delivered { slider };
    juce::DrawableRectangle fader;

    SliderFixture()
    {
        fader.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 20.0f, 12.0f)));
        fader.setFill (juce::Colours::white);
        slider.setBounds (0, 0, 40, 240);
        // The thumb rectangle starts at y = 205, the bottom of the travel set on the next line, so
        // the fixture begins at position 0.
        slider.setSliderImages (nullptr, {}, &fader, { 10, 205, 20, 12 }, true);
        slider.setTravel (28, 205);
        juce::Image background (juce::Image::ARGB, 40, 220, true);
        // The background covers y = 20 to 219 of the 240 px slider. The strip above it is what the
        // press test uses as a spot that reacts to nothing.
        slider.setBackgroundImage (background, { 0, 20, 40, 200 });
        slider.setVisible (true);
    }

    // Fetches the thumb again on each call, so it stays valid after setSliderImages has replaced
    // the thumb. The result is in the slider's coordinates.
    int thumbTop() const { return slider.getThumb()->getY(); }
};
} // namespace

TEST_F (SliderFixture, TheThumbTravelsFromTheBottomToTheTop)
{
    struct Case { float p; int top; };
    // The travel is 205 - 28 = 177 px, so 0.5 lands at 205 - 88.5 = 116.5, cut to 116. Positions
    // outside 0..1 are limited to the nearer end.
    for (const auto& c : { Case { 1.0f, 28 }, Case { 0.0f, 205 }, Case { 0.5f, 116 }, Case { 2.0f, 28 }, Case { -1.0f, 205 } })
    {
        slider.setThumbPosition (c.p);
        EXPECT_EQ (thumbTop(), c.top) << c.p;
    }
    slider.setThumbPosition (0.25f);
    // Reading back goes through whole pixels, and one pixel is 1/177, about 0.006, so an exact
    // comparison would fail.
    EXPECT_NEAR (slider.getNormalisedPosition(), 0.25f, 0.01f);
}

TEST_F (SliderFixture, APositionCountQuantisesPositionsAndDiscreteValues)
{
    struct Case { int count; float p; float quantised; };
    // Count 0 leaves the position alone and count 1 has just position 0. Otherwise 0..1 is split
    // into equal bands, not rounded to the nearest step: with 5 positions 0.39 falls in the second
    // fifth and gives 0.25, although 0.5 is closer. A band's upper edge belongs to the lower step,
    // so 0.5 of 2 gives 0.
    const Case cases[] = {
        { 0, 0.37f, 0.37f }, { 1, 0.9f, 0.0f }, { 1, 1.0f, 0.0f },
        { 2, 0.5f, 0.0f }, { 2, 0.51f, 1.0f }, { 3, 0.2f, 0.0f }, { 3, 0.5f, 0.5f }, { 3, 0.9f, 1.0f },
        { 5, 0.0f, 0.0f }, { 5, 0.39f, 0.25f }, { 5, 1.0f, 1.0f }, { 5, 1.5f, 1.0f },
    };
    for (const auto& c : cases)
    {
        slider.setPositionCount ((juce::uint8) c.count);
        EXPECT_FLOAT_EQ (slider.quantisePosition (c.p), c.quantised) << c.count << " at " << c.p;
    }

    // Integer values of a discrete parameter, with the slider's own branches.
    slider.setParameterKind (1);
    struct ValueCase { int count; float min, max, p; int value; };
    // Without a position count the range has max - min + 1 values: for 0..4 at 0.5 that is 0.5 * 5
    // = 2.5, plus 0.5, cut to 3. For -12..12 it is 0.5 * 25 + 0.5 = 13, counted from the minimum.
    // With 5 positions there are 4 steps, so 10..14 at 0.5 gives 10 + 2 = 12.
    const ValueCase values[] = {
        { 0, 0.0f, 4.0f, 0.5f, 3 },      // 0 + 2.5 + 0.5 cut
        { 0, 0.0f, 4.0f, 1.0f, 4 },      // the top end stays on the last value
        { 5, 0.0f, 4.0f, 1.0f, 4 },      // positionCount - 1 steps
        { 5, 10.0f, 14.0f, 0.5f, 12 },
        { 0, -12.0f, 12.0f, 0.5f, 13 },  // offset from the minimum
        { 0, -12.0f, 12.0f, 1.0f, 24 },
        { 3, -2.0f, 2.0f, 1.0f, 4 },     // a negative minimum always gives the offset
    };
    for (const auto& v : values)
    {
        slider.setPositionCount ((juce::uint8) v.count);
        slider.setValueRange (v.min, v.max);
        slider.setThumbPosition (v.p);
        EXPECT_EQ (slider.getValue(), v.value) << v.count << " " << v.min << ".." << v.max << " at " << v.p;
    }
}

TEST_F (SliderFixture, PressesAndDragsPutTheThumbsCentreUnderThePointer)
{
    // Press on the background at y = 122 (the centre of a thumb at 116).
    slider.mouseDown (pointer (slider, { 20.0f, 122.0f }));
    EXPECT_EQ (thumbTop(), 116);
    EXPECT_EQ (delivered(), Codes { 4 });

    auto& thumb = *slider.getThumb();
    thumb.mouseDown (pointer (thumb, { 10.0f, 6.0f }));
    EXPECT_EQ (delivered(), Codes {}) << "a press that does not move sends nothing";
    thumb.mouseDrag (pointer (thumb, { 10.0f, -500.0f }));
    EXPECT_EQ (thumbTop(), 28);
    EXPECT_EQ (delivered(), Codes { 4 });
    // The thumb's top is already at 28, so this pointer is at y = 8 in the slider and still beyond
    // the end. The position does not change, and therefore no code is sent.
    thumb.mouseDrag (pointer (thumb, { 10.0f, -20.0f }));
    EXPECT_EQ (delivered(), Codes {}) << "beyond the end the thumb stays pinned";

    // The unit's values wait for the release, the text does not.
    slider.attachReadout ({ 0, 222, 40, 16 }, {}, nullptr, 11.0f, juce::Colours::white, juce::Justification::centred, {}, 1.0f);
    // The drag is still open here. The position 0 is held back, while the text is shown and also
    // parsed into the float value.
    slider.setValue (0.0f, "-3.5");
    EXPECT_EQ (thumbTop(), 28);
    EXPECT_EQ (slider.getReadout()->getDisplayText(), "-3.5");
    EXPECT_FLOAT_EQ (slider.getFloatValue(), -3.5f);
    thumb.mouseUp (pointer (thumb, { 10.0f, 0.0f }));
    // Discards whatever the drag's end has reported, so that the next check starts from an empty
    // list.
    delivered();
    slider.setValue (0.0f, "-60");
    EXPECT_EQ (thumbTop(), 205);

    // y = 5 lies above the background, which starts at 20, and the thumb is down at 205.
    slider.mouseDown (pointer (slider, { 20.0f, 5.0f }));
    EXPECT_EQ (delivered(), Codes {}) << "a press outside the background and the thumb";
    // A double click sends the reset code without moving the thumb; treated as a plain press it
    // would have put the top at 94.
    slider.mouseDown (pointer (slider, { 20.0f, 100.0f }, 2));
    EXPECT_EQ (delivered(), Codes { 9 });
    EXPECT_EQ (thumbTop(), 205);

    // The same right click reports 13 without an attached modifier and 3 with one.
    slider.mouseDown (pointer (slider, { 20.0f, 100.0f }, 1, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (delivered(), Codes { 13 });
    slider.setModifierAttached (true);
    slider.mouseDown (pointer (slider, { 20.0f, 100.0f }, 1, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (delivered(), Codes { 3 });
}

TEST_F (SliderFixture, AnEmptyTravelStaysAtItsStart)
{
    // Start and end are equal, so the length that a pixel would be divided by is zero. The slider
    // must refuse the pixel and read as exactly 0, not as NaN.
    slider.setTravel (50, 50);
    slider.setThumbPosition (0.0f);
    EXPECT_FALSE (slider.setPositionFromPixel (10));
    EXPECT_FALSE (slider.setPositionFromPixel (200));
    EXPECT_EQ (thumbTop(), 50);
    EXPECT_EQ (slider.getNormalisedPosition(), 0.0f);
}

TEST_F (SliderFixture, LevelsWheelAndKeys)
{
    slider.VYXSliderComponent::setValue ((juce::uint16) 64);
    EXPECT_NEAR (slider.getNormalisedPosition(), 64.0f / 127.0f, 0.01f);
    // Levels use a 0..127 scale, and larger ones, up to the top of the 16-bit range, are limited
    // to 1.
    for (juce::uint16 level : { (juce::uint16) 127, (juce::uint16) 300, (juce::uint16) 0xffff })
        EXPECT_EQ (VYXSliderComponent::toNormalisedPosition (level), 1.0f);

    // A wheel delta of zero still reports a step: 7 normally and 5 when reversed. The up key below
    // reports 5 as well.
    slider.mouseWheelMove (pointer (slider, {}), wheel (0.0f));
    EXPECT_EQ (delivered(), Codes { 7 });
    slider.setWheelReversed (true);
    slider.mouseWheelMove (pointer (slider, {}), wheel (0.0f));
    EXPECT_EQ (delivered(), Codes { 5 });

    EXPECT_TRUE (slider.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (delivered(), Codes { 5 });
    EXPECT_FALSE (slider.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))) << "no readout";
    EXPECT_FALSE (slider.keyPressed (juce::KeyPress ('m')));
}

TEST_F (SliderFixture, ReplacedThumbsAndReadoutsLeaveNoStalePointers)
{
    for (int round = 0; round < 3; ++round)
    {
        // Must be fetched anew in each round, because setSliderImages below replaces the thumb and
        // this reference may not be used after it.
        auto& thumb = *slider.getThumb();
        thumb.mouseDown (pointer (thumb, { 10.0f, 6.0f }));
        thumb.mouseDrag (pointer (thumb, { 10.0f, -40.0f }));
        slider.setSliderImages (nullptr, {}, &fader, { 10, 205, 20, 12 }, true); // mid-drag
        slider.attachReadout ({ 0, 222, 40, 16 }, {}, nullptr, 11.0f, juce::Colours::white, juce::Justification::centred, {}, 1.0f);
        slider.getReadout()->showTextEditor();
        slider.getReadout()->broadcastChange (10, false, 0);
    }
    slider.attachReadout ({ 0, 222, 40, 16 }, {}, nullptr, 11.0f, juce::Colours::white, juce::Justification::centred, {}, 1.0f);
    delivered();
    // One thumb and one readout: the replaced ones must not remain as children.
    EXPECT_EQ (slider.getNumChildComponents(), 2);

    slider.setValue (1.0f, "12.0");
    EXPECT_EQ (thumbTop(), 28) << "the new thumb is not dragging";
    // Qualified because juce::Component has a setName of its own.
    slider.VYXEffectParam::setName ("Level");
    EXPECT_EQ (slider.getTitle(), "Level: 12.0");

    // A change from the current readout is passed on by the slider, and exactly once despite the
    // earlier replacements.
    slider.getReadout()->broadcastChange (10, false, 0);
    EXPECT_EQ (delivered(), Codes { 10 });
}

TEST (SliderValueBar, EachTypeGrowsFromItsEdgeOrItsCentreLine)
{
    VYXSliderComponent slider;
    slider.setBounds (0, 0, 100, 100);
    slider.setThumbPosition (0.25f); // no thumb: the position is still kept for the bar

    struct Case { int type; float centre; juce::Point<int> lit, dark; };
    // At position 0.25 in a 100 px square, types 0 and 2 fill 25 px from the top or left, and
    // types 1 and 3 fill 75 px. Types 4 and 5 fill between the centre at 50 and the position: y =
    // 50 to 75, or x = 25 to 50. The lit and dark points lie on either side of an edge; a negative
    // lit point skips that check.
    const Case cases[] = {
        { 0, 0.5f, { 50, 20 }, { 50, 30 } },  // hangs 25 px from the top
        { 1, 0.5f, { 50, 70 }, { 50, 80 } },  // 75 px from the top
        { 2, 0.5f, { 20, 50 }, { 30, 50 } },  // 25 px from the left
        { 3, 0.5f, { 70, 50 }, { 80, 50 } },
        { 4, 0.5f, { 50, 60 }, { 50, 40 } },  // between the centre and 25 % from the bottom
        { 5, 0.5f, { 30, 50 }, { 60, 50 } },  // between 25 % and the centre from the left
        { 9, 0.5f, { -1, -1 }, { 50, 50 } },  // unknown: nothing
    };
    for (const auto& c : cases)
    {
        SliderIndicatorStyle bar;
        bar.type = c.type;
        bar.centre = c.centre;
        bar.bounds = { 0.0f, 0.0f, 100.0f, 100.0f };
        bar.cornerRadius = 0.0f;
        bar.colour = 0xffffbc00;
        slider.setIndicator (bar);
        juce::Image image (juce::Image::ARGB, 100, 100, true);
        {
            // The inner scope ends the Graphics before the pixels are read, so that its drawing
            // has reached the image.
            juce::Graphics g (image);
            slider.paintValueBar (g);
        }
        if (c.lit.x >= 0)
        {
            EXPECT_EQ (image.getPixelAt (c.lit.x, c.lit.y).getAlpha(), 255) << "type " << c.type;
        }
        EXPECT_EQ (image.getPixelAt (c.dark.x, c.dark.y).getAlpha(), 0) << "type " << c.type;
    }

    slider.setEnabled (false);
    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        SliderIndicatorStyle bar;
        bar.type = 2;
        bar.bounds = { 0.0f, 0.0f, 100.0f, 100.0f };
        bar.cornerRadius = 0.0f;
        slider.setIndicator (bar);
        slider.paintValueBar (g);
    }
    EXPECT_EQ (image.getPixelAt (10, 50).getAlpha(), 153) << "0.6 of full while disabled";
}

TEST (SliderSize, FollowsWhetherTheParameterHasUnits)
{
    VYXSliderComponent slider;
    // The position comes from the second rectangle in both cases. Units select the height: 260
    // from the first rectangle with them, 240 from the second without.
    slider.initialise ({ 0, 0, 40, 260 }, { 5, 6, 40, 240 }, "Level", nullptr, nullptr, nullptr);
    slider.setUnits (1);
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (5, 6, 40, 260));
    slider.setUnits (0);
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (5, 6, 40, 240));
}
