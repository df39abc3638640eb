/*
 * Compares the vocabulary tables and the rules built on them with fixed values: block and type
 * names, parameter numbers, foot controller indices, parameter ids and stored records. The tests
 * do not depend on each other and mostly run a table of cases through one group of functions.
 * Lookups for a given model go through ModelVocabulary::forModel, while the free functions of the
 * same names take no model. Unknown input is covered too, and the answer to it differs between
 * functions: 0, -1, false or an empty text.
 */
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/FootControllerIndex.h"
#include "model/vocabulary/ParameterAddress.h"

#include <gtest/gtest.h>

TEST (BlockVocabulary, TablesHaveTheirRowCounts)
{
    const auto sibling = [] (int model) { return ModelVocabulary::forModel (model); };
    struct Case { const char* name; int rows; int expected; };
    const Case cases[] = {
        { "block id names", idTextTableSize (blockIdNames), 202 },
        { "block display names", idTextTableSize (blockDisplayNames), 203 },
        { "model 16 display names", idTextTableSize (sibling (16)->displayNameTable()), 211 },
        { "effect type key names", idTextTableSize (effectTypeKeyNames), 58 },
        { "effect type display names", idTextTableSize (effectTypeDisplayNames), 58 },
        { "param units", idTextTableSize (paramUnitsTable), 15 },
        { "type info 16", effectTypeInfoTableSize (sibling (16)->typeInfoTable()), 61 },
        { "type info 17", effectTypeInfoTableSize (effectTypeInfoModel17), 59 },
        { "type info 18", effectTypeInfoTableSize (sibling (18)->typeInfoTable()), 61 },
        { "type info 20", effectTypeInfoTableSize (sibling (20)->typeInfoTable()), 64 },
        { "type info 21", effectTypeInfoTableSize (sibling (21)->typeInfoTable()), 64 },
        { "block types 17", blockTypeTableSize (blockTypesModel17), 203 },
        { "block types 16", blockTypeTableSize (sibling (16)->blockTypeTable()), 211 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.rows, c.expected) << c.name;

    // The last of the 203 rows jumps to id 1024, so a row index cannot be used as a block id
    // throughout.
    EXPECT_EQ (blockTypesModel17[202].effectType, 6);
    EXPECT_EQ (blockTypesModel17[202].blockId, 1024);
}

TEST (BlockVocabulary, EffectTypeOfBlockPerModel)
{
    struct Case { int model; int block; int type; };
    // Model 17 gives 0 at both ends of the gap from 202 to 1023 and 6 from 1024 on, even for 5000.
    // Models 20 and 21 reach 6 much earlier, at 212 and 300 here. Block 202 has type 59 on model
    // 16 but 0 on 17 and 18, so a type holds for its own model only.
    const Case cases[] = {
        { 17, 0, 0 },    { 17, 1, 1 },     { 17, 34, 3 },    { 17, 41, 45 },   { 17, 58, 10 },
        { 17, 102, 40 }, { 17, 178, 15 },  { 17, 201, 58 },  { 17, 202, 0 },   { 17, 1024, 6 },
        { 17, 1087, 6 }, { 17, 5000, 6 },  { 17, 1023, 0 },  { 16, 202, 59 },  { 16, 209, 60 },
        { 18, 206, 60 }, { 18, 202, 0 },   { 20, 212, 6 },   { 20, 211, 0 },   { 20, 209, 63 },
        { 21, 210, 63 }, { 21, 300, 6 },   { 20, 1024, 6 },
    };
    for (const auto& c : cases)
    {
        auto* vocabulary = ModelVocabulary::forModel (c.model);
        ASSERT_NE (vocabulary, nullptr);
        EXPECT_EQ (vocabulary->effectTypeOfBlock (c.block), c.type) << c.model << " block " << c.block;
    }
    // An unknown model gives a null pointer, which has to be tested for before use.
    EXPECT_EQ (ModelVocabulary::forModel (19), nullptr);
    EXPECT_EQ (effectTypeOfBlock (201), 58);
}

TEST (BlockVocabulary, ShuntRangeEdges)
{
    struct Case { int block; bool shunt; };
    // The range is 64 ids, 1024 to 1087. It is narrower than type 6, which effectTypeOfBlock also
    // gives for 5000, so the two tests cannot replace each other.
    const Case cases[] = { { 1023, false }, { 1024, true }, { 1087, true }, { 1088, false }, { 0, false } };
    for (const auto& c : cases)
        EXPECT_EQ (isShuntId (c.block), c.shunt) << c.block;
}

TEST (BlockVocabulary, DisplayNames)
{
    struct Case { int model; int block; const char* text; bool found; };
    const Case cases[] = {
        { 17, 58, "Amp", true },          { 16, 58, "Amp 1", true },     { 17, 59, "Amp 2", true },
        { 17, 46, "Compressor 1", true }, { 17, 41, "Input USB", true }, { 17, 201, "Performance", true },
        { 17, 1050, "Shunt", true },      { 17, 1024, "Shunt", true },   { 17, 300, "", false },
        { 16, 209, "NAM Player 4", true }, { 17, 209, "", false },       { 16, 178, "Plex Delay 1", true },
        { 18, 58, "", false },
    };
    for (const auto& c : cases)
    {
        // The starting text shows that a failed lookup empties the string and does not leave the
        // old content.
        juce::String out ("x");
        EXPECT_EQ (ModelVocabulary::forModel (c.model)->blockDisplayName (c.block, out), c.found) << c.block;
        EXPECT_EQ (out, juce::String (c.text)) << c.model << " block " << c.block;
    }
}

TEST (BlockVocabulary, InstancesAndCounts)
{
    EXPECT_FALSE (isBlockInstanceAvailable (61));
    EXPECT_TRUE (isBlockInstanceAvailable (58));
    EXPECT_TRUE (ModelVocabulary::forModel (16)->isBlockInstanceAvailable (59));
    EXPECT_FALSE (isBlockInstanceAvailable (39)); // Input 3 (type 43) has no instance on this unit
    // Types without instances here, -1 and 59, count as 0. firstBlockOfType answers -1 for 59
    // below, since 0 is a block id of its own.
    EXPECT_EQ (instanceCountOfType (-1), 0);
    EXPECT_EQ (instanceCountOfType (59), 0);
    EXPECT_EQ (instanceCountOfType (3), 32);
    EXPECT_EQ (channelCountOfType (2), 4);
    EXPECT_EQ (parameterCountOfBlock (1), 14882);
    EXPECT_EQ (parameterCountOfBlock (199), 6509);
    EXPECT_EQ (ModelVocabulary::forModel (21)->parameterCountOfBlock (58), 152);
    EXPECT_EQ (firstBlockOfType (10), 58);
    EXPECT_EQ (firstBlockOfType (59), -1);

    std::vector<juce::uint16> ids;
    blockIdsOfType (3, ids);
    ASSERT_EQ (ids.size(), 32u);
    EXPECT_EQ (ids.front(), 3);
    EXPECT_EQ (ids.back(), 34);
}

TEST (BlockVocabulary, TypeRowParameters)
{
    struct Case { int block; int type; int bypassMode; int bypass; int mix; int globalMix; };
    // -1 stands for a parameter the block does not have, while 0 is a real one: a Delay has its
    // mix at 0.
    const Case cases[] = {
        { 70, 6, 3, 5, 0, 4 },          // Delay
        { 50, 15, 13, 18, 10, 14 },     // Graphic EQ
        { 0, -1, -1, -1, -1, -1 },      // NULL block
        { 1030, -1, -1, -1, -1, -1 },   // shunt
        { 37, -1, -1, 6, -1, -1 },      // Input 1
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (typeParamOfBlock (c.block), c.type) << c.block;
        EXPECT_EQ (bypassModeParamOfBlock (c.block), c.bypassMode) << c.block;
        EXPECT_EQ (bypassParamOfBlock (c.block), c.bypass) << c.block;
        EXPECT_EQ (mixParamOfBlock (c.block), c.mix) << c.block;
        EXPECT_EQ (globalMixParamOfBlock (c.block), c.globalMix) << c.block;
    }
    EXPECT_TRUE (isBypassParam (70, 5));
    // Asking about -1 must not match a row that holds -1, or blocks without such a parameter would
    // seem to have one.
    EXPECT_FALSE (isBypassParam (1, -1));
    EXPECT_TRUE (isMixParam (70, 0));
    EXPECT_FALSE (isMixParam (58, -1));

    // The other models' exceptions.
    EXPECT_EQ (ModelVocabulary::forModel (16)->typeInfo (10)->bypassParam, 28);
    EXPECT_EQ (ModelVocabulary::forModel (18)->typeInfo (12)->typeParam, 10);
    EXPECT_EQ (ModelVocabulary::forModel (20)->typeInfo (11)->typeParam, 41);
    EXPECT_EQ (ModelVocabulary::forModel (21)->typeInfo (11)->typeParam, 24);
    EXPECT_EQ (ModelVocabulary::forModel (21)->typeInfo (12)->bypassParam, -1);
    EXPECT_STREQ (ModelVocabulary::forModel (21)->typeInfo (10)->displayName, "Amp");
    EXPECT_STREQ (ModelVocabulary::forModel (20)->typeInfo (60)->displayName, "Patch");
    EXPECT_STREQ (ModelVocabulary::forModel (16)->typeInfo (54)->displayName, "Multiplexer");
    EXPECT_STREQ (ModelVocabulary::forModel (17)->typeInfo (54)->displayName, "Multiplex Delay");
}

TEST (BlockVocabulary, EffectTypeNames)
{
    struct Case { int type; const char* text; bool found; };
    const Case cases[] = {
        { 2, "Controllers", true }, { 10, "Amplifier", true }, { 22, "Tremolo-Panner", true },
        { 45, "Input USB", true },  { 54, "Multiplex Delay", true }, { 58, "Performance", true },
        { 0, "", false }, { 1, "", false }, { 27, "", false }, { 55, "", false }, { 59, "", false },
    };
    for (const auto& c : cases)
    {
        juce::String out;
        EXPECT_EQ (effectTypeDisplayName (c.type, out), c.found) << c.type;
        EXPECT_EQ (out, juce::String (c.text)) << c.type;
    }
    // The search compares the whole text exactly, so Performance is found and performance is not;
    // -1 means that no row matched.
    EXPECT_EQ (lookupIdOfText (effectTypeKeyNames, "Input"), 42);
    EXPECT_EQ (lookupIdOfText (effectTypeKeyNames, "Output"), 46);
    EXPECT_EQ (lookupIdOfText (effectTypeKeyNames, "Performance"), 58);
    EXPECT_EQ (lookupIdOfText (effectTypeKeyNames, "performance"), -1);
    EXPECT_EQ (lookupIdOfText (blockIdNames, "ID_SHUNT"), 1024);
    EXPECT_EQ (lookupIdOfText (blockIdNames, "ID_FBRETURN4"), 189);
    EXPECT_EQ (lookupIdOfText (blockIdNames, "ID_PLEX1"), 178);
}

TEST (BlockVocabulary, BypassAndChannelRules)
{
    struct Case { int block; bool bypass; bool channels; };
    const Case cases[] = {
        { 0, false, false },   { 1, true, false },    { 2, false, true },    { 58, true, true },
        { 126, false, true },  { 134, true, false },  { 166, true, false },  { 174, false, false },
        { 182, false, false }, { 186, true, false },  { 190, false, false }, { 191, true, true },
        { 199, true, false },  { 201, true, true },   { 1024, false, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (blockHasBypass (c.block, 17), c.bypass) << c.block;
        EXPECT_EQ (blockHasChannels (c.block, 17), c.channels) << c.block;
    }
    // Block 58 has both properties on model 17, yet with 16 or 18 passed the answer is false, so
    // it says nothing about the block on those models.
    EXPECT_FALSE (blockHasBypass (58, 16));
    EXPECT_FALSE (blockHasChannels (58, 18));
}

TEST (BlockVocabulary, UnitsAndTexts)
{
    struct Case { const char* text; int code; };
    // Matching is exact: DB is not dB, and msec and ms have codes of their own. Unknown text gives
    // 0, the same as empty text.
    const Case cases[] = { { "dB", 1 }, { "msec", 3 }, { "ms", 4 }, { "kHz", 2 }, { "SAMPLES", 14 }, { "", 0 }, { "volts", 0 }, { "DB", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (unitsCodeOfText (c.text), c.code) << c.text;
    EXPECT_EQ (paramUnitsText (9), "");
    EXPECT_EQ (paramUnitsText (10), "cm");

    juce::String name;
    formatCabinetSlotName (2, 4, name);
    EXPECT_EQ (name, "U:0005");
    // The name is appended to, not replaced: 0001 lands behind the U:0005 of the first call. The
    // number printed is the second argument plus 1, in four digits.
    formatCabinetSlotName (7, 0, name);
    EXPECT_EQ (name, "U:00050001");

    struct Scene { const char* text; bool ok; int index; };
    // Texts count scenes from 1 to 8 and indices from 0 to 7, so Scene 3 becomes 2. After a
    // failure the index has to read -1.
    const Scene scenes[] = { { "Scene 3", true, 2 }, { "8", true, 7 }, { "9", false, -1 }, { "none", false, -1 }, { "0", false, -1 } };
    for (const auto& s : scenes)
    {
        int index = -1;
        EXPECT_EQ (parseSceneNumber (s.text, index), s.ok) << s.text;
        EXPECT_EQ (index, s.index) << s.text;
    }
}

TEST (BlockVocabulary, FootControllerIndices)
{
    // With false the list runs from index 0 to 62. A miss looks different in each direction: 0
    // when asking for a block, -1 when asking for an index, because index 0 is a real entry. With
    // true the list differs: index 6 holds no block and block 2 is not in it.
    EXPECT_EQ (kpBlockIndexConvert (false, KP_INDEX_TO_BLOCK, 0), 58);
    EXPECT_EQ (kpBlockIndexConvert (false, KP_INDEX_TO_BLOCK, 62), 95);
    EXPECT_EQ (kpBlockIndexConvert (false, KP_INDEX_TO_BLOCK, 63), 0);
    EXPECT_EQ (kpBlockIndexConvert (false, KP_INDEX_TO_BLOCK, -1), 0);
    EXPECT_EQ (kpBlockIndexConvert (true, KP_INDEX_TO_BLOCK, 6), 0);
    EXPECT_EQ (kpBlockIndexConvert (true, KP_INDEX_TO_BLOCK, 40), 191);
    EXPECT_EQ (kpBlockIndexConvert (false, KP_BLOCK_TO_INDEX, 2), 6);
    EXPECT_EQ (kpBlockIndexConvert (true, KP_BLOCK_TO_INDEX, 2), -1);
    EXPECT_EQ (kpBlockIndexConvert (false, 2, 5), 0);

    struct Case { int model; juce::uint32 major; juce::uint32 minor; int count; };
    // The list grows with the firmware. On model 16 the steps are at major 20 and 33; on model 18
    // the minor number matters too, as 8.1 gives 83 entries and 8.2 gives 84. Bit 0x40 of the
    // major number is ignored: 0x40 | 19 is 83, which would otherwise count as past 33 and give
    // 104.
    const Case cases[] = {
        { 16, 19, 0, 100 }, { 16, 20, 0, 102 }, { 16, 32, 9, 102 }, { 16, 33, 0, 104 }, { 16, 0x40 | 19, 0, 100 },
        { 18, 8, 1, 83 },   { 18, 8, 2, 84 },   { 18, 12, 99, 84 }, { 18, 13, 0, 86 },
    };
    for (const auto& c : cases)
    {
        DeviceInfo info;
        info.firmwareMajor = c.major;
        info.firmwareMinor = c.minor;
        const auto count = c.model == 16 ? kpBlockIndexCountModel16 (info) : kpBlockIndexCountModel18 (info);
        EXPECT_EQ (count, c.count) << c.model << " " << c.major << "." << c.minor;
    }
    DeviceInfo info18;
    info18.firmwareMajor = 8;
    const int start18[] = { 58, 59, 62, 63, 78, 79, 46, 47, 2 };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (kpBlockIndexConvertModel18 (info18, false, KP_INDEX_TO_BLOCK, i), start18[i]);
    EXPECT_EQ (kpBlockIndexConvertModel18 (info18, false, KP_INDEX_TO_BLOCK, 83), 0); // beyond this firmware's list
}

TEST (BlockVocabulary, ParameterAddressRules)
{
    using PA = ParameterAddress;
    // Indices in encode order: a, b and the stride-1 index c.
    struct Case { PA::Rule rule; int a, b, c; int id; };
    // An id is the base plus each index times its stride. For kpSwitchParams (true) with 2, 3 and
    // 5 that is 324 + 2 x 72 + 3 x 6 + 5 = 491.
    const Case cases[] = {
        { PA::songName(), 3, 0, 0, 8705 },
        { PA::sectionName(), 2, 5, 0, 9415 },
        { PA::sectionPreset(), 127, 0, 5, 13170 + 6 * 127 + 5 },
        { PA::setListSlot(), 1, 0, 31, 14771 },
        { PA::kpSwitchFunction (false), 8, 0, 11, 972 + 96 + 11 },
        { PA::kpSwitchParams (true), 2, 3, 5, 324 + 144 + 18 + 5 },
        { PA::kpSwitchValues11 (false), 1, 2, 10, 3429 + 132 + 22 + 10 },
        { PA::presetSwitchParams (false), 3, 0, 4, 288 + 18 + 4 },
        { PA::presetSwitchFunction (true), 0, 0, 7, 7 },
        { PA::kpLayoutName(), 8, 0, 0, 1944 + 256 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (PA::encode (c.rule, c.a, c.b, c.c), c.id);
        // Starting from -1 shows that decode also writes the indices a rule does not use, as 0.
        int a = -1, b = -1, cc = -1;
        ASSERT_TRUE (PA::decode (c.rule, c.id, a, b, cc));
        EXPECT_EQ (a, c.a) << c.id;
        EXPECT_EQ (b, c.b) << c.id;
        EXPECT_EQ (cc, c.c) << c.id;
    }
    PA::Rule rule;
    // Some combinations of arguments have no rule. The return value tells whether one was found,
    // so test it before using the rule.
    EXPECT_TRUE (PA::kpUnitValueAB (2, false, rule));
    EXPECT_EQ (rule.base, 5270);
    EXPECT_FALSE (PA::kpUnitValueAB (4, true, rule));
    EXPECT_FALSE (PA::presetUnitValue2 (0, true, rule));
    int a, b, c;
    EXPECT_FALSE (PA::decode (PA::songName(), 8000, a, b, c));
}

TEST (BlockVocabulary, StoredRecordsAreWidenedFromTheOlderForm)
{
    juce::uint8 in[56];
    // Each byte holds its position plus 1, so an output value v names input byte v - 1. The six
    // bytes from 48 become 32-bit words at 4 to 27, bytes 4 to 47 move to 28 to 71, and the last
    // two become words at 72 and 76.
    for (int i = 0; i < 56; ++i)
        in[i] = (juce::uint8) (i + 1);
    in[54] = 0xFE; // sign-extended
    in[55] = 0xF0; // zero-extended
    juce::uint8 out[80];
    ASSERT_TRUE (convertStoredRecord (in, 56, out));
    const auto word = [&out] (int offset) { return (juce::int32) juce::ByteOrder::littleEndianInt (out + offset); };
    EXPECT_EQ (out[0], 1);
    EXPECT_EQ (out[3], 4);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (word (4 + 4 * i), 49 + i);
    EXPECT_EQ (out[28], 5);
    EXPECT_EQ (out[32], 9);
    EXPECT_EQ (out[47], 24);
    EXPECT_EQ (out[48], 25);
    EXPECT_EQ (out[63], 40);
    EXPECT_EQ (out[64], 41);
    EXPECT_EQ (out[71], 48);
    EXPECT_EQ (word (72), -2);
    EXPECT_EQ (word (76), 0xF0);

    juce::uint8 full[80];
    for (int i = 0; i < 80; ++i)
        full[i] = (juce::uint8) (200 - i);
    ASSERT_TRUE (convertStoredRecord (full, 80, out));
    EXPECT_EQ (std::memcmp (full, out, 80), 0);
    // A length of 79 is refused and the output is cleared: its first byte held 200 from the copy
    // before.
    EXPECT_FALSE (convertStoredRecord (full, 79, out));
    EXPECT_EQ (out[0], 0);
}

TEST (BlockVocabulary, SortedNameListIsNaturalOrderOfEveryDisplayName)
{
    juce::StringArray names { "first" };
    buildSortedNameList (names);
    EXPECT_EQ (names[0], "first"); // appends

    int rows = 0;
    // The table ends at id -1, and rows without a text add no name. The list is one longer than
    // this count because of the entry it held before the call.
    for (const auto* row = blockDisplayNames; row->id != -1; ++row)
        rows += row->text != nullptr ? 1 : 0;
    EXPECT_EQ (names.size(), rows + 1);

    // Starts at 2, because entry 0 was there before the call and is not part of the sorted
    // stretch.
    for (int i = 2; i < names.size(); ++i)
        EXPECT_LE (names[i - 1].compareNatural (names[i]), 0) << names[i - 1] << " / " << names[i];

    const int two = names.indexOf ("Modifier 2");
    const int ten = names.indexOf ("Modifier 10");
    // indexOf gives -1 for a missing name, and a missing Modifier 2 would then pass the last
    // comparison. Plain text order would put Modifier 10 ahead of Modifier 2.
    ASSERT_GE (two, 0);
    ASSERT_GE (ten, 0);
    EXPECT_LT (two, ten);
}
