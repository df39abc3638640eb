/*
 * Checks the command messages sent to and received from the unit: packing of payload bytes into
 * seven-bit septets, the byte layout of a request, the parser's limits, and the codec that picks
 * command numbers by model. Replies are made here: replyRecord fills a TrevCommand, replyBytes
 * frames it with a codec, and messageOf wraps the bytes for the parsers. A round trip alone would
 * miss an error made the same way in both directions, so the packer is also compared with a
 * bit-by-bit reference.
 */
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;

Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

juce::MidiMessage messageOf (const Bytes& b)
{
    return juce::MidiMessage (b.data(), (int) b.size());
}

// A reply as the unit would send it: the record framed for model 17.
Bytes replyBytes (const TrevCommand& record)
{
    TrevCommandCodec codec;
    // buildCommandMessage sends the record's own command number, so a test can make a reply to
    // whatever command it needs.
    codec.setModel (17);
    juce::MidiMessage m;
    EXPECT_TRUE (codec.buildCommandMessage (m, record));
    return bytesOf (m);
}

// Block 106, parameter 12 and the bits of 0.5f are fixed, and the reader tests below expect just
// these values. Change them together.
TrevCommand replyRecord (juce::uint32 command, juce::uint32 status, const Bytes& payload = {})
{
    TrevCommand r;
    r.command = command;
    r.block = 106;
    r.parameter = 12;
    r.value = 0x3F000000; // 0.5f
    r.status = status;
    // length and payload must agree, because the framing takes its byte count from length. The
    // copy has no limit of its own, so a payload must fit the record.
    r.length = (juce::int32) payload.size();
    std::copy (payload.begin(), payload.end(), r.payload);
    return r;
}
} // namespace

TEST (TrevCommand, PayloadPackingSizesFollowSevenToEight)
{
    struct Case
    {
        int bytes, septets;
    };
    // Packed size is bytes times 8 over 7, rounded up: 8 bytes are 64 bits and take 10 septets;
    // 1024 bytes are 8192 bits and take 1171. Zero bytes are the exception and still yield 1.
    const Case cases[] = { { 0, 1 }, { 1, 2 }, { 6, 7 }, { 7, 8 }, { 8, 10 }, { 14, 16 }, { 1024, 1171 } };
    Bytes in (1024, 0xFF), out (1200, 0xEE);
    for (const auto& c : cases)
    {
        EXPECT_EQ (packSeptets (in.data(), c.bytes, out.data()), c.septets) << c.bytes;
        if (c.bytes > 0)
        {
            EXPECT_EQ (trevPackedLength (c.bytes), c.septets);
        }
        for (int i = 0; i < c.septets; ++i)
            EXPECT_LT (out[(size_t) i], 0x80);
    }
}

TEST (TrevCommand, PackingIsTheMostSignificantBitFirstStream)
{
    // Seven bytes of 0xFF and one more: 56 ones in eight full septets, then
    // 8 ones in one full septet and one septet holding the last bit left-aligned.
    const Bytes in { 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xC1 };
    Bytes out (10);
    ASSERT_EQ (packSeptets (in.data(), 8, out.data()), 10);
    // A septet that spans two bytes takes the low bits of the first and the high bits of the
    // second. The eighth is the low seven bits of 0x06, which closes the group; 0xC1 then opens a
    // new one as 0x60 and 0x40.
    EXPECT_EQ (out, (Bytes { 0x80 >> 1, (0x80 & 1) << 6 | 0x01 >> 2, (0x01 & 3) << 5 | 0x02 >> 3, (0x02 & 7) << 4 | 0x03 >> 4,
                             (0x03 & 15) << 3 | 0x04 >> 5, (0x04 & 31) << 2 | 0x05 >> 6, (0x05 & 63) << 1 | 0x06 >> 7,
                             0x06 & 127, 0xC1 >> 1, (0xC1 & 1) << 6 }));
}

