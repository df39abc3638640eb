#include "controls/QvBubbleMessage.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace
{
juce::AttributedString textOf (const juce::String& text)
{
    juce::AttributedString s;
    s.append (text, juce::Font (15.0f), juce::Colours::white);
    return s;
}

/** Steps the bubble's 77 ms check with the clock until it hides or the
    limit passes; the clock time at which it was seen hidden. */
juce::uint32 stepUntilHidden (QvBubbleMessage& bubble, platform::ManualClock& clock, juce::uint32 limitMs)
{
    const auto start = clock.now();

    while (clock.now() - start <= limitMs)
    {
        clock.advance (QvBubbleMessage::tickMs);
        bubble.timerCallback();

        if (! bubble.isVisible())
            return clock.now() - start;
    }

    return 0xffffffffu;
}
} // namespace

TEST (QvBubbleMessage, ATimedBubbleIsGoneWithinOneCheckAndTheFadeOfItsTime)
{
    platform::ManualClock clock;
    QvBubbleMessage bubble;
    bubble.createLayout (textOf ("Close the dialog first."));
    bubble.showFor (3000);
    ASSERT_TRUE (bubble.isVisible());

    const auto hiddenAt = stepUntilHidden (bubble, clock, 10000);
    EXPECT_GT (hiddenAt, 3000u);
    EXPECT_LE (hiddenAt, 3000u + QvBubbleMessage::tickMs + QvBubbleMessage::fadeOutMs);
}

TEST (QvBubbleMessage, AtItsExpiryExactlyTheBubbleStillShows)
{
    platform::ManualClock clock;
    QvBubbleMessage bubble;
    bubble.showFor (3000);
    clock.advance (3000);
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());
    clock.advance (1);
    bubble.timerCallback();
    EXPECT_FALSE (bubble.isVisible());
}

TEST (QvBubbleMessage, NoTimeLimitKeepsTheBubbleUntilAClick)
{
    platform::ManualClock clock;
    QvBubbleMessage bubble;

    for (int ms : { 0, -5 })
    {
        bubble.showFor (ms);
        EXPECT_EQ (bubble.getExpiryTime(), 0);
        EXPECT_EQ (stepUntilHidden (bubble, clock, 60000), 0xffffffffu);
        EXPECT_TRUE (bubble.isVisible());
    }
}

TEST (QvBubbleMessage, ABubbleShownJustBeforeTheCounterWrapsKeepsItsTime)
{
    platform::ManualClock clock (0xffffffffu - 1000);
    QvBubbleMessage bubble;
    bubble.showFor (3000);

    // 1,000 ms later the counter has wrapped, the bubble's time has not passed.
    clock.advance (1500);
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());

    const auto hiddenAt = stepUntilHidden (bubble, clock, 10000);
    EXPECT_LE (hiddenAt + 1500, 3000u + QvBubbleMessage::tickMs);
}

TEST (QvBubbleMessage, ContentIsTheLayoutWithItsMargins)
{
    QvBubbleMessage bubble;
    bubble.setMaximumWidth (640.0f);
    bubble.createLayout (textOf ("A notice that is longer than one short line of text in the bubble"));
    const auto& layout = bubble.getTextLayout();
    ASSERT_GT (layout.getNumLines(), 0);
    EXPECT_LE (layout.getWidth(), 640.0f);

    // The bubble's size is its content plus the look's frame; the content is
    // the layout plus 20 x 14.
    juce::Component parent;
    parent.setSize (1280, 932);
    parent.addChildComponent (bubble);
    bubble.setPosition (juce::Rectangle<int> (640, 0, 1, 1));
    EXPECT_GE (bubble.getWidth(), (int) layout.getWidth() + 20);
    EXPECT_GE (bubble.getHeight(), (int) layout.getHeight() + 14);
}

TEST (QvBubbleMessage, HidingStopsTheChecksAndShowingAgainReusesTheBubble)
{
    platform::ManualClock clock;
    QvBubbleMessage bubble;
    bubble.showFor (100);
    bubble.hide (true);
    EXPECT_FALSE (bubble.isVisible());

    bubble.showFor (500);
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_FLOAT_EQ (bubble.getAlpha(), 1.0f);
    clock.advance (400);
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());
}
