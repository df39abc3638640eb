/*
 * Drives one progress bar through its text states (percentage, status text, attached label) and
 * reads back the string it hands to its look-and-feel, so the checks compare no pixels. The states
 * build on one another, so the order of the steps matters.
 */
#include "widgets/VYXProgressBar.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Keeps the text the bar asks to be drawn over it. */
struct DrawnText : juce::LookAndFeel_V4
{
    // Differs from an empty string, so the check for no text beside a label fails if the bar never
    // reaches drawProgressBar.
    juce::String text { "(not painted)" };

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int, int, double, const juce::String& shown) override
    {
        text = shown;
    }
};

juce::String paintedText (VYXProgressBar& bar)
{
    DrawnText look;
    bar.setLookAndFeel (&look);
    juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    juce::Graphics g (image);
    bar.paintEntireComponent (g, false);
    // The bar outlives look, so it must let go of it before this function returns.
    bar.setLookAndFeel (nullptr);
    return look.text;
}
} // namespace

TEST (VYXProgressBar, StatusTextGoesToTheLabelOrReplacesThePercentage)
{
    VYXProgressBar bar;
    EXPECT_DOUBLE_EQ (bar.progress, 0.0);
    bar.setBounds (0, 0, 120, 16);
    bar.progress = 0.5;
    EXPECT_TRUE (paintedText (bar).endsWith ("%")) << "a bar without status text shows its percentage";

    bar.setStatusText ("Sending presets");
    EXPECT_EQ (bar.getStatusText(), "Sending presets");
    EXPECT_EQ (paintedText (bar), "Sending presets") << "the status text replaces the percentage";

    bar.setStatusLabel (std::make_unique<juce::Label>());
    bar.setStatusText ("Receiving");
    EXPECT_EQ (bar.getStatusLabel()->getText(), "Receiving");
    EXPECT_EQ (paintedText (bar), "") << "with a label the bar shows no text";

    // Scaling: the first call records the design bounds.
    bar.setScaleFactor (2.0, true);
    EXPECT_EQ (bar.getUnscaledBounds(), juce::Rectangle<int> (0, 0, 120, 16));
    EXPECT_FALSE (bar.getTransform().isIdentity());
}
