// The memory manager's import items converted by their item type.
#include "files/ir/IrConverter.h"

#include "IrTestFiles.h"
#include "device/link/messages/CabDumpImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace irtest;

namespace
{
// Wraps a block as the bulk dump bytes that item types 2 and 3 are given. A failed encode is
// recorded but does not stop the test, so the returned image may then be unusable and later checks
// fail as well.
juce::MemoryBlock cabDumpOf (const juce::MemoryBlock& block)
{
    DeviceInfo d;
    d.model = 17;
    d.firmwareMajor = 12;
    juce::MemoryBlock image;
    EXPECT_TRUE (encodeCabDump (block, CAB_LOCATION_USER, 0, d, nullptr, image));
    return image;
}

juce::String blockName (const juce::MemoryBlock& block)
{
    // The name fills bytes 0 to 30 and is padded with spaces, not terminated, so the length has to
    // be given. Byte 31 is the tag and must stay out of the string.
    return juce::String (static_cast<const char*> (block.getData()), 31).trimEnd();
}
} // namespace

TEST (IrConverterBrowserItem, EachItemTypeLoadsItsSourceAndConvertsOrLeavesTheBlockAlone)
{
    testsupport::TempFolder temp;
    const auto stereo = temp.folder.getChildFile ("Room.wav");
    stereo.replaceWithData (wavBytes (48000, 2, 4096, decayingIr).getData(), wavBytes (48000, 2, 4096, decayingIr).getSize());
    // Left channel sounds, right channel silent.
    const auto halfSilent = temp.folder.getChildFile ("Half.wav");
    const auto half = wavBytes (48000, 2, 4096, [] (int f, int c) { return c == 0 ? decayingIr (f, 0) : 0.0; });
    halfSilent.replaceWithData (half.getData(), half.getSize());

    std::vector<float> samples (2048);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (float) decayingIr ((int) i, 0);
    const auto capture = captureFileBytes ("Captured", samples, 0, (juce::uint32) samples.size());
    const auto cab = cabDumpOf (cabBlock ("Dumped Cab", 0x80, { bitsOf (0.5f), bitsOf (-0.25f), bitsOf (0.125f) }));

    struct Case
    {
        int type;
        juce::File file;
        juce::MemoryBlock bytes;
        juce::String displayName;
        int format;
        bool converts;
        juce::String name;
    };
    // Types 2 to 5 take their data from the bytes and their name from inside them, which the
    // display name "ignored" proves. Types 6 to 8 read the file and use the display name. Type 8
    // on the half silent file fails while type 7 succeeds, so silence is judged on the chosen
    // channel alone. Types 1 and 9 are refused even with a good dump.
    const Case cases[] = {
        { 2, {}, cab, "ignored", IR_FORMAT_STANDARD, true, "Dumped Cab" },
        { 3, {}, cab, "ignored", IR_FORMAT_PLENIX, true, "Dumped Cab" },
        { 2, {}, prefix (cab, cab.getSize() / 2), "", IR_FORMAT_STANDARD, false, {} },
        { 4, {}, capture, "ignored", IR_FORMAT_DENSIQ, true, "Captured" },
        { 5, {}, capture, "", IR_FORMAT_PLENIX, true, "Captured" },
        { 4, {}, prefix (capture, 68), "", IR_FORMAT_STANDARD, false, {} },
        { 6, stereo, {}, "Room", IR_FORMAT_STANDARD, true, "Room" },
        { 7, stereo, {}, "Room (L)", IR_FORMAT_DENSIQ, true, "Room (L)" },
        { 8, stereo, {}, "Room (R)", IR_FORMAT_STANDARD, true, "Room (R)" },
        { 7, halfSilent, {}, "Half (L)", IR_FORMAT_STANDARD, true, "Half (L)" },
        { 8, halfSilent, {}, "Half (R)", IR_FORMAT_STANDARD, false, {} },
        { 6, temp.folder.getChildFile ("missing.wav"), {}, "Missing", IR_FORMAT_STANDARD, false, {} },
        { 1, {}, cab, "", IR_FORMAT_STANDARD, false, {} },
        { 9, {}, cab, "", IR_FORMAT_STANDARD, false, {} },
    };
    IrConverter converter;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " " + c.displayName);
        // The four marker bytes show whether a refused item touched the output.
        juce::MemoryBlock out ("keep", 4);
        const bool converted = converter.convertBrowserItem (c.type, c.file.getFullPathName(), c.displayName, c.bytes,
                                                             IR_MODE_NONE, c.format, out);
        EXPECT_EQ (converted, c.converts);
        if (! c.converts)
        {
            EXPECT_EQ (out, juce::MemoryBlock ("keep", 4));
            continue;
        }
        // Four leading bytes and a 32-byte header make 36. This has to stop the test, because with
        // fewer than four bytes the unsigned subtraction below would wrap to a huge size.
        ASSERT_GT (out.getSize(), 36u);
        const juce::MemoryBlock block (static_cast<const char*> (out.getData()) + 4, out.getSize() - 4);
        // Densiq shares the standard size; only Plenix blocks are longer.
        const size_t words = c.format == IR_FORMAT_PLENIX ? IrConverter::plenixWords : IrConverter::standardWords;
        EXPECT_EQ (block.getSize(), words * 4);
        EXPECT_EQ (blockName (block), c.name);
        EXPECT_EQ (byteAt (block, 31), c.format == IR_FORMAT_DENSIQ ? 0xA0 : c.format == IR_FORMAT_PLENIX ? 0xB0 : 0x80);
    }
}
