/*
 * Checks the tables that describe each foot controller function: its name, its values with their
 * ranges, and the names of those values. The first test walks through every generation and
 * category and compares the tables with the separate caption lookup, since both must agree on
 * which functions exist and how many values each has. The other two pin individual names, ranges
 * and differences between generations. All of them go through the same lookup, which answers null
 * for a category that the generation does not have.
 */
#include "device/state/manager/TQ5KpFunctionCatalogue.h"

#include <gtest/gtest.h>

namespace
{
const KpFunctionGeneration generations[] = { KpFunctionGeneration::below5_02, KpFunctionGeneration::from5_02,
                                             KpFunctionGeneration::from5_04 };

// The at() calls throw on a bad function or value index, but the table pointer is not tested, so
// the category must exist in the given generation.
const KpValueDescriptor& value (KpFunctionGeneration g, int category, int function, int j)
{
    return lookupKpFunctionTable (g, category)->functions.at ((size_t) function).values.at ((size_t) j);
}
} // namespace

TEST (TQ5KpFunctionCatalogue, EveryFunctionHasAValuePerCaptionAndCustomDisplay)
{
    for (const auto g : generations)
        for (int category = 0; category < kpFunctionCategoryCount; ++category)
        {
            const auto* table = lookupKpFunctionTable (g, category);
            // Categories 0 to 10 exist in every generation, the ones above only in the newest. In
            // the older two a null is therefore the right answer, and the loop moves on.
            const bool expected = category <= 10 || g == KpFunctionGeneration::from5_04;
            ASSERT_EQ (table != nullptr, expected) << (int) g << "/" << category;
            if (table == nullptr)
                continue;
            EXPECT_EQ (table->category, category);
            EXPECT_EQ (table->functionNames.size(), table->getFunctionCount());
            EXPECT_GE (table->getFunctionCount(), 1) << category;

            // Every action the caption table has captions for is a function here.
            for (int action = table->getFunctionCount(); action < kpFunctionMaxActions; ++action)
                EXPECT_EQ (lookupKpFunctionLabel (g, category, action, 0), nullptr) << category << "/" << action;

            for (int f = 0; f < table->getFunctionCount(); ++f)
            {
                const auto& entry = table->functions[(size_t) f];
                // Counts captions up to the first missing one or the maximum, so the captions of a
                // function have to be contiguous from index 0.
                int captions = 0;
                while (captions < kpFunctionMaxLabels && lookupKpFunctionLabel (g, category, f, captions) != nullptr)
                    ++captions;
                EXPECT_EQ (entry.getValueCount(), captions) << (int) g << "/" << category << "/" << f;
                EXPECT_LE (entry.getValueCount(), 6);
                EXPECT_TRUE (entry.displayNames.contains ("Custom")) << category << "/" << f;
                for (const auto& v : entry.values)
                {
                    EXPECT_LE (v.minimum, v.maximum) << category << "/" << f;
                    EXPECT_GE (v.defaultValue, v.minimum);
                    EXPECT_LE (v.defaultValue, v.maximum);
                    if (! v.names.isEmpty())
                    {
                        // A value is shown by names[value - minimum], so the names must cover the
                        // range exactly: 63 names starting at 0 need a maximum of 62. A missing
                        // name would shift or overrun the lookup.
                        EXPECT_EQ (v.maximum - v.minimum + 1, v.names.size()) << category << "/" << f;
                    }
                }
            }
        }
}

