// The memory manager against the simulated unit: the device manager with its
// real threads reads the names, the manager opens on them, stops the polling
// while it is open, asks before it closes on what is going on, and closes by
// itself when the unit goes.
#include "ManageDialogFixture.h"
#include "ThreadSim.h"
#include "../worker/WorkerSim.h"

#include "device/state/threads/DeviceManagerThread.h"
#include "manager/dialog/TQ5TolmManageDialog.h"
#include "support/MessageLoop.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/list/VyxScrollableListCtrl.h"

#include <gtest/gtest.h>

using namespace managetest;

namespace
{
// Passed to countRequests together with 0x01 to pick the status requests out of the simulated
// unit's request log; a count that grows, or stays at 0, tells whether the polling goes on.
constexpr int statusRequest = 46;

// Each test starts with a connected simulated unit whose preset names are read and whose current
// preset is 37, and with a manager that is built but not yet opened. The dialog holds pointers to
// the other members, so it is declared last and goes first.
struct ManagerOnSim : ::testing::Test
{
    void SetUp() override
    {
        const auto text = fixtureSkin (0, true, true);
        skin.loadFromXmlData ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }, 2.0);
        language.setTables (LanguageTexts::keys, LanguageTexts::defaults);
        // With language tables set, the first opening would otherwise show its introduction, and
        // the tests count the alerts exactly.
        settings.promptManagerLoad = false;
        // A preset other than 0, set before connecting, so that a list opening on it can be told
        // from one that just starts at the top.
        s.unit.frontPanelChangePreset (37);
        ASSERT_TRUE (s.connect());
        ASSERT_TRUE (s.manager.queueRefreshPresetNames());
        ASSERT_TRUE (s.tickUntil ([&] { return s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED) == 1 && s.idle(); }, 60000));
        // The number may arrive later than the names. n starts at -1 on each try, so a value left
        // from an earlier try cannot pass.
        ASSERT_TRUE (s.tickUntil ([&] { int n = -1; return s.manager.getCurrentPresetNumber (n) && n == 37; }, 10000));

        TolmManageDialog::Services services;
        services.deviceManager = &s.manager;
        services.midi = &s.midi;
        services.skin = &skin;
        services.language = &language;
        services.settings = &settings;
        dialog = std::make_unique<TQ5TolmManageDialog> (services);
        // Lets the device's events reach the dialog, which disables and enables its controls by
        // them. TearDown has to undo this before the dialog is destroyed.
        s.manager.addChangeListener (dialog.get());
    }

    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp returned early, and then there may be no
        // dialog yet.
        if (dialog != nullptr)
        {
            s.manager.removeChangeListener (dialog.get());
            // Closing lets go of a run without waiting for its thread to end, so a worker may
            // still be using the simulated device here. The wait exceeds the thread's own long
            // timeout by two seconds.
            dialog->waitForStoppedRuns (TolmManageThread::longTimeoutMs + 2000);
        }
        dialog.reset();
    }

    bool pollingPaused()
    {
        // The polling thread shares this area, so both flags are read under its lock. They must
        // also agree: a half-paused state fails the test instead of passing for "not paused".
        auto& area = s.threads.getPollingThread()->getPublishArea();
        const juce::ScopedLock sl (area.publishLock);
        EXPECT_EQ (area.statusPollingPaused, area.blockPollingPaused);
        return area.statusPollingPaused && area.blockPollingPaused;
    }

    /** Runs the device side and the message loop for that long. */
    void runFor (int ms)
    {
        // The condition is never met, so tickUntil runs for the full time; its result says nothing
        // here.
        s.tickUntil ([] { return false; }, ms);
    }

    std::vector<TolmManageJob> exportJobs (int count)
    {
        // Job i addresses slot i and carries no data, as an export reads from the unit: a count of
        // 100 gives the slots 0 to 99.
        std::vector<TolmManageJob> jobs;
        for (int i = 0; i < count; ++i)
        {
            TolmManageJob job;
            job.index = job.value = i;
            jobs.push_back (job);
        }
        return jobs;
    }

    VyxScrollableListCtrl& list() { return *dialog->getDeviceList(); }

    statetest::ThreadSim s;
    TQ5SkinManager skin;
    TrevGlobalConfiguration settings { "", "", "" };
    LanguageFile language { juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tq5-no-language") };
    RecordingListener listener;
    std::unique_ptr<TQ5TolmManageDialog> dialog;
};
} // namespace

