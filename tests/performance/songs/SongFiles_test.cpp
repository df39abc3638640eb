/*
 * Checks how song and set list records become XML documents and come back, both in memory and
 * through files. The in-memory tests either build text from records or pass handwritten XML to the
 * readers through two small helpers. The tests on disk share a fixture with a temporary folder and
 * cover round trips, refused input and failed writes. An empty error string means success
 * throughout, and a record that is dropped or a value that is replaced by zero does not count as
 * an error.
 */
#include "performance/songs/SongFiles.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

namespace
{
// The three values differ from one another, so swapped header fields show up in the written text
// and in the round trip.
SongFileHeader unitHeader()
{
    SongFileHeader h;
    h.deviceId = 17;
    h.deviceMajor = 12;
    h.deviceMinor = 3;
    return h;
}

// Parses a document from memory and returns the songs that were kept. The bytes stay in a local
// string for the whole call, because the reader gets a pointer into them. A caller that passes no
// error pointer sees the records only, so a refusal would look like an empty list.
std::vector<SongRecord> readSongs (const juce::String& document, juce::String* error = nullptr)
{
    std::vector<SongRecord> songs;
    SongFileHeader header;
    const auto bytes = document.toStdString();
    const auto e = SongFiles::readSongsData (bytes.data(), bytes.size(), songs, header);
    if (error != nullptr)
        *error = e;
    return songs;
}

// Unlike readSongs, this expects success itself, so each caller also checks that its document is
// accepted.
std::vector<SetListRecord> readSetLists (const juce::String& document)
{
    std::vector<SetListRecord> lists;
    SongFileHeader header;
    const auto bytes = document.toStdString();
    EXPECT_EQ (SongFiles::readSetListData (bytes.data(), bytes.size(), lists, header), "");
    return lists;
}

// Gathers the text in a std::string, whose appends do not rescan what is already there; the large
// file further down needs 69905 repeats.
juce::String repeated (const juce::String& text, int times)
{
    std::string all;
    const auto one = text.toStdString();
    for (int i = 0; i < times; ++i)
        all += one;
    return juce::String (all);
}

// GoogleTest makes a new fixture for each test, so each one starts with its own folder. The file
// helper just forms a path and creates nothing.
struct SongFilesOnDisk : ::testing::Test
{
    testsupport::TempFolder temp { "songs-files" };
    juce::File file (const char* name) const { return temp.folder.getChildFile (name); }
};
} // namespace

TEST (SongFiles, SongsDocumentHasItsDeclarationLineEndsAndAttributesInOrder)
{
    SongRecord song;
    song.number = 7;
    song.name = "Intro";
    // Just the first of the six sections is filled; the count at the end shows that the empty ones
    // are written as well.
    song.sections[0] = { "Verse", 12, 3 };
    const auto text = SongFiles::toText (*SongFiles::makeSongsDocument ({ song }, unitHeader()));

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_TRUE (text.contains ("<All-Songs version=\"1\" deviceId=\"17\" deviceMajor=\"12\" deviceMinor=\"3\">\r\n")) << text;
    EXPECT_TRUE (text.contains ("<Song id=\"7\" name=\"Intro\">")) << text;
    EXPECT_TRUE (text.contains ("<Section name=\"Verse\" preset=\"12\" scene=\"3\"/>")) << text;
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));   // every line ends in CR LF
    int sections = 0;
    // Each search starts one character past the last match, so the loop moves on and ends when
    // indexOf returns -1.
    for (int at = text.indexOf ("<Section "); at >= 0; at = text.indexOf (at + 1, "<Section "))
        ++sections;
    EXPECT_EQ (sections, 6);
}

// Writes one list with a single filled slot, then reads the text back to check the slot count.
TEST (SongFiles, SetListDocumentHasThirtyTwoSlotsPerList)
{
    SetListRecord list;
    list.number = 2;
    list.name = "Gig";
    list.slots[0] = 5;
    const auto text = SongFiles::toText (*SongFiles::makeSetListDocument ({ list }, unitHeader()));
    EXPECT_TRUE (text.contains ("<Setlists version=\"1\" deviceId=\"17\" deviceMajor=\"12\" deviceMinor=\"3\">")) << text;
    EXPECT_TRUE (text.contains ("<Setlist id=\"2\" name=\"Gig\">")) << text;
    EXPECT_TRUE (text.contains ("<SongId id=\"5\"/>")) << text;
    EXPECT_EQ (readSetLists (text).at (0).slots.size(), 32u);
}

