#include "MainWindowSim.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "support/MessageLoop.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace windowtest;

namespace
{
constexpr juce::uint32 statusCommand = 46;

std::vector<sim::SimRequestLogEntry> statusRequests (const sim::SimulatedUnit& unit)
{
    std::vector<sim::SimRequestLogEntry> found;
    for (const auto& e : unit.getRequestLog())
        if (e.isCommand && e.command == statusCommand)
            found.push_back (e);
    return found;
}
} // namespace

TEST_F (WindowSim, OpensThePortsQueriesTheVersionInitialisesAndPollsTheStatus)
{
    makeWindow();
    tick();
    // The first tick finds nothing open and opens the configured port at once.
    ASSERT_EQ (window->getPortOpenAttempts(), 1);
    const auto opened = window->getLastPortAttempt();
    // The next tick finds the port open and queues the version query.
    tick();
    EXPECT_TRUE (window->isConnected());
    EXPECT_EQ (manager->getQueueHead(), &manager->opQueryDeviceVersion);
    ASSERT_TRUE (connectAndInitialise());
    EXPECT_TRUE (alerts.shown().empty());

    const auto log = unit.getRequestLog();
    ASSERT_GE (log.size(), 3u);
    // The version query (function 0x00 to any unit) is the first thing the unit
    // hears: the tick after the ports open queues it, and its request leaves
    // on its third step (one step a tick).
    EXPECT_EQ (log[0].opcode, OP_QUERY_MODEL);
    EXPECT_EQ (log[0].model, 0x7F);
    EXPECT_LE (log[0].receivedAtMs - opened, 4u * 33u);
    EXPECT_EQ (log[1].opcode, OP_QUERY_VERSION);
    EXPECT_TRUE (manager->isInitialized());
    EXPECT_EQ (content->grid.changes, (std::vector<bool> { true }));
    EXPECT_EQ (window->getBroadcastEvent(), 1);

    // Polling at rate 1: a status request every 750 ms (one tick of slack).
    // Each tick now leaves the polling thread time to see every clock step.
    realMsPerTick = 25;
    unit.clearRequestLog();
    ASSERT_TRUE (tickUntil ([&] { return statusRequests (unit).size() >= 4; }));
    const auto polls = statusRequests (unit);
    for (size_t i = 1; i < polls.size(); ++i)
    {
        const auto gap = (int) (polls[i].receivedAtMs - polls[i - 1].receivedAtMs);
        EXPECT_GE (gap, 750 - 33) << i;
        EXPECT_LE (gap, 750 + 33) << i;
    }
    EXPECT_GT (content->grid.connectedTicks, 0);
    EXPECT_EQ (settings->statusPollMs(), 750);
    EXPECT_EQ (settings->pollCopyMs(), 100);
}

TEST_F (WindowSim, AUnitThatTakesMostOfASecondToTellItsVersionIsConnected)
{
    // Well inside the editor's 3 s time-out in real time, however fast the
    // test clock runs on a loaded machine.
    unit.aimFaultsAt (OP_QUERY_VERSION);
    unit.answerLate (1, 800);
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());
    EXPECT_TRUE (alerts.shown().empty());
    const auto log = unit.getRequestLog();
    EXPECT_EQ (std::count_if (log.begin(), log.end(), [] (const auto& e) { return e.opcode == OP_QUERY_VERSION; }), 1);
}

