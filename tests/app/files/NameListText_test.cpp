/*
 * Pins the exact text of the preset and cab name lists, and the bytes that writeNameList leaves on
 * disk. The list builders are checked as plain strings. The writer is run against real temporary
 * files, which are read back raw so that no text conversion can hide a difference.
 */
#include "app/files/NameListText.h"

#include <gtest/gtest.h>

using namespace namelists;

namespace
{
juce::String bytesAsText (const juce::File& f)
{
    juce::MemoryBlock b;
    f.loadFileAsData (b);
    return juce::String::fromUTF8 (static_cast<const char*> (b.getData()), (int) b.getSize());
}
} // namespace

TEST (NameListText, PresetListLinesAreNumberedFromZeroWithLineFeeds)
{
    juce::StringArray names;
    // The numbers are as wide as the count needs, not the last index: ten names end at 9 yet print
    // 00 to 09, two names print one digit, 512 print three. Entry 3 has spaces around it to show
    // that names are trimmed.
    for (int i = 0; i < 10; ++i)
        names.add (i == 3 ? "  Crunch  " : "P" + juce::String (i));
    const auto text = presetListText (names);
    EXPECT_TRUE (text.startsWith ("00  \tP0\n01  \tP1\n02  \tP2\n03  \tCrunch\n")) << text;
    EXPECT_TRUE (text.endsWith ("09  \tP9\n"));
    EXPECT_FALSE (text.contains ("\r"));

    EXPECT_EQ (presetListText ({ "A", "B" }), "0  \tA\n1  \tB\n");

    juce::StringArray many;
    for (int i = 0; i < 512; ++i)
        many.add ("<EMPTY>");
    EXPECT_TRUE (presetListText (many).startsWith ("000  \t<EMPTY>\n"));
    EXPECT_TRUE (presetListText (many).endsWith ("511  \t<EMPTY>\n"));
}

TEST (NameListText, CabBanksAreNumberedEachFromOneWithCarriageReturns)
{
    std::vector<CabBank> banks (3);
    banks[0].prefix = "F1.";
    // Each bank sets its own width and restarts at 1: 100 entries give 001, ten give 01, one gives
    // 1. The values 255 and 1 both earn the (*) mark, 0 does not.
    for (int i = 0; i < 100; ++i)
        banks[0].entries.push_back ({ i == 0 ? " 4x12 Legacy " : "<EMPTY>", i == 0 ? 255 : 0 });
    banks[1].prefix = "F2.";
    for (int i = 0; i < 10; ++i)
        banks[1].entries.push_back ({ "C" + juce::String (i), i == 1 ? 1 : 0 });
    banks[2].prefix = "L.";
    banks[2].entries.push_back ({ "Last", 0 });

    const auto text = cabListText (banks);
    EXPECT_TRUE (text.startsWith ("F1.001  4x12 Legacy (*)\r\nF1.002  <EMPTY>\r\n")) << text.substring (0, 60);
    EXPECT_TRUE (text.contains ("F1.100  <EMPTY>\r\nF2.01  C0\r\nF2.02  C1 (*)\r\n"));
    EXPECT_TRUE (text.endsWith ("F2.10  C9\r\nL.1  Last\r\n"));
}

TEST (NameListText, WrittenFilesAreByteExactUtf8WithoutMark)
{
    auto folder = juce::File::createTempFile ("names").withFileExtension ("");
    folder.createDirectory();
    const auto file = folder.getChildFile ("preset names.txt");

    juce::String error;
    // The literal is split because a hex escape takes in every hex digit after it, and the c of
    // "ck" is one.
    ASSERT_TRUE (writeNameList (file, presetListText ({ "Clean", juce::String::fromUTF8 ("Bl\xc3\xa4" "ck") }), error)) << error;
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const juce::uint8 expected[] = { '0', ' ', ' ', '\t', 'C', 'l', 'e', 'a', 'n', '\n',
                                     '1', ' ', ' ', '\t', 'B', 'l', 0xC3, 0xA4, 'c', 'k', '\n' };
    EXPECT_EQ (bytes, juce::MemoryBlock (expected, sizeof (expected)));

    folder.deleteRecursively();
}

TEST (NameListText, AFileThatCannotBeMadeIsReportedWithItsReason)
{
    const auto plain = juce::File::createTempFile ("plain");
    plain.replaceWithText ("not a folder");
    juce::String error;
    // The parent is a regular file, so nothing can be created below it.
    EXPECT_FALSE (writeNameList (plain.getChildFile ("preset names.txt"), "list", error));
    EXPECT_TRUE (error.isNotEmpty());
    EXPECT_EQ (bytesAsText (plain), "not a folder");
    plain.deleteFile();
}

TEST (NameListText, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    auto folder = juce::File::createTempFile ("names").withFileExtension ("");
    folder.createDirectory();
    const auto file = folder.getChildFile ("user cabs.txt");
    file.replaceWithText ("old list");
    // Only the folder loses write permission, not the file in it, so the expected failure depends
    // on the writer needing a new entry in the folder.
    folder.setReadOnly (true);

    juce::String error;
    EXPECT_FALSE (writeNameList (file, "new list", error));
    EXPECT_TRUE (error.isNotEmpty());
    EXPECT_EQ (bytesAsText (file), "old list");

    // Write permission has to return first, or the folder's contents could not be deleted.
    folder.setReadOnly (false);
    folder.deleteRecursively();
}