TEST (TrevCommand, PackingMatchesABitByBitStreamAtEveryLength)
{
    // The reference walks the bit stream one bit at a time, most significant
    // bit of each byte first, so it shares nothing with the packer's groups.
    auto referencePack = [] (const Bytes& in) {
        Bytes out;
        const size_t bits = in.size() * 8;
        // Steps by septets, not bytes, so the one starting at bit 7 takes the last bit of byte 0
        // and the first six of byte 1.
        for (size_t start = 0; start < bits; start += 7)
        {
            juce::uint8 septet = 0;
            for (size_t k = 0; k < 7; ++k)
            {
                const size_t bit = start + k;
                // Bits past the input count as 0, which leaves the last septet filled from the
                // left.
                const int value = bit < bits ? (in[bit / 8] >> (7 - bit % 8)) & 1 : 0;
                septet = (juce::uint8) (septet << 1 | value);
            }
            out.push_back (septet);
        }
        return out;
    };
    auto referenceUnpack = [] (const Bytes& septets) {
        Bytes out;
        const size_t bits = septets.size() * 7;
        // A byte is built only while 8 bits remain, so up to 7 left-over bits are dropped. The
        // size check mirrors the unpacker's own cap at trevMaxPayload.
        for (size_t start = 0; start + 8 <= bits && out.size() < (size_t) trevMaxPayload; start += 8)
        {
            juce::uint8 byte = 0;
            for (size_t k = 0; k < 8; ++k)
                byte = (juce::uint8) (byte << 1 | ((septets[(start + k) / 7] >> (6 - (start + k) % 7)) & 1));
            out.push_back (byte);
        }
        return out;
    };

    std::mt19937 random (99);
    // Lengths 1 to 80 are tried one by one, then steps of 37 give 117, 154 and so on, up to 1005.
    // The full 1024 bytes are covered by the round trip test.
    for (int n = 1; n <= trevMaxPayload; n += (n < 80 ? 1 : 37))
    {
        Bytes in ((size_t) n);
        for (auto& b : in)
            b = (juce::uint8) random();
        // Eight spare bytes of 0xEE follow the septets. With its high bit set, 0xEE cannot be a
        // septet, so a write into the first of them is sure to show.
        Bytes packed ((size_t) trevPackedLength (n) + 8, 0xEE);
        ASSERT_EQ (packSeptets (in.data(), n, packed.data()), trevPackedLength (n));
        EXPECT_EQ (Bytes (packed.begin(), packed.begin() + trevPackedLength (n)), referencePack (in)) << n;
        EXPECT_EQ (packed[(size_t) trevPackedLength (n)], 0xEE) << "wrote past the septets, n = " << n;

        // Septets from outside may carry a high bit: it must be ignored.
        Bytes septets ((size_t) trevPackedLength (n) + (size_t) (n % 3));
        // Zero to two septets beyond the need of n bytes are unpacked too, so the tail can hold
        // stray bits or complete a further byte.
        for (auto& s : septets)
            s = (juce::uint8) random();
        Bytes masked (septets);
        for (auto& s : masked)
            s &= 0x7F;
        const auto expected = referenceUnpack (masked);
        Bytes out (trevMaxPayload + 32, 0xEE);
        ASSERT_EQ (unpackSeptets (septets.data(), (int) septets.size(), out.data()), (int) expected.size()) << n;
        EXPECT_EQ (Bytes (out.begin(), out.begin() + (long) expected.size()), expected) << n;
    }
}

TEST (TrevCommand, RandomPayloadsSurviveARoundTrip)
{
    std::mt19937 random (1234);
    // The lengths sit on both sides of the 7-byte group, where the packing pattern repeats, and at
    // the upper limit.
    for (int n : { 1, 2, 6, 7, 8, 13, 100, 511, 1023, 1024 })
    {
        Bytes in ((size_t) n), septets ((size_t) trevPackedLength (n)), back (trevMaxPayload, 0);
        for (auto& b : in)
            b = (juce::uint8) random();
        const int packed = packSeptets (in.data(), n, septets.data());
        // The unpacker is not told n: the padding is at most 6 bits, less than a byte, so the
        // septet count alone leads back to it.
        EXPECT_EQ (unpackSeptets (septets.data(), packed, back.data()), n);
        EXPECT_TRUE (std::equal (in.begin(), in.end(), back.begin())) << n;
    }
}

TEST (TrevCommand, UnpackingNeverWritesPastTheLargestPayload)
{
    // 2000 septets hold 14000 bits, enough for 1750 bytes, so the cap has to act. Unpacked bytes
    // would be 0xFF, which makes the 0 right after the cap a proof that writing stopped.
    Bytes septets (2000, 0x7F), out (trevMaxPayload + 16, 0);
    EXPECT_EQ (unpackSeptets (septets.data(), (int) septets.size(), out.data()), trevMaxPayload);
    EXPECT_EQ (out[trevMaxPayload], 0);
}

