/*
 * Checks how messages are built and read: framing with checksum, numbers stored as runs of
 * seven-bit bytes, reading of model and opcode, and the tables that place fields in a payload.
 * Expected frames are written out byte by byte, so a change of the wire format shows up here.
 * Layout fields live in the same blocks as the septet helpers use, with offsets counted from the
 * first byte of the message.
 */
#include "device/link/framing/SysExFieldLayout.h"
#include "device/link/framing/SysExMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

Bytes bytesOf (const juce::MemoryBlock& b)
{
    const auto* p = static_cast<const juce::uint8*> (b.getData());
    return Bytes (p, p + b.getSize());
}

juce::MemoryBlock blockOf (const Bytes& b)
{
    return juce::MemoryBlock (b.data(), b.size());
}
} // namespace

TEST (SysExMessage, ModelQueryToAnyUnitIsGoldenFrame)
{
    juce::MidiMessage m;
    EXPECT_EQ (buildSysExMessage (m, OP_QUERY_MODEL, nullptr, 0, anyDeviceModel), 8);
    // Checksum by hand: F0 ^ 00 ^ 01 ^ 74 ^ 7F ^ 00 is FA, and the mask 7F leaves 7A.
    EXPECT_EQ (bytesOf (m), (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 }));
    EXPECT_EQ (m.getTimeStamp(), 0.0);
}

TEST (SysExMessage, PayloadIsFramedWithChecksumOverHeaderAndPayload)
{
    const juce::uint8 payload[] = { 0x05, 0x7F, 0x00 };
    juce::MidiMessage m;
    EXPECT_EQ (buildSysExMessage (m, OP_REQUEST_PRESET, payload, 3, 17), 11);
    // The XOR gives ED, masked to 6D. The mask keeps the checksum a legal data byte, as bit 7
    // marks status bytes in MIDI.
    const juce::uint8 sum = (0xF0 ^ 0x00 ^ 0x01 ^ 0x74 ^ 0x11 ^ 0x03 ^ 0x05 ^ 0x7F ^ 0x00) & 0x7F;
    EXPECT_EQ (bytesOf (m), (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x03, 0x05, 0x7F, 0x00, sum, 0xF7 }));

    // A null payload builds a message without payload whatever the length.
    EXPECT_EQ (buildSysExMessage (m, OP_QUERY_VERSION, nullptr, 12, 17), 8);
}

TEST (SysExMessage, SeptetRunsAreLeastSignificantFirst)
{
    struct Case
    {
        juce::uint32 value;
        int count;
        Bytes septets;
        juce::uint32 readBack;
    };
    // Value 0x3FFF fills two septets; in 0xFFFF the third one holds the top two bits, 03. Bits
    // beyond the run are dropped, so 0xAB in one septet reads back as 0x2B.
    const Case cases[] = {
        { 0x3FFF, 2, { 0x7F, 0x7F }, 0x3FFF },
        { 0x4000, 2, { 0x00, 0x00 }, 0 },             // bit 14 is beyond the field
        { 0xFFFF, 3, { 0x7F, 0x7F, 0x03 }, 0xFFFF },
        { 0xFFFFFFFF, 5, { 0x7F, 0x7F, 0x7F, 0x7F, 0x0F }, 0xFFFFFFFF },
        { 0x12345678, 5, { 0x78, 0x2C, 0x51, 0x11, 0x01 }, 0x12345678 },
        { 0xAB, 1, { 0x2B }, 0x2B },
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock block;
        writeSeptets (block, 6, c.value, c.count);
        ASSERT_EQ (block.getSize(), (size_t) 6 + (size_t) c.count);
        const auto all = bytesOf (block);
        EXPECT_EQ (Bytes (all.begin() + 6, all.end()), c.septets) << std::hex << c.value;
        EXPECT_EQ (Bytes (all.begin(), all.begin() + 6), Bytes (6, 0)) << "new bytes are zero";
        EXPECT_EQ (readSeptets (block, 6, c.count), c.readBack) << std::hex << c.value;
    }
}

TEST (SysExMessage, FieldsOutsideTheMessageReadAsZero)
{
    juce::MidiMessage m;
    buildSysExMessage (m, OP_QUERY_MODEL, nullptr, 0, anyDeviceModel); // 8 bytes
    // Byte 7 exists but byte 8 does not, and a run that is partly outside gives 0 as a whole, not
    // the part that was there.
    EXPECT_EQ (readSeptets (m, 7, 2), 0u);
    // Bounds are the whole message, not the payload: offset 6 reads checksum and F7.
    EXPECT_EQ (readSeptets (m, 6, 2), 0x7Au | (0x77u << 7));
    EXPECT_EQ (readSeptets (m, -1, 1), 0u);
    EXPECT_EQ (readSeptets (nullptr, 0, 0, 1), 0u);
}

