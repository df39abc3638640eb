/*
 * Builds the insert and library menus against a fake device and a real command target, then
 * compares their texts, item ids and enabled marks with what the grid, the selection and the
 * library call for. The tests share MenuHarness, which wires device, command manager, context and
 * target together. A test puts its state in place first, by publishing blocks, changing the
 * context or filling a library, and builds the menu afterwards. The last test runs the other way,
 * following a tile's calls into the target and on to the recorded handlers or the device manager.
 */
#include "app/commands/BlockMenus.h"
#include "app/commands/CommandFixtures.h"
#include "app/commands/MenuTestText.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "skin/TQ5ImageDepot.h"

#include <gtest/gtest.h>

namespace
{
using namespace commandtests;

// Members are destroyed in reverse order of declaration, so target goes first, while the device,
// command manager and context whose addresses it was given still exist. Keep it declared last.
struct MenuHarness
{
    // FakeContext starts with row -1, which counts as no selected cell. Setting row and column to
    // 0 selects one, so the insert items can be enabled; a test that wants them disabled puts the
    // row back to -1.
    MenuHarness()
    {
        TrevCommandTarget::Services services;
        services.deviceManager = &device.manager;
        services.commandManager = &commands;
        target = std::make_unique<TrevCommandTarget> (services);
        target->setContent (&context);
        commands.registerAllCommandsForTarget (target.get());
        commands.setFirstCommandTarget (target.get());
        context.row = 0;
        context.column = 0;
    }

    // The menus use the harness's own device, so they reflect what the test has published. The
    // lambda holds selectedType by value because it is called after this method has returned, when
    // the parameter is gone.
    BlockMenus menus (BlockLibraryManager* library = nullptr, int selectedType = 0)
    {
        BlockMenus::Sources sources;
        sources.deviceManager = &device.manager;
        sources.blockLibrary = library;
        sources.commandManager = &commands;
        sources.selectedBlockType = [selectedType] { return selectedType; };
        return BlockMenus (sources);
    }

    PolledDevice device;
    juce::ApplicationCommandManager commands;
    FakeContext context;
    std::unique_ptr<TrevCommandTarget> target;
};

/** The texts of the menu's top level. */
juce::StringArray topLevelTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    // The iterator does not descend into submenus unless asked to, so a submenu adds just its
    // title: "Compressor" is collected, "Compressor 1" is not.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator)
            texts.add (it.getItem().text);
    return texts;
}

TEST (BlockMenus, InsertMenuGroupsTheOfferedBlocksInNaturalOrder)
{
    MenuHarness h;
    h.device.publish ({ { 0, 46 } });   // Compressor 1 placed
    auto menus = h.menus();
    const auto menu = menus.buildInsertBlockMenu();

    auto texts = topLevelTexts (menu);
    ASSERT_GE (texts.size(), 10);
    EXPECT_EQ (texts[0], "Shunt");
    EXPECT_EQ (texts[1], "Input");
    EXPECT_EQ (texts[2], "Output");
    // The three fixed entries at the head are not part of the sorted range. Left in, "Shunt" ahead
    // of "Input" would fail the order check.
    texts.removeRange (0, 3);
    auto sorted = texts;
    sorted.sortNatural();
    EXPECT_EQ (texts, sorted);

    // A type with several instances is one submenu; the placed one is disabled.
    auto* compressor = findSubMenu (menu, "Compressor");
    ASSERT_NE (compressor, nullptr) << describeMenu (menu);
    // In describeMenu's text an item is its id, a colon and its name, with a minus added when it
    // is disabled. Block 46 is on the grid, so the first entry has to end in a minus.
    EXPECT_TRUE (describeMenu (*compressor).startsWith (juce::String (BlockMenus::insertItemId (46)) + ":Compressor 1- "))
        << describeMenu (*compressor);
    EXPECT_TRUE (texts.contains ("Amp")) << "one instance: a plain item";
    EXPECT_FALSE (texts.contains ("Compressor 1"));

    // Item ids carry the block in their upper 16 bits.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Amp")
        {
            // 58 << 16 is 3801088, and the command id 2000 in the lower half makes 3803088.
            // Shifting right by 16 gives back block 58. The loop would pass silently with no Amp
            // item, which the contains check above rules out.
            EXPECT_EQ (it.getItem().itemID, (58 << 16) | 2000);
        }
}

