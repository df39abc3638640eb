/*
 * Tests a command target from the outside: what it registers, how it names, ticks and enables its
 * commands, and what an invoked command sets off. A test typically publishes a device status or
 * fills the fake context, then asks for a command's info or invokes it. The effect is read from
 * recorded handler calls, commands passed to the panel, operations queued on the device manager,
 * or the settings. Device events are fed by hand in a fixed order: post, take, then call the
 * listener callback. Scenes and channels count from 0 in the state, but from 1 or A in the texts.
 */
#include "app/commands/CommandFixtures.h"
#include "app/commands/CommandTables.h"
#include "app/commands/SnapshotList.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "platform/AlertService.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace commandtests;

/** A target on a hand-fed device manager, registered with its own manager. */
struct Harness
{
    Harness()
    {
        TrevCommandTarget::Services services;
        services.deviceManager = &device.manager;
        services.snapshotList = &snapshots;
        services.commandManager = &commands;
        target = std::make_unique<TrevCommandTarget> (services);
        target->setContent (&context);
        target->setHandlers (&handlers);
        commands.registerAllCommandsForTarget (target.get());
        commands.setFirstCommandTarget (target.get());
    }

    ~Harness()
    {
        // Destroyed by hand while the manager is still alive, so that the manager can be asked
        // afterwards.
        target.reset();
        EXPECT_EQ (commands.getFirstCommandTarget (0), nullptr) << "the target clears the manager's reference";
    }

    // Asks the target itself, so names and flags reflect the state at this moment; the manager
    // keeps the copy it made at registration.
    juce::ApplicationCommandInfo info (int id)
    {
        juce::ApplicationCommandInfo i (id);
        target->getCommandInfo (id, i);
        return i;
    }

    // Sends the key through the manager's mappings. JUCE runs the first enabled command it finds
    // for the key and returns true; if all the commands on that key are disabled, it returns
    // false.
    bool press (const juce::KeyPress& key) { return commands.getKeyMappings()->keyPressed (key, nullptr); }

    PolledDevice device;
    SnapshotList snapshots;
    juce::ApplicationCommandManager commands;
    FakeContext context;
    RecordingHandlers handlers;
    std::unique_ptr<TrevCommandTarget> target;
};

TEST (TrevCommandTarget, EveryTableCommandIsRegisteredOnceWithItsTexts)
{
    Harness h;

    juce::Array<juce::CommandID> ids;
    h.target->getAllCommands (ids);
    EXPECT_EQ (ids.size(), registeredIds (*h.target).size() + 8) << "1109 to 1116 come a second time";

    // A command in several tables takes its texts from the first.
    int rows = 0;
    juce::Array<int> seen;
    for (auto* table : commandTargetTables)
    {
        // A table ends with a row holding commandTableEnd instead of giving its length, and marker
        // rows carry no command to look up.
        for (auto* row = table; row->commandId != commandTableEnd; ++row)
        {
            if (isCommandTableMarker (row->commandId) || seen.contains (row->commandId))
                continue;
            seen.add (row->commandId);
            ++rows;
            const auto* registered = h.commands.getCommandForID (row->commandId);
            ASSERT_NE (registered, nullptr) << row->commandId;
            // 2408 to 2411 are left out because their names are made from channel labels, and rows
            // without a text have nothing to compare. Both kinds still need a non-empty name
            // below.
            if (juce::String (row->text).isNotEmpty() && (row->commandId < 2408 || row->commandId > 2411))
            {
                EXPECT_EQ (registered->shortName, juce::String (row->text)) << row->commandId;
                EXPECT_EQ (registered->categoryName, juce::String (row->category)) << row->commandId;
            }
            EXPECT_TRUE (registered->shortName.isNotEmpty()) << row->commandId;
        }
    }
    // Keeps the loop from passing on empty tables.
    EXPECT_GT (rows, 200);

    // The registry holds each id once, the rowless ones with their own texts.
    juce::Array<juce::CommandID> inRegistry;
    for (const auto& category : h.commands.getCommandCategories())
        inRegistry.addArray (h.commands.getCommandsInCategory (category));
    // Eight fewer than getAllCommands returned: registering an id again adds no second entry.
    EXPECT_EQ (inRegistry.size(), registeredIds (*h.target).size());
    EXPECT_EQ (h.commands.getCommandForID (1123)->categoryName, "Preset Navigation");
    EXPECT_EQ (h.commands.getCommandForID (2550)->description, "Soft Reset Amp Channel");
    EXPECT_EQ (h.info (1000).description,
               "Exports the current preset to the Snapshots folder set in the Workspace Preferences");
}

