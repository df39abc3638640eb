/*
 * Checks the parameter numbering in both directions: formulas that turn a layout, switch or preset
 * position into an id, and decodeKpParameter, which turns a block and an id back into a
 * KpParameterItem. everyFormula lists block, id and expected item for two blocks, partly through
 * the small item helpers. One test walks that list and then sweeps the remaining ids, which must
 * decode to none. Others pin chosen ids as literal numbers, since a round trip alone would still
 * pass if a formula and the decoder were shifted by the same amount.
 */
#include "model/footcontroller/KpParameterDecode.h"
#include "model/footcontroller/KpRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using Map = KpParameterMap;
using Kind = KpParameterItem::Kind;

namespace
{
// One expected pairing: given this block and id, the decoder must return this item. The block is
// part of the key because the same id can occur in both blocks.
struct Named
{
    int block;
    int id;
    KpParameterItem item;
};

// Fields not set here, presetSwitch among them, keep the defaults of KpParameterItem. An index of
// -1 is passed on for kinds that have one value per switch, such as category.
KpParameterItem layoutItem (Kind kind, bool tap, int L, int S, int index = -1)
{
    KpParameterItem item;
    item.kind = kind;
    item.tap = tap;
    item.layout = L;
    item.sw = S;
    item.index = index;
    return item;
}

// Shares its kinds with layoutItem but sets presetSwitch and leaves layout and sw at their
// defaults. Those fields, not the kind, tell a per-preset category from a layout's category.
KpParameterItem presetItem (Kind kind, bool tap, int P, int index = -1)
{
    KpParameterItem item;
    item.kind = kind;
    item.tap = tap;
    item.presetSwitch = P;
    item.index = index;
    return item;
}

// For values tied to neither a layout switch nor a preset switch, so tap stays at its default as
// well.
KpParameterItem singleItem (Kind kind, int index = -1)
{
    KpParameterItem item;
    item.kind = kind;
    item.index = index;
    return item;
}

/** Every id that every formula of blocks 199 and 200 gives, with the item it names. */
std::vector<Named> everyFormula()
{
    std::vector<Named> all;
    const int fc = Map::footControllerBlock, pk = Map::presetKpBlock;
    for (int L = 0; L < Map::layoutCount; ++L)
    {
        // A name takes one id per position i, and sw stays unset because the name belongs to the
        // whole layout.
        for (int i = 0; i < Map::layoutNameLength; ++i)
        {
            KpParameterItem name;
            name.kind = Kind::layoutName;
            name.layout = L;
            name.index = i;
            all.push_back ({ fc, Map::layoutName (L, i), name });
        }
        for (int S = 0; S < Map::switchesPerLayout; ++S)
        {
            const int F = Map::slot (L, S);
            for (const bool tap : { true, false })
            {
                all.push_back ({ fc, Map::category (tap, F), layoutItem (Kind::category, tap, L, S) });
                all.push_back ({ fc, Map::function (tap, F), layoutItem (Kind::function, tap, L, S) });
                all.push_back ({ fc, Map::displayFunc (tap, F), layoutItem (Kind::displayFunc, tap, L, S) });
                for (int j = 0; j < 6; ++j)
                    all.push_back ({ fc, Map::param (tap, L, S, j), layoutItem (Kind::param, tap, L, S, j) });
                for (int i = 0; i < Map::customTextLength; ++i)
                    all.push_back ({ fc, Map::custom (tap, F, i), layoutItem (Kind::custom, tap, L, S, i) });
                // k runs from 1 to 3, unlike j and i above, which start at 0. The decoded index
                // must keep that base: link 1 comes back as index 1, not 0.
                for (int k = 1; k <= 3; ++k)
                {
                    all.push_back ({ fc, Map::link (tap, k, F), layoutItem (Kind::link, tap, L, S, k) });
                    all.push_back ({ fc, Map::view (tap, k, F), layoutItem (Kind::view, tap, L, S, k) });
                }
            }
            // Ring colour and override exist once per switch, so they sit outside the tap loop and
            // their expected items carry tap as true. The override is numbered by the layout slot
            // F but belongs to the preset block.
            all.push_back ({ fc, Map::ringColor (F), layoutItem (Kind::ringColor, true, L, S) });
            all.push_back ({ pk, Map::layoutOverride (F), layoutItem (Kind::layoutOverride, true, L, S) });
        }
    }
    // lcdTexts depends on the switch alone. Inside the layout loop the same id would be listed
    // once per layout, and the duplicate check would fail.
    for (int S = 0; S < Map::switchesPerLayout; ++S)
    {
        KpParameterItem lcd;
        lcd.kind = Kind::lcdTexts;
        lcd.sw = S;
        all.push_back ({ fc, Map::lcdTexts (S), lcd });
    }
    for (int n = 0; n < Map::controllerCount; ++n)
    {
        all.push_back ({ fc, Map::currentLayout (n), singleItem (Kind::currentLayout, n) });
        all.push_back ({ fc, Map::controllerVersion (n), singleItem (Kind::controllerVersion, n) });
        all.push_back ({ fc, Map::currentView (n), singleItem (Kind::currentView, n) });
    }
    for (int n = 0; n < 3; ++n)
        all.push_back ({ fc, Map::shownSwitchCount (n), singleItem (Kind::shownSwitchCount, n) });
    // These ids are plain constants with no position to encode, so their items carry only a kind.
    // The temporary vector lives until the loop ends because the range-for binds it.
    for (const auto& [id, kind] : std::vector<std::pair<int, Kind>> {
             { Map::ezMode, Kind::ezMode },
             { Map::ezControllerIndex, Kind::ezControllerIndex },
             { Map::ezSwitch, Kind::ezSwitch },
             { Map::ezSwitchWithSystemInfo, Kind::ezSwitchWithSystemInfo },
             { Map::controllerCountId, Kind::controllerCount },
             { Map::ezLayout, Kind::ezLayout },
             { Map::lcdLayout, Kind::lcdLayout },
             { Map::ezView, Kind::ezView } })
        all.push_back ({ fc, id, singleItem (kind) });

    for (int P = 0; P < Map::presetSwitchCount; ++P)
    {
        for (const bool tap : { true, false })
        {
            all.push_back ({ pk, Map::presetCategory (tap, P), presetItem (Kind::category, tap, P) });
            all.push_back ({ pk, Map::presetFunction (tap, P), presetItem (Kind::function, tap, P) });
            all.push_back ({ pk, Map::presetDisplayFunc (tap, P), presetItem (Kind::displayFunc, tap, P) });
            for (int j = 0; j < 6; ++j)
                all.push_back ({ pk, Map::presetParam (tap, P, j), presetItem (Kind::param, tap, P, j) });
            for (int i = 0; i < Map::customTextLength; ++i)
                all.push_back ({ pk, Map::presetCustom (tap, P, i), presetItem (Kind::custom, tap, P, i) });
            for (int k = 1; k <= 3; ++k)
            {
                all.push_back ({ pk, Map::presetLink (tap, k, P), presetItem (Kind::link, tap, P, k) });
                all.push_back ({ pk, Map::presetView (tap, k, P), presetItem (Kind::view, tap, P, k) });
            }
        }
        all.push_back ({ pk, Map::presetRingColor (P), presetItem (Kind::ringColor, true, P) });
    }
    // Both numbers count from 1. The 6 * 8 = 48 pairs fit the ids expected below for the first and
    // last pair: 1332 - 1285 + 1 = 48.
    for (int c = 1; c <= 6; ++c)
        for (int s = 1; s <= 8; ++s)
        {
            KpParameterItem mode;
            mode.kind = Kind::sceneControlSwitchMode;
            mode.controlSwitch = c;
            mode.scene = s;
            all.push_back ({ pk, Map::sceneControlSwitchMode (c, s), mode });
        }
    return all;
}
} // namespace

