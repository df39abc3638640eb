// The routing grid's own widgets on the grid's field, as the grid lays them
// out from the skin: tiles of every block family engaged and bypassed, the
// cables between them (one selected), the jacks in every colour of a cable
// gesture, a selected tile, a tile drag in progress and a row handle being
// dragged; then single tiles in each of their states and the jacks enlarged.

#include "ShotSheet.h"

#include "grid/view/CableComponent.h"
#include "grid/view/GridViewSkin.h"
#include "grid/view/QvBlockComponent.h"
#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"

namespace
{
// Poses the grid's real components for pictures: stateOf writes raw block states, GridBoard
// assembles tiles, jacks, cables and sliders where a GridViewSkin puts them, and drawEnlarged
// paints one component onto a sheet. Control starts in gridSheet, which must fill the image depot
// and read the skin before the four shots run, since they take block ids, styles and bounds from
// them. Each full-grid shot makes its own board and the state shots make a new component per case,
// so only depot and skin are shared. Gestures are imitated by calling setters and drag handlers
// directly.
const juce::Colour window (0xff1c1d20), secondary (0xffa2a5ab);

BlockState stateOf (int blockId, bool bypassed, int instance = 0, int channel = 0, int channels = 1, int global = 0,
                    const juce::String& text = {})
{
    // Fields sit at fixed byte offsets. The text is stored twice: up to 15 characters from byte 32
    // and up to 7 from byte 64, so the short copy ends at byte 70 at the latest and cannot run
    // into the global number at 72. "Delay" fills bytes 32 to 36 and 64 to 68. Each character is
    // cut to one byte, so the text should stay plain ASCII.
    BlockState s;
    s.writeInt32 (0, blockId);
    s.writeInt32 (8, instance);
    s.writeInt32 (16, channel);
    s.writeInt32 (20, bypassed ? 1 : 0);
    s.writeInt32 (24, channels);
    s.writeInt32 (72, global);
    for (int i = 0; i < juce::jmin (15, text.length()); ++i)
        s.bytes[(size_t) (32 + i)] = (juce::uint8) text[i];
    for (int i = 0; i < juce::jmin (7, text.length()); ++i)
        s.bytes[(size_t) (64 + i)] = (juce::uint8) text[i];
    return s;
}

/** The grid's field with its 48 tiles, jacks, sliders and whatever cables a shot asks for. */
class GridBoard : public juce::Component
{
public:
    // Keeps a reference to the skin, which must outlive the board. Tiles are added row by row, the
    // order tile() counts on.
    GridBoard (const GridViewSkin& skinIn, ImageDepot& depot) : skin (skinIn)
    {
        setSize (1280, 375);

        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 12; ++column)
            {
                auto* tile = tiles.add (new QvBlockComponent (row, column, skin.cellBounds (row, column), &depot));
                tile->setStyles (skin.emptyTile, skin.block);
                tile->setClickingTogglesState (true);
                tile->setRadioGroupId (2);
                tile->createGlobalBlockLabel (GlobalBlockLabelSettings::forTile (tile->getWidth(), tile->getHeight(),
                                                                                 skin.block.font));
                addAndMakeVisible (tile);

                // Column 0 gets no input jack and column 11 no output jack, as the cables here run
                // to a column further right. That makes 88 jacks.
                for (const bool input : { true, false })
                    if ((input && column > 0) || (! input && column < 11))
                    {
                        auto* jack = jacks.add (new JackComponent (*tile, input));
                        jack->setBounds (skin.jackBounds (row, column, input));
                        jack->applySettings (input ? skin.jackInput : skin.jackOutput);
                        addAndMakeVisible (jack);
                        // Needs both components to be children of the same parent, so it comes
                        // after both were added. Where they overlap, the tile covers the jack.
                        jack->toBehind (tile);
                    }
            }

        columns = GridViewSkin::makeSlider (skin.columnSelector, "columnSelector", false);
        rows = GridViewSkin::makeSlider (skin.rowSelector, "rowSelector", true);
        juce::Array<juce::Rectangle<int>> columnSlots, rowSlots;
        // Slots are in the slider's own coordinates: the cell's bounds are shifted back by the
        // slider's position, along x for columns and along y for rows. A cell at x = 100 under a
        // slider at x = 20 gives a slot at 80.
        for (int j = 0; j < 12; ++j)
            columnSlots.add (skin.cellBounds (0, j).translated (-columns->getX(), 0));
        for (int j = 0; j < 4; ++j)
            rowSlots.add (skin.cellBounds (j, 0).translated (0, -rows->getY()));
        columns->setSlots (columnSlots);
        rows->setSlots (rowSlots);
        addAndMakeVisible (*columns);
        addAndMakeVisible (*rows);
    }

