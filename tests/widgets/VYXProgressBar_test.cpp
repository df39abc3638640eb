#include "widgets/VYXProgressBar.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST (VYXProgressBar, StatusTextGoesToTheLabelOrReplacesThePercentage)
{
    VYXProgressBar bar;
    EXPECT_DOUBLE_EQ (bar.progress, 0.0);
    bar.setBounds (0, 0, 120, 16);
    bar.progress = 0.5;

    bar.setStatusText ("Sending presets");
    EXPECT_EQ (bar.getStatusText(), "Sending presets");

    bar.setStatusLabel (std::make_unique<juce::Label>());
    bar.setStatusText ("Receiving");
    EXPECT_EQ (bar.getStatusLabel()->getText(), "Receiving");

    // Scaling: the first call records the design bounds.
    bar.setScaleFactor (2.0, true);
    EXPECT_EQ (bar.getUnscaledBounds(), juce::Rectangle<int> (0, 0, 120, 16));
    EXPECT_FALSE (bar.getTransform().isIdentity());
}
