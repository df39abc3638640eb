// The scene manager as start-up installs it in the main window, against the
// simulated unit on a pty on a manual clock: command 2407 through the command
// target, the tick's poll, the unit's replies and its request log. Menus are
// answered by the test (the panel's menu runner); everything else is the
// program's own path.

#include "AppWindowSim.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/SceneManagerPanels.h"
#include "app/commands/CommandHandlerChain.h"
#include "app/commands/MainContentCommandContext.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/MainWindowPreferences.h"
#include "controls/QvDropDownCtrl.h"
#include "controls/QvPaintedButton.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/framing/TrevCommand.h"
#include "editor/EffectEditorContent.h"
#include "model/grid/GridRouting.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "grid/view/GridViewFixture.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/MessageLoop.h"
#include "widgets/VYXLabelComponent.h"

#include <map>
#include <set>

using windowtest::AppWindowSim;

namespace
{
constexpr int amp = ID_DISTORT1, cab = ID_CAB1, drive = ID_FUZZ1, delay = ID_DELAY1, ringMod = ID_RINGMOD1;
constexpr int controllers = ID_CONTROL;

// Fixture that puts a known row of blocks on the unit and replaces the panel's menu runner. It
// does not connect: each test calls connectAndInitialise itself, so that it can first change the
// firmware, the grid or the scene values the program will find.
struct SceneManagerSim : AppWindowSim
{
    void SetUp() override
    {
        AppWindowSim::SetUp();
        placeBlocks ({ amp, cab, drive, delay, ringMod, ID_OUTPUT1 });
        unit.frontPanelSavePreset (unit.getCurrentPreset());
        buildPanels ([this] (MainPanelServices& services) {
            // The user's answer to a menu: the item the test picked (0 dismisses).
            services.scenes.showMenu = [this] (const juce::PopupMenu& menu, juce::Component&) {
                // The menu belongs to the caller, so a copy is kept for the tests to inspect after
                // the call has returned. The answer stays in force until a test changes it, so a
                // test that opens a further menu has to set it again or put it back to 0.
                lastMenu = std::make_unique<juce::PopupMenu> (menu);
                return menuAnswer;
            };
        });
    }

    void TearDown() override
    {
        // The filler was given the address of midi, so it goes before the base class takes its own
        // parts down.
        filler.reset();
        AppWindowSim::TearDown();
    }

    /** Blocks on row 1 from column 1 on, each joined to the next. */
    void placeBlocks (std::vector<int> ids)
    {
        // Clearing first lets a test call this again to replace the grid from SetUp. Three ids
        // land in columns 1, 2 and 3 of row 1; the first has nothing to its left to join and gets
        // 0, the others get 0x2.
        unit.frontPanelClearGrid();
        for (size_t i = 0; i < ids.size(); ++i)
            unit.frontPanelSetGridCell (grid::positionOf (1, (int) i + 1), (juce::uint16) ids[i], i == 0 ? 0 : 0x2);
    }

    SceneManagerToolPanel* panel() const
    {
        // The cast gives null when the slot is empty or holds another kind of panel; showScenes
        // asserts that it does not.
        return dynamic_cast<SceneManagerToolPanel*> (window->getMainContent()->getPanel (MainContentComponent::Slot::sceneManager));
    }

    /** 2407 through the command target, then ticks until the columns are filled. */
    void showScenes()
    {
        ASSERT_NE (panel(), nullptr);
        ASSERT_TRUE (target->invoke (SceneManagerPanel::toggleCommand));
        ASSERT_TRUE (panel()->isVisible());
        // Being visible is not enough. The drop-downs are filled after a valid status has come in,
        // and pickBlock finds nothing to pick in an empty list.
        ASSERT_TRUE (tickUntil ([&] { return panel()->isStatusValid() && panel()->getBlockDropDown (0)->getItemCount() > 0; }));
    }

    /** Ticks until every row knows the channel count of every assigned column. */
    bool channelsKnown()
    {
        // A count of 0 stands for not known yet, and a column without a block is passed over, as
        // its count would never arrive. Tests that pick a channel wait for this first, because the
        // channel list depends on the count.
        return tickUntil ([&] {
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 4; ++c)
                    if (const auto& column = panel()->getRow (r)->getColumn (c); column.blockId != 0 && column.channelCount == 0)
                        return false;
            return true;
        });
    }

    /** Puts a block into a column as the user's pick in its drop-down does. */
    void pickBlock (int column, int block)
    {
        // The pick goes by value, since the position of a block depends on how the list is sorted.
        // A block that is not listed changes nothing and reports nothing, which is why
        // getColumnBlock is worth asserting after a pick.
        auto* dropDown = panel()->getBlockDropDown (column);
        for (int i = 0; i < dropDown->getItemCount(); ++i)
            if (dropDown->getItem (i)->value == block)
                dropDown->requestIndex (i);
    }

