#include "app/preferences/WindowCommands.h"

#include "app/preferences/PreferencesDialog.h"
#include "app/settings/TrevGlobalConfiguration.h"

WindowCommands::WindowCommands (WindowCommandHost& h, TrevGlobalConfiguration* s) : host (h), settings (s) {}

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
            return true;
        default:
            return false;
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

        default:
            return false;
    }
}

void WindowCommands::showPreferences()
{
    auto* dialog = host.getPreferencesDialog();
    if (dialog == nullptr)
        return;

    // Dialog guard: one dialog of the content at a time.
    if (host.isDialogVisible())
        host.closeDialogs();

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
