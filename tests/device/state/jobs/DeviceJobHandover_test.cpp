/*
 * Checks how DeviceJobHandover moves data between a queued operation, the DeviceJobs object that
 * does the work and the device manager. Before a step, give loads the jobs object; after it, take
 * collects the clipboards and the result, and ends the operation if the job failed. Copied data
 * stays in the handover, so a later paste finds it even when the jobs object's own clipboard has
 * been cleared. A paste queued with data of its own gets that data first, until take reports the
 * paste as done.
 */
#include "JobSim.h"
#include "StateSim.h"

#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/jobs/KpClipboardQueue.h"

#include <gtest/gtest.h>

namespace
{
// Members are constructed in order of declaration: unit must come before jobs and state before
// handover, because each later one is built on the earlier one.
struct DeviceJobHandoverTest : ::testing::Test
{
    statetest::StateSim state;
    statetest::JobSim unit;
    DeviceJobs jobs { unit };
    DeviceJobHandover handover { state.manager };
    PresetStateMachine op;

    void SetUp() override
    {
        // One started step keeps the operation active, so a test can tell whether take ended it.
        op.addStep (VyxStepCode::begin_communications, true);
        op.start();
    }
};
} // namespace

TEST_F (DeviceJobHandoverTest, AFailedJobEndsItsOperationAsFailedWithWhatDidNotHappen)
{
    DeviceJobResult result;
    result.fail ("Preset 2 could not be loaded; the presets after it were not changed.");
    handover.take (VyxStepCode::patch_batch_set, op, jobs, result);
    EXPECT_EQ (op.getResult(), OperationResult::failed);
    EXPECT_EQ (state.manager.getLastFailureDetail(), result.describe());
}

TEST_F (DeviceJobHandoverTest, AJobToldToExitOrSucceedingLeavesTheOperationRunning)
{
    DeviceJobResult stopped;
    // The result holds a failure as well as the stopped flag; stopped wins, so the operation is
    // not ended as failed.
    stopped.fail ("something");
    stopped.stopped = true;
    handover.take (VyxStepCode::patch_resave_all, op, jobs, stopped);
    EXPECT_TRUE (op.isActive());
    handover.take (VyxStepCode::patch_resave_all, op, jobs, DeviceJobResult());
    EXPECT_TRUE (op.isActive());
}

TEST_F (DeviceJobHandoverTest, ClipboardsTravelFromCopyToPaste)
{
    BlockData copied (13);
    copied.setSourceBlockId (70);
    jobs.blocks = { copied };
    // The copied block does not carry the channel itself; take reads it from the operation and
    // marks the stored block as channel-only.
    op.channel = 2;
    handover.take (VyxStepCode::channel_copy_to_clipboard, op, jobs, {});
    ASSERT_TRUE (handover.channelClipboard.has_value());
    EXPECT_TRUE (handover.channelClipboard->isChannelOnly());
    EXPECT_EQ (handover.channelClipboard->getChannel(), 2);

    // Emptied so that the block found after give can only have come from the handover.
    jobs.blocks.clear();
    handover.give (VyxStepCode::channel_paste_from_clipboard, op, jobs);
    ASSERT_EQ (jobs.blocks.size(), 1u);
    EXPECT_EQ (jobs.blocks[0].getSourceBlockId(), 70);

    KpLayout layout;
    layout.valid = true;
    layout.name = "Live";
    jobs.layoutClipboard.clear();
    jobs.layoutClipboard.add (layout);
    handover.take (VyxStepCode::kp_copy_layout, op, jobs, {});
    jobs.layoutClipboard.clear();
    handover.give (VyxStepCode::kp_paste_layout, op, jobs);
    EXPECT_EQ (jobs.layoutClipboard.get (0).name, "Live");

    // Batch input travels the other way, from the operation to the jobs: value becomes
    // batchChannel, here -1.
    op.batchPresets = { 4, 5 };
    op.value = -1;
    handover.give (VyxStepCode::patch_batch_set, op, jobs);
    EXPECT_EQ (jobs.batchPresets, (std::vector<int> { 4, 5 }));
    EXPECT_EQ (jobs.batchChannel, -1);
}

namespace
{
KpLayoutArray oneLayout (const juce::String& name)
{
    KpLayout l;
    l.valid = true;
    l.name = name;
    KpLayoutArray a;
    a.add (l);
    return a;
}
} // namespace

