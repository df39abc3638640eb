/*
 * Checks that a flat command table, read up to its end marker, becomes the popup menu it
 * describes. Each test builds a menu and turns it into one string, so a single comparison covers
 * order, nesting and either ids or flags. The tables are tried as plain items, as commands of a
 * command manager and through a filter on the ids.
 */
#include "skin/CommandTableMenu.h"

#include <gtest/gtest.h>

namespace
{
/** The menu as text: items as "id:text", separators "--", sub-menus
    "text[...]", so that one string shows the whole structure. */
juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;

    // The iterator stays on one level here; deeper levels come from the recursion, which adds the
    // brackets. A "*" after the text marks an item tied to a command manager.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            parts.add ("--");
        else if (item.subMenu != nullptr)
            parts.add (item.text + "[" + describe (*item.subMenu) + "]");
        else
            parts.add (juce::String (item.itemID) + ":" + item.text + (item.commandManager != nullptr ? "*" : ""));
    }

    return parts.joinIntoString (" ");
}

// Row 111 comes after the inner sub-menu closes and so must land in Export again, not in Bundle or
// at the top. Row 999 lies past the end marker and must not show.
const CommandTableEntry fileMenu[] = {
    { 100, "Open..." },
    { 101, "Save" },
    { commandTableSeparator, nullptr },
    { commandTableSubMenuStart, "Export" },
    { 110, "Preset" },
    { commandTableSubMenuStart, "Bundle" },
    { 120, "All" },
    { commandTableSubMenuEnd, nullptr },
    { 111, "Cabinet" },
    { commandTableSubMenuEnd, nullptr },
    { 102, "Quit" },
    { commandTableEnd, nullptr },
    { 999, "never read" },
};

const CommandTableEntry emptyTable[] = { { commandTableEnd, nullptr } };
// An end marker with no open sub-menu is passed over: B still follows A at the top level.
const CommandTableEntry strayEnd[] = { { 1, "A" }, { commandTableSubMenuEnd, nullptr }, { 2, "B" }, { commandTableEnd, nullptr } };
// The table ends while "Open" is still open; the sub-menu must be attached all the same, with C in
// it.
const CommandTableEntry unclosed[] = { { commandTableSubMenuStart, "Open" }, { 3, "C" }, { commandTableEnd, nullptr } };

TEST (CommandTableMenu, BuildsSeparatorsAndNestedSubMenusUpToTheEndMarker)
{
    const struct
    {
        const CommandTableEntry* table;
        juce::String expected;
    } cases[] = {
        { fileMenu, "100:Open... 101:Save -- Export[110:Preset Bundle[120:All] 111:Cabinet] 102:Quit" },
        { emptyTable, "" },
        { strayEnd, "1:A 2:B" },
        { unclosed, "Open[3:C]" },
        { nullptr, "" },
    };

    for (const auto& c : cases)
    {
        juce::PopupMenu menu;
        buildPopupMenuFromCommandTable (menu, c.table, nullptr);
        EXPECT_EQ (describe (menu), c.expected);
    }
}

struct Commands : juce::ApplicationCommandTarget
{
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.addArray ({ 100, 101, 102, 110, 111, 120 }); }
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
    {
        info.setInfo ("Command " + juce::String (id), {}, "File", 0);
    }
    bool perform (const InvocationInfo&) override { return true; }
};

TEST (CommandTableMenu, WithACommandManagerItemsAreItsCommands)
{
    juce::ApplicationCommandManager manager;
    Commands commands;
    // The manager has to know the commands before a menu is built, since a row with an empty text
    // takes its name from them.
    manager.registerAllCommandsForTarget (&commands);
    manager.setFirstCommandTarget (&commands);

    juce::PopupMenu menu;
    buildPopupMenuFromCommandTable (menu, fileMenu, &manager);
    EXPECT_EQ (describe (menu), "100:Open...* 101:Save* -- Export[110:Preset* Bundle[120:All*] 111:Cabinet*] 102:Quit*");

    // The empty text falls back to the name from getCommandInfo, "Command 102". In fileMenu the
    // same id shows "Quit", so a text in the table wins over the command's name.
    const CommandTableEntry unnamed[] = { { 102, "" }, { commandTableEnd, nullptr } };
    juce::PopupMenu plain;
    buildPopupMenuFromCommandTable (plain, unnamed, &manager);
    EXPECT_EQ (describe (plain), "102:Command 102*");
}
} // namespace

namespace
{
TEST (CommandTableMenu, PlainItemsTakeTheirFlagsAndAFilterDropsRowsAndEmptiedSubMenus)
{
    // Without flags an item is enabled and not ticked; 0 disables it, and 0x101 gives an enabled,
    // ticked one.
    const CommandTableEntry table[] = {
        { 1, "Plain" },
        { 2, "Disabled", "", "", 0 },
        { 3, "Ticked", "", "", 0x101 },
        { commandTableSubMenuStart, "Gone" },
        { 4, "Refused" },
        { commandTableSeparator, "" },
        { commandTableSubMenuEnd, "" },
        { commandTableSubMenuStart, "Kept" },
        { 5, "Five" },
        { commandTableSubMenuEnd, "" },
        { commandTableEnd, "" },
    };

    const auto text = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray parts;
        // This iterator does descend into sub-menus, so the sub-menu's own title comes first and
        // its items follow. A separator adds an empty string, which is why two spaces stand
        // between "Refused" and "Kept" below.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            parts.add (it.getItem().text + (it.getItem().isEnabled ? "" : "-") + (it.getItem().isTicked ? "+" : ""));
        return parts.joinIntoString (" ");
    };

    juce::PopupMenu all;
    buildPopupMenuFromCommandTable (all, table, nullptr);
    EXPECT_EQ (text (all), "Plain Disabled- Ticked+ Gone Refused  Kept Five");

    // Refusing 4 leaves "Gone" with nothing but its separator, so the whole sub-menu must go.
    // "Kept" still has item 5 and stays.
    const auto filtered = createPopupFromCommandTable (table, nullptr, [] (int id) { return id != 4 && id != 2; });
    ASSERT_NE (filtered, nullptr);
    EXPECT_EQ (text (*filtered), "Plain Ticked+ Kept Five");
}
} // namespace
