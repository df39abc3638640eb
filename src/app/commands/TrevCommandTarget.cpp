/*
 * Turns menu choices, key presses and panel requests into work on the device manager, the
 * installed handlers or the main content's view. One snapshot of the surroundings, built by
 * gatherState, feeds both the description of a command (name, enabled, ticked) and its execution.
 * Execution unpacks the id and offers it to a chain of steps until one claims it. In the other
 * direction, change messages from the device manager update the idle flag and resume work that
 * waited for a refresh, such as reopening the manager window. Collaborators are plain pointers
 * that may be null, and forgetDeviceManager must run before the device manager goes away.
 */
#include "app/commands/TrevCommandTarget.h"

#include "app/SingletonContainer.h"
#include "app/TrevApplication.h"
#include "app/commands/CommandRules.h"
#include "app/commands/CommandTables.h"
#include "app/commands/SnapshotList.h"
#include "settings/LanguageFile.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"

namespace
{
// Both ends count as inside. The callers pass the first and last id of a run, so the ids of a run
// have to stay consecutive in value.
bool isIn (int id, int first, int last) noexcept { return id >= first && id <= last; }

/** The ids appended after the tables' ones, without a duplicate check. */
const int appendedCommandIds[] = {
    CMD_INSERT_BLOCK, CMD_MOVE_ROW_OR_COLUMN, CMD_SELECT_EFFECT, CMD_INSERT_LIBRARY_ITEM, CMD_LOAD_SNAPSHOT,
    CMD_RENAME_PRESET, CMD_RENAME_SCENE, CMD_CHANGE_SCENE, CMD_CHANGE_PRESET, CMD_NEXT_PRESET, CMD_PREVIOUS_PRESET,
    CMD_NEXT_PAGE, CMD_PREVIOUS_PAGE, CMD_SHOW_PRESET_LIST, CMD_FOCUS_GRID, CMD_SELECT_SCENE_1, CMD_SELECT_SCENE_2,
    CMD_SELECT_SCENE_3, CMD_SELECT_SCENE_4, CMD_SELECT_SCENE_5, CMD_SELECT_SCENE_6, CMD_SELECT_SCENE_7,
    CMD_SELECT_SCENE_8, CMD_INSERT_SHUNT, CMD_MIDI_OPEN_INPUT, CMD_MIDI_OPEN_OUTPUT, CMD_TOOLTIP_STATUS,
    CMD_MANAGE_PLENIX_CABS, CMD_SOFT_RESET_AMP_CHANNEL, CMD_MANAGE_NAM_MODELS,
    CMD_BROWSER_AUDITION_HELP
};

/** The first shunt id the grid does not use; 0 when all 64 are placed. */
int firstFreeShunt (const TrevDeviceManager* deviceManager)
{
    // Without a device manager the first id, 1024, counts as free. The result 0 cannot be mistaken
    // for a shunt, since the ids begin at 1024. The range has to match isShuntBlock below.
    for (int id = 1024; id <= 1087; ++id)
        if (deviceManager == nullptr || deviceManager->findGridPosition (id) < 0)
            return id;
    return 0;
}
} // namespace

TrevCommandTarget::TrevCommandTarget (const Services& s) : services (s)
{
    // The registration is undone by forgetDeviceManager, which the destructor calls too.
    if (services.deviceManager != nullptr)
        services.deviceManager->addChangeListener (this);
}

TrevCommandTarget::~TrevCommandTarget()
{
    forgetDeviceManager();

    // The command manager may outlive this target, so its pointer is cleared here. It is cleared
    // only when it still points at this object; a target installed in the meantime stays in place.
    if (auto* manager = services.commandManager; manager != nullptr && manager->getFirstCommandTarget (0) == this)
        manager->setFirstCommandTarget (nullptr);
}

// Ends the listening and drops the pointer. The exchange sets the member to null first, so a
// second call, for example from the destructor after an earlier explicit one, finds nothing left
// to do. The device manager must still exist at the first call.
void TrevCommandTarget::forgetDeviceManager()
{
    if (auto* dm = std::exchange (services.deviceManager, nullptr))
        dm->removeChangeListener (this);
}

// Gathers the collaborators from whichever container can be reached. A service that is not found
// keeps the default of Services, which is why the methods here test a pointer before they use it.
TrevCommandTarget::Services TrevCommandTarget::servicesFromApplication()
{
    Services s;
    auto* app = TrevApplication::getTrevInstance();
    // While the container is still being built the application does not hold it yet.
    SingletonContainer* container = app != nullptr ? app->getContainer() : nullptr;
    if (container == nullptr)
        container = TQ5SingletonContainer::current();

    if (container != nullptr)
    {
        s.midi = container->midiProcessing;
        s.blockLibrary = container->blockLibraryManager;
        s.languageFile = container->languageFile;
        s.effectManager = container->effectManager;
        s.snapshotList = container->snapshotList;
        s.deviceManager = container->deviceManager;
        s.settings = container->settings;
        s.deviceLock = container->deviceLockHolder;
    }
    // Made by start-up, which hands it over then (setCommandManager).
    if (app != nullptr)
        s.commandManager = app->findCommandManager();
    return s;
}

//==============================================================================
void TrevCommandTarget::getAllCommands (juce::Array<juce::CommandID>& ids)
{
    for (auto* table : commandTargetTables)
        collectTableIds (table, &ids);

    for (int id : appendedCommandIds)
        ids.add (id);
}

// An empty set means "not built yet". Once filled, it is not rebuilt, so the tables and the
// appended ids are taken as fixed for the life of the target.
bool TrevCommandTarget::isCommandAvailable (int commandId)
{
    // Asked once per menu row: the registered ids are sorted once.
    if (availableIds.isEmpty())
    {
        juce::Array<juce::CommandID> ids;
        getAllCommands (ids);
        for (auto id : ids)
            availableIds.add (id);
    }
    // Only the low 16 bits name the command; a menu item may carry further data above them. An id
    // of 0x30012 is looked up as 0x0012.
    return availableIds.contains (commandId & 0xFFFF);
}

