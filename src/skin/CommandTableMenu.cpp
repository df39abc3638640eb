/*
 * Turns a flat command table into a popup menu by recursion: marker rows open and close sub-menus,
 * and other rows become items. Each level returns the row where it stopped and its caller
 * continues from there, so the table is walked once.
 */
#include "skin/CommandTableMenu.h"

namespace
{
/** Whether the menu holds anything a user can choose or open. */
bool hasItems (const juce::PopupMenu& menu)
{
    // A nested sub-menu counts as an item without being searched, since with a filter it was added
    // only if it had items itself.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator)
            return true;
    return false;
}

/** Adds rows from position until the end of the table or the end of the
    current sub-menu; returns the position after the last row it used. */
const CommandTableEntry* addRows (juce::PopupMenu& menu, const CommandTableEntry* row,
                                  juce::ApplicationCommandManager* commandManager, const CommandMenuFilter& filter,
                                  int depth)
{
    for (; row->commandId != commandTableEnd; ++row)
    {
        switch (row->commandId)
        {
            case commandTableSeparator:
                menu.addSeparator();
                break;

            case commandTableSubMenuStart:
            {
                juce::PopupMenu subMenu;
                // The title is taken now because the next statement moves row to the end of the
                // sub-menu.
                const auto* title = row->text;
                row = addRows (subMenu, row + 1, commandManager, filter, depth + 1);

                // Without a filter an empty sub-menu is still shown; with one, it is dropped.
                if (! filter || hasItems (subMenu))
                    menu.addSubMenu (juce::String::fromUTF8 (title != nullptr ? title : ""), subMenu);

                // A sub-menu left open stops at the table's end row; going on would let the loop's
                // increment step past it.
                if (row->commandId == commandTableEnd)
                    return row;

                break;
            }

            case commandTableSubMenuEnd:
                // At the top level there is no sub-menu to close, so a stray end marker is
                // ignored.
                if (depth > 0)
                    return row;
                break;

            default:
            {
                if (filter && ! filter (row->commandId))
                    break;

                const auto text = juce::String::fromUTF8 (row->text != nullptr ? row->text : "");

                // With a command manager the row's flags are not used. Otherwise the low byte
                // enables the item and the next byte ticks it: 0x0101 is enabled and ticked,
                // 0x0100 ticked but disabled.
                if (commandManager != nullptr)
                    menu.addCommandItem (commandManager, row->commandId, text);
                else
                    menu.addItem (row->commandId, text, (row->flags & 0xFF) != 0, ((row->flags >> 8) & 0xFF) != 0);
                break;
            }
        }
    }

    return row;
}
} // namespace

void buildPopupMenuFromCommandTable (juce::PopupMenu& menu, const CommandTableEntry* table,
                                     juce::ApplicationCommandManager* commandManager, const CommandMenuFilter& filter)
{
    if (table != nullptr)
        addRows (menu, table, commandManager, filter, 0);
}

std::unique_ptr<juce::PopupMenu> createPopupFromCommandTable (const CommandTableEntry* table,
                                                              juce::ApplicationCommandManager* commandManager,
                                                              const CommandMenuFilter& filter)
{
    if (table == nullptr)
        return nullptr;

    auto menu = std::make_unique<juce::PopupMenu>();
    buildPopupMenuFromCommandTable (*menu, table, commandManager, filter);
    return menu;
}