TEST_F (WindowSim, AConnectionLongerThanItsBudgetInAllConnectsWhileTheUnitKeepsAnswering)
{
    // Each answer comes well inside the budget; all of them together take
    // more than one.
    connectBudgetMs = (juce::uint32) (1000 * testsupport::timeScale());
    unit.setReplyDelay ((juce::uint32) (60 * testsupport::timeScale()));
    makeWindow();
    const auto began = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (connectAndInitialise());
    EXPECT_GT (juce::Time::getMillisecondCounter() - began, connectBudgetMs);
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (WindowSim, ARefusedUnitGetsItsAlertAndKeepsItsPortsWithoutBeingAskedAgainUntilAPortIsChosen)
{
    struct Case
    {
        const char* name;
        std::function<void (sim::SimulatedUnit&)> setUp;
        const char* title;
        const char* message;
    };
    const juce::String kept = "\n\nThe selected port stays chosen. The editor does not ask this unit again until you choose a port in "
                              "Preferences, or Connect in \"Show Available Devices...\".";
    const Case cases[] = {
        { "firmware 0.99", [] (sim::SimulatedUnit& u) { u.setFirmware (0, 99); }, "Incompatible Firmware Version",
          "TQ5-Edit version 1.07.18 requires TQ5 firmware version 1.00 or later.\nPlease update the connected device." },
        { "model 16",
          [] (sim::SimulatedUnit& u) {
              auto identity = u.getIdentity();
              identity.model = 16;
              u.setIdentity (identity);
          },
          "Unsupported Device", "The connected device is not a model that TQ5-Edit version 1.07.18 supports." },
        { "silent unit", [] (sim::SimulatedUnit& u) { u.dropNextReplies (1000000); }, "Unknown device",
          "The version information could not be queried." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.setUp (unit);
        makeWindow();
        // A silent unit lets every query run to its 10 s time-out: big steps.
        ASSERT_TRUE (tickUntilEvery (100, [&] { return ! alertsTitled (c.title).empty(); }));
        const auto shown = alertsTitled (c.title);
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].message, c.message + kept);
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::warning);
        EXPECT_EQ (settings->midiIn, path);
        EXPECT_EQ (settings->midiOut, path);
        EXPECT_FALSE (manager->isInitialized());

        // The ports close and stay closed: far past the retry interval, no
        // new version query and no second alert.
        const int queries = unit.countRequests (OP_QUERY_VERSION);
        tick (40, 100);
        EXPECT_FALSE (window->isConnected());
        EXPECT_FALSE (midi.isInputOpen());
        EXPECT_EQ (unit.countRequests (OP_QUERY_VERSION), queries);
        EXPECT_EQ (alertsTitled (c.title).size(), 1u);

        // Choosing the port again in Preferences asks the unit again.
        unit.dropNextReplies (0);
        unit.setIdentity ({});
        window->reopenInputPort();
        window->reopenOutputPort();
        ASSERT_TRUE (connectAndInitialise());

        // The next case: a fresh window.
        window.reset();
        midi.closePorts();
        alerts.clear();
    }
}

TEST_F (WindowSim, AFirmwareOfOneOrABetaBuildPasses)
{
    for (const bool beta : { false, true })
    {
        unit.setFirmware (beta ? 0 : 1, 0, beta);
        makeWindow();
        ASSERT_TRUE (connectAndInitialise()) << beta;
        EXPECT_TRUE (alertsTitled ("Incompatible Firmware Version").empty()) << beta;
        window.reset();
        midi.closePorts();
    }
}

TEST_F (WindowSim, AClosedPortIsRetriedEverySecondAndASleepRestartsThePortsFiveSecondsLater)
{
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());

    // The pty goes away: the transport notices within a second, then the
    // window tries the port again once a second. The unit leaves the port
    // list with it, as an unplugged one does (a closed pty's path may soon
    // name another program's pty).
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
    ASSERT_TRUE (tickUntil ([&] { return ! window->isConnected(); }));
    std::vector<juce::uint32> attempts;
    int seen = window->getPortOpenAttempts();
    // The transport's thread runs in real time against the stepped clock; on a
    // loaded machine it may take many ticks to see each second go by.
    for (int i = 0; i < 1500 && attempts.size() < 6; ++i)
    {
        tick();
        if (window->getPortOpenAttempts() != seen)
        {
            seen = window->getPortOpenAttempts();
            attempts.push_back (window->getLastPortAttempt());
        }
    }
    ASSERT_GE (attempts.size(), 3u);
    for (size_t i = 1; i < attempts.size(); ++i)
    {
        EXPECT_GT (attempts[i] - attempts[i - 1], 1000u) << i;
        EXPECT_LE (attempts[i] - attempts[i - 1], 3000u) << i;
    }
    // Once the transport has stopped reopening the vanished port by itself
    // (meanwhile it may read as open for a while, and the window waits), the
    // attempt comes on the tick after the second is up.
    EXPECT_LE (attempts.back() - attempts[attempts.size() - 2], 1000u + 33u);
    // (The transport's own reopen of a vanished serial port may read as open
    // for a moment; the window ends up disconnected all the same.)
    ASSERT_GE (content->grid.changes.size(), 2u);
    EXPECT_TRUE (content->grid.changes.front());
    EXPECT_FALSE (content->grid.changes.back());
    EXPECT_FALSE (window->isConnected());
    EXPECT_GT (content->disconnectHides, 0);

    // The unit is back; the window finds it on its next attempt.
    ASSERT_TRUE (server.start());
    path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    settings->midiIn = settings->midiOut = path;
    midi.rescanDevices();
    ASSERT_TRUE (connectAndInitialise());

    // The computer slept for 11 s: the ports are closed and rescanned, and
    // reopened no sooner than 5 s later.
    wall += 11000;
    tick();
    EXPECT_EQ (window->getRestartCount(), 1);
    EXPECT_EQ (window->getPortRetryInterval(), 5000);
    const auto restartedAt = window->getLastPortAttempt();
    const int before = window->getPortOpenAttempts();
    ASSERT_TRUE (tickUntil ([&] { return window->getPortOpenAttempts() > before; }));
    EXPECT_GT (window->getLastPortAttempt() - restartedAt, 5000u);
    ASSERT_TRUE (connectAndInitialise());
}