// The returned function holds a bare pointer to this target, so whoever keeps it must drop it
// before the target is destroyed.
std::function<bool (int)> TrevCommandTarget::availability()
{
    return [this] (int id) { return isCommandAvailable (id); };
}

bool TrevCommandTarget::canCopyChannel (int commandId, int channelCount) const
{
    return CommandRules::canCopyChannel (commandId, channelCount);
}

// Builds the snapshot that the rules and the command steps work from. A missing collaborator
// leaves its fields at their defaults. The content is read before the block state, because the
// selected cell and the editor's block decide which block the device manager is asked for.
CommandState TrevCommandTarget::gatherState() const
{
    CommandState s;
    s.commandsIdle = commandsIdle;

    if (auto* midi = services.midi)
    {
        s.paused = midi->isPaused();
        s.connected = midi->isConnected();
    }
    if (auto* dm = services.deviceManager)
    {
        s.namModelsSupported = dm->supportsNamModels();
        s.plenixCabsSupported = dm->supportsPlenixCabs();
    }

    // 0 stands for "no block in the editor"; block id 2 is the one treated as the control block.
    int editorBlock = 0;
    if (auto* c = content)
    {
        s.dialogOpen = c->isDialogOpen();
        s.managerShown = c->isManagerShown();
        s.performanceShown = c->isPerformanceShown();
        editorBlock = c->getEditorBlockId();
        s.editorOnControl = editorBlock == 2;
        s.editorEffectType = editorBlock != 0 ? effectTypeOfBlock (editorBlock) : 0;
        for (int i = 0; i < 4; ++i)
            s.editorChannelLabels[(size_t) i] = c->getEditorChannelLabel (i);
        s.libraryEntrySelected = c->isLibraryEntrySelected();

        // The grid has 4 rows and 12 columns. A cell outside them is treated as no selection, so
        // the cell index computed further down stays between 0 and 47.
        int row = -1, column = -1;
        if (c->getSelectedCell (row, column) && isIn (row, 0, 3) && isIn (column, 0, 11))
        {
            s.cellSelected = true;
            s.row = row;
            s.column = column;
        }

        if (auto* undo = c->getFocusedUndoManager())
        {
            s.canUndo = undo->canUndo();
            s.canRedo = undo->canRedo();
        }

        // The browser is asked only while the manager is shown; otherwise its fields keep their
        // defaults.
        if (s.managerShown)
        {
            const auto browser = c->getBrowserState();
            s.browserItemCount = browser.itemCount;
            s.browserSelectedCount = browser.selectedCount;
            s.browserCanAudition = browser.canAudition;
            s.autoAudition = browser.autoAudition;
            s.favouritesOnly = browser.favouritesOnly;
            s.scratchpadIndex = browser.scratchpadIndex;
            s.browserSortMode = browser.sortMode;
        }
    }

    if (auto* dm = services.deviceManager)
    {
        // A selected cell wins over the control block in the editor. Cells are numbered down the
        // columns, four to a column: row 2 in column 5 is 2 + 5 * 4 = 22. With neither a cell nor
        // the control block, the block fields stay at their defaults.
        BlockState block;
        bool haveBlock = false;
        if (s.cellSelected)
            haveBlock = dm->getBlockStateAt (s.row + s.column * 4, block);
        else if (s.editorOnControl)
            haveBlock = dm->getBlockState (2, block);

        if (haveBlock)
        {
            s.blockId = juce::jlimit (0, 0xFFFF, (int) block.getBlockId());
            s.effectType = effectTypeOfBlock (s.blockId);
            s.channel = (int) block.getChannel();
            s.channelCount = (int) block.getChannelCount();
            s.blockCanBypass = blockHasBypass (s.blockId, 17);
        }

        // A cell can have cables without a block state having been found, so this test depends on
        // the selection and not on haveBlock.
        if (s.cellSelected)
        {
            juce::Array<int> previous, next;
            if (dm->getGridConnections (s.row + s.column * 4, previous, next))
                s.selectedCellHasCables = ! previous.isEmpty() || ! next.isEmpty();
        }

        DeviceStatus status;
        if (dm->getStatus (status))
        {
            // Marks that currentScene and the names come from the device. copySceneToLaterScenes
            // relies on this, because scene 0 alone does not tell "first scene" from "not known".
            s.statusValid = true;
            const int scene = (int) status.getUnitWord();
            // A scene number outside 0 to 7 falls back to 0, which keeps it usable as an index and
            // as a shift count.
            s.currentScene = isIn (scene, 0, 7) ? scene : 0;
            for (int i = 0; i < 8; ++i)
                s.sceneNames[(size_t) i] = status.getSceneName (i);
        }
    }

    if (auto* h = handover)
    {
        // Only the effect types of the clipboards are copied, not their contents. An empty
        // clipboard leaves the default type.
        if (h->blockClipboard.has_value())
            s.blockClipboardType = (int) h->blockClipboard->getEffectType();
        if (h->channelClipboard.has_value())
            s.channelClipboardType = (int) h->channelClipboard->getEffectType();
    }

    if (auto* list = services.snapshotList)
        s.snapshotsPresent = list->hasEntries();

    if (auto* settings = services.settings)
    {
        s.irProcessingMode = settings->irProcessingMode;
        s.irOutputFormat = settings->irOutputFormat;
        s.wavImportFormat = settings->wavImportFormat;
    }

    return s;
}

juce::String TrevCommandTarget::getShortName (int commandId)
{
    juce::ApplicationCommandInfo info (commandId);
    getCommandInfo (commandId, info);
    return info.shortName;
}

