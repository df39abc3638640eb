/*
 * Translates the parameter words of one block from one model and data version to another.
 * translateBlockParams copies each word to the index mapParamIndex gives it, then runs a fix-up
 * chosen by block type for words whose values, and not just their places, differ. Index mapping
 * rests on layoutColumn, which turns model, version and type into a table column; equal columns
 * leave the index as it is. Most fix-ups edit the copied words in place, so the copy must come
 * first. The remaining functions relate firmware to data versions and choose the version a
 * translated image gets.
 */
#include "model/presets/BlockParamTranslation.h"

#include "device/link/framing/SysExMessage.h"

#include "model/presets/BlockParamTables.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/FootControllerIndex.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr juce::uint16 unsetWord = 0xFFFE;

bool isFamily (int model) { return isTrevCommandModel (model); }

// Models 20 and 21 share a column. The -1 for an unknown model makes lookup4 return 0 with found
// false.
int valueColumn4 (int model)
{
    switch (model)
    {
        case 16: return 0;
        case 17: return 1;
        case 18: return 2;
        case 20: case 21: return 3;
        default: return -1;
    }
}

// The same row's target value of the first row holding `value` in the source
// column; found is false when no row holds it or the target lacks the value.
int lookup4 (const ValueTable4& table, int source, int target, int value, bool& found)
{
    found = false;
    const int s = valueColumn4 (source), t = valueColumn4 (target);
    if (s < 0 || t < 0)
        return 0;
    // The search ends at the first match even when the target lacks the value; a lower row with
    // the same source value is not tried. Only found tells a translated 0 from a failure.
    for (int r = 0; r < table.rowCount; ++r)
        if (table.rows[r][s] == value)
        {
            if (table.rows[r][t] < 0)
                return 0;
            found = true;
            return table.rows[r][t];
        }
    return 0;
}

int lookup4 (const ValueTable4& table, int source, int target, int value)
{
    bool found = false;
    return lookup4 (table, source, target, value, found);
}

// toModel20: search the family column, return the model-20 value; else the reverse.
int lookup2 (const ValueTable2& table, bool toModel20, int value)
{
    // With the drive pairs, family 49 becomes 45, and 45 goes back to 49 although 51 also becomes
    // 45, because the row of 49 comes first. A value in no row gives 0.
    const int s = toModel20 ? 0 : 1;
    for (int r = 0; r < table.rowCount; ++r)
        if (table.rows[r][s] == value)
            return juce::jmax (0, (int) table.rows[r][1 - s]);
    return 0;
}

// True only on the way up across the boundary, which lies one version later for model 18: from
// model 16 at 323 to model 18 it is false at 324 and true at 325. It is false whenever model 20 or
// 21 is involved.
bool acrossVersion324 (int source, int target, int sv, int tv)
{
    const bool s1617 = source == 16 || source == 17;
    const bool t1617 = target == 16 || target == 17;
    if (s1617 && t1617) return sv <= 323 && tv >= 324;
    if (s1617 && target == 18) return sv <= 323 && tv >= 325;
    if (source == 18 && t1617) return sv <= 324 && tv >= 324;
    if (source == 18 && target == 18) return sv <= 324 && tv >= 325;
    return false;
}

// The logarithm undoes the power, so the result is a straight line in value: (x * log10(base) +
// log10(scale)) / log10(range) of full scale. The clamp keeps the result within 16 bits for an
// input of 65535.
juce::uint16 curve (juce::uint16 value, float base, float scale, float range)
{
    const float x = (float) value / 65534.0f;
    const float y = 65534.0f * std::log10 (std::pow (base, x) * scale) / std::log10 (range);
    return (juce::uint16) juce::jlimit (0, 65535, (int) (y + 0.5f));
}

// Splits the number as the tables store it: 1101 becomes major 11 and minor 1, with no beta bit.
DeviceInfo infoOfFirmware (int model, int firmware)
{
    DeviceInfo info;
    info.model = (juce::uint8) model;
    info.firmwareMajor = (juce::uint32) (firmware / 100);
    info.firmwareMinor = (juce::uint32) (firmware % 100);
    return info;
}

// A model without these lists gets the answer that means nothing was found: -1 for an index, 0 for
// a block. fixPresetKp clears the function on either.
int footControllerList (int model, int firmware, bool bypassList, int direction, int value)
{
    const auto info = infoOfFirmware (model, firmware);
    switch (model)
    {
        case 16: return kpBlockIndexConvertModel16 (info, bypassList, direction, value);
        case 17: return kpBlockIndexConvert (bypassList, direction, value);
        case 18: return kpBlockIndexConvertModel18 (info, bypassList, direction, value);
        default: return direction == KP_BLOCK_TO_INDEX ? -1 : 0;
    }
}

