/*
 * Checks how VYXMeter turns a level between 0 and 1 into coloured zones, and how VYXLedComponent
 * switches between its lit and unlit look. The helpers build a meter with a distinct colour for
 * each zone, take a snapshot and run-length code its centre line, so a test can state the whole
 * picture as a short list of bands. Further tests cover the limits of a level, repainting, decibel
 * scales and the reading of skin attributes.
 */
#include "widgets/VYXMeter.h"

#include "WidgetTestSupport.h"
#include "list/ListTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Opaque colours that differ in their last digit, so an exact ARGB comparison tells every zone and
// its lit or unlit form apart.
constexpr juce::uint32 on = 0xff000001, off = 0xff000002, onPre = 0xff000003, offPre = 0xff000004,
                       onClip = 0xff000005, offClip = 0xff000006;

MeterProperties zones (bool horizontal, float preclip, float clip)
{
    MeterProperties p;
    p.horizontal = horizontal;
    p.fillColorOn = on;
    p.fillColorOff = off;
    p.fillColorOnPreClip = onPre;
    p.fillColorOffPreClip = offPre;
    p.fillColorOnClip = onClip;
    p.fillColorOffClip = offClip;
    p.preclipAt = preclip;
    p.clipAt = clip;
    return p;
}

std::unique_ptr<VYXMeter> meterOf (const MeterProperties& p, int w, int h)
{
    // The bounds are set on a copy, so the caller's properties stay as they are; the returned
    // unique_ptr takes over the raw pointer from createFromSettings.
    auto copy = p;
    copy.bounds = { 0, 0, w, h };
    return std::unique_ptr<VYXMeter> (VYXMeter::createFromSettings (copy));
}

juce::uint32 at (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

/** The colour of every row (vertical) or column (horizontal), run-length
    coded as (first, last, colour). */
std::vector<std::tuple<int, int, juce::uint32>> bands (VYXMeter& meter, bool horizontal)
{
    const auto image = widgettest::snapshot (meter);
    std::vector<std::tuple<int, int, juce::uint32>> result;
    const int n = horizontal ? image.getWidth() : image.getHeight();
    for (int i = 0; i < n; ++i)
    {
        // Samples the middle of the other axis, away from the long edges of the bar.
        const auto c = horizontal ? at (image, i, image.getHeight() / 2) : at (image, image.getWidth() / 2, i);
        // A run starts at the first pixel and at each change of colour; otherwise the end of the
        // last run moves on. Colours A, A, B give (0, 1, A) and (2, 2, B).
        if (result.empty() || std::get<2> (result.back()) != c)
            result.emplace_back (i, i, c);
        else
            std::get<1> (result.back()) = i;
    }
    return result;
}

using Bands = std::vector<std::tuple<int, int, juce::uint32>>;
} // namespace

TEST (VYXMeter, VerticalRowsOfAHundredPixelMeter)
{
    auto meter = meterOf (zones (false, 0.7f, 0.9f), 10, 100);
    // The bar grows from the bottom, so 0.95 of 100 rows lights rows 5 to 99. The clip zone above
    // 0.9 is rows 0 to 9 and is split at row 5; the preclip zone from 0.7 to 0.9 is rows 10 to 29.
    meter->setLevel (0.95f);
    EXPECT_EQ (bands (*meter, false), (Bands { { 0, 4, offClip }, { 5, 9, onClip }, { 10, 29, onPre }, { 30, 99, on } }));

    // Now rows 50 to 99 are lit, and each zone above them shows its own off colour.
    meter->setLevel (0.5f);
    EXPECT_EQ (bands (*meter, false), (Bands { { 0, 9, offClip }, { 10, 29, offPre }, { 30, 49, off }, { 50, 99, on } }));
}

TEST (VYXMeter, HorizontalColumns)
{
    auto meter = meterOf (zones (true, 0.5f, 0.8f), 100, 8);
    // A horizontal bar grows from the left: 0.9 lights columns 0 to 89, with zone borders at
    // columns 50 and 80.
    meter->setLevel (0.9f);
    EXPECT_EQ (bands (*meter, true), (Bands { { 0, 49, on }, { 50, 79, onPre }, { 80, 89, onClip }, { 90, 99, offClip } }));
    meter->setLevel (0.25f);
    EXPECT_EQ (bands (*meter, true), (Bands { { 0, 24, on }, { 25, 49, off }, { 50, 79, offPre }, { 80, 99, offClip } }));
}