// The root may have any name, and Song matches in any case, but the id attribute must be lower
// case. Other carries a usable id and is still ignored, as its element name is not Song.
TEST (SongFiles, ReaderTakesAnyRootAndElementNamesInAnyCaseButAttributeNamesExactly)
{
    const auto songs = readSongs ("<Foo><song id=\"1\" name=\"a\"/><SONG id=\"2\" name=\"b\"/><Song ID=\"3\" name=\"c\"/>"
                                  "<Other id=\"4\"/></Foo>");
    ASSERT_EQ (songs.size(), 2u);   // ID is not id: that song has none and is dropped
    EXPECT_EQ (songs[0].number, 1);
    EXPECT_EQ (songs[0].name, "a");
    EXPECT_EQ (songs[1].number, 2);
}

// A song is kept when its id reads as a number from 0 to 127 that has not occurred before. The
// rest are dropped one by one, without an error for the document.
TEST (SongFiles, SongReaderKeepsWhatTheUnitCanTake)
{
    struct Case
    {
        const char* what;
        const char* document;
        std::vector<int> numbers;
    };
    // Reading stops at the first character that is not a digit, so 12abc gives 12, and a leading
    // plus is accepted. The huge id must not wrap round to a number that looks valid.
    const Case cases[] {
        { "id with trailing text", "<r><Song id=\"12abc\"/></r>", { 12 } },
        { "signed id", "<r><Song id=\"+5\"/><Song id=\"-1\"/></r>", { 5 } },
        { "no id", "<r><Song name=\"x\"/></r>", {} },
        { "id outside the songs", "<r><Song id=\"128\"/><Song id=\"300\"/><Song id=\"127\"/></r>", { 127 } },
        { "repeated id: the first wins", "<r><Song id=\"3\" name=\"first\"/><Song id=\"3\" name=\"second\"/></r>", { 3 } },
        { "huge id", "<r><Song id=\"99999999999999999999\"/></r>", {} },
        { "no songs", "<All-Songs version=\"1\"/>", {} },
    };
    for (const auto& c : cases)
    {
        // Starts as a non-empty text, so the check below also proves that the reader's result was
        // stored.
        juce::String error = "unset";
        const auto songs = readSongs (c.document, &error);
        EXPECT_EQ (error, "") << c.what;
        std::vector<int> numbers;
        for (const auto& s : songs)
            numbers.push_back (s.number);
        EXPECT_EQ (numbers, c.numbers) << c.what;
    }
    // Both repeated songs have number 3, so the numbers alone cannot tell which one was kept; the
    // name can.
    EXPECT_EQ (readSongs ("<r><Song id=\"3\" name=\"first\"/><Song id=\"3\" name=\"second\"/></r>").at (0).name, "first");
}

// Presets reach up to 1024 and scenes up to 8. A value beyond that becomes 0 and is not clamped to
// the limit: preset 1025 reads as 0, not 1024. Sections after the sixth are ignored.
TEST (SongFiles, SectionsAndValuesAreBoundedAndOutOfRangeReadsAsZero)
{
    const auto eight = repeated ("<Section name=\"s\" preset=\"7\" scene=\"2\"/>", 8);
    const auto songs = readSongs ("<r><Song id=\"0\">" + eight + "</Song>"
                                  "<Song id=\"1\"><Section name=\"a\" preset=\"1024\" scene=\"8\"/>"
                                  "<Section name=\"b\" preset=\"1025\" scene=\"9\"/></Song>"
                                  "<Song id=\"2\"><Section preset=\"-1\"/><x/><section name=\"c\" scene=\"x\"/></Song></r>");
    ASSERT_EQ (songs.size(), 3u);
    for (const auto& section : songs[0].sections)   // the first six of eight
        EXPECT_EQ (section.preset, 7);

    EXPECT_EQ (songs[1].sections[0].preset, 1024);
    EXPECT_EQ (songs[1].sections[0].scene, 8);
    EXPECT_EQ (songs[1].sections[1].preset, 0);
    EXPECT_EQ (songs[1].sections[1].scene, 0);
    for (size_t k = 2; k < 6; ++k)   // two sections given: the other four stay empty
    {
        EXPECT_EQ (songs[1].sections[k].name, "");
        EXPECT_EQ (songs[1].sections[k].preset, 0);
        EXPECT_EQ (songs[1].sections[k].scene, 0);
    }
    EXPECT_EQ (songs[2].sections[0].preset, 0);
    // The x element between the two sections takes no place, so c is section 1 and not section 2.
    // Its lower-case element name is accepted too.
    EXPECT_EQ (songs[2].sections[1].name, "c");
}

