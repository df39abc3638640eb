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
bool isIn (int id, int first, int last) noexcept { return id >= first && id <= last; }

/** The ids appended after the tables' ones, without a duplicate check. */
const int appendedCommandIds[] = { 2000, 2001, 2004, 2002, 2003, 1108, 2401, 2402, 1122, 1123, 1124, 1218, 1219,
                                   1117, 1500, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1209, 1406,
                                   1407, 1408, 2537, 2550 };

/** The first shunt id the grid does not use; 0 when all 64 are placed. */
int firstFreeShunt (const TrevDeviceManager* deviceManager)
{
    for (int id = 1024; id <= 1087; ++id)
        if (deviceManager == nullptr || deviceManager->findGridPosition (id) < 0)
            return id;
    return 0;
}
} // namespace

TrevCommandTarget::TrevCommandTarget (const Services& s) : services (s)
{
    if (services.deviceManager != nullptr)
        services.deviceManager->addChangeListener (this);
}

TrevCommandTarget::~TrevCommandTarget()
{
    forgetDeviceManager();

    if (auto* manager = services.commandManager; manager != nullptr && manager->getFirstCommandTarget (0) == this)
        manager->setFirstCommandTarget (nullptr);
}

void TrevCommandTarget::forgetDeviceManager()
{
    if (auto* dm = std::exchange (services.deviceManager, nullptr))
        dm->removeChangeListener (this);
}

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
    if (app != nullptr)
        s.commandManager = &app->getCommandManager();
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
    return availableIds.contains (commandId & 0xFFFF);
}

std::function<bool (int)> TrevCommandTarget::availability()
{
    return [this] (int id) { return isCommandAvailable (id); };
}

bool TrevCommandTarget::canCopyChannel (int commandId, int channelCount) const
{
    return CommandRules::canCopyChannel (commandId, channelCount);
}

CommandState TrevCommandTarget::gatherState() const
{
    CommandState s;
    s.commandsIdle = commandsIdle;

    if (auto* midi = services.midi)
    {
        s.paused = midi->isPaused();
        s.connected = midi->isConnected();
    }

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

        if (s.cellSelected)
        {
            juce::Array<int> previous, next;
            if (dm->getGridConnections (s.row + s.column * 4, previous, next))
                s.selectedCellHasCables = ! previous.isEmpty() || ! next.isEmpty();
        }

        DeviceStatus status;
        if (dm->getStatus (status))
        {
            s.statusValid = true;
            const int scene = (int) status.getUnitWord();
            s.currentScene = isIn (scene, 0, 7) ? scene : 0;
            for (int i = 0; i < 8; ++i)
                s.sceneNames[(size_t) i] = status.getSceneName (i);
        }
    }

    if (auto* h = handover)
    {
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

    if (CommandRules::buildShortName (id, state, shortName))
    {
        hasTexts = true;
        if (isIn (id, 1109, 1116))
            description = "Select Scene " + juce::String (id - 1108);
        else
            description = category = {};
    }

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
    InvocationInfo info (commandId);
    info.invocationMethod = InvocationInfo::fromMenu;
    return perform (info);
}

bool TrevCommandTarget::invokeLoadSnapshot (int index)
{
    return invoke (SnapshotList::itemIdForIndex (index));
}

bool TrevCommandTarget::perform (const InvocationInfo& info)
{
    int id = 0, argument = 0;
    unpackCommand ((int) info.commandID, id, argument);

    if (! performCommand (id, argument))
        showComingSoon ((int) info.commandID);

    return true;
}

void TrevCommandTarget::showComingSoon (int commandId)
{
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, getShortName (commandId),
                                                   "Coming soon.");
}

bool TrevCommandTarget::askWarning (const juce::String& message)
{
    using Icon = platform::AlertService::Icon;
    return platform::AlertService::get().askTitled (Icon::warning, "TQ5-Edit", message, { "OK", "Cancel" }) == 0;
}

juce::String TrevCommandTarget::languageText (int textId, const juce::String& fallback) const
{
    auto text = fallback;
    if (auto* language = services.languageFile)
        language->getText (textId, text);
    return text;
}

bool TrevCommandTarget::performPanel (int id, int argument)
{
    if (content != nullptr)
        content->performPanelCommand (id, argument);
    return true;
}

/** Carries out the command; false only for an id that has no action at all
    (the caller then says "Coming soon."). A command whose handler or panel
    is not there yet does nothing. */
