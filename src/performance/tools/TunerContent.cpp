/*
 * Runs the tuner overlay: it builds its widgets from the skin, asks the device for readings and
 * turns the replies into labels, a needle position and lit arrows. Opening clears old readings,
 * takes the polling holds and sends the mode byte, and closing undoes this. While shown, each poll
 * serves either the settings view or the readings, never both. A timed record per reading keeps
 * one request outstanding until its reply or timeout, and replies find their record by block and
 * parameter. Widgets missing from the skin stay null, so the code tests them before use.
 */
#include "performance/tools/TunerContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/ControlChange.h"
#include "controls/LayoutControls.h"
#include "controls/TrevControlManager.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXControlField.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "controls/QvToggleCtrl.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// Skin coordinates are relative to the panel while the component spans the whole window, so this
// offset is added to them. It must equal the top left corner of panelBounds.
constexpr int originX = 268, originY = 216;
constexpr juce::uint32 recordTimeoutMs = 3000;
constexpr int settingsTracker = 0;

// Widening to 64 bits lets the subtraction go negative before the absolute value is taken, so
// argument order does not matter. After the counter wraps, 5 against 4294967290 gives 4294967285,
// which counts as long overdue, so polling carries on.
juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}

/** A reading the tuner may take as a whole number: finite and inside the
    32-bit range (a larger one has no integer to truncate to). */
bool isWholeNumberReading (float v) noexcept
{
    // The limits lie one outside the range and are exclusive because truncation goes toward zero:
    // 2147483647.5 would still become 2147483647. The comparison is done in double because float
    // cannot hold these limits exactly.
    return std::isfinite (v) && (double) v > (double) std::numeric_limits<juce::int32>::min() - 1.0
           && (double) v < (double) std::numeric_limits<juce::int32>::max() + 1.0;
}

juce::Point<float> readPoint (const juce::String& text)
{
    const auto parts = juce::StringArray::fromTokens (text, ",", {});
    // Text that is not exactly two comma-separated parts gives (0, 0) without the origin offset. A
    // good "10,20" becomes (278, 236).
    if (parts.size() != 2)
        return {};
    return { parts[0].trim().getFloatValue() + (float) originX, parts[1].trim().getFloatValue() + (float) originY };
}

// Column 0 is A, so a reading of 3 names C.
const char* const noteNames[4][12] = {
    { "A ", "Bb", "B ", "C ", "C#", "D ", "Eb", "E ", "F ", "F#", "G ", "Ab" },
    { "A ", "Bb", "B ", "C ", "Db", "D ", "Eb", "E ", "F ", "Gb", "G ", "Ab" },
    { "A ", "A#", "B ", "C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#" },
    { "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab" },
};
} // namespace

juce::Rectangle<float> TunerContent::Arrow::area() const
{
    return juce::Rectangle<float>::findAreaContainingPoints (points, 3);
}

TunerContent::TunerContent (const Services& s) : QvComponentComm (s.comm), services (s)
{
    setBounds (0, 0, width, height);
    setUnscaledBounds (0, 0, width, height);
    for (auto& r : records)
        r.setTimeoutMs (recordTimeoutMs);
    // The slots follow the order of the Record enum. The style slot is only a placeholder here;
    // openTuner fills it when the unit reports such a parameter, and styleKnown guards its use
    // until then.
    recordBlock = { tunerBlock, tunerBlock, tunerBlock, tunerBlock, globalBlock, 0 };
    recordParameter = { 1, 2, 3, 4, offsetsParameter, noParameter };
    // The skin comes first because the code below tests whether it produced a close button.
    readSkin();

    VYXControlFieldSettings field;
    field.bounds = { 272, 266, 736, 446 };
    field.panel.fillColour = 0xff2d2d2d;
    field.panel.radius = 6.0f;
    settingsField = VYXControlField::createFromSettings (field);
    // Added without being made visible, so the tuner starts on its readings and not on the
    // settings view.
    addChildComponent (*settingsField);
    // The field covers most of the panel and was added after the button, so the button is raised
    // again; false keeps this from moving the keyboard focus.
    if (btnClose != nullptr)
        btnClose->toFront (false);
}

TunerContent::~TunerContent()
{
    // The controls go first, while the field they were built into still exists. The holds are
    // released last, which does nothing if closeTuner already gave them back.
    removeSettingsControls();
    if (btnSettings != nullptr)
        btnSettings->removeChangeListener (this);
    takeHolds (false);
}

