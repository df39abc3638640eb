// The rows of the MIDI and remote pages: natural block order, which blocks
// get a Bypass or Channel row, the Other page by firmware and inputs, the
// 128 mapping rows and the drop-downs that take typed digits.
#include "editor/remote/MidiRemoteLayout.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace MidiRemoteLayout;

// Checks the row lists that rowsOf builds for a tab from a RemoteUnit, mostly by comparing names,
// parameter numbers and positions. unitOffering makes that unit from a set of block ids, with one
// answer for both offering a block and having an instance of it. Its callbacks hold their own
// copies of the set, so the unit may outlive the argument. collectBlocks gives the sorted blocks
// that the Bypass and Channel pages are checked against.
RemoteUnit unitOffering (std::set<int> blocks, bool firmware12 = true)
{
    RemoteUnit u;
    u.offersBlock = [blocks] (int id) { return blocks.count (id) != 0; };
    u.hasBlockInstance = [blocks] (int id) { return blocks.count (id) != 0; };
    u.model = 17;
    u.firmware12OrLater = firmware12;
    return u;
}

juce::StringArray namesOf (const std::vector<RemoteRow>& rows)
{
    juce::StringArray out;
    for (const auto& r : rows)
        out.add (r.name);
    return out;
}

TEST (MidiRemoteLayout, BlockNamesInNaturalOrderWithoutRegardToCase)
{
    struct Case { const char* a; const char* b; bool before; };
    // Numbers compare by value, so 2 comes before 10, where a comparison by character would put
    // "10" first. Equal names must give false both ways, as a sort needs a strict order.
    const Case cases[] = {
        { "Amp 2", "Amp 10", true }, { "Amp 10", "Amp 2", false },
        { "amp", "Bass", true }, { "AMP", "amp", false },   // equal: neither is before
        { "Reverb 1", "reverb 2", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (compareBlockNames (c.a, c.b), c.before) << c.a << " / " << c.b;

    // Every offered block, each name not after the next.
    std::set<int> all;
    for (int id = 37; id <= 209; ++id)
        all.insert (id);
    const auto list = collectBlocks (unitOffering (all));
    ASSERT_GT (list.size(), 10u);
    // The later name is asked whether it belongs before the earlier one, so neighbours with equal
    // names are accepted.
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_FALSE (compareBlockNames (list[i].name, list[i - 1].name)) << list[i - 1].name << " / " << list[i].name;
}

TEST (MidiRemoteLayout, BypassAndChannelRowsOnlyForBlocksThatHaveThem)
{
    std::set<int> all;
    for (int id = 37; id <= 209; ++id)
        all.insert (id);
    const auto unit = unitOffering (all);
    const auto bypassRows = rowsOf (bypass, unit), channelRows = rowsOf (channel, unit);
    for (const auto& b : collectBlocks (unit))
    {
        // A row is recognised by its parameter, an offset plus the block id: block 58 has Bypass
        // at 134 + 58 = 192 and Channel at 390 + 58 = 448. Comparing with the block's own flags
        // catches missing rows as well as surplus ones.
        const auto inBypass = std::any_of (bypassRows.begin(), bypassRows.end(), [&] (auto& r) { return r.parameter == 134 + b.blockId; });
        const auto inChannel = std::any_of (channelRows.begin(), channelRows.end(), [&] (auto& r) { return r.parameter == 390 + b.blockId; });
        EXPECT_EQ (inBypass, b.hasBypass) << b.name;
        EXPECT_EQ (inChannel, b.channelCount > 1) << b.name;
    }
    ASSERT_FALSE (bypassRows.empty());
    // Positions follow the row index (10, 36, 62), so a block without a bypass leaves no gap.
    for (size_t i = 0; i < bypassRows.size(); ++i)
        EXPECT_EQ (bypassRows[i].y, 10 + 26 * (int) i);
    EXPECT_TRUE (rowsOf (bypass, unitOffering ({})).empty());
}

TEST (MidiRemoteLayout, OtherPageWithoutMetronomeBelowFirmware12AndOnlyTheInputsTheUnitHas)
{
    const auto full = rowsOf (other, unitOffering ({ 39, 40, 44, 45 }, true));
    const auto old = rowsOf (other, unitOffering ({ 39, 40, 44, 45 }, false));
    ASSERT_EQ (full.size(), 25u);
    ASSERT_EQ (old.size(), 24u);
    EXPECT_EQ (full[1].name, "Metronome");
    EXPECT_EQ (full[1].parameter, 14879);
    EXPECT_FALSE (namesOf (old).contains ("Metronome"));
    // Without Metronome, Tuner takes index 1 and every later row must close up by one step of 26.
    EXPECT_EQ (old[1].name, "Tuner");
    EXPECT_EQ (old[1].y, full[2].y - 26) << "the rows after it move up a row";

    const auto fewer = namesOf (rowsOf (other, unitOffering ({ 39 }, true)));
    EXPECT_TRUE (fewer.contains ("Input 3 Volume"));
    for (auto* absent : { "Input 4 Volume", "Output 3 Volume", "Output 4 Volume" })
        EXPECT_FALSE (fewer.contains (absent)) << absent;

    for (const auto& r : full)
    {
        EXPECT_EQ (r.numericEntry, r.parameter == 117 || r.parameter == 118) << r.name;
        // Headings are exactly the rows with a negative parameter, as they control nothing.
        EXPECT_EQ (r.type == labelExpertHeader, r.parameter < 0) << r.name;
    }
}

TEST (MidiRemoteLayout, MappingHas128ProgramRowsWhoseToPresetTakesDigits)
{
    const auto rows = rowsOf (mapping, unitOffering ({}));
    // Two rows at the top, then a label, a preset and a scene row for each of the 128 programs,
    // 386 in all. The last program's three rows therefore start at index 383.
    ASSERT_EQ (rows.size(), 2u + 3u * 128u);
    EXPECT_EQ (rows[0], (RemoteRow { dropdownExpert, "PC Mapping", 97, 10, 10 }));
    EXPECT_EQ (rows[1], (RemoteRow { sectionLabel, "", -1, 10, 38, 405 }));
    const auto last = rows.size() - 3;
    EXPECT_EQ (rows[last], (RemoteRow { labelBold, "PC 127", -1, 10, 69 + 28 * 127 - 3 }));
    // The preset parameters run from 646 to 773 and the scene ones start right after at 774, so an
    // index past 127 would run into the scenes. Only the preset row takes typed digits.
    EXPECT_EQ (rows[last + 1], (RemoteRow { dropdownExpertSmall, "To Preset", 646 + 127, 70, 69 + 28 * 127, 0, true }));
    EXPECT_EQ (rows[last + 2], (RemoteRow { dropdownExpertSmall, "To Scene", 774 + 127, 234, 69 + 28 * 127 }));

    const auto ext = rowsOf (external, unitOffering ({}));
    ASSERT_EQ (ext.size(), 34u);
    EXPECT_EQ (ext[17].name, "INITIAL VALUE");
    EXPECT_EQ (ext[18].parameter, 1318);
    // The heading at index 17 uses a full step like any other row, so the last row lies at 10 + 26
    // * 33 = 868.
    EXPECT_EQ (ext[33].y, 10 + 26 * 33);
    EXPECT_EQ (rowsOf (looper, unitOffering ({})).size(), 7u);
    // A tab number with no page gives an empty list and not an error.
    EXPECT_TRUE (rowsOf (6, unitOffering ({})).empty());
    EXPECT_STREQ (tabName (5), "Mapping");
}
} // namespace
