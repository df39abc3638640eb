/*
 * Builds one switch function, pastes it onto three switch addresses and compares the resulting
 * parameter sets, one by one and in order, with a list worked out by hand. Each paste is twenty
 * sets: three single fields, then the text one character per parameter, then the six values.
 */
#include "device/state/panels/KpFunctionPaste.h"

#include <gtest/gtest.h>

// What a function paste sends, for a layout switch and a per-preset switch:
// category, function, display, eleven custom characters, six values.
TEST (KpFunctionPaste, WritesEveryFieldInTheUnitsOrderWithTheTextCutToEleven)
{
    KpSwitchFunction f;
    f.valid = true;
    f.category = 4;
    f.function = 2;
    f.displayFunc = 1;
    f.displayCustom = "  Fourteen chars  ";   // trimmed: 14 characters
    f.param = { 10, 11, 12, 13, 14, 15 };
    f.ringColor = 3;

    struct Case { KpFunctionIds ids; int block, category, function, display, custom, value; };
    // Parameter numbers follow from the switch's index. Layout 2, switch 5 gives 2 x 12 + 5 = 29,
    // so the text starts at 2241 + 11 x 29 and the values at 324 + 6 x 29 = 498.
    const Case cases[] = {
        { KpFunctionIds::layoutSwitch (true, 2, 5), 199, 29, 137, 245, 2241 + 11 * 29, 324 + 144 + 30 },
        { KpFunctionIds::layoutSwitch (false, 0, 0), 199, 972, 1080, 1188, 3429, 1296 },
        { KpFunctionIds::presetSwitch (true, 3), 200, 3, 27, 51, 432 + 33, 72 + 18 },
    };
    for (const auto& c : cases)
    {
        const auto sets = kpFunctionPasteChanges (f, c.ids);
        ASSERT_EQ (sets.size(), 3u + 11u + 6u);
        std::vector<std::pair<int, int>> expected { { c.category, 4 }, { c.function, 2 }, { c.display, 1 } };
        const juce::String text ("Fourteen ch");
        for (int i = 0; i < 11; ++i)
            expected.emplace_back (c.custom + i, (int) text[i]);
        for (int j = 0; j < 6; ++j)
            expected.emplace_back (c.value + j, 10 + j);
        for (size_t k = 0; k < sets.size(); ++k)
        {
            SCOPED_TRACE (k);
            EXPECT_EQ (sets[k].blockId, c.block);
            EXPECT_EQ (sets[k].commandId, 9);
            EXPECT_EQ (sets[k].parameterId, expected[k].first);
            EXPECT_EQ ((int) sets[k].value, expected[k].second);
        }
    }

    f.displayCustom = "Go";
    // Index 5 is the third character, just past "Go". A short text still fills its eleven places.
    const auto sets = kpFunctionPasteChanges (f, KpFunctionIds::layoutSwitch (true, 0, 0));
    EXPECT_EQ ((int) sets[3 + 2].value, 0) << "zeros after the text's end";
}
