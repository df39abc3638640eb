/*
 * Checks that a block survives being written to a library file and read back, and that damaged or
 * odd files are refused with the right result code. Files are written through BlockData and
 * reread, or built field by field with Image so that a single count, length or checksum can be
 * made wrong. The device model decides which format version is written, and the reader accepts
 * older layouts with rules of their own. The last tests cover failed writes and the texts shown
 * for result codes.
 */
#include "model/library/LibraryFixtures.h"
#include "platform/AlertService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using librarytest::Image;
using librarytest::bytesOf;

namespace
{
juce::MemoryBlock repeated (int count, int value)
{
    juce::MemoryBlock b ((size_t) count);
    b.fillWith ((juce::uint8) value);
    return b;
}
} // namespace

TEST (BlockFile, Version5RoundTripKeepsEveryStoredField)
{
    testsupport::TempFolder temp;
    BlockData block (10);
    // Exactly 31 characters, asserted so that an edit to the text cannot quietly change the length
    // being tested.
    const juce::String name ("Crunchy Lead 31 chars long-ok!!");
    ASSERT_EQ (name.length(), 31);
    block.setName (name);
    block.setDeviceModel (17, 0x40 | 13, 5);
    // The major is 77 with bit 0x40 set, and it has to come back whole, not masked down to 13.
    block.setChannelOnly (true, 2);
    block.setDataChunk (librarytest::blockDump (17, 10), false);
    block.addDataChunk ({}, false);   // an empty chunk stays empty
    block.addChannelChunk (3, bytesOf ({ 0xF0, 1, 2, 0xF7 }));
    EXPECT_EQ (BlockData::fileVersionForModel (17), 5);

    // Nothing here creates "sub", so writeFile has to make the missing parent folder itself.
    const auto file = temp.folder.getChildFile ("sub/lead.blk");
    ASSERT_TRUE (block.writeFile (file.getFullPathName()));
    EXPECT_EQ (block.getPath(), file.getFullPathName());
    juce::MemoryBlock raw;
    ASSERT_TRUE (file.loadFileAsData (raw));
    // The first byte of the file is its format version.
    EXPECT_EQ (static_cast<const juce::uint8*> (raw.getData())[0], 5);

    BlockData back;
    ASSERT_EQ (back.readFile (file.getFullPathName()), blockLibraryOkay);
    EXPECT_EQ (back.getUuid(), block.getUuid());
    EXPECT_EQ (back.getName(), name);
    EXPECT_EQ (back.getEffectType(), 10);
    EXPECT_EQ (back.getDeviceModel(), 17);
    EXPECT_EQ (back.getFirmwareMajor(), 0x40 | 13);
    EXPECT_EQ (back.getFirmwareMinor(), 5);
    EXPECT_TRUE (back.isChannelOnly());
    EXPECT_EQ (back.getChannel(), 2);
    ASSERT_EQ (back.getNumDataChunks(), 2);
    juce::MemoryBlock chunk;
    ASSERT_TRUE (back.getDataChunk (chunk));
    EXPECT_EQ (chunk, librarytest::blockDump (17, 10));
    // The empty second chunk is counted above, yet fetching it reports false because there are no
    // bytes to hand over.
    EXPECT_FALSE (back.getDataChunk (1, chunk));
    ASSERT_EQ (back.getNumChannelChunks(), 1);
    EXPECT_EQ (back.getChannelChunk (0)->channel, 3);
    EXPECT_EQ (back.getChannelChunk (0)->bytes, bytesOf ({ 0xF0, 1, 2, 0xF7 }));
    // Written again it is the same file, byte for byte.
    EXPECT_EQ (back.makeImageV5(), raw);
}

