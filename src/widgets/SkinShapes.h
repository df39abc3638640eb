#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Plain shapes that windows paint from the skin instead of images: rounded
    panels (an optional gradient, an outline and two divider bars) behind
    groups of controls, and rounded rectangles, circles and bars.

    Owners read the elements of their section once into these records and
    paint them in their own paint, in their own coordinates. A colour of 0
    (also a missing colour key) is not painted. Message thread only.
*/

/** One skin panel. */
struct PanelProperties
{
    float radius = 0.0f;
    juce::uint32 fillColour = 0;
    bool gradientValid = false;
    bool gradientVertical = false;
    juce::uint32 gradientColour1 = 0, gradientColour2 = 0;
    float gradientOffset1 = 0.0f, gradientOffset2 = 0.0f;
    float strokeWidth = 0.0f;
    juce::uint32 strokeColour = 0;
    juce::Rectangle<float> bounds;
    juce::Rectangle<float> divider1, divider2;
    juce::uint32 dividerColour = 0;
    float dividerRadius = 0.0f;
};

/** One skin rounded rectangle; deltaX and deltaY are for owners that paint
    offset copies of the shape, the painter ignores them. */
struct RoundedRectProperties
{
    juce::uint32 fillColour = 0;
    float radius = 0.0f;
    juce::Rectangle<float> bounds;
    int deltaX = 0, deltaY = 0;
};

/** Clears the panel to zeros, then reads the element's keys (nothing more
    without an element). */
void readPanelSkinSettings (const juce::XmlElement* element, PanelProperties& panel);

/** Fill, then the gradient over it, then the outline, then the two dividers;
    each only when its colour is not 0 (the gradient when it is valid). */
void paintSkinPanel (juce::Graphics& g, const PanelProperties& panel);

/** Reads the element's keys over what the caller put in the record. */
void readRoundedRectSkinSettings (const juce::XmlElement* element, RoundedRectProperties& shape);

/** An ellipse when the radius reaches the height, else a rounded or a plain rectangle. */
void paintSkinRoundedRect (juce::Graphics& g, const RoundedRectProperties& shape);
