#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An invisible click area named "About": the tool's dialog lays it over
    its logo and gives it its cursor, tooltip and click handler. Owned by the
    dialog. Message thread only. */
class vqClearButton : public juce::Button
{
public:
    vqClearButton();
    ~vqClearButton() override;

    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vqClearButton)
};
