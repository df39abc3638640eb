/*
 * Pins down the byte image of ColorAssignmentTable and the rules for putting names under colours.
 * The images are written out by hand, so the tests fix the stored form itself and not merely that
 * saving and loading agree. An image is a 16-bit version and a 32-bit group count, low byte first,
 * then for each group a 32-bit length and a block ending in its own checksum, and last a checksum
 * over all bytes before it. Some damaged images carry corrected checksums, so that load gets past
 * that check and meets the fault behind it.
 */
#include "settings/ColorAssignmentTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

// Copied into a vector so that EXPECT_EQ compares contents and can print the bytes that differ.
Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* p = static_cast<const juce::uint8*> (block.getData());
    return Bytes (p, p + block.getSize());
}

// Taking Bytes lets a test pass a braced list. An empty vector arrives as size 0 with a data
// pointer that may be null.
bool load (ColorAssignmentTable& table, const Bytes& image)
{
    return table.load (image.data(), image.size());
}

// Covers the half-open range from..to and clears the top bit at the end: the block in oneNameImage
// xors to 0xfa, so its checksum is 0x7a.
juce::uint8 xorOf (const Bytes& bytes, size_t from, size_t to)
{
    juce::uint8 sum = 0;
    for (size_t i = from; i < to; ++i)
        sum ^= bytes[i];
    return (juce::uint8) (sum & 0x7f);
}

// Low byte first: 50 becomes 32 00 00 00.
void putInt (Bytes& out, juce::uint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back ((juce::uint8) (value >> (8 * i)));
}

/** A file image around the given group blocks: each gets its checksum byte,
    its length and the file its final checksum. */
Bytes fileWithBlocks (const std::vector<Bytes>& blockBodies, juce::uint32 groupCount)
{
    Bytes file { 0x01, 0x00 };
    // Written as given, not counted from blockBodies, so a test can claim more groups than follow.
    putInt (file, groupCount);
    for (auto block : blockBodies)
    {
        // block is a copy, so the caller's body stays as it was. The checksum goes on before the
        // length is written because the length counts it: a body of 22 bytes is stored with length
        // 23.
        block.push_back (xorOf (block, 0, block.size()));
        putInt (file, (juce::uint32) block.size());
        file.insert (file.end(), block.begin(), block.end());
    }
    file.push_back (xorOf (file, 0, file.size()));
    return file;
}

Bytes withBitsFlipped (Bytes image, std::initializer_list<size_t> offsets)
{
    for (auto offset : offsets)
        image.at (offset) = (juce::uint8) (image.at (offset) ^ 0x01);
    return image;
}

const Bytes emptyTableImage { 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 };

// The length 0x18 is 24: five 4-byte numbers (kind, entry count, colour, name count, name length),
// three letters and the block checksum 0x7a. With 2 + 4 + 4 bytes before the block and one after
// it, that makes 35. The colour 0xff611215 lies there as 15 12 61 ff.
const Bytes oneNameImage {
    0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x15, 0x12, 0x61, 0xff,
    0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x7a,
    0x18,
};
} // namespace

TEST (ColorAssignmentTable, EmptyTableIsTheSevenByteImage)
{
    ColorAssignmentTable table;
    EXPECT_EQ (bytesOf (table.toImage()), emptyTableImage);

    juce::MemoryOutputStream out;
    out.writeByte ('x'); // save appends to what the stream holds
    // One byte already in the stream plus the seven of the empty image gives 8.
    ASSERT_TRUE (table.save (out));
    EXPECT_EQ (out.getDataSize(), 8u);
}

TEST (ColorAssignmentTable, OneMarkedNameIsTheThirtyFiveByteImage)
{
    ColorAssignmentTable table;
    table.setColor (0, "abc", 0xff611215);
    EXPECT_EQ (bytesOf (table.toImage()), oneNameImage);

    ColorAssignmentTable loaded;
    ASSERT_TRUE (load (loaded, oneNameImage));
    EXPECT_EQ (loaded.getColor (0, "abc"), 0xff611215u);
    EXPECT_EQ (bytesOf (loaded.toImage()), oneNameImage);
}

TEST (ColorAssignmentTable, OneZeroByteReadsAsAnEmptyTableOfVersionOne)
{
    ColorAssignmentTable table;
    table.setColor (0, "x", 0xff000001);
    // The mark set above must be gone afterwards: a load replaces what the table held and does not
    // add to it.
    ASSERT_TRUE (load (table, { 0x00 }));
    EXPECT_EQ (table.getGroupCount(), 0);
    EXPECT_EQ (table.getVersion(), 1);
}

