/*
 * Pins down how ChoiceLists::build turns a block, a parameter, an optional definition and a pitch
 * key into three parallel lists: short texts, names and values. A small Def is converted to a
 * ParameterDefinition and passed to build, and many tests flatten the result to one name=value
 * string for comparison. Others cover numbering, appending, failure without a definition and size
 * limits for extreme numbers. The last two go through TQ5ControlManager, which gets the definition
 * and key from its managers.
 */
#include "controls/ChoiceLists.h"
#include "controls/TQ5ControlManager.h"

#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Holds the numbers and texts of a definition in short form; multiplier ends up as displayScale.
struct Def
{
    float minimum = 0.0f, maximum = 0.0f, multiplier = 1.0f;
    juce::StringArray texts;
};

std::shared_ptr<const ParameterDefinition> makeDefinition (juce::uint16 id, const Def& d)
{
    auto p = std::make_shared<ParameterDefinition> (id);
    ParameterDefinition::Values v;
    v.minimum = d.minimum;
    v.maximum = d.maximum;
    v.displayScale = d.multiplier;
    p->setValues (v);
    for (auto& t : d.texts)
        p->appendValueString (t);
    return p;
}

// Type 1 is tested on block 1 directly and other types on the first block that has them, since
// build takes a block id and not a type.
int blockOf (int type)
{
    return type == 1 ? 1 : firstBlockOfType (type);
}

int idOf (int type, const char* name)
{
    // A name that does not resolve is reported, but its negative id is still returned and the test
    // goes on with it.
    const auto id = ParameterNameTables::resolveParameterName ((juce::uint32) type, name);
    EXPECT_GE (id, 0) << name;
    return id;
}

struct Built
{
    bool ok = false;
    juce::StringArray shortTexts, names;
    juce::Array<int> values;
};

Built build (int blockId, int parameterId, const Def* def, int key = 0)
{
    ChoiceListInput in;
    in.blockId = (juce::uint16) blockId;
    in.parameterId = (juce::uint16) parameterId;
    if (def != nullptr)
        in.definition = makeDefinition ((juce::uint16) parameterId, *def);
    in.pitchKey = key;
    Built b;
    b.ok = ChoiceLists::build (in, b.shortTexts, b.names, b.values);
    return b;
}

juce::String describe (const Built& b)
{
    juce::StringArray items;
    for (int i = 0; i < b.names.size(); ++i)
        items.add (b.names[i] + "=" + juce::String (b.values[i]));
    return items.joinIntoString (",");
}

// The unit's order differs from the alphabetical one, so sorting is visible: SQUARE moves before
// TRIANGLE and the values read 0, 2, 1.
const juce::StringArray waves { "SINE", "TRIANGLE", "SQUARE" };
} // namespace

