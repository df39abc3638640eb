#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The memory manager's one-menu bar: "Browser Ö", built afresh on each
    opening from the preset browser's table (presets, NAM models) or the
    cabinet browser's (the two cabinet kinds), as the manager's current
    memory kind says. Every item is a command of the command manager, so
    menuItemSelected has nothing to do. Owned by the manager; message thread
    only. */
class QMMenuBarModel : public juce::MenuBarModel
{
public:
    explicit QMMenuBarModel (juce::ApplicationCommandManager* commandManager = nullptr);

    /** 0 presets, 1 and 2 the two cabinet kinds, 3 NAM models. */
    void setMemoryKind (int kind) noexcept { memoryKind = kind; }
    int getMemoryKind() const noexcept { return memoryKind; }

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int, int) override {}

private:
    juce::ApplicationCommandManager* commandManager = nullptr;
    std::unique_ptr<juce::PopupMenu> menu;
    juce::PopupMenu emptyMenu;
    int memoryKind = 0;
};
