/*
 * Keeps an ordered list of block slots and walks it with a cursor that changes nothing in the set.
 * Index lookups answer a bad index with null, 0 or false. Emptying a slot leaves it in the list,
 * so the indices of the other slots hold until clear() drops them all. The cursor borrows the set
 * by pointer and reads it afresh at each step, so the set must outlive it.
 */
#include "model/presets/EffectIdSet.h"

#include <algorithm>

void EffectIdSet::add (const Entry& entry)
{
    entries.push_back (entry);
}

bool EffectIdSet::contains (juce::int16 id) const
{
    return std::any_of (entries.begin(), entries.end(), [id] (const Entry& e) { return e.id == id; });
}

const EffectIdSet::Entry* EffectIdSet::entryAt (int index) const noexcept
{
    return (index >= 0 && index < size()) ? &entries[(size_t) index] : nullptr;
}

juce::uint16 EffectIdSet::idAt (int index) const noexcept
{
    auto* e = entryAt (index);
    return e != nullptr ? (juce::uint16) e->id : (juce::uint16) 0;
}

bool EffectIdSet::setIdAt (int index, juce::int16 id) noexcept
{
    if (index < 0 || index >= size())
        return false;
    entries[(size_t) index].id = id;
    return true;
}

juce::int16 EffectIdSet::dataAt (int index) const noexcept
{
    auto* e = entryAt (index);
    return e != nullptr ? e->data : (juce::int16) 0;
}

bool EffectIdSet::clearDataAt (int index) noexcept
{
    if (index < 0 || index >= size())
        return false;
    entries[(size_t) index].data = 0;
    return true;
}

int EffectIdSet::firstEmptyIndex() const noexcept
{
    for (int i = 0; i < size(); ++i)
        if (entries[(size_t) i].id == 0)
            return i;
    return -1;
}

bool EffectIdSet::moveEntry (int to, int from) noexcept
{
    if (to < 0 || to >= size() || from < 0 || from >= size())
        return false;
    entries[(size_t) to] = entries[(size_t) from];
    // A slot moved onto itself must keep its id. Otherwise only the id is zeroed, and the old data
    // word stays in the vacated slot.
    if (to != from)
        entries[(size_t) from].id = 0;
    return true;
}

// Flags the used indices, then takes the first gap: with 1024, 1025 and 1027 in use it returns
// 1026. Nothing is reserved, so a second call gives the same id until it is added.
int EffectIdSet::nextFreeShuntId (const std::vector<juce::uint16>* other) const
{
    bool used[shuntCount] = {};
    for (const auto& e : entries)
        if (isShuntId ((juce::uint16) e.id))
            used[(juce::uint16) e.id - firstShuntId] = true;
    if (other != nullptr)
        for (auto id : *other)
            if (isShuntId (id))
                used[id - firstShuntId] = true;
    for (int i = 0; i < shuntCount; ++i)
        if (! used[i])
            return firstShuntId + i;
    return -1;
}

void EffectIdSet::clear()
{
    // Swapping with a temporary releases the capacity, which vector::clear() would keep.
    std::vector<Entry>().swap (entries);
    std::vector<juce::uint16>().swap (extraIds);
}

//==============================================================================
EffectIdCursor::EffectIdCursor (const EffectIdSet& s, int m) : mode (m), set (&s) {}

EffectIdCursor EffectIdCursor::shuntRange (const EffectIdSet& s, int m)
{
    EffectIdCursor c (s, m);
    c.rangeFilter = true;
    c.rangeMin = EffectIdSet::firstShuntId;
    c.rangeMax = EffectIdSet::firstShuntId + EffectIdSet::shuntCount - 1;
    return c;
}

bool EffectIdCursor::inRange (int id) const noexcept
{
    // Without the filter no id counts as inside, so nextOutsideRange drops only zeros.
    return rangeFilter && id >= rangeMin && id <= rangeMax;
}

bool EffectIdCursor::next (juce::uint16& id)
{
    if (set == nullptr || position < 0)
        return false;
    const auto entryCount = set->size();
    if (position < entryCount)
    {
        id = set->idAt (position++);
        return true;
    }
    if (mode == 1)
        return false;
    const auto& extra = set->getExtraIds();
    // One position runs through both lists: with 5 entries, position 7 is extra id 2.
    const auto extraIndex = (size_t) (position - entryCount);
    if (extraIndex >= extra.size())
        return false;
    id = extra[extraIndex];
    ++position;
    return true;
}

bool EffectIdCursor::nextOutsideRange (juce::uint16& id)
{
    // A separate candidate leaves the caller's id untouched when the walk ends without a match.
    juce::uint16 candidate = 0;
    while (next (candidate))
        if (candidate != 0 && ! inRange (candidate))
        {
            id = candidate;
            return true;
        }
    return false;
}
