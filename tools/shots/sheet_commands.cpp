// The application's menus as the command tables build them: the five menus
// of the main menu bar with their keys, ticks and disabled items, and the
// Block menu's Insert and Library submenus with their block icons.

#include "MenuShots.h"
#include "ShotSheet.h"
#include "app/TQ5MenuBarModel.h"
#include "app/commands/BlockMenus.h"
#include "app/commands/CommandContext.h"
#include "app/commands/CommandTables.h"
#include "app/commands/TrevCommandTarget.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"

namespace
{
/** A main content with the grid's cell (1, 0) selected. */
struct GalleryContext final : CommandContext
{
    // The answer must agree with the first entry of GalleryDevice's grid and with the type 10 that
    // commandsSheet gives the Block menus, because these three places separately say which block
    // is selected.
    bool getSelectedCell (int& row, int& column) override
    {
        row = 1;
        column = 0;
        return true;
    }
};

/** A unit with an Amp, Compressor 1 and a Delay in its grid, in scene 2. */
struct GalleryDevice
{
    GalleryDevice() : manager (TrevDeviceManager::Services {})
    {
        manager.fillEffectsPool();
        manager.setPollingPublishArea (&area);
        manager.setPollingResultsEnabled (true);

        // Held to the end of the constructor, so a reader that takes publishLock finds either
        // nothing published or the status bytes, the block states and the valid flag together.
        const juce::ScopedLock sl (area.publishLock);
        auto& b = area.publishedStatus.bytes;
        // The scene number counts from zero, so 1 is scene 2.
        b[8] = 1;
        const char* scenes[] = { "Intro", "Verse", "Chorus", "Solo" };
        // Each name has a 32-byte slot, so the four start at bytes 48, 80, 112 and 144. Only the
        // letters are copied, without the terminating null; the rest of a slot keeps its earlier
        // contents.
        for (int i = 0; i < 4; ++i)
            std::copy_n (scenes[i], strlen (scenes[i]), b.begin() + 48 + 32 * i);
        const int grid[][3] = { { 1, 58, 2 }, { 5, 46, 1 }, { 9, 70, 2 } };   // position, block, channels
        for (const auto& cell : grid)
        {
            // A grid cell takes four bytes from byte 304 on, so positions 1, 5 and 9 land at 308,
            // 324 and 340. The block number has to fit in one byte.
            b[(size_t) (304 + 4 * cell[0])] = (juce::uint8) cell[1];
            BlockState state;
            // The block number stands both in the grid and in the block's state, and the two have
            // to agree.
            state.writeInt32 (0, cell[1]);
            state.writeInt32 (24, cell[2]);
            area.publishedBlockStates.push_back (state);
        }
        area.publishedStatusValid = true;
    }

    // Takes over what the constructor published. commandsSheet calls it before it builds a menu,
    // since the menus read the unit through the manager.
    void copy()
    {
        manager.copyPollingResults();
        manager.copyPollingResults();
    }

    // Detaches the area in the destructor's body, while both members still exist.
    ~GalleryDevice() { manager.setPollingPublishArea (nullptr); }

