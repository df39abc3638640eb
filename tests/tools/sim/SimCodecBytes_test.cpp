// The editor's encoders and the simulated unit's own codec against fixed
// bytes: each side must write exactly the bytes of the protocol's examples
// and read what the other side writes. A fault shared by both sides cannot
// hide here, because neither side is the reference.

#include "SimTestSupport.h"

#include "sim/SimCodec.h"
#include "sim/SimulatedUnit.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/messages/SyxFileType.h"

#include <gtest/gtest.h>

#include <functional>

using namespace simtest;

namespace
{
using Bytes = std::vector<juce::uint8>;

// Both overloads give plain byte vectors, so EXPECT_EQ compares contents whichever side built the
// message.
Bytes bytesOf (const juce::MemoryBlock& block) { return raw (block); }
Bytes bytesOf (const juce::MidiMessage& m) { return raw (m); }

// MidiMessage copies the bytes it is given, so the block may be a temporary that goes before the
// message does.
juce::MidiMessage messageOf (const juce::MemoryBlock& block)
{
    return juce::MidiMessage (block.getData(), (int) block.getSize());
}

/** A frame whose payload is prefix followed by zeros up to payloadLength. */
Bytes paddedFrame (juce::uint8 opcode, Bytes prefix, int payloadLength)
{
    // resize pads a short prefix but would cut a long one, so payloadLength must be at least the
    // prefix's length.
    prefix.resize ((size_t) payloadLength, 0);
    const juce::uint8 header[6] = { 0xF0, 0x00, 0x01, 0x74, 0x11, opcode };
    Bytes out;
    // The 8 extra bytes are the six of the header, the checksum and the closing F7.
    out.reserve (prefix.size() + 8);
    for (auto b : header)
        out.push_back (b);
    for (auto b : prefix)
        out.push_back (b);
    // The checksum is the XOR of all bytes from F0 to the end of the payload, cut to 7 bits. With
    // no payload and opcode 08 the XOR is 9C, which is sent as 1C, as in the version query below.
    juce::uint8 x = 0;
    for (auto b : out)
        x ^= b;
    out.push_back ((juce::uint8) (x & 0x7F));
    out.push_back (0xF7);
    return out;
}

// Writes the low byte first by shifting, so the layout does not depend on the host: 0x1234 becomes
// 34 12.
juce::MemoryBlock values16 (const std::vector<juce::uint16>& values)
{
    juce::MemoryBlock out;
    for (auto v : values)
    {
        const juce::uint8 le[2] = { (juce::uint8) (v & 0xFF), (juce::uint8) (v >> 8) };
        out.append (le, 2);
    }
    return out;
}

// The 32-bit counterpart of values16: 0x12345678 becomes 78 56 34 12. wordsOf reverses it.
juce::MemoryBlock words32 (const std::vector<juce::uint32>& words)
{
    juce::MemoryBlock out;
    for (auto w : words)
    {
        const juce::uint8 le[4] = { (juce::uint8) (w & 0xFF), (juce::uint8) ((w >> 8) & 0xFF),
                                    (juce::uint8) ((w >> 16) & 0xFF), (juce::uint8) (w >> 24) };
        out.append (le, 4);
    }
    return out;
}

std::vector<juce::uint32> wordsOf (const juce::MemoryBlock& block)
{
    std::vector<juce::uint32> out;
    const auto* p = static_cast<const juce::uint8*> (block.getData());
    // The bound i + 3 keeps the four reads inside the block; one to three bytes left at the end
    // are ignored, and an empty block gives no words.
    for (size_t i = 0; i + 3 < block.getSize(); i += 4)
        out.push_back ((juce::uint32) p[i] | ((juce::uint32) p[i + 1] << 8) | ((juce::uint32) p[i + 2] << 16)
                       | ((juce::uint32) p[i + 3] << 24));
    return out;
}

// Puts the messages of a dump end to end in their order, the form in which the bulk decoders and
// the file classifier take a whole dump.
juce::MemoryBlock joined (const std::vector<juce::MemoryBlock>& frames)
{
    juce::MemoryBlock out;
    for (const auto& f : frames)
        out.append (f.getData(), f.getSize());
    return out;
}
} // namespace

