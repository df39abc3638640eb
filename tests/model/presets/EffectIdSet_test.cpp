/*
 * Checks the ordered set of block ids with the cursors that walk it, and then the counters that
 * decide whether a value is polled. An EffectIdSet keeps its entries in order, zeros and
 * duplicates included, and holds extra ids apart from them. ObjectSetCnt keeps one record per id
 * with a sent and an acknowledged count, and asks again while the two differ. With counting turned
 * off, the age of the caller's request flag decides instead.
 */
#include "model/presets/EffectIdSet.h"
#include "model/definitions/ObjectSetCnt.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

// The answer is the lowest id from 1024 to 1087 that is neither an entry nor in the other list, or
// -1 once all 64 are taken. Gaps count: with 1025 to 1027 used it is 1024. With 1000 to 1029 used
// it is 1030.
TEST (EffectIdSet, NextFreeShuntId)
{
    struct Case { int firstUsed; int usedCount; std::vector<juce::uint16> other; std::vector<juce::uint16> extra; int expected; };
    const Case cases[] = {
        { 0, 0, {}, {}, 1024 },
        { 1024, 63, {}, {}, 1087 },
        { 1024, 64, {}, {}, -1 },
        { 1025, 3, {}, {}, 1024 },
        { 0, 0, { 1024, 1025, 3000 }, {}, 1026 },
        { 0, 0, {}, { 1024 }, 1024 }, // extra ids do not count as used
        { 1000, 30, {}, {}, 1030 },   // ids below the range are ignored
    };
    for (const auto& c : cases)
    {
        EffectIdSet set;
        for (int i = 0; i < c.usedCount; ++i)
            set.add ((juce::int16) (c.firstUsed + i));
        for (auto id : c.extra)
            set.addExtraId (id);
        EXPECT_EQ (set.nextFreeShuntId (c.other.empty() ? nullptr : &c.other), c.expected);
    }
    EXPECT_TRUE (EffectIdSet::isShuntId (1087));
    EXPECT_FALSE (EffectIdSet::isShuntId (1088));
    EXPECT_FALSE (EffectIdSet::isShuntId (1023));
}

// The slots are 58, 0, 58. Reads outside them give 0 or null, and writes or moves outside them
// return false.
TEST (EffectIdSet, EntriesAndSlots)
{
    EffectIdSet set;
    set.add (58, 7);
    set.add (0, 0);
    set.add (58, 9);
    EXPECT_EQ (set.size(), 3);
    EXPECT_TRUE (set.contains (58));
    EXPECT_FALSE (set.contains (59));
    EXPECT_EQ (set.firstEmptyIndex(), 1);
    EXPECT_EQ (set.idAt (5), 0);
    EXPECT_EQ (set.dataAt (-1), 0);
    EXPECT_EQ (set.entryAt (3), nullptr);
    EXPECT_FALSE (set.setIdAt (3, 1));
    // The entry moves with its data, so slot 1 now holds 58 with 9 and the empty slot is last.
    EXPECT_TRUE (set.moveEntry (1, 2));
    EXPECT_EQ (set.idAt (1), 58);
    EXPECT_EQ (set.dataAt (1), 9);
    EXPECT_EQ (set.idAt (2), 0);
    EXPECT_FALSE (set.moveEntry (0, 3));
    EXPECT_TRUE (set.clearDataAt (1));
    EXPECT_EQ (set.dataAt (1), 0);
    set.clear();
    EXPECT_EQ (set.size(), 0);
    // Only existing slots are searched, so an empty set gives -1 and not 0.
    EXPECT_EQ (set.firstEmptyIndex(), -1);
}

