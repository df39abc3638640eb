/*
 * Drives a device manager against a simulated unit and checks both ends: results, events, alerts
 * and the busy count on the manager, state and request log on the unit. Each test builds its own
 * StateSim, brings it to the state it needs, queues operations through the manager and ticks until
 * they have ended before it looks at the outcome. Faults are put in between those steps, by
 * ignoring opcodes, stopping the ports, refusing requests or altering replies. Where a test judges
 * only what its own operation sends, it clears the unit's request log first, since connecting has
 * already filled it.
 */
#include "StateSim.h"

#include "device/link/framing/SysExMessage.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

namespace
{
using statetest::StateSim;

// Gives the position of the first match, or -1 when the value is absent, so that a missing event
// can be told from one at position 0. In { 5, 7, 7 } the value 7 gives 1 and 9 gives -1.
int indexOf (const std::vector<int>& v, int x)
{
    auto it = std::find (v.begin(), v.end(), x);
    return it == v.end() ? -1 : (int) (it - v.begin());
}

TEST (DeviceManagerSim, QueryDeviceVersionIdentifiesTheUnit)
{
    StateSim s;
    ASSERT_TRUE (s.connect());

    const int started = indexOf (s.events, DME_QUERY_DEVICE_VERSION_STARTED);
    // A finished event that never came gives -1 here. As started is at least 0 by then, the
    // greater-than check fails for a missing event as well as for a wrong order.
    const int finished = indexOf (s.events, DME_QUERY_DEVICE_VERSION_FINISHED);
    ASSERT_GE (started, 0);
    EXPECT_GT (finished, started);
    EXPECT_EQ (s.manager.opQueryDeviceVersion.getResult(), OperationResult::completed);

    DeviceInfo info;
    ASSERT_TRUE (s.manager.getDeviceInfo (info));
    EXPECT_EQ (info.model, 17);
    EXPECT_EQ (info.firmwareMajor, 12u);
    EXPECT_EQ (info.firmwareMinor, 0u);
    SystemInfo system;
    ASSERT_TRUE (s.manager.getSysInfo (system));
    EXPECT_EQ (system.value2, 1024);
    EXPECT_EQ (s.manager.getDeviceName(), "TQ5 Sim");
    ParamValue cached;
    ASSERT_TRUE (s.effects.getParameterInfo (1, 1334, 0, cached));   // the reply also fills the value cache
    EXPECT_EQ (cached.displayText, "TQ5 Sim");
    EXPECT_EQ (s.firmwareChecks, 1);
    EXPECT_EQ (s.manager.opInitialization.getResult(), OperationResult::completed);
    EXPECT_EQ (s.countEvents (DME_INITIALIZATION_FINISHED), 1);
    EXPECT_TRUE (s.manager.isEffectAvailable (46));
    EXPECT_EQ (s.busy.getCount(), 0);
    EXPECT_TRUE (s.alerts.shown().empty());
    // One request of each kind means that every query was answered at the first attempt; a resend
    // would show as 2 or 3.
    EXPECT_EQ (s.unit.countRequests (OP_QUERY_MODEL), 1);
    EXPECT_EQ (s.unit.countRequests (OP_QUERY_VERSION), 1);
    EXPECT_EQ (s.unit.countRequests (OP_QUERY_SYS_INFO), 1);
}

TEST (DeviceManagerSim, UnansweredVersionQueryFailsAfterThreeSendsWithTheAlert)
{
    StateSim s;
    // An ignored opcode still lands in the unit's request log, which is how the three sends can be
    // counted, but no answer goes back.
    s.ignoredOpcodes.insert (OP_QUERY_VERSION);
    // The failed result alone is not waited for: the alert and the busy count below are read once
    // the queue has been emptied too.
    ASSERT_TRUE (s.tickUntil ([&] { return s.manager.opQueryDeviceVersion.getResult() == OperationResult::failed
                                           && s.manager.getQueueLength() == 0; }, 2000));

    EXPECT_EQ (s.unit.countRequests (OP_QUERY_VERSION), 3);
    EXPECT_EQ (s.manager.opQueryDeviceVersion.getResult(), OperationResult::failed);
    EXPECT_EQ (s.manager.opQueryDeviceVersion.getFinishedStep(), VyxStepCode::query_device_version);
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
    EXPECT_EQ (shown[0].message,
               "Communication time-out:\n\nUnable to complete the following communication request: "
               "Query device version.\n\n"
               "Please check the selected ports in the Settings / Preferences dialog and try again.");
    s.tickUntilIdle();
    // A failed operation leads to the idle event and not to its own finished event, so a listener
    // that waits for the finish alone hears nothing after a time-out.
    EXPECT_EQ (s.events.back(), DME_IDLE);
    EXPECT_EQ (s.countEvents (DME_QUERY_DEVICE_VERSION_FINISHED), 0);
    EXPECT_EQ (s.busy.getCount(), 0);
}

TEST (DeviceManagerSim, UnansweredModelQueryIsPassedOverAndTheVersionStepFailsWithoutSending)
{
    StateSim s;
    s.ignoredOpcodes.insert (OP_QUERY_MODEL);
    ASSERT_TRUE (s.tickUntil ([&] { return s.manager.opQueryDeviceVersion.getResult() == OperationResult::failed; }, 2000));
    EXPECT_EQ (s.unit.countRequests (OP_QUERY_MODEL), 3);
    // The model step uses up its three sends without ending the operation. The failure is recorded
    // one step later, at the version step, which puts nothing on the wire.
    EXPECT_EQ (s.unit.countRequests (OP_QUERY_VERSION), 0);
    EXPECT_EQ (s.manager.opQueryDeviceVersion.getResult(), OperationResult::failed);
    EXPECT_EQ (s.manager.opQueryDeviceVersion.getFinishedStep(), VyxStepCode::query_device_version);
}

TEST (DeviceManagerSim, APendingEventHoldsTheQueue)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.unit.clearRequestLog();
    ASSERT_TRUE (s.manager.queueChangeScene (2));
    // Run the queue directly, without the tick that delivers events: the
    // started event stays pending and nothing more is sent.
    for (int i = 0; i < 10; ++i)
    {
        s.manager.runQueue (false);
        // The clock moves 33 on each pass, 330 over the loop, so the queue is not held merely
        // because time stands still.
        s.clock.advance (33);
    }
    EXPECT_TRUE (s.manager.isEventPending());
    // Step index 1 shows that the operation has begun, so it is the undelivered event that holds
    // it back and not a queue that never started.
    EXPECT_EQ (s.manager.opChangeScene.getStepIndex(), 1);
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, 36), 0);
    // Ticking delivers the pending event, which frees the queue, and the scene change goes on to
    // the unit.
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getCurrentScene(), 2);
}

