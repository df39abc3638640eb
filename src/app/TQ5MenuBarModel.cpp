#include "app/TQ5MenuBarModel.h"

#include "app/TrevApplication.h"
#include "app/commands/CommandTables.h"
#include "app/commands/TrevCommandTarget.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/messages/DeviceModels.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "widgets/RecentPresetMenu.h"

namespace
{
struct MenuNameRow
{
    int index;
    const char* name;
};

const MenuNameRow menuNames[] = {
    { 0, "Preset" }, { 1, "Block" }, { 2, "Tools" }, { 3, "Settings" }, { 4, "Help" }, { -1, nullptr },
};

const CommandTableEntry* const menuTables[TQ5MenuBarModel::numMenus] = {
    presetCommandTable, blockCommandTable, toolsCommandTable, settingsCommandTable, helpCommandTable,
};
} // namespace

const char* TQ5MenuBarModel::menuName (int index) noexcept
{
    for (auto* row = menuNames; row->index >= 0; ++row)
        if (row->index == index)
            return row->name;
    return "";
}

TQ5MenuBarModel::Sources TQ5MenuBarModel::applicationSources (TrevCommandTarget* target, TrevDeviceManager* dm)
{
    Sources s;
    auto* app = TrevApplication::getTrevInstance();
    if (app != nullptr)
    {
        s.commandManager = &app->getCommandManager();
        s.insertBlockMenu = [app] { return app->buildInsertBlockMenu(); };
        s.libraryMenu = [app] { return app->buildLibraryMenu(); };
    }
    if (target != nullptr)
    {
        s.filter = target->availability();
        s.invoke = [target] (int packed) { target->invoke (packed); };
    }
    if (dm != nullptr)
    {
        s.recentPresetsMenu = [dm, app] (juce::PopupMenu& menu)
        {
            // An empty list fills no menu, and the Preset menu shows no submenu.
            if (dm->getRecentPresets().size() == 0)
                return false;

            MostRecentPresetList::MenuSource source;
            DeviceInfo device;
            SystemInfo system;
            const bool haveSystem = dm->getSysInfo (system);
            if (dm->getDeviceInfo (device))
                source.presetCount = presetCountForModel (device, haveSystem ? &system : nullptr);
            if (app != nullptr)
                if (auto* settings = app->getConfiguration())
                    source.presetNumberOffset = settings->commSettings.presetNumberOffset;
            const auto names = dm->getCachedPresetNames();
            source.presetNames = &names;
            return buildRecentPresetMenu (menu, dm->getRecentPresets(), source) > 0;
        };
        s.changePreset = [dm] (int preset) { dm->queueChangePreset (preset, true); };
        s.clearRecentPresets = [dm] { dm->clearRecentPresets(); };
    }
    return s;
}

TQ5MenuBarModel::TQ5MenuBarModel() : TrevMenuBarModel()
{
    sources = applicationSources (commandTarget, deviceManager);
    watchCommands();
}

TQ5MenuBarModel::TQ5MenuBarModel (TrevCommandTarget* target, TrevDeviceManager* dm, Sources s)
    : TrevMenuBarModel (target, dm), sources (std::move (s))
{
    watchCommands();
}

void TQ5MenuBarModel::watchCommands()
{
    // The bar repaints its names when the commands change.
    if (sources.commandManager != nullptr)
        setApplicationCommandManagerToWatch (sources.commandManager);
}

TQ5MenuBarModel::~TQ5MenuBarModel() { clearMenus(); }

juce::StringArray TQ5MenuBarModel::getMenuBarNames()
{
    juce::StringArray names;
    for (auto* row = menuNames; row->index >= 0; ++row)
        names.add (row->name);
    return names;
}

void TQ5MenuBarModel::clearMenus()
{
    for (auto& menu : menus)
        menu.reset();
}

void TQ5MenuBarModel::buildMenu (int index)
{
    if (! juce::isPositiveAndBelow (index, numMenus))
        return;

    auto menu = createPopupFromCommandTable (menuTables[index], sources.commandManager, sources.filter);

    if (index == 0 && sources.recentPresetsMenu)
    {
        juce::PopupMenu recent;
        if (sources.recentPresetsMenu (recent))
        {
            menu->addSeparator();
            menu->addSubMenu ("Recent Presets", recent);
        }
    }
    else if (index == 1)
    {
        if (sources.insertBlockMenu)
            if (auto insert = sources.insertBlockMenu())
            {
                menu->addSeparator();
                menu->addSubMenu ("Insert", *insert);
            }
        if (sources.libraryMenu)
            if (auto library = sources.libraryMenu())
            {
                menu->addSeparator();
                menu->addSubMenu ("Library", *library);
            }
    }

    menus[index] = std::move (menu);
}

juce::PopupMenu TQ5MenuBarModel::getMenuForIndex (int index, const juce::String& name)
{
    if (name.isEmpty() || ! juce::isPositiveAndBelow (index, numMenus))
        return emptyMenu;

    buildMenu (index);
    if (auto menu = std::move (menus[index]))
        return std::move (*menu);
    return emptyMenu;
}

void TQ5MenuBarModel::menuItemSelected (int itemId, int menuIndex)
{
    int command = 0, argument = 0;
    unpackCommand (itemId, command, argument);

    if (menuIndex == 0)
    {
        if (command == MostRecentPresetList::entryItemIdBase && sources.changePreset)
            sources.changePreset (argument);
        else if (itemId == MostRecentPresetList::clearItemId && sources.clearRecentPresets)
            sources.clearRecentPresets();
    }
    else if (menuIndex == 1 && (command == CMD_INSERT_BLOCK || command == CMD_INSERT_LIBRARY_ITEM) && sources.invoke)
    {
        sources.invoke (itemId);
    }
}

void TQ5MenuBarModel::placeMenuBar (juce::Component& menuBar, const VyxLookAndFeel& look)
{
    menuBar.setBounds (look.getMainMenuBarStyle().getBounds());
}