TEST (SongFiles, NamesKeepTenCharactersAndUnprintableOnesBecomeQuestionMarks)
{
    const auto songs = readSongs (juce::String (juce::CharPointer_UTF8 (
        "<r><Song id=\"0\" name=\"ABCDEFGHIJKLMN\"/><Song id=\"1\" name=\"caf\xc3\xa9&#9;x\"/></r>")));
    ASSERT_EQ (songs.size(), 2u);
    EXPECT_EQ (songs[0].name, "ABCDEFGHIJ");
    EXPECT_EQ (songs[1].name, "caf??x");
}

// List 4 is dropped, which leaves ids 0 to 3, and the second list 3 loses to the first. Lists keep
// the order of the document, so 3 comes before 0.
TEST (SongFiles, SetListReaderBoundsSlotsAndIds)
{
    const auto forty = repeated ("<SongId id=\"9\"/>", 40);
    const auto lists = readSetLists ("<Setlists><Setlist id=\"3\" name=\"L\">" + forty + "</Setlist>"
                                     "<setlist id=\"4\"/><SETLIST id=\"0\"><songid id=\"129\"/><SongId id=\"128\"/></SETLIST>"
                                     "<Setlist id=\"3\" name=\"again\"/></Setlists>");
    ASSERT_EQ (lists.size(), 2u);
    EXPECT_EQ (lists[0].number, 3);
    EXPECT_EQ (lists[0].name, "L");
    for (const auto slot : lists[0].slots)   // the first 32 of 40
        EXPECT_EQ (slot, 9);
    EXPECT_EQ (lists[1].number, 0);
    // Slot value 129 is out of range and reads as 0 but still uses up its slot, so 128 lands in
    // slot 1 and does not move forward. Slots after the given ones stay 0.
    EXPECT_EQ (lists[1].slots[0], 0);
    EXPECT_EQ (lists[1].slots[1], 128);
    EXPECT_EQ (lists[1].slots[2], 0);
}

// The names hold characters that XML must escape in attributes, and the last section carries the
// highest preset and scene, so the escaping and the upper limits both have to survive the round
// trip.
TEST_F (SongFilesOnDisk, WrittenFilesReadBackAsTheSameRecords)
{
    std::vector<SongRecord> songs (2);
    songs[0].number = 4;
    songs[0].name = "A & <B>";
    songs[0].sections[5] = { "Out\"ro", 1024, 8 };
    songs[1].number = 127;
    ASSERT_EQ (SongFiles::writeSongsFile (file ("a.vyx-songs"), songs, unitHeader()), "");

    // Starts with one record, so a size of 2 afterwards proves that the reader replaces the list
    // and does not append to it.
    std::vector<SongRecord> back { SongRecord {} };
    SongFileHeader header;
    ASSERT_EQ (SongFiles::readSongsFile (file ("a.vyx-songs"), back, header), "");
    ASSERT_EQ (back.size(), 2u);
    EXPECT_EQ (back[0].name, "A & <B>");
    EXPECT_EQ (back[0].sections[5].name, "Out\"ro");
    EXPECT_EQ (back[0].sections[5].preset, 1024);
    EXPECT_EQ (back[1].number, 127);
    EXPECT_EQ (header.deviceId, 17);
    EXPECT_EQ (header.deviceMajor, 12);
    EXPECT_EQ (header.deviceMinor, 3);
}

