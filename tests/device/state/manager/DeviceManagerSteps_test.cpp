/*
 * Runs single operations against the simulated unit and checks how the outcome of their steps
 * becomes a result, an alert and events. Two scripted helpers replace the sender for large images
 * and the runner for jobs. They are handed to the manager by address and moved on by a callback on
 * the driver, so a test decides how long they run and how they end. Tests that read polled state
 * attach the polling area, enable the results and publish a poll, then tick until the manager has
 * copied it.
 */
#include "StateSim.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceStatus.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"

#include <gtest/gtest.h>

namespace
{
using statetest::StateSim;

/** A sender that finishes at once in the state it is told to end in. */
struct ScriptedSender : MultiMessageSender
{
    // Set by the test before it queues anything; startSending or step() takes it over into state.
    State endState = complete;
    int refusalCode = 0;
    State state = idle;
    int sendingTicks = 0;   // ticks it stays running before ending
    int loads = 0;

    State getState() const override { return state; }
    double getProgress() const override { return state == complete ? 1.0 : 0.5; }
    // Refuses an empty image only. The count goes up before the size is looked at, so a refused
    // load is counted as well.
    bool loadImage (const juce::MemoryBlock& image, juce::uint8) override { ++loads; return image.getSize() > 0; }
    // Without ticks to spend, the sender is at its end state before this call returns; otherwise
    // it runs until step() has counted them down. True says only that sending was begun, also when
    // the end state is a failure.
    bool startSending (int) override { state = sendingTicks > 0 ? running : endState; return true; }
    int getRefusalCode() const override { return refusalCode; }
    // Counts only while running, so calls before the start and after the end change nothing. With
    // sendingTicks at 3 the third call reaches 0 and sets the end state.
    void step() { if (state == running && --sendingTicks <= 0) state = endState; }
};

TEST (DeviceManagerSteps, DownloadTakesTheSendersEndState)
{
    struct Case { MultiMessageSender::State end; int code; OperationResult result; const char* detail; };
    // A null detail means that the alert must carry the text of the refusal code, which is looked
    // up at the comparison. The other failures give a fragment of the expected message.
    const Case cases[] = {
        { MultiMessageSender::complete, 0, OperationResult::completed, "" },
        { MultiMessageSender::refused, 19, OperationResult::failed, nullptr },
        { MultiMessageSender::timedOut, 0, OperationResult::failed, "in time" },
        { MultiMessageSender::outputNotOpen, 0, OperationResult::failed, "not open" },
        { MultiMessageSender::cancelled, 0, OperationResult::failed, "cancelled" },
    };
    for (const auto& c : cases)
    {
        StateSim s;
        ASSERT_TRUE (s.connect());
        ScriptedSender sender;
        sender.endState = c.end;
        sender.refusalCode = c.code;
        sender.sendingTicks = 3;
        s.manager.setMultiMessageSender (&sender);
        // The sender has no clock of its own: each callback takes one tick off, so three of them
        // bring it to the end state.
        s.driver.addPanel ([&] (bool) { sender.step(); });

        const juce::MemoryBlock image ("\xF0\x00\x01\x74\x11\x7D\x00\xF7", 8);
        ASSERT_TRUE (s.manager.queueDownload (&image));
        // The download counts as active from the moment it is queued, before the first tick.
        EXPECT_TRUE (s.manager.isDownloadActive());
        ASSERT_TRUE (s.tickUntilIdle());
        // One load in each case, the failed ones included: the image is not loaded again after a
        // failure.
        EXPECT_EQ (sender.loads, 1);
        EXPECT_EQ (s.manager.opDownload.getResult(), c.result) << (int) c.end;
        const auto shown = s.alerts.shown();
        if (c.result == OperationResult::completed)
        {
            EXPECT_TRUE (shown.empty());
            EXPECT_EQ (s.countEvents (DME_DOWNLOAD_FINISHED), 1);
            continue;
        }
        ASSERT_EQ (shown.size(), 1u) << (int) c.end;
        EXPECT_TRUE (shown[0].message.contains ("request: Download."));
        const auto detail = c.detail != nullptr ? juce::String (c.detail) : deviceResultText (c.code);
        EXPECT_TRUE (shown[0].message.contains (detail)) << shown[0].message;
        // A failed download sends no finished event; its alert is what tells the user.
        EXPECT_EQ (s.countEvents (DME_DOWNLOAD_FINISHED), 0);
    }
}

// Gives the messages of a preset with one block, or an empty block if translating or building
// fails, which the test rules out before it pastes.
juce::MemoryBlock presetSysEx (int model, const juce::String& name)
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (model, name, { { ID_DISTORT1, 0, 0, {} } }), model);
    juce::MemoryBlock out;
    if (! translator.translate (model) || ! translator.buildSysExMessages (out))
        out.reset();
    return out;
}