bool TrevCommandTarget::performCommand (int id, int argument)
{
    auto* dm = services.deviceManager;
    auto* h = handlers;
    const auto state = gatherState();

    // A command with an action never says "Coming soon.", whether or not
    // its handler was there to carry it out.
    const auto handled = [] (bool) { return true; };

    // The selected block: the effect editor's, else the grid's.
    const auto selectedBlock = [&]
    {
        const int editorBlock = content != nullptr ? content->getEditorBlockId() : 0;
        return editorBlock != 0 ? editorBlock : state.blockId;
    };
    const auto isShuntBlock = [] (int block) { return block >= 1024 && block <= 1087; };

    if (isIn (id, 1109, 1116))
        return handled (dm != nullptr && dm->queueChangeScene (id - 1109));
    if (isIn (id, 1603, 1610))
        return handled (h != nullptr && h->swapCurrentScene (id - 1603));
    if (isIn (id, 2408, 2413))
        return handled (h != nullptr && h->setChannel (id - 2408, false));
    if (isIn (id, 2490, 2495))
        return handled (h != nullptr && h->setChannel (id - 2490, true));
    if (isIn (id, 2414, 2448))
    {
        int source = 0, target = 0;
        CommandRules::channelCopyChannels (id, source, target);
        return handled (source != 0 && h != nullptr && h->copyChannel (source - 1, target - 1));
    }
    if (isIn (id, 2480, 2488))
        return handled (h != nullptr && h->copyCurrentScene (id == 2488 ? 255 : 1 << (id - 2480)));
    if (isIn (id, 2516, 2535))
        return handled (h != nullptr && h->assignToPerformSlot ((id - 2516) % 10, id >= 2526 ? 1 : 0));
    // The browser's own commands (2230 and 2231 are its sort modes too).
    if (isIn (id, 2200, 2224) || isIn (id, 2497, 2508) || id == 2230 || id == 2231)
        return performPanel (id, argument);
    if (isIn (id, 2225, 2234))
    {
        // IR and WAV import modes: in memory, saved with the settings.
        if (auto* settings = services.settings)
        {
            if (id <= 2227)
                settings->irProcessingMode = id - 2224;
            else if (id <= 2229)
                settings->irOutputFormat = id - 2227;
            else
                settings->wavImportFormat = id - 2231;
        }
        return true;
    }

    switch (id)
    {
        case 1000:
            if (dm != nullptr && ! dm->opFileSnapshot.isActive() && dm->queueFileExport (3))
                dm->opFileSnapshot.arg = 0x7F007F;
            return true;
        case 1001: return handled (h != nullptr && h->importPresetFile());
        case 1003: return handled (h != nullptr && h->newPresetFromTemplate());
        case 1002: return handled (h != nullptr && h->queuePresetDumpOperation (0));
        case 1004: return handled (h != nullptr && h->queuePresetDumpOperation (4));
        case 1005: return handled (h != nullptr && h->queuePresetDumpOperation (5));
        case 1100:
            if (askWarning ("Are you sure you want to clear the current preset?") && dm != nullptr)
                dm->queueClearPreset();
            return true;
        case 1102: return handled (h != nullptr && h->saveAllBlocksToLibrary());
        case 1105: return handled (dm != nullptr && dm->queueRevertPreset());
        case 1108:
        case 1122:
        case 2401:
        case 2402:
        case 1500:
            return state.dialogOpen ? true : performPanel (id, argument);
        case 1117:
        case 1119:
            pickerPurpose = id == 1117 ? 1 : 3;
            return handled (h != nullptr && h->showPresetPicker (pickerPurpose));
        case 1118: return handled (h != nullptr && h->savePreset());
        case 1123: return handled (h != nullptr && h->stepPreset (true));
        case 1124: return handled (h != nullptr && h->stepPreset (false));
        case 1200: return handled (h != nullptr && h->cutBlock());
        case 1201:
        {
            const int block = selectedBlock();
            if (dm != nullptr && block != 0 && ! isShuntBlock (block))
                dm->queueBlockCopy (block);
            return true;
        }
        case 1202: return handled (h != nullptr && h->pasteBlock());
        case 1203:
        case 1205:
        case 1218:
        case 1219:
        case 1300:
        case 1702:
        case 1703:
        case 1704:
        case 2512:
        case 2552:
            return performPanel (id, argument);
        case 2300: return handled (h != nullptr && h->checkForUpdates (false));
        case 2301: return handled (h != nullptr && h->showAboutBox());
        case 2303: return handled (h != nullptr && h->checkForUpdates (true));
        case 1206: return handled (h != nullptr && h->setBypass (2));
        case 1214: return handled (h != nullptr && h->setBypass (1));
        case 1215: return handled (h != nullptr && h->setBypass (0));
        case 1207:
        {
            const int block = selectedBlock();
            if (dm == nullptr || block == 0 || isShuntBlock (block))
                return true;
            BlockState bs;
            if (dm->getBlockState (block, bs) && bs.getChannelCount() >= 1)
                dm->queueSetChannel (block, (int) ((bs.getChannel() + 1) % bs.getChannelCount()), false);
            return true;
        }
        case 1208:
        {
            if (dm == nullptr)
                return true;
            if (state.editorOnControl)
                dm->queueResetBlock (2);
            else if (state.blockPresent() && ! state.isShunt())
                dm->queueResetBlock (state.blockId);
            return true;
        }
        case 1209:
            if (const int shunt = firstFreeShunt (dm); shunt != 0 && h != nullptr)
                h->insertBlock (shunt);
            return true;
        case 1210: return handled (h != nullptr && h->moveRowOrColumn (6));
        case 1212: return handled (h != nullptr && h->moveRowOrColumn (4));
        case 1213: return handled (h != nullptr && h->moveRowOrColumn (5));
        case 1211: return handled (h != nullptr && h->moveRowOrColumn (7));
        case 1301: return handled (h != nullptr && h->showTuner());
        case 1302: return handled (h != nullptr && h->openManagerOnPresets());
        case 1303: return handled (h != nullptr && h->openManagerOnCabs (false));
        case 2537: return handled (h != nullptr && h->openManagerOnCabs (true));
        case 1304:
            return handled (h != nullptr && h->exportPresetList());
        case 1305: return handled (h != nullptr && h->exportCabList (false));
        case 1306: return handled (h != nullptr && h->exportCabList (true));
        case 1310: return handled (h != nullptr && h->openTolmChange());
        case 1314: return handled (h != nullptr && h->exportPresetSceneNames());
        case 1316: return handled (h != nullptr && h->showSysexFileInfo());
        case 1312: return handled (h != nullptr && h->showDeviceList());
        case 1400: return handled (h != nullptr && h->showPreferences());
        case 1401: return handled (h != nullptr && h->setFullScreen (true));
        case 1402: return handled (h != nullptr && h->setFullScreen (false));
        case 1404: return handled (h != nullptr && h->togglePause());
        case 1405: return handled (dm != nullptr && dm->queueQueryAllParamDefinitions());
        case 1406: return handled (h != nullptr && h->reopenPort (true));
        case 1407: return handled (h != nullptr && h->reopenPort (false));
        case 1408: return handled (h != nullptr && h->applyTooltipSetting());
        case 1611:
            if (dm != nullptr && ! dm->opBypassAll.isActive())
                dm->queueSetBypass (-1, 1, false);
            return true;
        case 1700: return handled (h != nullptr && h->saveBlockToLibrary (false));
        case 1701: return handled (h != nullptr && h->saveBlockToLibrary (true));
        case 1705: return handled (dm != nullptr && dm->queueLibraryLoad());
        case 1900: return handled (h != nullptr && h->showSnapshotsFolder());
        case 1901:
            if (auto* list = services.snapshotList)
                list->clear();
            return true;
        case 2000:
            if (state.cellSelected && dm != nullptr && dm->queueInsertBlock (state.row + state.column * 4, argument))
                performPanel (id, argument); // the grid remembers the cell to select it again
            return true;
        case 2001:
            if (dm != nullptr)
                dm->queueMoveBlock (argument & 0xFF, (argument >> 12) & 0xF, (argument >> 8) & 0xF);
            return true;
        case 2002: return handled (h != nullptr && h->insertLibraryItem (argument));
        case 2003: return handled (h != nullptr && h->loadSnapshot (argument));
        case 2004: return handled (h != nullptr && h->selectEffect (argument));
        case 2302: return handled (h != nullptr && h->showReleaseNotes());
        case 2403: return handled (h != nullptr && h->selectEffect (1));
        case 2404: return handled (h != nullptr && h->selectEffect (2));
        case 2405:
        case 2406:
        case 2407:
        case 2513:
        case 2514:
        case 2515:
        case 2547:
            return handled (h != nullptr && h->toggleToolPanel (id));
        case 2489:
        {
            // Every scene after the current one; Scene 8 has none, and a copy
            // to no scene is not sent.
            const int laterScenes = (0xFF << (state.currentScene + 1)) & 0xFF;
            if (dm != nullptr && state.statusValid && laterScenes != 0)
                dm->queueCopyScene (state.currentScene, laterScenes);
            return true;
        }
        case 2509:
        {
            const int block = selectedBlock();
            if (dm != nullptr && block != 0 && ! dm->opChannelCopy.isActive())
            {
                BlockState bs;
                dm->queueChannelCopy (block, dm->getBlockState (block, bs) ? (int) bs.getChannel() : state.channel);
            }
            return true;
        }
        case 2510: return handled (h != nullptr && h->pasteChannelClipboard());
        case 2511:
        {
            const int block = selectedBlock();
            if (dm != nullptr && block != 0 && ! isShuntBlock (block) && ! dm->opChannelCopyToAll.isActive())
            {
                BlockState bs;
                dm->queueChannelCopyToAll (block, dm->getBlockState (block, bs) ? (int) bs.getChannel() : state.channel);
            }
            return true;
        }
        case 2542:
        case 2543:
            if (auto* undo = content != nullptr ? content->getFocusedUndoManager() : nullptr)
                id == 2542 ? undo->undo() : undo->redo();
            return true;
        case 2548: return handled (h != nullptr && h->openLogFile (0));
        case 2549: return handled (h != nullptr && h->openLogFile (1));
        case 2550: return handled (h != nullptr && h->softResetAmpChannel());
        case 2558: return handled (h != nullptr && h->updateAllPresets());
        default: break;
    }

    return false;
}

