#pragma once

#include <array>
#include <cstdint>

/*  Block scrambling of cab data: XTEA with 32 cycles over 8-byte blocks of two
    little-endian 32-bit words (the first word is the cipher's first half),
    with a 16-byte key of four little-endian words, key word 0 first.

    A run of blocks is scrambled with a key that advances after every block by
    a step added word by word (wrapping). Densiq cab data uses one base key and
    step, capture data another pair; both are our own values, held in one
    internal file of this folder (ScrambleKeys.cpp) and never shown.

    Plain functions on the caller's bytes; they run on any thread.
*/

using ScrambleKey = std::array<std::uint8_t, 16>;

/** Enciphers 8 bytes in place. */
void scrambleCabBlock (std::uint8_t* block, const ScrambleKey& key);
/** Deciphers 8 bytes in place: the inverse of scrambleCabBlock. */
void unscrambleBlock (std::uint8_t* block, const ScrambleKey& key);

/** Adds the step to the key word by word, each word wrapping. */
void advanceScrambleKey (ScrambleKey& key, const ScrambleKey& step);

/** Enciphers blockCount consecutive 8-byte blocks, the key starting at base
    and advanced by step after each block. */
void scrambleBlocks (std::uint8_t* data, int blockCount, const ScrambleKey& base, const ScrambleKey& step);
/** Deciphers what scrambleBlocks enciphered with the same base and step. */
void unscrambleBlocks (std::uint8_t* data, int blockCount, const ScrambleKey& base, const ScrambleKey& step);

/** Bytes of a Densiq cab block that are scrambled: 1,020 blocks from byte 32. */
constexpr int densiqScrambleOffset = 32;
constexpr int densiqScrambleBlocks = 1020;

/** Scrambles the sample words of a Densiq cab block of 8,192 bytes (from
    byte 32) with the Densiq key and step. */
void scrambleDensiqData (std::uint8_t* cabBlock);
/** The inverse of scrambleDensiqData. */
void unscrambleDensiqData (std::uint8_t* cabBlock);

/** Unscrambles wordCount / 2 blocks of capture data (little-endian words)
    with the capture key and step. */
void unscrambleWords (std::uint8_t* words, int wordCount);
