/*
 * Feeds made-up mouse, wheel and key events and values to a rotary knob, then checks its angle,
 * its value and the change codes it sends. The fixture ties a code collector to the knob; calling
 * the collector hands over the codes gathered since the previous call, so an extra call serves to
 * discard them. Later tests add a readout, a caption and a push button, replace them while work is
 * pending, and paint the knob into an image. Angles are in radians, clockwise from straight up.
 */
#include "widgets/VYXRotaryKnob.h"

#include "ValueWidgetTestSupport.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

struct KnobFixture : public ::testing::Test
{
    VYXRotaryKnob knob;
    // Built from knob, so it has to stay declared after it; members are also destroyed in reverse
    // order, which keeps the knob alive for as long as the collector.
    Deliveries delivered { knob };

    KnobFixture()
    {
        knob.setBounds (0, 0, 60, 60);
        // Puts the centre of the dial at (30, 30), the point that the presses and the circular
        // drags below are measured from.
        knob.setPointerBounds ({ 0.0f, 0.0f, 60.0f, 60.0f });
        knob.setVisible (true);
    }

    void press (juce::Point<float> at, int clicks = 1) { knob.mouseDown (pointer (knob, at, clicks)); }
    void drag (juce::Point<float> to) { knob.mouseDrag (pointer (knob, to)); }
};
} // namespace

TEST_F (KnobFixture, ATravelOfThreeQuartersOfATurnEachWayAndSymmetricRanges)
{
    knob.setPosition (0.0f);
    EXPECT_FLOAT_EQ (knob.getAngle(), -0.75f * pi);
    knob.setPosition (1.0f);
    EXPECT_FLOAT_EQ (knob.getAngle(), 0.75f * pi);
    knob.setPosition (0.5f);
    EXPECT_NEAR (knob.getAngle(), 0.0f, 1e-6f);

    knob.setAngleRange (300.0f);
    EXPECT_FLOAT_EQ (knob.getEndAngle(), 150.0f * pi / 180.0f);
    // A range is limited to a full turn, which is split evenly: 360° gives π each way from the
    // top.
    knob.setAngleRange (500.0f);
    EXPECT_FLOAT_EQ (knob.getEndAngle(), pi);
    EXPECT_FLOAT_EQ (knob.getStartAngle(), -pi);

    // Far beyond the end of the travel, so the position is held at 1.
    knob.VYXRotaryKnob::setValue ((juce::uint16) 200);
    EXPECT_FLOAT_EQ (knob.getPosition(), 1.0f);
}

TEST_F (KnobFixture, LinearDragsTurnByPixelsAndSendCodeFour)
{
    struct Case { int held; juce::Point<float> to; float turn; };
    const Case cases[] = {
        { 0, { 90.0f, 30.0f }, 0.5f },                         // 60 px right: 60 × 1.5 / 180
        { juce::ModifierKeys::ctrlModifier, { 90.0f, 30.0f }, 1.0f / 30.0f }, // fine: 60 × 0.1 / 180
        { 0, { 30.0f, 0.0f }, 0.25f },                         // 30 px up turns clockwise too
        { 0, { 60.0f, 60.0f }, 0.0f },                         // right and down by the same cancel out
    };

    for (const auto& c : cases)
    {
        // The middle of the travel is angle 0, so the angle after the drag equals the turn itself.
        // Without this reset the cases would add up.
        knob.setPosition (0.5f);
        HeldKeys keys (c.held);
        press ({ 30.0f, 30.0f });
        drag (c.to);
        EXPECT_NEAR (knob.getAngle(), c.turn, 1e-5f) << c.to.toString();
        // A drag that leaves the angle where it was sends no code, as in the last case, where 30
        // px right and 30 px down cancel out.
        EXPECT_EQ (delivered(), c.turn != 0.0f ? Codes { 4 } : Codes {}) << c.to.toString();
        knob.mouseUp (pointer (knob, c.to));
    }
}

