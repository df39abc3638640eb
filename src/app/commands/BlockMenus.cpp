/*
 * Builds the block insert menu and the block-library menu from live data: what the grid holds,
 * which blocks the device manager offers and which items the library stores. Both builders ask
 * early whether their command may run, then turn ids into items whose upper 16 bits carry the
 * block or item number. One icon holder travels through the insert menu, so a filled submenu shows
 * the icon of the last block added to it, which makes the order of adding and attaching matter.
 * The library icons are the only thing kept between builds; they are drawn on first use and reused
 * afterwards.
 */
#include "app/commands/BlockMenus.h"

#include "app/commands/CommandTables.h"
#include "app/commands/SnapshotList.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/library/BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/ImageDepot.h"

#include <algorithm>

namespace
{
constexpr int shuntId = 1024;

juce::Image menuIconOf (const ImageDepot* depot, int blockId)
{
    if (depot != nullptr)
        if (auto* group = depot->findGroupById ((BlockId) blockId))
            return group->menuIcon;
    return {};
}

/** The group a display name belongs to: the name without its last
    character, trailing blanks removed ("Delay 2" gives "Delay"). */
juce::String groupNameOf (const juce::String& name)
{
    return name.dropLastCharacters (1).trimEnd();
}
} // namespace

BlockMenus::BlockMenus (Sources s) : sources (std::move (s)) {}

std::vector<int> BlockMenus::placedBlockIds() const
{
    // A callback that is set replaces the device manager entirely, even when it returns an empty
    // list.
    if (sources.placedIds)
        return sources.placedIds();

    std::vector<int> placed;
    if (auto* dm = sources.deviceManager)
    {
        std::vector<std::pair<juce::uint16, juce::uint16>> grid;
        dm->getGridBlocks (grid);
        // Only the first number of a pair is used, and cells where it is 0 are dropped.
        for (const auto& cell : grid)
            if (cell.first != 0)
                placed.push_back (cell.first);
    }
    return placed;
}

int BlockMenus::freeShuntCount (const std::vector<int>& placed) const
{
    int free = 0;
    // The shunt ids run from 1024 to 1087, 64 in all. Walking the ids rather than the placed list
    // keeps duplicates and other blocks from counting: with 1024, 1024 and 37 placed, 63 are free.
    for (int id = shuntId; id <= 1087; ++id)
        if (std::find (placed.begin(), placed.end(), id) == placed.end())
            ++free;
    return free;
}

void BlockMenus::addInsertBlockItem (juce::PopupMenu& menu, int blockId, bool commandEnabled,
                                     const std::vector<int>& placedIds, juce::Image& iconHolder) const
{
    iconHolder = menuIconOf (sources.imageDepot, blockId);

    const auto text = lookupTextOfId (blockDisplayNames, blockId);
    auto* dm = sources.deviceManager;
    // Evaluated left to right, so the device manager is asked only for a block that is not placed
    // while the command may run. Without a device manager the last test passes.
    const bool enabled = commandEnabled && std::find (placedIds.begin(), placedIds.end(), blockId) == placedIds.end()
                         && (dm == nullptr || dm->acceptsBlockType (blockId, 0));

    // The id packs both parts: block 37 gives 37 * 65536 + 2000 = 2426832.
    menu.addItem (insertItemId (blockId), text, enabled, false, iconHolder);
}

