#pragma once

#include "model/vocabulary/BlockVocabulary.h"

#include <vector>

/*  The per-model tables of the sibling models 16, 18, 20 and 21, written as
    their differences from model 17's tables (the rows of `*Table.cpp`), and
    their expansion into whole tables of the same form as model 17's, each
    ended by its -1 row. ModelVocabulary::forModel expands a model's tables
    once, on its first call for that model, and keeps them for the run.

    The differences are compiled-in data and expandModelTables a pure
    function; any thread may call it.
*/

/** Instances, channels and parameter words of a type on one model. */
struct EffectTypeCounts
{
    juce::int32 instances;
    juce::int32 channels;
    juce::int32 parameterCount;
};

/** The model has no row for the type. */
constexpr EffectTypeCounts noRow { -1, -1, -1 };

/** A type's counts on models 16, 18, 20 and 21. Ended by type -1. */
struct EffectTypeCountsRow
{
    juce::int32 typeIndex;
    EffectTypeCounts model16, model18, model20, model21;
};

/** A type model 17 has no row for, and the name its siblings give it. */
struct EffectTypeRowName
{
    juce::int32 typeIndex;
    const char* displayName;
};

/** The display name of a type on one model. Ended by model -1. */
struct EffectTypeNameChange
{
    juce::int32 model;
    juce::int32 typeIndex;
    const char* displayName;
};

/** The type, bypass-mode, bypass, mix and global-mix ids of a type on one
    model. Ended by model -1. */
struct EffectTypeParamChange
{
    juce::int32 model;
    juce::int32 typeIndex;
    juce::int32 params[5];
};

/** The type parameter of a type on models 20 and 21. Ended by type -1. */
struct EffectTypeParamOfFamily
{
    juce::int32 typeIndex;
    juce::int32 model20;
    juce::int32 model21;
};

/** Blocks first..last of a model are of the type. Ended by model -1. */
struct BlockTypeRun
{
    juce::int32 model;
    juce::int32 effectType;
    juce::int32 firstBlock;
    juce::int32 lastBlock;
};

/** A model whose runs begin with those of another. Ended by model -1. */
struct BlockTypeRunsOf
{
    juce::int32 model;
    juce::int32 sharesRunsOf;
};

/** The display name of a block on one model. Ended by model -1. */
struct BlockNameChange
{
    juce::int32 model;
    juce::int32 blockId;
    const char* text;
};

extern const EffectTypeRowName effectTypesBeyondModel17[];
extern const EffectTypeCountsRow effectTypeCountsOfSiblings[];
extern const EffectTypeNameChange effectTypeNameChanges[];
extern const EffectTypeParamChange effectTypeParamChanges[];
extern const EffectTypeParamOfFamily typeParamsOfModels20And21[];
extern const BlockTypeRunsOf blockTypeRunsShared[];
extern const BlockTypeRun blockTypeRunsOfSiblings[];
extern const BlockNameChange blockDisplayNameChanges[];

/** One model's whole tables, each ended by its -1 row. `displayNames` is empty
    for a model without a display table (only model 16 has one of its own). */
struct ModelTables
{
    std::vector<EffectTypeInfo> typeInfo;
    std::vector<BlockTypePair> blockTypes;
    std::vector<IdTextEntry> displayNames;
};

/** The tables of sibling model 16, 18, 20 or 21: model 17's with the model's
    differences applied; `shuntBlock` is the block of the model's shunt pair,
    which ends its pairs as 1024 ends model 17's. */
ModelTables expandModelTables (int model, int shuntBlock);
