#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Lines of plain text in one font and colour, 16 pixels apart: the
    descriptions inside the tool's panels. Clicks go through it. Owned by its
    panel. Message thread only. */
class vqPanelText : public juce::Component
{
public:
    vqPanelText (const juce::String& text, const juce::Font& font, juce::Colour colour);
    ~vqPanelText() override;

    const juce::StringArray& getLines() const noexcept { return lines; }

    void paint (juce::Graphics&) override;

private:
    juce::StringArray lines;
    juce::Font font;
    juce::Colour colour;
    juce::int32 lineHeight = 16;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqPanelText)
};
