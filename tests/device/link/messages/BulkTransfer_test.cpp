/*
 * Builds bulk transfers as lists of SysEx messages (a header, data messages, an end with a
 * checksum where the transfer has one) and checks that the decoders give the same values back. The
 * transfer helpers produce a sound list, and with() and without() derive broken ones from copies
 * of it. Most tests then pair such a list with the matching request through replies() and hand the
 * pair to a decoder. Other tests pin the exact payload bytes, since a round trip alone would not
 * notice a builder and a parser that share the same mistake. The last test feeds a decoder from a
 * transaction object instead.
 */
#include "BulkTestSupport.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"

#include <gtest/gtest.h>

using namespace bulktest;

namespace
{
// The 1 and 2 are the same ones presetTransfer puts in its header, and the dump test expects them
// back as bank and number.
juce::MidiMessage presetRequest (juce::uint8 model)
{
    juce::MidiMessage m;
    buildPresetRequest (&m, { 1, 2, 0 }, model);
    return m;
}

// Returns count 16-bit values, low byte first, that differ by position and seed, so swapped or
// shifted values show up in a comparison. With seed 7, value 0 is 217 (bytes D9 00) and value 1 is
// 1194 (bytes AA 04); larger results wrap at 65536.
juce::MemoryBlock valueBlock (int count, int seed = 7)
{
    juce::MemoryBlock b ((size_t) count * 2, true);
    auto* p = static_cast<juce::uint8*> (b.getData());
    for (int i = 0; i < count; ++i)
    {
        const auto v = (juce::uint16) (i * 977 + seed * 31);
        p[i * 2] = (juce::uint8) v;
        p[i * 2 + 1] = (juce::uint8) (v >> 8);
    }
    return b;
}

/** Header, data messages of at most `perMessage` values, end with the values' XOR. */
std::vector<juce::MidiMessage> presetTransfer (const juce::MemoryBlock& values, juce::uint8 model, int perMessage,
                                               int announced = -1)
{
    std::vector<juce::MidiMessage> out;
    juce::MidiMessage m;
    const int count = (int) values.getSize() / 2;
    // A negative announced means the true count. Passing another number makes the header disagree
    // with data that is otherwise intact.
    buildPresetHeader (&m, { 1, 2, (juce::uint16) (announced < 0 ? count : announced) }, model);
    out.push_back (m);
    for (int first = 0; first < count; first += perMessage)
    {
        PresetDataChunk chunk;
        // The last message takes the remainder: 1500 values at 1024 per message give 1024 and then
        // 476.
        chunk.count = (juce::uint16) juce::jmin (perMessage, count - first);
        chunk.values.append (static_cast<const juce::uint8*> (values.getData()) + first * 2, (size_t) chunk.count * 2);
        buildPresetData (&m, chunk, model);
        out.push_back (m);
    }
    buildPresetEnd (&m, presetValueChecksum (values), model);
    out.push_back (m);
    return out;
}

// The cab counterpart of presetTransfer. The message size comes from cabDataCapacity, not from the
// caller, and the header has no override for the count.
std::vector<juce::MidiMessage> cabTransfer (const juce::MemoryBlock& words, juce::uint8 model, int cabNumber)
{
    std::vector<juce::MidiMessage> out;
    juce::MidiMessage m;
    const auto count = (juce::uint32) (words.getSize() / 4);
    buildCabHeader (&m, { (juce::uint32) cabNumber, count }, model);
    out.push_back (m);
    const auto capacity = (juce::uint32) cabDataCapacity (model);
    for (juce::uint32 first = 0; first < count; first += capacity)
    {
        const auto n = juce::jmin (capacity, count - first);
        // The pointer steps in 32-bit words and n counts words, unlike buildBankedCabData, which
        // is given bytes.
        buildCabData (&m, static_cast<const juce::uint32*> (words.getData()) + first, n, model);
        out.push_back (m);
    }
    buildCabEnd (&m, wordChecksum (words), model);
    out.push_back (m);
    return out;
}

// Takes the list by value, so the caller's good transfer stays intact for the next case. An index
// equal to the size appends; a larger one is not allowed.
std::vector<juce::MidiMessage> with (std::vector<juce::MidiMessage> v, size_t at, const juce::MidiMessage& extra)
{
    v.insert (v.begin() + (std::ptrdiff_t) at, extra);
    return v;
}

// Also works on a copy. The index must name an existing message, because erasing at the end
// position is undefined.
std::vector<juce::MidiMessage> without (std::vector<juce::MidiMessage> v, size_t at)
{
    v.erase (v.begin() + (std::ptrdiff_t) at);
    return v;
}
} // namespace