TEST (TrevCommandTarget, SceneItemsReadTheSceneNamesOfAValidStatus)
{
    Harness h;
    EXPECT_EQ (h.info (1111).shortName, "Change Scene");

    // The second argument is the current scene, counted from 0: 2 ticks 1111, the third id from
    // 1109, and its text says Scene 3. The blanks around "Verse" are trimmed.
    h.device.publish ({}, 2, { "Intro", "Chorus", " Verse  " });
    EXPECT_EQ (h.info (1111).shortName, "Scene 3: Verse");
    EXPECT_EQ (h.info (1111).description, "Select Scene 3");
    EXPECT_NE (h.info (1111).flags & juce::ApplicationCommandInfo::isTicked, 0);
    EXPECT_EQ (h.info (1110).flags & juce::ApplicationCommandInfo::isTicked, 0);

    juce::PopupMenu menu;
    // The commands were registered before any scene names were known, so the item text must come
    // from the target's present info and not from the registered copy.
    buildPopupMenuFromCommandTable (menu, sceneCommandTable, &h.commands);
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "Scene 1: Intro");
}

TEST (TrevCommandTarget, ChannelItemsCarryTheEditorsLabelsAndTheBlocksChannels)
{
    Harness h;
    // The four values are cell, block, current channel and channel count. Cells number down the
    // columns, four to a column: column 1, row 1 is 1 * 4 + 1 = 5. Channel 1 of 2 means that B is
    // ticked and that C, command 2410, is disabled.
    h.device.publish ({ { 5, 58, 1, 2 } });
    h.context.row = 1;
    h.context.column = 1;
    h.context.editorBlock = 58;
    h.context.labels = { "", "Crunch", "", "" };

    EXPECT_EQ (h.info (2409).shortName, "Channel B: Crunch");
    EXPECT_TRUE (h.info (2409).categoryName.isEmpty());
    EXPECT_EQ (h.info (2408).flags & juce::ApplicationCommandInfo::isDisabled, 0);
    EXPECT_NE (h.info (2410).flags & juce::ApplicationCommandInfo::isDisabled, 0);
    EXPECT_NE (h.info (2409).flags & juce::ApplicationCommandInfo::isTicked, 0);
    EXPECT_EQ (h.info (2414).flags & juce::ApplicationCommandInfo::isDisabled, 0);
    EXPECT_NE (h.info (2415).flags & juce::ApplicationCommandInfo::isDisabled, 0);
}

TEST (TrevCommandTarget, SharedKeysReachTheCommandTheRulesEnable)
{
    Harness h;
    const juce::KeyPress space (' '), ctrlB ('b', juce::ModifierKeys::ctrlModifier, 0);

    // An Amp in the selected cell: Space bypasses it, Ctrl+B saves it to the library.
    h.device.publish ({ { 5, 58, 0, 2 } });
    h.context.row = 1;
    h.context.column = 1;
    EXPECT_TRUE (h.press (space));
    EXPECT_TRUE (h.press (ctrlB));
    EXPECT_EQ (h.handlers.calls, (juce::StringArray { "setBypass 2", "saveBlockToLibrary" }));

    // The manager open: the block commands give way to the browser's.
    h.handlers.calls.clear();
    // Row -1 means that no grid cell is selected, so the block commands sharing these keys are
    // disabled.
    h.context.row = -1;
    h.context.manager = true;
    h.context.dialog = true;
    EXPECT_FALSE (h.press (space)) << "2209 needs a selected browser item";
    EXPECT_TRUE (h.press (ctrlB));
    EXPECT_TRUE (h.handlers.calls.isEmpty());
    ASSERT_EQ (h.context.panelCommands.size(), 1u);
    EXPECT_EQ (h.context.panelCommands[0].first, 2200);
}