//==============================================================================
// The skin.

void TunerContent::readSkin()
{
    // Without a skin or a TunerDialog section no widget is created, and the tuner runs without
    // labels or buttons.
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("TunerDialog") : nullptr;
    if (section == nullptr)
        return;
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        readWidget (*w, w->getStringAttribute ("name"));
}

// Builds a label from its skin entry, shifted into the panel. It ignores the mouse, so a press on
// it reaches the overlay's own mouseDown, and it refuses focus so that Escape keeps arriving at
// the overlay.
std::unique_ptr<VYXLabelComponent> TunerContent::makeLabel (const juce::XmlElement& w, bool visible)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (services.skin, &w, p);
    p.x += originX;
    p.y += originY;
    auto label = std::make_unique<VYXLabelComponent>();
    VYXLabelComponent::applySettings (*label, p);
    label->setBounds (p.x, p.y, p.width, p.height);
    label->setInterceptsMouseClicks (false, false);
    label->setWantsKeyboardFocus (false);
    label->setVisible (visible);
    addChildComponent (*label);
    return label;
}

void TunerContent::readWidget (const juce::XmlElement& w, const juce::String& name)
{
    if (name == "btnClose")
    {
        DrawableButtonProperties p;
        VYXDrawableButton::readSkinSettings (services.skin, &w, p);
        p.bounds.translate (originX, originY);
        if ((btnClose = VYXDrawableButton::createFromSettings (p)) != nullptr)
        {
            btnClose->addListener (this);
            btnClose->setWantsKeyboardFocus (false);
            btnClose->setAlwaysOnTop (true);
            addAndMakeVisible (*btnClose);
        }
    }
    else if (name == "labelTitle")
    {
        labelTitle = makeLabel (w, true);
        // Replaces the skin's position: the title always spans the full panel width in its top 46
        // pixels.
        labelTitle->setBounds (panelBounds.withHeight (46));
    }
    else if (name == "btnSettings")
    {
        PaintedButtonProperties p;
        VYXPaintedButton::readSkinSettings (services.skin, &w, p);
        if ((btnSettings = VYXPaintedButton::createFromSettings (p)) != nullptr)
        {
            btnSettings->setBounds (btnSettings->getBounds().translated (originX, originY));
            // A click must not flip the button itself. showSettings sets the toggle state, so the
            // button also follows the view when closing the tuner hides it.
            btnSettings->setClickingTogglesState (false);
            btnSettings->addChangeListener (this);
            addAndMakeVisible (*btnSettings);
        }
    }
    else if (name == "fieldTuner")
    {
        readPanelSkinSettings (&w, strip);
        strip.bounds.translate ((float) originX, (float) originY);
    }
    else if (name == "tunerMarkers")
    {
        markerColour = juce::Colour (parseSkinColour (w.getStringAttribute ("centColor")));
        markerWidth = (float) w.getDoubleAttribute ("centWidth", 0.0);
        needleColour = juce::Colour (parseSkinColour (w.getStringAttribute ("indicatorColor")));
        needleWidth = (float) w.getDoubleAttribute ("idicatorWidth", 0.0);
    }
    else if (name == "arrowFlat" || name == "arrowSharp")
    {
        auto& arrow = name == "arrowFlat" ? flat : sharp;
        arrow.points[0] = readPoint (w.getStringAttribute ("pt1"));
        arrow.points[1] = readPoint (w.getStringAttribute ("pt2"));
        arrow.points[2] = readPoint (w.getStringAttribute ("pt3"));
        arrow.on = juce::Colour (parseSkinColour (w.getStringAttribute ("colorOn")));
        arrow.off = juce::Colour (parseSkinColour (w.getStringAttribute ("colorOff")));
    }
    else if (name == "labelNote")
        labelNote = makeLabel (w, true);
    else if (name == "labelString")
        labelString = makeLabel (w, true);
    else if (name == "labelFNot")
        labelFrequency = makeLabel (w, true);
    else if (name == "labelCentValue")
        labelCents = makeLabel (w, true);
    else if (name == "labelUseOffsets")
        labelOffsets = makeLabel (w, false);
}

//==============================================================================
// Opening and closing.