TEST (EffectIdSet, CursorsWalkEntriesThenExtras)
{
    EffectIdSet set;
    for (int id : { 58, 1024, 0, 70 })
        set.add ((juce::int16) id);
    set.addExtraId (1030);
    set.addExtraId (110);

    struct Case { int mode; bool shuntFilter; bool outside; std::vector<int> expected; };
    // Mode 1 stops after the entries and mode 2 goes on to the extras, in the order they were
    // added. The plain cursor returns zeros too. nextOutsideRange skips zeros, and with shuntRange
    // also 1024 and 1030; without that filter both stay in.
    const Case cases[] = {
        { 1, false, false, { 58, 1024, 0, 70 } },
        { 2, false, false, { 58, 1024, 0, 70, 1030, 110 } },
        { 1, true, true, { 58, 70 } },
        { 2, true, true, { 58, 70, 110 } },
        { 2, false, true, { 58, 1024, 70, 1030, 110 } },
    };
    for (const auto& c : cases)
    {
        auto cursor = c.shuntFilter ? EffectIdCursor::shuntRange (set, c.mode) : EffectIdCursor (set, c.mode);
        std::vector<int> got;
        juce::uint16 id = 0;
        while (c.outside ? cursor.nextOutsideRange (id) : cursor.next (id))
            got.push_back (id);
        EXPECT_EQ (got, c.expected) << c.mode << c.shuntFilter << c.outside;
    }
    // A cursor made without a set is at its end from the start.
    EffectIdCursor empty;
    juce::uint16 id = 0;
    EXPECT_FALSE (empty.next (id));
}

namespace
{
struct CountingOff : ObjectSetCnt
{
    bool isSetCountingOn() override { return false; }
};

/** A control as the set counters see it. */
struct Control : PolledParameter
{
    juce::uint16 blockId = 0;
    bool modifierEnabled = false;
    TimedFlag request;

    void setBlockId (juce::uint16 id) { blockId = id; }
    void setModifierEnabled (bool enabled) { modifierEnabled = enabled; }
    TimedFlag& getRequestTracker() { return request; }

    juce::uint16 parameterBlockId() const override { return blockId; }
    bool isValueModulated() const override { return modifierEnabled; }
    TimedFlag& valueRequestFlag() override { return request; }
};
} // namespace

// A new record starts with 0 sent and -1 acknowledged, so the first poll is due before anything
// was set. acknowledgeAll brings the counts level.
TEST (ObjectSetCnt, CountsDecideWhetherToPoll)
{
    ObjectSetCnt counter;
    counter.add (58);
    counter.add (58);
    EXPECT_EQ (counter.size(), 1);
    EXPECT_TRUE (counter.hasUnacknowledgedSets (58)); // 0 sent, -1 acknowledged
    EXPECT_FALSE (counter.hasUnacknowledgedSets (59));
    counter.acknowledgeAll();
    EXPECT_FALSE (counter.hasUnacknowledgedSets (58));
    counter.setSetCount (58, 3);
    EXPECT_TRUE (counter.hasUnacknowledgedSets (58));

    TimedFlag request;
    request.set();
    EXPECT_TRUE (counter.shouldRequest (58, &request));
    EXPECT_FALSE (request.isSet()); // cleared by a request that goes out
    // The counts still differ here, but without a flag no request is made.
    EXPECT_FALSE (counter.shouldRequest (58, nullptr));
    counter.acknowledgeAll();
    EXPECT_FALSE (counter.shouldRequest (58, &request));

    // Setting the count to 0 also puts the acknowledged count back to -1, which makes the id due
    // for a poll again.
    counter.setSetCount (58, 0);
    EXPECT_EQ (counter.find (58)->ackCount, -1);
    counter.resetAll();
    EXPECT_EQ (counter.find (58)->setCount, 0);
}

// An unset flag lets the request through at once. A set flag blocks it at 2999 on the clock and no
// longer at 3001.
TEST (ObjectSetCnt, WithoutCountingTheRequestFlagThrottles)
{
    platform::ManualClock clock;
    CountingOff counter;
    counter.add (70);
    TimedFlag request;
    EXPECT_TRUE (counter.shouldRequest (70, &request));
    request.set();
    clock.advance (2999);
    EXPECT_FALSE (counter.shouldRequest (70, &request));
    clock.advance (2);
    EXPECT_TRUE (counter.shouldRequest (70, &request));

    Control control;
    control.setBlockId (70);
    control.getRequestTracker().set();
    // The flag was set just now and blocks the request, until the modulated value overrides it.
    EXPECT_FALSE (counter.shouldRequestParam (&control));
    control.setModifierEnabled (true);
    EXPECT_TRUE (counter.shouldRequestParam (&control));
    EXPECT_FALSE (counter.shouldRequestParam (nullptr));
}
