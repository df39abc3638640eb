// The device manager end to end: the simulated unit on a pty, the transport
// on its path through the serial carrier, the tick driver at the main
// window's pace, and assertions on the manager's state and the unit's log.
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/PtyLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
TrevDeviceManager::Services servicesFor (MidiProcessing& midi, BusyCounter& busy, PollingIntervals& intervals)
{
    TrevDeviceManager::Services s;
    s.midi = &midi;
    s.busyCounter = &busy;
    s.pollingIntervals = &intervals;
    return s;
}

struct DeviceManagerE2E : ::testing::Test, private juce::ChangeListener
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    // Declared before the transport, so a transaction still queued when a
    // check fails outlives the engine that holds it.
    std::vector<SysExTransactionPtr> transactions;
    MidiProcessing midi;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager { servicesFor (midi, busy, intervals) };
    StateTickDriver driver { manager, busy, intervals };
    std::vector<int> events;
    int firmwareChecks = 0;
    juce::String path;

    void SetUp() override
    {
        ASSERT_TRUE (testsupport::openLinkOnPty (server, midi, path));
        manager.addChangeListener (this);
        driver.setFirmwareCheck ([this] (const DeviceInfo&) { ++firmwareChecks; });
    }

    void TearDown() override
    {
        manager.removeChangeListener (this);
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { events.push_back (manager.getEvent()); }

    /** Ticks every 5 ms of real time until done holds or maxMs have passed. */
    bool tickUntil (const std::function<bool()>& done, int maxMs = 15000)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) maxMs)
        {
            if (done())
                return true;
            driver.tick();
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        return done();
    }

    bool idle() { return manager.getQueueLength() == 0 && ! manager.isEventPending(); }

    /** A status request of the test's own, queued on the transport. */
    SysExTransaction& queueStatusRequest()
    {
        TrevCommandCodec codec;
        codec.setModel (17);
        transactions.push_back (std::make_shared<SysExTransaction>());
        codec.buildGetStatus (transactions.back()->request);
        midi.queueTransaction (transactions.back());
        return *transactions.back();
    }

    bool connect()
    {
        return tickUntil ([this] { return manager.isIdentified() && manager.isInitialized() && idle(); });
    }
};

TEST_F (DeviceManagerE2E, IdentifiesTheUnitOverTheSerialCarrier)
{
    unit.setDeviceName ("Stage Rig");
    ASSERT_TRUE (connect());
    const auto started = std::find (events.begin(), events.end(), DME_QUERY_DEVICE_VERSION_STARTED);
    const auto finished = std::find (events.begin(), events.end(), DME_QUERY_DEVICE_VERSION_FINISHED);
    ASSERT_NE (started, events.end());
    ASSERT_NE (finished, events.end());
    EXPECT_LT (started, finished);

    DeviceInfo info;
    ASSERT_TRUE (manager.getDeviceInfo (info));
    EXPECT_EQ (info.model, 17);
    EXPECT_EQ (info.firmwareMajor, 12u);
    SystemInfo system;
    EXPECT_TRUE (manager.getSysInfo (system));
    EXPECT_EQ (manager.getDeviceName(), "Stage Rig");
    EXPECT_EQ (firmwareChecks, 1);
    EXPECT_EQ (manager.opInitialization.getResult(), OperationResult::completed);
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (DeviceManagerE2E, SilentVersionQuerySendsThreeTimesThenAlerts)
{
    unit.setRequestCallback ([this] (const sim::SimRequestLogEntry& e)
    {
        if (e.opcode == OP_QUERY_MODEL)
            unit.dropNextReplies (3);   // the version requests that follow
    });
    ASSERT_TRUE (tickUntil ([this] { return manager.opQueryDeviceVersion.getResult() == OperationResult::failed && idle(); }, 30000));
    EXPECT_EQ (unit.countRequests (OP_QUERY_VERSION), 3);
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message,
               "Communication time-out:\n\nUnable to complete the following communication request: "
               "Query device version.\n\n"
               "Please check the selected ports in the Settings / Preferences dialog and try again.");
    EXPECT_EQ (events.back(), DME_IDLE);
}

