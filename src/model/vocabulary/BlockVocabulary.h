#pragma once

#include "model/vocabulary/IdText.h"

#include <juce_core/juce_core.h>

#include <vector>

/*  The block and effect vocabulary: which blocks a preset may hold, what kind
    (effect type) each block is, how many of each a model has, their display
    names, the parameter units and the foot-controller block indices.

    Everything here is compiled-in, read-only data and pure functions over it;
    any thread may call any of it. Block ids are `BlockId` (16-bit), effect
    types `EffectTypeIndex` (1..58 on this unit, 0 = none).

    The unit this editor serves is model 17; the preset translator also needs
    the tables of the sibling models 16, 18, 20 and 21, reached through
    ModelVocabulary::forModel. The free functions below are model 17's.
*/

using BlockId = juce::uint16;
using EffectTypeIndex = int;

enum BlockIds : int
{
    ID_NULL = 0,
    ID_GLOBAL = 1,
    ID_CONTROL = 2,
    ID_MODIFIER1 = 3,
    ID_TUNER = 35,
    ID_IRCAPTURE = 36,
    ID_INPUT1 = 37,
    ID_OUTPUT1 = 42,
    ID_COMP1 = 46,
    ID_GRAPHEQ1 = 50,
    ID_PARAEQ1 = 54,
    ID_DISTORT1 = 58,
    ID_CAB1 = 62,
    ID_REVERB1 = 66,
    ID_DELAY1 = 70,
    ID_MULTITAP1 = 74,
    ID_CHORUS1 = 78,
    ID_FLANGER1 = 82,
    ID_ROTARY1 = 86,
    ID_PHASER1 = 90,
    ID_WAH1 = 94,
    ID_FORMANT1 = 98,
    ID_VOLUME1 = 102,
    ID_TREMOLO1 = 106,
    ID_PITCH1 = 110,
    ID_FILTER1 = 114,
    ID_FUZZ1 = 118,
    ID_ENHANCER1 = 122,
    ID_MIXER1 = 126,
    ID_SYNTH1 = 130,
    ID_VOCODER1 = 134,
    ID_MEGATAP1 = 138,
    ID_CROSSOVER1 = 142,
    ID_GATE1 = 146,
    ID_RINGMOD1 = 150,
    ID_MULTICOMP1 = 154,
    ID_TENTAP1 = 158,
    ID_RESONATOR1 = 162,
    ID_LOOPER1 = 166,
    ID_VOSMER1 = 170,
    ID_RTA1 = 174,
    ID_PLEX1 = 178,
    ID_FBSEND1 = 182,
    ID_FBRETURN1 = 186,
    ID_MIDIBLOCK = 190,
    ID_MULTIPLEXER1 = 191,
    ID_IRPLAYER1 = 195,
    ID_FOOTCONTROLLER = 199,
    ID_PRESET_KP = 200,
    ID_PERFORMANCE = 201, // has a display name but no symbolic name
    ID_SHUNT = 1024,      // first of the 64 shunt ids 1024..1087
    ID_SHUNT_LAST = 1087
};

/** Parameters of the global block that the device state reads by number. */
constexpr int globalDeviceNameParameter = 1334;       // the unit's name, as its text
constexpr int globalEditorRefreshParameter = 14877;   // non-zero: the unit asks the editor to read the edited preset again


/** Effect types the program names in code. */
enum EffectTypes : int
{
    EFFECT_TYPE_NONE = 0,
    EFFECT_TYPE_GLOBAL = 1,
    EFFECT_TYPE_CONTROLLERS = 2,
    EFFECT_TYPE_MODIFIER = 3,
    EFFECT_TYPE_SHUNT = 6,
    EFFECT_TYPE_AMP = 10,
    EFFECT_TYPE_CAB = 11,
    EFFECT_TYPE_DELAY = 13,
    EFFECT_TYPE_FOOTCONTROLLER = 56,
    EFFECT_TYPE_PRESETKP = 57,
    EFFECT_TYPE_PERFORMANCE = 58
};

/** One effect type on one model. Tables end with a row whose type is -1. */
struct EffectTypeInfo
{
    juce::int32 typeIndex;
    juce::int32 instances;       // blocks of this type the model has
    juce::int32 channels;        // channels per block, 0 = none
    juce::int32 parameterCount;  // parameter words per channel
    juce::int32 typeParam;       // selects the model / algorithm; -1 none
    juce::int32 bypassModeParam;
    juce::int32 bypassParam;
    juce::int32 mixParam;
    juce::int32 globalMixParam;
    const char* displayName;
};

/** One {effect type, block id} pair. Tables end with type -1. */
struct BlockTypePair
{
    juce::int32 effectType;
    juce::int32 blockId;
};

//==============================================================================
// The tables (each ended by an id or type of -1).

// Model 17's tables; the sibling models' (display names of model 16, type
// rows and block-to-type pairs of 16, 18, 20 and 21) are reached through
// ModelVocabulary::forModel.

extern const IdTextEntry blockIdNames[];             // 202 rows: ID_NULL .. ID_SHUNT
extern const IdTextEntry blockDisplayNames[];        // 203 rows, model 17 ("Amp", "Amp 2")
extern const IdTextEntry effectTypeKeyNames[];       // 58 rows, 1 Global .. 58 Performance
extern const IdTextEntry effectTypeDisplayNames[];   // 58 rows (no row for 55)
extern const IdTextEntry paramUnitsTable[];          // ParamUnits codes 0..14

