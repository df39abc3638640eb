#include "firmware_tool/ui/vqUpdateNotice.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

namespace
{
void readColour (const juce::XmlElement& widget, const char* key, juce::Colour& colour)
{
    if (const auto text = widget.getStringAttribute (key); text.isNotEmpty())
        colour = juce::Colour (parseSkinColour (text));
}

void readDrawable (const SkinManager& skin, const juce::XmlElement& widget, const char* key,
                   std::unique_ptr<juce::Drawable>& target)
{
    if (auto* drawable = skin.getDrawable (widget.getStringAttribute (key), false))
        target = drawable->createCopy();
}
} // namespace

vqUpdateNotice::vqUpdateNotice()
{
    setWantsKeyboardFocus (false);
    setDone (false);
}

vqUpdateNotice::~vqUpdateNotice() = default;

void vqUpdateNotice::loadSkin (const SkinManager* skin, const juce::XmlElement* widget)
{
    if (skin == nullptr || widget == nullptr)
        return;

    const auto& w = *widget;
    setBounds (juce::Rectangle<int>::fromString (w.getStringAttribute ("bounds")));
    radius = (float) w.getDoubleAttribute ("radius", radius);
    readColour (w, "fillColor", fillColour);
    readColour (w, "fillColorDown", fillColourDown);
    readColour (w, "borderColor", borderColour);
    readColour (w, "borderColorDone", borderColourDone);
    readColour (w, "glowColor", glowColour);
    glowAlphaOver = (float) w.getDoubleAttribute ("glowAlphaOver", glowAlphaOver);
    glowRadiusOver = w.getIntAttribute ("glowRadiusOver", glowRadiusOver);
    glowAlphaDown = (float) w.getDoubleAttribute ("glowAlphaDown", glowAlphaDown);
    glowRadiusDown = w.getIntAttribute ("glowRadiusDown", glowRadiusDown);
    readDrawable (*skin, w, "icon", icon);
    readDrawable (*skin, w, "iconDone", iconDone);
    iconBounds = juce::Rectangle<float>::fromString (w.getStringAttribute ("iconBounds"));
    iconDoneBounds = juce::Rectangle<float>::fromString (w.getStringAttribute ("iconDoneBounds"));
    line1Bounds = juce::Rectangle<int>::fromString (w.getStringAttribute ("line1Bounds"));
    line2Bounds = juce::Rectangle<int>::fromString (w.getStringAttribute ("line2Bounds"));

    if (auto typeface = skin->findTypeface (w.getStringAttribute ("font")))
        font = juce::Font (typeface);

    font.setHeight ((float) w.getDoubleAttribute ("fontSize", 17.6));
    readColour (w, "fontColor", textColour);
}

void vqUpdateNotice::setLines (const juce::String& first, const juce::String& second)
{
    if (first == line1 && second == line2)
        return;

    line1 = first;
    line2 = second;
    repaint();
}

void vqUpdateNotice::setDone (bool isDone)
{
    if (isDone != done)
    {
        done = isDone;
        repaintGlow();
    }

    setMouseCursor (done ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
}

void vqUpdateNotice::repaintGlow()
{
    repaint();

    if (auto* parent = getParentComponent())
        parent->repaint (getBounds().expanded (2 * glowRadiusDown));
}

void vqUpdateNotice::paintGlow (juce::Graphics& g)
{
    if (! isVisible() || done || ! (isMouseOver (true) || isDown))
        return;

    juce::Path outline;
    outline.addRoundedRectangle (getBounds().toFloat(), radius);
    const auto alpha = juce::jlimit (0.0f, 1.0f, isDown ? glowAlphaDown : glowAlphaOver);
    juce::DropShadow (glowColour.withAlpha (alpha), isDown ? glowRadiusDown : glowRadiusOver, {}).drawForPath (g, outline);
}

void vqUpdateNotice::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (isDown && ! done ? fillColourDown : fillColour);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, radius);
    g.setColour (done ? borderColourDone : borderColour);
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, radius - 0.5f, 1.0f);

    if (const auto& art = done ? iconDone : icon; art != nullptr)
        art->drawWithin (g, done ? iconDoneBounds : iconBounds, juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setFont (font);
    g.setColour (textColour);
    g.drawFittedText (line1, line1Bounds, juce::Justification::centredLeft, 1);
    g.drawFittedText (line2, line2Bounds, juce::Justification::centredLeft, 1);
}

void vqUpdateNotice::mouseEnter (const juce::MouseEvent&) { repaintGlow(); }

void vqUpdateNotice::mouseExit (const juce::MouseEvent&) { repaintGlow(); }

void vqUpdateNotice::mouseDown (const juce::MouseEvent&)
{
    isDown = true;
    repaintGlow();
}

void vqUpdateNotice::mouseUp (const juce::MouseEvent& event)
{
    const auto wasDown = isDown;
    isDown = false;
    repaintGlow();

    const auto p = event.getPosition();

    if (wasDown && p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight() && onClick != nullptr)
        onClick();
}
