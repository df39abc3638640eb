/*
 * Paints the bitmap and then a tint in the overlay colour, shaped by the bitmap's alpha; the
 * drawable's opacity scales both passes.
 */
#include "firmware_tool/ui/vqDrawableImage.h"

vqDrawableImage::vqDrawableImage() = default;

vqDrawableImage::~vqDrawableImage() = default;

void vqDrawableImage::paint (juce::Graphics& g)
{
    const auto image = getImage();

    if (! image.isValid())
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    const auto opacity = getOpacity();
    const auto overlay = getOverlayColour();

    // An opaque overlay replaces the picture's own colours, so only the tint is drawn.
    if (opacity > 0.0f && ! overlay.isOpaque())
    {
        g.setOpacity (opacity);
        g.drawImageAt (image, 0, 0, false);
    }

    if (! overlay.isTransparent())
    {
        g.setColour (overlay.withMultipliedAlpha (opacity));
        g.drawImageAt (image, 0, 0, true);
    }
}