// Fills in the texts, default key and flags of one command. The texts come from the first command
// table that knows the id, then from the table of commands without a row, and the state-dependent
// name from the rules may replace them last. The state is gathered anew on each call, so the cost
// of gatherState is paid per command and not per menu.
void TrevCommandTarget::getCommandInfo (juce::CommandID commandId, juce::ApplicationCommandInfo& info)
{
    const int id = (int) commandId & 0xFFFF;
    const auto state = gatherState();

    juce::String shortName, description, category;
    bool hasTexts = false;

    for (auto* table : commandTargetTables)
        if ((hasTexts = lookupCommandTexts (table, id, shortName, description, category)))
            break;

    if (! hasTexts)
    {
        // The list ends at a row whose id is 0; without that row the loop would run past its end.
        for (auto* row = rowlessCommandTexts; row->commandId != 0; ++row)
        {
            if (row->commandId != id)
                continue;
            shortName = row->shortName;
            description = row->description;
            category = row->category;
            hasTexts = true;
            break;
        }
    }

    // When the rules supply a name, the description looked up before may no longer fit it and is
    // cleared together with the category. The scene commands are the exception: they get a
    // numbered description, and the category from the tables stays. The third id of the run gives
    // "Select Scene 3".
    if (CommandRules::buildShortName (id, state, shortName))
    {
        hasTexts = true;
        if (isIn (id, CMD_SELECT_SCENE_1, CMD_SELECT_SCENE_8))
            description = "Select Scene " + juce::String (id - CMD_SELECT_SCENE_1 + 1);
        else
            description = category = {};
    }

    // A command with no texts at all keeps what the constructor of info put there, but still gets
    // its key and flags below.
    if (hasTexts)
        info.setInfo (shortName, description, category, 0);

    juce::KeyPress key;
    if (findCommandDefaultKeyPress (id, key))
        info.addDefaultKeypress (key.getKeyCode(), key.getModifiers());

    info.setActive (CommandRules::isEnabled (id, state));
    info.setTicked (CommandRules::isTicked (id, state));
}

//==============================================================================
bool TrevCommandTarget::invoke (int commandId)
{
    // Goes straight to perform, so the command manager takes no part. The id may be a packed one,
    // because perform unpacks it.
    InvocationInfo info (commandId);
    info.invocationMethod = InvocationInfo::fromMenu;
    return perform (info);
}

bool TrevCommandTarget::invokeLoadSnapshot (int index)
{
    // The index is first turned into a menu item id, so a snapshot loaded from here follows the
    // same path as one chosen in the menu.
    return invoke (SnapshotList::itemIdForIndex (index));
}

// Splits the packed id into command and argument and runs it. There are three outcomes: "taken"
// gives true, "notTaken" gives false in silence, and "noAction", meaning that no step knows the
// id, gives false after the "Coming soon." alert.
bool TrevCommandTarget::perform (const InvocationInfo& info)
{
    int id = 0, argument = 0;
    unpackCommand ((int) info.commandID, id, argument);

    const auto result = performCommand (id, argument);
    if (result == Performed::noAction)
        showComingSoon ((int) info.commandID);

    return result == Performed::taken;
}

void TrevCommandTarget::showComingSoon (int commandId)
{
    // The title is looked up with the packed id; getCommandInfo masks it down to the command.
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, getShortName (commandId),
                                                   "Coming soon.");
}

bool TrevCommandTarget::askWarning (const juce::String& message)
{
    using Icon = platform::AlertService::Icon;
    // The answer is the index of the button, and "OK" stands first in the list. Changing the order
    // of the buttons would change what true means.
    return platform::AlertService::get().askTitled (Icon::warning, "TQ5-Edit", message, { "OK", "Cancel" }) == 0;
}

juce::String TrevCommandTarget::languageText (int textId, const juce::String& fallback) const
{
    // Starts from the fallback, which is returned unchanged when there is no language file.
    auto text = fallback;
    if (auto* language = services.languageFile)
        language->getText (textId, text);
    return text;
}

bool TrevCommandTarget::performPanel (int id, int argument)
{
    // False both when there is no content yet and when the content turns the command down; callers
    // cannot tell the two apart.
    return content != nullptr && content->performPanelCommand (id, argument);
}

namespace
{
using Performed = TrevCommandTarget::Performed;

// Never gives noAction, so a step that answers through it ends the chain in performCommand and
// keeps the "Coming soon." alert away.
Performed tookIt (bool acted) noexcept { return acted ? Performed::taken : Performed::notTaken; }

bool isShuntBlock (int block) noexcept { return block >= 1024 && block <= 1087; }

/** An operation the target queues on the device manager: taken when the
    manager is there. The manager itself turns down one that is already
    queued or that the unit's state does not allow. */
template <typename Queue>
Performed queueOn (TrevDeviceManager* dm, Queue&& queue)
{
    if (dm != nullptr)
        queue (*dm);
    return tookIt (dm != nullptr);
}
} // namespace

// Offers the command to each step in turn and stops at the first result other than noAction. An id
// claimed by an earlier step does not reach a later one, even if the earlier step could do nothing
// with it.
TrevCommandTarget::Performed TrevCommandTarget::performCommand (int id, int argument)
{
    using Step = Performed (TrevCommandTarget::*) (int, int, const CommandState&);
    static constexpr Step steps[] = { &TrevCommandTarget::performRangeCommand,
                                      &TrevCommandTarget::performOwnCommand,
                                      &TrevCommandTarget::performHandlerCommand,
                                      &TrevCommandTarget::performPanelCommand };

    // Gathered once, before the first step, so the steps judge by the same state. It is not
    // updated by what a step does.
    const auto state = gatherState();
    for (auto step : steps)
        if (const auto result = (this->*step) (id, argument, state); result != Performed::noAction)
            return result;

    return Performed::noAction;
}

