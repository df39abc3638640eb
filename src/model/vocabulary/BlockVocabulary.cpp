/*
 * Answers questions about blocks, effect types, parameters and names by searching constant tables
 * that end in a row marked -1. ModelVocabulary ties one model's tables to its type bound and the
 * id where its shunts start; the free functions without a model argument ask the model 17
 * instance. Sibling models get expanded tables, built on first request and then kept. The helpers
 * at the end are independent of this: they format cabinet slot names, parse scene numbers, widen
 * stored records and list the block names in order.
 */
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ModelTables.h"

#include <algorithm>

namespace
{
constexpr int model17 = 17;

const ModelVocabulary vocabularyModel17 { 17, 61, 1024, effectTypeInfoModel17, blockTypesModel17, blockDisplayNames };

/** A sibling model's expanded tables and the lookups over them. Its shunt
    pair's block is also where its shunt rule starts. */
struct SiblingVocabulary
{
    SiblingVocabulary (int model, int typeBound, int shuntBlock)
        : tables (expandModelTables (model, shuntBlock)),
          vocabulary (model, typeBound, shuntBlock, tables.typeInfo.data(), tables.blockTypes.data(),
                      tables.displayNames.empty() ? nullptr : tables.displayNames.data())
    {
    }

    // Must stay declared before vocabulary: members are built in this order, and vocabulary keeps
    // pointers into these tables. Copying the struct would leave the copy pointing into the
    // original.
    const ModelTables tables;
    const ModelVocabulary vocabulary;
};

const EffectTypeInfo* rowOfBlock17 (int blockId)
{
    // Without a row the parameter lookups below answer -1.
    if (blockId == ID_NULL || isShuntId (blockId))
        return nullptr;
    return vocabularyModel17.typeInfo (vocabularyModel17.effectTypeOfBlock (blockId));
}

int paramOfRow (const EffectTypeInfo* row, juce::int32 EffectTypeInfo::*field)
{
    return row != nullptr ? row->*field : -1;
}
} // namespace

//==============================================================================
int idTextTableSize (const IdTextEntry* table)
{
    // The closing -1 row is not counted, and a null table counts as 0.
    int n = 0;
    if (table != nullptr)
        while (idTextId (table[n]) != -1)
            ++n;
    return n;
}

int effectTypeInfoTableSize (const EffectTypeInfo* table)
{
    int n = 0;
    if (table != nullptr)
        while (table[n].typeIndex != -1)
            ++n;
    return n;
}

int blockTypeTableSize (const BlockTypePair* table)
{
    int n = 0;
    if (table != nullptr)
        while (table[n].effectType != -1)
            ++n;
    return n;
}

int lookupIdOfText (const IdTextEntry* table, const juce::String& name)
{
    if (table == nullptr)
        return -1;
    // The first matching row wins, the comparison is case-sensitive, and rows without text are
    // passed over.
    for (auto* row = table; idTextId (*row) != -1; ++row)
        if (auto* text = idTextText (*row); text != nullptr && name == text)
            return idTextId (*row);
    return -1;
}

juce::String lookupTextOfId (const IdTextEntry* table, int id)
{
    if (table == nullptr || id == -1)
        return {};
    // An id whose row has no text gives the same empty string as an unknown id, so callers cannot
    // tell the two apart.
    for (auto* row = table; idTextId (*row) != -1; ++row)
        if (idTextId (*row) == id)
            return idTextText (*row) != nullptr ? juce::String (idTextText (*row)) : juce::String();
    return {};
}

//==============================================================================
ModelVocabulary::ModelVocabulary (int model, int bound, int shuntStart, const EffectTypeInfo* info,
                                  const BlockTypePair* pairs, const IdTextEntry* display)
    : modelByte (model), typeBound (bound), shuntFrom (shuntStart), infoTable (info),
      infoCount (effectTypeInfoTableSize (info)), pairTable (pairs), displayTable (display)
{
}

const ModelVocabulary* ModelVocabulary::forModel (int model)
{
    switch (model)
    {
        // A function-local static is built once, on the first call, even when several threads ask
        // together. The returned pointer stays valid for later calls, so callers need not own or
        // free it.
        case 16: { static const SiblingVocabulary sibling { 16, 61, 1024 }; return &sibling.vocabulary; }
        case 17: return &vocabularyModel17;
        case 18: { static const SiblingVocabulary sibling { 18, 61, 1024 }; return &sibling.vocabulary; }
        case 20: { static const SiblingVocabulary sibling { 20, 64, 212 }; return &sibling.vocabulary; }
        case 21: { static const SiblingVocabulary sibling { 21, 64, 212 }; return &sibling.vocabulary; }
        default: return nullptr;
    }
}

