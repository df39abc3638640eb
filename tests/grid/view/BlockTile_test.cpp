/*
 * Exercises one grid tile at a time, without a grid around it: how it paints, what its title,
 * badge and menu say, and what each kind of drop leads to. Edits that move or swap blocks are read
 * back from the fake device's call list, while selections, inserts and library loads are read from
 * the recorder, which serves the tile both as listener and as service. Painting is judged by
 * counting pixels near a known colour in a snapshot, so the expected counts depend on the embedded
 * skin's 66 by 49 cell. The order of the recorder's entries is part of what is tested, since a
 * selection has to come before the insert that relies on it.
 */
#include "view/GridViewFixture.h"

using namespace gridview;

namespace
{
// Reference colours for the pixel counts. They are written out here and not read from the skin, so
// a change to the skin's artwork or text colour needs a matching change here.
const juce::Colour ampFill (0xff683325), bypassedFill (0xff191919), accent (0xffffbc00), text (0xffe8e8ea),
    aqua (0xff00ffff);

// A tile with styles, drag descriptions, listener and badge already set. The device and recorder
// are declared ahead of the tile because its constructor receives their addresses; moving them
// below it would also have them destroyed while the tile still points at them.
struct Tile
{
    explicit Tile (int row = 1, int column = 3)
        : tile (row, column, skin.grid.cellBounds (row, column).withZeroOrigin(), &skin.depot,
                BlockTileServices { &device, &recorder, &recorder })
    {
        // The tile drags as a grid block but accepts both grid and quick blocks, so a test that
        // needs a quick-block source has to change that tile's drag description itself.
        tile.setStyles (skin.grid.emptyTile, skin.grid.block);
        tile.setDragDescription (QvBlockComponent::gridBlockDrag);
        tile.addAcceptedDragDescription (QvBlockComponent::gridBlockDrag);
        tile.addAcceptedDragDescription (QvBlockComponent::quickBlockDrag);
        tile.setListener (&recorder);
        tile.createGlobalBlockLabel (GlobalBlockLabelSettings::forTile (tile.getWidth(), tile.getHeight(),
                                                                        skin.grid.block.font));
    }

    EmbeddedGridSkin& skin = embeddedSkin();
    FakeDevice device;
    Recorder recorder;
    QvBlockComponent tile;
};

// The wide tolerance of 40 also counts pixels at the soft edges of letters, which are not quite
// the text colour.
int lightPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    return countNear (image, area, text, 40);
}
} // namespace

