#include "device/state/manager/MostRecentPresetList.h"

#include <gtest/gtest.h>

namespace
{
MostRecentPresetList listOf (std::initializer_list<int> mostRecentFirst)
{
    MostRecentPresetList list;
    std::vector<int> v (mostRecentFirst);
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        list.add (*it);
    return list;
}

juce::Array<int> arrayOf (std::initializer_list<int> values) { return juce::Array<int> (values); }
} // namespace

TEST (MostRecentPresetList, AddMovesToFrontAndTrims)
{
    auto list = listOf ({ 3, 7, 9 });
    list.add (7);
    EXPECT_EQ (list.getEntries(), arrayOf ({ 7, 3, 9 }));

    auto full = listOf ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    full.add (40);
    EXPECT_EQ (full.getEntries(), arrayOf ({ 40, 0, 1, 2, 3, 4, 5, 6, 7, 8 }));

    full.setMaxSize (0);
    EXPECT_EQ (full.getMaxSize(), 1);
    EXPECT_EQ (full.getEntries(), arrayOf ({ 40 }));
}

TEST (MostRecentPresetList, TextFormRoundTripsAndReadsLeniently)
{
    struct Case
    {
        const char* text;
        juce::Array<int> expected;
    };
    const Case cases[] = {
        { "12,5,0,", arrayOf ({ 12, 5, 0 }) },
        { "", {} },
        { "1,2,3,4,5,6,7,8,9,10,11,12,", arrayOf ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }) },
        { "4,x,4,9,", arrayOf ({ 4, 0, 9 }) },    // not a number counts as 0; first place kept
        { "7,3", arrayOf ({ 7, 3 }) },            // no final comma
        { "5b,-2,", arrayOf ({ 5 }) },            // leading digits only; a negative number is no preset
        { "3,17,5,", arrayOf ({ 3, 17, 5 }) },    // stored order, the first the most recent
        { "40000,-2,3", arrayOf ({ 3 }) },        // no unit count yet: 32768 presets at most
        { ",,8,,", arrayOf ({ 8 }) },             // empty pieces skipped
        { "99999999999,2", arrayOf ({ 2 }) },     // too large to be read as a preset
    };
    for (const auto& c : cases)
    {
        MostRecentPresetList list;
        list.fromText (c.text);
        EXPECT_EQ (list.getEntries(), c.expected) << c.text;
    }

    // With the unit's count known, numbers at or past it are dropped too.
    MostRecentPresetList counted;
    counted.fromText ("511,512,0,", 512);
    EXPECT_EQ (counted.getEntries(), arrayOf ({ 511, 0 }));

    auto list = listOf ({ 12, 5, 0 });
    EXPECT_EQ (list.toText(), "12,5,0,");
    MostRecentPresetList back;
    back.fromText (list.toText());
    EXPECT_EQ (back.getEntries(), list.getEntries());
}

