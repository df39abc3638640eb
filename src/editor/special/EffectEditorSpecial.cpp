// The page controls that do not stand for one parameter of the unit: the
// editor-side ids of the send and typed-value paths, the actions behind them
// (scene "Set All", Ten-Tap learning, test rows, switch presets, texts kept
// one character per parameter, list indices from typed numbers, the Velkor
// speaker position) and the cabinet picker's record. Part of EffectEditorContent.
#include "editor/EffectEditorContent.h"

#include "controls/PickerWindow.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/VelkorControl.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "editor/scale/GlobalScaleFile.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/Clock.h"
#include "widgets/VYXLabelComponent.h"

namespace
{
constexpr int cmdSetValue = 9, cmdReset = 15, cmdExecute = 16, cmdSetNormalised = 82, cmdWriteName = 0;
constexpr int typeGlobal = 1, typeControllers = 2, typeGraphicEq = 8, typeAmp = 10, typeCab = 11, typePitch = 23,
              typeTenTap = 38, typeEqMatch = 51, typeMidiBlock = 53, typeIrPlayer = 55, typeFootController = 56,
              typePresetFc = 57, typeType60 = 60;
constexpr juce::uint16 presetKpBlock = 200;
constexpr int tenTapFirstTime = 17, tenTapTimeCount = 10;
constexpr juce::uint8 nameCommitByte = 27;
// Written by controlValueReceived and read by lastDisplayTextOf; the text lives on the component
// itself and goes with it.
const juce::Identifier lastTextProperty ("tq5LastValueText");
} // namespace

//==============================================================================
// Helpers.

VYXEffectParam* EffectEditorContent::findPageControl (juce::uint16 b, juce::uint16 p) const
{
    // A control with block id 0 stands for the shown block, so it matches when b is shownBlock.
    // The first match in page order wins.
    for (auto* control : pageControls)
        if ((control->getBlockId() == 0 ? shownBlock : control->getBlockId()) == b && control->getParameterId() == p)
            return control;
    return nullptr;
}

QvGraphCtrl* EffectEditorContent::findFirstActiveGraph() const
{
    // Graphs whose trace 0 is off are passed over; a page without an active graph gives null.
    for (auto* control : pageControls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control); graph != nullptr && graph->isTraceEnabled (0))
            return graph;
    return nullptr;
}

// Looks up the value under the block's current channel, or channel 0 without a device manager. Use
// out only when this returns true.
bool EffectEditorContent::cachedValueOf (juce::uint16 b, juce::uint16 p, ParamValue& out) const
{
    if (services.comm.effectManager == nullptr)
        return false;
    int channel = 0;
    if (services.deviceManager != nullptr)
        services.deviceManager->getBlockChannel (b, channel);
    return services.comm.effectManager->getParameterInfo (b, p, channel, out);
}

void EffectEditorContent::forgetWatchedBlock (juce::uint16 b)
{
    if (auto* counter = getWatchedBlocks().find ((juce::int16) b))
    {
        // Leaves the two counts unequal and empties the request, so nothing of the earlier watch
        // is carried on. A block that is not watched is left alone.
        counter->setCount = 0;
        counter->ackCount = -1;
        counter->request.clear();
    }
}

// Gives a secondary parameter that has no control of its own a label in hiddenHolders, so that
// something carries its block and parameter ids.
void EffectEditorContent::addSecondaryHolders()
{
    for (int i = 0; i < pageControls.size(); ++i)
    {
        auto* control = pageControls[i];
        const auto b = control->getBlockId() == 0 ? shownBlock : control->getBlockId();
        const auto s = control->getSecondaryParameterId();
        // The lookup keeps a parameter that already has a control from getting a second one.
        if (s == noParameter || control->getSecondaryControl() != nullptr || findControl (b, s) != nullptr)
            continue;
        auto* holder = hiddenHolders.add (new VYXLabelComponent());
        holder->setBlockId (b);
        holder->setParameterId (s);
    }

    // Pitch's note lists are named from its tonic: a page of notes without
    // the tonic still follows it, read before the notes are.
    constexpr int typePitch = 23;
    constexpr juce::uint16 pitchTonic = 107, firstPitchNote = 64;
    if (shownType == typePitch && findControl (shownBlock, firstPitchNote) != nullptr
        && findControl (shownBlock, pitchTonic) == nullptr)
    {
        auto* holder = hiddenHolders.add (new VYXLabelComponent());
        holder->setBlockId (shownBlock);
        holder->setParameterId (pitchTonic);
    }
}

