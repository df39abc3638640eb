// The receiving side of the effect editor (value replies and their fix-ups,
// captions, typed names, enabling) and its per-tick poll, change messages,
// channel buttons and value bubble.
#include "editor/EffectEditorContent.h"

#include "settings/TrevGlobalConfiguration.h"
#include "controls/ParamValueBubble.h"
#include "controls/PickerWindow.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvReadoutCtrl.h"
#include "controls/TrevControlManager.h"
#include "controls/VelkorControl.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXRotaryKnob.h"
#include "model/vocabulary/CommandId.h"

#include <cmath>
#include <cstring>

namespace
{
// Effect type numbers that shownType and effectTypeOfBlock() are compared with below. Each one
// picks out a type whose replies, choice lists or channel labels need a step of their own.
constexpr int typePitch = 23, typeMultiDelay = 14, typePlexDelay = 15, typeCab = 11, typeLooper = 50;
// Parameter numbers that handleBlockValues() uses for the channel labels of the two delay types,
// in place of what typeParamOfBlock() would give.
constexpr int multiDelayPresets = 114, plexDelayPresets = 90;
// Both ends belong to the range. Blocks inside it get no channel labels.
constexpr juce::uint16 firstShuntBlock = 1024, lastShuntBlock = 1087;
// The tonic and the seven notes from 64 to 70 depend on each other: a new text for one of them
// rebuilds all seven note lists. handleParameterText() tests the same note numbers as literals, so
// a change here has to be made there too.
constexpr int pitchTonic = 107, firstPitchNote = 64, lastPitchNote = 70;
// This pair is rebuilt together in refreshChoiceLists(). handleParameterText() holds the same two
// numbers as literals.
constexpr int multiDelayFeedbackSend = 59, multiDelayFeedbackReturn = 60;
constexpr int typeNamPlayer = 60;
/** The block whose model list names the NAM models of every player. */
constexpr juce::uint16 namModelNamesBlock = 206;
/** Set on a control whose value strings and range are current. */
const juce::Identifier stringsCurrentProperty ("tq5ValueStringsCurrent");
// Queue length at which optional reads are held back. The tests use "less than", so a queue of 49
// still lets a read through and one of 50 does not.
constexpr int queueGate = 50;

// The position in this table is the value noteIndexOfText() returns, so the order must stay: "C"
// is 0, "F#" is 6, "B" is 11.
const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

/** Events that start an operation: the editor is switched off until it ends. */
bool isStartEvent (int e)
{
    // Each code has its finish in isFinishEvent() as the next number, such as 3 and 4 or 25 and
    // 26. A start added here without its finish would leave the editor switched off, because
    // changeListenerCallback() switches it on again only for a finish event.
    static const int codes[] = { 3, 7, 9, 11, 13, 19, 21, 31, 33, 35, 37, 39, 41, 43, 45, 47, 49, 57, 59, 61, 65, 71, 75, 81, 85, 87, 115, 15, 25, 27, 29 };
    for (auto c : codes)
        if (c == e)
            return true;
    return false;
}

// Events after which the editor is switched on again. These codes are all even and the start codes
// all odd, so no event is both. 74 stands here without a start of its own. Events such as 24 and
// 68 are in neither list and leave the enabled state alone.
bool isFinishEvent (int e)
{
    static const int codes[] = { 4, 8, 10, 12, 14, 16, 20, 22, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 58, 60, 62, 66, 72, 74, 76, 82, 86, 88, 116 };
    for (auto c : codes)
        if (c == e)
            return true;
    return false;
}

// Gives an empty caption when the name is empty or its first character is outside printable ASCII
// (32 to 126). Only that first character is tested. The name is cut to 32 characters before it is
// trimmed, so leading spaces count towards the 32.
juce::String captionOf (const juce::String& name)
{
    return name.isNotEmpty() && name[0] >= 32 && name[0] < 127 ? name.substring (0, 32).trim() : juce::String();
}
} // namespace

//==============================================================================
// Fix-ups.

int EffectEditorContent::noteIndexOfText (const juce::String& text)
{
    // The comparison is exact, including case and the sharp sign: "F#" gives 6, while "f#", "Gb"
    // or a padded text gives -1.
    for (int i = 0; i < 12; ++i)
        if (text == noteNames[i])
            return i;
    return -1;
}

// Turns a text that starts with a number counted from 1 into an index counted from 0: "12 Name"
// gives 11. A text without a leading number gives -1, and so does "0", so callers can't tell these
// two apart. A sign is accepted: "-3" gives -4.
int EffectEditorContent::leadingNumberMinusOne (const juce::String& text)
{
    auto s = text.trimStart();
    bool negative = false;
    if (s.startsWithChar ('-') || s.startsWithChar ('+'))
    {
        negative = s[0] == '-';
        s = s.substring (1);
    }
    if (s.isEmpty() || ! juce::CharacterFunctions::isDigit (s[0]))
        return -1;
    long long n = 0;
    // The limit is tested before each digit is added, so at most nine digits are taken from a
    // number without leading zeros. The largest result, 999999999, still fits the int returned
    // below.
    for (int i = 0; i < s.length() && juce::CharacterFunctions::isDigit (s[i]) && n < 100000000; ++i)
        n = n * 10 + (s[i] - '0');
    return (int) (negative ? -n : n) - 1;
}

// Band settings 0, 1 and 2 give 32, 64 and 128 points. Setting 1 with 50 values available gives
// 50, setting 7 is treated as 2, and a negative count of available values gives 0.
int EffectEditorContent::rtaPointCount (int bands, int available)
{
    // The band setting comes from the unit: the shift is kept to the counts
    // the unit has (32, 64, 128) and never reaches past the reply's values.
    return juce::jmin (32 << juce::jlimit (0, 2, bands), juce::jmax (0, available));
}