TEST (DeviceManagerSim, DisconnectEndsTheRunningOperationAndCancelsTheQueued)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    s.publishPoll();
    // A valid status must be there before the ports stop, or the last check of this test would
    // pass without proving that the disconnect dropped it.
    ASSERT_TRUE (s.tickUntil ([&] { DeviceStatus st; return s.manager.getStatus (st); }));
    s.ignoredOpcodes.insert (OP_COMMAND);   // the change preset stays outstanding
    ASSERT_TRUE (s.manager.queueChangePreset (4, false));
    ASSERT_TRUE (s.manager.queueChangeScene (1));
    ASSERT_TRUE (s.manager.queueSetTempo (120.0f));
    // Once command 39 is in the log the preset change is under way, while the scene and tempo
    // changes still wait behind it. That difference decides the results checked below.
    ASSERT_TRUE (s.tickUntil ([&] { return s.unit.countRequests (OP_COMMAND, 39) == 1; }));
    // Each of the three operations holds one busy count, the waiting ones as well as the running
    // one, so all three have to be given back at the disconnect.
    EXPECT_EQ (s.busy.getCount(), 3);

    s.events.clear();
    s.midi.stop();   // the ports are gone
    ASSERT_TRUE (s.tickUntilIdle());

    // The operation that had begun ends as notConnected, those behind it as cancelled, so the
    // results tell which one was broken off in the middle.
    EXPECT_EQ (s.manager.opChangePreset.getResult(), OperationResult::notConnected);
    EXPECT_EQ (s.manager.opChangeScene.getResult(), OperationResult::cancelled);
    EXPECT_EQ (s.manager.opSetTempo.getResult(), OperationResult::cancelled);
    // One event is held at a time, so the idle events of one pass arrive as one.
    EXPECT_GE (s.countEvents (DME_IDLE), 1);
    EXPECT_EQ (s.events.back(), DME_IDLE);
    EXPECT_EQ (s.busy.getCount(), 0);
    EXPECT_TRUE (s.alerts.shown().empty());
    EXPECT_FALSE (s.manager.getBusyState().waitCursor);
    EXPECT_FALSE (s.manager.getBusyState().popupVisible);
    DeviceStatus status;
    EXPECT_FALSE (s.manager.getStatus (status));   // the polled state went with the unit
}

