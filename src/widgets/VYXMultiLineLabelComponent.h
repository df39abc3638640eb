#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** A block of wrapped, read-only text, such as the explanatory paragraph of
    an information dialog: a juce::TextEditor configured once as a label
    (several lines, word wrap, no editing, no caret, the normal arrow cursor).

    It has no skin reader: the owner reads geometry and colours from its own
    section and passes them in. The selection is invisible, since highlight
    and background share a colour. The owner creates, owns and adds it.
    Message thread only.
*/
class VYXMultiLineLabelComponent : public juce::TextEditor
{
public:
    /** The skin manager may be absent; an empty or unregistered font name
        keeps JUCE's default editor font. */
    VYXMultiLineLabelComponent (const SkinManager* skin, int x, int y, int width, int height,
                                const juce::String& componentName, const juce::String& text,
                                juce::Colour backgroundColour, juce::Colour textColour,
                                const juce::String& fontName);

    int getCreatedWidth() const noexcept { return createdWidth; }
    int getCreatedHeight() const noexcept { return createdHeight; }
    const juce::Font& getLabelFont() const noexcept { return labelFont; }

private:
    int createdWidth = 0;
    int createdHeight = 0;
    juce::Font labelFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYXMultiLineLabelComponent)
};
