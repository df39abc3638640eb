// The tuner as a guitarist opens it in the started application: its command,
// then what the painted window shows of the unit's reading.

#include "FirstRunApp.h"

#include "app/MainContentComponent.h"
#include "app/TunerSequencerPanels.h"
#include "model/vocabulary/CommandId.h"
#include "support/Screenshot.h"
#include "widgets/VYXLabelComponent.h"

using firstrun::FirstRun;

namespace
{
/** Pixels of the area (in the window's image) within a small distance of the colour. */
int pixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int n = 0;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            if (std::abs (c.getRed() - colour.getRed()) + std::abs (c.getGreen() - colour.getGreen())
                    + std::abs (c.getBlue() - colour.getBlue())
                < 40)
                ++n;
        }
    return n;
}
} // namespace

TEST_F (FirstRun, TheTunerOpenedByItsCommandDrawsTheNoteNeedleAndCentsTheUnitReads)
{
    start();
    ASSERT_TRUE (waitForInitialisedUnit());
    // D, 12 cents sharp, on the fifth string.
    unit.setTunerReading (5.0f, 146.8f, 12.0f, 4.0f);
    ASSERT_TRUE (waitForDefinitions());
    ASSERT_TRUE (waitUntil ([&] { return menuItemEnabled (CMD_TUNER); }, 10000));
    pressKey (juce::KeyPress ('t', juce::ModifierKeys::ctrlModifier, 0));

    auto* tuner = dynamic_cast<TunerPanel*> (content().getPanel (MainContentComponent::Slot::tuner));
    ASSERT_NE (tuner, nullptr);
    ASSERT_TRUE (waitUntil ([&] { return tuner->getCents() == 12.0f && tuner->getNoteLabel()->getText().isNotEmpty(); }, 10000));
    EXPECT_EQ (tuner->getNoteLabel()->getText().trim(), "D");
    EXPECT_EQ (tuner->getCentsLabel()->getText(), "12.0 C");

    auto& shown = window();
    const auto image = shown.createComponentSnapshot (shown.getLocalBounds(), true, 1.0f);
    testsupport::saveScreenshot (shown, "tuner_in_window");
    const auto inWindow = [&] (juce::Component& c, juce::Rectangle<int> r) { return shown.getLocalArea (&c, r); };

    // The note in its white, the cents in the text colour, the needle in white on the strip.
    const auto note = inWindow (*tuner, tuner->getNoteLabel()->getBounds());
    const auto centsText = inWindow (*tuner, tuner->getCentsLabel()->getBounds());
    const auto strip = tuner->getStripBounds();
    const auto needle = inWindow (*tuner, juce::Rectangle<float> (tuner->getNeedleCentreX() - 1.0f, strip.getY() + 4.0f, 2.0f,
                                                                  strip.getHeight() - 8.0f)
                                              .toNearestInt());
    EXPECT_GT (pixelsNear (image, note, juce::Colours::white), 200) << "the note is drawn";
    EXPECT_GT (pixelsNear (image, centsText, juce::Colour (0xffe8e8ea)), 20) << "the cents are drawn";
    EXPECT_GE (pixelsNear (image, needle, juce::Colours::white), needle.getWidth() * needle.getHeight() * 3 / 4)
        << "the needle is drawn where the cents put it";
}
