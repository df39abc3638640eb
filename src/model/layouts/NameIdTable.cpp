/*
 * Searches the rows in insertion order, so with duplicate names or ids the row added first hides
 * the later ones from that lookup.
 */
#include "model/layouts/NameIdTable.h"

void NameIdTable::add (const juce::String& name, juce::int32 id)
{
    rows.push_back ({ name, id });
}

juce::int32 NameIdTable::idOf (const juce::String& text) const
{
    for (const auto& row : rows)
        if (row.name == text)
            return row.id;
    return -1;
}

juce::String NameIdTable::nameOf (juce::int32 id) const
{
    for (const auto& row : rows)
        if (row.id == id)
            return row.name;
    return {};
}
