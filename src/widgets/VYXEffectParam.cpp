/*
 * Keeps the state that ties a control to its parameter and passes changes both ways. Incoming
 * values go through setters that skip a repeated value, store a new one and then call a virtual
 * slot, through which the derived control redraws or relabels itself. Names, value text and
 * modifier flags also feed one accessible title, rebuilt from the stored fields. User actions
 * leave through broadcastChange, which stores a code and value under changeLock for listeners to
 * fetch afterwards. The remaining methods answer questions from stored ids, lists and the live
 * keyboard state.
 */
#include "widgets/VYXEffectParam.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <algorithm>
#include <cmath>

namespace
{
bool differs (float a, float b) noexcept
{
    // A NaN on either side counts as a change, so setValueRange with a NaN bound reports a change
    // on every call, even when the same NaN is already stored.
    return std::isnan (a) || std::isnan (b) || a != b;
}
} // namespace

VYXEffectParam::VYXEffectParam()
{
    juce::ignoreUnused (controlByte, controlWord, controlScale, controlCounter, holdPositionOnShow, factoryFlag);
}

VYXEffectParam::~VYXEffectParam() = default;

//==============================================================================
juce::String VYXEffectParam::getSelectedItemText() { return {}; }
void VYXEffectParam::refreshReadout() {}
bool VYXEffectParam::isReadoutBeingEdited() { return false; }

juce::String VYXEffectParam::buildAccessibleTitle() const
{
    // With no long name, name "Drive\nLevel", value text "5.0" and an enabled modifier this gives
    // "Drive Level: 5.0, Modifier Enabled". Line breaks are replaced before the value text is
    // appended, so breaks inside the value text stay.
    auto text = longName.isNotEmpty() ? longName : name;
    text = text.replaceCharacter ('\r', ' ').replaceCharacter ('\n', ' ');
    if (valueText.isNotEmpty())
        text << ": " << valueText;
    if (modifierAttached)
        text << ", " << (modifierEnabled ? "Modifier Enabled" : "Modifier Disabled");
    return text;
}

void VYXEffectParam::updateAccessibleTitle()
{
    // This class is not itself a Component, so the cast goes sideways through the complete object;
    // a control without a Component base is skipped.
    if (auto* component = dynamic_cast<juce::Component*> (this))
        component->setTitle (buildAccessibleTitle());
}

void VYXEffectParam::broadcastChange (int code, bool synchronous, int value)
{
    {
        // The inner scope ends before the notification, so a synchronous listener does not run
        // while this call holds the lock.
        const juce::ScopedLock sl (changeLock);
        changeCode = code;
        changeValue = value;
    }
    if (synchronous)
        sendSynchronousChangeMessage();
    else
        sendChangeMessage();
}

//==============================================================================
int VYXEffectParam::getChangeCode() const
{
    const juce::ScopedLock sl (changeLock);
    return changeCode;
}

int VYXEffectParam::getChangeValue() const
{
    const juce::ScopedLock sl (changeLock);
    return changeValue;
}

int VYXEffectParam::stepChangeCode (bool up) const
{
    auto mode = wheelStepMode;
    // With mode 1 and combination B held, an upward step becomes mode 2 and returns 6. A mode
    // other than 1 or 2 is not swapped and takes the fine codes.
    if (keyStateMatches (KEYS_B))
    {
        if (mode == 1)
            mode = 2;
        else if (mode == 2)
            mode = 1;
    }
    if (up)
        return mode == 1 ? CHANGE_STEP_UP : CHANGE_STEP_UP_FINE;
    return mode == 1 ? CHANGE_STEP_DOWN : CHANGE_STEP_DOWN_FINE;
}

bool VYXEffectParam::keyStateMatches (KeyCombination which) const
{
    const auto& keys = keyCombinations[(int) which];
    const auto mods = juce::ModifierKeys::currentModifiers;
    // All three keys must agree, so ctrl with shift does not match combination B.
    return keys.shift == mods.isShiftDown() && keys.ctrl == mods.isCtrlDown() && keys.alt == mods.isAltDown();
}

//==============================================================================
void VYXEffectParam::setName (const juce::String& text)
{
    if (text == name)
        return;
    name = text;
    updateAccessibleTitle();
    updateLabelText();
}

void VYXEffectParam::setLongName (const juce::String& text)
{
    if (text == longName)
        return;
    longName = text;
    updateAccessibleTitle();
}

void VYXEffectParam::setValueText (const juce::String& text)
{
    if (text == valueText)
        return;
    valueText = text;
    updateAccessibleTitle();
}

