#include "footcontroller/layout_editor/KpSkinPlacing.h"

#include "skin/SkinAttributes.h"

juce::Rectangle<int> placedBounds (const juce::String& text, juce::Rectangle<int> templateBounds, juce::Point<int> origin)
{
    juce::StringArray parts;
    parts.addTokens (text, ",", {});
    parts.trim();
    if (parts.size() < 2)
        return templateBounds + origin;
    juce::Rectangle<int> r (parts[0].getIntValue(), parts[1].getIntValue(), templateBounds.getWidth(), templateBounds.getHeight());
    if (parts.size() >= 4)
        r.setSize (parts[2].getIntValue(), parts[3].getIntValue());
    return r + origin;
}

PaintedButtonProperties ringColourButtonLook (PaintedButtonProperties look, const juce::XmlElement& e, juce::Point<int> origin)
{
    const auto r = placedBounds (e.getStringAttribute ("bounds"), { look.width, look.height }, origin);
    look.x = r.getX();
    look.y = r.getY();
    look.width = r.getWidth();
    look.height = r.getHeight();
    const auto fill = parseSkinColour (e.getStringAttribute ("fillColor"));
    look.fillNormalGradient = look.fillDownGradient = look.fillOverGradient = false;
    look.fillNormalColor1 = look.fillNormalColor2 = fill;
    look.fillDownColor1 = look.fillDownColor2 = fill;
    look.fillOverColor1 = look.fillOverColor2 = fill;
    look.toolTip = e.getStringAttribute ("name");
    look.toggleMode = true;
    return look;
}