// Maps a linear reading to a height from 0 to 1 over a scale of 120 dB, from -110 to +10. A
// reading of 1.0 is 0 dB and lands at 110 / 120, about 0.917; 0.001 is -30 dB and lands at about
// 0.667. Infinity and NaN go to the bottom as well.
float EffectEditorContent::rtaPosition (float v)
{
    // log10 is defined for positive values only; silence and negative
    // readings are drawn at the bottom of the scale.
    const float db = v > 0.0f && std::isfinite (v) ? 10.0f * std::log10 (v) : -110.0f;
    // The limits are applied in dB before scaling, and the factor is 1 / 120, so the result stays
    // within the 0 to 1 scale.
    return (juce::jlimit (-110.0f, 10.0f, db) + 110.0f) * 0.008333334f;
}

//==============================================================================
// Replies.

void EffectEditorContent::handleParameterText (const ParamValue& reply)
{
    // A copy is taken because the fix-ups below rewrite its integer value; the cache and the
    // controls then both get the corrected copy.
    ParamValue v = reply;
    int channel = 0;
    if (services.deviceManager != nullptr)
        services.deviceManager->getBlockChannel (v.blockId, channel);

    ParamValue cached;
    // The old entry has to be read before storeParameterValue() replaces it further down,
    // otherwise no change could be seen. A value that was not cached yet counts as a changed text,
    // but does not mark any strings as stale.
    const bool wasCached = services.comm.effectManager != nullptr
                           && services.comm.effectManager->getParameterInfo (v.blockId, v.parameterId, channel, cached);
    const bool textChanged = ! wasCached || cached.displayText != v.displayText;
    auto differsFromCache = [textChanged] { return textChanged; };
    // A value of the block moved (an integer reply carries no text): the
    // strings and ranges that follow its values are to be asked for again.
    if (wasCached && (cached.displayText != v.displayText || cached.intValue != v.intValue))
        markValueStringsStale (v.blockId);

    bool changed = false;
    // Some values arrive as text or as a float and are turned into the integer that is cached and
    // shown. The tonic becomes a note index ("F#" is 6), cabinet parameters 4 to 7 lose their
    // leading number's offset ("3 Name" is 2), and four looper parameters take the float cut to a
    // whole number. For the pitch notes and the delay's send and return only a change is recorded,
    // so that their lists are rebuilt below.
    if (shownType == typePitch)
    {
        if (v.parameterId == pitchTonic)
            v.intValue = noteIndexOfText (v.displayText);
        if ((v.parameterId >= 64 && v.parameterId <= 70) || v.parameterId == pitchTonic)
            changed = differsFromCache();
    }
    else if (shownType == typeMultiDelay && (v.parameterId == 59 || v.parameterId == 60))
        changed = differsFromCache();
    else if (shownType == typeCab && v.parameterId >= 4 && v.parameterId <= 7)
        v.intValue = leadingNumberMinusOne (v.displayText);
    else if (shownType == typeLooper && (v.parameterId == 8 || v.parameterId == 9 || v.parameterId == 11 || v.parameterId == 12))
        v.intValue = (int) v.normalisedValue;

    // Stored before the controls and lists are refreshed, so that code reading the cache from
    // there on finds the new value.
    if (services.comm.effectManager != nullptr)
        services.comm.effectManager->storeParameterValue (channel, v);

    updateControls (nullptr, v);

    if (v.parameterId == typeParameterId || v.parameterId == variantParameterId)
        applyLayoutVariant();
    // Kept to real changes of text, since rebuilding a list also closes its open popup.
    if (changed)
        refreshChoiceLists (v.parameterId);

    // After the user's change the page's graphs are asked for afresh.
    if (changeSent && services.comm.midi != nullptr && services.comm.midi->getQueueLength() < queueGate)
    {
        // The flag is dropped only when the queue had room. With a full queue it stays set, and a
        // later reply makes the request instead.
        changeSent = false;
        pollGraphs (true);
    }
}

// The mark lives in the component's property set, where a missing entry reads as false. A new
// control therefore starts as not current, and removing the entry is enough to make it stale. A
// binding that is not a component is never current.
bool EffectEditorContent::areValueStringsCurrent (VYXEffectParam* control)
{
    auto* component = dynamic_cast<juce::Component*> (control);
    return component != nullptr && (bool) component->getProperties()[stringsCurrentProperty];
}

// Only controls with dynamic parameter info are affected, since their strings and range follow
// other values of the block. The mark is removed from page controls and remote controls alike;
// onParameterDefinition() sets it again when a fresh definition arrives.
void EffectEditorContent::markValueStringsStale (juce::uint16 blockId)
{
    auto forget = [this, blockId] (VYXEffectParam* control) {
        if (control == nullptr || ! control->getDynamicParamInfo())
            return;
        // A control with block 0 belongs to whichever block is shown, so its real block has to be
        // worked out before comparing.
        const auto b = control->getBlockId() == 0 ? shownBlock : control->getBlockId();
        if (b == blockId)
            if (auto* component = dynamic_cast<juce::Component*> (control))
                component->getProperties().remove (stringsCurrentProperty);
    };
    for (auto* control : pageControls)
        forget (control);
    forEachRemoteControl (forget);
}

// Takes a fresh definition over into the control bound to it. The reply is ignored when no control
// has that block and parameter, for instance after the page was changed while the request was
// under way.
void EffectEditorContent::onParameterDefinition (juce::uint16 block, juce::uint16 parameter)
{
    auto* control = findControl (block, parameter);
    if (control == nullptr)
        return;
    if (auto definition = services.comm.effectManager != nullptr
                              ? services.comm.effectManager->findParameterDefinition (block, parameter)
                              : nullptr)
    {
        // In the units the control shows, as the control factory gives it its range.
        const auto values = definition->getValues();
        // The lists are rebuilt only when setValueRange() returns true. With a minimum of 0, a
        // maximum of 1 and a display scale of 100 the control is given 0 to 100.
        if (control->setValueRange (values.minimum * values.displayScale, values.maximum * values.displayScale))
            refreshChoiceLists (parameter);
    }
    // Tracker 2 marks an outstanding definition request, as tracker 0 does for meter values and
    // tracker 1 for modifier values. It is cleared even if no definition was found, so the control
    // doesn't wait for an answer that has already come.
    control->getRequestTracker (2).clear();
    if (auto* component = dynamic_cast<juce::Component*> (control))
        component->getProperties().set (stringsCurrentProperty, true);
}

