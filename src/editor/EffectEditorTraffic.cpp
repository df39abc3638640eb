// The effect editor's conversation about single values: user gestures turned
// into parameter sets, values put into the bound controls, and the value poll
// of the shown page.
#include "editor/EffectEditorContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/ParamValueBubble.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "controls/VelkorControl.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderBar.h"
#include "widgets/VYXSliderComponent.h"
#include "widgets/VYXToggleButton.h"

#include <set>

namespace
{
// cmdSetValue carries a value in the parameter's own terms, cmdSetNormalised one in 0..1. The two
// step commands are bases: stepParameter adds 2 for a fine step, giving 12 up and 13 down.
constexpr int cmdSetValue = 9, cmdStepUp = 10, cmdStepDown = 11, cmdSetNormalised = 82;
// The text read serves controls that show the unit's wording; the integer read serves those that
// need the bare number, such as a list choosing its entry.
constexpr int cmdGetText = 26, cmdGetInteger = 27;
constexpr int typeGlobal = 1, typeControllers = 2, typeModifier = 3, typeGraphicEq = 8, typeAmp = 10,
              typeCab = 11, typePitch = 23, typeSynth = 31, typeCrossover = 34, typeTenTap = 38,
              typeEqMatch = 51, typeMidiBlock = 53, typeIrPlayer = 55, typeFootController = 56, typePresetFc = 57,
              typeNamPlayer = 60;
constexpr int displayKindList = 1, displayKindTenths = 5, displayKindDecibel = 6;
constexpr int cabinetNumberParameter1 = 4; // CABINET_TYPE1; CABINET_TYPE2 follows it

const char* bypassModifierWarning =
    "This block's Bypass parameter is currently controlled by a modifier. Scene bypass states will have no "
    "effect until this modifier is removed.";

bool isRequestDue (TimedFlag& tracker)
{
    // isSet lets go of a request older than its time-out.
    return ! tracker.isSet();
}

int typeOfPolledBlock (juce::uint16 b)
{
    // Numbers from 1024 on are not looked up. Type 6 has no case in requestControlValue, so these
    // blocks get its default treatment.
    if (b >= 1024)
        return 6;
    // A negative type becomes 0, which has no case in requestControlValue either.
    return juce::jmax (0, effectTypeOfBlock (b));
}

/** Ids that mean nothing to the unit: the actions behind them come with the
    special controls and are never sent as sets. */
bool isEditorSideParameter (int t, juce::uint16 p)
{
    // Each bound starts just past the last id that is sent: for the amp type 144 still goes out as
    // a set and 145 is handled in the editor.
    return (t == typeAmp && p > 144) || (t == typeCab && p > 106) || (t == typeGraphicEq && p > 20)
           || (t == typeNamPlayer && p > 16) || (t == typeIrPlayer && p > 20)
           || (t == typeTenTap && (p == 46 || p == 0xFFF0))
           || (t == typeControllers && p >= 0xFFF0 && p <= 0xFFF3)
           || (t == typePresetFc && p > 1525) || (t == typeEqMatch && p >= 21)
           || (t == typeMidiBlock && p >= 258) || (t == typeGlobal && p > 14882);
}

/** The cab page's number fields of its first two cabinets. */
bool isCabinetPickerField (int t, juce::uint16 p)
{
    // Both ids also lie above the cab limit of isEditorSideParameter, so a caller that treats them
    // differently has to ask here first, as applyTypedValue does.
    return t == typeCab && (p == 0xFF00 || p == 0xFF01);
}
} // namespace

//==============================================================================
// Gestures out.

