/*
 * Checks the free helper functions behind the link framing, from ID lookup and fixed-size names to
 * number texts, display casing and saving to a file. Several tests run a table of inputs through
 * one helper and compare the results. The save tests work in a temporary folder, and one of them
 * lowers the process's file size limit through a scoped object to make a real write fail.
 */
#include "device/link/framing/LinkUtilities.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace
{
using testsupport::TempFolder;

// While one exists, no file of this process may grow beyond maxBytes: a
// write past it fails (EFBIG) even for root, which makes a real failed write.
struct FileSizeLimit
{
    explicit FileSizeLimit (rlim_t maxBytes)
    {
        getrlimit (RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process, so it must be ignored before the limit drops; only
        // then does an oversized write come back as an error.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered. The hard limit stays as saved, so the destructor can
        // raise the soft one again without privileges.
        limited.rlim_cur = maxBytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, while the signal is still ignored, so no write in between can
        // meet the old handler under the low limit.
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }
    rlimit saved {};
    void (*previousHandler) (int) = nullptr;
};

// Holds a repeated id, a null text and a row after the -1 terminator. A search for 5 must give
// "five", 7 must give an empty text, and 9 must not be found although a row has it.
const IdTextEntry table[] = {
    { 5, "five" },
    { 2, "two" },
    { 5, "second five" },
    { 7, nullptr },
    { -1, "end" },
    { 9, "after the end" },
};
} // namespace

TEST (LinkUtilities, LookupTakesTheFirstRowAndStopsAtTheEnd)
{
    struct Case
    {
        const IdTextEntry* table;
        int id;
        const char* text;
    };
    const Case cases[] = {
        { table, 5, "five" }, { table, 2, "two" }, { table, 7, "" },
        { table, 9, "" },     { table, 3, "" },    { nullptr, 5, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (lookupIdText (c.table, c.id), juce::String (c.text)) << c.id;
}

TEST (LinkUtilities, FixedNamesAreThirtyTwoSevenBitBytes)
{
    juce::uint8 out[32];
    EXPECT_FALSE (toFixedName32 ("x", nullptr));

    ASSERT_TRUE (toFixedName32 (juce::String::repeatedString ("ABCD", 10), out));
    EXPECT_EQ (juce::String ((const char*) out, 32), juce::String::repeatedString ("ABCD", 8));

    // 0xE9 keeps its low seven bits: 0xE9 & 0x7F is 0x69. The other 31 bytes are filled with
    // spaces.
    ASSERT_TRUE (toFixedName32 (juce::String::charToString ((juce::juce_wchar) 0xE9), out));
    EXPECT_EQ (out[0], 0x69);
    for (int i = 1; i < 32; ++i)
        EXPECT_EQ (out[i], ' ');

    ASSERT_TRUE (toFixedName32 (" Lead ", out));
    EXPECT_EQ (juce::String ((const char*) out, 7), " Lead  ");
}

TEST (LinkUtilities, NumberedListsPadToTheCountsDigits)
{
    juce::StringArray list;
    buildNumberedList (1, 512, "", "  ", list);
    ASSERT_EQ (list.size(), 512);
    EXPECT_EQ (list[0], "001  ");
    EXPECT_EQ (list[511], "512  ");

    list.clear();
    // The width comes from the count, not from the highest number: a count of 10 has two digits,
    // so even the last entry, 9, is written as 09.
    buildNumberedList (0, 10, "Scene ", "", list);
    ASSERT_EQ (list.size(), 10);
    EXPECT_EQ (list[0], "Scene 00");
    EXPECT_EQ (list[9], "Scene 09");

    list.clear();
    buildNumberedList (1, 0, "", "", list);
    EXPECT_TRUE (list.isEmpty());
}

TEST (LinkUtilities, NumberedListsCountDigitsAtEveryPowerOfTen)
{
    const struct
    {
        int first, count;
        const char* firstText;
        const char* lastText;
    } cases[] = {
        { 1, 1, "1", "1" },         { 1, 9, "1", "9" },           { 1, 10, "01", "10" },
        { 0, 10, "00", "09" },      { 1, 99, "01", "99" },        { 1, 100, "001", "100" },
        { 1, 999, "001", "999" },   { 1, 1000, "0001", "1000" },  { 0, 1000, "0000", "0999" },
        { 1, 9999, "0001", "9999" }, { 1, 10000, "00001", "10000" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.count);
        juce::StringArray list;
        buildNumberedList (c.first, c.count, "", "", list);
        ASSERT_EQ (list.size(), c.count);
        EXPECT_EQ (list[0], c.firstText);
        EXPECT_EQ (list[c.count - 1], c.lastText);
    }
}

TEST (LinkUtilities, NumberTextsAreCheckedCharacterByCharacter)
{
    struct Case
    {
        const char* text;
        bool sign, point, valid;
    };
    const Case cases[] = {
        { "-1.5", true, true, true },  { "1.5.2", true, true, false }, { "+3", false, false, false },
        { "+3", true, false, true },   { "", true, true, false },      { "12", false, false, true },
        { "1-2", true, false, false }, { "1.5", true, false, false },  { "1e3", true, true, false },
        // no digit, or too long for a float
        { "-", true, true, false },     { ".", true, true, false },     { "+.", true, true, false },
        { "-.5", true, true, true },    { "5.", true, true, true },
    };
    // Forty nines are about 1e40, above the float maximum of about 3.4e38, so the text is refused
    // though it is made of digits alone; thirty nines fit.
    const juce::String fortyNines = juce::String::repeatedString ("9", 40);
    EXPECT_FALSE (isValidNumberText (fortyNines, true, true));
    EXPECT_TRUE (isValidNumberText (juce::String::repeatedString ("9", 30), true, true));
    for (const auto& c : cases)
        EXPECT_EQ (isValidNumberText (c.text, c.sign, c.point), c.valid) << c.text;
}

TEST (LinkUtilities, DisplayCaseKeepsAbbreviationsAndNumberSuffixes)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Beyond plain casing the table fixes whole-word spellings: the zero in STERE0 becomes an o
    // and EIGTH becomes Eighth. DB turns into dB, yet mixed-case Db is left as it is.
    const Case cases[] = {
        { "ENVELOPE FOLLOWER", "Envelope Follower" },
        { "4X12 LEGACY", "4x12 Legacy" },
        { "2ND GAIN", "2nd Gain" },
        { "LFO1A", "LFO1A" },
        { "STERE0 DELAY", "Stereo Delay" },
        { "USB", "USB" },
        { "dB", "dB" },
        { "DB", "dB" },
        { "Db", "Db" },
        { "W/DRIVE", "w/Drive" },
        { "PLAYER'S CHOICE", "Player's Choice" },
        { "EIGTH NOTE", "Eighth Note" },
        { "ZTPRE", "ZTPre" },
        { "DENSIQ", "Densiq" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        juce::String text (c.in);
        toDisplayCase (text);
        EXPECT_EQ (text, juce::String (c.out)) << c.in;
    }
}

TEST (LinkUtilities, TextsSplitIntoRunsOfOneCharacterClass)
{
    struct Case
    {
        const char* in;
        juce::StringArray runs;
    };
    // Spaces and punctuation are separate classes, so two spaces form one run and the full stop
    // and comma another.
    const Case cases[] = {
        { "4X12", { "4", "X", "12" } },
        { "LFO1A", { "LFO", "1", "A" } },
        { "A  B.,C", { "A", "  ", "B", ".,", "C" } },
    };
    for (const auto& c : cases)
    {
        juce::StringArray runs;
        splitByCharClass (c.in, runs);
        EXPECT_EQ (runs, c.runs) << c.in;
    }
}

TEST (LinkUtilities, SavedDataReplacesTheFileAndCreatesItsFolder)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("new/sub/dump.syx");
    const juce::MemoryBlock bytes ("\xF0\x00\x01\x74\x11\x00\x64\xF7", 8);
    EXPECT_EQ (saveDataToFile (file, bytes), juce::String());
    juce::MemoryBlock back;
    ASSERT_TRUE (file.loadFileAsData (back));
    EXPECT_EQ (back, bytes);
}

TEST (LinkUtilities, FailedSaveKeepsTheOldFile)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("keep.syx");
    ASSERT_TRUE (file.replaceWithText ("precious"));

    juce::MemoryBlock big (64 * 1024, true);
    // Declared outside the inner block so the result outlives the limit; the checks below then run
    // with normal file writes restored.
    juce::String error;
    {
        FileSizeLimit limit (4096);
        error = saveDataToFile (file, big);
    }
    EXPECT_TRUE (error.isNotEmpty());
    EXPECT_EQ (file.loadFileAsString(), "precious");
    // One entry means that the failed save left no partial or temporary file beside the old one.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
