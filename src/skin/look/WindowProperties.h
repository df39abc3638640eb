#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The keyboard-focus frame of the application look: a dashed white
    rectangle (3 px on, 3 px off, 1 px thick) one pixel outside the focused
    component, drawn in the focus outline's own window. */
class WindowProperties final : public juce::FocusOutline::OutlineWindowProperties
{
public:
    juce::Rectangle<int> getOutlineBounds (juce::Component& component) override;
    void drawOutline (juce::Graphics& g, int width, int height) override;
};
