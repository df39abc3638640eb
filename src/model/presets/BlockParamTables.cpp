/*
 * Holds the data behind parameter translation: fixed arrays of firmware versions and enumerated
 * values, and index-mapping tables computed from the model vocabularies. Value tables are searched
 * from the top and the first match wins, so row order decides what a repeated value becomes.
 * Column order is shared with valueColumn4 and layoutColumn in the translation code, and the two
 * sides must change together. The mapping tables are all built on the first call of
 * paramMapTableOfType; nothing is modified afterwards, so returned pointers stay valid until exit.
 */
#include "model/presets/BlockParamTables.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <map>

namespace
{
//==============================================================================
// Firmware -> data version, one table per model, ascending.

const FirmwareVersionRow model17Versions[] = {
    { 100, 256 }, { 102, 257 }, { 104, 258 }, { 106, 259 }, { 302, 261 }, { 400, 262 },
    { 401, 268 }, { 500, 270 }, { 600, 274 }, { 800, 279 }, { 900, 315 }, { 901, 316 },
    { 902, 318 }, { 1101, 320 }, { 1200, 323 }, { 1300, 326 }, { 1400, 327 },
};

// Models 16 and 18: only the first and the last row are known here (the units
// hold 45 and 17 rows). A firmware between them reads as the first row's data
// version, so versions found for these models are approximate.
const FirmwareVersionRow model16Versions[] = {
    { 102, 256 },
    { 3302, 328 },
};

const FirmwareVersionRow model18Versions[] = {
    { 100, 267 },
    { 1300, 328 },
};

const FirmwareVersionRow model20Versions[] = { { 100, 259 }, { 103, 260 } };
const FirmwareVersionRow model21Versions[] = { { 100, 259 }, { 300, 267 } };

// The last two fields answer for a firmware or a version past the last row; in each table here
// they repeat that row, as 327 and 1400 do for model 17. Rows must ascend in both columns, because
// presetVersionForFirmware and firmwareForDataVersion stop at the first larger entry.
const DataVersionTable dataVersionTables[] = {
    { 16, model16Versions, (int) std::size (model16Versions), 328, 3302 },
    { 17, model17Versions, (int) std::size (model17Versions), 327, 1400 },
    { 18, model18Versions, (int) std::size (model18Versions), 328, 1300 },
    { 20, model20Versions, (int) std::size (model20Versions), 260, 103 },
    { 21, model21Versions, (int) std::size (model21Versions), 267, 300 },
};

//==============================================================================
// Enumerated value tables {16, 17, 18, 20/21}.

const juce::int16 controllersRows[][4] = {
    { 0, 0, 0, 0 }, { 1, 1, 1, 0 }, { 2, -1, 2, 0 }, { 3, -1, -1, 0 },
};

// A -1 makes lookup4 return 0: type 3 from model 16 becomes 0 on model 17, while 4 becomes 2.
// fixCompressor uses this table only when one side is model 17 below data version 318.
const juce::int16 compressorTypeRows[][4] = {
    { 0, 0, 0, 0 }, { 1, -1, 1, 1 }, { 2, 1, 2, 2 }, { 3, -1, 3, 3 }, { 4, 2, 4, 4 },
};

// Model 16's 2 and 3 both become 2 on model 17. On the way back the upper row wins, so 2 returns
// as 2. Models 20 and 21 have no values here, so a lookup to or from them gives 0.
const juce::int16 cabinetRows[][4] = {
    { 0, 0, 0, -1 }, { 1, 1, 1, -1 }, { 2, 2, 2, -1 }, { 3, 2, 2, -1 }, { 4, 3, 3, -1 }, { 5, 4, 4, -1 },
};

// Two fix-ups share this table, for word 10 of type 7 and word 5 of type 35. Model 16's 11 is 7 on
// model 17 and 10 on model 18; its 10 has no counterpart and becomes 0 on the other models.
const juce::int16 compressorGateRows[][4] = {
    { 0, 0, 0, 0 },    { 1, 1, 1, -1 },   { 2, 2, 2, -1 },  { 3, 3, 3, -1 },   { 4, 4, 4, -1 },
    { 5, -1, 5, -1 },  { 6, -1, 6, -1 },  { 7, 5, 7, 1 },   { 8, 6, 8, -1 },   { 9, -1, 9, -1 },
    { 10, -1, -1, -1 }, { 11, 7, 10, 2 }, { 12, 8, 11, 3 },
};

const juce::int16 multiplexerRows[][4] = {
    { 0, 0, 0, -1 },  { 1, 1, 1, -1 },  { 2, 2, 2, -1 },   { 3, 3, 3, -1 },  { 4, -1, 4, -1 },  { 5, -1, 5, -1 },
    { 6, 4, 6, -1 },  { 7, 5, 7, -1 },  { 8, -1, 8, -1 },  { 9, -1, -1, -1 }, { 10, 6, 9, -1 }, { 11, 7, 10, -1 },
};

// Two-column tables {16-18, 20}.
const juce::int16 multiDelayRows[][2] = {
    { 0, 0 },   { 1, 1 },   { 2, 2 },   { 3, 3 },   { 4, 4 },   { 5, 5 },   { 6, 6 },   { 7, 7 },   { 8, 8 },
    { 9, 9 },   { 10, 10 }, { 11, 13 }, { 12, 11 }, { 13, 12 }, { 14, 13 }, { 15, 14 }, { 16, 15 }, { 17, 16 },
    { 18, 8 },  { 19, 0 },  { 20, 18 }, { 21, 17 }, { 22, 17 }, { 23, 18 }, { 24, 19 }, { 25, 19 }, { 26, 20 },
    { 27, 21 }, { 28, 22 }, { 29, 23 }, { 30, 24 }, { 31, 25 }, { 32, 26 }, { 33, 27 },
};

// Searched from either side. The last five rows repeat family values found higher up, so they are
// reached only from model 20: 13 there becomes 8, while the family's 8 stays 8. Moving them up
// would change the result towards model 20.
const juce::int16 pitchRows[][2] = {
    { 0, 0 },  { 1, 1 },   { 2, 2 },   { 3, 3 },  { 4, 4 },  { 5, 5 },   { 6, 6 },  { 7, 7 },  { 8, 8 },  { 9, 9 },
    { 10, 10 }, { 11, 11 }, { 12, 3 }, { 13, 5 }, { 14, 12 }, { 15, 0 }, { 8, 13 }, { 2, 14 }, { 4, 15 }, { 3, 16 },
    { 3, 17 },
};

// Builds the rows in the order the lookup depends on. Several model-16 values share one model-20
// value: 10, 32, 40, 48 and 56 all become 11, and 11 looked up from the other side gives 10
// because that row comes first.
std::vector<std::array<juce::int16, 4>> buildModifierSourceRows()
{
    std::vector<std::array<juce::int16, 4>> rows = {
        { 0, 0, 0, 10 }, { 1, 1, 1, 17 }, { 2, 2, 2, 18 },   { 3, 3, 3, -1 },   { 4, 4, 4, -1 },   { 5, 5, 5, 19 },
        { 6, 6, 6, -1 }, { 7, 7, 7, 20 }, { 8, 8, 8, 21 },   { 9, 9, 9, 22 },   { 10, 10, 10, 11 }, { 11, 11, 11, 12 },
    };
    // From 12 on the numberings drift apart: model 16's 12 is 14 on model 17, 13 on model 18 and
    // 13 on model 20. x stays -1 for values that models 20 and 21 lack.
    for (int v = 12; v <= 47; ++v)
    {
        int x = -1;
        if (v >= 12 && v <= 15) x = 13 + (v - 12);
        else if (v >= 28 && v <= 31) x = 23 + (v - 28);
        else if (v == 32 || v == 40) x = 11;
        else if (v == 33 || v == 41) x = 12;
        rows.push_back ({ (juce::int16) v, (juce::int16) (v + 2), (juce::int16) (v + 1), (juce::int16) x });
    }
    // Model 16's 48 to 63 have no counterpart on models 17 and 18, whose numbering runs on across
    // the gap: 47 is 49 on model 17, and 64, the first row of the tail, is 50.
    rows.push_back ({ 48, -1, -1, 11 });
    rows.push_back ({ 49, -1, -1, 12 });
    for (int v = 50; v <= 55; ++v) rows.push_back ({ (juce::int16) v, -1, -1, -1 });
    rows.push_back ({ 56, -1, -1, 11 });
    rows.push_back ({ 57, -1, -1, 12 });
    for (int v = 58; v <= 63; ++v) rows.push_back ({ (juce::int16) v, -1, -1, -1 });
    const std::array<juce::int16, 4> tail[] = {
        { 64, 50, 49, 27 }, { 65, 51, 50, 28 }, { 66, 52, 51, 29 }, { 67, 53, 52, -1 }, { 68, 54, 53, -1 },
        { 69, 55, 54, -1 }, { 70, 56, 55, 30 }, { 71, 57, 56, 31 }, { 72, 58, 57, 32 }, { 73, 59, 58, 33 },
        { 74, 60, 59, -1 }, { -1, -1, 11, -1 }, { -1, -1, 12, -1 }, { -1, -1, -1, 34 }, { -1, -1, -1, 35 },
        { -1, -1, -1, 36 },
    };
    rows.insert (rows.end(), std::begin (tail), std::end (tail));
    return rows;
}

// Up to 36 both numberings agree, and from 53 the model-20 value lies 5 lower, so 60 becomes 55.
// In between, several family values can share one: 31, 37 and 42 all become 31, and
// driveVariantTriples tells them apart.
std::vector<std::array<juce::int16, 2>> buildDriveRows()
{
    std::vector<std::array<juce::int16, 2>> rows;
    for (int v = 0; v <= 36; ++v) rows.push_back ({ (juce::int16) v, (juce::int16) v });
    const std::array<juce::int16, 2> middle[] = {
        { 37, 31 }, { 38, 34 }, { 39, 37 }, { 40, 38 }, { 41, 39 }, { 42, 31 }, { 43, 40 }, { 44, 34 },
        { 45, 41 }, { 46, 42 }, { 47, 43 }, { 48, 44 }, { 49, 45 }, { 50, 47 }, { 51, 45 }, { 52, 47 },
    };
    rows.insert (rows.end(), std::begin (middle), std::end (middle));
    for (int v = 53; v <= 67; ++v) rows.push_back ({ (juce::int16) v, (juce::int16) (v - 5) });
    return rows;
}

//==============================================================================
// Per-type parameter index mapping tables.
//
// Only a few rows of these tables are known (marked "known" below). The rest
// are this program's own: the parameters the vocabulary names on every model
// (type, bypass mode, bypass, mix, global mix) are matched by name, and the
// other parameters keep their order. Translations of types with more than one
// layout are therefore approximate beyond the known rows.

struct MapTableShape
{
    int firstType, lastType;   // types sharing one table
    int rows, columns;
};

// A type missing here has no table, so mapParamIndex gives -1 for it between the family and models
// 20 and 21. The column count must agree with layoutColumn: 4 for types 2 and 3, 6 for types 10,
// 12, 13 and 60, otherwise 2. The row count is read only for types 2 and 3; the other tables grow
// from the vocabulary's parameter counts.
const MapTableShape mapTableShapes[] = {
    { 2, 2, 178, 4 },  { 3, 3, 25, 4 },   { 7, 7, 37, 2 },   { 8, 8, 20, 2 },   { 9, 9, 33, 2 },
    { 10, 10, 142, 6 }, { 12, 12, 71, 6 }, { 13, 13, 89, 6 }, { 14, 14, 121, 2 }, { 15, 15, 96, 2 },
    { 16, 16, 32, 2 }, { 17, 17, 33, 2 }, { 18, 18, 21, 2 }, { 19, 19, 36, 2 }, { 20, 20, 25, 2 },
    { 21, 21, 12, 2 }, { 22, 22, 22, 2 }, { 23, 23, 116, 2 }, { 24, 24, 42, 2 }, { 25, 25, 44, 2 },
    { 26, 26, 12, 2 }, { 31, 31, 42, 2 }, { 33, 33, 35, 2 }, { 34, 34, 15, 2 }, { 35, 35, 19, 2 },
    { 36, 36, 13, 2 }, { 37, 37, 37, 2 }, { 39, 39, 40, 2 }, { 40, 40, 15, 2 }, { 41, 45, 10, 2 },
    { 46, 49, 26, 2 }, { 60, 60, 27, 6 },
};

// A model without a vocabulary or without the type counts 0, which leaves its column at -1 in
// every row built from these counts.
int parameterCountOn (int model, int type)
{
    if (const auto* vocabulary = ModelVocabulary::forModel (model))
        if (const auto* info = vocabulary->typeInfo (type))
            return info->parameterCount;
    return 0;
}

// Parameter words of each layout column of a table.
std::vector<int> columnCounts (int type, int columns)
{
    if (columns == 2)
        return { parameterCountOn (16, type), parameterCountOn (20, type) };
    if (columns == 4)
        return { parameterCountOn (16, type), parameterCountOn (17, type), parameterCountOn (18, type),
                 parameterCountOn (20, type) };
    // The count is looked up by model without a version, so both model-18 layouts get the same
    // bound.
    return { parameterCountOn (16, type), parameterCountOn (17, type), parameterCountOn (18, type),
             parameterCountOn (18, type), parameterCountOn (20, type), parameterCountOn (21, type) };
}

// The model whose vocabulary row describes each layout column; the older
// model-18 layout (column 2 of the six) follows model 17's, as its amp type does.
std::vector<int> columnModels (int columns)
{
    if (columns == 2)
        return { 17, 20 };
    if (columns == 4)
        return { 16, 17, 18, 20 };
    return { 16, 17, 17, 18, 20, 21 };
}

// Field 0 type, 1 bypass mode, 2 bypass, 3 mix, 4 global mix; -1 when none.
int namedParameterOn (int model, int type, int field)
{
    const auto* vocabulary = ModelVocabulary::forModel (model);
    const auto* info = vocabulary != nullptr ? vocabulary->typeInfo (type) : nullptr;
    if (info == nullptr || info->instances == 0)
        return -1;
    // The order must match the field numbers above, and the loop in buildMapTable runs over
    // exactly these five.
    const int ids[] = { info->typeParam, info->bypassModeParam, info->bypassParam, info->mixParam, info->globalMixParam };
    return ids[field];
}

// Types 2 and 3 are filled by formula and returned at once. For the others, the fixed rows claim
// their indices first, then the commonly named parameters, and what is left is paired in order. An
// index is used once per column at most, so a mapping read backwards leads to the index it came
// from.
ParamMapTable buildMapTable (const MapTableShape& shape)
{
    ParamMapTable table;
    table.columns = shape.columns;
    std::vector<std::vector<juce::int16>> fixed;   // rows placed before the index-keeping rows

    switch (shape.firstType)
    {
        case 2:
            // Our own: the controller selection sits at 158 on model 16 and at
            // 110 on the others; indices below 110 keep their place.
            for (int i = 0; i < shape.rows; ++i)
            {
                // Model 16's 158 to 177 become 110 to 129. Its 110 to 157 have no counterpart, so
                // 130 gives -1.
                const int rest = i < 110 ? i : (i >= 158 ? i - 48 : -1);
                table.rows.push_back ({ (juce::int16) i, (juce::int16) rest, (juce::int16) rest,
                                        (juce::int16) (i < 99 ? i : -1) });
            }
            return table;
        // Index 8 on models 16 to 18 is therefore 18 on models 20 and 21, and a model-20 index
        // below 10 finds no row.
        case 3:
            // Known: (0, 0, 0, 10), (1, 1, 1, 11); our own: the same offset onwards.
            for (int i = 0; i < shape.rows; ++i)
                table.rows.push_back ({ (juce::int16) i, (juce::int16) i, (juce::int16) i, (juce::int16) (i + 10) });
            return table;
        case 10:
            fixed.push_back ({ 0, 6, 6, 10, -1, 10 });          // known: the amp type
            // Our own, from the words the amp fix-ups name on each model.
            fixed.push_back ({ 68, 70, 70, 74, -1, -1 });
            fixed.push_back ({ 139, 141, 141, 144, -1, 145 });
            break;
        default:
            break;
    }

    // Both lists run by column but can name different models: in a two-column table the family's
    // length comes from model 16 and its named parameters from model 17.
    const auto counts = columnCounts (shape.firstType, shape.columns);
    const auto models = columnModels (shape.columns);
    std::vector<std::vector<bool>> taken ((size_t) shape.columns);
    for (int c = 0; c < shape.columns; ++c)
        taken[(size_t) c].assign ((size_t) juce::jmax (0, counts[(size_t) c]), false);

    // Blanks entries that are out of range or already claimed, then keeps the row only if at least
    // two are left, since a lone index maps nowhere. Claims are made after that test, so the index
    // of a dropped row stays free for the pairing by order.
    auto addRow = [&] (std::vector<juce::int16> row)
    {
        int placed = 0;
        for (int c = 0; c < shape.columns; ++c)
        {
            auto& v = row[(size_t) c];
            if (v < 0 || v >= counts[(size_t) c] || taken[(size_t) c][(size_t) v])
                v = -1;
            else
                ++placed;
        }
        if (placed < 2)
            return;
        for (int c = 0; c < shape.columns; ++c)
            if (row[(size_t) c] >= 0)
                taken[(size_t) c][(size_t) row[(size_t) c]] = true;
        table.rows.push_back (std::move (row));
    };

    for (const auto& row : fixed)
        addRow (row);

    // Our own: the parameters every model names (type, bypass mode, bypass,
    // mix, global mix) keep their meaning across layouts.
    for (int field = 0; field < 5; ++field)
    {
        std::vector<juce::int16> row ((size_t) shape.columns, -1);
        for (int c = 0; c < shape.columns; ++c)
            row[(size_t) c] = (juce::int16) namedParameterOn (models[(size_t) c], shape.firstType, field);
        addRow (row);
    }

    // Our own: the other parameters keep their order; the k-th free index of
    // one layout pairs with the k-th free index of every other.
    std::vector<std::vector<juce::int16>> freeIndices ((size_t) shape.columns);
    size_t longest = 0;
    for (int c = 0; c < shape.columns; ++c)
    {
        for (int i = 0; i < counts[(size_t) c]; ++i)
            if (! taken[(size_t) c][(size_t) i])
                freeIndices[(size_t) c].push_back ((juce::int16) i);
        longest = juce::jmax (longest, freeIndices[(size_t) c].size());
    }
    // With free indices {1, 3, 4} in one column and {0, 2} in another, the rows become (1, 0), (3,
    // 2) and (4, -1).
    for (size_t k = 0; k < longest; ++k)
    {
        std::vector<juce::int16> row ((size_t) shape.columns, -1);
        for (int c = 0; c < shape.columns; ++c)
            if (k < freeIndices[(size_t) c].size())
                row[(size_t) c] = freeIndices[(size_t) c][k];
        // addRow is not needed here: these indices are in range and unclaimed by the way they were
        // gathered.
        table.rows.push_back (std::move (row));
    }
    return table;
}

// Each type holds its own copy of the table, so types 41 to 45 have five equal ones and a lookup
// need not know about shared ranges.
struct MapTables
{
    std::map<int, ParamMapTable> byType;
    MapTables()
    {
        for (const auto& shape : mapTableShapes)
        {
            const auto table = buildMapTable (shape);
            for (int t = shape.firstType; t <= shape.lastType; ++t)
                byType[t] = table;
        }
    }
};

// The row count is deduced from the array and so cannot drift from the data. The result holds only
// a pointer, so the array must have static storage.
template <size_t N>
ValueTable4 table4 (const juce::int16 (&rows)[N][4])
{
    return { rows, (int) N };
}

template <size_t N>
ValueTable2 table2 (const juce::int16 (&rows)[N][2])
{
    return { rows, (int) N };
}
} // namespace

