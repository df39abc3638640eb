/*
 * Works out which controls each remote page shows, with their parameter ids and positions, without
 * making any widgets. rowsOf picks the page: Bypass and Channel are built from the blocks the unit
 * offers, Other from a table filtered by unit, and the rest from fixed runs of ids. Apart from
 * Mapping, which sets its own coordinates, pages are stacked by Column. Nothing is kept between
 * calls, so the same unit answers give the same rows.
 */
#include "editor/remote/MidiRemoteLayout.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <algorithm>

namespace MidiRemoteLayout
{
namespace
{
// Added to a block id: blocks 37 to 209 give 171 to 343 for bypass and 427 to 599 for channel.
constexpr int bypassBase = 134, channelBase = 390;
// One id per program: presets take 646 to 773 and scenes 774 to 901, so the runs meet without
// overlapping.
constexpr int mappingParameter = 97, toPresetBase = 646, toSceneBase = 774;
constexpr int programCount = 128;

/** Rows one under the other from y 10. */
struct Column
{
    std::vector<RemoteRow> rows;
    int y = 10;

    void add (int type, const juce::String& name, int parameter, bool numeric = false)
    {
        RemoteRow r;
        r.type = type;
        r.name = name;
        r.parameter = parameter;
        r.y = y;
        r.numericEntry = numeric;
        rows.push_back (r);
        // Only an added row moves the position on (10, 36, 62), so entries a page leaves out make
        // no gap.
        y += rowSpacing;
    }
};

std::vector<RemoteRow> mappingRows()
{
    std::vector<RemoteRow> rows;
    rows.push_back ({ dropdownExpert, "PC Mapping", mappingParameter, 10, 10 });
    rows.push_back ({ sectionLabel, {}, -1, 10, 38, 405 });
    for (int k = 0; k < programCount; ++k)
    {
        // Program 0 sits at y 69 and program 127 at 3625. The bold label goes 3 higher than its
        // two drop-downs.
        const auto y = 69 + 28 * k;
        rows.push_back ({ labelBold, "PC " + juce::String (k), -1, 10, y - 3 });
        rows.push_back ({ dropdownExpertSmall, "To Preset", toPresetBase + k, 70, y, 0, true });
        rows.push_back ({ dropdownExpertSmall, "To Scene", toSceneBase + k, 234, y });
    }
    return rows;
}

std::vector<RemoteRow> otherRows (const RemoteUnit& unit)
{
    // A parameter of -1 marks a heading, and a needsBlock of 0 means that no block is required.
    struct Entry { const char* name; int parameter; int needsBlock; bool needsFirmware12; };
    static const Entry entries[] = {
        { "Tempo Tap", 88, 0, false },
        { "Metronome", 14879, 0, true },
        { "Tuner", 89, 0, false },
        { "Tuner on Heel Down", 8292, 0, false },
        { "PRESET/SCENE", -1, 0, false },
        { "Preset Increment", 115, 0, false },
        { "Preset Decrement", 116, 0, false },
        { "Preset Inc/Dec Start", 117, 0, false },
        { "Preset Inc/Dec End", 118, 0, false },
        { "Scene Select", 90, 0, false },
        { "Scene Increment", 91, 0, false },
        { "Scene Decrement", 92, 0, false },
        { "I/O", -1, 0, false },
        { "Input 1 Volume", 80, 0, false },
        { "Input 2 Volume", 81, 0, false },
        { "Input 3 Volume", 82, 39, false },
        { "Input 4 Volume", 83, 40, false },
        { "Output 1 Volume", 84, 0, false },
        { "Output 2 Volume", 85, 0, false },
        { "Output 3 Volume", 86, 44, false },
        { "Output 4 Volume", 87, 45, false },
        { "Output 1 Volume Incr", 94, 0, false },
        { "Output 1 Volume Decr", 95, 0, false },
        { "Output 2 Volume Incr", 7113, 0, false },
        { "Output 2 Volume Decr", 7114, 0, false },
    };
    Column c;
    for (const auto& e : entries)
    {
        if (e.needsFirmware12 && ! unit.firmware12OrLater)
            continue;
        // Calling an empty std::function throws, so it is tested first; without one, the rows that
        // need a block are left out.
        if (e.needsBlock != 0 && ! (unit.hasBlockInstance && unit.hasBlockInstance (e.needsBlock)))
            continue;
        if (e.parameter < 0)
            c.add (labelExpertHeader, e.name, -1);
        else
            c.add (dropdownExpert, e.name, e.parameter, e.parameter == 117 || e.parameter == 118);
    }
    return c.rows;
}
} // namespace

const char* tabName (int page)
{
    static const char* names[] = { "Bypass", "Channel", "External", "Looper", "Other", "Mapping" };
    return page >= 0 && page < pageCount ? names[page] : "";
}

bool compareBlockNames (const juce::String& a, const juce::String& b)
{
    // Equal names must give false: upper_bound in collectBlocks needs a strict order.
    return a.compareNatural (b, false) < 0;
}

std::vector<RemoteBlockEntry> collectBlocks (const RemoteUnit& unit)
{
    std::vector<RemoteBlockEntry> list;
    for (int id = 37; id <= 209; ++id)
    {
        // A unit without this function yields an empty list, and so empty Bypass and Channel
        // pages.
        if (! (unit.offersBlock && unit.offersBlock (id)))
            continue;
        RemoteBlockEntry e;
        blockDisplayName (id, e.name);
        e.blockId = id;
        e.hasBypass = blockHasBypass (id, unit.model);
        // Keeps a negative type from reaching channelCountOfType.
        e.channelCount = channelCountOfType (juce::jmax (0, effectTypeOfBlock (id)));
        // After every entry whose name is not after this one: a stable natural order.
        const auto at = std::upper_bound (list.begin(), list.end(), e, [] (const RemoteBlockEntry& x, const RemoteBlockEntry& y)
                                          { return compareBlockNames (x.name, y.name); });
        list.insert (at, e);
    }
    return list;
}

std::vector<RemoteRow> rowsOf (int page, const RemoteUnit& unit)
{
    switch (page)
    {
        case bypass:
        case channel:
        {
            Column c;
            for (const auto& b : collectBlocks (unit))
            {
                if (page == bypass && b.hasBypass)
                    c.add (dropdownExpert, b.name, bypassBase + b.blockId);
                // A block with a single channel has nothing to switch and gets no row.
                if (page == channel && b.channelCount > 1)
                    c.add (dropdownExpert, b.name, channelBase + b.blockId);
            }
            return c.rows;
        }
        case external:
        {
            Column c;
            c.add (labelExpertHeader, "EXTERNAL CONTROL", -1);
            for (int n = 1; n <= 16; ++n)
                c.add (dropdownExpert, "External Control " + juce::String (n), 1301 + n);
            c.add (labelExpertHeader, "INITIAL VALUE", -1);
            for (int n = 1; n <= 16; ++n)
                c.add (sliderExpert, "External Control " + juce::String (n), 1317 + n);
            return c.rows;
        }
        case looper:
        {
            Column c;
            const std::pair<const char*, int> rows[] = { { "Record", 1286 }, { "Play", 1287 }, { "Undo", 1288 }, { "Once", 1289 },
                                                         { "Reverse", 1290 }, { "Stop", 1291 }, { "Full/Half Speed", 1292 } };
            for (const auto& [name, parameter] : rows)
                c.add (dropdownExpert, name, parameter);
            return c.rows;
        }
        case other:
            return otherRows (unit);
        case mapping:
            return mappingRows();
        // Covers pageCount and numbers outside the enum.
        default:
            return {};
    }
}
} // namespace MidiRemoteLayout
