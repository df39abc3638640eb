#pragma once

#include "app/commands/TrevCommandHandlers.h"

class TrevCommandTarget;
class WindowCommands;

/** The command target's handlers of the window, Preferences, connection and
    tool-panel commands: each hands its command to the window commands. A
    pending exchange command is kept in the target's state, whose
    follow-up (openExchange) runs it again once the preset names are read.
    Message thread only. */
class WindowCommandHandlers : public TrevCommandHandlers
{
public:
    WindowCommandHandlers (WindowCommands& commands, TrevCommandTarget* target);

    bool openTolmChange() override;
    bool showPreferences() override;
    bool setFullScreen (bool full) override;
    bool togglePause() override;
    bool reopenPort (bool input) override;
    bool applyTooltipSetting() override;
    bool showTuner() override;
    bool showDeviceList() override;
    bool toggleToolPanel (int commandId) override;
    bool openExchange() override;

private:
    bool carryOut (int commandId);

    WindowCommands& commands;
    TrevCommandTarget* target;
};