int ModelVocabulary::effectTypeOfBlock (int blockId) const
{
    // Tested before the table and without an upper limit, so a large id counts as a shunt here
    // even where isShuntId refuses it. Id 212 is a shunt on model 20 but is looked up in the table
    // on model 17.
    if (blockId >= shuntFrom)
        return EFFECT_TYPE_SHUNT;
    for (auto* pair = pairTable; pair->effectType != -1; ++pair)
        if (pair->blockId == blockId)
            return (pair->effectType >= 0 && pair->effectType < typeBound) ? pair->effectType : 0;
    return 0;
}

int ModelVocabulary::firstBlockOfType (int type) const
{
    // This is the first pair in table order, which isBlockInstanceAvailable takes as the start of
    // the type's id range.
    for (auto* pair = pairTable; pair->effectType != -1; ++pair)
        if (pair->effectType == type)
            return pair->blockId;
    return -1;
}

const EffectTypeInfo* ModelVocabulary::typeInfo (int type) const
{
    if (type < 0 || type >= infoCount)
        return nullptr;
    // Rows are in type order, but look the type up rather than trust the index.
    if (infoTable[type].typeIndex == type)
        return &infoTable[type];
    for (int i = 0; i < infoCount; ++i)
        if (infoTable[i].typeIndex == type)
            return &infoTable[i];
    return nullptr;
}

bool ModelVocabulary::isBlockInstanceAvailable (int blockId) const
{
    const auto type = effectTypeOfBlock (blockId);
    const auto instances = instanceCountOfType (type);
    const auto first = firstBlockOfType (type);
    // Relies on the blocks of a type having consecutive ids: with first = 58 and 2 instances, 58
    // and 59 are available and 60 is not.
    return instances > 0 && first >= 0 && blockId >= first && blockId - first < instances;
}

int ModelVocabulary::instanceCountOfType (int type) const
{
    auto* row = typeInfo (type);
    return row != nullptr ? row->instances : 0;
}

int ModelVocabulary::channelCountOfType (int type) const
{
    auto* row = typeInfo (type);
    return row != nullptr ? row->channels : 0;
}

int ModelVocabulary::parameterCountOfBlock (int blockId) const
{
    auto* row = typeInfo (effectTypeOfBlock (blockId));
    return row != nullptr ? row->parameterCount : 0;
}

bool ModelVocabulary::blockDisplayName (int blockId, juce::String& out) const
{
    if (isShuntId (blockId))
    {
        out = "Shunt";
        return true;
    }
    // Overwrites out even when nothing is found, so on false it is empty and no longer holds the
    // caller's text.
    out = lookupTextOfId (displayTable, blockId);
    return out.isNotEmpty();
}

//==============================================================================
bool isShuntId (int blockId)
{
    return blockId >= ID_SHUNT && blockId <= ID_SHUNT_LAST;
}

int effectTypeOfBlock (int blockId) { return vocabularyModel17.effectTypeOfBlock (blockId); }
int firstBlockOfType (int type) { return vocabularyModel17.firstBlockOfType (type); }
bool isBlockInstanceAvailable (int blockId) { return vocabularyModel17.isBlockInstanceAvailable (blockId); }
int instanceCountOfType (int type) { return vocabularyModel17.instanceCountOfType (type); }
int channelCountOfType (int type) { return vocabularyModel17.channelCountOfType (type); }
int parameterCountOfBlock (int blockId) { return vocabularyModel17.parameterCountOfBlock (blockId); }
bool blockDisplayName (int blockId, juce::String& out) { return vocabularyModel17.blockDisplayName (blockId, out); }

// Adds to the list in table order without clearing it first.
void blockIdsOfType (int type, std::vector<juce::uint16>& list)
{
    for (auto* pair = blockTypesModel17; pair->effectType != -1; ++pair)
        if (pair->effectType == type)
            list.push_back ((juce::uint16) pair->blockId);
}

bool effectTypeDisplayName (int type, juce::String& out)
{
    out = lookupTextOfId (effectTypeDisplayNames, type);
    return out.isNotEmpty();
}

int typeParamOfBlock (int blockId) { return paramOfRow (rowOfBlock17 (blockId), &EffectTypeInfo::typeParam); }
int bypassParamOfBlock (int blockId) { return paramOfRow (rowOfBlock17 (blockId), &EffectTypeInfo::bypassParam); }
int bypassModeParamOfBlock (int blockId) { return paramOfRow (rowOfBlock17 (blockId), &EffectTypeInfo::bypassModeParam); }
int mixParamOfBlock (int blockId) { return paramOfRow (rowOfBlock17 (blockId), &EffectTypeInfo::mixParam); }
int globalMixParamOfBlock (int blockId) { return paramOfRow (rowOfBlock17 (blockId), &EffectTypeInfo::globalMixParam); }

bool isBypassParam (int blockId, int parameterId)
{
    const auto id = bypassParamOfBlock (blockId);
    // The test for -1 keeps a block without a bypass parameter from matching a parameterId of -1.
    return id != -1 && id == parameterId;
}

bool isMixParam (int blockId, int parameterId)
{
    const auto id = mixParamOfBlock (blockId);
    return id != -1 && id == parameterId;
}