    std::vector<sim::SimRequestLogEntry> commandsOf (int command) const
    {
        // Returns copies in log order, so later ticks cannot disturb what a test is looking at. It
        // covers what the log has held since the last clearRequestLog.
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (int) e.command == command)
                out.push_back (e);
        return out;
    }

    /** Ticks until three rounds' worth of the rows' bypass queries for the
        block's column have reached the unit: the last of them was queued
        after the round that may be waiting now, so what the ticks before
        it sent has reached the unit too. How a test sees that something was
        not sent. */
    bool tickUntilPollsPassed (int block)
    {
        // With a rowCount of 8 and 5 queries logged at the start, the wait ends at 5 + 24 = 29.
        // The block must be shown in a column, or the count never grows and the wait fails; the
        // log must not be cleared meanwhile.
        const int from = count (TREV_GET_BYPASS_IN_SCENE, block);
        return tickUntil ([&] { return count (TREV_GET_BYPASS_IN_SCENE, block) >= from + 3 * SceneManagerPanel::rowCount; });
    }

    // A negative block counts the command for whatever block it names. Block 0 is a real filter,
    // not a wildcard.
    int count (int command, int block = -1) const
    {
        int n = 0;
        for (const auto& e : commandsOf (command))
            if (block < 0 || (int) e.block == block)
                ++n;
        return n;
    }

    /** Whether the last menu holds the item, and whether it is enabled. */
    static bool findItem (const juce::PopupMenu& menu, int id, bool& enabled)
    {
        // The second argument makes the iterator go down into sub-menus, where the copy, swap and
        // all-blocks items are. When nothing matches, the enabled argument is left as the caller
        // set it, so callers start it at false.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (it.getItem().itemID == id)
            {
                enabled = it.getItem().isEnabled;
                return true;
            }
        return false;
    }

    bool enabled (int id) const
    {
        bool on = false;
        // False for a greyed item and for a missing one alike, and also before a menu was shown.
        // Use present to tell the two apart.
        return lastMenu != nullptr && findItem (*lastMenu, id, on) && on;
    }

    bool present (int id) const
    {
        bool on = false;
        return lastMenu != nullptr && findItem (*lastMenu, id, on);
    }

    std::vector<juce::String> submenuNames() const
    {
        std::vector<juce::String> names;
        // This iterator stays on the top level, unlike the one in findItem, so a nested sub-menu
        // would not appear among the names. The order is the menu's own.
        if (lastMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator it (*lastMenu); it.next();)
                if (it.getItem().subMenu != nullptr)
                    names.push_back (it.getItem().text);
        return names;
    }

    /** A slow unit with the queue held at the given length by another requester. */
    void holdQueue (int length)
    {
        // The reply delay is in milliseconds of the manual clock, so requests stay queued as long
        // as a test moves the clock by less than 2000. A length of 0 just slows the unit and
        // installs the filler, leaving the caller to queue requests through it.
        unit.setReplyDelay (2000);
        QvComponentComm::Services s;
        s.midi = &midi;
        filler = std::make_unique<QvComponentComm> (s);
        filler->setModelByte (17);
        for (int i = 0; i < length; ++i)
            filler->requestParameterValue (1, 0);
    }

    std::unique_ptr<QvComponentComm> filler;
    std::unique_ptr<juce::PopupMenu> lastMenu;
    int menuAnswer = 0;
};
} // namespace

//==============================================================================
// Showing and hiding.

TEST_F (SceneManagerSim, Command2407ShowsThePanelOverTheLowerContentAndHidesItAgain)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    EXPECT_EQ (panel()->getBounds(), juce::Rectangle<int> (0, 522, 1280, 410));
    EXPECT_TRUE (alertsTitled ("Scene Manager").empty());
    // Rows are 40 apart and 37 high, leaving 3 pixels between them. Row 7 starts at 340 and ends
    // at 377, inside the panel's height of 410.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (panel()->getRow (i)->getBounds(), juce::Rectangle<int> (33, 60 + 40 * i, 1212, 37)) << i;
    ASSERT_TRUE (target->invoke (SceneManagerPanel::toggleCommand));
    EXPECT_FALSE (panel()->isVisible());
}

TEST_F (SceneManagerSim, FirmwareBefore102IsRefusedWithTheGatesTextAndThePanelStaysHidden)
{
    // Below firmware 1.04 command 0 is the block refresh, and the unit refuses
    // the command 0 a performance slot sends for the control it shows.
    unit.expectRefusals();
    // This is 1.01, one step below the 1.02 the gate asks for.
    unit.setFirmware (1, 1);
    ASSERT_TRUE (connectAndInitialise());
    // The command counts as handled even though the panel is refused, so invoke still returns
    // true. showScenes cannot be used here, because it asserts that the panel becomes visible.
    ASSERT_TRUE (target->invoke (SceneManagerPanel::toggleCommand));
    tick (3);
    EXPECT_FALSE (panel()->isVisible());
    const auto shown = alertsTitled ("Scene Manager");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "Please install TQ5 firmware 1.02 or greater for Scene Manager support.");
}

TEST_F (SceneManagerSim, ShowingItWhileTheEditorShowsTheGlobalBlockLeavesTheEditorWithoutABlock)
{
    ASSERT_TRUE (connectAndInitialise());
    auto* editor = dynamic_cast<EffectEditorContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::effectEditor));
    ASSERT_NE (editor, nullptr);
    ASSERT_TRUE (contentCommands->performPanelCommand (2004, ID_GLOBAL));
    // The editor has to show the global block first; otherwise the 0 expected at the end could
    // just mean that it never showed a block.
    ASSERT_TRUE (tickUntil ([&] { return editor->getShownBlockId() == ID_GLOBAL; }));
    showScenes();
    tick (2);
    EXPECT_EQ ((int) editor->getShownBlockId(), 0);
}

//==============================================================================
// The block choices.

TEST_F (SceneManagerSim, APresetOfShuntsOnlyListsControllersInColumnZeroAndLeavesTheOthersEmpty)
{
    placeBlocks ({ ID_SHUNT, ID_SHUNT + 1, ID_SHUNT + 2 });
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    for (int c = 0; c < 4; ++c)
    {
        auto* dropDown = panel()->getBlockDropDown (c);
        ASSERT_EQ (dropDown->getItemCount(), 1) << c;
        EXPECT_EQ (dropDown->getItem (0)->name, "Controllers");
        EXPECT_EQ (dropDown->getItem (0)->value, controllers);
    }
    // Controllers is listed although it has no cell on the grid. It is the single entry, and
    // column 0 already shows it, so the other three columns are left at 0 instead of repeating it.
    EXPECT_EQ (panel()->getColumnBlock (0), controllers);
    for (int c = 1; c < 4; ++c)
    {
        EXPECT_EQ (panel()->getColumnBlock (c), 0) << c;
        EXPECT_EQ (panel()->getRow (0)->getColumn (c).blockId, 0) << c;
    }
}