bool EffectEditorContent::isAwaitingDefinition (const VYXEffectParam* control) const
{
    // Knobs, sliders and lists take their value from the parameter's range or
    // value list; until the unit's definition is held they have neither, and
    // whatever they would send is made up.
    auto* c = const_cast<VYXEffectParam*> (control);
    // Without an effect manager no definition could be looked up, so the control counts as ready
    // rather than blocked.
    if (c == nullptr || services.comm.effectManager == nullptr || c->getParameterId() == noParameter)
        return false;
    // Other control kinds, such as toggles, can form their value without a range or value list, so
    // they never wait.
    if (dynamic_cast<VYXRotaryKnob*> (c) == nullptr && dynamic_cast<VYXSliderComponent*> (c) == nullptr
        && dynamic_cast<VYXSliderBar*> (c) == nullptr && dynamic_cast<VYXPaintedDropDown*> (c) == nullptr)
        return false;
    const auto b = c->getBlockId() != 0 ? c->getBlockId() : shownBlock;
    const auto p = c->getParameterId();
    // Editor-side ids and ids at or past the block's parameter count are not unit parameters with
    // a definition to wait for. Counting them as waiting would make sendControlValue return before
    // it runs their special action.
    if (b == 0 || isEditorSideParameter (effectTypeOfBlock (b), p) || (int) p >= parameterCountOfBlock (b))
        return false;
    return services.comm.effectManager->findParameterDefinition (b, p) == nullptr;
}

// Disables the page controls whose definition is not held yet, using the same test by which
// sendControlValue and stepParameter refuse a gesture. It never enables a control again.
void EffectEditorContent::showAwaitedControls()
{
    for (auto* control : pageControls)
    {
        if (! isAwaitingDefinition (control))
            continue;
        if (auto* c = dynamic_cast<juce::Component*> (control))
            c->setEnabled (false);
        // The readout is emptied so that the knob does not show a number worked out without the
        // parameter's range.
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control); knob != nullptr && knob->getReadout() != nullptr)
            knob->getReadout()->setDisplayText ({});
    }
}

// Turns a gesture on a control into one parameter set. The control's class picks the command and
// the value, the message id may replace the command, and then editor-side ids, unbound controls
// and a modifier-driven bypass are taken out before setParameter is reached.
void EffectEditorContent::sendControlValue (VYXEffectParam* control)
{
    if (control == nullptr || isAwaitingDefinition (control))
        return;
    if (dynamic_cast<VelkorControl*> (control) != nullptr)
    {
        // This control has its own sending routine, so it leaves before the code below reduces a
        // control to a single value.
        sendVelkorPosition (control, false);
        return;
    }

    // The default stands for drop-downs and for the classes not named below; knobs, sliders, bars
    // and toggles switch to the normalised command.
    int command = cmdSetValue;
    float value = 0.0f;
    if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
    {
        command = cmdSetNormalised;
        // A knob whose range has no width sends 0, since its position within that range means
        // nothing.
        const auto lo = knob->getRangeMin(), hi = knob->getRangeMax();
        // The knob's position is its value within its range, already 0..1.
        value = juce::approximatelyEqual (lo, hi) ? 0.0f : juce::jlimit (0.0f, 1.0f, knob->getPosition());
    }
    else if (auto* slider = dynamic_cast<VYXSliderComponent*> (control))
    {
        command = cmdSetNormalised;
        value = slider->getNormalisedPosition();
    }
    else if (auto* bar = dynamic_cast<VYXSliderBar*> (control))
    {
        command = cmdSetNormalised;
        value = bar->getNormalisedValue();
    }
    else if (auto* qvToggle = dynamic_cast<QvToggleCtrl*> (control))
    {
        // Switches use the normalised command too: on is 1.0, the top of the range, and off is
        // 0.0.
        command = cmdSetNormalised;
        value = qvToggle->getToggleState() ? 1.0f : 0.0f;
    }
    else if (auto* toggle = dynamic_cast<VYXToggleButton*> (control))
    {
        command = cmdSetNormalised;
        value = toggle->getFloatValue() != 0.0f ? 1.0f : 0.0f;
    }
    else if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
        value = (float) dropDown->getRequestedValue();
    else
        value = (float) control->getValue();

    // Only the command is replaced here; the value worked out above goes along unchanged, whatever
    // the control's class.
    if (control->getMessageId() == 14 || control->getMessageId() == 16)
        command = control->getMessageId();

    // A block id of 0 on a control means the block now shown, a rule used throughout these
    // methods.
    const auto b = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
    const auto p = control->getParameterId();
    const int t = effectTypeOfBlock (b);

    // An editor-side id runs its action and ends there, because the unit must not receive it as a
    // set. A control without a parameter ends here as well.
    const bool editorSide = isEditorSideParameter (t, p);
    if (editorSide)
        runSpecialControl (control, t, p);
    if (editorSide || p == noParameter)
        return;

    // While a modifier drives the bypass, the user gets the warning and no set is sent.
    if ((int) p == bypassParamOfBlock (b) && control->isModifierEnabled())
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, "TQ5-Edit",
                                                       bypassModifierWarning);
        return;
    }
    setParameter ({ b, p, command, value }, true, &undoManager);
}