// Rebuilds the drop-downs whose choices depend on the given parameter. A note or the tonic of the
// pitch type rebuilds lists 64 to 70, either delay parameter rebuilds both, and the NAM player
// rebuilds just the list of the parameter itself. Any other combination leaves the set empty and
// returns early.
void EffectEditorContent::refreshChoiceLists (juce::uint16 parameterId)
{
    juce::Array<juce::uint16> lists;
    if (shownType == typePitch && ((parameterId >= firstPitchNote && parameterId <= lastPitchNote) || parameterId == pitchTonic))
        for (int p = firstPitchNote; p <= lastPitchNote; ++p)
            lists.add ((juce::uint16) p);
    else if (shownType == typeMultiDelay && (parameterId == multiDelayFeedbackSend || parameterId == multiDelayFeedbackReturn))
        lists.addArray ({ (juce::uint16) multiDelayFeedbackSend, (juce::uint16) multiDelayFeedbackReturn });
    else if (shownType == typeNamPlayer)
        lists.add (parameterId);
    if (lists.isEmpty() || services.controlManager == nullptr)
        return;

    auto* picker = getPickerWindow();
    for (auto p : lists)
    {
        // Not every parameter in the set needs a control on the current page, nor does that
        // control have to be a drop-down; those are passed over.
        auto* dropDown = dynamic_cast<QvDropDownCtrl*> (findControl (shownBlock, p));
        if (dropDown == nullptr)
            continue;
        // The selection is remembered by value and not by position, because the new list may hold
        // it elsewhere. If value 9 stood at index 9 and the new list has it at index 4, index 4 is
        // chosen. If it is gone, or nothing was shown before, the index is -1.
        const bool shown = dropDown->getShownIndex() >= 0;
        const int value = shown ? dropDown->getShownItemValue() : 0;
        juce::StringArray shortTexts, names;
        juce::Array<int> values, extras;
        // When no list can be built the drop-down keeps its old items and its open popup.
        if (! services.controlManager->buildChoiceList (shownBlock, p, shortTexts, names, values, extras))
            continue;
        // Closes its open popup first.
        dropDown->setPickerAndItemsFromArrays (picker, shortTexts, names, values, extras, shown ? values.indexOf (value) : -1);
    }
}

// Run on device event 24. It rebuilds the model list of parameter 0 and then shows the cached
// value again, because a model's name can change while its number stays the same. Without a cached
// value only the list is refreshed.
void EffectEditorContent::refreshNamPlayer()
{
    if (shownType != typeNamPlayer)
        return;
    refreshChoiceLists (0);
    ParamValue v;
    if (! cachedValueOf (shownBlock, 0, v))
        return;
    // The models are named once for every player, in the first one's list.
    juce::String name;
    if (services.comm.effectManager != nullptr)
        if (auto definition = services.comm.effectManager->findParameterDefinition (namModelNamesBlock, 0);
            definition != nullptr && definition->getValueString (v.intValue, name))
            v.displayText = name.trim();
    // If the definition gave no name, the cached display text is shown unchanged.
    updateControls (nullptr, v);
}

// Status 0 is success and 1 to 7 have texts of their own. Any other number, negative ones
// included, is put into the message, so 12 ends in "unknown error (12).".
juce::String EffectEditorContent::vosmerExportMessage (int status)
{
    switch (status)
    {
        case 0: return "Vosmer successfully exported.";
        case 1: return "Error: Vosmer Export encountered an invalid message.";
        case 2: return "Error: Vosmer Export encountered an invalid id.";
        case 3: return "Error: Vosmer Export encountered an invalid parameter.";
        case 4: return "Error: Vosmer Export encountered an invalid value.";
        case 5: return "Error: Vosmer Export encountered an invalid argument.";
        case 6: return "Error: Vosmer Export encountered a function failure.";
        case 7: return "Error: Vosmer Export failed due to excessive CPU.";
        default: return "Error: Vosmer Export encountered unknown error (" + juce::String (status) + ").";
    }
}

// Success is shown as a bubble by the host and is silent when there is no host. Every other status
// opens an alert, which does not depend on the host.
void EffectEditorContent::onCommand81Reply (juce::int32 status)
{
    const auto text = vosmerExportMessage ((int) status);
    if (status == 0)
    {
        if (host != nullptr)
            host->showBubbleMessage (text, 3000);
        return;
    }
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Vosmer Export", text);
}

// Answer to the modifier request made in poll(). Any value other than zero means a modifier is
// attached.
void EffectEditorContent::onModifierValue (juce::uint16 block, juce::uint16 parameter, juce::int32 value)
{
    auto* control = findControl (block, parameter);
    if (control == nullptr)
        return;
    control->setModifierEnabled (value != 0); // calls modifierEnabledChanged only on a change
    // While this tracker is set, poll() skips the control. Clearing it here lets the next modifier
    // cycle ask again.
    control->getRequestTracker (1).clear();
}

// In this reply the parameter number is the trace number, and the block is not looked at. The
// value acts as a change counter: the larger curve data is requested only if a graph reports that
// its stored number is a different one.
void EffectEditorContent::onGraphValue (juce::uint16, juce::uint16 parameter, juce::int32 value)
{
    const int trace = (int) parameter;
    juce::Array<QvGraphCtrl*> graphs;
    collectGraphControls (trace, graphs);
    bool changed = false;
    for (auto* graph : graphs)
    {
        // Cleared even when the number is unchanged, because the request has been answered either
        // way.
        graph->setRequestPending (trace, QvGraphCtrl::graphRequest, false);
        // storeGraphValue() has to stand on the left. With "changed" first, the test would stop at
        // the first graph that changed and the others would never store their number.
        changed = graph->storeGraphValue (trace, value) || changed;
    }
    // A new number means a new curve: only then is the data worth its bytes.
    if (! changed)
        return;
    // The list can't be empty here, since "changed" is set only inside the loop over it. For
    // concatenated graphs a change in one trace requests the data of every enabled trace; with
    // traces 0 and 2 enabled, a new number for trace 0 requests both.
    if (! graphs.getLast()->isConcatenated())
        requestGraphData (shownBlock, (juce::uint16) trace);
    else
        for (int t = 0; t < QvGraphCtrl::traceCount; ++t)
            if (graphs.getFirst()->isTraceEnabled (t))
                requestGraphData (shownBlock, (juce::uint16) t);
}