TEST_F (SceneManagerSim, ResetWithAnAmpAndNoCabPutsTheAmpFirstAndTheFirstEntryItDoesNotShowSecond)
{
    placeBlocks ({ amp, delay, ID_OUTPUT1 });
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    // Moves column 0 away from its default, so that the reset has something to undo.
    pickBlock (0, delay);
    ASSERT_EQ (panel()->getColumnBlock (0), delay);
    panel()->resetColumns();
    EXPECT_EQ (panel()->getColumnBlock (0), amp);
    auto* dropDown = panel()->getBlockDropDown (1);
    // The expected block is read from the list instead of being written down, so the test does not
    // depend on how the entries sort. The loop stops at the first value other than the amp,
    // because firstFree is then no longer 0.
    int firstFree = 0;
    for (int i = 0; i < dropDown->getItemCount() && firstFree == 0; ++i)
        if (dropDown->getItem (i)->value != amp)
            firstFree = dropDown->getItem (i)->value;
    EXPECT_EQ (panel()->getColumnBlock (1), firstFree);
    EXPECT_EQ (panel()->getColumnBlock (3), delay) << "Delay 1 is column 3's own default";
    // Every row follows the columns.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ (panel()->getRow (r)->getColumn (0).blockId, amp) << r;
}

TEST_F (SceneManagerSim, TheListsOrderInputsAndOutputsByIdAndTheOtherBlocksByName)
{
    // The output is placed before the input and the delay before the amp, so a list that merely
    // kept the grid's order would fail the comparisons below.
    placeBlocks ({ ID_OUTPUT1, delay, ID_INPUT1, amp, ID_REVERB1 });
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    auto* dropDown = panel()->getBlockDropDown (0);
    std::map<int, int> position;
    for (int i = 0; i < dropDown->getItemCount(); ++i)
    {
        position[dropDown->getItem (i)->value] = i;
        // The short text is the entry's place counted from 1: the entry at index 0 shows "1".
        EXPECT_EQ (dropDown->getItem (i)->shortText, juce::String (i + 1));
    }
    // Five placed blocks and the Controllers entry. The size is checked before the lookups below,
    // since operator[] on a map would quietly add a missing block at position 0.
    ASSERT_EQ (position.size(), 6u);
    EXPECT_LT (position[ID_INPUT1], position[ID_OUTPUT1]);
    EXPECT_LT (position[amp], position[delay]);
    EXPECT_LT (position[delay], position[ID_REVERB1]);
}

TEST_F (SceneManagerSim, APresetChangeThatKeepsAColumnsBlockKeepsItsRowsAndOneThatRemovesItFallsBack)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    ASSERT_EQ (panel()->getColumnBlock (2), drive);
    ASSERT_TRUE (channelsKnown());
    // Known before the grid changes: if the change reset the amp's rows, their count would be back
    // at 0 when it is read again below.
    ASSERT_GT (panel()->getRow (0)->getColumn (0).channelCount, 0);

    // The drive goes: the grid table changes, the amp stays where it was.
    unit.frontPanelSetGridCell (grid::positionOf (1, 3), 0, 0);
    ASSERT_TRUE (tickUntil ([&] { return panel()->getColumnBlock (2) != drive; }));
    EXPECT_EQ (panel()->getColumnBlock (0), amp);
    EXPECT_GT (panel()->getRow (0)->getColumn (0).channelCount, 0) << "the amp's rows were not reset";
    // Drive 1's column takes the first entry no other column shows.
    EXPECT_FALSE (panel()->getColumnBlock (2) == amp || panel()->getColumnBlock (2) == cab
                  || panel()->getColumnBlock (2) == delay);
    EXPECT_NE (panel()->getColumnBlock (2), 0);
}

//==============================================================================
// The rows' commands.

TEST_F (SceneManagerSim, AChannelChangeGoesOutAs22InTheCurrentScenesRowAnd87WithTheSceneElsewhere)
{
    ASSERT_TRUE (connectAndInitialise());
    unit.frontPanelChangeScene (2);
    showScenes();
    ASSERT_TRUE (tickUntil ([&] { return panel()->getRow (2)->isCurrent(); }));
    ASSERT_TRUE (channelsKnown());
    // The row is the scene's index, one less than its number. The first case writes to the scene
    // the unit is playing, so the command needs no scene; the second has to name its scene in a
    // payload byte.
    const struct { int row; int command; int payloadLength; } cases[] = {
        { 2, TREV_SET_CHANNEL, 0 },             // scene 3 while scene 3 is current
        { 4, TREV_SET_CHANNEL_IN_SCENE, 1 },    // scene 5
    };
    for (const auto& c : cases)
    {
        unit.clearRequestLog();
        // Index 1 is the second channel, which also travels as the value 1.
        panel()->getRow (c.row)->getChannelDropDown (0)->requestIndex (1);
        ASSERT_TRUE (tickUntil ([&] { return count (c.command, amp) == 1; })) << c.row;
        const auto sent = commandsOf (c.command)[0];
        EXPECT_EQ ((int) sent.value, 1);
        ASSERT_EQ (sent.payloadLength, c.payloadLength) << c.row;
        if (c.payloadLength == 1)
        {
            // The payload byte is the zero-based scene: 4 for scene 5.
            EXPECT_EQ ((int) static_cast<const juce::uint8*> (sent.payload.getData())[0], c.row);
        }
        // The two commands together must come to one, so a row that sent both forms of the change
        // would fail here.
        EXPECT_EQ (count (TREV_SET_CHANNEL) + count (TREV_SET_CHANNEL_IN_SCENE), 1);
    }
    ASSERT_TRUE (tickUntil ([&] { return unit.getSceneChannel (amp, 4) == 1 && unit.getSceneChannel (amp, 2) == 1; }));
    // Scene 4, between the two that were written, keeps its first channel.
    EXPECT_EQ (unit.getSceneChannel (amp, 3), 0);
}

