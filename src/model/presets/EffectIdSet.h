#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The blocks of a preset or grid, each with a second 16-bit word chosen by
    the owner (the preset translator keeps the block's source id there), plus a
    list of extra ids. Hands out free shunt ids. An entry whose id is 0 is an
    empty slot. Not locked: one owner, one thread.
*/
class EffectIdSet
{
public:
    struct Entry
    {
        juce::int16 id = 0;
        juce::int16 data = 0;
    };

    static constexpr int firstShuntId = 1024;
    static constexpr int shuntCount = 64;

    EffectIdSet() = default;

    /** Appends a copy; duplicates are allowed. */
    void add (const Entry& entry);
    void add (juce::int16 id, juce::int16 data = 0) { add (Entry { id, data }); }

    bool contains (juce::int16 id) const;
    int size() const noexcept { return (int) entries.size(); }

    /** nullptr when out of range. */
    const Entry* entryAt (int index) const noexcept;
    /** 0 when out of range (or the slot is empty). */
    juce::uint16 idAt (int index) const noexcept;
    bool setIdAt (int index, juce::int16 id) noexcept;
    juce::int16 dataAt (int index) const noexcept;
    bool clearDataAt (int index) noexcept;

    /** Index of the first entry whose id is 0; -1 when none. */
    int firstEmptyIndex() const noexcept;

    /** Copies entry `from` over entry `to` and empties `from`; false when
        either index is out of range. */
    bool moveEntry (int to, int from) noexcept;

    static bool isShuntId (int id) noexcept { return id >= firstShuntId && id < firstShuntId + shuntCount; }

    /** 1024 + the lowest shunt index that neither an entry of the set nor an
        id of `other` uses (the set's extra ids do not count); -1 when all 64
        are taken. */
    int nextFreeShuntId (const std::vector<juce::uint16>* other = nullptr) const;

    // The extra ids.
    void addExtraId (juce::uint16 id) { extraIds.push_back (id); }
    const std::vector<juce::uint16>& getExtraIds() const noexcept { return extraIds; }

    /** Deletes all entries and extra ids and frees their storage. */
    void clear();

private:
    std::vector<Entry> entries;
    std::vector<juce::uint16> extraIds;
};

/** Walks the ids of one EffectIdSet: mode 1 the entries only, any other mode
    the entries and then the extra ids. With the range filter set,
    nextOutsideRange skips ids inside [rangeMin, rangeMax]; shuntRange() gives
    a cursor that so yields every non-shunt block.
*/
class EffectIdCursor
{
public:
    EffectIdCursor() = default;
    explicit EffectIdCursor (const EffectIdSet& set, int mode = 1);

    static EffectIdCursor shuntRange (const EffectIdSet& set, int mode = 1);

    bool inRange (int id) const noexcept;

    /** The next id in cursor order, whatever its value; false at the end. */
    bool next (juce::uint16& id);

    /** The next id that is not 0 and, with the filter, not inside the range. */
    bool nextOutsideRange (juce::uint16& id);

    int mode = 1;
    int position = 0;
    bool rangeFilter = false;
    int rangeMin = 0;
    int rangeMax = 0;
    const EffectIdSet* set = nullptr;
};
