/*
 * Picks one layout variant of an effect type by parameter value, firmware version or name, and
 * keeps the variants' names unique as they are added.
 */
#include "model/layouts/EffectEditorControls.h"

#include <algorithm>

namespace
{
// An exact match anywhere in the list beats an earlier catch-all. With value sets {1}, {} and {2},
// the value 2 gives the third variant and 5 gives the second.
template <typename Candidates>
EffectVariant* chooseByValue (const Candidates& candidates, juce::int32 value)
{
    for (auto* v : candidates)
        if (v->hasValue (value))
            return v;
    for (auto* v : candidates)
        if (v->values.empty())
            return v;
    return candidates.isEmpty() ? nullptr : candidates.getFirst();
}
} // namespace

EffectVariant* EffectEditorControls::findValidVariant (juce::int32 value, juce::uint32 major, juce::uint32 minor) const
{
    // The array only borrows the pointers; the variants stay owned by the set.
    juce::Array<EffectVariant*> valid;
    for (auto* v : variants)
        if (v->isValidFor (major, minor))
            valid.add (v);
    return chooseByValue (valid, value);
}

EffectVariant* EffectEditorControls::findVariantByValue (juce::int32 value) const
{
    juce::Array<EffectVariant*> all;
    for (auto* v : variants)
        all.add (v);
    return chooseByValue (all, value);
}

EffectVariant* EffectEditorControls::findVariant (const juce::String& variantName) const
{
    if (variants.isEmpty())
        return nullptr;
    if (variantName.isEmpty())
        return variants.getFirst();
    for (auto* v : variants)
        if (v->name.equalsIgnoreCase (variantName))
            return v;
    return nullptr;
}

// Because findVariant answers an empty name with the first variant, an unnamed variant is accepted
// only while the list is empty.
bool EffectEditorControls::addVariant (EffectVariant* variant)
{
    std::unique_ptr<EffectVariant> owned (variant);
    if (owned == nullptr || findVariant (owned->name) != nullptr)
        return false;
    variants.add (owned.release());
    return true;
}

bool EffectEditorControls::listsParameter (juce::int16 parameterId) const
{
    return std::find (parameters.begin(), parameters.end(), parameterId) != parameters.end();
}
