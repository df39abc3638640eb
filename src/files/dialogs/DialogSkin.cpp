#include "files/dialogs/DialogSkin.h"

#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace dialogskin
{
juce::Colour colourAttribute (const juce::XmlElement& element, const char* name, juce::Colour fallback)
{
    return element.hasAttribute (name) ? juce::Colour::fromString (element.getStringAttribute (name)) : fallback;
}

std::unique_ptr<VYXLabelComponent> makeLabel (const SkinManager* skin, const juce::XmlElement& element)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (skin, &element, p);
    return VYXLabelComponent::createFromSettings (p);
}

std::unique_ptr<VYXPaintedButton> makeButton (const SkinManager* skin, const juce::XmlElement& element,
                                              juce::Button::Listener& listener, juce::Component& parent)
{
    PaintedButtonProperties p;
    VYXPaintedButton::readSkinSettings (skin, &element, p);
    auto button = VYXPaintedButton::createFromSettings (p);
    if (button == nullptr)
        return {};
    button->addListener (&listener);
    button->setWantsKeyboardFocus (true);
    parent.addAndMakeVisible (*button);
    return button;
}
} // namespace dialogskin
