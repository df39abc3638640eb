#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One label's look as read from a skin element by
    VYXLabelComponent::readSkinSettings and applied by
    VYXLabelComponent::applySettings.

    A plain record, copied and moved member-wise: the font and the image are
    shared JUCE values; the background drawable is a pointer to the skin
    manager's own object, which outlives every record. Owners that build a
    record in code (for a background colour, which no skin key sets) fill the
    fields directly. Colours are ARGB words; 0 is transparent.
*/
struct LabelProperties
{
    enum GroupLinesStyle { groupLinesDown = 0, groupLinesUp = 1, groupLinesNone = 2 };

    bool valid = false;
    int x = 0, y = 0, width = 0, height = 0;
    juce::String text;
    juce::String tooltip;
    juce::String accessibilityLabel;
    juce::Font font;
    float fontSize = 0.0f;
    juce::uint32 fontColour = 0;
    int justification = 0;
    double minHorizontalScale = 0.7;
    int maxLineCount = -1;   // -1: derived from the height
    int borderSize = -1;     // -1: the label keeps its border
    juce::Image backgroundImage;
    const juce::Drawable* backgroundDrawable = nullptr;
    juce::Rectangle<int> backgroundPlacement;
    bool hasBackgroundColour = false;
    juce::uint32 backgroundColour = 0;
    bool groupLines = false;
    int groupLinesStyle = groupLinesDown;
    juce::uint32 groupLinesColour = 0;
    float groupLinesWidth = 0.0f;
    bool useStateColours = false;
    juce::uint32 normalTextColour = 0, normalBackgroundColour = 0;
    juce::uint32 selectedTextColour = 0, selectedBackgroundColour = 0;
    juce::uint32 mouseOverTextColour = 0, mouseOverBackgroundColour = 0;
    bool hasBackgroundField = false;
    juce::Rectangle<int> backgroundField;
    float backgroundFieldRadius = 0.0f;
    bool useAlpha = false;
    float alpha = 1.0f;
    bool useCharMask = false;
    int charMaskIndex = 0;
    float charMaskAlpha = 1.0f;
    float emptyTextAlpha = 1.0f;
    juce::String emptyText;
    bool useDropShadow = false;
    juce::uint32 dropShadowColour = 0xff000000;
    juce::Point<int> dropShadowOffset;
    int dropShadowRadius = 4;
};
