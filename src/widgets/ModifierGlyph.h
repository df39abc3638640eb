#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small circle a parameter control draws while a modifier is attached to
    its parameter: in the "on" style while the modifier is enabled, in the
    "off" style otherwise, each either filled in its colour or outlined with
    its line thickness. The settings come from the control element's child
    named "modifier"; a fresh record is all zero (nothing visible). Message
    thread only. */
struct ModifierGlyph
{
    juce::uint32 onColour = 0;
    bool onFill = false;
    float onLineThickness = 0.0f;
    juce::uint32 offColour = 0;
    bool offFill = false;
    float offLineThickness = 0.0f;
    juce::Rectangle<float> bounds;

    /** Reads bounds (only when given), onFill, onColor, onLineThickness,
        offFill, offColor and offLineThickness; nothing without an element. */
    static void readSkinSettings (const juce::XmlElement* element, ModifierGlyph& settings);

    /** A circle in the settings' bounds, in the on style when enabled; a
        filled on dot beside an outlined off dot covers the same outer edge. */
    static void paint (juce::Graphics& g, const ModifierGlyph& settings, bool enabled);
};
