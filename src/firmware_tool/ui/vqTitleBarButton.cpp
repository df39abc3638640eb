#include "firmware_tool/ui/vqTitleBarButton.h"

vqTitleBarButton::vqTitleBarButton (const juce::String& name, const TitleBarButtonImages& images)
    : juce::Button (name),
      upImage (images.upImage.createCopy()),
      overImage (images.overImage.createCopy()),
      downImage (images.downImage.createCopy())
{
    setTooltip (name);
    setWantsKeyboardFocus (false);
}

vqTitleBarButton::~vqTitleBarButton() = default;

void vqTitleBarButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& image = down ? downImage : highlighted ? overImage : upImage;

    if (image != nullptr && ! image->getDrawableBounds().isEmpty())
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}