// Each file goes through both readers, which have to agree on the error. A refusal must also come
// within a second and clear the song list, so a caller is never left with records from an earlier
// read.
TEST_F (SongFilesOnDisk, RefusedFilesAreBadAtOnceAndEmptyTheList)
{
    const auto big = file ("big.vyx-songs");
    // Each repeated element is 32 bytes long, so 69905 of them make 2236960 bytes, above the
    // 2097152 bytes of 2 MiB.
    big.replaceWithText ("<All-Songs>" + repeated ("<Song id=\"1\" name=\"abcdefghij\"/>", 2 * 1024 * 1024 / 30) + "</All-Songs>");
    ASSERT_GT (big.getSize(), 2 * 1024 * 1024 - 100);
    const auto deep = file ("deep.vyx-songs");
    deep.replaceWithText (repeated ("<a>", 50) + repeated ("</a>", 50));
    const auto nine = file ("nine.vyx-songs");
    // The depth counts the Song element as well: eight wrappers make it level 9, which is refused,
    // while the seven wrappers of the next file make it level 8, which is accepted. Together they
    // fix the limit from both sides.
    nine.replaceWithText (repeated ("<a>", 8) + "<Song id=\"1\"/>" + repeated ("</a>", 8));
    const auto eight = file ("eight.vyx-songs");
    eight.replaceWithText (repeated ("<a>", 7) + "<Song id=\"1\"/>" + repeated ("</a>", 7));
    const auto doctype = file ("doctype.vyx-songs");
    doctype.replaceWithText ("<!DOCTYPE r [<!ENTITY e \"x\">]><r><Song id=\"1\" name=\"&e;\"/></r>");
    const auto broken = file ("broken.vyx-songs");
    broken.replaceWithText ("<All-Songs><Song id=\"1\"></All-Songs>");
    // A declaration-like instruction inside a broken tag: the parser never returns from it.
    const auto looping = file ("looping.vyx-setlist");
    looping.replaceWithText ("<?xml\"/\r>\n    yy-8\"?>\r\n\r\n<Setlists ceMajor=\"12\" ceMine=\"Setlist 1\">\r\n"
                             "    <SongId id=d <coding=\r\n<2\"?eIeSetlists v<?xmn=\".0\"?>-8\"?>\r\n\r\nt>\r\n</Setlists>\r\n");
    const auto fifo = file ("fifo.vyx-songs");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here, so the reader must refuse it without waiting.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case
    {
        const char* what;
        juce::File file;
        juce::String error;
    };
    const Case cases[] {
        { "2 MiB", big, "Bad file." },
        { "nested 50 deep", deep, "Bad file." },
        { "nested 9 deep", nine, "Bad file." },
        { "nested 8 deep", eight, "" },
        { "a document type", doctype, "Bad file." },
        { "not well formed", broken, "Bad file." },
        { "markup the parser loops on", looping, "Bad file." },
        { "a FIFO", fifo, "Bad file." },
        { "a folder", temp.folder, "Bad file." },
        { "missing", file ("none.vyx-songs"), "Bad file." },
    };
    for (const auto& c : cases)
    {
        // Starts with one record, so an empty list after a refusal shows that the reader cleared
        // it.
        std::vector<SongRecord> songs { SongRecord {} };
        SongFileHeader header;
        // The steady clock is not moved by changes to the system time, so the measured span is
        // reliable.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ (SongFiles::readSongsFile (c.file, songs, header), c.error) << c.what;
        EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (1)) << c.what;
        if (c.error.isNotEmpty())
        {
            EXPECT_TRUE (songs.empty()) << c.what;
        }
        std::vector<SetListRecord> lists;
        // The file nested 8 deep holds a song and no set list, yet this reader accepts it too:
        // finding no matching element is not an error.
        EXPECT_EQ (SongFiles::readSetListFile (c.file, lists, header), c.error) << c.what;
    }
}

// A failed write has to leave the existing file as it was, which means the new content must not go
// straight into the target.
TEST_F (SongFilesOnDisk, AWriteCutShortLeavesTheOldFileAndNoTemporaryFile)
{
    const auto target = file ("all.vyx-songs");
    ASSERT_TRUE (target.replaceWithText ("old content"));
    // The 128 songs have 768 sections, and each takes at least 39 characters as XML, so the
    // document is about 30000 bytes or more, far above the limit of 4096.
    std::vector<SongRecord> songs (128);
    for (int s = 0; s < 128; ++s)
        songs[(size_t) s].number = s;
    {
        testsupport::FileSizeLimit limit (4096);
        ASSERT_TRUE (limit.active);
        EXPECT_EQ (SongFiles::writeSongsFile (target, songs, unitHeader()), "Unable to create file.");
    }
    EXPECT_EQ (target.loadFileAsString(), "old content");
    // Counted first without hidden files and then with them; one entry both times means that just
    // the target is there, with no hidden temporary file beside it.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

    // The target here is an existing folder, which cannot be replaced by a file, so the write must
    // report the same error.
    EXPECT_EQ (SongFiles::writeSetListFile (temp.folder, {}, unitHeader()), "Unable to create file.");
}
