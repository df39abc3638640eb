/*
 * Drives the queue of deferred window actions, first by itself and then through the main window's
 * timer tick. The window tests switch the automatic tick off and call timerCallback by hand.
 * Scripted update checks return preset results and count their calls, while a scripted alert
 * service records the boxes and supplies answers. A taken action stays current until it is ended,
 * and nothing else can be taken before that, so the tests watch getCurrent to see when an action
 * is over.
 */
#include "MainWindowSim.h"

#include "app/DeferredActions.h"

using namespace windowtest;

TEST (DeferredActionQueue, QueuesEachCodeOnceAndStartsTheNextOnlyWhenTheCurrentEnds)
{
    DeferredActionQueue queue;
    queue.queue (3);
    queue.queue (3);
    queue.queue (2);
    EXPECT_EQ (queue.getWaiting(), (std::deque<int> { 3, 2 }));
    // Taking 3 makes it current and leaves 2 waiting. Until 3 is ended a further take gives 0, the
    // same value getCurrent has when nothing runs.
    EXPECT_EQ (queue.takeNext(), 3);
    EXPECT_EQ (queue.takeNext(), 0);   // 3 still runs
    queue.queue (3);                   // again while it runs: queued behind
    queue.endCurrent (2);              // not the current one: nothing
    EXPECT_EQ (queue.getCurrent(), 3);
    queue.endCurrent (3);
    // The second 3 went in behind 2, so 2 comes out first. That 3 is still waiting at the reset,
    // which therefore has both a current and a waiting action to clear.
    EXPECT_EQ (queue.takeNext(), 2);
    queue.reset();
    EXPECT_EQ (queue.getCurrent(), 0);
    EXPECT_TRUE (queue.getWaiting().empty());
}

namespace
{
/** Update checks that find what the test says and count the calls. */
struct ScriptedUpdates final : UpdateChecks
{
    int checkEditorUpdate() override { ++editorChecks; return editorResult; }
    int checkFirmwareUpdate (const DeviceInfo&, juce::String& latest) override
    {
        ++firmwareChecks;
        latest = "12.01";
        return firmwareResult;
    }
    // Only marks the check as running. The result is held back until a test sets backgroundDone,
    // so the test decides on which tick the check ends.
    void startBackgroundCheck (int, int) override { ++backgroundStarts; running = true; }
    bool takeBackgroundResult (int& result) override
    {
        // A result can be collected once per start: taking it clears running, and the next call
        // returns false.
        if (! running || ! backgroundDone)
            return false;
        running = false;
        result = backgroundResult;
        return true;
    }
    bool isBackgroundCheckRunning() const override { return running; }
    bool isEditorUpdateWindowShowing() const override { return false; }
    bool bringEditorUpdateWindowToFront() override { return false; }

    int editorResult = 0, firmwareResult = 0, backgroundResult = 0;
    int editorChecks = 0, firmwareChecks = 0, backgroundStarts = 0;
    bool running = false, backgroundDone = false;
};

struct WindowWithUpdates
{
    explicit WindowWithUpdates (UpdateChecks& updates)
    {
        MainAppWindow::Services s;
        s.updateChecks = &updates;
        auto fake = std::make_unique<FakeContent>();
        // The pointer is taken before the move, because fake is empty afterwards. Tests use it to
        // change the content while the window holds it.
        content = fake.get();
        window = std::make_unique<MainAppWindow> (nullptr, s, std::move (fake));
        window->setTickRunning (false);
    }
    // Members are destroyed in reverse order, so the alert service outlives the window.
    platform::ScriptedAlertService alerts;
    FakeContent* content = nullptr;
    std::unique_ptr<MainAppWindow> window;
};
} // namespace

