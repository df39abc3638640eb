/*
 * Builds two parameter controls from templates, an editable value with a caption and a level
 * meter, and turns their input into change codes. For both, a record is read first and the
 * component is made from it later, with shared helpers reading and creating the value field. The
 * field reports to its control as a change broadcaster, and the control passes on only two of its
 * codes. Field and label may be null, so the methods check them before use. Values come back in
 * through showValue or setMeterValue.
 */
#include "controls/QvReadoutCtrl.h"

#include "controls/TemplateReading.h"

#include <cmath>

using TemplateReading::childWidget;

namespace
{
// Focus given by a direct call in the program does not count, so moving the focus from code sends
// no change.
bool causedByUser (juce::Component::FocusChangeType cause)
{
    return cause == juce::Component::focusChangedByMouseClick || cause == juce::Component::focusChangedByTabKey;
}

juce::Rectangle<int> boundsAttribute (const juce::XmlElement& e)
{
    const auto text = e.getStringAttribute ("bounds");
    return text.isNotEmpty() ? juce::Rectangle<int>::fromString (text) : juce::Rectangle<int>();
}

/** The template's value field (child "readout"), when it has one. */
void readValueField (const SkinManager* skin, const juce::XmlElement& element, ReadoutProperties& readout,
                     bool& hasReadout)
{
    if (const auto* e = childWidget (element, "readout"))
    {
        TolmFxReadout::readSkinSettings (skin, e, readout);
        hasReadout = true;
    }
}

/** Makes the value field into owner, which hears its changes. */
void makeValueField (juce::Component& owner, juce::ChangeListener& listener, std::unique_ptr<TolmFxReadout>& field,
                     const ReadoutProperties& readout, bool editable)
{
    // No field is made when the record yields none, and the owner then keeps its null pointer.
    // Both callers pass the same control as owner and as listener, and its destructor takes the
    // listener off again.
    if (auto owned = TolmFxReadout::createFromSettings (readout))
    {
        auto* made = owned.get();
        field = std::move (owned);
        if (! editable)
            made->setEditable (false);
        made->addChangeListener (&listener);
        owner.addAndMakeVisible (made);
    }
}
} // namespace

//==============================================================================
QvReadoutCtrl::QvReadoutCtrl()
{
    setWantsKeyboardFocus (true);
}

QvReadoutCtrl::~QvReadoutCtrl()
{
    // The field still exists here, because members are destroyed after this body has run.
    if (field != nullptr)
        field->removeChangeListener (this);
}

void QvReadoutCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, ReadoutCtrlProperties& p)
{
    // Starting from a fresh record keeps values of an earlier template from showing through where
    // this one lacks a child.
    p = ReadoutCtrlProperties();
    if (element == nullptr)
        return;
    p.bounds = boundsAttribute (*element);
    readValueField (skin, *element, p.readout, p.hasReadout);
    if (const auto* label = childWidget (*element, "label"))
        VYXLabelComponent::readSkinSettings (skin, label, p.label);
}

std::unique_ptr<QvReadoutCtrl> QvReadoutCtrl::createFromSettings (const ReadoutCtrlProperties& p)
{
    std::unique_ptr<QvReadoutCtrl> c (new QvReadoutCtrl());
    c->setBounds (p.bounds);
    if (p.hasReadout)
        makeValueField (*c, *c, c->field, p.readout, true);
    c->label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*c->label, p.label);
    c->label->setWantsKeyboardFocus (false);
    // With true the label's own children are covered too. Presses on the caption therefore arrive
    // in mouseDown here, with the label or one of its children as the event component.
    c->label->addMouseListener (c.get(), true);
    c->addAndMakeVisible (*c->label);
    return c;
}

bool QvReadoutCtrl::disabledHere() const
{
    // JUCE's isEnabled is also false while a parent is disabled, so disabling the page is enough
    // to silence the control.
    return ! isEnabled();
}

void QvReadoutCtrl::refreshReadout()
{
    if (field == nullptr)
        return;
    // The editor is closed before the field is hidden. Fields without the hide-after-edit setting
    // stay on screen with their text.
    field->hideTextEditor();
    if (field->getHideAfterEdit())
        field->setVisible (false);
}

bool QvReadoutCtrl::isReadoutBeingEdited()
{
    return field != nullptr && field->isEditing();
}

juce::String QvReadoutCtrl::getReadoutText()
{
    return field != nullptr ? field->getReadoutText() : juce::String();
}

float QvReadoutCtrl::getFloatValue()
{
    return field != nullptr ? field->getFloatValue() : 0.0f;
}

void QvReadoutCtrl::showValue (juce::uint16, juce::uint16, const juce::String& text)
{
    // Only the text is shown; the two numbers are not used by this control.
    if (field != nullptr)
        field->setDisplayText (text);
}