TEST (DeviceManagerSteps, PastePresetGoesThroughTheTransportsSender)
{
    StateSim s;
    // Message pumping is on because this test leaves the transport's own sender in place and has
    // no scripted one to move on by a callback.
    s.pumpMessages = true;
    ASSERT_TRUE (s.connect());
    const auto image = presetSysEx (17, "Pasted Lead");
    ASSERT_GT (image.getSize(), 0u);

    ASSERT_TRUE (s.manager.queuePastePreset (0, 4, &image));
    ASSERT_TRUE (s.tickUntilIdle (3000));
    EXPECT_EQ (s.manager.opPastePreset.getResult(), OperationResult::completed);
    EXPECT_EQ (s.unit.getPresetName (4).trim(), "Pasted Lead");
    EXPECT_TRUE (s.alerts.shown().empty());

    // The unit refuses the upload: the paste fails and says why.
    s.unit.failNextRequests (1, 19);
    // The refusal with code 19 meets this upload, which goes to another slot than the first. The
    // alert must then contain the text that belongs to the same code.
    ASSERT_TRUE (s.manager.queuePastePreset (0, 5, &image));
    ASSERT_TRUE (s.tickUntilIdle (3000));
    EXPECT_EQ (s.manager.opPastePreset.getResult(), OperationResult::failed);
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_TRUE (s.alerts.shown()[0].message.contains (deviceResultText (19))) << s.alerts.shown()[0].message;
}

TEST (DeviceManagerSteps, ImportUserCabSendsTheCabinetAndNamesTheSlot)
{
    StateSim s;
    s.pumpMessages = true;
    // User cabinets start at value1 + value2 = 3072 here, the scratchpad's numbers on this unit.
    auto identity = s.unit.getIdentity();
    identity.systemInfo = { 0, 2048, 1024, 0, 0 };
    // The identity has to be in place before connecting, because that is when the manager asks for
    // the system information.
    s.unit.setIdentity (identity);
    ASSERT_TRUE (s.connect());

    // 2,048 words of 4 bytes make 8192 bytes, all zero at first; the header below takes the first
    // 32 of them.
    juce::MemoryBlock data (8192, true);   // 2,048 words with a name header
    auto* bytes = static_cast<char*> (data.getData());
    const juce::String name ("Room Mic 57");
    // The name has 11 characters, so it fills bytes 0 to 10 and blanks fill 11 to 30. Byte 31 is
    // left for the resolution.
    for (int i = 0; i < 31; ++i)
        bytes[i] = i < name.length() ? (char) name[i] : ' ';
    bytes[31] = (char) 0x80;   // standard resolution

    ASSERT_TRUE (s.manager.importUserCab (4, 2, data));
    ASSERT_TRUE (s.tickUntilIdle (3000));
    EXPECT_EQ (s.manager.opImportUserCab.getResult(), OperationResult::completed);
    EXPECT_TRUE (s.alerts.shown().empty());
    EXPECT_EQ (s.unit.getCabinetName (4, 2).trim(), "Room Mic 57");

    // Sending the same data to another slot shows that the target follows the two arguments and
    // not the image.
    ASSERT_TRUE (s.manager.importUserCab (2, 7, data));
    ASSERT_TRUE (s.tickUntilIdle (3000));
    EXPECT_EQ (s.manager.opImportUserCab.getResult(), OperationResult::completed);
    EXPECT_EQ (s.unit.getCabinetName (2, 7).trim(), "Room Mic 57");
}