TEST (DeviceManagerSim, PresetAndSceneOperationsChangeTheUnit)
{
    StateSim s;
    ASSERT_TRUE (s.connect());

    ASSERT_TRUE (s.manager.queueChangePreset (5, false));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getCurrentPreset(), 5);
    EXPECT_EQ (s.countEvents (DME_CHANGE_PRESET_FINISHED), 1);

    ASSERT_TRUE (s.manager.queueSetPresetName ("Glass Lead"));
    ASSERT_TRUE (s.tickUntilIdle());
    // Names are compared trimmed, so blanks that fill up a name field do not matter.
    EXPECT_EQ (s.unit.getEditedPresetName().trim(), "Glass Lead");

    ASSERT_TRUE (s.manager.queueChangeScene (3));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getCurrentScene(), 3);

    ASSERT_TRUE (s.manager.queueSetSceneName (2, "Verse"));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getSceneName (2).trim(), "Verse");

    // The save goes to a slot other than the loaded one. Slot 9 then carrying the name given to
    // the edited preset 5 shows that the edited state was saved.
    ASSERT_TRUE (s.manager.queueSavePreset (9));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getPresetName (9).trim(), "Glass Lead");
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST (DeviceManagerSim, SavedNameEntersTheCacheOnlyWhenTheUnitConfirms)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    juce::StringArray names;
    // With every slot named after its number, slot 3 starts as "Preset 3", which cannot be
    // mistaken for the name the save brings in.
    for (int i = 0; i < 512; ++i)
        names.add ("Preset " + juce::String (i));
    s.manager.setCachedPresetNames (names);
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    s.unit.frontPanelRenamePreset ("Fresh");
    s.publishPoll();
    // The rename is made at the unit and reaches the manager through the published poll, so the
    // test waits for it before it saves.
    ASSERT_TRUE (s.tickUntil ([&] { juce::String n; return s.manager.getCurrentPresetName (n) && n.trim() == "Fresh"; }));

    // Refused by the unit: the cached name stays.
    s.unit.failNextRequests (1, 15);
    ASSERT_TRUE (s.manager.queueSavePreset (3));
    juce::String name;
    ASSERT_TRUE (s.manager.getPresetName (3, name));
    EXPECT_EQ (name, "Preset 3");   // nothing changes at queue time
    ASSERT_TRUE (s.tickUntilIdle());
    ASSERT_TRUE (s.manager.getPresetName (3, name));
    EXPECT_EQ (name, "Preset 3");

    // The refusal was set up for one request and the first save used it up. The same call now goes
    // through, and only then does the cache take the new name.
    ASSERT_TRUE (s.manager.queueSavePreset (3));
    ASSERT_TRUE (s.tickUntilIdle());
    ASSERT_TRUE (s.manager.getPresetName (3, name));
    EXPECT_EQ (name, "Fresh");
    EXPECT_TRUE (s.manager.isPresetNameListDirty());
}

