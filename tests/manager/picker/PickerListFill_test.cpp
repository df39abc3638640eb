/*
 * Feeds hand-made item lists to fillPickerRows and checks which rows come back, in which order,
 * and with which marks and column layout. A PickerFillInput carries the options of one fill; the
 * tables of inputs start each row from a fresh or copied one, so that no option leaks into the
 * next. Results are mostly reduced to their ids and compared with an expected list. The functions
 * for drop-down entries, name comparison, name ranks and setup indices are also called directly.
 */
#include "manager/picker/PickerListFill.h"

#include <gtest/gtest.h>

namespace
{
// A colour of 0 means none: the item then has no text background, which the colour filter tests
// rely on.
SLC_ITEM item (int id, const juce::String& number, const juce::String& name, juce::uint32 colour = 0)
{
    SLC_ITEM i;
    i.id = id;
    i.text = number;
    i.subText = name;
    i.textBackground = colour != 0;
    i.textBackgroundColour = juce::Colour (colour);
    return i;
}

// Id, list position and number agree: item 7 has id 7, number "007  " and name "Preset 7", so an
// expected list of ids is also a list of positions.
std::vector<SLC_ITEM> numbered (int count)
{
    std::vector<SLC_ITEM> items;
    for (int i = 0; i < count; ++i)
        items.push_back (item (i, juce::String (i).paddedLeft ('0', 3) + "  ", "Preset " + juce::String (i)));
    return items;
}

std::vector<int> ids (const PickerFillResult& r)
{
    std::vector<int> out;
    for (const auto& row : r.rows)
        out.push_back (row.id);
    return out;
}

std::vector<int> range (int first, int end)
{
    std::vector<int> out;
    for (int i = first; i < end; ++i)
        out.push_back (i);
    return out;
}
} // namespace

TEST (PickerListFill, TheBankValueChoosesTheRangeOfItems)
{
    const auto items = numbered (8);
    // A bank holds its length, not its start: A takes items 0 to 2, B starts at 3 and asks for 10,
    // of which the list of 8 has five left.
    const std::vector<PickerBank> twoBanks { { "A", 3 }, { "B", 10 } };
    struct Case { std::vector<PickerBank> banks; int value; std::vector<int> expected; };
    const Case cases[] = {
        { {}, 0, range (0, 8) },                    // no banks: every item
        { {}, 7, range (0, 8) },
        { twoBanks, pickerAllBanks, range (0, 8) },
        { twoBanks, 0, range (0, 3) },
        { twoBanks, 1, range (3, 8) },              // the bank runs past the items
        { twoBanks, 2, {} },                        // at or above the bank count: none
        { twoBanks, 600, {} },
        { twoBanks, -1, {} },
    };
    for (const auto& c : cases)
    {
        PickerFillInput in;
        in.bankValue = c.value;
        EXPECT_EQ (ids (fillPickerRows (items, c.banks, in)), c.expected) << c.value;
    }
}

TEST (PickerListFill, TheBankDropDownListsTheBanksThenAllBanks)
{
    const std::vector<PickerBank> banks { { "A", 3 }, { "B", 10 } };
    int committed = -1;
    const auto entries = bankDropDownEntries (banks, 1, committed);
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].name, "A");
    EXPECT_EQ (entries[0].value, 0);
    EXPECT_EQ (entries[1].name, "B");
    EXPECT_EQ (entries[1].value, 1);
    EXPECT_EQ (entries[2].name, "<All Banks>");
    EXPECT_EQ (entries[2].value, 65535);
    EXPECT_EQ (committed, 1);

    bankDropDownEntries (banks, 2, committed);
    EXPECT_EQ (committed, 65535);
    // Without banks there is nothing to list, and the committed value falls back to 0 rather than
    // to the given 3.
    EXPECT_TRUE (bankDropDownEntries ({}, 3, committed).empty());
    EXPECT_EQ (committed, 0);

    // The bank of the current value (DEFAULT_ALL_BANKS off) is the one to commit.
    const auto items = numbered (8);
    struct Case { int id; int bank; };
    // Ids 2 and 3 lie on either side of the border between A and B; 99 is in no item and gives the
    // first bank.
    for (const auto& c : { Case { 4, 1 }, Case { 0, 0 }, Case { 2, 0 }, Case { 3, 1 }, Case { 99, 0 } })
        EXPECT_EQ (bankOfItem (items, banks, c.id), c.bank) << c.id;
    EXPECT_EQ (bankOfItem (items, { { "A", 2 } }, 5), 0);   // past every bank
}