//==============================================================================
TEST (CodecBytes, SeptetFieldsOfBothSidesMatchTheExamplesAndReadEachOther)
{
    struct Case
    {
        juce::uint32 value;
        int septets;
        Bytes expected;
        juce::uint32 readsBack;
    };
    // The lowest septet comes first: 3,077 is 24 x 128 + 5 and becomes 05 18. A full 32-bit value
    // fills four septets and leaves 4 bits, 0F, for the fifth.
    const Case cases[] = {
        { 0x3FFF, 2, { 0x7F, 0x7F }, 0x3FFF },
        { 0x4000, 2, { 0x00, 0x00 }, 0 },             // bits beyond the field are lost
        { 0xFFFF, 3, { 0x7F, 0x7F, 0x03 }, 0xFFFF },
        { 0xFFFFFFFF, 5, { 0x7F, 0x7F, 0x7F, 0x7F, 0x0F }, 0xFFFFFFFF },
        { 3077, 2, { 0x05, 0x18 }, 3077 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString ((juce::int64) c.value) + " in " + juce::String (c.septets));
        Bytes editor ((size_t) c.septets), unit ((size_t) c.septets);
        writeSeptets (editor.data(), c.value, c.septets);
        sim::wire::putSeptets (unit.data(), c.value, c.septets);
        EXPECT_EQ (editor, c.expected);
        EXPECT_EQ (unit, c.expected);
        // The reads are crossed, the editor's on the unit's bytes and the unit's on the editor's,
        // so the two sides must share one septet order.
        EXPECT_EQ (readSeptets (unit.data(), c.septets, 0, c.septets), c.readsBack);
        EXPECT_EQ (sim::wire::getSeptets (editor.data(), c.septets, 0, c.septets), c.readsBack);
    }

    // A run that does not lie wholly inside the message reads 0 on both sides.
    const Bytes eight { 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 };
    // Two septets from offset 7 would need byte 8 of an 8-byte message. The last byte is there,
    // yet the whole run reads 0 rather than a partial value.
    EXPECT_EQ (readSeptets (eight.data(), 8, 7, 2), 0u);
    EXPECT_EQ (sim::wire::getSeptets (eight.data(), 8, 7, 2), 0u);
}