// The block in the editor wins over the one in the selected cell, the reverse of the preference in
// gatherState. So the result may differ from state.blockId, and the channel fields of the state
// may belong to another block. 0 means there is neither.
int TrevCommandTarget::selectedBlock (const CommandState& state) const
{
    const int editorBlock = content != nullptr ? content->getEditorBlockId() : 0;
    return editorBlock != 0 ? editorBlock : state.blockId;
}

/** The runs of related commands: scenes, channels, channel and scene copies,
    performance slots, the browser's commands and the import modes. */
TrevCommandTarget::Performed TrevCommandTarget::performRangeCommand (int id, int argument, const CommandState&)
{
    auto* dm = services.deviceManager;
    auto* h = handlers;

    // The device manager counts scenes from 0, so the command for Scene 3 queues scene 2.
    if (isIn (id, CMD_SELECT_SCENE_1, CMD_SELECT_SCENE_8))
        return queueOn (dm, [id] (TrevDeviceManager& d) { d.queueChangeScene (id - CMD_SELECT_SCENE_1); });
    if (isIn (id, CMD_SWAP_SCENE_WITH_1, CMD_SWAP_SCENE_WITH_8))
        return tookIt (h != nullptr && h->swapCurrentScene (id - CMD_SWAP_SCENE_WITH_1));
    // The flag separates the two runs: false for the plain channel commands here, true for the run
    // below that covers all scenes.
    if (isIn (id, CMD_CHANNEL_A, CMD_CHANNEL_F))
        return tookIt (h != nullptr && h->setChannel (id - CMD_CHANNEL_A, false));
    if (isIn (id, CMD_SET_ALL_SCENES_TO_A, CMD_SET_ALL_SCENES_TO_F))
        return tookIt (h != nullptr && h->setChannel (id - CMD_SET_ALL_SCENES_TO_A, true));
    if (isIn (id, CMD_COPY_CHANNEL_A_TO_B, CMD_COPY_CHANNEL_F_TO_E))
    {
        // The rules count channels from 1 and use 0 for "no such pair", while the handler counts
        // from 0. Source 1 and target 2 are handed over as 0 and 1; a source of 0 ends as not
        // taken.
        int source = 0, target = 0;
        CommandRules::channelCopyChannels (id, source, target);
        return tookIt (source != 0 && h != nullptr && h->copyChannel (source - 1, target - 1));
    }
    // The target scenes form a bit mask with Scene 1 in the lowest bit. A copy to Scene 3 gives 1
    // << 2 = 4, and a copy to all gives 255, the eight bits together.
    if (isIn (id, CMD_COPY_SCENE_TO_1, CMD_COPY_SCENE_TO_ALL))
        return tookIt (h != nullptr
                       && h->copyCurrentScene (id == CMD_COPY_SCENE_TO_ALL ? 255 : 1 << (id - CMD_COPY_SCENE_TO_1)));
    // The offset modulo 10 is the slot, and the second value tells the preset slots (0) from the
    // global ones (1). An offset of 13 means slot 3.
    if (isIn (id, CMD_PERFORM_PRESET_TOP_A, CMD_PERFORM_GLOBAL_BOTTOM_E))
        return tookIt (h != nullptr
                       && h->assignToPerformSlot ((id - CMD_PERFORM_PRESET_TOP_A) % 10,
                                                  id >= CMD_PERFORM_GLOBAL_TOP_A ? 1 : 0));
    // The browser's own commands (the two sort modes past the import modes too).
    if (isIn (id, CMD_BROWSER_SHOW_HIDE, CMD_BROWSER_SHOW_IN_FOLDER)
        || isIn (id, CMD_AUDITION_TO_SCRATCHPAD_5, CMD_AUDITION_TO_SCRATCHPAD_16) || id == CMD_BROWSER_SORT_BY_DATE
        || id == CMD_BROWSER_SORT_BY_FILE_NAME)
        return tookIt (performPanel (id, argument));
    if (isIn (id, CMD_IR_PROCESSING_NONE, CMD_WAV_IMPORT_BOTH))
    {
        // IR and WAV import modes: in memory, saved with the settings.
        auto* settings = services.settings;
        if (settings == nullptr)
            return Performed::notTaken;
        // The comparisons test only the upper end of each run. That works because the enclosing
        // range check has fixed the lower end and the three runs follow one another. Values are
        // stored from 1, so the first id of a run stores 1; gatherState reads the same fields
        // back.
        if (id <= CMD_IR_PROCESSING_MIN_PHASE)
            settings->irProcessingMode = id - CMD_IR_PROCESSING_NONE + 1;
        else if (id <= CMD_IR_OUTPUT_DENSIQ)
            settings->irOutputFormat = id - CMD_IR_OUTPUT_NORMAL + 1;
        else
            settings->wavImportFormat = id - CMD_WAV_IMPORT_LEFT + 1;
        return Performed::taken;
    }
    return Performed::noAction;
}

/** The small commands the target carries out itself on the device manager,
    the snapshot list and the focused undo history. Each is taken when what
    it acts on is there; the rules decide beforehand whether it may run. */
