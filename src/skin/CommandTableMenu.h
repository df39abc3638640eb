#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** One row of a static command table: a command id, its short name (the menu
    text), description and category for the command manager, and flags (byte
    0: enabled, byte 1: ticked) that only a menu built without a command
    manager reads. The ids at the top of the range are markers, not commands:
    a separator, the start of a sub-menu (its text is the title), the end of a
    sub-menu, and the end of the table. Rows written as { id, text } are
    enabled and not ticked. */
struct CommandTableEntry
{
    int commandId;
    const char* text;
    const char* description = nullptr;
    const char* category = nullptr;
    int flags = 1;
};

constexpr int commandTableSeparator = 0x7FFFFFFF;
constexpr int commandTableSubMenuStart = 0x7FFFFFFD; // its text names the sub-menu
constexpr int commandTableSubMenuEnd = 0x7FFFFFFC;
constexpr int commandTableEnd = 0x7FFFFFFE;

/** The key label of a menu item: {command id, key code, modifiers}. A
    table of them ends with id 0; it only labels items (the owner handles the keys). */
struct CommandShortcutEntry
{
    int commandId;
    int keyCode;
    int modifiers;
};

/** Whether an id of a command table is one of the markers above. */
constexpr bool isCommandTableMarker (int id) noexcept
{
    return id == commandTableSeparator || id == commandTableSubMenuStart || id == commandTableSubMenuEnd
           || id == commandTableEnd;
}

/** Decides, per command id, whether a row goes into the menu. */
using CommandMenuFilter = std::function<bool (int commandId)>;

/** Adds the rows of the table to the menu in order: separators, nested
    sub-menus, and every other row as an item. With a command manager the
    items are its command items (choosing one runs the command; the row's text,
    when not empty, is shown instead of the command's own name; the manager
    gives enabled state, tick and key), without one plain items whose result is
    the command id, enabled and ticked as the row's flags say. With a filter,
    rows it refuses are left out, and so is a sub-menu left with nothing but
    separators. A sub-menu left open at the end of the table is still added;
    an end marker without a start is ignored. Message thread only. */
void buildPopupMenuFromCommandTable (juce::PopupMenu& menu, const CommandTableEntry* table,
                                     juce::ApplicationCommandManager* commandManager,
                                     const CommandMenuFilter& filter = {});

/** A new menu filled from the table; none when there is no table. */
std::unique_ptr<juce::PopupMenu> createPopupFromCommandTable (const CommandTableEntry* table,
                                                              juce::ApplicationCommandManager* commandManager,
                                                              const CommandMenuFilter& filter = {});