/** The words of one channel being translated, with every access bounded. */
struct Channel
{
    // tv and sv are the data versions of target and source. translateBlockParams fills the struct
    // by position, and all seven are ints, so a changed order here would compile and silently swap
    // them.
    int target, source, tv, sv, type, count, targetCount;
    const juce::uint16* src;
    juce::uint16* dst;

    // Gives -1 for a word the source did not carry, so a fix-up leaves its target alone when the
    // block is short.
    int map (int n) const { return n < count ? mapParamIndex (target, source, tv, sv, type, n) : -1; }
    bool has (int m) const { return m >= 0 && m < targetCount; }
    int sourceWord (int n) const { return n >= 0 && n < count ? src[n] : 0; }

    juce::uint16 get (int m) const { return has (m) ? dst[m] : 0; }
    // Ignores an index out of range, which lets callers pass the result of map unchecked. The
    // value is cut to 16 bits, so -1 is stored as 0xFFFF.
    void set (int m, int value) const
    {
        if (has (m))
            dst[m] = (juce::uint16) value;
    }

    // Some source index lands on target index m.
    bool isMapped (int m) const
    {
        for (int i = 0; i < count; ++i)
            if (map (i) == m)
                return true;
        return false;
    }

    // Reads the word already copied to the target and replaces it, so it must run once per word: a
    // second pass would take a target value for a source value. A value the target lacks becomes
    // 0.
    void byTable (int n, const ValueTable4& table) const
    {
        const int m = map (n);
        if (has (m))
            set (m, lookup4 (table, source, target, get (m)));
    }
};

// The selection has no index in the layout of models 20 and 21: going there byTable finds no
// target word, and coming from there there is nothing to translate.
void fixControllers (const Channel& c)
{
    if (c.source == 16)
        c.byTable (158, controllersSelectionTable);
    else if (c.source == 17 || c.source == 18)
        c.byTable (110, controllersSelectionTable);
}

// Source, block and parameter stand or fall together: when one of them cannot be expressed on the
// target, all three become 0. The numbers 0, 8 and 9 are source indices; from model 16 to model 20
// they land on 10, 18 and 19.
void fixModifier (const Channel& c, const EffectIdSet* targetBlocks)
{
    const int mSource = c.map (0), mBlock = c.map (8), mParam = c.map (9);
    auto clear = [&]
    {
        c.set (mSource, 0);
        c.set (mBlock, 0);
        c.set (mParam, 0);
    };

    bool sourceTranslated = false;
    if (c.has (mSource))
    {
        const int value = lookup4 (modifierSourceTable(), c.source, c.target, c.get (mSource), sourceTranslated);
        if (sourceTranslated)
            c.set (mSource, value);
    }
    if (! sourceTranslated)
        clear();

    // After a failed source translation the block reads 0 here, so the checks below are skipped.
    const int block = c.get (mBlock);
    if (block != 0)
    {
        const int blockType = translationTypeOfBlock (block);
        // Without a set of target blocks this test is left out. Block types outside 7 to 55 are
        // not looked up in the set.
        const bool missing = targetBlocks != nullptr && blockType >= 7 && blockType <= 55
                          && ! targetBlocks->contains ((juce::int16) block);
        if (! sourceTranslated || missing)
        {
            clear();
        }
        else
        {
            int param = c.get (mParam);
            bool keep = true;
            // These are the types whose layout differs even between models 16, 17 and 18, so the
            // stored parameter number has to move as the words themselves do. Other types keep the
            // number.
            if (blockType == 10 || blockType == 12 || blockType == 13 || blockType == 60)
            {
                param = mapParamIndex (c.target, c.source, c.tv, c.sv, blockType, param);
                keep = param >= 0;
                if (keep)
                    c.set (mParam, param);
            }
            // The last bound is the target's own parameter count: with a count of 20, parameter 19
            // is kept and 20 clears the modifier.
            const auto* vocabulary = ModelVocabulary::forModel (c.target);
            if (! keep || vocabulary == nullptr || param >= vocabulary->parameterCountOfBlock (block))
                clear();
        }
    }

    // 21 and 22 are target indices, so they are not mapped. They are set even when the modifier
    // was cleared above.
    if (c.target == 16 && (c.source == 17 || c.source == 18 || c.source == 20 || c.source == 21))
    {
        c.set (21, unsetWord);
        c.set (22, unsetWord);
    }
}

