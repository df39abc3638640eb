// The message bubble on screen: a mouse click anywhere on the desktop ends a
// bubble at once, whatever its time; a bubble that was shown while it was not
// on screen cannot see clicks and ends only by its time.
#include "controls/QvBubbleMessage.h"

#include "platform/Clock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct OnScreenBubble : ::testing::Test
{
    void SetUp() override
    {
        parent.setSize (640, 200);
        parent.addChildComponent (bubble);
        parent.addToDesktop (0);
        parent.setVisible (true);

        juce::AttributedString text;
        text.append ("Close the dialog first.", juce::Font (15.0f), juce::Colours::white);
        bubble.createLayout (text);
        bubble.setPosition (juce::Rectangle<int> (320, 0, 1, 1));
    }

    void TearDown() override { parent.removeFromDesktop(); }

    /** A press and release of the left button over the parent, away from the bubble. */
    void clickParent()
    {
        using Mods = juce::ModifierKeys;
        for (const auto mods : { Mods (Mods::leftButtonModifier), Mods() })
            parent.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 20.0f, 180.0f }, mods,
                                                juce::MouseInputSource::defaultPressure,
                                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        testsupport::pumpFor (10);
    }

    platform::ManualClock clock;
    juce::Component parent;
    QvBubbleMessage bubble;
};
} // namespace

TEST_F (OnScreenBubble, AClickAnywhereEndsItAtOnce)
{
    for (const int ms : { 0, 3000 })
    {
        bubble.showFor (ms);
        ASSERT_TRUE (bubble.isShowing());
        bubble.timerCallback();
        EXPECT_TRUE (bubble.isVisible()) << ms;

        clickParent();
        bubble.timerCallback();
        EXPECT_FALSE (bubble.isVisible()) << ms;
    }
}

TEST_F (OnScreenBubble, ShownWhileNotOnScreenItIgnoresClicksAndEndsByItsTime)
{
    parent.setVisible (false);
    bubble.showFor (3000);
    parent.setVisible (true);
    ASSERT_TRUE (bubble.isShowing());

    clickParent();
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());

    clock.advance (3001);
    bubble.timerCallback();
    EXPECT_FALSE (bubble.isVisible());
}