// A float reply takes the same path as a text reply first, with its fix-ups, cache and controls,
// and then moves the graph cursors. There is no early exit from the loops, because several traces
// or graphs may follow the same parameter.
void EffectEditorContent::handleParameterFloat (const ParamValue& v)
{
    handleParameterText (v);
    // A graph's cursor follows its trace's parameter (whatever the block).
    for (auto* control : pageControls)
        if (auto* graph = dynamic_cast<QvGraphCtrl*> (control))
            for (int t = 0; t < QvGraphCtrl::traceCount; ++t)
                if (graph->getTraceParameter (t) == (int) v.parameterId)
                {
                    graph->setRequestPending (t, QvGraphCtrl::parameterRequest, false);
                    graph->setTraceCursor (t, v.normalisedValue);
                    // The display may be missing; the cursor position is stored in the graph
                    // regardless.
                    if (auto* display = graph->getDisplay())
                        display->ensureCurveCount (t);
                    graph->setTraceCursorShown (t, true);
                }
}

// Each word of the reply carries the bits of a float. At most 128 are taken, turned into
// lastGraphPoints and handed to all graphs that show this trace. An empty reply returns early and
// leaves the previous points in place.
void EffectEditorContent::onGraphData (juce::uint16 block, juce::uint16 parameter, const juce::int32* values, int count)
{
    if (values == nullptr || count <= 0)
        return;
    const int n = juce::jmin (count, 128);
    lastGraphPoints.clearQuick();
    // For this type the values are levels that rtaPosition() turns into heights, and the number of
    // points follows the block's band setting. All other types pass their floats on unchanged.
    if (shownType == 52)
    {
        // The band setting is the cached parameter 1 of the block's current channel. As long as it
        // is not cached, 0 applies and at most 32 points are drawn.
        int bands = 0;
        ParamValue cached;
        int channel = 0;
        if (services.deviceManager != nullptr)
            services.deviceManager->getBlockChannel (block, channel);
        if (services.comm.effectManager != nullptr
            && services.comm.effectManager->getParameterInfo (block, 1, channel, cached))
            bands = cached.intValue;
        const int points = rtaPointCount (bands, n);
        for (int i = 0; i < points; ++i)
        {
            float f;
            // The bits are copied, not converted: the word 0x3F800000 becomes 1.0, whereas a cast
            // from int would give 1065353216. Reading through a float pointer instead would break
            // the language's aliasing rules.
            std::memcpy (&f, values + i, sizeof (f));
            lastGraphPoints.add (rtaPosition (f));
        }
    }
    else
        for (int i = 0; i < n; ++i)
        {
            float f;
            std::memcpy (&f, values + i, sizeof (f));
            lastGraphPoints.add (f);
        }

    juce::Array<QvGraphCtrl*> graphs;
    collectGraphControls ((int) parameter, graphs);
    for (auto* graph : graphs)
    {
        graph->setTraceData ((int) parameter, lastGraphPoints.getRawDataPointer(), lastGraphPoints.size());
        applyControlVisibility (graph);
    }
}

// Only the decoded values are used here; the raw bytes of the dump are ignored.
void EffectEditorContent::onBlockData (juce::uint16 block, const BlockDump& data, const juce::MemoryBlock&)
{
    handleBlockValues (block, data.values);
}

// Builds one label per channel, naming the type that channel is set to. The labels are emptied
// first, so a block without a type parameter ends up with none.
void EffectEditorContent::handleBlockValues (juce::uint16 blockId, const juce::Array<juce::int32>& values)
{
    // The reply has arrived, so the request is over. It is set again below if the names or the
    // block's state are still missing.
    blockValuesRequest.clear();
    channelLabels.clear();

    const int type = effectTypeOfBlock (blockId);
    const bool isShunt = blockId >= firstShuntBlock && blockId <= lastShuntBlock;
    // -1 means that the block has no labels. Block 0 and the shunt range keep it unless their type
    // is one of the two delays, which is tested first.
    int typeParameter = -1;
    if (type == typeMultiDelay)
        typeParameter = multiDelayPresets;
    else if (type == typePlexDelay)
        typeParameter = plexDelayPresets;
    else if (blockId != 0 && ! isShunt)
        typeParameter = typeParamOfBlock (blockId);
    if (typeParameter < 0 || services.comm.effectManager == nullptr || services.deviceManager == nullptr)
        return;

    const auto definition = services.comm.effectManager->findParameterDefinition (blockId, (juce::uint16) typeParameter);
    BlockState state;
    // A missing definition yields an empty list and so takes the same retry path as a definition
    // without names. The test for zero channels beside it also protects the division further down.
    const auto names = definition != nullptr ? definition->getValueStrings() : juce::StringArray();
    if (names.isEmpty() || ! services.deviceManager->getBlockState (blockId, state) || state.getChannelCount() <= 0)
    {
        // The type's names or the block's state are not read yet: the values
        // are asked for again once the tracker's time-out has passed.
        channelLabelsUnread = true;
        blockValuesRequest.set();
        return;
    }
    channelLabelsUnread = false;
    const auto channels = state.getChannelCount();

    // The reply holds the block's channels one after the other, each the
    // same number of values long.
    const auto perChannel = values.size() / channels;
    for (int n = 0; n < channels; ++n)
    {
        // With 480 values and 4 channels each channel is 120 long, so type parameter 10 is read at
        // 10, 130, 250 and 370.
        const auto k = typeParameter + n * perChannel;
        // With fewer values than channels the length per channel is 0 and all channels would read
        // the same entry, so each one gets -1 and an empty label instead.
        const auto index = perChannel > 0 && k < values.size() ? values[k] : -1;
        // A channel whose value names no type keeps its place with an empty
        // label, so the labels after it stay on their own channels.
        channelLabels.add (index >= 0 && index < names.size() ? names[index] : juce::String());
    }
}

//==============================================================================
// Captions and enabling.