void fixCompressor (const Channel& c)
{
    if (! isFamily (c.source))
        return;
    c.byTable (10, compressorGateSelectionTable);
    // Below version 318 model 17 numbers these types by its own column, so 4 from model 16 becomes
    // 2 at version 317. From 318 on the copied 4 stays 4.
    if ((c.target == 17 && c.tv < 318) || (c.source == 17 && c.sv < 318))
        c.byTable (5, compressorTypeTable);
}

void fixAmp (const Channel& c)
{
    const int unsetIndex = c.target == 16 ? 139 : c.target == 17 ? 141 : c.target == 18 ? 144 : c.target == 21 ? 145 : -1;
    // The has test must stay, since get also returns 0 for an index that does not exist.
    if (c.has (unsetIndex) && c.get (unsetIndex) == 0)
        c.set (unsetIndex, unsetWord);

    if (acrossVersion324 (c.source, c.target, c.sv, c.tv))
    {
        // t is where the amp type lands and u the companion word, following the fixed rows of the
        // type 10 table. Model 18 can use its newer indices here because the boundary test
        // requires version 325 or later. isMapped keeps u untouched when no source word reaches
        // it.
        const int t = c.target == 16 ? 0 : c.target == 17 ? 6 : 10;
        const int u = c.target == 16 ? 68 : c.target == 17 ? 70 : 74;
        if (c.get (t) == 50 && c.isMapped (u))
            c.set (u, 25);
    }
}

// Leaves 20 and 30 unused: 19 stays 19, 20 becomes 21, 28 becomes 29 and 29 becomes 31.
int renumberCabinet315 (int v) { return v + (v >= 20 ? 1 : 0) + (v >= 29 ? 1 : 0); }
// Leaves 1 and 6 unused: 0 stays 0, 1 becomes 2, 4 becomes 5 and 5 becomes 7.
int renumberCabinet320 (int v) { return v + (v >= 1 ? 1 : 0) + (v >= 5 ? 1 : 0); }

// Type 11 has no mapping table, so between models 16, 17 and 18 each index stays the same, and
// between them and models 20 or 21 nothing is copied.
void fixCabinet (const Channel& c)
{
    for (int w = 0; w < 4; ++w)
        c.set (w, lookup4 (cabinetSelectionTable, c.source, c.target, c.get (w)));

    if (c.source == 16 && (c.target == 17 || c.target == 18))
    {
        // Capping at 6553 before multiplying keeps the product within 16 bits: 120 becomes 1200,
        // and 7000 becomes 65530 instead of wrapping.
        if (c.sv >= 295)
            for (int n : { 16, 17 })
                c.set (c.map (n), juce::jmin ((int) c.get (c.map (n)), 6553) * 10);
        c.set (c.map (70), 0);
        c.set (c.map (71), 0);
    }
    else if ((c.source == 17 || c.source == 18) && c.target == 16)
    {
        // The way back divides and drops the remainder, so 125 becomes 12. Both directions test
        // the version of the model-16 side.
        if (c.tv >= 295)
            for (int n : { 16, 17 })
                c.set (c.map (n), c.get (c.map (n)) / 10);
        c.set (c.map (70), 0);
        c.set (c.map (71), 0);
        c.set (26, 1);
        c.set (27, 1);
    }

    if (isFamily (c.source))
    {
        for (int n = 85; n <= 88; ++n)
        {
            const int m = c.map (n);
            if (! c.has (m))
                continue;
            int v = c.get (m);
            // The two renumberings apply in version order, the second to the result of the first:
            // 20 going from version 314 to 320 becomes 21, then 23. The upper limits leave higher
            // values as they are.
            if (c.sv < 315 && c.tv >= 315 && v < 39)
                v = renumberCabinet315 (v);
            if (c.sv < 320 && c.tv >= 320 && v < 43)
                v = renumberCabinet320 (v);
            // Model 17 has no equivalent of 13 at these versions, so 13 falls back to 0 and the
            // numbers above it close up: 14 becomes 13.
            if (c.target == 17 && c.tv >= 318 && c.tv <= 321 && (c.source == 16 || c.source == 18) && c.sv == 319)
            {
                if (v == 13)
                    v = 0;
                else if (v > 13)
                    v -= 1;
            }
            c.set (m, v);
        }
    }
}