TEST (TrevCommandTarget, TheGatheredStateReadsTheUnitsCablesAndTheClipboards)
{
    Harness h;
    DeviceJobHandover handover (h.device.manager);
    h.target->setJobHandover (&handover);
    // An Amp at (1, 1), a Delay at (1, 2); the Amp's cell is selected.
    h.device.publish ({ { 5, 58, 0, 2 }, { 9, 70, 0, 2 } });
    h.context.row = 1;
    h.context.column = 1;
    const auto enabled = [&h] (int id) { return (h.info (id).flags & juce::ApplicationCommandInfo::isDisabled) == 0; };

    EXPECT_FALSE (enabled (1205)) << "no cable at the Amp";
    EXPECT_FALSE (enabled (1202)) << "nothing to paste";
    EXPECT_FALSE (enabled (2510));

    // A cable from the Amp (row 1) into the Delay, as the unit's status says it.
    {
        // The status buffer is written under its publish lock. The entry belongs to the cell the
        // cable enters: cell 9 (column 2, row 1) is at 306 + 4 * 9 = 342, and bit 1 names row 1 of
        // the column before it.
        const juce::ScopedLock sl (h.device.area.publishLock);
        h.device.area.publishedStatus.bytes[306 + 4 * 9] = 1 << 1;
    }
    // Brings the changed status over to the manager, where the target reads it; the buffer alone
    // would not enable 1205.
    h.device.manager.copyPollingResults();
    handover.blockClipboard.emplace (7);
    handover.channelClipboard.emplace (7);
    EXPECT_TRUE (enabled (1205));
    EXPECT_TRUE (enabled (1202)) << "a Compressor goes into the selected cell";
    EXPECT_FALSE (enabled (2510)) << "a Compressor channel does not fit the Amp";

    handover.channelClipboard.emplace (10);
    EXPECT_TRUE (enabled (2510));
    h.context.column = 2;
    EXPECT_FALSE (enabled (2510)) << "the Delay is selected now";
    EXPECT_TRUE (enabled (1205)) << "the cable runs into the Delay";
    // The handover is declared after the harness and so is destroyed first; the target must drop
    // its pointer before that.
    h.target->setJobHandover (nullptr);
}

TEST (TrevCommandTarget, PerformSplitsTheArgumentAndDispatches)
{
    Harness h;
    h.device.publish ({ { 5, 58, 0, 6 } }, 2);
    h.context.row = 1;
    h.context.column = 1;

    struct Case
    {
        int id;
        const char* call;
    };
    // Some arguments come packed above the command id, others follow from the id itself: 2411 is
    // the fourth id from 2408 and gives channel 3. The scenes to copy to form a bit mask, so 8
    // (bit 3) is Scene 4 and 255 is all eight.
    const Case cases[] = {
        { packCommand (2002, 150), "insertLibraryItem 150" },
        { packCommand (2003, 1), "loadSnapshot 1" },
        { 2411, "setChannel 3" },
        { 2493, "setChannel 3 all" },
        { 2436, "copyChannel 3>5" },
        { 2488, "copyCurrentScene 255" },
        { 2483, "copyCurrentScene 8" },
        { 1610, "swapCurrentScene 7" },
        { 1214, "setBypass 1" },
        { 1215, "setBypass 0" },
        { 1119, "showPresetPicker 3" },
        { 1210, "moveRowOrColumn 6" },
        { 1213, "moveRowOrColumn 5" },
        { 1211, "moveRowOrColumn 7" },
        { 2530, "assignToPerformSlot 4/1" },
        { 1209, "insertBlock 1024" },
        { 2300, "checkForUpdates editor" },
        { 2301, "showAboutBox" },
        { 2303, "checkForUpdates firmware" },
    };
    for (const auto& c : cases)
    {
        h.handlers.calls.clear();
        EXPECT_TRUE (h.target->invoke (c.id));
        EXPECT_EQ (h.handlers.calls, juce::StringArray (c.call)) << c.id;
    }
    EXPECT_EQ (h.target->pickerPurpose, 3);

    int id = 0, argument = 0;
    // Unpacking is the inverse of packing: 150 * 65536 + 2000 = 9832400 splits into 2000 from the
    // lower 16 bits and 150 from the upper ones.
    unpackCommand (packCommand (2000, 150), id, argument);
    EXPECT_EQ (packCommand (2000, 150), 150 * 65536 + 2000);
    EXPECT_EQ (id, 2000);
    EXPECT_EQ (argument, 150);
}

