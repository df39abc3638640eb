// The block pictures of the routing grid: every family's menu icon, its tile
// as a normal and as a bypassed block, labelled with the family's name; a
// chain of tiles as the grid lays them out, at scale 1 and enlarged; and the
// four drag cursors with their hotspots.

#include "ShotSheet.h"

#include "skin/ImageDepotSkin.h"
#include "skin/TQ5ImageDepot.h"

namespace
{
// Draws its pictures straight into images instead of photographing components. blocksSheet fills
// one image depot from the skin and hands it to familiesShot, chainShot and cursorsShot, which
// read it and save a picture or two. They share these colours, the tile size, drawTile for a
// block's face and labelFont for text. The depot has to be filled first, since the tiles, icons
// and cursors come out of it.
const juce::Colour window (0xff1c1d20), panel (0xff25262a), border (0xff45474d), primary (0xffe8e8ea),
    secondary (0xffa2a5ab), accent (0xffffbc00);

constexpr int tileWidth = 80, tileHeight = 56;

// Stretches the background and then the overlay over area, so the caller decides the size. A part
// the skin does not supply is left out and the other is still drawn.
void drawTile (juce::Graphics& g, const BLOCK_IMAGES& family, bool bypassed, juce::Rectangle<float> area)
{
    const auto& background = bypassed ? family.bypassedBackground : family.normalBackground;
    auto* overlay = bypassed ? family.bypassedOverlay : family.normalOverlay;

    if (background.isValid())
        g.drawImage (background, area);

    if (overlay != nullptr)
        overlay->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
}

juce::Font labelFont (ShotContext& shots, float height)
{
    return juce::Font (shots.skin().findTypeface ("Fonts/Roboto-Regular.ttf")).withHeight (height);
}

void familiesShot (ShotContext& shots, const ImageDepot& depot)
{
    const int columns = 4, pad = 16, labelHeight = 20, gap = 10;
    // 24 for the icon, two tiles with their gaps, and the margin: 24 + 10 + 80 + 10 + 80 + 16 =
    // 220. The height is 20 + 56 + 16 = 92.
    const int cellWidth = 24 + gap + tileWidth + gap + tileWidth + pad;
    const int cellHeight = labelHeight + tileHeight + pad;
    // Rounds up, so a partly filled last row gets its space: 9 families give (9 + 3) / 4 = 3 rows,
    // 8 give 2.
    const int rows = (depot.getNumGroups() + columns - 1) / columns;

    // One pad on the left and top is enough, because the cells end in a pad of their own. Three
    // rows make 896 by 312 pixels.
    juce::Image image (juce::Image::ARGB, pad + columns * cellWidth, pad + 20 + rows * cellHeight, true);
    juce::Graphics g (image);
    g.fillAll (window);
    g.setFont (labelFont (shots, 12.0f));
    g.setColour (secondary);
    g.drawText ("menu icon, normal tile, bypassed tile", pad, 6, image.getWidth() - 2 * pad, 20,
                juce::Justification::centredLeft);

    for (int i = 0; i < depot.getNumGroups(); ++i)
    {
        const auto& family = *depot.getGroup (i);
        // Fills row by row: family 5 lands in column 1 of row 1, at x = 16 + 220 = 236 and y = 36
        // + 92 = 128.
        const int x = pad + (i % columns) * cellWidth;
        const int y = pad + 20 + (i / columns) * cellHeight;

        g.setFont (labelFont (shots, 13.0f));
        g.setColour (primary);
        g.drawText (family.name, x, y, cellWidth - pad, labelHeight - 4, juce::Justification::centredLeft);

        const int top = y + labelHeight;
        // Drawn at its own size; the offset of (56 - 24) / 2 = 16 centres a 24 px icon beside the
        // tile.
        g.drawImageAt (family.menuIcon, x, top + (tileHeight - 24) / 2);
        drawTile (g, family, false, juce::Rectangle<int> (x + 24 + gap, top, tileWidth, tileHeight).toFloat());
        drawTile (g, family, true, juce::Rectangle<int> (x + 24 + gap + tileWidth + gap, top, tileWidth, tileHeight).toFloat());
    }

    shots.save ("grid-block-pictures", image, "Every block family: menu icon, normal tile and bypassed tile");
}

/** A row of the grid: input, blocks, a bypassed one, shunts, output, joined
    by the signal line, with the block names under their symbols. */
void chainShot (ShotContext& shots, const ImageDepot& depot)
{
    // The ids are looked up in the depot, and the order here is the order from left to right.
    // Shunts have an empty label.
    const struct
    {
        int blockId;
        bool bypassed;
        const char* label;
    } row[] = {
        { 37, false, "Input 1" }, { 46, false, "Comp" }, { 118, true, "Drive" }, { 58, false, "Amp" },
        { 62, false, "Cab" }, { 1024, false, "" }, { 78, true, "Chorus" }, { 70, false, "Delay" },
        { 66, false, "Reverb" }, { 1025, false, "" }, { 1026, false, "" }, { 42, false, "Output 1" },
    };

    const int cellWidth = 104, pad = 12; // 12 columns fit the 1280 px design width
    // 24 + 12 * 104 = 1272 wide and 24 + 56 = 80 high. The width follows the number of entries in
    // row.
    const int width = pad * 2 + cellWidth * (int) std::size (row), height = pad * 2 + tileHeight;

    for (const float scale : { 1.0f, 2.0f })
    {
        juce::Image image (juce::Image::ARGB, (int) (width * scale), (int) (height * scale), true);
        juce::Graphics g (image);
        // Layout stays in unscaled units and the transform enlarges it, so text and vector
        // overlays are rendered at the larger size instead of being blown up from pixels.
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (panel);

        const float lineY = pad + tileHeight / 2.0f;
        g.setColour (secondary);
        // Runs from the centre of the first tile (12 + 40 = 52) to that of the last (1272 - 12 -
        // 104 + 40 = 1196). It is drawn before the tiles so that they cover it and it shows in the
        // gaps.
        g.drawLine ((float) pad + tileWidth / 2.0f, lineY, (float) width - pad - cellWidth + tileWidth / 2.0f, lineY, 2.0f);

        for (size_t i = 0; i < std::size (row); ++i)
        {
            const auto* family = depot.findGroupById ((BlockId) row[i].blockId);
            // The centring term (104 - 80) / 2 and the -12 cancel out, so a tile starts at the
            // left edge of its cell and leaves 24 px of line to its right. Changing cellWidth or
            // tileWidth shifts the tiles away from the line's ends.
            const auto area = juce::Rectangle<int> (pad + (int) i * cellWidth + (cellWidth - tileWidth) / 2 - 12, pad,
                                                    tileWidth, tileHeight).toFloat();

            // An id the skin has no family for leaves its cell empty, with the line running
            // through.
            if (family == nullptr)
                continue;

            drawTile (g, *family, row[i].bypassed, area);
            g.setFont (labelFont (shots, 11.0f));
            g.setColour (row[i].bypassed ? juce::Colour (0xff6a6d73) : primary);
            // Leaves a band of 56 - 38 - 3 = 15 px near the bottom of the tile, under the symbol.
            g.drawText (row[i].label, area.withTrimmedTop (38.0f).withTrimmedBottom (3.0f), juce::Justification::centred);
        }

        // The two names keep the second pass from replacing the first one's file.
        shots.save (scale == 1.0f ? "grid-block-chain" : "grid-block-chain-2x", image,
                    juce::String ("A row of the grid at scale ") + juce::String (scale, 0)
                        + ": Drive and Chorus bypassed, shunts in the empty cells");
    }
}

void cursorsShot (ShotContext& shots, const ImageDepot& depot)
{
    const int cell = 140, pad = 12;
    // The width has room for four cursors and does not follow numDragCursors, so the two have to
    // change together.
    juce::Image image (juce::Image::ARGB, pad + 4 * cell, pad + 112 + 96 + pad, true);
    juce::Graphics g (image);
    g.fillAll (window);
    const auto* amp = depot.findGroupById (58);

    for (int i = 0; i < ImageDepot::numDragCursors; ++i)
    {
        const auto which = (ImageDepot::DragCursor) i;
        const auto picture = depot.getDragCursorImage (which);
        const auto hotspot = depot.getDragCursorHotspot (which);
        const int x = pad + i * cell;

        g.setFont (labelFont (shots, 13.0f));
        g.setColour (primary);
        g.drawText (ImageDepot::dragCursorName (which), x, pad, cell - pad, 18, juce::Justification::centredLeft);
        g.setFont (labelFont (shots, 11.0f));
        g.setColour (secondary);
        g.drawText ("hotspot " + juce::String (hotspot.x) + ", " + juce::String (hotspot.y), x, pad + 18, cell - pad, 16,
                    juce::Justification::centredLeft);

        // At scale 1 over the window and over a lit tile, as a user sees it.
        g.drawImageAt (picture, x, pad + 44);

        if (amp != nullptr)
            drawTile (g, *amp, false, juce::Rectangle<int> (x + 40, pad + 36, tileWidth, tileHeight).toFloat());

        // Drawn after the tile, which spans x + 40 to x + 120, so that the cursor lies on top of
        // it.
        g.drawImageAt (picture, x + 64, pad + 48);

        // Enlarged three times, with the hotspot marked in the accent.
        const juce::Rectangle<float> big ((float) x, (float) pad + 112, 96.0f, 96.0f);
        g.setColour (border);
        g.drawRect (big.expanded (1.0f), 1.0f);
        // Low quality takes the nearest pixel, which keeps the enlarged pixels sharp.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (picture, big);
        g.setColour (accent);
        // The factor 3 holds for a picture 32 px wide, since 96 / 32 = 3. Adding 1.5 moves from
        // the corner of the enlarged pixel to its middle: a hotspot at 5, 7 is marked 16.5, 22.5
        // from the corner.
        const auto spot = big.getTopLeft() + hotspot.toFloat() * 3.0f + juce::Point<float> (1.5f, 1.5f);
        g.drawEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (spot), 1.5f);
    }

    shots.save ("grid-drag-cursors", image, "The drag cursors of the grid at scale 1 on the window and on a tile, and 3x with the hotspot");
}

void blocksSheet (ShotContext& shots)
{
    TQ5ImageDepot depot;
    // getSkinXml is dereferenced, so the skin must be loaded; main sees to that before it runs a
    // sheet.
    fillImageDepotFromSkin (depot, shots.skin(), shots.skin().getSkinXml()->getChildByName ("GridUnitSkin"));

    familiesShot (shots, depot);
    chainShot (shots, depot);
    cursorsShot (shots, depot);
}

ShotSheet sheet ("Block pictures and drag cursors", blocksSheet);
} // namespace
