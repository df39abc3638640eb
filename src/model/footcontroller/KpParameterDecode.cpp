/*
 * Turns a parameter id of block 199 or 200 back into the field it holds, by range checks and
 * arithmetic with no stored state. decodeKpParameter picks the block; that block's decoder tries
 * the tap and hold runs first, then links and views, then the remaining ranges, and returns at the
 * first match. The ranges of one block don't overlap, so the order of the tests doesn't change the
 * result. An id that no range claims gives a default item, whose kind is none.
 */
#include "model/footcontroller/KpParameterDecode.h"

#include "model/footcontroller/KpRecords.h"

namespace
{
using Kind = KpParameterItem::Kind;
using Map = KpParameterMap;

constexpr int slots = Map::layoutCount * Map::switchesPerLayout;   // 108
constexpr int presets = Map::presetSwitchCount;                     // 24

// Half-open: first 972 with count 108 takes 972 to 1079, so the run starting at 1080 never
// competes for an id.
bool within (int id, int first, int count) noexcept { return id >= first && id < first + count; }

// Undoes F = 12 L + S: slot 28 gives layout 2, switch 4. F must already lie in 0-107, which the
// callers' range checks ensure.
KpParameterItem layoutField (Kind kind, bool tap, int F, int index = -1) noexcept
{
    KpParameterItem item;
    item.kind = kind;
    item.tap = tap;
    item.layout = F / Map::switchesPerLayout;
    item.sw = F % Map::switchesPerLayout;
    item.index = index;
    return item;
}

// Leaves layout and sw at -1, so slot() gives -1 and the item can't be taken for a layout switch.
KpParameterItem presetField (Kind kind, bool tap, int P, int index = -1) noexcept
{
    KpParameterItem item;
    item.kind = kind;
    item.tap = tap;
    item.presetSwitch = P;
    item.index = index;
    return item;
}

KpParameterItem single (Kind kind, int index = -1) noexcept
{
    KpParameterItem item;
    item.kind = kind;
    item.index = index;
    return item;
}

/** The tap run starts at tapFirst, the hold run at holdFirst; each holds
    `count` slots of `width` ids. */
struct SplitRun
{
    Kind kind;
    int tapFirst, holdFirst, count, width;
};

/** The field of a switch that one of the runs holds at `id`; none outside them. */
template <size_t N, typename MakeField>
KpParameterItem decodeRuns (const SplitRun (&runs)[N], int id, MakeField makeField) noexcept
{
    for (const auto& run : runs)
        for (const bool tap : { true, false })
        {
            const int first = tap ? run.tapFirst : run.holdFirst;
            if (within (id, first, run.count * run.width))
            {
                // With width 6, id 1400 in the hold run from 1296 has offset 104: slot 17, index
                // 2. A run of width 1 has no position inside the slot, so its index stays -1.
                const int offset = id - first;
                return makeField (run.kind, tap, offset / run.width, run.width > 1 ? offset % run.width : -1);
            }
        }
    return {};
}

// The run starts below repeat the numbers in KpParameterMap's formulas, so a change there must be
// made here too.
KpParameterItem decodeFootController (int id) noexcept
{
    // Runs of one id per slot, and of 6 parameters or 11 characters per slot.
    const SplitRun runs[] = {
        { Kind::category, 0, 972, slots, 1 },
        { Kind::function, 108, 1080, slots, 1 },
        { Kind::displayFunc, 216, 1188, slots, 1 },
        { Kind::param, 324, 1296, slots, 6 },
        { Kind::custom, 2241, 3429, slots, 11 },
    };
    if (const auto item = decodeRuns (runs, id, layoutField); ! item.isNone())
        return item;

    // Each link k has its own run of 108 slots: id 5300 lies in the hold run of link 2, which
    // starts at 5270, and gives slot 30. The unused ids between the tap and hold groups match
    // nothing.
    for (const bool tap : { true, false })
        for (int k = 1; k <= 3; ++k)
        {
            if (within (id, Map::link (tap, k, 0), slots))
                return layoutField (Kind::link, tap, id - Map::link (tap, k, 0), k);
            if (within (id, Map::view (tap, k, 0), slots))
                return layoutField (Kind::view, tap, id - Map::view (tap, k, 0), k);
        }

    if (within (id, Map::ringColor (0), slots))
        return layoutField (Kind::ringColor, true, id - Map::ringColor (0));

    if (within (id, Map::layoutName (0, 0), Map::layoutCount * Map::layoutNameLength))
    {
        // Id 2000 is 56 past the first name id, 1944: layout 1, character 24.
        KpParameterItem item;
        item.kind = Kind::layoutName;
        item.layout = (id - Map::layoutName (0, 0)) / Map::layoutNameLength;
        item.index = (id - Map::layoutName (0, 0)) % Map::layoutNameLength;
        return item;
    }
    if (within (id, Map::lcdTexts (0), Map::switchesPerLayout))
    {
        KpParameterItem item;
        item.kind = Kind::lcdTexts;
        // The id carries only the switch; layout stays -1 and has to come from the lcdLayout
        // parameter.
        item.sw = id - Map::lcdTexts (0);
        return item;
    }
    if (within (id, Map::currentLayout (0), Map::controllerCount))
        return single (Kind::currentLayout, id - Map::currentLayout (0));
    // Three, not controllerCount: a fourth id, 4729, would belong to no controller and must stay
    // none.
    if (within (id, Map::shownSwitchCount (0), 3))
        return single (Kind::shownSwitchCount, id - Map::shownSwitchCount (0));
    if (within (id, Map::controllerVersion (0), Map::controllerCount))
        return single (Kind::controllerVersion, id - Map::controllerVersion (0));
    if (within (id, Map::currentView (0), Map::controllerCount))
        return single (Kind::currentView, id - Map::currentView (0));

    switch (id)
    {
        case Map::ezMode: return single (Kind::ezMode);
        case Map::ezControllerIndex: return single (Kind::ezControllerIndex);
        case Map::ezSwitch: return single (Kind::ezSwitch);
        case Map::ezSwitchWithSystemInfo: return single (Kind::ezSwitchWithSystemInfo);
        case Map::controllerCountId: return single (Kind::controllerCount);
        case Map::ezLayout: return single (Kind::ezLayout);
        case Map::lcdLayout: return single (Kind::lcdLayout);
        case Map::ezView: return single (Kind::ezView);
        default: break;
    }
    return {};
}

KpParameterItem decodePresetKp (int id) noexcept
{
    // Same scheme as block 199 with 24 slots per run; the same id means something else here, such
    // as 24, a tap function rather than a tap category.
    const SplitRun runs[] = {
        { Kind::category, 0, 216, presets, 1 },
        { Kind::function, 24, 240, presets, 1 },
        { Kind::displayFunc, 48, 264, presets, 1 },
        { Kind::param, 72, 288, presets, 6 },
        { Kind::custom, 432, 696, presets, 11 },
    };
    if (const auto item = decodeRuns (runs, id, presetField); ! item.isNone())
        return item;

    for (const bool tap : { true, false })
        for (int k = 1; k <= 3; ++k)
        {
            if (within (id, Map::presetLink (tap, k, 0), presets))
                return presetField (Kind::link, tap, id - Map::presetLink (tap, k, 0), k);
            if (within (id, Map::presetView (tap, k, 0), presets))
                return presetField (Kind::view, tap, id - Map::presetView (tap, k, 0), k);
        }

    if (within (id, Map::presetRingColor (0), presets))
        return presetField (Kind::ringColor, true, id - Map::presetRingColor (0));

    // Although in block 200, these ids are indexed by layout slot, hence layoutField; tap is
    // merely the default value here.
    if (within (id, Map::layoutOverride (0), slots))
        return layoutField (Kind::layoutOverride, true, id - Map::layoutOverride (0));

    if (within (id, Map::sceneControlSwitchMode (1, 1), 6 * 8))
    {
        KpParameterItem item;
        item.kind = Kind::sceneControlSwitchMode;
        // Both numbers are 1-based: id 1300 is 15 past 1285, giving control switch 2, scene 8.
        item.controlSwitch = 1 + (id - Map::sceneControlSwitchMode (1, 1)) / 8;
        item.scene = 1 + (id - Map::sceneControlSwitchMode (1, 1)) % 8;
        return item;
    }
    return {};
}
} // namespace

KpParameterItem decodeKpParameter (int block, int id) noexcept
{
    if (block == Map::footControllerBlock)
        return decodeFootController (id);
    if (block == Map::presetKpBlock)
        return decodePresetKp (id);
    return {};
}
