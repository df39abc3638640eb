/*
 * Checks that an atomic write either replaces the target completely or leaves it as it was. The
 * tests write through writeText or a writer callback, force failures and then look at the old
 * content and at the number of entries in a fresh temporary folder, where a forgotten temporary
 * file would show.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"

#include "support/TempFolder.h"

using testsupport::TempFolder;

TEST (AtomicFile, ReplacesContentAndLeavesNoTemporaryFile)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("a.bin");
    ASSERT_TRUE (platform::AtomicFile::writeText (target, "old"));
    ASSERT_TRUE (platform::AtomicFile::writeText (target, "new content"));
    EXPECT_EQ (target.loadFileAsString(), "new content");
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    // Counts hidden entries too, so a temporary file with a hidden name would raise the number to
    // 2.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (AtomicFile, FailedWriteKeepsOldFile)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("keep.txt");
    ASSERT_TRUE (platform::AtomicFile::writeText (target, "precious"));

    // The writer fails half way through.
    EXPECT_FALSE (platform::AtomicFile::write (target, [] (juce::OutputStream& out) {
        // Some bytes are already out when the writer reports failure, so the old content survives
        // only if they went somewhere other than the target.
        out.writeString ("partial");
        return false;
    }));
    EXPECT_EQ (target.loadFileAsString(), "precious");
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (AtomicFile, ShortWriteOnAFullDiskKeepsOldFile)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("keep.txt");
    ASSERT_TRUE (platform::AtomicFile::writeText (target, "precious"));

    // Starts as true so that the check below can pass only through the result of the write.
    bool written = true;
    {
        // 1000 characters cannot fit under a limit of 100 bytes. The block ends the limit before
        // the files are examined.
        testsupport::FileSizeLimit limit (100);
        ASSERT_TRUE (limit.active);
        written = platform::AtomicFile::writeText (target, juce::String::repeatedString ("x", 1000));
    }

    EXPECT_FALSE (written);
    EXPECT_EQ (target.loadFileAsString(), "precious");
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (AtomicFile, RefusesTargetsThatCannotBeWritten)
{
    TempFolder temp;
    const auto plainFile = temp.folder.getChildFile ("plain");
    ASSERT_TRUE (platform::AtomicFile::writeText (plainFile, "x"));

    const juce::File cases[] = {
        temp.folder,                          // a folder
        plainFile.getChildFile ("under-file"), // parent is a file
        juce::File(),                         // no path
    };
    for (const auto& target : cases)
        EXPECT_FALSE (platform::AtomicFile::writeText (target, "data")) << target.getFullPathName();
    EXPECT_EQ (plainFile.loadFileAsString(), "x");
}
