#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  The static tables of block parameter translation (BlockParamTranslation.h):
    firmware-to-data-version rows per model, the data-version table of
    translated images, the enumerated value tables and the per-type parameter
    index mapping tables. Read-only after start-up; any thread.
*/

struct FirmwareVersionRow
{
    int firmware;   // major x 100 + minor
    int version;
};

struct DataVersionTable
{
    int model;
    const FirmwareVersionRow* rows;
    int rowCount;
    int defaultVersion;
    int firmwareBeyondLast;
};

/** The table of a model (16, 17, 18, 20, 21); nullptr otherwise. */
const DataVersionTable* dataVersionTable (int model);

/** 46 rows {version of 16, of 17, of 18, of 20/21}. */
extern const juce::int16 translatedVersionRows[46][4];

/** Four-column value tables {16, 17, 18, 20/21}, -1 where a model lacks a value. */
struct ValueTable4
{
    const juce::int16 (*rows)[4];
    int rowCount;
};

/** Two-column value tables {16-18, 20}. */
struct ValueTable2
{
    const juce::int16 (*rows)[2];
    int rowCount;
};

extern const ValueTable4 controllersSelectionTable;
extern const ValueTable4 compressorTypeTable;
extern const ValueTable4 cabinetSelectionTable;
extern const ValueTable4 compressorGateSelectionTable;
extern const ValueTable4 multiplexerSelectionTable;
const ValueTable4& modifierSourceTable();

extern const ValueTable2 multiDelayTypePairs;
extern const ValueTable2 pitchTypePairs;
const ValueTable2& driveTypePairs();

/** {family value, model-20 value, model-20 variant}. */
extern const juce::int16 driveVariantTriples[8][3];

/** A per-type parameter index mapping table: each row lists the index of one
    parameter in every layout column, -1 where a layout lacks it. */
struct ParamMapTable
{
    int columns = 0;
    std::vector<std::vector<juce::int16>> rows;
};

/** The mapping table of a type (model-16 numbering); nullptr when the type has
    a single layout. */
const ParamMapTable* paramMapTableOfType (int type);
