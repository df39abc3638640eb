/*
 * Decides from a command id and a CommandState whether a command is enabled or ticked, and builds
 * the names that depend on the state. isEnabled asks isOwnEnabled for the command's own condition,
 * then applies the application-wide states (not idle, paused, disconnected, dialog open) in that
 * order. The rules keep no state of their own, so an answer is as fresh as the state passed in.
 * Many of them test id ranges or subtract a first id, so they depend on the numeric order of the
 * command ids.
 */
#include "app/commands/CommandRules.h"
#include "model/vocabulary/CommandId.h"

namespace
{
// Both ends count as inside.
bool isIn (int id, int first, int last) noexcept { return id >= first && id <= last; }

// A browser id outside these four ranges would count as an ordinary command: enabled by default
// without the manager, and blocked by an open dialog.
bool isBrowserCommand (int id) noexcept
{
    return isIn (id, CMD_BROWSER_SHOW_HIDE, CMD_BROWSER_AUDITION_HELP)
           || isIn (id, CMD_BROWSER_CLEAR_SELECTED_ENTRIES, CMD_BROWSER_SORT_ORDER_ADDED)
           || isIn (id, CMD_BROWSER_SHOW_IN_FOLDER, CMD_WAV_IMPORT_BOTH)
           || isIn (id, CMD_AUDITION_TO_SCRATCHPAD_5, CMD_AUDITION_TO_SCRATCHPAD_16);
}

// A command missing from this list is disabled while no unit is connected, whatever its own rule
// says; one in it must still pass that rule.
bool usableWhileDisconnected (int id) noexcept
{
    switch (id)
    {
        case CMD_SHOW_AVAILABLE_DEVICES: case CMD_SYSEX_FILE_INFO: case CMD_PREFERENCES: case CMD_FULL_SCREEN:
        case CMD_NORMAL_SIZE: case CMD_SNAPSHOTS_SHOW_FOLDER: case CMD_CHECK_EDITOR_UPDATES: case CMD_ABOUT:
        case CMD_VIEW_RELEASE_NOTES: case CMD_CHECK_FIRMWARE_UPDATES: case CMD_BLOCK_LIBRARY_LOG:
        case CMD_PRESET_TRANSLATION_LOG:
            return true;
        default:
            return false;
    }
}

bool usableOverDialogs (int id) noexcept
{
    return isIn (id, CMD_TUNER, CMD_EXPORT_FACTORY_CAB_LIST) || id == CMD_EXPORT_PRESET_SCENE_LIST
           || id == CMD_PREFERENCES || id == CMD_FULL_SCREEN || id == CMD_NORMAL_SIZE || id == CMD_PAUSE_COMMUNICATIONS
           || id == CMD_MANAGE_PLENIX_CABS;
}

/** The channel index (A = 0) of the channel-select and set-to rows. */
int channelIndexOf (int id) noexcept
{
    if (isIn (id, CMD_CHANNEL_A, CMD_CHANNEL_F))
        return id - CMD_CHANNEL_A;
    if (isIn (id, CMD_SET_ALL_SCENES_TO_A, CMD_SET_ALL_SCENES_TO_F))
        return id - CMD_SET_ALL_SCENES_TO_A;
    // Negative because 0 is a valid index, that of channel A.
    return -1;
}
} // namespace

