/*
 * Exercises the value bubble's delayed showing, its fade, its skin settings and its painting. A
 * visibility request only becomes pending, and the timer callback carries it out; the tests call
 * that callback themselves, so nothing depends on real time. Settings are read from a skin section
 * into a properties object, from which the factory then builds a bubble that starts hidden.
 */
#include "controls/ParamValueBubble.h"

#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <gtest/gtest.h>

TEST (ParamValueBubble, ShowThenHideWithinTheDelayNeverShows)
{
    ParamValueBubble bubble;
    int timesShown = 0;

    struct Watcher final : juce::ComponentListener
    {
        int& count;
        explicit Watcher (int& c) : count (c) {}
        // Counts only changes to visible. A bubble that flashed up and vanished again would look
        // right in the final state but not in this count.
        void componentVisibilityChanged (juce::Component& c) override { count += c.isVisible() ? 1 : 0; }
    } watcher (timesShown);
    bubble.addComponentListener (&watcher);

    bubble.scheduleVisibility (true);
    // The later request replaces the earlier one, so when the timer fires there is nothing left to
    // show.
    bubble.scheduleVisibility (false);   // 100 ms later, well within the 250 ms
    EXPECT_FALSE (bubble.isVisible());
    bubble.timerCallback();              // the delay ends
    EXPECT_FALSE (bubble.isVisible());
    EXPECT_FALSE (bubble.hasPendingChange());
    EXPECT_EQ (timesShown, 0);

    bubble.scheduleVisibility (true);
    EXPECT_FALSE (bubble.isVisible());
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_EQ (timesShown, 1);
    // The watcher is destroyed before the bubble, so it has to be removed first.
    bubble.removeComponentListener (&watcher);
}

TEST (ParamValueBubble, AFadeOfNoLengthShowsAtOnceAndAShownBubbleStaysAsItIs)
{
    ParamValueBubble bubble;
    bubble.setFade (true, 0);
    bubble.setVisibleNow (true);
    EXPECT_TRUE (bubble.isVisible());
    EXPECT_FLOAT_EQ (bubble.getAlpha(), 1.0f);

    bubble.setFade (true, 150);
    bubble.setVisibleNow (true);   // already fully visible: no new fade
    // A restarted fade would begin from a lower alpha, so a full 1.0 here shows that the second
    // call left the bubble alone.
    EXPECT_FLOAT_EQ (bubble.getAlpha(), 1.0f);
}

TEST (ParamValueBubble, AClickHidesItAndDropsAPendingChange)
{
    ParamValueBubble bubble;
    bubble.setVisibleNow (true);
    // Asks for the visible state again so that something is pending; without it the last check
    // could not fail.
    bubble.scheduleVisibility (true);
    bubble.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                        0.0f, &bubble, &bubble, juce::Time(), {}, juce::Time(), 1, false));
    EXPECT_FALSE (bubble.isVisible());
    EXPECT_FALSE (bubble.hasPendingChange());
}

TEST (ParamValueBubble, ASectionWithoutFadeInTimeFadesInNoTime)
{
    auto element = juce::parseXML (R"(<ParamValueBubble bounds="0,0,81,48" fade="true"/>)");
    TQ5SkinManager skin;
    ParamValueBubbleProperties p;
    ParamValueBubble::readSkinSettings (&skin, element.get(), p);
    // Only the bounds and the fade are given in the section, so the fade time of 0 and the
    // always-on-top flag are what a missing attribute yields.
    EXPECT_TRUE (p.fade);
    EXPECT_EQ (p.fadeInTime, 0);
    EXPECT_TRUE (p.alwaysOnTop);

    auto bubble = ParamValueBubble::createFromSettings (p);
    EXPECT_EQ (bubble->getBounds(), juce::Rectangle<int> (0, 0, 81, 48));
    EXPECT_FALSE (bubble->isVisible());
    bubble->setVisibleNow (true);
    EXPECT_FLOAT_EQ (bubble->getAlpha(), 1.0f);
}

TEST (ParamValueBubble, FadeIsOnOnlyForTheExactText)
{
    TQ5SkinManager skin;

    for (auto [text, expected] : { std::pair<const char*, bool> { "true", true }, { "1", false }, { "TRUE", false }, { "", false } })
    {
        auto element = juce::parseXML (juce::String ("<ParamValueBubble fade=\"") + text + "\"/>");
        ParamValueBubbleProperties p;
        ParamValueBubble::readSkinSettings (&skin, element.get(), p);
        EXPECT_EQ (p.fade, expected) << text;
    }

    ParamValueBubbleProperties none;
    none.fadeInTime = 7;
    ParamValueBubble::readSkinSettings (nullptr, nullptr, none);
    EXPECT_EQ (none.fadeInTime, 0);   // reset, then nothing read
}

TEST (ParamValueBubble, OurSkinShowsTheValueOnItsFlyout)
{
    // The stream reads the archive data in place without copying it, and the zip file deletes the
    // stream.
    juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
    TQ5SkinManager skin;
    ASSERT_TRUE (loadApplicationResources (&skin, archive, "__components.xml", 2.0));

    ParamValueBubbleProperties p;
    ParamValueBubble::readSkinSettings (&skin, skin.getSkinXml()->getChildByName ("ParamValueBubble"), p);
    ASSERT_NE (p.background, nullptr);
    EXPECT_TRUE (p.fade);
    EXPECT_GT (p.fadeInTime, 0);
    EXPECT_TRUE (p.nameArea.isEmpty());

    auto bubble = ParamValueBubble::createFromSettings (p);
    bubble->setValueText ("-12.5 dB");
    juce::Image image (juce::Image::ARGB, bubble->getWidth(), bubble->getHeight(), true);
    {
        juce::Graphics g (image);
        bubble->paint (g);
    }

    // The value's light text lies on the dark flyout inside the value area.
    int lightPixels = 0;
    for (int y = p.valueArea.getY(); y < p.valueArea.getBottom(); ++y)
        for (int x = p.valueArea.getX(); x < p.valueArea.getRight(); ++x)
            lightPixels += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
    // A count of bright pixels proves that the text is there and readable without tying the test
    // to one font's exact shapes.
    EXPECT_GT (lightPixels, 20);
}