TEST (DeviceManagerSteps, PresetImportFromAnUnrelatedModelShowsTheErrorAndSendsNothing)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    ScriptedSender sender;
    s.manager.setMultiMessageSender (&sender);
    const juce::MemoryBlock image ("\xF0\x00\x01\x74\x05\x77\x00\xF7", 8);   // model 5
    ASSERT_TRUE (s.manager.queuePastePreset (0, 4, &image));
    ASSERT_TRUE (s.tickUntilIdle());
    // A preset that cannot be converted ends the paste as completed although nothing was sent, so
    // the result alone does not tell a caller that the preset arrived.
    EXPECT_EQ (s.manager.opPastePreset.getResult(), OperationResult::completed);
    // The sender was not even given the image, so the conversion is decided before loading.
    EXPECT_EQ (sender.loads, 0);
    const auto shown = s.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "Import Preset Error: Unable to convert preset data.");
}

/** A job runner whose job runs for a number of ticks. */
struct ScriptedJobs : DeviceJobRunner
{
    // Copied into running when a job starts, so it must be set before the operation is ticked.
    // With 0 a job is over as soon as it has started.
    int runTicks = 0;
    // Holds the number and the argument of each started job, in order.
    std::vector<std::pair<int, int>> started;
    int finished = 0;
    bool startJob (VyxStepCode, int job, juce::int32 argument, const PresetStateMachine&) override
    {
        started.emplace_back (job, argument);
        running = runTicks;
        return true;
    }
    bool isJobRunning() const override { return running > 0; }
    juce::String getProgressText() const override { return "Reading preset names (" + juce::String (running) + ")"; }
    void finishJob (VyxStepCode, PresetStateMachine&) override { ++finished; }
    // Ends the job at once and is counted apart from a normal finish. signalAbort ends it too but
    // leaves this count alone, so a test can tell which way was taken.
    bool stopJob (int) override { running = 0; ++stopped; return true; }
    void signalAbort() override { running = 0; }
    int stopped = 0;
    int running = 0;
};

TEST (DeviceManagerSteps, AJobStepHoldsWhileItsJobRunsAndShowsItsProgress)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    ScriptedJobs jobs;
    jobs.runTicks = 8;
    s.manager.setJobRunner (&jobs);
    // The runner does not count down by itself; the callback takes one off each time the driver
    // calls it and stops at 0.
    s.driver.addPanel ([&] (bool) { if (jobs.running > 0) --jobs.running; });

    ASSERT_TRUE (s.manager.queueCopyScene (1, 6));
    // Waits until some of the 8 ticks are used up while the job still runs, so the hold and its
    // text are seen in the middle of the job.
    ASSERT_TRUE (s.tickUntil ([&] { return jobs.running > 0 && jobs.running < 6; }));
    EXPECT_TRUE (s.manager.opCopyScene.hold);
    EXPECT_TRUE (s.manager.opCopyScene.getBusyText().startsWith ("Reading preset names"));
    EXPECT_EQ (s.manager.opCopyScene.getCurrentStep(), VyxStepCode::scene_copy_to);
    ASSERT_TRUE (s.tickUntilIdle());
    ASSERT_EQ (jobs.started.size(), 1u);
    // The argument packs the second scene into the upper 16 bits and the first into the lower:
    // copying 1 to 6 gives (6 << 16) | 1 = 393217.
    EXPECT_EQ (jobs.started[0], std::make_pair (10, (6 << 16) | 1));
    EXPECT_EQ (jobs.finished, 1);
    EXPECT_EQ (s.manager.opCopyScene.getResult(), OperationResult::completed);

    // The unit goes while a job runs: the job is stopped and the next
    // operation starts its own.
    jobs.runTicks = 1000;
    ASSERT_TRUE (s.manager.queueSwapScenes (0, 2));
    // The ports must stop while the operation is held by its job. With 1000 ticks to run, the job
    // is far from ending by itself at that point.
    ASSERT_TRUE (s.tickUntil ([&] { return s.manager.opSwapScenes.hold; }));
    s.midi.stop();
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (jobs.stopped, 1);
    // The test leaves open how exactly the operation ends. It must not pass for completed, and it
    // must not stay active, or the queue could not go on.
    EXPECT_NE (s.manager.opSwapScenes.getResult(), OperationResult::completed);
    EXPECT_FALSE (s.manager.opSwapScenes.isActive());
}

