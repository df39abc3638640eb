#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
/** A new folder under the system's temporary folder, removed with all it
    holds when this goes. Its name carries the process id and a random part,
    so tests that run at once in several processes never share a folder. */
struct TempFolder
{
    explicit TempFolder (const juce::String& prefix = "tq5-test");
    ~TempFolder();

    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TempFolder)
};

/** A child name of `parent` that no other process picks at the same time. */
juce::File uniqueChildFolder (const juce::File& parent, const juce::String& prefix);
} // namespace testsupport