TEST (CodecBytes, ShortMessagesOfBothSidesAreTheExampleBytes)
{
    // The unit writes the replies, the editor the requests; each reads the other's.
    const Bytes modelQuery { 0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7 };
    juce::MidiMessage m;
    ASSERT_TRUE (buildModelQuery (&m));
    EXPECT_EQ (bytesOf (m), modelQuery);
    EXPECT_EQ (bytesOf (sim::wire::frame (0x7F, sim::OP_QUERY_MODEL, nullptr, 0)), modelQuery);
    EXPECT_TRUE (sim::wire::isWellFormed (m.getRawData(), m.getRawDataSize()));

    struct Reply
    {
        const char* what;
        int result;
        Bytes expected;
        // False for the refusal: it answers the same opcode, but its result is not 0, so it must
        // not be taken as a sign of model 17.
        bool modelRead;
    };
    // The result sits just before the checksum, so going from 0 to 3 also turns the checksum from
    // 70 into 73.
    const Reply replies[] = {
        { "model reply", 0, { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x00, 0x00, 0x70, 0xF7 }, true },
        { "refusal", 3, { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x00, 0x03, 0x73, 0xF7 }, false },
    };
    for (const auto& r : replies)
    {
        SCOPED_TRACE (r.what);
        const auto unit = sim::wire::response (17, OP_QUERY_MODEL, r.result);
        EXPECT_EQ (bytesOf (unit), r.expected);
        juce::uint8 model = 0;
        EXPECT_EQ (readModelReply (messageOf (unit), model), r.modelRead);
        if (r.modelRead)
        {
            EXPECT_EQ (model, 17);
        }
        SysExResponse response;
        // Unlike readModelReply, parseResponse accepts the refusal too, since its result is what a
        // caller wants to see.
        ASSERT_TRUE (parseResponse (messageOf (unit), response));
        EXPECT_EQ (response.opcode, OP_QUERY_MODEL);
        EXPECT_EQ (response.result, r.result);
    }

    struct Request
    {
        const char* what;
        std::function<bool (juce::MidiMessage&)> build;
        Bytes expected;
        // Gets the bytes the editor built. An ASSERT that fails inside it leaves only this
        // function, and the loop goes on to the next request.
        std::function<void (const Bytes&)> unitReads;
    };
    // The expected bytes carry numbers as two septets: cabinet 3,077 is 05 18, and block 106,
    // being below 128, is 6A 00. The preset request has one byte each for bank, number and flag.
    const Request requests[] = {
        { "edited preset", [] (juce::MidiMessage& out) { return buildPresetRequest (&out, { 127, 0, 0 }, 17); },
          { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x03, 0x7F, 0x00, 0x00, 0x68, 0xF7 },
          [] (const Bytes& b)
          {
              sim::wire::PresetRequest location;
              ASSERT_TRUE (sim::wire::readPresetRequest (b.data(), (int) b.size(), location));
              EXPECT_EQ (location.bank, 127);
              EXPECT_EQ (location.number, 0);
              EXPECT_EQ (location.flag, 0);
          } },
        { "cabinet 5 of bank 4", [] (juce::MidiMessage& out) { return buildCabRequest (&out, 3072 + 5, 17); },
          { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x19, 0x05, 0x18, 0x10, 0xF7 },
          [] (const Bytes& b)
          {
              int number = 0;
              ASSERT_TRUE (sim::wire::readNumberRequest (b.data(), (int) b.size(), number));
              EXPECT_EQ (number, 3077);
          } },
        { "block 106", [] (juce::MidiMessage& out) { return buildBlockRequest (&out, 106, 17); },
          { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x1F, 0x6A, 0x00, 0x61, 0xF7 },
          [] (const Bytes& b)
          {
              int number = 0;
              ASSERT_TRUE (sim::wire::readNumberRequest (b.data(), (int) b.size(), number));
              EXPECT_EQ (number, 106);
          } },
        { "version query", [] (juce::MidiMessage& out) { return buildVersionQuery (&out, 17); },
          { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x1C, 0xF7 },
          [] (const Bytes& b) { EXPECT_TRUE (sim::wire::isWellFormed (b.data(), (int) b.size())); } },
    };
    for (const auto& r : requests)
    {
        SCOPED_TRACE (r.what);
        juce::MidiMessage out;
        ASSERT_TRUE (r.build (out));
        EXPECT_EQ (bytesOf (out), r.expected);
        r.unitReads (bytesOf (out));
    }
}