TEST (ColorAssignmentTable, VersionIsKeptAsRead)
{
    // 07 03 is version 0x0307. Saving must write that number back, not the 1 that a new table
    // writes.
    Bytes image { 0x07, 0x03, 0x00, 0x00, 0x00, 0x00 };
    image.push_back (xorOf (image, 0, image.size()));
    ColorAssignmentTable table;
    ASSERT_TRUE (load (table, image));
    EXPECT_EQ (table.getVersion(), 0x0307);
    EXPECT_EQ (bytesOf (table.toImage()), image);
}

// A rejected load does not bring the old contents back: the name marked before it is gone in every
// case, and a group without entries may be left behind.
TEST (ColorAssignmentTable, DamagedImagesAreRejected)
{
    const auto flippedChecksum = withBitsFlipped (oneNameImage, { 34 });
    // Offset 33 is the block checksum and 34 the file checksum. Flipping the same bit in both
    // cancels out in the file's xor, so only the block's own check can fail.
    const auto flippedBlockChecksum = withBitsFlipped (oneNameImage, { 33, 34 }); // file checksum still right

    const Bytes zeroLengthBlock = [] {
        Bytes file { 0x01, 0x00 };
        putInt (file, 1);
        putInt (file, 0);
        file.push_back (0); // something after the length, before the checksum
        file.push_back (xorOf (file, 0, file.size()));
        return file;
    }();

    const Bytes blockPastTheEnd = [] {
        Bytes file { 0x01, 0x00 };
        putInt (file, 1);
        // 50 bytes are claimed where one is left before the checksum.
        putInt (file, 50);
        file.push_back (0);
        file.push_back (xorOf (file, 0, file.size()));
        return file;
    }();

    struct Case
    {
        const char* what;
        Bytes image;
        int groupsLeft; // groups the table holds after the rejection
    };
    const Case cases[] = {
        { "empty image", {}, 0 },
        { "changed file checksum", flippedChecksum, 0 },
        { "changed block checksum", flippedBlockChecksum, 1 },
        { "block of length 0", zeroLengthBlock, 1 },
        { "block reaching the checksum byte", blockPastTheEnd, 0 },
    };
    for (const auto& c : cases)
    {
        ColorAssignmentTable table;
        table.setColor (0, "before", 0xff000001);
        EXPECT_FALSE (load (table, c.image)) << c.what;
        EXPECT_EQ (table.getGroupCount(), c.groupsLeft) << c.what;
        EXPECT_EQ (table.getColor (0, "abc"), 0u) << c.what;
        EXPECT_EQ (table.getColor (0, "before"), 0u) << c.what;
        if (c.groupsLeft == 1)
        {
            EXPECT_EQ (table.getGroup (0)->kind, 0) << c.what;
            EXPECT_TRUE (table.getGroup (0)->entries.empty()) << c.what;
        }
    }
}

TEST (ColorAssignmentTable, HugeCountsInADamagedFileEndQuickly)
{
    // Checksums right, counts near 2^31 with nothing behind them: each round
    // after the last bytes would only repeat the last values.
    Bytes entryCountBlock;
    putInt (entryCountBlock, 0);           // kind
    putInt (entryCountBlock, 0x7fffffff);  // entries
    putInt (entryCountBlock, 0xff102030);  // colour
    putInt (entryCountBlock, 0x7ffffff0);  // names
    putInt (entryCountBlock, 2);           // name length
    entryCountBlock.push_back ('h');
    entryCountBlock.push_back ('i');

    // The name length runs past the block. The load still succeeds and keeps one name, which is
    // empty.
    Bytes nameLengthBlock;
    putInt (nameLengthBlock, 11);
    putInt (nameLengthBlock, 0x7fffffff);
    putInt (nameLengthBlock, 0xff405060);
    putInt (nameLengthBlock, 3);
    putInt (nameLengthBlock, 0x7fffffff); // a name longer than the block

    struct Case
    {
        const char* what;
        Bytes image;
        bool accepted;
        int kind;
        const char* name;
        juce::uint32 colour;
    };
    // With too large a group count the load returns false, yet the group read before the data ran
    // out stays and can be looked up.
    const Case cases[] = {
        { "entry and name counts", fileWithBlocks ({ entryCountBlock }, 1), true, 0, "hi", 0xff102030 },
        { "name length", fileWithBlocks ({ nameLengthBlock }, 1), true, 11, "", 0xff405060 },
        { "group count", fileWithBlocks ({ entryCountBlock }, 0x7fffffff), false, 0, "hi", 0xff102030 },
    };
    for (const auto& c : cases)
    {
        ColorAssignmentTable table;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ (load (table, c.image), c.accepted) << c.what;
        EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (1)) << c.what;
        EXPECT_EQ (table.getColor (c.kind, c.name), c.colour) << c.what;
        ASSERT_GE (table.getGroupCount(), 1) << c.what;
        EXPECT_EQ (table.getGroup (0)->entries.size(), 1u) << c.what;
        EXPECT_EQ (table.getGroup (0)->entries[0].names.size(), 1) << c.what;
    }
}