void fixDelay (const Channel& c)
{
    if (c.target == 17 && (c.source == 16 || c.source == 18) && c.tv <= 265)
    {
        for (int n : { c.source == 16 ? 2 : 12, c.source == 16 ? 26 : 30 })
        {
            const int m = c.map (n);
            if (! c.has (m))
                continue;
            // Read as signed: a negative word becomes -1, and doubling stops at 32767, so 300
            // becomes 600 and 20000 becomes 32767.
            const auto v = (juce::int16) c.get (m);
            c.set (m, v < 0 ? -1 : juce::jmin (32767, v * 2));
        }
    }
    // The opposite direction halves and drops the remainder, so 601 becomes 300.
    if (c.source == 17 && c.sv <= 265 && ((c.target == 16 && c.tv >= 281) || c.target == 18))
        for (int n : { 8, 26 })
            c.set (c.map (n), c.get (c.map (n)) / 2);
}

// Each word number belongs to the source layout of its direction; map finds the place in the
// target. The value is read from the source words, not from the copy. For pitch, word 0 goes to
// model 20 and word 10 comes back from it.
void fixTypePairs (const Channel& c, const ValueTable2& pairs, int wordTo20, int wordFrom20)
{
    if (isFamily (c.source) && c.target == 20)
        c.set (c.map (wordTo20), lookup2 (pairs, true, c.sourceWord (wordTo20)));
    else if (c.source == 20 && isFamily (c.target))
        c.set (c.map (wordFrom20), lookup2 (pairs, false, c.sourceWord (wordFrom20)));
}

void fixDrive (const Channel& c)
{
    if (isFamily (c.source) && c.target == 20)
    {
        if (c.map (0) < 0)
            return;
        const int family = c.sourceWord (0);
        c.set (10, lookup2 (driveTypePairs(), true, family));
        // Model 20 spreads over words 10 and 46 what the family keeps in word 0: 42 becomes 31
        // with variant 1, and 37 becomes 31 with variant 0. Both words are target indices and are
        // written directly.
        int variant = 0;
        for (const auto& triple : driveVariantTriples)
            if (triple[0] == family)
            {
                variant = triple[2];
                break;
            }
        c.set (46, variant);
    }
    else if (c.source == 20 && isFamily (c.target))
    {
        c.set (c.map (10), lookup2 (driveTypePairs(), false, c.sourceWord (10)));
    }
}

// Works on the copied word, so it must run once; a second pass would bend the value again.
void rescale (const Channel& c, int n, juce::uint16 (*curveOf) (juce::uint16))
{
    const int m = c.map (n);
    if (c.has (m))
        c.set (m, curveOf (c.get (m)));
}

void fixPresetKp (const Channel& c)
{
    const int sourceFirmware = firmwareForDataVersion (c.source, c.sv);
    const int targetFirmware = firmwareForDataVersion (c.target, c.tv);

    // An index means something only within its own list, so it goes through the block: source
    // index to block, then block to target index. If either step finds nothing, the function word
    // becomes 0 and the index word is left as it was. Only function 4 holds such an index.
    auto convert = [&] (int functionWord, int valueWord, int indexWord)
    {
        if (c.get (functionWord) != 4 || ! c.has (indexWord))
            return;
        const bool fullList = c.get (valueWord) != 0;
        const int block = footControllerList (c.source, sourceFirmware, ! fullList, KP_INDEX_TO_BLOCK, c.get (indexWord));
        const int index = block == 0 ? -1
                                     : footControllerList (c.target, targetFirmware, ! fullList, KP_BLOCK_TO_INDEX, block);
        if (index < 0)
            c.set (functionWord, 0);
        else
            c.set (indexWord, index);
    };

    for (int n = 0; n < 25; ++n)
    {
        convert (n, 24 + n, 72 + 6 * n);
        convert (216 + n, 240 + n, 288 + 6 * n);
    }
}

// Slot k is spread over three words, so slot 3 uses 3, 13 and 23. A slot whose first word is 0 is
// left as copied. If the target lacks the block, or the parameter has no index there, all three
// words become 0.
void fixPerformance (const Channel& c)
{
    for (int k = 0; k < 10; ++k)
    {
        if (c.get (k) == 0)
            continue;
        const int block = c.get (10 + k);
        const int param = c.get (20 + k);
        const int mapped = isBlockAvailableOnModel (c.target, block)
                               ? mapParamIndex (c.target, c.source, c.tv, c.sv, translationTypeOfBlock (block), param)
                               : -1;
        if (mapped >= 0)
        {
            c.set (20 + k, mapped);
        }
        else
        {
            c.set (k, 0);
            c.set (10 + k, 0);
            c.set (20 + k, 0);
        }
    }
}
} // namespace