// Works by exclusion: on model 17 an id that is not ruled out here answers true, even if no table
// knows it.
bool blockHasBypass (int blockId, int model)
{
    if (model != model17 || blockId == ID_NULL || isShuntId (blockId) || blockId == ID_CONTROL)
        return false;
    const auto inRange = [blockId] (int first, int count) { return blockId >= first && blockId < first + count; };
    return ! (inRange (ID_MIXER1, 4) || inRange (ID_RTA1, 4) || inRange (ID_FBSEND1, 4) || blockId == ID_MIDIBLOCK);
}

bool blockHasChannels (int blockId, int model)
{
    if (model != model17)
        return false;
    const auto in = [blockId] (int first, int last) { return blockId >= first && blockId <= last; };
    // Both ends of each range count, so 133 has channels, 134 to 137 do not, and 138 does again.
    return blockId == ID_CONTROL || in (37, 133) || in (138, 165) || in (178, 181) || in (191, 198) || in (201, 209);
}

juce::String paramUnitsText (int code)
{
    return lookupTextOfId (paramUnitsTable, code);
}

int unitsCodeOfText (const juce::String& text)
{
    for (auto* row = paramUnitsTable; idTextId (*row) != -1; ++row)
    {
        auto* unit = idTextText (*row);
        // The first unit found anywhere in the text wins, so row order matters: "12 ms" contains
        // both "ms" and "s". Empty units are passed over because they would match any text.
        if (idTextId (*row) != 0 && unit != nullptr && *unit != 0 && text.contains (unit))
            return idTextId (*row);
    }
    return 0;
}

void formatCabinetSlotName (int bank, int slot, juce::String& text)
{
    static const char* const prefixes[] = { "F1:", "F2:", "U:", "L:", "S:" };
    juce::String name;
    if (bank >= 0 && bank < (int) juce::numElementsInArray (prefixes))
        name = prefixes[bank];
    // Slots count from 0 but are shown from 1: bank 2, slot 4 gives "U:0005". A bank outside the
    // list gives the number alone.
    name << juce::String::formatted ("%04d", slot + 1);
    if (text.isEmpty())
        text = name;
    else
        text << name;
}

bool parseSceneNumber (const juce::String& text, int& index)
{
    // Digits are joined from anywhere in the text: "Scene 3" gives index 2, while "1 of 2" reads
    // as 12 and is refused. At most 9 digits are accepted, so the value fits an int. On failure
    // index keeps its value.
    const auto digits = text.retainCharacters ("0123456789");
    if (digits.isEmpty() || digits.length() > 9)
        return false;
    const auto n = digits.getIntValue();
    if (n < 1 || n > 8)
        return false;
    index = n - 1;
    return true;
}

bool convertStoredRecord (const void* payload, size_t size, juce::uint8 (&out)[80])
{
    // Cleared first, so a null payload or a size other than 80 or 56 leaves 80 zero bytes.
    std::memset (out, 0, sizeof (out));
    if (payload == nullptr)
        return false;
    const auto* in = static_cast<const juce::uint8*> (payload);
    if (size == 80)
    {
        std::memcpy (out, in, 80);
        return true;
    }
    if (size != 56)
        return false;

    const auto writeLE = [&out] (size_t offset, juce::uint32 v) {
        out[offset] = (juce::uint8) v;
        out[offset + 1] = (juce::uint8) (v >> 8);
        out[offset + 2] = (juce::uint8) (v >> 16);
        out[offset + 3] = (juce::uint8) (v >> 24);
    };
    std::memcpy (out, in, 4);
    // Widens input bytes 48 to 53 to little-endian 32-bit words at output bytes 4 to 27. The
    // copies below therefore land 24 bytes further on than in the input.
    for (size_t i = 0; i < 6; ++i)
        writeLE (4 + 4 * i, in[48 + i]);
    std::memcpy (out + 28, in + 4, 4);
    std::memcpy (out + 32, in + 8, 16);
    std::memcpy (out + 48, in + 24, 16);
    std::memcpy (out + 64, in + 40, 8);
    // Byte 54 is signed, so 0xFE is stored as -2 (FE FF FF FF); byte 55 is unsigned and 0xFE would
    // stay 254.
    writeLE (72, (juce::uint32) (juce::int32) (juce::int8) in[54]);
    writeLE (76, in[55]);
    return true;
}

void buildSortedNameList (juce::StringArray& out)
{
    juce::StringArray names;
    for (const auto* row = blockDisplayNames; row->id != -1; ++row)
        if (row->text != nullptr)
            names.add (row->text);

    // Natural order puts "Amp 2" before "Amp 10", and names that compare equal keep their table
    // order.
    std::stable_sort (names.begin(), names.end(),
                      [] (const juce::String& a, const juce::String& b) { return a.compareNatural (b) < 0; });
    // Appended after what out already holds; those earlier entries are not sorted in.
    out.addArray (names);
}
