#include "controls/QvRotaryKnob.h"

#include "widgets/ValueWidgetTestSupport.h"
#include "widgets/VYXDrawableButton.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
KnobProperties readTemplate (const char* xml)
{
    auto element = juce::parseXML (xml);
    KnobProperties p;
    QvRotaryKnob::readSkinSettings (nullptr, element.get(), p);
    return p;
}

const char* const knobXml = R"(<Widget name="knob" bounds="0,0,84,110" knobCenter="41.5,60"
    knobBaseRect="0,0,58.85,58.85" knobTopRect="0,0,50,50" arcBounds="0,0,70,70" arcWidth="4"
    arcValueColor="ff2080ff" arcDirection="bipolar" fieldRect="10,92,64,16" labelTextRect="0,0,84,16">
    <Widget name="modifier" bounds="70,40,8,8" onColor="ffffffff" onFill="1"/></Widget>)";

float degrees (float radians) { return juce::radiansToDegrees (radians); }
} // namespace

TEST (QvRotaryKnob, TemplateReading)
{
    const auto p = readTemplate (knobXml);
    EXPECT_TRUE (p.loaded);
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (0, 0, 84, 110));
    EXPECT_NEAR (p.knobBaseRect.getX(), 12.075f, 1e-4f);
    EXPECT_NEAR (p.knobBaseRect.getY(), 30.575f, 1e-4f);
    EXPECT_FLOAT_EQ (p.arcBounds.getX(), 6.5f);
    EXPECT_FLOAT_EQ (p.arcBounds.getY(), 25.0f);
    EXPECT_EQ (p.arcDirection, 2);
    EXPECT_EQ (p.glyph.bounds, juce::Rectangle<float> (70, 40, 8, 8));
    EXPECT_EQ (p.field.bounds, juce::Rectangle<int> (10, 92, 64, 16));

    const auto sized = readTemplate (R"(<Widget name="knobMini" controlWidth="40" controlHeight="50" arcDirection="Reverse"/>)");
    EXPECT_EQ (sized.bounds, juce::Rectangle<int> (0, 0, 40, 50));
    EXPECT_EQ (sized.arcDirection, 0); // names are exact

    EXPECT_EQ (QvRotaryKnob::createFromSettings (KnobProperties(), "Gain", false, 0), nullptr);
}

TEST (QvRotaryKnob, RangesOfPointerAndArc)
{
    std::unique_ptr<QvRotaryKnob> knob (QvRotaryKnob::createFromSettings (readTemplate (knobXml), "Gain", false, 0));
    ASSERT_NE (knob, nullptr);
    EXPECT_NEAR (degrees (knob->getArcEnd()), 138.0f, 1e-3f);
    EXPECT_FLOAT_EQ (knob->getArcOrigin(), 0.0f); // bipolar template

    knob->setAngleRange (300.0f);
    EXPECT_NEAR (degrees (knob->getStartAngle()), -150.0f, 1e-3f);
    EXPECT_NEAR (degrees (knob->getEndAngle()), 150.0f, 1e-3f);
    EXPECT_NEAR (degrees (knob->getArcStart()), -156.0f, 1e-3f);
    EXPECT_NEAR (degrees (knob->getArcEnd()), 156.0f, 1e-3f);

    knob->setArcDirection (0);
    EXPECT_FLOAT_EQ (knob->getArcOrigin(), knob->getArcStart());
    knob->setArcDirection (1);
    EXPECT_FLOAT_EQ (knob->getArcOrigin(), knob->getArcEnd());

    knob->setPosition (1.0f);
    EXPECT_NEAR (degrees (knob->getArcValue()), 150.0f, 1e-3f); // 6 degrees short of the arc's end
    knob->setPosition (0.0f);
    EXPECT_NEAR (degrees (knob->getArcValue()), -150.0f, 1e-3f);

    knob->setAngleRange (400.0f);
    EXPECT_NEAR (degrees (knob->getEndAngle()), 180.0f, 1e-3f);
    knob->setAngleRange (-5.0f);
    EXPECT_NEAR (degrees (knob->getArcEnd()), 6.0f, 1e-3f);
}