//==============================================================================
juce::uint16 presetVersionForFirmware (const DeviceInfo& info)
{
    // Masking the beta bit gives a beta firmware the data version of the release with the same
    // number; left in, the bit would inflate the major number.
    return presetVersionForFirmware (info.model,
                                     (int) (info.firmwareMajor & ~DeviceInfo::betaBit) * 100 + (int) info.firmwareMinor);
}

// Takes the last row not newer than the firmware. For model 17, 450 gives 268, the version of 401;
// 99 gives 0, and 2000 gives the default 327. An unknown model gives 0.
juce::uint16 presetVersionForFirmware (int model, int firmware)
{
    const auto* table = dataVersionTable (model);
    if (table == nullptr || table->rowCount == 0 || firmware < table->rows[0].firmware)
        return 0;
    if (firmware > table->rows[table->rowCount - 1].firmware)
        return (juce::uint16) table->defaultVersion;
    int version = table->rows[0].version;
    for (int i = 0; i < table->rowCount && table->rows[i].firmware <= firmware; ++i)
        version = table->rows[i].version;
    return (juce::uint16) version;
}

// The reverse gives the firmware that introduced the version, not the one a preset came from:
// model 17 at 450 has version 268, which leads back to 401.
int firmwareForDataVersion (int model, int version)
{
    const auto* table = dataVersionTable (model);
    if (table == nullptr || table->rowCount == 0 || version < table->rows[0].version)
        return 0;
    if (version > table->rows[table->rowCount - 1].version)
        return table->firmwareBeyondLast;
    int firmware = table->rows[0].firmware;
    for (int i = 0; i < table->rowCount && table->rows[i].version <= version; ++i)
        firmware = table->rows[i].firmware;
    return firmware;
}

// Takes the largest target version among the rows the source version has reached. From model 16 at
// 293 to model 17 that is 268, from the row of 291, although the row of 293 itself says 262. With
// no such row, as for 274 from model 16, the fixed versions below apply.
juce::uint16 targetDataVersion (int target, int source, int sourceVersion)
{
    const int t = valueColumn4 (target), s = valueColumn4 (source);
    int best = -1;
    if (t >= 0 && s >= 0)
        for (const auto& row : translatedVersionRows)
            if (row[s] <= sourceVersion)
                best = juce::jmax (best, (int) row[t]);
    if (best >= 0)
        return (juce::uint16) best;
    if (target == 16 || target == 18)
        return 328;
    return target == 17 ? 327 : 0;
}

// The result indexes the rows of ParamMapTable, so it must follow the order of columnCounts and
// columnModels. For the four types with six columns, model 18 changes layout between versions 297
// and 298. Other types outside 2 and 3 have one layout for the family and one for models 20 and
// 21.
int layoutColumn (int model, int version, int type)
{
    if (model != 16 && model != 17 && model != 18 && model != 20 && model != 21)
        return -1;
    if (type == 2 || type == 3)
        return model == 16 ? 0 : model == 17 ? 1 : model == 18 ? 2 : 3;
    if (type == 10 || type == 12 || type == 13 || type == 60)
    {
        switch (model)
        {
            case 16: return 0;
            case 17: return 1;
            case 18: return version <= 297 ? 2 : 3;
            case 20: return 4;
            default: return 5;
        }
    }
    return model <= 18 ? 0 : 1;
}

// With equal columns the index comes back unchecked, so bounding it is the caller's task. It must
// not be negative, because -1 would match a row in which the source lacks the parameter. For type
// 3, index 8 on model 16 gives 18 on model 20.
int mapParamIndex (int target, int source, int targetVersion, int sourceVersion, int type, int index)
{
    const int t = layoutColumn (target, targetVersion, type);
    const int s = layoutColumn (source, sourceVersion, type);
    if (t < 0 || s < 0)
        return -1;
    if (t == s)
        return index;
    const auto* table = paramMapTableOfType (type);
    if (table == nullptr || t >= table->columns || s >= table->columns)
        return -1;
    for (const auto& row : table->rows)
        if (row[(size_t) s] == index)
            return row[(size_t) t];
    return -1;
}

