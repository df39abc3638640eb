// The preset, block, channel, scene and Update All commands end to end: the
// command target with its handlers queues the device manager's operations,
// which run on the real job thread against the simulated unit; every check
// reads the unit's request log or its state.
#include "ThreadSim.h"

#include "app/commands/CommandTables.h"
#include "app/commands/PresetCommandHandlers.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/commands/UpdateAllPresetsPopup.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/PickerWindow.h"
#include "device/link/framing/TrevCommand.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "model/grid/BlockData.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/PickerDriving.h"
#include "support/TempFolder.h"
#include "widgets/TolmFxReadout.h"

#include <gtest/gtest.h>

using statetest::ThreadSim;

namespace
{
/** The main content as the handlers read it: a selected cell, the editor's
    block, a component popups cover, and what the grid was asked. */
struct E2EContext final : CommandContext
{
    // A row of -1 means that no cell is selected. getSelectedCell writes row and column in either
    // case, so its return value is what tells whether they count.
    int row = -1, column = -1, editorBlock = 0;
    bool nameEditorOpen = false;
    juce::Component content;
    std::vector<std::pair<int, int>> panelCommands;
    // Grows over a whole test and is not cleared between steps, so a test that compares it sees
    // each reselection since the fixture was built.
    std::vector<int> reselectedBlocks;

    E2EContext() { content.setSize (800, 600); }
    bool getSelectedCell (int& r, int& c) override
    {
        r = row;
        c = column;
        return row >= 0;
    }
    int getEditorBlockId() override { return editorBlock; }
    bool isPresetNameEditorOpen() override { return nameEditorOpen; }
    juce::Component* getContentComponent() override { return &content; }
    bool performPanelCommand (int id, int argument) override
    {
        panelCommands.emplace_back (id, argument);
        return true;
    }
    void requestReselectBlock (int blockId) override { reselectedBlocks.push_back (blockId); }
    // Grid positions run down columns of four rows: 17 gives row 1, column 4, and 40 gives row 0,
    // column 10. The tests use the same position numbers for the simulated unit's cells, so both
    // must count alike.
    void select (int position)
    {
        row = position % 4;
        column = position / 4;
    }
};

/** A picker that answers at once, as the user would. */
struct PickerStub final : PickerWindow
{
    // Not owned. It is set by showPicker and kept after a hide; answer calls through it, so a list
    // must have been shown first.
    juce::ChangeListener* listener = nullptr;
    std::vector<SLC_ITEM> items;
    int current = -1, event = 0;
    juce::Array<int> selected;
    bool showing = false, pinned = false, manage = false, saveButtons = false;
    bool sortAtoZ = false, kpBanks = false;

    // Takes the listener and items over without telling the previous listener, and leaves the pin
    // and the toggles as they were. The banks and the remaining arguments are dropped.
    void showPicker (juce::ChangeListener* l, const std::vector<SLC_ITEM>& i, const std::vector<PickerBank>&, int value,
                     bool, const juce::String&) override
    {
        listener = l;
        items = i;
        current = value;
        showing = true;
    }
    // Hiding drops the pin as well, so a test that wants a pinned list sets the flag after opening
    // it, once for each list.
    void hidePicker() override { showing = false; pinned = false; }
    bool isPickerShowing() const override { return showing; }
    // The listener outlives a hide, so the showing flag has to be tested along with it.
    bool isShowingFor (const juce::ChangeListener* l) const override { return showing && listener == l; }
    // The two halves of an answer come back separately: the picked ids through the reference, the
    // event code as the return value.
    int getPickedValues (juce::Array<int>& s) const override
    {
        s = selected;
        return event;
    }
    bool isPinned() const override { return pinned; }
    void setPinned (bool p) override { pinned = p; }
    void setListTitle (const juce::String&) override {}
    void setAutoColumnWidths (bool) override {}
    void setManageButtonVisible (bool shown) override { manage = shown; }
    void setSaveCancelVisible (bool shown) override { saveButtons = shown; }
    // Only the second flag, the state of the toggle, is kept; whether the button itself is offered
    // is ignored. setKpBankButton does the same.
    void setSortAlphaButton (bool, bool on) override { sortAtoZ = on; }
    void setKpBankButton (bool, bool on) override { kpBanks = on; }
    bool isSortAlphaOn() const override { return sortAtoZ; }
    bool isKpBanksOn() const override { return kpBanks; }
    void setRefreshButtonVisible (bool) override {}
    void setButtonsEnabled (bool) override {}
    void setColourAssignment (bool, int) override {}
    void setPickerSetup (const PickerSetup&) override {}
    bool triggerRefresh() override { return showing; }
    void applySearchText() override {}

    /** The user's answer: the event and the picked item's id. */
    void answer (int code, int id = -1)
    {
        // Event and selection are stored before the callback, because the listener reads them back
        // through getPickedValues while it runs.
        event = code;
        selected.clearQuick();
        // Zero is a real id, the first preset, so only negative values mean that nothing was
        // picked, as when the list is dismissed.
        if (id >= 0)
            selected.add (id);
        // The listener runs inside this call, so a test can check what it did directly after
        // answer returns.
        listener->changeListenerCallback (this);
    }
};

// Builds the whole chain for each test: simulated unit and manager, job handover, command target
// and preset handlers. The handover refers to the manager inside sim, so it is declared after it,
// and target and handlers come last since they point to nearly everything above. Alerts, request
// log and clipboards start fresh with each test but build up within it, which is why many tests
// clear them between steps.
struct PresetCommandsE2E : ::testing::Test
{
    ThreadSim sim;
    DeviceJobHandover handover { sim.manager };
    E2EContext context;
    PickerStub picker;
    testsupport::TempFolder temp;
    TQ5BlockLibraryManager library;
    TQ5GlobalConfiguration settings;   // never loaded or saved here
    std::unique_ptr<TrevCommandTarget> target;
    std::unique_ptr<PresetCommandHandlers> handlers;