TEST (VYXMeter, LevelsAreLimitedAndNaNIsTheFloor)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct { float in, stored; } cases[] = {
        { std::nanf (""), 0.0f }, { -0.5f, 0.0f }, { -inf, 0.0f }, { 2.0f, 1.0f }, { inf, 1.0f }, { 0.25f, 0.25f },
    };
    for (const auto& c : cases)
    {
        VYXMeter meter;
        // Starts from 0.5, so an input that was ignored would leave 0.5 behind and fail, where a
        // fresh meter's own level might match by chance.
        meter.setLevel (0.5f);
        meter.setLevel (c.in);
        EXPECT_EQ (meter.getLevel(), c.stored) << c.in;
    }

    // Drawn: +inf is a full bar, NaN an empty one.
    auto meter = meterOf (zones (false, 1.0f, 1.0f), 4, 20);
    // With both thresholds at 1.0 the upper zones have no rows, so just the plain on and off
    // colours can appear.
    meter->setLevel (inf);
    EXPECT_EQ (bands (*meter, false), (Bands { { 0, 19, on } }));
    meter->setLevel (std::nanf (""));
    EXPECT_EQ (bands (*meter, false), (Bands { { 0, 19, off } }));
}

TEST (VYXMeter, RepaintsOnlyWhenTheLevelChanges)
{
    auto meter = meterOf (zones (false, 0.7f, 0.9f), 10, 100);
    meter->setVisible (true);
    // The meter takes ownership of the recorder through setCachedComponentImage, so the test must
    // not delete it, nor use it once the meter is gone.
    auto* recorder = new listtest::RepaintRecorder();
    meter->setCachedComponentImage (recorder);
    recorder->everything = false;

    meter->setLevel (0.4f);
    EXPECT_TRUE (recorder->everything);
    recorder->everything = false;
    meter->setLevel (0.4f);
    meter->setLevel (-1.0f);
    // The -1 above was stored as 0, a real change from 0.4 that may repaint, so the flag is
    // cleared again before the calls that must change nothing.
    recorder->everything = false;
    meter->setLevel (std::nanf (""));   // still 0
    meter->setLevel (0.0f);
    EXPECT_FALSE (recorder->everything);
    // 7 is limited to 1, which differs from the stored 0 and so repaints.
    meter->setLevel (7.0f);
    EXPECT_TRUE (recorder->everything);
}

