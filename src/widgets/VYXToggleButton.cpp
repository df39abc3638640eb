#include "widgets/VYXToggleButton.h"

#include "skin/SkinAttributes.h"
#include "widgets/FocusFrame.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/WidgetKeys.h"

VYXToggleButton::VYXToggleButton (juce::Rectangle<int>& bounds, int imageX, int imageY, const juce::Image& off,
                                  const juce::Image& onPicture)
    : offImage (off), onImage (onPicture)
{
    juce::Component::setName ("VYXToggleButton");

    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        bounds = offImage.isValid() ? juce::Rectangle<int> (0, 0, offImage.getWidth(), offImage.getHeight())
                                    : juce::Rectangle<int>();
    setBounds (bounds);

    const auto& sizeSource = offImage.isValid() ? offImage : onImage;
    imageBounds = sizeSource.isValid() ? juce::Rectangle<int> (imageX, imageY, sizeSource.getWidth(), sizeSource.getHeight())
                                       : juce::Rectangle<int> (imageX, imageY, bounds.getWidth(), bounds.getHeight());
    setWantsKeyboardFocus (true);
}

void VYXToggleButton::setOn (bool shouldBeOn)
{
    if (on != shouldBeOn)
    {
        on = shouldBeOn;
        repaint();
    }
}

void VYXToggleButton::setLabel (juce::Rectangle<int> bounds, juce::Justification justification, const juce::Font& font,
                                juce::Colour colour, float fontHeight, const juce::String& text)
{
    if (bounds.getWidth() == 0)
        bounds.setWidth (getWidth());
    if (bounds.getHeight() == 0)
        bounds.setHeight (getHeight());
    label1.bounds = bounds;
    label1.justification = justification;
    label1.font = font;
    label1.colour = colour;
    label1.fontHeight = fontHeight;
    label1.text = text;
}

void VYXToggleButton::setLabelColours (juce::Colour normal, juce::Colour over, juce::Colour down, juce::Colour onColour)
{
    for (auto* label : { &label1, &label2 })
    {
        label->normalColour = normal;
        label->overColour = over;
        label->downColour = down;
        label->onColour = onColour;
        label->useStateColours = true;
    }
    repaint();
}

void VYXToggleButton::setLabelColour (juce::Colour colour)
{
    label1.colour = label2.colour = colour;
    repaint();
}

juce::Colour VYXToggleButton::labelColourOf (const ToggleLabel& label) const
{
    if (! label.useStateColours)
        return label.colour;
    if (mouseIsDown)
        return label.downColour;
    if (mouseOver)
        return label.overColour;
    return on ? label.onColour : label.normalColour;
}

bool VYXToggleButton::acceptsMouseButton (const juce::ModifierKeys& mods) const
{
    if (! getEnabledState())
        return false;
    if (acceptLeftButton)
        return acceptRightButton || mods.isLeftButtonDown();
    return acceptRightButton && mods.isRightButtonDown();
}

bool VYXToggleButton::handleClick (bool hit, bool rightButton, bool modifierClick)
{
    if (! isEnabled() || ! active)
        return false;

    if (modifierClick)
        broadcastChange (CHANGE_RESET, false, 0);
    else if (rightButton)
    {
        if (isModifierAttached())
            broadcastChange (CHANGE_EDIT_MODIFIER, false, 0);
    }
    else if (hit)
        flip();

    return true;
}

void VYXToggleButton::flip()
{
    on = ! on;
    repaint();
    broadcastChange (CHANGE_VALUE, false, 0);
}

void VYXToggleButton::refreshStateColours()
{
    if (label1.useStateColours || label2.useStateColours || label3.useStateColours)
        repaint();
}

//==============================================================================
void VYXToggleButton::mouseEnter (const juce::MouseEvent&)
{
    mouseOver = true;
    refreshStateColours();
}

void VYXToggleButton::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
    refreshStateColours();
}

void VYXToggleButton::mouseDown (const juce::MouseEvent& e)
{
    if (! acceptsMouseButton (e.mods))
        return;

    mouseIsDown = true;
    refreshStateColours();

    const auto at = e.getPosition();
    const bool hit = imageBounds.contains (at) || modifierImageBounds.contains (at);
    const bool modifierClick = e.getNumberOfClicks() >= 2 && keyStateMatches (KEYS_C);
    handleClick (hit, e.mods.isRightButtonDown(), modifierClick);
}

void VYXToggleButton::mouseUp (const juce::MouseEvent& e)
{
    mouseIsDown = false;
    if (acceptsMouseButton (e.mods))
        refreshStateColours();
}

void VYXToggleButton::enablementChanged()
{
    if (alphaFollowsEnablement)
        setAlpha (isEnabled() ? getDisplayScale1() : getDisplayScale2());
}

bool VYXToggleButton::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::upKey)
    {
        if (! (arrowKeysToggle && ! on && active))
            return false;
        flip();
        return true;
    }

    if (code == juce::KeyPress::downKey)
    {
        if (! (arrowKeysToggle && on && active))
            return false;
        flip();
        return true;
    }

    if (isModifierRequestKey (key))
    {
        if (! (isModifierAttached() && active))
            return false;
        broadcastChange (CHANGE_EDIT_MODIFIER, false, 0);
        return true;
    }

    const bool isReturn = code == juce::KeyPress::returnKey;
    const bool isSpace = code == juce::KeyPress::spaceKey;
    if ((isReturn && returnToggles) || (isSpace && spaceToggles))
    {
        if (! active)
            return false;
        flip();
        return true;
    }

    return false;
}

void VYXToggleButton::focusGained (FocusChangeType cause)
{
    repaint();
    if (isUserFocusCause (cause))
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

void VYXToggleButton::paint (juce::Graphics& g)
{
    if (drawBackground)
    {
        g.setColour (backgroundColour);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
    }

    if (active)
    {
        if (isModifierAttached())
        {
            const auto& picture = isModifierEnabled() ? modifierOnImage : modifierOffImage;
            if (picture.isValid())
                g.drawImage (picture, modifierImageBounds.toFloat(), juce::RectanglePlacement::stretchToFit);
        }

        const auto& picture = on ? onImage : offImage;
        if (picture.isValid())
            g.drawImage (picture, imageBounds.toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    for (const auto* label : { &label1, &label2, &label3, &label4 })
        paintLabel (g, *label);

    if (hasKeyboardFocus (true))
        paintFocusFrame (g, *this);
}

void VYXToggleButton::paintLabel (juce::Graphics& g, const ToggleLabel& label) const
{
    if (label.text.isEmpty())
        return;
    g.setFont (label.font.withHeight (juce::jlimit (0.1f, 10000.0f, label.fontHeight)));
    g.setColour (labelColourOf (label));
    g.drawFittedText (label.text, label.bounds, label.justification, 2, 1.0f);
}

void VYXToggleButton::showValue (juce::uint16 v, juce::uint16, const juce::String&)
{
    setOn (inverted ? v == 0 : v != 0);
}

bool VYXToggleButton::isMouseEventForThis (const juce::MouseEvent& event)
{
    const auto at = event.getEventRelativeTo (this).getPosition();
    return label1.bounds.contains (at) || label2.bounds.contains (at);
}

void VYXToggleButton::updateLabelText()
{
    label1.text = VYXEffectParam::getName();
    repaint();
}

