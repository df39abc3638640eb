/*
 * Checks the SysEx form of a NAM model at three levels: the record packed into 32-bit words, the
 * words sent as a header, data messages and an end message, and the stream readdressed to another
 * slot or unit. The writer's output is compared with literal bytes and then fed back to the
 * reader. Streams the writer would not make come from namtest::streamFromWords or from editing a
 * whole stream's bytes. Failure tests fill the outputs with junk first, so they can tell a cleared
 * output from one left alone.
 */
#include "NamTestFiles.h"

#include "device/link/framing/TrevCommandCodec.h"

#include <gtest/gtest.h>

namespace
{
using namtest::StreamShape;

std::vector<juce::uint8> bytesOf (const juce::MidiMessage& m)
{
    return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
}

// The caller keeps from + count within the block; the range is read without a bounds check.
std::vector<juce::uint8> bytesOf (const juce::MemoryBlock& b, size_t from, size_t count)
{
    const auto* p = static_cast<const juce::uint8*> (b.getData()) + from;
    return { p, p + count };
}

// appendSysExStream adds to the block it is given, so the block starts empty and offsets into the
// result count from the header message.
juce::MemoryBlock streamOf (const NamModelData& model, int bank, int slot, juce::uint8 modelByte)
{
    juce::MemoryBlock out;
    NamModel::appendSysExStream (model, bank, slot, modelByte, out);
    return out;
}

std::vector<juce::int32> wordsOf (const NamModelData& model)
{
    std::vector<juce::int32> words;
    NamDeviceModel::packWords (model, words);
    return words;
}

TEST (NamSysEx, HeadersCarryBankSlotAndTheWordCount)
{
    struct Case { int bank, slot; std::vector<juce::uint8> bytes; };
    // Slot and word count travel as septets, low one first: slot 300 is 2 * 128 + 44, hence 0x2C
    // 0x02, and 16,384 words are 0x00 0x00 0x01. The byte before F7 is the XOR of everything from
    // F0 on, cut to seven bits; for slot 5 the XOR is 0xC4 and 0x44 is sent.
    const Case cases[] = {
        { 0, 5, { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x54, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01, 0x44, 0xF7 } },
        { 0, 300, { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x54, 0x00, 0x2C, 0x02, 0x00, 0x00, 0x01, 0x6F, 0xF7 } },
        { 127, 0, { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x54, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x01, 0x3E, 0xF7 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (bytesOf (buildNamHeader (c.bank, c.slot, 0x11)), c.bytes) << c.bank << "/" << c.slot;
}

TEST (NamSysEx, NamePacksLittleEndianWithTheMarkerInWordSeven)
{
    auto model = std::make_unique<NamModelData>();
    NamModel::copyAsciiName ("Clean", model->head.text (NamModelRecord::name));
    const auto words = wordsOf (*model);
    ASSERT_EQ (words.size(), 16384u);
    // Four characters go into a word with the first in the low byte: 'C' 'l' 'e' 'a' is 43 6C 65
    // 61, so 0x61656C43. The name fills words 0 to 7, and the top byte of word 7 holds the marker
    // 0x60 instead of a character.
    const juce::uint32 expected[] = { 0x61656C43, 0x0000006E, 0, 0, 0, 0, 0, 0x60000000 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ ((juce::uint32) words[(size_t) i], expected[i]) << i;
    EXPECT_EQ ((juce::uint32) words[64], 0x7FC00000u);   // loudness absent

    // The marker and a NaN level as they travel: five septets, least significant first.
    const auto stream = streamOf (*model, 0, 0, 0x11);
    // A word's place in the stream is the header's size, plus 8 for the data message's six leading
    // bytes and two count septets, plus 5 per word. This holds for the first 128 words only, since
    // the next message brings its own leading bytes.
    const size_t firstData = NamModel::headerMessageSize;
    EXPECT_EQ (bytesOf (stream, firstData + 8 + 5 * 7, 5), (std::vector<juce::uint8> { 0, 0, 0, 0, 0x06 }));
    // 0x7FC00000 shifted right by 28 is 7, and by 21 is 0x3FE, whose low seven bits are 0x7E; the
    // three lower septets are zero.
    EXPECT_EQ (bytesOf (stream, firstData + 8 + 5 * 64, 5), (std::vector<juce::uint8> { 0, 0, 0, 0x7E, 0x07 }));
}

TEST (NamSysEx, TextsLoseEverythingFromTheirFirstNulAndTheirLastByte)
{
    auto model = std::make_unique<NamModelData>();
    auto* trainer = model->head.text (NamModelRecord::trainer);
    std::memset (trainer, 'x', 32);
    // The x's after this NUL stay in the record, so the zero words expected below show that
    // packing clears the tail and does not copy it.
    trainer[3] = 0;
    auto* name = model->head.text (NamModelRecord::name);
    // All 32 bytes are filled with no terminator, so packing has to stop at the field's end by
    // itself. The 32nd 'n' gives way to the marker, which leaves 31 characters to read back.
    std::memset (name, 'n', 32);
    const auto words = wordsOf (*model);
    EXPECT_EQ ((juce::uint32) words[48], 0x00787878u);
    for (int w = 49; w < 56; ++w)
        EXPECT_EQ (words[(size_t) w], 0) << w;
    EXPECT_EQ ((juce::uint32) words[7], 0x606E6E6Eu);

    // Unpacked, a text ends at its first NUL and is zero after it.
    auto image = words;
    image[8] = 0x00420041;   // modeled_by "A", NUL, "B"
    // This puts a 'C' in the last byte of the same text, far behind the NUL, so a reader that
    // clears only the byte next to the NUL would fail.
    image[15] = 0x43000000;
    auto back = std::make_unique<NamModelData>();
    EXPECT_TRUE (NamDeviceModel::unpackWords (image, *back));
    const auto* modeledBy = back->head.text (NamModelRecord::modeledBy);
    EXPECT_EQ (modeledBy[0], 'A');
    for (int i = 1; i < 32; ++i)
        EXPECT_EQ (modeledBy[i], 0) << i;
    EXPECT_EQ (back->head.getName(), juce::String::repeatedString ("n", 31));

    // One word short is refused. The record still holds the model unpacked above, so finding it
    // empty shows that a refusal clears it.
    image.resize (16383);
    EXPECT_FALSE (NamDeviceModel::unpackWords (image, *back));
    EXPECT_TRUE (namtest::isEmptyRecord (*back));
}

TEST (NamSysEx, WrittenStreamReadsBackWithItsLocation)
{
    namtest::NamFile file;
    file.metadata = "\"name\": \"Plexi\", \"modeled_by\": \"me\", \"loudness\": -18.5, \"gain\": 0.75, "
                    "\"output_level_dbu\": 12.25, \"channel\": \"crunch\", \"options\": \"bright\", \"bass\": 3, \"sens\": 0.5";
    const auto model = namtest::parsedModel (file);
    ASSERT_EQ (model->valid, 1u);

    juce::Array<juce::MidiMessage> messages;
    NamModel::toSysExMessages (*model, 3, 1000, 0x11, messages);
    // One header, 128 data messages of 128 words and one end message. In bytes that is 14 + 128 *
    // 650 + 13 = 83,227, where a data message is 6 + 2 + 5 * 128 + 2.
    ASSERT_EQ (messages.size(), 130);
    int total = 0;
    for (const auto& m : messages)
        total += m.getRawDataSize();
    EXPECT_EQ (total, 83227);
    EXPECT_EQ (bytesOf (messages.getFirst()), bytesOf (buildNamHeader (3, 1000, 0x11)));

    const auto stream = streamOf (*model, 3, 1000, 0x11);
    ASSERT_EQ (stream.getSize(), 83227u);
    const auto back = namtest::readStream (stream);
    ASSERT_TRUE (back.ok);
    EXPECT_EQ (back.bank, 3);
    EXPECT_EQ (back.slot, 1000);

    // Channel and options are no part of the image: they come back empty.
    auto expected = std::make_unique<NamModelData> (*model);
    std::memset (expected->channel, 0, sizeof (expected->channel));
    std::memset (expected->options, 0, sizeof (expected->options));
    // The whole record is compared, so a field added to NamModelData that does not travel in the
    // image has to be cleared in expected as well.
    EXPECT_EQ (std::memcmp (back.model.get(), expected.get(), sizeof (NamModelData)), 0);

    juce::String name;
    ASSERT_TRUE (NamModel::readNameFromSysEx (stream, name));
    EXPECT_EQ (name, "Plexi");
}

TEST (NamSysEx, EmptySlotReadsAsEmpty)
{
    auto words = wordsOf (*namtest::parsedModel());
    // Only the marker byte is cleared; the characters of "Clean" stay in words 0 and 1. The marker
    // alone therefore decides that the slot reads as empty. streamFromWords computes the end value
    // from the changed words, so the stream itself is still valid.
    words[7] &= 0x00FFFFFF;
    const auto back = namtest::readStream (namtest::streamFromWords (words, 0, 2, 0x11));
    ASSERT_TRUE (back.ok);
    EXPECT_EQ (back.model->head.getName(), "<EMPTY>");
    EXPECT_EQ (back.model->valid, 0u);
    EXPECT_EQ (back.slot, 2);
}

TEST (NamSysEx, BrokenStreamsReadAsNothing)
{
    const auto words = wordsOf (*namtest::parsedModel());
    const auto whole = namtest::streamFromWords (words, 0, 5, 0x11);
    const size_t dataAt = NamModel::headerMessageSize;
    const size_t endAt = whole.getSize() - NamModel::endMessageSize;

    // A copy with one byte XORed with mask; the checksum of the message at messageAt made good again when length > 0.
    const auto flipped = [&] (size_t at, juce::uint8 mask, size_t messageAt, int length) {
        juce::MemoryBlock b (whole);
        auto* p = static_cast<juce::uint8*> (b.getData());
        p[at] ^= mask;
        if (length > 0)
            p[messageAt + (size_t) length - 2] = sysExChecksum (p + messageAt, length - 2);
        return b;
    };
    const auto joined = [] (juce::MemoryBlock a, const juce::MemoryBlock& b) { a.append (b.getData(), b.getSize()); return a; };
    // Drops count bytes starting at from and joins the two remaining parts.
    const auto cut = [&] (size_t from, size_t count) {
        juce::MemoryBlock b (whole.getData(), from);
        b.append (static_cast<const juce::uint8*> (whole.getData()) + from + count, whole.getSize() - from - count);
        return b;
    };

    std::vector<juce::int32> more (words);
    // The 129th message brings the total to 16,512 words while the header still announces 16,384.
    // The added zeros leave the XOR of the words unchanged.
    more.resize (16384 + 128, 0);
    StreamShape extra;
    extra.dataMessages = 129;
    StreamShape badCount;
    badCount.headerCount = 16383;
    StreamShape badXor;
    badXor.endXorFlip = 1;
    StreamShape fewer;
    // 127 * 128 = 16,256 words. The end value is computed over just these, so it matches and only
    // the count is wrong.
    fewer.dataMessages = 127;
    StreamShape noHeader;
    noHeader.withHeader = false;
    StreamShape noEnd;
    noEnd.withEnd = false;
    juce::MidiMessage foreign;
    const juce::uint8 payload[] = { 1, 2, 3 };
    // A well-formed message with a good checksum and the same model byte; only its opcode does not
    // belong in a model stream.
    buildSysExMessage (foreign, 0x7B, payload, 3, 0x11);

    struct Case { const char* what; juce::MemoryBlock stream; };
    const Case cases[] = {
        { "one bad checksum", flipped (dataAt + 100, 0x01, 0, 0) },
        { "no end message", namtest::streamFromWords (words, 0, 5, 0x11, noEnd) },
        { "no header", namtest::streamFromWords (words, 0, 5, 0x11, noHeader) },
        { "16,385 words", namtest::streamFromWords (more, 0, 5, 0x11, extra) },
        // The first data message announces 129 words but carries 128.
        { "data shorter than 5n + 10", flipped (dataAt + 6, 0x01, dataAt, NamModel::dataMessageSize) },
        { "header count 16,383", namtest::streamFromWords (words, 0, 5, 0x11, badCount) },
        { "wrong end XOR", namtest::streamFromWords (words, 0, 5, 0x11, badXor) },
        { "16,256 words at the end", namtest::streamFromWords (words, 0, 5, 0x11, fewer) },
        { "opcode 0x7B", joined (juce::MemoryBlock (foreign.getRawData(), (size_t) foreign.getRawDataSize()), whole) },
        { "end cut short", cut (endAt + 6, 4) },
        { "empty", juce::MemoryBlock() },
    };
    for (const auto& c : cases)
    {
        namtest::StreamRead r;
        // A non-empty record to begin with, so isEmptyRecord passes only if the reader cleared it.
        r.model->valid = 7;
        r.ok = NamModel::readFromSysEx (c.stream, *r.model, r.bank, r.slot);
        EXPECT_FALSE (r.ok) << c.what;
        EXPECT_TRUE (namtest::isEmptyRecord (*r.model)) << c.what;
        EXPECT_EQ (r.bank, 99) << c.what;
        EXPECT_EQ (r.slot, 99) << c.what;
    }

    // Each case differs from a stream that reads.
    EXPECT_TRUE (namtest::readStream (whole).ok);
}

TEST (NamSysEx, ExtraHeaderAtTheEndIsIgnoredByTheReaderAndRefusedByTheRetargeter)
{
    const auto model = namtest::parsedModel();
    auto stream = streamOf (*model, 0, 5, 0x11);
    const auto header = buildNamHeader (1, 9, 0x11);
    // The added header is valid and names another place, bank 1 slot 9. The reader must keep the
    // location it took from the first one.
    stream.append (header.getRawData(), (size_t) header.getRawDataSize());

    const auto back = namtest::readStream (stream);
    EXPECT_TRUE (back.ok);
    EXPECT_EQ (back.bank, 0);
    EXPECT_EQ (back.slot, 5);

    // Starts with one byte, so a size of zero shows that a refusal empties the output.
    juce::MemoryBlock out ("x", 1);
    EXPECT_FALSE (NamModel::retargetSysEx (stream, 127, 0, 0x11, out));
    EXPECT_EQ (out.getSize(), 0u);
}

TEST (NamSysEx, RetargetingReaddressesEveryMessage)
{
    const auto model = namtest::parsedModel();
    // The same model written for two model bytes. Bank and slot occur only in the header, so
    // behind it the streams differ just in byte 4 and in the checksum that covers it.
    const auto from16 = streamOf (*model, 0, 5, 0x10);
    const auto from17 = streamOf (*model, 0, 5, 0x11);
    const auto h = (size_t) NamModel::headerMessageSize;
    const auto rest = from17.getSize() - h;

    juce::MemoryBlock out;
    ASSERT_TRUE (NamModel::retargetSysEx (from16, 127, 0, 0x11, out));
    ASSERT_EQ (out.getSize(), from17.getSize());
    EXPECT_EQ (bytesOf (out, 0, h), bytesOf (buildNamHeader (127, 0, 0x11)));
    // Byte 4 and the checksum of every data and end message now match a stream written for 17.
    EXPECT_EQ (bytesOf (out, h, rest), bytesOf (from17, h, rest));
    // Guards the comparison above: if both streams were alike behind the header, it would pass
    // without any rewriting.
    EXPECT_NE (bytesOf (from16, h, rest), bytesOf (from17, h, rest));

    // out still holds the previous result, so this also shows that the retargeter replaces its
    // output and does not append to it.
    ASSERT_TRUE (NamModel::retargetSysEx (from17, 2, 7, 0x11, out));
    EXPECT_EQ (bytesOf (out, 0, h), bytesOf (buildNamHeader (2, 7, 0x11)));
    EXPECT_EQ (bytesOf (out, h, rest), bytesOf (from17, h, rest));

    const auto back = namtest::readStream (out);
    ASSERT_TRUE (back.ok);
    EXPECT_EQ (back.bank, 2);
    EXPECT_EQ (back.slot, 7);
}

TEST (NamSysEx, RetargeterRefusesMalformedMessages)
{
    const auto stream = streamOf (*namtest::parsedModel(), 0, 5, 0x11);
    const auto* bytes = static_cast<const juce::uint8*> (stream.getData());
    const auto h = (size_t) NamModel::headerMessageSize;

    juce::MemoryBlock noF7 (stream.getData(), stream.getSize() - 1);
    juce::MemoryBlock noHeader (bytes + h, stream.getSize() - h);
    juce::MemoryBlock junkFirst ("\x00", 1);
    junkFirst.append (stream.getData(), stream.getSize());
    // F0, the three bytes 00 01 74, a model byte and F7: there is no room for an opcode or a
    // checksum. The length is passed because the literal contains a NUL.
    juce::MemoryBlock shortMessage ("\xF0\x00\x01\x74\x11\xF7", 6);
    shortMessage.append (stream.getData(), stream.getSize());
    // A command among the model's messages (a Save of the preset) would go
    // to the unit with them.
    juce::MidiMessage save;
    TrevCommandCodec codec;
    // Gives the Save the same model byte as the stream, so the retargeter cannot refuse it for
    // being addressed to another model.
    codec.setModel (0x11);
    ASSERT_TRUE (codec.buildSavePreset (save, 5));
    juce::MemoryBlock withSave (bytes, h);
    withSave.append (save.getRawData(), (size_t) save.getRawDataSize());
    withSave.append (bytes + h, stream.getSize() - h);

    struct Case { const char* what; const juce::MemoryBlock* stream; };
    const Case cases[] = {
        { "no F7 at the end", &noF7 }, { "no header", &noHeader }, { "a byte before F0", &junkFirst },
        { "a message of 6 bytes", &shortMessage }, { "a Save among the model's messages", &withSave },
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock out ("x", 1);
        EXPECT_FALSE (NamModel::retargetSysEx (*c.stream, 127, 0, 0x11, out)) << c.what;
        EXPECT_EQ (out.getSize(), 0u) << c.what;
    }
}
} // namespace
