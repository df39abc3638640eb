/*
 * Builds the choices of a parameter as parallel lists of names and values. build works out the
 * effect type of the block, chooseRule maps type and parameter id to a rule, rangeOf reduces the
 * definition to checked integers, and makeList fills a capped Builder by that rule. A list comes
 * from the definition's texts, from its numeric range or from fixed entries. The value beside a
 * name is what counts: sorting or renumbering changes what is shown, while the value stays tied to
 * the original position or number. Two tables, of tempo parameters and controller sources, are
 * made on first use and then shared.
 */
#include "controls/ChoiceLists.h"

#include "device/link/framing/LinkUtilities.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace
{
// Effect type numbers as compared with the result of effectTypeOfBlock. No block and shunts give
// type 0, which has no entry here and takes the default branch of chooseRule.
enum Type
{
    typeGlobal = 1,
    typeControllers = 2,
    typeModifier = 3,
    typeAmp = 10,
    typeReverb = 12,
    typeDelay = 13,
    typeMultiDelay = 14,
    typePlexDelay = 15,
    typeChorus = 16,
    typeFlanger = 17,
    typeRotary = 18,
    typePhaser = 19,
    typeFormant = 21,
    typeTremolo = 22,
    typePitch = 23,
    typeFilter = 24,
    typeDrive = 25,
    typeTenTapDelay = 38,
    typeSceneMidi = 53,
    typeFootController = 56,
    typePresetKP = 57
};

// A parameter given by name; its number is looked up at run time in ParameterNameTables.
struct NamedParameter
{
    int type;
    const char* name;
};

// The tempo-synchronised parameters, by name within their type.
const NamedParameter tempoParameterNames[] = {
    { typeControllers, "CONTROLLERS_LFO1TEMPO" }, { typeControllers, "CONTROLLERS_LFO2TEMPO" },
    { typeControllers, "CONTROLLERS_LFO1QUANTIZE" }, { typeControllers, "CONTROLLERS_LFO2QUANTIZE" },
    { typeControllers, "CONTROLLERS_SEQTEMPO" },
    { typeDelay, "DELAY_TEMPO" }, { typeDelay, "DELAY_TEMPOR" }, { typeDelay, "DELAY_LFO1TEMPO" },
    { typeDelay, "DELAY_LFO2TEMPO" }, { typeDelay, "DELAY_LFO3TEMPO" },
    { typeMultiDelay, "MULTITAP_TEMPO1" }, { typeMultiDelay, "MULTITAP_TEMPO2" },
    { typeMultiDelay, "MULTITAP_TEMPO3" }, { typeMultiDelay, "MULTITAP_TEMPO4" },
    { typeMultiDelay, "MULTITAP_LFOTEMPO1" }, { typeMultiDelay, "MULTITAP_LFOTEMPO2" },
    { typeMultiDelay, "MULTITAP_FLTTEMPO" },
    { typePlexDelay, "PLEX_TEMPO1" }, { typePlexDelay, "PLEX_TEMPO2" }, { typePlexDelay, "PLEX_TEMPO3" },
    { typePlexDelay, "PLEX_TEMPO4" }, { typePlexDelay, "PLEX_TEMPO5" }, { typePlexDelay, "PLEX_TEMPO6" },
    { typePlexDelay, "PLEX_TEMPO7" }, { typePlexDelay, "PLEX_TEMPO8" }, { typePlexDelay, "PLEX_LFOTEMPO" },
    { typeTenTapDelay, "TENTAP_QUANTIZE" }, { typeTenTapDelay, "TENTAP_RTEMPO" },
    { typeTenTapDelay, "TENTAP_REFTEMPO" }, { typeTenTapDelay, "TENTAP_TRACKTEMPO" },
    { typeChorus, "CHORUS_TEMPO" }, { typeChorus, "CHORUS_TEMPO2" },
    { typeFlanger, "FLANGER_TEMPO" },
    { typePhaser, "PHASER_TEMPO" },
    { typePitch, "PITCH_DTEMPO1" }, { typePitch, "PITCH_DTEMPO2" }, { typePitch, "PITCH_DTEMPO3" },
    { typePitch, "PITCH_DTEMPO4" }, { typePitch, "PITCH_STEMPO1" }, { typePitch, "PITCH_STEMPO2" },
    { typePitch, "PITCH_LFOTEMPO" },
    { typeRotary, "ROTARY_TEMPO" },
    { typeTremolo, "TREMOLO_TEMPO" },
    { typeReverb, "REVERB_PREDLYTEMPO" },
    { typeFilter, "FILTER_TEMPO" },
};

struct TypeParameter
{
    int type;
    int parameterId;
};

const std::vector<TypeParameter>& tempoParameters()
{
    // A local static is initialised once, even when several threads arrive together, and is only
    // read afterwards.
    static const std::vector<TypeParameter> table = [] {
        std::vector<TypeParameter> rows;
        for (const auto& p : tempoParameterNames)
        {
            const auto id = ParameterNameTables::resolveParameterName ((juce::uint32) p.type, p.name);
            // A name that does not resolve is left out, and that parameter is then treated as an
            // ordinary one, without the tempo rule.
            if (id >= 0)
                rows.push_back ({ p.type, id });
        }
        return rows;
    }();
    return table;
}

const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

/** The truncated integer of x, or false when x is not finite or outside int. */
bool truncateToInt (double x, int& out)
{
    if (! std::isfinite (x))
        return false;
    const double t = std::trunc (x);
    // Checked while still a double, because converting a value outside int is undefined behaviour.
    // The fraction is cut towards zero: 3.7 gives 3 and -3.7 gives -3.
    if (t < (double) std::numeric_limits<int>::min() || t > (double) std::numeric_limits<int>::max())
        return false;
    out = (int) t;
    return true;
}

/** The definition's numbers as the lists use them. */
struct Range
{
    // Numbers computed from the definition. lo and hi are scaled by the multiplier, rawMin and
    // rawMax are not, and each pair may be used only while its own flag is true.
    bool hasDefinition = false;
    bool scaledValid = true; // lo and hi could be computed
    int lo = 0, hi = 0;
    bool rawValid = true; // the raw minimum and maximum could be computed
    int rawMin = 0, rawMax = 0;
    double multiplier = 0.0; // as the definition gives it (0 allowed)
};

Range rangeOf (const ParameterDefinition* definition)
{
    Range r;
    // Without a definition the range is 0 to 0 and still marked valid, so Rule::numbers gives the
    // single entry "0".
    if (definition == nullptr)
        return r;
    r.hasDefinition = true;
    const auto v = definition->getValues();
    r.multiplier = (double) v.displayScale;
    // A scale of 0 counts as 1 for lo and hi, but multiplier itself keeps the 0. With minimum 0,
    // maximum 10 and scale 0.5, lo to hi is 0 to 5 while the raw range stays 0 to 10.
    const double m = r.multiplier == 0.0 ? 1.0 : r.multiplier;
    r.scaledValid = truncateToInt ((double) v.minimum * m, r.lo) && truncateToInt ((double) v.maximum * m, r.hi);
    r.rawValid = truncateToInt ((double) v.minimum, r.rawMin) && truncateToInt ((double) v.maximum, r.rawMax);
    return r;
}

/** The list being made: stops taking items at the cap. */
struct Builder
{
    // names and values are filled together in add, so equal indexes belong to one choice. Items
    // past the cap are dropped without an error.
    juce::StringArray names;
    juce::Array<int> values;

    bool full() const noexcept { return names.size() >= ChoiceLists::maxItems; }

    void add (const juce::String& name, int value)
    {
        if (! full())
        {
            names.add (name);
            values.add (value);
        }
    }

    /** first .. last inclusive, with a text per value; nothing when last < first. */
    template <typename TextOf>
    void addRange (int first, int last, TextOf textOf)
    {
        // The 64-bit counter lets the loop end when last is the largest int, and keeps i - first
        // from overflowing. The second condition stops a huge range at the cap instead of running
        // through all of it.
        for (juce::int64 i = first; i <= (juce::int64) last && i - first < ChoiceLists::maxItems; ++i)
            add (textOf ((int) i), (int) i);
    }
};

// keptOrder, sorted and pitchTempo take the definition's texts. The number rules, modChannel and
// transposedNotes span its range, and the others are fixed lists that ignore it. A new rule needs
// a case in makeList, and in the helper it is passed to.
enum class Rule
{
    keptOrder,
    sorted,
    numbers,
    scaledNumbers,
    countedNumbers,
    countedNumbersFromOne,
    controllerSources,
    asSaved,
    zeroOne,
    customScale,
    gridHilite,
    modChannel,
    pitchTempo,
    noteNames,
    transposedNotes,
    sceneMidiKind,
    sceneMidiChannel,
    sceneMidiNumber,
    empty
};

// displayCase tells build whether to run the finished names through toDisplayCase; it is false
// where they are to stay as written.
struct Choice
{
    Rule rule;
    bool displayCase;
};

// Inclusive at both ends.
bool within (int p, int first, int last) noexcept { return p >= first && p <= last; }

// Within a type the first matching test wins, so the order of the tests matters: for a delay, the
// type parameter is sorted even if it were also listed as a tempo. Tempo lists mostly keep the
// unit's order, which sorting by text would scramble. Parameters not singled out are sorted.
Choice chooseRule (int type, int p, bool isType, bool isTempo)
{
    const Choice keptDc { Rule::keptOrder, true }, sortedDc { Rule::sorted, true }, sortedPlain { Rule::sorted, false };

    switch (type)
    {
        case typeGlobal:
            if (within (p, 134, 645) || within (p, 1286, 1317))
                return { Rule::controllerSources, false };
            if (within (p, 774, 901))
                return { Rule::asSaved, false };
            if (p == 72)
                return { Rule::zeroOne, true };
            if (p == 96)
                return { Rule::customScale, true };
            if (within (p, 3602, 3604) || within (p, 7010, 7033) || within (p, 8686, 8688))
                return { Rule::numbers, true };
            if (p == 8647 || p == 8648)
                return keptDc;
            if (p == 56 || p == 57 || p == 58 || p == 59 || p == 63 || p == 64 || p == 99 || p == 122 || p == 132)
                return sortedPlain;
            return sortedDc;

        case typeControllers:
            if (p == 65530)
                return { Rule::gridHilite, true };
            return isTempo ? keptDc : sortedDc;

        case typeModifier:
            if (p == 17)
                return { Rule::modChannel, true };
            if (p == 0 || p == 20)
                return { Rule::keptOrder, false };
            return sortedDc;

        case typeAmp:
            return (p == 6 || p == 130) ? sortedPlain : sortedDc;

        case typeReverb:
            if (isType)
                return sortedDc;
            if (isTempo || p == 43 || p == 44)
                return keptDc;
            if (p == 19 || p == 23)
                return { Rule::scaledNumbers, true };
            return sortedDc;

        case typeDelay:
            if (isType)
                return sortedPlain;
            if (isTempo || p == 27)
                return keptDc;
            return sortedDc;

        case typeMultiDelay:
            if (p == 0 || p == 114)
                return sortedPlain;
            if (p == 59 || p == 60)
                return { Rule::countedNumbersFromOne, true };
            return isTempo ? keptDc : sortedDc;

        case typePlexDelay:
            if (p == 0 || p == 90)
                return sortedPlain;
            if (p == 1)
                return { Rule::scaledNumbers, true };
            if (p == 88 || isTempo)
                return keptDc;
            return sortedDc;

        case typeFlanger:
            if (isType)
                return sortedPlain;
            return isTempo ? keptDc : sortedDc;

        case typeFormant:
            return within (p, 0, 2) ? sortedPlain : sortedDc;

        case typePitch:
            if (isType)
                return sortedDc;
            if (isTempo || p == 8)
                return keptDc;
            if (p == 63)
                return { Rule::numbers, true };
            if (within (p, 64, 70))
                return { Rule::transposedNotes, true };
            if (p == 76)
                return { Rule::pitchTempo, true };
            if (p == ChoiceLists::pitchTonicParameter)
                return { Rule::noteNames, true };
            return sortedDc;

        case typeFilter:
            if (isType)
                return sortedDc;
            if (isTempo)
                return keptDc;
            if (p == 22)
                return { Rule::countedNumbers, true };
            return sortedDc;

        case typeDrive:
            if (p == 0)
                return sortedPlain;
            if (p == 33 || p == 35)
                return { Rule::countedNumbers, true };
            return sortedDc;

        case typeSceneMidi:
            if (within (p, 0, 63))
                return { Rule::sceneMidiKind, true };
            if (within (p, 64, 127))
                return { Rule::sceneMidiChannel, true };
            if (within (p, 128, 255))
                return { Rule::sceneMidiNumber, true };
            // Ids outside 0 to 255 give an empty list, which build still reports as a success.
            return { Rule::empty, true };

        case typeFootController:
            if (isType)
                return sortedDc;
            if (isTempo || within (p, 0, 107) || within (p, 972, 1079))
                return keptDc;
            if (within (p, 2237, 2239) || within (p, 5640, 5642))
                return { Rule::numbers, true };
            return sortedDc;

        case typePresetKP:
            if (isType)
                return sortedDc;
            if (isTempo || within (p, 0, 23) || within (p, 216, 239))
                return keptDc;
            return sortedDc;

        default:
            // Chorus, rotary, phaser, tremolo and ten-tap delay have no case of their own and end
            // here, as does type 0.
            return isTempo ? keptDc : sortedDc;
    }
}

juce::String decimal (int n) { return juce::String (n); }

/** The lists of the definition's value texts: in the unit's order, sorted,
    or numbered from the start of the range; false without a definition. */
bool makeTextList (Rule rule, const ParameterDefinition* definition, const Range& range, Builder& out)
{
    if (definition == nullptr)
        return false;
    auto texts = definition->getValueStrings();
    // Cut before sorting, so an overlong list keeps its first texts in the unit's order, not the
    // alphabetically first ones.
    if (texts.size() > ChoiceLists::maxItems)
        texts.removeRange (ChoiceLists::maxItems, texts.size());

    if (rule == Rule::keptOrder)
    {
        // The value is the position of the text, whatever the definition's minimum is.
        for (int i = 0; i < texts.size(); ++i)
            out.add (texts[i], i);
        return true;
    }
    if (rule == Rule::pitchTempo)
    {
        // Numbered from the unscaled minimum: with a minimum of 5 the texts get 5, 6, 7 and so on.
        // Sums beyond int are skipped.
        const juce::int64 first = range.rawValid ? range.rawMin : 0;
        for (int i = 0; i < texts.size(); ++i)
            if (first + i <= std::numeric_limits<int>::max())
                out.add (texts[i], (int) (first + i));
        return true;
    }

    // Sorted: duplicates share the value of the first equal text in the unit's order.
    std::unordered_map<juce::String, int> firstIndex;
    // emplace keeps an existing entry, which is what gives duplicates the first index. For "B",
    // "A", "B" with lo 0, the sorted list is A, B, B with the values 1, 0, 0.
    for (int i = 0; i < texts.size(); ++i)
        firstIndex.emplace (texts[i], i);
    std::vector<juce::String> sorted (texts.begin(), texts.end());
    // compare is case-sensitive, so "Z" comes before "a". The order is that of the unit's texts,
    // because display case is applied only later, in build.
    std::sort (sorted.begin(), sorted.end(),
               [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
    // Unlike pitchTempo, this counts from the scaled minimum: with lo 10, the text at index 2 gets
    // the value 12.
    const juce::int64 offset = range.scaledValid ? range.lo : 0;
    for (const auto& text : sorted)
    {
        const auto value = offset + firstIndex[text];
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            out.add (text, (int) value);
    }
    return true;
}

/** The lists of numbers a range spans: plain, scaled, counted, the MIDI
    channels of a modifier and the notes transposed from the pitch key;
    false when the rule needs the definition and there is none. */
bool makeNumberList (Rule rule, const ChoiceListInput& input, const Range& range, Builder& out)
{
    const auto* definition = input.definition.get();

    switch (rule)
    {
        case Rule::numbers:
            // Text and value are both the scaled number here. A range that could not be computed
            // gives an empty list, not a failure.
            if (range.scaledValid)
                out.addRange (range.lo, range.hi, decimal);
            return true;

        case Rule::scaledNumbers:
            if (definition == nullptr)
                return false;
            // The text is scaled but the value stays raw: raw 0 to 4 with a multiplier of 2.5
            // shows 0, 2, 5, 7, 10 with the values 0 to 4. Different values may therefore share a
            // text.
            if (range.rawValid && std::isfinite (range.multiplier))
                for (juce::int64 i = range.rawMin; i <= (juce::int64) range.rawMax && i - range.rawMin < ChoiceLists::maxItems; ++i)
                {
                    int shown = 0;
                    if (truncateToInt ((double) i * range.multiplier, shown))
                        out.add (juce::String (shown), (int) i);
                }
            return true;

        case Rule::countedNumbers:
        case Rule::countedNumbersFromOne:
            if (definition == nullptr)
                return false;
            if (range.rawValid)
            {
                // Only the text is shifted: raw 0 to 3 shows 1 to 4 and keeps the values 0 to 3.
                // The sum is made in 64 bits, so the largest int can be shown plus one.
                const int shift = rule == Rule::countedNumbersFromOne ? 1 : 0;
                out.addRange (range.rawMin, range.rawMax,
                              [shift] (int i) { return juce::String ((juce::int64) i + shift); });
            }
            return true;

        case Rule::modChannel:
            if (definition == nullptr)
                return false;
            // "All" stands in for the lowest value, so the loop starts one above lo. With lo 0 and
            // hi 4 the list is All, Chan A, Chan B, Chan C, Chan D with the values 0 to 4, since
            // 64 + 1 is the code of "A".
            out.add ("All", 0);
            if (range.scaledValid)
                for (juce::int64 v = (juce::int64) range.lo + 1; v <= range.hi && v - range.lo <= ChoiceLists::maxItems; ++v)
                {
                    const auto code = 64 + v;
                    if (code > 32 && code < 127) // a letter or sign; anything else cannot name a channel
                        out.add ("Chan " + juce::String::charToString ((juce::juce_wchar) code), (int) v);
                }
            return true;

        case Rule::transposedNotes:
            if (range.scaledValid)
            {
                // Sums below zero name no note: start where they stop.
                const auto first = std::max ((juce::int64) range.lo, -(juce::int64) input.pitchKey);
                // The value is the transposition, the text the note it leads to. With pitchKey 4
                // and lo -7 the list starts at -4, where the sum is 0 and the note C; a shift of 8
                // gives 12, which is C again.
                for (juce::int64 n = first; n <= range.hi && n - first < ChoiceLists::maxItems; ++n)
                {
                    const auto sum = (juce::int64) input.pitchKey + n;
                    if (sum < 0)
                        continue;
                    const auto text = ChoiceLists::noteName ((int) (sum % 12));
                    if (text.isNotEmpty())
                        out.add (text, (int) n);
                }
            }
            return true;

        default:
            return false;
    }
}

/** Makes the list of one rule; false when the rule needs the definition and there is none. */
bool makeList (Rule rule, const ChoiceListInput& input, const Range& range, Builder& out)
{
    const auto* definition = input.definition.get();

    switch (rule)
    {
        case Rule::keptOrder:
        case Rule::sorted:
        case Rule::pitchTempo: return makeTextList (rule, definition, range, out);

        case Rule::numbers:
        case Rule::scaledNumbers:
        case Rule::countedNumbers:
        case Rule::countedNumbersFromOne:
        case Rule::modChannel:
        case Rule::transposedNotes: return makeNumberList (rule, input, range, out);

        case Rule::controllerSources:
        {
            const auto& sources = ChoiceLists::controllerSourceNames();
            // The value is the position in the shared table, so "CC #0" is 0 and "None" is 128.
            for (int i = 0; i < sources.size(); ++i)
                out.add (sources[i], i);
            return true;
        }

        case Rule::asSaved:
            out.add ("As Saved", 0);
            out.addRange (1, 8, decimal);
            return true;

        case Rule::zeroOne:
            out.addRange (0, 1, decimal);
            return true;

        case Rule::customScale:
            // Shown from 1 but stored from 0: the text 1 has the value 0, and 32 has 31.
            out.addRange (0, 31, [] (int i) { return juce::String (i + 1); });
            return true;

        case Rule::gridHilite:
            out.add ("Off", 0);
            // The value 1 is not offered; the list goes from 0 straight to 2.
            out.addRange (2, 16, decimal);
            return true;

        case Rule::noteNames:
            out.addRange (0, 11, ChoiceLists::noteName);
            return true;

        case Rule::sceneMidiKind:
            out.add ("--", 0);
            out.add ("CC", 1);
            out.add ("PC", 2);
            return true;

        case Rule::sceneMidiChannel:
            out.addRange (0, 15, [] (int i) { return juce::String (i + 1); });
            return true;

        case Rule::sceneMidiNumber:
            out.addRange (0, 127, decimal);
            return true;

        case Rule::empty:
            return true;
    }
    // The switch has no default label, so a compiler can warn about a rule without a case. Listed
    // rules return before this point.
    return false;
}
} // namespace

bool ChoiceLists::isTempoParameter (int effectType, int parameterId)
{
    for (const auto& row : tempoParameters())
        if (row.type == effectType && row.parameterId == parameterId)
            return true;
    return false;
}

const juce::StringArray& ChoiceLists::controllerSourceNames()
{
    static const juce::StringArray names = [] {
        juce::StringArray n;
        // The order is the numbering, so inserting a name would shift the value of each one after
        // it. Controllers take 0 to 127, "None" 128, the four own pedal inputs 129 to 132, KP 1
        // takes 133 to 140 and KP 2 141 to 148, pedals before switches.
        for (int cc = 0; cc < 128; ++cc)
            n.add ("CC #" + juce::String (cc));
        n.add ("None");
        n.add ("Pedal 1 (Exp/Sw Tip)");
        n.add ("Pedal 2 (Exp/Sw Tip)");
        n.add ("Pedal 1 (Sw Ring)");
        n.add ("Pedal 2 (Sw Ring)");
        for (int kp = 1; kp <= 2; ++kp)
        {
            for (int pedal = 1; pedal <= 4; ++pedal)
                n.add ("KP " + juce::String (kp) + " Pedal " + juce::String (pedal));
            for (int sw = 1; sw <= 4; ++sw)
                n.add ("KP " + juce::String (kp) + " Sw " + juce::String (sw));
        }
        return n;
    }();
    return names;
}

juce::String ChoiceLists::noteName (int index)
{
    // The index is not wrapped round the octave; a caller with a larger note number reduces it by
    // 12 first, as transposedNotes does.
    if (index < 0 || index >= (int) std::size (noteNames))
        return {};
    return noteNames[index];
}

// New entries are added to names and values after whatever they already hold. When it returns
// false, which happens when the rule needs a definition and there is none, the output arrays have
// not been touched.
bool ChoiceLists::build (const ChoiceListInput& input, juce::StringArray& shortTexts, juce::StringArray& names,
                         juce::Array<int>& values)
{
    const int blockId = input.blockId;
    const int p = input.parameterId;
    // For no block or a shunt both flags below stay false and the type is 0, so the definition's
    // texts are sorted and put in display case.
    const bool realBlock = blockId != 0 && ! isShuntId (blockId);
    const int type = realBlock ? effectTypeOfBlock (blockId) : 0;

    bool isType = false, isTempo = false;
    if (realBlock)
    {
        if (const auto* vocabulary = ModelVocabulary::forModel (17))
            if (const auto* info = vocabulary->typeInfo (type))
                isType = info->typeParam >= 0 && info->typeParam == p;
        isTempo = isTempoParameter (type, p);
    }

    const auto choice = chooseRule (type, p, isType, isTempo);
    const auto range = rangeOf (input.definition.get());

    Builder list;
    if (! makeList (choice.rule, input, range, list))
        return false;

    // Done once the list is finished, so it changes neither the order nor the values.
    if (choice.displayCase)
        for (auto& name : list.names)
            toDisplayCase (name);

    buildNumberedList (1, list.names.size(), {}, "  ", shortTexts);
    names.addArray (list.names);
    values.addArray (list.values);
    return true;
}