void TunerContent::clearReadings()
{
    // Wipes the previous session's values so that a reopened tuner starts with blank labels and a
    // centred needle. Clearing the records as well lets the first poll ask for every reading at
    // once instead of waiting for old requests to time out.
    noteIndex = stringIndex = offsetsValue = styleValue = 0;
    frequency = cents = 0.0f;
    styleKnown = false;
    lastSettingsPoll = 0;
    for (auto& r : records)
        r.clear();
    for (auto* label : { labelNote.get(), labelString.get(), labelFrequency.get(), labelCents.get() })
        if (label != nullptr)
            label->setText ({}, juce::dontSendNotification);
}

// Takes or releases both polling holds together, with this object as the holder. The holding flag
// makes repeated calls harmless, so each take is matched by at most one release.
void TunerContent::takeHolds (bool held)
{
    auto* manager = getServices().deviceManager;
    if (manager == nullptr || held == holding)
        return;
    holding = held;
    manager->setStatusPollingEnabled (! held, this);
    manager->setBlockPollingEnabled (! held, this);
}

void TunerContent::openTuner (juce::uint8 model)
{
    setModelByte (model);
    clearReadings();

    // This must follow clearReadings, which resets styleKnown. The lookup runs at each opening
    // because the parameter may differ or be absent on the unit now connected.
    int block = 0, parameter = 0;
    if (auto* manager = getServices().deviceManager; manager != nullptr && manager->getTunerAccidentalsParameter (block, parameter))
    {
        styleKnown = true;
        recordBlock[styleRecord] = (juce::uint16) block;
        recordParameter[styleRecord] = (juce::uint16) parameter;
    }

    // The holds come before the mode byte, so background polling is already off when the unit is
    // told to enter tuner mode. closeTuner uses the reverse order.
    takeHolds (true);
    sendModeByte (openModeByte);

    setVisible (true);
    // offsetsValue was just reset to 0, so the label stays hidden until a reply reports that the
    // offsets are on.
    if (labelOffsets != nullptr)
        labelOffsets->setVisible (offsetsValue != 0);
    setWantsKeyboardFocus (true);
    // JUCE expects a component to be on screen when it grabs the focus. Without focus the Escape
    // key would not reach keyPressed.
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

void TunerContent::closeTuner()
{
    // A second call ends here, so the closing mode byte is sent once per opening.
    if (! isVisible())
        return;
    showSettings (false);
    setVisible (false);
    setWantsKeyboardFocus (false);
    sendModeByte (closeModeByte);
    takeHolds (false);
}

// The result is borrowed from settingsControls and becomes invalid when the settings view is
// closed or rebuilt.
VYXEffectParam* TunerContent::findEditingControl() const
{
    for (auto* control : settingsControls)
        if (control->isReadoutBeingEdited())
            return control;
    return nullptr;
}

bool TunerContent::requestClose()
{
    // Closing would delete the control whose readout is being typed into, so the request is
    // refused and the user's entry survives.
    if (findEditingControl() != nullptr)
        return false;
    closeTuner();
    return true;
}

//==============================================================================
// The settings view.

bool TunerContent::isSettingsShown() const noexcept
{
    // The field's own visible flag is the only record of which view is active, and poll chooses
    // its requests by it.
    return settingsField != nullptr && settingsField->isVisible();
}

// The controls exist only while the view is shown: they are built afresh each time and deleted on
// hiding. Resetting the poll time makes the next tick request their values without waiting for the
// period.
void TunerContent::showSettings (bool shown)
{
    if (shown)
        buildSettingsControls();
    else
        removeSettingsControls();
    if (settingsField != nullptr)
        settingsField->setVisible (shown);
    if (btnSettings != nullptr)
        btnSettings->setToggleState (shown, juce::dontSendNotification);
    lastSettingsPoll = 0;
    repaint();
}

void TunerContent::buildSettingsControls()
{
    // Starting from an empty list and watch set means that a repeated call cannot duplicate
    // controls. If a service or the layout is missing, the view simply stays empty.
    removeSettingsControls();
    getWatchedBlocks().clear();
    if (services.layouts == nullptr || services.controls == nullptr || settingsField == nullptr)
        return;

    const auto firmware = layoutFirmwareOf (getServices().deviceManager);
    // The page is used further down only once layout is known to be non-null.
    const auto [page, layout] = findLayoutPage (*services.layouts, tunerLayoutType, {}, firmware);
    if (layout == nullptr)
        return;

    LayoutControlsSpec spec;
    spec.layout = layout;
    spec.picker = services.picker;
    spec.firmware = firmware;
    spec.scale = getScaleFactor();
    spec.focusOutline = true;
    // The same watch set is consulted by pollSettings to decide which controls need a new request.
    spec.watched = &getWatchedBlocks();
    buildLayoutControls (*services.controls, { &page->parameterControls, &page->mixerControls }, spec, *settingsField,
                         *this, settingsControls);
}

void TunerContent::removeSettingsControls()
{
    clearLayoutControls (settingsControls, *this);
}

//==============================================================================
// The poll.

void TunerContent::poll()
{
    if (isVisible())
    {
        const auto now = platform::getMillisecondCounter();
        if (isSettingsShown())
            pollSettings (now);
        else
            pollReadings();
    }
    // Outside the visibility test, so requests are serviced even while the tuner is hidden.
    serviceRequests();
}

void TunerContent::pollSettings (juce::uint32 now)
{
    // A negative period is clamped to 0, and 0 turns the settings poll off. Without a
    // configuration it is 100 ms. The distance must exceed the period: with the last poll at 1000,
    // a tick at 1100 waits and one at 1101 asks.
    const auto period = services.settings != nullptr ? (juce::uint32) juce::jmax (0, services.settings->panelPollMs.load()) : 100u;
    if (period == 0 || clockDistance (now, lastSettingsPoll) <= period)
        return;
    auto& watched = getWatchedBlocks();
    for (auto* control : settingsControls)
    {
        // Skips controls with no parameter or with block 0, and those whose block the watch set
        // does not want refreshed.
        if (control->getParameterId() == noParameter || control->getBlockId() == 0 || ! watched.shouldRequestParam (control))
            continue;
        requestParameterText (control->getBlockId(), control->getParameterId());
        // updateSettingsControl clears this tracker when the matching reply arrives.
        control->getRequestTracker (settingsTracker).set();
    }
    // Acknowledged once, after all controls have been tested, so that controls sharing a block are
    // not cut off by an earlier one.
    watched.acknowledgeAll();
    pollWatchedBlocks();
    lastSettingsPoll = now;
}

void TunerContent::pollReadings()
{
    for (int i = 0; i < recordCount; ++i)
    {
        if (i == styleRecord && ! styleKnown)
            continue;
        auto& record = records[(size_t) i];
        // Still waiting for a reply. The record frees itself after recordTimeoutMs, so one lost
        // reply delays its reading by 3 seconds but does not stop it.
        if (record.isSet())
            continue;
        // Marked before the request is made, so that a reply can only come after the mark and will
        // clear it.
        record.set();
        requestParameterFloat (recordBlock[(size_t) i], recordParameter[(size_t) i]);
    }
}

//==============================================================================
// Replies.

juce::String TunerContent::noteName (int index, bool hasStyle, int style)
{
    // Handles negative readings: -1 gives -1 % 12 = -1, then 11, which is Ab or G#. Taking the
    // remainder before adding 12 also avoids overflow near the integer limit.
    const int i = ((index % 12) + 12) % 12;
    if (! hasStyle)
        return noteNames[3][i];
    if (style < 0 || style > 2)
        return {};
    return noteNames[style][i];
}

int TunerContent::needleCents (float value) noexcept
{
    // A non-finite value centres the needle. Limiting happens while the value is still a float, so
    // the cast to int always fits: 12.9 gives 12, -0.7 gives 0 and 73 gives 50.
    if (! std::isfinite (value))
        return 0;
    return (int) juce::jlimit (-50.0f, 50.0f, std::trunc (value));
}

std::pair<bool, bool> TunerContent::litArrows (float value) noexcept
{
    // Both arrows lit means in tune. Because the value is truncated first, -2.9 becomes -2 and
    // lights both, while -3.0 lights only the flat arrow. A non-finite value counts as 0.
    const float c = std::isfinite (value) ? std::trunc (value) : 0.0f;
    if (c <= -3.0f)
        return { true, false };
    if (c >= 3.0f)
        return { false, true };
    return { true, true };
}

float TunerContent::getNeedleCentreX() const noexcept
{
    // Maps 50 cents to half the strip width. On a strip 400 wide, 25 cents puts the needle 100 to
    // the right of the centre, and the limit in needleCents keeps its centre on the strip.
    const float half = strip.bounds.getWidth() / 2.0f;
    return strip.bounds.getX() + half + (float) needleCents (cents) * half / 50.0f;
}

void TunerContent::onParameterFloat (const ParamValue& v)
{
    const float value = v.normalisedValue;
    // Replies are recognised by address alone, using the same tables that pollReadings sends from.
    auto matches = [&] (int record)
    {
        return v.blockId == recordBlock[(size_t) record] && v.parameterId == recordParameter[(size_t) record];
    };

    if (matches (noteRecord))
    {
        // The record is freed before the value is checked, here and in the branches below, so an
        // unusable reading is asked for again at the next tick rather than after the timeout.
        records[noteRecord].clear();
        if (! isWholeNumberReading (value))
            return;
        noteIndex = ((int) value % 12 + 12) % 12;
        if (labelNote != nullptr)
            labelNote->setText (noteName (noteIndex, styleKnown, styleValue), juce::dontSendNotification);
    }
    else if (matches (frequencyRecord))
    {
        records[frequencyRecord].clear();
        if (! std::isfinite (value))
            return;
        frequency = value;
        if (labelFrequency != nullptr)
            labelFrequency->setText (juce::String::formatted ("%0.1f Hz", (double) frequency), juce::dontSendNotification);
    }
    else if (matches (centsRecord))
    {
        records[centsRecord].clear();
        if (isWholeNumberReading (value))
            updateCents (value);
    }
    else if (matches (stringRecord))
    {
        records[stringRecord].clear();
        if (! isWholeNumberReading (value))
            return;
        stringIndex = (int) value;
        // A string index of 0 is shown as "1 String". The addition is done in 64 bits because the
        // largest accepted index plus 1 would overflow an int.
        if (labelString != nullptr)
            labelString->setText (juce::String::formatted ("%d String", (int) ((juce::int64) stringIndex + 1)), juce::dontSendNotification);
    }
    else if (matches (offsetsRecord))
    {
        records[offsetsRecord].clear();
        // The reply's integer is 0 for a flag whose definition does not scale
        // it; the float itself is not 0 while the offsets are on.
        offsetsValue = v.intValue != 0 || (std::isfinite (value) && value != 0.0f) ? 1 : 0;
        if (labelOffsets != nullptr)
            labelOffsets->setVisible (offsetsValue != 0);
    }

    // Needs styleKnown because the slot may still hold the address from an earlier opening.
    if (styleKnown && matches (styleRecord))
    {
        records[styleRecord].clear();
        // The note label is not redrawn here; the next note reply picks up the new style.
        styleValue = v.intValue;
    }
}

void TunerContent::updateCents (float value)
{
    // The cast is in range because cents is only ever 0 or a value that passed
    // isWholeNumberReading.
    const int before = (int) std::trunc (cents);
    cents = value;
    if (labelCents != nullptr)
        labelCents->setText (juce::String::formatted ("%0.1f C", (double) cents), juce::dontSendNotification);
    // Needle and arrows depend on the truncated value only. Going from 4.2 to 4.9 changes just the
    // label, while 4.9 to 5.0 moves the needle and needs a repaint.
    if ((int) std::trunc (cents) == before)
        return;
    // At either end of the strip a mark or the needle sticks out by half its width, and the centre
    // mark is 4 pixels taller at top and bottom. The margins cover both, so no traces of the old
    // needle remain.
    const float widen = juce::jmax (markerWidth, needleWidth) + 2.0f;
    repaint (strip.bounds.expanded (widen, 6.0f).getSmallestIntegerContainer());
    // One rectangle spans both arrows, since a new value can change either of them.
    repaint (flat.area().getUnion (sharp.area()).expanded (2.0f, 0.0f).getSmallestIntegerContainer());
}

// Takes both text and integer replies and passes each to the first control with the same block and
// parameter. How the value is shown depends on the concrete widget: a knob takes the float and its
// text, a drop-down the integer.
void TunerContent::updateSettingsControl (const ParamValue& v)
{
    for (auto* control : settingsControls)
    {
        if (control->getBlockId() != v.blockId || control->getParameterId() != v.parameterId)
            continue;
        control->getRequestTracker (settingsTracker).clear();
        // The units come from the reply's text and are set before the value is shown.
        control->setUnits (unitsCodeOfText (v.displayText));
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
            knob->setValue (v.normalisedValue, v.displayText);
        else if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
            dropDown->selectValue (v.intValue, false);
        else if (dynamic_cast<QvToggleCtrl*> (control) != nullptr)
            control->showValue ((juce::uint16) v.intValue, 0, v.displayText);
        return;
    }
}

//==============================================================================
// Changes and input.

void TunerContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The casts make both sides pointers to the same base class, which matters with multiple
    // inheritance. Change codes other than a click are dropped here and never reach the control
    // search below.
    if (btnSettings != nullptr && source == static_cast<juce::ChangeBroadcaster*> (btnSettings.get()))
    {
        if (btnSettings->getChangeCode() == VYXPaintedButton::clickCode)
            showSettings (! isSettingsShown());
        return;
    }
    for (auto* control : settingsControls)
        if (static_cast<juce::ChangeBroadcaster*> (control) == source)
        {
            sendSettingsChange (*control);
            return;
        }
}

