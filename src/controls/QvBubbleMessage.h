#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main content's auto-hiding message bubble: a juce::BubbleComponent
    that shows an attributed text pointed at a spot of its parent, and hides
    itself after the time it was given (fading out over 150 ms) or at the next
    mouse click anywhere on the desktop (at once).

    The expiry is read from the program's millisecond clock
    (platform::getMillisecondCounter), so tests step time with a ManualClock;
    the check runs every 77 ms. A bubble shown while it is not on screen
    cannot see clicks and ends only by its expiry. Owned by the main content,
    reused for every message. Message thread only.
*/
class QvBubbleMessage : public juce::BubbleComponent,
                        private juce::Timer
{
public:
    static constexpr int tickMs = 77;
    static constexpr int fadeOutMs = 150;
    static constexpr float defaultMaximumWidth = 256.0f;

    QvBubbleMessage();
    ~QvBubbleMessage() override;

    /** Lays the text out with balanced line lengths within the maximum width. */
    void createLayout (const juce::AttributedString& text);
    void setMaximumWidth (float width) noexcept { maximumWidth = width; }
    float getMaximumWidth() const noexcept { return maximumWidth; }

    /** createLayout, point the bubble at the rectangle, showFor. */
    void showAt (juce::Rectangle<int> target, const juce::AttributedString& text, int milliseconds);

    /** Shows the bubble; 0 or less means until the next click. */
    void showFor (int milliseconds);

    /** Stops the checks and hides the bubble, fading out when asked. */
    void hide (bool fade);

    /** The clock time after which the bubble goes; 0 when it has no limit. */
    juce::int64 getExpiryTime() const noexcept { return expiryTime; }
    const juce::TextLayout& getTextLayout() const noexcept { return textLayout; }

    /** One check: the timer's callback, public so tests can step it. */
    void timerCallback() override;

protected:
    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;

private:
    int mouseClickCounter = 0;
    juce::int64 expiryTime = 0;
    bool deleteAfterUse = false;
    juce::TextLayout textLayout;
    float maximumWidth = defaultMaximumWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvBubbleMessage)
};
