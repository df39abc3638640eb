/*
 * Passes a list of strings only if it equals the non-blank lines of an existing golden file;
 * otherwise saves the list and builds a failure text from the first mismatch.
 */
#include "support/GoldenDump.h"

namespace testsupport
{
::testing::AssertionResult matchesGolden (const juce::StringArray& dump, const juce::String& goldenPath,
                                          const juce::String& dumpName)
{
    const juce::File golden (juce::String (TQ5_SOURCE_DIR) + "/" + goldenPath);
    juce::StringArray expected;
    expected.addLines (golden.loadFileAsString());
    expected.removeEmptyStrings();
    // A missing file loads as an empty list, which an empty dump would equal, so existence is
    // checked too.
    if (dump == expected && golden.existsAsFile())
        return ::testing::AssertionSuccess();

    const juce::File written (juce::String (TQ5_TEST_OUTPUT_DIR) + "/" + dumpName);
    written.getParentDirectory().createDirectory();
    written.replaceWithText (dump.joinIntoString ("\n") + "\n");
    auto failure = ::testing::AssertionFailure();
    if (! golden.existsAsFile())
        return failure << "no golden file " << golden.getFullPathName() << "; the dump is in " << written.getFullPathName();
    // Past its end a StringArray reads as an empty string, so a surplus entry is reported against
    // "".
    for (int i = 0; i < juce::jmax (dump.size(), expected.size()); ++i)
        if (dump[i] != expected[i])
            return failure << "entry " << i << ": \"" << dump[i] << "\", golden \"" << expected[i] << "\" ("
                           << dump.size() << " entries, golden " << expected.size() << "); the dump is in "
                           << written.getFullPathName();
    return failure;
}
} // namespace testsupport