// Asks for one step up or down. The direction and size are in the command, so the set's value is
// just 0 and the control's own position is not used.
void EffectEditorContent::stepParameter (VYXEffectParam* control, bool up, bool fine)
{
    if (control == nullptr || isAwaitingDefinition (control))
        return;
    const auto b = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
    auto p = control->getParameterId();
    // A main id past the block's parameter count cannot be stepped on the unit, so the control's
    // secondary parameter is stepped instead.
    if ((int) p >= parameterCountOfBlock (b))
        p = control->getSecondaryParameterId();
    if (p == noParameter)
        return;
    if (effectTypeOfBlock (b) == typeSynth && (p == 3 || p == 14 || p == 32))
        fine = false; // the synth's shifts only move in whole steps
    // A fine step up is 10 + 2 = 12, a coarse step down is 11.
    const int command = (up ? cmdStepUp : cmdStepDown) + (fine ? 2 : 0);
    setParameter ({ b, p, command, 0.0f }, true, &undoManager);
}

// Handles a number typed in as text. Depending on type and id it is only cached, rescaled and
// sent, passed to a special action, turned into a cabinet number, or handed to
// setParameterFromDisplayValue.
void EffectEditorContent::applyTypedValue (VYXEffectParam* control)
{
    if (control == nullptr)
        return;
    const auto b = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
    const auto p = control->getParameterId();
    const float x = control->getFloatValue();
    const int t = effectTypeOfBlock (b);

    // Keeps the number in the editor's value cache only; nothing is sent to the unit. The entry is
    // filed under the block's current channel, or channel 0 when there is no device manager to
    // ask.
    auto storeInCache = [&] (float v) {
        if (b == 0 || isShuntId (b) || services.comm.effectManager == nullptr)
            return;
        int channel = 0;
        if (services.deviceManager != nullptr)
            services.deviceManager->getBlockChannel (b, channel);
        ParamValue cached;
        // The present entry is read first so that its other fields survive the store. The ids are
        // then written again, so the record names this parameter whatever the lookup gave back.
        services.comm.effectManager->getParameterInfo (b, p, channel, cached);
        cached.blockId = b;
        cached.parameterId = p;
        cached.normalisedValue = v;
        services.comm.effectManager->storeParameterValue (channel, cached);
    };

    // The order of these tests matters: the special ids and picker fields come first because
    // isEditorSideParameter also covers several of them and the last branch would drop them. The
    // controllers' values are cached as fractions, 50 becoming 0.5. A crossover entry runs from
    // -50 to 50, so 25 is sent as 75 / 100 = 0.75. A cabinet field's id gives its slot: 0xFF01 -
    // 0xFF00 + 4 = 5, the second number parameter.
    if (t == typeGlobal && p == 0xFFF1)
        storeInCache (x);
    else if (t == typeControllers && p >= 0xFFF4 && p <= 0xFFF7)
        storeInCache (x / 100.0f);
    else if (t == typeCrossover && p >= 6 && p <= 9)
        setParameter ({ b, p, cmdSetNormalised, (x + 50.0f) / 100.0f }, false, &undoManager);
    else if ((t == typeGlobal && p == 1334) || (t == typePitch && p >= 4 && p <= 7) || (t == typeEqMatch && p >= 21)
             || (t == typeFootController && p >= 1944 && p <= 2231))
        runTypedSpecialControl (control, t, p); // actions of the special controls, not sets
    else if (isCabinetPickerField (t, p))
        // The number typed into a cabinet's picker field is the cabinet its
        // slot uses: the slot's number parameter takes it.
        setParameter ({ b, (juce::uint16) (p - 0xFF00 + cabinetNumberParameter1), cmdSetValue, (float) control->getValue() },
                      false, &undoManager);
    else if (! isEditorSideParameter (t, p))
        setParameterFromDisplayValue (b, p, x);
}

