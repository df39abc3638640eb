#pragma once

#include "grid/view/BlockTileStyle.h"
#include "grid/view/GridSliderComponent.h"
#include "grid/view/JackComponent.h"
#include "widgets/SkinShapes.h"

/** What the routing grid reads from its skin section (GridUnitSkin) for its
    tiles, jacks, cables, field and sliders; the block pictures and cursors go
    to the image depot (fillImageDepotFromSkin). A missing section, element or
    key leaves the defaults: 0, empty, no picture. Message thread only. */
struct GridViewSkin
{
    /** One slider widget ("columnSelector" or "rowSelector"). */
    struct Slider
    {
        bool present = false;
        juce::Rectangle<int> bounds;
        juce::String tooltip;
        const juce::Drawable* handleImage = nullptr; // the skin manager's
        juce::Rectangle<int> handleRectangle;
    };

    int blockSpacingX = 0, blockSpacingY = 0;
    float cableThickness = 0.0f;
    juce::Colour cableColour, cableColourSelected;
    juce::String cableTooltip;
    JackSettings jackInput, jackOutput;
    PanelProperties field;
    juce::Rectangle<int> firstCell; // "gridBlock": x0, y0, w, h
    BlockTileStyle emptyTile, block;
    Slider columnSelector, rowSelector;

    void read (const juce::XmlElement* gridUnitSkin, const SkinManager& skin);

    /** The cell's rectangle in grid coordinates. */
    juce::Rectangle<int> cellBounds (int row, int column) const;
    /** The middle of the cell's left (input) or right (output) edge. */
    juce::Point<int> jackPoint (int row, int column, bool input) const;
    /** Where the cell's input or output jack goes. */
    juce::Rectangle<int> jackBounds (int row, int column, bool input) const;

    /** The slider of the widget, with its tooltip and bounds, or null when
        the skin has none. */
    static std::unique_ptr<GridSliderComponent> makeSlider (const Slider& widget, const juce::String& name, bool vertical);
};