TEST (DeviceManagerSim, InsertDeleteAndMoveBlocks)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.unit.frontPanelClearGrid();

    ASSERT_TRUE (s.manager.queueInsertBlock (9, 46));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.getGridCell (9).blockId, 46);
    EXPECT_EQ (s.manager.getInsertError(), 0);
    EXPECT_EQ (s.countEvents (DME_INSERT_BLOCK_FINISHED), 1);

    s.unit.frontPanelSetGridCell (4, 47, 0);
    s.unit.frontPanelSetGridCell (8, 58, 0);
    s.unit.clearRequestLog();
    ASSERT_TRUE (s.manager.queueDeleteBlocks ({ 4, 8, 9 }));
    ASSERT_TRUE (s.tickUntilIdle());
    std::vector<juce::String> log;
    // The log is reduced to command numbers in sending order, with the value added for command 48
    // alone. Deleting 4, 8 and 9 must read 48:4, 51, 48:8, 51, 48:9, 51: each position gets its
    // own command 51 before the next position is sent.
    for (const auto& e : s.unit.getRequestLog())
        if (e.isCommand)
            log.push_back (juce::String ((int) e.command) + (e.command == 48 ? ":" + juce::String ((int) e.value) : ""));
    EXPECT_EQ (log, (std::vector<juce::String> { "48:4", "51", "48:8", "51", "48:9", "51" }));
    for (int p : { 4, 8, 9 })
        EXPECT_EQ (s.unit.getGridCell (p).blockId, 0);

    s.unit.clearRequestLog();
    ASSERT_TRUE (s.manager.queueMoveBlock (12, 1, 2));
    ASSERT_TRUE (s.tickUntilIdle());
    // Command 48, which carried the position in the deletes above, goes out once for the whole
    // move, while command 54 goes out twice.
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, 48), 1);
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, 54), 2);
}

TEST (DeviceManagerSim, InsertWithoutRoomSendsNoInsertAndSetsTheError)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.unit.frontPanelClearGrid();
    std::vector<juce::uint16> ids;
    // The ids come from the vocabulary and are not written out, so the grid is filled with every
    // block of the type however many there are. At four positions apart, the first three land at
    // 0, 4 and 8, each in a column of its own.
    blockIdsOfType (effectTypeOfBlock (46), ids);
    ASSERT_FALSE (ids.empty());
    for (size_t i = 0; i < ids.size(); ++i)
        s.unit.frontPanelSetGridCell ((int) i * 4, ids[i], 0);
    s.unit.clearRequestLog();

    // The request packs the block id into the upper 16 bits with 40 in the lower ones: id 46 would
    // give (46 << 16) | 40 = 3014696. The id asked for is already on the grid, as are all the
    // others of its type.
    ASSERT_TRUE (s.manager.queueInsertBlocks ({ (juce::int32) ((ids[0] << 16) | 40) }));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, 56), 1);
    // Command 56 has gone out but command 50 has not, so the request is turned down before an
    // insert reaches the unit.
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, 50), 0);
    EXPECT_EQ (s.manager.getInsertError(), 2);
    EXPECT_EQ (s.manager.getAvailabilityError(), 2);
    EXPECT_TRUE (s.manager.getNotInserted().contains (ids[0]));
    // Lack of room counts as a completed operation. It shows only in the two error values and the
    // list of blocks not inserted, so a caller that looks at the result alone would miss it.
    EXPECT_EQ (s.manager.opInsertBlock.getResult(), OperationResult::completed);
}