void QvReadoutCtrl::updateLabelText()
{
    if (label != nullptr)
        label->setText (VYXEffectParam::getName(), juce::dontSendNotification);
}

void QvReadoutCtrl::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (field == nullptr || source != static_cast<juce::ChangeBroadcaster*> (field.get()) || disabledHere())
        return;
    // The code tells an opened editor from a committed text. Other codes stop here, and the
    // receiver fetches the typed value through getReadoutText.
    const int code = field->getChangeCode();
    if (code == TolmFxReadout::editorOpenedCode || code == TolmFxReadout::committedCode)
        broadcastChange (code, false, 0);
}

void QvReadoutCtrl::mouseDown (const juce::MouseEvent& e)
{
    if (disabledHere() || label == nullptr)
        return;
    // Presses on the control's own area come here as well and match neither test. A double press
    // sends two changes: CHANGE_FROM_READOUT for the first press, then CHANGE_RESET for the
    // second, so a receiver must cope with both.
    if (e.eventComponent == label.get() || label->isParentOf (e.eventComponent))
        broadcastChange (e.getNumberOfClicks() > 1 ? CHANGE_RESET : CHANGE_FROM_READOUT, false, 0);
}

void QvReadoutCtrl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! disabledHere() && fieldEditable() && isWheelEnabled() && wheel.deltaY != 0.0f)
    {
        // Only the sign of deltaY counts: 0.1 and 2.0 both give one step up, or one step down when
        // the wheel is reversed.
        bool up = wheel.deltaY > 0.0f;
        if (isWheelReversed())
            up = ! up;
        broadcastChange (stepChangeCode (up), false, 0);
    }
    // The base class hands the event to the parent, whether or not a step was sent above.
    juce::Component::mouseWheelMove (e, wheel);
}

bool QvReadoutCtrl::keyPressed (const juce::KeyPress& key)
{
    if (disabledHere() || ! fieldEditable())
        return false;
    // Comparing the bare key code lets an arrow match with Ctrl held, which then picks the fine
    // step.
    const int k = key.getKeyCode();
    const bool ctrl = key.getModifiers().isCtrlDown();
    if (k == juce::KeyPress::returnKey)
    {
        field->showTextEditor();
        // The editor opens, but the key is reported as unused, so JUCE goes on offering it to the
        // parents.
        return false;
    }
    if (k == juce::KeyPress::leftKey || k == juce::KeyPress::downKey)
    {
        broadcastChange (ctrl ? CHANGE_STEP_DOWN_FINE : CHANGE_STEP_DOWN, false, 0);
        return true;
    }
    if (k == juce::KeyPress::rightKey || k == juce::KeyPress::upKey)
    {
        broadcastChange (ctrl ? CHANGE_STEP_UP_FINE : CHANGE_STEP_UP, false, 0);
        return true;
    }
    return false;
}

void QvReadoutCtrl::enablementChanged()
{
    // Dimmed while disabled, as the other parameter controls are.
    setAlpha (isEnabled() ? getDisplayScale1() : getDisplayScale2());
}

void QvReadoutCtrl::focusGained (FocusChangeType cause)
{
    if (causedByUser (cause) && ! disabledHere())
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

//==============================================================================
QvMeterCtrl::QvMeterCtrl()
{
    setWantsKeyboardFocus (false);
}

QvMeterCtrl::~QvMeterCtrl()
{
    if (field != nullptr)
        field->removeChangeListener (this);
}

void QvMeterCtrl::readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, MeterCtrlProperties& p)
{
    p = MeterCtrlProperties();
    if (element == nullptr)
        return;
    p.bounds = boundsAttribute (*element);
    readValueField (skin, *element, p.readout, p.hasReadout);
    readRoundedRectSkinSettings (childWidget (*element, "slotMeter"), p.slot);
    VYXMeter::readSkinSettings (childWidget (*element, "meter"), p.meter);
    if (const auto* label = childWidget (*element, "label"))
        VYXLabelComponent::readSkinSettings (skin, label, p.label);
    if (const auto* line = childWidget (*element, "lineIndicator"))
    {
        VYXLine::readSkinSettings (skin, line, p.line);
        p.hasLine = true;
    }
}