TEST (TrevCommandTarget, CopyToEndQueuesTheLaterScenesAndUnknownIdsAreComingSoon)
{
    Harness h;
    h.device.publish ({}, 2);
    EXPECT_TRUE (h.target->invoke (2489));
    EXPECT_TRUE (h.device.manager.opCopyScene.isActive());
    // The lower half holds the source scene and the upper half the mask of targets. From scene
    // index 2 the later ones are 3 to 7: 8 + 16 + 32 + 64 + 128 = 248 = 0xF8.
    EXPECT_EQ (h.device.manager.opCopyScene.arg & 0xFFFF, 2);
    EXPECT_EQ ((h.device.manager.opCopyScene.arg >> 16) & 0xFFFF, 0xF8) << "scenes 4 to 8";

    // From Scene 8 there is no later scene: nothing goes to the unit, even
    // when a caller invokes the command past its rule.
    Harness last;
    last.device.publish ({}, 7);
    EXPECT_NE (last.info (2489).flags & juce::ApplicationCommandInfo::isDisabled, 0);
    // The command still counts as taken: true means that the target handled it, not that an
    // operation was queued.
    EXPECT_TRUE (last.target->invoke (2489));
    EXPECT_FALSE (last.device.manager.opCopyScene.isActive());

    platform::ScriptedAlertService alerts;
    EXPECT_FALSE (h.target->invoke (3000)) << "nothing was carried out";
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "Coming soon.");
    EXPECT_EQ (shown[0].title, "");
}

TEST (TrevCommandTarget, ACommandReportsWhetherSomethingTookIt)
{
    // Outlives the harnesses of the loop, so one check after it covers the messages of all the
    // cases.
    platform::ScriptedAlertService alerts;
    struct Case
    {
        const char* name;
        int id;
        bool withHandlers;
        bool taken;
    };
    const Case cases[] = {
        { "a handler's command with the handlers", CMD_SAVE_PRESET, true, true },
        { "a handler's command without them", CMD_SAVE_PRESET, false, false },
        { "a command no installed handler carries", CMD_IMPORT_PRESET, true, false },
        { "a command of the target's own", CMD_BYPASS_ALL_BLOCKS, false, true },
    };
    for (const auto& c : cases)
    {
        Harness h;
        h.target->setHandlers (c.withHandlers ? &h.handlers : nullptr);
        EXPECT_EQ (h.target->invoke (c.id), c.taken) << c.name;
    }
    EXPECT_TRUE (alerts.shown().empty()) << "a command with an action never says \"Coming soon.\"";

    // Without a device manager the target's own commands have nothing to act on.
    TrevCommandTarget alone ({});
    EXPECT_FALSE (alone.invoke (CMD_BYPASS_ALL_BLOCKS));
}

