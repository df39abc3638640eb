#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** The look of a skinned text field, read from one `Widget` element. The
    colours keep the skin's text and are parsed when the editor is made. */
struct TextEditorProperties
{
    juce::Rectangle<int> bounds;
    juce::String colorBackground, colorText, colorHighlight, colorHighlightText;
    juce::String colorBoxOutline, colorFocusOutline, colorBoxShadow;
    juce::Font font;
    float fontSize = 0.0f;
    juce::Justification justification { juce::Justification::topLeft };
    juce::String toolTip, emptyText, emptyTextColor;
    bool multiline = false;
    bool caretVisible = false;
    bool readOnly = false;
    bool selectAllWhenFocused = false;

    /** A new editor the caller owns. A single-line field centres its text
        vertically through its indents: (4, half the field's height less half
        the font's, truncated). Tab, Escape and Return stay with the dialog. */
    std::unique_ptr<juce::TextEditor> createTextEditor() const;
};

/** Fills the record from the element; does nothing without either. */
void readTextEditorProperties (const SkinManager* skin, const juce::XmlElement* element, TextEditorProperties& properties);

/** A text field from the element, given the component name; none without the
    skin manager or the element. */
std::unique_ptr<juce::TextEditor> createTextEditorFromSkin (const SkinManager* skin, const juce::XmlElement* element,
                                            const juce::String& componentName);