TEST (PickerListFill, TheSearchAndTheColourFilterKeepTheMatchingItems)
{
    const juce::uint32 red = 0xFFE5484D, blue = 0xFF00CCFF;
    const std::vector<SLC_ITEM> items { item (10, "010  ", "Clean Lead", red), item (11, "011  ", "Crunch", red),
                                        item (12, "012  ", "Lead Solo", blue), item (13, "013  ", "Ambient Clean"),
                                        item (14, "014  ", "Bass 012") };
    struct Case { juce::String search; juce::uint32 colour; bool numberToo; std::vector<int> expected; };
    const Case cases[] = {
        { "clean", 0, false, { 10, 13 } },          // letter case does not count
        { "CLEAN LEAD", 0, false, { 10 } },
        { "012", 0, true, { 12, 14 } },             // the number text "012  " matches too
        { "012", 0, false, { 14 } },
        { "", red, false, { 10, 11 } },             // exactly that colour's items
        { "lead", red, false, { 10 } },             // both must match
        { "solo", red, false, {} },
        { "", 0, false, { 10, 11, 12, 13, 14 } },
    };
    for (const auto& c : cases)
    {
        PickerFillInput in;
        in.searchText = c.search;
        in.colourFilter = c.colour;
        in.searchNumberAndName = c.numberToo;
        EXPECT_EQ (ids (fillPickerRows (items, {}, in)), c.expected) << c.search << " " << (int) c.numberToo;
    }

    // Highlight mode removes no row and marks the matches.
    PickerFillInput in;
    in.highlightMode = true;
    in.searchText = "lead";
    // Only item 12 is blue, yet item 10, red with "Lead" in its name, is marked as well: here a
    // match of the text is enough, where the filter mode above asks for both.
    in.colourFilter = blue;
    const auto r = fillPickerRows (items, {}, in);
    ASSERT_EQ (ids (r), (std::vector<int> { 10, 11, 12, 13, 14 }));
    const bool expected[] = { true, false, true, false, false };
    for (size_t i = 0; i < r.rows.size(); ++i)
    {
        EXPECT_EQ (r.rows[i].subTextBackground, expected[i]) << i;
        if (expected[i])
        {
            EXPECT_EQ (r.rows[i].subTextBackgroundColour.getARGB(), 0xFFFF0000u);
        }
    }
}

TEST (PickerListFill, TheOwnersFilterAndSortComeFromTheSetup)
{
    // 40 items: above the size where a simple sort would do; equal keys keep stored order.
    std::vector<SLC_ITEM> items;
    // Names run down while ids run up (id 0 is "n39", id 39 is "n0"), so a sort by name cannot be
    // mistaken for the stored order.
    for (int i = 0; i < 40; ++i)
        items.push_back (item (i, {}, "n" + juce::String (39 - i), 0));
    PickerSetup setup;
    setup.sortOptions = { "By parity" };
    setup.filterOptions = { "All", "Below 30" };
    setup.selectedFilter = 1;
    // Ids of the same parity compare equal, so their order in the result shows whether the sort is
    // stable.
    setup.compare = [] (const SLC_ITEM& a, const SLC_ITEM& b, int) { return (a.id % 2) - (b.id % 2); };
    setup.filter = [] (const SLC_ITEM& a, int index) { return index != 1 || a.id < 30; };

    PickerFillInput in;
    in.setup = &setup;
    in.sortAlpha = true;   // the owner's sort wins
    std::vector<int> expected;
    for (int i = 0; i < 30; i += 2)
        expected.push_back (i);
    for (int i = 1; i < 30; i += 2)
        expected.push_back (i);
    const auto r = fillPickerRows (items, {}, in);
    EXPECT_EQ (ids (r), expected);
    EXPECT_FALSE (r.inOrder);

    // Without a compare function the setup does not sort: "Sort A-Z" does.
    setup.compare = nullptr;
    // in points to setup, so both changes reach the next fill. "n0" has id 39, which the filter
    // would have dropped, so finding it in front also shows that the filter is off.
    setup.filter = nullptr;
    const auto alpha = fillPickerRows (items, {}, in);
    EXPECT_EQ (alpha.rows.front().subText, "n0");
    EXPECT_EQ (alpha.rows.back().subText, "n39");
}