TEST (TrevCommandTarget, SmallCommandsQueueTheirDeviceOperations)
{
    struct Case
    {
        const char* name;
        int id;
        int editorBlock;
        std::function<bool (TQ5DeviceManager&)> queued;
    };
    // An editor block of 0 makes the command fall back to the block in the selected cell, 58; with
    // 70 the editor wins over the grid. The next channel after the last of two wraps from 1 to 0.
    // 1112 is the fourth scene id from 1109, hence value 3.
    const Case cases[] = {
        { "scene 4", 1112, 0, [] (TQ5DeviceManager& m) { return m.opChangeScene.isActive() && m.opChangeScene.value == 3; } },
        { "copy the editor's block", 1201, 70, [] (TQ5DeviceManager& m) { return m.opBlockCopy.isActive() && m.opBlockCopy.effectId == 70; } },
        { "copy the grid's block", 1201, 0, [] (TQ5DeviceManager& m) { return m.opBlockCopy.isActive() && m.opBlockCopy.effectId == 58; } },
        { "next channel wraps", 1207, 0, [] (TQ5DeviceManager& m)
          { return m.opSetChannel.isActive() && m.opSetChannel.pending.size() == 1 && m.opSetChannel.pending[0].channel == 0; } },
        { "reset the grid's block", 1208, 0, [] (TQ5DeviceManager& m) { return m.opResetBlock.isActive() && m.opResetBlock.effectId == 58; } },
        { "reset Control", 1208, 2, [] (TQ5DeviceManager& m) { return m.opResetBlock.isActive() && m.opResetBlock.effectId == 2; } },
        { "bypass all in the scene", 1611, 0, [] (TQ5DeviceManager& m) { return m.opBypassAll.isActive() && m.opBypassAll.arg == 1; } },
        { "channel copy", 2509, 0, [] (TQ5DeviceManager& m) { return m.opChannelCopy.isActive() && m.opChannelCopy.effectId == 58; } },
        { "channel to all", 2511, 0, [] (TQ5DeviceManager& m) { return m.opChannelCopyToAll.isActive(); } },
        { "revert", 1105, 0, [] (TQ5DeviceManager& m) { return m.opRevertPreset.isActive(); } },
        { "library load", 1705, 0, [] (TQ5DeviceManager& m) { return m.opLibraryLoad.isActive(); } },
        { "snapshot", 1000, 0, [] (TQ5DeviceManager& m) { return m.opFileSnapshot.isActive() && m.opFileSnapshot.arg == 0x7F007F; } },
        { "insert at the cell", packCommand (2000, 110), 0, [] (TQ5DeviceManager& m) { return m.opInsertBlock.isActive(); } },
    };
    for (const auto& c : cases)
    {
        // A new harness for each case, so that an operation queued by one cannot satisfy the next.
        Harness h;
        // An Amp on its second (last) channel at (1, 1), a Delay beside it.
        h.device.publish ({ { 5, 58, 1, 2 }, { 9, 70, 0, 2 } });
        h.context.row = 1;
        h.context.column = 1;
        h.context.editorBlock = c.editorBlock;
        EXPECT_TRUE (h.target->invoke (c.id));
        EXPECT_TRUE (c.queued (h.device.manager)) << c.name;
    }
}

TEST (TrevCommandTarget, TheProgressPopupGoesWhenABatchOrUpdateAllEndsOrTheQueueIsIdle)
{
    struct Case
    {
        int event;
        bool closes;
    };
    const Case cases[] = { { 116, true }, { 1, true }, { 115, false }, { 20, false } };
    for (const auto& c : cases)
    {
        Harness h;
        // takeEvent makes the posted event the current one, which the callback then reads from the
        // manager. Calling the callback directly keeps the test free of a message loop.
        h.device.manager.postEvent (c.event, false, false);
        ASSERT_TRUE (h.device.manager.takeEvent());
        h.target->changeListenerCallback (&h.device.manager);
        EXPECT_EQ (h.handlers.calls.contains ("closeProgressPopup"), c.closes) << c.event;
    }
}

TEST (TrevCommandTarget, ClearPresetAsksWithAWarningAndClearsOnlyOnOK)
{
    for (int answer : { 1, 0 })
    {
        Harness h;
        platform::ScriptedAlertService alerts;
        // The answer has to be queued first, because the question is asked and answered inside
        // invoke.
        alerts.queueAnswer (answer);
        // True for either answer: asking the question already counts as carrying the command out.
        EXPECT_TRUE (h.target->invoke (1100));
        const auto shown = alerts.shown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
        EXPECT_EQ (shown[0].title, "TQ5-Edit");
        EXPECT_EQ (shown[0].message, "Are you sure you want to clear the current preset?");
        EXPECT_EQ (shown[0].buttons, juce::StringArray ("OK", "Cancel"));
        EXPECT_EQ (h.device.manager.opClearPreset.isActive(), answer == 0);
    }
}

TEST (TrevCommandTarget, ImportModesGoToTheSettingsAndSortModesToTheBrowser)
{
    Harness h;
    TQ5GlobalConfiguration settings;   // never loaded or saved here
    TrevCommandTarget::Services services;
    services.settings = &settings;
    // A second target, with settings but without a device manager, shares the harness's fake
    // content; these commands need no unit.
    TrevCommandTarget target (services);
    target.setContent (&h.context);

    // 2230 and 2231 lie between the import ids 2229 and 2233, so the import commands cannot be
    // treated as one unbroken range. The two sort commands reach the panel in the order they were
    // invoked.
    for (int id : { 2225, 2229, 2233, 2230, 2231 })
        target.invoke (id);
    EXPECT_EQ (settings.irProcessingMode, 1);
    EXPECT_EQ (settings.irOutputFormat, 2);
    EXPECT_EQ (settings.wavImportFormat, 2);
    ASSERT_EQ (h.context.panelCommands.size(), 2u);
    EXPECT_EQ (h.context.panelCommands[0].first, 2230);
    EXPECT_EQ (h.context.panelCommands[1].first, 2231);
}