namespace
{
/** Another process that holds the lock file of that name (the way the
    operating system's locks are held) until told to let go. */
struct LockingProcess
{
    explicit LockingProcess (const juce::String& lockName)
    {
        const juce::File varTmp ("/var/tmp");
        file = (varTmp.isDirectory() ? varTmp : juce::File ("/tmp")).getChildFile (lockName);
        const auto path = file.getFullPathName().toStdString();
        if (::pipe (ready) != 0 || ::pipe (release) != 0)
            return;
        child = ::fork();
        if (child == 0)
        {
            // Only calls that are safe in a child of a threaded process.
            const int fd = ::open (path.c_str(), O_RDWR | O_CREAT, 0644);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            const char ok = (fd >= 0 && ::fcntl (fd, F_SETLK, &fl) == 0) ? '1' : '0';
            [[maybe_unused]] auto w = ::write (ready[1], &ok, 1);
            char byte = 0;
            [[maybe_unused]] auto r = ::read (release[0], &byte, 1);
            ::_exit (0);
        }
        char ok = 0;
        holding = child > 0 && ::read (ready[0], &ok, 1) == 1 && ok == '1';
    }

    ~LockingProcess()
    {
        if (child > 0)
        {
            [[maybe_unused]] auto w = ::write (release[1], "x", 1);
            int status = 0;
            ::waitpid (child, &status, 0);
        }
        for (int fd : { ready[0], ready[1], release[0], release[1] })
            if (fd >= 0)
                ::close (fd);
        file.deleteFile();
    }

    juce::File file;
    int ready[2] { -1, -1 }, release[2] { -1, -1 };
    pid_t child = -1;
    bool holding = false;
};
} // namespace

TEST_F (WindowSim, AUnitLockedByAnotherProgramOpensPreferencesAndSaysSo)
{
    for (const bool otherProcess : { false, true })
    {
        SCOPED_TRACE (otherProcess ? "held by another process" : "held by another holder of this process");
        DeviceLockHolder otherProgram;
        std::unique_ptr<LockingProcess> process;
        if (otherProcess)
        {
            process = std::make_unique<LockingProcess> (deviceLockName (17, path, path));
            ASSERT_TRUE (process->holding);
        }
        else
        {
            ASSERT_TRUE (acquireDeviceLock (otherProgram, 17, path, path, false));
        }
        makeWindow();
        ASSERT_TRUE (tickUntil ([&] { return ! alertsTitled ("TQ5-Edit").empty(); }));

        const auto shown = alertsTitled ("TQ5-Edit");
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].icon, platform::AlertService::Icon::info);
        EXPECT_EQ (shown[0].message, "The device you selected is in use by another Vantrel application.\n\n"
                                     "Please quit that application before continuing with TQ5-Edit.");
        EXPECT_EQ (performed, (std::vector<int> { MainAppWindow::showSettingsCommand }));
        EXPECT_TRUE (settings->midiIn.isEmpty());
        EXPECT_TRUE (settings->midiOut.isEmpty());
        EXPECT_FALSE (manager->isInitialized());
        EXPECT_EQ (unit.countRequests (OP_QUERY_VERSION), 0);

        // The next case: the ports configured again, nothing shown yet.
        window.reset();
        alerts.clear();
        performed.clear();
        settings->midiIn = settings->midiOut = path;
    }
}