// Model 7 selects version 1, which stores less than version 5: the channel-only flag and the
// channel numbers are lost. Three channel chunks go in and two records come out, each exactly 68
// bytes long.
TEST (BlockFile, Version1ForOlderModelsHas68ByteChannelRecords)
{
    testsupport::TempFolder temp;
    BlockData block (13);
    block.setName ("Old");
    block.setDeviceModel (7, 10, 1);
    block.setChannelOnly (true, 1);   // not stored in version 1
    block.setDataChunk (bytesOf ({ 0xF0, 0x11, 0xF7 }), false);
    block.addChannelChunk (0, repeated (80, 0x22));   // cut to 68
    block.addChannelChunk (1, {});                     // no data: left out
    block.addChannelChunk (2, repeated (10, 0x33));    // padded to 68
    const auto file = temp.folder.getChildFile ("old.blk");
    ASSERT_TRUE (block.writeFile (file.getFullPathName()));

    juce::MemoryBlock raw;
    ASSERT_TRUE (file.loadFileAsData (raw));
    EXPECT_EQ (static_cast<const juce::uint8*> (raw.getData())[0], 1);

    BlockData back;
    ASSERT_EQ (back.readFile (file.getFullPathName()), blockLibraryOkay);
    EXPECT_EQ (back.getName(), "Old");
    EXPECT_EQ (back.getDeviceModel(), 7);
    EXPECT_FALSE (back.isChannelOnly());
    ASSERT_EQ (back.getNumDataChunks(), 1);
    ASSERT_EQ (back.getNumChannelChunks(), 2);
    for (int i = 0; i < 2; ++i)
    {
        // Version 1 records carry no channel number, so the reader marks them 0xFFFF instead of
        // the 0 and 2 given above.
        EXPECT_EQ (back.getChannelChunk (i)->channel, 0xFFFF);
        EXPECT_EQ (back.getChannelChunk (i)->bytes.getSize(), 68u);
    }
    EXPECT_EQ (back.getChannelChunk (0)->bytes, repeated (68, 0x22));
    // The expected record is the 10 stored bytes followed by 58 zeros.
    auto padded = repeated (68, 0);
    padded.copyFrom (repeated (10, 0x33).getData(), 0, 10);
    EXPECT_EQ (back.getChannelChunk (1)->bytes, padded);
}

TEST (BlockFile, ReaderEdgeCases)
{
    // A minimal version 5 body: effect type, channel-only flag, channel, name, a second text, then
    // the counts of data chunks, channel chunks and values. With all three counts at zero the body
    // ends right there, so one more byte is already an error.
    const auto v5Body = [] (Image& i) -> Image& { return i.i32 (10).i32 (0).i32 (0).text ("N").text ("").i32 (0).i32 (0).i32 (0); };
    Image v5;
    v5Body (v5.head (5));
    Image v5Extra;
    v5Body (v5Extra.head (5)).u8 (0);
    Image v4Short;
    v4Short.head (4);
    Image v1Extra;
    // One full 68-byte record followed by 7 stray bytes. Version 1 tolerates such a tail, unlike
    // version 5.
    v1Extra.head (1).i32 (13).i32 (0).text ("A").text ("").i32 (0).i32 (1).fill (68, 5).fill (7, 9);
    Image v1Overlong;
    // One record is announced but 60 of its 68 bytes are present, so the reader has to refuse it
    // rather than read past the body.
    v1Overlong.head (1).i32 (13).i32 (0).text ("A").text ("").i32 (0).i32 (1).fill (60, 5);
    Image v3;
    // Version 3 puts the channel-only flag (1) and channel (2) before the name. After the texts
    // come a 2-byte data chunk and one channel chunk: channel 4, length 1, byte 9.
    v3.head (3).i32 (13).i32 (1).i32 (2).text ("Three").text ("x").i32 (2).u8 (1).u8 (2).i32 (1).u16 (4).i32 (1).u8 (9);
    Image v2;
    // Version 2 has one number between type and name where version 3 has two. The 7 here must not
    // be taken for a channel-only flag.
    v2.head (2).i32 (13).i32 (7).text ("Two").text ("").i32 (0).i32 (0);
    Image v6;
    v6.head (6).i32 (0);
    Image negativeText;
    negativeText.head (5).i32 (10).i32 (0).i32 (0).i32 (-1);
    Image negativeCount;
    negativeCount.head (5).i32 (10).i32 (0).i32 (0).text ("").text ("").i32 (-3);
    // Flipping one bit in the last byte spoils the checksum while the body stays valid. It is done
    // on a separate block, since v5 is finished again for its own row in the table.
    auto badSum = v5.finish();
    static_cast<juce::uint8*> (badSum.getData())[badSum.getSize() - 1] ^= 1;
    auto badSumV1 = v1Extra.finish();
    static_cast<juce::uint8*> (badSumV1.getData())[badSumV1.getSize() - 1] ^= 1;

    struct Case
    {
        const char* what;
        juce::MemoryBlock image;
        BlockLibraryResult expected;
    };
    const Case cases[] = {
        { "no bytes", {}, blockLibraryInvalidFormat },
        { "one byte", bytesOf ({ 0 }), blockLibraryIncompatibleVersion },
        { "bad checksum v5", badSum, blockLibraryBadChecksum },
        { "bad checksum v1", badSumV1, blockLibraryBadChecksum },
        { "version 6", v6.finish(), blockLibraryIncompatibleVersion },
        { "version 5", v5.finish(), blockLibraryOkay },
        { "version 5 plus one byte", v5Extra.finish(), blockLibraryInvalidFormat },
        { "23-byte version 4", v4Short.finish(), blockLibraryOkay },
        { "version 1 with bytes after its records", v1Extra.finish(), blockLibraryOkay },
        { "version 1 records beyond the end", v1Overlong.finish(), blockLibraryInvalidFormat },
        { "version 3", v3.finish(), blockLibraryOkay },
        { "version 2", v2.finish(), blockLibraryOkay },
        { "negative text length", negativeText.finish(), blockLibraryInvalidFormat },
        { "negative count", negativeCount.finish(), blockLibraryInvalidFormat },
    };
    for (const auto& c : cases)
    {
        BlockData block;
        EXPECT_EQ (block.parse (c.image), c.expected) << c.what;
    }

    // A version 4 image that stops after its header is accepted and leaves the block with its
    // fields empty or zero.
    BlockData shortOne;
    ASSERT_EQ (shortOne.parse (v4Short.finish()), blockLibraryOkay);
    EXPECT_TRUE (shortOne.getName().isEmpty());
    EXPECT_EQ (shortOne.getNumDataChunks(), 0);
    EXPECT_EQ (shortOne.getEffectType(), 0);

    BlockData three;
    ASSERT_EQ (three.parse (v3.finish()), blockLibraryOkay);
    EXPECT_EQ (three.getName(), "Three");
    EXPECT_TRUE (three.isChannelOnly());
    EXPECT_EQ (three.getChannel(), 2);
    ASSERT_EQ (three.getNumDataChunks(), 1);
    ASSERT_EQ (three.getNumChannelChunks(), 1);
    EXPECT_EQ (three.getChannelChunk (0)->channel, 4);

    BlockData two;
    ASSERT_EQ (two.parse (v2.finish()), blockLibraryOkay);
    EXPECT_EQ (two.getName(), "Two");
    EXPECT_FALSE (two.isChannelOnly());
    EXPECT_EQ (two.getNumDataChunks(), 1);   // versions 1 to 3 always hold one, here empty
}