TEST (ChoiceLists, RulesByBlockTypeAndParameter)
{
    struct Case
    {
        const char* what;
        int type;
        int parameter;
        bool hasDef;
        Def def;
        const char* expected; // name=value, comma separated
        // Added to each value of a note list before it is named: with key 2, value 0 becomes D.
        int key = 0;
    };

    const int lfo = 40; // a parameter of no special row
    // Sorting moves the names, but each keeps the value of its original place, so waves with
    // minimum 1 gives Sine=1, Square=3, Triangle=2. Equal texts share the value of the first: B,
    // A, B, A becomes A=1, A=1, B=0, B=0. Where character codes decide, the raw texts are compared
    // and display case comes afterwards: b, B, a sorts to B, a, b and is shown as B=1, A=2, B=0.
    const Case cases[] = {
        { "sorted with minimum 0", 13, lfo, true, { 0, 2, 1, waves }, "Sine=0,Square=2,Triangle=1" },
        { "sorted values start at the scaled minimum", 13, lfo, true, { 1, 3, 1, waves }, "Sine=1,Square=3,Triangle=2" },
        { "tempo keeps the unit's order", 13, idOf (13, "DELAY_TEMPO"), true, { 1, 3, 1, waves },
          "Sine=0,Triangle=1,Square=2" },
        { "plex tempo keeps order", 15, idOf (15, "PLEX_TEMPO1"), true, { 0, 2, 1, waves }, "Sine=0,Triangle=1,Square=2" },
        { "multitap tempo keeps order", 14, idOf (14, "MULTITAP_TEMPO1"), true, { 0, 2, 1, waves },
          "Sine=0,Triangle=1,Square=2" },
        { "amp model sorted without display case", 10, 6, true, { 0, 2, 1, waves }, "SINE=0,SQUARE=2,TRIANGLE=1" },
        { "duplicates share the first value", 12, lfo, true, { 0, 3, 1, { "B", "A", "B", "A" } }, "A=1,A=1,B=0,B=0" },
        { "sorted by character codes", 25, 5, true, { 0, 2, 1, { "b", "B", "a" } }, "B=1,A=2,B=0" },
        { "MOD_CHANNEL", 3, 17, true, { 0, 4, 1, {} }, "All=0,Chan A=1,Chan B=2,Chan C=3,Chan D=4" },
        { "MOD_CTRLID keeps order, no case", 3, 0, true, { 0, 2, 1, waves }, "SINE=0,TRIANGLE=1,SQUARE=2" },
        { "grid highlight", 2, 65530, false, {}, "Off=0,2=2,3=3,4=4,5=5,6=6,7=7,8=8,9=9,10=10,11=11,12=12,13=13,14=14,15=15,16=16" },
        { "Global As Saved", 1, 800, false, {}, "As Saved=0,1=1,2=2,3=3,4=4,5=5,6=6,7=7,8=8" },
        { "Global display offset", 1, 72, false, {}, "0=0,1=1" },
        { "Global numbers", 1, 7010, true, { 1, 3, 1, {} }, "1=1,2=2,3=3" },
        { "numbers without a definition", 1, 7010, false, {}, "0=0" },
        { "numbers scale by the multiplier", 23, 63, true, { 1, 2, 2, {} }, "2=2,3=3,4=4" },
        { "Global EQ type keeps order", 1, 8647, true, { 0, 2, 1, waves }, "Sine=0,Triangle=1,Square=2" },
        { "Global pad sorted without case", 1, 56, true, { 0, 2, 1, waves }, "SINE=0,SQUARE=2,TRIANGLE=1" },
        { "Scene MIDI kind", 53, 10, false, {}, "--=0,CC=1,PC=2" },
        { "Scene MIDI above 255 is empty", 53, 300, false, {}, "" },
        { "Reverb density", 12, 19, true, { 1, 8, 2, {} }, "2=1,4=2,6=3,8=4,10=5,12=6,14=7,16=8" },
        { "scaled numbers keep a multiplier of 0", 12, 19, true, { 1, 3, 0, {} }, "0=1,0=2,0=3" },
        { "counted numbers from one", 14, 59, true, { 0, 3, 1, {} }, "1=0,2=1,3=2,4=3" },
        { "counted numbers", 25, 33, true, { 2, 4, 10, {} }, "2=2,3=3,4=4" },
        { "pitch notes transposed by the key", 23, 64, true, { 0, 11, 1, {} },
          "D=0,D#=1,E=2,F=3,F#=4,G=5,G#=6,A=7,A#=8,B=9,C=10,C#=11", 2 },
        { "negative sums give no note", 23, 64, true, { -2, 1, 1, {} }, "C=1", -1 },
        { "transposed note without a definition", 23, 65, false, {}, "F=0", 5 },
        { "pitch tonic", 23, 107, false, {}, "C=0,C#=1,D=2,D#=3,E=4,F=5,F#=6,G=7,G#=8,A=9,A#=10,B=11" },
        { "pitch tempo offsets by the raw minimum", 23, 76, true, { 2, 4, 1, waves }, "Sine=2,Triangle=3,Square=4" },
        { "minimum above maximum: empty numbers", 1, 7010, true, { 5, 1, 1, {} }, "" },
        { "minimum above maximum: empty counted numbers", 25, 33, true, { 5, 1, 1, {} }, "" },
    };

    // The numeric rows differ in what the multiplier touches. For type 23, parameter 63, it scales
    // the limits: 1 to 2 times 2 gives 2, 3, 4. For type 12, parameter 19, it scales only the
    // names: 1 to 8 times 2 gives 2=1 up to 16=8. For type 25, parameter 33, a multiplier of 10
    // changes nothing. In the note row with key -1, values -2 to 1 sum to -3 to 0, and just the
    // last sum names a note, C=1.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto b = build (blockOf (c.type), c.parameter, c.hasDef ? &c.def : nullptr, c.key);
        EXPECT_TRUE (b.ok);
        EXPECT_EQ (describe (b), juce::String (c.expected));
        EXPECT_EQ (b.shortTexts.size(), b.names.size());
    }
}

