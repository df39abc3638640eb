#pragma once

#include "grid/view/BlockTileServices.h"

class TrevCommandTarget;
class BlockMenus;

/** The grid tiles' commands on the application's command target: a Quick
    Build drop or a block file becomes command 2000 or 2002 with its
    argument, and the block menu borrows the application's Insert and
    Library menus. The grid is handed one of these when it is built.
    Message thread only. */
class TargetTileCommands final : public BlockTileCommands
{
public:
    TargetTileCommands (TrevCommandTarget& target, BlockMenus& menus) : target (target), menus (menus) {}

    void invokeInsertBlock (int blockId) override;
    void invokeLibraryInsert (int itemNumber) override;
    juce::ApplicationCommandManager* getCommandManager() override;
    bool buildLibraryMenu (juce::PopupMenu& out) override;
    void buildInsertBlockMenu (juce::PopupMenu& menu) override;
    int showMenu (const juce::PopupMenu& menu) override;

private:
    TrevCommandTarget& target;
    BlockMenus& menus;
};
