#pragma once

// The editor as a new user meets it: the application object itself, started
// in this process through its own initialise (the container, the main window,
// its content and panels, the command target and the menus), with a settings
// file that names the simulated unit's pty as its port. Time is real: the
// window's own 33 ms timer runs the tick while the test pumps the message loop.

#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/TolmEditApplication.h"
#include "platform/AlertService.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"

#include "settings/SettingsEnvironment.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class ControlUnitContent;
class EffectEditorContent;
class GridUnitContent;

namespace firstrun
{
/** The application with its alerts, questions and file choosers answered
    from a script (a question without a queued answer gets the default one,
    a chooser without a queued result is cancelled). */
class ScriptedApplication final : public TolmEditApplication
{
public:
    explicit ScriptedApplication (int defaultAnswer = 0) : alerts (defaultAnswer) {}

    platform::ScriptedAlertService alerts;
    platform::ScriptedFileChooserService choosers;

protected:
    platform::AlertService& alertService() override { return alerts; }
    platform::FileChooserService& fileChooserService() override { return choosers; }
};

struct FirstRun : ::testing::Test
{
    void SetUp() override;
    void TearDown() override;

    /** Writes the settings file (the unit's port, no update check, and the
        extra keys given), then makes and initialises the application. */
    void start (const juce::StringPairArray& extraSettings = {});

    /** Pumps the message loop (the window's tick with it) until done, for at
        most timeoutMs stretched by the sanitizer's factor and never less
        than the shared wait budget. */
    bool waitUntil (const std::function<bool()>& done, int timeoutMs = testsupport::waitBudgetMs());
    /** Pumps the message loop until done, the shared wait budget starting
        again each time the unit answers a request (at most four budgets in
        all): how a test waits for a whole exchange of many requests, such as
        the reading of the unit after its link was taken up again. */
    bool waitUntilAnswering (const std::function<bool()>& done);
    /** Until the window is connected, the unit identified and initialised, and the queue idle. */
    bool waitForInitialisedUnit (int timeoutMs = 30000);
    /** Until the editor holds the unit's parameter definitions (read from
        the unit on a first start) and the queue is idle. */
    bool waitForDefinitions (int timeoutMs = 90000);

    MainAppWindow& window() const { return *app->getMainWindow(); }
    MainContentComponent& content() const { return *window().getMainContent(); }
    EffectEditorContent* editor() const;
    GridUnitContent* grid() const;
    ControlUnitContent* strip() const;
    /** The text of the strip's connection label ("Connected!" / "Disconnected!"). */
    juce::String connectionText() const;

    /** The menu bar's item of a command, as the menu shows it (enabled state included). */
    bool menuItemEnabled (int commandId) const;
    /** Invokes a command as a click on its menu item does. */
    bool invokeFromMenu (int commandId);
    /** Presses a key in the main window, as the display delivers it. */
    void pressKey (const juce::KeyPress& key);

    /** The answer of every question start() leaves without a queued one. */
    int defaultAnswer = 0;

    SettingsEnvironment home;
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    juce::String path;
    std::unique_ptr<ScriptedApplication> app;
};
} // namespace firstrun