    void SetUp() override
    {
        // Installed before connecting, so that jobs started by the connection already pass through
        // the handover. One lambda hands an operation's data to the jobs, the other takes a job's
        // result back into the operation.
        sim.threads.setJobHandover ([this] (VyxStepCode s, const PresetStateMachine& op, DeviceJobs& j) { handover.give (s, op, j); },
                                    [this] (VyxStepCode s, PresetStateMachine& op, DeviceJobs& j, const DeviceJobResult& r)
                                    { handover.take (s, op, j, r); });
        // A failure here ends SetUp before the target exists, yet TearDown still runs, which is
        // the reason for its null check.
        ASSERT_TRUE (sim.connect());
        // The library lives in the temporary folder, so items added by a test do not end up in a
        // user's own library.
        library.configureForStartup ({ temp.folder.getChildFile ("Library") });
        TrevCommandTarget::Services services;
        services.deviceManager = &sim.manager;
        services.blockLibrary = &library;
        services.settings = &settings;
        target = std::make_unique<TrevCommandTarget> (services);
        target->setContent (&context);
        target->setJobHandover (&handover);
        // The handlers need the target by reference, and the target then gets a pointer back to
        // them, so the target has to be built first and linked last.
        handlers = std::make_unique<PresetCommandHandlers> (*target, &picker);
        target->setHandlers (handlers.get());
        // The grid and its block states as the polling loop publishes them.
        ASSERT_TRUE (waitForStatus ([this] (const DeviceStatus& s)
        {
            BlockState amp;
            // A filled cell is not enough: the block state read for position 8 must also carry the
            // id that the grid shows there. Otherwise a test could begin with the grid known and
            // the amp's state still missing.
            return s.getGridBlock (8) != 0 && sim.manager.getBlockStateAt (8, amp) && (int) amp.getBlockId() == s.getGridBlock (8);
        }));
    }

    // The target's pointer to the handlers is cleared first, then the handlers go before the
    // target they refer to. Turning this round would leave one of them with a dangling link.
    void TearDown() override
    {
        if (target != nullptr)
            target->setHandlers (nullptr);
        handlers.reset();
        target.reset();
    }

    // Ticks until a status has been read and the condition holds for it. While the manager has no
    // status the condition is not called at all, so it may assume a filled one. Returns
    // tickUntil's result, false when the condition was not met.
    bool waitForStatus (const std::function<bool (const DeviceStatus&)>& holds)
    {
        return sim.tickUntil ([this, &holds]
        {
            DeviceStatus status;
            return sim.manager.getStatus (status) && holds (status);
        });
    }
    // Idle alone would not do, since a cut deletes its block only after its copy has finished. The
    // pending flag keeps the moment between the two from passing for the end.
    bool settle() { return sim.tickUntil ([this] { return sim.idle() && ! handlers->isCutPending(); }); }

    // Returns copies in log order, so the result stays usable after the log is cleared. Entries
    // that are not commands are skipped before their command number is looked at.
    std::vector<sim::SimRequestLogEntry> commands (juce::uint32 command) const
    {
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : sim.unit.getRequestLog())
            if (e.isCommand && e.command == command)
                out.push_back (e);
        return out;
    }
    int count (juce::uint32 command) const { return (int) commands (command).size(); }

    /** Places further instances of the block's type until none is left unplaced, from the position on. */
    void placeEveryInstanceOf (int blockId, int position)
    {
        // Each round asks the manager for a free instance of the type, which it writes into id,
        // and puts it in the next cell. The loop ends when none is free. Positions simply run on
        // from the start, with no look at what a cell holds.
        for (int id = 0; sim.manager.findUnplacedEffectId (effectTypeOfBlock (blockId), id); ++position)
        {
            sim.unit.frontPanelSetGridCell (position, (juce::uint16) id, 0);
            // The manager picks free instances by what it knows of the grid, so the new cell must
            // show up in its status first; otherwise the next round could be given the same id
            // again.
            ASSERT_TRUE (waitForStatus ([position, id] (const DeviceStatus& s) { return s.getGridBlock (position) == id; }));
        }
    }
    // A channel of -1 stands for a link of the whole block; 0 and up name one channel. Links whose
    // valid field is 0 do not count.
    bool linked (int blockId, int channel, int item) const
    {
        for (const auto& l : library.getLinks())
            if (l.blockId == blockId && l.channel == channel && l.itemNumber == item && l.valid != 0)
                return true;
        return false;
    }

    /** Identity as read, with another firmware. */
    void setFirmware (int major, int minor)
    {
        // Everything but the version is read back and adopted unchanged, so only the firmware
        // checks see a difference. The simulated unit itself is not told.
        DeviceInfo info;
        SystemInfo system;
        sim.manager.getDeviceInfo (info);
        sim.manager.getSysInfo (system);
        // The minor number counts hundredths: version 1.07 is passed as 1 and 7, version 9.99 as 9
        // and 99, version 10.00 as 10 and 0.
        info.firmwareMajor = (juce::uint32) major;
        info.firmwareMinor = (juce::uint32) minor;
        sim.manager.adoptIdentity (info, system);
    }
};
} // namespace

// With 512 presets counted from 0, one step back from 0 has to give 511 and one step on from there
// 0 again.
TEST_F (PresetCommandsE2E, NextAndPreviousPresetWrapAtTheEnds)
{
    sim.unit.frontPanelChangePreset (0);
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getPresetNumber() == 0; }));
    target->invoke (1124);
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.getCurrentPreset() == 511; }));
    // The unit changes before the manager's polled status follows, so both are awaited before the
    // next step is asked for.
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getPresetNumber() == 511; }));
    target->invoke (1123);
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.getCurrentPreset() == 0; }));
    const auto changes = commands (TREV_CHANGE_PRESET);
    // The log is not cleared in this test, so only the last two changes are compared and earlier
    // ones are allowed.
    ASSERT_GE (changes.size(), 2u);
    EXPECT_EQ (changes[changes.size() - 2].value, 511u);
    EXPECT_EQ (changes.back().value, 0u);
}