TEST (ChoiceLists, RulesThatNeedADefinitionFailWithoutOne)
{
    const struct
    {
        int type, parameter;
    } cases[] = { { 13, 40 }, { 13, 15 }, { 3, 17 }, { 12, 19 }, { 25, 33 }, { 14, 59 }, { 23, 76 }, { 1, 300 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + "/" + juce::String (c.parameter));
        const auto b = build (blockOf (c.type), c.parameter, nullptr);
        if (c.type == 1) // 300 is a controller source: a fixed list
            EXPECT_TRUE (b.ok);
        else
        {
            EXPECT_FALSE (b.ok);
            EXPECT_TRUE (b.names.isEmpty());
            EXPECT_TRUE (b.shortTexts.isEmpty());
        }
    }
}

TEST (ChoiceLists, ControllerSourcesAreNumbered001To149WithoutDisplayCase)
{
    // The controllers fill indexes 0 to 127, None sits at 128, and the pedal names follow from
    // 129. The printed numbers count from 1 and the values from 0, so the item numbered 149
    // carries value 148.
    const auto b = build (1, 300, nullptr);
    ASSERT_TRUE (b.ok);
    ASSERT_EQ (b.names.size(), 149);
    EXPECT_EQ (b.shortTexts[0], "001  ");
    EXPECT_EQ (b.shortTexts[148], "149  ");
    EXPECT_EQ (b.names[0], "CC #0");
    EXPECT_EQ (b.names[127], "CC #127");
    EXPECT_EQ (b.names[128], "None");
    EXPECT_EQ (b.names[129], "Pedal 1 (Exp/Sw Tip)");
    EXPECT_EQ (b.names[133], "KP 1 Pedal 1");
    EXPECT_EQ (b.names[148], "KP 2 Sw 4");
    EXPECT_EQ (b.values[148], 148);
}

TEST (ChoiceLists, NumberingPadsToTheDigitsOfTheCount)
{
    // The width follows the item count: 5 items need one digit, 16 need two and 128 need three.
    // The number is the position counted from 1, whatever the name says: the last item of the
    // third list is numbered 128 but named 127.
    const Def channels { 0, 4, 1, {} };
    const auto mod = build (blockOf (3), 17, &channels);
    EXPECT_EQ (mod.shortTexts, juce::StringArray ({ "1  ", "2  ", "3  ", "4  ", "5  " }));

    const auto midi = build (blockOf (53), 64, nullptr);
    ASSERT_EQ (midi.names.size(), 16);
    EXPECT_EQ (midi.shortTexts[0], "01  ");
    EXPECT_EQ (midi.names[0], "1");
    EXPECT_EQ (midi.values[15], 15);
    EXPECT_EQ (midi.names[15], "16");

    const auto numbers = build (blockOf (53), 200, nullptr);
    ASSERT_EQ (numbers.names.size(), 128);
    EXPECT_EQ (numbers.names[127], "127");
    EXPECT_EQ (numbers.shortTexts[127], "128  ");
}

TEST (ChoiceLists, ListsAreAppendedToWhatTheCallerHas)
{
    ChoiceListInput in;
    in.blockId = 1;
    in.parameterId = 72;
    // Numbering covers the new items only, so they start at 1 although the list already holds x.
    juce::StringArray shortTexts { "x" }, names { "y" };
    juce::Array<int> values { 7 };
    ASSERT_TRUE (ChoiceLists::build (in, shortTexts, names, values));
    EXPECT_EQ (names, juce::StringArray ({ "y", "0", "1" }));
    EXPECT_EQ (shortTexts, juce::StringArray ({ "x", "1  ", "2  " }));
    EXPECT_EQ (values, juce::Array<int> ({ 7, 0, 1 }));
}

