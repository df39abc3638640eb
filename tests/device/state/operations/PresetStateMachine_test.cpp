/*
 * Exercises the step script that a device operation runs through, along with the step name table
 * and the busy counter. A script is built with addStep, start() puts the request fields back to
 * their defaults, the caller then sets them, and advance() chooses the next step from the current
 * step, the hold flag, the loop counters and the pending list. finish() ends the run and keeps its
 * result readable until the next start. Tests that depend on time set a manual clock first.
 */
#include "device/state/manager/BusyCounter.h"
#include "device/state/operations/PresetStateMachine.h"
#include "device/state/operations/VyxStepCode.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace
{
using S = VyxStepCode;

PresetStateMachine& withScript (PresetStateMachine& op, std::initializer_list<S> script)
{
    for (auto s : script)
        op.addStep (s);
    return op;
}

TEST (StepNames, TableHasSeventyThreeRowsAndNamesEveryCodeButThree)
{
    int rows = 0;
    // The row with id -1 ends the table and is not counted. Codes 0 to 75 make 76, and without the
    // unnamed 4, 15 and 25 that leaves 73.
    for (auto* r = vyxStepNameTable; r->id != -1; ++r)
        ++rows;
    EXPECT_EQ (rows, 73);

    struct Case { int code; const char* text; };
    const Case cases[] = {
        { 0, "begin communications" }, { 1, "complete communications" }, { 6, "query_device_version" },
        { 34, "cabir_import" }, { 35, "download_sysex" }, { 46, "effect_bypass_all_scenes" },
        { 47, "effect_bypass_all" }, { 74, "clear_editor_refresh" }, { 75, "query_status" },
        { 4, "" }, { 15, "" }, { 25, "" }, { 76, "" }, { -1, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (getStepName (c.code), juce::String (c.text)) << c.code;
}

TEST (StepNames, AlertTextNamesUnnamedCodesByNumber)
{
    EXPECT_EQ (getStepAlertText (6), "query_device_version");
    // A code without a name still gives a readable text with its number, while getStepName returns
    // an empty string for it.
    EXPECT_EQ (getStepAlertText (25), "25 <no user-readable text>");
}

TEST (PresetStateMachine, StartsWithDefaultsAndCountsAsBusy)
{
    PresetStateMachine op;
    EXPECT_FALSE (op.isActive());
    EXPECT_EQ (op.getBusyText(), "Please wait... Communicating");
    EXPECT_EQ (op.getBusyDelayMs(), 125u);
    EXPECT_TRUE (op.getShowBusyPopup());
    EXPECT_TRUE (op.getShowWaitCursor());
    EXPECT_TRUE (op.getAlertOnFailure());
    EXPECT_TRUE (op.countsAsBusy());
    EXPECT_TRUE (op.fullProgress);
    EXPECT_EQ (op.getResult(), OperationResult::notRun);
}

TEST (PresetStateMachine, StartResetsRequestFieldsAndFinishRecordsTheStep)
{
    // Created before start(), which reads the time: the run begins at 5000 and, 40 later, ends at
    // 5040.
    platform::ManualClock clock (5000);
    PresetStateMachine op;
    withScript (op, { S::begin_communications, S::patch_change, S::complete_communications });
    op.start();
    op.value = 9;
    op.words = { 1, 2 };
    op.text = "x";
    op.hold = true;
    op.fullProgress = false;
    op.advance();   // held: stays
    EXPECT_EQ (op.getStepIndex(), 0);
    op.hold = false;
    op.advance();
    clock.advance (40);
    op.finish (OperationResult::failed);
    EXPECT_FALSE (op.isActive());
    // The step recorded is the one the operation stood on when it ended, here index 1 after a
    // single successful advance.
    EXPECT_EQ (op.getFinishedStep(), S::patch_change);
    EXPECT_EQ (op.getEndTime(), 5040u);
    EXPECT_EQ (op.getFinishedStartTime(), 5000u);
    EXPECT_EQ (op.value, 9);   // kept after the end until the next start

    op.start();
    EXPECT_EQ (op.getResult(), OperationResult::running);
    EXPECT_EQ (op.getStepIndex(), 0);
    EXPECT_EQ (op.value, 0);
    EXPECT_TRUE (op.words.empty());
    EXPECT_TRUE (op.text.isEmpty());
    EXPECT_TRUE (op.fullProgress);
    EXPECT_TRUE (op.countsAsBusy());
}

TEST (PresetStateMachine, LoopEndJumpsAfterClosestLoopStartUntilLimit)
{
    PresetStateMachine op;
    withScript (op, { S::begin_communications, S::loop_start, S::grid_set_position, S::effect_delete,
                      S::loop_end, S::complete_communications });
    op.start();
    op.loopLimit = 2;
    // Index 4 is loop_end. With a count of 1 below the limit of 2 the script goes back to the step
    // after loop_start, 1 + 1 = 2.
    op.setStepIndex (4);
    op.loopCount = 1;
    op.addAttempt();
    op.advance();
    EXPECT_EQ (op.getStepIndex(), 2);   // after loop_start, never on it
    EXPECT_EQ (op.getAttempts(), 1);    // a jump back does not clear attempts
    op.setStepIndex (4);
    // The count has reached the limit, so the loop is left for index 5, and moving forward clears
    // the attempts.
    op.loopCount = 2;
    op.advance();
    EXPECT_EQ (op.getStepIndex(), 5);
    EXPECT_EQ (op.getAttempts(), 0);
}

TEST (PresetStateMachine, LoopEdgeCases)
{
    struct Case { std::vector<S> script; int index; int count; int limit; bool hold; int expected; };
    const Case cases[] = {
        // limit 0 leaves the loop at once
        { { S::loop_start, S::effect_move, S::loop_end, S::complete_communications }, 2, 0, 0, false, 3 },
        // no loop_start before the loop_end: go on
        { { S::effect_move, S::loop_end, S::complete_communications }, 1, 0, 5, false, 2 },
        // the hold flag does not stop loop_end
        { { S::loop_start, S::effect_move, S::loop_end }, 2, 0, 3, true, 1 },
        // the hold flag does not stop effect_set_channel (no pending items: move on)
        { { S::effect_set_channel, S::complete_communications }, 0, 0, 0, true, 1 },
        // any other step stays while hold is set
        { { S::block_lib_read, S::complete_communications }, 0, 0, 0, true, 0 },
    };
    for (const auto& c : cases)
    {
        PresetStateMachine op;
        for (auto s : c.script)
            op.addStep (s);
        op.start();
        // Set after start(), which puts request fields back to their defaults and the index to 0.
        op.setStepIndex (c.index);
        op.loopCount = c.count;
        op.loopLimit = c.limit;
        op.hold = c.hold;
        op.advance();
        EXPECT_EQ (op.getStepIndex(), c.expected);
    }
}

TEST (PresetStateMachine, SetChannelStaysWhilePendingItemsRemain)
{
    PresetStateMachine op;
    withScript (op, { S::effect_set_channel, S::complete_communications });
    op.start();
    op.pending.push_back ({ 46, 1 });
    op.advance();
    // An item is still pending, so the same step runs again; only an empty list lets the script
    // move on.
    EXPECT_EQ (op.getStepIndex(), 0);
    op.pending.clear();
    op.advance();
    EXPECT_EQ (op.getStepIndex(), 1);
}

TEST (PresetStateMachine, IndexBoundsAndPastTheEnd)
{
    PresetStateMachine op;
    withScript (op, { S::begin_communications, S::patch_save });
    EXPECT_FALSE (op.setStepIndex (-1));
    // Two steps make 0 and 1 the valid indices, so 2 is already refused.
    EXPECT_FALSE (op.setStepIndex (2));
    EXPECT_TRUE (op.setStepIndex (1));
    EXPECT_TRUE (op.isCurrentStepRequired());
    op.advance();
    // Past the last step the operation reports complete_communications instead of reading beyond
    // the script, so a script without a closing step still ends in the normal way.
    EXPECT_EQ (op.getCurrentStep(), S::complete_communications);
    EXPECT_FALSE (op.isCurrentStepRequired());
    op.finish (OperationResult::completed);
    EXPECT_EQ (op.getFinishedStep(), S::complete_communications);
}

TEST (PresetStateMachine, BusyDueUsesTheAbsoluteDifference)
{
    platform::ManualClock clock (10000);
    PresetStateMachine op;
    op.start();
    clock.advance (125);
    // The delay has to be exceeded, not just reached: 125 is not yet due, 126 is.
    EXPECT_FALSE (op.isBusyDue());
    clock.advance (1);
    EXPECT_TRUE (op.isBusyDue());
    // The clock is now 10 behind the start. The absolute difference of 10 is below the delay; a
    // plain unsigned subtraction would wrap to a huge number and look overdue.
    clock.set (9990);   // slightly older than the start
    EXPECT_FALSE (op.isBusyDue());
    // With no delay left, a difference of 1 is enough.
    op.clearBusyDelay();
    clock.set (10001);
    EXPECT_TRUE (op.isBusyDue());
}

TEST (BusyCounter, NeverGoesBelowZero)
{
    BusyCounter counter;
    counter.lower();
    EXPECT_EQ (counter.getCount(), 0);
    counter.raise();
    counter.changeBusyCount (false);
    // Passing false above does not take back the raise, so the counter is still busy.
    EXPECT_TRUE (counter.isBusy());
    counter.lower();
    counter.lower();
    // Surplus calls must be ignored: a negative count would swallow the next raise and hide a
    // running operation.
    counter.lower();
    EXPECT_EQ (counter.getCount(), 0);
    EXPECT_FALSE (counter.isBusy());
}
} // namespace
