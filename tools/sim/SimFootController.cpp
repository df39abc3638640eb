/*
 * Maps a numeric parameter id of the foot controller to its meaning and to the range and names it
 * may hold. Control starts in classify, which picks a map by block and turns the id into a
 * SimKpItem by range tests and division. That item then feeds textRunStart, categoryIdOf,
 * definitionOf, defaultOf and isReadOnly, so a changed range in the map reaches them all. A
 * function item also needs its switch's current category: categoryIdOf gives the id that holds it,
 * and the value stored there goes into definitionOf. Nothing is kept between calls; the name
 * tables are constant.
 */
#include "sim/SimFootController.h"

#include "model/vocabulary/BlockVocabulary.h"

namespace sim
{
namespace
{
using Kind = SimKpItem::Kind;

// The unit's category names, by category value.
const char* const categoryTable[] = {
    "None", "Bank", "Preset", "Scene", "Effect", "Utility", "Layout",
    "Control Switch", "Looper", "Per-Preset", "View", "Setlist", "Song", "Section",
};
// Cutting the list for older firmware works only while the three newer names stay last in
// categoryTable. functionTable is indexed by the same category value, so both tables need the same
// order and a row for each category.
constexpr int categoriesBefore5_04 = 11;   // set lists, songs and sections came with 5.04

// The functions of each category, by function value.
const std::vector<std::vector<const char*>> functionTable = {
    { "None" },
    { "Select Bank", "Toggle Bank", "Bank Inc / Dec" },
    { "Select by #", "Select in Bank", "Toggle by #", "Toggle in Bank", "Inc / Dec" },
    { "Select Scene", "Toggle Scene", "Scene Inc / Dec" },
    { "Bypass", "Chan Select", "Chan Toggle", "Chan Inc / Dec" },
    { "Tuner", "Tap Tempo", "Amp Boost", "Mute", "Output Boost" },
    { "Select Layout", "Select View", "Layout Inc / Dec" },
    { "CS Toggle", "CS Momentary" },
    { "Record", "Play/Stop", "Reverse", "Once", "Undo/Erase", "Half Speed" },
    { "Per-Preset Switch" },
    { "Select View", "View Inc / Dec" },
    { "Select Setlist", "Toggle Setlist", "Setlist Inc / Dec" },
    { "Select Song", "Toggle Song", "Song Inc / Dec" },
    { "Select Section", "Toggle Section", "Section Inc / Dec" },
};

// The braces fill SimKpItem by position, so reordering its fields would silently swap sw and
// index, which are both int.
SimKpItem item (Kind kind, bool hold = false, int sw = 0, int index = 0) noexcept
{
    return { kind, hold, sw, index };
}

// The range is half open: first + count is already outside, which lets neighbouring runs share a
// boundary number without overlapping.
bool within (int id, int first, int count) noexcept
{
    return id >= first && id < first + count;
}

/** Three runs of `per` ids (links or views 1..3) from `first`. */
bool inTriple (int id, int first, int per, SimKpItem::Kind kind, bool hold, SimKpItem& out) noexcept
{
    // The switch varies fastest here, unlike the param and character runs, where the index does.
    // With first 4730 and per 108, id 4980 is offset 250, giving switch 34 and index 2, the third
    // link. out is left untouched on failure.
    if (! within (id, first, 3 * per))
        return false;
    out = item (kind, hold, (id - first) % per, (id - first) / per);
    return true;
}

// The ranges tested here don't overlap, so the order of the tests is free. Keep it that way when
// adding one, because the first match wins.
SimKpItem classifyLayouts (int id) noexcept
{
    constexpr int F = SimFootController::layoutSwitches;
    SimKpItem out;
    // Press and hold items have the same four opening runs, 972 ids apart: 108 each of category,
    // function and display, then 648 of param (324 to 971). The text, link and view runs lie
    // elsewhere with their own spacing, hence the separate start for each.
    for (const bool hold : { false, true })
    {
        const int base = hold ? 972 : 0;
        if (within (id, base, F)) return item (Kind::category, hold, id - base);
        if (within (id, base + 108, F)) return item (Kind::function, hold, id - base - 108);
        if (within (id, base + 216, F)) return item (Kind::display, hold, id - base - 216);
        if (within (id, base + 324, 6 * F)) return item (Kind::param, hold, (id - base - 324) / 6, (id - base - 324) % 6);
        const int custom = hold ? 3429 : 2241;
        // Eleven characters per switch: id 2500 is offset 259, so switch 23, character 6.
        if (within (id, custom, 11 * F)) return item (Kind::character, hold, (id - custom) / 11, (id - custom) % 11);
        if (inTriple (id, hold ? 5162 : 4730, F, Kind::link, hold, out)) return out;
        if (inTriple (id, hold ? 6077 : 5645, F, Kind::view, hold, out)) return out;
    }
    // Layout names are also of kind character, but sw is the layout (0 to 8) here, not a switch.
    // textRunStart has to tell the two apart by id.
    if (within (id, 1944, 32 * SimFootController::layouts)) return item (Kind::character, false, (id - 1944) / 32, (id - 1944) % 32);
    if (within (id, 4618, F)) return item (Kind::ringColour, false, id - 4618);
    if (within (id, 2237, 4)) return item (Kind::currentLayout, false, 0, id - 2237);
    if (within (id, 5594, 4)) return item (Kind::version, false, 0, id - 5594);
    if (within (id, 5603, 12)) return item (Kind::lcdText, false, id - 5603);
    if (within (id, 5640, 4)) return item (Kind::currentView, false, 0, id - 5640);
    // Three controllers keep a count of shown switches; the id after them is free.
    if (within (id, 4726, SimFootController::showCountControllers)) return item (Kind::showCount, false, 0, id - 4726);
    switch (id)
    {
        case 2232: return item (Kind::ezMode);
        case 2233: return item (Kind::ezController);
        case 2234: case 2235: return item (Kind::ezSwitch);
        case 2236: return item (Kind::controllerCount);
        case 4617: return item (Kind::ezLayout);
        case 5602: return item (Kind::lcdLayout);
        case 5644: return item (Kind::ezView);
        default: break;
    }
    // Past the last view the block is a plain store again.
    return item (id > 6400 ? Kind::notMine : Kind::none);
}

// Same scheme as classifyLayouts with 24 switches: each half opens with 72 ids of category,
// function and display and 144 of param, so hold begins at 216. The last hold view is 1429 + 71 =
// 1500; gaps up to there give none, and later ids give notMine.
SimKpItem classifyPresetSwitches (int id) noexcept
{
    constexpr int P = SimFootController::presetSwitches;
    SimKpItem out;
    for (const bool hold : { false, true })
    {
        const int base = hold ? 216 : 0;
        if (within (id, base, P)) return item (Kind::category, hold, id - base);
        if (within (id, base + 24, P)) return item (Kind::function, hold, id - base - 24);
        if (within (id, base + 48, P)) return item (Kind::display, hold, id - base - 48);
        if (within (id, base + 72, 6 * P)) return item (Kind::param, hold, (id - base - 72) / 6, (id - base - 72) % 6);
        const int custom = hold ? 696 : 432;
        if (within (id, custom, 11 * P)) return item (Kind::character, hold, (id - custom) / 11, (id - custom) % 11);
        if (inTriple (id, hold ? 1189 : 1093, P, Kind::link, hold, out)) return out;
        if (inTriple (id, hold ? 1429 : 1333, P, Kind::view, hold, out)) return out;
    }
    // sw counts the 108 layout switches in this run, not the 24 per-preset ones.
    if (within (id, 960, SimFootController::layoutSwitches)) return item (Kind::presetOverride, false, id - 960);
    if (within (id, 1069, P)) return item (Kind::ringColour, false, id - 1069);
    if (within (id, 1285, 48)) return item (Kind::csMode, false, 0, id - 1285);
    return item (id > 1500 ? Kind::notMine : Kind::none);
}

// An empty list gives a maximum of 0 rather than -1. The size is read before the names are moved
// into the definition; afterwards it could no longer be relied on.
SimParameterDefinition list (std::vector<juce::String> names)
{
    SimParameterDefinition d;
    d.kind = SimParameterDefinition::kindList;
    d.minimum = 0.0f;
    d.maximum = (float) juce::jmax (0, (int) names.size() - 1);
    d.flags = SimParameterDefinition::flagNamedValues;
    d.valueStrings = std::move (names);
    return d;
}

// Both bounds are inclusive.
SimParameterDefinition number (int lo, int hi)
{
    SimParameterDefinition d;
    d.kind = SimParameterDefinition::kindInteger;
    d.minimum = (float) lo;
    d.maximum = (float) hi;
    return d;
}

/** "--" for 0 (no controller there), then prefix 1 .. prefix count. */
std::vector<juce::String> oneBased (const char* prefix, int count)
{
    std::vector<juce::String> names { "--" };
    for (int i = 1; i <= count; ++i)
        names.push_back (juce::String (prefix) + juce::String (i));
    return names;
}
} // namespace

SimKpItem SimFootController::classify (int block, int id) noexcept
{
    // A negative id is refused in every block, even one this map doesn't otherwise cover.
    if (id < 0)
        return item (Kind::none);
    if (block == ID_FOOTCONTROLLER)
        return classifyLayouts (id);
    if (block == ID_PRESET_KP)
        return classifyPresetSwitches (id);
    // Block 1 is shared with other settings, so an id that matches nothing here falls through to
    // notMine, never to none.
    if (block == ID_GLOBAL)
    {
        if (within (id, 3602, 4)) return item (Kind::startupLayout, false, 0, id - 3602);
        if (within (id, 3606, 4)) return item (Kind::mirror, false, 0, id - 3606);
        if (within (id, 8686, 3)) return item (Kind::startupView, false, 0, id - 8686);
        if (id == csEditId) return item (Kind::csEdit);
        if (within (id, csEnableId, 6)) return item (Kind::csEnable, false, id - csEnableId);
        if (within (id, csTableId, 120))
        {
            static constexpr Kind columns[] = { Kind::csType, Kind::csChannel, Kind::csNumber, Kind::csValue, Kind::csValue };
            // Five columns of 24 ids, each with six switches of four commands. Id 7092 is offset
            // 106: column 4, rest 10, so switch 2, command 2. Columns 3 and 4 are both csValue,
            // and hold marks the second, the off value.
            const int column = (id - csTableId) / 24, rest = (id - csTableId) % 24;
            return item (columns[column], column == 4, rest / 4, rest % 4);
        }
    }
    return item (Kind::notMine);
}

// length is written only when a run is found; on -1 it keeps what the caller had.
int SimFootController::textRunStart (int block, int id, int& length) noexcept
{
    const auto it = classify (block, id);
    if (it.kind != Kind::character)
        return -1;
    const bool name = block == ID_FOOTCONTROLLER && within (id, 1944, 32 * layouts);
    length = name ? nameLength : customLength;
    // index is the position within the run, so subtracting it gives the start: id 2000 is
    // character 24 of layout 1's name, which begins at 1976.
    return id - it.index;
}

// Only meaningful for items whose sw is a switch of that block. Any block other than the foot
// controller's is treated as the per-preset one. The category run opens each half, so adding sw is
// enough: hold switch 5 gives 977 or 221.
int SimFootController::categoryIdOf (int block, const SimKpItem& it) noexcept
{
    if (block == ID_FOOTCONTROLLER)
        return (it.hold ? 972 : 0) + it.sw;
    return (it.hold ? 216 : 0) + it.sw;
}

std::vector<juce::String> SimFootController::categoryNames (bool from5_04)
{
    const int count = from5_04 ? (int) std::size (categoryTable) : categoriesBefore5_04;
    return std::vector<juce::String> (std::begin (categoryTable), std::begin (categoryTable) + count);
}

std::vector<juce::String> SimFootController::functionNames (int category)
{
    if (category < 0 || category >= (int) functionTable.size())
        return {};
    const auto& names = functionTable[(size_t) category];
    return std::vector<juce::String> (names.begin(), names.end());
}

const std::vector<juce::String>& SimFootController::displayChoices()
{
    // Built once, on first use, so the returned reference stays valid for the rest of the program.
    static const std::vector<juce::String> choices { "Default", "Custom" };
    return choices;
}

SimParameterDefinition SimFootController::definitionOf (const SimKpItem& it, int id, int category, bool from5_04)
{
    SimParameterDefinition d;
    switch (it.kind)
    {
        case Kind::category: d = list (categoryNames (from5_04)); break;
        case Kind::function:
        {
            auto names = functionNames (category);
            // An unknown category still yields a one-entry list, so the range becomes 0 to 0
            // instead of a list without names.
            if (names.empty())
                names.push_back ("None");
            d = list (std::move (names));
            break;
        }
        case Kind::display: d = list (displayChoices()); break;
        case Kind::param: case Kind::csMode: d = number (-32768, 32767); break;
        case Kind::character: d = number (0, 255); break;
        case Kind::ringColour: d = number (0, 12); break;
        case Kind::link: d = number (0, 9); break;
        case Kind::view: d = number (0, 4); break;
        case Kind::presetOverride: d = number (-1, 23); break;
        case Kind::ezMode: d = list ({ "Off", "On" }); break;
        case Kind::ezController: d = number (0, controllers - 1); break;
        case Kind::ezSwitch: d = number (0, switches); break;
        case Kind::controllerCount: d = number (0, controllers); break;
        // Ten names, "--" and then "Layout 1" to "Layout 9", so a stored value counts layouts from
        // 1, while ezLayout and lcdLayout below count from 0.
        case Kind::currentLayout: case Kind::startupLayout: d = list (oneBased ("Layout ", layouts)); break;
        case Kind::ezLayout: case Kind::lcdLayout: d = number (0, layouts - 1); break;
        case Kind::showCount: d = number (3, 12); break;
        case Kind::version: d = number (0, 0x7FFF); break;
        case Kind::lcdText: d = number (0, 0); break;
        case Kind::currentView: case Kind::startupView: d = list (oneBased ("View ", 4)); break;
        case Kind::ezView: d = number (0, 3); break;
        case Kind::mirror: d = list ({ "Off", "TQ5", "KP #1", "KP #2", "KP #3" }); break;
        case Kind::csEdit: d = list ({ "CS1", "CS2", "CS3", "CS4", "CS5", "CS6" }); break;
        case Kind::csEnable: d = list ({ "Off", "On" }); break;
        case Kind::csType: d = list ({ "Off", "CC", "PC", "Note" }); break;
        case Kind::csChannel: d = number (1, csOff); d.defaultValue = 1.0f; break;
        case Kind::csNumber: d = number (0, 127); break;
        case Kind::csValue: d = number (0, csOff); break;
        case Kind::none: case Kind::notMine: break;
    }
    // Set after the switch because the cases replace d as a whole, which would wipe an id stored
    // earlier.
    d.id = id;
    d.defaultValue = defaultOf (it);
    return d;
}

float SimFootController::defaultOf (const SimKpItem& it) noexcept
{
    // -1 can't be mistaken for a switch, as those count from 0. The 3 below is the smallest show
    // count definitionOf allows.
    if (it.kind == Kind::presetOverride)
        return -1.0f;
    if (it.kind == Kind::showCount)
        return 3.0f;
    return 0.0f;
}

bool SimFootController::isReadOnly (const SimKpItem& it) noexcept
{
    return it.kind == Kind::version || it.kind == Kind::controllerCount || it.kind == Kind::lcdText;
}
} // namespace sim
