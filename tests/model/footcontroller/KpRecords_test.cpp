/*
 * Pins the id formulas to literal numbers at the edges of their runs, and checks the limits used
 * to validate layout and preset switches. The record tests cover what callers rely on when data is
 * absent or moved: the state of a new KpLayout, the result of fetching past the end of an array,
 * and what a moved-from KpSwitchFunction holds.
 */
#include "model/footcontroller/KpRecords.h"

#include <gtest/gtest.h>

using Map = KpParameterMap;

TEST (KpParameterMap, IdsOfTheFirstAndLastSwitch)
{
    // Layout 8, switch 11 is slot 107: the last id of every run.
    struct Case { const char* name; int id; int expected; };
    const int F = Map::slot (8, 11);
    // Tap runs follow one another in steps of 108: category ends at 107, function at 215, display
    // at 323. The matching hold ids lie 972 higher, as 107 + 972 = 1079. Rows that pass slot 0
    // give the start of a run instead: tap link 3 at 4946 is 4730 + 2 * 108. The preset runs step
    // by 24, with hold 216 above tap, as 215 + 216 = 431.
    const Case cases[] = {
        { "tap category", Map::category (true, F), 107 },
        { "hold category", Map::category (false, F), 1079 },
        { "tap function", Map::function (true, F), 215 },
        { "hold function", Map::function (false, F), 1187 },
        { "tap display", Map::displayFunc (true, F), 323 },
        { "hold display", Map::displayFunc (false, F), 1295 },
        { "tap param 5", Map::param (true, 8, 11, 5), 971 },
        { "hold param 5", Map::param (false, 8, 11, 5), 1943 },
        { "layout name 31", Map::layoutName (8, 31), 2231 },
        { "tap custom 10", Map::custom (true, F, 10), 3428 },
        { "hold custom 10", Map::custom (false, F, 10), 4616 },
        { "ring colour", Map::ringColor (F), 4725 },
        { "tap link 1", Map::link (true, 1, 0), 4730 },
        { "tap link 3", Map::link (true, 3, 0), 4946 },
        { "hold link 2", Map::link (false, 2, 0), 5270 },
        { "tap view 2", Map::view (true, 2, 0), 5753 },
        { "hold view 3", Map::view (false, 3, 0), 6293 },
        { "override", Map::layoutOverride (F), 1067 },
        { "preset tap category", Map::presetCategory (true, 23), 23 },
        { "preset hold function", Map::presetFunction (false, 23), 263 },
        { "preset hold display", Map::presetDisplayFunc (false, 0), 264 },
        { "preset tap param", Map::presetParam (true, 23, 5), 215 },
        { "preset hold param", Map::presetParam (false, 23, 5), 431 },
        { "preset tap custom", Map::presetCustom (true, 23, 10), 695 },
        { "preset hold custom", Map::presetCustom (false, 23, 10), 959 },
        { "preset ring", Map::presetRingColor (23), 1092 },
        { "preset tap link 3", Map::presetLink (true, 3, 0), 1141 },
        { "preset hold link 2", Map::presetLink (false, 2, 0), 1213 },
        { "preset tap view 1", Map::presetView (true, 1, 0), 1333 },
        { "preset hold view 3", Map::presetView (false, 3, 0), 1477 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.id, c.expected) << c.name;
}

TEST (KpParameterMap, RangeChecks)
{
    // Both numbers count from 0. Switch 12 must be refused because, at twelve switches per layout,
    // slot (0, 12) would equal slot (1, 0) and name a switch of the next layout.
    EXPECT_TRUE (Map::isLayoutSwitch (0, 0));
    EXPECT_TRUE (Map::isLayoutSwitch (8, 11));
    EXPECT_FALSE (Map::isLayoutSwitch (9, 0));
    EXPECT_FALSE (Map::isLayoutSwitch (0, 12));
    EXPECT_FALSE (Map::isLayoutSwitch (-1, 0));
    EXPECT_TRUE (Map::isPresetSwitch (23));
    EXPECT_FALSE (Map::isPresetSwitch (24));
    EXPECT_FALSE (Map::isPresetSwitch (-1));
}

TEST (KpRecords, NewRecordsAreEmpty)
{
    const KpLayout layout;
    EXPECT_FALSE (layout.valid);
    EXPECT_TRUE (layout.name.isEmpty());
    for (const auto& s : layout.switches)
    {
        // The unset override is -1, so a record merely filled with zeros would fail here.
        EXPECT_EQ (s.perPresetOverride, -1);
        EXPECT_FALSE (s.tap.valid);
        EXPECT_EQ (s.hold, KpSwitchFunction());
    }
}

TEST (KpRecords, ArrayFetchOutOfRangeGivesANewRecord)
{
    KpLayoutArray layouts;
    for (int i = 0; i < 9; ++i)
    {
        KpLayout l;
        l.valid = true;
        l.name = "L" + juce::String (i);
        layouts.add (l);
    }
    EXPECT_EQ (layouts.get (8).name, "L8");
    // With nine records added, 9 is the first index past the end. The result must be an empty
    // record, not the nearest one, so callers can test valid instead of checking the index.
    for (const int i : { 9, -1, 1000 })
    {
        EXPECT_FALSE (layouts.get (i).valid) << i;
        EXPECT_TRUE (layouts.get (i).name.isEmpty()) << i;
    }
}

TEST (KpRecords, MoveCopiesNumbersAndExchangesTexts)
{
    KpSwitchFunction source, target;
    source.category = 4;
    source.param[2] = -1;
    source.displayCustom = "SRC";
    target.displayCustom = "DST";
    target = std::move (source);
    EXPECT_EQ (target.category, 4);
    EXPECT_EQ (target.param[2], -1);
    EXPECT_EQ (target.displayCustom, "SRC");
    // The source is read after the move on purpose: its text is now the target's old one, while
    // its numbers stay as they were. Code that reuses a moved-from record must therefore not
    // expect it to be empty.
    EXPECT_EQ (source.displayCustom, "DST");
    EXPECT_EQ (source.category, 4);
}
