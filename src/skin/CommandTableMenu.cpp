#include "skin/CommandTableMenu.h"

namespace
{
/** Adds rows from position until the end of the table or the end of the
    current sub-menu; returns the position after the last row it used. */
const CommandTableEntry* addRows (juce::PopupMenu& menu, const CommandTableEntry* row,
                                  juce::ApplicationCommandManager* commandManager, int depth)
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
                const auto* title = row->text;
                row = addRows (subMenu, row + 1, commandManager, depth + 1);
                menu.addSubMenu (juce::String::fromUTF8 (title != nullptr ? title : ""), subMenu);

                if (row->commandId == commandTableEnd)
                    return row;

                break;
            }

            case commandTableSubMenuEnd:
                if (depth > 0)
                    return row;
                break;

            default:
            {
                const auto text = juce::String::fromUTF8 (row->text != nullptr ? row->text : "");

                if (commandManager != nullptr)
                    menu.addCommandItem (commandManager, row->commandId, text);
                else
                    menu.addItem (row->commandId, text);
                break;
            }
        }
    }

    return row;
}
} // namespace

void buildPopupMenuFromCommandTable (juce::PopupMenu& menu, const CommandTableEntry* table,
                                     juce::ApplicationCommandManager* commandManager)
{
    if (table != nullptr)
        addRows (menu, table, commandManager, 0);
}