// Undoes the scaling applied for display, so the unit gets the typed number in the form it stores.
// Without a definition the number goes out as typed.
void EffectEditorContent::setParameterFromDisplayValue (juce::uint16 b, juce::uint16 p, float x)
{
    int command = cmdSetValue;
    float value = x;
    auto definition = services.comm.effectManager != nullptr ? services.comm.effectManager->findParameterDefinition (b, p)
                                                             : nullptr;
    if (definition != nullptr)
    {
        // A decibel entry becomes a gain only below firmware 12: -20 gives 10^-1 = 0.1. From 12 on
        // that kind falls through to the display scale like the rest.
        const int kind = definition->getKind();
        if (kind == displayKindTenths)
        {
            // The display runs from 0 to 10, so 7.5 is sent as 0.75, and a typed 12 is held at 1.
            command = cmdSetNormalised;
            value = juce::jlimit (0.0f, 1.0f, x / 10.0f);
        }
        else if (kind == displayKindDecibel && firmwareMajor() < 12)
            value = std::pow (10.0f, x / 20.0f); // older firmware takes levels as a gain factor
        else
        {
            // With a display scale of 100, a typed 50 is sent as 0.5. A scale of 0 would divide by
            // zero, so the number is then left as it is.
            const auto scale = definition->getValues().displayScale;
            if (scale != 0.0f)
                value = x / scale;
        }
    }
    setParameter ({ b, p, command, value }, false, &undoManager);
}

//==============================================================================
// Values in.

void EffectEditorContent::collectControls (juce::uint16 b, juce::uint16 p, juce::Array<VYXEffectParam*>& out) const
{
    // Adds the control if its main parameter matches. If only its secondary parameter does, the
    // secondary control is added in its place, as that is the one showing the value. One call adds
    // at most one entry.
    auto consider = [&] (VYXEffectParam* control) {
        if (control == nullptr)
            return;
        const auto cb = control->getBlockId() == 0 ? shownBlock : control->getBlockId();
        if (cb != b)
            return;
        if (control->getParameterId() == p)
            out.add (control);
        else if (control->getSecondaryParameterId() == p && control->getSecondaryParameterId() != noParameter)
            if (auto* secondary = control->getSecondaryControl())
                out.add (secondary);
    };
    for (auto* control : pageControls)
        consider (control);
    // The header's type list lives outside pageControls and takes part only while it is bound to a
    // parameter.
    if (dropdownType != nullptr && dropdownType->getParameterId() != noParameter)
        consider (dropdownType.get());
    for (auto* holder : hiddenHolders)
        consider (holder);
    forEachRemoteControl (consider);
}

