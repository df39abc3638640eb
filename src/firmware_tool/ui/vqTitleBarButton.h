#pragma once

#include "skin/look/TitleBarButtonImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The firmware tool's close button in its title bar: the record's down
    picture while pressed, the over picture under the mouse, else the up
    picture, each at the opacity the picture carries, stretched over the
    button. Named by its text, which is also its tooltip; never takes the
    keyboard focus. Made by VantrelBotLookAndFeel and owned by the window
    that asked for it. Message thread only.
*/
class vqTitleBarButton : public juce::Button
{
public:
    vqTitleBarButton (const juce::String& name, const TitleBarButtonImages& images);
    ~vqTitleBarButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    std::unique_ptr<juce::Drawable> upImage, overImage, downImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqTitleBarButton)
};
