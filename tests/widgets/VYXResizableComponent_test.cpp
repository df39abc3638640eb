/*
 * Checks how a scalable component remembers its design bounds and turns a scale factor into a
 * transform, and how a dashed rectangle is drawn. Bounds are recorded once, when they first have a
 * real size, and later factors start from that record. A panel passes its factor to scalable
 * children, which record their own bounds but take no transform.
 */
#include "widgets/VYXResizableComponent.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct Scalable : public juce::Component, public VYXResizableComponent
{
    void applyScaleFactor (bool apply) override { applyScaleFactorTo (*this, apply); }
};

/** A panel that scales itself and hands its factor to its children. */
struct ScalablePanel : public Scalable
{
    void applyScaleFactor (bool apply) override
    {
        applyScaleFactorTo (*this, apply);
        passScaleFactorToChildren (*this);
    }
};
} // namespace

TEST (VYXResizableComponent, FirstShownAtOneAndAHalfKeepsTheDesignBounds)
{
    Scalable c;
    c.setBounds (10, 20, 100, 40);
    c.setScaleFactor (1.5, true);
    EXPECT_EQ (c.getUnscaledBounds(), juce::Rectangle<int> (10, 20, 100, 40));
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (10, 20, 100, 40)); // laid out in design pixels
    EXPECT_EQ (c.getScaleFactor(), 1.5);
    EXPECT_FLOAT_EQ (c.getTransform().mat01, 0.0f);
    EXPECT_FLOAT_EQ (c.getTransform().mat00, 1.5f);
    EXPECT_FLOAT_EQ (c.getTransform().mat11, 1.5f);
    // The transform acts on the position as well as the size: 10 × 1.5 = 15, 20 × 1.5 = 30, 100 ×
    // 1.5 = 150 and 40 × 1.5 = 60.
    EXPECT_EQ (c.getBoundsInParent(), juce::Rectangle<int> (15, 30, 150, 60)); // position scales too

    // A new factor starts from the same design geometry.
    c.setBounds (0, 0, 5, 5);
    c.setScaleFactor (2.0, true);
    EXPECT_EQ (c.getUnscaledBounds(), juce::Rectangle<int> (10, 20, 100, 40));
    EXPECT_FLOAT_EQ (c.getTransform().mat00, 2.0f);
}

TEST (VYXResizableComponent, ZeroWidthKeepsAskingUntilItHasARealSize)
{
    Scalable c;
    // A width of 0 makes the rectangle empty despite its height of 10, so nothing is recorded yet.
    c.setBounds (3, 4, 0, 10);
    c.setScaleFactor (1.5, false);
    EXPECT_FALSE (c.hasUnscaledBounds());
    EXPECT_TRUE (c.getTransform().isIdentity()); // apply false: no transform
    c.setBounds (3, 4, 50, 10);
    // The factor has not changed here; applying it again is enough to record the bounds now that
    // they have a size.
    c.applyScaleFactor (false);
    EXPECT_EQ (c.getUnscaledBounds(), juce::Rectangle<int> (3, 4, 50, 10));

    // Recorded bounds win over this call, while setUnscaledBounds below replaces them
    // unconditionally.
    c.setUnscaledBoundsIfEmpty ({ 1, 1, 1, 1 });
    EXPECT_EQ (c.getUnscaledBounds(), juce::Rectangle<int> (3, 4, 50, 10));
    c.setUnscaledBounds (1, 2, 3, 4);
    EXPECT_EQ (c.getUnscaledBounds(), juce::Rectangle<int> (1, 2, 3, 4));
}

TEST (VYXResizableComponent, ChildrenOfAScaledPanelGetTheFactorButNoTransform)
{
    ScalablePanel panel;
    Scalable child;
    juce::Component plain;
    panel.setBounds (0, 0, 200, 100);
    child.setBounds (10, 10, 30, 20);
    plain.setBounds (50, 10, 30, 20);
    panel.addAndMakeVisible (child);
    panel.addAndMakeVisible (plain);

    panel.setScaleFactor (1.5, true);
    EXPECT_FLOAT_EQ (panel.getTransform().mat00, 1.5f);
    EXPECT_EQ (child.getScaleFactor(), 1.5);
    EXPECT_EQ (child.getUnscaledBounds(), juce::Rectangle<int> (10, 10, 30, 20));
    // The panel's transform already enlarges its children on screen; one more here would scale
    // them by 1.5 × 1.5 = 2.25.
    EXPECT_TRUE (child.getTransform().isIdentity());
    EXPECT_TRUE (plain.getTransform().isIdentity());
}

TEST (VYXResizableComponent, DashedRectangleDrawsThreeOnThreeOffFromTheTopLeft)
{
    // The rectangle sits on pixel centres so that a 1 px stroke fills whole pixels.
    juce::Image image (juce::Image::ARGB, 20, 14, true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation (0.5f, 0.5f));
        drawDashedRectangle (g, { 2, 2, 10, 6 }, juce::Colours::white, 1.0f);
    }
    // Each pixel is checked where the stroke covers it whole: a pixel x of
    // the top edge covers the perimeter from x - 2.5 to x - 1.5.
    struct Pixel { int x, y; bool on; };
    // The dashes run on round the corners without restarting. The top edge uses up 10 px, so pixel
    // (12, 5) on the right edge covers 12.5 to 13.5 of the perimeter, inside the lit stretch from
    // 12 to 15.
    const Pixel pixels[] = {
        { 3, 2, true }, { 4, 2, true }, { 6, 2, false }, { 7, 2, false }, { 9, 2, true }, { 10, 2, true },  // top
        { 12, 2, false }, { 12, 3, false }, { 12, 5, true }, { 12, 6, true }, { 12, 8, false },            // right
        { 9, 8, true }, { 8, 8, true }, { 6, 8, false }, { 5, 8, false }, { 3, 8, true },                  // bottom
        { 2, 6, false }, { 2, 5, false }, { 2, 3, true },                                                  // left
    };
    for (const auto& p : pixels)
    {
        const auto alpha = image.getPixelAt (p.x, p.y).getAlpha();
        if (p.on)
            EXPECT_GT (alpha, 200) << p.x << "," << p.y;
        else
            EXPECT_LT (alpha, 30) << p.x << "," << p.y;
    }

    juce::Image empty (juce::Image::ARGB, 10, 10, true);
    {
        juce::Graphics g (empty);
        // A line thickness of 0 must leave the image fully transparent.
        drawDashedRectangle (g, { 2, 2, 5, 5 }, juce::Colours::white, 0.0f);
    }
    EXPECT_EQ (widgettest::maxAlpha (empty, empty.getBounds()), 0);
}
