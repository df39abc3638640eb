/*
 * Enciphers and deciphers cab data in place, one 8-byte block at a time. The run functions work on
 * a copy of the base key and advance it after each block, so both directions meet the same key at
 * the same block. A run must therefore be undone from its first block. The Densiq and capture
 * functions only choose the range and the key pair.
 */
#include "files/ir/CabScramble.h"

#include "files/ir/ScrambleKeys.h"

namespace
{
constexpr std::uint32_t delta = 0x9E3779B9u;
constexpr int cycles = 32;

// Works byte by byte, so neither alignment nor host byte order matters: 01 02 00 00 reads as
// 0x201.
std::uint32_t readWord (const std::uint8_t* p)
{
    return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16)
           | ((std::uint32_t) p[3] << 24);
}

void writeWord (std::uint8_t* p, std::uint32_t w)
{
    p[0] = (std::uint8_t) w;
    p[1] = (std::uint8_t) (w >> 8);
    p[2] = (std::uint8_t) (w >> 16);
    p[3] = (std::uint8_t) (w >> 24);
}

std::array<std::uint32_t, 4> keyWords (const ScrambleKey& key)
{
    return { readWord (key.data()), readWord (key.data() + 4), readWord (key.data() + 8), readWord (key.data() + 12) };
}
} // namespace

void scrambleCabBlock (std::uint8_t* block, const ScrambleKey& key)
{
    const auto k = keyWords (key);
    std::uint32_t v0 = readWord (block), v1 = readWord (block + 4), sum = 0;
    for (int i = 0; i < cycles; ++i)
    {
        // The first half uses sum before it grows and the second half after; deciphering must
        // mirror this order exactly.
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
        sum += delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
    }
    writeWord (block, v0);
    writeWord (block + 4, v1);
}

void unscrambleBlock (std::uint8_t* block, const ScrambleKey& key)
{
    const auto k = keyWords (key);
    // Starts from the sum that enciphering ends with, 32 * delta wrapped to 32 bits, which is
    // 0xC6EF3720, and counts back to 0.
    std::uint32_t v0 = readWord (block), v1 = readWord (block + 4), sum = delta * (std::uint32_t) cycles;
    for (int i = 0; i < cycles; ++i)
    {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
        sum -= delta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
    }
    writeWord (block, v0);
    writeWord (block + 4, v1);
}

void advanceScrambleKey (ScrambleKey& key, const ScrambleKey& step)
{
    // A carry stops at the end of its 4-byte word and does not reach the next one.
    for (int w = 0; w < 16; w += 4)
        writeWord (key.data() + w, readWord (key.data() + w) + readWord (step.data() + w));
}

void scrambleBlocks (std::uint8_t* data, int blockCount, const ScrambleKey& base, const ScrambleKey& step)
{
    auto key = base;
    for (int i = 0; i < blockCount; ++i)
    {
        scrambleCabBlock (data + 8 * i, key);
        advanceScrambleKey (key, step);
    }
}

void unscrambleBlocks (std::uint8_t* data, int blockCount, const ScrambleKey& base, const ScrambleKey& step)
{
    auto key = base;
    for (int i = 0; i < blockCount; ++i)
    {
        unscrambleBlock (data + 8 * i, key);
        advanceScrambleKey (key, step);
    }
}

void scrambleDensiqData (std::uint8_t* cabBlock)
{
    // The run ends exactly with the 8,192-byte block: 32 + 1,020 * 8 = 8,192. The first 32 bytes
    // stay readable.
    scrambleBlocks (cabBlock + densiqScrambleOffset, densiqScrambleBlocks, scramblekeys::densiqBase(),
                    scramblekeys::densiqStep());
}

void unscrambleDensiqData (std::uint8_t* cabBlock)
{
    unscrambleBlocks (cabBlock + densiqScrambleOffset, densiqScrambleBlocks, scramblekeys::densiqBase(),
                      scramblekeys::densiqStep());
}

void unscrambleWords (std::uint8_t* words, int wordCount)
{
    // An odd last word is left as it is: 5 words make 2 blocks.
    unscrambleBlocks (words, wordCount / 2, scramblekeys::captureBase(), scramblekeys::captureStep());
}
