#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pictures and place of one window button of a title bar (close,
    maximise, minimise): up, over and down, each also in the "on" form the
    maximise button shows while the window is maximised, the button's text
    and its position. positionX counts from the right edge of the title bar
    (negative in the skin), positionY from its top.

    The record owns its images. Kept by the application look-and-feel, which
    hands copies to the buttons it makes; the firmware tool's look-and-feel
    keeps one for its close button. Message thread only.
*/
struct TitleBarButtonImages
{
    TitleBarButtonImages() = default;
    ~TitleBarButtonImages() = default;

    juce::DrawableImage upImage, overImage, downImage;
    juce::DrawableImage upImageOn, overImageOn, downImageOn;
    juce::String text;
    int positionX = 0;
    int positionY = 0;

    JUCE_DECLARE_NON_COPYABLE (TitleBarButtonImages)
};