VYXLabelComponent* EffectEditorContent::getSceneNumberLabel (int scene) const
{
    // Scenes count from 0 here; any number outside 0 to 7 gives null.
    return scene >= 0 && scene < 8 ? sceneNumbers[(size_t) scene].get() : nullptr;
}

// Called on every poll, so a label is written only when its text differs. Without a valid status
// all captions are emptied and open editors are closed.
void EffectEditorContent::updateCaptions()
{
    const auto show = [] (VYXLabelComponent* label, const juce::String& text) {
        // No notification is sent, because labelTextChanged() would take the device's own name for
        // a typed one and queue it back to the device.
        if (label != nullptr && label->getText() != text)
            label->setText (text, juce::dontSendNotification);
    };
    if (statusValid)
    {
        static const std::array<juce::String, 8> sceneNumberTexts { "Scene 1:", "Scene 2:", "Scene 3:", "Scene 4:",
                                                                    "Scene 5:", "Scene 6:", "Scene 7:", "Scene 8:" };
        const auto& texts = captionsOfStatus();
        show (labelPresetNumber.get(), texts.presetNumber);
        // A name that is being typed is left alone; otherwise the next tick would overwrite the
        // user's text.
        if (labelPresetName != nullptr && ! labelPresetName->isBeingEdited())
            show (labelPresetName.get(), texts.presetName);
        for (int i = 0; i < 8; ++i)
        {
            show (sceneNumbers[(size_t) i].get(), sceneNumberTexts[(size_t) i]);
            if (auto* label = sceneNames[(size_t) i].get(); label != nullptr && ! label->isBeingEdited())
                show (label, texts.sceneNames[(size_t) i]);
        }
        return;
    }
    show (labelPresetNumber.get(), {});
    if (labelPresetName != nullptr)
    {
        // Closed explicitly, because show() does nothing when the text is already the wanted one
        // and would then leave the editor open. Passing true throws away what was typed.
        labelPresetName->hideEditor (true);
        show (labelPresetName.get(), {});
    }
    for (int i = 0; i < 8; ++i)
    {
        show (sceneNumbers[(size_t) i].get(), {});
        if (auto* label = sceneNames[(size_t) i].get())
        {
            label->hideEditor (true);
            show (label, " ");
        }
    }
}

// Converting nine names on every tick would be wasteful, so the texts are kept until the first
// keyBytes bytes of the status or the preset number offset change. Callers get a reference to the
// one stored set, which the next change overwrites.
const EffectEditorContent::StatusCaptions& EffectEditorContent::captionsOfStatus()
{
    const int offset = services.settings != nullptr ? services.settings->commSettings.presetNumberOffset : 0;
    // The "made" flag covers the first call, when the key has not been filled from a status yet.
    if (captions.made && captions.offset == offset
        && std::memcmp (captions.key.data(), status.bytes.data(), (size_t) StatusCaptions::keyBytes) == 0)
        return captions;

    captions.made = true;
    captions.offset = offset;
    std::memcpy (captions.key.data(), status.bytes.data(), (size_t) StatusCaptions::keyBytes);
    // The number is padded to three digits: preset 5 with an offset of 1 reads "Preset 006:".
    captions.presetNumber = juce::String::formatted ("Preset %0.3d:", status.getPresetNumber() + offset);
    captions.presetName = captionOf (status.getPresetName());
    for (int i = 0; i < 8; ++i)
        captions.sceneNames[(size_t) i] = captionOf (status.getSceneName (i));
    return captions;
}

// Closes the name editors without applying their text. It runs when the editor is switched off and
// when poll() finds another preset, so a half-typed name can't end up on a preset it was not meant
// for.
void EffectEditorContent::discardLabelEdits()
{
    if (labelPresetName != nullptr)
        labelPresetName->hideEditor (true);
    for (auto& label : sceneNames)
        if (label != nullptr)
            label->hideEditor (true);
}

// Reached when the user has finished typing. The trimmed text is queued for the device, either as
// the preset name or as the name of the scene whose label it is, counted from 0.
void EffectEditorContent::labelTextChanged (juce::Label* label)
{
    if (label == nullptr || services.deviceManager == nullptr)
        return;
    if (label == labelPresetName.get())
    {
        services.deviceManager->queueSetPresetName (label->getText().trim());
        return;
    }
    for (int i = 0; i < 8; ++i)
        if (label == sceneNames[(size_t) i].get())
            services.deviceManager->queueSetSceneName (i, label->getText().trim());
}

void EffectEditorContent::setEditorEnabled (bool enabled)
{
    // Stored as well as applied, because updateChannelButtons() sets the buttons' enabled state
    // again on every poll and has to respect it.
    editorEnabled = enabled;
    if (! enabled)
        discardLabelEdits();
    auto apply = [enabled] (juce::Component* c) {
        if (c != nullptr)
            c->setEnabled (enabled);
    };
    for (auto& b : channelButtons)
        apply (b.get());
    for (int i = 0; i < 8; ++i)
    {
        apply (sceneNumbers[(size_t) i].get());
        apply (sceneNames[(size_t) i].get());
    }
    apply (dropdownType.get());
    apply (dropdownBlockLib.get());
    apply (labelPresetNumber.get());
    apply (labelPresetName.get());
    for (auto& t : tabs)
        apply (t.label.get());
    // Labels among the page controls are left out. A control still waiting for its definition
    // stays disabled even when the editor is switched on, so it can't be used with a range that
    // isn't known yet.
    for (auto* control : pageControls)
        if (dynamic_cast<VYXLabelComponent*> (control) == nullptr)
            if (auto* c = dynamic_cast<juce::Component*> (control))
                c->setEnabled (enabled && ! isAwaitingDefinition (control));
}

//==============================================================================
// Preferences that reach the page controls.

void EffectEditorContent::applyKnobTracking (int setting)
{
    // Only setting 2 selects drag mode 1; every other value falls back to 0.
    const int mode = setting == 2 ? 1 : 0;
    for (auto* control : pageControls)
        if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
            knob->setDragMode (mode);
}

