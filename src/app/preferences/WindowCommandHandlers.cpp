/*
 * Translates the command target's handler calls into command ids for the window commands and
 * reports back whether they were handled. Commands whose window or panel may be absent go through
 * carryOut, which asks before performing.
 */
#include "app/preferences/WindowCommandHandlers.h"

#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/WindowCommands.h"

WindowCommandHandlers::WindowCommandHandlers (WindowCommands& c, TrevCommandTarget* t) : commands (c), target (t) {}

bool WindowCommandHandlers::openTolmChange()
{
    if (! commands.canCarryOut (CMD_TOLM_CHANGE))
        return false;
    // A true result marks the exchange as pending in the target, if there is one. The handler
    // returns true either way, because the command itself was accepted.
    if (commands.openTolmChange() && target != nullptr)
        target->exchangePending = true;
    return true;
}

bool WindowCommandHandlers::openExchange()
{
    commands.presetNamesRefreshed();
    return true;
}

bool WindowCommandHandlers::showPreferences() { return commands.perform (CMD_PREFERENCES); }
// One flag selects between two commands: false performs CMD_NORMAL_SIZE.
bool WindowCommandHandlers::setFullScreen (bool full) { return commands.perform (full ? CMD_FULL_SCREEN : CMD_NORMAL_SIZE); }
bool WindowCommandHandlers::togglePause() { return commands.perform (CMD_PAUSE_COMMUNICATIONS); }
bool WindowCommandHandlers::reopenPort (bool input) { return commands.perform (input ? CMD_MIDI_OPEN_INPUT : CMD_MIDI_OPEN_OUTPUT); }
bool WindowCommandHandlers::applyTooltipSetting() { return commands.perform (CMD_TOOLTIP_STATUS); }
// A window or panel that the program does not have is not carried out: the
// handler reports that it did not act.
bool WindowCommandHandlers::showTuner() { return carryOut (CMD_TUNER); }
bool WindowCommandHandlers::showDeviceList() { return carryOut (CMD_SHOW_AVAILABLE_DEVICES); }
bool WindowCommandHandlers::toggleToolPanel (int commandId) { return carryOut (commandId); }

// The && stops at the first false, so perform is not called for a command that cannot be carried
// out.
bool WindowCommandHandlers::carryOut (int commandId)
{
    return commands.canCarryOut (commandId) && commands.perform (commandId);
}