TEST (ChoiceLists, NoBlockAndShuntsNeverMatchTypeOrTempoRows)
{
    // Block 0 and the shunts have no type: the last row, which sorts.
    const Def d { 0, 2, 1, waves };
    // Square before Triangle shows that the tempo row was not taken, since tempo parameters keep
    // the unit's order.
    EXPECT_EQ (describe (build (0, 15, &d)), "Sine=0,Square=2,Triangle=1");
    EXPECT_EQ (describe (build (1030, 15, &d)), "Sine=0,Square=2,Triangle=1");
    EXPECT_FALSE (ChoiceLists::isTempoParameter (0, 15));
}

TEST (ChoiceLists, TheTypeParameterRowComesFirst)
{
    // The id is looked up in the vocabulary of model 17 and checked before use. An ordinary sorted
    // parameter of type 13 gets display case, so the capitals in the result identify the row that
    // was taken.
    const auto* info = ModelVocabulary::forModel (17)->typeInfo (13);
    ASSERT_NE (info, nullptr);
    ASSERT_GE (info->typeParam, 0);
    const Def d { 0, 2, 1, waves };
    // The delay model is sorted but keeps the unit's capitals.
    EXPECT_EQ (describe (build (blockOf (13), info->typeParam, &d)), "SINE=0,SQUARE=2,TRIANGLE=1");
}

TEST (ChoiceLists, EveryTempoParameterNameResolves)
{
    // Each name is counted once, under the first id its type's table gives it.
    int count = 0;
    // A table ends at the row with id -1. The seen list is new for each type, so the same id under
    // another type counts again.
    for (int type = 0; type < 64; ++type)
        if (const auto* table = ParameterNameTables::tableOfType ((juce::uint32) type))
        {
            juce::Array<int> seen;
            for (auto* row = table; row->id != -1; ++row)
                if (! seen.contains (row->id) && ChoiceLists::isTempoParameter (type, row->id))
                {
                    seen.add (row->id);
                    ++count;
                }
        }
    EXPECT_EQ (count, 45);
}

TEST (ChoiceLists, HostileDefinitionsStayBounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        int type, parameter;
        Def def;
        int maxCount; // at most
        bool expectOk = true;
    };
    // A maxCount of 0 means the list must be empty, yet build still reports success. In the last
    // row 1 * 2.0e9 fits in an int but 2 * 2.0e9 does not, so at most one item is left. A zero
    // multiplier depends on the rule: plain numbers count it as 1, while the scaled names in the
    // table of rules keep it and all read 0.
    const Case cases[] = {
        { "huge numbers range", 1, 7010, { -2.0e9f, 2.0e9f, 1, {} }, ChoiceLists::maxItems },
        { "huge scaled range", 12, 19, { -2.0e9f, 2.0e9f, 3, {} }, ChoiceLists::maxItems },
        { "huge counted range", 25, 33, { 0, 2.1e9f, 1, {} }, ChoiceLists::maxItems },
        { "huge counted from one at the int limit", 14, 59, { 2.0e9f, 3.0e9f, 1, {} }, 0 },
        { "huge channel range", 3, 17, { 0, 1.0e9f, 1, {} }, 63 },
        { "huge note range", 23, 64, { -1.0e9f, 1.0e9f, 1, {} }, ChoiceLists::maxItems },
        { "NaN multiplier", 1, 7010, { 0, 10, nan, {} }, 0 },
        { "NaN minimum", 12, 19, { nan, 10, 1, {} }, 0 },
        { "infinite maximum", 25, 33, { 0, inf, 1, {} }, 0 },
        { "infinite multiplier in scaled numbers", 12, 19, { 1, 3, inf, {} }, 0 },
        { "NaN minimum on sorted texts", 13, 40, { nan, 2, 1, waves }, 3 },
        { "multiplier 0 counts as 1", 1, 7010, { 1, 3, 0, {} }, 3 },
        { "multiplier overflowing int", 12, 19, { 1, 3, 2.0e9f, {} }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto b = build (blockOf (c.type), c.parameter, &c.def);
        EXPECT_EQ (b.ok, c.expectOk);
        EXPECT_LE (b.names.size(), c.maxCount);
        EXPECT_EQ (b.values.size(), b.names.size());
        EXPECT_EQ (b.shortTexts.size(), b.names.size());
    }
}

