#pragma once

#include "model/definitions/PolledParameter.h"
#include "model/definitions/TimedFlag.h"
#include "skin/SkinAttributes.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The part of every parameter control (knob, slider, dropdown, toggle,
    button, readout, meter, graph, label) that binds it to one parameter of one
    block of the unit.

    A control derives from a toolkit component and from VYXEffectParam_Impl.
    The page that owns the control registers as a change listener; the control
    reports each user action as a change code with a value (broadcastChange),
    which the page reads back with getChangeCode / getChangeValue and turns into
    device requests. The device side pushes values in through the value slots.

    Change codes: 0 refresh only; 1 forwarded from an inner readout; 2 and 4 a
    new value; 3 open the modifier editor; 5-8 one wheel step (see
    stepChangeCode); 9 control-specific reset; 10 a typed value (send
    getFloatValue); 11 a knob's push button (secondary value); 12 a
    page-specific menu command; 13 context menu.

    Threads: everything on the message thread, except getChangeCode and
    getChangeValue, which listener callbacks may call from anywhere; the change
    code and value are guarded by changeLock.
*/
class VYXEffectParam : public virtual juce::ChangeBroadcaster, public PolledParameter, public SkinNamedControl
{
public:
    enum ChangeCode
    {
        CHANGE_REFRESH = 0,
        CHANGE_FROM_READOUT = 1,
        CHANGE_VALUE = 2,
        CHANGE_EDIT_MODIFIER = 3,
        CHANGE_KNOB_VALUE = 4,
        CHANGE_STEP_UP = 5,
        CHANGE_STEP_UP_FINE = 6,
        CHANGE_STEP_DOWN = 7,
        CHANGE_STEP_DOWN_FINE = 8,
        CHANGE_RESET = 9,
        CHANGE_TYPED_VALUE = 10,
        CHANGE_SECONDARY_VALUE = 11,
        CHANGE_MENU_COMMAND = 12,
        CHANGE_CONTEXT_MENU = 13
    };

    /** The three modifier-key combinations: A {alt}, B {ctrl}, C {none}. */
    enum KeyCombination { KEYS_A = 0, KEYS_B = 1, KEYS_C = 2 };

    static constexpr juce::uint16 noParameter = 0xFFFF;
    static constexpr int requestTrackerCount = 3;

    VYXEffectParam();
    ~VYXEffectParam() override;

    //==============================================================================
    // The slots, in their fixed order.
    virtual juce::String getSelectedItemText();
    virtual void refreshReadout();
    virtual bool isReadoutBeingEdited();
    virtual void updateAccessibleTitle();
    virtual void setValue (juce::uint16 value) = 0;
    virtual juce::uint16 getValue() = 0;
    virtual void setSecondaryValue (juce::uint16 value) = 0;
    virtual juce::uint16 getSecondaryValue() = 0;
    virtual juce::String getReadoutText() = 0;
    virtual float getFloatValue() = 0;
    virtual void showValue (juce::uint16 value, juce::uint16 position, const juce::String& text) = 0;
    virtual VYXEffectParam* getSecondaryControl() = 0;
    virtual juce::Component* getEventComponent() = 0;
    virtual bool isMouseEventForThis (const juce::MouseEvent& event) = 0;
    virtual void modifierEnabledChanged() = 0;
    virtual void unitsChanged() = 0;
    virtual void rangeChanged (float min, float max) = 0;
    virtual void modifierAttachedChanged() = 0;
    virtual void enabledChanged() = 0;
    virtual void wheelSettingsChanged() = 0;
    virtual void selectionChanged() = 0;
    virtual void updateLabelText() = 0;

    /** Stores code and value, then notifies the listeners: now (cancelling a
        pending asynchronous notification) when synchronous, otherwise by one
        posted notification; several posts before delivery give one callback,
        which sees the last code and value. */
    virtual void broadcastChange (int code, bool synchronous, int value);

    //==============================================================================
    int getChangeCode() const;
    int getChangeValue() const;

    /** The change code of one wheel step: 5 up / 7 down in step mode 1, 6 / 8
        otherwise; while combination B is held, modes 1 and 2 swap. */
    int stepChangeCode (bool up) const;