TEST (SysExMessage, ModelAndOpcodeNeedMakerHeaderAndSixBytes)
{
    struct Case
    {
        Bytes bytes;
        bool ok;
        juce::uint8 model, opcode;
    };
    // The five-byte entry holds a model at byte 4, yet both readers refuse it: six bytes are
    // needed for either answer. A closing F7 is not needed, as the second entry shows.
    const Case cases[] = {
        { { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x00, 0xF7 }, true, 0x11, 0x01 },
        { { 0xF0, 0x00, 0x01, 0x74, 0x10, 0x64 }, true, 0x10, 0x64 },
        { { 0xF0, 0x00, 0x01, 0x74, 0x11 }, false, 0, 0 },
        { { 0xF0, 0x00, 0x01, 0x75, 0x11, 0x01, 0x00, 0xF7 }, false, 0, 0 },
        { { 0xF1, 0x00, 0x01, 0x74, 0x11, 0x01, 0x00, 0xF7 }, false, 0, 0 },
        { {}, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        juce::uint8 model = 0, opcode = 0;
        const auto block = blockOf (c.bytes);
        EXPECT_EQ (getMessageModel (block, model), c.ok);
        EXPECT_EQ (getMessageOpcode (block, opcode), c.ok);
        if (c.ok)
        {
            EXPECT_EQ (model, c.model);
            EXPECT_EQ (opcode, c.opcode);
            juce::uint8 fromMessage = 0;
            EXPECT_TRUE (getMessageModel (juce::MidiMessage (c.bytes.data(), (int) c.bytes.size()), fromMessage));
            EXPECT_EQ (fromMessage, c.model);
        }
    }
}

TEST (SysExMessage, ChecksumAndEndAreAppendedAfterNBytes)
{
    EXPECT_EQ (sysExChecksum (nullptr, 0), 0);
    Bytes longer (100);
    for (size_t i = 0; i < longer.size(); ++i)
        longer[i] = (juce::uint8) (i * 37 + 11);
    // The mask may be applied once at the end, since XOR never mixes bit 7 into the lower bits.
    for (int n = 0; n <= 100; ++n)
    {
        juce::uint8 naive = 0;
        for (int i = 0; i < n; ++i)
            naive ^= longer[(size_t) i];
        EXPECT_EQ (sysExChecksum (longer.data(), n), naive & 0x7F) << n;
    }

    auto block = blockOf ({ 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00 });
    EXPECT_EQ (appendChecksumAndEnd (block, 6), 8);
    EXPECT_EQ (bytesOf (block), (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 }));

    juce::MemoryBlock empty;
    // An empty block lacks the 6 bytes to sum over, so nothing is appended and the returned size
    // is 0.
    EXPECT_EQ (appendChecksumAndEnd (empty, 6), 0);
    EXPECT_EQ (empty.getSize(), 0u);
}

TEST (SysExMessage, HeaderPatternIsSixBytes)
{
    juce::MemoryBlock block;
    EXPECT_EQ (buildHeaderPattern (block, OP_PRESET_HEADER, 17), 6);
    EXPECT_EQ (bytesOf (block), (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x77 }));
}

TEST (SysExFieldLayout, LookupsFollowTheTables)
{
    // A missing field gives -1 for offset and size, whereas a null table gives a payload length of
    // 0.
    EXPECT_EQ (layoutOffset (presetHeaderLayout, 2), 8);
    EXPECT_EQ (layoutSeptets (presetHeaderLayout, 2), 3);
    EXPECT_EQ (layoutSeptets (presetHeaderLayoutLegacy, 2), 2);
    EXPECT_EQ (layoutOffset (legacy23Layout, 0), -1);   // the table has no field 0
    EXPECT_EQ (layoutSeptets (legacy23Layout, 0), -1);
    EXPECT_EQ (layoutOffset (nullptr, 0), -1);
    EXPECT_EQ (layoutPayloadLength (presetDataLayout), 2 + 3072);
    EXPECT_EQ (layoutPayloadLength (cabDataLayoutLegacy), 2 + 160);
    EXPECT_EQ (layoutPayloadLength (captureStoreLayout), 2 + 31);
    EXPECT_EQ (layoutPayloadLength (nullptr), 0);

    juce::MemoryBlock block;
    // The header pattern supplies bytes 0 to 5, and the field write extends the block to 10.
    // 0x1234 does not fit one septet: its low part is 34 and the next 24, lowest first.
    buildHeaderPattern (block, OP_CAB_HEADER, 7);
    writeLayoutField (block, cabHeaderLayoutSplit, 2, 0x1234);
    writeLayoutField (block, cabHeaderLayoutSplit, 9, 0x55); // missing: written nowhere
    EXPECT_EQ (block.getSize(), 10u);
    EXPECT_EQ (readLayoutField (block, cabHeaderLayoutSplit, 2), 0x1234u);
    EXPECT_EQ (readLayoutField (block, cabHeaderLayoutSplit, 9), 0u);
}

TEST (SysExFieldLayout, EveryTableLiesBackToBackFromBytesSix)
{
    // A table added to the layouts needs an entry here, or its offsets are not checked by this
    // test.
    const SysExFieldLayout* tables[] = {
        presetRequestLayout, presetRequestLayoutLegacy, cabRequestLayout, cabRequestLayoutLegacy,
        cabRequestLayoutSplit, blockRequestLayout, captureRequestLayout, captureStoreLayout, responseLayout,
        systemInfoLayout, versionReplyLayoutLegacy, bundleHeaderLayout, backupHeaderLayout, presetHeaderLayout,
        presetHeaderLayoutLegacy, presetDataLayout, presetDataLayoutLegacy, presetEndLayout, cabHeaderLayout,
        cabHeaderLayoutLegacy, cabHeaderLayoutSplit, cabDataLayout, cabDataLayoutLegacy, cabEndLayout,
        blockHeaderLayout, blockHeaderLayoutLegacy, blockDataLayout, blockDataLayoutLegacy,
        captureHeaderLayoutLegacy, captureDataLayout, captureDataLayoutLegacy, captureEndLayout, legacy0DLayout,
        legacy14Layout, legacy23Layout, legacy32Layout, legacy38Layout, legacy39Layout,
    };
    for (auto* table : tables)
    {
        int offset = 6;
        // A row with fieldId -1 closes a table; one without it would send this loop past the end.
        for (auto* row = table; row->fieldId != -1; ++row)
        {
            // Each field must begin where the one before ended, so changing a septetCount means
            // moving the byteOffset of the rows after it.
            EXPECT_EQ (row->byteOffset, offset);
            offset += row->septetCount;
        }
        EXPECT_EQ (layoutPayloadLength (table), offset - 6);
    }
}
