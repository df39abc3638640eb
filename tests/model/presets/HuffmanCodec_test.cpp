/*
 * Holds the codec to exact bytes and not only to round trips. A stream starts with the tree,
 * written from the root with 0 for an inner node and 1 plus eight symbol bits for a leaf, and the
 * codes follow directly, high bit first. It carries no symbol count, so the decoder has to be told
 * how many bytes to make. Fixed streams, random data, damaged streams and the shared work buffers
 * are tried in turn, and a slow second encoder settles how ties shape the tree.
 */
#include "model/presets/HuffmanCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
// The buffer starts zeroed because the encoder leaves the unused bits of the last byte as they
// were. A failure is reported here and gives an empty vector, as a negative length must not reach
// resize.
std::vector<juce::uint8> encode (const std::vector<juce::uint8>& input)
{
    std::vector<juce::uint8> out (huffmanEncodedSizeBound ((juce::uint32) input.size()), 0);
    const auto n = huffmanEncode (input.data(), out.data(), (juce::uint32) input.size(), (juce::uint32) out.size());
    EXPECT_GE (n, 0);
    out.resize ((size_t) juce::jmax (0, n));
    return out;
}
} // namespace

TEST (HuffmanCodec, GoldenStreams)
{
    struct Case
    {
        const char* name;
        std::vector<juce::uint8> input;
        std::vector<juce::uint8> expected;
    };
    // One leaf takes 9 bits and each of the 100 symbols one 0 bit, which makes 109 bits or 14
    // bytes.
    std::vector<juce::uint8> hundredA (100, 0x41);
    std::vector<juce::uint8> hundredAStream (14, 0);
    hundredAStream[0] = 0xA0;   // 1, 0100 0001 ...
    hundredAStream[1] = 0x80;   // ... then 100 zero bits

    // In the last row B gets the code 0, A gets 10 and C gets 11, so the data B C A C B is 0 11 10
    // 11 0 and three bits of padding follow.
    const Case cases[] = {
        { "single symbol", hundredA, hundredAStream },
        // tree 0, 1 00000001, 1 00000000 (the later leaf is the left child), data 1, 0
        { "tie rule", { 0x00, 0x01 }, { 0x40, 0x60, 0x10 } },
        // counts A:1 B:2 C:2: A is merged with the later B/C tie (C), then B with that
        { "ties with later node", { 'B', 'C', 'A', 'C', 'B' },
          { 0x50, 0x94, 0x1A, 0x1B, 0xB0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto stream = encode (c.input);
        EXPECT_EQ (stream, c.expected);

        // None of the inputs contains 0xEE, so a byte the decoder skipped would show.
        std::vector<juce::uint8> back (c.input.size(), 0xEE);
        EXPECT_EQ (huffmanDecodeBytes (stream.data(), back.data(), (juce::uint32) stream.size(),
                                       (juce::uint32) back.size()),
                   HuffmanResult::ok);
        EXPECT_EQ (back, c.input);
    }
}

// The two symbols need 19 tree bits and 2 code bits. The third byte is therefore only partly
// written, and a caller that wants zero padding must clear the buffer first.
TEST (HuffmanCodec, UnwrittenTrailingBitsKeepTheBufferContent)
{
    const juce::uint8 input[] = { 0x00, 0x01 };
    juce::uint8 out[4] = { 0xFF, 0xFF, 0xFF, 0xFF };
    EXPECT_EQ (huffmanEncode (input, out, 2, 4), 3);
    EXPECT_EQ (out[2], 0x17);   // 00010 written, 111 kept
    EXPECT_EQ (out[3], 0xFF);
    EXPECT_EQ (huffmanEncode (input, out, 0, 4), 0);
}

TEST (HuffmanCodec, RandomRoundTripsUpTo8192Bytes)
{
    // The fixed seed makes a trial number name the same input on every run.
    std::mt19937 random (1234);
    for (int trial = 0; trial < 300; ++trial)
    {
        // Trial 0 forces the full 8192 bytes; the others may draw any length down to 0, which
        // encodes to nothing and decodes as emptyStream.
        const auto length = (size_t) (trial == 0 ? 8192 : random() % 8193);
        const int alphabet = 1 + (int) (random() % 256);
        const bool skewed = (trial % 3) == 0;
        std::vector<juce::uint8> input (length);
        // In skewed trials about three of four bytes are 0, which gives codes of very unequal
        // length.
        for (auto& b : input)
            b = (juce::uint8) (skewed ? (random() % 4 == 0 ? random() % (unsigned) alphabet : 0)
                                      : random() % (unsigned) alphabet);

        const auto stream = encode (input);
        std::vector<juce::uint8> back (length);
        const auto result = huffmanDecodeBytes (stream.data(), back.data(), (juce::uint32) stream.size(),
                                                (juce::uint32) length);
        if (length == 0)
        {
            EXPECT_EQ (result, HuffmanResult::emptyStream);
        }
        else
        {
            ASSERT_EQ (result, HuffmanResult::ok) << "trial " << trial;
        }
        ASSERT_EQ (back, input) << "trial " << trial;
    }
}

TEST (HuffmanCodec, DeepTreesRoundTrip)
{
    // Fibonacci-like counts give the deepest codes the tie rule can make.
    std::vector<juce::uint8> input;
    // Symbol s occurs as often as the next Fibonacci number, from 1 up to 6765, or 17710 bytes in
    // all. Each merge then joins the tree so far with one more leaf, and the depth grows by one.
    juce::uint32 a = 1, b = 1;
    for (int s = 0; s < 20; ++s)
    {
        input.insert (input.end(), a, (juce::uint8) s);
        const auto next = a + b;
        a = b;
        b = next;
    }
    const auto stream = encode (input);
    std::vector<juce::uint8> back (input.size());
    ASSERT_EQ (huffmanDecodeBytes (stream.data(), back.data(), (juce::uint32) stream.size(),
                                   (juce::uint32) back.size()),
               HuffmanResult::ok);
    EXPECT_EQ (back, input);
}

TEST (HuffmanCodec, MalformedStreamsFailWithoutReadingPastTheirSize)
{
    const std::vector<juce::uint8> hundredA (100, 0x41);
    // Two symbols with two uses each: 19 tree bits and 4 code bits in 3 bytes. Asking for 4
    // symbols works, asking for 40 runs out of bits.
    const auto goodTwo = encode ({ 0x00, 0x01, 0x01, 0x00 });
    // All zero bits: a tree of internal nodes only, which never ends.
    const std::vector<juce::uint8> allInternal (200, 0x00);

    struct Case
    {
        const char* name;
        std::vector<juce::uint8> stream;
        juce::uint32 count;
        HuffmanResult expected;
    };
    // 511 nodes are 256 leaves and 255 inner nodes, the most that byte symbols can need. The 1600
    // zero bits pass that limit before they run out, whereas a single zero byte runs out first.
    // 0xA0 holds a leaf mark and only seven of its eight symbol bits.
    const Case cases[] = {
        { "empty", {}, 4, HuffmanResult::emptyStream },
        { "tree over 511 nodes", allInternal, 4, HuffmanResult::treeTooLarge },
        { "tree cut short", { 0x00 }, 4, HuffmanResult::streamTruncated },
        { "single leaf cut short", { 0xA0 }, 4, HuffmanResult::streamTruncated },
        { "codes cut short", { goodTwo.begin(), goodTwo.end() - 1 }, 4, HuffmanResult::streamTruncated },
        { "more symbols than coded", goodTwo, 40, HuffmanResult::streamTruncated },
        { "whole stream", goodTwo, 4, HuffmanResult::ok },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A copy of exactly the given size, so a sanitizer build sees any over-read.
        std::unique_ptr<juce::uint8[]> exact (new juce::uint8[juce::jmax ((size_t) 1, c.stream.size())]);
        std::copy (c.stream.begin(), c.stream.end(), exact.get());
        std::vector<juce::uint8> out (c.count, 0x5A);
        EXPECT_EQ (huffmanDecodeBytes (exact.get(), out.data(), (juce::uint32) c.stream.size(), c.count),
                   c.expected);
        // Only an empty stream is held to leave the output untouched; after other failures its
        // content is not checked.
        if (c.expected == HuffmanResult::emptyStream)
        {
            EXPECT_EQ (out, std::vector<juce::uint8> (c.count, 0x5A));
        }
    }
}

// The stream needs 14 bytes. With 13 the encoder must refuse before it writes anything, so the
// fill has to survive.
TEST (HuffmanCodec, EncoderRefusesTooSmallOutput)
{
    const std::vector<juce::uint8> hundredA (100, 0x41);
    std::vector<juce::uint8> out (20, 0x33);
    EXPECT_EQ (huffmanEncode (hundredA.data(), out.data(), 100, 13), -1);
    EXPECT_EQ (out, std::vector<juce::uint8> (20, 0x33));
    EXPECT_EQ (huffmanEncode (hundredA.data(), out.data(), 100, 14), 14);
}

TEST (HuffmanCodec, WorkBufferDecoder)
{
    std::vector<juce::uint8> input (huffmanWorkSymbolCount);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (juce::uint8) ((i * 7) % 13);
    const auto stream = encode (input);

    // The work buffers are shared, so the lock is held from filling the input until the last look
    // at the output.
    const juce::ScopedLock lock (huffmanWorkBufferLock());
    for (size_t i = 0; i < stream.size(); ++i)
        huffmanWorkInput()[i] = 0xABCD00u | stream[i];   // only the low 8 bits count
    // Only the stream size is passed. The number of symbols is fixed, which is why the input has
    // exactly huffmanWorkSymbolCount bytes.
    ASSERT_EQ (huffmanDecode ((juce::uint32) stream.size()), HuffmanResult::ok);
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ (huffmanWorkOutput()[i], input[i]);

    EXPECT_EQ (huffmanDecode (huffmanWorkBufferSize + 1), HuffmanResult::badArguments);
    huffmanWorkOutput()[0] = 0x1234;
    EXPECT_EQ (huffmanDecode (0), HuffmanResult::emptyStream);
    EXPECT_EQ (huffmanWorkOutput()[0], 0x1234u);   // left untouched
}

namespace
{
// The unit's tree building written the plain way: n - 1 scans over every node
// made so far, later nodes winning ties. Returns each symbol's code length and
// code, to compare with the encoder's stream.
std::vector<juce::uint8> referenceEncode (const std::vector<juce::uint8>& input)
{
    // A symbol of -1 marks an inner node, and a weight of 0 a node that already has a parent.
    struct Node { int left = -1, right = -1; long weight = 0; int symbol = -1; };
    std::vector<Node> nodes;
    long counts[256] = {};
    for (auto b : input) ++counts[b];
    // Leaves are made in rising symbol order, and that order decides ties between equal counts.
    for (int s = 0; s < 256; ++s)
        if (counts[s] != 0) nodes.push_back ({ -1, -1, counts[s], s });
    const int n = (int) nodes.size();
    for (int merge = 0; merge < n - 1; ++merge)
    {
        int S = -1, T = -1;
        for (int x = 0; x < (int) nodes.size(); ++x)
        {
            const auto w = nodes[(size_t) x].weight;
            if (w == 0) continue;
            // S is the lightest node and T the next; the <= lets a later node win, and a beaten S
            // moves down to T. For A:1 B:2 C:2 the first scan ends with A and C, so their parent
            // weighs 3. The next takes B as left child and that parent as right.
            if (S < 0 || w <= nodes[(size_t) S].weight) { T = S; S = x; }
            else if (T < 0 || w <= nodes[(size_t) T].weight) T = x;
        }
        nodes.push_back ({ S, T, nodes[(size_t) S].weight + nodes[(size_t) T].weight, -1 });
        // Cleared only after the sum is taken, or the parent would weigh 0 and drop out of later
        // scans.
        nodes[(size_t) S].weight = 0;
        nodes[(size_t) T].weight = 0;
    }
    std::vector<int> bits;
    std::string codes[256];
    std::function<void (int, std::string)> walk = [&] (int i, std::string code)
    {
        const auto& node = nodes[(size_t) i];
        if (node.symbol >= 0)
        {
            bits.push_back (1);
            for (int k = 7; k >= 0; --k) bits.push_back ((node.symbol >> k) & 1);
            // A lone leaf is the root and has an empty path, but its symbols still need one bit
            // each.
            codes[node.symbol] = code.empty() ? "0" : code;
            return;
        }
        bits.push_back (0);
        walk (node.left, code + "0");
        walk (node.right, code + "1");
    };
    // The root is the last node made, so the input must hold at least one byte.
    walk ((int) nodes.size() - 1, "");
    for (auto b : input)
        for (auto ch : codes[b]) bits.push_back (ch == '1');
    std::vector<juce::uint8> out ((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) out[i / 8] |= (juce::uint8) (0x80 >> (i % 8));
    return out;
}
} // namespace

// Up to 600 bytes over at most 40 symbols make equal counts common, and with them the ties that a
// round trip alone would not check. The largest symbol is 39 * 5 = 195, so the cast loses nothing.
TEST (HuffmanCodec, MatchesThePlainScanTreeBuilding)
{
    std::mt19937 random (99);
    for (int trial = 0; trial < 200; ++trial)
    {
        std::vector<juce::uint8> input (1 + random() % 600);
        const unsigned alphabet = 1 + random() % 40;
        for (auto& b : input)
            b = (juce::uint8) ((random() % alphabet) * 5);
        ASSERT_EQ (encode (input), referenceEncode (input)) << "trial " << trial;
    }
}