// The setting acts on the opacity of the page's meters: 1 gives 0.5, 2 gives 0.75 and any other
// value gives full opacity.
void EffectEditorContent::applyKnobContrast (int setting)
{
    const float value = juce::jlimit (0.0f, 1.0f, setting == 1 ? 0.5f : setting == 2 ? 0.75f : 1.0f);
    for (auto* control : pageControls)
        if (auto* meter = dynamic_cast<QvMeterCtrl*> (control))
            meter->setOpacity (value);
}

// Setting 1 is normal scrolling, 2 is reversed and 3 switches the wheel off. Other values are
// ignored.
void EffectEditorContent::applyMouseScrolling (int setting)
{
    if (setting < 1 || setting > 3)
        return;
    for (auto* control : pageControls)
    {
        bool changed = false;
        // With setting 3 the direction is left as it was. Going from 3 to 2 may change both
        // direction and enabling, yet the control is told only once, after both are in place.
        if (setting != 3 && control->isWheelReversed() != (setting == 2))
        {
            control->setWheelReversed (setting == 2);
            changed = true;
        }
        if (control->isWheelEnabled() != (setting != 3))
        {
            control->setWheelEnabled (setting != 3);
            changed = true;
        }
        if (changed)
            control->wheelSettingsChanged();
    }
}

//==============================================================================
// Change messages.

void EffectEditorContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;

    // The sources are tried from the specific to the general. Channel buttons and labels are
    // parameter controls too, so they have to be handled before the general case at the end, which
    // would otherwise take them for controls of the page.
    if (services.deviceManager != nullptr && source == services.deviceManager)
    {
        const int e = services.deviceManager->getEvent();
        // 3 and 116 are the lowest and highest codes in the start and finish lists; nothing
        // outside them is handled.
        if (e < 3 || e > 116)
            return;
        if (e == 15 && host != nullptr)
            host->showBubbleMessage ("Reading Block Definitions.\n\nThis occurs when saved definitions do not match "
                                     "those in the connected device.\n",
                                     10000);
        // The finishes of these three starts, 26, 28 and 30, are treated as another preset below,
        // so work that is still outstanding is cancelled at the start.
        if (e == 25 || e == 27 || e == 29)
            cancelAll();
        if (e == 24)
            refreshNamPlayer();
        // "Copy Channel" finished: the channel no longer matches a library item.
        if (e == 68)
            handleLibraryEvent (e);
        // Event 68 is in neither list, so the library call above is not repeated for it in the
        // finish branch.
        if (isStartEvent (e))
            setEditorEnabled (false);
        else if (isFinishEvent (e))
        {
            if (e == 8)
                reloadDefinitions();
            if (e == 22)
                reopenCabinetPicker();
            if (e == 82)
                reopenPickerAfterCabImport();
            // The page's ranges and lists come from the definitions just read.
            if (e == 16 && shownBlock != 0 && shownPage != nullptr)
                buildPage();
            // Comes after the page may have been rebuilt, because it walks the page controls and
            // has to reach the current ones.
            setEditorEnabled (true);
            // Another preset in the unit (changed, reloaded, reverted, cleared,
            // pasted) moves values that no change count reports: the page's
            // controls are read again, as when the block is selected.
            const bool anotherPreset = e == 26 || e == 28 || e == 30 || e == 44;
            // Event 66 restarts the polling only, while 74 and another preset also have the shown
            // block read again.
            if (e == 66 || e == 74 || anotherPreset)
                resetPollState();
            if ((anotherPreset || e == 74) && shownBlock != 0)
                requestBlockRefresh (shownBlock);
            handleLibraryEvent (e);
        }
        return;
    }

    if (handleGlobalLinkChange (source))
        return;

    for (int i = 0; i < (int) channelButtons.size(); ++i)
        if (source == channelButtons[(size_t) i].get())
        {
            // The command ids of the channels have to be consecutive: the third button, i = 2,
            // sends CMD_CHANNEL_A + 2. A click without a valid status is swallowed.
            if (channelButtons[(size_t) i]->getChangeCode() == VYXPaintedButton::clickCode && statusValid && host != nullptr)
                host->performCommand (CMD_CHANNEL_A + i);
            return;
        }

    for (int i = 0; i < 8; ++i)
        if (source == sceneNumbers[(size_t) i].get())
        {
            // Scene commands are numbered consecutively as well, so the label at index 3 sends
            // CMD_SELECT_SCENE_1 + 3.
            if (sceneNumbers[(size_t) i]->getChangeCode() == VYXLabelComponent::pressCode && host != nullptr)
                host->performCommand (CMD_SELECT_SCENE_1 + i);
            return;
        }

    if (auto* picker = host != nullptr ? host->findPickerWindow() : nullptr;
        picker != nullptr && source == static_cast<juce::ChangeBroadcaster*> (picker))
    {
        // The change message carries no data, so the picker is asked for the event and value. The
        // starting values stand for "nothing picked".
        int event = PickerWindow::none, value = -1;
        picker->getPickedValue (event, value);
        handlePickerResult (event, value);
        return;
    }

    if (handleHeaderChange (source))
        return;

    auto* control = dynamic_cast<VYXEffectParam*> (source);
    if (control == nullptr)
        return;
    // Tabs arrive as controls as well, but must not count as a touched or edited control. They are
    // told apart here, before the test that drops controls without a parameter.
    bool isTab = false;
    for (auto& t : tabs)
        isTab = isTab || t.label.get() == control;
    if (! isTab && control->getParameterId() == noParameter)
        return;
    if (! isTab)
        lastTouched = control;
    // A page control the user changed: the block no longer matches its library item.
    if (! isTab && control->getChangeCode() >= VYXEffectParam::CHANGE_VALUE)
        clearLibraryMatch();

    // The test above this one relies on the order of the change codes: everything from
    // CHANGE_VALUE upwards counts as an edit by the user. A new code has to be placed with that in
    // mind.
    switch (control->getChangeCode())
    {
        case VYXEffectParam::CHANGE_FROM_READOUT:
            if (isTab)
                showPage (dynamic_cast<VYXLabelComponent*> (control));
            break;
        case VYXEffectParam::CHANGE_VALUE:
        case VYXEffectParam::CHANGE_KNOB_VALUE:
            sendControlValue (control);
            noteUserChange();
            break;
        case VYXEffectParam::CHANGE_STEP_UP:
        case VYXEffectParam::CHANGE_STEP_UP_FINE:
        case VYXEffectParam::CHANGE_STEP_DOWN:
        case VYXEffectParam::CHANGE_STEP_DOWN_FINE:
        {
            const int code = control->getChangeCode();
            // Relies on both step-up codes being numbered below both step-down codes, so that one
            // comparison gives the direction.
            stepParameter (control, code <= VYXEffectParam::CHANGE_STEP_UP_FINE,
                           code == VYXEffectParam::CHANGE_STEP_UP_FINE || code == VYXEffectParam::CHANGE_STEP_DOWN_FINE);
            noteUserChange();
            break;
        }
        case VYXEffectParam::CHANGE_RESET:
            // This control stands for two parameters and is reset through its own call; a plain
            // reset would reach just the one given by getParameterId().
            if (dynamic_cast<VelkorControl*> (control) != nullptr)
                sendVelkorPosition (control, true); // both of its axes
            else if (! isTab && ! isAwaitingDefinition (control))
            {
                // Block 0 on a control means the block that is shown.
                const auto b = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
                setParameter ({ b, control->getParameterId(), 15, 0.0f }, false, &getUndoManager());
                noteUserChange();
            }
            break;
        case VYXEffectParam::CHANGE_TYPED_VALUE:
            applyTypedValue (control);
            noteUserChange();
            break;
        case VYXEffectParam::CHANGE_SECONDARY_VALUE:
            // Only a rotary knob has a secondary value, and it may have no parameter assigned for
            // it; in both other cases nothing is sent.
            if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control); knob != nullptr && knob->getSecondaryParameterId() != noParameter)
            {
                const auto b = control->getBlockId() != 0 ? control->getBlockId() : shownBlock;
                setParameter ({ b, knob->getSecondaryParameterId(), 9, (float) knob->getSecondaryValue() }, true,
                              &getUndoManager());
                lastUserChange = platform::getMillisecondCounter();
            }
            break;
        case VYXEffectParam::CHANGE_EDIT_MODIFIER:
            if (! isTab)
                editControlModifier (control);
            break;
        case VYXEffectParam::CHANGE_CONTEXT_MENU:
            if (! isTab)
                showControlMenu (control);
            break;
        default:
            break;
    }
}

