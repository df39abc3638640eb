/*
 * Shows the levelling panel in a tool window, with its controls living only from showing to
 * closing: prepareToShow has them built through showFor and closing clears them.
 */
#include "performance/tools/PresetLevelingWindow.h"

#include "settings/TrevGlobalConfiguration.h"
#include "device/state/manager/TrevDeviceManager.h"

namespace
{
juce::String* stateOf (TrevGlobalConfiguration* settings)
{
    return settings != nullptr ? &settings->levelingWindowState : nullptr;
}
} // namespace

PresetLevelingWindow::PresetLevelingWindow (const LevelingPanel::Services& services)
    : ToolWindow ("Preset Leveling", stateOf (services.settings)), panel (services)
{
    setPanel (panel);
}

// Covers a window destroyed while still open, as the panel's control list holds raw pointers that
// clearControls deletes.
PresetLevelingWindow::~PresetLevelingWindow() { panel.clearControls(); }

bool PresetLevelingWindow::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isCtrlDown())
    {
        // Upper case lets one test take both l and L. Ctrl+1 to Ctrl+8 run firstSceneCommand + 0
        // to + 7; other keys go on to ToolWindow.
        const auto code = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
        if (code >= '1' && code <= '8')
        {
            panel.invokeCommand (firstSceneCommand + (int) (code - '1'));
            return true;
        }
        if (code == 'L')
        {
            closeWindow();
            return true;
        }
    }
    return ToolWindow::keyPressed (key);
}

void PresetLevelingWindow::prepareToShow()
{
    DeviceInfo info;
    auto* manager = panel.getServices().deviceManager;
    const bool known = manager != nullptr && manager->isConnected() && manager->getDeviceInfo (info);
    panel.showFor (known ? (juce::uint8) info.model : (juce::uint8) 0);
}

void PresetLevelingWindow::closing()
{
    panel.setVisible (false);
    panel.clearControls();
}