// A preset data message is padded to the model's full capacity whatever it carries. At three
// septets per value, 3072 bytes hold 1024 values for models 17 and 16, and 192 bytes hold 64 for
// models 3 and 7.
TEST (BulkTransfer, PresetDataMessagesAreAlwaysFullSize)
{
    struct Case { juce::uint8 model; size_t payload; };
    const Case cases[] = { { 17, 2 + 3072 }, { 16, 2 + 3072 }, { 3, 2 + 192 }, { 7, 2 + 192 } };
    for (const auto& c : cases)
    {
        PresetDataChunk chunk;
        chunk.count = 3;
        chunk.values = valueBlock (3);
        juce::MidiMessage m;
        ASSERT_TRUE (buildPresetData (&m, chunk, c.model));
        const auto payload = payloadOf (m);
        ASSERT_EQ (payload.size(), c.payload) << int (c.model);
        // The count comes first as two septets, low one first, so 3 is 03 00.
        EXPECT_EQ (payload[0], 3);
        EXPECT_EQ (payload[1], 0);
        // Three values fill nine bytes after the count; from there on the payload must be zero.
        for (size_t i = 2 + 9; i < payload.size(); ++i)
            ASSERT_EQ (payload[i], 0) << i;
        PresetDataChunk back;
        ASSERT_TRUE (parsePresetData (m, back));
        EXPECT_EQ (back.count, 3);
        EXPECT_EQ (back.values, chunk.values);
    }
    // 65 is one more than the 64 values a model 3 message can hold, so the builder has to refuse
    // it.
    PresetDataChunk tooMany;
    tooMany.count = 65;
    juce::MidiMessage m;
    EXPECT_FALSE (buildPresetData (&m, tooMany, 3));
    EXPECT_FALSE (buildPresetData (nullptr, PresetDataChunk(), 17));
}

// Full-scale inputs show how the bits split. Sixteen set bits become 7 + 7 + 2, ending in 0x03;
// thirty-two become four full septets and 4 bits, ending in 0x0F.
TEST (BulkTransfer, ValuesAndWordsArePackedInSeptets)
{
    PresetDataChunk chunk;
    chunk.count = 1;
    chunk.values = juce::MemoryBlock ("\xFF\xFF", 2);
    juce::MidiMessage m;
    buildPresetData (&m, chunk, 17);
    const auto p = payloadOf (m);
    EXPECT_EQ (Bytes (p.begin() + 2, p.begin() + 5), (Bytes { 0x7F, 0x7F, 0x03 }));

    const juce::uint32 word = 0xFFFFFFFFu;
    buildCabData (&m, &word, 1, 17);
    const auto q = payloadOf (m);
    EXPECT_EQ (Bytes (q.begin() + 2, q.begin() + 7), (Bytes { 0x7F, 0x7F, 0x7F, 0x7F, 0x0F }));
    // A cab data message is padded as well: 256 words of five septets are 1280 bytes, after the
    // two count bytes.
    EXPECT_EQ (q.size(), 2u + 1280u);
}

