#include "widgets/ModifierGlyph.h"

#include "skin/SkinAttributes.h"

void ModifierGlyph::readSkinSettings (const juce::XmlElement* element, ModifierGlyph& settings)
{
    if (element == nullptr)
        return;

    settings.bounds = parseSkinRect (element->getStringAttribute ("bounds"));
    settings.onFill = element->getBoolAttribute ("onFill");
    settings.onColour = parseSkinColour (element->getStringAttribute ("onColor"));
    settings.onLineThickness = (float) element->getDoubleAttribute ("onLineThickness");
    settings.offFill = element->getBoolAttribute ("offFill");
    settings.offColour = parseSkinColour (element->getStringAttribute ("offColor"));
    settings.offLineThickness = (float) element->getDoubleAttribute ("offLineThickness");
}

void ModifierGlyph::paint (juce::Graphics& g, const ModifierGlyph& settings, bool enabled)
{
    const auto colour = juce::Colour (enabled ? settings.onColour : settings.offColour);
    const auto fill = enabled ? settings.onFill : settings.offFill;
    const auto thickness = enabled ? settings.onLineThickness : settings.offLineThickness;

    g.setColour (colour);

    if (fill)
        g.fillEllipse (settings.bounds);
    else
        g.drawEllipse (settings.bounds, thickness);
}
