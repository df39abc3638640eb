#include "files/dialogs/DialogSkin.h"

namespace dialogskin
{
std::unique_ptr<juce::XmlElement> shifted (const juce::XmlElement& element, juce::Point<int> offset)
{
    auto copy = std::make_unique<juce::XmlElement> (element);
    if (copy->hasAttribute ("bounds"))
    {
        auto r = juce::Rectangle<int>::fromString (copy->getStringAttribute ("bounds"));
        copy->setAttribute ("bounds", r.translated (offset.x, offset.y).toString());
    }
    if (copy->hasAttribute ("positionX"))
        copy->setAttribute ("positionX", copy->getIntAttribute ("positionX") + offset.x);
    if (copy->hasAttribute ("positionY"))
        copy->setAttribute ("positionY", copy->getIntAttribute ("positionY") + offset.y);
    return copy;
}

juce::Colour colourAttribute (const juce::XmlElement& element, const char* name, juce::Colour fallback)
{
    return element.hasAttribute (name) ? juce::Colour::fromString (element.getStringAttribute (name)) : fallback;
}
} // namespace dialogskin