TEST (BulkTransfer, PresetDumpDecodesOnlyWhenWholeAndConsistent)
{
    const auto values = valueBlock (2048);
    const auto good = presetTransfer (values, 17, 1024);
    ASSERT_EQ (good.size(), 4u);

    auto changed = good;
    {
        juce::MidiMessage m;
        auto other = values;
        // Byte 10 is the low byte of value 5. Flipping one bit leaves every count right, so the
        // XOR in the end message is what no longer agrees.
        static_cast<juce::uint8*> (other.getData())[10] ^= 0x01;
        PresetDataChunk chunk;
        chunk.count = 1024;
        chunk.values.append (other.getData(), 2048);
        buildPresetData (&m, chunk, 17);
        changed[1] = m;
    }

    juce::MidiMessage response = frame (17, OP_RESPONSE, { 0x03, 0x00 });
    juce::MidiMessage badEnd;
    buildPresetEnd (&badEnd, presetValueChecksum (values) ^ 0x10, 17);
    auto wrongEnd = good;
    wrongEnd.back() = badEnd;

    struct Case { const char* what; std::vector<juce::MidiMessage> replies; bool ok; };
    // Each broken list differs from the good one in a single respect, so a failing row points at
    // one rule. The indices refer to good: 0 is the header, 1 and 2 are the data messages, 3 is
    // the end.
    const Case cases[] = {
        { "whole transfer", good, true },
        { "a value changed", changed, false },
        { "an OP_RESPONSE among the replies", with (good, 2, response), false },
        { "no end message", without (good, 3), false },
        { "wrong end checksum", wrongEnd, false },
        { "header announces more values", presetTransfer (values, 17, 1024, 2049), false },
        { "header announces fewer values", presetTransfer (values, 17, 1024, 100), false },
        { "a second header", with (good, 2, good[0]), false },
        { "data before the header", with (without (good, 0), 1, good[0]), false },
        { "a second end", with (good, 4, good[3]), false },
        { "not a SysEx", with (good, 1, fromBytes ({ 0x90, 0x40, 0x7F })), false },
    };
    for (const auto& c : cases)
    {
        // A fresh dump for each case keeps values from an earlier success out of the next check.
        PresetDump dump;
        EXPECT_EQ (decodePresetDump (replies (presetRequest (17), c.replies), dump), c.ok) << c.what;
        if (c.ok)
        {
            EXPECT_EQ (dump.bank, 1);
            EXPECT_EQ (dump.number, 2);
            EXPECT_EQ (dump.values, values);
        }
    }

    // The transaction itself must be the preset request, with all its replies.
    PresetDump dump;
    auto incomplete = replies (presetRequest (17), good);
    // Four replies are present but five are expected, so the dump is refused although the messages
    // themselves form a whole transfer.
    incomplete.expectedReplies = 5;
    EXPECT_FALSE (decodePresetDump (incomplete, dump));
    // The replies are the good ones again; the request alone is of the wrong kind.
    juce::MidiMessage cabRequest;
    buildCabRequest (&cabRequest, 5, 17);
    EXPECT_FALSE (decodePresetDump (replies (cabRequest, good), dump));
}

// With 64 values per message, 2048 values need 32 data messages, which with header and end makes
// 34.
TEST (BulkTransfer, LegacyPresetDumpRoundTrips)
{
    const auto values = valueBlock (2048, 3);
    const auto messages = presetTransfer (values, 7, 64);
    EXPECT_EQ (messages.size(), 34u);
    PresetDump dump;
    ASSERT_TRUE (decodePresetDump (replies (presetRequest (7), messages), dump));
    EXPECT_EQ (dump.values, values);
}

TEST (BulkTransfer, DataMessageNeverYieldsItemsItDoesNotCarry)
{
    // A cut-to-size data message that claims 200 values but carries 3.
    Bytes payload { 0x48, 0x01 };
    for (int i = 0; i < 9; ++i)
        payload.push_back (0x01);
    PresetDataChunk chunk;
    ASSERT_TRUE (parsePresetData (frame (17, OP_PRESET_DATA, payload), chunk));
    EXPECT_EQ (chunk.count, 3);
    EXPECT_EQ (chunk.values.getSize(), 6u);

    // ... so a transfer built around it cannot pass as 200 values.
    juce::MidiMessage header, end;
    buildPresetHeader (&header, { 0, 0, 200 }, 17);
    // The checksum covers the three values really carried, so the end message agrees with the data
    // and the announced 200 is what does not fit.
    buildPresetEnd (&end, presetValueChecksum (chunk.values), 17);
    PresetDump dump;
    EXPECT_FALSE (decodePresetDump (replies (presetRequest (17), { header, frame (17, OP_PRESET_DATA, payload), end }),
                                    dump));
}