TEST (PickerListFill, SortAToZIsNaturalWithEmptySlotsLast)
{
    const std::vector<SLC_ITEM> items { item (1, {}, "a10"), item (2, {}, "<EMPTY>"), item (3, {}, "  B2 "),
                                        item (4, {}, ""), item (5, {}, "a9"), item (6, {}, "b10") };
    PickerFillInput in;
    in.sortAlpha = true;
    const auto r = ids (fillPickerRows (items, {}, in));
    ASSERT_EQ (r.size(), 6u);
    // Digits compare as numbers, and neither letter case nor outer spaces count: a9, a10, "  B2 ",
    // b10.
    EXPECT_EQ (std::vector<int> (r.begin(), r.begin() + 4), (std::vector<int> { 5, 1, 3, 6 }));
    EXPECT_TRUE ((r[4] == 2 && r[5] == 4) || (r[4] == 4 && r[5] == 2));

    struct Case { juce::String a, b; int sign; };
    const Case cases[] = { { "a9", "a10", -1 }, { "<EMPTY>", "a", 1 }, { "a", "  ", -1 }, { "", "<EMPTY>", 0 },
                           { "abc", "ABC", 0 } };
    for (const auto& c : cases)
    {
        const int got = comparePickerItemNames (item (0, {}, c.a), item (0, {}, c.b));
        EXPECT_EQ ((got > 0) - (got < 0), c.sign) << c.a << " / " << c.b;
    }
}

TEST (PickerListFill, TheSortAndTheRanksOrderAsTheComparatorDoes)
{
    // The literals are split after the accented letter's bytes because a hex escape takes every
    // hex digit that follows: the c of "clair" would become part of it.
    const char* names[] = { "a10", "A9", "a 9", "a  10", "a09", "a010", "b", "B", "<EMPTY>", "", "  ", "Zebra 2",
                            "zebra 10", "x-1", "x1", "x.1", "1x", "10", "9", "007", "7", "\xc3\xa9" "clair", "Eclair",
                            "\xc3\x89" "t\xc3\xa9 3", "\xc3\xa9" "t\xc3\xa9 12", "Lead 2 (Live)", "Lead 2", "Lead  2", "Lead 12" };
    std::vector<SLC_ITEM> items;
    // The id is the index the item is about to get, so check can look an item up by its id.
    for (auto* n : names)
        items.push_back (item ((int) items.size(), {}, juce::String::fromUTF8 (n)));

    // Whatever the route, neighbours in the result are in the comparator's order.
    const auto check = [&] (const std::vector<int>& order, const char* route)
    {
        // A lost row would leave the neighbours in order, so the count comes first. Equal names
        // may stand either way round, hence at most 0 and not below it.
        ASSERT_EQ (order.size(), items.size()) << route;
        for (size_t i = 1; i < order.size(); ++i)
            EXPECT_LE (comparePickerItemNames (items[(size_t) order[i - 1]], items[(size_t) order[i]]), 0)
                << route << ": " << items[(size_t) order[i - 1]].subText << " / " << items[(size_t) order[i]].subText;
    };
    PickerFillInput in;
    in.sortAlpha = true;
    check (ids (fillPickerRows (items, {}, in)), "compared");
    // The ranks are made from the whole list and used again for the search below, where the fill
    // leaves out some of the items; the order has to hold there too.
    const auto ranks = pickerNameRanks (items);
    in.nameRanks = &ranks;
    check (ids (fillPickerRows (items, {}, in)), "ranked");
    in.searchText = "a";
    const auto subset = ids (fillPickerRows (items, {}, in));
    EXPECT_LT (subset.size(), items.size());
    for (size_t i = 1; i < subset.size(); ++i)
        EXPECT_LE (comparePickerItemNames (items[(size_t) subset[i - 1]], items[(size_t) subset[i]]), 0);
}

