#include "widgets/SkinShapes.h"

#include "skin/SkinAttributes.h"

namespace
{
juce::uint32 colourOf (const juce::XmlElement& element, const char* key)
{
    return parseSkinColour (element.getStringAttribute (key));
}

float decimalOf (const juce::XmlElement& element, const char* key)
{
    return (float) skinDecimal (element, key, 0.0);
}

void readRectangleIfPresent (const juce::XmlElement& element, const char* key, juce::Rectangle<float>& out)
{
    if (element.getStringAttribute (key).isNotEmpty())
        out = juce::Rectangle<float>::fromString (element.getStringAttribute (key));
}
} // namespace

void readPanelSkinSettings (const juce::XmlElement* element, PanelProperties& panel)
{
    panel = PanelProperties();
    if (element == nullptr)
        return;

    const auto& e = *element;
    readRectangleIfPresent (e, "bounds", panel.bounds);
    panel.radius = decimalOf (e, "radius");
    panel.fillColour = colourOf (e, "fillColor");
    panel.strokeWidth = decimalOf (e, "stroke");
    panel.strokeColour = colourOf (e, "strokeColor");
    panel.dividerColour = colourOf (e, "dividerColor");
    panel.dividerRadius = decimalOf (e, "dividerRadius");
    readRectangleIfPresent (e, "boundsDivider1", panel.divider1);
    readRectangleIfPresent (e, "boundsDivider2", panel.divider2);
    panel.gradientValid = skinFlag (e, "gradient_valid", false);
    panel.gradientVertical = skinFlag (e, "gradient_vertical", false);
    panel.gradientColour1 = colourOf (e, "gradient_clr1");
    panel.gradientColour2 = colourOf (e, "gradient_clr2");
    panel.gradientOffset1 = decimalOf (e, "gradient_offset1");
    panel.gradientOffset2 = decimalOf (e, "gradient_offset2");
}

void paintSkinPanel (juce::Graphics& g, const PanelProperties& panel)
{
    if (panel.fillColour != 0)
    {
        g.setColour (juce::Colour (panel.fillColour));
        g.fillRoundedRectangle (panel.bounds, panel.radius);
    }

    if (panel.gradientValid)
    {
        const auto vertical = panel.gradientVertical;
        const juce::Point<float> from (vertical ? 0.0f : panel.gradientOffset1, vertical ? panel.gradientOffset1 : 0.0f);
        const juce::Point<float> to (vertical ? 0.0f : panel.gradientOffset2, vertical ? panel.gradientOffset2 : 0.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (panel.gradientColour1), from,
                                                 juce::Colour (panel.gradientColour2), to, false));
        g.fillRoundedRectangle (panel.bounds, panel.radius);
    }

    if (panel.strokeColour != 0)
    {
        g.setColour (juce::Colour (panel.strokeColour));
        g.drawRoundedRectangle (panel.bounds, panel.radius, panel.strokeWidth);
    }

    if (panel.dividerColour != 0)
    {
        g.setColour (juce::Colour (panel.dividerColour));
        g.fillRoundedRectangle (panel.divider1, panel.dividerRadius);
        g.fillRoundedRectangle (panel.divider2, panel.dividerRadius);
    }
}

void readRoundedRectSkinSettings (const juce::XmlElement* element, RoundedRectProperties& shape)
{
    if (element == nullptr)
        return;

    const auto& e = *element;
    readRectangleIfPresent (e, "bounds", shape.bounds);
    shape.radius = decimalOf (e, "radius");
    shape.fillColour = colourOf (e, "fillColor");
    shape.deltaX = skinInteger (e, "deltaX", 0);
    shape.deltaY = skinInteger (e, "deltaY", 0);
}

void paintSkinRoundedRect (juce::Graphics& g, const RoundedRectProperties& shape)
{
    g.setColour (juce::Colour (shape.fillColour));
    if (shape.radius >= shape.bounds.getHeight())
        g.fillEllipse (shape.bounds);
    else if (shape.radius != 0.0f)
        g.fillRoundedRectangle (shape.bounds, shape.radius);
    else
        g.fillRect (shape.bounds);
}
