#pragma once

#include "sim/SimParameterDefinitions.h"

#include <juce_core/juce_core.h>

namespace sim
{
/** The songs and set lists the unit keeps as parameters of the Global block:
    128 songs of a name and six sections (name, preset, scene), four set
    lists of a name and 32 slots, and the active set list. A name is a run of
    five parameters of two characters each, the first in the low byte, so
    the unit shows the whole name as the text of the run's first parameter.

    The ids one after the preset, scene and slot ranges belong to nothing:
    the unit refuses them. Immutable tables; any thread.
*/
struct SimSongParameters
{
    static constexpr int songs = 128, sections = 6, setLists = 4, slots = 32, nameLength = 5;

    static int songNameId (int song) noexcept { return 8690 + 5 * song; }
    static int sectionNameId (int song, int section) noexcept { return 9330 + 30 * song + 5 * section; }
    static int presetId (int song, int section) noexcept { return 13170 + 6 * song + section; }
    static int sceneId (int song, int section) noexcept { return 13939 + 6 * song + section; }
    static int slotId (int setList, int slot) noexcept { return 14708 + 32 * setList + slot; }
    static int setListNameId (int setList) noexcept { return 14837 + 5 * setList; }
    static constexpr int activeSetListId = 14857;

    /** The first and last id of everything above. */
    static constexpr int firstId = 8690, lastId = 14857;

    /** The definition of a Global block id of the songs range; nullptr for
        the three ids that belong to nothing and for ids outside the range. */
    static const SimParameterDefinition* find (int parameterId);

    /** The first id of the name run the id belongs to; -1 when it is in none. */
    static int nameRunStart (int parameterId) noexcept;

    /** The name a run's five values spell, up to the first zero byte. */
    static juce::String nameOf (const std::array<float, nameLength>& values);
};
} // namespace sim