TEST (BlockFile, HugeCountsFailFastWithoutGrowing)
{
    // 63,161,284 x 68 wraps to 16 in 32 bits: a 32-bit bound would read
    // millions of records from beyond the image.
    Image v1Wrap;
    // The 20 filler bytes are more than the wrapped 16, so a 32-bit check would let this count
    // through. The true product, 4,294,967,312, is far beyond the image.
    v1Wrap.head (1).i32 (13).i32 (0).text ("").text ("").i32 (0).i32 (63161284).fill (20);
    Image v5Chunks;
    v5Chunks.head (5).i32 (10).i32 (0).i32 (0).text ("").text ("").i32 (0x7FFFFFFF);
    Image v5Channels;
    v5Channels.head (5).i32 (10).i32 (0).i32 (0).text ("").text ("").i32 (0).i32 (0x7FFFFFFF).fill (8);
    Image v3Channels;
    v3Channels.head (3).i32 (10).i32 (0).i32 (0).text ("").text ("").i32 (0).i32 (0x7FFFFFFF);
    Image v5Values;
    v5Values.head (5).i32 (10).i32 (0).i32 (0).text ("").text ("").i32 (0).i32 (0).i32 (0x7FFFFFFF).fill (4);

    for (const auto* image : { &v1Wrap, &v5Chunks, &v5Channels, &v3Channels, &v5Values })
    {
        BlockData block;
        EXPECT_EQ (block.parse (image->finish()), blockLibraryInvalidFormat);
        // One data chunk is allowed because versions 1 to 3 hold one even when it is empty. No
        // channel chunk may remain, although some images have a few bytes after the huge count.
        EXPECT_LE (block.getNumDataChunks(), 1);
        EXPECT_EQ (block.getNumChannelChunks(), 0);
    }
}