TEST_F (DeviceManagerE2E, PresetSceneAndBlockOperationsChangeTheUnit)
{
    ASSERT_TRUE (connect());

    ASSERT_TRUE (manager.queueChangePreset (7, false));
    ASSERT_TRUE (tickUntil ([this] { return idle(); }));
    EXPECT_EQ (unit.getCurrentPreset(), 7);

    ASSERT_TRUE (manager.queueSetPresetName ("Night Drive"));
    ASSERT_TRUE (manager.queueChangeScene (4));
    ASSERT_TRUE (manager.queueSetSceneName (1, "Chorus"));
    ASSERT_TRUE (tickUntil ([this] { return idle(); }));
    EXPECT_EQ (unit.getEditedPresetName().trim(), "Night Drive");
    EXPECT_EQ (unit.getCurrentScene(), 4);
    EXPECT_EQ (unit.getSceneName (1).trim(), "Chorus");

    unit.frontPanelClearGrid();
    ASSERT_TRUE (manager.queueInsertBlock (5, 46));
    ASSERT_TRUE (tickUntil ([this] { return idle(); }));
    EXPECT_EQ (unit.getGridCell (5).blockId, 46);

    unit.frontPanelSetGridCell (9, 62, 0);
    unit.frontPanelSetGridCell (13, 58, 0);
    unit.clearRequestLog();
    ASSERT_TRUE (manager.queueDeleteBlocks ({ 5, 9, 13 }));
    ASSERT_TRUE (tickUntil ([this] { return idle(); }));
    std::vector<juce::String> log;
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand && (e.command == 48 || e.command == 51))
            log.push_back (juce::String ((int) e.command) + (e.command == 48 ? ":" + juce::String ((int) e.value) : ""));
    EXPECT_EQ (log, (std::vector<juce::String> { "48:5", "51", "48:9", "51", "48:13", "51" }));
    EXPECT_EQ (unit.getGridCell (9).blockId, 0);

    ASSERT_TRUE (manager.queueSavePreset (20));
    ASSERT_TRUE (tickUntil ([this] { return idle(); }));
    EXPECT_EQ (unit.getPresetName (20).trim(), "Night Drive");
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (DeviceManagerE2E, ABlockRefreshHoldsUpNoRequestQueuedBehindIt)
{
    ASSERT_TRUE (connect());
    // Frozen time: a refresh that waited for an answer would hold the link
    // until its time-out, and the time-out never comes.
    platform::ManualClock clock (juce::Time::getMillisecondCounter());
    unit.clearRequestLog();
    ASSERT_TRUE (manager.sendBlockCommand (ID_DISTORT1));
    auto& status = queueStatusRequest();
    ASSERT_TRUE (tickUntil ([&] { return status.getState() != SYSEX_PENDING; }, 10000));
    EXPECT_EQ (status.getState(), SYSEX_COMPLETE);
    EXPECT_EQ (status.getNumReplies(), 1u);

    std::vector<juce::uint32> commands;
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand)
            commands.push_back (e.command);
    EXPECT_EQ (commands, (std::vector<juce::uint32> { TREV_BLOCK_HOOK, TREV_GET_STATUS }));
    ASSERT_TRUE (tickUntil ([this] { return idle(); }));
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (DeviceManagerE2E, PortsClosingMidOperationEndTheQueue)
{
    ASSERT_TRUE (connect());
    unit.setReplyDelay (400);   // keep the change preset outstanding for a while
    ASSERT_TRUE (manager.queueChangePreset (3, false));
    ASSERT_TRUE (manager.queueChangeScene (2));
    ASSERT_TRUE (tickUntil ([this] { return unit.countRequests (OP_COMMAND, 39) == 1; }));
    events.clear();
    midi.closePorts();
    ASSERT_TRUE (tickUntil ([this] { return idle(); }));
    EXPECT_EQ (manager.opChangePreset.getResult(), OperationResult::notConnected);
    EXPECT_EQ (manager.opChangeScene.getResult(), OperationResult::cancelled);
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events.back(), DME_IDLE);
    EXPECT_EQ (busy.getCount(), 0);
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (DeviceManagerE2E, GoingAwayMidStepFreesTheStepsRequest)
{
    // The manager goes away (after the ports, as at the application's end)
    // while the unit has not answered the request of an operation's step.
    // That request is the manager's own although it is marked kept, and it
    // must be freed with the manager: LeakSanitizer fails this test when it
    // is left behind.
    unit.dropNextReplies (1000);
    ASSERT_TRUE (tickUntil ([this] { return unit.countRequests (OP_QUERY_MODEL) > 0; }));
    driver.tick();
    EXPECT_TRUE (manager.opQueryDeviceVersion.isActive()) << "the step still waits for its reply";
}
} // namespace