TEST (CodecBytes, CommandMessagesOfBothSidesAreTheExampleBytesAndReadEachOther)
{
    struct Case
    {
        const char* what;
        std::function<bool (TrevCommandCodec&, juce::MidiMessage&)> build;
        // The same command as the unit's own record: it is both the unit's input and the reference
        // for the fields read back.
        sim::TrevCommand record;
        Bytes expected;
    };

    sim::TrevCommand changePreset;
    changePreset.command = 39;
    changePreset.value = 5;

    sim::TrevCommand setValue;  // block 16,384 goes out as 0; the value keeps all 32 bits
    setValue.command = 9;
    setValue.block = 16384;
    setValue.parameter = 3;
    setValue.value = 0xFFFFFFFF;

    sim::TrevCommand rename;   // eight payload bytes take ten septets, top bit first
    rename.command = 40;
    rename.length = 8;
    const juce::uint8 name[8] = { 'C', 'l', 'e', 'a', 'n', ' ', '!', 0xFF };
    std::memcpy (rename.payload, name, 8);

    // After opcode 01 come the command, block and parameter in two septets each, the value in
    // five, two zero bytes, then the payload length in two. Changing to preset 5 thus starts 27 00
    // (command 39) and has 05 as the first septet of its value.
    const Case cases[] = {
        { "change preset", [] (TrevCommandCodec& c, juce::MidiMessage& m) { return c.buildChangePreset (m, 5); }, changePreset,
          { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x37, 0xF7 } },
        { "set value", [] (TrevCommandCodec& c, juce::MidiMessage& m) { return c.buildCommand (m, 16384, 3, 9, 0xFFFFFFFF); }, setValue,
          { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x09, 0x00, 0x00, 0x00, 0x03, 0x00, 0x7F, 0x7F, 0x7F, 0x7F,
            0x0F, 0x00, 0x00, 0x00, 0x00, 0x10, 0xF7 } },
        { "payload of eight bytes",
          [&name] (TrevCommandCodec& c, juce::MidiMessage& m)
          {
              auto& r = c.getRequest();
              // getRequest gives a reference to the codec's own record, so it is cleared before
              // its fields are set; anything left there would go out with the message.
              r = {};
              r.command = 40;
              r.length = 8;
              std::memcpy (r.payload, name, 8);
              return c.buildCommandMessage (m, r);
          },
          rename,
          { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x08, 0x00, 0x21, 0x5B, 0x0C, 0x56, 0x0B, 0x38, 0x40, 0x21, 0x7F, 0x40, 0x78, 0xF7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TrevCommandCodec codec;
        // The model becomes the fifth byte of the message, 11 hex, and must be set before anything
        // is built.
        codec.setModel (17);
        juce::MidiMessage editor;
        ASSERT_TRUE (c.build (codec, editor));
        const auto unit = sim::wire::commandMessage (17, c.record);
        EXPECT_EQ (bytesOf (editor), c.expected);
        EXPECT_EQ (bytesOf (unit), c.expected);

        // Each side reads the other's message back to the same fields.
        TrevCommand read;
        ASSERT_TRUE (parseCommandMessage (messageOf (unit), read));
        sim::TrevCommand unitRead;
        const auto e = bytesOf (editor);
        ASSERT_EQ (sim::wire::readCommand (e.data(), (int) e.size(), unitRead), sim::wire::CommandFault::none);
        EXPECT_EQ (read.command, c.record.command);
        // The block field holds 14 bits, so the record's value is masked before comparing: 16,384
        // & 0x3FFF is 0, while smaller blocks are unchanged.
        EXPECT_EQ (read.block, c.record.block & 0x3FFF);
        EXPECT_EQ (read.value, c.record.value);
        EXPECT_EQ (read.length, c.record.length);
        // With length 0, as in the first two cases, this compares nothing and passes; the check on
        // the length above covers them.
        EXPECT_EQ (0, std::memcmp (read.payload, c.record.payload, (size_t) c.record.length));
        EXPECT_EQ (unitRead.command, c.record.command);
        EXPECT_EQ (unitRead.block, c.record.block & 0x3FFF);
        EXPECT_EQ (unitRead.parameter, c.record.parameter);
        EXPECT_EQ (unitRead.value, c.record.value);
        EXPECT_EQ (unitRead.length, c.record.length);
        EXPECT_EQ (0, std::memcmp (unitRead.payload, c.record.payload, (size_t) c.record.length));
    }
}

TEST (CodecBytes, PayloadPackingOfBothSidesAgreesForEveryLength)
{
    // 7 bytes take 8 septets, 8 take 10, 1,024 take 1,171; the bytes round-trip.
    for (int n : { 1, 6, 7, 8, 13, 14, 15, 1023, 1024 })
    {
        SCOPED_TRACE (n);
        std::vector<juce::uint8> bytes ((size_t) n);
        for (int i = 0; i < n; ++i)
            bytes[(size_t) i] = (juce::uint8) (i * 37 + 0x85);
        std::vector<juce::uint8> editor ((size_t) trevPackedLength (n));
        const auto written = packSeptets (bytes.data(), n, editor.data());
        const auto unit = sim::wire::packBits (bytes.data(), n);
        EXPECT_EQ (written, sim::wire::packedSize (n));
        EXPECT_EQ (editor, unit);

        // The editor's unpacker works out the byte count from the septets (10 septets hold 70
        // bits, so 8 bytes), hence the buffer of maximum size, cut afterwards. The unit's unpacker
        // is told n instead.
        std::vector<juce::uint8> back ((size_t) trevMaxPayload);
        EXPECT_EQ (unpackSeptets (unit.data(), (int) unit.size(), back.data()), n);
        back.resize ((size_t) n);
        EXPECT_EQ (back, bytes);
        std::vector<juce::uint8> unitBack ((size_t) n);
        sim::wire::unpackBits (editor.data(), n, unitBack.data());
        EXPECT_EQ (unitBack, bytes);
    }
    EXPECT_EQ (sim::wire::packedSize (7), 8);
    EXPECT_EQ (sim::wire::packedSize (8), 10);
    EXPECT_EQ (sim::wire::packedSize (1024), 1171);
}

//==============================================================================
TEST (CodecBytes, PresetDumpsOfBothSidesAreTheExampleBytesAndReadEachOther)
{
    const std::vector<juce::uint16> values { 0xFFFF, 1, 0x1234 };
    // The fields are bank 127 and number 127 in one byte each, then the value count 3 as 03 00.
    const Bytes header { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x77, 0x7F, 0x7F, 0x03, 0x00, 0x00, 0x60, 0xF7 };
    // Built at full size: 2 + 3,072 payload bytes, all zero after the third value.
    const auto data = paddedFrame (0x78, { 0x03, 0x00, 0x7F, 0x7F, 0x03, 0x01, 0x00, 0x00, 0x34, 0x24, 0x00 }, 3074);
    // The end carries the XOR of the values in three septets: FFFF ^ 0001 ^ 1234 is EDCA, sent as
    // 4A 5B 03.
    const Bytes end { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x79, 0x4A, 0x5B, 0x03, 0x7F, 0xF7 };

    const auto unit = sim::wire::presetDump (17, 127, 127, values);
    // Fatal, because the lines below index the three messages; a shorter dump would read past the
    // vector.
    ASSERT_EQ (unit.size(), 3u);
    EXPECT_EQ (bytesOf (unit[0]), header);
    EXPECT_EQ (bytesOf (unit[1]), data);
    EXPECT_EQ (bytesOf (unit[2]), end);

    juce::MidiMessage h, d, e;
    ASSERT_TRUE (buildPresetHeader (&h, { 127, 127, 3 }, 17));
    PresetDataChunk chunk;
    // The count stays at the three real values; the zeros that fill the message up to its full
    // size are not part of it.
    chunk.count = 3;
    chunk.values = values16 (values);
    ASSERT_TRUE (buildPresetData (&d, chunk, 17));
    ASSERT_TRUE (buildPresetEnd (&e, presetValueChecksum (chunk.values), 17));
    EXPECT_EQ (bytesOf (h), header);
    EXPECT_EQ (bytesOf (d), data);
    EXPECT_EQ (bytesOf (e), end);

    // The editor reads the unit's dump...
    PresetHeaderFields fields;
    ASSERT_TRUE (parsePresetHeader (messageOf (unit[0]), fields));
    EXPECT_EQ (fields.bank, 127);
    EXPECT_EQ (fields.number, 127);
    EXPECT_EQ (fields.valueCount, 3);
    PresetDataChunk read;
    ASSERT_TRUE (parsePresetData (messageOf (unit[1]), read));
    EXPECT_EQ (read.values, chunk.values);
    juce::uint32 checksum = 0;
    ASSERT_TRUE (parsePresetEnd (messageOf (unit[2]), checksum));
    EXPECT_EQ (checksum, 0xEDCAu);

    // ... and the unit the editor's.
    sim::wire::PresetHeader unitHeader;
    ASSERT_TRUE (sim::wire::readPresetHeader (h.getRawData(), h.getRawDataSize(), unitHeader));
    EXPECT_EQ (unitHeader.valueCount, 3);
    std::vector<juce::uint32> unitValues;
    ASSERT_TRUE (sim::wire::readPresetData (d.getRawData(), d.getRawDataSize(), unitValues));
    EXPECT_EQ (unitValues, (std::vector<juce::uint32> { 0xFFFF, 1, 0x1234 }));
    juce::uint32 unitChecksum = 0;
    ASSERT_TRUE (sim::wire::readEnd (e.getRawData(), e.getRawDataSize(), unitChecksum));
    EXPECT_EQ (unitChecksum, 0xEDCAu);

    // A preset of the unit's 8,192 values takes the ten messages the editor expects of model 17.
    const auto whole = sim::wire::presetDump (17, 0, 3, std::vector<juce::uint16> (8192, 7));
    // At 1,024 values a message the 8,192 values need 8 data messages, and header and end make
    // ten.
    EXPECT_EQ ((int) whole.size(), presetDumpMessageCountForModel (17));
    EXPECT_EQ (classifySyxFile (joined (whole)), SYX_PRESET);
}

TEST (CodecBytes, BlockDumpsOfBothSidesAreTheExampleBytesAndReadEachOther)
{
    // Zero, the largest 16-bit value and the top bit alone show whether the third septet, which
    // holds the upper two bits, is written and read.
    const std::vector<juce::uint16> values { 0, 65535, 32768 };
    const Bytes header { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x74, 0x6A, 0x00, 0x03, 0x00, 0x09, 0xF7 };
    // Cut to what it carries: 2 + 3 x 3 payload bytes.
    const Bytes data { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x75, 0x03, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x7F, 0x03,
                       0x00, 0x00, 0x02, 0x63, 0xF7 };
    // A block's end has no payload, so no checksum over the values is sent; 62 is just the
    // checksum of the message itself.
    const Bytes end { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x76, 0x62, 0xF7 };

    const auto unit = sim::wire::blockDump (17, 106, values);
    ASSERT_EQ (unit.size(), 3u);
    EXPECT_EQ (bytesOf (unit[0]), header);
    EXPECT_EQ (bytesOf (unit[1]), data);
    EXPECT_EQ (bytesOf (unit[2]), end);

    juce::MidiMessage h, d, e;
    BlockHeaderFields fields;
    fields.blockId = 106;
    fields.valueCount = 3;
    ASSERT_TRUE (buildBlockHeader (&h, fields, 17));
    BlockDataChunk chunk;
    chunk.count = 3;
    for (auto v : values)
        chunk.values.add (v);
    ASSERT_TRUE (buildBlockDataMessage (&d, chunk, 17));
    ASSERT_TRUE (buildBlockEnd (&e, 17));
    EXPECT_EQ (bytesOf (h), header);
    EXPECT_EQ (bytesOf (d), data);
    EXPECT_EQ (bytesOf (e), end);

    BlockDump dump;
    ASSERT_TRUE (decodeBlockData (joined (unit), dump));
    EXPECT_EQ (dump.blockId, 106);
    // The values are unsigned on the wire and widen to 32 bits, so 65,535 must come back as itself
    // and not as -1.
    EXPECT_EQ (dump.values, (juce::Array<juce::int32> { 0, 65535, 32768 }));

    sim::wire::BlockHeader unitHeader;
    ASSERT_TRUE (sim::wire::readBlockHeader (h.getRawData(), h.getRawDataSize(), unitHeader));
    EXPECT_EQ (unitHeader.blockId, 106);
    EXPECT_EQ (unitHeader.valueCount, 3);
    std::vector<juce::uint32> unitValues;
    ASSERT_TRUE (sim::wire::readBlockData (d.getRawData(), d.getRawDataSize(), unitValues));
    EXPECT_EQ (unitValues, (std::vector<juce::uint32> { 0, 65535, 32768 }));
}

TEST (CodecBytes, CabinetDumpsOfBothSidesAreTheExampleBytesAndReadEachOther)
{
    // The first word fills all 32 bits, the second sets the top bit alone, and the third has
    // different digits throughout, which shows any change of order.
    const std::vector<juce::uint32> words { 0xFFFFFFFF, 0x80000000, 0x12345678 };
    const Bytes header { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x7A, 0x05, 0x10, 0x03, 0x00, 0x78, 0xF7 };
    // A word takes five septets: 0x80000000 has only bit 31, which is bit 3 of the fifth septet,
    // so 08. The length 1,282 is the two-byte count and 256 slots of five bytes.
    const auto data = paddedFrame (0x7B, { 0x03, 0x00, 0x7F, 0x7F, 0x7F, 0x7F, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x08,
                                           0x78, 0x2C, 0x51, 0x11, 0x01 }, 1282);
    // The five septets are the XOR of the words: FFFFFFFF ^ 80000000 ^ 12345678 is 6DCBA987, sent
    // lowest septet first as 07 53 2E 6E 06.
    const Bytes end { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x7C, 0x07, 0x53, 0x2E, 0x6E, 0x06, 0x7A, 0xF7 };

    // Cabinet 5 of the second bank is cab number 2,053 on model 17.
    DeviceInfo destination;
    destination.model = 17;
    // The bank starts at 2,048, so its cabinet 5 is 2,053, or 16 x 128 + 5, which the header shows
    // as 05 10.
    EXPECT_EQ (cabDumpSlotNumber (destination, nullptr, CAB_LOCATION_SECOND_BANK, 5), 2053);

    const auto unit = sim::wire::cabDump (17, 2053, words);
    ASSERT_EQ (unit.size(), 3u);
    EXPECT_EQ (bytesOf (unit[0]), header);
    EXPECT_EQ (bytesOf (unit[1]), data);
    EXPECT_EQ (bytesOf (unit[2]), end);

    juce::MemoryBlock editor;
    ASSERT_TRUE (encodeCabDump (words32 (words), CAB_LOCATION_SECOND_BANK, 5, destination, nullptr, editor));
    // The editor returns the whole dump as one block, while the unit gives a list of messages, so
    // the list is joined for the comparison.
    EXPECT_EQ (bytesOf (editor), bytesOf (joined (unit)));

    juce::MemoryBlock decoded;
    ASSERT_TRUE (decodeBulkDump (joined (unit), decoded));
    EXPECT_EQ (wordsOf (decoded), words);

    const auto e = bytesOf (editor);
    sim::wire::CabHeader unitHeader;
    // The unit reads one message at a time, so the editor's block is cut at the expected lengths:
    // 12 bytes of header, 1,290 of data and 13 of end.
    ASSERT_TRUE (sim::wire::readCabHeader (e.data(), (int) header.size(), unitHeader));
    EXPECT_EQ (unitHeader.cabNumber, 2053);
    EXPECT_EQ (unitHeader.wordCount, 3);
    std::vector<juce::uint32> unitWords;
    ASSERT_TRUE (sim::wire::readCabData (e.data() + header.size(), (int) data.size(), unitWords));
    EXPECT_EQ (unitWords, words);
    juce::uint32 checksum = 0;
    ASSERT_TRUE (sim::wire::readEnd (e.data() + header.size() + data.size(), (int) end.size(), checksum));
    EXPECT_EQ (checksum, 0x6DCBA987u);
}

TEST (CodecBytes, LongCabinetDumpsOfBothSidesTakeTheSameMessages)
{
    // 2,048 words: a header, 8 data messages of 256 words and an end; 2,050
    // words: 9 data messages, the last carrying 2 with its other slots zero.
    DeviceInfo destination;
    destination.model = 17;
    for (int count : { 2048, 2050 })
    {
        SCOPED_TRACE (count);
        std::vector<juce::uint32> words ((size_t) count);
        for (int i = 0; i < count; ++i)
            words[(size_t) i] = (juce::uint32) i * 0x9E3779B9u;
        const auto unit = sim::wire::cabDump (17, 3072 + 9, words);
        EXPECT_EQ (unit.size(), (size_t) (count == 2048 ? 10 : 11));
        juce::MemoryBlock editor;
        // With this location the number is taken as the complete cabinet number, 3,081, the same
        // one the unit was given.
        ASSERT_TRUE (encodeCabDump (words32 (words), CAB_LOCATION_AS_GIVEN, 3072 + 9, destination, nullptr, editor));
        EXPECT_EQ (bytesOf (editor), bytesOf (joined (unit)));
        // The word count follows six header bytes and the two septets of the cabinet number, hence
        // offset 8. For 2,050 words it is 02 10, as 16 x 128 + 2.
        EXPECT_EQ (readSeptets (unit[0], 8, 2), (juce::uint32) count);
        EXPECT_EQ (classifySyxFile (joined (unit)), SYX_CAB);
    }
}

TEST (CodecBytes, CaptureDumpsOfTheUnitAreReadByTheEditor)
{
    // The unit sends captures; the editor only reads them. The header puts the
    // top septet of its word count first.
    const std::vector<juce::uint32> words { 0xFFFFFFFF, 0x80000000, 0x12345678 };
    const auto unit = sim::wire::captureDump (17, 3, words);
    ASSERT_EQ (unit.size(), 3u);
    // After the top septet come the low and then the middle one, so 3 words read 00 03 00.
    EXPECT_EQ (bytesOf (unit[0]), (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x67, 0x00, 0x03, 0x00, 0x70, 0xF7 }));
    // The words are those of the cabinet test, so the same five checksum septets appear; the
    // opcode and the message checksum differ.
    EXPECT_EQ (bytesOf (unit[2]), (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x69, 0x07, 0x53, 0x2E, 0x6E, 0x06, 0x6F, 0xF7 }));
    // The count is passed apart from the words, so an empty list is enough to see the header of a
    // long capture. 65,536 is 4 x 16,384, which puts 04 in the leading septet.
    EXPECT_EQ (bytesOf (sim::wire::captureDump (17, 65536, {})[0]),
               (Bytes { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x67, 0x04, 0x00, 0x00, 0x77, 0xF7 }));

    CaptureHeaderFields header;
    ASSERT_TRUE (parseCaptureHeader (messageOf (unit[0]), header));
    EXPECT_EQ (header.wordCount, 3u);
    CabDataChunk chunk;
    ASSERT_TRUE (parseCaptureData (messageOf (unit[1]), chunk));
    EXPECT_EQ (chunk.count, 3u);
    EXPECT_EQ (wordsOf (chunk.words), words);
    juce::uint32 checksum = 0;
    ASSERT_TRUE (parseCaptureEnd (messageOf (unit[2]), checksum));
    EXPECT_EQ (checksum, 0x6DCBA987u);
}

