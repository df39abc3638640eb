#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The round 18 x 18 "i" of a file row of the multi-firmware installer,
    which opens the file's description. Never takes the keyboard focus.
    Owned by its row. Message thread only. */
class vqInfoButton : public juce::Button
{
public:
    explicit vqInfoButton (const juce::Font& font);
    ~vqInfoButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqInfoButton)
};
