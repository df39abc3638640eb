#pragma once

#include "app/MainAppWindow.h"
#include "app/MainContentAccess.h"
#include "app/PausedCommContent.h"
#include "app/TrevApplication.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "platform/SerialPortList.h"
#include "support/ReplyPacing.h"
#include "sim/PtyServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace windowtest
{
/** A panel of the table that counts what the tick asked of it. */
struct RecordingPanel final : MainPanel
{
    void tickConnected() override { ++connectedTicks; }
    void serviceRequests() override { ++serviceTicks; }
    void connectionChanged (bool c) override { changes.push_back (c); }
    void refreshConnectionStatus() override { ++statusRefreshes; }

    int connectedTicks = 0, serviceTicks = 0, statusRefreshes = 0;
    std::vector<bool> changes;
};

/** The main content as far as the window sees it: a dialog that can be made
    to show, a memory manager that can be "open", the paused screen and two
    panels of the table. */
struct FakeContent final : juce::Component, MainContentAccess
{
    FakeContent() : paused (nullptr, "Communications paused.", "Click to resume.")
    {
        setSize (1280, 932);
        paused.setBounds (getLocalBounds());
        addChildComponent (paused);
    }

    juce::Component& getContentComponent() override { return *this; }
    MainPanelTable getPanels() override
    {
        MainPanelTable table;
        table.grid = &grid;
        table.preferences = &preferences;
        return table;
    }
    juce::Component* getVisibleDialog() override { return dialog; }
    bool updateCurrentModalDialog() override { return dialog != nullptr; }
    void closeCurrentModalDialog() override { ++modalCloses; }
    void hideDialogsForDisconnect() override { ++disconnectHides; }
    void showBubbleMessage (const juce::String& text) override { bubbles.add (text); }
    PausedCommContent* getPausedScreen() override { return &paused; }
    bool isMemoryManagerShowing() override { return memoryManagerShowing; }
    void hideSwitchEditorForQuit() override {}
    void closeWindowsForQuit() override { ++quitCloses; }
    void requestFirmwareTool (const juce::String&) override {}
    bool isFirmwareToolOpen() override { return toolOpen; }
    bool isDevicesDialogShowing() override { return false; }

    PausedCommContent paused;
    RecordingPanel grid, preferences;
    juce::Component* dialog = nullptr;
    bool memoryManagerShowing = false;
    bool toolOpen = false;
    juce::StringArray bubbles;
    int modalCloses = 0, disconnectHides = 0, quitCloses = 0;
};

/** The main window with the real transport, device manager and worker
    threads against the simulated unit on a pty, on a manual clock: each
    tick() moves the clock (and the window's wall clock) by 33 ms, runs the
    window's tick and lets the threads and the message loop catch up. */
struct WindowSim : ::testing::Test
{
    void SetUp() override;
    void TearDown() override;

    /** Builds the window (after the test has set the unit and the settings up). */
    void makeWindow();
    void tick (int count = 1, juce::uint32 stepMs = 33);
    /** Ticks until done holds, within the wait budget (testsupport::waitBudgetMs,
        real time, however many ticks that takes): how every test waits for the
        unit or the threads. False when it never held. */
    bool tickUntil (const std::function<bool()>& done);
    /** As tickUntil, each tick moving the clock by stepMs (0: the clock stands). */
    bool tickUntilEvery (juce::uint32 stepMs, const std::function<bool()>& done);
    /** Ticks until the window is connected, the unit initialised and what
        that started has ended, the budget starting again at each answer of
        the unit (at most maxConnectBudgets budgets in all). */
    bool connectAndInitialise();
    static constexpr juce::uint32 maxConnectBudgets = 4;
    /** Ticks until done holds, the real-time budget starting again each time
        the unit answers a request (at most maxConnectBudgets budgets in all):
        how a test waits for a whole exchange of many requests, such as a
        connection's Initialization. */
    bool tickUntilAnswering (const std::function<bool()>& done);
    /** The real-time budget for each answer while connecting (0: the shared one). */
    juce::uint32 connectBudgetMs = 0;
    /** The connection's state, for a failure message. */
    juce::String describeConnection();
    /** Moves the clock past the polling loop's status and block periods on
        purpose (each poll is due), then waits with the clock standing until
        the loop has made a whole pass since: a poll it does not hold back
        has reached the unit. How a test sees that the loop polled nothing. */
    bool pollsDueAndLookedAt();
    /** Ticks until the polling thread's status request has reached the unit
        twice more: whatever the window had queued before the call went out
        ahead of the second. How a test sees that something was not sent. */
    bool tickUntilStatusPolledTwice();
    /** The polling thread's status requests in the unit's log. */
    int statusPolls() const;
    /** Ticks until the device manager's queue is empty and no operation runs. */
    bool settle();
    std::vector<platform::ScriptedAlertService::Shown> alertsTitled (const juce::String& title) const;

    platform::ManualClock clock;
    platform::ScriptedAlertService alerts;
    testsupport::TempFolder settingsFolder { "tq5-window" };
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    juce::String path;
    MidiProcessing midi;
    testsupport::ReplyPacing pacing { midi, clock };
    std::unique_ptr<TQ5GlobalConfiguration> settings;
    DeviceLockHolder lock;
    std::unique_ptr<TQ5DeviceManager> manager;
    std::unique_ptr<DeviceManagerThreads> threads;
    juce::ApplicationCommandManager commands;
    FakeContent* content = nullptr;
    /** The window makes its real main content (content stays null). */
    bool realContent = false;
    std::unique_ptr<MainAppWindow> window;
    std::vector<int> performed;
    /** The application's command target, when a test gives one. */
    juce::ApplicationCommandTarget* commandTarget = nullptr;
    /** The update checks, when a test gives them. */
    UpdateChecks* updateChecks = nullptr;
    juce::int64 wall = 1700000000000;
    /** The effect definitions the device manager and its threads fill, when
        a test gives them before SetUp. */
    EffectManager* effectManager = nullptr;
    /** Makes the device manager when a test needs a double of it (set before SetUp). */
    std::function<std::unique_ptr<TQ5DeviceManager> (const TrevDeviceManager::Services&)> makeManager;
    /** Real milliseconds each tick leaves the threads at least (the polling
        thread looks at the clock at least every 20 ms): how fast the test
        clock runs against real time, never how long a test waits. */
    int realMsPerTick = 3;
};
} // namespace windowtest