extern const EffectTypeInfo effectTypeInfoModel17[]; // types 0..58
extern const BlockTypePair blockTypesModel17[];      // 203 pairs, the last (6, 1024)

/** Rows of a table up to (not counting) its end marker. */
int idTextTableSize (const IdTextEntry* table);
int effectTypeInfoTableSize (const EffectTypeInfo* table);
int blockTypeTableSize (const BlockTypePair* table);

/** The id of the first row whose text equals name exactly; -1 when none. */
int lookupIdOfText (const IdTextEntry* table, const juce::String& name);

/** The text of the first row with that id; empty when absent or without text. */
juce::String lookupTextOfId (const IdTextEntry* table, int id);

//==============================================================================
/** The per-model lookups over one model's tables. Obtain one with forModel;
    the objects are static and immutable, so any thread may use them. A
    sibling model's tables are expanded from their differences to model 17's
    (ModelTables.h) on the first call for that model, once for the run.
*/
class ModelVocabulary
{
public:
    /** Models 16, 17, 18, 20 and 21; nullptr for any other model byte.
        Type rows: 0..60 on models 16 and 18, 0..63 on 20 and 21. */
    static const ModelVocabulary* forModel (int model);

    int model() const noexcept { return modelByte; }

    /** A block id at or beyond the model's shunt rule gives 6 (Shunt);
        otherwise the type of the first pair with that block; 0 when none. */
    int effectTypeOfBlock (int blockId) const;

    /** Block id of the first pair of the type; -1 when none. */
    int firstBlockOfType (int type) const;

    /** The block's type has instances on the model, and the block is one of them. */
    bool isBlockInstanceAvailable (int blockId) const;

    int instanceCountOfType (int type) const;
    int channelCountOfType (int type) const;
    int parameterCountOfBlock (int blockId) const;

    /** The row of a type; nullptr for a negative type or one beyond the table. */
    const EffectTypeInfo* typeInfo (int type) const;

    /** "Shunt" for 1024..1087; otherwise the model's display table (models 16
        and 17 have one). True when the text is not empty. */
    bool blockDisplayName (int blockId, juce::String& out) const;

    const EffectTypeInfo* typeInfoTable() const noexcept { return infoTable; }
    const BlockTypePair* blockTypeTable() const noexcept { return pairTable; }
    const IdTextEntry* displayNameTable() const noexcept { return displayTable; }

    ModelVocabulary (int model, int typeBound, int shuntFrom, const EffectTypeInfo*, const BlockTypePair*,
                     const IdTextEntry* displayTable);

private:
    int modelByte;
    int typeBound;
    int shuntFrom; // block ids from here up count as shunts in effectTypeOfBlock
    const EffectTypeInfo* infoTable;
    int infoCount;
    const BlockTypePair* pairTable;
    const IdTextEntry* displayTable;
};

//==============================================================================
// Model 17 (this unit), used throughout the editor.

/** 1024 <= blockId <= 1087 (models 16 to 18). */
bool isShuntId (int blockId);

int effectTypeOfBlock (int blockId);
int firstBlockOfType (int type);
bool isBlockInstanceAvailable (int blockId);
int instanceCountOfType (int type);
int channelCountOfType (int type);
int parameterCountOfBlock (int blockId);
bool blockDisplayName (int blockId, juce::String& out);

/** Appends every text of the block display-name table in natural order
    ("Modifier 2" before "Modifier 10"); the block-insert menu is built from it. */
void buildSortedNameList (juce::StringArray& out);

/** Appends every block id of the type, in table order. */
void blockIdsOfType (int type, std::vector<juce::uint16>& list);

/** The user-facing name of the type; false when it has none (0, 1, 3-6, 27, 55). */
bool effectTypeDisplayName (int type, juce::String& out);

/** The parameter ids of the block's type row; -1 for block 0 and shunts. */
int typeParamOfBlock (int blockId);
int bypassParamOfBlock (int blockId);
int bypassModeParamOfBlock (int blockId);
int mixParamOfBlock (int blockId);
int globalMixParamOfBlock (int blockId);
bool isBypassParam (int blockId, int parameterId);
bool isMixParam (int blockId, int parameterId);

/** Whether the block can be bypassed / has channels; false for any model but 17. */
bool blockHasBypass (int blockId, int model);
bool blockHasChannels (int blockId, int model);

/** The ParamUnits text of a code (empty when the code has none). */
juce::String paramUnitsText (int code);

/** The code of the first unit (in the order 1..8, 10, 14) whose text occurs in
    text (case-sensitive); 0 when none. "msec" gives 3 ("sec" comes first). */
int unitsCodeOfText (const juce::String& text);

/** A bank prefix ("F1:", "F2:", "U:", "L:", "S:" for banks 0-4) and the 1-based
    slot as "%04d"; replaces an empty text, else is appended to it. */
void formatCabinetSlotName (int bank, int slot, juce::String& text);

/** The digits of text as a scene 1..8 -> index 0..7; false otherwise. */
bool parseSceneNumber (const juce::String& text, int& index);

/** Turns the payload of a block-state reply into the 80-byte stored form: an
    80-byte payload as it stands, a 56-byte one (older firmware) widened;
    any other size leaves the output zeroed. False in that case. */
bool convertStoredRecord (const void* payload, size_t size, juce::uint8 (&out)[80]);
