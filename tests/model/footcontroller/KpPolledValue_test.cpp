/*
 * Drives KpPolledValue through the life of a polled number: request, reply, reset. The first test
 * runs short call sequences on a new object and compares value, previous value and the read and
 * fresh flags. The second follows one object through requests and replies to check the pending
 * flag, the texts and the reply count.
 */
#include "model/footcontroller/KpPolledValue.h"

#include <gtest/gtest.h>

#include <functional>

TEST (KpPolledValue, StoreResetAndFresh)
{
    struct Case
    {
        const char* name;
        std::function<void (KpPolledValue&)> steps;
        bool fresh;
        bool read;
        int value;
        int previous;
    };
    // Fresh means the first reply since creation or reset, or a value unlike the one before. Each
    // store works it out anew: 4, 5, 5 ends not fresh, with previous at 5. A reset sets value and
    // previous alike, so storing 7 after resetTo (7) is still fresh.
    const Case cases[] = {
        { "new", [] (KpPolledValue&) {}, false, false, 0, 0 },
        { "first reply", [] (KpPolledValue& v) { v.store (0); }, true, true, 0, 0 },
        { "second reply, same value", [] (KpPolledValue& v) { v.store (4); v.store (4); }, false, true, 4, 4 },
        { "second reply, new value", [] (KpPolledValue& v) { v.store (4); v.store (5); }, true, true, 5, 4 },
        { "third reply, same again", [] (KpPolledValue& v) { v.store (4); v.store (5); v.store (5); }, false, true, 5, 5 },
        { "reset after replies", [] (KpPolledValue& v) { v.store (4); v.store (5); v.resetTo (-1); }, false, false, -1, -1 },
        { "first reply after reset, same value", [] (KpPolledValue& v) { v.store (7); v.resetTo (7); v.store (7); }, true, true, 7, 7 },
        { "reset alone", [] (KpPolledValue& v) { v.resetTo (3); }, false, false, 3, 3 },
    };
    for (const auto& c : cases)
    {
        KpPolledValue v;
        c.steps (v);
        EXPECT_EQ (v.isFresh(), c.fresh) << c.name;
        EXPECT_EQ (v.isRead(), c.read) << c.name;
        EXPECT_EQ (v.getValue(), c.value) << c.name;
        EXPECT_EQ (v.getPreviousValue(), c.previous) << c.name;
    }
}

TEST (KpPolledValue, AReplyAnswersTheRequestAndAResetClearsTexts)
{
    KpPolledValue v;
    v.markRequested();
    EXPECT_TRUE (v.isPending());
    v.store (2, "Scene", "Bank");
    EXPECT_FALSE (v.isPending());
    EXPECT_EQ (v.getText(), "Scene");
    EXPECT_EQ (v.getText2(), "Bank");

    v.store (3);   // a value-only reply keeps the texts
    EXPECT_EQ (v.getText(), "Scene");

    // This request stays unanswered, so it is resetTo, not store, that has to clear the pending
    // flag.
    v.markRequested();
    v.resetTo (0);
    EXPECT_FALSE (v.isPending());
    EXPECT_TRUE (v.getText().isEmpty());
    EXPECT_TRUE (v.getText2().isEmpty());
    EXPECT_EQ (v.getReplyCount(), 0);
}