// Puts one received value into the controls bound to it. Passing a control in only skips the
// search, so the value goes to that control without its ids being compared.
void EffectEditorContent::updateControls (VYXEffectParam* only, const ParamValue& v)
{
    juce::Array<VYXEffectParam*> targets;
    if (only != nullptr)
        targets.add (only);
    else
        collectControls (v.blockId, v.parameterId, targets);

    for (auto* control : targets)
    {
        // Clearing the tracker marks the read as answered. sendDueReads then drops the control
        // from the reads in flight and can send the next one.
        control->getRequestTracker (0).clear();
        control->setUnits (unitsCodeOfText (v.displayText));
        // The position is the value on a scale of 0 to 127: 0.25 gives 31.75, rounded to 32, and
        // anything above 1 stays at 127.
        const auto position = (juce::uint16) juce::jlimit (0, 127, juce::roundToInt (v.normalisedValue * 127.0f));

        // The first matching class takes the value; a control of no listed class gets the integer,
        // the position and the text together. The painted and drawable buttons are set without
        // notification, so that a value from the unit is not taken for a click and sent back.
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
            knob->setValue (v.normalisedValue, v.displayText);
        else if (auto* slider = dynamic_cast<VYXSliderComponent*> (control))
            slider->setValue (v.normalisedValue, v.displayText);
        else if (auto* bar = dynamic_cast<VYXSliderBar*> (control))
            bar->setValue (juce::jlimit (0.0f, 1.0f, v.normalisedValue), v.displayText);
        else if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
            dropDown->selectValue (v.intValue, false);
        else if (auto* meter = dynamic_cast<QvMeterCtrl*> (control))
            meter->setMeterValue (v.normalisedValue, {});
        else if (auto* readout = dynamic_cast<TolmFxReadout*> (control))
            readout->setDisplayText (v.displayText);
        else if (auto* painted = dynamic_cast<VYXPaintedButton*> (control))
            painted->setToggleState (v.normalisedValue != 0.0f, juce::dontSendNotification);
        else if (auto* drawable = dynamic_cast<VYXDrawableButton*> (control))
            drawable->setToggleState (v.intValue != 0, juce::dontSendNotification);
        else
            control->showValue ((juce::uint16) v.intValue, position, v.displayText);

        if (valueBubble != nullptr && valueBubble->getShownParameter() == v.parameterId)
            valueBubble->setValueText (v.displayText);
        controlValueReceived (control, v);
        applyControlVisibility (control);
    }
}

//==============================================================================
// The value poll.

void EffectEditorContent::pollParameters()
{
    // One pass of the poll. With change counting on, it mostly fills readsDue, which sendDueReads
    // empties one read at a time; with counting off, it sends the requests itself and the trackers
    // limit how often.
    const auto B = shownBlock;
    if (B == 0)
        return;
    auto& counters = getWatchedBlocks();
    const bool counting = counters.isSetCountingOn();

    // The change counts are asked for before the values: a count then never
    // covers a change that a read queued before it has missed.
    pollWatchedBlocks();

    if (dropdownType != nullptr && dropdownType->getParameterId() != noParameter
        && counters.shouldRequestParam (dropdownType.get()))
    {
        // The last member asks for the text form, so the type list is read with
        // requestParameterText on either path.
        if (counting && ! dropdownType->isModifierEnabled())
            readsDue.addIfNotAlreadyThere ({ dropdownType.get(), B, true });
        else
        {
            requestParameterText (B, dropdownType->getParameterId());
            dropdownType->getRequestTracker (0).set();
        }
    }

    // The block values are sent by sendDueReads, which keeps their long reply
    // out of the way of the user's sets.
    if (channelCountOfType (shownType) > 1 && ! blockValuesDue
        && (counters.shouldRequest ((juce::int16) B, &blockValuesRequest)
            || (channelLabelsUnread && ! blockValuesRequest.isSet())))
        blockValuesDue = true;

    // With counting on, a changed block's controls are read through the due
    // list (sendDueReads); a control whose modifier drives it is read on
    // every poll.
    auto gate = [&] (VYXEffectParam* control, juce::uint16 b, bool holder) {
        // Tells the caller whether to send the read now. It also has a side effect: with counting
        // on it may queue the control in readsDue.
        auto& tracker = control->getRequestTracker (0);
        if (control->isModifierEnabled())
            return true;
        if (counting)
        {
            if (counters.hasUnacknowledgedSets ((juce::int16) b))
                readsDue.addIfNotAlreadyThere ({ control, b, holder });
            // False even when the control was just queued: sendDueReads will send that read, and
            // sending it here as well would ask twice.
            return false;
        }
        // Without counting, a control is read again once its last read was answered or timed out.
        return isRequestDue (tracker);
    };

    for (auto* holder : hiddenHolders)
    {
        // Holders are read as text, which also bypasses the per-type choices in
        // requestControlValue.
        const auto b = holder->getBlockId() != 0 ? holder->getBlockId() : B;
        if (holder->getParameterId() != noParameter && gate (holder, b, true))
            requestControlValue (holder, b, true);
    }

    // Taken before this pass asks for anything: the reads it sends go out
    // ahead of the strings it asks for, so only reads already out hold them.
    juce::Array<juce::uint16> readsOut;
    // Only blocks that have a control with dynamic strings are looked at, and each is listed once
    // however many such controls it has.
    for (auto* control : polledControls())
        if (control->getDynamicParamInfo())
            if (const auto b = control->getBlockId() != 0 ? control->getBlockId() : B;
                ! readsOut.contains (b) && areValueReadsOutstanding (b))
                readsOut.add (b);

    for (auto* control : polledControls())
    {
        const auto b = control->getBlockId() != 0 ? control->getBlockId() : B;
        const auto p = control->getParameterId();

        if (p != noParameter && gate (control, b, false))
            requestControlValue (control, b, false);

        // The strings are asked for once, and again after a value of the block
        // moved: once the block's value reads are in, so a value of the same
        // change read after them does not make them stale again.
        if (control->getDynamicParamInfo() && p != noParameter && ! areValueStringsCurrent (control)
            && isRequestDue (control->getRequestTracker (2)) && ! readsOut.contains (b))
        {
            // Strings use tracker 2 while values use tracker 0, so an open request of one kind
            // does not hold up the other.
            requestParameterDefinition (b, p);
            control->getRequestTracker (2).set();
        }

        if (auto* secondary = control->getSecondaryControl())
            if (control->getSecondaryParameterId() != noParameter && counters.shouldRequestParam (secondary))
            {
                // The secondary control keeps its own tracker, so its read does not depend on
                // whether the main one is still out.
                requestParameterValue (b, control->getSecondaryParameterId());
                secondary->getRequestTracker (0).set();
            }
    }

    // This has to come last: the gate above queues reads for blocks with unacknowledged sets, and
    // acknowledging earlier would hide the change and leave the controls showing old values.
    counters.acknowledgeAll();
}

