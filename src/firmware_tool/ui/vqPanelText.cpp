/*
 * Splits the text at line breaks once, then draws each line in its own strip.
 */
#include "firmware_tool/ui/vqPanelText.h"

vqPanelText::vqPanelText (const juce::String& text, const juce::Font& f, juce::Colour c) : font (f), colour (c)
{
    lines.addLines (text);
    setInterceptsMouseClicks (false, false);
    repaint();
}

vqPanelText::~vqPanelText() = default;

void vqPanelText::paint (juce::Graphics& g)
{
    g.setFont (font);
    g.setColour (colour);

    // Lines are not wrapped; the third one starts at y 32.
    for (int i = 0; i < lines.size(); ++i)
        g.drawText (lines[i], 0, lineHeight * i, getWidth(), lineHeight, juce::Justification::centredLeft, false);
}