void TunerContent::sendSettingsChange (VYXEffectParam& control)
{
    const auto parameter = control.getParameterId();
    if (parameter == noParameter)
        return;
    // A change of parameter 0 resets the whole watch set before the change is sent.
    if (parameter == 0)
        getWatchedBlocks().resetAll();
    ParamChange change;
    bool coalesce = true;
    const auto block = control.getBlockId();
    // Nothing is sent when the control's change code does not yield a parameter change.
    if (parameterChangeOf (control, control.getChangeCode(), block, block, getServices().effectManager, change, coalesce))
        setParameter (change, coalesce, nullptr);
}

void TunerContent::buttonClicked (juce::Button* button)
{
    if (button == btnClose.get())
        requestClose();
}

void TunerContent::mouseDown (const juce::MouseEvent& e)
{
    // The position is converted to this component's coordinates first. The panel covers x 268 to
    // 1011 and y 216 to 715, so a press at x 1012 already counts as outside.
    if (! panelBounds.contains (e.getEventRelativeTo (this).getPosition()))
        requestClose();
}

bool TunerContent::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    // Escape is consumed even when requestClose refuses, so it does not travel on to the parent
    // window.
    requestClose();
    return true;
}

void TunerContent::applyScaleFactor (bool apply)
{
    // Records the unscaled size only if none is set yet. With apply false the current transform
    // stays as it is.
    setUnscaledBoundsIfEmpty (getBounds());
    if (apply)
        setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
}

