/*
 * Builds a foot switch from its section of the real skin and checks its label texts, ring image
 * and border without opening a window. ShippedSkin loads the archive, makeSwitch reads the
 * properties and applies them, and pixel paints the button into an image to read one colour back.
 * A test must see that loaded is true before it calls makeSwitch, because section goes straight
 * through the skin's XML.
 */
#include "footcontroller/per_preset/PPFootSwitchCtrl.h"

#include "WidgetTestSupport.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"

#include <gtest/gtest.h>

namespace
{
/** Our shipped skin, loaded as the program loads it. */
struct ShippedSkin
{
    ShippedSkin()
    {
        // The stream reads the archive data in place (false: no copy), and the ZipFile owns and
        // deletes the stream (true). The archive ends with this constructor, while the skin stays
        // in use.
        juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loaded = loadApplicationResources (&skin, archive, "__components.xml", 2.0);
    }
    const juce::XmlElement* section() const { return skin.getSkinXml()->getChildByName ("PerPresetFootSwitch"); }
    TQ5SkinManager skin;
    bool loaded = false;
};

std::unique_ptr<PPFootSwitchCtrl> makeSwitch (const ShippedSkin& s, PPFootSwitchProperties& p)
{
    PPFootSwitchCtrl::readSkinSettings (&s.skin, s.section(), p);
    auto f = std::make_unique<PPFootSwitchCtrl> ("footswitch");
    f->applySkinProperties (p);
    f->setBounds (p.bounds);
    return f;
}

juce::Colour pixel (PPFootSwitchCtrl& f, int x, int y)
{
    juce::Image image (juce::Image::ARGB, f.getWidth(), f.getHeight(), true);
    juce::Graphics g (image);
    // Highlighted and down are passed as false, so the on and off pixels differ through the toggle
    // state alone.
    f.paintButton (g, false, false);
    return image.getPixelAt (x, y);
}
} // namespace

TEST (PPFootSwitchCtrl, ReadsItsSectionAndWritesItsLinesWithTheSeparatorKept)
{
    ShippedSkin s;
    ASSERT_TRUE (s.loaded);
    PPFootSwitchProperties p;
    auto f = makeSwitch (s, p);
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (0, 0, 202, 70));
    EXPECT_EQ (p.ringBounds, juce::Rectangle<int> (90, 4, 24, 24));
    EXPECT_EQ (p.borderWidthDown, 2);
    EXPECT_FLOAT_EQ (p.radius, 6.0f);
    ASSERT_NE (f->getTapLabel(), nullptr);
    ASSERT_NE (f->getHoldLabel(), nullptr);

    // The index counts from 0, the label from 1.
    f->setSwitchIndex (6);
    EXPECT_EQ (f->getNumberLabel()->getText(), "PP#7");
    f->setCategoryText ("Preset", true);
    f->setFunctionText ({}, true);
    EXPECT_EQ (f->getTapLabel()->getText(), "TAP: Preset, ");
    f->setCategoryText ("Scene", false);
    f->setFunctionText ("Increment", false);
    EXPECT_EQ (f->getHoldLabel()->getText(), "HOLD: Scene, Increment");
    EXPECT_EQ (f->getTapLabel()->getText(), "TAP: Preset, ");
}

TEST (PPFootSwitchCtrl, TheSameRingNameCopiesTheDrawableOnceAndAnOnSwitchHasTheDownBorder)
{
    ShippedSkin s;
    ASSERT_TRUE (s.loaded);
    PPFootSwitchProperties p;
    auto f = makeSwitch (s, p);
    const auto* red = s.skin.getDrawable ("footswitch/led-ring-red.svg", false);
    const auto* blue = s.skin.getDrawable ("footswitch/led-ring-blue.svg", false);
    ASSERT_NE (red, nullptr);
    ASSERT_NE (blue, nullptr);
    f->setRingImage ("footswitch/led-ring-red.svg", red);
    f->setRingImage ("footswitch/led-ring-red.svg", red);
    EXPECT_EQ (f->getRingCopyCount(), 1);
    // A new name without a drawable must leave the red name stored. If blue were kept here, the
    // next call would look like a repeat and the copy count would stay at 1.
    f->setRingImage ("footswitch/led-ring-blue.svg", nullptr);
    EXPECT_EQ (f->getRingImageName(), "footswitch/led-ring-red.svg");
    f->setRingImage ("footswitch/led-ring-blue.svg", blue);
    EXPECT_EQ (f->getRingCopyCount(), 2);

    // The border's middle pixel: normal when off, the down colour when on.
    const auto off = pixel (*f, 100, 0);
    // Pixel (100, 0) is clear of the rounded corners (radius 6, width 202) and above the ring,
    // which starts at y = 4.
    f->setToggleState (true, juce::dontSendNotification);
    const auto on = pixel (*f, 100, 0);
    EXPECT_NE (off, on);
    EXPECT_GT (on.getRed(), 150);
    EXPECT_GT (on.getGreen(), 150);
    EXPECT_LT (on.getBlue(), 100);
}