TEST_F (KnobFixture, CircularDragsFollowTheMouseOutsideTheDeadZoneAndStopAtTheEnds)
{
    knob.setDragMode (1);
    knob.setAngleRange (300.0f);
    knob.setPosition (0.5f);
    press ({ 30.0f, 30.0f });

    drag ({ 35.0f, 30.0f }); // dx² + dy² = 25
    EXPECT_NEAR (knob.getAngle(), 0.0f, 1e-6f);
    EXPECT_EQ (delivered(), Codes {});

    drag ({ 35.0f, 31.0f }); // 26: follows the mouse
    // With dx = 5 and dy = 1 the angle is atan2 (5, -1), about 1.77 rad or 101°, just below the
    // horizontal on the right. Swapping the usual arguments and negating dy is what makes 0 point
    // straight up.
    EXPECT_NEAR (knob.getAngle(), std::atan2 (5.0f, -1.0f), 1e-5f);
    EXPECT_EQ (delivered(), Codes { 4 });

    // Round past the +150° end and on past straight down to 200°: pinned.
    for (float degrees : { 140.0f, 160.0f, 180.0f, 200.0f })
    {
        const float a = degrees * pi / 180.0f;
        drag ({ 30.0f + 20.0f * std::sin (a), 30.0f - 20.0f * std::cos (a) });
    }
    // At 200° the mouse itself reads as -160° from atan2, which lies next to the start of the
    // range at -150°. The knob must stay at +150° and not jump across the gap.
    EXPECT_FLOAT_EQ (knob.getAngle(), knob.getEndAngle());
    // Discards the codes of the way round, so that the next check sees just the last drag.
    delivered();
    // 3.6 rad is about 206°, still in the gap beyond the end.
    drag ({ 30.0f + 20.0f * std::sin (3.6f), 30.0f - 20.0f * std::cos (3.6f) });
    EXPECT_EQ (delivered(), Codes {}) << "no code while the angle stays at the end";
}

TEST_F (KnobFixture, TheAltKeySwapsLinearAndCircularDragging)
{
    // Stays held to the end of the test, so it covers both the linear and the circular mode.
    HeldKeys alt (juce::ModifierKeys::altModifier);
    knob.setPosition (0.5f);
    press ({ 30.0f, 30.0f });
    // dx = 20 and dy = 0 lie well outside the dead zone, so the angle is atan2 (20, 0) = π / 2.
    drag ({ 50.0f, 30.0f }); // circular: the mouse is at 90°
    EXPECT_NEAR (knob.getAngle(), pi / 2.0f, 1e-5f);
    knob.mouseUp (pointer (knob, { 50.0f, 30.0f }));

    knob.setDragMode (1);
    knob.setPosition (0.5f);
    press ({ 30.0f, 30.0f });
    drag ({ 40.0f, 30.0f }); // linear: 10 px
    EXPECT_NEAR (knob.getAngle(), 10.0f * 1.5f / 180.0f, 1e-5f);
}

TEST_F (KnobFixture, ValuesFromTheUnitWaitWhileDraggingUnlessAModifierDrivesThem)
{
    knob.createReadoutFromValues ({ 0, 44, 60, 16 }, {}, nullptr, 12.0f, juce::Colours::white,
                                  juce::Justification::centred, {}, 1.0f);
    knob.setPosition (0.5f);
    press ({ 30.0f, 30.0f });
    drag ({ 36.0f, 30.0f });
    const float held = knob.getAngle();

    knob.setValue (0.7f, "7.0");
    // During a drag the incoming position is ignored, so the knob does not jump away from the
    // mouse, but the text still reaches the readout.
    EXPECT_FLOAT_EQ (knob.getAngle(), held);
    EXPECT_EQ (knob.getReadout()->getDisplayText(), "7.0");

    // With a modifier enabled the incoming position is taken even though the button is still down.
    knob.setModifierEnabled (true);
    knob.setValue (0.7f, "7.0");
    EXPECT_NEAR (knob.getPosition(), 0.7f, 1e-6f);

    knob.mouseUp (pointer (knob, { 36.0f, 30.0f }));
    knob.setModifierEnabled (false);
    knob.setValue (0.2f, "2.0");
    EXPECT_NEAR (knob.getPosition(), 0.2f, 1e-6f);
}

