/*
 * Checks tables of inputs against the arrangement, the counts and the name values that the layout
 * editor's functions return. An arrangement holds two arrays over the same twelve places: switchAt
 * gives the switch a place shows and active tells whether the place is in use. shown and
 * activePlaces turn them into strings, so that a table row can be read by laying one over the
 * other: the switches in use are the characters above a '#'.
 */
#include "footcontroller/layout_editor/KpLayoutName.h"
#include "footcontroller/layout_editor/KpSwitchArrangement.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
/** Places 0..11 as the switch numbers they show, one character each
    ('0'..'9', 'a', 'b'), and the active places as '#' and '.'. */
std::string shown (const KpSwitchArrangement& a)
{
    std::string out;
    for (int s : a.switchAt)
        out += "0123456789ab"[s];
    return out;
}

std::string activePlaces (const KpSwitchArrangement& a)
{
    std::string out;
    for (bool on : a.active)
        out += on ? '#' : '.';
    return out;
}
} // namespace

TEST (KpSwitchArrangement, PlacesShowTheSwitchesOfTheTypeViewAndKp4Mode)
{
    // Type 1, view 0 uses places 0..2 and 6..8 in both modes. In mode 1 they show switches 0..2
    // and 6..8; in mode 0 places 3..5 and 6..8 trade their switches, so the same places show 0..5.
    const struct { int type, view, mode; const char* switches; const char* active; } cases[] = {
        { 0, 0, 0, "0123456789ab", "###........." },
        { 0, 1, 0, "0123456789ab", "...###......" },
        { 0, 2, 1, "0123456789ab", "......###..." },
        { 0, 3, 0, "0123456789ab", ".........###" },
        { 0, 7, 0, "0123456789ab", "###........." },   // no such view: the first
        { 1, 0, 1, "0123456789ab", "###...###..." },
        { 1, 0, 0, "0126783459ab", "###...###..." },
        { 1, 1, 0, "0126783459ab", "...###...###" },
        { 1, 1, 1, "0123456789ab", "...###...###" },
        { 1, 3, 0, "0126783459ab", "###...###..." },   // only view 1 is not the first
        { 2, 0, 0, "0123459ab678", "######...###" },
        { 2, 2, 1, "0123459ab678", "######...###" },
        { 2, 1, 0, "9ab345012678", "###........." },
        { 3, 0, 0, "0123456789ab", "############" },
        { 3, 3, 1, "0123456789ab", "############" },
        { -1, 1, 0, "0123456789ab", "...###......" },  // an unknown type arranges as the unit's
        { 4, 0, 0, "0123456789ab", "###........." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " view " << c.view << " mode " << c.mode);
        const auto a = arrangeKpSwitches (c.type, c.view, c.mode);
        EXPECT_EQ (shown (a), c.switches);
        EXPECT_EQ (activePlaces (a), c.active);
        // A set drops duplicates, so 12 elements mean that no switch shows at two places.
        EXPECT_EQ (std::set<int> (a.switchAt.begin(), a.switchAt.end()).size(), 12u) << "a permutation";
    }
}

TEST (KpSwitchArrangement, ShowTypesGiveTheirSwitchCountsAndViewButtons)
{
    // The views together reach all 12 switches: 3 x 4 for type 0, 6 x 2 for type 1, and 9 + 3 for
    // type 2, whose view 1 shows the last three. Type 3 shows them at once and has no view
    // buttons.
    const struct { int type, switches, views; } cases[] = {
        { 0, 3, 4 }, { 1, 6, 2 }, { 2, 9, 2 }, { 3, 12, 0 }, { -1, 3, 4 }, { 4, 3, 4 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (kpShowTypeSwitchCount (c.type), c.switches) << c.type;
        EXPECT_EQ (kpShowTypeViewCount (c.type), c.views) << c.type;
    }
}

TEST (KpLayoutName, NamesAreTrimmedCutToThirtyOneAndPaddedWithZeros)
{
    const auto codes = [] (const juce::String& name) {
        std::string out;
        for (float v : kpLayoutNameValues (name))
            out += v == 0.0f ? '_' : (char) (int) v;
        return out;
    };
    // A result has 32 values and the last one stays zero. Characters that cannot be sent, here the
    // accented letter and the control character, are left out without a substitute.
    const struct { const char* name; const char* sent; } cases[] = {
        { "  Lead Rig ", "Lead Rig________________________" },
        { "", "________________________________" },
        { " \t\n ", "________________________________" },
        { "abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz01234_" },
        { "Caf\xc3\xa9 Tab\x01", "Caf Tab_________________________" },
        { "In <&> \"quotes\"", "In <&> \"quotes\"_________________" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (codes (juce::String::fromUTF8 (c.name)), c.sent) << c.name;
    EXPECT_EQ (kpLayoutNameValues ("A")[0], 65.0f);
}