// Tells whether a value of the block is still to come, either queued in readsDue or already asked
// for. pollParameters holds back the block's string requests while this is true.
bool EffectEditorContent::areValueReadsOutstanding (juce::uint16 blockId)
{
    for (const auto& due : readsDue)
        if (due.blockId == blockId)
            return true;
    // A control its modifier drives is read on every poll: it never waits.
    for (auto* control : pageControls)
        if (control != nullptr && ! control->isModifierEnabled() && control->getParameterId() != noParameter
            && (control->getBlockId() != 0 ? control->getBlockId() : shownBlock) == blockId
            && control->getRequestTracker (0).isSet())
            return true;
    return false;
}

// Sends the one read that suits the control and marks it as out. False means nothing was sent, on
// which sendDueReads goes on to its next entry.
bool EffectEditorContent::requestControlValue (VYXEffectParam* control, juce::uint16 b, bool withText)
{
    const auto p = control->getParameterId();
    if (p == noParameter)
        return false;
    int request = cmdGetText;
    if (! withText)
    {
        const int t = typeOfPolledBlock (b);
        // A list needs the number to select its entry. Once a modifier drives it, it is read as
        // text like the other controls.
        const bool listControl = control->getParameterKind() == displayKindList
                                 && dynamic_cast<VYXPaintedDropDown*> (control) != nullptr
                                 && ! control->isModifierEnabled();
        request = listControl ? cmdGetInteger : cmdGetText;
        bool none = false;
        // The limits mark ids for which no read is sent: a cab parameter 106 gets none, 105 does.
        // Other cases overrule the list test: global parameter 134 is read as an integer and 902
        // as text, while amp parameter 130 is text even on a list.
        switch (t)
        {
            case typeCab: none = p >= 106; break;
            case typeIrPlayer: none = p >= 20; break;
            case typeControllers: none = p >= 130; break;
            case typeEqMatch: none = p >= 21; break;
            case typeFootController: none = p >= 6509; break;
            case typeModifier: if (p == 0) request = cmdGetInteger; break;
            case typeGlobal:
                request = (p == 96 || (p >= 134 && p <= 901) || (p >= 1286 && p <= 1317)) ? cmdGetInteger : cmdGetText;
                break;
            case typeMidiBlock: none = p >= 257; request = cmdGetInteger; break;
            case typeAmp: if (p == 130) request = cmdGetText; break;
            default: break;
        }
        if (none)
            return false;
    }
    if (request == cmdGetInteger)
        requestParameterValue (b, p);
    else
        requestParameterText (b, p);
    // Set only once a request has gone out. sendDueReads keeps a read in flight for as long as
    // this tracker is set, and a mark without a request would hold the queue until the time-out.
    control->getRequestTracker (0).set();
    return true;
}