TEST_F (PresetCommandsE2E, SaveACopyNamesTheLocationAndSavesOnlyWhenConfirmed)
{
    struct Case
    {
        int location;
        int answer;   // 0 Yes, 1 No
        const char* expected;
    };
    // Locations count from 0 but the simulated names from 1, so location 5 holds "Sim Preset 6".
    // The number is padded to three digits. Each case has a location of its own, because a
    // confirmed save replaces what was stored there.
    const Case cases[] = {
        { 5, 0, "Are you sure you want to replace preset (005) \"Sim Preset 6\" with \"Sim Preset 1\"?" },
        { 300, 0, "Are you sure you want to replace preset (300) \"<EMPTY>\" with \"Sim Preset 1\"?" },
        { 7, 1, "Are you sure you want to replace preset (007) \"Sim Preset 8\" with \"Sim Preset 1\"?" },
    };
    sim.unit.frontPanelChangePreset (0);
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getPresetNumber() == 0; }));
    // The question quotes names for both places, so the full list must be in the cache before the
    // first case.
    ASSERT_EQ (sim.manager.getCachedPresetNames().size(), 512);

    for (const auto& c : cases)
    {
        sim.alerts.clear();
        sim.unit.clearRequestLog();
        // Queued ahead of the call, because confirmSaveCopy asks and evaluates the answer before
        // it returns. The number is the button's index, so 0 is Yes.
        sim.alerts.queueAnswer (c.answer);
        EXPECT_EQ (handlers->confirmSaveCopy (c.location), c.answer == 0);
        // The save runs on the job thread. Settling gives the wanted save time to arrive, and
        // after a No it gives an unwanted one time to show up.
        ASSERT_TRUE (settle());
        const auto shown = sim.alerts.shown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].title, "Confirm Save To");
        EXPECT_EQ (shown[0].message, c.expected);
        EXPECT_EQ (shown[0].buttons, juce::StringArray ("Yes", "No"));
        const auto saves = commands (TREV_SAVE_PRESET);
        ASSERT_EQ (saves.size(), c.answer == 0 ? 1u : 0u) << c.location;
        if (! saves.empty())
        {
            EXPECT_EQ ((int) saves[0].value, c.location);
        }
    }
}

TEST_F (PresetCommandsE2E, AnEmptyLocationIsUnnamedAndAPinnedPickerClosesAfterTheSave)
{
    sim.unit.frontPanelRenamePreset ("   ");
    // The rename marks the preset as edited, and that flag in the status is the sign that the
    // manager has noticed it.
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.isEdited(); }));
    // Only the manager's cached name is blanked; the preset stored in the unit at 9 stays as it
    // was.
    sim.manager.setCachedPresetName (9, "  ");
    // The names are complete, so the picker opens at once.
    target->invoke (1119);
    ASSERT_TRUE (settle());
    ASSERT_TRUE (picker.showing);
    EXPECT_FALSE (picker.manage);
    ASSERT_EQ (picker.items.size(), 512u);
    EXPECT_EQ (picker.items[0].text, "  000  ");
    EXPECT_TRUE (picker.items[0].textColourOverride);   // the edited current preset
    EXPECT_EQ (picker.items[0].overrideTextColour, juce::Colour (0xffff0000));
    // Three colour cases are told apart: red for the edited current preset, grey for an empty
    // location, and no override for an ordinary one such as 5.
    EXPECT_EQ (picker.items[300].overrideTextColour, juce::Colour (0xff666666));   // <EMPTY>
    EXPECT_FALSE (picker.items[5].textColourOverride);

    sim.alerts.clear();
    sim.unit.clearRequestLog();
    picker.pinned = true;
    picker.answer (PickerWindow::chosen, 9);
    ASSERT_TRUE (settle());
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].message,
               "Are you sure you want to replace preset (009) \"[unnamed]\" with \"[unnamed]\"?");
    EXPECT_EQ (count (TREV_SAVE_PRESET), 1);
    EXPECT_FALSE (picker.showing);
    // The values seen in these tests are 0 with no preset list open, 1 for the list of command
    // 1117, 3 for the save list of 1119, and 4 while that save list still waits for its names.
    EXPECT_EQ (target->pickerPurpose, 0);

    // A pinned picker stays open after a change of preset.
    target->invoke (1117);
    // Closing the save list dropped its pin, so this list has to be pinned anew.
    picker.pinned = true;
    picker.answer (PickerWindow::chosen, 3);
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.getCurrentPreset() == 3; }));
    EXPECT_TRUE (picker.showing);
    EXPECT_EQ (target->pickerPurpose, 1);
}

TEST_F (PresetCommandsE2E, SaveWithoutAValidStatusRefusesAndSendsNoStore)
{
    // Right after the unit went away and came back the status is not read yet.
    sim.manager.clearPolledState();
    DeviceStatus status;
    ASSERT_FALSE (sim.manager.getStatus (status));
    sim.unit.clearRequestLog();
    target->invoke (1118);
    // The refusal is checked only after all queued work has run, since a save sent late would
    // otherwise be missed.
    ASSERT_TRUE (settle());
    EXPECT_EQ (count (TREV_SAVE_PRESET), 0);
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].title, "Save Preset");

    // With the status read again the current preset is saved where it is,
    // but not while its name is being typed.
    sim.unit.frontPanelChangePreset (4);
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getPresetNumber() == 4; }));
    context.nameEditorOpen = true;
    target->invoke (1118);
    ASSERT_TRUE (settle());
    EXPECT_EQ (count (TREV_SAVE_PRESET), 0);
    context.nameEditorOpen = false;
    target->invoke (1118);
    ASSERT_TRUE (settle());
    const auto saves = commands (TREV_SAVE_PRESET);
    // The log has been running since before the first refusal, so a single entry shows that
    // neither of the two refused attempts sent anything.
    ASSERT_EQ (saves.size(), 1u);
    EXPECT_EQ (saves[0].value, 4u);
}