TEST (DeviceManagerSteps, BusyStateFollowsTheOperationsFlags)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.ignoredOpcodes.insert (OP_COMMAND);   // keep the request outstanding

    ASSERT_TRUE (s.manager.queueResetBlock (46));   // no popup, no wait cursor
    // Ten ticks are more than the scene change below needs to bring up its popup, so nothing
    // showing here is due to the operation's flags and not to too short a wait.
    for (int i = 0; i < 10; ++i)
        s.tick();
    EXPECT_FALSE (s.manager.getBusyState().popupVisible);
    EXPECT_FALSE (s.manager.getBusyState().waitCursor);
    // The busy count is held even though nothing is shown, and that is what keeps the polling
    // back.
    EXPECT_GT (s.busy.getCount(), 0);
    EXPECT_EQ (s.intervals.statusPollIntervalMs.load(), 0u);   // polling waits while busy
    ASSERT_TRUE (s.tickUntilIdle (2000));

    ASSERT_TRUE (s.manager.queueChangeScene (1));
    s.tick();
    s.tick();
    EXPECT_TRUE (s.manager.getBusyState().waitCursor);
    EXPECT_FALSE (s.manager.getBusyState().popupVisible);   // not yet 125 ms
    // The wait cursor was there after two ticks. Five more take the operation past the 125 ms, and
    // the popup joins it.
    for (int i = 0; i < 5; ++i)
        s.tick();
    EXPECT_TRUE (s.manager.getBusyState().popupVisible);
    EXPECT_EQ (s.manager.getBusyState().text, "Please wait... Communicating");
    EXPECT_EQ (s.manager.getBusyState().progress, 1.0);
    // Commands are answered again from here on, so the operation can end and take the popup and
    // the cursor with it.
    s.ignoredOpcodes.clear();
    ASSERT_TRUE (s.tickUntilIdle (2000));
    EXPECT_FALSE (s.manager.getBusyState().popupVisible);
    EXPECT_FALSE (s.manager.getBusyState().waitCursor);
    EXPECT_EQ (s.busy.getCount(), 0);
    // One tick beyond idle lets polling start again: the status interval goes from 0 back to 750.
    s.tick();
    EXPECT_EQ (s.intervals.statusPollIntervalMs.load(), 750u);
    EXPECT_EQ (s.intervals.blockPollIntervalMs.load(), 500u);
    EXPECT_EQ (s.intervals.pollingCopyIntervalMs.load(), 300u);
}

TEST (DeviceManagerSteps, RetriedRequestThatAnswersTheThirdTimeGoesOn)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.unit.clearRequestLog();
    // The two requests still arrive and are logged, only their answers are lost. The third send is
    // answered, which makes three of command 36 in all.
    s.unit.dropNextReplies (2);
    // The transport takes a reply that comes soon after a time-out for the
    // late answer of the request that timed out; a unit that was silent is
    // given that long before it answers the resent request.
    int attempts = 0;
    s.driver.addPanel ([&] (bool)
    {
        // A higher attempt count means that the request has just gone out again. Remembering the
        // count on each call makes the clock jump once for each new attempt and not on every tick.
        if (s.manager.opChangeScene.getAttempts() > attempts)
            s.clock.advance (3100);
        attempts = s.manager.opChangeScene.getAttempts();
    });
    ASSERT_TRUE (s.manager.queueChangeScene (5));
    ASSERT_TRUE (s.tickUntilIdle (2000));
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, 36), 3);
    EXPECT_EQ (s.manager.opChangeScene.getResult(), OperationResult::completed);
    EXPECT_EQ (s.unit.getCurrentScene(), 5);
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST (DeviceManagerSteps, ATimedOutRequestWithTheAlertFlagIsTheTitleOfAWarningWithNothingElse)
{
    struct Case { int flags; bool shown; };
    const Case cases[] = { { TrevDeviceManager::flagAlert, true }, { 0, false } };
    for (const auto& c : cases)
    {
        StateSim s;
        ASSERT_TRUE (s.connect());
        s.ignoredOpcodes.insert (OP_REQUEST_PRESET);
        juce::MidiMessage request;
        ASSERT_TRUE (buildPresetRequest (&request, PresetLocation { 0, 3, 0 }, 17));
        // The request goes out directly and not as a queued operation. The 10 is the number of
        // messages expected, which comes back in the alert's title.
        const auto t = s.manager.sendMessage (request, c.flags, 300, 10);
        ASSERT_NE (t, nullptr);
        // The flag is set once the manager has dealt with the time-out, with or without an alert.
        // Waiting for it, and not for an alert, lets the same loop prove that none came.
        ASSERT_TRUE (s.tickUntil ([&] { return (t->getRequesterFlags() & TrevDeviceManager::flagProcessed) != 0; }));
        const auto shown = s.alerts.shown();
        ASSERT_EQ (shown.size(), c.shown ? 1u : 0u) << c.flags;
        if (! c.shown)
            continue;
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
        // The opcode is written in hex, and 0x3 is the preset request that was ignored. None of
        // the 10 expected messages arrived, hence the 0.
        EXPECT_EQ (shown[0].title, "DeviceManager: Message timed out for opCode: 0x3. Recvd 0, expected 10.");
        EXPECT_EQ (shown[0].message, "");
        EXPECT_EQ (shown[0].buttons, juce::StringArray ("OK"));
    }
}

