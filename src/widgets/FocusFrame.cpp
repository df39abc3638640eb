/*
 * Draws a dashed frame just inside the component's bounds, and nothing without focus.
 */
#include "widgets/FocusFrame.h"

#include "widgets/VYXResizableComponent.h"

void paintFocusFrame (juce::Graphics& g, const juce::Component& component)
{
    if (! component.hasKeyboardFocus (true))
        return;

    // findColour alone would fall back to the look-and-feel's colour, so the accent would never
    // show.
    const auto colour = component.isColourSpecified (juce::TextEditor::focusedOutlineColourId)
                            ? component.findColour (juce::TextEditor::focusedOutlineColourId)
                            : juce::Colour (focusFrameAccent);
    drawDashedRectangle (g, component.getLocalBounds(), colour, 1.0f);
}
