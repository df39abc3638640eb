#pragma once

#include "app/commands/CommandState.h"

/*  The availability rules of the application's commands: pure functions of
    a command id (bits 0 to 15) and a gathered CommandState. The command
    target answers the command manager with them; any thread may call them.
*/
namespace CommandRules
{
/** The command's own enabled state: what its rule says before the global
    rules (idle, paused, disconnected, dialog open) are applied. */
bool isOwnEnabled (int id, const CommandState& state);

/** The command's enabled state after the global rules. */
bool isEnabled (int id, const CommandState& state);

/** Whether the command's menu item is ticked. */
bool isTicked (int id, const CommandState& state);

/** For the channel copies 2414 to 2448: the source and target channel
    numbers of the row (A = 1 .. F = 6); both 0 for any other id. */
void channelCopyChannels (int id, int& source, int& target) noexcept;

/** Whether the channel copy's source and target both exist for a block of
    that many channels: the count is at least both numbers (so any id that
    is not a channel copy passes). */
bool canCopyChannel (int id, int channelCount) noexcept;

/** The short name the command target gives the command in this state, for
    the scene items (1109 to 1116) and channels A to D (2408 to 2411);
    false for other ids. */
bool buildShortName (int id, const CommandState& state, juce::String& shortName);
} // namespace CommandRules
