/*
 * Translates between foot-controller indices and block ids for models 16, 17 and 18. Each public
 * conversion picks the model's plain list or its expanded bypass list, works out how many entries
 * are in use, and hands both to one shared search. The bypass lists of all three models are built
 * together on the first bypass lookup and then kept.
 */
#include "model/vocabulary/FootControllerIndex.h"

#include <vector>

namespace
{
int convert (const juce::int16* list, int length, int direction, int value)
{
    if (direction == KP_INDEX_TO_BLOCK)
        return (value >= 0 && value < length) ? list[value] : 0;
    if (direction == KP_BLOCK_TO_INDEX)
    {
        // The first match wins, so looking up block 0 in a bypass list gives its first zeroed
        // position, if it has one.
        for (int i = 0; i < length; ++i)
            if (list[i] == value)
                return i;
        return -1;
    }
    return 0;
}

/** The list with 0 for every block a switch cannot bypass, then the changes. */
std::vector<juce::int16> expandBypassList (const juce::int16* list, int length, const KpIndexEntry* changes)
{
    std::vector<juce::int16> bypass (list, list + length);
    for (auto& entry : bypass)
        for (auto* block = kpUnbypassableBlocks; *block != -1; ++block)
            if (entry == *block)
                entry = 0;
    // Changes follow the zeroing, so one can put a block id back at a position just cleared.
    // Indices outside the list are skipped.
    for (auto* change = changes; change != nullptr && change->index != -1; ++change)
        if (change->index >= 0 && change->index < length)
            bypass[(size_t) change->index] = change->blockId;
    return bypass;
}

struct BypassLists
{
    std::vector<juce::int16> model16, model17, model18;
};

const BypassLists& bypassLists()
{
    // Expanded at full length; the count passed to convert limits the search to the firmware's
    // prefix. A local static is initialised once even when threads race to it.
    static const BypassLists lists {
        expandBypassList (kpBlockIndexModel16, kpBlockIndexLengthModel16, nullptr),
        expandBypassList (kpBlockIndexModel17, kpBlockIndexLengthModel17, kpBypassChangesModel17),
        expandBypassList (kpBlockIndexModel18, kpBlockIndexLengthModel18, nullptr),
    };
    return lists;
}

juce::uint32 releaseMajor (const DeviceInfo& info) noexcept
{
    // Left in, the beta bit would make the major compare as a larger number and select a later
    // release's count.
    return info.firmwareMajor & ~DeviceInfo::betaBit;
}
} // namespace

int kpBlockIndexCountModel17()
{
    return kpBlockIndexLengthModel17;
}

int kpBlockIndexCountModel16 (const DeviceInfo& info)
{
    const auto major = releaseMajor (info);
    return major < 20 ? 100 : (major <= 32 ? 102 : kpBlockIndexLengthModel16);
}

int kpBlockIndexCountModel18 (const DeviceInfo& info)
{
    const auto major = releaseMajor (info);
    // The minor matters only within major 8: 8.1 gives 83, 8.2 gives 84, and 9.0 gives 84 whatever
    // its minor.
    if (major < 8 || (major == 8 && info.firmwareMinor < 2))
        return 83;
    return major < 13 ? 84 : kpBlockIndexLengthModel18;
}

int kpBlockIndexConvert (bool bypassList, int direction, int value)
{
    return convert (bypassList ? bypassLists().model17.data() : kpBlockIndexModel17, kpBlockIndexCountModel17(), direction, value);
}

int kpBlockIndexConvertModel16 (const DeviceInfo& info, bool bypassList, int direction, int value)
{
    return convert (bypassList ? bypassLists().model16.data() : kpBlockIndexModel16, kpBlockIndexCountModel16 (info), direction, value);
}

int kpBlockIndexConvertModel18 (const DeviceInfo& info, bool bypassList, int direction, int value)
{
    return convert (bypassList ? bypassLists().model18.data() : kpBlockIndexModel18, kpBlockIndexCountModel18 (info), direction, value);
}
