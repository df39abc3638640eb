#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Bitmap art of the firmware tool, painted as juce::DrawableImage paints
    but resampled at high quality: the tool's skin holds its bitmaps at twice
    the size they are drawn at. Owned by the window that shows it. Message
    thread only. */
class vqDrawableImage : public juce::DrawableImage
{
public:
    vqDrawableImage();
    ~vqDrawableImage() override;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqDrawableImage)
};