namespace CommandRules
{
// Gives 1-based channel numbers, A = 1, so that 0 can mean that the id names no copy.
void channelCopyChannels (int id, int& source, int& target) noexcept
{
    source = target = 0;

    if (! isIn (id, CMD_COPY_CHANNEL_A_TO_B, CMD_COPY_CHANNEL_F_TO_E))
        return;

    // Six groups of six ids, one per source channel; the sixth id of each
    // group is unused, and the five rows skip the source itself.
    const int group = (id - CMD_COPY_CHANNEL_A_TO_B) / 6, row = (id - CMD_COPY_CHANNEL_A_TO_B) % 6;
    if (row == 5)
        return;

    source = group + 1;
    // Rows at or past the source's own position shift up by one. Offset 8 is group 1, row 2: the
    // source is 2 (B), and since 2 is not below 1 the target is 4 (D). Offset 6, row 0, gives
    // target 1 (A).
    target = (row < group ? row : row + 1) + 1;
}

bool canCopyChannel (int id, int channelCount) noexcept
{
    int source = 0, target = 0;
    channelCopyChannels (id, source, target);
    // The numbers are 1-based, so they compare directly with the count: B to D needs at least four
    // channels.
    return channelCount >= source && channelCount >= target;
}

bool isOwnEnabled (int id, const CommandState& s)
{
    // An item id may carry an argument in its upper half: 2426832 (insert block 37) becomes 2000
    // here.
    id &= 0xFFFF;
    const bool present = s.blockPresent(), shunt = s.isShunt(), perf = s.performanceShown;

    // Scenes count from 0, so with the third scene current (2) the entry for scene 3 is off: a
    // scene is neither swapped with nor copied to itself.
    if (isIn (id, CMD_SWAP_SCENE_WITH_1, CMD_SWAP_SCENE_WITH_8))
        return s.currentScene != id - CMD_SWAP_SCENE_WITH_1;
    if (isIn (id, CMD_COPY_SCENE_TO_1, CMD_COPY_SCENE_TO_8))
        return s.currentScene != id - CMD_COPY_SCENE_TO_1;
    if (isIn (id, CMD_COPY_CHANNEL_A_TO_B, CMD_COPY_CHANNEL_F_TO_E))
        return ! shunt && present && canCopyChannel (id, s.channelCount);
    // The index must be below the count: channel C, index 2, needs three channels.
    if (const int index = channelIndexOf (id); index >= 0)
        return present && s.channelCount > index;

    switch (id)
    {
        // Cut is refused while the editor is on control; copy and reset accept that state even
        // with no block present.
        case CMD_CUT_BLOCK: return present && ! shunt && ! s.editorOnControl && ! perf;
        case CMD_COPY_BLOCK:
        case CMD_RESET_CURRENT_CHANNEL: return ! shunt && ! perf && (present || s.editorOnControl);
        case CMD_PASTE_BLOCK:
            // Type 0 rules pasting out. Type 2 goes only to an effect of type 2 or the editor on
            // control; other types need just a selected cell.
            if (s.blockClipboardType == 0)
                return false;
            if (s.blockClipboardType == 2)
                return s.effectType == 2 || s.editorOnControl;
            return s.cellSelected;
        // Block id 2 cannot be deleted, and the disconnect and insert-shunt cases exclude it too.
        // Unlike cut, this has no shunt test.
        case CMD_DELETE_BLOCK: return s.blockId != 2 && present && ! s.editorOnControl && ! perf;
        case CMD_DISCONNECT_ALL: return s.cellSelected && s.blockId != 2 && ! perf && s.selectedCellHasCables;
        case CMD_BYPASS_ENGAGE:
        case CMD_BYPASS_ALL_SCENES:
        case CMD_ENGAGE_ALL_SCENES: return ! shunt && ! perf && present && s.blockCanBypass;
        case CMD_NEXT_CHANNEL: return present && s.channelCount > 1;
        case CMD_INSERT_SHUNT: return s.blockId != 2 && s.cellSelected;
        // The four move cases stop at the grid's edges: rows 0 to 3, columns 0 to 11.
        case CMD_MOVE_ROW_UP: return ! perf && s.cellSelected && s.row != 0;
        case CMD_MOVE_ROW_DOWN: return ! perf && s.cellSelected && s.row != 3;
        case CMD_MOVE_COLUMN_LEFT: return ! perf && s.cellSelected && s.column != 0;
        case CMD_MOVE_COLUMN_RIGHT: return ! perf && s.cellSelected && s.column != 11;
        case CMD_COPY_SCENE_TO_END: return s.currentScene != 7;
        case CMD_LIBRARY_SAVE: return ! shunt && (present || s.editorOnControl || perf);
        case CMD_LIBRARY_SAVE_AS:
        case CMD_LIBRARY_RENAME:
        case CMD_LIBRARY_DELETE: return s.libraryEntrySelected;
        case CMD_CLEAR_SNAPSHOT_LIST: return s.snapshotsPresent;
        case CMD_INSERT_BLOCK:
        case CMD_INSERT_LIBRARY_ITEM:
        case CMD_SELECT_EFFECT: return s.cellSelected;
        case CMD_BROWSER_SAVE_BANK_AS: return s.managerShown && s.browserSelectedCount > 0;
        case CMD_BROWSER_MARK_FAVORITES:
        case CMD_BROWSER_UNMARK_FAVORITES:
        case CMD_BROWSER_TOGGLE_FAVORITES:
        case CMD_BROWSER_CLEAR_SELECTED_ENTRIES: return s.managerShown && s.browserSelectedCount > 0;
        case CMD_BROWSER_AUTO_AUDITION: return s.managerShown && s.browserCanAudition;
        case CMD_BROWSER_AUDITION:
        case CMD_BROWSER_SHOW_IN_FOLDER: return s.managerShown && s.browserSelectedCount == 1;
        case CMD_COPY_CHANNEL_TO_ALL: return ! shunt && present && canCopyChannel (id, s.channelCount);
        case CMD_PASTE_CHANNEL_CLIPBOARD:
            return s.channelClipboardType != 0
                   && (s.channelClipboardType == s.effectType || (s.channelClipboardType == 2 && s.editorOnControl));
        case CMD_MANAGE_NAM_MODELS: return s.namModelsSupported;
        case CMD_MANAGE_PLENIX_CABS: return s.plenixCabsSupported;
        case CMD_UNDO: return s.canUndo;
        case CMD_REDO: return s.canRedo;
        case CMD_SOFT_RESET_AMP_CHANNEL: return s.cellSelected && s.editorEffectType == 10;
        default: break;
    }

    // Reached only by browser commands without a case above; those with one have already returned.
    if (isBrowserCommand (id))
        return s.managerShown;

    // Anything without a rule is enabled, so a command that depends on the state needs a rule
    // above.
    return true;
}

bool isEnabled (int id, const CommandState& s)
{
    id &= 0xFFFF;
    const bool own = isOwnEnabled (id, s);

    // The order of these gates decides when several states hold: the paused test comes before the
    // disconnected one, so the About command is off while paused even without a connection.
    if (! s.commandsIdle)
        return id == CMD_PAUSE_COMMUNICATIONS && own;
    if (s.paused)
        return (id == CMD_FULL_SCREEN || id == CMD_NORMAL_SIZE || id == CMD_PAUSE_COMMUNICATIONS) && own;
    if (! s.connected)
        return usableWhileDisconnected (id) && own;
    if (s.dialogOpen)
    {
        if (usableOverDialogs (id) || isIn (id, CMD_PERFORM_PRESET_TOP_A, CMD_PERFORM_GLOBAL_BOTTOM_E))
            return true;
        if (isBrowserCommand (id))
            return s.managerShown && own;
        if (id == CMD_UNDO || id == CMD_REDO || id == CMD_MANAGE_NAM_MODELS)
            return own;
        // Over a dialog a command is off unless one of the tests above let it through.
        return false;
    }
    return own;
}

bool isTicked (int id, const CommandState& s)
{
    id &= 0xFFFF;

    if (isIn (id, CMD_SELECT_SCENE_1, CMD_SELECT_SCENE_8))
        return s.currentScene == id - CMD_SELECT_SCENE_1;
    if (id == CMD_PAUSE_COMMUNICATIONS)
        return s.paused;
    if (isIn (id, CMD_CHANNEL_A, CMD_CHANNEL_D))
        return s.blockPresent() && s.channelCount > id - CMD_CHANNEL_A && s.channel == id - CMD_CHANNEL_A;
    // Tested before the manager check, so this tick does not depend on the manager being shown.
    if (id == CMD_BROWSER_AUTO_AUDITION)
        return s.autoAudition;

    if (! s.managerShown)
        return false;

    if (id == CMD_BROWSER_FAVORITES_ONLY)
        return s.favouritesOnly;
    if (isIn (id, CMD_AUDITION_TO_SCRATCHPAD_1, CMD_AUDITION_TO_SCRATCHPAD_4))
        return s.scratchpadIndex == id - CMD_AUDITION_TO_SCRATCHPAD_1;
    // The sixteen entries sit in two id ranges; adding 4 continues the count, so entry 5 matches
    // index 4 and entry 16 index 15.
    if (isIn (id, CMD_AUDITION_TO_SCRATCHPAD_5, CMD_AUDITION_TO_SCRATCHPAD_16))
        return s.scratchpadIndex == id - CMD_AUDITION_TO_SCRATCHPAD_5 + 4;

    switch (id)
    {
        case CMD_BROWSER_SORT_ALPHABETICALLY: return s.browserSortMode == 1;
        case CMD_BROWSER_SORT_ORDER_ADDED: return s.browserSortMode == 2;
        case CMD_BROWSER_SORT_BY_DATE: return s.browserSortMode == 3;
        case CMD_BROWSER_SORT_BY_FILE_NAME: return s.browserSortMode == 4;
        case CMD_IR_PROCESSING_NONE:
        case CMD_IR_PROCESSING_AUTO_TRIM:
        // The stored mode counts from 1, so the first id matches 1; the output and import cases
        // below work the same way.
        case CMD_IR_PROCESSING_MIN_PHASE: return s.irProcessingMode == id - CMD_IR_PROCESSING_NONE + 1;
        case CMD_IR_OUTPUT_NORMAL:
        case CMD_IR_OUTPUT_DENSIQ: return s.irOutputFormat == id - CMD_IR_OUTPUT_NORMAL + 1;
        case CMD_WAV_IMPORT_LEFT:
        case CMD_WAV_IMPORT_RIGHT:
        case CMD_WAV_IMPORT_BOTH: return s.wavImportFormat == id - CMD_WAV_IMPORT_LEFT + 1;
        default: return false;
    }
}

// False means that the command has no name built from the state, and shortName is left as it was.
bool buildShortName (int id, const CommandState& s, juce::String& shortName)
{
    id &= 0xFFFF;

    if (isIn (id, CMD_SELECT_SCENE_1, CMD_SELECT_SCENE_8))
    {
        const int scene = id - CMD_SELECT_SCENE_1;
        // Scene index 2 named "Lead " gives "Scene 3: Lead"; without a valid status the eight
        // entries share one neutral text.
        shortName = s.statusValid ? "Scene " + juce::String (scene + 1) + ": " + s.sceneNames[(size_t) scene].trim()
                                  : juce::String ("Change Scene");
        return true;
    }

    if (isIn (id, CMD_CHANNEL_A, CMD_CHANNEL_D))
    {
        const int index = id - CMD_CHANNEL_A;
        shortName = "Channel " + juce::String::charToString ((juce::juce_wchar) ('A' + index));
        const auto& label = s.editorChannelLabels[(size_t) index];
        // A label that just repeats the name is not added: "Channel B" stays as it is, while
        // "Crunch" gives "Channel B: Crunch".
        if (label.isNotEmpty() && label != shortName)
            shortName << ": " << label;
        return true;
    }

    return false;
}
} // namespace CommandRules
