/*
 * Checks the identity, the chunk lists and the modified flag of BlockData. Assignment takes over
 * the identity and marks the target modified, while copyChunksFrom takes only the chunks and
 * leaves both identity and flag alone. Several tests reset the flag by hand first, so that a later
 * true can come only from the call under test.
 */
#include "model/library/LibraryFixtures.h"

#include <gtest/gtest.h>

using librarytest::bytesOf;

TEST (BlockData, AssignmentCopiesDeeplyAndMarksTheCopyModified)
{
    BlockData source (10);
    source.setName ("Lead");
    source.setDataChunk (bytesOf ({ 0xF0, 1, 0xF7 }), false);
    source.addChannelChunk (7, bytesOf ({ 9, 9 }));
    // With the source's flag false, a true flag on the copy must come from the assignment itself
    // and not from copying the flag.
    source.modified = false;

    BlockData copy;
    copy = source;
    EXPECT_TRUE (copy.modified);
    EXPECT_EQ (copy.getUuid(), source.getUuid());
    EXPECT_EQ (copy.getEffectType(), 10);
    EXPECT_EQ (copy.getName(), "Lead");
    ASSERT_EQ (copy.getNumChannelChunks(), 1);
    EXPECT_EQ (copy.getChannelChunk (0)->channel, 7);

    // Deep: changing the source leaves the copy alone.
    source.clearDataChunks (false);
    // The source has lost its chunks here, so the bytes read back must be the copy's own.
    juce::MemoryBlock out;
    EXPECT_TRUE (copy.getDataChunk (out));
    EXPECT_EQ (out, bytesOf ({ 0xF0, 1, 0xF7 }));
}

TEST (BlockData, CopyChunksFromLeavesModifiedAsItWas)
{
    BlockData a, b;
    a.setDataChunk (bytesOf ({ 1, 2 }), false);
    a.addChannelChunk (3, {});
    b.modified = false;
    b.copyChunksFrom (a);
    EXPECT_FALSE (b.modified);
    EXPECT_EQ (b.getNumDataChunks(), 1);
    EXPECT_EQ (b.getNumChannelChunks(), 1);
    EXPECT_NE (a.getUuid(), b.getUuid());
}

TEST (BlockData, ChunkAccessOutsideTheListsFailsWithoutTouchingOutput)
{
    BlockData d;
    d.addDataChunk ({}, false);   // an empty chunk counts as absent
    juce::MemoryBlock out = bytesOf ({ 5 });
    struct Case { int index; };
    // Index 0 exists but holds the empty chunk, and 1 is the first past the end; the channel list
    // is empty, so all four miss there.
    for (const auto c : { Case { -1 }, Case { 0 }, Case { 1 }, Case { 1000 } })
    {
        EXPECT_FALSE (d.getDataChunk (c.index, out)) << c.index;
        EXPECT_EQ (out, bytesOf ({ 5 })) << c.index;
        EXPECT_EQ (d.getChannelChunk (c.index), nullptr) << c.index;
    }
    EXPECT_FALSE (d.modified);
    d.clearDataChunks (true);
    EXPECT_TRUE (d.modified);
}

TEST (BlockData, NewIdentityIsAVersionFourUuid)
{
    for (int i = 0; i < 20; ++i)
    {
        BlockData d;
        const auto* raw = d.getUuid().getRawData();
        // The high four bits of byte 6 hold the version and the top two bits of byte 8 the
        // variant. A random identity would pass both checks about once in 64, hence the twenty
        // rounds.
        EXPECT_EQ (raw[6] & 0xF0, 0x40);
        EXPECT_EQ (raw[8] & 0xC0, 0x80);
    }
}

TEST (BlockData, SettersOfNameChannelAndModelMarkModified)
{
    BlockData d;
    d.setEffectType (11);
    d.setSourceBlockId (62);
    d.setItemNumber (4);
    // Effect type, source block and item number are set without marking the block modified.
    EXPECT_FALSE (d.modified);
    d.setChannelOnly (true, 2);
    EXPECT_TRUE (d.modified);
    EXPECT_TRUE (d.isChannelOnly());
    EXPECT_EQ (d.getChannel(), 2);
    d.modified = false;
    d.setDeviceModel (17, 12, 1);
    EXPECT_TRUE (d.modified);
}
