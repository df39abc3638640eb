#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A help link of the firmware tool drawn from vector art: the art as
    given, and under the mouse (or while pressed) a copy in which the link
    colour is replaced by the hover colour. The art fills the button less
    the hit margin above and below, which only enlarges the clickable area.
    Pointing-hand cursor, no keyboard focus. Built by
    createSkinnedImageButton; owned by whoever asked for it. Message thread
    only.
*/
class vqLinkButton : public juce::Button
{
public:
    vqLinkButton (const juce::String& name, const juce::Drawable* image, std::optional<juce::Colour> colour,
                  std::optional<juce::Colour> colourOver, int hitMargin);
    ~vqLinkButton() override;

    int getHitMargin() const noexcept { return hitMargin; }

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    std::unique_ptr<juce::Drawable> normalImage, overImage;
    int hitMargin = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqLinkButton)
};
