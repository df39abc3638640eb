/*
 * Feeds made-up command states to the rules and checks which commands they enable, tick and name.
 * The tests that need a state take richState(), change a few fields and compare the answer with
 * ids written out here as plain numbers, so a renumbered command has to be followed by hand. Two
 * layers are told apart: isOwnEnabled looks at a command's own condition, while isEnabled also
 * applies the global limits of a lost link, a pause, a running operation or an open dialog.
 */
#include "app/commands/CommandRules.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/commands/CommandFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using commandtests::richState;

/** The ids enabled in the state, among every registered one. */
juce::Array<int> enabledIds (const CommandState& state)
{
    // The target only supplies the registered ids. No command is invoked on it, and the state that
    // is judged is the argument, not one the target gathers.
    TrevCommandTarget target ({});
    juce::Array<int> enabled;
    for (auto id : commandtests::registeredIds (target))
        if (CommandRules::isEnabled (id, state))
            enabled.add (id);
    // Sorted so that the comparison does not hang on the order of registration. An expected list
    // must therefore be in ascending order too.
    enabled.sort();
    return enabled;
}

TEST (CommandRules, TheGlobalRulesLeaveOnlyTheirCommands)
{
    struct Case
    {
        const char* name;
        std::function<void (CommandState&)> change;
        juce::Array<int> expected;
    };
    // The combined cases show which rule wins. A disconnected link alone leaves 1400 enabled, but
    // with the pause added the answer is the same three ids as for the pause alone. The last case
    // keeps the pause and adds a running operation, which cuts those three down to 1404.
    const Case cases[] = {
        { "disconnected", [] (CommandState& s) { s.connected = false; },
          { 1312, 1316, 1400, 1401, 1402, 1900, 2300, 2301, 2302, 2303, 2548, 2549 } },
        { "paused", [] (CommandState& s) { s.paused = true; }, { 1401, 1402, 1404 } },
        { "paused and disconnected", [] (CommandState& s) { s.paused = true; s.connected = false; }, { 1401, 1402, 1404 } },
        { "a long operation runs", [] (CommandState& s) { s.commandsIdle = false; s.paused = true; }, { 1404 } },
    };

    for (const auto& c : cases)
    {
        // Each case starts from a fresh state, so what one of them changes never reaches the next.
        auto state = richState();
        c.change (state);
        EXPECT_EQ (enabledIds (state), c.expected) << c.name;
    }
}

TEST (CommandRules, WithADialogOpenOnlyTheToolsPreferencesBrowserPerformAndUndoStay)
{
    auto state = richState();
    state.dialogOpen = true;

    // These ids and the twenty from 2516 to 2535 are expected outright. The browser's ids are
    // added below only where their own rule allows them in this state.
    juce::Array<int> expected { 1301, 1302, 1303, 1304, 1305, 1306, 1314, 1400, 1401, 1402, 1404, 2537, 2542, 2543 };
    for (int id = 2516; id <= 2535; ++id)
        expected.add (id);
    TrevCommandTarget target ({});
    for (auto id : commandtests::registeredIds (target))
    {
        // The ranges step over 2213 and 2223. If either is registered and the rules enabled it
        // under a dialog, the comparison below would fail.
        const bool browser = (id >= 2200 && id <= 2212) || id == 2214 || (id >= 2215 && id <= 2222) || (id >= 2224 && id <= 2234)
                             || (id >= 2497 && id <= 2508);
        // The answer of isOwnEnabled is taken as given, so this test checks what an open dialog
        // takes away and not whether each browser command's own rule is right.
        if (browser && CommandRules::isOwnEnabled (id, state))
            expected.addIfNotAlreadyThere (id);
    }
    expected.sort();
    EXPECT_EQ (enabledIds (state), expected);
    EXPECT_TRUE (expected.contains (2200) && expected.contains (2224));
    // The manager's help button and the menu entry alike: the manager is a dialog.
    EXPECT_TRUE (expected.contains (2214));

    // The NAM manager stays over dialogs only while the unit keeps NAM models.
    state.namModelsSupported = true;
    // Appended behind higher ids, so the list has to be sorted again before it can equal the
    // sorted result.
    expected.add (1315);
    expected.sort();
    EXPECT_EQ (enabledIds (state), expected);
    state.namModelsSupported = false;
    expected.removeFirstMatchingValue (1315);

    // Without the manager the browser goes; undo keeps its own state.
    state.managerShown = false;
    // Clearing canUndo refuses 2542 and leaves 2543 enabled, so the two commands do not hang on
    // the same flag. The dialog is still open here, which is why 1118, not among the ids expected
    // above, stays refused.
    state.canUndo = false;
    EXPECT_FALSE (CommandRules::isEnabled (2200, state));
    EXPECT_FALSE (CommandRules::isEnabled (2542, state));
    EXPECT_TRUE (CommandRules::isEnabled (2543, state));
    EXPECT_TRUE (CommandRules::isEnabled (2516, state));
    EXPECT_FALSE (CommandRules::isEnabled (1118, state));
}

