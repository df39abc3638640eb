#pragma once

#include "app/commands/TrevCommandHandlers.h"

class MainAppWindow;

/** The window's own command functions for the command target: "Full
    Screen" (1401), "Normal Size" (1402), "Pause Communications" (1404),
    the port reopening of 1406 and 1407, "About..." (2301) and the two
    update checks (2300 the editor, 2303 the firmware), which wait in the
    window's deferred actions. The application puts these first in the
    command target's handler chain, before the window-command handlers.
    Message thread only. */
class MainWindowHandlers final : public TrevCommandHandlers
{
public:
    explicit MainWindowHandlers (MainAppWindow& w) : window (w) {}

    bool setFullScreen (bool full) override;
    bool togglePause() override;
    bool reopenPort (bool input) override;
    bool showAboutBox() override;
    bool checkForUpdates (bool firmware) override;

private:
    MainAppWindow& window;
};