TEST (DeferredActions, TheTickRunsOneCheckAtATimeAndSaysWhenThereIsNoUpdate)
{
    ScriptedUpdates updates;
    WindowWithUpdates w (updates);

    // Two quick firmware checks and an editor check: one firmware check, then the editor's.
    w.window->queueDeferredAction (DEFERRED_FIRMWARE_UPDATE_CHECK);
    w.window->queueDeferredAction (DEFERRED_FIRMWARE_UPDATE_CHECK);
    w.window->queueDeferredAction (DEFERRED_EDITOR_UPDATE_CHECK);
    w.window->timerCallback();
    EXPECT_EQ (updates.firmwareChecks, 1);
    EXPECT_EQ (updates.editorChecks, 0);
    w.window->timerCallback();
    EXPECT_EQ (updates.editorChecks, 1);
    // Nothing should be waiting any more. A firmware count that stays at 1 after this tick shows
    // that the duplicate was dropped and not merely postponed.
    w.window->timerCallback();
    EXPECT_EQ (updates.firmwareChecks, 1);

    const auto shown = w.alerts.shown();
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[0].title, "Firmware Update");
    EXPECT_EQ (shown[0].message, "No firmware updates available.");
    EXPECT_EQ (shown[1].title, "Software Update");
    EXPECT_EQ (shown[1].message, "No update available.");
    EXPECT_EQ (w.window->getDeferredActions().getCurrent(), 0);
}

TEST (DeferredActions, WithoutAnUpdateServiceTheChecksSayTheyCannotCheck)
{
    platform::ScriptedAlertService alerts;
    // No update checks are set in these services. Each action must still end with a message, so
    // two ticks are enough for both.
    MainAppWindow window (nullptr, MainAppWindow::Services(), std::make_unique<FakeContent>());
    window.setTickRunning (false);
    window.queueDeferredAction (DEFERRED_FIRMWARE_UPDATE_CHECK);
    window.queueDeferredAction (DEFERRED_EDITOR_UPDATE_CHECK);
    window.timerCallback();
    window.timerCallback();

    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 2u);
    for (const auto& box : shown)
    {
        EXPECT_EQ (box.message, "Checking for updates is not available in this build.") << box.title;
        EXPECT_FALSE (box.message.contains ("No update")) << box.title;
    }
    EXPECT_EQ (window.getDeferredActions().getCurrent(), 0);
}

TEST (DeferredActions, AnAcceptedFirmwareOfferKeepsItsActionUntilNoDialogShows)
{
    ScriptedUpdates updates;
    updates.firmwareResult = 1;
    WindowWithUpdates w (updates);
    juce::Component firmwareTool;
    w.content->dialog = &firmwareTool;

    w.alerts.queueAnswer (0);   // OK: open the firmware tool
    w.window->queueDeferredAction (DEFERRED_FIRMWARE_UPDATE_CHECK);
    w.window->queueDeferredAction (DEFERRED_EDITOR_UPDATE_CHECK);
    w.window->timerCallback();
    ASSERT_EQ (w.alerts.shown().size(), 1u);
    EXPECT_EQ (w.alerts.shown()[0].message, "Firmware update 12.01 is available.\nClick OK to open VantrelBot and update the device.");
    // However many ticks pass while the dialog is there, the firmware action stays current, and
    // that alone keeps the editor check from starting.
    for (int i = 0; i < 5; ++i)
        w.window->timerCallback();
    EXPECT_EQ (w.window->getDeferredActions().getCurrent(), DEFERRED_FIRMWARE_UPDATE_CHECK);
    EXPECT_EQ (updates.editorChecks, 0);

    w.content->dialog = nullptr;   // the firmware tool closed
    // Two ticks leave room for ending the firmware action and then taking the editor check.
    w.window->timerCallback();
    w.window->timerCallback();
    EXPECT_EQ (updates.editorChecks, 1);
}

TEST (DeferredActions, ABackgroundCheckEndsWhenItsResultIsCollected)
{
    ScriptedUpdates updates;
    WindowWithUpdates w (updates);
    w.window->queueDeferredAction (DEFERRED_BACKGROUND_UPDATE_CHECK);
    w.window->timerCallback();
    EXPECT_EQ (updates.backgroundStarts, 1);
    w.window->timerCallback();
    EXPECT_EQ (w.window->getDeferredActions().getCurrent(), DEFERRED_BACKGROUND_UPDATE_CHECK);

    // "A newer editor": the check with messages follows at once.
    updates.backgroundDone = true;
    updates.backgroundResult = 1;
    updates.editorResult = 3;
    // One tick collects the 1, makes the editor check and ends the action. The 3 from that check
    // selects the message about installing by hand.
    w.window->timerCallback();
    EXPECT_EQ (updates.editorChecks, 1);
    EXPECT_EQ (w.window->getDeferredActions().getCurrent(), 0);
    ASSERT_EQ (w.alerts.shown().size(), 1u);
    EXPECT_TRUE (w.alerts.shown()[0].message.startsWith ("The available update must be installed manually."));
}
