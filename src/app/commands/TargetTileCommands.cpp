/*
 * Forwards the tiles' requests to the command target and the menu builder, holding only
 * references, so both must outlive this object. Inserts pack the command id and its argument into
 * one value for invoke.
 */
#include "app/commands/TargetTileCommands.h"

#include "app/commands/BlockMenus.h"
#include "app/commands/CommandTables.h"
#include "app/commands/TrevCommandTarget.h"

void TargetTileCommands::invokeInsertBlock (int blockId)
{
    target.invoke (packCommand (BlockMenus::insertCommandId, blockId));
}

void TargetTileCommands::invokeLibraryInsert (int itemNumber)
{
    target.invoke (packCommand (BlockMenus::libraryCommandId, itemNumber));
}

juce::ApplicationCommandManager* TargetTileCommands::getCommandManager()
{
    return target.getCommandManager();
}

bool TargetTileCommands::buildLibraryMenu (juce::PopupMenu& out)
{
    auto library = menus.buildLibraryMenu();
    if (library == nullptr)
        return false;
    // Reached only when a library menu was built; otherwise the caller's menu stays untouched.
    out = std::move (*library);
    return true;
}

void TargetTileCommands::buildInsertBlockMenu (juce::PopupMenu& menu)
{
    menu.addSubMenu ("Insert", menus.buildInsertBlockMenu());
}

int TargetTileCommands::showMenu (const juce::PopupMenu& menu)
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    // show() is not const, hence the copy; it blocks until the menu closes and gives 0 when
    // nothing was chosen.
    juce::PopupMenu shown (menu);
    return shown.show();
   #else
    juce::ignoreUnused (menu);
    return 0;
   #endif
}
