#pragma once

#include "app/commands/TrevMenuBarModel.h"

#include <functional>
#include <memory>

class VyxLookAndFeel;

/** The editor's main menu bar: Preset, Block, Tools, Settings and Help,
    built from the command tables each time a menu opens (the Preset menu
    with the recent presets, the Block menu with the Insert and Library
    submenus). Command items go through the command manager; the plain items
    (a recent preset 2545, clearing the list 2546, an insert 2000, a library
    item 2002) come back to menuItemSelected. Its bar does not sit below the
    title bar but on it, where the look-and-feel's main menu-bar style puts
    it. Message thread only.
*/
class TQ5MenuBarModel : public TrevMenuBarModel
{
public:
    /** Where the menus come from; the defaults are the application's. */
    struct Sources
    {
        juce::ApplicationCommandManager* commandManager = nullptr;
        std::function<bool (int)> filter;
        /** The Insert submenu; none when the application supplies none. */
        std::function<std::unique_ptr<juce::PopupMenu>()> insertBlockMenu;
        std::function<std::unique_ptr<juce::PopupMenu>()> libraryMenu;
        /** The recent presets' submenu items; false when none. */
        std::function<bool (juce::PopupMenu&)> recentPresetsMenu;
        /** Changes to a preset (asking first when the current one is edited). */
        std::function<void (int preset)> changePreset;
        std::function<void()> clearRecentPresets;
        /** Runs a command with its argument in bits 16 to 31. */
        std::function<void (int packedCommand)> invoke;
    };

    TQ5MenuBarModel();
    TQ5MenuBarModel (TrevCommandTarget* target, TrevDeviceManager* deviceManager, Sources sources);
    ~TQ5MenuBarModel() override;

    static constexpr int numMenus = 5;
    static const char* menuName (int index) noexcept;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    void clearMenus() override;
    void buildMenu (int menuIndex) override;

    /** Gives the bar the main menu-bar style's position and size. */
    static void placeMenuBar (juce::Component& menuBar, const VyxLookAndFeel& look);

    /** The sources the application gives a bar. */
    static Sources applicationSources (TrevCommandTarget* target, TrevDeviceManager* deviceManager);

private:
    void watchCommands();

    Sources sources;
    std::unique_ptr<juce::PopupMenu> menus[numMenus];
    juce::PopupMenu emptyMenu;
};