TEST (DeviceManagerSim, FileExportReadsThePresetBeingEdited)
{
    StateSim s;
    ASSERT_TRUE (s.connect());

    // Each export of the preset being edited asks for the edit buffer, 127/127.
    for (int kind : { 0, 2, 3, 4 })
    {
        s.unit.clearRequestLog();
        ASSERT_TRUE (s.manager.queueFileExport (kind)) << kind;
        ASSERT_TRUE (s.tickUntilIdle()) << kind;
        EXPECT_GT (s.manager.getPresetDump().getSize(), 0u) << kind;
        int asked = 0;
        for (const auto& entry : s.unit.getRequestLog())
            if (entry.opcode == OP_REQUEST_PRESET)
            {
                ++asked;
                // Byte 4 of a message is the model and byte 5 the opcode, so bytes 6 and 7 are the
                // first two after the opcode, the bank and the number asked for.
                const auto* b = static_cast<const juce::uint8*> (entry.bytes.getData());
                EXPECT_EQ ((int) b[6], 127) << kind;
                EXPECT_EQ ((int) b[7], 127) << kind;
                EXPECT_FALSE (entry.refused) << kind;
            }
        // The checks inside the loop run only for logged preset requests. Without this count they
        // would pass unseen if none had been sent.
        EXPECT_EQ (asked, 1) << kind;
    }
    EXPECT_EQ (s.manager.opFileExportSysex.getResult(), OperationResult::completed);
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST (DeviceManagerSim, PresetDumpThatCannotBeDecodedFailsTheExport)
{
    StateSim s;
    ASSERT_TRUE (s.connect());

    // A stored preset.
    ASSERT_TRUE (s.manager.queueFileExport (0));
    // Bank and number are set on the queued operation before the first tick, so that the export
    // asks for the stored preset 5 and not for the edit buffer.
    s.manager.opFileExportSysex.presetBank = 0;
    s.manager.opFileExportSysex.presetNumber = 5;
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.manager.opFileExportSysex.getResult(), OperationResult::completed);
    EXPECT_GT (s.manager.getPresetDump().getSize(), 0u);

    // Every message arrives, but one data value no longer matches the end's checksum.
    s.tamperReplies = [] (std::vector<juce::MidiMessage>& replies)
    {
        // Replies of one or two messages pass untouched. In a longer one the opcode at byte 5
        // confirms that the second message carries preset data before it is altered.
        if (replies.size() > 2 && replies[1].getRawData()[5] == OP_PRESET_DATA)
            {
            const auto changed = StateSim::withChangedByte (replies[1], 12);
            replies[1] = changed;   // copy-assigned: a moved-in message would leak the old buffer
        }
    };
    ASSERT_TRUE (s.manager.queueFileExport (0));
    s.manager.opFileExportSysex.presetBank = 0;
    s.manager.opFileExportSysex.presetNumber = 5;
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.manager.opFileExportSysex.getResult(), OperationResult::failed);
    EXPECT_EQ (s.manager.getPresetDump().getSize(), 0u);   // no stale or partial data
    // The log is not cleared between the two exports: one request belongs to the good one and one
    // to the bad one.
    EXPECT_EQ (s.unit.countRequests (OP_REQUEST_PRESET), 2);   // a bad dump is not asked for again
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_TRUE (s.alerts.shown()[0].message.contains ("File Export to Sysex."));
    EXPECT_TRUE (s.alerts.shown()[0].message.contains ("could not be read"));
}
TEST (DeviceManagerSim, CabinetDumpThatCannotBeDecodedFailsTheExport)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    // The good export comes first and leaves a cabinet dump behind, so the size of zero after the
    // second one proves that old data is dropped as well.
    ASSERT_TRUE (s.manager.queueExportUserCab (2, 3));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.manager.opExportUserCab.getResult(), OperationResult::completed);
    EXPECT_GT (s.manager.getCabDump().getSize(), 0u);

    s.tamperReplies = [] (std::vector<juce::MidiMessage>& replies)
    {
        // Works as for the preset dump, but looks for the cabinet data opcode, so other replies
        // reach the manager as the unit sent them.
        if (replies.size() > 2 && replies[1].getRawData()[5] == OP_CAB_DATA)
        {
            const auto changed = StateSim::withChangedByte (replies[1], 12);
            replies[1] = changed;
        }
    };
    ASSERT_TRUE (s.manager.queueExportUserCab (2, 3));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.manager.opExportUserCab.getResult(), OperationResult::failed);
    EXPECT_EQ (s.manager.getCabDump().getSize(), 0u);
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_TRUE (s.alerts.shown()[0].message.contains ("Export User Cab."));
}
} // namespace