TrevCommandTarget::Performed TrevCommandTarget::performOwnCommand (int id, int argument, const CommandState& state)
{
    auto* dm = services.deviceManager;

    switch (id)
    {
        // The argument is set only after the export was queued, and nothing is queued while the
        // operation is active, so the argument of a running snapshot is not overwritten. The
        // command counts as taken in that case too.
        case CMD_SAVE_SNAPSHOT:
            if (dm != nullptr && ! dm->opFileSnapshot.isActive() && dm->queueFileExport (3))
                dm->opFileSnapshot.arg = 0x7F007F;
            return tookIt (dm != nullptr);
        // Answering "Cancel" still counts as taken: the command was dealt with, and nothing is
        // queued.
        case CMD_CLEAR_PRESET:
            if (askWarning ("Are you sure you want to clear the current preset?") && dm != nullptr)
                dm->queueClearPreset();
            return tookIt (dm != nullptr);
        case CMD_REVERT_PRESET: return queueOn (dm, [] (TrevDeviceManager& d) { d.queueRevertPreset(); });
        case CMD_REFRESH_AFTER_NEW_FIRMWARE:
            return queueOn (dm, [] (TrevDeviceManager& d) { d.queueQueryAllParamDefinitions(); });
        case CMD_LIBRARY_REFRESH: return queueOn (dm, [] (TrevDeviceManager& d) { d.queueLibraryLoad(); });
        case CMD_COPY_BLOCK:
            if (const int block = selectedBlock (state); dm != nullptr && block != 0 && ! isShuntBlock (block))
                dm->queueBlockCopy (block);
            return tookIt (dm != nullptr);
        case CMD_NEXT_CHANNEL: return nextChannel (state);
        // The control block in the editor goes first, even when a cell is selected as well.
        // Otherwise the block in the state is reset, unless it is missing or a shunt.
        case CMD_RESET_CURRENT_CHANNEL:
            if (dm != nullptr && state.editorOnControl)
                dm->queueResetBlock (2);
            else if (dm != nullptr && state.blockPresent() && ! state.isShunt())
                dm->queueResetBlock (state.blockId);
            return tookIt (dm != nullptr);
        case CMD_INSERT_SHUNT:
        {
            // With all 64 shunts placed there is none to insert.
            const int shunt = firstFreeShunt (dm);
            return shunt == 0 ? Performed::taken : tookIt (handlers != nullptr && handlers->insertBlock (shunt));
        }
        // The active check stops a second request while the first one is still under way; the -1
        // takes the place of a single block's id.
        case CMD_BYPASS_ALL_BLOCKS:
            if (dm != nullptr && ! dm->opBypassAll.isActive())
                dm->queueSetBypass (-1, 1, false);
            return tookIt (dm != nullptr);
        case CMD_CLEAR_SNAPSHOT_LIST:
            if (auto* list = services.snapshotList)
                list->clear();
            return tookIt (services.snapshotList != nullptr);
        // The panel is told only after the insertion was queued, so it does not remember a cell
        // for a block that is not coming. The cell is numbered as in gatherState.
        case CMD_INSERT_BLOCK:
            // The block comes with the command (the insert menu's item); without one nothing is inserted.
            if (state.cellSelected && dm != nullptr && argument != 0 && dm->queueInsertBlock (state.row + state.column * 4, argument))
                performPanel (id, argument); // the grid remembers the cell to select it again
            return tookIt (dm != nullptr);
        // The argument packs the cell into bits 0 to 7, the steps into bits 8 to 11 and the
        // direction into bits 12 to 15. 0x6205 is cell 5, 2 steps, direction 6, and is passed on
        // in the order cell, direction, steps.
        case CMD_MOVE_ROW_OR_COLUMN:
            // The cell, direction and steps come with the command (a drag on the grid); a move of no steps is none.
            if (dm != nullptr && ((argument >> 8) & 0xF) != 0)
                dm->queueMoveBlock (argument & 0xFF, (argument >> 12) & 0xF, (argument >> 8) & 0xF);
            return tookIt (dm != nullptr);
        case CMD_COPY_SCENE_TO_END: return copySceneToLaterScenes (state);
        case CMD_COPY_CHANNEL_TO_CLIPBOARD:
        case CMD_COPY_CHANNEL_TO_ALL: return copyCurrentChannel (id == CMD_COPY_CHANNEL_TO_ALL, state);
        // Acts on the history that has the focus at this moment. The command is taken when there
        // is one, whether or not it had a step to undo or redo.
        case CMD_UNDO:
        case CMD_REDO:
        {
            auto* undo = content != nullptr ? content->getFocusedUndoManager() : nullptr;
            if (undo != nullptr)
                id == CMD_UNDO ? undo->undo() : undo->redo();
            return tookIt (undo != nullptr);
        }
        default: return Performed::noAction;
    }
}

// Reads the block's own state afresh, because the gathered channel may belong to another block
// than the one selectedBlock picks. The channel wraps around: with 4 channels, channel 3 goes to
// (3 + 1) % 4 = 0. The test for at least one channel keeps the remainder from dividing by zero.
TrevCommandTarget::Performed TrevCommandTarget::nextChannel (const CommandState& state)
{
    auto* dm = services.deviceManager;
    const int block = selectedBlock (state);
    BlockState bs;
    if (dm != nullptr && block != 0 && ! isShuntBlock (block) && dm->getBlockState (block, bs)
        && bs.getChannelCount() >= 1)
        dm->queueSetChannel (block, (int) ((bs.getChannel() + 1) % bs.getChannelCount()), false);
    return tookIt (dm != nullptr);
}

TrevCommandTarget::Performed TrevCommandTarget::copySceneToLaterScenes (const CommandState& state)
{
    // Every scene after the current one; Scene 8 has none, and a copy to no
    // scene is not sent.
    auto* dm = services.deviceManager;
    // Bit n stands for scene n, counted from 0. With currentScene 2, 0xFF << 3 cut to eight bits
    // is 0xF8, which is Scenes 4 to 8. With currentScene 7 the shift moves every bit out and the
    // mask is 0.
    const int laterScenes = (0xFF << (state.currentScene + 1)) & 0xFF;
    if (dm != nullptr && state.statusValid && laterScenes != 0)
        dm->queueCopyScene (state.currentScene, laterScenes);
    return tookIt (dm != nullptr);
}