TEST (TrevCommandTarget, DeviceEventsSetTheIdleStateAndReachTheHandlers)
{
    Harness h;
    struct Case
    {
        int event;
        bool idleAfter;
    };
    // The cases run in sequence on one target, so each starts from the state the last one left.
    // 20, 118 and 1 each follow a busy state and so must really switch it back to idle.
    const Case cases[] = { { 19, false }, { 5, false }, { 20, true }, { 117, false }, { 118, true }, { 7, false }, { 1, true } };
    for (const auto& c : cases)
    {
        h.device.manager.postEvent (c.event, false, false);
        ASSERT_TRUE (h.device.manager.takeEvent());
        h.target->changeListenerCallback (&h.device.manager);
        EXPECT_EQ (h.target->commandsIdle, c.idleAfter) << c.event;
    }
    EXPECT_TRUE (h.handlers.calls.contains ("closeProgressPopup"));
    EXPECT_TRUE (h.handlers.calls.contains ("writePresetSceneList"));

    h.target->commandsIdle = false;
    EXPECT_NE (h.info (1400).flags & juce::ApplicationCommandInfo::isDisabled, 0);
    EXPECT_EQ (h.info (1404).flags & juce::ApplicationCommandInfo::isDisabled, 0);
}

TEST (TrevCommandTarget, AFinishedVersionQueryTakesTheUnitsIdentity)
{
    Harness h;
    const auto versionQueryFinished = [&h]
    {
        // Event 4 marks the end of the version query, when the target copies the identity the
        // manager has adopted. A failing ASSERT here leaves just the lambda, and the test would go
        // on with its next check.
        h.device.manager.postEvent (4, false, false);
        ASSERT_TRUE (h.device.manager.takeEvent());
        h.target->changeListenerCallback (&h.device.manager);
    };
    EXPECT_FALSE (h.target->getDeviceSnapshot().valid);

    DeviceInfo first;
    first.model = 16;
    first.firmwareMajor = 7;
    h.device.manager.adoptIdentity (first, {});
    EXPECT_FALSE (h.target->getDeviceSnapshot().valid) << "taken only when the query ends";
    versionQueryFinished();
    ASSERT_TRUE (h.target->getDeviceSnapshot().valid);
    EXPECT_EQ (h.target->getDeviceSnapshot().info.model, 16);

    // Another unit connected: its query replaces the copy.
    DeviceInfo second;
    second.model = 17;
    second.firmwareMajor = 9;
    h.device.manager.clearDeviceInfo();
    h.device.manager.adoptIdentity (second, {});
    versionQueryFinished();
    EXPECT_EQ (h.target->getDeviceSnapshot().info.model, 17);
    EXPECT_EQ (h.target->getDeviceSnapshot().info.firmwareMajor, 9u);
}

TEST (TrevCommandTarget, NameListsFinishedRunTheFirstPendingFollowUp)
{
    struct Case
    {
        const char* name;
        int pickerPurpose, managerTab;
        bool exportPending;
        int event;
        juce::StringArray calls;
        bool exportPendingAfter;
    };
    // The follow-ups are tried in a fixed order: picker, manager tab, export. In the first row all
    // three are waiting and just the picker runs; the export flag stays true for a later event.
    // The tab is stored plus one, with 0 for none: 1 reopens tab 0 and 4 reopens tab 3.
    const Case cases[] = {
        { "picker open for a change", 1, 1, true, 20, { "picker on", "reopenPresetPicker 1", "event 20" }, true },
        { "manager waiting for presets", 0, 1, true, 20, { "picker on", "manager tab 0", "event 20" }, true },
        { "preset list waiting", 0, 0, true, 20, { "picker on", "exportPresetList", "event 20" }, false },
        { "cabinet names for the cab tab", 0, 2, false, 22, { "picker on", "manager tab 1", "event 22" }, false },
        { "NAM models", 0, 4, false, 24, { "manager tab 3", "event 24" }, false },
        { "names being read", 0, 0, false, 19, { "picker off", "event 19" }, false },
    };
    for (const auto& c : cases)
    {
        Harness h;
        h.target->pickerPurpose = c.pickerPurpose;
        h.target->managerReopenTab = c.managerTab;
        h.target->exportPresetListPending = c.exportPending;
        h.device.manager.postEvent (c.event, false, false);
        ASSERT_TRUE (h.device.manager.takeEvent());
        h.target->changeListenerCallback (&h.device.manager);
        // Order matters in this comparison: the picker is switched first, then the follow-up runs,
        // and the event is passed on last.
        EXPECT_EQ (h.handlers.calls, c.calls) << c.name;
        EXPECT_EQ (h.target->exportPresetListPending, c.exportPendingAfter) << c.name;
    }
}