TEST_F (SceneManagerSim, ABypassDrivenByAModifierShowsTheWarningAndSendsNothing)
{
    unit.frontPanelAttachModifier (amp, bypassParamOfBlock (amp), ID_MODIFIER1);
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    auto* row = panel()->getRow (4);
    // A value of 0 means no modifier, and a row that has had no answer has nothing better to show,
    // so the test waits for a reply before it reads the value.
    ASSERT_TRUE (tickUntil ([&] { return row->getQueries (0).modifier.replies > 0; }));
    EXPECT_NE (row->getQueries (0).modifier.value, 0);
    EXPECT_TRUE (row->getBypassButton (0)->isModifierEnabled()) << "the mark is drawn filled";
    unit.clearRequestLog();
    row->toggleBypass (0);
    // The alert alone does not prove that nothing was sent: a bypass command could still be
    // waiting in the queue. After these polls it would be in the log.
    ASSERT_TRUE (tickUntilPollsPassed (amp));
    const auto shown = alertsTitled ("Scene Manager");
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_TRUE (shown[0].message.startsWith ("This block's Bypass parameter is currently controlled by a modifier."));
    EXPECT_EQ (count (TREV_SET_BYPASS) + count (TREV_SET_BYPASS_IN_SCENE), 0);

    // Without the modifier the click goes out.
    unit.frontPanelAttachModifier (amp, bypassParamOfBlock (amp), 0);
    // The reply count must have passed the first one, so the 0 comes from a later answer and not
    // from the state before any reply.
    ASSERT_TRUE (tickUntil ([&] { return row->getQueries (0).modifier.value == 0 && row->getQueries (0).modifier.replies > 1; }));
    row->toggleBypass (0);
    ASSERT_TRUE (tickUntil ([&] { return count (TREV_SET_BYPASS_IN_SCENE, amp) == 1; }));
    // The log shows the command as soon as the unit has it, and the scene's state may follow a
    // little later. The state is read at once, and ticks are spent if it is not there yet.
    EXPECT_TRUE (unit.isBypassedInScene (amp, 4) || tickUntil ([&] { return unit.isBypassedInScene (amp, 4); }));
}

TEST_F (SceneManagerSim, AControllersColumnAsksNoModifierAndItsBypassClickSendsNothing)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    pickBlock (1, controllers);
    ASSERT_EQ (panel()->getColumnBlock (1), controllers);
    unit.clearRequestLog();
    // Eight bypass queries are one for each row. The column still asks for the bypass, which gives
    // the waits below something to count, while the modifier query it must not send gets several
    // rounds in which to show up.
    ASSERT_TRUE (tickUntil ([&] { return count (TREV_GET_BYPASS_IN_SCENE, controllers) >= 8; }));
    ASSERT_TRUE (tickUntilPollsPassed (controllers));
    EXPECT_EQ (count (TREV_GET_MODIFIER, controllers), 0);
    auto* row = panel()->getRow (3);
    // The button stays enabled, so it is toggleBypass that drops the click for this block, not a
    // disabled button.
    EXPECT_TRUE (row->getBypassButton (1)->isEnabled());
    row->toggleBypass (1);
    ASSERT_TRUE (tickUntilPollsPassed (controllers));
    EXPECT_EQ (count (TREV_SET_BYPASS, controllers) + count (TREV_SET_BYPASS_IN_SCENE, controllers), 0);
}

TEST_F (SceneManagerSim, AReplyForABlockThatTwoColumnsShowUpdatesBoth)
{
    // Scene index 6 alone gets these values. Channel 2 is the third one, shown as C, so neither
    // value can be mistaken for a default, and row 5 serves as the comparison at the end.
    unit.frontPanelSetSceneBypass (amp, 6, true);
    unit.frontPanelSetSceneChannel (amp, 6, 2);
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    pickBlock (1, amp);
    ASSERT_EQ (panel()->getColumnBlock (1), amp);
    ASSERT_TRUE (channelsKnown());
    auto* row = panel()->getRow (6);
    // The channel and the bypass are asked apart: both replies are waited for.
    ASSERT_TRUE (tickUntil ([&]
    {
        for (int c : { 0, 1 })
            if (row->getQueries (c).channel.replies == 0 || row->getQueries (c).bypass.replies == 0)
                return false;
        return true;
    }));
    for (int c : { 0, 1 })
    {
        EXPECT_TRUE (row->getBypassButton (c)->getToggleState()) << c;
        EXPECT_EQ (row->getChannelDropDown (c)->getShownItemValue(), 2) << c;
        EXPECT_EQ (row->getChannelDropDown (c)->getValueLabel()->getText(), "C") << c;
    }
    EXPECT_FALSE (panel()->getRow (5)->getBypassButton (0)->getToggleState());
}

//==============================================================================
// The scene menu.

TEST_F (SceneManagerSim, TheSceneMenuDisablesTheOwnSceneAndCopyToEndAtTheLastScene)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    // First, middle and last scene. Copying to the end means the scenes after the row's own, and
    // row 7 has none. The answer is still 0, so the menus are dismissed and nothing is copied.
    const struct { int row; bool toEnd; } cases[] = { { 0, true }, { 3, true }, { 7, false } };
    for (const auto& c : cases)
    {
        panel()->getRow (c.row)->showSceneMenu();
        ASSERT_NE (lastMenu, nullptr);
        for (int k = 0; k < 8; ++k)
        {
            // The item for scene k has the id copyToScene + k, and the swap items are numbered in
            // the same way, so row 3 must find both its ids with offset 3 disabled.
            EXPECT_EQ (enabled (SceneControl::copyToScene + k), k != c.row) << c.row << " copy " << k;
            EXPECT_EQ (enabled (SceneControl::swapWithScene + k), k != c.row) << c.row << " swap " << k;
        }
        EXPECT_TRUE (enabled (SceneControl::copyToAll));
        EXPECT_EQ (enabled (SceneControl::copyToEnd), c.toEnd) << c.row;
    }
    EXPECT_EQ (submenuNames(), (std::vector<juce::String> { "Copy", "Swap", "All Blocks" }));
}