TrevCommandTarget::Performed TrevCommandTarget::copyCurrentChannel (bool toAllChannels, const CommandState& state)
{
    auto* dm = services.deviceManager;
    const int block = selectedBlock (state);
    // With a device manager but no block the answer is still "taken"; only a missing manager gives
    // "notTaken". From here on dm is not null, which the lambda below depends on.
    if (dm == nullptr || block == 0)
        return tookIt (dm != nullptr);

    BlockState bs;
    // Prefers the channel the block has now and falls back to the gathered one if its state cannot
    // be read. It runs only when a copy is really queued.
    const auto channel = [&] { return dm->getBlockState (block, bs) ? (int) bs.getChannel() : state.channel; };
    if (! toAllChannels && ! dm->opChannelCopy.isActive())
        dm->queueChannelCopy (block, channel());
    else if (toAllChannels && ! isShuntBlock (block) && ! dm->opChannelCopyToAll.isActive())
        dm->queueChannelCopyToAll (block, channel());
    return Performed::taken;
}

/** The commands the installed handlers carry out; taken when one of them did. */
TrevCommandTarget::Performed TrevCommandTarget::performHandlerCommand (int id, int argument, const CommandState&)
{
    // Without installed handlers the base answers every call with false: the
    // command is known, and nothing takes it.
    TrevCommandHandlers none;
    auto* h = handlers != nullptr ? handlers : &none;

    switch (id)
    {
        case CMD_IMPORT_PRESET: return tookIt (h->importPresetFile());
        case CMD_NEW_FROM_TEMPLATE: return tookIt (h->newPresetFromTemplate());
        case CMD_EXPORT_PRESET: return tookIt (h->queuePresetDumpOperation (0));
        case CMD_SAVE_AS_TEMPLATE: return tookIt (h->queuePresetDumpOperation (4));
        case CMD_EXPORT_PRESET_BUNDLE: return tookIt (h->queuePresetDumpOperation (5));
        case CMD_SAVE_ALL_BLOCKS_TO_LIBRARY: return tookIt (h->saveAllBlocksToLibrary());
        case CMD_SHOW_PRESET_LIST:
        case CMD_SAVE_A_COPY:
            // Stored before the picker opens, because followDeviceEvent uses it at event 20 to
            // reopen the picker for the same purpose once the names have been refreshed.
            pickerPurpose = id == CMD_SHOW_PRESET_LIST ? 1 : 3;
            return tookIt (h->showPresetPicker (pickerPurpose));
        case CMD_SAVE_PRESET: return tookIt (h->savePreset());
        case CMD_NEXT_PRESET: return tookIt (h->stepPreset (true));
        case CMD_PREVIOUS_PRESET: return tookIt (h->stepPreset (false));
        case CMD_CUT_BLOCK: return tookIt (h->cutBlock());
        case CMD_PASTE_BLOCK: return tookIt (h->pasteBlock());
        case CMD_BYPASS_ENGAGE: return tookIt (h->setBypass (2));
        case CMD_BYPASS_ALL_SCENES: return tookIt (h->setBypass (1));
        case CMD_ENGAGE_ALL_SCENES: return tookIt (h->setBypass (0));
        // Directions are passed as codes: 4 left, 5 right, 6 up, 7 down.
        case CMD_MOVE_ROW_UP: return tookIt (h->moveRowOrColumn (6));
        case CMD_MOVE_COLUMN_LEFT: return tookIt (h->moveRowOrColumn (4));
        case CMD_MOVE_COLUMN_RIGHT: return tookIt (h->moveRowOrColumn (5));
        case CMD_MOVE_ROW_DOWN: return tookIt (h->moveRowOrColumn (7));
        case CMD_LIBRARY_SAVE: return tookIt (h->saveBlockToLibrary (false));
        case CMD_LIBRARY_SAVE_AS: return tookIt (h->saveBlockToLibrary (true));
        case CMD_INSERT_LIBRARY_ITEM: return tookIt (h->insertLibraryItem (argument));
        case CMD_LOAD_SNAPSHOT: return tookIt (h->loadSnapshot (argument));
        case CMD_SELECT_EFFECT: return tookIt (h->selectEffect (argument));
        // Both open a fixed block through the same call as CMD_SELECT_EFFECT, with the id built in
        // instead of taken from the argument. Id 2 is the one gatherState recognises as the
        // control block.
        case CMD_SETUP: return tookIt (h->selectEffect (1));
        case CMD_CONTROLLERS: return tookIt (h->selectEffect (2));
        case CMD_PASTE_CHANNEL_CLIPBOARD: return tookIt (h->pasteChannelClipboard());
        case CMD_SOFT_RESET_AMP_CHANNEL: return tookIt (h->softResetAmpChannel());
        case CMD_UPDATE_ALL_PRESETS: return tookIt (h->updateAllPresets());
        // The second half of the same step. Its noAction passes the command on to
        // performPanelCommand.
        default: return performWindowHandlerCommand (*h, id);
    }
}