//==============================================================================
// The per-tick poll.

void EffectEditorContent::poll()
{
    // While the editor is covered the cyclic reads of the block's values stop, but status,
    // captions, library and import handling below go on.
    const bool covered = host != nullptr && host->isEditorCovered();
    const auto now = platform::getMillisecondCounter();
    // Read once per tick. Requests added by the first cycle therefore don't count in the queue
    // test of the second.
    const int q = services.comm.midi != nullptr ? services.comm.midi->getQueueLength() : 0;

    DeviceStatus copy;
    if (services.deviceManager != nullptr && services.deviceManager->getStatus (copy))
    {
        // The stored preset number is still that of the previous tick here, so this test has to
        // come before it is updated below.
        if (! statusValid || copy.getPresetNumber() != statusPreset)
        {
            // A confirmed import was for the preset that was loaded then.
            if (statusValid)
                dropPendingImport();
            // Names being typed belong to the old preset and are dropped before the new status is
            // taken over.
            discardLabelEdits();
            presetChangedForLibrary();
        }
        else if (shownBlock != previousPollBlock || shownChannel() != channelAtPoll)
            resetPollState();
        statusValid = true;
        statusPreset = copy.getPresetNumber();
        status = copy;
    }
    else if (statusValid)
    {
        // Without a status the captions go blank in updateCaptions(), and the next valid status is
        // treated like a new preset.
        statusValid = false;
        status.clear();
    }

    if (shownBlock != 0 && ! covered)
    {
        // The refresh setting is kept to 1 to 3 and stretches all three periods. Setting 2 gives
        // 200 ms for parameters, 1200 ms for modifiers and 66 ms for meters and graphs.
        const int r = juce::jlimit (1, 3, services.settings != nullptr ? services.settings->globalRefreshRate : 1);
        const std::array<juce::uint32, 3> periods { (juce::uint32) r * 100, (juce::uint32) r * 600, (juce::uint32) r * 33 };
        // Tells whether a cycle's period is over and, if so, starts the next one at once. A start
        // time of 0 means the cycle is due immediately. The difference is taken from the larger
        // time, so it can't become negative.
        auto due = [&] (int cycle) {
            const auto last = cycleStart[(size_t) cycle];
            const auto elapsed = now >= last ? now - last : last - now;
            if (last != 0 && elapsed < periods[(size_t) cycle])
                return false;
            cycleStart[(size_t) cycle] = now;
            ++cycleRuns[(size_t) cycle];
            return true;
        };
        // The queue is tested first because due() restarts the period. The other way round, a full
        // queue would use up the turn without sending anything.
        if (q < queueGate && due (0))
            pollParameters();
        if (q < queueGate && due (1))
            for (auto* control : pageControls)
                if (control->isModifierAttached())
                {
                    // A control has at most one modifier request under way; onModifierValue()
                    // clears the tracker when the answer comes.
                    auto& tracker = control->getRequestTracker (1);
                    if (tracker.isSet())
                        continue;
                    requestModifierValue (control->getBlockId() != 0 ? control->getBlockId() : shownBlock,
                                          control->getParameterId());
                    tracker.set();
                }
        // Unlike the two cycles above, this one does not test the queue here. The trackers keep
        // the meters from piling up requests when answers are slow.
        if (due (2))
        {
            for (auto* control : pageControls)
                if (auto* meter = dynamic_cast<QvMeterCtrl*> (control))
                {
                    auto& tracker = meter->getRequestTracker (0);
                    if (tracker.isSet())
                        continue;
                    requestParameterFloat (shownBlock, meter->getParameterId());
                    tracker.set();
                }
            pollGraphs (false);
        }
    }

    // Repeats the comparison made above, so the remembered block and channel may be updated only
    // after both, a few lines further down.
    if (shownBlock != previousPollBlock || shownChannel() != channelAtPoll)
        reloadLibraryDropDown();
    updateLibraryLabelColour();
    serviceImport();
    previousPollBlock = shownBlock;
    channelAtPoll = shownChannel();

    updateGlobalLinkLabel();
    updateCaptions();
    updateChannelButtons();

    const bool perform = host != nullptr && host->isPerformViewShown();
    const bool shift = juce::ModifierKeys::currentModifiers.isShiftDown();
    // In the perform view the page controls are locked unless Shift is held down, which is looked
    // up afresh on each tick.
    for (auto* control : pageControls)
        control->setEnabledState (! perform || shift);
    if (labelPerformWarning != nullptr)
        labelPerformWarning->setVisible (perform && shownBlock != 0);

    serviceRequests();
    sendDueReads();
}