TEST (BlockFile, ReadFileNeedsAnExistingFileAndKeepsItsPath)
{
    testsupport::TempFolder temp;
    BlockData block;
    EXPECT_EQ (block.readFile (""), blockLibraryInvalidFormat);
    EXPECT_EQ (block.readFile (temp.folder.getFullPathName()), blockLibraryInvalidFormat);
    EXPECT_EQ (block.readFile (temp.folder.getChildFile ("missing.blk").getFullPathName()), blockLibraryInvalidFormat);
    // A FIFO would block the reader for ever, a device may never end: neither is opened.
    const auto fifo = temp.folder.getChildFile ("fifo.blk");
    // If the FIFO were not created, the read below would fail merely as a missing file and prove
    // nothing.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (block.readFile (fifo.getFullPathName()), blockLibraryInvalidFormat);
    EXPECT_EQ (block.readFile ("/dev/zero"), blockLibraryInvalidFormat);
    // One block is used for all the failed reads above, so this shows that none of them set a
    // path.
    EXPECT_TRUE (block.getPath().isEmpty());

    const auto bad = temp.folder.getChildFile ("bad.blk");
    ASSERT_TRUE (bad.replaceWithText ("not a block"));
    // The text starts with "n", which is no known version, yet the checksum is what gets reported.
    // This file was opened, so its path is kept even though parsing failed.
    EXPECT_EQ (block.readFile (bad.getFullPathName()), blockLibraryBadChecksum);
    EXPECT_EQ (block.getPath(), bad.getFullPathName());
}

TEST (BlockFile, NonAsciiNamesRoundTrip)
{
    BlockData block (10);
    // Seven characters in ten UTF-8 bytes, so a length counted in characters where bytes are
    // needed would cut the name short.
    block.setName (juce::String::fromUTF8 ("Cr\xc3\xa8me \xe2\x82\xac"));
    BlockData back;
    ASSERT_EQ (back.parse (block.makeImageV5()), blockLibraryOkay);
    EXPECT_EQ (back.getName(), block.getName());

    // A byte that is no UTF-8 is one character of its own.
    Image latin;
    // The text length is 2. 0xE9 would open a three-byte UTF-8 sequence, but the next byte is a
    // zero from the following text's length, so it has to be read as the single character U+00E9.
    latin.head (5).i32 (10).i32 (0).i32 (0).i32 (2).u8 (0x41).u8 (0xE9).text ("").i32 (0).i32 (0).i32 (0);
    BlockData fromLatin;
    ASSERT_EQ (fromLatin.parse (latin.finish()), blockLibraryOkay);
    EXPECT_EQ (fromLatin.getName(), juce::String::charToString (0x41) + juce::String::charToString (0xE9));
}

// A failed write must leave everything as it was: the old file's content, the empty path and the
// modified flag, so the block still counts as unsaved. The reason reaches the caller through the
// string and the user through one alert with the same text.
TEST (BlockFile, FailedWritesKeepTheOldFileAndSayWhy)
{
    platform::ScriptedAlertService alerts;
    testsupport::TempFolder temp;
    const auto folder = temp.folder.getChildFile ("ro");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto file = folder.getChildFile ("kept.blk");
    ASSERT_TRUE (file.replaceWithText ("old"));

    BlockData block (10);
    block.setName ("New");
    block.modified = true;
    juce::String why;
    {
        librarytest::ReadOnlyFolder readOnly (folder);
        // Folder permissions do not stop a process running as root, and the write would then
        // succeed, so the test goes no further unless the folder really is read-only.
        ASSERT_TRUE (readOnly.holds());
        EXPECT_FALSE (block.writeFile (file.getFullPathName(), &why));
    }
    EXPECT_EQ (file.loadFileAsString(), "old");
    EXPECT_TRUE (block.getPath().isEmpty());
    EXPECT_TRUE (block.modified);
    EXPECT_TRUE (why.isNotEmpty());
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Library Write");
    EXPECT_EQ (shown[0].message, why);
}

// Codes are passed as plain numbers, which pins the text to each value. Code 8 builds its text
// from the block's own firmware, and an unknown code such as 42 is shown in hex as 0x2a.
TEST (BlockFile, ResultTexts)
{
    BlockData block;
    block.setDeviceModel (17, 2, 5);
    const auto eight = describeBlockLibraryResult (block, 8);
    // The minor is padded to two digits, so 2 and 5 give 2.05 and not 2.5. The trailing space in
    // the search makes sure no further digit follows.
    EXPECT_TRUE (eight.contains ("firmware version 2.05 ")) << eight;
    EXPECT_TRUE (eight.startsWith ("The block was saved using ")) << eight;
    EXPECT_TRUE (eight.endsWith ("and is not compatible with the connected device's firmware.")) << eight;
    EXPECT_EQ (describeBlockLibraryResult (block, 0), "Okay");
    EXPECT_EQ (describeBlockLibraryResult (block, 4), "Not a valid block file (bad checksum)");
    EXPECT_EQ (describeBlockLibraryResult (block, 7), "The block's device Id did not match the connected device's Id.");
    EXPECT_EQ (describeBlockLibraryResult (block, 9), "Effect type is incompatible with the connected device.");
    EXPECT_EQ (describeBlockLibraryResult (block, 0x2a), "Unknown error (0x2a)");
}