    /** The text updateAccessibleTitle stores: longName (or name), line breaks
        as blanks, then ": " valueText and ", Modifier Enabled/Disabled". */
    juce::String buildAccessibleTitle() const;

    // Names and texts.
    void setName (const juce::String& text);
    const juce::String& getName() const noexcept { return name; }
    void setLongName (const juce::String& text);
    const juce::String& getLongName() const noexcept { return longName; }
    void setValueText (const juce::String& text);
    const juce::String& getValueText() const noexcept { return valueText; }
    void setDisabledText (const juce::String& text) { disabledText = text; }
    const juce::String& getDisabledText() const noexcept { return disabledText; }

    // Units (ParamUnits codes).
    void setUnits (int code);
    int getUnitsCode() const noexcept { return unitsCode; }
    void setUnitsText (const juce::String& text);
    const juce::String& getUnitsText() const noexcept { return unitsText; }

    /** Stores each bound that differs (NaN counts as different); true and
        rangeChanged when anything changed. */
    bool setValueRange (float min, float max);
    float getRangeMin() const noexcept { return rangeMin; }
    float getRangeMax() const noexcept { return rangeMax; }

    void setDisplayScales (float scale1, float scale2) noexcept;
    float getDisplayScale1() const noexcept { return displayScale1; }
    float getDisplayScale2() const noexcept { return displayScale2; }

    // Flags that notify when they change.
    void setModifierAttached (bool);
    bool isModifierAttached() const noexcept { return modifierAttached; }
    void setModifierEnabled (bool);
    bool isModifierEnabled() const noexcept { return modifierEnabled; }
    void setEnabledState (bool);
    bool getEnabledState() const noexcept { return enabled; }
    void setWheelEnabled (bool);
    bool isWheelEnabled() const noexcept { return wheelEnabled; }
    void setWheelReversed (bool);
    bool isWheelReversed() const noexcept { return wheelReversed; }
    void setWheelStepMode (int mode) noexcept { wheelStepMode = mode; }
    int getWheelStepMode() const noexcept { return wheelStepMode; }
    void setLastWheelEventTime (juce::int64 t) noexcept { lastWheelEventTime = t; }
    juce::int64 getLastWheelEventTime() const noexcept { return lastWheelEventTime; }

    // Identities.
    juce::uint16 getBlockId() const noexcept { return blockId; }
    void setBlockId (juce::uint16 id) noexcept { blockId = id; }
    juce::uint16 getParameterId() const noexcept { return parameterId; }
    void setParameterId (juce::uint16 id) noexcept { parameterId = id; }
    int getParameterKind() const noexcept { return parameterKind; }
    void setParameterKind (int kind) noexcept { parameterKind = kind; }
    juce::uint16 getSecondaryParameterId() const noexcept { return secondaryParameterId; }
    void setSecondaryParameterId (juce::uint16 id) noexcept { secondaryParameterId = id; }
    juce::int16 getLayoutParameterId() const noexcept { return layoutParameterId; }
    void setLayoutParameterId (juce::int16 id) noexcept { layoutParameterId = id; }
    bool getDynamicParamInfo() const noexcept { return dynamicParamInfo; }
    void setDynamicParamInfo (bool b) noexcept { dynamicParamInfo = b; }
    int getMessageId() const noexcept { return messageId; }
    void setMessageId (int id) noexcept { messageId = id; }

    /** False and no output when the control has no modifier parameter. */
    bool getModifierParamId (juce::int16& out) const noexcept;
    void setModifierParamId (juce::int16 id) noexcept;
    /** The output is always written; the result says whether one was set. */
    bool getDynamicParamId (juce::int16& out) const noexcept;
    void setDynamicParamId (juce::int16 id) noexcept;

    // Lock list.
    void addLockParam (juce::uint16 id);
    bool isLockParam (juce::int16 id) const;

    // Controlling-value filter (filled by the control factory).
    void setControllingParameter (juce::int16 id) noexcept;
    juce::int16 getControllingParameterId() const noexcept { return controllingParameterId; }
    bool hasControllingValueList() const noexcept { return hasControllingValues; }
    void addControllingValue (juce::uint16 v);
    void addControllingStringValue (const juce::String& v) { controllingStringValues.add (v); }
    const juce::StringArray& getControllingStringValues() const noexcept { return controllingStringValues; }
    void setInvertControlling (bool b) noexcept { invertControlling = b; }
    bool matchesControllingValue (juce::int16 value) const;

