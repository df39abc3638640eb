#pragma once

#include "widgets/VYXEffectParam.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;

/** What a NAM metadata text is built from (the template's attributes). */
struct NamMetadataTextProperties
{
    juce::Rectangle<int> bounds;
    juce::Font font;
    juce::Colour backgroundColour { 0 };
    juce::Colour labelColour { 0 };
    juce::Colour valueColour { 0 };
    bool noteOnly = false;
    juce::Justification justification { juce::Justification::topLeft };
};

/** Read-only NAM metadata texts: a labels box (right-aligned, 15 % of the
    width) beside a values box, or in note mode a single box over the whole
    control. No caret, no outline; selected text white on black. Message
    thread only. */
class NamMetadataText : public juce::Component,
                        public VYXEffectParam_Impl
{
public:
    NamMetadataText();

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement& element, NamMetadataTextProperties& out);
    static std::unique_ptr<NamMetadataText> createFromSettings (const NamMetadataTextProperties& properties);

    juce::TextEditor& getLabelsEditor() noexcept { return labelsEditor; }
    juce::TextEditor& getValuesEditor() noexcept { return valuesEditor; }
    bool isNoteOnly() const noexcept { return noteOnly; }
    /** The texts are the owner's: there is no parameter label to follow. */
    void updateLabelText() override {}

private:
    static void styleEditor (juce::TextEditor& editor, const NamMetadataTextProperties& p, juce::Colour text);

    juce::TextEditor labelsEditor, valuesEditor;
    bool noteOnly = false;
    juce::Colour labelColour;
};