// A cut that deleted after just any finished copy would remove the delay while the clipboard held
// the reverb, and the delay would be lost. The test therefore puts a foreign copy in the way
// first, then lets the cut run alone and compares the order of its requests.
TEST_F (PresetCommandsE2E, CutDeletesOnlyAfterItsOwnCopyIsDone)
{
    constexpr int delayPosition = 16, reverbPosition = 20;
    ASSERT_EQ (sim.unit.getGridCell (delayPosition).blockId, ID_DELAY1);

    // A copy of another block is still queued: the cut is refused and nothing goes.
    ASSERT_TRUE (sim.manager.queueBlockCopy (ID_REVERB1));
    // No tick runs between queueing the reverb's copy and the cut, so the copy is still waiting
    // when the cut is asked for.
    context.select (delayPosition);
    target->invoke (1200);
    ASSERT_TRUE (settle());
    EXPECT_EQ (count (TREV_DELETE_BLOCK), 0);
    EXPECT_EQ (sim.unit.getGridCell (delayPosition).blockId, ID_DELAY1);
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_TRUE (sim.alerts.shown()[0].message.startsWith ("Unable to complete Cut."));
    // The refused cut does not disturb the earlier copy: it completes, and the clipboard holds the
    // reverb.
    ASSERT_TRUE (handover.blockClipboard.has_value());
    EXPECT_EQ ((int) handover.blockClipboard->getEffectType(), effectTypeOfBlock (ID_REVERB1));

    // On its own the cut copies, then deletes, in that order.
    sim.unit.clearRequestLog();
    target->invoke (1200);
    // The flag is up as soon as invoke returns, before any job has run, so settle cannot end too
    // early.
    EXPECT_TRUE (handlers->isCutPending());
    ASSERT_TRUE (settle());
    EXPECT_EQ ((int) handover.blockClipboard->getEffectType(), effectTypeOfBlock (ID_DELAY1));
    EXPECT_EQ (sim.unit.getGridCell (delayPosition).blockId, 0);
    EXPECT_EQ (sim.unit.getGridCell (reverbPosition).blockId, ID_REVERB1);
    const auto log = sim.unit.getRequestLog();
    const auto firstDelete = std::find_if (log.begin(), log.end(), [] (const auto& e) { return e.isCommand && e.command == TREV_DELETE_BLOCK; });
    // The copy's reads: the block's dump and its parameter reads. The block
    // polling reads block states on its own timer, before or after the cut.
    const auto lastDump = std::find_if (log.rbegin(), log.rend(), [] (const auto& e) {
        // For commands, those addressed to the delay count, except the read that polling also
        // sends; for other requests, the block dump's opcode decides.
        return e.isCommand ? e.block == ID_DELAY1 && e.command != TREV_GET_BLOCK_DATA : e.opcode == OP_REQUEST_BLOCK;
    });
    // Both searches must have found something, or the distances compared below would mean nothing.
    ASSERT_NE (firstDelete, log.end());
    ASSERT_NE (lastDump, log.rend());
    juce::StringArray sent;
    for (const auto& e : log)
        sent.add (e.describe());
    // The base of a reverse iterator lies one past its element, hence the 1 taken off. If the last
    // read is at index 4, base is at 5 and 5 - 1 gives 4, which must be less than the index of the
    // first delete.
    EXPECT_LT (std::distance (log.begin(), lastDump.base()) - 1, std::distance (log.begin(), firstDelete))
        << sent.joinIntoString ("\n");
}

// One copied delay is pasted three times, and the target cell and the free instances decide the
// outcome: overwrite, new instance or refusal.
TEST_F (PresetCommandsE2E, PasteOverwritesOrPlacesANewInstanceAndSaysWhyNot)
{
    constexpr int delayPosition = 16, emptyPosition = 17;
    context.select (delayPosition);
    target->invoke (1201);
    ASSERT_TRUE (settle());
    ASSERT_TRUE (handover.blockClipboard.has_value());

    // Onto the delay itself: overwritten and selected again.
    sim.unit.clearRequestLog();
    target->invoke (1202);
    ASSERT_TRUE (settle());
    // The list holds exactly one entry, so the copy before it asked for no reselection.
    EXPECT_EQ (context.reselectedBlocks, std::vector<int> ({ ID_DELAY1 }));
    EXPECT_GE (sim.countEvents (DME_BLOCK_PASTE_FINISHED), 1);
    EXPECT_TRUE (sim.alerts.shown().empty());

    // Onto an empty cell: a second delay goes there.
    context.select (emptyPosition);
    target->invoke (1202);
    ASSERT_TRUE (settle());
    // The first delay is still at 16, so the paste has to take the next instance of the type
    // instead of a duplicate id.
    EXPECT_EQ (sim.unit.getGridCell (emptyPosition).blockId, ID_DELAY1 + 1);
    EXPECT_TRUE (sim.alerts.shown().empty());

    // Every delay placed: refused with its text, the preset unchanged.
    placeEveryInstanceOf (ID_DELAY1, 18);
    context.select (40);
    sim.unit.clearRequestLog();
    target->invoke (1202);
    ASSERT_TRUE (settle());
    // Two command numbers are added up, so a sum of zero rules out both at once.
    EXPECT_EQ (count (51) + count (50), 0);
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].title, "Block Paste");
    // Start and end of the text are compared separately, which leaves the wording for the block
    // type in the middle open.
    EXPECT_TRUE (sim.alerts.shown()[0].message.startsWith ("Unable to complete Block Paste.\nAll available "));
    EXPECT_TRUE (sim.alerts.shown()[0].message.endsWith (" blocks are in use."));
}