TEST (BlockMenus, ShuntIsDisabledOnceAllSixtyFourArePlaced)
{
    MenuHarness h;
    std::vector<int> placed;
    // Ids 1024 to 1086 are 63 shunts, one short of the full 64.
    for (int id = 1024; id < 1087; ++id)
        placed.push_back (id);

    // The inner lambda refers to the test's own vector, so an id added later shows up in the next
    // menu built. This test publishes nothing; the placed ids come from this callback instead of
    // the device status.
    auto sources = [&] {
        BlockMenus::Sources s;
        s.deviceManager = &h.device.manager;
        s.commandManager = &h.commands;
        s.placedIds = [&placed] { return placed; };
        return s;
    };
    EXPECT_TRUE (describeMenu (BlockMenus (sources()).buildInsertBlockMenu()).startsWith (juce::String (BlockMenus::insertItemId (1024)) + ":Shunt --"))
        << "one shunt id is still free";

    placed.push_back (1087);
    // The item keeps the id of the first shunt, 1024, whether or not one is free. Just the minus
    // after the name changes.
    EXPECT_TRUE (describeMenu (BlockMenus (sources()).buildInsertBlockMenu()).startsWith (juce::String (BlockMenus::insertItemId (1024)) + ":Shunt- --"));
}

TEST (BlockMenus, WithInsertDisabledEveryItemIsDisabledButTheMenuComplete)
{
    MenuHarness h;
    h.context.row = -1;   // no cell: 2000 is disabled
    const auto text = describeMenu (h.menus().buildInsertBlockMenu());
    // Nothing is placed here, so the minus cannot come from used-up shunts. It comes from the
    // missing cell.
    EXPECT_TRUE (text.startsWith (juce::String (BlockMenus::insertItemId (1024)) + ":Shunt- --")) << text;
    EXPECT_TRUE (text.contains (juce::String ((58 << 16) | 2000) + ":Amp-"));
    // A space straight after the name would mean an enabled item, so this catches a second,
    // enabled Amp entry that the check above would miss.
    EXPECT_FALSE (text.contains (juce::String ((58 << 16) | 2000) + ":Amp "));
}
} // namespace