PickerWindow* EffectEditorContent::getPickerWindow() const
{
    return host != nullptr ? host->getPickerWindow() : nullptr;
}

//==============================================================================
// The cabinet picker's record.

bool EffectEditorContent::getPickerCabinetId (int& id) const
{
    ParamValue bank, number;
    if (! cachedValueOf (cabinetPicker.blockId, cabinetPicker.bankParameter, bank)
        || ! cachedValueOf (cabinetPicker.blockId, cabinetPicker.numberParameter, number))
        return false;
    // Bank and number pack into one id with 1024 numbers to a bank: bank 2, number 5 gives 2053.
    // With either value uncached, id stays untouched.
    id = bank.intValue * 1024 + number.intValue;
    return true;
}

void EffectEditorContent::reopenCabinetPicker()
{
    if (! isPickerPending() || getPickerWindow() == nullptr)
        return;
    // Copied before the popups close, so the reopen does not depend on what closing does to the
    // record.
    const auto id = cabinetPicker.controlId;
    closeDropdownPopups (true, true, true); // keeps its pin and search
    openCabinetPicker (id);
}

void EffectEditorContent::reopenPickerAfterCabImport()
{
    // The picker shows the names as they are now, from a fresh start: the
    // imported cabinet is what the user looks for next.
    if (isPickerPending() && getPickerWindow() != nullptr)
    {
        const auto id = cabinetPicker.controlId;
        closeDropdownPopups (true, true, false);
        openCabinetPicker (id);
    }
    constexpr int typeCab = 11;
    // Refreshed only when a cabinet block is shown and the editor is not covered; without a host
    // it counts as uncovered.
    if (shownBlock != 0 && shownType == typeCab && (host == nullptr || ! host->isEditorCovered()))
        requestBlockRefresh (shownBlock);
}

juce::String EffectEditorContent::lastDisplayTextOf (VYXEffectParam* control)
{
    auto* component = dynamic_cast<juce::Component*> (control);
    return component != nullptr ? component->getProperties()[lastTextProperty].toString() : juce::String();
}

void EffectEditorContent::controlValueReceived (VYXEffectParam* control, const ParamValue& v)
{
    // The display text as the unit sent it, for the scale export.
    if (auto* component = dynamic_cast<juce::Component*> (control))
        component->getProperties().set (lastTextProperty, v.displayText);

    if (! isPickerPending() || v.blockId != cabinetPicker.blockId
        || (v.parameterId != cabinetPicker.bankParameter && v.parameterId != cabinetPicker.numberParameter))
        return;
    auto* picker = getPickerWindow();
    int id = 0;
    if (picker == nullptr || ! getPickerCabinetId (id))
        return;
    // The id is built from the cache rather than from v, because a reply carries only one of its
    // two halves; nothing is set until both are cached.
    picker->setCurrentValue (id);
}

//==============================================================================
// Dispatch from the send and typed-value paths.

void EffectEditorContent::runSpecialControl (VYXEffectParam* control, int t, juce::uint16 p)
{
    switch (t)
    {
        case typeAmp: onAmpSpecialControl (control); break;
        case typeCab: onCabSpecialControl (control); break;
        case typeGraphicEq: onGraphicEqSpecialControl (control); break;
        case typeType60: onType60SpecialControl (control); break;
        case typeIrPlayer: openCabinetPicker (p); break;
        // 0xFFF0 resets the times; any other id of this block type counts as a tap.
        case typeTenTap: learnTenTapTimes (p == 0xFFF0); break;
        case typeControllers: setSceneValuesToAll (p); break;
        case typePresetFc: setPresetSceneSwitches (p); break;
        case typeEqMatch: onEqMatchSpecialControl (control); break;
        case typeMidiBlock: sendMidiBlockTestRow (p); break;
        case typeGlobal: handleGlobalScaleControl (control, p); break;
        default: break;
    }
}

