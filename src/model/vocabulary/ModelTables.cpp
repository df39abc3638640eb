/*
 * Builds a sibling model's type rows, block pairs and display names by applying difference tables
 * to model 17's tables. The three expansions are independent of each other and share only the
 * static tables they read. Each copies model 17's rows or starts from them, then applies the
 * entries whose model matches. Order matters throughout: later parameter and name changes
 * overwrite earlier values, and pair order decides what a first-match lookup finds.
 */
#include "model/vocabulary/ModelTables.h"

namespace
{
constexpr juce::int32 shuntType = EFFECT_TYPE_SHUNT;

const EffectTypeCounts& countsOn (const EffectTypeCountsRow& row, int model) noexcept
{
    switch (model)
    {
        case 16: return row.model16;
        case 18: return row.model18;
        case 20: return row.model20;
        case 21: return row.model21;
        // Any other model, 17 included, has no row for any type, so expandTypeInfo then returns
        // just the end row.
        default: return noRow;
    }
}

/** Model 17's row of the type, or for a type it lacks a row with the
    siblings' name and no parameter ids. */
EffectTypeInfo baseRow (juce::int32 type)
{
    for (auto* row = effectTypeInfoModel17; row->typeIndex != -1; ++row)
        if (row->typeIndex == type)
            return *row;
    // The zero counts are placeholders that expandTypeInfo overwrites; the name stays null if no
    // sibling name is listed.
    EffectTypeInfo row { type, 0, 0, 0, -1, -1, -1, -1, -1, nullptr };
    for (auto* named = effectTypesBeyondModel17; named->typeIndex != -1; ++named)
        if (named->typeIndex == type)
            row.displayName = named->displayName;
    return row;
}

void setParams (EffectTypeInfo& row, const juce::int32 (&params)[5]) noexcept
{
    row.typeParam = params[0];
    row.bypassModeParam = params[1];
    row.bypassParam = params[2];
    row.mixParam = params[3];
    row.globalMixParam = params[4];
}

/** Models 20 and 21 carry a type parameter only. */
void setFamilyParams (EffectTypeInfo& row, int model)
{
    juce::int32 typeParam = -1;
    for (auto* p = typeParamsOfModels20And21; p->typeIndex != -1; ++p)
        if (p->typeIndex == row.typeIndex)
            typeParam = model == 20 ? p->model20 : p->model21;
    // Writing all five ids also clears the ones baseRow copied from model 17; a type not listed in
    // the table gets -1 for its type parameter too.
    setParams (row, { typeParam, -1, -1, -1, -1 });
}

std::vector<EffectTypeInfo> expandTypeInfo (int model)
{
    std::vector<EffectTypeInfo> rows;
    for (auto* counts = effectTypeCountsOfSiblings; counts->typeIndex != -1; ++counts)
    {
        const auto& on = countsOn (*counts, model);
        // Instances of -1 mean the model lacks the type. A count of 0 is different: the row is
        // kept.
        if (on.instances == noRow.instances)
            continue;
        auto row = baseRow (counts->typeIndex);
        row.instances = on.instances;
        row.channels = on.channels;
        row.parameterCount = on.parameterCount;
        if (model == 20 || model == 21)
            setFamilyParams (row, model);
        // Runs after setFamilyParams, so a change listed for model 20 or 21 replaces all five ids,
        // including those just set to -1.
        for (auto* change = effectTypeParamChanges; change->model != -1; ++change)
            if (change->model == model && change->typeIndex == row.typeIndex)
                setParams (row, change->params);
        for (auto* change = effectTypeNameChanges; change->model != -1; ++change)
            if (change->model == model && change->typeIndex == row.typeIndex)
                row.displayName = change->displayName;
        rows.push_back (row);
    }
    rows.push_back ({ -1, 0, 0, 0, -1, -1, -1, -1, -1, nullptr });
    return rows;
}

void appendRuns (std::vector<BlockTypePair>& pairs, int model)
{
    // The shared model's runs go in first, followed by the model's own. The recursion follows
    // chains of sharing; a row naming its own model is skipped, but rows must not form a loop
    // through several models, or it would not end.
    for (auto* shared = blockTypeRunsShared; shared->model != -1; ++shared)
        if (shared->model == model && shared->sharesRunsOf != model)
            appendRuns (pairs, shared->sharesRunsOf);
    for (auto* run = blockTypeRunsOfSiblings; run->model != -1; ++run)
        if (run->model == model)
            for (auto block = run->firstBlock; block <= run->lastBlock; ++block)
                pairs.push_back ({ run->effectType, block });
}

std::vector<BlockTypePair> expandBlockTypes (int model, int shuntBlock)
{
    std::vector<BlockTypePair> pairs;
    // Model 17's shunt pair is left out because the model's own, with its own first shunt block,
    // is added last. Model 17's other pairs stay ahead of the sibling's runs, so they win where a
    // lookup takes the first pair.
    for (auto* pair = blockTypesModel17; pair->effectType != -1; ++pair)
        if (pair->effectType != shuntType)
            pairs.push_back (*pair);
    appendRuns (pairs, model);
    pairs.push_back ({ shuntType, shuntBlock });
    pairs.push_back ({ -1, 0 });
    return pairs;
}

/** Model 17's rows with the model's renames, its added rows before the shunt
    row; empty when the model has no changes (it has no display table). */
std::vector<IdTextEntry> expandDisplayNames (int model)
{
    std::vector<IdTextEntry> rows;
    std::vector<IdTextEntry> added;
    // A block without a name in model 17's table needs a new row; changes to named blocks are
    // applied as renames in the loop below.
    for (auto* change = blockDisplayNameChanges; change->model != -1; ++change)
        if (change->model == model && lookupTextOfId (blockDisplayNames, change->blockId).isEmpty())
            added.push_back ({ change->blockId, change->text });
    bool changed = ! added.empty();
    for (auto* row = blockDisplayNames; row->id != -1; ++row)
    {
        // The added rows are inserted only on reaching the shunt row, so model 17's table must
        // contain one.
        if (row->id == ID_SHUNT)
            rows.insert (rows.end(), added.begin(), added.end());
        auto copy = *row;
        for (auto* change = blockDisplayNameChanges; change->model != -1; ++change)
            if (change->model == model && change->blockId == row->id)
            {
                copy.text = change->text;
                changed = true;
            }
        rows.push_back (copy);
    }
    // An empty vector, without even an end row, tells the caller that the model has no display
    // table.
    if (! changed)
        return {};
    rows.push_back ({ -1, nullptr });
    return rows;
}
} // namespace

ModelTables expandModelTables (int model, int shuntBlock)
{
    return { expandTypeInfo (model), expandBlockTypes (model, shuntBlock), expandDisplayNames (model) };
}