TEST (PickerListFill, KpBanksLayWholeBanksIntoEachColumnWhileEveryItemShowsInOrder)
{
    const auto items = numbered (30);
    const std::vector<PickerBank> banks { { "A", 15 }, { "B", 15 } };
    PickerFillInput in;
    in.kpBanks = true;
    in.kpBankSize = 5;
    in.fittingRows = 23;

    auto r = fillPickerRows (items, banks, in);
    EXPECT_TRUE (r.inOrder);
    EXPECT_EQ (r.layout.bankSize, 5);
    // 23 rows fit, but a column takes whole banks of 5 only: 23 / 5 = 4 banks, 4 * 5 = 20 rows.
    EXPECT_EQ (r.layout.rowsPerColumn, 20);
    EXPECT_FALSE (r.layout.outlined);
    for (int i = 0; i < 20; ++i)
    {
        // Every other bank of 5 is striped, beginning with the first: rows 0 to 4 and 10 to 14,
        // but not 5 to 9 or 15 to 19.
        const bool striped = (i >= 0 && i <= 4) || (i >= 10 && i <= 14);
        EXPECT_EQ (r.rows[(size_t) i].hasBackground, striped) << i;
        if (striped)
        {
            EXPECT_EQ (r.rows[(size_t) i].backgroundColour.getARGB(), 0xFFD3D3D3u);
        }
    }
    // When not even one bank fits, the column takes the rows that do fit, and at least one.
    EXPECT_EQ (kpRowsPerColumn (3, 5), 3);
    EXPECT_EQ (kpRowsPerColumn (0, 5), 1);

    in.bankOutlineColour = 0xFFA47C16;
    r = fillPickerRows (items, banks, in);
    EXPECT_TRUE (r.layout.outlined);
    EXPECT_FALSE (r.rows[0].hasBackground);

    // Anything that hides or reorders an item gives the plain layout.
    struct Case { const char* what; std::function<void (PickerFillInput&)> change; };
    PickerSetup filtering;
    filtering.filterOptions = { "odd" };
    filtering.filter = [] (const SLC_ITEM& a, int) { return a.id % 2 == 1; };
    const Case cases[] = {
        { "size 0", [] (PickerFillInput& i) { i.kpBankSize = 0; } },
        { "toggle off", [] (PickerFillInput& i) { i.kpBanks = false; } },
        { "search", [] (PickerFillInput& i) { i.searchText = "1"; } },
        { "colour", [] (PickerFillInput& i) { i.colourFilter = 0xFF00CCFF; } },
        { "sort", [] (PickerFillInput& i) { i.sortAlpha = true; } },
        { "one bank", [] (PickerFillInput& i) { i.bankValue = 1; } },
        { "filter", [&filtering] (PickerFillInput& i) { i.setup = &filtering; } },
    };
    for (const auto& c : cases)
    {
        auto changed = in;
        // The outline would suppress the stripes by itself; with it off, a missing background
        // shows that the bank layout is gone.
        changed.bankOutlineColour = 0;
        c.change (changed);
        r = fillPickerRows (items, banks, changed);
        EXPECT_EQ (r.layout.bankSize, 0) << c.what;
        for (const auto& row : r.rows)
            EXPECT_FALSE (row.hasBackground) << c.what;
    }
}

TEST (PickerListFill, AnIndexOutsideTheSetupsNamesBecomesZero)
{
    PickerSetup setup;
    setup.sortOptions = { "a", "b" };
    setup.selectedSort = 2;
    setup.filterOptions = { "x" };
    setup.selectedFilter = -3;
    normalisePickerSetup (setup);
    EXPECT_EQ (setup.selectedSort, 0);
    EXPECT_EQ (setup.selectedFilter, 0);
    setup.selectedSort = 1;
    normalisePickerSetup (setup);
    EXPECT_EQ (setup.selectedSort, 1);

    juce::StringArray names;
    for (int i = 0; i < 12; ++i)
        names.add ("Sort " + juce::String (i));
    const auto entries = numberedDropDownEntries (names);
    ASSERT_EQ (entries.size(), 12u);
    // The shown number starts at 1 while the value stays the index from 0: the last of 12 entries
    // reads "12  " and has the value 11.
    EXPECT_EQ (entries[0].shortText, "01  ");
    EXPECT_EQ (entries[11].shortText, "12  ");
    EXPECT_EQ (entries[11].value, 11);
}
