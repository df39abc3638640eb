#include "app/preferences/WindowCommands.h"

#include "app/preferences/PreferencesDialog.h"
#include "settings/TrevGlobalConfiguration.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "platform/AlertService.h"

WindowCommands::WindowCommands (WindowCommandHost& h, TrevGlobalConfiguration* s, TrevDeviceManager* m)
    : host (h), settings (s), deviceManager (m)
{
}

bool WindowCommands::handles (int commandId) noexcept
{
    switch (commandId)
    {
        case CMD_PREFERENCES:
        case CMD_FULL_SCREEN:
        case CMD_NORMAL_SIZE:
        case CMD_PAUSE_COMMUNICATIONS:
        case CMD_MIDI_OPEN_INPUT:
        case CMD_MIDI_OPEN_OUTPUT:
        case CMD_TOOLTIP_STATUS:
        case CMD_QUICK_BUILD:
        case CMD_KP_EDIT:
        case CMD_SCENE_MANAGER:
        case CMD_KP_PER_PRESET:
        case CMD_PERFORMANCE_CONTROLS:
        case CMD_KP_SETS_SONGS:
        case CMD_TOLM_BOT:
        case CMD_TUNER:
        case CMD_TOLM_CHANGE:
        case CMD_SHOW_AVAILABLE_DEVICES:
        case CMD_PRESET_LEVELING:
            return true;
        default:
            return false;
    }
}

namespace
{
/** The connected unit's model byte, or -1. */
int connectedModel (TrevDeviceManager* manager)
{
    DeviceInfo info;
    if (manager == nullptr || ! manager->isConnected() || ! manager->getDeviceInfo (info))
        return -1;
    return info.model;
}
} // namespace

bool WindowCommands::canCarryOut (int commandId)
{
    switch (commandId)
    {
        case CMD_QUICK_BUILD:
        case CMD_KP_EDIT:
        case CMD_SCENE_MANAGER:
        case CMD_KP_PER_PRESET:
        case CMD_PERFORMANCE_CONTROLS:
            return host.hasToolPanel (commandId);
        case CMD_TOLM_BOT:
        case CMD_TUNER:
        case CMD_TOLM_CHANGE:
        case CMD_SHOW_AVAILABLE_DEVICES:
        case CMD_PRESET_LEVELING:
        case CMD_KP_SETS_SONGS:
            return host.provides (commandId);
        default:
            return handles (commandId);
    }
}

bool WindowCommands::perform (int commandId)
{
    switch (commandId)
    {
        case CMD_PREFERENCES:
            showPreferences();
            return true;

        case CMD_FULL_SCREEN:
            if (auto* window = host.getMainWindow())
                setFullScreenSize (*window);
            return true;

        case CMD_NORMAL_SIZE:
            if (auto* window = host.getMainWindow())
                setNormalSize (*window, host.getDefaultWindowSize());
            return true;

        case CMD_PAUSE_COMMUNICATIONS:
            if (host.hasMidiLink())
                host.requestPause();
            return true;

        case CMD_MIDI_OPEN_INPUT:
            host.reopenInputPort();
            return true;

        case CMD_MIDI_OPEN_OUTPUT:
            host.reopenOutputPort();
            return true;

        case CMD_TOOLTIP_STATUS:
            if (settings != nullptr)
                host.setTooltipsEnabled (settings->showTooltips);
            return true;

        case CMD_QUICK_BUILD:
        case CMD_KP_EDIT:
        case CMD_SCENE_MANAGER:
        case CMD_KP_PER_PRESET:
        case CMD_PERFORMANCE_CONTROLS:
            toggleToolPanel (commandId);
            return true;

        case CMD_KP_SETS_SONGS:
            showSongsAndSetLists();
            return true;

        case CMD_TOLM_BOT:
            host.requestFirmwareTool();
            return true;

        case CMD_TUNER:
            if (const int model = connectedModel (deviceManager); model >= 0)
            {
                // A memory manager that stays open keeps the tuner closed.
                if (host.isDialogVisible() && ! host.closeDialogs())
                    return true;
                host.openTuner (model);
            }
            return true;

        case CMD_TOLM_CHANGE:
            openTolmChange();
            return true;

        case CMD_SHOW_AVAILABLE_DEVICES:
            if (settings != nullptr)
                host.showAvailableDevices (settings->midiIn, settings->midiOut);
            return true;

        case CMD_PRESET_LEVELING:
            if (const int model = connectedModel (deviceManager); model >= 0)
                host.showPresetLeveling (model);
            return true;

        default:
            return false;
    }
}

