#include "sim/SimRouting.h"

#include "device/link/messages/DeviceMessages.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
using sim::SimGrid;
using sim::SimRouting;

int at (int row, int column) { return row + 4 * column; }

/** Every cable of the grid as (from, to) positions. */
std::set<std::pair<int, int>> cables (const SimGrid& g)
{
    std::set<std::pair<int, int>> out;
    for (int p = 4; p < 48; ++p)
        for (int r = 0; r < 4; ++r)
            if ((g[(size_t) p].connectionMask & (1 << r)) != 0)
                out.insert ({ r + (p / 4 - 1) * 4, p });
    return out;
}

/** Row 0: A(46) -> B(47) -> C(58) in columns 0..2, and D(62) at (1, 1) fed by A. */
SimGrid chain()
{
    SimGrid g {};
    g[(size_t) at (0, 0)] = { 46, 0 };
    g[(size_t) at (0, 1)] = { 47, 0x1 };
    g[(size_t) at (0, 2)] = { 58, 0x1 };
    g[(size_t) at (1, 1)] = { 62, 0x1 };
    return g;
}

TEST (SimRouting, ConnectNeedsNeighbouringColumnsAndTwoBlocks)
{
    struct Case { juce::uint32 kind; int from, to; int status; };
    const Case cases[] = {
        { 1, at (0, 1), at (1, 2), RESULT_EFFECT_NOT_IN_USE },   // (1, 2) is empty
        { 1, at (0, 2), at (0, 1), RESULT_BAD_GRID_POSITION },   // right to left
        { 1, at (0, 0), at (0, 2), RESULT_BAD_GRID_POSITION },   // skips a column
        { 1, at (0, 0), 48, RESULT_BAD_GRID_POSITION },
        { 3, at (0, 0), at (0, 1), RESULT_BAD_ARGUMENT },
        { 1, at (1, 1), at (0, 2), RESULT_SUCCESS },
        { 2, at (0, 1), at (0, 2), RESULT_SUCCESS },
    };
    SimRouting routing;
    auto g = chain();
    for (const auto& c : cases)
        EXPECT_EQ (routing.connect (g, c.kind, c.from, c.to), c.status) << c.from << "->" << c.to;
    EXPECT_EQ (cables (g), (std::set<std::pair<int, int>> { { 0, 4 }, { 0, 5 }, { 5, 8 } }));
}

TEST (SimRouting, InsertPlacesShuntsLikeBlocksAndKeepsTheCablesOfAReplacedBlock)
{
    SimRouting routing;
    auto g = chain();
    ASSERT_EQ (routing.select (at (0, 1)), 0);
    EXPECT_EQ (routing.insert (g, 70, true), 0);          // replaces B, keeps A -> cell -> C
    EXPECT_EQ (g[(size_t) at (0, 1)].blockId, 70);
    EXPECT_EQ (cables (g), (std::set<std::pair<int, int>> { { 0, 4 }, { 4, 8 }, { 0, 5 } }));

    ASSERT_EQ (routing.select (at (3, 5)), 0);
    EXPECT_EQ (routing.insert (g, ID_SHUNT + 9, true), 0);
    EXPECT_EQ (g[(size_t) at (3, 5)].blockId, ID_SHUNT + 9);
    ASSERT_EQ (routing.select (at (2, 5)), 0);
    EXPECT_EQ (routing.insert (g, ID_SHUNT + 9, true), 2);   // placed already: no room for it
    EXPECT_EQ (routing.insert (g, 9999, false), RESULT_INVALID_EFFECT_ID);

    routing.refuseNextInserts (2, 7);
    EXPECT_EQ (routing.insert (g, 80, true), 7);
    EXPECT_EQ (routing.insert (g, 80, true), 7);
    EXPECT_EQ (g[(size_t) at (2, 5)].blockId, 0);
    EXPECT_EQ (routing.insert (g, 80, true), 0);

    EXPECT_EQ (routing.select (48), RESULT_BAD_GRID_POSITION);
    EXPECT_EQ (routing.getSelected(), at (2, 5));
}

TEST (SimRouting, DeleteTakesTheCablesOfTheCellAway)
{
    SimRouting routing;
    auto g = chain();
    routing.select (at (0, 0));
    EXPECT_EQ (routing.remove (g), 0);
    EXPECT_EQ (g[(size_t) at (0, 0)].blockId, 0);
    EXPECT_EQ (cables (g), (std::set<std::pair<int, int>> { { 4, 8 } }));
}