    // Row 2, column 6 is index 2 * 12 + 6 = 30. Row must be 0 to 3 and column 0 to 11: column 12
    // would give the first tile of the next row.
    QvBlockComponent& tile (int row, int column) { return *tiles[row * 12 + column]; }

    // Returns null for the jacks the constructor leaves out, an input in column 0 or an output in
    // column 11. The shots use the result unchecked, so they must ask for one that exists.
    JackComponent* jack (int row, int column, bool input)
    {
        for (auto* j : jacks)
            if (&j->getTile() == &tile (row, column) && j->isInput() == input)
                return j;
        return nullptr;
    }

    // Runs from the output of the first cell to the input of the second. The end points come from
    // the skin, not from the blocks, so a cable can join empty tiles too.
    CableComponent& connect (int r1, int c1, int r2, int c2)
    {
        auto* cable = cables.add (new CableComponent (skin.cableThickness, skin.cableColour, skin.cableColourSelected,
                                                      skin.jackInput.jackWidth / 2));
        cable->setJacks ({ r1, c1 }, { r2, c2 });
        cable->setEndPoints (skin.jackPoint (r1, c1, false), skin.jackPoint (r2, c2, true));
        addAndMakeVisible (cable);
        // Puts the cable beneath the tiles, the jacks and the earlier cables. Its place in the
        // cables array still follows the order of the calls.
        cable->toBack();
        return *cable;
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (window);
        paintSkinPanel (g, skin.field);
    }

    const GridViewSkin& skin;
    // Members are destroyed in reverse order, so the jacks, which refer to their tiles, go first.
    // Keep the tiles declared before them.
    juce::OwnedArray<QvBlockComponent> tiles;
    juce::OwnedArray<JackComponent> jacks;
    juce::OwnedArray<CableComponent> cables;
    std::unique_ptr<GridSliderComponent> columns, rows;
};

/** The component painted enlarged on a patch of the grid's field, with its label under it. */
void drawEnlarged (ShotContext& shots, juce::Graphics& g, juce::Component& component, int x, int y, int scale,
                   int margin, const juce::String& label, int labelWidth)
{
    juce::Image picture (juce::Image::ARGB, component.getWidth() * scale, component.getHeight() * scale, true);
    {
        juce::Graphics pg (picture);
        // Scaling the context instead of the finished picture lets outlines and text be drawn at
        // the larger size rather than stretched.
        pg.addTransform (juce::AffineTransform::scale ((float) scale));
        component.paintEntireComponent (pg, true);
    }
    g.setColour (juce::Colour (0xff191919));
    g.fillRect (x - margin, y - margin, picture.getWidth() + 2 * margin, picture.getHeight() + 2 * margin);
    g.drawImageAt (picture, x, y);
    g.setColour (secondary);
    g.setFont (juce::Font (shots.skin().findTypeface ("Fonts/Roboto-Regular.ttf")).withHeight (12.0f));
    // For a 66 by 49 tile at scale 2 and margin 6, the picture ends at y + 98, the patch at y +
    // 104, and the label starts at y + 106.
    g.drawText (label, x - margin, y + picture.getHeight() + margin + 2, labelWidth, 16, juce::Justification::centredLeft);
}

/** One id of each family the depot draws, in the document's order. */
std::vector<int> familyBlocks (const ImageDepot& depot)
{
    std::vector<int> ids;
    for (int i = 0; i < depot.getNumGroups(); ++i)
        if (! depot.getGroup (i)->blockIds.isEmpty())
            ids.push_back (depot.getGroup (i)->blockIds[0]);
    return ids;
}

/** Each row a chain from its first tile to its last, with a split in row 1. */
void chainRows (GridBoard& board)
{
    // Adds 11 cables per row, row 0 first, so cable 3 joins columns 3 and 4 of row 0; fullGridShot
    // selects it by that index. The two branches come last, as cables 44 and 45.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 11; ++column)
            board.connect (row, column, row, column + 1);
    board.connect (0, 2, 1, 3);
    board.connect (2, 7, 3, 8);
}

