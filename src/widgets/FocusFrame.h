#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keyboard focus is always visible: while the component (or a child) has
    it, a dashed frame (3 px on, 3 px off) round the component, in its own
    juce::TextEditor::focusedOutlineColourId when set, else in the accent.
    For widgets whose own painting shows no focus. Message thread only. */
void paintFocusFrame (juce::Graphics& g, const juce::Component& component);

constexpr juce::uint32 focusFrameAccent = 0xffffbc00;
