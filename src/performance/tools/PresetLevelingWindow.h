#pragma once

#include "model/vocabulary/CommandId.h"
#include "performance/tools/LevelingPanel.h"
#include "performance/tools/ToolWindow.h"

/**
    The preset levelling window ("Preset Leveling - TQ5-Edit"): a tool
    window holding one LevelingPanel, its place kept in LEVELING_WINDOW_STATE.

    Made once, hidden, by the shell, which calls the panel's poll on every
    tick and toggles the window with command 2515. Every showing builds the
    panel's controls anew for the connected unit (its model byte and
    firmware); closing stores the place, hides the panel and deletes its
    controls. While it has the keyboard focus, Ctrl+1 to Ctrl+8 select scenes
    1 to 8 (commands 1109 to 1116), Ctrl+S saves the preset (the panel's),
    and Escape and Ctrl+L close it. Message thread only.
*/
class PresetLevelingWindow : public ToolWindow
{
public:
    static constexpr int firstSceneCommand = CMD_SELECT_SCENE_1;

    explicit PresetLevelingWindow (const LevelingPanel::Services& services);
    ~PresetLevelingWindow() override;

    LevelingPanel& getPanel() noexcept { return panel; }

    bool keyPressed (const juce::KeyPress& key) override;

protected:
    void prepareToShow() override;
    void closing() override;

private:
    LevelingPanel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLevelingWindow)
};
