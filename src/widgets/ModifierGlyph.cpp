#include "widgets/ModifierGlyph.h"

#include "skin/SkinAttributes.h"

void ModifierGlyph::readSkinSettings (const juce::XmlElement* element, ModifierGlyph& settings)
{
    if (element == nullptr)
        return;

    // A template without bounds keeps the place its control gave the glyph.
    if (const auto bounds = element->getStringAttribute ("bounds"); bounds.isNotEmpty())
        settings.bounds = parseSkinRect (bounds);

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

    // An outline reaches half its line beyond the bounds: a filled "on" dot
    // beside an outlined "off" one is stroked with the off line first, so
    // switching the modifier never makes the dot shrink.
    if (enabled && fill && ! settings.offFill)
        g.drawEllipse (settings.bounds, settings.offLineThickness);

    if (fill)
        g.fillEllipse (settings.bounds);
    else
        g.drawEllipse (settings.bounds, thickness);
}
