/*
 * Builds a text panel from two read-only editors side by side, labels on the left and values on
 * the right, or values alone in note-only mode. createFromSettings styles both editors alike, lays
 * them out as two columns, and then lets note-only mode override that layout.
 */
#include "controls/NamMetadataText.h"

#include "skin/SkinAttributes.h"

NamMetadataText::NamMetadataText()
{
    // The editors are members; the component shows them as children but does not own them through
    // this call.
    addAndMakeVisible (labelsEditor);
    addAndMakeVisible (valuesEditor);
}

void NamMetadataText::readSkinSettings (const SkinManager* skin, const juce::XmlElement& element, NamMetadataTextProperties& out)
{
    out.bounds = skinBounds (element);
    readSkinFont (skin, element, out.font);
    out.backgroundColour = skinColour (element, "clrBackground", out.backgroundColour);
    out.labelColour = skinColour (element, "clrTextLabel", out.labelColour);
    out.valueColour = skinColour (element, "clrTextValue", out.valueColour);
    out.noteOnly = skinFlag (element, "noteOnly", false);
    // This read has no fallback argument, so the check is what preserves the justification already
    // in `out`.
    if (element.hasAttribute ("textJustify"))
        out.justification = skinJustification (element, "textJustify");
}

void NamMetadataText::styleEditor (juce::TextEditor& editor, const NamMetadataTextProperties& p, juce::Colour text)
{
    editor.setReadOnly (true);
    editor.setMultiLine (true, true);
    editor.setCaretVisible (false);
    editor.setFont (p.font);
    editor.setColour (juce::TextEditor::backgroundColourId, p.backgroundColour);
    editor.setColour (juce::TextEditor::textColourId, text);
    // Without outlines, focused or not, the two editors look like one panel.
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colours::black);
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    // The font and text colour set above apply to text inserted later; these two calls restyle
    // whatever the editor already holds.
    editor.applyFontToAllText (p.font);
    editor.applyColourToAllText (text);
}

std::unique_ptr<NamMetadataText> NamMetadataText::createFromSettings (const NamMetadataTextProperties& p)
{
    auto text = std::make_unique<NamMetadataText>();
    text->setBounds (p.bounds);
    text->noteOnly = p.noteOnly;
    text->labelColour = p.labelColour;
    const int w = p.bounds.getWidth(), h = p.bounds.getHeight();
    styleEditor (text->labelsEditor, p, p.labelColour);
    styleEditor (text->valuesEditor, p, p.valueColour);
    text->labelsEditor.setJustification (juce::Justification::topRight);
    text->valuesEditor.setJustification (juce::Justification::topLeft);
    // A panel 400 wide gives labels 0 to 60 and values 60 to 400. Both editors use the same
    // rounded 0.15 * w, so they meet without a gap or an overlap.
    text->labelsEditor.setBounds (0, 0, juce::roundToInt (0.15 * w), h);
    text->valuesEditor.setBounds (juce::roundToInt (0.15 * w), 0, juce::roundToInt (0.85 * w), h);
    // Must come after the two-column layout, whose bounds and justification it replaces; the
    // skin's justification takes effect only here.
    if (p.noteOnly)
    {
        text->labelsEditor.setVisible (false);
        text->valuesEditor.setBounds (0, 0, w, h);
        text->valuesEditor.setJustification (p.justification);
    }
    return text;
}
