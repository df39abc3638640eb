#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** The look of a block tile, read from a BlockProperty element of the skin:
    the border in each of its four looks, the corner radius, the fill and the
    font of the block-information text. A tile keeps one for empty cells and
    one for occupied ones. Copies share the font's typeface. Message thread. */
struct BlockTileStyle
{
    int borderWidth = 0;
    juce::Colour borderColour;
    int borderWidthOver = 0;
    juce::Colour borderColourOver;
    int borderWidthDown = 0;
    juce::Colour borderColourDown;
    int borderWidthBypassed = 0;
    juce::Colour borderColourBypassed;
    float cornerRadius = 0.0f;
    juce::Colour fillColour;
    bool fontGiven = false;
    juce::Font font;
    int fontSize = 0;
    juce::Colour fontColour;

    /** Reads the element's keys; a missing colour keeps the value it had.
        Nothing happens without an element. */
    void readSkinSettings (const juce::XmlElement* element, const SkinManager* skin);

    /** The largest of the four border widths. */
    int maxBorderWidth() const noexcept;
};
