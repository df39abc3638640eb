/*
 * Turns an item and its indexes into a parameter id through one table row per item, and hands
 * names to the text codec. It works only on constants and its arguments, so nothing is shared
 * between calls.
 */
#include "performance/songs/SongParameterMap.h"

#include "device/state/panels/TextParameterCodec.h"

namespace
{
struct Formula
{
    SongParameterMap::Item item;
    int first, strideA, strideB, strideC;
};

// One row per item, in id order: id = first + a * strideA + b * strideB + c * strideC.
constexpr Formula formulas[] {
    { SongParameterMap::Item::globalValue,     105,   0,  0, 0 },
    { SongParameterMap::Item::songName,        8690,  5,  0, 1 },
    { SongParameterMap::Item::sectionName,     9330,  30, 5, 1 },
    { SongParameterMap::Item::sectionPreset,   13170, 6,  1, 0 },
    { SongParameterMap::Item::sectionScene,    13939, 6,  1, 0 },
    { SongParameterMap::Item::setListSlot,     14708, 32, 1, 0 },
    { SongParameterMap::Item::setListName,     14837, 5,  0, 1 },
    { SongParameterMap::Item::activeSetList,   14857, 0,  0, 0 },
};
} // namespace

int SongParameterMap::id (Item item, int a, int b, int c) noexcept
{
    // Indexes are not checked: song name 128 would give 8690 + 640 = 9330, the first section name
    // of song 0, so ranges must be tested before the call.
    for (const auto& f : formulas)
        if (f.item == item)
            return f.first + a * f.strideA + b * f.strideB + c * f.strideC;
    return -1;
}

std::array<juce::uint16, SongParameterMap::namePairs> SongParameterMap::encodeName (const juce::String& name)
{
    static_assert (TextParameterCodec::parameterCount == namePairs, "a name is five parameters");
    return TextParameterCodec::encode (name);
}