    // Declared before the manager, so it is destroyed after it and the manager's pointer to it
    // stays valid.
    PollingPublishArea area;
    TQ5DeviceManager manager;
};

/** The library icons from the skin's BlockLibraryMenu section, handed to
    the depot as the main content does. */
void giveLibraryIcons (ImageDepot& depot, const SkinManager& skin)
{
    // A skin without the section leaves the depot as it was, and a widget whose image isn't found
    // is passed over. The depot gets a copy of each drawable, so the skin keeps its own.
    const auto* section = skin.getSkinXml()->getChildByName ("BlockLibraryMenu");
    if (section == nullptr)
        return;

    for (const auto* widget : section->getChildWithTagNameIterator ("Widget"))
        if (auto* drawable = skin.getDrawable (widget->getStringAttribute ("image"), false))
            depot.setDrawable (widget->getStringAttribute ("name"), drawable->createCopy());
}

// The block passes to the library. With channelOnly it is saved as a one-channel item for channel
// 0 instead of a whole block.
int addBlock (BlockLibraryManager& library, int type, const char* name, bool channelOnly)
{
    auto block = std::make_unique<BlockData> (type);
    block->setName (name);
    if (channelOnly)
        block->setChannelOnly (true, 0);
    return library.addItemUnchecked (std::move (block), false, false);
}

// The order of the locals matters: the target, the menus and the bar hold pointers to the device,
// the context, the command manager, the depot and the library, so those are declared first and
// destroyed last.
void commandsSheet (ShotContext& shots)
{
    GalleryDevice device;
    device.copy();
    GalleryContext context;
    juce::ApplicationCommandManager commands;

    TrevCommandTarget::Services services;
    services.deviceManager = &device.manager;
    services.commandManager = &commands;
    TrevCommandTarget target (services);
    target.setContent (&context);
    // Registering gives the manager the commands' names and keys. Making the target the first one
    // lets the manager ask it for the current ticks and disabled states when a menu is built.
    commands.registerAllCommandsForTarget (&target);
    commands.setFirstCommandTarget (&target);

    TQ5ImageDepot depot;
    fillImageDepotFromSkin (depot, shots.skin(), shots.skin().getSkinXml()->getChildByName ("GridUnitSkin"));
    giveLibraryIcons (depot, shots.skin());

    TQ5BlockLibraryManager library;
    // Types 10 and 12 each get a whole block and a one-channel item, so that their Recall submenus
    // show both kinds.
    addBlock (library, 10, "Warm Crunch", false);
    addBlock (library, 10, "Clean Channel", true);
    addBlock (library, 7, "Squash", false);
    addBlock (library, 12, "Plate", false);
    addBlock (library, 12, "Small Room", true);

    BlockMenus::Sources sources;
    sources.deviceManager = &device.manager;
    sources.imageDepot = &depot;
    sources.blockLibrary = &library;
    sources.commandManager = &commands;
    sources.selectedBlockType = [] { return 10; };
    BlockMenus blockMenus (sources);

    // Added before the bar's menus are built, as the Preset menu lists them.
    device.manager.getRecentPresets().add (12);
    device.manager.getRecentPresets().add (3);
    auto barSources = TQ5MenuBarModel::applicationSources (&target, &device.manager);
    barSources.commandManager = &commands;
    // Replaces the default from applicationSources. The lambdas capture blockMenus by reference,
    // so it has to outlive the bar.
    barSources.insertBlockMenu = [&blockMenus] { return std::make_unique<juce::PopupMenu> (blockMenus.buildInsertBlockMenu()); };
    barSources.libraryMenu = [&blockMenus] { return blockMenus.buildLibraryMenu(); };
    TQ5MenuBarModel bar (&target, &device.manager, barSources);

    const char* captions[] = {
        "Main menu Preset: the preset commands with their keys, and the recent presets",
        "Main menu Block: the selected Amp's commands, Insert and Library",
        "Main menu Tools",
        "Main menu Settings",
        "Main menu Help",
    };
    // The same index picks the menu and its caption, so captions needs one entry per menu, in the
    // bar's order.
    for (int i = 0; i < TQ5MenuBarModel::numMenus; ++i)
        menushots::saveMenu (shots, bar.getMenuForIndex (i, TQ5MenuBarModel::menuName (i)),
                             "commands-menu-" + juce::String (TQ5MenuBarModel::menuName (i)).toLowerCase(), captions[i]);

    juce::PopupMenu scenes;
    buildPopupMenuFromCommandTable (scenes, sceneCommandTable, &commands);
    menushots::saveMenu (shots, scenes, "commands-scene-menu",
                         "The scene menu: scene names from the unit's status, the current scene ticked");

    const auto insert = blockMenus.buildInsertBlockMenu();
    menushots::saveMenu (shots, insert, "commands-insert-menu",
                         "Insert: every block the unit offers, grouped in natural order; placed ones are disabled");
    // The submenu is found by its text among the top-level items. If no item has that text, the
    // shot is simply not saved. The submenu belongs to insert, which must stay alive meanwhile.
    for (juce::PopupMenu::MenuItemIterator it (insert); it.next();)
        if (it.getItem().text == "Compressor" && it.getItem().subMenu != nullptr)
            menushots::saveMenu (shots, *it.getItem().subMenu, "commands-insert-compressor",
                                 "Insert, Compressor: Compressor 1 is in the grid");

    if (auto libraryMenu = blockMenus.buildLibraryMenu())
    {
        menushots::saveMenu (shots, *libraryMenu, "commands-library-menu", "Library: the fixed commands and Recall");
        for (juce::PopupMenu::MenuItemIterator it (*libraryMenu); it.next();)
            if (it.getItem().text == "Recall" && it.getItem().subMenu != nullptr)
            {
                menushots::saveMenu (shots, *it.getItem().subMenu, "commands-library-recall",
                                     "Library, Recall: saved blocks by type with their block icons");
                // One level further down: Amplifier is an item of the Recall submenu, not of the
                // library menu itself.
                for (juce::PopupMenu::MenuItemIterator sub (*it.getItem().subMenu); sub.next();)
                    if (sub.getItem().text == "Amplifier" && sub.getItem().subMenu != nullptr)
                        menushots::saveMenu (shots, *sub.getItem().subMenu, "commands-library-amplifier",
                                             "Library, Recall, Amplifier: a whole block and a one-channel item");
            }
    }

    // The target is destroyed before the command manager, which would otherwise be left with a
    // dangling pointer to it.
    commands.setFirstCommandTarget (nullptr);
}

ShotSheet sheet ("menus: the main menu bar, Insert and Library", commandsSheet);
} // namespace
