/*
 * Decodes definition payloads into shared definitions and builds the text that describes a
 * modifier. parseParameterDefinition files a definition under the block's effect type, so blocks
 * of one type share it, and under the parameter id it is given. findParameterDefinition folds the
 * id first and so reaches the entry of the run's first id. getModifierDescription combines that
 * lookup with the cached values.
 */
#include "model/definitions/TQ5EffectManager.h"

#include "model/vocabulary/BlockVocabulary.h"

namespace
{
juce::int32 readInt32At (const juce::uint8* p, size_t offset) noexcept
{
    return (juce::int32) juce::ByteOrder::littleEndianInt (p + offset);
}

float readFloatAt (const juce::uint8* p, size_t offset) noexcept
{
    const auto bits = juce::ByteOrder::littleEndianInt (p + offset);
    float f;
    std::memcpy (&f, &bits, sizeof (f));
    return f;
}

// Where the fields lie in the two payload forms the unit sends.
struct PayloadLayout
{
    size_t typeWord, minimum, maximum, displayScale, fifthValue, namedFlag, flags;
};

// Both forms start alike; the long one has four more bytes at offset 16, which are not read, so
// the fields from displayScale on lie four bytes later. The last field read ends at byte 30 of 32
// or 34 of 36.
constexpr PayloadLayout shortForm { 4, 8, 12, 16, 20, 24, 28 };
constexpr PayloadLayout longForm { 4, 8, 12, 20, 24, 28, 32 };

struct FoldRun
{
    juce::uint16 blockId, first, last;
};

// Ids that share one definition, looked up as the first id of their run.
constexpr FoldRun foldRuns[] = {
    { ID_FOOTCONTROLLER, 0, 107 },
    { ID_FOOTCONTROLLER, 972, 1079 },
    { ID_PRESET_KP, 0, 23 },
    { ID_PRESET_KP, 216, 239 },
    { ID_GLOBAL, 6979, 6984 },
    { ID_GLOBAL, 6986, 7009 },
    { ID_GLOBAL, 7010, 7033 },
};
} // namespace

juce::uint16 TQ5EffectManager::foldParameterId (juce::uint16 blockId, juce::uint16 parameterId) noexcept
{
    // Both ends of a run belong to it: Global id 7000 becomes 6986, while 6985 lies between two
    // runs and stays as it is.
    for (const auto& run : foldRuns)
        if (run.blockId == blockId && parameterId >= run.first && parameterId <= run.last)
            return run.first;
    return parameterId;
}

bool TQ5EffectManager::parseParameterDefinition (juce::uint16 blockId, juce::uint16 parameterId, const void* payload,
                                                 size_t size)
{
    // The length alone selects the layout, and testing it first keeps the fixed offsets used below
    // inside the payload.
    if (payload == nullptr || (size != 32 && size != 36))
        return false;
    const auto& layout = size == 32 ? shortForm : longForm;
    const auto* p = static_cast<const juce::uint8*> (payload);

    const auto type = effectTypeOfBlock (blockId);
    if (type == EFFECT_TYPE_NONE)
        return false;

    ParameterDefinition::Values v;
    v.typeWord = readInt32At (p, layout.typeWord);
    v.minimum = readFloatAt (p, layout.minimum);
    v.maximum = readFloatAt (p, layout.maximum);
    v.displayScale = readFloatAt (p, layout.displayScale);
    v.fifthValue = readFloatAt (p, layout.fifthValue);
    v.flags = juce::ByteOrder::littleEndianShort (p + layout.flags);
    // The separate named flag is merged into bit 15, so hasNamedValues needs to look only at the
    // flags.
    if (readInt32At (p, layout.namedFlag) != 0)
        v.flags = (juce::uint16) (v.flags | ParameterDefinition::namedValuesFlag);

    // The unit reports a wider range for the modifier's channel than it takes.
    if (type == EFFECT_TYPE_MODIFIER && parameterId == modChannelParameter)
        v.maximum = 4.0f;

    auto definition = findOrAddEffectDefinition (type);
    if (definition == nullptr)
        return false;
    definition->findOrAddParameter (parameterId)->setValues (v);
    return true;
}

EffectManager::ParameterPtr TQ5EffectManager::findParameterDefinition (juce::uint16 blockId, juce::uint16 parameterId) const
{
    return findParameterOfBlock (blockId, foldParameterId (blockId, parameterId));
}

bool TQ5EffectManager::getModifierDescription (juce::uint16 m, const EffectLayoutManager* layouts, juce::String& out)
{
    juce::String source ("Not Used"), target, parameter;

    ParamValue ctrl;
    // Each lookup depends on the one before: without a source no target block is read, and without
    // a block no parameter, so the later parts stay empty.
    if (getParameterInfo (m, modCtrlIdParameter, 0, ctrl) && ctrl.intValue != 0)
    {
        if (auto definition = findParameterDefinition (m, modCtrlIdParameter))
            definition->getValueString (ctrl.intValue, source);

        ParamValue effect;
        if (getParameterInfo (m, modEffectIdParameter, 0, effect))
        {
            const auto targetBlock = (juce::uint16) effect.intValue;
            blockDisplayName (targetBlock, target);
            ParamValue param;
            if (getParameterInfo (m, modParamParameter, 0, param))
                getParameterDisplayName (targetBlock, (juce::uint16) param.intValue, false, layouts, parameter);
        }
    }

    // Modifier block 5 gives 5 - 2 = 3, printed with at least two digits as 03.
    out = juce::String::formatted ("%0.2d", (int) m - 2) + " : " + source;
    if (target.isNotEmpty())
        out << " : " << target;
    if (parameter.isNotEmpty())
        out << " (" << parameter << ")";
    return true;
}

bool TQ5EffectManager::exportModifiersCsv (const juce::File&)
{
    return false;
}
