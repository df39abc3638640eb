/*
 * Builds one table of parameter definitions for each effect type and answers lookups from it. The
 * constructor works in passes whose order matters: names give a first definition, the editor's
 * widgets correct it, unnamed ids are filled in, the list is sorted, and fixed overrides replace
 * single entries by id. A lookup maps a block to its effect type, tries the special id ranges,
 * then searches the sorted list, and may fall back to one shared sparse definition. The store
 * methods copy the results into the editor's effect manager.
 */
#include "sim/SimParameterDefinitions.h"
#include "sim/SimSongParameters.h"
#include "sim/SimWidgetKinds.h"

#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim
{
namespace
{
// The highest type the constructor builds; byType has one entry more than this, since entry 0
// stays empty.
constexpr int highestEffectType = 63;

// Writes the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void putInt32 (juce::uint8* out, juce::uint32 v) noexcept
{
    out[0] = (juce::uint8) (v & 0xFF);
    out[1] = (juce::uint8) ((v >> 8) & 0xFF);
    out[2] = (juce::uint8) ((v >> 16) & 0xFF);
    out[3] = (juce::uint8) ((v >> 24) & 0xFF);
}

// Copies the bit pattern through memcpy, as reading a float through an integer pointer would be
// undefined behaviour. 1.0f is written as 00 00 80 3F.
void putFloat (juce::uint8* out, float f) noexcept
{
    juce::uint32 bits = 0;
    std::memcpy (&bits, &f, sizeof (bits));
    putInt32 (out, bits);
}

// Counts from 1, while the value that selects a string counts from 0: stem "Type" and count 16
// give "Type 1" for value 0 and "Type 16" for value 15. An empty stem gives bare numbers.
std::vector<juce::String> numberedStrings (const juce::String& stem, int count)
{
    std::vector<juce::String> strings;
    for (int i = 1; i <= count; ++i)
        strings.push_back (stem.isEmpty() ? juce::String (i) : stem + " " + juce::String (i));
    return strings;
}

// The maximum is the last index, so five strings span 0 to 4. An empty list gets the range 0 to 0
// instead of a negative maximum.
SimParameterDefinition makeList (int id, std::vector<juce::String> strings, int defaultIndex = 0)
{
    SimParameterDefinition d;
    d.id = id;
    d.kind = SimParameterDefinition::kindList;
    d.minimum = 0.0f;
    d.maximum = (float) juce::jmax (0, (int) strings.size() - 1);
    d.flags = SimParameterDefinition::flagNamedValues;
    d.valueStrings = std::move (strings);
    d.defaultValue = (float) defaultIndex;
    return d;
}

// Sets no value strings and no named-values flag, so displayText prints these values as numbers.
SimParameterDefinition makeRange (int id, float lo, float hi, int units, float def, int kind = SimParameterDefinition::kindContinuous)
{
    SimParameterDefinition d;
    d.id = id;
    d.kind = kind;
    d.units = units;
    d.minimum = lo;
    d.maximum = hi;
    d.defaultValue = def;
    d.flags = SimParameterDefinition::flagModifiable;
    return d;
}

/** The rules that turn a symbolic parameter name into a definition; the
    first rule that matches wins. */
SimParameterDefinition definitionFromName (int id, const juce::String& name)
{
    // The match is case-sensitive and finds the part anywhere in the name, so short parts also hit
    // inside longer words. Moving a rule can change the definition of names that match several of
    // them.
    const auto has = [&name] (const char* part) { return name.contains (part); };

    // A scene controller's value in a scene is a fraction 0..1: the unit
    // reports it with its text and takes the same number back as a value.
    if (has ("CONTROLLERS_SCENE"))
        return makeRange (id, 0.0f, 1.0f, 0, 0.0f);
    if (has ("NO_REDUNDANT"))
        return makeList (id, { "OFF", "ON" });
    // Must stay ahead of the BYPASS and MODE rules, since these names contain those parts as well
    // and would end up with two states or with four numbered modes.
    if (has ("BYPASSMODE") || has ("BYPASS_MODE") || has ("BYPMODE"))
        return makeList (id, { "THRU", "MUTE FX OUT", "MUTE OUT", "MUTE FX IN", "MUTE IN" });
    if (has ("BYPASS") || has ("BYP"))
        return makeList (id, { "ACTIVE", "BYPASS" });
    // Stands before the MODE rule because "MODEL" contains "MODE"; in the other order a model
    // would get 4 strings instead of 16.
    if (has ("TYPE") || has ("MODEL") || has ("ALGORITHM"))
        return makeList (id, numberedStrings ("Type", 16));
    if (has ("MODE"))
        return makeList (id, numberedStrings ("Mode", 4));
    if (has ("SOURCE") || has ("CTRLID") || has ("_SEL") || has ("SELECT"))
        return makeList (id, numberedStrings ("Source", 8));
    if (has ("ENABLE") || has ("_ON") || has ("MUTE") || has ("LINK") || has ("USE"))
        return makeList (id, { "OFF", "ON" });
    // A name holding TEMPO with no underscore after it is a number from 24 to 250. Names with
    // "TEMPO_" fall through to the next rule and become a list of note lengths.
    if (has ("TEMPO") && ! has ("TEMPO_"))
        return makeRange (id, 24.0f, 250.0f, 0, 120.0f, SimParameterDefinition::kindInteger);
    if (has ("TEMPO"))
        return makeList (id, { "NONE", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1" });
    // GAIN counts as a level only together with OUT. Any other gain moves on and, if no later rule
    // matches, gets the 0 to 10 range at the end.
    if (has ("LEVEL") || has ("VOL") || (has ("GAIN") && has ("OUT")))
        return makeRange (id, -80.0f, 20.0f, 1, 0.0f);
    if (has ("FREQ") || has ("CUTOFF") || has ("LOWCUT") || has ("HICUT") || has ("HIGHCUT"))
        return makeRange (id, 20.0f, 20000.0f, 2, 1000.0f);
    // The Delay block's own names all begin with DELAY_: only a DELAY after
    // the block's prefix (a cabinet's DELAY1, say) names a time.
    const auto afterPrefix = name.fromFirstOccurrenceOf ("_", false, false);
    // For DELAY_MIX the part after the prefix is MIX, so it moves on to the percentage rule; for
    // CAB_DELAY1 it is DELAY1, so it becomes a time. A name without an underscore leaves
    // afterPrefix empty.
    if (has ("TIME") || afterPrefix.contains ("DELAY") || has ("ATTACK") || has ("RELEASE") || has ("DECAY"))
        return makeRange (id, 0.0f, 2000.0f, 4, 250.0f);
    if (has ("MIX") || has ("DEPTH") || has ("BALANCE") || has ("PERCENT"))
        return makeRange (id, 0.0f, 100.0f, 5, 50.0f);
    if (has ("FEEDBACK") || has ("PAN") || has ("FDBK") || afterPrefix.startsWith ("FEED"))
        return makeRange (id, -100.0f, 100.0f, 5, 0.0f);
    if (has ("RATE") || has ("SPEED"))
        return makeRange (id, 0.1f, 10.0f, 2, 1.0f);
    if (has ("PHASE"))
        return makeRange (id, 0.0f, 360.0f, 6, 0.0f);
    if (has ("PITCH") || has ("SHIFT") || has ("DETUNE"))
        return makeRange (id, -24.0f, 24.0f, 0, 0.0f);
    if (has ("OFFSET") || has ("CENTS"))
        return makeRange (id, -50.0f, 50.0f, 7, 0.0f);
    if (has ("THRESH"))
        return makeRange (id, -80.0f, 0.0f, 1, -20.0f);
    if (has ("RATIO"))
        return makeRange (id, 1.0f, 20.0f, 0, 4.0f);
    if (has ("CC") || has ("CHANNEL") || has ("NUM") || has ("COUNT") || has ("INDEX"))
        return makeRange (id, 0.0f, 127.0f, 0, 0.0f, SimParameterDefinition::kindInteger);
    // Every name that no rule recognises ends here, so a definition always comes back.
    return makeRange (id, 0.0f, 10.0f, 0, 5.0f);
}

/** Brings a definition derived from its name into line with the widget the
    editor's layouts show it with. */
void applyWidgetKind (SimParameterDefinition& d, SimWidgetKind kind, const juce::String& name)
{
    switch (kind)
    {
        // A definition that already has strings keeps them. Otherwise the last part of the name
        // becomes the stem: FX_CURVE gives "Curve 1" to "Curve 8", and an empty name gives "Value
        // 1" to "Value 8".
        case SimWidgetKind::list:
            if (! d.hasValueStrings())
            {
                const auto stem = name.fromLastOccurrenceOf ("_", false, false).toLowerCase();
                d = makeList (d.id, numberedStrings (stem.isEmpty() ? juce::String ("Value") : stem.substring (0, 1).toUpperCase() + stem.substring (1), 8));
            }
            break;
        // Any list of two strings is kept, so ACTIVE and BYPASS are not overwritten with OFF and
        // ON. Numbers and longer lists are replaced.
        case SimWidgetKind::onOff:
            if (! (d.hasValueStrings() && d.valueStrings.size() == 2))
                d = makeList (d.id, { "OFF", "ON" });
            break;
        case SimWidgetKind::number:
            if (d.hasValueStrings())
            {
                // Shown as a knob: a whole number over the same range, without names.
                const auto top = (float) juce::jmax (1, (int) d.valueStrings.size() - 1);
                // The top is the old last index, so 16 strings become whole numbers from 0 to 15.
                // The jmax above keeps the range from collapsing when there is just one string.
                d = makeRange (d.id, 0.0f, top, 0, 0.0f, SimParameterDefinition::kindInteger);
            }
            break;
    }
}

constexpr int simIrPlayerType = 55;
constexpr int simIrCaptureType = 5;
constexpr int simPitchType = 23;

// The same four blocks that hasSparseStore tests. The constructor compares their effect types, as
// it works by type and not by block.
const int storeBlocks[] = { ID_GLOBAL, ID_FOOTCONTROLLER, ID_PRESET_KP, ID_PERFORMANCE };

// Bounds the constructor's index into effectTypeInfoModel17, because the loop over types may run
// past the end of that table.
int effectTypeRowCount()
{
    return effectTypeInfoTableSize (effectTypeInfoModel17);
}
} // namespace

//==============================================================================
float SimParameterDefinition::clamp (float value) const noexcept
{
    // NaN and both infinities give the minimum, so even positive infinity does not end at the
    // maximum.
    if (! std::isfinite (value))
        return minimum;
    // Ordering the two bounds first lets a definition whose minimum lies above its maximum still
    // be clamped.
    return juce::jlimit (juce::jmin (minimum, maximum), juce::jmax (minimum, maximum), value);
}

// Lists and whole numbers are rounded to the nearest step. With five strings (0 to 4), 0.6 gives
// 2.4 and so index 2.
float SimParameterDefinition::fromNormalised (float normalised) const noexcept
{
    if (! std::isfinite (normalised))
        normalised = 0.0f;
    const auto n = juce::jlimit (0.0f, 1.0f, normalised);
    auto v = minimum + (maximum - minimum) * n;
    if (kind != kindContinuous)
        v = std::round (v);
    return clamp (v);
}

float SimParameterDefinition::toNormalised (float value) const noexcept
{
    const auto span = maximum - minimum;
    // A list with a single string has no span, and dividing by it would give NaN. For a range of
    // -80 to 20, the value 0 gives 80 / 100 = 0.8.
    if (span == 0.0f)
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (clamp (value) - minimum) / span);
}

// Clamps first, so a value outside the range shows the text of the nearest end. The display scale
// is applied to continuous values only, with one decimal; whole numbers are printed unscaled.
juce::String SimParameterDefinition::displayText (float value) const
{
    const auto v = clamp (value);
    if (hasValueStrings())
    {
        // Rounds to the nearest entry, so 1.6 shows the string at index 2. The bare index is shown
        // if the named-values flag is set but there is no string at that place.
        const auto index = (int) std::lround (v);
        if (index >= 0 && index < (int) valueStrings.size())
            return valueStrings[(size_t) index];
        return juce::String (index);
    }

    juce::String text = kind == kindContinuous ? juce::String (v * displayScale, 1) : juce::String ((int) std::lround (v));
    const auto unitsText = paramUnitsText (units);
    if (unitsText.isNotEmpty())
        text << " " << unitsText;
    return text;
}

std::array<juce::uint8, 32> SimParameterDefinition::definitionPayload() const
{
    // Zero-filled, which is what leaves bytes 30 and 31 at zero, as nothing below writes them. The
    // flags go in low byte first: 0x8000 becomes 00 at 28 and 80 at 29.
    std::array<juce::uint8, 32> p {};
    putInt32 (p.data() + 0, (juce::uint32) id);
    putInt32 (p.data() + 4, (juce::uint32) typeWord());
    putFloat (p.data() + 8, minimum);
    putFloat (p.data() + 12, maximum);
    putFloat (p.data() + 16, displayScale);
    putFloat (p.data() + 20, fifthValue);
    putInt32 (p.data() + 24, hasValueStrings() ? 1u : 0u);
    p[28] = (juce::uint8) (flags & 0xFF);
    p[29] = (juce::uint8) (flags >> 8);
    return p;
}

//==============================================================================
const SimParameterDefinitions& SimParameterDefinitions::get()
{
    // A function-local static is constructed on the first call, and C++ makes other threads that
    // call meanwhile wait until it is complete.
    static const SimParameterDefinitions table;
    return table;
}

std::vector<juce::String> SimParameterDefinitions::pitchNotesFrom (int tonic)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    std::vector<juce::String> notes;
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again: -1 becomes 11 and the list starts at B. A tonic of 2 gives D up to C#.
    const int key = ((tonic % 12) + 12) % 12;
    for (int n = 0; n < 12; ++n)
        notes.emplace_back (names[(key + n) % 12]);
    return notes;
}

SimParameterDefinitions::SimParameterDefinitions()
{
    // Sized once before the loop, so the reference taken to each type's list stays valid while it
    // is filled.
    byType.resize ((size_t) highestEffectType + 1);

    const auto rows = effectTypeRowCount();
    for (int type = 1; type <= highestEffectType; ++type)
    {
        // The name table ends at a row with id -1. Rows without text or with an id outside 0 to
        // 16383 are passed over, and a type without a table starts with an empty list.
        auto& list = byType[(size_t) type];

        if (auto* table = ParameterNameTables::tableOfType ((juce::uint32) type))
            for (auto* row = table; idTextId (*row) != -1; ++row)
                if (idTextText (*row) != nullptr && idTextId (*row) >= 0 && idTextId (*row) < 16384)
                    list.push_back (definitionFromName (idTextId (*row), idTextText (*row)));

        // Ids the layouts show that the name table does not list (runs addressed by offset).
        for (auto* w = simWidgetKinds; w->effectType != -1; ++w)
            if (w->effectType == type
                && std::none_of (list.begin(), list.end(), [w] (const auto& d) { return d.id == w->parameterId; }))
                list.push_back (makeRange (w->parameterId, 0.0f, 127.0f, 0, 0.0f, SimParameterDefinition::kindInteger));

        // Runs after the missing ids were added, so those get their widget's kind too. An added id
        // with a list widget turns from 0 to 127 into eight named values.
        for (auto* w = simWidgetKinds; w->effectType != -1; ++w)
            if (w->effectType == type)
                for (auto& d : list)
                    if (d.id == w->parameterId)
                        applyWidgetKind (d, w->kind, ParameterNameTables::nameOfParameter ((juce::uint32) type, d.id));

        // Every id below the type's parameter count exists on the unit, named or not.
        int count = 0;
        // Counts only if the row at this index really belongs to the type; otherwise the count
        // stays 0 and no filler ids are made.
        if (type < rows)
            count = effectTypeInfoModel17[type].typeIndex == type ? effectTypeInfoModel17[type].parameterCount : 0;
        // In the stores of settings (global, foot controller, preset keys,
        // performance) a field nobody set holds 0, which a reset returns to.
        const bool store = std::any_of (std::begin (storeBlocks), std::end (storeBlocks),
                                        [type] (int block) { return effectTypeOfBlock (block) == type; });
        for (int id = 0; id < count; ++id)
        {
            // Ids that already have a definition keep it; only the gaps are filled.
            const bool named = std::any_of (list.begin(), list.end(), [id] (const auto& d) { return d.id == id; });
            if (! named)
                list.push_back (makeRange (id, 0.0f, 10.0f, 0, store ? 0.0f : 5.0f));
        }

        // The unit's name is kept one character code per parameter.
        if (type == EFFECT_TYPE_GLOBAL)
            for (auto& d : list)
                if (d.id >= globalDeviceNameParameter && d.id < globalDeviceNameParameter + 32)
                    d = makeRange (d.id, 0.0f, 255.0f, 0, 0.0f, SimParameterDefinition::kindInteger);

        // find searches this list by halving, which needs ascending ids, and std::unique drops
        // only neighbouring duplicates, so the sort has to come first. The overrides below replace
        // entries but keep their ids, so the order holds.
        std::sort (list.begin(), list.end(), [] (const auto& a, const auto& b) { return a.id < b.id; });
        list.erase (std::unique (list.begin(), list.end(), [] (const auto& a, const auto& b) { return a.id == b.id; }),
                    list.end());

        // Cabinet slots: a bank and a cabinet number each (the numbers keep
        // the list the layouts show, each named by the cabinet's number
        // counted from 1, as the unit names them); a channel's mode picks the
        // standard cabinets or the Velkor ones, whose types 85 to 88 name
        // them by value text.
        if (type == EFFECT_TYPE_CAB || type == simIrPlayerType)
            for (auto& d : list)
            {
                // The same id means different things in the two types, so each test includes the
                // type. Only entries already in the list are changed; an id that is absent is not
                // added here.
                const bool cab = type == EFFECT_TYPE_CAB;
                if ((cab && d.id >= 0 && d.id <= 3) || (! cab && (d.id == 0 || d.id == 11)))
                    d = makeList (d.id, { "Factory 1", "Factory 2", "User", "Legacy", "Scratchpad" });
                else if (cab && d.id >= 4 && d.id <= 7)
                    d = makeList (d.id, numberedStrings ({}, 16));
                else if (cab && d.id == 31)
                    d = makeList (31, { "Standard", "Velkor" });
                else if (cab && d.id >= 85 && d.id <= 88)
                    d = makeList (d.id, { "VK 1x12 Open", "VK 2x12 Closed", "VK 4x10 Vintage", "VK 4x12 Modern", "VK 1x15 Bass",
                                          "VK 2x10 Tweed", "VK 4x12 Green", "VK 1x10 Practice", "VK 2x12 Blue", "VK 4x12 Black" });
            }

        // The sequencer's stage count is a whole number of its 32 steps.
        if (type == EFFECT_TYPE_CONTROLLERS)
            for (auto& d : list)
                if (d.id == 36)
                    d = makeRange (36, 1.0f, 32.0f, 0, 16.0f, SimParameterDefinition::kindInteger);

        // The Pitch block's tonic names a note; each custom note is the
        // note n semitones above it, named here from a tonic of C (the
        // unit names them from the tonic it holds, SimulatedUnit::findDefinition).
        if (type == simPitchType)
            for (auto& d : list)
                if (d.id == SimParameterDefinitions::pitchTonic
                    || (d.id >= SimParameterDefinitions::firstPitchNote && d.id <= SimParameterDefinitions::lastPitchNote))
                {
                    // With a tonic of C the value is the semitone itself: 0 shows C and 7 shows G.
                    d = makeList (d.id, SimParameterDefinitions::pitchNotesFrom (0));
                    // Named whole numbers, not lists: they are read with their
                    // texts, which name the notes.
                    d.kind = SimParameterDefinition::kindInteger;
                }

        // The IR capture's settings and its destination (the last capture
        // lands in the scratchpad's first slot).
        if (type == EFFECT_TYPE_GLOBAL)
            for (auto& d : list)
            {
                // The last argument of makeList is the index of the reset value, so id 127 starts
                // at 2, "MINIMUM-PHASE".
                if (d.id == 37)
                    d = makeList (37, { "STANDARD", "DENSIQ", "PLENIX" });
                else if (d.id == 38)
                    d = makeList (38, { "MIC ONLY", "MIC + DI" });
                else if (d.id == 127)
                    d = makeList (127, { "NONE", "AUTO-TRIM", "MINIMUM-PHASE" }, 2);
            }
        if (type == simIrCaptureType)
            for (auto& d : list)
            {
                // Index 4 makes "Scratchpad" the reset value.
                if (d.id == 0)
                    d = makeList (0, { "Factory 1", "Factory 2", "User", "Legacy", "Scratchpad" }, 4);
                else if (d.id == 1)
                {
                    // The strings count from 1 and the values from 0, so value 0 reads "1" and
                    // value 1023 reads "1024".
                    std::vector<juce::String> slots;
                    for (int i = 1; i <= 1024; ++i)
                        slots.push_back (juce::String (i));
                    d = makeList (1, std::move (slots));
                }
            }

        // The modifier's channel selector always spans the four channels.
        if (type == EFFECT_TYPE_MODIFIER)
            for (auto& d : list)
                if (d.id == 17)
                    d = makeList (17, { "A", "B", "C", "D", "ALL" });
    }

    // One object answers for every sparse id, so its own id stays 0 and a caller has to keep the
    // id it asked for. Clearing the flags removes the modifiable bit that makeRange set.
    sparseDefinition = makeRange (0, -32768.0f, 32767.0f, 0, 0.0f, SimParameterDefinition::kindInteger);
    sparseDefinition.flags = 0;
    // Shared by all performance slot ids in the same way, again with id 0. A float holds every
    // whole number up to 65535 exactly.
    performDefinition = makeRange (0, 0.0f, 65535.0f, 0, 0.0f, SimParameterDefinition::kindInteger);
    performDefinition.flags = 0;
}

// Both ranges are 350 ids long with exclusive upper ends, so 349 and 8644 are the last ids that
// match.
bool SimParameterDefinitions::isPerformSlotParameter (int blockId, int parameterId) noexcept
{
    return (blockId == ID_PERFORMANCE && parameterId >= 0 && parameterId < 350)
           || (blockId == ID_GLOBAL && parameterId >= 8295 && parameterId < 8645);
}

bool SimParameterDefinitions::hasSparseStore (int blockId) noexcept
{
    return blockId == ID_GLOBAL || blockId == ID_FOOTCONTROLLER || blockId == ID_PRESET_KP || blockId == ID_PERFORMANCE;
}

// An unknown type gives a reference to an empty list, so callers can loop over the result without
// a check. The table never changes after construction, so the reference stays valid.
const std::vector<SimParameterDefinition>& SimParameterDefinitions::ofType (int effectType) const
{
    if (effectType < 0 || effectType >= (int) byType.size())
        return empty;
    return byType[(size_t) effectType];
}

// The returned pointer refers to shared data that the caller does not own. The order of the tests
// decides which definition wins when an id fits more than one.
const SimParameterDefinition* SimParameterDefinitions::find (int blockId, int parameterId) const
{
    if (blockId <= 0 || parameterId < 0 || parameterId >= 16384)
        return nullptr;

    const auto type = effectTypeOfBlock (blockId);
    if (type <= 0 || type == EFFECT_TYPE_SHUNT)
        return nullptr;
    // Song ids are answered before the sparse fallback, which would otherwise accept any id of
    // this block.
    if (blockId == ID_GLOBAL && parameterId >= SimSongParameters::firstId && parameterId <= SimSongParameters::lastId)
        return SimSongParameters::find (parameterId);

    // Comes before the table search, so a slot id gets the 0 to 65535 range even if the type's
    // list has an entry for it.
    if (isPerformSlotParameter (blockId, parameterId))
        return &performDefinition;

    const auto& list = ofType (type);
    // lower_bound gives the first entry whose id is not below the wanted one, which may be the
    // next higher id, hence the equality test after it.
    auto it = std::lower_bound (list.begin(), list.end(), parameterId, [] (const auto& d, int id) { return d.id < id; });
    if (it != list.end() && it->id == parameterId)
        return &*it;

    if (hasSparseStore (blockId))
        return &sparseDefinition;
    return nullptr;
}

// Returns 0 for an unknown block or a shunt; for any other block a parameter count of 0 is raised
// to 1.
int SimParameterDefinitions::valuesPerChannel (int blockId) const
{
    const auto type = effectTypeOfBlock (blockId);
    if (type <= 0 || type == EFFECT_TYPE_SHUNT)
        return 0;
    return juce::jmax (1, parameterCountOfBlock (blockId));
}

// An unknown parameter returns false before anything is added to the effect manager.
bool SimParameterDefinitions::storeInto (EffectManager& effects, int blockId, int parameterId) const
{
    const auto* d = find (blockId, parameterId);
    if (d == nullptr)
        return false;
    // Uses the requested id and not d->id, which is 0 for the shared definitions.
    auto p = effects.findOrAddEffectDefinition (effectTypeOfBlock (blockId))->findOrAddParameter ((juce::uint16) parameterId);
    ParameterDefinition::Values v;
    v.typeWord = d->typeWord();
    v.minimum = d->minimum;
    v.maximum = d->maximum;
    v.displayScale = d->displayScale;
    v.fifthValue = d->fifthValue;
    v.flags = d->flags;
    p->setValues (v);
    // The parameter may already exist from an earlier call, so its strings are cleared before the
    // new ones are appended; otherwise they would pile up.
    p->clearValueStrings();
    for (auto& text : d->valueStrings)
        p->appendValueString (text);
    return true;
}

void SimParameterDefinitions::storeBlockInto (EffectManager& effects, int blockId, bool withResetValues) const
{
    // Walks the type's own list, so ids that only the sparse fallback accepts are not stored here.
    for (const auto& d : ofType (effectTypeOfBlock (blockId)))
    {
        storeInto (effects, blockId, d.id);
        if (! withResetValues)
            continue;
        ParamValue v;
        v.blockId = (juce::uint16) blockId;
        v.parameterId = (juce::uint16) d.id;
        // All three forms come from the same default. A range of -80 to 20 with default 0 gives
        // the normalised value 0.8, the integer 0 and a text starting with "0.0".
        v.normalisedValue = d.toNormalised (d.defaultValue);
        v.intValue = juce::roundToInt (d.defaultValue);
        v.displayText = d.displayText (d.defaultValue);
        effects.storeParameterValue (0, v);
    }
}

} // namespace sim
