#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One entry of the colour menu: a swatch filled with its colour and its
    name centred on it; while the mouse is over it a dashed outline in the
    text colour marks it. Colour 0 (the skin's "None") paints no fill.

    Made by the main content component from the skin's colour menu section
    and owned by the menu that shows it. Message thread only.
*/
class ColoredMenuItem : public juce::Component
{
public:
    ColoredMenuItem (const juce::String& text, juce::uint32 colour);

    void setFont (const juce::Font& font, float height, juce::Colour textColour);

    const juce::String& getText() const noexcept { return text; }
    juce::uint32 getColour() const noexcept { return colour; }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    /** True while the mouse is over the item (the outline shows). */
    bool isHighlighted() const noexcept { return highlighted; }

private:
    juce::String text;
    juce::uint32 colour;
    juce::Font font;
    juce::Colour textColour { 0xff000000 };
    bool highlighted = false;
};