TEST_F (SceneManagerSim, Firmware199HasNoSwapSubMenu)
{
    unit.setFirmware (1, 99);
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    panel()->getRow (2)->showSceneMenu();
    EXPECT_EQ (submenuNames(), (std::vector<juce::String> { "Copy", "All Blocks" }));
    // Tests for absence, because enabled would be false for a greyed item too. Offset 1 is not the
    // row's own scene, which would be disabled anyway.
    EXPECT_FALSE (present (SceneControl::swapWithScene + 1));
}

TEST_F (SceneManagerSim, CopyMasksReachTheUnitAsTheirTargetScenes)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    // Bit n of a mask stands for scene index n: from row 5 the scenes left are 6 and 7, so 0x40 +
    // 0x80 = 0xC0. The unit gets one command for each target, which is why the targets are
    // gathered in a set.
    const struct { int row; int id; std::set<int> targets; } cases[] = {
        { 5, SceneControl::copyToEnd, { 6, 7 } },                  // mask 0xC0
        { 2, SceneControl::copyToAll, { 0, 1, 2, 3, 4, 5, 6, 7 } }, // mask 0xFF
        { 0, SceneControl::copyToScene + 1, { 1 } },
    };
    for (const auto& c : cases)
    {
        unit.clearRequestLog();
        menuAnswer = c.id;
        panel()->getRow (c.row)->showSceneMenu();
        // The answer has done its work once the menu call returns; back at 0, a menu opened later
        // would be dismissed.
        menuAnswer = 0;
        // An inactive operation alone could mean that the copy has not begun, so at least one
        // command must also have been seen. The ticks after it let a late command reach the log.
        ASSERT_TRUE (tickUntil ([&] { return ! manager->opCopyScene.isActive() && count (TREV_COPY_SCENE) > 0; }));
        tick (5);
        std::set<int> targets;
        for (const auto& e : commandsOf (TREV_COPY_SCENE))
        {
            ASSERT_GE (e.payloadLength, 2);
            const auto* p = static_cast<const juce::uint8*> (e.payload.getData());
            // The second payload byte is the source scene and the first the target.
            EXPECT_EQ ((int) p[1], c.row);
            targets.insert ((int) p[0]);
        }
        // Whether a scene is also copied onto itself makes no difference to the result, so the
        // row's own scene is taken out of both sets before they are compared.
        targets.erase (c.row);
        auto expected = c.targets;
        expected.erase (c.row);
        EXPECT_EQ (targets, expected) << c.row << " " << c.id;
    }
}

TEST_F (SceneManagerSim, CopyToScene2GivesScene2TheChannelsAndBypassStatesOfScene1)
{
    // Scene 1 gets values that the other scenes do not have: channel 3 for the amp, channel 2 and
    // a bypass for the delay. The amp is left engaged, so the last check can see a bypass that
    // went to the wrong block.
    unit.frontPanelSetSceneChannel (amp, 0, 3);
    unit.frontPanelSetSceneBypass (delay, 0, true);
    unit.frontPanelSetSceneChannel (delay, 0, 2);
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    menuAnswer = SceneControl::copyToScene + 1;
    panel()->getRow (0)->showSceneMenu();
    // Scene 2 has index 1. When the amp's channel has arrived the other values are read without a
    // further wait, so the test relies on the unit taking over a scene in one piece.
    ASSERT_TRUE (tickUntil ([&] { return unit.getSceneChannel (amp, 1) == 3; }));
    EXPECT_EQ (unit.getSceneChannel (delay, 1), 2);
    EXPECT_TRUE (unit.isBypassedInScene (delay, 1));
    EXPECT_FALSE (unit.isBypassedInScene (amp, 1));
}

TEST_F (SceneManagerSim, TheSceneArrowIsDisabledWhileACopyRunsAndEnabledByTheNextEvent)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    auto* arrow = panel()->getRow (1)->getSceneArrow();
    ASSERT_NE (arrow, nullptr);
    EXPECT_TRUE (arrow->isEnabled());

    menuAnswer = SceneControl::copyToScene + 4;
    panel()->getRow (1)->showSceneMenu();
    menuAnswer = 0;
    // After a tick that delivered its event, the rows have seen it.
    struct Seen { int event; bool on; };
    std::vector<Seen> seenList;
    const bool ended = tickUntil ([&] {
        // While an event is pending the rows have not been told of it, and the arrow would still
        // show the state for the one before. Such ticks are left out of the list.
        if (! manager->isEventPending())
            seenList.push_back ({ manager->getEvent(), arrow->isEnabled() });
        // The event after copyEvent marks the end of the copy. The emptiness test comes first
        // because back() must not be called on an empty vector.
        return ! seenList.empty() && seenList.back().event == SceneControl::copyEvent + 1;
    });
    ASSERT_TRUE (ended);
    std::vector<std::pair<int, bool>> seen;
    for (const auto& e : seenList)
        seen.emplace_back (e.event, e.on);
    // Without this flag the loop would also pass if no tick had caught the copy running, and then
    // it would have proved nothing about the disabled arrow.
    bool disabledDuringCopy = false;
    for (const auto& [event, on] : seen)
    {
        EXPECT_EQ (on, event != SceneControl::copyEvent) << event;
        disabledDuringCopy = disabledDuringCopy || event == SceneControl::copyEvent;
    }
    EXPECT_TRUE (disabledDuringCopy);
    EXPECT_TRUE (arrow->isEnabled());
}

//==============================================================================
// All Blocks.

