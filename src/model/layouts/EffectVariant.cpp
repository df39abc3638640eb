/*
 * Keeps a variant's pages and selector values in the order they were added, and answers lookups
 * with a linear scan in that order.
 */
#include "model/layouts/EffectVariant.h"

#include <algorithm>

void EffectVariant::collectPages (juce::int32 pageNumber, juce::Array<EffectPage*>& list) const
{
    for (auto* page : pages)
        if (page->pageNumber == pageNumber)
            list.add (page);
}

const EffectPage* EffectVariant::findPageFor (juce::int32 pageNumber, juce::uint32 major, juce::uint32 minor) const
{
    for (auto* page : pages)
        if (page->pageNumber == pageNumber && page->isValidFor (major, minor))
            return page;
    return nullptr;
}

void EffectVariant::addPage (EffectPage* page)
{
    if (page != nullptr)
        pages.add (page);
}

// An empty set yields false for any value, so a caller that treats it as matching everything must
// test for emptiness first.
bool EffectVariant::hasValue (juce::int32 value) const
{
    return std::find (values.begin(), values.end(), value) != values.end();
}

bool EffectVariant::addValue (juce::int32 value)
{
    if (hasValue (value))
        return false;
    values.push_back (value);
    return true;
}