std::unique_ptr<QvMeterCtrl> QvMeterCtrl::createFromSettings (const MeterCtrlProperties& p)
{
    std::unique_ptr<QvMeterCtrl> c (new QvMeterCtrl());
    c->setBounds (p.bounds);

    if (p.hasReadout)
        makeValueField (*c, *c, c->field, p.readout, false);

    // Kept after creation because paint needs the slot and the meter's bounds, and setOpacity
    // edits the colours in this copy before applying it again.
    c->slot = p.slot;
    c->meterSettings = p.meter;
    c->meter = VYXMeter::createFromSettings (p.meter);
    // JUCE puts each added child in front of the earlier ones: value field, bar, caption and then
    // the line on top.
    c->addAndMakeVisible (*c->meter);

    c->label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*c->label, p.label);
    c->label->setWantsKeyboardFocus (false);
    c->addAndMakeVisible (*c->label);

    if (p.hasLine)
        if (auto owned = VYXLine::createFromSettings (p.line))
        {
            auto* made = owned.get();
            c->line = std::move (owned);
            // The line lies over the other children, so it lets clicks through to whatever is
            // beneath it.
            made->setInterceptsMouseClicks (false, false);
            c->addAndMakeVisible (made);
        }
    return c;
}

void QvMeterCtrl::setMeterValue (float x, const juce::String& text)
{
    if (meter == nullptr)
        return;
    const int type = meter->getType();
    // For these types x is a gain, and the caller's text is ignored in favour of the converted
    // level: -12.34 is written as "-12.3 dB". For other types x goes to the bar unchanged and the
    // text is shown as given.
    if (type == VYXMeter::typeGain || type == VYXMeter::typeVu || type == VYXMeter::typeVuInternal)
    {
        // The meter turns a NaN or a silent gain into its floor, so the text
        // never reads "nan dB".
        const float db = meter->setLevelFromGain (x, minDb, maxDb);
        if (field != nullptr)
            field->setDisplayText (juce::String::formatted ("%.1f dB", (double) db));
    }
    else
    {
        meter->setLevel (x);
        if (field != nullptr)
            field->setDisplayText (text);
    }
}

void QvMeterCtrl::setDbRange (float newMin, float newMax)
{
    minDb = newMin;
    maxDb = newMax;
    // The bar's level was converted with the old range, so it is set to silence in the new one.
    // The text stays until the next setMeterValue.
    if (meter != nullptr)
        meter->setLevelFromGain (0.0f, minDb, maxDb);
}

void QvMeterCtrl::setMarker (bool shown, juce::Colour colour)
{
    if (shown == markerShown && colour == markerColour)
        return;
    markerShown = shown;
    markerColour = colour;
    repaint();
}

void QvMeterCtrl::setMarkerPosition (float x)
{
    if (x == markerPosition)
        return;
    markerPosition = x;
    repaint();
}

void QvMeterCtrl::setOpacity (float a)
{
    // An opacity of 0.5 gives 127.5, rounded to 128 (0x80). The mask below keeps the colour bits,
    // so 0xff00ff00 becomes 0x8000ff00.
    const auto alpha = (juce::uint32) (a <= 0.0f ? 0 : a >= 1.0f ? 255 : juce::roundToInt (a * 255.0f));
    for (auto* c : { &meterSettings.fillColorOn, &meterSettings.fillColorOnPreClip, &meterSettings.fillColorOnClip })
        *c = (*c & 0x00ffffffu) | (alpha << 24);
    // The whole stored record is applied again, so a change made to the meter's look elsewhere
    // must also reach meterSettings or it is lost here.
    if (meter != nullptr)
        meter->applySettings (meterSettings);
}

void QvMeterCtrl::showValue (juce::uint16, juce::uint16, const juce::String& text)
{
    if (field != nullptr)
        field->setDisplayText (text);
}

void QvMeterCtrl::updateLabelText()
{
    if (label != nullptr)
        label->setText (VYXEffectParam::getName(), juce::dontSendNotification);
}

void QvMeterCtrl::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (field == nullptr || source != static_cast<juce::ChangeBroadcaster*> (field.get()))
        return;
    const int code = field->getChangeCode();
    if (code == TolmFxReadout::editorOpenedCode || code == TolmFxReadout::committedCode)
        broadcastChange (code, false, 0);
}

void QvMeterCtrl::focusGained (FocusChangeType cause)
{
    if (causedByUser (cause))
        broadcastChange (CHANGE_FROM_READOUT, false, 0);
}

void QvMeterCtrl::paint (juce::Graphics& g)
{
    // The marker is measured up from the bottom of the meter: with a height of 200 and a position
    // of 0.25, m is 50 and the line lies 150 below the top. Tiny positions are raised to one
    // pixel; zero, negative and non-finite ones draw nothing. Positions above 1 are not limited
    // and land above the bar.
    if (markerShown && markerPosition > 0.0f && std::isfinite (markerPosition))
    {
        const auto& b = meterSettings.bounds;
        const int m = juce::jmax (1, juce::roundToInt ((float) b.getHeight() * markerPosition));
        g.setColour (markerColour);
        g.fillRect (b.getX() - 15, b.getY() + b.getHeight() - m, b.getWidth() + 30, 1);
    }
    // Painted after the marker, so the slot covers it where they overlap. The child components are
    // drawn over both.
    paintSkinRoundedRect (g, slot);
}
