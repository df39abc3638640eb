// Dropping one watched id from the set counters.
#include "model/definitions/ObjectSetCnt.h"

#include <gtest/gtest.h>

TEST (ObjectSetCnt, RemoveDropsOnlyThatIdsCounterAndAnAbsentIdIsNoError)
{
    ObjectSetCnt counts;
    counts.add (201);
    counts.add (1);
    counts.add (58);
    counts.setSetCount (58, 3);
    counts.remove (201);
    // 77 was never added, so this call must change nothing: three ids go in, only 201 comes out,
    // and the size checked below stays at 2.
    counts.remove (77);
    EXPECT_EQ (counts.size(), 2);
    EXPECT_EQ (counts.find (201), nullptr);
    ASSERT_NE (counts.find (58), nullptr);
    EXPECT_EQ (counts.find (58)->setCount, 3);
    EXPECT_FALSE (counts.hasUnacknowledgedSets (201));
}
