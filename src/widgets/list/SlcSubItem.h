#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** One further column of a list item after its sub-text: a row of icons,
    each repeated a number of times, followed by a text.

    A plain value record owned by its SLC_ITEM. The icons are immutable once
    handed in, so copies of the record share them instead of copying every
    picture (a list of thousands of items copies each item into its cell).
    An empty icon slot is allowed and takes its room without drawing.
    Message thread only.
*/
struct SlcSubItem
{
    juce::String text;
    /** Placement of the column's content block: horizontally centred centres
        it, right aligns it right, anything else keeps it left. */
    juce::Justification justification { juce::Justification::centredLeft };
    bool useColour = false;
    juce::Colour colour;
    std::vector<std::shared_ptr<const juce::Drawable>> icons;
    /** Repetitions of each icon; 1 for icons past the end of the list. */
    juce::Array<int> iconCounts;
    /** Pixels; negative takes the font's height (limited to the cell height). */
    int iconSize = -1;
    /** Between repetitions, between icons and before the text. */
    int iconGap = 2;

    /** Takes a copy of the drawable into the next icon slot (nullptr leaves
        the slot empty). */
    void addIcon (const juce::Drawable* icon, int count = 1);

    int getIconCount (int index) const;

    /** The icon size in force with this font and cell height. */
    int getIconSize (const juce::Font& font, int cellHeight) const;

    /** The room one icon slot takes: count x size + gap x (count - 1). */
    int getSlotWidth (int index, int size) const;

    /** The width the column's content needs: every icon slot with the gaps
        between them, then (after one more gap when there are icons) the
        text's width rounded up. */
    int getWidth (const juce::Font& font, int cellHeight) const;
};