TEST_F (PresetCommandsE2E, BypassChannelAndResetSendWhatTheBlockAllows)
{
    constexpr int ampPosition = 8;
    // The id is read from the unit's grid, so the test does not depend on which amp the simulated
    // preset has there.
    const int amp = sim.unit.getGridCell (ampPosition).blockId;
    context.select (ampPosition);

    // The toggle (value 2) is the unit's change-bypass command for the block.
    sim.unit.clearRequestLog();
    target->invoke (1206);
    // The operation's fields are read before settling, since invoke fills them at once and the job
    // runs later.
    EXPECT_EQ (sim.manager.opBypassBlock.value, 2);
    EXPECT_EQ ((int) sim.manager.opBypassBlock.effectId, amp);
    ASSERT_TRUE (settle());
    const auto toggles = commands (TREV_CHANGE_BYPASS);
    ASSERT_EQ (toggles.size(), 1u);
    EXPECT_EQ ((int) toggles[0].block, amp);
    // The toggle leaves the new state to the unit. Sending a set as well could work from an
    // outdated state or flip the block twice.
    EXPECT_EQ (count (TREV_SET_BYPASS), 0);

    // Bypass (1) and Engage (0) set the block in each of the eight scenes.
    for (int value : { 1, 0 })
    {
        sim.unit.clearRequestLog();
        target->invoke (value == 1 ? 1214 : 1215);
        // The value sits above the low 16 bits and the block id within them: for Bypass the
        // argument is 0x10000 plus the id, for Engage it is the id alone.
        EXPECT_EQ (sim.manager.opBypassAllScenes.arg, (value << 16) | amp);
        ASSERT_TRUE (settle());
        const auto sets = commands (TREV_SET_BYPASS);
        EXPECT_EQ (sets.size(), 8u) << value;
        for (const auto& e : sets)
        {
            EXPECT_EQ ((int) e.block, amp);
            EXPECT_EQ ((int) e.value, value);
        }
        EXPECT_EQ (count (TREV_CHANGE_BYPASS), 0);
    }

    // A shunt and an empty cell are never touched.
    for (int position : { 24, 41 })
    {
        context.select (position);
        sim.unit.clearRequestLog();
        for (int id : { 1206, 1214, 2408, 2490 })
            target->invoke (id);
        ASSERT_TRUE (settle());
        // All five counts are added, so that a command sent by a different route than expected is
        // caught too.
        EXPECT_EQ (count (TREV_CHANGE_BYPASS) + count (TREV_SET_BYPASS) + count (TREV_SET_CHANNEL) + count (TREV_SET_BYPASS_IN_SCENE)
                       + count (TREV_SET_CHANNEL_IN_SCENE),
                   0)
            << position;
    }

    context.select (ampPosition);
    sim.unit.clearRequestLog();
    target->invoke (2409);   // Channel B
    ASSERT_TRUE (settle());
    ASSERT_EQ (count (TREV_SET_CHANNEL), 1);
    EXPECT_EQ ((int) commands (TREV_SET_CHANNEL)[0].block, amp);

    // Reset has no firmware gate; the soft reset needs 10.00.
    setFirmware (9, 99);
    sim.unit.clearRequestLog();
    target->invoke (1208);
    target->invoke (2550);
    ASSERT_TRUE (settle());
    // Waiting for the plain reset also gives the soft one, asked for after it, its chance to
    // appear before its count is checked.
    ASSERT_TRUE (sim.tickUntil ([this] { return count (TREV_RESET_BLOCK) > 0; }));
    EXPECT_EQ (count (TREV_RESET_BLOCK), 1);
    EXPECT_EQ (count (TREV_BLOCK_HOOK_PENDING), 0);
    setFirmware (10, 0);
    target->invoke (2550);
    ASSERT_TRUE (sim.tickUntil ([this] { return count (TREV_BLOCK_HOOK_PENDING) > 0; }));
    const auto soft = commands (TREV_BLOCK_HOOK_PENDING);
    ASSERT_EQ (soft.size(), 1u);
    EXPECT_EQ ((int) soft[0].block, amp);
    EXPECT_EQ (soft[0].parameter, 16301u);
}

TEST_F (PresetCommandsE2E, SceneCopyToTheEndAndSwapByFirmware)
{
    sim.unit.frontPanelChangeScene (2);   // Scene 3
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getCurrentScene() == 2; }));
    sim.unit.clearRequestLog();
    target->invoke (2489);
    // The upper part is a bit for each target scene: 0xF8 has bits 3 to 7 set, which is Scene 4 to
    // Scene 8 counted from 1. The lower part is the source, index 2.
    EXPECT_EQ (sim.manager.opCopyScene.arg, (0xF8 << 16) | 2);
    ASSERT_TRUE (settle());
    std::vector<int> targets;
    for (const auto& e : commands (TREV_COPY_SCENE))
    {
        // The size is asserted before the bytes are read. Byte 0 is the target scene and byte 1
        // the source.
        ASSERT_GE (e.payload.getSize(), 2u);
        EXPECT_EQ (static_cast<const juce::uint8*> (e.payload.getData())[1], 2);
        targets.push_back (static_cast<const juce::uint8*> (e.payload.getData())[0]);
    }
    // Targets go upwards from the scene after the source; the source itself and the scenes before
    // it are left alone.
    EXPECT_EQ (targets, std::vector<int> ({ 3, 4, 5, 6, 7 }));

    setFirmware (1, 6);
    target->invoke (1603);
    ASSERT_TRUE (settle());
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].message, "Scene swapping is available in firmware 1.07 or greater.");
    EXPECT_EQ (sim.alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_EQ (sim.alerts.shown()[0].icon, platform::AlertService::Icon::none);
    EXPECT_EQ (sim.countEvents (DME_SWAP_SCENES_FINISHED), 0);

    setFirmware (1, 7);
    target->invoke (1603);
    ASSERT_TRUE (settle());
    // Alerts are not cleared after the refusal, so a count still at 1 means that the swap was
    // accepted without a message.
    EXPECT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.countEvents (DME_SWAP_SCENES_FINISHED), 1);
}

TEST_F (PresetCommandsE2E, UpdateAllCancelledWhileSteppingRestoresTheStartAndClosesThePopup)
{
    sim.unit.frontPanelChangePreset (5);
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getPresetNumber() == 5; }));
    sim.unit.clearRequestLog();
    // Slows the unit's answers so that the cancel arrives while presets are still being stepped
    // through.
    sim.latencyUs = 20000;
    // No answer is queued, and the run goes ahead as if the question had been accepted; declining
    // takes a queued 1.
    target->invoke (2558);
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].title, "Update All Presets");
    EXPECT_FALSE (sim.alerts.shown()[0].message.contains ("Unsaved changes"));
    auto* popup = handlers->getProgressPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getParentComponent(), &context.content);
    EXPECT_TRUE (popup->isCurrentlyModal());

    // A second run while the first is going asks again but adds nothing.
    target->invoke (2558);
    EXPECT_EQ (handlers->getProgressPopup(), popup);

    // Two saves show that the run is past its preparation and really stepping, which the next
    // check confirms by the step code.
    ASSERT_TRUE (sim.tickUntil ([this] { return count (TREV_SAVE_PRESET) >= 2; }));
    ASSERT_EQ (sim.manager.opUpdateAllPresets.getCurrentStep(), VyxStepCode::patch_resave_all);
    popup->clickCancel();
    // Cancel hides the popup at once, but the handlers let go of it only when the run has wound
    // down, so the pointer must not be used after the wait below.
    EXPECT_FALSE (popup->isVisible());
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.idle() && handlers->getProgressPopup() == nullptr; }));
    // Work already under way when the cancel came may still finish, so up to two saves beyond the
    // two awaited are accepted.
    EXPECT_LE (count (TREV_SAVE_PRESET), 4);
    EXPECT_EQ (sim.unit.getCurrentPreset(), 5);
}