namespace
{
// Returns the number the library assigned, which libraryItemId turns into a menu item id. The
// block's ownership passes to the library.
int addBlock (BlockLibraryManager& library, int type, const juce::String& name, bool channelOnly = false)
{
    auto block = std::make_unique<BlockData> (type);
    block->setName (name);
    if (channelOnly)
        block->setChannelOnly (true, 1);
    return library.addItemUnchecked (std::move (block), false, false);
}

TEST (BlockMenus, LibraryMenuRecallsSavedBlocksByTypeInNaturalOrder)
{
    MenuHarness h;
    TQ5BlockLibraryManager library;

    // Nothing saved: the fixed commands (no block selected to save) and an
    // empty "Recall" that is still enabled.
    EXPECT_EQ (describeMenu (*h.menus (&library).buildLibraryMenu(), false),
               "Save...- Save As...- -- Rename- Delete- -- Refresh Library -- Recall[]");
    EXPECT_EQ (h.menus().buildLibraryMenu(), nullptr) << "no library, no menu";

    // Amp (10) and Compressor (7) groups; Control (2), a shunt-type (6) and
    // Performance (58) items never appear.
    const int crunch = addBlock (library, 10, "Crunch 10");
    // Added after "Crunch 10" but expected ahead of it: natural order compares 9 and 10 as
    // numbers, while plain text order would put "10" first.
    const int clean = addBlock (library, 10, "Crunch 9", true);
    const int squash = addBlock (library, 7, "Squash");
    addBlock (library, 2, "Pedal map");
    addBlock (library, 6, "Shunt");
    addBlock (library, 58, "Perf");

    // The Amp is placed and the selected block is a Compressor: the Amp group
    // has no free instance, the Compressor group fits the selection.
    h.device.publish ({ { 0, 58 }, { 1, 46 }, { 2, 47 } });
    // Published numbers are block ids, while addBlock and the selection take effect types, and the
    // two ranges overlap: 58 is the Amp's block id here but the Performance type in the library.
    const auto menu = h.menus (&library, 7).buildLibraryMenu();
    const auto* recall = findSubMenu (*menu, "Recall");
    ASSERT_NE (recall, nullptr);
    // Groups follow their names, not their type numbers, so Amplifier (10) precedes Compressor
    // (7). Both Crunch entries carry a minus, while Squash stays enabled although blocks 46 and 47
    // are placed, because the selected type is 7.
    EXPECT_EQ (describeMenu (*recall),
               "Amplifier[" + juce::String (BlockMenus::libraryItemId (clean)) + ":Crunch 9- "
                   + juce::String (BlockMenus::libraryItemId (crunch)) + ":Crunch 10-] Compressor["
                   + juce::String (BlockMenus::libraryItemId (squash)) + ":Squash]");

    // Item icons: the channel-only one has the channel icon.
    TQ5ImageDepot depot;
    auto square = std::make_unique<juce::DrawableRectangle>();
    square->setRectangle (juce::Rectangle<float> (0, 0, 10, 10));
    square->setFill (juce::Colours::red);
    depot.setDrawable ("menuChannel", std::move (square));
    // The icons need just the depot, so the other sources keep their defaults.
    BlockMenus::Sources sources;
    sources.imageDepot = &depot;
    BlockMenus withIcons (sources);
    // The argument picks the icon: 0 for a whole block, 1 for a channel. The depot holds just
    // "menuChannel", so the first comes back invalid.
    const auto blockIcon = withIcons.getLibraryMenuIcon (0), channelIcon = withIcons.getLibraryMenuIcon (1);
    EXPECT_FALSE (blockIcon.isValid()) << "no drawable, no icon";
    ASSERT_TRUE (channelIcon.isValid());
    // The 10 by 10 square has to be scaled up to the 32 pixel icon. A red pixel at the centre,
    // (16, 16), shows that it was drawn there and not left at its own size in a corner.
    EXPECT_EQ (channelIcon.getWidth(), 32);
    EXPECT_EQ (channelIcon.getPixelAt (16, 16).getARGB(), juce::Colours::red.getARGB());
}
} // namespace

#include "app/commands/TargetTileCommands.h"

namespace
{
TEST (TargetTileCommands, TileDropsAreTheDynamicCommandsOfTheTarget)
{
    MenuHarness h;
    RecordingHandlers handlers;
    h.target->setHandlers (&handlers);
    h.device.publish ({});
    auto menus = h.menus();
    TargetTileCommands tiles (*h.target, menus);

    tiles.invokeLibraryInsert (7);
    // 1030 is one of the shunt ids. This call leaves no entry in handlers.calls, since inserting a
    // block goes to the device manager's operation, while the library insert goes through a
    // handler.
    tiles.invokeInsertBlock (1030);
    EXPECT_EQ (handlers.calls, juce::StringArray ("insertLibraryItem 7"));
    EXPECT_TRUE (h.device.manager.opInsertBlock.isActive()) << "Insert queues the block at the selected cell";
    EXPECT_EQ (tiles.getCommandManager(), &h.commands);

    juce::PopupMenu cell;
    tiles.buildInsertBlockMenu (cell);
    EXPECT_NE (findSubMenu (cell, "Insert"), nullptr);
    juce::PopupMenu library;
    EXPECT_FALSE (tiles.buildLibraryMenu (library)) << "no block library";
}
} // namespace