TEST (ChoiceLists, ManyDuplicateTextsStayBounded)
{
    // There are 500 texts more than maxItems, and the result must be cut to exactly that size.
    // Even positions hold SAME and odd ones OTHER with a digit, so few distinct texts repeat many
    // times; SAME first occurs at position 0 and has that value.
    Def d { 0, 1, 1, {} };
    for (int i = 0; i < ChoiceLists::maxItems + 500; ++i)
        d.texts.add (i % 2 == 0 ? "SAME" : "OTHER " + juce::String (i % 7));
    const auto b = build (blockOf (13), 40, &d);
    ASSERT_TRUE (b.ok);
    EXPECT_EQ (b.names.size(), ChoiceLists::maxItems);
    EXPECT_EQ (b.values[b.names.indexOf ("Same")], 0);
}

//==============================================================================
TEST (TQ5ControlManager, ChoiceListsNeedBothManagers)
{
    TQ5EffectManager effects;
    TQ5DeviceManager device (TrevDeviceManager::Services {});

    juce::StringArray shortTexts, names;
    juce::Array<int> values, extras { 9 };

    // The effect manager is the second entry and the device manager the fifth. The three calls
    // share one set of lists, so items added by a failed call would also spoil the final
    // comparison.
    TQ5ControlManager noDevice ({ nullptr, &effects, nullptr, nullptr, nullptr, nullptr });
    EXPECT_FALSE (noDevice.buildChoiceList (1, 72, shortTexts, names, values, extras));
    TQ5ControlManager noEffects ({ nullptr, nullptr, nullptr, nullptr, &device, nullptr });
    EXPECT_FALSE (noEffects.buildChoiceList (1, 72, shortTexts, names, values, extras));
    EXPECT_TRUE (names.isEmpty());

    TQ5ControlManager both ({ nullptr, &effects, nullptr, nullptr, &device, nullptr });
    EXPECT_TRUE (both.buildChoiceList (1, 72, shortTexts, names, values, extras));
    EXPECT_EQ (names, juce::StringArray ({ "0", "1" }));
    EXPECT_EQ (extras, juce::Array<int> ({ 9 }));
}

TEST (TQ5ControlManager, ChoiceListsUseTheDefinitionAndThePitchKey)
{
    TQ5EffectManager effects;
    TQ5DeviceManager device (TrevDeviceManager::Services {});
    const auto pitch = (juce::uint16) firstBlockOfType (23);

    // The definition is registered under the effect type, while the tonic is stored under the
    // block id; the manager has to bring both together for this list.
    auto definition = effects.findOrAddEffectDefinition (23)->findOrAddParameter (64);
    ParameterDefinition::Values v;
    v.minimum = 0;
    v.maximum = 2;
    v.displayScale = 1;
    definition->setValues (v);

    ParamValue tonic;
    tonic.blockId = pitch;
    tonic.parameterId = ChoiceLists::pitchTonicParameter;
    tonic.intValue = 9; // A
    ASSERT_TRUE (effects.storeParameterValue (0, tonic));

    TQ5ControlManager manager ({ nullptr, &effects, nullptr, nullptr, &device, nullptr });
    juce::StringArray shortTexts, names;
    juce::Array<int> values, extras;
    ASSERT_TRUE (manager.buildChoiceList (pitch, 64, shortTexts, names, values, extras));
    // Key 9 shifts 0, 1 and 2 to notes 9, 10 and 11 for naming, while the values themselves stay
    // unshifted.
    EXPECT_EQ (names, juce::StringArray ({ "A", "A#", "B" }));
    EXPECT_EQ (values, juce::Array<int> ({ 0, 1, 2 }));
}