// The time kept here is what sendDueReads measures its pause from.
void EffectEditorContent::noteUserChange()
{
    changeSent = true;
    lastUserChange = platform::getMillisecondCounter();
}

// Sends at most one request per call, and only when no earlier read is in flight, so a set by the
// user waits behind one short reply at most. Entries stay queued whenever one of the checks below
// returns early.
void EffectEditorContent::sendDueReads()
{
    // A read stays in flight until its value arrives or its tracker gives up.
    readsInFlight.removeIf ([] (VYXEffectParam* c) { return ! c->getRequestTracker (0).isSet(); });
    // Block values still due count as work even when no control read is queued.
    if ((readsDue.isEmpty() && ! blockValuesDue) || shownBlock == 0 || ! readsInFlight.isEmpty())
        return;
    if (host != nullptr && host->isEditorCovered())
        return;
    // A user's set waiting for its slot leaves after the reply in flight; a
    // read queued now would go before it. While the user keeps changing
    // values (a drag), the re-reads wait for a pause of one value period.
    if (getPendingChange (0).blockId != 0 || getPendingChange (1).blockId != 0 || getSlotInFlight (0) != nullptr
        || getSlotInFlight (1) != nullptr)
        return;
    // The refresh setting is held to 1..3 and gives a pause of 100 to 300 ms; a setting of 2 means
    // 200 ms. Without settings the shortest pause applies.
    const int r = juce::jlimit (1, 3, services.settings != nullptr ? services.settings->globalRefreshRate : 1);
    // A time of 0 stands for no user change yet. The unsigned subtraction still gives the right
    // span when the millisecond counter wraps round.
    if (lastUserChange != 0 && platform::getMillisecondCounter() - lastUserChange < (juce::uint32) r * 100)
        return;
    // With 50 or more messages already waiting, the re-reads stay queued instead of adding to the
    // backlog.
    if (services.comm.midi != nullptr && services.comm.midi->getQueueLength() >= 50)
        return;
    // Entries for which no read exists are dropped along the way, and the loop ends with the first
    // one actually sent.
    while (! readsDue.isEmpty())
    {
        const auto due = readsDue.removeAndReturn (0);
        if (requestControlValue (due.control, due.blockId, due.withText))
        {
            readsInFlight.add (due.control);
            return;
        }
    }
    if (blockValuesDue)
    {
        // Reached only when no control read was sent, so the long reply comes last. The tracker is
        // set together with clearing the flag, so that pollParameters sees the request as out and
        // does not ask for unread channel labels again.
        blockValuesDue = false;
        blockValuesRequest.set();
        requestBlockValues (shownBlock);
    }
}

// The two lists hold plain pointers to controls, so they must be emptied before the controls they
// name are destroyed.
void EffectEditorContent::forgetDueReads()
{
    readsDue.clearQuick();
    readsInFlight.clearQuick();
    blockValuesDue = false;
}

