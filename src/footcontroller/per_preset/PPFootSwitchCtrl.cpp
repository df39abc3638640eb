/*
 * Draws one switch as a rounded box with a ring image over it and keeps three child labels in step
 * with the texts pushed in. Skin attributes go into a plain record first; applying that record
 * replaces the labels. Index and texts are stored apart from the labels, so the setters also work
 * while a label is missing. The border drawn depends on the button's state at the moment of
 * painting.
 */
#include "footcontroller/per_preset/PPFootSwitchCtrl.h"

#include "skin/SkinAttributes.h"

PPFootSwitchCtrl::PPFootSwitchCtrl (const juce::String& name) : juce::Button (name) {}

PPFootSwitchCtrl::~PPFootSwitchCtrl()
{
    numberLabel.reset();
    tapLabel.reset();
    holdLabel.reset();
    ring.reset();
}

void PPFootSwitchCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* section, PPFootSwitchProperties& out)
{
    // Clearing first means a null section leaves the default look, with zero borders and
    // transparent colours, not what an earlier read left behind.
    out = {};
    if (section == nullptr)
        return;
    out.bounds = skinRectangle (*section, "bounds");
    out.ringBounds = skinRectangle (*section, "boundsLedRing");
    out.borderWidth = skinInteger (*section, "borderWidth");
    out.borderWidthOver = skinInteger (*section, "borderWidthOver");
    out.borderWidthDown = skinInteger (*section, "borderWidthDown");
    out.borderColour = skinColour (*section, "borderColor", {});
    out.borderColourOver = skinColour (*section, "borderColorOver", {});
    out.borderColourDown = skinColour (*section, "borderColorDown", {});
    out.radius = (float) skinDecimal (*section, "borderRadius");
    if (section->getStringAttribute ("fillColor").isNotEmpty())
        out.fillColour = skinColour (*section, "fillColor", {});
    for (auto* e : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = e->getStringAttribute ("name");
        if (name == "label")
            VYXLabelComponent::readSkinSettings (skin, e, out.number);
        else if (name == "labelTap")
            VYXLabelComponent::readSkinSettings (skin, e, out.tap);
        else if (name == "labelHold")
            VYXLabelComponent::readSkinSettings (skin, e, out.hold);
    }
}

void PPFootSwitchCtrl::replaceChildLabel (std::unique_ptr<VYXLabelComponent>& slot, const LabelProperties& look)
{
    if (slot != nullptr)
        removeChildComponent (slot.get());
    // A look that yields no label leaves the slot null, which the text setters test for.
    slot = VYXLabelComponent::createFromSettings (look);
    if (slot == nullptr)
        return;
    // The button takes every click, also on its texts.
    slot->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*slot);
}

void PPFootSwitchCtrl::applySkinProperties (const PPFootSwitchProperties& record)
{
    properties = record;
    replaceChildLabel (numberLabel, record.number);
    replaceChildLabel (tapLabel, record.tap);
    replaceChildLabel (holdLabel, record.hold);
    // The number label is new and lacks its text; setting the same index again writes it.
    setSwitchIndex (index);
    repaint();
}

void PPFootSwitchCtrl::setSwitchIndex (int n)
{
    // The index counts from 0 and the label from 1, so 0 reads PP#1. The cast keeps the low 16
    // bits only.
    index = (int) (juce::uint16) n;
    if (numberLabel != nullptr)
        numberLabel->setText ("PP#" + juce::String (index + 1), juce::dontSendNotification);
}

void PPFootSwitchCtrl::setCategoryText (const juce::String& text, bool tap)
{
    (tap ? tapCategory : holdCategory) = text;
    updateLabelText (tap);
}

void PPFootSwitchCtrl::setFunctionText (const juce::String& text, bool tap)
{
    (tap ? tapFunction : holdFunction) = text;
    updateLabelText (tap);
}

void PPFootSwitchCtrl::updateLabelText (bool tap)
{
    auto* label = (tap ? tapLabel : holdLabel).get();
    if (label == nullptr)
        return;
    // The separator stays while a text is empty: the line keeps its shape.
    const auto text = tap ? "TAP: " + tapCategory + ", " + tapFunction : "HOLD: " + holdCategory + ", " + holdFunction;
    label->setText (text, juce::dontSendNotification);
}

void PPFootSwitchCtrl::setRingImage (const juce::String& name, const juce::Drawable* drawable)
{
    // The name alone decides whether the ring is new: another drawable under the same name is
    // ignored, and null keeps the present ring.
    if (drawable == nullptr || name == ringName)
        return;
    // The switch owns its copy, so the ring can outlive the drawable passed in.
    ring = drawable->createCopy();
    ringName = name;
    ++ringCopies;
    repaint();
}

void PPFootSwitchCtrl::paintButton (juce::Graphics& g, bool mouseOver, bool down)
{
    int width = properties.borderWidth;
    auto colour = properties.borderColour;
    // Down or on wins over mouse over, so a switch that is on keeps its look under the pointer.
    if (down || getToggleState())
    {
        width = properties.borderWidthDown;
        colour = properties.borderColourDown;
    }
    else if (mouseOver)
    {
        width = properties.borderWidthOver;
        colour = properties.borderColourOver;
    }
    const auto radius = properties.radius;
    g.setColour (properties.fillColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), radius);
    if (width > 0)
    {
        const float w = (float) width;
        g.setColour (colour);
        // A stroke lies half on each side of its path, so the path is inset by half the width.
        // With w = 4 in a box 100 wide it runs from 2 to 98 and the stroke covers 0 to 100. The
        // jmax calls stop the size going negative when the box is smaller than its border.
        g.drawRoundedRectangle (w / 2.0f, w / 2.0f, juce::jmax (0.0f, (float) getWidth() - w),
                                juce::jmax (0.0f, (float) getHeight() - w), radius, w);
    }
    if (ring != nullptr)
        ring->drawWithin (g, properties.ringBounds.toFloat(), juce::RectanglePlacement::stretchToFit, getAlpha());
}

void PPFootSwitchCtrl::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
}
