#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace testsupport
{
/** Compares a dump, one entry a line, with the golden file of the same lines
    kept in the source tree (named from the source folder). On a difference it
    writes the dump as it is to <dumpName> under the build's test-output
    folder, so a deliberate change can be looked at and taken over, and the
    result names the first entry that differs. */
::testing::AssertionResult matchesGolden (const juce::StringArray& dump, const juce::String& goldenPath,
                                          const juce::String& dumpName);
} // namespace testsupport