TEST (DeviceManagerSteps, SetChannelSendsEachPendingItem)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    s.unit.clearRequestLog();
    ASSERT_TRUE (s.manager.queueSetChannel (46, 1, false));
    // queueSetChannel has put in the first pair of block and channel. Two more are added to the
    // queued operation before the first tick, so all three go out in one run.
    s.manager.opSetChannel.pending.push_back ({ 62, 2 });
    s.manager.opSetChannel.pending.push_back ({ 58, 3 });
    ASSERT_TRUE (s.tickUntilIdle());
    // One command 22 for each pair: the operation repeats its step until nothing is pending.
    EXPECT_EQ (s.unit.countRequests (OP_COMMAND, 22), 3);
    EXPECT_EQ (s.unit.getChannel (46), 1);
    EXPECT_EQ (s.unit.getChannel (62), 2);
}

TEST (DeviceManagerSteps, PollingCopyTracksTheGridAndTheStablePresetName)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    juce::StringArray names;
    for (int i = 0; i < 8; ++i)
        names.add ("Old " + juce::String (i));
    s.manager.setCachedPresetNames (names);
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    s.unit.setStoredPresetName (0, "Renamed At Unit");
    // The stored name is changed before the preset is loaded, so the status carries the new name.
    // The grid edits come after the load, because a load clears the edited mark they are meant to
    // leave.
    s.unit.frontPanelChangePreset (0);
    s.unit.frontPanelClearGrid();
    s.unit.frontPanelSetGridCell (4, 46, 0);
    // Mask 1 is bit 0, row 0 of the column before. Position 8 is row 0 of column 2, so it is fed
    // by row 0 of column 1, position 4.
    s.unit.frontPanelSetGridCell (8, 62, 1);
    s.unit.frontPanelSetChannel (62, 2);
    s.publishPoll();

    ASSERT_TRUE (s.tickUntil ([&] { return s.manager.findGridPosition (62) == 8; }));
    juce::Array<int> previous, next;
    EXPECT_TRUE (s.manager.getGridConnections (8, previous, next));
    EXPECT_EQ (previous, juce::Array<int> ({ 4 }));
    previous.clear();
    EXPECT_TRUE (s.manager.getGridConnections (4, previous, next));
    EXPECT_TRUE (previous.isEmpty());
    int channel = -1;
    EXPECT_TRUE (s.manager.getBlockChannel (62, channel));
    EXPECT_EQ (channel, 2);
    EXPECT_EQ (s.manager.getRecentPresets()[0], 0);

    // The grid edits marked the preset edited, which keeps the name
    // untracked; a fresh load is tracked, and taken over only when a second
    // copy shows the same name.
    juce::String name;
    ASSERT_TRUE (s.manager.getPresetName (0, name));
    EXPECT_EQ (name, "Old 0");
    s.unit.frontPanelChangePreset (0);
    s.publishPoll();
    ASSERT_TRUE (s.tickUntil ([&] { juce::String n; return s.manager.getPresetName (0, n) && n == "Renamed At Unit"; }));
    EXPECT_TRUE (s.manager.isPresetNameListDirty());
}
TEST (DeviceManagerSteps, UpdateAllPresetsCancelledBeforeItsJobStartsRunsNoJob)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    ScriptedJobs jobs;
    jobs.runTicks = 5;
    s.manager.setJobRunner (&jobs);
    ASSERT_TRUE (s.manager.queueUpdateAllPresets());
    // Starting from a text that is not empty shows that the call really writes an empty one and
    // does not just leave the argument alone.
    juce::String text = "stale";
    s.manager.getUpdateAllPresetsText (text);
    EXPECT_TRUE (text.isEmpty());
    // The cancel comes before the first tick, while the operation is queued but its job step has
    // not been reached.
    s.manager.cancelUpdateAllPresets();
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_TRUE (jobs.started.empty());
    // A cancelled batch still ends as completed and reports its finish, so a listener that waits
    // for the batch event is not left waiting.
    EXPECT_EQ (s.manager.opUpdateAllPresets.getResult(), OperationResult::completed);
    EXPECT_EQ (s.countEvents (DME_BATCH_FINISHED), 1);
}