// targetDataVersion looks through the whole table for the largest entry, so a column need not
// ascend: model 17's passes through 268, 266, 262 and 267. The header's extern declaration gives
// this const array its external linkage.
const juce::int16 translatedVersionRows[46][4] = {
    { 275, 257, 259, 257 }, { 276, 257, 259, 257 }, { 277, 257, 259, 257 }, { 278, 258, 259, 257 },
    { 279, 258, 259, 257 }, { 280, 259, 259, 257 }, { 281, 266, 259, 257 }, { 290, 266, 259, 257 },
    { 291, 268, 259, 257 }, { 292, 266, 259, 257 }, { 293, 262, 259, 257 }, { 294, 267, 267, 257 },
    { 295, 267, 267, 257 }, { 296, 269, 296, 257 }, { 297, 269, 297, 257 }, { 297, 269, 298, 257 },
    { 297, 270, 298, 257 }, { 299, 270, 299, 257 }, { 300, 271, 299, 257 }, { 301, 271, 300, 257 },
    { 302, 271, 302, 257 }, { 303, 273, 304, 257 }, { 304, 273, 304, 257 }, { 305, 273, 305, 257 },
    { 306, 273, 306, 257 }, { 307, 274, 307, 257 }, { 308, 274, 308, 257 }, { 309, 274, 308, 257 },
    { 311, 274, 313, 257 }, { 312, 274, 313, 257 }, { 313, 278, 313, 257 }, { 314, 279, 314, 257 },
    { 315, 315, 315, 257 }, { 316, 316, 316, 257 }, { 317, 317, 317, 257 }, { 318, 318, 318, 260 },
    { 319, 319, 319, 260 }, { 320, 320, 320, 260 }, { 321, 321, 321, 260 }, { 322, 322, 322, 260 },
    { 323, 323, 323, 260 }, { 323, 323, 324, 260 }, { 324, 323, 325, 260 }, { 326, 326, 326, 260 },
    { 327, 326, 327, 260 }, { 328, 327, 328, 260 },
};

