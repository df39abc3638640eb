/*
 * Checks the texts that number the slots, and the jump points into the user cabinets, as pure
 * functions of counts and offsets with no tab or unit involved. Labels count from a displayed
 * first number, while jump points pair such a label with an index from 0.
 */
#include "manager/slots/SlotLabels.h"

#include <gtest/gtest.h>

TEST (SlotLabels, EachTabNumbersItsSlotsWithItsPrefixAndSuffix)
{
    // Zero padding follows the highest number shown, for all labels alike: 999 presets from 1 need
    // three digits, 1,000 need four, so the first becomes "0001 ". A Plenix bank is numbered only
    // when there are several; user banks always are in these cases.
    const struct
    {
        const char* what;
        juce::StringArray labels;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        { "presets, offset 0", makePresetLabels (0, 512), 512, "000 ", "511 " },
        { "presets, offset 1", makePresetLabels (1, 512), 512, "001 ", "512 " },
        { "999 slots", makePresetLabels (1, 999), 999, "001 ", "999 " },
        { "1,000 slots", makePresetLabels (1, 1000), 1000, "0001 ", "1000 " },
        { "user cabs, bank 1", makeCabLabels (userCabsTab, 1, 1, 1024), 1024, "U1.0001  ", "U1.1024  " },
        { "user cabs, bank 2 of 2", makeCabLabels (userCabsTab, 2, 2, 1024), 1024, "U2.0001  ", "U2.1024  " },
        { "one Plenix bank", makeCabLabels (plenixCabsTab, 1, 1, 1024), 1024, "UPX.0001  ", "UPX.1024  " },
        { "Plenix bank 2 of 2", makeCabLabels (plenixCabsTab, 2, 2, 1024), 1024, "UPX2.0001  ", "UPX2.1024  " },
        { "Plenix bank 1 of 2", makeCabLabels (plenixCabsTab, 1, 2, 16), 16, "UPX1.01  ", "UPX1.16  " },
        { "64 NAM models", makeNamLabels (64), 64, "01 ", "64 " },
        { "no slots", makeNamLabels (0), 0, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (c.labels.size(), c.count);
        // With no slots these read indices 0 and -1. StringArray returns an empty string for an
        // index out of range, which matches the "" of that row.
        EXPECT_EQ (c.labels[0], c.first);
        EXPECT_EQ (c.labels[c.count - 1], c.last);
    }
}

TEST (SlotLabels, UserCabJumpPointsFollowTheNumberOfBanks)
{
    using Points = std::vector<std::pair<juce::String, int>>;
    // The slot count limits the points as well as the banks: with 300 slots the last index is 299,
    // so U1.0512 at 511 is left out.
    const struct
    {
        int banks, slots;
        Points expected;
    } cases[] = {
        { 1, 1024, { { "U1.0001", 0 }, { "U1.0256", 255 }, { "U1.0512", 511 }, { "U1.0768", 767 }, { "U1.1024", 1023 } } },
        { 2, 2048, { { "U1.0001", 0 }, { "U1.0256", 255 }, { "U1.0512", 511 }, { "U1.0768", 767 }, { "U2.0001", 1024 },
                     { "U2.0256", 1279 }, { "U2.0512", 1535 }, { "U2.0768", 1791 }, { "U2.1024", 2047 } } },
        // A point past the last cell would jump nowhere.
        { 1, 300, { { "U1.0001", 0 }, { "U1.0256", 255 } } },
        { 0, 0, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.banks);
        Points got;
        for (const auto& p : makeUserCabJumpPoints (c.banks, c.slots))
            got.emplace_back (p.label, (int) p.slotIndex);
        EXPECT_EQ (got, c.expected);
    }
}
