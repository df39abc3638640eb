/*
 * Checks, through plain function calls, where a page's controls go and which parameter and knob
 * behaviour they get. The tests build layout entries by hand and look up blocks and parameter ids
 * in the vocabulary tables, so no window or device takes part. Position cases share one page whose
 * origins and spacings all differ, which makes a mixed-up axis or grid show in the result. The
 * other tests cover parameter ids, the global mix partner, wheel steps and the start of a knob's
 * arc, including what comes back when no special rule applies.
 */
#include "controls/ControlPlacement.h"

#include "model/layouts/QvEditorControl.h"
#include "model/layouts/QvPageLayout.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <gtest/gtest.h>

using namespace ControlPlacement;

namespace
{
QvPageLayout page()
{
    QvPageLayout p;
    p.parametersX = 20;
    p.parametersY = 40;
    p.parametersSpacingX = 100;
    p.parametersSpacingY = 150;
    p.mixerX = 5;
    p.mixerY = 7;
    p.mixerSpacingX = 60;
    p.mixerSpacingY = 80;
    p.bypassX = 900;
    p.bypassY = 10;
    p.ignoreSceneX = 800;
    p.ignoreSceneY = 11;
    p.killDryX = 700;
    p.killDryY = 12;
    return p;
}

QvEditorControl entry (int type, int row, int column)
{
    QvEditorControl e;
    e.type = type;
    e.row = row;
    e.column = column;
    return e;
}

int idOf (int type, const char* name) { return ParameterNameTables::resolveParameterName ((juce::uint32) type, name); }
} // namespace

