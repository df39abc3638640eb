/*
 * Pins down the numeric ids of song, section and set list items and the packing of names into
 * 16-bit values. The first test fixes ids at the ends of each block, and the second walks through
 * all the indexes to show that the blocks neither overlap nor leave unexpected holes. The last
 * test checks name encoding on its own.
 */
#include "performance/songs/SongParameterMap.h"

#include <gtest/gtest.h>

#include <set>

using Map = SongParameterMap;

TEST (SongParameterMap, IdsOfTheCornersOfEveryItem)
{
    struct Case
    {
        const char* what;
        int id, expected;
    };
    // A name takes five consecutive ids, one per pair: song 127, pair 4 is 8690 + 127 * 5 + 4 =
    // 9329. Presets and scenes take one id per section, so song 127, section 5 is 127 * 6 + 5 =
    // 767 after the first: 13170 + 767 = 13937.
    const Case cases[] {
        { "song 0 name", Map::songNameId (0), 8690 },
        { "song 127 name, last pair", Map::songNameId (127, 4), 9329 },
        { "song 127 section 5 name", Map::sectionNameId (127, 5), 13165 },
        { "song 127 section 5 name, last pair", Map::sectionNameId (127, 5, 4), 13169 },
        { "song 0 section 0 preset", Map::presetId (0, 0), 13170 },
        { "song 127 section 5 preset", Map::presetId (127, 5), 13937 },
        { "song 0 section 0 scene", Map::sceneId (0, 0), 13939 },
        { "song 127 section 5 scene", Map::sceneId (127, 5), 14706 },
        { "set list 0 slot 0", Map::slotId (0, 0), 14708 },
        { "set list 3 slot 31", Map::slotId (3, 31), 14835 },
        { "set list 0 name", Map::setListNameId (0), 14837 },
        { "set list 3 name", Map::setListNameId (3), 14852 },
        { "set list 3 name, last pair", Map::setListNameId (3, 4), 14856 },
        { "active set list", Map::activeSetListId(), 14857 },
        { "global value", Map::globalValueId(), 105 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.id, c.expected) << c.what;
}

TEST (SongParameterMap, EveryIdBelongsToOneItemAndTheGapsToNone)
{
    std::set<int> ids;
    int count = 0;
    // The set drops a repeated id while the counter still goes up, so the two differ as soon as
    // two items share an id.
    const auto add = [&] (int id) { ids.insert (id); ++count; };
    for (int s = 0; s < Map::songCount; ++s)
        for (int c = 0; c < Map::namePairs; ++c)
        {
            add (Map::songNameId (s, c));
            for (int k = 0; k < Map::sectionCount; ++k)
                add (Map::sectionNameId (s, k, c));
        }
    for (int s = 0; s < Map::songCount; ++s)
        for (int k = 0; k < Map::sectionCount; ++k)
        {
            add (Map::presetId (s, k));
            add (Map::sceneId (s, k));
        }
    for (int l = 0; l < Map::setListCount; ++l)
    {
        for (int p = 0; p < Map::slotCount; ++p)
            add (Map::slotId (l, p));
        for (int c = 0; c < Map::namePairs; ++c)
            add (Map::setListNameId (l, c));
    }
    // The global value is left out, since its id 105 lies outside the range checked below.
    add (Map::activeSetListId());

    EXPECT_EQ ((int) ids.size(), count);   // no two items share an id
    EXPECT_EQ (*ids.begin(), 8690);
    EXPECT_EQ (*ids.rbegin(), 14857);
    // Each gap is the single id right after a block: after the last preset, the last scene and the
    // last slot.
    for (const int gap : { 13938, 14707, 14836 })
        EXPECT_EQ (ids.count (gap), 0u) << gap;
    // The range has 6168 ids, and without the three gaps 6165 remain. That equals 4480 for song
    // and section names, 1536 for presets and scenes, 128 for slots, 20 for set list names and 1
    // for the active set list.
    EXPECT_EQ ((int) ids.size(), 14857 - 8690 + 1 - 3);   // everything else in the range is used
}

TEST (SongParameterMap, NamesAreFiveValuesOfTwoPrintableCharacters)
{
    using Values = std::array<juce::uint16, Map::namePairs>;
    struct Case
    {
        juce::String name;
        Values expected;
    };
    // The first character of a pair goes into the low byte: a is 0x61 and b is 0x62, so ab becomes
    // 0x6261, and a lone c leaves the high byte 0. Outer spaces are trimmed, text after ten
    // characters is cut, and unprintable or non-ASCII characters become question marks.
    const Case cases[] {
        { "abc", { 0x6261, 0x0063, 0, 0, 0 } },
        { "ABCDEFGHIJKL", { 'A' | 'B' << 8, 'C' | 'D' << 8, 'E' | 'F' << 8, 'G' | 'H' << 8, 'I' | 'J' << 8 } },
        { "  ab  ", { 0x6261, 0, 0, 0, 0 } },
        { juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")), { '?', 0, 0, 0, 0 } },
        { juce::String (juce::CharPointer_UTF8 ("a\tb\x7f")), { 'a' | '?' << 8, 'b' | '?' << 8, 0, 0, 0 } },
        { "", { 0, 0, 0, 0, 0 } },
        { "   ", { 0, 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Map::encodeName (c.name), c.expected) << c.name;
}