TEST_F (WindowSim, F8PausesSpaceResumesAndNothingReachesTheUnitMeanwhile)
{
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());
    // The window's own commands stand in for the command target.
    window->performCommand = nullptr;

    ASSERT_TRUE (commands.getKeyMappings()->keyPressed (juce::KeyPress (juce::KeyPress::F8Key), window.get()));
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return window->isPauseRequested(); }));
    tick();
    EXPECT_TRUE (midi.isPaused());
    EXPECT_TRUE (content->paused.isVisible());
    EXPECT_FALSE (lock.isHeld());
    EXPECT_EQ (settings->statusPollMs(), 0);

    const auto heard = unit.getTotalRequestCount();
    // Every poll due and the polling loop round twice since: a poll it did
    // not hold back would have reached the unit.
    ASSERT_TRUE (pollsDueAndLookedAt());
    EXPECT_EQ (unit.getTotalRequestCount(), heard);
    EXPECT_TRUE (window->isConnected());

    // Space on the paused screen invokes "Pause Communications" again.
    ASSERT_TRUE (content->paused.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return window->isPauseRequested(); }));
    tick();
    EXPECT_FALSE (midi.isPaused());
    EXPECT_FALSE (content->paused.isVisible());
    EXPECT_TRUE (lock.isHeld());
    ASSERT_TRUE (tickUntil ([&] { return unit.getTotalRequestCount() > heard; }));

    // Any other key leaves the screen alone.
    EXPECT_FALSE (content->paused.keyPressed (juce::KeyPress ('a')));
}

TEST_F (WindowSim, APauseWithADialogOpenIsRefusedAndOneDuringAnOperationWaitsForIt)
{
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());

    juce::Component dialog;
    content->dialog = &dialog;
    window->requestPauseToggle();
    tick();
    EXPECT_FALSE (midi.isPaused());
    EXPECT_FALSE (window->isPauseRequested());   // dropped, not kept
    EXPECT_EQ (content->bubbles, juce::StringArray ("Communications can only be paused from the TQ5-Edit home screen."));
    content->dialog = nullptr;

    ASSERT_TRUE (manager->queueChangeScene (2));
    window->requestPauseToggle();
    tick();
    // The operation has begun: the request waits.
    EXPECT_TRUE (window->isPauseRequested());
    EXPECT_FALSE (midi.isPaused());
    ASSERT_TRUE (tickUntil ([&] { return midi.isPaused(); }));
    EXPECT_FALSE (window->isPauseRequested());
    EXPECT_EQ (manager->opChangeScene.getResult(), OperationResult::completed);
}

TEST_F (WindowSim, RecentPresetsAreReadInStoredOrderAndWrittenBackWhenTheWindowMayClose)
{
    struct Case
    {
        const char* stored;
        juce::Array<int> expected;
    };
    for (const auto& c : { Case { "3,17,5,", { 3, 17, 5 } }, Case { "40000,-2,3", { 3 } } })
    {
        settings->presetMru = c.stored;
        makeWindow();
        EXPECT_EQ (manager->getRecentPresets().getEntries(), c.expected) << c.stored;
        window.reset();
    }

    settings->presetMru = "3,17,5,";
    settings->mainWindowState.clear();
    makeWindow();

    // The memory manager open: the quit is refused with text 106, nothing stored.
    content->memoryManagerShowing = true;
    settings->presetMru.clear();
    EXPECT_FALSE (window->canClose());
    ASSERT_EQ (alerts.shown().size(), 1u);
    EXPECT_EQ (alerts.shown()[0].message, "Please close Manage Presets/Cabs/NAM before exiting the application.");
    EXPECT_TRUE (settings->presetMru.isEmpty());
    EXPECT_TRUE (settings->mainWindowState.isEmpty());

    content->memoryManagerShowing = false;
    EXPECT_TRUE (window->canClose());
    EXPECT_EQ (settings->presetMru, "3,17,5,");
    EXPECT_TRUE (settings->mainWindowState.isNotEmpty());
    EXPECT_EQ (content->quitCloses, 1);
    EXPECT_EQ (settings->statusPollMs(), 0);
}