// The returned pointer is the given menu or, when that is null, a menu owned by made, which the
// caller must then keep alive while using it. A given menu is added to, not cleared.
juce::PopupMenu* BlockMenus::buildInsertBlockMenu (juce::PopupMenu* menu, std::unique_ptr<juce::PopupMenu>& made)
{
    // 1. What the grid holds, and whether "Insert" may run at all.
    const auto placed = placedBlockIds();
    const bool commandEnabled = isRegisteredCommandEnabled (sources.commandManager, insertCommandId);
    auto* dm = sources.deviceManager;
    // Without a device manager no id is offered, so the menu holds just the shunt item and two
    // empty submenus.
    const auto offered = [dm] (int id) { return dm != nullptr && dm->isEffectAvailable (id); };

    // 2. Every display name in natural order.
    juce::StringArray names;
    // Step 6 closes a submenu as soon as the group changes, so it needs the names of one type next
    // to each other, which this order gives it.
    buildSortedNameList (names);

    // 3.
    if (menu == nullptr)
    {
        made = std::make_unique<juce::PopupMenu>();
        menu = made.get();
    }
    auto iconHolder = menuIconOf (sources.imageDepot, shuntId);

    // 4. The shunt, while a shunt id is free.
    menu->addItem (insertItemId (shuntId), lookupTextOfId (blockDisplayNames, shuntId),
                   commandEnabled && freeShuntCount (placed) > 0, false, iconHolder);
    menu->addSeparator();

    // 5. Inputs and outputs the unit has.
    const auto addRange = [&] (const char* title, int first, int last)
    {
        juce::PopupMenu sub;
        for (int id = first; id <= last; ++id)
            if (offered (id))
                addInsertBlockItem (sub, id, commandEnabled, placed, iconHolder);
        menu->addSubMenu (title, sub, true, iconHolder);
    };
    // Ids 37 to 45 are handled here, and the loop in step 6 starts at 46, so no block appears
    // twice.
    addRange ("Input", 37, 41);
    addRange ("Output", 42, 45);
    menu->addSeparator();

    // 6. The effect blocks: a type with one instance is a plain item, a type
    // with several one submenu, all in the order of their names.
    juce::String currentGroup;
    std::unique_ptr<juce::PopupMenu> pending;

    for (const auto& name : names)
    {
        const int id = lookupIdOfText (blockDisplayNames, name);
        if (id < 46 || id > 209 || ! offered (id))
            continue;

        const auto group = groupNameOf (name);
        // Depends on the type alone, not on what is offered, so a type with several instances gets
        // a submenu even when just one of them is offered.
        const int instances = instanceCountOfType (effectTypeOfBlock (id));

        if (group != currentGroup)
        {
            // The open submenu is attached before the next block is added, because adding
            // overwrites iconHolder. The exchange leaves pending null, so step 7 cannot attach the
            // same submenu again.
            if (pending != nullptr)
                menu->addSubMenu (currentGroup, *std::exchange (pending, nullptr), true, iconHolder);

            if (instances < 2)
            {
                addInsertBlockItem (*menu, id, commandEnabled, placed, iconHolder);
                continue;
            }

            currentGroup = group;
            pending = std::make_unique<juce::PopupMenu>();
            addInsertBlockItem (*pending, id, commandEnabled, placed, iconHolder);
        }
        else
        {
            // A single-instance item attaches the open submenu but leaves currentGroup as it is,
            // so the same group can come back with nothing open.
            if (pending == nullptr)
                pending = std::make_unique<juce::PopupMenu>();
            addInsertBlockItem (*pending, id, commandEnabled, placed, iconHolder);
        }
    }

    // 7.
    if (pending != nullptr)
        menu->addSubMenu (currentGroup, *pending, true, iconHolder);

    return menu;
}

juce::PopupMenu BlockMenus::buildInsertBlockMenu()
{
    juce::PopupMenu menu;
    std::unique_ptr<juce::PopupMenu> unused;
    // With a menu given, unused stays null, and the pointer returned here can be ignored because
    // it is the address of the local.
    buildInsertBlockMenu (&menu, unused);
    return menu;
}

