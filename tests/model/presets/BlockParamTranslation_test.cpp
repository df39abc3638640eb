/*
 * Pins, number by number, how block data moves between the models 16, 17, 18, 20 and 21. The
 * lookups come first, from firmware to data version and from version to layout column and word
 * index. Then whole blocks go through translateBlockParams, where the same index maps show up
 * again in the expected words. Calls that take two models name the target before the source. The
 * tests share no state, so each table can be changed alone, and the last test checks bounds and
 * not values.
 */
#include "model/presets/BlockParamTranslation.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

#include <vector>

// Firmware is passed as one number, major times 100 plus minor, so 9.00 is 900. A firmware below
// the first row gives 0, while one beyond the last row still gives a version: 327 for 17 and 328
// for 16.
TEST (BlockParamTranslation, DataVersionLookups)
{
    struct Case
    {
        const char* name;
        int got, expected;
    };
    // The beta bit shares the major field with the number 9. The lookup must still give 315, the
    // same as plain 900, so the bit may not reach the sum of major and minor.
    DeviceInfo beta9;
    beta9.model = 17;
    beta9.firmwareMajor = 9 | DeviceInfo::betaBit;
    beta9.firmwareMinor = 0;

    // With no matching row targetDataVersion falls back by target: 17 gets 327 and 18 gets 328,
    // but 20 gets 0, so 0 is not the general sign of a missing row. Version numbers of two models
    // need not agree either: 16's 327 becomes 326 on 17, and 17's 318 becomes 260 on 20.
    const Case cases[] = {
        { "17 at 9.00", presetVersionForFirmware (17, 900), 315 },
        { "17 at 9.00 beta", presetVersionForFirmware (beta9), 315 },
        { "17 between rows", presetVersionForFirmware (17, 1000), 318 },
        { "17 below the first row", presetVersionForFirmware (17, 99), 0 },
        { "17 beyond the last row", presetVersionForFirmware (17, 2000), 327 },
        { "16 first row", presetVersionForFirmware (16, 102), 256 },
        { "16 beyond", presetVersionForFirmware (16, 3400), 328 },
        { "20 second row", presetVersionForFirmware (20, 103), 260 },
        { "21 between", presetVersionForFirmware (21, 200), 259 },
        { "firmware of 17's 315", firmwareForDataVersion (17, 315), 900 },
        { "firmware of 17's 317", firmwareForDataVersion (17, 317), 901 },
        { "firmware beyond 17", firmwareForDataVersion (17, 400), 1400 },
        { "firmware beyond 16", firmwareForDataVersion (16, 400), 3302 },
        { "target 16 from 17's 315", targetDataVersion (16, 17, 315), 315 },
        { "target 17 from 16's 327", targetDataVersion (17, 16, 327), 326 },
        { "target 18 from 16's 296", targetDataVersion (18, 16, 296), 296 },
        { "target 20 from 17's 318", targetDataVersion (20, 17, 318), 260 },
        { "target 17, no row", targetDataVersion (17, 16, 200), 327 },
        { "target 18, no row", targetDataVersion (18, 17, 100), 328 },
        { "target 20, no row", targetDataVersion (20, 17, 100), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.got, c.expected) << c.name;
}

// Both lookups answer -1 when there is no place to go: an unknown model for layoutColumn, a word
// without a counterpart for mapParamIndex.
TEST (BlockParamTranslation, LayoutColumnsAndIndexMapping)
{
    struct Case
    {
        const char* name;
        int got, expected;
    };
    // Type 10 on model 18 moves from column 2 to 3 between versions 297 and 298, so the version
    // matters there. Its word 0 on 16 is word 6 on 17, and that is word 10 on 18. Mapping by name
    // need not keep the order: chorus word 0 of 16 lands on 10 of model 20, while word 1 lands on
    // 0. The last argument of maxMappedIndex is a count: 32 unchanged words end at index 31, and 0
    // words give -1.
    const Case cases[] = {
        { "controllers on 18", layoutColumn (18, 300, 2), 2 },
        { "modifier on 21", layoutColumn (21, 0, 3), 3 },
        { "amp on 18 old", layoutColumn (18, 297, 10), 2 },
        { "amp on 18 new", layoutColumn (18, 298, 10), 3 },
        { "amp on 21", layoutColumn (21, 0, 10), 5 },
        { "chorus on 17", layoutColumn (17, 327, 16), 0 },
        { "chorus on 20", layoutColumn (20, 0, 16), 1 },
        { "unknown model", layoutColumn (3, 0, 16), -1 },
        { "chorus 16 -> 17 unchanged", mapParamIndex (17, 16, 327, 327, 16, 13), 13 },
        { "amp type 16 -> 17", mapParamIndex (17, 16, 327, 327, 10, 0), 6 },
        { "amp type 17 -> 18 new", mapParamIndex (18, 17, 320, 320, 10, 6), 10 },
        { "amp type 16 -> 20", mapParamIndex (20, 16, 0, 327, 10, 0), -1 },
        { "amp type 16 -> 21", mapParamIndex (21, 16, 0, 327, 10, 0), 10 },
        { "modifier 16 -> 20", mapParamIndex (20, 16, 0, 327, 3, 1), 11 },
        { "modifier 20 -> 17", mapParamIndex (17, 20, 327, 0, 3, 10), 0 },
        { "delay bypass 16 -> 17 by name", mapParamIndex (17, 16, 327, 327, 13, 22), 5 },
        { "delay mix 17 -> 16 by name", mapParamIndex (16, 17, 327, 327, 13, 0), 17 },
        { "chorus type 16 -> 20 by name", mapParamIndex (20, 16, 0, 327, 16, 0), 10 },
        { "chorus keeps order around it", mapParamIndex (20, 16, 0, 327, 16, 1), 0 },
        { "controllers selection 16 -> 17", mapParamIndex (17, 16, 327, 327, 2, 158), 110 },
        { "controllers beyond 17's space", mapParamIndex (17, 16, 327, 327, 2, 120), -1 },
        { "max mapped chorus", maxMappedIndex (17, 16, 327, 327, 16, 32), 31 },
        { "max mapped none", maxMappedIndex (17, 16, 327, 327, 16, 0), -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.got, c.expected) << c.name;
}

TEST (BlockParamTranslation, Curves)
{
    struct Case
    {
        const char* name;
        int got, expected;
    };
    const Case cases[] = {
        { "I(0)", translationCurveI (0), 21845 },
        { "I(full)", translationCurveI (65534), 65534 },
        { "P(0)", translationCurveP (0), 32767 },
        { "P(full)", translationCurveP (65534), 65534 },
        { "G(0)", translationCurveG (0), 16384 },   // 16,383.5 rounds up
        { "G(full)", translationCurveG (65534), 65534 },
    };
    // The tolerance hangs on the expected value, not on the curve, so a new row that expects 16384
    // is compared loosely as well.
    for (const auto& c : cases)
        EXPECT_NEAR (c.got, c.expected, c.expected == 16384 ? 1 : 0) << c.name;
}

// Source words that a case doesn't list are 0, and target words it doesn't list are not checked.
// In the delay case 100 becomes 200, but 0xFFF0 doubled would not fit in 16 bits and is held at
// 0xFFFF.
TEST (BlockParamTranslation, FixUps)
{
    struct Case
    {
        const char* name;
        int target, source, tv, sv, block;
        std::vector<std::pair<int, int>> sourceWords;     // index, value
        std::vector<std::pair<int, int>> expectedWords;   // target index, value
        std::vector<juce::int16> targetBlocks;
    };
    // A modifier keeps its source in word 0, the block it acts on in word 8 and the parameter
    // index in word 9; on 20 each lies 10 higher. If the source or the block has no match, all
    // three are cleared together. Word 9 follows the index map of the aimed block, so 0 on
    // ID_DISTORT1 becomes 6. A performance entry spans words i, i + 10 and i + 20; entry 0 is
    // cleared and entry 1 kept, though the grid is empty for both.
    const Case cases[] = {
        { "modifier source without a row is cleared", 20, 16, 260, 327, ID_MODIFIER1,
          { { 0, 3 }, { 8, ID_CHORUS1 }, { 9, 4 } }, { { 10, 0 }, { 18, 0 }, { 19, 0 } }, { ID_CHORUS1 } },
        { "modifier source translated, target kept", 17, 16, 327, 327, ID_MODIFIER1,
          { { 0, 12 }, { 8, ID_CHORUS1 }, { 9, 4 } }, { { 0, 14 }, { 8, ID_CHORUS1 }, { 9, 4 } }, { ID_CHORUS1 } },
        { "modifier aimed at a block missing from the target grid", 17, 16, 327, 327, ID_MODIFIER1,
          { { 0, 1 }, { 8, ID_CHORUS1 }, { 9, 4 } }, { { 0, 0 }, { 8, 0 }, { 9, 0 } }, { ID_PHASER1 } },
        { "modifier on an amp parameter follows the amp layout", 17, 16, 327, 327, ID_MODIFIER1,
          { { 0, 1 }, { 8, ID_DISTORT1 }, { 9, 0 } }, { { 0, 1 }, { 8, ID_DISTORT1 }, { 9, 6 } }, { ID_DISTORT1 } },
        { "modifier to 16 marks words 21 and 22", 16, 17, 327, 327, ID_MODIFIER1,
          { { 0, 1 } }, { { 21, 0xFFFE }, { 22, 0xFFFE } }, {} },
        { "compressor type before 318", 17, 16, 317, 327, ID_COMP1,
          { { 5, 4 }, { 10, 11 } }, { { 5, 2 }, { 10, 7 } }, {} },
        { "amp unset word", 17, 16, 327, 327, ID_DISTORT1, { { 1, 3 } }, { { 141, 0xFFFE } }, {} },
        { "amp across 324", 17, 16, 324, 323, ID_DISTORT1, { { 0, 50 }, { 68, 7 } }, { { 6, 50 }, { 70, 25 } }, {} },
        { "cabinet selection and scale 16 -> 17", 17, 16, 327, 327, ID_CAB1,
          { { 0, 3 }, { 1, 5 }, { 16, 7000 }, { 17, 12 }, { 70, 9 } },
          { { 0, 2 }, { 1, 4 }, { 16, 65530 }, { 17, 120 }, { 70, 0 } }, {} },
        { "cabinet renumbering across 315 and 320", 17, 16, 327, 314, ID_CAB1,
          { { 85, 19 }, { 86, 20 }, { 87, 30 }, { 88, 0 } }, { { 85, 21 }, { 86, 23 }, { 87, 34 }, { 88, 0 } }, {} },
        { "reverb word 43 on 17", 17, 16, 327, 327, ID_REVERB1, { { 43, 9 } }, { { 43, 0 } }, {} },
        { "delay doubled into old 17", 17, 16, 265, 327, ID_DELAY1, { { 2, 100 }, { 26, 0xFFF0 } },
          { { 2, 200 }, { 26, 0xFFFF } }, {} },
        { "inputs across 324", 17, 16, 324, 323, ID_INPUT1, { { 3, 0 } }, { { 3, 21845 } }, {} },
        { "gate selection and curve", 17, 16, 324, 323, ID_GATE1, { { 5, 12 }, { 1, 65534 } }, { { 5, 8 }, { 1, 65534 } }, {} },
        { "multiplexer selection", 17, 16, 327, 327, ID_MULTIPLEXER1, { { 0, 10 } }, { { 0, 6 } }, {} },
        { "drive type to 20", 20, 16, 260, 327, ID_FUZZ1, { { 0, 38 } }, { { 10, 34 }, { 46, 0 } }, {} },
        { "drive type from 20", 16, 20, 327, 260, ID_FUZZ1, { { 10, 47 } }, { { 0, 50 } }, {} },   // the type word moves from 10 to 0
        { "pitch type to 20", 20, 17, 260, 327, ID_PITCH1, { { 0, 14 } }, { { 10, 12 } }, {} },
        { "performance entry on a missing block is cleared", 17, 16, 327, 327, ID_PERFORMANCE,
          { { 0, 1 }, { 10, ID_DISTORT1 + 1 }, { 20, 3 }, { 1, 1 }, { 11, ID_DISTORT1 }, { 21, 0 } },
          { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 1, 1 }, { 11, ID_DISTORT1 }, { 21, 6 } }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The highest index in the table is 141, so each listed word exists in both vectors.
        const int count = 350;
        std::vector<juce::uint16> src ((size_t) count, 0), dst ((size_t) count, 0);
        for (const auto& [i, v] : c.sourceWords)
            src[(size_t) i] = (juce::uint16) v;
        // For a case without target blocks the call gets an empty set, not a null pointer.
        EffectIdSet grid;
        for (auto id : c.targetBlocks)
            grid.add (id);
        translateBlockParams (c.target, c.source, c.tv, c.sv, c.block, count, src.data(), dst.data(), count, &grid);
        for (const auto& [i, v] : c.expectedWords)
            EXPECT_EQ (dst[(size_t) i], v) << "word " << i;
    }
}

// The source has 400 words and the target room for 12, so the target count alone has to stop the
// writes. The cases above write ID_CAB1 up to word 88 and ID_DISTORT1 at word 141, far beyond that
// room.
TEST (BlockParamTranslation, NeverWritesBeyondTheTargetWords)
{
    std::vector<juce::uint16> src (400, 0x1234);
    for (int block : { (int) ID_MODIFIER1, (int) ID_DISTORT1, (int) ID_CAB1, (int) ID_PRESET_KP, (int) ID_PERFORMANCE, 2 })
    {
        std::vector<juce::uint16> dst (12, 0);
        // Growing the vector fills only the new places: words 0 to 11 stay 0 and 12 to 19 become
        // guards. A write up to eight words too far thus lands inside the vector and is found by
        // the loop below.
        dst.resize (20, 0xBEEF);   // guard words
        translateBlockParams (17, 16, 324, 323, block, 400, src.data(), dst.data(), 12);
        for (size_t i = 12; i < dst.size(); ++i)
            ASSERT_EQ (dst[i], 0xBEEF) << "block " << block;
    }
}