const ValueTable4 controllersSelectionTable = table4 (controllersRows);
const ValueTable4 compressorTypeTable = table4 (compressorTypeRows);
const ValueTable4 cabinetSelectionTable = table4 (cabinetRows);
const ValueTable4 compressorGateSelectionTable = table4 (compressorGateRows);
const ValueTable4 multiplexerSelectionTable = table4 (multiplexerRows);
const ValueTable2 multiDelayTypePairs = table2 (multiDelayRows);
const ValueTable2 pitchTypePairs = table2 (pitchRows);

const ValueTable4& modifierSourceTable()
{
    // rows must come before table, which keeps a pointer into the vector's buffer; the vector is
    // const, so the buffer never moves. The cast reads each std::array of four as one plain row of
    // four.
    static const auto rows = buildModifierSourceRows();
    static const ValueTable4 table { reinterpret_cast<const juce::int16 (*)[4]> (rows.data()), (int) rows.size() };
    return table;
}

const ValueTable2& driveTypePairs()
{
    static const auto rows = buildDriveRows();
    static const ValueTable2 table { reinterpret_cast<const juce::int16 (*)[2]> (rows.data()), (int) rows.size() };
    return table;
}

// 34, 38 and 44 all become 34 and differ by the variants 1, 0 and 2. A family value not listed
// here gets variant 0 from fixDrive.
const juce::int16 driveVariantTriples[8][3] = {
    { 34, 34, 1 }, { 38, 34, 0 }, { 44, 34, 2 }, { 49, 45, 1 }, { 51, 45, 0 }, { 31, 31, 2 }, { 37, 31, 0 }, { 42, 31, 1 },
};

const DataVersionTable* dataVersionTable (int model)
{
    for (const auto& table : dataVersionTables)
        if (table.model == model)
            return &table;
    return nullptr;
}

const ParamMapTable* paramMapTableOfType (int type)
{
    // Built on the first call, which C++ makes thread-safe. The vocabularies are read at that
    // moment, so they must be usable by then.
    static const MapTables tables;
    const auto it = tables.byType.find (type);
    return it == tables.byType.end() ? nullptr : &it->second;
}