TEST (TrevCommand, RequestLayoutIsGolden)
{
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage m;
    ASSERT_TRUE (codec.buildCommand (m, 16384 + 5, 0x3FFF, TREV_SET_PARAM_NORMALISED, 0xFFFFFFFF));
    const auto b = bytesOf (m);
    // Six header bytes, 15 for the fixed fields (2 + 2 + 2 + 5 + 2 + 2), then checksum and F7 make
    // 23.
    ASSERT_EQ (b.size(), 23u);
    const Bytes expectedHead { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01,
                               82, 0,                          // command
                               5, 0,                           // block 16389 keeps its low 14 bits
                               0x7F, 0x7F,                     // parameter
                               0x7F, 0x7F, 0x7F, 0x7F, 0x0F,   // value: all 32 bits
                               0, 0,                           // status
                               0, 0 };                         // length
    EXPECT_EQ (Bytes (b.begin(), b.begin() + 21), expectedHead);
    EXPECT_EQ (b[21], sysExChecksum (b.data(), 21));
    EXPECT_EQ (b[22], 0xF7);

    TrevCommand back;
    ASSERT_TRUE (parseCommandMessage (m, back));
    // A 32-bit value gets five septets, 35 bits, so it comes back whole, while the 14-bit block
    // field returns 5 instead of 16389.
    EXPECT_EQ (back.value, 0xFFFFFFFFu);
    EXPECT_EQ (back.block, 5u);

    // A block id of 16,384 goes out as 0.
    codec.buildGetChannel (m, 16384);
    EXPECT_EQ (bytesOf (m)[8], 0);
    EXPECT_EQ (bytesOf (m)[9], 0);
}

TEST (TrevCommand, FullPayloadMakesTheLongestMessage)
{
    TrevCommandCodec codec;
    codec.setModel (17);
    Bytes chunk (1024);
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = (juce::uint8) (i * 7 + 3);
    juce::MidiMessage m;
    ASSERT_TRUE (codec.buildUploadChunk (m, chunk.data(), 1024));
    // 21 bytes up to the payload, 1171 septets, checksum and F7: 21 + 1171 + 2 = 1194.
    EXPECT_EQ (m.getRawDataSize(), 1194);

    TrevCommand back;
    ASSERT_TRUE (parseCommandMessage (m, back));
    EXPECT_EQ (back.command, 72u);
    EXPECT_EQ (back.length, 1024);
    EXPECT_TRUE (std::equal (chunk.begin(), chunk.end(), back.payload));

    // A chunk above the largest payload is refused, not cut.
    Bytes tooLong (1025);
    juce::MidiMessage untouched;
    EXPECT_FALSE (codec.buildUploadChunk (untouched, tooLong.data(), 1025));
    TrevCommand big;
    big.length = 1025;
    EXPECT_FALSE (codec.buildCommandMessage (untouched, big));
}