TEST (KpParameterMap, IdsOfNamedSwitches)
{
    // The expected values are written out, independent of the formulas. For tap link 2 of layout 3
    // switch 5, slot (2, 4) is 2 * 12 + 4 = 28, the run starts at 4838, and 4838 + 28 = 4866.
    struct Case { const char* name; int id; int expected; };
    // Ring defaults do not form one run: categories 1 and 7 give 6105 and 6111, but 10 gives 7426
    // and 13 gives 14867, so one base plus an offset cannot serve them. The Global formulas are
    // absent from everyFormula, which makes these rows their only check here.
    const Case cases[] = {
        { "layout 9 switch 12 tap link 1", Map::link (true, 1, Map::slot (8, 11)), 4837 },
        { "layout 9 switch 12 hold view 3", Map::view (false, 3, Map::slot (8, 11)), 6400 },
        { "layout 3 switch 5 tap link 2", Map::link (true, 2, Map::slot (2, 4)), 4866 },
        { "per-preset 10 hold view 3", Map::presetView (false, 3, 9), 1486 },
        { "scene mode CS1 scene 1", Map::sceneControlSwitchMode (1, 1), 1285 },
        { "scene mode CS6 scene 8", Map::sceneControlSwitchMode (6, 8), 1332 },
        { "current layout of controller 3", Map::currentLayout (3), 2240 },
        { "shown switches of controller 2", Map::shownSwitchCount (2), 4728 },
        { "fourth controller's version", Map::controllerVersion (3), 5597 },
        { "display texts of switch 12", Map::lcdTexts (11), 5614 },
        { "current view of controller 3", Map::currentView (3), 5643 },
        { "ring default of category 1", Map::Global::ringDefault (1), 6105 },
        { "ring default of category 7", Map::Global::ringDefault (7), 6111 },
        { "ring default of category 10", Map::Global::ringDefault (10), 7426 },
        { "ring default of category 13", Map::Global::ringDefault (13), 14867 },
        { "no ring default for category 8", Map::Global::ringDefault (8), -1 },
        { "CS MIDI enable of CS6", Map::Global::csEnable (5), 6984 },
        { "CS MIDI first cell", Map::Global::csCommand (0, 0, 0), Map::Global::csTableFirst },
        { "CS MIDI off value, CS6, command 4", Map::Global::csCommand (4, 5, 3), Map::Global::csTableLast },
        { "CS2 channel of command 1", Map::Global::csCommand (1, 1, 0), 7014 },
        { "clone of controller 4", Map::Global::clone (3), 3609 },
        { "start-up view of controller 3", Map::Global::startupView (2), 8688 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.id, c.expected) << c.name;
}

TEST (KpParameterMap, NoTwoFormulasShareAnIdAndTheDecoderInvertsEach)
{
    // The sweep at the end of this test reads the map to learn which ids are taken, so the first
    // loop has to fill it completely.
    std::map<std::pair<int, int>, KpParameterItem> seen;
    for (const auto& named : everyFormula())
    {
        EXPECT_GE (named.id, 0);
        EXPECT_LT (named.id, 65536);
        // emplace leaves an existing entry untouched and returns inserted as false, which is how a
        // clash between two formulas shows up.
        const auto [it, inserted] = seen.emplace (std::make_pair (named.block, named.id), named.item);
        EXPECT_TRUE (inserted) << "block " << named.block << " id " << named.id << " given twice";
        EXPECT_EQ (decodeKpParameter (named.block, named.id), named.item)
            << "block " << named.block << " id " << named.id;
    }

    // Every id no formula gives decodes to none.
    for (const int block : { Map::footControllerBlock, Map::presetKpBlock })
        for (int id = 0; id < 65536; ++id)
        {
            // Catches a decoder that accepts too much, such as a range running one id past its
            // end. It also means that a formula newly added to the decoder must be added to
            // everyFormula, or its ids fail here.
            if (seen.count ({ block, id }) == 0)
            {
                EXPECT_TRUE (decodeKpParameter (block, id).isNone()) << "block " << block << " id " << id;
            }
        }
}

TEST (KpParameterMap, IdsOutsideTheTablesDecodeToNone)
{
    struct Case { int block; int id; };
    // Several rows sit just past a run: 5598 follows controllerVersion (3) at 5597, 5615 follows
    // lcdTexts (11) at 5614, and 1068 follows the last override at 1067. In the foot controller
    // block 1068 is valid: hold categories start at 972, and 972 + 8 * 12 + 0 is layout 8, switch
    // 0. The ids -1 and 70000 lie outside the 0 to 65535 sweep above.
    const Case cases[] = {
        { Map::footControllerBlock, 5598 },
        { Map::footControllerBlock, 5615 },
        { Map::presetKpBlock, 1068 },
        { Map::footControllerBlock, 65520 },
        { Map::presetKpBlock, 65520 },
        { Map::footControllerBlock, -1 },
        { Map::footControllerBlock, 70000 },
        { 1, 0 },
        { 198, 0 },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (decodeKpParameter (c.block, c.id).isNone()) << c.block << "/" << c.id;

    // The same id names different things in the two blocks.
    EXPECT_EQ (decodeKpParameter (Map::footControllerBlock, 1068), layoutItem (Kind::category, false, 8, 0));
}