TEST_F (SceneManagerSim, AllBlocksChannelCSkipsTwoChannelBlocksAndBypassSkipsBlocksWhoseStateEndsNonZero)
{
    unit.setBlockStateLastWord (delay, 1);
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    // The menu leaves blocks out according to their states: the ring modulator by its number of
    // channels, the delay by its last field. Both states must have reached the manager before the
    // menu is used, and the delay's must already hold the 1 at offset 76.
    ASSERT_TRUE (tickUntil ([&] {
        BlockState s;
        return manager->getBlockState (ringMod, s) && manager->getBlockState (delay, s) && s.readInt32 (76) == 1;
    }));
    unit.clearRequestLog();
    // The offset counts channels from 0, so + 2 is channel C, which the ring modulator with its
    // two channels does not have.
    menuAnswer = SceneControl::allChannel + 2;
    panel()->getRow (4)->showSceneMenu();
    // Until both writes are in, however late a loaded machine lets them go
    // out; then until the rows' polls show nothing more could follow.
    EXPECT_TRUE (tickUntil ([&] { return count (TREV_SET_CHANNEL_IN_SCENE, amp) >= 1 && count (TREV_SET_CHANNEL_IN_SCENE, delay) >= 1; }));
    ASSERT_TRUE (tickUntilPollsPassed (amp));
    EXPECT_EQ (count (TREV_SET_CHANNEL_IN_SCENE, amp), 1);
    EXPECT_EQ (count (TREV_SET_CHANNEL_IN_SCENE, delay), 1);
    EXPECT_EQ (count (TREV_SET_CHANNEL_IN_SCENE, ringMod), 0) << "Ring Modulator 1 has two channels";
    // Looks at the writes for the other blocks too, such as the cab and the drive: the unit must
    // have accepted each one, and each must carry the same channel.
    for (const auto& e : commandsOf (TREV_SET_CHANNEL_IN_SCENE))
    {
        EXPECT_FALSE (e.refused) << e.describe();
        EXPECT_EQ ((int) e.value, 2);
    }
    EXPECT_EQ (unit.getSceneChannel (amp, 4), 2);

    unit.clearRequestLog();
    menuAnswer = SceneControl::allBypass;
    panel()->getRow (4)->showSceneMenu();
    // Waits for the write that must come, then for further polls, so that a write for the delay
    // would have had time to arrive before it is counted as missing.
    EXPECT_TRUE (tickUntil ([&] { return count (TREV_SET_BYPASS_IN_SCENE, amp) >= 1; }));
    ASSERT_TRUE (tickUntilPollsPassed (amp));
    EXPECT_EQ (count (TREV_SET_BYPASS_IN_SCENE, amp), 1);
    EXPECT_EQ (count (TREV_SET_BYPASS_IN_SCENE, delay), 0) << "its state's last field is 1";
    EXPECT_TRUE (unit.isBypassedInScene (amp, 4));
    EXPECT_FALSE (unit.isBypassedInScene (delay, 4));
}

//==============================================================================
// The column menu.

TEST_F (SceneManagerSim, AColumnMenuOffersOnlyTheChannelsItsBlockHas)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    pickBlock (3, ringMod);
    ASSERT_TRUE (channelsKnown());
    // One block with four channels and one with two, since the menu is expected to follow the
    // block and not the column. The patterns go up to the fourth channel, so a two-channel block
    // gets neither of them.
    const struct { int column; int block; int channels; } cases[] = { { 0, amp, 4 }, { 3, ringMod, 2 } };
    for (const auto& c : cases)
    {
        ASSERT_EQ (panel()->getColumnBlock (c.column), c.block);
        EXPECT_EQ (panel()->getRow (0)->getChannelDropDown (c.column)->getItemCount(), c.channels);
        panel()->showColumnMenu (c.column);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (enabled (SceneManagerPanel::channelAll + k), k < c.channels) << c.block << " " << k;
        EXPECT_EQ (enabled (SceneManagerPanel::patternAbcd), c.channels == 4);
        EXPECT_EQ (enabled (SceneManagerPanel::patternAabb), c.channels == 4);
    }
    // Even when chosen, a channel the block lacks is not sent.
    unit.clearRequestLog();
    // Calls the action directly, past the menu and its greyed items, so the check on the channel
    // has to be in the action as well. The pattern is dropped whole, although its first four
    // scenes would use channels the block has.
    panel()->performColumnMenuItem (3, SceneManagerPanel::channelAll + 2);
    panel()->performColumnMenuItem (3, SceneManagerPanel::patternAabb);
    ASSERT_TRUE (tickUntilPollsPassed (ringMod));
    EXPECT_EQ (count (TREV_SET_CHANNEL_IN_SCENE) + count (TREV_SET_CHANNEL), 0);
}

TEST_F (SceneManagerSim, ChannelPatternsGiveEachSceneItsChannel)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    ASSERT_TRUE (channelsKnown());
    // For scene index s the first pattern gives s / 2 and the second s % 4, so index 5 gets
    // channel 2 and then channel 1. Each case differs from the one before in some scene, so the
    // wait cannot be met by what an earlier case left.
    const struct { int id; int channels[8]; } cases[] = {
        { SceneManagerPanel::patternAabb, { 0, 0, 1, 1, 2, 2, 3, 3 } },
        { SceneManagerPanel::patternAbcd, { 0, 1, 2, 3, 0, 1, 2, 3 } },
        { SceneManagerPanel::channelAll + 1, { 1, 1, 1, 1, 1, 1, 1, 1 } },
    };
    for (const auto& c : cases)
    {
        menuAnswer = c.id;
        panel()->showColumnMenu (0);
        ASSERT_TRUE (tickUntil ([&] {
            for (int s = 0; s < 8; ++s)
                if (unit.getSceneChannel (amp, s) != c.channels[s])
                    return false;
            return true;
        })) << c.id;
    }
}