TEST_F (PresetCommandsE2E, UpdateAllRunsOverEveryPresetAndThePopupGoesAtTheEnd)
{
    sim.unit.frontPanelChangePreset (9);
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getPresetNumber() == 9; }));
    sim.unit.clearRequestLog();
    target->invoke (2558);
    ASSERT_NE (handlers->getProgressPopup(), nullptr);
    // This run steps through all 512 presets, so the wait gets a limit of its own instead of the
    // default.
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.idle() && handlers->getProgressPopup() == nullptr; }, 120000));
    const auto saves = commands (TREV_SAVE_PRESET);
    ASSERT_EQ (saves.size(), 512u);
    // Save number i must go to location i, which rules out skipped, repeated and misplaced presets
    // in one pass.
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ ((int) saves[(size_t) i].value, i);
    EXPECT_EQ (sim.unit.getCurrentPreset(), 9);
}

TEST_F (PresetCommandsE2E, SaveAllBlocksNeedsAPresetNameThatIsNotOnlyBlanks)
{
    struct Case
    {
        const char* name;
        bool queued;
    };
    const Case cases[] = { { "   ", false }, { "Lead", true } };
    for (const auto& c : cases)
    {
        sim.alerts.clear();
        sim.unit.frontPanelRenamePreset (c.name);
        // Both sides are trimmed because the name in the status may carry padding; for the blank
        // case the comparison is then between two empty strings.
        ASSERT_TRUE (waitForStatus ([&c] (const DeviceStatus& s) { return s.getPresetName().trim() == juce::String (c.name).trim(); }));
        target->invoke (1102);
        // Read directly after invoke, because the operation is queued or refused before it
        // returns.
        EXPECT_EQ (sim.manager.opLibraryQueryAll.isActive(), c.queued) << c.name;
        if (! c.queued)
        {
            ASSERT_EQ (sim.alerts.shown().size(), 1u);
            EXPECT_EQ (sim.alerts.shown()[0].title, "Library");
            EXPECT_EQ (sim.alerts.shown()[0].message, "You must enter a valid preset name to run this command.");
        }
        // Lets a queued query finish, so that it cannot still be running when another case checks
        // the operation.
        ASSERT_TRUE (settle());
    }
}

TEST_F (PresetCommandsE2E, LibraryInsertOverwritesPlacesOrSaysWhyNotAndRecordsTheLink)
{
    constexpr int delayPosition = 16, emptyPosition = 17;
    const juce::String title ("Block Libary Insert");
    context.select (delayPosition);
    target->invoke (1201);
    ASSERT_TRUE (settle());
    ASSERT_TRUE (handover.blockClipboard.has_value());
    // The item is a copy of the clipboard, which stays filled and serves again for the
    // channel-only item below. An item number of 0 would mean that nothing was added.
    const int whole = library.addItemUnchecked (std::make_unique<BlockData> (*handover.blockClipboard), false, false);
    ASSERT_NE (whole, 0);

    // An item number the library does not have.
    target->invoke (packCommand (2002, whole + 100));
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].title, title);
    EXPECT_EQ (sim.alerts.shown()[0].message, "Unable to complete Library Insert.\nLibrary object not found.");

    // Onto a delay: overwritten, selected again, and the whole block linked to the item.
    sim.alerts.clear();
    target->invoke (packCommand (2002, whole));
    // Tells that the selected delay itself is the target, before the job has run.
    EXPECT_EQ ((int) sim.manager.opBlockPaste.effectId, ID_DELAY1);
    ASSERT_TRUE (settle());
    EXPECT_EQ (context.reselectedBlocks, std::vector<int> ({ ID_DELAY1 }));
    EXPECT_GE (sim.countEvents (DME_BLOCK_PASTE_FINISHED), 1);
    EXPECT_TRUE (linked (ID_DELAY1, -1, whole));

    // Onto an empty cell: a new delay there, linked as well.
    context.select (emptyPosition);
    target->invoke (packCommand (2002, whole));
    ASSERT_TRUE (settle());
    EXPECT_EQ (sim.unit.getGridCell (emptyPosition).blockId, ID_DELAY1 + 1);
    EXPECT_TRUE (linked (ID_DELAY1 + 1, -1, whole));
    EXPECT_TRUE (sim.alerts.shown().empty());

    // A channel-only item goes into the block's current channel.
    sim.unit.frontPanelSetChannel (ID_DELAY1, 1);
    // The insert goes by the channel that the manager knows, so the change made at the unit must
    // have been polled first.
    ASSERT_TRUE (sim.tickUntil ([this] { int c = -1; return sim.manager.getBlockChannel (ID_DELAY1, c) && c == 1; }));
    auto channelItem = std::make_unique<BlockData> (*handover.blockClipboard);
    // The item carries channel 0 while the block is on channel 1. The link checked below names
    // channel 1, so the target comes from the block and not from the item.
    channelItem->setChannelOnly (true, 0);
    const int channelOnly = library.addItemUnchecked (std::move (channelItem), false, false);
    context.select (delayPosition);
    target->invoke (packCommand (2002, channelOnly));
    EXPECT_TRUE (sim.manager.opChannelPaste.isActive());
    EXPECT_FALSE (sim.manager.opBlockPaste.isActive());
    // Checked before settling: the link is recorded when the paste is queued, not when it has
    // finished.
    EXPECT_TRUE (linked (ID_DELAY1, 1, channelOnly));
    ASSERT_TRUE (settle());

    // A Performance item goes to the performance block even with nothing selected.
    const int performance = library.addItemUnchecked (std::make_unique<BlockData> (58), false, false);
    // With a row of -1 getSelectedCell returns false, so the target can only come from the item's
    // type.
    context.row = context.column = -1;
    target->invoke (packCommand (2002, performance));
    EXPECT_TRUE (sim.manager.opBlockPaste.isActive());
    EXPECT_EQ ((int) sim.manager.opBlockPaste.effectId, ID_PERFORMANCE);
    EXPECT_TRUE (linked (ID_PERFORMANCE, -1, performance));
    ASSERT_TRUE (settle());

    // Every delay placed: refused with its text, nothing sent to the grid.
    placeEveryInstanceOf (ID_DELAY1, 18);
    context.select (40);
    sim.alerts.clear();
    sim.unit.clearRequestLog();
    // The library item itself is still there; what is missing is a free delay instance, so the
    // refusal is the one about blocks in use.
    target->invoke (packCommand (2002, whole));
    ASSERT_TRUE (settle());
    EXPECT_EQ (count (TREV_INSERT_BLOCK), 0);
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].title, title);
    EXPECT_TRUE (sim.alerts.shown()[0].message.startsWith ("Unable to complete Library Insert.\nAll available "));
    EXPECT_TRUE (sim.alerts.shown()[0].message.endsWith (" blocks are in use."));
}