juce::Image BlockMenus::getLibraryMenuIcon (int which)
{
    if (! juce::isPositiveAndBelow (which, 2))
        return {};

    if (! libraryIconsBuilt && sources.imageDepot != nullptr)
    {
        // Set before drawing, so a drawable that is missing now is not looked up again and its
        // slot stays an empty image.
        libraryIconsBuilt = true;

        const auto shuntIcon = menuIconOf (sources.imageDepot, shuntId);
        // The larger side makes the square: a 40 by 24 icon gives 40.
        const int side = shuntIcon.isValid() ? juce::jmax (shuntIcon.getWidth(), shuntIcon.getHeight()) : 32;
        const juce::String keys[] = { ImageDepot::libraryMenuBlockKey, ImageDepot::libraryMenuChannelKey };

        for (int i = 0; i < 2; ++i)
        {
            auto* drawable = sources.imageDepot->getDrawable (keys[i]);
            if (drawable == nullptr || side <= 0)
                continue;

            // The last argument clears the pixels, so what the drawable leaves uncovered stays
            // transparent.
            juce::Image image (juce::Image::ARGB, side, side, true);
            juce::Graphics g (image);
            drawable->drawWithin (g, juce::Rectangle<float> ((float) side, (float) side),
                                  juce::RectanglePlacement::centred, 1.0f);
            libraryIcons[i] = image;
        }
    }

    return libraryIcons[which];
}

std::unique_ptr<juce::PopupMenu> BlockMenus::buildLibraryMenu()
{
    // 1.
    const int selectedType = sources.selectedBlockType ? sources.selectedBlockType() : 0;
    const bool commandEnabled = isRegisteredCommandEnabled (sources.commandManager, libraryCommandId);

    // 2.
    auto* library = sources.blockLibrary;
    if (library == nullptr)
        return nullptr;

    // 3. The fixed commands.
    auto menu = std::make_unique<juce::PopupMenu>();
    buildPopupMenuFromCommandTable (*menu, applicationLibraryCommandTable, sources.commandManager);

    // 4. The types present, in the order of the items.
    juce::Array<juce::int32> types;
    for (int i = 0; i < library->getNumItems(); ++i)
        if (auto* item = library->getItem (i))
            types.addIfNotAlreadyThere (item->getEffectType());

    // 5. One group per type the user may recall.
    struct Group
    {
        int type = 0;
        juce::String name;
        juce::Image icon;
        juce::Array<juce::Uuid> items;
    };
    std::vector<Group> groups;
    juce::StringArray groupNames;

    for (const int type : types)
    {
        if (type <= 6 || type == 58)
            continue;

        Group g;
        g.type = type;
        effectTypeDisplayName (type, g.name);
        if (const int first = firstBlockOfType (type); first >= 0)
            g.icon = menuIconOf (sources.imageDepot, first);
        library->getItemIdsForEffectType (type, g.items);
        // The name has to be copied before the next line moves g away.
        groupNames.add (g.name);
        groups.push_back (std::move (g));
    }

    // 6. Groups by name in natural order; a repeated name shows the first group's items.
    groupNames.sortNatural();
    juce::StringArray done;
    juce::PopupMenu recall;
    auto* dm = sources.deviceManager;

    for (const auto& name : groupNames)
    {
        if (done.contains (name))
            continue;
        done.add (name);

        const auto group = std::find_if (groups.begin(), groups.end(), [&name] (const Group& g) { return g.name == name; });
        if (group == groups.end())
            continue;

        // An item is usable when the selected block already has its type; otherwise the device
        // manager must find both an unplaced and an insertable block of that type. Selected type 0
        // never matches, since groups only hold types above 6. The two numbers found are not used,
        // just whether both searches succeed.
        bool typeFits = group->type == selectedType;
        if (! typeFits && dm != nullptr)
        {
            int unplaced = 0, insertable = 0;
            typeFits = dm->findUnplacedEffectId (group->type, unplaced)
                       && dm->findInsertableEffectId (group->type, insertable, 0);
        }

        juce::PopupMenu sub;
        for (const auto& uuid : group->items)
        {
            // An id that yields no item is skipped, so a group can show fewer entries than it has
            // ids.
            auto* item = library->findItemByUuid (uuid);
            if (item == nullptr)
                continue;
            // Item number 3 gives 3 * 65536 + 2002 = 198610.
            sub.addItem (libraryItemId (item->getItemNumber()), item->getName(), commandEnabled && typeFits, false,
                         getLibraryMenuIcon (item->isChannelOnly() ? 1 : 0));
        }
        recall.addSubMenu (name, sub, true, group->icon);
    }

    // 7.
    addEnabledSubMenu (*menu, "Recall", recall);
    return menu;
}