TEST (BlockTile, TheEmbeddedSkinGivesTheGridItsGeometryAndLooks)
{
    auto& skin = embeddedSkin();
    ASSERT_TRUE (skin.loaded);
    // A 66 by 49 cell repeated every 106 by 90 pixels leaves gaps of 40 across and 41 down; the
    // cables run in the 40 pixel gap, and their tests rely on these numbers.
    EXPECT_EQ (skin.grid.blockSpacingX, 106);
    EXPECT_EQ (skin.grid.blockSpacingY, 90);
    EXPECT_EQ (skin.grid.firstCell, juce::Rectangle<int> (20, 20, 66, 49));
    EXPECT_EQ (skin.grid.field.bounds, juce::Rectangle<float> (8, 1, 1264, 366));
    EXPECT_FLOAT_EQ (skin.grid.cableThickness, 2.0f);
    EXPECT_EQ (skin.grid.cableColour, juce::Colour (0xffc6c6c6));
    EXPECT_EQ (skin.grid.cableColourSelected, accent);
    EXPECT_EQ (skin.grid.cableTooltip, "Double click to disconnect.");

    for (const auto* jack : { &skin.grid.jackInput, &skin.grid.jackOutput })
    {
        EXPECT_EQ (jack->jackWidth, 16);
        EXPECT_EQ (jack->jackHeight, 15);
        EXPECT_NE (jack->image, nullptr);
        EXPECT_NE (jack->makeCableImage, nullptr);
        EXPECT_NE (jack->breakCableImage, nullptr);
        EXPECT_TRUE (jack->normalTooltip.isNotEmpty());
        // Every state of a cable gesture has a colour of its own.
        const juce::Colour colours[] = { jack->normalColour, jack->toggledColour, jack->makeColour,
                                         jack->breakColour, jack->overColour, jack->overToggledColour };
        // The inner loop starts at i + 1, so a colour is never compared with itself and each pair
        // is tried once: six colours give 15 pairs per jack.
        for (size_t i = 0; i < std::size (colours); ++i)
        {
            EXPECT_TRUE (colours[i].isOpaque());
            for (size_t j = i + 1; j < std::size (colours); ++j)
                EXPECT_NE (colours[i], colours[j]);
        }
    }

    EXPECT_EQ (skin.grid.columnSelector.bounds, juce::Rectangle<int> (10, 360, 1264, 16));
    EXPECT_EQ (skin.grid.columnSelector.tooltip, "Drag this handle to move entire column");
    EXPECT_NE (skin.grid.columnSelector.handleImage, nullptr);
    EXPECT_EQ (skin.grid.rowSelector.bounds, juce::Rectangle<int> (0, 1, 16, 358));
    EXPECT_EQ (skin.grid.rowSelector.tooltip, "Drag this handle to move entire row");
    EXPECT_NE (skin.grid.rowSelector.handleImage, nullptr);
    EXPECT_TRUE (skin.grid.block.fontGiven);
    EXPECT_EQ (skin.grid.block.borderWidthDown, 2);
}

TEST (BlockTile, PaintsTheBlockEngagedBypassedAndSelected)
{
    Tile t;
    // Six pixels come off each side to keep the border out of the counts. From 66 by 49 this
    // leaves 54 by 37, or 1998 pixels, so "more than half" below means over 999.
    const auto inner = t.tile.getLocalBounds().reduced (6);

    t.tile.setBlockState (blockState (58));
    const auto engaged = snapshot (t.tile);
    EXPECT_GT (countNear (engaged, inner, ampFill, 8), inner.getWidth() * inner.getHeight() / 2);
    EXPECT_EQ (countNear (engaged, inner, bypassedFill, 8), 0);

    t.tile.setBlockState (blockState (58, true));
    const auto bypassed = snapshot (t.tile);
    EXPECT_EQ (countNear (bypassed, inner, ampFill, 8), 0);
    EXPECT_GT (countNear (bypassed, inner, bypassedFill, 8), inner.getWidth() * inner.getHeight() / 2);

    // Selected: the accent border down both sides, which no unselected tile has.
    EXPECT_EQ (countNear (bypassed, { 0, 10, 2, 30 }, accent, 30), 0);
    // The bypassed block stays in place while the toggle changes, so the accent strip can only
    // come from the selection. No notification is sent, as the look alone is of interest.
    t.tile.setToggleState (true, juce::dontSendNotification);
    const auto selected = snapshot (t.tile);
    // The strip is 2 wide and 30 high, so 60 means every pixel has the accent colour. Its width
    // equals the skin's borderWidthDown of 2; a thinner border would fail here.
    EXPECT_EQ (countNear (selected, { 0, 10, 2, 30 }, accent, 30), 60);
    EXPECT_EQ (countNear (selected, { t.tile.getWidth() - 2, 10, 2, 30 }, accent, 30), 60);

    // An empty cell: its own fill and thin border, no picture.
    t.tile.clearTile();
    // The tile is still toggled from the step above; it is switched off so that the snapshot shows
    // an unselected empty cell.
    t.tile.setToggleState (false, juce::dontSendNotification);
    const auto empty = snapshot (t.tile);
    // With 1998 inner pixels the limit is 1798, leaving at most a tenth for anything other than
    // the plain fill.
    EXPECT_GT (countNear (empty, inner, t.skin.grid.emptyTile.fillColour, 4), inner.getWidth() * inner.getHeight() * 9 / 10);
}

