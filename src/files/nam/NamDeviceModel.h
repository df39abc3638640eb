#pragma once

#include "files/nam/NamModelData.h"

#include <vector>

/** The unit's image of one NAM model: 16,384 32-bit words.

        0-55         the seven texts, 8 words each, byte k in bits 8 (k mod 4)
                     of word k / 4; bytes from the first NUL on and byte 31
                     are zero. Word 7 also carries the marker 0x60 in its top
                     byte: the unit tells a stored model from an empty slot by it.
        56-63        the hash bytes, the same byte order, no NUL rule
        64-67        loudness, gain, input_level_dbu, output_level_dbu (bits)
        68-1,938     weights A          1,939-14,084   weights B
        14,085-14,094  the ten option values      the rest zero

    The channel and options texts, the reserved word and the valid flag are
    not part of the image. Stateless; any thread. */
struct NamDeviceModel
{
    static constexpr int numWords = 16384;
    static constexpr juce::uint32 marker = 0x60000000u;
    static constexpr int hashWord = 56;
    static constexpr int levelsWord = 64;
    static constexpr int weightsAWord = 68;
    static constexpr int weightsBWord = weightsAWord + NamModelData::numWeightsA;
    static constexpr int optionValuesWord = weightsBWord + NamModelData::numWeightsB;

    /** Makes words the 16,384-word image of the model. */
    static void packWords (const NamModelData& model, std::vector<juce::int32>& words);

    /** Reads an image into out (reset to the empty record first). False, with
        the empty record, for fewer than 16,384 words; otherwise true when word
        7 carries the marker. */
    static bool unpackWords (const juce::int32* words, size_t count, NamModelData& out);
    static bool unpackWords (const std::vector<juce::int32>& words, NamModelData& out)
    {
        return unpackWords (words.data(), words.size(), out);
    }
};
