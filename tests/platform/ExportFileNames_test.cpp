/*
 * Checks how export files get their names: characters that a file name cannot carry are dropped, a
 * taken name gets a number starting at (2), and a time stamp is added on request. The clock is
 * injected and stands still, so stamps are predictable and its reads can be counted.
 */
#include "platform/ExportFileNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
using testsupport::TempFolder;

/** A clock stopped at one instant, counting how often it is read. */
struct StoppedClock
{
    // juce::Time counts months from 0, so 2 means March.
    juce::Time instant { 2026, 2, 14, 9, 5, 7 };   // local time, 14 March 2026, 09:05:07
    int reads = 0;

    platform::WallClock clock()
    {
        // The lambda keeps a pointer to this object, which must therefore outlive the clock it
        // returns.
        return [this]
        {
            ++reads;
            return instant;
        };
    }
};
} // namespace

TEST (ExportFileNames, ExportFilesGetLegalUnusedNames)
{
    TempFolder temp;
    const auto& folder = temp.folder;
    folder.getChildFile ("Preset1.syx").replaceWithText ("x");
    StoppedClock stopped;
    const auto clock = stopped.clock();

    struct Case
    {
        juce::String base, extension;
        juce::String expected;
    };
    // The first base loses its colon and becomes "Preset1", which already exists in the folder,
    // hence the (2). An empty base is accepted as long as there is an extension.
    const Case cases[] = {
        { "Preset:1", ".syx", "Preset1 (2).syx" },
        { "Clean \"Amp\" #3", ".syx", "Clean Amp 3.syx" },
        { "a/b\\c?d", ".syx", "abcd.syx" },
        { "", ".syx", ".syx" },
    };
    for (const auto& c : cases)
    {
        juce::File out;
        ASSERT_TRUE (platform::makeUniqueExportFile (folder, c.base, c.extension, false, clock, out)) << c.base;
        EXPECT_EQ (out.getParentDirectory(), folder);
        EXPECT_EQ (out.getFileName(), c.expected) << c.base;
    }
    // Without a stamp the clock is not read.
    EXPECT_EQ (stopped.reads, 0);

    folder.getChildFile ("Preset1 (2).syx").replaceWithText ("x");
    juce::File third;
    ASSERT_TRUE (platform::makeUniqueExportFile (folder, "Preset1", ".syx", false, clock, third));
    EXPECT_EQ (third.getFileName(), "Preset1 (3).syx");

    juce::File untouched ("/untouched");
    // With neither base nor extension there is no name to build: the call fails and leaves the
    // output argument unchanged.
    EXPECT_FALSE (platform::makeUniqueExportFile (folder, "", "", false, clock, untouched));
    EXPECT_EQ (untouched, juce::File ("/untouched"));
}

TEST (ExportFileNames, AStampedNameTakenAtTheSameInstantIsNumbered)
{
    // One instant throughout: the stamp is the clock's, so the second and
    // third export of that second find their names taken.
    TempFolder temp;
    StoppedClock stopped;
    const auto clock = stopped.clock();
    const juce::String expected[] = { "Bank_20260314_090507.syx", "Bank_20260314_090507 (2).syx",
                                      "Bank_20260314_090507 (3).syx" };
    for (const auto& name : expected)
    {
        juce::File stamped;
        ASSERT_TRUE (platform::makeUniqueExportFile (temp.folder, "Bank", ".syx", true, clock, stamped));
        EXPECT_EQ (stamped.getFileName(), name);
        // The file has to exist before the next pass, or the same name would still be free.
        ASSERT_TRUE (stamped.replaceWithText ("x"));
    }
    // One read per export, however many numbers had to be tried.
    EXPECT_EQ (stopped.reads, 3);
}
