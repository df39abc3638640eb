/*
 * Checks the order in which blocks are listed: as soon as one of two entries is an input or output
 * the ids decide, otherwise the names do. The second test uses compareBlockListEntries to insert
 * into a sorted list, which needs equal entries to compare as not before each other.
 */
#include "model/vocabulary/BlockListOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST (BlockListOrder, InputsAndOutputsOrderByIdAndTheRestByCaseSensitiveName)
{
    const struct
    {
        int blockA;
        const char* nameA;
        int blockB;
        const char* nameB;
        bool before;
    } cases[] = {
        { 42, "Output 1", 37, "Input 1", false },   // both by id
        { 37, "Input 1", 42, "Output 1", true },
        { 42, "Output 1", 58, "Amp 1", true },      // an output against any block: by id
        { 70, "Delay 1", 45, "Output 4", false },
        { 2, "Controllers", 42, "Output 1", true },
        { 58, "Amp 1", 70, "Delay 1", true },       // by name
        { 70, "Delay 1", 58, "Amp 1", false },
        { 70, "Delay 1", 2, "Controllers", false },
        { 58, "amp", 70, "Zed", false },            // case-sensitive: 'Z' before 'a'
        { 58, "Amp 1", 58, "Amp 1", false },        // equal: not before
    };
    for (const auto& c : cases)
        EXPECT_EQ (compareBlockListEntries (c.blockA, c.nameA, c.blockB, c.nameB), c.before)
            << c.nameA << " / " << c.nameB;
}

TEST (BlockListOrder, AnEqualEntryIsInsertedAfterTheOneAlreadyListed)
{
    struct Entry
    {
        int block;
        juce::String name;
        int tag;
    };
    std::vector<Entry> list;
    const auto before = [] (const Entry& a, const Entry& b) { return compareBlockListEntries (a.block, a.name, b.block, b.name); };
    // upper_bound finds the place after an equal name, so the tags grow from 0 to 1 0 and then to
    // 1 0 2. With lower_bound the second Delay 1 would land ahead of the first, as ids do not
    // break a tie between names.
    for (const Entry& e : { Entry { 70, "Delay 1", 0 }, Entry { 58, "Amp 1", 1 }, Entry { 71, "Delay 1", 2 } })
        list.insert (std::upper_bound (list.begin(), list.end(), e, before), e);
    ASSERT_EQ (list.size(), 3u);
    EXPECT_EQ (list[0].tag, 1);
    EXPECT_EQ (list[1].tag, 0);
    EXPECT_EQ (list[2].tag, 2);
}