    bool keyStateMatches (KeyCombination which) const;

    /** Tracker 0 is the value-request tracker the set counters consult. */
    TimedFlag& getRequestTracker (int index = 0) noexcept;

    /** The skin's accessible name becomes the long name (SkinNamedControl). */
    void setSkinLongName (const juce::String& text) override { setLongName (text); }

    // What the set counters see of the control (PolledParameter).
    juce::uint16 parameterBlockId() const override { return getBlockId(); }
    bool isValueModulated() const override { return isModifierEnabled(); }
    TimedFlag& valueRequestFlag() override { return getRequestTracker (0); }

protected:
    TimedFlag requestTrackers[requestTrackerCount];

    bool hasControllingValues = false;
    juce::int16 controllingParameterId = 0;
    juce::StringArray controllingStringValues;
    std::vector<juce::uint16> controllingValues;
    bool invertControlling = false;

    struct Keys { bool shift, ctrl, alt; };
    Keys keyCombinations[3] { { false, false, true }, { false, true, false }, { false, false, false } };

    mutable juce::CriticalSection changeLock; // guards changeCode and changeValue
    int changeCode = 0;
    int changeValue = 0;

    juce::uint16 blockId = 0;
    juce::uint16 parameterId = noParameter;
    int parameterKind = 0;
    juce::uint16 secondaryParameterId = noParameter;
    juce::int16 layoutParameterId = (juce::int16) -1;

    bool modifierAttached = false;
    bool modifierEnabled = false;
    bool hasModifierParameter = false;
    juce::int16 modifierParameterId = 0;

    juce::uint8 controlByte = 0;   // stored for the controls; not read here
    juce::int16 controlWord = 0;   // stored for the controls; not read here
    int unitsCode = 0;
    juce::String unitsText;

    bool rangeTouched = false;     // cleared by every setValueRange
    float rangeMin = 0.0f;
    float rangeMax = 0.0f;
    float controlScale = 1.0f;     // stored for the controls; not read here
    bool dynamicParamInfo = false;
    bool hasDynamicParameter = false;
    juce::int16 dynamicParameterId = 0;
    std::vector<juce::uint16> lockParameterIds;

    float displayScale1 = 1.0f;
    float displayScale2 = 0.6f;

    bool wheelEnabled = true;
    bool wheelReversed = false;
    juce::int64 lastWheelEventTime = 0;
    int controlCounter = 0;        // stored for the controls; not read here
    bool enabled = true;
    int wheelStepMode = 1;
    bool holdPositionOnShow = false; // while set (and no modifier), knobs keep their position on showValue
    int messageId = -1;

    juce::String name;
    juce::String disabledText;
    juce::StringArray textEntries;
    bool factoryFlag = true;       // the control factory clears it
    juce::String longName;
    juce::String valueText;
};

/** VYXEffectParam with a stored value and secondary value and the default slot
    bodies; the base the control classes derive from. */
class VYXEffectParam_Impl : public VYXEffectParam
{
public:
    void setValue (juce::uint16 v) override { value = v; }
    juce::uint16 getValue() override { return value; }
    void setSecondaryValue (juce::uint16 v) override { secondaryValue = v; }
    juce::uint16 getSecondaryValue() override { return secondaryValue; }
    juce::String getReadoutText() override { return {}; }
    float getFloatValue() override { return 0.0f; }
    void showValue (juce::uint16, juce::uint16, const juce::String&) override {}
    VYXEffectParam* getSecondaryControl() override { return nullptr; }
    juce::Component* getEventComponent() override { return nullptr; }
    bool isMouseEventForThis (const juce::MouseEvent& event) override;
    void modifierEnabledChanged() override { updateAccessibleTitle(); }
    void unitsChanged() override {}
    void rangeChanged (float, float) override {}
    void modifierAttachedChanged() override { updateAccessibleTitle(); }
    void enabledChanged() override {}
    void wheelSettingsChanged() override {}
    void selectionChanged() override { updateAccessibleTitle(); }

protected:
    juce::uint16 value = 0;
    juce::uint16 secondaryValue = 0;
};