void VYXEffectParam::setUnits (int code)
{
    const auto text = paramUnitsText (code);
    if (text != unitsText)
    {
        unitsText = text;
        unitsChanged();
    }
    // Stored after the slot has run: unitsChanged sees the new text but still the old code. Two
    // codes with the same text update the code without a call.
    unitsCode = code;
}

void VYXEffectParam::setUnitsText (const juce::String& text)
{
    if (text == unitsText)
        return;
    unitsText = text;
    unitsChanged();
}

bool VYXEffectParam::setValueRange (float min, float max)
{
    rangeTouched = false;
    bool changed = false;
    if (differs (rangeMin, min))
    {
        rangeMin = min;
        changed = true;
    }
    if (differs (rangeMax, max))
    {
        rangeMax = max;
        changed = true;
    }
    // Both bounds are stored first, so moving from 0..10 to 5..20 gives a single call with (5,
    // 20).
    if (changed)
        rangeChanged (min, max);
    return changed;
}

void VYXEffectParam::setDisplayScales (float scale1, float scale2) noexcept
{
    displayScale1 = scale1;
    displayScale2 = scale2;
}

void VYXEffectParam::setModifierAttached (bool b)
{
    if (b == modifierAttached)
        return;
    // The flag must be set before the slot runs, because the default slot rebuilds the title from
    // it.
    modifierAttached = b;
    modifierAttachedChanged();
}

void VYXEffectParam::setModifierEnabled (bool b)
{
    if (b == modifierEnabled)
        return;
    modifierEnabled = b;
    modifierEnabledChanged();
}

void VYXEffectParam::setEnabledState (bool b)
{
    if (b == enabled)
        return;
    enabled = b;
    enabledChanged();
}

void VYXEffectParam::setWheelEnabled (bool b)
{
    if (b == wheelEnabled)
        return;
    wheelEnabled = b;
    wheelSettingsChanged();
}

void VYXEffectParam::setWheelReversed (bool b)
{
    if (b == wheelReversed)
        return;
    wheelReversed = b;
    wheelSettingsChanged();
}

//==============================================================================
bool VYXEffectParam::getModifierParamId (juce::int16& out) const noexcept
{
    if (! hasModifierParameter)
        return false;
    out = modifierParameterId;
    return true;
}

void VYXEffectParam::setModifierParamId (juce::int16 id) noexcept
{
    modifierParameterId = id;
    hasModifierParameter = true;
}

bool VYXEffectParam::getDynamicParamId (juce::int16& out) const noexcept
{
    out = dynamicParameterId;
    return hasDynamicParameter;
}

void VYXEffectParam::setDynamicParamId (juce::int16 id) noexcept
{
    dynamicParameterId = id;
    hasDynamicParameter = true;
}

void VYXEffectParam::addLockParam (juce::uint16 id)
{
    if (std::find (lockParameterIds.begin(), lockParameterIds.end(), id) == lockParameterIds.end())
        lockParameterIds.push_back (id);
}

bool VYXEffectParam::isLockParam (juce::int16 id) const
{
    // Ids are stored unsigned, so the cast lets -2 find a stored 65534.
    return std::find (lockParameterIds.begin(), lockParameterIds.end(), (juce::uint16) id) != lockParameterIds.end();
}

void VYXEffectParam::setControllingParameter (juce::int16 id) noexcept
{
    controllingParameterId = id;
    hasControllingValues = true;
}

void VYXEffectParam::addControllingValue (juce::uint16 v)
{
    controllingValues.push_back (v);
    hasControllingValues = true;
}

bool VYXEffectParam::matchesControllingValue (juce::int16 v) const
{
    const bool hit = hasControllingValues
                     && std::find (controllingValues.begin(), controllingValues.end(), (juce::uint16) v) != controllingValues.end();
    // With values {1, 3}, 3 matches and 2 does not; inversion swaps both. An empty list never
    // hits, so it yields false, or true when inverted.
    return invertControlling ? ! hit : hit;
}

TimedFlag& VYXEffectParam::getRequestTracker (int index) noexcept
{
    // Out-of-range indexes are clamped: -1 gives tracker 0 and 5 gives tracker 2.
    return requestTrackers[juce::jlimit (0, requestTrackerCount - 1, index)];
}

//==============================================================================
bool VYXEffectParam_Impl::isMouseEventForThis (const juce::MouseEvent& event)
{
    // A control that names an event component matches only events that began there; otherwise the
    // control itself must be the origin, so events from its children do not count.
    if (auto* c = getEventComponent())
        return c == event.originalComponent;
    return dynamic_cast<juce::Component*> (this) == event.originalComponent;
}
