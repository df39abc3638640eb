#include "files/ir/CabScramble.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// A big-endian 32-bit word of a published vector, as the little-endian bytes
// our blocks and keys carry.
void putWord (std::uint8_t* p, std::uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (std::uint8_t) (w >> (8 * i));
}

ScrambleKey keyOf (std::uint32_t k0, std::uint32_t k1, std::uint32_t k2, std::uint32_t k3)
{
    ScrambleKey key {};
    putWord (key.data(), k0);
    putWord (key.data() + 4, k1);
    putWord (key.data() + 8, k2);
    putWord (key.data() + 12, k3);
    return key;
}

Bytes seededBytes (size_t count, unsigned seed)
{
    std::mt19937 rng (seed);
    Bytes b (count);
    for (auto& x : b)
        x = (std::uint8_t) rng();
    return b;
}
} // namespace

TEST (CabScramble, PublishedXteaVectorsInOurWordOrder)
{
    // LibTomCrypt's XTEA self-test (src/ciphers/xtea.c) and Bouncy Castle's
    // XTEATest, their words read as the first and second half of the block.
    struct Case
    {
        std::uint32_t key[4], plain[2], cipher[2];
    };
    const Case cases[] = {
        { { 0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F }, { 0x41424344, 0x45464748 }, { 0x497DF3D0, 0x72612CB5 } },
        { { 0, 0, 0, 0 }, { 0, 0 }, { 0xDEE9D4D8, 0xF7131ED9 } },
        { { 0x01234567, 0x12345678, 0x23456789, 0x3456789A }, { 0, 0 }, { 0x1FF9A026, 0x1AC64264 } },
    };
    for (const auto& c : cases)
    {
        const auto key = keyOf (c.key[0], c.key[1], c.key[2], c.key[3]);
        std::uint8_t block[8], expected[8];
        putWord (block, c.plain[0]);
        putWord (block + 4, c.plain[1]);
        putWord (expected, c.cipher[0]);
        putWord (expected + 4, c.cipher[1]);
        const Bytes plain (block, block + 8);
        scrambleCabBlock (block, key);
        EXPECT_EQ (Bytes (block, block + 8), Bytes (expected, expected + 8));
        unscrambleBlock (block, key);
        EXPECT_EQ (Bytes (block, block + 8), plain);
    }
}

TEST (CabScramble, BlocksWithAStepUnscrambleAndTheStepActsFromTheSecondBlock)
{
    const auto input = seededBytes (8 * 1020, 9);
    const auto base = keyOf (0x11111111, 0x22222222, 0xFFFFFFFF, 0x80000000);
    const auto step = keyOf (0x9E3779B9, 1, 0x80000001, 0xFFFFFFFF);  // wraps
    const auto otherStep = keyOf (0x9E3779B9, 2, 0x80000001, 0xFFFFFFFF);

    auto a = input, b = input;
    scrambleBlocks (a.data(), 1020, base, step);
    scrambleBlocks (b.data(), 1020, base, otherStep);
    EXPECT_NE (a, input);
    EXPECT_TRUE (std::equal (a.begin(), a.begin() + 8, b.begin()));
    for (int block = 1; block < 1020; ++block)
        ASSERT_FALSE (std::equal (a.begin() + 8 * block, a.begin() + 8 * block + 8, b.begin() + 8 * block)) << block;

    unscrambleBlocks (a.data(), 1020, base, step);
    EXPECT_EQ (a, input);
}

TEST (CabScramble, DensiqDataScramblesFromByte32AndCaptureWordsUnscrambleInPairs)
{
    const auto block = seededBytes (8192, 12);
    auto scrambled = block;
    scrambleDensiqData (scrambled.data());
    EXPECT_TRUE (std::equal (block.begin(), block.begin() + 32, scrambled.begin()));
    EXPECT_FALSE (std::equal (block.begin() + 32, block.begin() + 40, scrambled.begin() + 32));
    unscrambleDensiqData (scrambled.data());
    EXPECT_EQ (scrambled, block);

    // An odd word count leaves the last word alone.
    auto words = block;
    unscrambleWords (words.data(), 5);
    EXPECT_FALSE (std::equal (block.begin(), block.begin() + 16, words.begin()));
    EXPECT_TRUE (std::equal (block.begin() + 16, block.end(), words.begin() + 16));
}