void fullGridShot (ShotContext& shots, const GridViewSkin& skin, ImageDepot& depot)
{
    const auto ids = familyBlocks (depot);
    GridBoard board (skin, depot);

    for (int i = 0; i < 48 && i < (int) ids.size(); ++i)
        board.tile (i / 12, i % 12).setBlockState (stateOf (ids[(size_t) i], i % 5 == 3));

    chainRows (board);
    board.cables[3]->setToggleState (true, juce::dontSendNotification); // row 0, columns 3 to 4

    // A selected tile and one linked to a global block.
    board.tile (1, 5).setToggleState (true, juce::dontSendNotification);
    // Index 25 is this tile's own place, 2 * 12 + 1, and 25 % 5 is 0, so it keeps its engaged
    // block and gains only global number 2. The depot must supply at least 26 families.
    board.tile (2, 1).setBlockState (stateOf (ids[25], false, 0, 0, 1, 2));

    // A cable gesture: the first jack chosen, the inputs it could reach lit
    // to make a cable, the one it already feeds to break it, one hovered.
    board.jack (1, 8, false)->setToggleState (true, juce::dontSendNotification);
    for (int row = 0; row < 4; ++row)
    {
        auto* target = board.jack (row, 9, true);
        target->setCableTarget (true);
        // chainRows already joined columns 8 and 9 in row 1, so that is the one target where the
        // gesture would remove a cable.
        target->setBreaksCable (row == 1);
        target->setRevealed (true);
    }
    board.jack (3, 9, true)->setState (juce::Button::buttonOver);
    board.jack (0, 10, false)->setState (juce::Button::buttonOver);
    board.jack (3, 2, true)->setRevealed (true);

    shots.save ("grid-full", board, "The grid: the first 48 block families (every fifth bypassed), the cables with "
                                    "one selected, a selected tile (row 1, column 5), a global-block badge, and a "
                                    "cable gesture from the output of row 1, column 8: green inputs make a cable, "
                                    "the red one breaks it, one hovered; jacks revealed and hovered elsewhere");

    // Enlarged as on a large screen: the pictures and curves stay sharp.
    board.addToDesktop (0);
    board.setVisible (true);
    const auto enlarged = board.createComponentSnapshot ({ 0, 0, 640, 375 }, true, 1.5f);
    board.removeFromDesktop();
    shots.save ("grid-full-1.5x", enlarged, "The left half of the grid above at scale 1.5");
}