TEST (CommandRules, OwnRulesFollowTheSelection)
{
    struct Case
    {
        const char* name;
        std::function<void (CommandState&)> change;
        int id;
        bool enabled;
    };
    // A case with an empty change asserts what richState() gives by itself. It stands on scene
    // index 2, so 2482, the copy onto index 2, is refused and 2487, onto index 7, is allowed; with
    // currentScene 7 it is the other way round for 2487, and 2489 has no later scene left to fill.
    // The row and column cases test both sides of the grid's edge: rows run from 0 to 3 and
    // columns from 0 to 11, so a move right is refused at 11 and allowed at 10.
    const Case cases[] = {
        { "cut a block", [] (CommandState&) {}, 1200, true },
        { "cut a shunt", [] (CommandState& s) { s.blockId = 1030; s.effectType = 6; }, 1200, false },
        { "copy a shunt", [] (CommandState& s) { s.blockId = 1030; }, 1201, false },
        { "delete a shunt", [] (CommandState& s) { s.blockId = 1030; }, 1203, true },
        { "bypass a shunt", [] (CommandState& s) { s.blockId = 1030; s.blockCanBypass = false; }, 1206, false },
        { "insert shunt beside a shunt", [] (CommandState& s) { s.blockId = 1030; }, 1209, true },
        { "cut on Control", [] (CommandState& s) { s.editorOnControl = true; }, 1200, false },
        { "copy on Control without a block", [] (CommandState& s) { s.editorOnControl = true; s.blockId = 0; }, 1201, true },
        { "delete on Control", [] (CommandState& s) { s.editorOnControl = true; }, 1203, false },
        { "cut with the performance panel", [] (CommandState& s) { s.performanceShown = true; }, 1200, false },
        { "save to library with the performance panel", [] (CommandState& s) { s.performanceShown = true; s.blockId = 0; }, 1700, true },
        { "paste Controllers onto Control", [] (CommandState& s) { s.blockClipboardType = 2; s.cellSelected = false; s.editorOnControl = true; }, 1202, true },
        { "paste Controllers into a cell", [] (CommandState& s) { s.blockClipboardType = 2; }, 1202, false },
        { "paste with an empty clipboard", [] (CommandState& s) { s.blockClipboardType = 0; }, 1202, false },
        { "paste a block without a cell", [] (CommandState& s) { s.cellSelected = false; }, 1202, false },
        { "disconnect without cables", [] (CommandState& s) { s.selectedCellHasCables = false; }, 1205, false },
        { "row up from row 0", [] (CommandState& s) { s.row = 0; }, 1210, false },
        { "row down from row 3", [] (CommandState& s) { s.row = 3; }, 1211, false },
        { "column left from 0", [] (CommandState& s) { s.column = 0; }, 1212, false },
        { "column right from 11", [] (CommandState& s) { s.column = 11; }, 1213, false },
        { "column right from 10", [] (CommandState& s) { s.column = 10; }, 1213, true },
        { "NAM manager on a unit without NAM models", [] (CommandState&) {}, 1315, false },
        { "NAM manager on a unit with NAM models", [] (CommandState& s) { s.namModelsSupported = true; }, 1315, true },
        { "Plenix cabinets on a unit without them", [] (CommandState& s) { s.plenixCabsSupported = false; }, 2537, false },
        { "Plenix cabinets on a unit with them", [] (CommandState&) {}, 2537, true },
        { "next channel of a one-channel block", [] (CommandState& s) { s.channelCount = 1; }, 1207, false },
        { "copy to the current scene", [] (CommandState&) {}, 2482, false },
        { "copy to another scene", [] (CommandState&) {}, 2487, true },
        { "copy to END from scene 8", [] (CommandState& s) { s.currentScene = 7; }, 2489, false },
        { "copy to Scene 8 from scene 8", [] (CommandState& s) { s.currentScene = 7; }, 2487, false },
        { "swap with the current scene", [] (CommandState&) {}, 1605, false },
        { "channel C of a two-channel block", [] (CommandState& s) { s.channelCount = 2; }, 2410, false },
        { "channel B of a two-channel block", [] (CommandState& s) { s.channelCount = 2; }, 2409, true },
        { "copy A to B on two channels", [] (CommandState& s) { s.channelCount = 2; }, 2414, true },
        { "copy A to C on two channels", [] (CommandState& s) { s.channelCount = 2; }, 2415, false },
        { "copy F to E on six channels", [] (CommandState&) {}, 2448, true },
        { "paste a channel of another type", [] (CommandState& s) { s.channelClipboardType = 7; }, 2510, false },
        { "paste a Control channel on Control", [] (CommandState& s) { s.channelClipboardType = 2; s.editorOnControl = true; }, 2510, true },
        { "library rename without an entry", [] (CommandState& s) { s.libraryEntrySelected = false; }, 1702, false },
        { "clear an empty snapshot list", [] (CommandState& s) { s.snapshotsPresent = false; }, 1901, false },
        { "insert without a cell", [] (CommandState& s) { s.cellSelected = false; }, 2000, false },
        { "browser save with items but none selected", [] (CommandState& s) { s.browserItemCount = 5; s.browserSelectedCount = 0; }, 2203, false },
        { "browser save with one selected", [] (CommandState& s) { s.browserItemCount = 5; s.browserSelectedCount = 1; }, 2203, true },
        { "show in folder with two selected", [] (CommandState& s) { s.browserSelectedCount = 2; }, 2224, false },
        { "favourites without a selection", [] (CommandState& s) { s.browserSelectedCount = 0; }, 2209, false },
        { "browser sort without the manager", [] (CommandState& s) { s.managerShown = false; }, 2221, false },
        { "soft reset of a non-amp", [] (CommandState& s) { s.editorEffectType = 7; }, 2550, false },
        { "undo with nothing to undo", [] (CommandState& s) { s.canUndo = false; }, 2542, false },
    };

    for (const auto& c : cases)
    {
        auto state = richState();
        c.change (state);
        EXPECT_EQ (CommandRules::isEnabled (c.id, state), c.enabled) << c.name;
    }
}