// Cab dumps differ from preset dumps in one rule: an OP_RESPONSE among the replies is skipped
// instead of failing the decode. The 2048 words travel 256 to a message, so eight data messages
// plus header and end make ten.
TEST (BulkTransfer, CabDumpDecodesWithResponsesPassedOver)
{
    const auto words = wordBlock (2048);
    juce::MidiMessage request;
    buildCabRequest (&request, 3077, 17);
    const auto good = cabTransfer (words, 17, 3077);
    ASSERT_EQ (good.size(), 10u);

    // One payload byte is too little for the cab number and word count that a model 17 header
    // holds in four.
    juce::MidiMessage shortHeader = frame (17, OP_CAB_HEADER, { 0x05 });
    auto cut = good;
    cut[0] = shortHeader;
    auto fewer = good;
    // Index 3 is the third data message, so the loss is in the middle and both header and end are
    // still there.
    fewer.erase (fewer.begin() + 3);

    struct Case { const char* what; std::vector<juce::MidiMessage> replies; bool ok; };
    const Case cases[] = {
        { "whole transfer", good, true },
        { "with an OP_RESPONSE", with (good, 0, frame (17, OP_RESPONSE, { 0x19, 0x00 })), true },
        { "no end", without (good, 9), false },
        { "a data message missing", fewer, false },
        { "a second header", with (good, 5, good[0]), false },
        { "unreadable header", cut, false },
        { "a preset message", with (good, 3, frame (17, OP_PRESET_DATA, { 0, 0 })), false },
    };
    for (const auto& c : cases)
    {
        CabDump dump;
        EXPECT_EQ (decodeCabDump (replies (request, c.replies), dump), c.ok) << c.what;
        if (c.ok)
        {
            EXPECT_EQ (dump.cabNumber, 3077);
            EXPECT_EQ (dump.words, words);
        }
    }
}

// The cab number changes form with the model, while the word count stays low septet first: 00 10
// is 16 * 128 = 2048. Model 17 sends the number low first (05 18 is 5 + 24 * 128 = 3077), model 7
// high first (02 2C is 2 * 128 + 44 = 300), and model 3 in one byte.
TEST (BulkTransfer, CabHeaderFormsByModel)
{
    struct Case { juce::uint8 model; juce::uint32 cabNumber; Bytes payload; };
    const Case cases[] = {
        { 17, 3077, { 0x05, 0x18, 0x00, 0x10 } },
        { 7, 300, { 0x02, 0x2C, 0x00, 0x10 } },
        { 3, 100, { 0x64, 0x00, 0x10 } },
    };
    for (const auto& c : cases)
    {
        juce::MidiMessage m;
        ASSERT_TRUE (buildCabHeader (&m, { c.cabNumber, 2048 }, c.model));
        EXPECT_EQ (payloadOf (m), c.payload) << int (c.model);
        CabHeaderFields back;
        ASSERT_TRUE (parseCabHeader (m, back));
        EXPECT_EQ (back.cabNumber, c.cabNumber);
        EXPECT_EQ (back.wordCount, 2048u);
    }
}

TEST (BulkTransfer, BankedCabDumpRoundTrips)
{
    const auto words = wordBlock (600, 5);
    std::vector<juce::MidiMessage> messages;
    juce::MidiMessage m;
    ASSERT_TRUE (buildBankedCabHeader (&m, { 4, 300, 600 }, 17));
    // After bank 4, slot 300 is 2C 02 (44 + 2 * 128) and the count 600 starts 58 04 (88 + 4 *
    // 128), both low septet first.
    EXPECT_EQ (payloadOf (m), (Bytes { 0x04, 0x2C, 0x02, 0x58, 0x04, 0x00 }));
    messages.push_back (m);
    for (size_t first = 0; first < 600; first += 256)
    {
        const size_t n = juce::jmin ((size_t) 256, 600 - first);
        // The length is in bytes, hence n * 4. The 600 words go out as 256, 256 and 88, and the
        // last payload is 2 + 5 * 88 = 442 bytes.
        ASSERT_TRUE (buildBankedCabData (&m, static_cast<const juce::uint8*> (words.getData()) + first * 4, n * 4, 17));
        EXPECT_EQ (payloadOf (m).size(), 2 + 5 * n);   // cut to what it carries
        messages.push_back (m);
    }
    buildBankedCabEnd (&m, wordChecksum (words), 17);
    messages.push_back (m);

    juce::MidiMessage request;
    buildCabByBankRequest (&request, { 4, 300 }, 17);
    BankedCabDump dump;
    ASSERT_TRUE (decodeBankedCabDump (replies (request, messages), dump));
    EXPECT_EQ (dump.bank, 4);
    EXPECT_EQ (dump.slot, 300);
    EXPECT_EQ (dump.words, words);

    // With five messages in the list, these three drop the end, drop the second data message, and
    // put a second header between data messages.
    EXPECT_FALSE (decodeBankedCabDump (replies (request, without (messages, messages.size() - 1)), dump));
    EXPECT_FALSE (decodeBankedCabDump (replies (request, without (messages, 2)), dump));
    EXPECT_FALSE (decodeBankedCabDump (replies (request, with (messages, 2, messages[0])), dump));
}