/** The handlers' file, help, manager, window and tool-panel commands. */
TrevCommandTarget::Performed TrevCommandTarget::performWindowHandlerCommand (TrevCommandHandlers& h, int id)
{
    switch (id)
    {
        case CMD_CHECK_EDITOR_UPDATES: return tookIt (h.checkForUpdates (false));
        case CMD_CHECK_FIRMWARE_UPDATES: return tookIt (h.checkForUpdates (true));
        case CMD_ABOUT: return tookIt (h.showAboutBox());
        case CMD_VIEW_RELEASE_NOTES: return tookIt (h.showReleaseNotes());
        case CMD_TUNER: return tookIt (h.showTuner());
        case CMD_MANAGE_PRESETS: return tookIt (h.openManagerOnPresets());
        case CMD_MANAGE_CABS: return tookIt (h.openManagerOnCabs (false));
        case CMD_MANAGE_PLENIX_CABS: return tookIt (h.openManagerOnCabs (true));
        case CMD_MANAGE_NAM_MODELS: return tookIt (h.openManagerOnTab (3));
        case CMD_EXPORT_PRESET_LIST: return tookIt (h.exportPresetList());
        case CMD_EXPORT_USER_CAB_LIST: return tookIt (h.exportCabList (false));
        case CMD_EXPORT_FACTORY_CAB_LIST: return tookIt (h.exportCabList (true));
        case CMD_EXPORT_PRESET_SCENE_LIST: return tookIt (h.exportPresetSceneNames());
        case CMD_SYSEX_FILE_INFO: return tookIt (h.showSysexFileInfo());
        case CMD_SNAPSHOTS_SHOW_FOLDER: return tookIt (h.showSnapshotsFolder());
        case CMD_BLOCK_LIBRARY_LOG: return tookIt (h.openLogFile (0));
        case CMD_PRESET_TRANSLATION_LOG: return tookIt (h.openLogFile (1));
        case CMD_TOLM_CHANGE: return tookIt (h.openTolmChange());
        case CMD_SHOW_AVAILABLE_DEVICES: return tookIt (h.showDeviceList());
        case CMD_PREFERENCES: return tookIt (h.showPreferences());
        case CMD_FULL_SCREEN: return tookIt (h.setFullScreen (true));
        case CMD_NORMAL_SIZE: return tookIt (h.setFullScreen (false));
        case CMD_PAUSE_COMMUNICATIONS: return tookIt (h.togglePause());
        case CMD_MIDI_OPEN_INPUT: return tookIt (h.reopenPort (true));
        case CMD_MIDI_OPEN_OUTPUT: return tookIt (h.reopenPort (false));
        case CMD_TOOLTIP_STATUS: return tookIt (h.applyTooltipSetting());
        // These share one call; the id itself tells the handler which panel is meant.
        case CMD_QUICK_BUILD:
        case CMD_KP_EDIT:
        case CMD_SCENE_MANAGER:
        case CMD_KP_PER_PRESET:
        case CMD_PERFORMANCE_CONTROLS:
        case CMD_PRESET_LEVELING:
        case CMD_KP_SETS_SONGS: return tookIt (h.toggleToolPanel (id));
        default: return Performed::noAction;
    }
}

/** The panels' commands, handed to the main content's view. */
TrevCommandTarget::Performed TrevCommandTarget::performPanelCommand (int id, int argument, const CommandState& state)
{
    switch (id)
    {
        // While a dialog is open the command is swallowed: it reports "taken" though nothing
        // happens, so neither a failure nor an alert follows.
        case CMD_RENAME_PRESET:
        case CMD_CHANGE_PRESET:
        case CMD_RENAME_SCENE:
        case CMD_CHANGE_SCENE:
        case CMD_FOCUS_GRID:
            // Over an open dialog the strip's editors and the grid's keys stay shut.
            return state.dialogOpen ? Performed::taken : tookIt (performPanel (id, argument));
        case CMD_DELETE_BLOCK:
        case CMD_DISCONNECT_ALL:
        case CMD_NEXT_PAGE:
        case CMD_PREVIOUS_PAGE:
        case CMD_TOLM_BOT:
        case CMD_LIBRARY_RENAME:
        case CMD_LIBRARY_DELETE:
        case CMD_LIBRARY_SHOW_FOLDER:
        case CMD_BLOCK_INFORMATION:
        case CMD_IO_METERS:
            return tookIt (performPanel (id, argument));
        // This is the last step, so a command that ends here brings up the "Coming soon." alert.
        default: return Performed::noAction;
    }
}

//==============================================================================
int TrevCommandTarget::idleChangeOfEvent (int code) noexcept
{
    // 1 means the commands become idle, 0 means they become busy, and -1 leaves the flag alone.
    // For example, event 19 gives 0, event 20 gives 1 and event 24 gives -1. A new event that
    // starts or ends an operation has to be listed here to affect commandsIdle.
    switch (code)
    {
        case 1: case 4: case 8: case 10: case 16: case 20: case 22: case 30: case 36: case 38:
        case 40: case 42: case 44: case 50: case 82: case 112: case 116: case 118:
            return 1;
        case 3: case 7: case 9: case 15: case 19: case 21: case 29: case 35: case 37:
        case 39: case 41: case 43: case 49: case 81: case 111: case 115: case 117:
            return 0;
        default:
            return -1;
    }
}

// Handles one event of the device manager: first the target's own follow-ups, then the handlers,
// then the idle flag. Messages from other sources and codes outside 1 to 118 are dropped before
// any of these.
void TrevCommandTarget::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* dm = services.deviceManager;
    if (dm == nullptr || source != dm)
        return;

    const int code = dm->getEvent();
    if (code < 1 || code > 118)
        return;

    followDeviceEvent (code);

    if (handlers != nullptr)
        handlers->deviceEvent (code);

    // The flag changes last, so state gathered during the follow-ups or in the handlers'
    // deviceEvent still shows the value from before this event.
    if (const int change = idleChangeOfEvent (code); change >= 0)
        commandsIdle = change == 1;
}

// Applies the outcome of the devices dialog. Code 1 blocks communication, code 2 stores the chosen
// ports and unblocks, code 3 unblocks and leaves the ports as they were; other codes do nothing.
// The blocking callback is optional.
void TrevCommandTarget::devicesDialogChanged (const DevicesDialogResult& result)
{
    switch (result.code)
    {
        case 1:
            if (setCommunicationBlocked)
                setCommunicationBlocked (true);
            break;

        case 2:
            // The ports are stored before the block is lifted, so that whatever resumes
            // communication finds the new choice in the settings.
            if (auto* settings = services.settings)
            {
                settings->midiIn = result.inputName;
                settings->midiOut = result.outputName;
                settings->midiInIndex = result.inputIndex;
                settings->midiOutIndex = result.outputIndex;
                settings->openPortsByIndex = true;
                settings->portsChosen = true;
            }
            if (setCommunicationBlocked)
                setCommunicationBlocked (false);
            break;

        case 3:
            if (setCommunicationBlocked)
                setCommunicationBlocked (false);
            break;

        default:
            break;
    }
}