// Block type and id range together decide the action: id 1950 on a foot controller block, for
// example, goes to writeTextParameters. Ids outside the ranges do nothing here.
void EffectEditorContent::runTypedSpecialControl (VYXEffectParam* control, int t, juce::uint16 p)
{
    if (t == typeGlobal && p == globalDeviceNameParameter)
        writeDeviceName (control);
    else if (t == typePitch && p >= 4 && p <= 7)
        setListIndexFromNumber (control);
    else if (t == typeEqMatch && p >= 21)
        onEqMatchSpecialControl (control);
    else if (t == typeFootController && p >= 1944 && p <= 2231)
        writeTextParameters (control);
}

//==============================================================================
// The actions.

void EffectEditorContent::setSceneValuesToAll (juce::uint16 p)
{
    if (p < 0xFFF0 || p > 0xFFF3)
        return;
    // Row n takes its value from id 0xFFF4 + n and fills eight parameters from 72 + 8 * n. For
    // 0xFFF1, n is 1, the value comes from 0xFFF5 and ids 80 to 87 are set.
    const int n = p - 0xFFF0;
    ParamValue cached;
    const float value = cachedValueOf (shownBlock, (juce::uint16) (0xFFF4 + n), cached) ? cached.normalisedValue : 0.0f;
    for (int k = 0; k < 8; ++k)
        setParameter ({ shownBlock, (juce::uint16) (72 + 8 * n + k), cmdSetValue, value }, false, nullptr);
}

// Turns successive taps into the intervals between them. Each tap sends all ten times again, the
// known intervals first and then 0 for the rest, so values of an earlier sequence do not linger.
void EffectEditorContent::learnTenTapTimes (bool reset)
{
    const auto t = platform::getMillisecondCounter();
    auto send = [this] (int k, float seconds) {
        setParameter ({ shownBlock, (juce::uint16) (tenTapFirstTime + k), cmdSetValue, seconds }, false, nullptr);
    };
    if (reset)
    {
        tenTapCount = 0;
        for (int k = 0; k < tenTapTimeCount; ++k)
            send (k, 0.0f);
        return;
    }
    // A pause of more than ten seconds since the first tap, or a twelfth
    // tap, starts a new sequence. The clock may wrap: the difference is
    // taken modulo 2^32.
    if (tenTapCount > 10 || (tenTapCount > 0 && (float) (t - tenTapStamps[0]) * 0.001f > 10.0f))
        tenTapCount = 0;
    // c is this tap's index. Taps at 1000, 1500 and 2100 ms give c = 2 on the third, which sends
    // 0.5 and 0.6 seconds and then eight zeros.
    const int c = tenTapCount;
    // After the test above c is 10 at most, so tenTapStamps needs eleven entries.
    tenTapStamps[(size_t) c] = t;
    for (int k = 1; k <= c; ++k)
        send (k - 1, juce::jlimit (0.0f, 10.0f, (float) (tenTapStamps[(size_t) k] - tenTapStamps[(size_t) k - 1]) * 0.001f));
    for (int k = c + 1; k <= tenTapTimeCount; ++k)
        send (k - 1, 0.0f);
    tenTapCount = c + 1;
}

void EffectEditorContent::sendMidiBlockTestRow (juce::uint16 p)
{
    if (p < 258 || p > 265)
        return;
    // The row number is the offset from 258, so id 260 executes parameter 256 with value 2.
    setParameter ({ shownBlock, 256, cmdExecute, (float) (p - 258) }, false, nullptr);
}

void EffectEditorContent::setPresetSceneSwitches (juce::uint16 p)
{
    if (p < 0xFFF0 || p > 0xFFF2)
        return;
    // 0xFFF0 resets, 0xFFF1 sets 0 and 0xFFF2 sets 1, in each case for the 48 parameters from 1285
    // to 1332 of presetKpBlock rather than of the shown block.
    const int command = p == 0xFFF0 ? cmdReset : cmdSetValue;
    const float value = p == 0xFFF2 ? 1.0f : 0.0f;
    for (int parameter = 1285; parameter <= 1332; ++parameter)
        setParameter ({ presetKpBlock, (juce::uint16) parameter, command, value }, false, nullptr);
}

