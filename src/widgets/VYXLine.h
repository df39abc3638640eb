#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** One skin line: where its component sits, the line inside it, an optional
    dash pattern, colour and thickness. Moved member-wise. */
struct LineProperties
{
    juce::Rectangle<int> bounds;
    juce::Point<float> start, end;
    juce::Array<float> dashLengths;
    juce::uint32 colour = 0xff000000;
    float thickness = 1.0f;
};

/** A thin separator line, solid or dashed, read from the skin.

    The owner creates it with createFromSettings from a record read once by
    readSkinSettings, owns it and adds it as a child. The line is given in the
    component's own coordinates. Message thread only.
*/
class VYXLine : public juce::Component
{
public:
    VYXLine();

    /** Starts from the record's defaults, then the element's keys; nothing
        without a skin manager or an element. A missing `color` gives an
        invisible line and a missing `lineThickness` a thickness of 0. */
    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, LineProperties& properties);

    /** A new line at the record's bounds; the caller owns it. */
    static std::unique_ptr<VYXLine> createFromSettings (const LineProperties& properties);

    /** Dash lengths from text: tokens at every comma, semicolon and blank,
        each read as a decimal; an empty token (two separators in a row) is 0. */
    static juce::Array<float> parseDashLengths (const juce::String& text);

    void setLine (juce::Line<float> newLine);
    juce::Line<float> getLine() const noexcept { return line; }
    void setDashLengths (const juce::Array<float>& lengths);
    const juce::Array<float>& getDashLengths() const noexcept { return dashLengths; }
    void setLineColour (juce::Colour newColour);
    juce::Colour getLineColour() const noexcept { return colour; }
    void setThickness (float newThickness);
    float getThickness() const noexcept { return thickness; }

    void paint (juce::Graphics&) override;

private:
    juce::Line<float> line;
    juce::Array<float> dashLengths;
    juce::Colour colour { 0xff000000 };
    float thickness = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXLine)
};