TEST (QvRotaryKnob, ArcOpacities)
{
    EXPECT_EQ (QvRotaryKnob::arcAlphaOf (0.5f), 128);
    EXPECT_EQ (QvRotaryKnob::arcAlphaOf (0.75f), 191);
    EXPECT_EQ (QvRotaryKnob::arcAlphaOf (1.0f), 255);
    EXPECT_EQ (QvRotaryKnob::arcAlphaOf (-1.0f), 0);

    std::unique_ptr<QvRotaryKnob> knob (QvRotaryKnob::createFromSettings (readTemplate (knobXml), "Gain", false, 0));
    knob->setArcOpacity (3.0f);
    EXPECT_FLOAT_EQ (knob->getArcOpacity(), 1.0f);

    // The value arc at half opacity over black: the blue channel shows it.
    knob->setAngleRange (300.0f);
    knob->setArcDirection (0);
    knob->setPosition (1.0f);
    knob->setArcOpacity (0.5f);
    juce::Image image (juce::Image::ARGB, 84, 110, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        knob->paint (g);
    }
    // Top of the arc: centre (41.5, 60), radius 33.
    const auto pixel = image.getPixelAt (41, 28);
    EXPECT_NEAR (pixel.getBlue(), 128, 3);
}

TEST (QvRotaryKnob, DragsSendCodeFourAndWheelCodesFollowTheStepMode)
{
    std::unique_ptr<QvRotaryKnob> knob (QvRotaryKnob::createFromSettings (readTemplate (knobXml), "Gain", false, 0));
    knob->setVisible (true);
    Deliveries delivered (*knob);

    knob->mouseDown (pointer (*knob, { 40, 60 }));
    knob->mouseDrag (pointer (*knob, { 40, 30 }));
    knob->mouseUp (pointer (*knob, { 40, 30 }));
    auto codes = delivered();
    EXPECT_NE (std::find (codes.begin(), codes.end(), 4), codes.end());

    knob->setWheelStepMode (1);
    knob->mouseWheelMove (pointer (*knob, { 40, 60 }), wheel (0.5f));
    EXPECT_EQ (delivered(), Codes ({ 5 }));
    knob->setWheelStepMode (2);
    knob->mouseWheelMove (pointer (*knob, { 40, 60 }, 1, {}, juce::Time::getCurrentTime() + juce::RelativeTime (1.0)), wheel (0.5f));
    EXPECT_EQ (delivered(), Codes ({ 6 }));
}

TEST (QvRotaryKnob, AValueTextInParenthesesDisablesTheKnob)
{
    std::unique_ptr<QvRotaryKnob> knob (QvRotaryKnob::createFromSettings (readTemplate (knobXml), "Gain", false, 0));
    knob->setEnableCondition (true, '(');
    knob->setValue (0.5f, "(Off)");
    EXPECT_FALSE (knob->isEnabled());
    knob->setValue (0.5f, "3.2");
    EXPECT_TRUE (knob->isEnabled());
}

TEST (QvRotaryKnob, GlobalMixButton)
{
    juce::DrawableRectangle up, down;
    auto p = readTemplate (knobXml);
    p.globalMixUp = &up;
    p.globalMixDown = &down;
    p.globalMixPlacement = { 60, 0, 20, 12 };
    std::unique_ptr<QvRotaryKnob> knob (QvRotaryKnob::createFromSettings (p, "Mix", true, 77));
    ASSERT_NE (knob->getPushButton(), nullptr);
    EXPECT_EQ (knob->getPushButton()->getBounds(), juce::Rectangle<int> (60, 0, 20, 12));
    EXPECT_EQ (knob->getSecondaryParameterId(), 77);

    std::unique_ptr<QvRotaryKnob> plain (QvRotaryKnob::createFromSettings (p, "Mix", false, 77));
    EXPECT_EQ (plain->getPushButton(), nullptr);
}