TEST_F (ManagerOnSim, PresetsOpenOnTheCurrentPresetAndTheStatusIsNotPolledWhileOpen)
{
    // However late a loaded machine lets the polling's request go out.
    ASSERT_TRUE (s.tickUntil ([&] { return s.unit.countRequests (0x01, statusRequest) > 0; }, 5000));
    ASSERT_GT (s.unit.countRequests (0x01, statusRequest), 0);   // the polling asks for the status while closed
    EXPECT_FALSE (pollingPaused());

    dialog->openTab (&listener, presetsTab);
    EXPECT_TRUE (listener.saved.empty());
    ASSERT_EQ (list().getNumFilledCells(), 512);
    EXPECT_TRUE (list().isEnabled());
    EXPECT_TRUE (dialog->findWidget ("editSearch")->isEnabled());
    EXPECT_TRUE (dialog->findWidget ("btnSave")->isEnabled());
    ASSERT_EQ (list().getNumSelectedCells(), 1);
    auto* current = list().getFirstSelectedCell();
    EXPECT_EQ (current->getItemId(), 37);
    // Selecting the cell is not enough: the list must also have scrolled so that cell 37 lies
    // wholly in the visible area.
    EXPECT_TRUE (list().getViewport().getViewArea().contains (current->getBounds()));
    EXPECT_EQ (dynamic_cast<VYXLabelComponent*> (dialog->findWidget ("labelSearchStatus"))->getText(), "");

    EXPECT_TRUE (pollingPaused());
    // Emptied after the pause is confirmed, so requests from before the opening do not count. The
    // same empty log makes the wait after closing prove that the polling has started again.
    s.unit.clearRequestLog();
    runFor (1500);
    EXPECT_EQ (s.unit.countRequests (0x01, statusRequest), 0);

    EXPECT_TRUE (dialog->closeManager());
    EXPECT_FALSE (pollingPaused());
    EXPECT_TRUE (s.tickUntil ([&] { return s.unit.countRequests (0x01, statusRequest) > 0; }, 5000));
    EXPECT_EQ (listener.closed, 1);
}

TEST_F (ManagerOnSim, AShortNameListIsShownAndARefreshIsAskedFor)
{
    // Twelve names fewer than the 512 presets. The list still shows what there is and stays
    // usable, while the listener gets kind 0, the presets, to have them read again.
    auto names = presetNames (500);
    s.manager.setCachedPresetNames (names);
    dialog->openTab (&listener, presetsTab);
    EXPECT_EQ (list().getNumFilledCells(), 500);
    EXPECT_TRUE (list().isEnabled());
    EXPECT_EQ (listener.saved, std::vector<int> { 0 });
}

TEST_F (ManagerOnSim, ClosingAsksOnlyWhatTheStateCallsFor)
{
    // Connected without changes: nothing is asked.
    dialog->openTab (&listener, presetsTab);
    EXPECT_TRUE (dialog->closeManager());
    EXPECT_TRUE (s.alerts.shown().empty());

    // A change: text 56, and Cancel stays.
    dialog->openTab (&listener, presetsTab);
    ASSERT_TRUE (dialog->getTabState (presetsTab).slots.setName (4, "Changed", true));
    // The answer has to be queued before the call, because closeManager asks and returns the
    // outcome in one go: 1 is Cancel and gives false, 0 is OK and gives true.
    s.alerts.queueAnswer (1);
    EXPECT_FALSE (dialog->closeManager());
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_EQ (s.alerts.shown()[0].title, "Manage Presets");
    EXPECT_EQ (s.alerts.shown()[0].message, "Warning: your unsaved changes will be discarded.\n\nDo you want to close?");
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (pollingPaused());
    EXPECT_EQ (dialog->getTabState (presetsTab).slots.firstChangedIndex(), 4);
    s.alerts.queueAnswer (0);
    EXPECT_TRUE (dialog->closeManager());
    EXPECT_FALSE (dialog->isVisible());
    // Closing empties the slots, which drops the change to slot 4 with them; the next opening
    // fills them anew.
    EXPECT_EQ (dialog->getTabState (presetsTab).slots.getNumItems(), 0);
    EXPECT_FALSE (pollingPaused());

    // A commit that wrote presets has the names read again when the manager closes.
    dialog->openTab (&listener, presetsTab);
    dialog->getTabState (presetsTab).saved = true;
    // SetUp has already caused one such event, so the test looks for one more than now instead of
    // a fixed number.
    const int refreshesBefore = s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED);
    EXPECT_TRUE (dialog->closeManager());
    EXPECT_FALSE (dialog->getTabState (presetsTab).saved);
    EXPECT_TRUE (s.tickUntil ([&] { return s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED) == refreshesBefore + 1; }, 60000));
}

