#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
/** Paints the component into an image and saves it as <name>.png under the
    build's test-output folder; returns the file (non-existent on failure). */
juce::File saveScreenshot (juce::Component& component, const juce::String& name);
} // namespace testsupport