void EffectEditorContent::onWatchedBlock (juce::uint16 block, juce::int32 value)
{
    // Only the first count after resetPollState is treated specially; later ones find the block no
    // longer listed and keep their meaning as changes.
    if (! countsAwaited.contains (block))
        return;
    countsAwaited.removeFirstMatchingValue (block);
    // The block's values were asked for after this count was taken (or will
    // be, while it still reads unacknowledged): it is where they stand. A
    // count of 0 says the unit started counting afresh and is left to read.
    auto* counter = getWatchedBlocks().find ((juce::int16) block);
    // Bringing ackCount up to setCount makes the block look unchanged: with 37 and 36 it becomes
    // 37, and the next poll queues no second read of values already asked for. An ackCount of -1
    // is left alone, so the block is still read.
    if (counter != nullptr && value != 0 && counter->ackCount != -1)
        counter->ackCount = counter->setCount;
}

// Starts the poll afresh for the controls now on the page. It has to run after pageControls, the
// type list and the hidden holders are in place, since the watched blocks are gathered from them.
void EffectEditorContent::resetPollState()
{
    cycleStart.fill (0);
    blockValuesRequest.clear();
    channelLabels.clear();
    channelLabelsUnread = false;
    changeSent = false;
    tenTapCount = 0;

    auto& counters = getWatchedBlocks();
    // Emptied before the blocks are added again, so that blocks of an earlier page are no longer
    // watched.
    counters.clear();
    countsAwaited.clearQuick();
    forgetDueReads();
    // Without counting no block needs watching: the poll then goes by the request trackers alone.
    if (! counters.isSetCountingOn())
        return;
    auto add = [&] (VYXEffectParam* control) {
        if (control == nullptr)
            return;
        const auto b = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
        if (b != 0)
        {
            // Each watched block is also noted as awaiting its first count, which onWatchedBlock
            // handles apart from later ones.
            counters.add ((juce::int16) b);
            countsAwaited.addIfNotAlreadyThere (b);
        }
    };
    for (auto* control : pageControls)
        add (control);
    if (dropdownType != nullptr && dropdownType->getParameterId() != noParameter)
        add (dropdownType.get());
    for (auto* holder : hiddenHolders)
        add (holder);
}

//==============================================================================
// Graphs.

void EffectEditorContent::pollGraphs (bool clearPending)
{
    // Keeps one curve request and one parameter request open per enabled trace. A pending flag
    // blocks a repeat until it is cleared; clearPending drops the flags of the curves, not those
    // of the parameters.
    if (shownBlock == 0)
        return;
    for (auto* control : pageControls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control))
        {
            // A concatenated graph's traces share one curve number: it is
            // asked for once, for the first trace that is due.
            bool asked = false;
            for (int t = 0; t < QvGraphCtrl::traceCount; ++t)
            {
                if (! graph->isTraceEnabled (t))
                    continue;
                if (clearPending)
                    graph->setRequestPending (t, QvGraphCtrl::graphRequest, false);
                if (! graph->isRequestPending (t, QvGraphCtrl::graphRequest))
                {
                    // With three due traces on a concatenated graph, only the first sends a
                    // request, yet all three are marked pending. On other graphs each trace asks
                    // for its own number.
                    if (! asked || ! graph->isConcatenated())
                        requestGraphValue (shownBlock, (juce::uint16) t);
                    asked = true;
                    graph->setRequestPending (t, QvGraphCtrl::graphRequest, true);
                }
                // The trace's parameter has its own flag and is asked for per trace, on
                // concatenated graphs too.
                const int p = graph->getTraceParameter (t);
                if (p != noParameter && ! graph->isRequestPending (t, QvGraphCtrl::parameterRequest))
                {
                    requestParameterFloat (shownBlock, (juce::uint16) p);
                    graph->setRequestPending (t, QvGraphCtrl::parameterRequest, true);
                }
            }
        }
}

void EffectEditorContent::collectGraphControls (int trace, juce::Array<QvGraphCtrl*>& out) const
{
    // A trace number out of range adds nothing. Matches are appended, so whatever the caller
    // already has in the array stays.
    if (trace < 0 || trace >= QvGraphCtrl::traceCount)
        return;
    for (auto* control : pageControls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control); graph != nullptr && graph->isTraceEnabled (trace))
            out.add (graph);
}