// A block transfer's end message is built without a checksum, so the value count announced in the
// header is what exposes a short transfer.
TEST (BulkTransfer, BlockReplyNeedsTheAnnouncedValueCount)
{
    juce::MidiMessage request;
    buildBlockRequest (&request, 106, 17);

    const auto transfer = [] (int announced, int carried)
    {
        std::vector<juce::MidiMessage> out;
        juce::MidiMessage m;
        BlockHeaderFields header;
        header.blockId = 106;
        header.valueCount = (juce::uint16) announced;
        buildBlockHeader (&m, header, 17);
        out.push_back (m);
        BlockDataChunk chunk;
        chunk.count = (juce::uint16) carried;
        // The largest value is 99 * 600 = 59400, which still fits 16 bits, so nothing wraps before
        // the comparison below.
        for (int i = 0; i < carried; ++i)
            chunk.values.add ((juce::uint16) (i * 600));
        buildBlockDataMessage (&m, chunk, 17);
        out.push_back (m);
        buildBlockEnd (&m, 17);
        out.push_back (m);
        return out;
    };

    BlockDump dump;
    ASSERT_TRUE (decodeBlockReply (replies (request, transfer (100, 100)), dump));
    EXPECT_EQ (dump.blockId, 106);
    ASSERT_EQ (dump.values.size(), 100);
    EXPECT_EQ (dump.values[99], 99 * 600);

    BlockDump short99;
    EXPECT_FALSE (decodeBlockReply (replies (request, transfer (100, 99)), short99));

    auto twice = transfer (100, 100);
    // The second header lands between the data and the end, leaving the value count itself
    // correct.
    twice.insert (twice.begin() + 2, twice[0]);
    BlockDump second;
    EXPECT_FALSE (decodeBlockReply (replies (request, twice), second));

    BlockDump withResponse;
    // As with preset dumps, a response between the block messages fails the decode.
    EXPECT_FALSE (decodeBlockReply (replies (request, with (transfer (1, 1), 1, frame (17, OP_RESPONSE, { 0x1F, 0 }))),
                                    withResponse));

    BlockDump empty;
    // No replies at all counts as a successful, empty block reply. The empty byte image further
    // down follows the same rule, so a caller cannot take true to mean that values arrived.
    EXPECT_TRUE (decodeBlockReply (replies (request, {}), empty));

    // The same from a byte image of any model.
    BlockDump fromImage;
    ASSERT_TRUE (decodeBlockData (imageOf (transfer (100, 100)), fromImage));
    EXPECT_EQ (fromImage.values, dump.values);
    BlockDump noBytes;
    EXPECT_TRUE (decodeBlockData (juce::MemoryBlock(), noBytes));
    BlockDump notBlocks;
    // Bytes that hold a message of another family are refused, unlike no bytes at all.
    EXPECT_FALSE (decodeBlockData (imageOf ({ frame (17, OP_PRESET_END, { 0, 0, 0 }) }), notBlocks));
}