TEST (TrevCommandTarget, TheDevicesDialogHoldsThePortsBackUntilAUnitIsChosen)
{
    TQ5GlobalConfiguration settings;   // never loaded or saved here
    TrevCommandTarget::Services services;
    services.settings = &settings;
    TrevCommandTarget target (services);
    juce::Array<bool> blocked;
    target.setCommunicationBlocked = [&blocked] (bool b) { blocked.add (b); };

    const auto before = settings.midiIn;
    // State 1 opens the dialog and blocks communication, 3 cancels it and 2 accepts a unit. Both
    // ways out lift the block, but just 2 writes port names and indices to the settings.
    target.devicesDialogChanged ({ 1 });
    target.devicesDialogChanged ({ 3 });
    EXPECT_EQ (settings.midiIn, before) << "a cancelled dialog changes no port";
    EXPECT_FALSE (settings.openPortsByIndex);
    target.devicesDialogChanged ({ 1 });
    target.devicesDialogChanged ({ 2, "TQ5 In", "TQ5 Out", 2, 3 });
    EXPECT_EQ (blocked, (juce::Array<bool> { true, false, true, false }));
    EXPECT_EQ (settings.midiIn, "TQ5 In");
    EXPECT_EQ (settings.midiOut, "TQ5 Out");
    EXPECT_EQ (settings.midiInIndex, 2);
    EXPECT_EQ (settings.midiOutIndex, 3);
    EXPECT_TRUE (settings.openPortsByIndex);
    EXPECT_TRUE (settings.portsChosen);
}

TEST (TrevCommandTarget, TooltipsEndWithEveryKeyOfTheCommand)
{
    Harness h;
    EXPECT_EQ (buildCommandTooltip (*h.target, 1301), "Show Tuner [ctrl + T]");
    // The added key comes after the default one. A command without a key, such as 1405, gets no
    // brackets at all.
    h.commands.getKeyMappings()->addKeyPress (1301, juce::KeyPress (juce::KeyPress::F5Key));
    EXPECT_EQ (buildCommandTooltip (*h.target, 1301), "Show Tuner [ctrl + T] [F5]");
    EXPECT_EQ (buildCommandTooltip (*h.target, 1405), "Refresh After New Firmware");
}

TEST (TrevCommandTarget, UndoAndRedoGoToTheFocusedPanel)
{
    Harness h;
    // Makes the context offer its undo manager; with an empty history 2542 stays disabled.
    h.context.useUndo = true;
    EXPECT_NE (h.info (2542).flags & juce::ApplicationCommandInfo::isDisabled, 0);

    // Counts up on perform and down on undo. The harness and its undo manager are destroyed after
    // the local value, so a step must not touch that reference in a destructor.
    struct Step final : juce::UndoableAction
    {
        int& value;
        explicit Step (int& v) : value (v) {}
        bool perform() override { ++value; return true; }
        bool undo() override { --value; return true; }
    };
    int value = 0;
    // The undo manager takes ownership of the step and performs it at once, so value is 1 here;
    // 2542 brings it back to 0, and 2543 to 1 again.
    h.context.undo.perform (new Step (value));
    EXPECT_EQ (h.info (2542).flags & juce::ApplicationCommandInfo::isDisabled, 0);
    h.target->invoke (2542);
    EXPECT_EQ (value, 0);
    h.target->invoke (2543);
    EXPECT_EQ (value, 1);
}
} // namespace
