/*
 * Sets up a text editor as a fixed label in one pass of its constructor: colours, bounds and
 * behaviour first, then the font, and the text last.
 */
#include "widgets/VYXMultiLineLabelComponent.h"

#include "skin/SkinManager.h"

VYXMultiLineLabelComponent::VYXMultiLineLabelComponent (const SkinManager* skin, int x, int y, int width, int height,
                                                        const juce::String& componentName, const juce::String& text,
                                                        juce::Colour backgroundColour, juce::Colour textColour,
                                                        const juce::String& fontName)
    : juce::TextEditor ({}, 0),
      createdWidth (width),
      createdHeight (height)
{
    setColour (juce::TextEditor::textColourId, textColour);
    setColour (juce::TextEditor::highlightedTextColourId, textColour);
    setColour (juce::TextEditor::backgroundColourId, backgroundColour);
    setColour (juce::TextEditor::shadowColourId, backgroundColour);
    setColour (juce::TextEditor::highlightColourId, backgroundColour);

    setName (componentName);
    setBounds (x, y, width, height);

    setMultiLine (true, true);
    setReadOnly (true);
    setCaretVisible (false);
    setMouseCursor (juce::MouseCursor::NormalCursor);

    if (fontName.isNotEmpty())
    {
        // With no skin or an unknown name, labelFont stays the default juce::Font and is what
        // setFont gets.
        if (skin != nullptr)
            if (auto typeface = skin->getTypeface (fontName))
                labelFont = juce::Font (typeface);
        setFont (labelFont);
    }

    // TextEditor gives text the font and colour in force when it is inserted, so this stays after
    // setColour and setFont. False means listeners hear no change.
    setText (text, false);
}
