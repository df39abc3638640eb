#include "controls/QvBubbleMessage.h"

#include "platform/Clock.h"

namespace
{
/** Far more clicks than a user makes while one bubble shows: a bubble that is
    not on screen never closes on a click. */
constexpr int clicksNeverSeen = 0xFFFFF;

/** Past the expiry, also when the counter wrapped between showing and now:
    a plain comparison would end a bubble shown just before the wrap at once. */
bool hasExpired (juce::uint32 now, juce::uint32 expiry) noexcept
{
    return (juce::int32) (now - expiry) > 0;
}
} // namespace

QvBubbleMessage::QvBubbleMessage()
{
    setInterceptsMouseClicks (false, false);
}

QvBubbleMessage::~QvBubbleMessage()
{
    stopTimer();
}

void QvBubbleMessage::createLayout (const juce::AttributedString& text)
{
    textLayout.createLayoutWithBalancedLineLengths (text, maximumWidth);
}

void QvBubbleMessage::showAt (juce::Rectangle<int> target, const juce::AttributedString& text, int milliseconds)
{
    createLayout (text);
    setPosition (target);
    showFor (milliseconds);
}

void QvBubbleMessage::showFor (int milliseconds)
{
    if (getAlpha() < 1.0f)
        setAlpha (1.0f);

    setVisible (true);
    deleteAfterUse = false;

    // The sum wraps as the 32-bit millisecond counter does.
    expiryTime = milliseconds > 0 ? (juce::int64) (juce::uint32) (platform::getMillisecondCounter() + (juce::uint32) milliseconds)
                                  : 0;

    mouseClickCounter = juce::Desktop::getInstance().getMouseButtonClickCounter();

    if (! isShowing())
        mouseClickCounter += clicksNeverSeen;

    startTimer (tickMs);
    repaint();
}

void QvBubbleMessage::timerCallback()
{
    if (juce::Desktop::getInstance().getMouseButtonClickCounter() > mouseClickCounter)
        hide (false);
    else if (expiryTime != 0 && hasExpired (platform::getMillisecondCounter(), (juce::uint32) expiryTime))
        hide (true);
}

void QvBubbleMessage::hide (bool fade)
{
    stopTimer();

    // The animator fades a picture of the bubble and hides the bubble itself.
    if (fade && isShowing() && fadeOutMs > 0)
        juce::Desktop::getInstance().getAnimator().fadeOut (this, fadeOutMs);

    setVisible (false);

    if (deleteAfterUse)
        delete this;
}

void QvBubbleMessage::getContentSize (int& width, int& height)
{
    width = (int) (textLayout.getWidth() + 20.0f);
    height = (int) (textLayout.getHeight() + 14.0f);
}

void QvBubbleMessage::paintContent (juce::Graphics& g, int width, int height)
{
    g.setColour (findColour (juce::TooltipWindow::textColourId));
    textLayout.draw (g, juce::Rectangle<float> (10.0f, 7.0f, (float) width - 20.0f, (float) height - 14.0f));
}