TEST_F (WindowSim, ConstraintsKeepTheAspectAQuarterMinimumAndTheOnScreenMargins)
{
    makeWindow();
    auto& c = window->getBoundsConstrainer();
    EXPECT_NEAR (c.getFixedAspectRatio(), (double) window->getDefaultWidth() / window->getDefaultHeight(), 1e-9);
    EXPECT_EQ (c.getMinimumWidth(), window->getDefaultWidth() / 4);
    EXPECT_EQ (c.getMinimumHeight(), window->getDefaultHeight() / 4);
    EXPECT_EQ (window->getDefaultWidth(), 1280 + 2 * window->getBorderThickness().getLeft());
    EXPECT_EQ (window->getDefaultHeight(), window->getTitleBarHeight() + 932 + 2 * window->getBorderThickness().getTop());

    // Dragged far off the left edge, 16 pixels stay on screen.
    auto bounds = window->getBounds().withX (-100000);
    c.checkBounds (bounds, window->getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds (true), false, false, false, false);
    EXPECT_GE (bounds.getRight(), 16);
}

TEST_F (WindowSim, PortsNamedNoneOrEmptyAreNeverOpened)
{
    // (A serial port carries both directions, so naming only one of the two
    // still opens it; with MIDI ports, "<< none >>" for the input leaves the
    // unit disconnected.)
    for (const auto* name : { "<< none >>", "" })
    {
        settings->midiIn = settings->midiOut = name;
        makeWindow();
        EXPECT_TRUE (tickUntil ([&] { return window->getPortOpenAttempts() >= 2; })) << name;
        EXPECT_FALSE (midi.isOutputOpen()) << name;
        EXPECT_FALSE (midi.isInputOpen()) << name;
        EXPECT_FALSE (window->isConnected()) << name;
        EXPECT_TRUE (content->grid.changes.empty()) << name;
        EXPECT_GT (content->grid.serviceTicks, 0) << name;
        EXPECT_EQ (unit.getTotalRequestCount(), 0u) << name;
        window.reset();
    }
}

namespace
{
/** Stands in for the command target: records what is invoked. */
struct RecordingTarget final : juce::ApplicationCommandTarget
{
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& c) override { c.add (MainAppWindow::showAvailableDevicesCommand); }
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override { info.setInfo ("Show Available Devices...", {}, {}, 0); }
    bool perform (const InvocationInfo& info) override
    {
        invoked.push_back (info.commandID);
        return true;
    }
    std::vector<int> invoked;
};
} // namespace

TEST_F (WindowSim, TwoUnitsOnTheInputsOpenTheAvailableDevicesDialog)
{
    RecordingTarget target;
    commandTarget = &target;
    testsupport::TempFolder ports ("tq5-two-units");
    const auto first = ports.folder.getChildFile ("ttyTQ5-a"), second = ports.folder.getChildFile ("ttyTQ5-b");
    ASSERT_TRUE (first.create().wasOk() && second.create().wasOk());
    platform::SerialPortList::addExtraPort (first.getFullPathName());
    platform::SerialPortList::addExtraPort (second.getFullPathName());
    midi.rescanDevices();
    makeWindow();
    // The first tick looks, once start-up has given the window its commands.
    EXPECT_TRUE (performed.empty());
    tick();
    EXPECT_EQ (performed, (std::vector<int> { MainAppWindow::showAvailableDevicesCommand }));
    tick (10);
    EXPECT_EQ (performed.size(), 1u) << "looked for once";
    platform::SerialPortList::removeExtraPort (first.getFullPathName());
    platform::SerialPortList::removeExtraPort (second.getFullPathName());

    // One unit (the simulated one): nothing is opened by itself.
    window.reset();
    target.invoked.clear();
    midi.rescanDevices();
    makeWindow();
    testsupport::pumpFor (100);
    EXPECT_TRUE (target.invoked.empty());
    window.reset();
    commands.setFirstCommandTarget (nullptr);
}

namespace
{
/** No update ever, and an editor-update window that shows while the test says so. */
struct UpdateWindowShowing final : UpdateChecks
{
    int checkEditorUpdate() override { return 0; }
    int checkFirmwareUpdate (const DeviceInfo&, juce::String&) override { return 0; }
    void startBackgroundCheck (int, int) override {}
    bool takeBackgroundResult (int&) override { return false; }
    bool isBackgroundCheckRunning() const override { return false; }
    bool isEditorUpdateWindowShowing() const override { return showing; }
    bool bringEditorUpdateWindowToFront() override { return showing; }
    bool showing = false;
};
} // namespace

