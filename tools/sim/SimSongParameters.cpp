/*
 * Looks up which value range a song or set list id has, and turns name parameters back into text.
 * find() tests the name runs first, then the preset, scene and slot ranges and the active set
 * list, and hands out pointers into one static table that callers must not free. nameRunStart()
 * gives the first id of a run, whose five values nameOf() decodes.
 */
#include "sim/SimSongParameters.h"

#include <cmath>

namespace sim
{
namespace
{
SimParameterDefinition wholeNumbers (float maximum)
{
    SimParameterDefinition d;
    d.kind = SimParameterDefinition::kindInteger;
    d.minimum = 0.0f;
    d.maximum = maximum;
    d.defaultValue = 0.0f;
    return d;
}

struct Ranges
{
    // Two bytes packed into one number: 65535 is 255 + 256 * 255.
    SimParameterDefinition namePair = wholeNumbers (65535.0f);
    SimParameterDefinition preset = wholeNumbers (1024.0f);
    SimParameterDefinition scene = wholeNumbers (8.0f);
    SimParameterDefinition slot = wholeNumbers (128.0f);
    SimParameterDefinition activeSetList = wholeNumbers (3.0f);
};

const Ranges& ranges()
{
    // Built on first use; C++ guarantees that only one thread initialises a local static.
    static const Ranges r;
    return r;
}
} // namespace

const SimParameterDefinition* SimSongParameters::find (int id)
{
    const auto& r = ranges();
    if (nameRunStart (id) >= 0)
        return &r.namePair;
    if (id >= presetId (0, 0) && id <= presetId (songs - 1, sections - 1))
        return &r.preset;
    if (id >= sceneId (0, 0) && id <= sceneId (songs - 1, sections - 1))
        return &r.scene;
    if (id >= slotId (0, 0) && id <= slotId (setLists - 1, slots - 1))
        return &r.slot;
    if (id == activeSetListId)
        return &r.activeSetList;
    return nullptr;
}

int SimSongParameters::nameRunStart (int id) noexcept
{
    // Id 8697 lies 7 past 8690, and 7 % 5 is 2, so its run starts at 8695.
    if (id >= songNameId (0) && id < sectionNameId (0, 0))
        return id - (id - songNameId (0)) % nameLength;
    if (id >= sectionNameId (0, 0) && id < presetId (0, 0))
        return id - (id - sectionNameId (0, 0)) % nameLength;
    if (id >= setListNameId (0) && id < activeSetListId)
        return id - (id - setListNameId (0)) % nameLength;
    return -1;
}

juce::String SimSongParameters::nameOf (const std::array<float, nameLength>& values)
{
    juce::String name;
    for (const auto v : values)
    {
        // A value of 16961 is 0x4241 and spells "AB", low byte first.
        const auto pair = (juce::uint32) juce::jlimit (0L, 65535L, std::lround (v));
        for (const auto byte : { pair & 0xFFu, pair >> 8 })
        {
            if (byte == 0)
                return name;
            name += juce::String::charToString ((juce::juce_wchar) byte);
        }
    }
    return name;
}
} // namespace sim