TEST (DeviceManagerSteps, BypassOperationsShareTheirEventPair)
{
    StateSim s;
    ASSERT_TRUE (s.connect());
    ASSERT_TRUE (s.manager.queueSetBypass (46, 1, false));
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_TRUE (s.unit.isBypassed (46));
    ASSERT_TRUE (s.manager.queueSetBypass (46, 2, false));   // any other value toggles
    ASSERT_TRUE (s.tickUntilIdle());
    // The block was bypassed by the first call, so the toggle switches it back on.
    EXPECT_FALSE (s.unit.isBypassed (46));
    ASSERT_TRUE (s.manager.queueSetBypass (-1, 1, false));   // a job step: passes without a runner
    ASSERT_TRUE (s.tickUntilIdle());
    // Three operations give three pairs of events. The one for -1 counts like the others although
    // no job ran for it.
    EXPECT_EQ (s.countEvents (DME_BYPASS_STARTED), 3);
    EXPECT_EQ (s.countEvents (DME_BYPASS_FINISHED), 3);
}

TEST (DeviceManagerSteps, ReloadPresetTakesTheUnitsStatusOverTheOlderPolledOneAndWritesNothing)
{
    StateSim s;
    EXPECT_FALSE (s.manager.queueReloadPreset()) << "no unit known yet";
    ASSERT_TRUE (s.connect());
    s.manager.setPollingPublishArea (&s.pollArea);
    s.manager.setPollingResultsEnabled (true);
    s.unit.setStoredPresetName (3, "Before");
    s.unit.setStoredPresetName (9, "Left By A Write");
    s.unit.frontPanelChangePreset (3);
    s.publishPoll();
    // Gives -1 while there is no valid status, so that a missing one cannot pass for preset 0.
    const auto shownPreset = [&] {
        DeviceStatus status;
        return s.manager.getStatus (status) ? (int) status.getPresetNumber() : -1;
    };
    ASSERT_TRUE (s.tickUntil ([&] { return shownPreset() == 3; }));

    // The unit moves on without a poll publishing it.
    s.unit.frontPanelChangePreset (9);
    // The poll still shows preset 3 while the unit is at 9. Log and events are emptied here so
    // that the reload stands alone in both.
    s.unit.clearRequestLog();
    s.events.clear();
    ASSERT_TRUE (s.manager.queueReloadPreset());
    EXPECT_FALSE (s.manager.queueReloadPreset()) << "queued once";
    ASSERT_TRUE (s.tickUntilIdle());
    EXPECT_EQ (s.manager.opReloadPreset.getResult(), OperationResult::completed);
    // A reload reports itself with the event pair of a preset change. Comparing the whole list
    // rules out any further event, the idle event included.
    EXPECT_EQ (s.events, std::vector<int> ({ DME_CHANGE_PRESET_STARTED, DME_CHANGE_PRESET_FINISHED }));
    EXPECT_EQ (shownPreset(), 9);
    DeviceStatus status;
    ASSERT_TRUE (s.manager.getStatus (status));
    EXPECT_EQ (status.getPresetName().trim(), "Left By A Write");
    // Later copies of the polled results never bring the older status back.
    for (int i = 0; i < 30; ++i)
        s.tick();
    // The area has held preset 3 all along, so the ticks gave the manager the chance to copy it
    // back over the newer status.
    EXPECT_EQ (shownPreset(), 9);

    // One status query, nothing else: the unit stays as it was.
    const auto log = s.unit.getRequestLog();
    ASSERT_EQ (log.size(), 1u);
    EXPECT_TRUE (log[0].isCommand);
    EXPECT_EQ ((int) log[0].command, 46);
    EXPECT_EQ (s.unit.getCurrentPreset(), 9);
    // Still at preset 9 and not edited: the reload brought the manager up to date with the unit,
    // not the unit with the manager.
    EXPECT_FALSE (s.unit.isEdited());
}
} // namespace
