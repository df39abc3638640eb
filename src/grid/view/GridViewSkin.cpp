/*
 * Reads the grid's layout and looks from its skin section and derives cell, cable and jack
 * positions from them. The geometry methods compute from the stored first cell, spacings and jack
 * sizes on each call, so read() has to run before their results mean anything. makeSlider turns a
 * slider record filled by read() into a component.
 */
#include "grid/view/GridViewSkin.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <cmath>

void GridViewSkin::read (const juce::XmlElement* section, const SkinManager& skin)
{
    if (section == nullptr)
        return;

    if (const auto* grid = section->getChildByName ("Grid"))
    {
        blockSpacingX = skinInteger (*grid, "blockSpacingX");
        blockSpacingY = skinInteger (*grid, "blockSpacingY");
    }

    if (const auto* cable = section->getChildByName ("Cable"))
    {
        cableThickness = (float) skinDecimal (*cable, "cableThickness");
        cableColour = juce::Colour (parseSkinColour (skinText (*cable, "cableColor")));
        cableColourSelected = juce::Colour (parseSkinColour (skinText (*cable, "cableColorSelected")));
        cableTooltip = skinText (*cable, "cableToolTip");
    }

    for (const auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = skinText (*widget, "name");

        if (name == "jackInput")
            jackInput.readSkinSettings (widget, &skin);
        else if (name == "jackOutput")
            jackOutput.readSkinSettings (widget, &skin);
        else if (name == "fieldGrid")
            readPanelSkinSettings (widget, field);
        else if (name == "gridBlock")
            firstCell = skinBounds (*widget);
        else if (name == "columnSelector" || name == "rowSelector")
        {
            auto& slider = name == "columnSelector" ? columnSelector : rowSelector;
            // Set by the mere existence of the widget; makeSlider returns null without it. If a
            // name occurs twice, the later widget overwrites the earlier.
            slider.present = true;
            slider.bounds = skinBounds (*widget);
            slider.tooltip = skinText (*widget, "toolTip");
            const auto image = skinText (*widget, "imageButton");
            // Borrowed from the skin manager, so it must stay valid until makeSlider has handed it
            // to a slider, which copies it.
            slider.handleImage = image.isNotEmpty() ? skin.getDrawable (image, false) : nullptr;
            slider.handleRectangle = skinRectangle (*widget, "boundsBtn");
        }
    }

    if (const auto* icons = section->getChildByName ("BlockIcons"))
        for (const auto* property : icons->getChildWithTagNameIterator ("BlockProperty"))
        {
            const auto name = skinText (*property, "name");

            if (name == "empty-block")
                emptyTile.readSkinSettings (property, &skin);
            else if (name == "effect-block")
                block.readSkinSettings (property, &skin);
        }
}

juce::Rectangle<int> GridViewSkin::cellBounds (int row, int column) const
{
    // The spacing runs from one cell's left or top edge to the next, not across the gap. With a
    // first cell of (10, 20, 80, 60) and spacings 100 and 90, row 1, column 2 lies at (210, 110,
    // 80, 60).
    return firstCell.withPosition (firstCell.getX() + column * blockSpacingX, firstCell.getY() + row * blockSpacingY);
}

juce::Point<int> GridViewSkin::jackPoint (int row, int column, bool input) const
{
    const auto cell = cellBounds (row, column);
    // Halves round to even under the default rounding mode: a cell 45 high adds 22, one 47 high
    // adds 24.
    const int y = firstCell.getY() + row * blockSpacingY + (int) std::lrint (cell.getHeight() * 0.5);
    return { input ? cell.getX() : cell.getRight(), y };
}

juce::Rectangle<int> GridViewSkin::jackBounds (int row, int column, bool input) const
{
    const auto cell = cellBounds (row, column);
    const auto& jack = input ? jackInput : jackOutput;
    // Centred on the cell's height, then one pixel up: in the cell at (210, 110, 80, 60), a jack
    // 10 wide and 12 high gets y = 110 + 30 - 6 - 1 = 133.
    const int y = cell.getY() + (int) (cell.getHeight() * 0.5 - jack.jackHeight / 2 - 1);
    // The jack sits outside the cell but overlaps its edge by one pixel: in that example the input
    // jack starts at x 201 and ends on pixel 210, and the output jack starts at 289.
    const int x = input ? cell.getX() - jack.jackWidth + 1 : cell.getRight() - 1;
    return { x, y, jack.jackWidth, jack.jackHeight };
}

std::unique_ptr<GridSliderComponent> GridViewSkin::makeSlider (const Slider& widget, const juce::String& name, bool vertical)
{
    if (! widget.present)
        return nullptr;

    auto slider = std::make_unique<GridSliderComponent> (name, vertical, widget.handleImage, widget.handleRectangle);
    slider->setHandleTooltip (widget.tooltip);
    slider->setBounds (widget.bounds);
    return slider;
}
