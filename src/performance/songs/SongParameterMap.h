#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Where the unit keeps its songs and set lists: parameters of the Global
    block (1), one formula per item. Ids of names are the first of a run of
    five parameters of two characters each (TextParameterCodec).

    Indexes: s song 0..127, k section 0..5, l set list 0..3, p slot 0..31,
    c character pair 0..4. The ids one after the preset, scene and slot ranges
    (13938, 14707, 14836) belong to nothing and are never sent. Pure
    functions; any thread.
*/
struct SongParameterMap
{
    static constexpr int block = 1;
    static constexpr int songCount = 128;
    static constexpr int sectionCount = 6;
    static constexpr int setListCount = 4;
    static constexpr int slotCount = 32;
    static constexpr int namePairs = 5;

    /** The largest value of each number a file may carry (0 is the smallest). */
    static constexpr int maxPreset = 1024;
    static constexpr int maxScene = 8;
    static constexpr int maxSlot = 128;

    enum class Item
    {
        songName,
        sectionName,
        sectionPreset,
        sectionScene,
        setListSlot,
        setListName,
        activeSetList,
        globalValue
    };

    /** The id of an item: first + a * (song or set list) + b * (section or
        slot) + c * (character pair), with the strides of the item's row. */
    static int id (Item item, int a = 0, int b = 0, int c = 0) noexcept;

    static int songNameId (int s, int c = 0) noexcept { return id (Item::songName, s, 0, c); }
    static int sectionNameId (int s, int k, int c = 0) noexcept { return id (Item::sectionName, s, k, c); }
    static int presetId (int s, int k) noexcept { return id (Item::sectionPreset, s, k); }
    static int sceneId (int s, int k) noexcept { return id (Item::sectionScene, s, k); }
    static int slotId (int l, int p) noexcept { return id (Item::setListSlot, l, p); }
    static int setListNameId (int l, int c = 0) noexcept { return id (Item::setListName, l, 0, c); }
    static int activeSetListId() noexcept { return id (Item::activeSetList); }
    static int globalValueId() noexcept { return id (Item::globalValue); }

    /** The five values a name is written as (trimmed, at most ten characters,
        printable ASCII, two characters a value, low byte first). */
    static std::array<juce::uint16, namePairs> encodeName (const juce::String& name);
};