TEST_F (KnobFixture, WheelAndArrowStepsFollowStepModeReversalAndCountAnEventOnce)
{
    struct Case { int stepMode; bool reversed; int held; float delta; int code; };
    // Up and down send 5 and 7 in step mode 1, and 6 and 8 in mode 2. Ctrl turns the 5 of mode 1
    // into 6. Reversal is applied after a delta of 0 has been counted as down, so that case gives
    // 5 when reversed.
    const Case cases[] = {
        { 1, false, 0, 1.0f, 5 },
        { 1, false, 0, -1.0f, 7 },
        { 1, false, 0, 0.0f, 7 },   // no movement counts as down
        { 2, false, 0, 1.0f, 6 },
        { 2, false, 0, -1.0f, 8 },
        { 1, true, 0, 1.0f, 7 },
        { 1, true, 0, 0.0f, 5 },
        { 1, false, juce::ModifierKeys::ctrlModifier, 1.0f, 6 },
    };

    juce::int64 ms = 1000;
    for (const auto& c : cases)
    {
        knob.setWheelStepMode (c.stepMode);
        knob.setWheelReversed (c.reversed);
        HeldKeys keys (c.held);
        // The time moves on by 10 ms per case so that the event counts as new. Sending the same
        // object again keeps its time, and the knob must then stay silent.
        const auto event = pointer (knob, { 30.0f, 30.0f }, 1, {}, juce::Time (ms += 10));
        knob.mouseWheelMove (event, wheel (c.delta));
        EXPECT_EQ (delivered(), Codes { c.code }) << c.stepMode << c.reversed << c.delta;
        knob.mouseWheelMove (event, wheel (c.delta));
        EXPECT_EQ (delivered(), Codes {}) << "the same event twice steps once";
    }

    knob.setWheelReversed (false);
    knob.setWheelStepMode (1);
    EXPECT_TRUE (knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (delivered(), Codes { 5 });
    EXPECT_TRUE (knob.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (delivered(), Codes { 7 });

    knob.setWheelEnabled (false);
    // Carries a fresh time, so the silence comes from the disabled wheel and not from the check
    // for repeated events.
    knob.mouseWheelMove (pointer (knob, {}, 1, {}, juce::Time (ms += 10)), wheel (1.0f));
    EXPECT_EQ (delivered(), Codes {});
}

TEST_F (KnobFixture, DiscreteValuesStopAtTheLastValue)
{
    knob.setParameterKind (1);
    struct Case { float min, max, p; int value; };
    // The range 0 to 10 has 11 values: position 0.5 gives 5.5, rounded up to 6, and 0.98 gives
    // 10.78, which would round to 11 and is held at 10. From -12 to 12 there are 25: 0.5 gives
    // 12.5, rounded up to 13. That range reports offsets from its minimum, whereas 2 to 5 ends at
    // the value 5 itself.
    const Case cases[] = {
        { 0.0f, 10.0f, 0.0f, 0 },
        { 0.0f, 10.0f, 0.5f, 6 },
        { 0.0f, 10.0f, 0.98f, 10 }, // would be 11
        { 0.0f, 10.0f, 1.0f, 10 },  // would be 11
        { 2.0f, 5.0f, 1.0f, 5 },
        { -12.0f, 12.0f, 0.5f, 13 }, // an offset from the minimum, as owners expect
        { -12.0f, 12.0f, 1.0f, 24 }, // the last offset, not 25
        { -12.0f, 12.0f, 0.0f, 0 },
    };

    for (const auto& c : cases)
    {
        knob.setValueRange (c.min, c.max);
        knob.setPosition (c.p);
        EXPECT_EQ (knob.getValue(), c.value) << c.min << ".." << c.max << " at " << c.p;
    }

    knob.setParameterKind (0);
    knob.setPosition (1.0f);
    // The continuous kind spans 0 to 65534, one less than the largest 16-bit number.
    EXPECT_EQ (knob.getValue(), 65534);
}

TEST_F (KnobFixture, PressesOnTheCaptionTheFaceAndTheRightButton)
{
    knob.createCaptionLabel ({ 0, 60, 60, 14 }, juce::Justification::centred, nullptr, juce::Colours::white, 12.0f);
    // juce::Component has a setName too, so the call names the base class it means; this one fills
    // the caption.
    knob.VYXEffectParam::setName ("Drive");
    EXPECT_EQ (knob.getCaptionLabel()->getText(), "Drive");
    auto& caption = *knob.getCaptionLabel();

    // The event belongs to the caption but is handed to the knob, which has to tell from the
    // event's component where the press landed.
    knob.mouseDown (pointer (caption, { 5.0f, 5.0f }, 1));
    EXPECT_EQ (delivered(), Codes { 1 });
    {
        // Shift matters here: on the face of the knob a shifted double press opens the value
        // editor if there is a readout, but on the caption it still resets.
        HeldKeys shift (juce::ModifierKeys::shiftModifier);
        knob.mouseDown (pointer (caption, { 5.0f, 5.0f }, 2));
        EXPECT_EQ (delivered(), Codes { 9 }) << "a double press on the caption always resets";
    }

    press ({ 30.0f, 30.0f }, 2);
    EXPECT_EQ (delivered(), Codes { 9 });

    knob.mouseDown (pointer (knob, { 30.0f, 30.0f }, 1, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (delivered(), Codes { 13 });
    // An attached modifier changes the code of a right press from 13 to 3. The M key sends the
    // same 3, but is refused with Ctrl held or with no modifier attached.
    knob.setModifierAttached (true);
    knob.mouseDown (pointer (knob, { 30.0f, 30.0f }, 1, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (delivered(), Codes { 3 });

    EXPECT_TRUE (knob.keyPressed (juce::KeyPress ('m')));
    EXPECT_EQ (delivered(), Codes { 3 });
    EXPECT_FALSE (knob.keyPressed (juce::KeyPress ('m', juce::ModifierKeys::ctrlModifier, 'm')));
    knob.setModifierAttached (false);
    EXPECT_FALSE (knob.keyPressed (juce::KeyPress ('m')));
}

TEST_F (KnobFixture, AShiftedDoublePressOpensTheValueEditorInsteadOfResetting)
{
    knob.createReadoutFromValues ({ 0, 44, 60, 16 }, {}, nullptr, 12.0f, juce::Colours::white,
                                  juce::Justification::centred, {}, 1.0f);
    HeldKeys shift (juce::ModifierKeys::shiftModifier);
    press ({ 30.0f, 30.0f }, 2);
    EXPECT_TRUE (knob.isReadoutBeingEdited());
    EXPECT_EQ (delivered(), Codes {});
    // Refreshing the readout also closes an open editor.
    knob.refreshReadout();
    EXPECT_FALSE (knob.isReadoutBeingEdited());
}

TEST_F (KnobFixture, TheGlobalMixButtonSendsElevenFromAClickOrTheGKey)
{
    // Without the push button the key is left unhandled and the secondary value reads 0.
    EXPECT_FALSE (knob.keyPressed (juce::KeyPress ('g')));
    EXPECT_EQ (knob.getSecondaryValue(), 0);

    juce::DrawableRectangle up;
    knob.createPushButton (&up, &up, &up, { 40, 0, 20, 10 });
    EXPECT_EQ (knob.getPushButton()->juce::Component::getName(), "Global Mix");

    // The capital letter with Shift is accepted as well as the plain one.
    EXPECT_TRUE (knob.keyPressed (juce::KeyPress ('G', juce::ModifierKeys::shiftModifier, 'G')));
    testsupport::pumpFor (15); // triggerClick is delivered through the message loop
    EXPECT_EQ (delivered(), Codes { 11 });
    // The click toggled the button from 0 to 1.
    EXPECT_EQ (knob.getSecondaryValue(), 1);

    knob.setSecondaryValue (0);
    EXPECT_EQ (knob.getSecondaryValue(), 0);
    EXPECT_EQ (delivered(), Codes {}) << "the unit's value is not reported back";
    EXPECT_EQ (knob.getSecondaryControl(), knob.getPushButton());
}

TEST_F (KnobFixture, TheEnableConditionSwapsTheTooltip)
{
    // The character counts only at the start of the text: "(off)" disables the knob, while "3 (x)"
    // and an empty text leave it enabled.
    knob.setEnableCondition (true, '(');
    knob.setTooltip ("Drive");
    knob.setDisabledTooltip ("Not used in this mode");

    knob.setValue (0.5f, "(off)");
    EXPECT_FALSE (knob.isEnabled());
    EXPECT_EQ (knob.getTooltip(), "Not used in this mode");
    knob.setValue (0.5f, "3 (x)");
    EXPECT_TRUE (knob.isEnabled());
    EXPECT_EQ (knob.getTooltip(), "Drive");
    knob.setValue (0.5f, "");
    EXPECT_TRUE (knob.isEnabled());
}

TEST_F (KnobFixture, RecreatedChildrenLeaveNoStalePointers)
{
    // Each child is replaced while it has work pending: an open editor, a
    // queued change message, a queued click. ASan reports any stale use.
    juce::DrawableRectangle up;
    for (int round = 0; round < 3; ++round)
    {
        knob.createReadoutFromValues ({ 0, 44, 60, 16 }, {}, nullptr, 12.0f, juce::Colours::white,
                                      juce::Justification::centred, {}, 1.0f);
        knob.getReadout()->showTextEditor();
        // Code 10 is one the knob would pass on, so if it survived the replacement of its readout
        // it would show up in the check after the loop.
        knob.getReadout()->broadcastChange (10, false, 0);
        knob.createCaptionLabel ({ 0, 60, 60, 14 }, juce::Justification::centred, nullptr, juce::Colours::white, 12.0f);
        knob.createPushButton (&up, &up, &up, { 40, 0, 20, 10 });
        knob.getPushButton()->triggerClick();
    }
    // Replaces the children of the last round too, so that no readout or button with pending work
    // is left when the codes are read.
    knob.createReadoutFromValues ({ 0, 44, 60, 16 }, {}, nullptr, 12.0f, juce::Colours::white,
                                  juce::Justification::centred, {}, 1.0f);
    knob.createPushButton (&up, &up, &up, { 40, 0, 20, 10 });
    EXPECT_EQ (delivered(), Codes {}) << "codes of deleted children are not passed on";
    // Readout, caption and button: the replaced ones were removed and did not pile up.
    EXPECT_EQ (knob.getNumChildComponents(), 3);

    knob.VYXEffectParam::setName ("Level");
    knob.setUnits (1);
    knob.setValueRange (-60.0f, 12.0f);
    knob.setValue (0.5f, "-3.0 dB");
    EXPECT_EQ (knob.getCaptionLabel()->getText(), "Level");
    EXPECT_EQ (knob.getTitle(), "Level: -3.0 dB");
    EXPECT_EQ (knob.getEventComponent(), knob.getCaptionLabel());

    knob.removeReadout();
    EXPECT_EQ (knob.getReadout(), nullptr);
    // With no readout there is no editor to open, so the key is not handled and the float value
    // falls back to 0.
    EXPECT_FALSE (knob.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (knob.getFloatValue(), 0.0f);
}

TEST_F (KnobFixture, ReadoutEntriesAndPressesArePassedOn)
{
    knob.createReadoutFromValues ({ 0, 44, 60, 16 }, {}, nullptr, 12.0f, juce::Colours::white,
                                  juce::Justification::centred, {}, 1.0f);
    // Presses (1) and typed entries (10) go on to the knob's listeners; 4 and 2 from the readout
    // are dropped.
    for (int code : { 1, 10, 4, 2 })
    {
        knob.getReadout()->broadcastChange (code, false, 0);
        EXPECT_EQ (delivered(), code == 1 || code == 10 ? Codes { code } : Codes {}) << code;
    }
}

TEST_F (KnobFixture, PaintsTrackValueArcAndPointerWithoutDrawables)
{
    // At the end of the travel the value arc covers the whole track, so the top of the dial lies
    // within it.
    knob.setPosition (1.0f);
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g (image);
        knob.paint (g);
    }
    // The value arc at the top of the dial is lit in the accent.
    const auto top = image.getPixelAt (30, 3);
    EXPECT_GT (top.getRed(), 200);
    EXPECT_GT (top.getGreen(), 150);
    EXPECT_LT (top.getBlue(), 60);

    knob.setModifierAttached (true);
    knob.setModifierEnabled (true);
    juce::Image driven (juce::Image::ARGB, 60, 60, true);
    {
        juce::Graphics g (driven);
        knob.paint (g);
    }
    EXPECT_GT (driven.getPixelAt (30, 3).getBlue(), 200) << "a modifier turns the value arc blue";

    // The track is open at the bottom until the range closes it.
    const auto bottomAfter = [&knob = knob] (float degrees) {
        knob.setAngleRange (degrees);
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        juce::Graphics g (image);
        knob.paint (g);
        return image.getPixelAt (30, 57).getAlpha();
    };
    // A range of 270° ends at 135° on either side and leaves straight down, at 180°, in the gap;
    // 360° closes it.
    EXPECT_EQ (bottomAfter (270.0f), 0);
    EXPECT_GT (bottomAfter (360.0f), 200);
}

TEST_F (KnobFixture, DrawablePointersTurnAboutTheirCentre)
{
    // A 20 × 20 pointer picture with a mark at its top, drawn onto 60 × 60.
    juce::Image picture (juce::Image::ARGB, 20, 20, true);
    // Drawn at three times its size, the mark covers x 24 to 36 and y 0 to 18, so it contains (30,
    // 5). Half a turn about (30, 30) takes it to y 42 to 60, and a quarter turn to x 42 to 60.
    picture.clear ({ 8, 0, 4, 6 }, juce::Colours::white);
    juce::DrawableImage pointerDrawable;
    pointerDrawable.setImage (picture);
    knob.setKnobDrawables (nullptr, {}, &pointerDrawable, { 0.0f, 0.0f, 60.0f, 60.0f });
    // Over a full turn, position 0.75 is a quarter turn and 1.0 half a turn from straight up.
    knob.setAngleRange (360.0f);

    const auto inkAt = [this] (float position, int x, int y) {
        knob.setPosition (position);
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        juce::Graphics g (image);
        knob.paint (g);
        return image.getPixelAt (x, y).getAlpha();
    };
    EXPECT_GT (inkAt (0.5f, 30, 5), 200) << "straight up at the middle";
    EXPECT_EQ (inkAt (0.5f, 30, 55), 0);
    EXPECT_GT (inkAt (1.0f, 30, 55), 200) << "half a turn on at the end of a full range";
    EXPECT_GT (inkAt (0.75f, 55, 30), 200) << "a quarter turn clockwise points right";
}
