#pragma once

#include <juce_core/juce_core.h>

/** "Please wait — the <device> is programming the new firmware…": the
    status line while the unit writes what it was sent. Any thread. */
juce::String programmingText (const juce::String& deviceName);