int maxMappedIndex (int target, int source, int targetVersion, int sourceVersion, int type, int count)
{
    const int t = layoutColumn (target, targetVersion, type);
    const int s = layoutColumn (source, sourceVersion, type);
    if (t < 0 || s < 0 || count <= 0)
        return -1;
    if (t == s)
        return count - 1;

    // Only indices the table names can map; the count comes from the stream
    // and may be far larger than any layout.
    const auto* table = paramMapTableOfType (type);
    if (table == nullptr || t >= table->columns || s >= table->columns)
        return -1;
    int largest = -1;
    for (const auto& row : table->rows)
        largest = juce::jmax (largest, (int) row[(size_t) s]);

    // Target indices need not rise with the source's, so every mapped index is compared. For type
    // 3 from model 16 to model 20, a count of 1000 stops after index 24 and gives 34.
    int best = -1;
    for (int i = 0; i < count && i <= largest; ++i)
        best = juce::jmax (best, mapParamIndex (target, source, targetVersion, sourceVersion, type, i));
    return best;
}

// The tables and the fix-ups are keyed by model 16's type numbers, so its vocabulary is asked
// whatever the two models are. Without it the type is 0, which has no fix-up.
int translationTypeOfBlock (int blockId)
{
    const auto* vocabulary = ModelVocabulary::forModel (16);
    return vocabulary != nullptr ? vocabulary->effectTypeOfBlock (blockId) : 0;
}

bool isBlockAvailableOnModel (int model, int blockId)
{
    const auto* vocabulary = ModelVocabulary::forModel (model);
    return vocabulary != nullptr && vocabulary->isBlockInstanceAvailable (blockId);
}

juce::uint16 translationCurveP (juce::uint16 value) { return curve (value, 10.0f, 2000.0f * 0.005f, 100.0f); }
juce::uint16 translationCurveI (juce::uint16 value) { return curve (value, 100.0f, 0.001f * 10000.0f, 1000.0f); }
juce::uint16 translationCurveG (juce::uint16 value) { return curve (value, 1000.0f, 0.001f * 10000.0f, 10000.0f); }

// sourceWords must hold count words and targetWords targetCount words, in separate buffers, since
// words change place while the source is still being read.
void translateBlockParams (int target, int source, int targetVersion, int sourceVersion, int blockId, int count,
                           const juce::uint16* sourceWords, juce::uint16* targetWords, int targetCount,
                           const EffectIdSet* targetBlocks)
{
    if (sourceWords == nullptr || targetWords == nullptr || count <= 0 || targetCount <= 0)
        return;

    const int type = translationTypeOfBlock (blockId);
    const Channel c { target, source, targetVersion, sourceVersion, type, count, targetCount, sourceWords, targetWords };

    // A word without a counterpart maps to -1 and is dropped by set. Target words that nothing
    // reaches keep what the caller put there.
    for (int i = 0; i < count; ++i)
        c.set (c.map (i), sourceWords[i]);

    switch (type)
    {
        case 2: fixControllers (c); break;
        case 3: fixModifier (c, targetBlocks); break;
        case 7: fixCompressor (c); break;
        case 10: fixAmp (c); break;
        case 11: fixCabinet (c); break;
        case 12:
            // 43 is a target index here, and the word becomes 0 on model 17 whatever the source
            // held.
            if (target == 17)
                c.set (43, 0);
            break;
        case 13: fixDelay (c); break;
        case 14: fixTypePairs (c, multiDelayTypePairs, 114, 118); break;
        case 23:
            fixTypePairs (c, pitchTypePairs, 0, 10);
            // This change came one version before the others, so it has its own test: 322 to 323
            // rescales, while 323 to 326 does not.
            if (isFamily (source) && isFamily (target) && sourceVersion <= 322 && targetVersion >= 323)
                rescale (c, 57, translationCurveP);
            break;
        case 25: fixDrive (c); break;
        case 35:
            c.byTable (5, compressorGateSelectionTable);
            if (acrossVersion324 (source, target, sourceVersion, targetVersion))
                rescale (c, 1, translationCurveG);
            break;
        case 41: case 42: case 43: case 44: case 45:
            if (acrossVersion324 (source, target, sourceVersion, targetVersion))
                rescale (c, 3, translationCurveI);
            break;
        case 54: c.byTable (0, multiplexerSelectionTable); break;
        case 57: fixPresetKp (c); break;
        case 58: fixPerformance (c); break;
        default: break;
    }
}