TEST (CodecBytes, TheUnitsVersionReplyIsReadAsTheModelAndVersionItReports)
{
    // Model 17 with firmware 5.04 is named TQ5 and version 5.04; the beta bit
    // adds " - beta".
    struct Case
    {
        bool beta;
        Bytes start;
        const char* version;
    };
    // The beta flag is bit 6 of the byte with the major version: 05 becomes 45, and the editor
    // must mask it off to still read 5.
    const Case cases[] = {
        { false, { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x05, 0x04 }, "5.04" },
        { true, { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x08, 0x45, 0x04 }, "5.04 - beta" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        sim::SimulatedUnit unit;
        unit.setFirmware (5, 4, c.beta);
        juce::MidiMessage query;
        buildVersionQuery (&query, 17);
        const auto replies = unit.request (query);
        ASSERT_EQ (replies.size(), 1u);
        auto start = raw (replies[0]);
        // Keeps the first eight bytes, up to the minor version; what follows in the reply, its
        // checksum included, is not compared.
        start.resize (c.start.size());
        EXPECT_EQ (start, c.start);

        DeviceInfo info;
        ASSERT_TRUE (parseVersionReply (replies[0], info));
        juce::String name, version;
        ASSERT_TRUE (formatDeviceNameAndVersion (info, name, version));
        EXPECT_EQ (name, "TQ5");
        // The minor version is written with two digits, so 4 reads "5.04" and not "5.4".
        EXPECT_EQ (version, c.version);
    }
}
