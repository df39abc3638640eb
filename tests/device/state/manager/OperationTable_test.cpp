/*
 * Checks the manager's operations first as data (step script, name, event ids and display flags)
 * and then through the queue functions that fill an operation's argument fields or refuse the
 * request. The fixture gives each test a new manager whose one service is a busy counter. No test
 * here runs the queue, so an accepted request stays where it was put, and its arguments can be
 * read straight from the manager's public operation members. The queue length and the busy count
 * are the shared state that shows whether a request was taken.
 */
#include "device/state/manager/TQ5DeviceManager.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using S = VyxStepCode;

struct OperationTable : ::testing::Test
{
    // Declared before the manager, which holds its address: members are destroyed in reverse
    // order, so the counter outlives the manager.
    BusyCounter busy;
    TQ5DeviceManager manager { TrevDeviceManager::Services { nullptr, nullptr, nullptr, &busy, nullptr } };
};

// Leaves out the first and last step, which frame every script in the same way. A script of three
// steps gives one working step, and one of two steps or fewer gives an empty list.
std::vector<S> workingSteps (const PresetStateMachine& op)
{
    std::vector<S> steps;
    for (int i = 1; i < op.getNumSteps() - 1; ++i)
        steps.push_back (op.getStepAt (i));
    return steps;
}

TEST_F (OperationTable, SixtyThreeOperationsFramedByBeginAndComplete)
{
    auto ops = manager.getAllOperations();
    ASSERT_EQ (ops.size(), 63u);
    // A set drops repeated pointers, so an operation listed twice in place of another would pass
    // the size check above but not this one.
    std::set<const PresetStateMachine*> distinct (ops.begin(), ops.end());
    EXPECT_EQ (distinct.size(), 63u);
    for (auto* op : ops)
    {
        // The frame takes two steps, so three means at least one working step. It is an ASSERT
        // because the lines below index the first and last step.
        ASSERT_GE (op->getNumSteps(), 3) << op->getName();
        EXPECT_EQ (op->getStepAt (0), S::begin_communications);
        EXPECT_EQ (op->getStepAt (op->getNumSteps() - 1), S::complete_communications);
        // Event ids come in pairs, an odd one for the start and the next even one for the end.
        // From 3/4 to 117/118 there are 58 pairs for 63 operations, so some operations must share
        // a pair.
        EXPECT_EQ (op->getStartedEvent() % 2, 1) << op->getName();
        EXPECT_EQ (op->getFinishedEvent(), op->getStartedEvent() + 1);
        EXPECT_GE (op->getStartedEvent(), 3);
        EXPECT_LE (op->getFinishedEvent(), 118);
        EXPECT_TRUE (op->countsAsBusy());
        EXPECT_FALSE (op->getName().isEmpty());
    }
}