TEST_F (ManagerOnSim, ClosingDuringAQueryRunAsksWithItsTextAndCancelLetsItGoOn)
{
    // 20 ms for each answer keeps the run of 100 jobs going while the test closes the manager
    // twice.
    s.latencyUs = 20000;
    dialog->openTab (&listener, presetsTab);
    ASSERT_TRUE (dialog->startManageRun (TolmManageJobKind::ExportPresets, exportJobs (100)));
    EXPECT_FALSE (list().isEnabled());
    EXPECT_TRUE (dialog->findWidget ("btnCancel")->isEnabled());
    EXPECT_TRUE (dialog->findWidget ("progressBar")->isVisible());

    s.alerts.queueAnswer (1);
    EXPECT_FALSE (dialog->closeManager());
    ASSERT_EQ (s.alerts.shown().size(), 1u);
    EXPECT_TRUE (s.alerts.shown()[0].message.startsWith ("Manage is querying the data necessary to complete the operation."));
    auto* run = dialog->getManageThread();
    ASSERT_NE (run, nullptr);
    // After Cancel the same run must be working on, not left paused by the question.
    EXPECT_FALSE (run->isPaused());
    EXPECT_TRUE (dialog->isRunActive());

    s.alerts.queueAnswer (0);
    EXPECT_TRUE (dialog->closeManager());
    // The manager gives up the run at once; the thread itself may need a moment more, which
    // waitForStoppedRuns allows for.
    EXPECT_EQ (dialog->getManageThread(), nullptr);
    EXPECT_TRUE (dialog->waitForStoppedRuns (1000));
    EXPECT_FALSE (pollingPaused());
}

TEST_F (ManagerOnSim, ADisconnectClosesWithoutAskingAndSaysOnceThatChangesWereDropped)
{
    dialog->openTab (&listener, presetsTab);
    ASSERT_TRUE (dialog->getTabState (presetsTab).slots.setName (9, "Lost", true));
    // Stopping the connection does not tell the dialog here, so the test makes the connectionLost
    // calls itself.
    s.midi.stop();
    ASSERT_FALSE (s.midi.isConnected());
    dialog->connectionLost();
    dialog->connectionLost();   // the window and the content both tell it
    EXPECT_FALSE (dialog->isVisible());
    for (int t = 0; t < numManageTabs; ++t)
        EXPECT_EQ (dialog->getTabState (t).slots.getNumItems(), 0);
    EXPECT_EQ (dialog->getTabState (presetsTab).cells.size(), 0);
    EXPECT_FALSE (pollingPaused());
    const auto shown = s.alerts.shown();
    // One message for two calls: the first has closed the manager and emptied its slots, so the
    // second finds no change to report.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Manage Presets");
    EXPECT_EQ (shown[0].message, "The unit was disconnected. Your unsaved changes were discarded.");

    // Without a change there is nothing to say.
    s.alerts.clear();
    dialog->openTab (&listener, userCabsTab);
    dialog->connectionLost();
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_TRUE (s.alerts.shown().empty());
}

TEST_F (ManagerOnSim, ADisconnectDuringAWriteRunStopsTheWorker)
{
    s.latencyUs = 20000;
    dialog->openTab (&listener, presetsTab);
    std::vector<TolmManageJob> jobs;
    for (int i = 0; i < 40; ++i)
    {
        TolmManageJob job;
        // The jobs write to the slots 100 to 139, each with a name of its own.
        job.index = job.value = 100 + i;
        job.data = workertest::presetSysEx (17, "Written " + juce::String (i));
        jobs.push_back (job);
    }
    ASSERT_TRUE (dialog->startManageRun (TolmManageJobKind::WritePresets, jobs));
    ASSERT_TRUE (s.tickUntil ([&] { return s.unit.getRequestCount() > 0; }, 5000));
    s.midi.stop();
    dialog->connectionLost();
    EXPECT_TRUE (s.alerts.shown().empty());   // no change was pending
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_EQ (dialog->getManageThread(), nullptr);
    EXPECT_TRUE (dialog->waitForStoppedRuns (1000));
}

TEST_F (ManagerOnSim, ACabinetRefreshOnTheUnitDisablesTheControlsButCloseStillWorks)
{
    dialog->openTab (&listener, presetsTab);
    // The controls are off just while the refresh runs, so their state is sampled on every tick;
    // looking at the end alone would miss it.
    std::vector<bool> enabledSeen;
    ASSERT_TRUE (s.manager.queueRefreshCabinetNames (false));
    ASSERT_TRUE (s.tickUntil ([&] {
        enabledSeen.push_back (list().isEnabled());
        return s.countEvents (22) >= 1 && s.idle();
    }, 60000));
    // The unit can be idle before the message that enables the list again has been delivered,
    // hence the extra pumping.
    testsupport::pumpUntil ([&] { return list().isEnabled(); }, 2000);
    EXPECT_NE (std::find (enabledSeen.begin(), enabledSeen.end(), false), enabledSeen.end());
    EXPECT_TRUE (list().isEnabled());

    // While disabled, Cancel still closes.
    ASSERT_TRUE (s.manager.queueRefreshCabinetNames (false));
    ASSERT_TRUE (s.tickUntil ([&] { return ! list().isEnabled(); }, 60000));
    auto* cancel = dynamic_cast<VYXPaintedButton*> (dialog->findWidget ("btnCancel"));
    ASSERT_NE (cancel, nullptr);
    EXPECT_TRUE (cancel->isEnabled());
    cancel->triggerClick();
    // triggerClick posts the click to the message loop, so the dialog is still open when it
    // returns.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! dialog->isVisible(); }, 2000));
    // Lets the refresh that is still running come to its end before TearDown takes the dialog
    // away.
    s.tickUntil ([&] { return s.idle(); }, 60000);
}