TEST (SimRouting, MoveStepsCarryBlocksAndSelectionAndRefuseTheEdge)
{
    struct Case { int start; std::vector<juce::uint32> kinds; int block; int end; };
    const Case cases[] = {
        { at (0, 2), { 1, 1, 1 }, 58, at (0, 5) },   // right three cells
        { at (0, 2), { 3, 3 }, 58, at (2, 2) },      // down two rows
        { at (0, 1), { 0 }, 47, at (0, 0) },         // left onto A: the two change places
    };
    for (const auto& c : cases)
    {
        SimRouting routing;
        auto g = chain();
        routing.select ((juce::uint32) c.start);
        for (auto k : c.kinds)
            ASSERT_EQ (routing.move (g, k), 0);
        EXPECT_EQ (routing.getSelected(), c.end);
        EXPECT_EQ (g[(size_t) c.end].blockId, c.block);
        EXPECT_EQ (g[(size_t) c.start].blockId, c.start == at (0, 1) ? 46 : 0);
    }

    SimRouting routing;
    auto g = chain();
    const auto before = cables (g);
    routing.select (at (0, 0));
    EXPECT_EQ (routing.move (g, 0), RESULT_BAD_GRID_POSITION);
    EXPECT_EQ (routing.move (g, 2), RESULT_BAD_GRID_POSITION);
    EXPECT_EQ (routing.move (g, 8), RESULT_BAD_ARGUMENT);
    EXPECT_EQ (cables (g), before);
}

TEST (SimRouting, RowAndColumnMovesShiftTheOthersTowardTheOldPlace)
{
    // Column 0 dragged two columns right: columns 1 and 2 shift left.
    SimRouting routing;
    auto g = chain();
    routing.select (at (0, 0));
    ASSERT_EQ (routing.move (g, 5), 0);
    ASSERT_EQ (routing.move (g, 5), 0);
    EXPECT_EQ (routing.getSelected(), at (0, 2));
    EXPECT_EQ (g[(size_t) at (0, 0)].blockId, 47);
    EXPECT_EQ (g[(size_t) at (1, 0)].blockId, 62);
    EXPECT_EQ (g[(size_t) at (0, 1)].blockId, 58);
    EXPECT_EQ (g[(size_t) at (0, 2)].blockId, 46);
    // Each step takes the blocks' cables along: after the first, A and B
    // sit in the wrong order and B and C two columns apart.
    EXPECT_TRUE (cables (g).empty());

    // Row 0 moved down one: every cable keeps joining neighbouring columns.
    auto h = chain();
    routing.select (at (0, 0));
    ASSERT_EQ (routing.move (h, 7), 0);
    EXPECT_EQ (routing.getSelected(), at (1, 0));
    EXPECT_EQ (h[(size_t) at (1, 0)].blockId, 46);
    EXPECT_EQ (h[(size_t) at (0, 1)].blockId, 62);
    EXPECT_EQ (cables (h), (std::set<std::pair<int, int>> { { at (1, 0), at (1, 1) }, { at (1, 1), at (1, 2) },
                                                            { at (1, 0), at (0, 1) } }));
    routing.select (at (3, 4));
    EXPECT_EQ (routing.move (h, 7), RESULT_BAD_GRID_POSITION);
}

TEST (SimRouting, SwapModesMoveOrExchange)
{
    SimRouting routing;
    // Mode 0: the blocks change places, the cells keep their cables.
    auto g = chain();
    EXPECT_EQ (routing.swap (g, 47, at (0, 1), at (1, 1), 0), 0);
    EXPECT_EQ (g[(size_t) at (0, 1)].blockId, 62);
    EXPECT_EQ (g[(size_t) at (1, 1)].blockId, 47);
    EXPECT_EQ (cables (g), cables (chain()));

    // Mode 1 to an empty cell: the block goes, and its cables with it where
    // they still join neighbouring columns.
    auto h = chain();
    EXPECT_EQ (routing.swap (h, 62, at (1, 1), at (3, 1), 1), 0);
    EXPECT_EQ (h[(size_t) at (1, 1)].blockId, 0);
    EXPECT_EQ (cables (h), (std::set<std::pair<int, int>> { { 0, 4 }, { 4, 8 }, { 0, at (3, 1) } }));
    EXPECT_EQ (routing.swap (h, 62, at (0, 0), at (3, 3), 1), RESULT_INVALID_EFFECT_ID);   // not at from
    EXPECT_EQ (routing.swap (h, 62, at (3, 1), at (3, 3), 2), RESULT_BAD_ARGUMENT);
    EXPECT_EQ (routing.checkReset (ID_SHUNT + 3), RESULT_INVALID_EFFECT_ID);
    EXPECT_EQ (routing.checkReset (46), 0);
}

TEST (SimRouting, FreeShuntsAreCountedOverAllSixtyFour)
{
    SimGrid g {};
    EXPECT_EQ (SimRouting::firstFreeInstance (g, EFFECT_TYPE_SHUNT), 0);
    for (int i = 0; i < 48; ++i)
        g[(size_t) i].blockId = (juce::uint16) (ID_SHUNT + i);
    EXPECT_EQ (SimRouting::firstFreeInstance (g, EFFECT_TYPE_SHUNT), 48);
}
} // namespace
