/*
 * Draws a filled disc with a centred "i", both coloured by the mouse state.
 */
#include "firmware_tool/ui/vqInfoButton.h"

vqInfoButton::vqInfoButton (const juce::Font& f) : juce::Button ("info"), font (f)
{
    setWantsKeyboardFocus (false);
    setSize (18, 18);
}

vqInfoButton::~vqInfoButton() = default;

void vqInfoButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Pressed wins over hover for the disc, while the letter turns white in either state.
    g.setColour (juce::Colour (down ? 0xff191919 : highlighted ? 0xff5a5a5a : 0xff444444));
    g.fillEllipse (getLocalBounds().toFloat());
    g.setColour (juce::Colour (down || highlighted ? 0xffffffff : 0xffe6e6e6));
    g.setFont (font);
    g.drawText ("i", getLocalBounds(), juce::Justification::centred, false);
}
