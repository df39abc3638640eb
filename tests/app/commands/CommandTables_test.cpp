/*
 * Checks the static command tables, the menus built from them and the default keys. A table is a
 * plain array of rows read until its end row, with marker rows for separators and for the start
 * and end of a sub-menu, so a misplaced marker would upset everything that walks it. The first
 * test therefore checks the structure, and the later ones compare built menus as text and look up
 * texts, ids and keys.
 */
#include "app/commands/CommandTables.h"
#include "app/commands/MenuTestText.h"

#include <gtest/gtest.h>

namespace
{
using commandtests::describeMenu;

TEST (CommandTables, EverySubMenuClosesBeforeTheEndOfItsTable)
{
    // Tables that are checked along with those in commandTargetTables. A new table outside that
    // array has to be added here to be checked.
    const CommandTableEntry* const further[] = { managerItemCommandTable, managerItemAuditionCommandTable, managerItemNamCommandTable,
                                                 browserItemCommandTable, controlStripSaveCommandTable,
                                                 fourChannelCommandTable, applicationLibraryCommandTable,
                                                 songSectionCommandTable, songCommandTable, allSongsCommandTable,
                                                 setlistCommandTable };
    juce::Array<const CommandTableEntry*> tables (commandTargetTables, numCommandTargetTables);
    tables.addArray (further, juce::numElementsInArray (further));

    for (auto* table : tables)
    {
        int depth = 0, rows = 0;
        for (auto* row = table; row->commandId != commandTableEnd; ++row, ++rows)
        {
            // A start row adds one, an end row takes one away and other rows count nothing. A
            // sub-menu closed before it was opened gives -1 and stops the test at that row, and
            // one left open shows as a depth above 0 after the loop.
            depth += row->commandId == commandTableSubMenuStart ? 1 : row->commandId == commandTableSubMenuEnd ? -1 : 0;
            ASSERT_GE (depth, 0) << table[0].text;
            // Limits the walk when the end row is absent, since nothing else would stop it.
            ASSERT_LT (rows, 200);
        }
        EXPECT_EQ (depth, 0) << table[0].text;
    }
}

TEST (CommandTables, MenusFromTablesAsTheirRowsSay)
{
    juce::PopupMenu plain;
    buildPopupMenuFromCommandTable (plain, controlStripSaveCommandTable, nullptr);
    EXPECT_EQ (describeMenu (plain), "1119:Save to New Preset Number...- 1102:Save All Blocks to Library");

    // A table that starts with a sub-menu has only sub-menus at its top.
    juce::PopupMenu perform;
    buildPopupMenuFromCommandTable (perform, performCommandTable, nullptr);
    EXPECT_EQ (describeMenu (perform, false),
               "Add Performance Controls: Per-Preset[Top A Top B Top C Top D Top E -- Bottom A Bottom B Bottom C "
               "Bottom D Bottom E] Add Performance Controls: Global[Top A Top B Top C Top D Top E -- Bottom A "
               "Bottom B Bottom C Bottom D Bottom E]");

    // A filter drops its rows, and a sub-menu left without items with them.
    juce::PopupMenu filtered;
    // The filter returns true for the rows to keep. Dropping 1401 and 1402 leaves their sub-menu
    // without items, so it goes as well, while the separator before it stays as the closing "--".
    buildPopupMenuFromCommandTable (filtered, settingsCommandTable, nullptr, [] (int id) { return id != 1401 && id != 1402; });
    EXPECT_EQ (describeMenu (filtered), "1400:Preferences... 1404:Pause Communications -- 1405:Refresh After New Firmware --");

    // A null table gives a null menu and not an empty one, so a caller has to test the pointer.
    EXPECT_EQ (createPopupFromCommandTable (nullptr, nullptr), nullptr);
    EXPECT_EQ (describeMenu (*createPopupFromCommandTable (helpCommandTable, nullptr)),
               "2300:Check for Editor Updates... -- 2303:Check for Firmware Updates... -- 2302:View Release Notes... "
               "2301:About... -- View Log[2548:Block Library Log... 2549:Preset Translation Log...]");
}

TEST (CommandTables, FourChannelMenuOffersOnlyChannelsAToD)
{
    juce::PopupMenu menu;
    buildPopupMenuFromCommandTable (menu, fourChannelCommandTable, nullptr);
    const auto text = describeMenu (menu);
    EXPECT_TRUE (text.startsWith ("2408: 2409: 2410: 2411: --")) << text;
    EXPECT_TRUE (text.contains ("Copy Channel D to[2432:Channel A 2433:Channel B 2434:Channel C]")) << text;
    EXPECT_FALSE (text.contains ("Channel E")) << text;
    EXPECT_TRUE (text.contains ("All Scenes[1214:Bypass 1215:Engage -- 2490:Set to A 2491:Set to B 2492:Set to C 2493:Set to D]"));
}

TEST (CommandTables, LookupsAndIdCollection)
{
    juce::String name, description, category;
    EXPECT_TRUE (lookupCommandTexts (toolsCommandTable, 2552, name, description, category));
    EXPECT_EQ (name, "I/O Meters");
    EXPECT_EQ (description, "Show the analog and USB input and output level meters");
    EXPECT_EQ (category, "Tools");
    EXPECT_FALSE (lookupCommandTexts (toolsCommandTable, 1400, name, description, category));
    // Separator rows sit in the same array under a special id, which a lookup must not find as if
    // it were a command.
    EXPECT_FALSE (lookupCommandTexts (toolsCommandTable, commandTableSeparator, name, description, category));

    // The list already holds 1400, which is also in the table. It must stay there once and in its
    // place, with the other ids added behind it in table order and the marker rows left out.
    juce::Array<juce::CommandID> ids { 1400 };
    EXPECT_TRUE (collectTableIds (settingsCommandTable, &ids));
    EXPECT_EQ (ids, (juce::Array<juce::CommandID> { 1400, 1404, 1405, 1401, 1402 }));
    EXPECT_FALSE (collectTableIds (nullptr, &ids));
    EXPECT_FALSE (collectTableIds (settingsCommandTable, nullptr));
}

TEST (CommandTables, DefaultKeysMapPlatformCodesToJuceKeys)
{
    struct Case
    {
        int id;
        juce::KeyPress key;
    };
    const auto ctrl = juce::ModifierKeys::ctrlModifier, shift = juce::ModifierKeys::shiftModifier,
               alt = juce::ModifierKeys::altModifier;
    // The text character of these keys is 0. juce::KeyPress ignores the text character in a
    // comparison when either side has 0, so key code and modifiers decide.
    const Case cases[] = {
        { 1404, juce::KeyPress (juce::KeyPress::F8Key) },
        { 1108, juce::KeyPress (juce::KeyPress::F2Key) },
        { 2401, juce::KeyPress (juce::KeyPress::F2Key, ctrl, 0) },
        { 1105, juce::KeyPress (juce::KeyPress::F12Key, ctrl | shift, 0) },
        { 1100, juce::KeyPress (juce::KeyPress::deleteKey, ctrl | shift, 0) },
        { 1203, juce::KeyPress (juce::KeyPress::deleteKey) },
        { 1123, juce::KeyPress (juce::KeyPress::pageUpKey, ctrl, 0) },
        { 1218, juce::KeyPress (juce::KeyPress::pageDownKey) },
        { 1214, juce::KeyPress (' ', shift | alt, 0) },
        { 1000, juce::KeyPress ('S', ctrl | shift | alt, 0) },
        { 1116, juce::KeyPress ('8', ctrl, 0) },
        { 2413, juce::KeyPress ('F') },
        { 1300, juce::KeyPress (juce::KeyPress::F10Key) },
        { 2512, juce::KeyPress (juce::KeyPress::F1Key) },
    };
    for (const auto& c : cases)
    {
        // A fresh key for each case, so a failed lookup cannot leave the one before it to be
        // compared.
        juce::KeyPress key;
        ASSERT_TRUE (findCommandDefaultKeyPress (c.id, key)) << c.id;
        EXPECT_EQ (key, c.key) << c.id << " " << key.getTextDescription();
    }

    juce::KeyPress none;
    EXPECT_FALSE (findCommandDefaultKeyPress (1405, none));
    EXPECT_FALSE (findDefaultKeyPress (primaryCommandKeys, 2408, none)) << "channel keys are in the second table";
    // A code without a counterpart in JUCE comes back as 0 and not as some neighbouring key.
    EXPECT_EQ (toJuceKeyCode (0x10000 + 0x30), 0);
}
} // namespace