TEST (CommandRules, TicksFollowSceneChannelPauseAndBrowser)
{
    auto state = richState();
    // Channels count from 0 and their ids from 2408, so channel 1 ticks 2409 and leaves 2408
    // without a tick.
    state.channelCount = 2;
    state.channel = 1;
    EXPECT_FALSE (CommandRules::isTicked (2408, state));
    EXPECT_TRUE (CommandRules::isTicked (2409, state));
    EXPECT_TRUE (CommandRules::isTicked (1111, state));   // scene 3, index 2
    EXPECT_FALSE (CommandRules::isTicked (1109, state));

    state.paused = true;
    EXPECT_TRUE (CommandRules::isTicked (1404, state));
    // The tick and the enabled state go together here: the ticked command is also the one that
    // ends the pause, so it has to stay available.
    EXPECT_TRUE (CommandRules::isEnabled (1404, state));

    // Three independent fields are set at once, and each must tick its own id without disturbing
    // the ticks of the other two.
    state.scratchpadIndex = 5;
    state.browserSortMode = 3;
    state.irProcessingMode = 2;
    EXPECT_TRUE (CommandRules::isTicked (2498, state));
    EXPECT_TRUE (CommandRules::isTicked (2230, state));
    EXPECT_TRUE (CommandRules::isTicked (2226, state));
    // browserSortMode still holds 3, yet the tick goes, because the browser's ticks count only
    // while the manager is shown.
    state.managerShown = false;
    EXPECT_FALSE (CommandRules::isTicked (2230, state));
}

TEST (CommandRules, ChannelCopyRowsNameTheirSourceAndTarget)
{
    struct Case
    {
        int id, source, target;
    };
    // Channels count from 1 here. The ids run in groups of six from 2414, one group for each
    // source: five targets, leaving out the source itself, and a sixth id that is no single copy
    // and gives 0, 0. For 2435 the distance from 2414 is 21, which is group 3 and place 3: the
    // source is 4, and the fourth target after leaving out 4 is 5.
    const Case cases[] = { { 2414, 1, 2 }, { 2418, 1, 6 }, { 2419, 0, 0 }, { 2420, 2, 1 }, { 2421, 2, 3 },
                           { 2432, 4, 1 }, { 2435, 4, 5 }, { 2448, 6, 5 }, { 2511, 0, 0 } };
    for (const auto& c : cases)
    {
        // Started at -1, so that an id the function leaves untouched cannot be taken for the 0, 0
        // it reports for one that is no single copy.
        int source = -1, target = -1;
        CommandRules::channelCopyChannels (c.id, source, target);
        EXPECT_EQ (source, c.source) << c.id;
        EXPECT_EQ (target, c.target) << c.id;
    }
    EXPECT_TRUE (CommandRules::canCopyChannel (2414, 2));
    // 2418 copies to channel 6, which a block with five channels does not have.
    EXPECT_FALSE (CommandRules::canCopyChannel (2418, 5));
}

TEST (CommandRules, SceneAndChannelItemsBuildTheirNames)
{
    auto state = richState();
    // The blanks around the name must be gone from the result, so the padding here is deliberate.
    state.sceneNames[2] = "  Verse ";
    juce::String name;
    ASSERT_TRUE (CommandRules::buildShortName (1111, state, name));
    EXPECT_EQ (name, "Scene 3: Verse");
    // Without a valid status the stored scene name may not be used, and the item falls back to its
    // general text.
    state.statusValid = false;
    ASSERT_TRUE (CommandRules::buildShortName (1111, state, name));
    EXPECT_EQ (name, "Change Scene");

    // The first label equals the default name and must appear once, not as a name followed by
    // itself. The second differs and is appended after a colon. The list ends at index 3, so 2412,
    // which is index 4, gets no name and the function returns false.
    state.editorChannelLabels = { "Channel A", "Clean", "", "" };
    ASSERT_TRUE (CommandRules::buildShortName (2408, state, name));
    EXPECT_EQ (name, "Channel A");
    ASSERT_TRUE (CommandRules::buildShortName (2409, state, name));
    EXPECT_EQ (name, "Channel B: Clean");
    EXPECT_FALSE (CommandRules::buildShortName (2412, state, name));
}
} // namespace