std::array<float, 32> EffectEditorContent::textParameterCodes (const juce::String& text)
{
    std::array<float, 32> codes {};
    const auto trimmed = text.trim();
    // Longer text is cut at 32 characters, and unused places stay 0. The text "Hé" gives 72, 63
    // and then thirty zeros.
    const int n = juce::jmin (trimmed.length(), (int) codes.size());
    for (int i = 0; i < n; ++i)
    {
        // The unit shows printable ASCII only; anything else would arrive as
        // a code it cannot draw (or one past its character table).
        const auto c = trimmed[i];
        codes[(size_t) i] = (float) (c >= 0x20 && c < 0x7F ? (int) c : (int) '?');
    }
    return codes;
}

void EffectEditorContent::writeTextParameters (VYXEffectParam* control)
{
    if (dynamic_cast<QvReadoutCtrl*> (control) == nullptr)
        return;
    const auto codes = textParameterCodes (control->getReadoutText());
    const auto first = control->getParameterId();
    // All 32 codes go out to consecutive ids, so a shorter text also overwrites the tail of a
    // longer one.
    for (int i = 0; i < (int) codes.size(); ++i)
        setParameter ({ shownBlock, (juce::uint16) (first + i), cmdSetValue, codes[(size_t) i] }, false, nullptr);
}

void EffectEditorContent::writeDeviceName (VYXEffectParam* control)
{
    if (dynamic_cast<QvReadoutCtrl*> (control) == nullptr)
        return;
    // The characters are set before the name commands for the same 32 ids, and the commit byte is
    // sent last.
    writeTextParameters (control);
    const auto first = control->getParameterId();
    for (int i = 0; i < 32; ++i)
        setParameter ({ shownBlock, (juce::uint16) (first + i), cmdWriteName, 0.0f }, false, nullptr);
    forgetWatchedBlock (shownBlock);
    if (services.deviceManager != nullptr)
        services.deviceManager->queueQueryDeviceName();
    sendModeByte (nameCommitByte); // with the transport's 3,000 ms time-out
}

// Finds the entry whose leading number equals v. For "10 Hz", "20 Hz", "50 Hz": 20 gives index 1,
// 60 lies past the last entry and gives 2, while 30 matches nothing and gives 0. An empty list
// also gives 0.
int EffectEditorContent::listIndexOfNumber (const juce::StringArray& strings, int v)
{
    for (int i = 0; i < strings.size(); ++i)
        if (globalscale::leadingInteger (strings[i]) == v)
            return i;
    if (! strings.isEmpty() && v > globalscale::leadingInteger (strings[strings.size() - 1]))
        return strings.size() - 1;
    return 0;
}

void EffectEditorContent::setListIndexFromNumber (VYXEffectParam* control)
{
    if (control == nullptr)
        return;
    const float x = control->getFloatValue();
    // 2147483520 is the largest float below 2^31; a plain cast of a larger value, an infinity or a
    // NaN to int would be undefined.
    const int v = std::isfinite (x) ? (int) juce::jlimit (-2147483520.0f, 2147483520.0f, x) : 0;
    const auto p = control->getParameterId();
    int index = 0;
    if (services.comm.effectManager != nullptr)
        if (auto definition = services.comm.effectManager->findParameterDefinition (shownBlock, p))
            index = listIndexOfNumber (definition->getValueStrings(), v);
    // The undo manager is passed here, unlike in the other setParameter calls of these actions.
    setParameter ({ shownBlock, p, cmdSetValue, (float) index }, false, &getUndoManager());
}

// Sends the control's two coordinates as its primary and secondary parameters, in slots 0 and 1,
// or resets both. A coordinate without a parameter is skipped, and block id 0 means the shown
// block.
void EffectEditorContent::sendVelkorPosition (VYXEffectParam* control, bool reset)
{
    auto* velkor = dynamic_cast<VelkorControl*> (control);
    if (velkor == nullptr)
        return;
    const auto b = velkor->getBlockId() != 0 ? velkor->getBlockId() : shownBlock;
    const auto x = velkor->getParameterId(), y = velkor->getSecondaryParameterId();
    if (x != noParameter)
        setParameterInSlot (reset ? ParamChange { b, x, cmdReset, 0.0f }
                                  : ParamChange { b, x, cmdSetNormalised, velkor->getMicPosition (false) }, 0);
    if (y != noParameter)
        setParameterInSlot (reset ? ParamChange { b, y, cmdReset, 0.0f }
                                  : ParamChange { b, y, cmdSetNormalised, velkor->getMicPosition (true) }, 1);
}