TEST (VYXMeter, DecibelScales)
{
    // The level is (db - minDb) / (maxDb - minDb). A gain of 0.001 is -60 dB, the floor of its
    // range, and a gain of 0 is held at that floor. For "vu", 0 dB on -40 to 10 gives 40 / 50 =
    // 0.8, and the clip limit becomes 0.8 as well. For "vu_internal" the limits 0.6667 and 0.8667
    // lie at 0 and 12 dB on a range of 60. An unknown type still returns the decibels but gives
    // level 0.
    const struct { const char* type; float gain, minDb, maxDb, db, level, preclip, clip; } cases[] = {
        { "gain", 1.0f, -60.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f },
        { "gain", 0.001f, -60.0f, 0.0f, -60.0f, 0.0f, 0.5f, 0.5f },
        { "gain", 0.0f, -60.0f, 0.0f, -60.0f, 0.0f, 0.5f, 0.5f },
        { "vu", 1.0f, -40.0f, 10.0f, 0.0f, 0.8f, 0.5f, 0.8f },
        { "vu_internal", 1.0f, -40.0f, 20.0f, 0.0f, 40.0f / 60.0f, 0.6667f, 0.8667f },
        { "other", 1.0f, -40.0f, 20.0f, 0.0f, 0.0f, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        MeterProperties p;
        VYXMeter::readSkinSettings (juce::parseXML (juce::String ("<Widget preclipAt=\"0.5\" clipAt=\"0.5\" type=\"")
                                                    + c.type + "\"/>").get(), p);
        VYXMeter meter;
        meter.applySettings (p);
        // A level that no row expects, so the rows with 0 prove that the level was written and not
        // just left alone.
        meter.setLevel (0.3f);
        // This call returns the decibels and stores the level as well, so it must come before the
        // getters below.
        EXPECT_NEAR (meter.setLevelFromGain (c.gain, c.minDb, c.maxDb), c.db, 1e-4) << c.type;
        EXPECT_NEAR (meter.getLevel(), c.level, 1e-4) << c.type;
        EXPECT_NEAR (meter.getPreclipAt(), c.preclip, 1e-4) << c.type;
        EXPECT_NEAR (meter.getClipAt(), c.clip, 1e-4) << c.type;
    }

    VYXMeter meter;   // no scale, and a NaN gain on a real scale, give no NaN
    MeterProperties p;
    p.type = VYXMeter::typeGain;
    meter.applySettings (p);
    EXPECT_EQ (meter.setLevelFromGain (std::nanf (""), -60.0f, 0.0f), -60.0f);
    EXPECT_EQ (meter.getLevel(), 0.0f);
    // A range of zero width would divide by zero; the level has to come out as 0, not NaN.
    EXPECT_EQ (meter.setLevelFromGain (1.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ (meter.getLevel(), 0.0f);
}

TEST (VYXMeter, SkinReading)
{
    MeterProperties p;
    // Mode and type are matched with their case: "Horizontal" and "VU" are not recognised and
    // leave a vertical meter without a scale, whereas the lower-case names further down work.
    VYXMeter::readSkinSettings (juce::parseXML ("<Widget bounds=\"1,2,3,40\" fillColorOn=\"ff00ff00\" fillColorOff=\"ff003300\" "
                                                "mode=\"Horizontal\" type=\"VU\" clipAt=\"1.5\" preclipAt=\"1.5\"/>").get(), p);
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (1, 2, 3, 40));
    // The preclip colours fall back to the plain on and off colours, but the clip colours have no
    // such fallback and stay 0.
    EXPECT_EQ (p.fillColorOnPreClip, 0xff00ff00u);
    EXPECT_EQ (p.fillColorOffPreClip, 0xff003300u);
    EXPECT_EQ (p.fillColorOnClip, 0u);
    EXPECT_EQ (p.fillColorOffClip, 0u);
    EXPECT_FALSE (p.horizontal);
    EXPECT_EQ (p.type, VYXMeter::typeNone);

    std::unique_ptr<VYXMeter> meter (VYXMeter::createFromSettings (p));
    EXPECT_EQ (meter->getBounds(), p.bounds);
    // Of the two limits set to 1.5, clipAt comes back as 1 while preclipAt keeps its value.
    EXPECT_EQ (meter->getClipAt(), 1.0f);
    EXPECT_EQ (meter->getPreclipAt(), 1.5f);
    meter->setBounds (5, 6, 7, 8);
    MeterProperties back;
    // getSettings reports the current state: the moved bounds and the limited clipAt, not the
    // values the meter was created from.
    meter->getSettings (back);
    EXPECT_EQ (back.bounds, juce::Rectangle<int> (5, 6, 7, 8));
    EXPECT_EQ (back.clipAt, 1.0f);

    VYXMeter::readSkinSettings (juce::parseXML ("<Widget mode=\"horizontal\" type=\"vu_internal\"/>").get(), p);
    EXPECT_TRUE (p.horizontal);
    EXPECT_EQ (p.type, VYXMeter::typeVuInternal);
}

//==============================================================================
TEST (VYXLedComponent, ColourConstructionAndLook)
{
    juce::Component parent;
    parent.setBounds (0, 0, 40, 40);
    VYXLedComponent led (2, 3, 20, 20, 2.0f, juce::Colour (0xff101010), juce::Colour (0xff30a46c), juce::Colour (0xff202020));
    parent.addAndMakeVisible (led);
    EXPECT_FALSE (led.usesImages());
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> (2, 3, 20, 20));
    EXPECT_EQ (led.getScaleFactor(), 1.0);

    // Takes a new snapshot at each call, so it shows the state at that moment.
    const auto centre = [&] { return widgettest::snapshot (led).getPixelAt (10, 10).getARGB(); };
    EXPECT_EQ (centre(), 0xff30a46cu);
    EXPECT_EQ (widgettest::snapshot (led).getPixelAt (10, 1).getARGB(), 0xff101010u);  // the outline
    EXPECT_EQ (widgettest::snapshot (led).getPixelAt (0, 0).getAlpha(), 0);            // outside the circle
    led.setEnabled (false);
    EXPECT_EQ (centre(), 0xff202020u);
    led.setEnabled (true);
    // In JUCE a component counts as disabled when its parent is, so the LED goes dark although its
    // own flag is still on.
    parent.setEnabled (false);
    EXPECT_EQ (centre(), 0xff202020u);
}

TEST (VYXLedComponent, ImageConstructionAndLook)
{
    juce::Image lit (juce::Image::ARGB, 6, 4, true), unlit (juce::Image::ARGB, 6, 4, true);
    lit.clear (lit.getBounds(), juce::Colour (0xffffbc00));
    unlit.clear (unlit.getBounds(), juce::Colour (0xff45474d));

    juce::Component parent;
    VYXLedComponent led (5, 7, "led", lit, unlit);
    parent.addAndMakeVisible (led);
    EXPECT_TRUE (led.usesImages());
    // The name passed in becomes the component's name, while its ID stays empty.
    EXPECT_EQ (led.getComponentID(), juce::String());
    EXPECT_EQ (led.juce::Component::getName(), "led");
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> (5, 7, 6, 4));
    EXPECT_EQ (widgettest::snapshot (led).getPixelAt (3, 2).getARGB(), 0xffffbc00u);
    parent.setEnabled (false);
    EXPECT_EQ (widgettest::snapshot (led).getPixelAt (3, 2).getARGB(), 0xff45474du);

    led.setSize (12, 8);   // drawn scaled into its bounds
    parent.setEnabled (true);
    // The 6 by 4 image drawn unscaled would end at pixel (5, 3), so colour at (6, 4) proves the
    // stretching.
    EXPECT_EQ (widgettest::snapshot (led).getPixelAt (6, 4).getARGB(), 0xffffbc00u);

    // Null images give an LED of size zero at the requested position; even when enlarged it paints
    // nothing.
    VYXLedComponent empty (1, 1, "none", {}, {});
    EXPECT_EQ (empty.getBounds(), juce::Rectangle<int> (1, 1, 0, 0));
    empty.setSize (4, 4);
    EXPECT_FALSE (widgettest::hasInk (widgettest::snapshot (empty), { 0, 0, 4, 4 }));
}
