#pragma once

#include "controls/AttributedMarkup.h"
#include "widgets/VYXEffectParam.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinManager;

/** An attributed label's template: the start font, colour, background,
    justification, word wrap and line spacing. */
struct AttributedLabelProperties
{
    juce::Font font { 15.0f };
    juce::Colour colour { 0xff888888 };
    juce::Colour backgroundColour { 0x00000000 };
    juce::Justification justification { juce::Justification::topLeft };
    bool wordWrap = true;
    float lineSpacing = 1.0f;
};

/** A read-only multi-line text whose font, size, colour and line spacing
    change inside it through the bracket markup of AttributedMarkup. It
    ignores the mouse and reports nothing. Message thread only. */
class AttributedLabel : public juce::Component,
                        public VYXEffectParam_Impl
{
public:
    AttributedLabel (const SkinManager* skin, const AttributedLabelProperties& properties);

    static void readSkinSettings (const SkinManager* skin, const juce::XmlElement* element, AttributedLabelProperties& properties);
    /** A width or height of 0 or less is measured from the text. */
    static std::unique_ptr<AttributedLabel> createFromSettings (const SkinManager* skin, const AttributedLabelProperties& properties,
                                                const juce::String& text, int width, int height);

    void setText (const juce::String& text);
    const juce::String& getText() const noexcept { return text; }
    const juce::AttributedString& getAttributedString() const noexcept { return attributed; }
    const AttributedMarkup::Result& getMarkup() const noexcept { return markup; }

    /** The size of the laid-out text at that width (0 or less: unbounded). */
    juce::Rectangle<int> measure (int width) const;

    void paint (juce::Graphics&) override;
    void updateLabelText() override {}

private:
    void build();

    const SkinManager* skin;
    AttributedLabelProperties settings;
    juce::String text;
    AttributedMarkup::Result markup;
    juce::AttributedString attributed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttributedLabel)
};