//==============================================================================
// Channel buttons.

VYXPaintedButton* EffectEditorContent::getChannelButton (int index) const
{
    return index >= 0 && index < (int) channelButtons.size() ? channelButtons[(size_t) index].get() : nullptr;
}

// Can be called again: an old button is taken out of the component before the new one replaces and
// deletes it. All buttons come from the same settings and differ in letter and position, so i = 2
// becomes "Channel C", two button widths to the right.
void EffectEditorContent::createChannelButtons()
{
    for (int i = 0; i < (int) channelButtons.size(); ++i)
    {
        if (channelButtons[(size_t) i] != nullptr)
            removeChildComponent (channelButtons[(size_t) i].get());
        std::unique_ptr<VYXPaintedButton> button (VYXPaintedButton::createFromSettings (channelButtonSettings));
        if (button == nullptr)
            return;
        const auto letter = juce::String::charToString ((juce::juce_wchar) ('A' + i));
        button->setButtonText (letter);
        button->VYXEffectParam::setName (letter); // the painted label is the binding's short name
        button->setLongName ("Channel " + letter);
        button->setTopLeftPosition (button->getX() + i * button->getWidth(), button->getY());
        button->setWantsKeyboardFocus (true);
        button->addChangeListener (this);
        addAndMakeVisible (button.get());
        channelButtons[(size_t) i] = std::move (button);
    }
    updateChannelButtons();
}

// Sets which buttons are visible, selected and enabled from the block's state, and centres the row
// in its field. When no block is shown or its state is unknown, all buttons are hidden.
void EffectEditorContent::updateChannelButtons()
{
    BlockState state;
    const bool known = services.deviceManager != nullptr && shownBlock != 0
                       && services.deviceManager->getBlockState (shownBlock, state);
    if (! known)
    {
        for (auto& b : channelButtons)
            if (b != nullptr)
            {
                b->setToggleState (false, juce::dontSendNotification);
                b->setVisible (false);
            }
        return;
    }
    if (channelButtons[0] == nullptr)
        return;
    const int current = state.getChannel();
    const int n = juce::jlimit (0, (int) channelButtons.size(), (int) state.getChannelCount());
    const int w = channelButtons[0]->getWidth(), y = channelButtons[0]->getY();
    int x = 0;
    // Half the row's width is taken from the middle of the field. A field at x = 100 that is 300
    // wide, with four buttons of 40, starts at 100 + 150 - 80 = 170 and leaves 70 free on both
    // sides.
    if (n > 0)
        x = (int) fieldChannels.bounds.getX() + (int) (fieldChannels.bounds.getWidth() * 0.5f - (float) n * (float) w * 0.5f);
    for (int i = 0; i < (int) channelButtons.size(); ++i)
    {
        auto& b = *channelButtons[(size_t) i];
        b.setToggleState (i == current, juce::dontSendNotification);
        b.setEnabled (i < n && editorEnabled);
        // A block with a single channel offers no choice, so its one button is hidden too.
        b.setVisible (i < n && n != 1);
        b.setBounds (x, y, b.getWidth(), b.getHeight());
        x += w;
    }
}

//==============================================================================
// The value bubble.

void EffectEditorContent::showValueBubble (bool show, VYXRotaryKnob* knob)
{
    if (valueBubble == nullptr)
        return;
    auto* readout = knob != nullptr ? knob->getReadout() : nullptr;
    // Decides whether a bubble is wanted at all; if not, the request turns into hiding it. A
    // missing knob also gives a missing readout, so from here on a "show" that is still true means
    // that both exist.
    if (readout == nullptr || ! readout->getHideAfterEdit() || knob->isReadoutBeingEdited())
        show = false;
    if (show)
    {
        // The knob's bounds are relative to its own parent, which may be nested in the page, so
        // they are converted to the editor's coordinates first.
        const auto area = getLocalArea (knob->getParentComponent(), knob->getBounds());
        // Centred above the knob with its lower edge on the knob's top: a knob centre at x = 200
        // and a bubble 60 wide give x = 170.
        valueBubble->setTopLeftPosition (area.getCentreX() - valueBubble->getWidth() / 2, area.getY() - valueBubble->getHeight());
        valueBubble->setAlwaysOnTop (true);
        valueBubble->toFront (false);
        valueBubble->setParameterName ({});
        valueBubble->setValueText (readout->getDisplayText());
        valueBubble->setShownParameter (knob->getParameterId());
    }
    valueBubble->scheduleVisibility (show);
}

// An enter event within 10 ms of a knob's release is not taken as a new hover, so the bubble does
// not pop up straight after a drag.
void EffectEditorContent::mouseEnter (const juce::MouseEvent& e)
{
    if (auto* knob = dynamic_cast<VYXRotaryKnob*> (e.eventComponent))
        if (platform::getMillisecondCounter() - lastKnobRelease > 10)
            showValueBubble (true, knob);
}

void EffectEditorContent::mouseExit (const juce::MouseEvent& e)
{
    if (auto* knob = dynamic_cast<VYXRotaryKnob*> (e.eventComponent))
        showValueBubble (false, knob);
}

// A release over anything but a knob stores 0, so that the next knob entered shows its bubble
// without the short pause.
void EffectEditorContent::mouseUp (const juce::MouseEvent& e)
{
    lastKnobRelease = dynamic_cast<VYXRotaryKnob*> (e.eventComponent) != nullptr ? platform::getMillisecondCounter() : 0;
}