TEST (BulkTransfer, BlockMessagesByModel)
{
    BlockDataChunk chunk;
    chunk.count = 3;
    chunk.values.add (1);   // the other two count as 0
    juce::MidiMessage m;
    ASSERT_TRUE (buildBlockDataMessage (&m, chunk, 17));
    // The payload is cut to the count: two count bytes and 3 * 3 value bytes, with no padding to a
    // full message.
    EXPECT_EQ (payloadOf (m), (Bytes { 0x03, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0 }));

    BlockHeaderFields header;
    header.blockId = 0x1234;
    header.valueCount = 64;
    header.flags = 0x9D;   // & 0x7F = 0x1D
    ASSERT_TRUE (buildBlockHeader (&m, header, 7));
    // 0x1234 is 4660 = 0x34 + 0x24 * 128, so the id goes out as 34 24, then the count 64 as 40 00.
    // The flags come last with their top bit masked off, because SysEx data bytes must stay below
    // 0x80.
    EXPECT_EQ (payloadOf (m), (Bytes { 0x34, 0x24, 0x40, 0x00, 0x1D }));
    BlockHeaderFields back;
    ASSERT_TRUE (parseBlockHeader (m, back));
    EXPECT_TRUE (back.flag0);
    EXPECT_FALSE (back.flag1);
    EXPECT_TRUE (back.flag2);
    // 0x1D has bits 0, 2, 3 and 4 set. Bits 0 to 2 come back as the three separate flags; bit 3
    // stays in place and the bits from 4 up move down to 0, giving 8 | 1 = 9.
    EXPECT_EQ (back.flagsHigh, (0x1D & 0x08) | (0x1D >> 4));

    ASSERT_TRUE (buildBlockHeader (&m, header, 17));
    // For model 17 the header ends after id and count; the same fields give no flags byte.
    EXPECT_EQ (payloadOf (m).size(), 4u);
    ASSERT_TRUE (buildBlockEnd (&m, 17));
    EXPECT_TRUE (isBlockEndMessage (m));
    // This counts the whole message, including the F0 and F7 around it.
    EXPECT_EQ (m.getRawDataSize(), 8);
}

TEST (BulkTransfer, CaptureTransfersAndReply)
{
    const auto words = wordBlock (300, 9);
    // Assembles the capture messages byte by byte, so the decoder is checked against a layout
    // written out here.
    const auto captureTransfer = [&] (juce::uint8 model)
    {
        std::vector<juce::MidiMessage> out;
        const auto count = (juce::uint32) 300;
        // For models from 16 up the count's top septet comes first, then the low and the middle
        // one: 300 becomes 00 2C 02. For the others the first byte is the kind, 5, and the count
        // follows as 2C 02.
        if (model >= 16)
            out.push_back (frame (model, OP_CAPTURE_HEADER, { (juce::uint8) (count >> 14), (juce::uint8) (count & 0x7F),
                                                              (juce::uint8) ((count >> 7) & 0x7F) }));
        else
            out.push_back (frame (model, OP_CAPTURE_HEADER, { 0x05, (juce::uint8) (count & 0x7F), (juce::uint8) (count >> 7) }));
        const int capacity = captureDataCapacity (model);
        for (int first = 0; first < 300; first += capacity)
        {
            const int n = juce::jmin (capacity, 300 - first);
            Bytes payload { (juce::uint8) (n & 0x7F), (juce::uint8) (n >> 7) };
            // Resizing fills the rest with zeros, so a short last message still has the full
            // capacity of five bytes per word.
            payload.resize (2 + (size_t) capacity * 5);
            for (int i = 0; i < n; ++i)
            {
                const auto w = juce::ByteOrder::littleEndianInt (static_cast<const juce::uint8*> (words.getData()) + (first + i) * 4);
                // Low septet first; the fifth byte holds the remaining 4 bits of the word.
                for (int k = 0; k < 5; ++k)
                    payload[2 + (size_t) i * 5 + (size_t) k] = (juce::uint8) ((w >> (7 * k)) & 0x7F);
            }
            out.push_back (frame (model, OP_CAPTURE_DATA, payload));
        }
        // One checksum covers the words of all data messages together and is packed like a word,
        // in five septets.
        const auto sum = wordChecksum (words);
        Bytes end;
        for (int k = 0; k < 5; ++k)
            end.push_back ((juce::uint8) ((sum >> (7 * k)) & 0x7F));
        out.push_back (frame (model, OP_CAPTURE_END, end));
        return out;
    };

    for (juce::uint8 model : { (juce::uint8) 17, (juce::uint8) 7 })
    {
        juce::MidiMessage request;
        buildCaptureRequest (&request, { 5, 0 }, model);
        const auto messages = captureTransfer (model);
        CaptureDump dump;
        ASSERT_TRUE (decodeCaptureDump (replies (request, messages), dump)) << int (model);
        EXPECT_EQ (dump.words, words);
        // The kind in the dump comes from the header, so it is 0 for model 17, whose header
        // carries none.
        EXPECT_EQ (dump.kind, model >= 16 ? 0 : 5);
        EXPECT_FALSE (decodeCaptureDump (replies (request, without (messages, messages.size() - 1)), dump));

        CaptureReply reply;
        ASSERT_TRUE (decodeCaptureReply (replies (request, with (messages, messages.size(), frame (model, OP_RESPONSE, { 0x40, 0x00 }))),
                                         reply));
        // Here the kind is 5 for both models, matching the request, even where the capture header
        // has no such byte.
        EXPECT_EQ (reply.kind, 5);
        EXPECT_EQ (reply.opcode, 0x40);
        EXPECT_EQ (reply.capture.words, words);
    }

    // Replies of two families in one transaction fail.
    juce::MidiMessage request;
    buildCaptureRequest (&request, { 4, 0 }, 17);
    // Both transfers are complete in themselves; having capture and cab messages together is what
    // must fail.
    auto mixed = captureTransfer (17);
    const auto cab = cabTransfer (wordBlock (10), 17, 5);
    mixed.insert (mixed.end(), cab.begin(), cab.end());
    CaptureReply reply;
    EXPECT_FALSE (decodeCaptureReply (replies (request, mixed), reply));
    // The starting values differ from the expected 4 and 0, so the checks show that the parser
    // wrote both.
    juce::uint8 kind = 0, selector = 9;
    ASSERT_TRUE (parseCaptureRequest (request, kind, selector));
    EXPECT_EQ (kind, 4);
    EXPECT_EQ (selector, 0);
}

