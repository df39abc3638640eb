/*
 * Checks the lookup that turns a parameter's type and name into its id, and the tables that lookup
 * reads. The first two tests go through the name lookups, where a type with no table answers 666
 * in one function and -1 in the other. The later ones go to the tables themselves: their row
 * counts, which types share one, and that no name repeats within one. A table is walked row by row
 * up to the row whose id is -1.
 */
#include "model/vocabulary/ParameterNameTables.h"

#include <gtest/gtest.h>

// Two kinds of miss are kept apart. Type 4 has a table with no rows, so TUNER gives -1; type 44
// has no table and gives 666, even for INPUT_MODE, a name that type 42 resolves to 9.
TEST (ParameterNameTables, ResolvesNamesWithinTheirType)
{
    struct Case { juce::uint32 type; const char* name; int id; };
    // A name matches whole and by case, so GLOBAL_EQ2_TYP and global_eq2_type both miss. Two names
    // may share an id, as OLD_FLANGER_RATE and FLANGER_RATE do.
    const Case cases[] = {
        { 1, "GLOBAL_EQ2_TYPE", 8648 },
        { 1, "GLOBAL_TUNER_SOURCE", 100 },
        { 1, "GLOBAL_USB_GAIN_78", 14881 },
        { 1, "GLOBAL_SCALE_CONTEXT_MENU", 65522 },
        { 17, "OLD_FLANGER_RATE", 1 },
        { 17, "FLANGER_RATE", 1 },
        { 17, "OLD_FLANGER_LFORESET", 23 },
        { 42, "INPUT_MODE", 9 },
        { 41, "INPUT_MODE", 9 },
        { 43, "INPUT_THRESH", 0 },
        { 47, "OUTPUT_SCENE8", 25 },
        { 44, "INPUT_MODE", 666 },
        { 45, "anything", 666 },
        { 0, "GLOBAL_EQ1_TYPE", 666 },
        { 59, "X", 666 },
        { 0xFFFFFFFFu, "X", 666 },
        { 6, "anything", -1 },
        { 4, "TUNER", -1 },
        { 27, "X", -1 },
        { 58, "PERF", -1 },
        { 1, "GLOBAL_EQ2_TYP", -1 },
        { 1, "global_eq2_type", -1 },
        { 12, "REVERB_QUALITY", 43 },
        { 12, "REVERB_HIGHQ", 70 },
        { 10, "DISTORT_TYPE", 6 },
        { 10, "DISTORT_LEVEL", 1 },
        { 10, "DISTORT_ZEROEQ", 65520 },
        { 11, "CABINET_BTN_SOLO2", 65289 },
        { 13, "DELAY_MIX", 0 },
        { 53, "MIDIBLOCK_CMD_VAL_BEGIN", 192 },
        { 53, "MIDIBLOCK_TEST_ROW8", 265 },
        { 56, "KP_PARAM_EZ_WINDOW_ID", 5644 },
        { 57, "PRESET_KP_SCENE_CS_ALL_OFF", 65522 },
        { 5, "IRCAPTURE_CAB_NAME", 3 },
        { 1, "GLOBAL_IR_TYPE", 37 },
        { 1, "GLOBAL_IR_CAPTURE_METHOD", 38 },
        { 1, "GLOBAL_IR_PROCESSING", 127 },
        { 12, "GLOBAL_EQ2_TYPE", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ParameterNameTables::parameterIdOfName (c.type, c.name), c.id) << c.type << " " << c.name;
}

TEST (ParameterNameTables, TypeWithoutTableIsUnresolved)
{
    // 666 looks like a parameter id; binding code must never take it for one.
    EXPECT_EQ (ParameterNameTables::resolveParameterName (44, "INPUT_MODE"), -1);
    EXPECT_EQ (ParameterNameTables::resolveParameterName (0, "X"), -1);
    EXPECT_EQ (ParameterNameTables::resolveParameterName (42, "INPUT_MODE"), 9);
    EXPECT_FALSE (ParameterNameTables::isResolved (666));
    EXPECT_FALSE (ParameterNameTables::isResolved (-1));
    // Id 0 is a real parameter (INPUT_THRESH of type 43), so a test for non-zero would lose it.
    EXPECT_TRUE (ParameterNameTables::isResolved (0));
    // 65280 is 0xFF00 and belongs to the editor actions; table ids such as 65289 and 65522 lie
    // above it.
    EXPECT_TRUE (ParameterNameTables::isEditorAction (65280));
    EXPECT_FALSE (ParameterNameTables::isEditorAction (65279));
}

TEST (ParameterNameTables, EveryTableHasItsRowCount)
{
    struct Case { juce::uint32 type; int rows; };
    const Case cases[] = {
        { 1, 179 }, { 2, 141 }, { 3, 25 }, { 4, 0 },   { 5, 3 },   { 6, 0 },   { 7, 37 },  { 8, 21 },
        { 9, 33 },  { 10, 143 }, { 11, 105 }, { 12, 71 }, { 13, 89 }, { 14, 121 }, { 15, 95 }, { 16, 32 },
        { 17, 57 }, { 18, 21 }, { 19, 36 }, { 20, 25 }, { 21, 12 }, { 22, 22 }, { 23, 116 }, { 24, 42 },
        { 25, 44 }, { 26, 12 }, { 27, 0 },  { 28, 23 }, { 29, 2 },  { 30, 6 },  { 31, 42 }, { 32, 67 },
        { 33, 35 }, { 34, 15 }, { 35, 19 }, { 36, 13 }, { 37, 37 }, { 38, 49 }, { 39, 40 }, { 40, 15 },
        { 41, 10 }, { 42, 10 }, { 43, 10 }, { 44, 0 },  { 45, 0 },  { 46, 26 }, { 47, 26 }, { 48, 0 },
        { 49, 0 },  { 50, 24 }, { 51, 25 }, { 52, 6 },  { 53, 13 }, { 54, 7 },  { 55, 13 }, { 56, 29 },
        { 57, 51 }, { 58, 0 },  { 0, 0 },   { 59, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ParameterNameTables::rowCount (c.type), c.rows) << c.type;
    // The pointers are equal, not just the contents: a row changed for type 41 changes for 43 as
    // well.
    EXPECT_EQ (ParameterNameTables::tableOfType (41), ParameterNameTables::tableOfType (43));
    // rowCount is 0 for both an empty table and no table, so only the pointer tells type 44 from
    // type 4.
    EXPECT_EQ (ParameterNameTables::tableOfType (44), nullptr);
    EXPECT_NE (ParameterNameTables::tableOfType (4), nullptr);
}

TEST (ParameterNameTables, NamesAreUniqueWithinEachTable)
{
    for (juce::uint32 type = 0; type <= 58; ++type)
    {
        juce::StringArray seen;
        if (auto* table = ParameterNameTables::tableOfType (type))
            for (auto* row = table; row->id != -1; ++row)
            {
                // Ids may repeat within a table but names may not, since a lookup by name has to
                // lead to one row.
                EXPECT_FALSE (seen.contains (row->text)) << type << " " << row->text;
                seen.add (row->text);
            }
    }
    // Id 1 of type 17 has two names, and the way back from id to name must pick this one rather
    // than OLD_FLANGER_RATE.
    EXPECT_EQ (ParameterNameTables::nameOfParameter (17, 1), "FLANGER_RATE");
    EXPECT_EQ (ParameterNameTables::nameOfParameter (44, 1), "");
}