TEST (BlockTile, BlockInformationReplacesThePictureButNotForShunts)
{
    Tile t;
    // Rows 36 to 46 of the 49 pixel high tile, where the second line of text appears. Light pixels
    // in this strip tell text from pictures.
    const auto bottom = juce::Rectangle<int> (0, 36, t.tile.getWidth(), 11);

    // The fourth argument, 1, becomes the letter B and the sixth, 3, becomes G3, which together
    // make the second line "B (G3)" once mode 2 is on.
    t.tile.setBlockState (blockState (58, false, 1, 1, 2, 3, "Amp", "Amp"));
    const auto pictures = snapshot (t.tile);
    EXPECT_EQ (lightPixels (pictures, bottom), 0); // the symbol sits above the name room

    t.tile.setBlockInfoMode (2);
    const auto information = snapshot (t.tile);
    EXPECT_GT (lightPixels (information, bottom), 10); // second line "B (G3)"

    // Without the unit's text the tile keeps its pictures.
    t.tile.setBlockState (blockState (58, false, 1, 1, 2, 3, "", "Amp"));
    EXPECT_EQ (lightPixels (snapshot (t.tile), bottom), 0);

    // A shunt shows its overlay, never text.
    t.tile.setBlockInfoMode (0);
    // The mode goes back to 0 before the shunt is set, so the first snapshot is a true
    // picture-mode baseline for the pixel by pixel comparison with mode 2.
    t.tile.setBlockState (blockState (1024, false, 0, 0, 1, 0, "Shunt", "Shunt"));
    const auto shuntPictures = snapshot (t.tile);
    t.tile.setBlockInfoMode (2);
    const auto shuntInformation = snapshot (t.tile);
    for (int y = 0; y < t.tile.getHeight(); ++y)
        for (int x = 0; x < t.tile.getWidth(); ++x)
            ASSERT_EQ (shuntPictures.getPixelAt (x, y), shuntInformation.getPixelAt (x, y)) << x << "," << y;
}

TEST (BlockTile, TheBadgeShowsOnlyInMode0WithAGlobalBlock)
{
    // Both 0 and -1 stand for "no global block". The last two rows show that a real link, 3, is
    // still not enough outside mode 0.
    const struct
    {
        int mode, globalBlock;
        bool shown;
    } cases[] = { { 0, 0, false }, { 0, -1, false }, { 0, 3, true }, { 1, 3, false }, { 2, 3, false } };

    for (const auto& c : cases)
    {
        Tile t;
        t.tile.setBlockState (blockState (58, false, 0, 0, 1, c.globalBlock));
        t.tile.setBlockInfoMode (c.mode);
        SCOPED_TRACE (juce::String ("mode ") + juce::String (c.mode) + " global " + juce::String (c.globalBlock));
        // The label exists in every case because the fixture creates it; hiding it is a matter of
        // visibility, so a null label would be a setup failure and stops the test before the
        // pointer is used.
        ASSERT_NE (t.tile.getGlobalBlockLabel(), nullptr);
        EXPECT_EQ (t.tile.getGlobalBlockLabel()->isVisible(), c.shown);
        EXPECT_EQ (t.tile.getTooltip(), c.shown ? "Linked to Global Block" : "");
        const auto badgeArea = t.tile.getGlobalBlockLabel()->getBounds();
        // The pixel count is compared with the expected flag, so the check works both ways: over
        // 20 aqua pixels when the badge shows, at most 20 when it does not.
        EXPECT_EQ (countNear (snapshot (t.tile), badgeArea, aqua, 10) > 20, c.shown);
        if (c.shown)
        {
            EXPECT_EQ (t.tile.getGlobalBlockLabel()->getText(), "3");
        }
    }
}