TEST_F (PresetCommandsE2E, ChannelCommandsNeedABlockWithChannelsAndAMatchingClipboard)
{
    constexpr int ampPosition = 8, looperPosition = 17;
    const int amp = sim.unit.getGridCell (ampPosition).blockId;

    // A looper has no channels: no channel command reaches the unit.
    sim.unit.frontPanelSetGridCell (looperPosition, ID_LOOPER1, 0);
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getGridBlock (looperPosition) == ID_LOOPER1; }));
    context.select (looperPosition);
    sim.unit.clearRequestLog();
    for (int id : { 2408, 2411, 2490 })
        target->invoke (id);
    ASSERT_TRUE (settle());
    EXPECT_EQ (count (TREV_SET_CHANNEL) + count (TREV_SET_CHANNEL_IN_SCENE), 0);

    // Paste into a channel with an empty clipboard says why.
    handover.channelClipboard.reset();
    context.select (ampPosition);
    target->invoke (2510);
    // Alerts were not cleared since the looper commands, so the single one also shows that those
    // were refused without a message.
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_EQ (sim.alerts.shown()[0].message,
               "Unable to complete Paste the channel clipboard.\nThe clipboard does not match the selected block type.");
    EXPECT_FALSE (sim.manager.opChannelPaste.isActive());

    // Copied from the amp, the clipboard pastes back into the amp's current channel.
    target->invoke (2509);
    ASSERT_TRUE (settle());
    ASSERT_TRUE (handover.channelClipboard.has_value());
    sim.alerts.clear();
    target->invoke (2510);
    // Checked before settling, since the operation is active only until its job is done.
    EXPECT_TRUE (sim.manager.opChannelPaste.isActive());
    ASSERT_TRUE (settle());
    EXPECT_TRUE (sim.alerts.shown().empty());
    EXPECT_GE (sim.countEvents (DME_CHANNEL_PASTE_FINISHED), 1) << amp;
}

// The two commands are different moves, and both have to ask; the first is cancelled and the
// second confirmed.
TEST_F (PresetCommandsE2E, RowAndColumnMovesAskFirstAndMoveOnlyOnOK)
{
    const juce::String warning ("Moving Rows or columns moves blocks but does not preserve cables/connections.\n"
                                "It is recommended to turn down your speakers and check the preset after you perform a \"Move\" operation.");
    context.select (16);
    sim.unit.clearRequestLog();
    sim.alerts.queueAnswer (1);   // Cancel
    target->invoke (1212);
    // Settling after Cancel gives a move sent by mistake the time to reach the log.
    ASSERT_TRUE (settle());
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    EXPECT_EQ (sim.alerts.shown()[0].title, "TQ5-Edit");
    EXPECT_EQ (sim.alerts.shown()[0].message, warning);
    EXPECT_EQ (sim.alerts.shown()[0].buttons, juce::StringArray ("OK", "Cancel"));
    EXPECT_EQ (count (TREV_MOVE_BLOCK), 0);

    sim.alerts.queueAnswer (0);   // OK
    target->invoke (1213);
    EXPECT_TRUE (sim.manager.opMoveBlock.isActive());
    ASSERT_TRUE (settle());
    // A row or column can hold several blocks, so the number of moves is only checked from below.
    EXPECT_GE (count (TREV_MOVE_BLOCK), 1);
}

TEST_F (PresetCommandsE2E, UpdateAllWarnsOfAnEditedPresetAndACancelBeforeSteppingSavesNothing)
{
    sim.unit.frontPanelChangePreset (3);
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.getPresetNumber() == 3; }));
    sim.unit.frontPanelRenamePreset ("Edited");
    ASSERT_TRUE (waitForStatus ([] (const DeviceStatus& s) { return s.isEdited(); }));
    sim.unit.clearRequestLog();

    target->invoke (2558);
    ASSERT_EQ (sim.alerts.shown().size(), 1u);
    // The middle paragraph is there because the preset is edited; the run from an unedited preset
    // above checks that it is left out.
    EXPECT_EQ (sim.alerts.shown()[0].message,
               "This command loads and saves every preset on the connected device, then returns to the current preset.\n\n"
               "The current preset is edited. Unsaved changes will be lost.\n\nDo you want to continue?");
    auto* popup = handlers->getProgressPopup();
    ASSERT_NE (popup, nullptr);
    // No tick has run since the command, so the operation is still ahead of its resave step and
    // the cancel falls before the first save.
    ASSERT_NE (sim.manager.opUpdateAllPresets.getCurrentStep(), VyxStepCode::patch_resave_all);
    popup->clickCancel();
    EXPECT_FALSE (popup->isVisible());
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.idle() && handlers->getProgressPopup() == nullptr; }));
    EXPECT_EQ (count (TREV_SAVE_PRESET), 0);
    EXPECT_EQ (sim.unit.getCurrentPreset(), 3);

    // Declined, nothing is queued and no popup shows.
    sim.alerts.queueAnswer (1);
    target->invoke (2558);
    EXPECT_FALSE (sim.manager.opUpdateAllPresets.isActive());
    EXPECT_EQ (handlers->getProgressPopup(), nullptr);
}