void bypassedGridShot (ShotContext& shots, const GridViewSkin& skin, ImageDepot& depot)
{
    const auto ids = familyBlocks (depot);
    GridBoard board (skin, depot);

    // Every family bypassed, the last ones first so that all appear.
    for (int i = 0; i < 48; ++i)
    {
        // Picks the last 48 families: with 60 the offset is 12, so the tiles take 12 to 59. With
        // 40 the offset is 0 and the remainder wraps, so tile 40 takes family 0 again. The list
        // must not be empty, as its size is the divisor.
        const size_t index = ((size_t) i + (ids.size() > 48 ? ids.size() - 48 : 0)) % ids.size();
        board.tile (i / 12, i % 12).setBlockState (stateOf (ids[index], true));
    }
    // Has to follow the fill above, which would overwrite these cells. The cables ignore what a
    // tile holds, so the chain still runs through the empty ones.
    for (int column : { 4, 9 })
        board.tile (3, column).clearTile();
    board.tile (3, 5).setBlockState (stateOf (1025, false));
    chainRows (board);

    // A tile drag in progress: the Amp of row 0, column 1 carried over the
    // tile of row 2, column 6, which lights; the container's picture of the
    // source follows the mouse with the Swap cursor.
    auto& source = board.tile (0, 1);
    auto& target = board.tile (2, 6);
    source.setBlockState (stateOf (58, false));
    // Calls the drag-enter handler directly with the source tile as the dragged component; no drop
    // follows.
    target.itemDragEnter ({ QvBlockComponent::gridBlockDrag, &source, {} });

    // A row being dragged: handle 1 moved over row 2, whose handle dims.
    auto& handle = *board.rows->getHandle (1);
    // The handle is moved before handleDragged is called, as it would be in a real drag. The board
    // does not listen to the slider, so the tiles of row 2 are lit by hand below.
    handle.setTopLeftPosition (0, handle.getY() + 60);
    board.rows->handleDragged (handle);
    for (int column = 0; column < 12; ++column)
        board.tile (2, column).setSliderHighlight (true);

    board.addToDesktop (0);
    board.setVisible (true);
    auto image = board.createComponentSnapshot (board.getLocalBounds());
    board.removeFromDesktop();
    {
        // Ghost and cursor exist only in the image, painted on after the snapshot. The inner scope
        // ends the drawing context before the image is saved.
        juce::Graphics g (image);
        const auto ghost = source.createComponentSnapshot (source.getLocalBounds());
        const auto mouse = target.getBounds().getCentre() + juce::Point<int> (14, 10);
        g.setOpacity (0.6f);
        g.drawImageAt (ghost, mouse.x - ghost.getWidth() / 2, mouse.y - ghost.getHeight() / 2);
        g.setOpacity (1.0f);
        const auto cursor = depot.getDragCursorImage (ImageDepot::DragCursor::swap);
        const auto hotspot = depot.getDragCursorHotspot (ImageDepot::DragCursor::swap);
        // Subtracting the hotspot puts the cursor's active point, not its corner, on the mouse
        // position.
        g.drawImageAt (cursor, mouse.x - hotspot.x, mouse.y - hotspot.y);
    }

    shots.save ("grid-full-bypassed", image, "Every block family bypassed (two empty cells, a shunt), a drag of the Amp "
                                             "(row 0, column 1) over row 2, column 6 with the Swap cursor, and row 1's "
                                             "handle dragged over row 2: its handle dims, its tiles light");
}

void tileStatesShot (ShotContext& shots, const GridViewSkin& skin, ImageDepot& depot)
{
    struct Case
    {
        const char* label;
        std::function<void (QvBlockComponent&)> set;
    };
    // In the "mode 2: information" case the arguments mean block 71, engaged, instance 1, channel
    // 1, 4 channels and global number 3. The info mode is set on the tile, not in the state.
    const Case cases[] = {
        { "empty", [] (QvBlockComponent&) {} },
        { "empty, selected", [] (QvBlockComponent& t) { t.setToggleState (true, juce::dontSendNotification); } },
        { "engaged", [] (QvBlockComponent& t) { t.setBlockState (stateOf (70, false)); } },
        { "bypassed", [] (QvBlockComponent& t) { t.setBlockState (stateOf (70, true)); } },
        { "selected", [] (QvBlockComponent& t) { t.setBlockState (stateOf (70, false)); t.setToggleState (true, juce::dontSendNotification); } },
        { "hover, drag or jack over", [] (QvBlockComponent& t) { t.setBlockState (stateOf (70, false)); t.setJackHighlight (true); } },
        { "dimmed", [] (QvBlockComponent& t) { t.setBlockState (stateOf (70, false)); t.setDimmed (true); } },
        { "shunt", [] (QvBlockComponent& t) { t.setBlockState (stateOf (1024, false)); } },
        { "global block 3", [] (QvBlockComponent& t) { t.setBlockState (stateOf (70, false, 0, 0, 1, 3, "Delay")); } },
        { "mode 1: instance", [] (QvBlockComponent& t) { t.setBlockState (stateOf (71, false, 1, 0, 1, 0, "Delay")); t.setBlockInfoMode (1); } },
        { "mode 2: information", [] (QvBlockComponent& t) { t.setBlockState (stateOf (71, false, 1, 1, 4, 3, "Delay")); t.setBlockInfoMode (2); } },
        { "mode 2, bypassed", [] (QvBlockComponent& t) { t.setBlockState (stateOf (58, true, 0, 2, 4, 0, "Amp")); t.setBlockInfoMode (2); } },
        { "mode 2: input", [] (QvBlockComponent& t) { t.setBlockState (stateOf (37, false, 0, 0, 1, 0, "Input 1")); t.setBlockInfoMode (2); } },
        { "mode 2: shunt", [] (QvBlockComponent& t) { t.setBlockState (stateOf (1024, false, 0, 0, 1, 0, "Shunt")); t.setBlockInfoMode (2); } },
    };

    const int scale = 2, columns = 7, cellW = 66 * scale + 24, cellH = 49 * scale + 34, pad = 16;
    // Rounds up: 14 cases give (14 + 6) / 7 = 2 rows, and a fifteenth would add a third.
    const int rows = ((int) std::size (cases) + columns - 1) / columns;
    juce::Image image (juce::Image::ARGB, pad * 2 + columns * cellW, pad * 2 + rows * cellH, true);
    juce::Graphics g (image);
    g.fillAll (window);

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        // A new tile for each case keeps one state from leaking into the next. The remainder keeps
        // the column within 0 to 11, so cases 12 and 13 use columns 0 and 1.
        QvBlockComponent tile (0, (int) i % 12, { 0, 0, 66, 49 }, &depot);
        tile.setStyles (skin.emptyTile, skin.block);
        tile.createGlobalBlockLabel (GlobalBlockLabelSettings::forTile (66, 49, skin.block.font));
        cases[i].set (tile);

        const int x = pad + ((int) i % columns) * cellW, y = pad + ((int) i / columns) * cellH;
        drawEnlarged (shots, g, tile, x, y, scale, 6, cases[i].label, cellW - 8);
    }

    shots.save ("grid-tile-states", image, "A tile in each state at scale 2 on the grid's field");
}

