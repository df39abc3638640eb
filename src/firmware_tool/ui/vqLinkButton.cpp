/*
 * Keeps two copies of the art, one recoloured for hover, and picks one at each paint.
 */
#include "firmware_tool/ui/vqLinkButton.h"

vqLinkButton::vqLinkButton (const juce::String& name, const juce::Drawable* image, std::optional<juce::Colour> colour,
                            std::optional<juce::Colour> colourOver, int margin)
    : juce::Button (name), hitMargin (margin)
{
    // Without an image both copies stay null and paintButton draws nothing.
    if (image != nullptr)
    {
        normalImage = image->createCopy();
        overImage = image->createCopy();

        // Unless both colours are given, the hover copy looks like the normal one.
        if (colour.has_value() && colourOver.has_value())
            overImage->replaceColour (*colour, *colourOver);
    }

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (false);
}

vqLinkButton::~vqLinkButton() = default;

void vqLinkButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& image = highlighted || down ? overImage : normalImage;

    if (image == nullptr)
        return;

    // A 30-pixel-high button with margin 5 draws its art 20 high from y 5.
    const juce::Rectangle<float> art (0.0f, (float) hitMargin, (float) juce::jmax (0, getWidth()),
                                      (float) juce::jmax (0, getHeight() - 2 * hitMargin));
    image->drawWithin (g, art, juce::RectanglePlacement::stretchToFit, 1.0f);
}