TEST_F (WindowSim, ALostUnitWaitsWhileTheEditorUpdateWindowShows)
{
    UpdateWindowShowing updates;
    updateChecks = &updates;
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());

    updates.showing = true;
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
    ASSERT_TRUE (tickUntil ([&] { return ! midi.isConnected(); }));
    tick (10);
    EXPECT_TRUE (window->isConnected());
    EXPECT_EQ (content->grid.changes, (std::vector<bool> { true }));

    updates.showing = false;
    // (The transport may read the vanished port as open again for a while.)
    ASSERT_TRUE (tickUntil ([&] { return ! window->isConnected(); }));
    EXPECT_FALSE (content->grid.changes.back());
}

// A worker job whose request is in flight when the unit goes away ends only
// when that request times out; the tick tells it to stop and goes on, it
// never waits for it (on this test's clock, which moves only between ticks,
// a tick that waited would wait for ever).
TEST_F (WindowSim, ALostUnitNeverHoldsTheTickWhileAWorkerWaitsForItsReply)
{
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());

    unit.dropNextReplies (1000000);
    ASSERT_TRUE (manager->queueQueryAllParamDefinitions());
    ASSERT_TRUE (tickUntil ([&] { return threads->isJobRunning(); }));
    // Its first request sent and unanswered.
    ASSERT_TRUE (tickUntil ([&] {
        const auto log = unit.getRequestLog();
        return ! log.empty() && log.back().dropped;
    }));
    server.stop();
    platform::SerialPortList::removeExtraPort (path);

    // Generous: a tick takes milliseconds; one that waited for the worker
    // would take the stop's whole allowance, seconds.
    juce::uint32 longest = 0;
    for (int i = 0; i < 200 && (window->isConnected() || threads->isJobRunning()); ++i)
    {
        const auto start = juce::Time::getMillisecondCounter();
        tick();
        longest = juce::jmax (longest, juce::Time::getMillisecondCounter() - start);
    }
    EXPECT_LT (longest, 1500u);
    EXPECT_FALSE (window->isConnected());
    // At the latest the request's time-out (10 s for this query) on the ticks' clock ends the
    // job, and the next pass the operation.
    EXPECT_TRUE (tickUntil ([&] { return ! threads->isJobRunning() && manager->getQueueLength() == 0; }));
}

// The firmware tool works on the editor's ports: while it is open the tick
// asks nothing over them and takes no loss of the unit (the tool reopening
// its ports, the unit rebooting after new firmware) for its own; once it has
// closed, a unit that is there is asked who it is and initialised again.
TEST_F (WindowSim, WhileTheFirmwareToolIsOpenTheTickLeavesThePortsToIt)
{
    makeWindow();
    ASSERT_TRUE (connectAndInitialise());
    juce::Component tool;
    content->dialog = &tool;
    content->toolOpen = true;
    unit.clearRequestLog();
    const int attempts = window->getPortOpenAttempts();
    ASSERT_TRUE (pollsDueAndLookedAt());
    tick (40);
    EXPECT_TRUE (unit.getRequestLog().empty());

    content->dialog = nullptr;
    content->toolOpen = false;
    ASSERT_TRUE (tickUntil ([&] {
        const auto log = unit.getRequestLog();
        return std::any_of (log.begin(), log.end(), [] (const auto& e) { return e.opcode == OP_QUERY_MODEL; });
    }));
    ASSERT_TRUE (connectAndInitialise());
    EXPECT_EQ (content->grid.changes, (std::vector<bool> { true, false, true }));

    // The unit goes while the tool is open: no closing of the tool, no port
    // attempt, still connected as far as the editor's panels know.
    content->dialog = &tool;
    content->toolOpen = true;
    const int closes = content->modalCloses;
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
    ASSERT_TRUE (tickUntil ([&] { return ! midi.isConnected(); }));
    tick (60);
    EXPECT_EQ (content->modalCloses, closes);
    EXPECT_EQ (window->getPortOpenAttempts(), attempts);
    EXPECT_TRUE (window->isConnected());
    content->toolOpen = false;
    content->dialog = nullptr;
    ASSERT_TRUE (tickUntil ([&] { return ! window->isConnected(); }));
}
