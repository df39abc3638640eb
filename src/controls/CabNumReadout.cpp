/*
 * Joins a caption and a digit field into one control for choosing a cabinet by number. Typed text
 * comes in through changeListenerCallback, is checked and limited by cabinetOfEntry, and is kept
 * in enteredCabinet before the change is broadcast. The owner's values take the opposite path
 * through showValue, which broadcasts nothing. enteredCabinet counts from 1 as on the screen, and
 * getValue and showValue convert to and from the slot that counts from 0. Wheel and arrow steps
 * are only reported; they do not change the number here.
 */
#include "controls/CabNumReadout.h"

#include "controls/CabStepKeys.h"
#include "controls/QvToggleCtrl.h"
#include "controls/TemplateReading.h"

using TemplateReading::childWidget;

CabNumReadout::CabNumReadout()
{
    setWantsKeyboardFocus (true);
}

CabNumReadout::~CabNumReadout()
{
    if (readout != nullptr)
        readout->removeChangeListener (this);
}

void CabNumReadout::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, CabNumReadoutProperties& p)
{
    p = CabNumReadoutProperties();
    if (element == nullptr)
        return;
    if (const auto text = element->getStringAttribute ("bounds"); text.isNotEmpty())
        p.bounds = juce::Rectangle<int>::fromString (text);
    if (const auto* l = childWidget (*element, "label"))
        VYXLabelComponent::readSkinSettings (skin, l, p.label);
    if (const auto* r = childWidget (*element, "readout"))
    {
        TolmFxReadout::readSkinSettings (skin, r, p.readout);
        p.hasReadout = true;
    }
}

std::unique_ptr<CabNumReadout> CabNumReadout::createFromSettings (const CabNumReadoutProperties& p)
{
    std::unique_ptr<CabNumReadout> c (new CabNumReadout());
    c->setBounds (p.bounds);
    if (p.hasReadout)
        c->setReadout (p.readout);
    // Added after the field, so the caption lies on top where the two overlap.
    c->setLabel (p.label);
    return c;
}

void CabNumReadout::setReadout (const ReadoutProperties& p)
{
    // The old field is detached before it is replaced. If the template yields no field, readout
    // stays null and the control works without one.
    if (readout != nullptr)
        readout->removeChangeListener (this);
    readout = TolmFxReadout::createFromSettings (p);
    if (readout == nullptr)
        return;
    readout->setInputRestrictions (maxDigits, "0123456789");
    readout->addChangeListener (this);
    addAndMakeVisible (*readout);
}

void CabNumReadout::setLabel (const LabelProperties& p)
{
    label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*label, p);
    label->setWantsKeyboardFocus (false);
    // The caption covers part of this component, so its mouse events are listened to; otherwise a
    // right press on it would not reach mouseDown here.
    label->addMouseListener (this, true);
    addAndMakeVisible (*label);
}

void CabNumReadout::setDisplayText (const juce::String& text)
{
    if (readout != nullptr)
        readout->setDisplayText (text);
}

// With a bank of 512, "12" gives 12, "600" gives 512, and "0", "" or "1a" give 0. A size below 1
// is treated as 1, so a valid entry never yields 0.
int CabNumReadout::cabinetOfEntry (const juce::String& text, int size)
{
    const auto digits = text.trim();
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return 0;
    // At most four digits reach here, so the number cannot overflow.
    const int n = digits.getIntValue();
    if (n < 1)
        return 0;
    return juce::jmin (n, juce::jmax (1, size));
}

juce::uint16 CabNumReadout::getValue()
{
    // Cabinet 12 on the screen is slot 11.
    return (juce::uint16) (enteredCabinet - valueOffset);
}

float CabNumReadout::getFloatValue()
{
    return (float) (enteredCabinet - valueOffset);
}

bool CabNumReadout::isReadoutBeingEdited()
{
    return readout != nullptr && readout->isEditing();
}

juce::String CabNumReadout::getReadoutText()
{
    // The accepted number, not the field's own text, so a half-typed entry is not reported.
    return juce::String (enteredCabinet);
}

void CabNumReadout::showValue (juce::uint16 v, juce::uint16, const juce::String&)
{
    enteredCabinet = (int) v + valueOffset;
    setDisplayText (juce::String (enteredCabinet));
}

void CabNumReadout::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (readout == nullptr || source != static_cast<juce::ChangeBroadcaster*> (readout.get()) || ! isEnabled())
        return;
    const int code = readout->getChangeCode();
    if (code == TolmFxReadout::editorOpenedCode)
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
    else if (code == TolmFxReadout::committedCode)
    {
        const int cabinet = cabinetOfEntry (readout->getReadoutText(), bankSize);
        if (cabinet == 0)
        {
            // Nothing to send: show the cabinet in use again.
            setDisplayText (juce::String (enteredCabinet));
            return;
        }
        // Stored before the broadcast, because listeners read the slot through getValue. The field
        // is rewritten too, since the number may have been limited: 600 typed in a bank of 512
        // shows 512.
        enteredCabinet = cabinet;
        setDisplayText (juce::String (cabinet));
        broadcastChange (CHANGE_TYPED_VALUE, false, 0);
    }
}

void CabNumReadout::mouseDown (const juce::MouseEvent& e)
{
    if (isEnabled() && e.mods.isRightButtonDown())
        broadcastChange (rightPressCodeOf (*this), false, 0);
}

void CabNumReadout::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    broadcastWheelStep (*this, isEnabled(), wheel);
    juce::Component::mouseWheelMove (e, wheel);
}

bool CabNumReadout::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        if (readout != nullptr)
            readout->showTextEditor();
        // Return is reported as unhandled even when it opens the editor, so JUCE still offers the
        // key to the parent.
        return false;
    }
    return broadcastArrowStep (*this, key);
}

void CabNumReadout::enablementChanged()
{
    // Dimmed while disabled, as the other parameter controls are.
    setAlpha (isEnabled() ? getDisplayScale1() : getDisplayScale2());
}

void CabNumReadout::focusGained (FocusChangeType cause)
{
    if (cause == focusChangedByMouseClick || cause == focusChangedByTabKey)
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

void CabNumReadout::applyScaleFactor (bool apply)
{
    // The control's own factor is applied first, because the children are then given what
    // getScaleFactor returns.
    applyScaleFactorTo (*this, apply);
    if (label != nullptr)
        label->setScaleFactor (getScaleFactor(), false);
    if (readout != nullptr)
        readout->setScaleFactor (getScaleFactor(), false);
}