void WindowCommands::showPreferences()
{
    auto* dialog = host.getPreferencesDialog();
    if (dialog == nullptr)
        return;

    // Dialog guard: one dialog of the content at a time; a memory manager
    // that stays open (the user kept its changes) keeps Preferences closed.
    if (host.isDialogVisible() && ! host.closeDialogs())
        return;

    dialog->showDialog();
}

juce::Rectangle<int> WindowCommands::userAreaOf (const juce::Component& window)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    if (auto* display = displays.getDisplayForRect (window.getScreenBounds()))
        return display->userArea;
    if (auto* primary = displays.getPrimaryDisplay())
        return primary->userArea;
    return {};
}

namespace
{
void raiseMaximumTo (juce::ResizableWindow& window, juce::Rectangle<int> area)
{
    if (auto* constrainer = window.getConstrainer())
        constrainer->setMaximumSize (juce::jmax (constrainer->getMaximumWidth(), area.getWidth()),
                                     juce::jmax (constrainer->getMaximumHeight(), area.getHeight()));
}
} // namespace

void WindowCommands::setFullScreenSize (juce::ResizableWindow& window)
{
    const auto area = userAreaOf (window);
    if (area.isEmpty())
        return;

    raiseMaximumTo (window, area);
    window.setBoundsConstrained (area);
}

void WindowCommands::setNormalSize (juce::ResizableWindow& window, juce::Rectangle<int> defaultSize)
{
    raiseMaximumTo (window, userAreaOf (window));
    window.setSize (defaultSize.getWidth(), defaultSize.getHeight());
}

//==============================================================================
void WindowCommands::prepareForPanel()
{
    host.closeDialogs();
    host.hideToolPanels();
    host.clearGridSelection();
}

void WindowCommands::reselectAfterHiding (int cellSelectedBefore)
{
    host.clearGridSelection();
    if (cellSelectedBefore >= 0)
        host.pressGridCell (cellSelectedBefore);
}

bool WindowCommands::presetNamesComplete() const
{
    DeviceInfo info;
    SystemInfo system;
    if (deviceManager == nullptr || ! deviceManager->getDeviceInfo (info))
        return false;
    const bool haveSystem = deviceManager->getSysInfo (system);
    return deviceManager->getCachedPresetNames().size() == presetCountForModel (info, haveSystem ? &system : nullptr);
}

void WindowCommands::toggleToolPanel (int commandId)
{
    auto* panel = host.getToolPanel (commandId);
    if (panel == nullptr || ! host.hasGrid())
        return;

    if (panel->isPanelShowing())
    {
        const int selected = host.getSelectedGridCell();
        panel->hidePanel();
        reselectAfterHiding (selected);
        return;
    }

    prepareForPanel();

    // The scene manager shows nothing of a global, control or scene block in
    // the editor beside it.
    if (commandId == CMD_SCENE_MANAGER)
        if (const int block = host.getEditorBlock(); block == 1 || block == 2 || block == 201)
            host.selectNoEditorBlock();

    // The per-preset editor lists presets by name: read them first when the
    // cached list does not cover the unit's presets.
    if (commandId == CMD_KP_PER_PRESET && deviceManager != nullptr && deviceManager->isConnected() && ! presetNamesComplete())
        deviceManager->queueRefreshPresetNames();

    panel->showPanel();
}

void WindowCommands::showSongsAndSetLists()
{
    if (deviceManager == nullptr)
        return;

    juce::String refusal;
    if (! deviceManager->supportsSetLists (refusal))
    {
        platform::AlertService::get().showNotice (platform::AlertService::Icon::info, platform::programName(), refusal);
        return;
    }

    if (host.isDialogVisible())
        host.closeDialogs();
    host.showSongsDialog();
}

bool WindowCommands::openTolmChange()
{
    DeviceInfo info;
    if (deviceManager == nullptr || host.getMainWindow() == nullptr || ! deviceManager->isConnected()
        || ! deviceManager->getDeviceInfo (info))
        return false;

    if (! presetNamesComplete())
    {
        exchangePending = true;
        deviceManager->queueRefreshPresetNames();
        return true;
    }

    exchangePending = false;
    host.showExchangeWindow ({ 16, 17, 18 }, info, settings != nullptr ? settings->commSettings.presetNumberOffset : 0);
    return false;
}

void WindowCommands::presetNamesRefreshed()
{
    if (! exchangePending)
        return;

    exchangePending = false;
    openTolmChange();
}