TEST (BlockTile, AccessibleTitlesNameTheCellAndTheBlock)
{
    // The title repeats the row and column passed to the constructor unchanged, and these count
    // from 0 in the grid.
    Tile t (1, 3);
    EXPECT_EQ (t.tile.getTitle(), "Grid row 1 column 3: Empty");

    // The last argument, 1, gives the B of "AmpB"; the bypass flag chooses between "Active" and
    // "Bypassed". A shunt's title has neither a letter nor a state.
    t.tile.setBlockState (blockState (58, false, 0, 1));
    EXPECT_EQ (t.tile.getTitle(), "Grid row 1 column 3: AmpB, Active");
    t.tile.setBlockState (blockState (58, true, 0, 1));
    EXPECT_EQ (t.tile.getTitle(), "Grid row 1 column 3: AmpB, Bypassed");
    t.tile.setBlockState (blockState (1024));
    EXPECT_EQ (t.tile.getTitle(), "Grid row 1 column 3: Shunt");
    t.tile.clearTile();
    EXPECT_EQ (t.tile.getTitle(), "Grid row 1 column 3: Empty");
}

TEST (BlockTile, ADropOfAGridTileQueuesASwapOrAMoveOfTheRightKind)
{
    // Cells are numbered down the columns, four rows to each: row 1, column 5 is 5 * 4 + 1 = 21,
    // and row 3, column 11 is 47. A swap lists block, source cell, target cell and a flag. A move
    // lists source cell, direction (0 left, 1 right, 2 up, 3 down) and distance, and is used when
    // the drop cell is empty and shares a row or column with the source. In this table the drop
    // cell is reselected in every case except a swap whose flag is 0.
    const struct
    {
        const char* what;
        int fromRow, fromColumn, toRow, toColumn;
        BlockId target;
        bool ctrl;
        const char* queued;
        const char* selection; // "" when the drop cell is not reselected
        bool entered = true;   // the grid heard of the drag entering the target
    } cases[] = {
        { "occupied target", 1, 5, 2, 7, 70, false, "swap 58 21 30 0", "" },
        { "occupied target, Ctrl", 1, 5, 2, 7, 70, true, "swap 58 21 30 1", "select cell 2,7 later" },
        { "same row, 3 to the left", 1, 5, 1, 2, 0, false, "move 21 0 3", "select cell 1,2 later" },
        { "same row, 4 to the right", 1, 2, 1, 6, 0, false, "move 9 1 4", "select cell 1,6 later" },
        { "same column, 1 down", 1, 5, 2, 5, 0, false, "move 21 3 1", "select cell 2,5 later" },
        { "same column, 3 up", 3, 5, 0, 5, 0, false, "move 23 2 3", "select cell 0,5 later" },
        { "elsewhere, empty", 0, 0, 3, 11, 0, false, "swap 58 0 47 1", "select cell 3,11 later" },
        { "occupied target the grid did not see entered", 1, 5, 1, 7, 70, false, "swap 58 21 29 1",
          "select cell 1,7 later", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Tile target (c.toRow, c.toColumn);
        // The source is a separate tile with its own recorder and device. Whatever the drop causes
        // must show up at the target, whose logs are the ones checked.
        Tile source (c.fromRow, c.fromColumn);
        source.tile.setBlockState (blockState (58));
        if (c.target != 0)
            target.tile.setBlockState (blockState (c.target));

        const juce::DragAndDropTarget::SourceDetails details (QvBlockComponent::gridBlockDrag, &source.tile, {});
        ASSERT_TRUE (target.tile.isInterestedInDragSource (details));
        // Leaving out the enter step means the listener never learns of a hovered block. The last
        // case then gets flag 1 and a reselection although its target is occupied and Ctrl is not
        // held.
        if (c.entered)
        {
            target.tile.itemDragEnter (details); // the grid now knows the hovered block
            EXPECT_TRUE (target.tile.isDragOver());
        }

        // Ctrl is put in place after the enter step and stays for the drop, because the choice is
        // tested at the moment the tile is released.
        const HeldModifiers mods (c.ctrl ? juce::ModifierKeys::ctrlModifier : 0);
        // Entering may have logged something as well; clearing here leaves the drop's own entry.
        // The device's calls are not cleared, so the next check also proves that entering queued
        // nothing.
        target.recorder.log.clear();
        target.tile.itemDropped (details);

        EXPECT_EQ (target.device.calls, std::vector<juce::String> { c.queued });
        EXPECT_EQ (target.recorder.log,
                   juce::String (c.selection).isEmpty() ? std::vector<juce::String>() : std::vector<juce::String> { c.selection });
        EXPECT_FALSE (target.tile.isDragOver());
    }
}

TEST (BlockTile, QuickBlockSelfAndForeignDrops)
{
    // The quick tile starts with the fixture's grid-block description and no block, so both are
    // changed before it can act as a Quick Build source.
    Tile target (2, 4), quick (0, 0);
    quick.tile.setBlockId (66);
    quick.tile.setDragDescription (QvBlockComponent::quickBlockDrag);

    // A Quick Build tile: select the drop cell at once, then command 2000 with the block.
    target.tile.itemDropped ({ QvBlockComponent::quickBlockDrag, &quick.tile, {} });
    EXPECT_EQ (target.recorder.log, (std::vector<juce::String> { "select cell 2,4 now", "insert block 66" }));
    EXPECT_TRUE (target.device.calls.empty());

    // Its own drag, and drags of things that are not tiles, are not taken.
    target.recorder.log.clear();
    // The target is given a block so that its own drag is a plausible one and is turned down for
    // being its own, not for being empty.
    target.tile.setBlockId (58);
    const juce::DragAndDropTarget::SourceDetails self (QvBlockComponent::gridBlockDrag, &target.tile, {});
    EXPECT_FALSE (target.tile.isInterestedInDragSource (self));
    target.tile.itemDropped (self);
    // The source component here is a real tile with a block, so the refusal has to come from the
    // description. "grid block" shows that a text merely resembling an accepted one does not pass.
    EXPECT_FALSE (target.tile.isInterestedInDragSource ({ "EFFECT_TO_PERFORM", &quick.tile, {} }));
    EXPECT_FALSE (target.tile.isInterestedInDragSource ({ "grid block", &quick.tile, {} }));
    // itemDropped() is called although interest was denied: the drop must check for itself and not
    // rely on having been asked first.
    target.tile.itemDropped ({ "EFFECT_TO_PERFORM", &quick.tile, {} });
    EXPECT_TRUE (target.device.calls.empty());
    EXPECT_TRUE (target.recorder.log.empty());
}

TEST (BlockTile, ADragCannotStartFromAnEmptyCell)
{
    // No block is set, which is the one condition under test: the left button is held and the
    // fixture has given the tile a drag description.
    Tile t;
    t.tile.mouseDrag (mouseAt (t.tile, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (t.tile.isDragging());
}

TEST (BlockTile, TheDragCursorFollowsTheHoveredBlockAndCtrl)
{
    Tile t;
    t.tile.setBlockId (58);
    auto& probe = t.tile;

    probe.updateMouseCursor();
    EXPECT_EQ (t.tile.getCursorState(), 1); // over an empty cell: Move

    // The tile asks its listener which block the drag is over, and the recorder answers with this
    // value; the tile's own block, 58, plays no part in the choice between Move and Swap.
    t.recorder.grabbed = 70;
    probe.updateMouseCursor();
    EXPECT_EQ (t.tile.getCursorState(), 3); // over a block: Swap

    const HeldModifiers ctrl (juce::ModifierKeys::ctrlModifier);
    probe.updateMouseCursor();
    EXPECT_EQ (t.tile.getCursorState(), 1); // Ctrl moves instead

    // Block 70 is still hovered and Ctrl is still held, so state 0 shows that the release resets
    // the cursor without looking at either.
    t.tile.mouseUp (mouseAt (t.tile, { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (t.tile.getCursorState(), 0);
}

TEST (BlockTile, FileDropsTakeOneBlockFile)
{
    {
        Tile t;
        const juce::StringArray two { "/tmp/a.blk", "/tmp/b.blk" };
        EXPECT_FALSE (t.tile.isInterestedInFileDrag (two));
        // The drop is tried even though the tile showed no interest, and it must neither load the
        // first file nor select the cell.
        t.tile.filesDropped (two, 5, 5);
        EXPECT_TRUE (t.recorder.loadedPaths.empty());
        EXPECT_TRUE (t.recorder.log.empty());

        t.tile.setFileDropEnabled (false);
        EXPECT_FALSE (t.tile.isInterestedInFileDrag ({ "/tmp/a.blk" }));
    }
    {
        Tile t (2, 6);
        ASSERT_TRUE (t.tile.isInterestedInFileDrag ({ "/tmp/crunch.blk" }));
        t.tile.fileDragEnter ({ "/tmp/crunch.blk" }, 5, 5);
        EXPECT_TRUE (t.tile.isDragOver());
        t.tile.filesDropped ({ "/tmp/crunch.blk" }, 5, 5);
        EXPECT_EQ (t.recorder.loadedPaths, std::vector<juce::String> { "/tmp/crunch.blk" });
        // The recorder plays the library and hands out item 7. The cell is selected "now", ahead
        // of the insert, because the insert goes to whatever is selected.
        EXPECT_EQ (t.recorder.log, (std::vector<juce::String> { "select cell 2,6 now", "library insert 7" }));
        EXPECT_FALSE (t.tile.isDragOver());
    }
    {
        // A block of type 2 goes into that type's block, wherever it sits.
        Tile t (2, 6);
        t.recorder.itemEffectType = 2;
        t.tile.filesDropped ({ "/tmp/global.blk" }, 5, 5);
        // Makes sure such a block exists, so that the expected text below cannot be built from a
        // negative id.
        ASSERT_GE (firstBlockOfType (2), 0);
        EXPECT_EQ (t.recorder.log, (std::vector<juce::String> { "select block " + juce::String (firstBlockOfType (2)) + " now",
                                                                "library insert 7" }));
    }
    {
        // The alert service is never passed to the tile; having it alive is enough to catch the
        // message, so it has to be created before the drop.
        platform::ScriptedAlertService alerts;
        Tile t;
        t.recorder.loadFails = true;
        t.tile.filesDropped ({ "/tmp/broken.blk" }, 5, 5);
        ASSERT_EQ (alerts.shown().size(), 1u);
        EXPECT_EQ (alerts.shown()[0].title, "Block Libary Insert");
        EXPECT_EQ (alerts.shown()[0].message, "The file is not a block file.");
        EXPECT_EQ (alerts.shown()[0].icon, platform::AlertService::Icon::warning);
        EXPECT_TRUE (t.recorder.log.empty());
    }
}

namespace
{
/** The menu as text: one line per row, sub-menu rows indented under their title. */
void listMenu (const juce::PopupMenu& menu, const juce::String& indent, juce::StringArray& out)
{
    // The iterator starts in front of the first item, so next() has to succeed before getItem()
    // may be called; an empty menu adds no lines.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        // Ordinary items print just the low 16 bits of their id, since the upper half can carry an
        // argument. For example 2000 | (58 << 16) is 3803088 and prints as 2000.
        const auto& item = it.getItem();
        if (item.isSeparator)
            out.add (indent + "--");
        else if (item.subMenu != nullptr)
        {
            out.add (indent + item.text + ":");
            listMenu (*item.subMenu, indent + "  ", out);
        }
        else
            out.add (indent + juce::String (item.itemID & 0xFFFF) + " " + item.text);
    }
}

// Lines are joined with a break between them and none after the last, so expected texts must not
// end in one.
juce::String menuText (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    listMenu (menu, {}, lines);
    return lines.joinIntoString ("\n");
}

// The part of the menu that is the same for every tile state. It ends with a separator and a line
// break, so a case's tail can be appended directly.
const char* const blockMenu = "Edit:\n  1200 Cut Block\n  1201 Copy Block\n  1202 Paste Block\n  --\n  1203 Delete Block\n"
                              "  1208 Reset Current Channel\n  --\n  1205 Disconnect All\n"
                              "Move:\n  1210 Move Entire Row Up\n  1211 Move Entire Row Down\n  --\n"
                              "  1212 Move Entire Column Left\n  1213 Move Entire Column Right\n--\n1206 Bypass/Engage\n"
                              "Channel:\n  2408 Channel A\n  2409 Channel B\n  2410 Channel C\n  2411 Channel D\n"
                              "  2412 Channel E\n  2413 Channel F\n  --\n  1207 Next Channel\n--\n";
} // namespace

TEST (BlockTile, TheContextMenuPerTileState)
{
    // Only the tail varies: the library sub-menu appears when the recorder offers one, while
    // neither an empty cell, a bypassed block nor a shunt changes the rest.
    const struct
    {
        const char* what;
        BlockId block;
        bool bypassed, libraryMenu;
        const char* tail;
    } cases[] = {
        { "empty cell", 0, false, false, "Insert Block:\n  2000 Amp" },
        { "engaged block with library items", 58, false, true,
          "Library:\n  2002 Crunch Rhythm\n--\nInsert Block:\n  2000 Amp" },
        { "bypassed block without items", 58, true, false, "Insert Block:\n  2000 Amp" },
        { "shunt", 1024, false, false, "Insert Block:\n  2000 Amp" },
    };

    // The table's closing separator and the one before each borrowed sub-menu
    // show as one line.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Tile t;
        if (c.block != 0)
            t.tile.setBlockState (blockState (c.block, c.bypassed));
        t.recorder.hasLibraryMenu = c.libraryMenu;
        EXPECT_EQ (menuText (t.tile.buildContextMenu()), juce::String (blockMenu) + c.tail);
    }

    // Results with an argument go to the command target; other items are its commands.
    Tile t;
    // The low half is the command and the high half its argument: 58 is a block to insert, 3 a
    // library item. The results 1203 and 0 have no argument and leave no entry in the recorder; 0
    // is what JUCE returns for a menu closed without a choice.
    t.tile.handleContextMenuResult (2000 | (58 << 16));
    t.tile.handleContextMenuResult (2002 | (3 << 16));
    t.tile.handleContextMenuResult (1203);
    t.tile.handleContextMenuResult (0);
    EXPECT_EQ (t.recorder.log, (std::vector<juce::String> { "insert block 58", "library insert 3" }));
}

TEST (BlockTile, Mode1AddsTheInstanceNumberToEffectBlocksOnly)
{
    const struct
    {
        const char* what;
        int blockId;
        bool numbered;
    } cases[] = { { "effect block", 71, true }, { "input", 37, false }, { "output", 42, false }, { "shunt", 1024, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Tile t;
        t.tile.setBlockState (blockState (c.blockId, false, 1));
        // Taken from the same tile before the mode changes, so any differing pixel comes from mode
        // 1 and not from the block or its state.
        const auto plain = snapshot (t.tile);
        t.tile.setBlockInfoMode (1);
        const auto numbered = snapshot (t.tile);

        int changed = 0;
        for (int y = 0; y < plain.getHeight(); ++y)
            for (int x = 0; x < plain.getWidth(); ++x)
                changed += plain.getPixelAt (x, y) != numbered.getPixelAt (x, y) ? 1 : 0;
        // Holds in both directions: an effect block must change by more than 10 pixels, and an
        // input, output or shunt by no more than that.
        EXPECT_EQ (changed > 10, c.numbered);
    }
}
