#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class BlockLibraryManager;
class TrevDeviceManager;

/** What a block tile asks of the rest of the program. Each may be absent (a
    Quick Build tile has no listener, a test no device); a missing service
    skips the step that needs it. All message thread. */

/** The device operations a tile drop queues: the device manager's "Swap
    Blocks" and "Move Block" requests, false when refused. */
class BlockTileDevice
{
public:
    virtual ~BlockTileDevice() = default;
    virtual bool queueSwapBlocks (int block, int firstPosition, int secondPosition, int swapArg) = 0;
    virtual bool queueMoveBlock (int position, int direction, int steps) = 0;
};

/** BlockTileDevice on the program's device manager. */
class DeviceManagerTileDevice final : public BlockTileDevice
{
public:
    explicit DeviceManagerTileDevice (TrevDeviceManager& manager) : deviceManager (manager) {}
    bool queueSwapBlocks (int block, int firstPosition, int secondPosition, int swapArg) override;
    bool queueMoveBlock (int position, int direction, int steps) override;

private:
    TrevDeviceManager& deviceManager;
};

/** The application commands a tile performs and the menus it borrows; the
    application's command target fills it in. */
class BlockTileCommands
{
public:
    virtual ~BlockTileCommands() = default;

    /** Command 2000: insert a block of this id's type at the selected cell. */
    virtual void invokeInsertBlock (int blockId) = 0;
    /** Command 2002: load the library item into the selected block. */
    virtual void invokeLibraryInsert (int itemNumber) = 0;

    /** The manager whose commands the context menu's items are; may be null. */
    virtual juce::ApplicationCommandManager* getCommandManager() = 0;
    /** The library sub-menu of the selected block; false when there is none. */
    virtual bool buildLibraryMenu (juce::PopupMenu& out) = 0;
    /** Adds the insert-block sub-menu to the menu. */
    virtual void buildInsertBlockMenu (juce::PopupMenu& menu) = 0;
    /** Shows the menu modally at the mouse; the chosen result, 0 when none.
        Command items are performed by their command manager. */
    virtual int showMenu (const juce::PopupMenu& menu) = 0;
};

/** The block library as a file drop on a tile needs it. */
class BlockFileLibrary
{
public:
    virtual ~BlockFileLibrary() = default;

    /** Loads one block file into the library: its item number, or, with
        failed set, a message that says why it was not taken. */
    virtual int loadBlockFile (const juce::String& path, bool& failed, juce::String& message) = 0;

    /** The effect type of the item with that number; -1 when there is none. */
    virtual int getItemEffectType (int itemNumber) const = 0;
};

/** BlockFileLibrary on the program's block library: a file that does not
    load fails with the library's message for it. */
class LibraryTileFiles final : public BlockFileLibrary
{
public:
    explicit LibraryTileFiles (BlockLibraryManager& manager) : library (manager) {}
    int loadBlockFile (const juce::String& path, bool& failed, juce::String& message) override;
    int getItemEffectType (int itemNumber) const override;

private:
    BlockLibraryManager& library;
};

/** The services of a tile, taken at its construction. */
struct BlockTileServices
{
    BlockTileDevice* device = nullptr;
    BlockTileCommands* commands = nullptr;
    BlockFileLibrary* library = nullptr;
};
