/*
 * Keeps a text, a colour and a hover flag and paints them as a menu swatch; setFont and the two
 * mouse handlers change what paint shows and then ask for a repaint.
 */
#include "widgets/ColoredMenuItem.h"

ColoredMenuItem::ColoredMenuItem (const juce::String& t, juce::uint32 c)
    : text (t), colour (c)
{
    font.setHeight (16.0f);
}

void ColoredMenuItem::setFont (const juce::Font& newFont, float height, juce::Colour newTextColour)
{
    font = newFont.withHeight (height);
    textColour = newTextColour;
    repaint();
}

void ColoredMenuItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (colour));

    g.setColour (textColour);
    g.setFont (font);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, false);

    if (highlighted)
    {
        // The inset of 2 px keeps the outline whole: its 1 px line reaches half a pixel to each
        // side, so 1.5 px of swatch stay visible round it.
        const auto area = getLocalBounds().toFloat().reduced (2.0f);
        const float w = juce::jmax (0.0f, area.getWidth()), h = juce::jmax (0.0f, area.getHeight());
        juce::Path outline;
        outline.addRectangle (area.getX(), area.getY(), w, h);
        const float dashes[] = { 3.0f, 3.0f };
        juce::Path dashed;
        juce::PathStrokeType (1.0f).createDashedStroke (dashed, outline, dashes, 2);
        g.fillPath (dashed);
    }
}

void ColoredMenuItem::mouseEnter (const juce::MouseEvent&)
{
    highlighted = true;
    repaint();
}

void ColoredMenuItem::mouseExit (const juce::MouseEvent&)
{
    highlighted = false;
    repaint();
}