TEST_F (PresetCommandsE2E, ThePickerShowsTheSettingsTogglesAndKeepsWhatTheUserLeftThere)
{
    struct Case
    {
        int command;
        bool saveMode;
        bool sortBefore, kpBefore;   // the settings when the picker opens
        bool sortAfter, kpAfter;     // the toggles when the user closes it
    };
    // Each toggle starts once on and once off. In the first case the user flips both, and in the
    // second only the sort, so an unchanged toggle must survive as well.
    const Case cases[] = {
        { 1117, false, true, false, false, true },
        { 1119, true, false, true, true, true },
    };
    ASSERT_EQ (sim.manager.getCachedPresetNames().size(), 512);
    for (const auto& c : cases)
    {
        // Written before the command, because the list takes its toggles from the settings when it
        // opens.
        settings.presetPickerSort = c.sortBefore;
        settings.presetPickerKpBanks = c.kpBefore;
        target->invoke (c.command);
        ASSERT_TRUE (picker.showing) << c.command;
        EXPECT_EQ (picker.manage, ! c.saveMode) << c.command;
        EXPECT_EQ (picker.saveButtons, c.saveMode) << c.command;
        EXPECT_EQ (picker.sortAtoZ, c.sortBefore) << c.command;
        EXPECT_EQ (picker.kpBanks, c.kpBefore) << c.command;

        // Changed in the picker only, as a user would do it; the settings must pick the values up
        // when the list closes.
        picker.sortAtoZ = c.sortAfter;
        picker.kpBanks = c.kpAfter;
        picker.answer (PickerWindow::dismissed);
        EXPECT_FALSE (picker.showing);
        EXPECT_EQ (target->pickerPurpose, 0);
        EXPECT_EQ (settings.presetPickerSort, c.sortAfter) << c.command;
        EXPECT_EQ (settings.presetPickerKpBanks, c.kpAfter) << c.command;
    }
}

TEST_F (PresetCommandsE2E, WithTheNamesIncompleteThePickerOpensOnceTheyHaveBeenRead)
{
    sim.manager.clearCachedPresetNames();
    sim.unit.clearRequestLog();
    target->invoke (1119);
    // Invoke only notes the purpose and queues the reading of names; the list itself opens later,
    // from the manager's side.
    EXPECT_FALSE (picker.showing);
    EXPECT_EQ (target->pickerPurpose, 4);
    EXPECT_TRUE (sim.manager.opRefreshPresetNames.isActive());

    ASSERT_TRUE (sim.tickUntil ([this] { return picker.showing; }));
    // The purpose moves on from waiting to the open save list, so the mode asked for at the start
    // survives the wait.
    EXPECT_EQ (target->pickerPurpose, 3);
    EXPECT_TRUE (picker.saveButtons);
    EXPECT_EQ (picker.items.size(), 512u);
    EXPECT_EQ (picker.items[1].subText, "Sim Preset 2");
    ASSERT_TRUE (settle());
    picker.answer (PickerWindow::dismissed);
    EXPECT_EQ (target->pickerPurpose, 0);
}

TEST_F (PresetCommandsE2E, APickAfterASearchAndSortAToZChangesToThePickedPreset)
{
    // The shared picker itself: the row the user clicks is no longer the
    // preset's place in the list once the search and the sort have run.
    testsupport::PickerSkin skin;
    ASSERT_TRUE (skin.loaded);
    auto shared = testsupport::makeSharedPicker (skin.skin, &settings);
    // A second set of handlers on the real picker stands in for the fixture's own. It is declared
    // after the picker it points to, so it is destroyed first.
    PresetCommandHandlers withPicker (*target, shared.get());
    target->setHandlers (&withPicker);

    target->invoke (1117);
    ASSERT_TRUE (shared->isPickerShowing());
    testsupport::pumpFor (5);
    // Only "Sim Preset 7" matches, and that is preset 6. It becomes the single row left, so a
    // handler that took the row for the preset number would change to 0 instead of 6.
    dynamic_cast<TolmFxReadout*> (shared->findWidget ("editSearch"))->setDisplayText ("preset 7");
    shared->setSortAlphaButton (true, true);
    shared->applySearchText();
    ASSERT_EQ (shared->getList()->getNumFilledCells(), 1);

    ASSERT_TRUE (testsupport::clickPickerItem (*shared, 6));
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.getCurrentPreset() == 6; }));
    EXPECT_FALSE (shared->isPickerShowing()) << "an unpinned list closes after the change";
    EXPECT_TRUE (settings.presetPickerSort) << "the toggle is kept for the next time";
    // The fixture's handlers go back in before the local ones leave scope, so the target is not
    // left pointing at a destroyed object.
    target->setHandlers (handlers.get());
}

TEST_F (PresetCommandsE2E, FreshNamesRefillTheOpenPresetListButLeaveAListThatTookThePickerOver)
{
    target->invoke (1117);
    ASSERT_TRUE (picker.showing);
    ASSERT_EQ (target->pickerPurpose, 1);

    // Names read while the list is open refill it.
    picker.items.clear();
    sim.manager.queueRefreshPresetNames();
    ASSERT_TRUE (sim.tickUntil ([this] { return ! picker.items.empty(); }));
    EXPECT_EQ (picker.items.size(), 512u);
    ASSERT_TRUE (settle());

    // A drop-down takes the shared picker over; the next names must leave it.
    struct OtherList : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    } other;
    // Three blank items are enough to tell this list from the preset list with its 512.
    std::vector<SLC_ITEM> otherItems (3);
    // The stub replaces its listener without notice, so the handlers can learn of the takeover
    // only by asking whether the picker still shows their list.
    picker.showPicker (&other, otherItems, {}, 0, false, {});
    sim.manager.queueRefreshPresetNames();
    ASSERT_TRUE (sim.tickUntil ([this] { return ! sim.manager.opRefreshPresetNames.isActive(); }));
    ASSERT_TRUE (settle());
    EXPECT_EQ (picker.listener, &other);
    EXPECT_EQ (picker.items.size(), 3u);
    // The purpose is back at 0, so the handlers have given up their claim and a later event from
    // the other list is not taken for a preset pick.
    EXPECT_EQ (target->pickerPurpose, 0);
}