void jacksShot (ShotContext& shots, const GridViewSkin& skin, ImageDepot& depot)
{
    struct Case
    {
        const char* label;
        bool target, breaks, toggled, revealed;
        juce::Button::ButtonState state;
    };
    const Case cases[] = {
        { "idle (nothing)", false, false, false, false, juce::Button::buttonNormal },
        { "revealed", false, false, false, true, juce::Button::buttonNormal },
        { "hovered", false, false, false, false, juce::Button::buttonOver },
        { "first jack", false, false, true, false, juce::Button::buttonNormal },
        { "first, hovered", false, false, true, false, juce::Button::buttonOver },
        { "makes a cable", true, false, false, true, juce::Button::buttonNormal },
        { "breaks a cable", true, true, false, true, juce::Button::buttonNormal },
        { "target, hovered", true, false, false, true, juce::Button::buttonOver },
    };

    const int scale = 4, cellW = 120, pad = 16;
    juce::Image image (juce::Image::ARGB, pad * 2 + (int) std::size (cases) * cellW, pad * 2 + 2 * (15 * scale + 34), true);
    juce::Graphics g (image);
    g.fillAll (window);
    // A jack needs a tile to belong to. This one is not painted, and it outlives the jacks made
    // inside the loop.
    QvBlockComponent tile (0, 1, { 0, 0, 66, 49 }, &depot);

    for (const bool input : { true, false })
        for (size_t i = 0; i < std::size (cases); ++i)
        {
            const auto& c = cases[i];
            JackComponent jack (tile, input);
            jack.setBounds (0, 0, 16, 15);
            jack.applySettings (input ? skin.jackInput : skin.jackOutput);
            jack.setCableTarget (c.target);
            jack.setBreaksCable (c.breaks);
            jack.setRevealed (c.revealed);
            jack.setToggleState (c.toggled, juce::dontSendNotification);
            jack.setState (c.state);

            const int x = pad + (int) i * cellW, y = pad + (input ? 0 : 15 * scale + 34);
            drawEnlarged (shots, g, jack, x, y, scale, 4, juce::String (input ? "in: " : "out: ") + c.label, cellW - 6);
        }

    shots.save ("grid-jacks", image, "The input and output jacks in every state of a cable gesture, at scale 4");
}

void gridSheet (ShotContext& shots)
{
    // Depot and skin live to the end of this function, past the boards and tiles that refer to
    // them.
    TQ5ImageDepot depot;
    const auto* section = shots.skin().getSkinXml()->getChildByName ("GridUnitSkin");
    fillImageDepotFromSkin (depot, shots.skin(), section);
    GridViewSkin skin;
    skin.read (section, shots.skin());

    fullGridShot (shots, skin, depot);
    bypassedGridShot (shots, skin, depot);
    tileStatesShot (shots, skin, depot);
    jacksShot (shots, skin, depot);
}

ShotSheet sheet ("Routing grid: tiles, cables, jacks and sliders", gridSheet);
} // namespace
