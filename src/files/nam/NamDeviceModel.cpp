#include "files/nam/NamDeviceModel.h"

namespace
{
constexpr int wordsPerText = NamModelRecord::textSize / 4;

juce::int32 packBytes (const juce::uint8* bytes) noexcept
{
    return (juce::int32) ((juce::uint32) bytes[0] | (juce::uint32) bytes[1] << 8
                          | (juce::uint32) bytes[2] << 16 | (juce::uint32) bytes[3] << 24);
}

void unpackBytes (juce::int32 word, juce::uint8* bytes) noexcept
{
    const auto v = (juce::uint32) word;
    for (int i = 0; i < 4; ++i)
        bytes[i] = (juce::uint8) (v >> (8 * i));
}

/** A text as the unit stores it: nothing from the first NUL on, byte 31 zero. */
void packText (const juce::uint8* text, juce::int32* words) noexcept
{
    juce::uint8 copy[NamModelRecord::textSize] {};
    for (int k = 0; k < NamModelRecord::textSize - 1 && text[k] != 0; ++k)
        copy[k] = text[k];
    for (int w = 0; w < wordsPerText; ++w)
        words[w] = packBytes (copy + 4 * w);
}

void copyBits (juce::int32* words, const float* values, int count) noexcept
{
    std::memcpy (words, values, sizeof (float) * (size_t) count);
}
} // namespace

void NamDeviceModel::packWords (const NamModelData& model, std::vector<juce::int32>& words)
{
    words.assign ((size_t) numWords, 0);
    auto* w = words.data();
    for (int f = 0; f < NamModelRecord::numTextFields; ++f)
        packText (model.head.text ((NamModelRecord::TextField) f), w + f * wordsPerText);
    for (int i = 0; i < wordsPerText; ++i)
        w[hashWord + i] = packBytes (model.head.hash() + 4 * i);
    for (int i = 0; i < NamModelRecord::numLevels; ++i)
        w[levelsWord + i] = (juce::int32) model.head.getLevelBits ((NamModelRecord::Level) i);
    copyBits (w + weightsAWord, model.weightsA, NamModelData::numWeightsA);
    copyBits (w + weightsBWord, model.weightsB, NamModelData::numWeightsB);
    copyBits (w + optionValuesWord, model.optionValues, NamModelData::numOptionValues);
    w[7] = (juce::int32) ((juce::uint32) w[7] | marker);
}

bool NamDeviceModel::unpackWords (const juce::int32* words, size_t count, NamModelData& out)
{
    out.reset();
    if (words == nullptr || count < (size_t) numWords)
        return false;

    for (int f = 0; f < NamModelRecord::numTextFields; ++f)
    {
        auto* text = out.head.text ((NamModelRecord::TextField) f);
        for (int w = 0; w < wordsPerText; ++w)
            unpackBytes (words[f * wordsPerText + w], text + 4 * w);
        // A record's texts are zero-filled after their end, whatever the image held there.
        text[NamModelRecord::textSize - 1] = 0;
        const auto end = std::strlen (reinterpret_cast<const char*> (text));
        std::memset (text + end, 0, (size_t) NamModelRecord::textSize - end);
    }
    for (int i = 0; i < wordsPerText; ++i)
        unpackBytes (words[hashWord + i], out.head.hash() + 4 * i);
    for (int i = 0; i < NamModelRecord::numLevels; ++i)
        out.head.setLevelBits ((NamModelRecord::Level) i, (juce::uint32) words[levelsWord + i]);
    std::memcpy (out.weightsA, words + weightsAWord, sizeof (out.weightsA));
    std::memcpy (out.weightsB, words + weightsBWord, sizeof (out.weightsB));
    std::memcpy (out.optionValues, words + optionValuesWord, sizeof (out.optionValues));
    return ((juce::uint32) words[7] >> 24) == (marker >> 24);
}