//==============================================================================
// Painting.

void TunerContent::paintScale (juce::Graphics& g) const
{
    // Draws five marks on each side at fifths of the half width, which is every 10 cents on the
    // needle's scale: on a strip 400 wide they are 40 apart. The centre mark is drawn separately
    // because it extends 4 pixels beyond the strip at top and bottom.
    const auto& r = strip.bounds;
    const float half = r.getWidth() / 2.0f, centre = r.getX() + half;
    g.setColour (markerColour);
    for (int i = 1; i <= 5; ++i)
        for (const float x : { centre + (float) i * half / 5.0f, centre - (float) i * half / 5.0f })
            g.fillRect (x - markerWidth / 2.0f, r.getY(), markerWidth, r.getHeight());
    g.fillRect (centre - markerWidth / 2.0f, r.getY() - 4.0f, markerWidth, r.getHeight() + 8.0f);

    // Drawn last so that the needle covers any mark it stands on.
    g.setColour (needleColour);
    g.fillRect (getNeedleCentreX() - needleWidth / 2.0f, r.getY(), needleWidth, r.getHeight());
}

void TunerContent::paintArrows (juce::Graphics& g) const
{
    // Uses the same cents value as the needle, which is why updateCents repaints both areas
    // together.
    const auto [flatLit, sharpLit] = litArrows (cents);
    for (const auto* arrow : { &flat, &sharp })
    {
        juce::Path triangle;
        triangle.addTriangle (arrow->points[0], arrow->points[1], arrow->points[2]);
        g.setColour ((arrow == &flat ? flatLit : sharpLit) ? arrow->on : arrow->off);
        g.fillPath (triangle);
    }
}

void TunerContent::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    // Half-transparent black dims the main window around the panel.
    g.fillAll (juce::Colour (0x7f000000));
    g.setColour (juce::Colour (0xff444444));
    g.fillRoundedRectangle (panelBounds.toFloat(), 6.0f);
    g.setColour (juce::Colour (0xff2d2d2d));
    // The inner area starts 45 pixels below the panel's top and leaves a 1 pixel rim on the other
    // sides, so the lighter colour remains as title band and border.
    g.fillRoundedRectangle (innerBounds.toFloat(), 6.0f);
    // Squares off the two upper rounded corners where the inner area meets the title band; the
    // lower ones stay round.
    g.fillRect (innerBounds.withHeight (100));
    paintSkinPanel (g, strip);
    paintScale (g);
    paintArrows (g);
}