// The length is three septets, low first: 00 00 02 is 2 * 16384 = 32768, and 01 01 00 is 1 + 128 =
// 129. Each model accepts its own opcode and refuses the other's, even with a readable length
// behind it.
TEST (BulkTransfer, BackupHeaderOpcodeFollowsTheModel)
{
    juce::uint32 length = 0;
    EXPECT_TRUE (readBackupHeader (frame (17, OP_BACKUP_HEADER, { 0x00, 0x00, 0x02 }), length));
    EXPECT_EQ (length, 32768u);
    EXPECT_TRUE (readBackupHeader (frame (3, OP_LEGACY_BACKUP_HEADER, { 0x01, 0x01, 0x00 }), length));
    EXPECT_EQ (length, 129u);
    EXPECT_FALSE (readBackupHeader (frame (17, OP_LEGACY_BACKUP_HEADER, { 0x01, 0x00, 0x00 }), length));
    EXPECT_FALSE (readBackupHeader (frame (3, OP_BACKUP_HEADER, { 0x01, 0x00, 0x00 }), length));
}

namespace
{
/** The members of a transaction the decoders read. */
struct FakeFinishedTransaction
{
    juce::MidiMessage request;
    std::vector<juce::MidiMessage> stored;
    // Expected and received counts are the same by construction, so this fake always stands for a
    // transaction whose replies are all in.
    int getExpectedReplies() const { return (int) stored.size(); }
    size_t getNumReplies() const { return stored.size(); }
    bool getReply (size_t i, juce::MidiMessage& out) const
    {
        // An index past the end returns false and leaves out untouched.
        if (i >= stored.size())
            return false;
        out = stored[i];
        return true;
    }
};
} // namespace

// The decoders also accept a pointer to any type with these members, without the replies()
// wrapper. The 1500 values leave the second data message partly filled, so its padding must not
// end up in the dump.
TEST (BulkTransfer, DecodersTakeATransaction)
{
    FakeFinishedTransaction t;
    t.request = presetRequest (17);
    const auto values = valueBlock (1500);
    t.stored = presetTransfer (values, 17, 1024);
    PresetDump dump;
    ASSERT_TRUE (decodePresetDump (&t, dump));
    EXPECT_EQ (dump.values, values);
    // A bare nullptr has no type to deduce from, so the template argument is spelled out. A null
    // transaction must give false.
    EXPECT_FALSE (decodePresetDump<FakeFinishedTransaction> (nullptr, dump));
}