TEST_F (OperationTable, ScriptsNamesAndEventsOfTheTable)
{
    // Only the started id is listed, because the test above ties the finished id to it.
    struct Case { PresetStateMachine* op; const char* name; int started; std::vector<S> steps; };
    // Scripts are compared element by element, so order counts: Move Block sets the grid position
    // once before its loop, Delete Block inside it. The three bypass operations all start with
    // event 63, so an event id alone does not tell which operation ran.
    const Case cases[] = {
        { &manager.opQueryDeviceVersion, "Query device version", 3,
          { S::device_lock, S::query_device_model, S::query_device_version, S::query_sys_info, S::query_device_name, S::query_editor_refresh } },
        { &manager.opInitialization, "Initialization", 7, { S::get_scratch_cabinets, S::effects_pool } },
        { &manager.opQueryAllParamDefinitions, "Query All Param Definitions", 15,
          { S::get_param_info_all, S::get_user_cabinets, S::get_patch_names, S::clear_editor_refresh } },
        { &manager.opReloadPreset, "Reload Preset", 25, { S::query_status } },
        { &manager.opPastePreset, "Paste Preset", 43, { S::preset_import, S::multimsg_timer_check } },
        { &manager.opDeleteBlock, "Delete Block", 59,
          { S::loop_start, S::grid_set_position, S::effect_delete, S::effect_delete_repeat, S::loop_end } },
        { &manager.opInsertBlock, "Insert Block", 61,
          { S::loop_start, S::grid_set_position, S::effect_avail, S::effect_insert, S::effect_insert_repeat, S::loop_end } },
        { &manager.opBypassBlock, "Bypass Block", 63, { S::effect_bypass } },
        { &manager.opBypassAll, "Bypass all blocks in current scene", 63, { S::effect_bypass_all } },
        { &manager.opBypassAllScenes, "Set bypass in all scenes", 63, { S::effect_bypass_all_scenes } },
        { &manager.opMoveBlock, "Move Block", 71, { S::grid_set_position, S::loop_start, S::effect_move, S::loop_end } },
        { &manager.opSwapBlocks, "Swap Blocks", 71, { S::effect_swap } },
        { &manager.opImportUserCab, "Import User Cab", 81, { S::cabir_import, S::multimsg_timer_check } },
        { &manager.opDownload, "Download", 111, { S::download_sysex, S::multimsg_timer_check } },
        { &manager.opUpdateAllPresets, "Update all presets", 115, { S::patch_resave_all } },
        { &manager.opListPresetAndSceneNames, "Listing preset and scene names", 117, { S::patch_scene_names } },
        { &manager.opPpPasteSwitch, "Paste Switch", 109, { S::pp_paste_switch } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.op->getName(), c.name);
        EXPECT_EQ (c.op->getStartedEvent(), c.started) << c.name;
        EXPECT_EQ (workingSteps (*c.op), c.steps) << c.name;
    }
}

TEST_F (OperationTable, OnlyTheModelQueryIsOptional)
{
    for (auto* op : manager.getAllOperations())
        for (int i = 0; i < op->getNumSteps(); ++i)
        {
            // The required flag is read for the current step only, so the index has to be moved to
            // each step in turn, the framing ones included. In the version query the optional step
            // is at index 2, after begin_communications and device_lock.
            op->setStepIndex (i);
            const bool optional = op == &manager.opQueryDeviceVersion && op->getStepAt (i) == S::query_device_model;
            EXPECT_EQ (op->isCurrentStepRequired(), ! optional) << op->getName() << " step " << i;
        }
}

TEST_F (OperationTable, FlagsThatDifferFromTheDefaults)
{
    for (auto* op : manager.getAllOperations())
    {
        // These three show neither popup nor wait cursor. Updating all presets drops the popup
        // alone and keeps the cursor.
        const bool quiet = op == &manager.opQueryParamDefinition || op == &manager.opBypassBlock || op == &manager.opResetBlock;
        EXPECT_EQ (op->getShowBusyPopup(), ! quiet && op != &manager.opUpdateAllPresets) << op->getName();
        EXPECT_EQ (op->getShowWaitCursor(), ! quiet) << op->getName();
        const bool instant = op == &manager.opImportUserCab || op == &manager.opExportUserCab;
        EXPECT_EQ (op->getBusyDelayMs(), instant ? 0u : 125u) << op->getName();
    }
}

TEST_F (OperationTable, RequestFunctionsRefuseAnOperationAlreadyQueued)
{
    EXPECT_TRUE (manager.queueSetChannel (46, 1, false));
    // Block and channel differ from the first request, yet it is refused: what counts is that the
    // operation is queued, not its arguments. The waiting arguments must stay as they were.
    EXPECT_FALSE (manager.queueSetChannel (47, 2, false));
    ASSERT_EQ (manager.opSetChannel.pending.size(), 1u);
    EXPECT_EQ (manager.opSetChannel.pending[0].blockId, 46);
    EXPECT_EQ (manager.getQueueLength(), 1);
    EXPECT_EQ (busy.getCount(), 1);

    EXPECT_TRUE (manager.queueChangeScene (3));
    EXPECT_FALSE (manager.queueChangeScene (4));
    EXPECT_EQ (manager.opChangeScene.value, 3);
    EXPECT_EQ (manager.getQueueLength(), 2);
    // Two accepted requests out of four: a refused one must not raise the count, or it would never
    // come back to zero.
    EXPECT_EQ (busy.getCount(), 2);
}