void TrevCommandTarget::saveDefinitionsCache()
{
    auto* dm = services.deviceManager;
    auto* settings = services.settings;
    if (dm == nullptr || settings == nullptr)
        return;

    // An empty or relative path is skipped, since juce::File expects an absolute one.
    if (juce::File::isAbsolutePath (settings->effectDefsDir))
        dm->saveDefinitionsCacheIfDirty (juce::File (settings->effectDefsDir));
}

// Carries on with what had to wait for the device. Other methods leave notes in pickerPurpose,
// managerReopenTab and the pending flags, and the finishing event picks them up here. The handlers
// can be missing in any case, so each call to them is guarded.
void TrevCommandTarget::followDeviceEvent (int code)
{
    auto* dm = services.deviceManager;
    auto* h = handlers;

    switch (code)
    {
        case 1:
        case 116:
            if (h != nullptr)
                h->closeProgressPopup();
            break;

        case 4:
            // Both flags are written on each event 4, so a missing manager or a failed query marks
            // the stored info as not valid instead of leaving an old "valid" behind.
            deviceSnapshot.connected = dm != nullptr && dm->isConnected();
            deviceSnapshot.valid = dm != nullptr && dm->getDeviceInfo (deviceSnapshot.info);
            break;

        case 16:
        case 22:
            saveDefinitionsCache();
            if (auto* settings = services.settings)
                settings->editorVersion = TrevGlobalConfiguration::editorVersionValue();
            if (h != nullptr)
            {
                h->setPickerControlsEnabled (true);
                // managerReopenTab holds the tab index plus one, so that 0 can mean "do not
                // reopen": 2 opens tab 1 and 3 opens tab 2. It is not cleared here;
                // tolmManageDialogClosed does that.
                if (managerReopenTab == 2 || managerReopenTab == 3)
                    h->openManagerOnTab (managerReopenTab - 1);
            }
            break;

        // The picker's controls go off at these events and come back on at 16, 20 or 22.
        case 19:
        case 21:
            if (h != nullptr)
                h->setPickerControlsEnabled (false);
            break;

        case 20:
            saveDefinitionsCache();
            // Without handlers the pending flags stay set, so their work remains noted for a later
            // event 20.
            if (h == nullptr)
                break;
            h->setPickerControlsEnabled (true);
            // Only the first pending follow-up runs.
            if (pickerPurpose >= 1 && pickerPurpose <= 4 && h->reopenPresetPicker (pickerPurpose))
                break;
            // The order is picker, manager, preset list, exchange. A follow-up that is passed over
            // keeps its flag and gets its turn at a later event 20.
            if (managerReopenTab == 1)
                h->openManagerOnTab (0);
            else if (exportPresetListPending)
            {
                // The list is written with what the refresh gave, never refreshed again.
                exportPresetListPending = false;
                // The flag is true only during the export and gets its former value back at the
                // end of the scope.
                const juce::ScopedValueSetter<bool> refreshed (exportPresetListRefreshed, true);
                h->exportPresetList();
            }
            else if (exchangePending)
            {
                // Cleared before the call, so that another event 20 arriving while the exchange
                // opens does not open it again.
                exchangePending = false;
                h->openExchange();
            }
            break;

        // The NAM model refresh ends with its own event, so its tab is handled apart from the
        // others: the value 4 opens tab 3.
        case 24:
            if (managerReopenTab == 4 && h != nullptr)
                h->openManagerOnTab (3);
            break;

        case 118:
            if (h != nullptr)
                h->writePresetSceneList();
            break;

        default:
            break;
    }
}

//==============================================================================
juce::String buildCommandTooltip (TrevCommandTarget& target, int commandId)
{
    // Goes through getCommandInfo, so the tooltip reflects the state at the time of the call and
    // has to be built again when that state changes.
    juce::ApplicationCommandInfo info (commandId);
    target.getCommandInfo (commandId, info);

    auto text = info.description.isNotEmpty() ? info.description : info.shortName;

    // The keys come from the current mappings and not from the defaults in info, so reassigned
    // keys show up. A command described as "Undo" with a key described as "ctrl + Z" gives "Undo
    // [ctrl + Z]". Without a command manager the text stands alone.
    if (auto* manager = target.getCommandManager())
        for (const auto& key : manager->getKeyMappings()->getKeyPressesAssignedToCommand (commandId))
            text << " [" << key.getTextDescription() << "]";

    return text.trim();
}

//==============================================================================
void TrevCommandTarget::tolmManageDialogClosed()
{
    // 0 means that no refresh event reopens the manager any more.
    managerReopenTab = 0;
}

void TrevCommandTarget::tolmManageDialogSaved (int kind)
{
    auto* dm = services.deviceManager;
    // Without a device manager no refresh can run, so no tab is noted either.
    if (dm == nullptr)
        return;
    // The refresh's finishing event (20, 22 or 24) reopens the manager on the tab.
    switch (kind)
    {
        // Each kind notes its tab plus one, as followDeviceEvent expects: kind 0 notes 1, kinds 1
        // and 2 note 2 and 3, and kind 4 notes 4.
        case 0:
            dm->queueRefreshPresetNames();
            managerReopenTab = 1;
            break;
        // Both kinds of cabinet share one refresh; only the tab to come back to differs.
        case 1:
        case 2:
            dm->queueRefreshCabinetNames (false);
            managerReopenTab = kind + 1;
            break;
        case 4:
            dm->queueRefreshNamModels();
            managerReopenTab = 4;
            break;
        // Reloads the library and leaves managerReopenTab as it is, so this kind asks for no
        // reopening of its own.
        case 3:
            dm->queueLibraryLoad();
            break;
        default:
            break;
    }
}
