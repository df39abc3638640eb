#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One row of a static command table: a command id and its text. The ids
    at the top of the range are markers, not commands. Tables end with a row
    whose id is commandTableEnd. */
struct CommandTableEntry
{
    int commandId;
    const char* text;
};

constexpr int commandTableSeparator = 0x7FFFFFFF;
constexpr int commandTableSubMenuStart = 0x7FFFFFFD; // its text names the sub-menu
constexpr int commandTableSubMenuEnd = 0x7FFFFFFC;
constexpr int commandTableEnd = 0x7FFFFFFE;

/** Adds the rows of the table to the menu in order: separators, nested
    sub-menus, and every other row as an item. With a command manager the
    items are its command items (choosing one runs the command; the row's text,
    when not empty, is shown instead of the command's own name), without one
    plain items whose result is the command id. A sub-menu left open at the
    end of the table is still added; an end marker without a start is
    ignored. Message thread only. */
void buildPopupMenuFromCommandTable (juce::PopupMenu& menu, const CommandTableEntry* table,
                                     juce::ApplicationCommandManager* commandManager);