TEST_F (OperationTable, BlockArgumentsAndArgumentPacking)
{
    EXPECT_FALSE (manager.queueSetBypass (0, 1, false));
    EXPECT_FALSE (manager.queueSetBypass (1040, 1, false));
    EXPECT_EQ (manager.getQueueLength(), 0);

    // Block -1 means all blocks and is tested before the all-scenes flag, so the flag has no
    // effect here.
    EXPECT_TRUE (manager.queueSetBypass (-1, 1, true));
    EXPECT_TRUE (manager.opBypassAll.isActive());
    EXPECT_EQ (manager.opBypassAll.arg, 1);
    EXPECT_FALSE (manager.opBypassAllScenes.isActive());

    EXPECT_TRUE (manager.queueSetBypass (46, 1, true));
    // The block goes in the low 16 bits and the second argument above it: 65536 + 46 = 65582.
    EXPECT_EQ (manager.opBypassAllScenes.arg, (1 << 16) | 46);

    EXPECT_TRUE (manager.queueCopyScene (2, 5));
    EXPECT_EQ (manager.opCopyScene.arg, (5 << 16) | 2);

    EXPECT_FALSE (manager.queueLibraryQuery (1030));
    // Id 0 selects the separate query-all operation and leaves the single query idle.
    EXPECT_TRUE (manager.queueLibraryQuery (0));
    EXPECT_TRUE (manager.opLibraryQueryAll.isActive());
    EXPECT_FALSE (manager.opLibraryQuery.isActive());

    EXPECT_TRUE (manager.queueInsertBlock (0x105, 62));
    // Only the low byte of the grid value is kept: 0x105 becomes 5. The placement then packs the
    // effect above it, 62 * 65536 + 5 = 4063237.
    EXPECT_EQ (manager.opInsertBlock.gridValue, 5);
    EXPECT_EQ (manager.opInsertBlock.effectId, 62);
    EXPECT_EQ (manager.opInsertBlock.placements, std::vector<juce::int32> { (62 << 16) | 5 });
    EXPECT_TRUE (manager.queueInsertBlocks ({}));   // nothing to insert counts as success

    EXPECT_FALSE (manager.queueFileExport (1));
    EXPECT_TRUE (manager.queueFileExport (3));
    EXPECT_EQ (manager.opFileSnapshot.presetBank, 127);
    EXPECT_EQ (manager.opFileSnapshot.presetNumber, 127);   // the edit buffer

    const juce::MemoryBlock empty;
    EXPECT_FALSE (manager.queuePastePreset (1, 2, &empty));
    EXPECT_FALSE (manager.queueDownload (&empty));
    // The length is given explicitly because the data contains a zero byte, where a string length
    // would stop.
    const juce::MemoryBlock image ("\xF0\x00\x01\x74\x11\x77\xF7", 7);
    EXPECT_TRUE (manager.queuePastePreset (0x1FF, 0x102, &image));
    // Bank and number are each cut to their low byte, not refused.
    EXPECT_EQ (manager.opPastePreset.presetBank, 0xFF);
    EXPECT_EQ (manager.opPastePreset.presetNumber, 0x02);
    EXPECT_FALSE (manager.opPastePreset.fullProgress);

    EXPECT_TRUE (manager.queueExportUserCab (4, 3));
    // 3075 is 3 * 1024 + 3, so bank 4 is not used as the multiplier here; that would give 4099.
    EXPECT_EQ (manager.opExportUserCab.value, 3075);
    EXPECT_FALSE (manager.queueExportUserCab (1, 3));
}

TEST_F (OperationTable, RefreshesNeedAnIdentifiedUnit)
{
    EXPECT_FALSE (manager.queueRefreshPresetNames());
    EXPECT_FALSE (manager.queueRefreshCabinetNames (true));
    DeviceInfo info;
    info.model = 17;
    manager.adoptIdentity (info, {});
    // The same call that was refused above succeeds once an identity has been adopted.
    EXPECT_TRUE (manager.queueRefreshCabinetNames (true));
    EXPECT_EQ (manager.opRefreshCabinetNames.arg, -2);
}
} // namespace