TEST_F (SceneManagerSim, BypassInAllScenesIsOnlyForBlocksThatCanBeBypassed)
{
    placeBlocks ({ amp, ID_MIXER1, ID_RTA1, ID_FBSEND1, ID_MIDIBLOCK });
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    const struct { int block; bool bypassable; } cases[] = {
        { amp, true }, { controllers, false }, { ID_MIXER1, false }, { ID_RTA1, false }, { ID_FBSEND1, false }, { ID_MIDIBLOCK, false },
    };
    // Each block is shown in column 0 in turn, with the answer still at 0 so that the menus are
    // read but nothing is sent. Controllers is in the list without having been placed.
    for (const auto& c : cases)
    {
        pickBlock (0, c.block);
        ASSERT_EQ (panel()->getColumnBlock (0), c.block);
        panel()->showColumnMenu (0);
        EXPECT_EQ (enabled (SceneManagerPanel::bypassAll), c.bypassable) << c.block;
        EXPECT_EQ (enabled (SceneManagerPanel::engageAll), c.bypassable) << c.block;
    }
    unit.clearRequestLog();
    pickBlock (0, amp);
    menuAnswer = SceneManagerPanel::bypassAll;
    panel()->showColumnMenu (0);
    // Reads the state of all eight scenes instead of counting commands, because the scene being
    // played may be written with a different command from the others.
    ASSERT_TRUE (tickUntil ([&] {
        for (int s = 0; s < 8; ++s)
            if (! unit.isBypassedInScene (amp, s))
                return false;
        return true;
    }));
}

//==============================================================================
// Names.

TEST_F (SceneManagerSim, ClearAllNamesSendsEightNamesOf32SpacesAndTheNamesFollowTheNextStatus)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    // The label must show a name first, or the empty text expected at the end could be one that
    // was never filled.
    ASSERT_TRUE (tickUntil ([&] { return panel()->getRow (3)->getNameLabel()->getText() == "Scene 4"; }));
    unit.clearRequestLog();
    menuAnswer = 1;
    panel()->showSceneNameMenu();
    ASSERT_TRUE (tickUntil ([&] { return count (TREV_SET_SCENE_NAME) == 8; }));
    // Two status polls later a ninth name would have reached the unit.
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    const auto sent = commandsOf (TREV_SET_SCENE_NAME);
    ASSERT_EQ (sent.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        // The scene's index travels in the parameter field, and the names go out in scene order,
        // so entry i of the log belongs to scene i. The block field stays 0, as a scene name
        // belongs to no block.
        EXPECT_EQ ((int) sent[(size_t) i].parameter, i);
        EXPECT_EQ ((int) sent[(size_t) i].block, 0);
        ASSERT_EQ (sent[(size_t) i].payloadLength, 32);
        const auto* p = static_cast<const juce::uint8*> (sent[(size_t) i].payload.getData());
        EXPECT_TRUE (std::all_of (p, p + 32, [] (juce::uint8 b) { return b == ' '; })) << i;
    }
    // The label is cleared by what the unit reports back. The 32 blanks that were sent come back
    // as an empty name.
    ASSERT_TRUE (tickUntil ([&] { return panel()->getRow (3)->getNameLabel()->getText().isEmpty(); }));
    EXPECT_EQ (unit.getSceneName (3), "");
}

TEST_F (SceneManagerSim, AnEditedNameKeepsItsLeadingBlanksLosesItsTrailingOnesAndStopsAt31Characters)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    auto* label = panel()->getRow (5)->getNameLabel();
    label->showEditor();
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ({}, false);
    // The text goes in at the caret because the length limit applies to inserted text, while
    // setText passes it by. Of 40 characters 31 are kept, one less than the 32 bytes in which a
    // name is sent.
    editor->insertTextAtCaret (juce::String::repeatedString ("x", 40));
    EXPECT_EQ (editor->getText().length(), 31);
    editor->setText ("  lead  ", true);
    // False keeps what was typed and so commits the name; true, used at the end of the test,
    // throws it away.
    label->hideEditor (false);
    ASSERT_TRUE (tickUntil ([&] { return unit.getSceneName (5) == "  lead"; }));
    ASSERT_TRUE (tickUntil ([&] { return label->getText() == "  lead"; }));

    // A name editor that is open is left alone by the poll.
    label->showEditor();
    label->getCurrentTextEditor()->setText ("typing", false);
    unit.frontPanelRenameScene (5, "Front");
    // Two status polls later a closed editor's label shows the new name.
    ASSERT_TRUE (tickUntilStatusPolledTwice());
    // The editor must still exist: a poll that set the label's text would have closed it and lost
    // what was being typed.
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label->getCurrentTextEditor()->getText(), "typing");
    label->hideEditor (true);
}

TEST_F (SceneManagerSim, TheStripsNameMaskingReachesTheEightSceneNames)
{
    ASSERT_TRUE (connectAndInitialise());
    auto* strip = dynamic_cast<ControlUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::controlStrip));
    ASSERT_NE (strip, nullptr);
    // The masking is set on the strip and read from the scene rows, which are reached although the
    // panel has not been shown.
    strip->setNameMasking (true);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (panel()->getRow (i)->getNameLabel()->isCharMaskEnabled()) << i;
    strip->setNameMasking (false);
    EXPECT_FALSE (panel()->getRow (0)->getNameLabel()->isCharMaskEnabled());
}

//==============================================================================
// The queue gate and tracking.