TEST (ColorAssignmentTable, SetColorRules)
{
    // Neither call may create a group: the name EMPTY is refused for kind 11, though kind 0 takes
    // it below, and an empty name is refused for kind 0.
    ColorAssignmentTable table;
    table.setColor (11, "EMPTY", 0xff000001);
    table.setColor (0, "", 0xff000001);
    EXPECT_EQ (table.getGroupCount(), 0);

    table.setColor (0, "EMPTY", 0xff000001);
    EXPECT_EQ (table.getColor (0, "EMPTY"), 0xff000001u);
    EXPECT_EQ (table.getColor (11, "EMPTY"), 0u);
    EXPECT_EQ (table.getColor (0, "other"), 0u);
    EXPECT_EQ (table.getColor (5, "EMPTY"), 0u);

    // A second colour moves the name; the old entry stays and is saved empty.
    table.setColor (0, "EMPTY", 0xff000002);
    const auto* group = table.findGroup (0);
    ASSERT_NE (group, nullptr);
    ASSERT_EQ (group->entries.size(), 2u);
    EXPECT_TRUE (group->entries[0].names.isEmpty());
    EXPECT_EQ (group->entries[1].names, juce::StringArray ("EMPTY"));

    ColorAssignmentTable reloaded;
    ASSERT_TRUE (reloaded.load (table.toImage()));
    EXPECT_EQ (reloaded.getColor (0, "EMPTY"), 0xff000002u);

    // Colour 0 removes the mark.
    table.setColor (0, "EMPTY", 0);
    EXPECT_EQ (table.getColor (0, "EMPTY"), 0u);
}

TEST (ColorAssignmentTable, RecolourKeepsTheMarks)
{
    ColorAssignmentTable table;
    table.setColor (0, "a", 0xff000001);
    table.setColor (0, "b", 0xff000001);
    EXPECT_TRUE (table.recolourEntry (0, 0xff000001, 0xff0000aa));
    EXPECT_EQ (table.getColor (0, "a"), 0xff0000aau);
    EXPECT_EQ (table.getColor (0, "b"), 0xff0000aau);
    // No entry has the old colour any more, so there is nothing to recolour. The next call fails
    // because kind 11 has no group.
    EXPECT_FALSE (table.recolourEntry (0, 0xff000001, 0xff0000bb));
    EXPECT_FALSE (table.recolourEntry (11, 0xff0000aa, 0xff0000bb));
}

TEST (ColorAssignmentTable, SeveralKindsAndNonAsciiNamesRoundTrip)
{
    ColorAssignmentTable table;
    table.setColor (0, "Clean", 0xff112233);
    // The name is given as UTF-8 bytes. The escape \xbc ends at the n, which is no hex digit.
    table.setColor (11, juce::String (juce::CharPointer_UTF8 ("4x12 Gr\xc3\xbcn")), 0xff445566);
    table.setColor (0, "Lead", 0xff112233);
    table.setColor (7, "x", 0x80000000);

    const auto image = table.toImage();
    ColorAssignmentTable loaded;
    ASSERT_TRUE (loaded.load (image));
    // Four marks make three groups, since Lead joins Clean in kind 0.
    EXPECT_EQ (loaded.getGroupCount(), 3);
    EXPECT_EQ (loaded.getColor (11, juce::String (juce::CharPointer_UTF8 ("4x12 Gr\xc3\xbcn"))), 0xff445566u);
    EXPECT_EQ (loaded.getColor (0, "Lead"), 0xff112233u);
    EXPECT_EQ (bytesOf (loaded.toImage()), bytesOf (image));
}