//==============================================================================
int TrevCommandTarget::idleChangeOfEvent (int code) noexcept
{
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

    if (const int change = idleChangeOfEvent (code); change >= 0)
        commandsIdle = change == 1;
}

void TrevCommandTarget::devicesDialogChanged (const DevicesDialogResult& result)
{
    switch (result.code)
    {
        case 1:
            if (setCommunicationBlocked)
                setCommunicationBlocked (true);
            break;

        case 2:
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

    if (juce::File::isAbsolutePath (settings->effectDefsDir))
        dm->saveDefinitionsCacheIfDirty (juce::File (settings->effectDefsDir));
}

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
            deviceSnapshot.connected = dm != nullptr && dm->isConnected();
            deviceSnapshot.valid = dm != nullptr && dm->getDeviceInfo (deviceSnapshot.info);
            break;

        case 16:
        case 22:
            saveDefinitionsCache();
            if (auto* settings = services.settings)
                settings->editorVersion = TrevGlobalConfiguration::editorVersionValue;
            if (h != nullptr)
            {
                h->setPickerControlsEnabled (true);
                if (managerReopenTab == 2 || managerReopenTab == 3)
                    h->openManagerOnTab (managerReopenTab - 1);
            }
            break;

        case 19:
        case 21:
            if (h != nullptr)
                h->setPickerControlsEnabled (false);
            break;

        case 20:
            saveDefinitionsCache();
            if (h == nullptr)
                break;
            h->setPickerControlsEnabled (true);
            // Only the first pending follow-up runs.
            if (pickerPurpose >= 1 && pickerPurpose <= 4 && h->reopenPresetPicker (pickerPurpose))
                break;
            if (managerReopenTab == 1)
                h->openManagerOnTab (0);
            else if (exportPresetListPending)
            {
                // The list is written with what the refresh gave, never refreshed again.
                exportPresetListPending = false;
                const juce::ScopedValueSetter<bool> refreshed (exportPresetListRefreshed, true);
                h->exportPresetList();
            }
            else if (exchangePending)
            {
                exchangePending = false;
                h->openExchange();
            }
            break;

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
    juce::ApplicationCommandInfo info (commandId);
    target.getCommandInfo (commandId, info);

    auto text = info.description.isNotEmpty() ? info.description : info.shortName;

    if (auto* manager = target.getCommandManager())
        for (const auto& key : manager->getKeyMappings()->getKeyPressesAssignedToCommand (commandId))
            text << " [" << key.getTextDescription() << "]";

    return text.trim();
}
