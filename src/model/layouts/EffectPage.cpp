/*
 * Decides whether a page admits a parameter value and keeps its value set free of duplicates.
 */
#include "model/layouts/EffectPage.h"

#include <algorithm>

bool EffectPage::isShownForValue (juce::int16 value) const
{
    // False here does not mean hidden; ask hasControllingParameter first.
    if (! hasControllingParameter())
        return false;
    if (values.empty())
        return true;
    return std::find (values.begin(), values.end(), value) != values.end();
}

bool EffectPage::addValue (juce::int16 value)
{
    if (std::find (values.begin(), values.end(), value) != values.end())
        return false;
    values.push_back (value);
    return true;
}