TEST (ControlPlacement, Positions)
{
    const auto p = page();
    // Copying into the base type slices off the derived part, so this object really is a plain
    // page. Pointing at p through the same base type would not do, since p still carries its
    // button positions.
    const PageLayout plain = p; // the base geometry without the button positions

    auto exact = entry (2, 1, 2);
    exact.hasExactPosition = true;
    exact.exactX = 100;
    exact.exactY = 50;
    exact.hasOffsetX = true;
    exact.offsetX = 8;

    auto offset = entry (2, 1, 2);
    offset.hasOffsetX = true;
    offset.offsetX = 8;
    offset.hasOffsetY = true;
    offset.offsetY = -3;

    auto exactBypass = entry (32, 1, 2);
    exactBypass.hasExactPosition = true;
    exactBypass.exactX = 3;
    exactBypass.exactY = 4;

    // Grid positions are origin plus index times spacing, with the column for x and the row for y.
    // Row 1, column 2 gives 20 + 2 * 100 = 220 and 40 + 1 * 150 = 190, while the mixer gives 5 + 2
    // * 60 = 125 and 7 + 80 = 87.
    const struct
    {
        const char* what;
        QvEditorControl e;
        const PageLayout* page;
        bool mixer;
        juce::Point<int> expected;
    } cases[] = {
        { "exact position ignores offsets", exact, &p, false, { 100, 50 } },
        { "row 1 column 2", entry (2, 1, 2), &p, false, { 220, 190 } },
        { "the mixer grid", entry (2, 1, 2), &p, true, { 125, 87 } },
        { "offsets are added", offset, &p, false, { 228, 187 } },
        { "no page: offsets only", offset, nullptr, false, { 8, -3 } },
        { "bypass at its own position", entry (32, 1, 2), &p, false, { 900, 10 } },
        { "reverse button at the bypass position", entry (35, 3, 3), &p, false, { 900, 10 } },
        { "kill dry", entry (34, 0, 0), &p, false, { 700, 12 } },
        { "ignore scene", entry (33, 0, 0), &p, false, { 800, 11 } },
        { "bypass with an exact position", exactBypass, &p, false, { 3, 4 } },
        { "bypass on a plain page uses the grid", entry (32, 1, 2), &plain, false, { 220, 190 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (positionOf (c.e, c.page, c.mixer), c.expected);
    }
}

TEST (ControlPlacement, SceneMidiRowsAndParameterOffsets)
{
    const int sceneMidi = firstBlockOfType (53);
    ASSERT_GT (sceneMidi, 0);

    auto e = entry (2, 0, 0);
    // With 64 as a row base, the last argument moves by 8 ids and the name counts from 1 within
    // them: 64 + 2 * 8 + (3 - 1) = 82, and 64 + 0 + 2 = 66 for index 0.
    e.hasParameter = true;
    e.parameterId = 64;
    e.name = "3";
    EXPECT_EQ (resolveParameterId (sceneMidi, e, 2), 82);
    EXPECT_EQ (resolveParameterId (sceneMidi, e, 0), 66);

    e.parameterId = 65; // not a row base
    EXPECT_EQ (resolveParameterId (sceneMidi, e, 2), 65);

    const int amp = firstBlockOfType (10);
    e.parameterId = 10;
    EXPECT_EQ (resolveParameterId (amp, e, 2), 10);
    e.parameterOffset = 5;
    EXPECT_EQ (resolveParameterId (amp, e, 2), 15);
}

TEST (ControlPlacement, GlobalMixOnlyOnTheMixParameter)
{
    const int reverb = firstBlockOfType (12);
    const int mix = idOf (12, "REVERB_MIX");
    const int globalMix = idOf (12, "REVERB_GLOBALMIX");
    // Both names must resolve before the comparisons below: if both came back as -1, the first one
    // would pass without proving a match.
    ASSERT_GE (mix, 0);
    ASSERT_GE (globalMix, 0);
    EXPECT_EQ (globalMixParameterOf (reverb, mix), globalMix);
    EXPECT_EQ (globalMixParameterOf (reverb, mix + 1), -1);
    EXPECT_EQ (globalMixParameterOf (0, mix), -1);
    EXPECT_EQ (globalMixParameterOf (1030, mix), -1);
}

TEST (ControlPlacement, WheelStepModeFollowsTheUnits)
{
    for (int units = 0; units <= 14; ++units)
    {
        SCOPED_TRACE (units);
        // These four units force mode 1 even where mode 2 is passed in; the rest keep the 2. With
        // 106 passed in, the result is 1 whatever the units.
        const bool coarse = units == 1 || units == 10 || units == 11 || units == 12;
        EXPECT_EQ (wheelStepModeOf (units, 2), coarse ? 1 : 2);
        EXPECT_EQ (wheelStepModeOf (units, 106), 1);
    }
}

TEST (ControlPlacement, ArcTablesOverrideTheDirection)
{
    EXPECT_EQ (arcTableRows (ArcTable::spread), 8);
    EXPECT_EQ (arcTableRows (ArcTable::pan), 67);
    EXPECT_EQ (arcTableRows (ArcTable::gain), 54);
    EXPECT_EQ (arcTableRows (ArcTable::highCut), 29);

    const int delay = firstBlockOfType (13), cab = firstBlockOfType (11), amp = firstBlockOfType (10);
    // A parameter found in a table ignores the knob type it is passed with: the delay pan starts
    // at the centre although the knob is a reverse one.
    EXPECT_EQ (arcStartOf (delay, idOf (13, "DELAY_PAN"), QvEditorControl::knobReverse), ArcStart::centre);
    EXPECT_EQ (arcStartOf (cab, idOf (11, "CABINET_HICUT"), QvEditorControl::knobForward), ArcStart::maximum);
    // Id 5000 gets its start from the knob type alone, which shows the fallback for each of the
    // three types.
    EXPECT_EQ (arcStartOf (amp, 5000, QvEditorControl::knobReverse), ArcStart::maximum);
    EXPECT_EQ (arcStartOf (amp, 5000, QvEditorControl::knobBipolar), ArcStart::centre);
    EXPECT_EQ (arcStartOf (amp, 5000, QvEditorControl::knobForward), ArcStart::minimum);
    // Block 0 also falls back to the knob type, even with an id that the delay's table would
    // centre.
    EXPECT_EQ (arcStartOf (0, idOf (13, "DELAY_PAN"), QvEditorControl::knobForward), ArcStart::minimum);
}