// A copy that ends between queueing a paste and running it fills the
// clipboard; the paste still writes what it was queued with, once.
TEST_F (DeviceJobHandoverTest, AFootControllerPasteWritesWhatItWasQueuedWith)
{
    KpClipboardQueue queue (state.manager, &handover);
    ASSERT_TRUE (queue.queuePasteLayout (4, oneLayout ("From file")));
    EXPECT_FALSE (queue.queuePasteLayout (4, oneLayout ("Second"))) << "refused while the first is queued";
    EXPECT_TRUE (state.manager.isLayoutOperationActive (2));

    // Stands for a copy finishing while the paste still waits: the clipboard now holds "Unit's
    // own", but give must deliver "From file".
    jobs.layoutClipboard = oneLayout ("Unit's own");
    handover.take (VyxStepCode::kp_copy_layout, op, jobs, {});
    jobs.layoutClipboard.clear();
    handover.give (VyxStepCode::kp_paste_layout, op, jobs);
    EXPECT_EQ (jobs.layoutClipboard.get (0).name, "From file");
    // Only take marks the paste as done and drops its layouts; the give after it falls back to the
    // clipboard.
    handover.take (VyxStepCode::kp_paste_layout, op, jobs, {});
    handover.give (VyxStepCode::kp_paste_layout, op, jobs);
    EXPECT_EQ (jobs.layoutClipboard.get (0).name, "Unit's own") << "the kept layouts are used up by their paste";

    KpSwitchAssignment pasted;
    // The override value tells the two sources apart: 7 belongs to the queued paste, while the
    // default entry in the clipboard has -1.
    pasted.perPresetOverride = 7;
    ASSERT_TRUE (queue.queuePasteSwitch (KpClipboardQueue::switchArgument (2, 5), pasted));
    KpSwitchAssignmentArray copied;
    copied.add ({});
    jobs.switchClipboard = copied;
    handover.take (VyxStepCode::kp_copy_switch, op, jobs, {});
    handover.give (VyxStepCode::kp_paste_switch, op, jobs);
    EXPECT_EQ (jobs.switchClipboard.get (0).perPresetOverride, 7);
    handover.give (VyxStepCode::pp_paste_switch, op, jobs);
    EXPECT_EQ (jobs.switchClipboard.get (0).perPresetOverride, -1) << "the per-preset paste keeps its own";

}

TEST_F (DeviceJobHandoverTest, APerPresetPasteQueuedByTheManagerWritesTheSwitchesItWasGiven)
{
    KpSwitchAssignmentArray given;
    for (int p = 0; p < 24; ++p)
    {
        KpSwitchAssignment a;
        a.tap.valid = a.hold.valid = true;
        // Categories run from 1 to 7 and repeat, so an entry shows its position: switch 5 gets 1 +
        // 5 % 7 = 6, the value checked below.
        a.tap.category = 1 + p % 7;
        given.add (a);
    }
    ASSERT_TRUE (state.manager.queuePastePerPresetSwitch (-1, given));
    EXPECT_FALSE (state.manager.queuePastePerPresetSwitch (3, {})) << "refused while the first is queued";
    EXPECT_TRUE (state.manager.isPresetSwitchOperationActive (2));

    // A copy that ends before the paste runs fills the clipboard, not the paste.
    KpSwitchAssignmentArray copied;
    // One entry against the 24 queued ones, so the size alone shows which source give used.
    copied.add ({});
    jobs.switchClipboard = copied;
    handover.take (VyxStepCode::pp_copy_switch, op, jobs, {});
    ASSERT_EQ (handover.switchClipboard.size(), 1);
    // The given switches belong to the queued operation, so its own object is passed instead of
    // the fixture's op. The cast is needed because take wants a non-const operation and the queue
    // head is const.
    auto* paste = const_cast<PresetStateMachine*> (state.manager.getQueueHead());
    ASSERT_NE (paste, nullptr);
    handover.give (VyxStepCode::pp_paste_switch, *paste, jobs);
    ASSERT_EQ (jobs.switchClipboard.size(), 24);
    EXPECT_EQ (jobs.switchClipboard.get (5).tap.category, 6);

    // Used up by its paste: the next one without switches of its own takes the clipboard.
    handover.take (VyxStepCode::pp_paste_switch, *paste, jobs, {});
    handover.give (VyxStepCode::pp_paste_switch, *paste, jobs);
    EXPECT_EQ (jobs.switchClipboard.size(), 1);

    // Copy and clear reach their operations with the switch they name.
    EXPECT_TRUE (state.manager.queueCopyPerPresetSwitch (4));
    // A copy needs one named switch and refuses -1, whereas the clear below accepts it.
    EXPECT_FALSE (state.manager.queueCopyPerPresetSwitch (-1));
    EXPECT_TRUE (state.manager.queueClearPerPresetSwitch (-1));
    EXPECT_TRUE (state.manager.isPresetSwitchOperationActive (0));
    EXPECT_TRUE (state.manager.isPresetSwitchOperationActive (1));
}