TEST_F (SceneManagerSim, WithTwentyQueuedNamesAndMarksStillUpdateButNoRowAsks)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    ASSERT_TRUE (channelsKnown());
    QvComponentComm::Services s;
    s.midi = &midi;
    filler = std::make_unique<QvComponentComm> (s);
    filler->setModelByte (17);
    // Before every tick the queue is topped up to twice the gate; the unit
    // answers each request in 10 ms, so a tick never drains it below the
    // gate and the status still gets through behind the filler.
    unit.setReplyDelay (10);
    int lowest = 1000;
    const auto heldTick = [&] {
        // The filler takes in its answers first, and then requests are added until 40 are queued,
        // twice the gate of 20.
        filler->serviceRequests();
        while (midi.getQueueLength() < 40)
            filler->requestParameterValue (1, 0);
        lowest = juce::jmin (lowest, midi.getQueueLength());
    };
    // What the rows asked before the queue filled goes out first.
    ASSERT_TRUE (tickUntil ([&] {
        heldTick();
        // Queries the rows queued before the gate closed would still reach the unit later and look
        // as if they had been asked behind it. All eight rows must have none pending before the
        // log is cleared.
        int pending = 0;
        for (int r = 0; r < 8; ++r)
            pending += panel()->getRow (r)->getPendingRequests().size();
        return pending == 0;
    }));
    unit.frontPanelChangeScene (6);
    unit.frontPanelRenameScene (1, "Verse");
    unit.clearRequestLog();
    // Both changes reach the rows with the unit's status, which they do not ask for themselves.
    // This is why the mark and the name can move on while the row queries counted at the end stay
    // at 0.
    const bool updated = tickUntil ([&] {
        heldTick();
        return panel()->getRow (6)->isCurrent() && panel()->getRow (1)->getNameLabel()->getText() == "Verse";
    });
    ASSERT_TRUE (updated);
    EXPECT_GE (lowest, 20);
    EXPECT_TRUE (panel()->getRow (6)->getSceneButton()->getToggleState());
    EXPECT_FALSE (panel()->getRow (0)->isCurrent());
    EXPECT_EQ (count (TREV_GET_CHANNEL_IN_SCENE) + count (TREV_GET_BYPASS_IN_SCENE) + count (TREV_GET_MODIFIER), 0);
}

TEST_F (SceneManagerSim, OnePassQueuesAtMostOneRowsQueriesAboveTheGate)
{
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    ASSERT_TRUE (channelsKnown());
    // Waiting on a slow unit just below the gate: one row's twelve queries
    // may join them in a pass, not eight rows' ninety-six.
    // A few below the gate. The polling thread's own rounds fall due when the
    // clock moves on below and would race the pass for the last places under
    // the gate: they stay paused (a round already under way may add one).
    manager->setStatusPollingEnabled (false);
    manager->setBlockPollingEnabled (false);
    // What the rows and the polling asked before is answered and taken in
    // first, with the clock where it is (a row asks again only for what it
    // has taken the answer of): the queue then holds only the filler.
    ASSERT_TRUE (testsupport::pumpUntil ([&] {
        if (midi.getQueueLength() != 0)
            return false;
        panel()->poll();
        return midi.getQueueLength() == 0;
    }, 20000));
    // The unit now takes 2000 ms to answer, and the clock is moved on by 1000 below, so no filler
    // request is answered during the pass and the queue cannot shrink under it.
    holdQueue (0);
    while (midi.getQueueLength() < 17)
        filler->requestParameterValue (1, 0);
    const auto rowsPending = [&] {
        std::set<const void*> all;
        // Requests are told apart by their address. Comparing the sets from before and after the
        // pass counts the new ones, whatever was pending already.
        for (int r = 0; r < 8; ++r)
            for (const auto& t : panel()->getRow (r)->getPendingRequests())
                all.insert (t.get());
        return all;
    };
    // Every row's round is due; the tick's call of the panel's poll, once.
    clock.advance (1000);
    const auto before = rowsPending();
    panel()->poll();
    int added = 0;
    for (auto* t : rowsPending())
        added += before.count (t) == 0 ? 1 : 0;
    EXPECT_GT (added, 0) << "a row asked";
    // A row has four columns with up to three queries each: channel, bypass and modifier. The
    // first row finds 17 in the queue, below the gate of 20, and may bring it to 29; the next row
    // then finds the gate closed. The gate is thus checked before each row, not once for the pass.
    EXPECT_LE (added, 12);
}

TEST_F (SceneManagerSim, TrackingShowsASelectedBlockInColumnZeroAndIgnoresShuntsAndEmptyCells)
{
    // Selecting the shunt has the effect editor ask for its values, which a
    // shunt has none of: the unit refuses that refresh.
    unit.expectRefusals();
    placeBlocks ({ amp, cab, ID_SHUNT, delay });
    ASSERT_TRUE (connectAndInitialise());
    showScenes();
    auto* grid = dynamic_cast<GridUnitContent*> (window->getMainContent()->getPanel (MainContentComponent::Slot::grid));
    ASSERT_NE (grid, nullptr);
    ASSERT_TRUE (panel()->isTracking());
    ASSERT_EQ (panel()->getColumnBlock (0), amp);
    // The order matters. The delay comes first, so column 0 no longer shows its default when the
    // shunt and the empty cell are selected, and a fall back to the amp would be noticed. The cab
    // at the end shows that tracking still works after both.
    const struct { int column; int expected; } cases[] = {
        { 4, delay },   // the Delay tile
        { 3, delay },   // a shunt leaves it
        { 9, delay },   // an empty cell leaves it
        { 2, cab },
    };
    for (const auto& c : cases)
    {
        grid->selectCellAt (1, c.column);
        tick (2);
        EXPECT_EQ (panel()->getColumnBlock (0), c.expected) << c.column;
    }
    // The rows must follow the column's new block, as they do after a pick in the drop-down.
    EXPECT_EQ (panel()->getRow (2)->getColumn (0).blockId, cab);

    // Off, the column stays.
    panel()->getTrackingButton()->triggerClick();
    // triggerClick posts the click instead of carrying it out at once, so the button's new state
    // has to be waited for before the next selection.
    ASSERT_TRUE (tickUntil ([&] { return ! panel()->isTracking(); }));
    // This cell holds the delay, which did move column 0 earlier in the test, so the cab staying
    // there is due to tracking being off.
    grid->selectCellAt (1, 4);
    tick (3);
    EXPECT_EQ (panel()->getColumnBlock (0), cab);
}
