#pragma once

#include "model/vocabulary/CommandId.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class TrevDeviceManager;
class ImageDepot;
class BlockLibraryManager;

/** The two menus whose entries depend on the unit and the user's data: the
    block "Insert" menu (every block the unit can still take, grouped by type
    in natural order) and the block-library menu (its fixed commands and a
    "Recall" submenu of the saved blocks, grouped by effect type). Every item
    is a dynamic command: 2000 or 2002 in the lower 16 bits, the block id or
    library item number in the upper 16. The application builds them each
    time the Block menu or a grid cell's menu opens. Message thread only. */
class BlockMenus
{
public:
    /** Any may be null; a missing one skips the step that needs it. */
    struct Sources
    {
        TrevDeviceManager* deviceManager = nullptr;
        ImageDepot* imageDepot = nullptr;
        BlockLibraryManager* blockLibrary = nullptr;
        juce::ApplicationCommandManager* commandManager = nullptr;
        /** The block ids the grid holds; the device manager's grid table when
            not given. */
        std::function<std::vector<int>()> placedIds;
        /** The effect type of the grid's selected block; 0 when none. */
        std::function<int()> selectedBlockType;
    };

    explicit BlockMenus (Sources sources);

    static constexpr int insertCommandId = CMD_INSERT_BLOCK;
    static constexpr int libraryCommandId = CMD_INSERT_LIBRARY_ITEM;
    static constexpr int insertItemId (int blockId) noexcept { return (int) (((juce::uint32) blockId << 16) | 2000u); }
    static constexpr int libraryItemId (int itemNumber) noexcept { return (int) (((juce::uint32) itemNumber << 16) | 2002u); }

    /** Fills the menu (a new one when none is given) and returns it. */
    juce::PopupMenu* buildInsertBlockMenu (juce::PopupMenu* menu, std::unique_ptr<juce::PopupMenu>& made);
    juce::PopupMenu buildInsertBlockMenu();

    /** The library menu; none without a block library. */
    std::unique_ptr<juce::PopupMenu> buildLibraryMenu();

    /** One insert item: the block's menu icon (iconHolder takes it, or
        becomes empty), its display name, enabled when the command is, the
        block is not placed, and the device manager accepts it. */
    void addInsertBlockItem (juce::PopupMenu& menu, int blockId, bool commandEnabled,
                             const std::vector<int>& placedIds, juce::Image& iconHolder) const;

    /** The library items' icons, rendered once: 0 the whole-block drawable
        "menuBlock", 1 the one-channel drawable "menuChannel" of the image
        depot, drawn to fit a square as large as the shunt's menu icon (32
        pixels without one). An empty image when the drawable is missing. */
    juce::Image getLibraryMenuIcon (int which);

private:
    std::vector<int> placedBlockIds() const;
    int freeShuntCount (const std::vector<int>& placed) const;

    Sources sources;
    juce::Image libraryIcons[2];
    bool libraryIconsBuilt = false;
};