TEST (TQ5KpFunctionCatalogue, FixedNamesAndValues)
{
    const auto g = KpFunctionGeneration::from5_04;
    EXPECT_EQ (lookupKpFunctionTable (g, 2)->functionNames,
               juce::StringArray ({ "Select by #", "Select in Bank", "Toggle by #", "Toggle in Bank", "Inc / Dec" }));
    EXPECT_EQ (lookupKpFunctionTable (g, 4)->functionNames[1], "Chan Select");
    EXPECT_EQ (lookupKpFunctionTable (g, 4)->functionNames[2], "Chan Toggle");
    EXPECT_EQ (lookupKpFunctionTable (g, 4)->functionNames[3], "Chan Inc / Dec");
    EXPECT_EQ (lookupKpFunctionTable (g, 8)->functionNames,
               juce::StringArray ({ "Record", "Play/Stop", "Reverse", "Once", "Undo/Erase", "Half Speed" }));

    // Presets within a bank: a bank of b presets offers exactly "1".."b" from the first value.
    for (const auto& [function, j] : { std::pair<int, int> { 1, 0 }, { 3, 0 }, { 3, 1 } })
    {
        const auto& v = value (g, 2, function, j);
        ASSERT_FALSE (v.names.isEmpty());
        EXPECT_EQ (v.names[0], "1");
        // Names start at value 1, so value b is at index b - 1: value 16 is names[15] and must
        // read "16".
        for (const int b : { 1, 4, 16 })
            EXPECT_EQ (v.names[b - 1], juce::String (b)) << "value " << v.minimum + b - 1;
        EXPECT_EQ (v.minimum, 1);
    }

    const auto& blocks = value (g, 4, 0, 0);
    ASSERT_EQ (blocks.names.size(), 63);
    EXPECT_EQ (blocks.minimum, 0);
    EXPECT_EQ (blocks.names[0], "Amp 1");
    EXPECT_EQ (blocks.names[62], "Wah 2");
    for (int i = 0; i < 63; ++i)
    {
        // Seven of the 63 places have no name (6, 15, 16 and 33 to 36). They stay in the list as
        // empty strings, because leaving them out would move every later name to a wrong value:
        // "Wah 2" must remain at 62.
        const bool unnamed = i == 6 || i == 15 || i == 16 || (i >= 33 && i <= 36);
        EXPECT_EQ (blocks.names[i].isEmpty(), unnamed) << i;
    }
    // Every function that acts on a block's channel must offer the same block list, gaps included.
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ (value (g, 4, f, 0).names, blocks.names) << f;

    EXPECT_EQ (value (g, 4, 1, 1).names, juce::StringArray ({ "A", "B", "C", "D" }));
    EXPECT_EQ (value (g, 4, 2, 2).names, juce::StringArray ({ "A", "B", "C", "D" }));
    EXPECT_EQ (value (g, 4, 3, 3).names, juce::StringArray ({ "A", "B", "C", "D" }));
    const auto& upper = value (g, 4, 3, 4);
    // Three names from minimum 1 end at maximum 3, so this value cannot select "A", which would be
    // 0.
    EXPECT_EQ (upper.names, juce::StringArray ({ "B", "C", "D" }));
    EXPECT_EQ (upper.minimum, 1);   // "B" is channel 1

    const auto& perPreset = value (g, 9, 0, 0);
    // Without names the value is shown as a plain number, and the rule that ties names to the
    // range does not apply.
    EXPECT_TRUE (perPreset.names.isEmpty());
    EXPECT_EQ (perPreset.minimum, 1);
    EXPECT_EQ (perPreset.maximum, 24);
}

TEST (TQ5KpFunctionCatalogue, OlderGenerationsFollowTheirCaptions)
{
    // Before 5.02, "Select in Bank" has no second-press value and "Chan Select" has four.
    EXPECT_EQ (lookupKpFunctionTable (KpFunctionGeneration::below5_02, 2)->functions[1].getValueCount(), 1);
    EXPECT_EQ (lookupKpFunctionTable (KpFunctionGeneration::from5_02, 2)->functions[1].getValueCount(), 2);
    EXPECT_EQ (lookupKpFunctionTable (KpFunctionGeneration::below5_02, 4)->functions[1].getValueCount(), 4);
    // A category that is too new for the generation gives the same null as one that exists
    // nowhere, such as 14 below.
    EXPECT_EQ (lookupKpFunctionTable (KpFunctionGeneration::from5_02, 11), nullptr);
    EXPECT_EQ (lookupKpFunctionTable (KpFunctionGeneration::from5_04, 14), nullptr);
}