TEST (TrevCommand, ParserRejectsMalformedReplies)
{
    // Nine payload bytes take 11 septets, so good is 21 + 11 + 2 = 34 bytes, and noPayload is 23.
    const auto good = replyBytes (replyRecord (27, 0, { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    const auto noPayload = replyBytes (replyRecord (27, 0));

    // Overwrites the two length septets at bytes 19 and 20, low part first, and leaves the
    // checksum as it was. 1025 becomes 1 and 8.
    auto withLength = [] (Bytes b, int length) {
        b[19] = (juce::uint8) (length & 0x7F);
        b[20] = (juce::uint8) ((length >> 7) & 0x7F);
        return b;
    };
    auto cut = [] (Bytes b, size_t size) {
        b.resize (size);
        return b;
    };
    auto poke = [] (Bytes b, size_t index, juce::uint8 value) {
        b[index] = value;
        return b;
    };

    struct Case
    {
        const char* what;
        Bytes bytes;
        bool ok;
        int length;
    };
    const int septets = trevPackedLength (9); // 11
    // The parser needs the payload septets but not what follows: 32 bytes pass, 31 do not. Without
    // a payload the limit is 22 bytes, one more than header and fixed fields take.
    const Case cases[] = {
        { "well formed", good, true, 9 },
        { "payload without checksum and F7", cut (good, (size_t) (21 + septets)), true, 9 },
        { "one payload septet short", cut (good, (size_t) (21 + septets - 1)), false, 0 },
        { "announces 1,025 bytes", withLength (noPayload, 1025), false, 0 },
        { "no payload, 22 bytes", cut (noPayload, 22), true, 0 },
        { "no payload, 21 bytes", cut (noPayload, 21), false, 0 },
        { "another opcode", poke (good, 5, 0x64), false, 0 },
        { "not starting with F0", poke (good, 0, 0xF1), false, 0 },
        { "short frame", { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x1B, 0x00, 0x3F, 0xF7 }, false, 0 },
    };
    for (const auto& c : cases)
    {
        TrevCommand r;
        // Stale values show that a refused message still resets the record: status becomes 1 and
        // length 0, so a caller who misses the return value sees an error.
        r.status = 77;
        r.length = 55;
        EXPECT_EQ (parseCommandMessage (c.bytes.data(), (int) c.bytes.size(), &r), c.ok) << c.what;
        EXPECT_EQ (r.status, c.ok ? 0u : 1u) << c.what;
        EXPECT_EQ (r.length, c.length) << c.what;
    }
    EXPECT_FALSE (parseCommandMessage (good.data(), (int) good.size(), nullptr));
}

TEST (TrevCommand, PeekReadsTheCommandNumberOfLongEnoughCommandMessages)
{
    juce::uint32 command = 0;
    // 159 takes both septets, 31 + 1 * 128, so a reader that looks at one byte alone would fail.
    const auto reply = replyBytes (replyRecord (159, 0));
    EXPECT_TRUE (peekCommandNumber (reply.data(), (int) reply.size(), command));
    EXPECT_EQ (command, 159u);

    // Eight bytes reach the command field but put the F7 in its second septet; the next array is
    // long enough and fails on opcode 0x64 instead.
    const Bytes eight { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x01, 0x1B, 0xF7 };
    EXPECT_FALSE (peekCommandNumber (eight.data(), 8, command));
    const Bytes response { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x01, 0x00, 0x00, 0xF7 };
    EXPECT_FALSE (peekCommandNumber (response.data(), (int) response.size(), command));
}

TEST (TrevCommandCodec, CommandNumbersFollowTheModel)
{
    struct Case
    {
        const char* builder;
        std::function<bool (TrevCommandCodec&, juce::MidiMessage&)> build;
        juce::uint32 model16, model17, model18;
    };
    const juce::uint8 swapArgs[3] = { 1, 2, 3 };
    // The same builder can give different numbers per model, such as 104, 159 and 164 for the
    // preset info. A 0 in a column means that the codec sends command 0 for that model, as with
    // the strip value on 16 and 18.
    const Case cases[] = {
        { "buildGetStatus", [] (auto& c, auto& m) { return c.buildGetStatus (m); }, 46, 46, 46 },
        { "buildChangePreset", [] (auto& c, auto& m) { return c.buildChangePreset (m, 5); }, 39, 39, 39 },
        { "buildSetPresetName", [] (auto& c, auto& m) { return c.buildSetPresetName (m, "Clean"); }, 40, 40, 40 },
        { "buildGetPresetInfo", [] (auto& c, auto& m) { return c.buildGetPresetInfo (m, 3); }, 104, 159, 164 },
        { "buildSetGlobalLink", [] (auto& c, auto& m) { return c.buildSetGlobalLink (m, 1, 2, 0); }, 114, 114, 121 },
        { "buildGetGlobalLink", [] (auto& c, auto& m) { return c.buildGetGlobalLink (m, 1); }, 115, 115, 122 },
        { "buildSwapBlocks", [&] (auto& c, auto& m) { return c.buildSwapBlocks (m, 46, swapArgs); }, 122, 122, 129 },
        { "buildSwapScenes", [] (auto& c, auto& m) { return c.buildSwapScenes (m, 0, 1); }, 131, 156, 149 },
        { "buildQueryWatchedBlock", [] (auto& c, auto& m) { return c.buildQueryWatchedBlock (m, 46); }, 132, 131, 123 },
        { "buildGetNamModelName", [] (auto& c, auto& m) { return c.buildGetNamModelName (m, 1025); }, 136, 166, 177 },
        { "buildQueryStripValue", [] (auto& c, auto& m) { return c.buildQueryStripValue (m); }, 0, 160, 0 },
    };
    for (const auto& c : cases)
    {
        // Models 3 and 19 stand for those outside 16 to 18 and expect command 0. The message is
        // still built and the builder returns true, so a caller cannot tell from the result.
        for (auto [model, expected] : { std::pair<int, juce::uint32> { 3, 0 }, { 16, c.model16 }, { 17, c.model17 },
                                        { 18, c.model18 }, { 19, 0 } })
        {
            TrevCommandCodec codec;
            codec.setModel ((juce::uint8) model);
            juce::MidiMessage m;
            ASSERT_TRUE (c.build (codec, m)) << c.builder;
            juce::uint32 command = 999;
            ASSERT_TRUE (peekCommandNumber (m, command));
            EXPECT_EQ (command, expected) << c.builder << " model " << model;
            EXPECT_EQ (m.getRawData()[4], model) << c.builder;
        }
    }

    // The generic form sends its number whatever the model.
    TrevCommandCodec codec;
    codec.setModel (3);
    juce::MidiMessage m;
    codec.buildCommand (m, 1, 2, 86, 0);
    juce::uint32 command = 0;
    ASSERT_TRUE (peekCommandNumber (m, command));
    EXPECT_EQ (command, 86u);
}

TEST (TrevCommandCodec, EveryPerCommandBuilderSendsZeroOutsideTheFamily)
{
    using Build = std::function<bool (TrevCommandCodec&, juce::MidiMessage&)>;
    struct Case
    {
        juce::uint32 model17Number;
        Build build;
    };
    const juce::uint8 args[3] = { 1, 2, 3 };
    const juce::uint8 chunk[16] = {};
    // The first column is for model 17, so builders with model-dependent numbers, such as 159, 156
    // or 166, differ here from what model 16 or 18 would send. A builder added to the codec needs
    // a row here to be covered.
    const Case cases[] = {
        { 1, [] (auto& c, auto& m) { return c.buildGetBlockData (m, 46); } },
        { 18, [] (auto& c, auto& m) { return c.buildSetBypass (m, 46, 1); } },
        { 20, [] (auto& c, auto& m) { return c.buildChangeBypass (m, 46); } },
        { 22, [] (auto& c, auto& m) { return c.buildSetChannel (m, 46, 2); } },
        { 23, [] (auto& c, auto& m) { return c.buildGetChannel (m, 46); } },
        { 25, [] (auto& c, auto& m) { return c.buildGetParameterFloat (m, 46, 3); } },
        { 26, [] (auto& c, auto& m) { return c.buildGetParameterText (m, 46, 3); } },
        { 27, [] (auto& c, auto& m) { return c.buildGetParameterValue (m, 46, 3); } },
        { 28, [] (auto& c, auto& m) { return c.buildGetParameterStrings (m, 46, 3); } },
        { 31, [] (auto& c, auto& m) { return c.buildGetBlockString (m, 46, 3, 4); } },
        { 34, [] (auto& c, auto& m) { return c.buildGetGraphValue (m, 46, 3); } },
        { 35, [] (auto& c, auto& m) { return c.buildGetGraphData (m, 46, 3); } },
        { 36, [] (auto& c, auto& m) { return c.buildChangeScene (m, 2); } },
        { 37, [] (auto& c, auto& m) { return c.buildGetCurrentScene (m); } },
        { 38, [] (auto& c, auto& m) { return c.buildSavePreset (m, 12); } },
        { 39, [] (auto& c, auto& m) { return c.buildChangePreset (m, 12); } },
        { 40, [] (auto& c, auto& m) { return c.buildSetPresetName (m, "Name"); } },
        { 42, [] (auto& c, auto& m) { return c.buildGetPresetName (m, 12); } },
        { 43, [] (auto& c, auto& m) { return c.buildSetSceneName (m, 1, "Scene"); } },
        { 46, [] (auto& c, auto& m) { return c.buildGetStatus (m); } },
        { 48, [] (auto& c, auto& m) { return c.buildSetGridPosition (m, 7); } },
        { 50, [] (auto& c, auto& m) { return c.buildInsertBlock (m, 46); } },
        { 51, [] (auto& c, auto& m) { return c.buildDeleteBlock (m); } },
        { 52, [] (auto& c, auto& m) { return c.buildResetBlock (m, 46); } },
        { 53, [] (auto& c, auto& m) { return c.buildConnectBlocks (m, 2, 3, 4); } },
        { 54, [] (auto& c, auto& m) { return c.buildMoveBlock (m, 5); } },
        { 56, [] (auto& c, auto& m) { return c.buildQueryBlockAvailable (m, 9); } },
        { 57, [] (auto& c, auto& m) { return c.buildGetModifier (m, 46, 3); } },
        { 58, [] (auto& c, auto& m) { return c.buildSetModifier (m, 46, 3); } },
        { 59, [] (auto& c, auto& m) { return c.buildRemoveModifier (m, 46); } },
        { 71, [] (auto& c, auto& m) { return c.buildUploadBegin (m); } },
        { 72, [&] (auto& c, auto& m) { return c.buildUploadChunk (m, chunk, 16); } },
        { 73, [] (auto& c, auto& m) { return c.buildUploadCommit (m, 4); } },
        { 75, [] (auto& c, auto& m) { return c.buildGetCabinetName (m, 1025); } },
        { 76, [] (auto& c, auto& m) { return c.buildCommand76 (m, 1); } },
        { 78, [] (auto& c, auto& m) { return c.buildCopyChannel (m, 46, 0, 1); } },
        { 79, [] (auto& c, auto& m) { return c.buildCopyScene (m, 3, 0); } },
        { 87, [] (auto& c, auto& m) { return c.buildSetChannelInScene (m, 46, 1, 2); } },
        { 88, [] (auto& c, auto& m) { return c.buildGetChannelInScene (m, 46, 2); } },
        { 89, [] (auto& c, auto& m) { return c.buildSetBypassInScene (m, 46, 1, 2); } },
        { 90, [] (auto& c, auto& m) { return c.buildGetBypassInScene (m, 46, 2); } },
        { 159, [] (auto& c, auto& m) { return c.buildGetPresetInfo (m, 12); } },
        { 114, [] (auto& c, auto& m) { return c.buildSetGlobalLink (m, 46, 0, 1); } },
        { 115, [] (auto& c, auto& m) { return c.buildGetGlobalLink (m, 46); } },
        { 122, [&] (auto& c, auto& m) { return c.buildSwapBlocks (m, 46, args); } },
        { 156, [] (auto& c, auto& m) { return c.buildSwapScenes (m, 0, 1); } },
        { 131, [] (auto& c, auto& m) { return c.buildQueryWatchedBlock (m, 46); } },
        { 166, [] (auto& c, auto& m) { return c.buildGetNamModelName (m, 1025); } },
        { 160, [] (auto& c, auto& m) { return c.buildQueryStripValue (m); } },
    };
    for (const auto& c : cases)
    {
        for (auto [model, expected] : { std::pair<int, juce::uint32> { 3, 0 }, { 17, c.model17Number } })
        {
            TrevCommandCodec codec;
            codec.setModel ((juce::uint8) model);
            juce::MidiMessage m;
            ASSERT_TRUE (c.build (codec, m)) << c.model17Number;
            juce::uint32 command = 999;
            ASSERT_TRUE (peekCommandNumber (m, command));
            EXPECT_EQ (command, expected) << "builder of " << c.model17Number << " for model " << model;
        }
    }
}

TEST (TrevCommandCodec, CodecStartsAtModelSixteenWithZeroedRecords)
{
    TrevCommandCodec codec;
    EXPECT_EQ (codec.getModel(), 16);
    EXPECT_EQ (codec.getRequest().command, 0u);
    EXPECT_EQ (codec.getReply().length, 0);
}

TEST (TrevCommandCodec, NamesGoOutAsFixedThirtyTwoBytes)
{
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage m;
    ASSERT_TRUE (codec.buildSetSceneName (m, 3, "Lead"));
    TrevCommand sent;
    ASSERT_TRUE (parseCommandMessage (m, sent));
    // The scene index travels in the parameter field, and the name in the payload.
    EXPECT_EQ (sent.parameter, 3u);
    ASSERT_EQ (sent.length, 32);
    EXPECT_EQ (Bytes (sent.payload, sent.payload + 6), (Bytes { 'L', 'e', 'a', 'd', ' ', ' ' }));
    EXPECT_EQ (sent.payload[31], ' ');

    // The next request carries no payload left over from this one.
    ASSERT_TRUE (codec.buildGetStatus (m));
    // The name needed 37 septets and a 60-byte message; 23 bytes is the size without payload, so
    // the length of the last request was reset.
    EXPECT_EQ (m.getRawDataSize(), 23);
}

TEST (TrevCommandCodec, ReadersFillOutputsOnlyOnSuccess)
{
    TrevCommandCodec codec;
    juce::uint32 block = 0, parameter = 0, value = 0;

    const auto ok = messageOf (replyBytes (replyRecord (27, 0)));
    // The readers return the reply's status, so 0 means success, and the value comes as raw bits
    // that trevFloatFromValue turns into 0.5f.
    EXPECT_EQ (codec.parseBlockParamValueReply (ok, block, parameter, value), 0);
    EXPECT_EQ (block, 106u);
    EXPECT_EQ (parameter, 12u);
    EXPECT_EQ (trevFloatFromValue (value), 0.5f);

    const auto refused = messageOf (replyBytes (replyRecord (27, 5)));
    // With status 5 parseValueReply leaves the 42 alone, but parseErrorValueReply writes the value
    // in spite of the status. Callers must choose the reader by whether they need the value of a
    // refused command.
    value = 42;
    EXPECT_EQ (codec.parseValueReply (refused, value), 5);
    EXPECT_EQ (value, 42u);
    EXPECT_EQ (codec.parseErrorValueReply (refused, value), 5);
    EXPECT_EQ (value, 0x3F000000u);

    // parseInsertReply differs again: on a refusal it does not keep the old number but sets -1.
    juce::int32 insertValue = 7;
    EXPECT_EQ (codec.parseInsertReply (messageOf (replyBytes (replyRecord (50, 2))), insertValue), 2);
    EXPECT_EQ (insertValue, -1);

    // A reply that is not a command message reads as status 1.
    const Bytes response { 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x01, 0x00, 0x00, 0xF7 };
    value = 9;
    EXPECT_EQ (codec.parseValueReply (messageOf (response), value), 1);
    EXPECT_EQ (value, 9u);
}

TEST (TrevCommandCodec, NameReadersTreatHighBytesAsTheyAreTold)
{
    TrevCommandCodec codec;
    juce::String name;
    juce::uint32 value = 0, block = 0, parameter = 0;

    struct Case
    {
        Bytes payload;
        juce::String nameReply;   // parseNameReply
        juce::String idNameReply; // parseIdNameReply
    };
    Bytes longName (40, 'A');
    // The two readers part on two points. A leading 0x80 empties the name in parseNameReply but
    // becomes a space in parseIdNameReply, and an overlong name is cut to 31 characters by the
    // first and dropped by the second. Inside a name both turn 0x80 into a space, and a zero ends
    // the text.
    const Case cases[] = {
        { { 0x80, 'A', 'B' }, "", " AB" },
        { { 'A', 0x80, 'B', 0 }, "A B", "A B" },
        { { 'C', 'a', 'b', 0, 'x' }, "Cab", "Cab" },
        { longName, juce::String::repeatedString ("A", 31), "" },
    };
    for (const auto& c : cases)
    {
        const auto reply = messageOf (replyBytes (replyRecord (75, 0, c.payload)));
        name = "old";
        EXPECT_EQ (codec.parseNameReply (reply, name, value), 0);
        EXPECT_EQ (name, c.nameReply);
        name = "old";
        EXPECT_EQ (codec.parseIdNameReply (reply, block, parameter, name), 0);
        EXPECT_EQ (name, c.idNameReply);
    }

    // parseValueNameReply gives the number that was asked for.
    codec.setModel (17);
    juce::MidiMessage request;
    // This call must come before the parse: the codec keeps the request, and parseValueNameReply
    // takes 12 from there, since the reply's own value field holds the bits of 0.5f.
    codec.buildGetPresetName (request, 12);
    EXPECT_EQ (codec.parseValueNameReply (messageOf (replyBytes (replyRecord (42, 0, { 'H', 'i', 0 }))), value, name), 0);
    EXPECT_EQ (value, 12u);
    EXPECT_EQ (name, "Hi");

    char text[32];
    // Filled with z so that a missing end mark would show: 31 characters are copied and the last
    // byte must be the zero.
    std::fill (text, text + 32, 'z');
    EXPECT_EQ (codec.parseBlockParamValueTextReply (messageOf (replyBytes (replyRecord (26, 0, longName))), block, parameter,
                                                    value, text),
               0);
    EXPECT_EQ (juce::String (text), juce::String::repeatedString ("A", 31));
}
