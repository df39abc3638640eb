/*
 * Gives each long device conversation of the manager its name, event pair and ordered steps, and
 * lists the operations for callers that walk over them. setUpOperations() fills the operation
 * members, mostly through the local setUp() helper, which adds the framing steps; the version
 * query is spelled out by hand because it holds an optional step. Nothing is sent here: the
 * queue's executor later takes the steps one at a time, so their order here is the order on the
 * wire. The popup and cursor settings at the end are read by that executor as well.
 */
#include "device/state/manager/TrevDeviceManager.h"

// The vocabulary of long device conversations: every operation's name (shown
// in the failure alert), its started/finished event pair (what the panels
// listen for) and its working steps. Every script is framed by
// "begin communications" and "complete communications".

namespace
{
using S = VyxStepCode;

// One row of the operation table, built in place for a single setUp() call. The steps list leaves
// out the two framing steps, which setUp() adds around it.
struct OperationSetup
{
    const char* name;
    // Id of the started event. The finished event has no field because it must be the next number:
    // 25 here means 25 for started and 26 for finished, so two pairs must not overlap.
    int started;
    std::initializer_list<S> steps;
};

// Turns a row into a framed script. For { "Change Preset", 25, { patch_change } } the operation
// gets events 25 and 26 and three steps: begin_communications, patch_change,
// complete_communications.
void setUp (PresetStateMachine& op, const OperationSetup& setup)
{
    op.setName (setup.name);
    op.setEvents (setup.started, setup.started + 1);
    op.addStep (S::begin_communications);
    // Working steps are added as required. When the last permitted send of a required step times
    // out, checkRequest() ends the whole operation as failed instead of moving on.
    for (auto s : setup.steps)
        op.addStep (s, true);
    op.addStep (S::complete_communications);
}
} // namespace

void TrevDeviceManager::setUpOperations()
{
    // The model query is the one optional step: a unit that ignores it is
    // still asked for its version with the model it was last known by.
    opQueryDeviceVersion.setName ("Query device version");
    opQueryDeviceVersion.setEvents (DME_QUERY_DEVICE_VERSION_STARTED, DME_QUERY_DEVICE_VERSION_FINISHED);
    opQueryDeviceVersion.addStep (S::begin_communications);
    opQueryDeviceVersion.addStep (S::device_lock);
    // The false marks the step as optional: after its last send times out, the executor advances
    // to the version query and no failure is reported.
    opQueryDeviceVersion.addStep (S::query_device_model, false);
    opQueryDeviceVersion.addStep (S::query_device_version);
    opQueryDeviceVersion.addStep (S::query_sys_info);
    opQueryDeviceVersion.addStep (S::query_device_name);
    opQueryDeviceVersion.addStep (S::query_editor_refresh);
    opQueryDeviceVersion.addStep (S::complete_communications);

    // From here on the started ids are odd and their finished ids the even numbers after them. A
    // new operation needs a free odd number unless its listeners are meant to react as they do to
    // an existing one.
    setUp (opQueryDeviceName, { "Query device name", 5, { S::query_device_name } });
    setUp (opInitialization, { "Initialization", 7, { S::get_scratch_cabinets, S::effects_pool } });
    setUp (opLibraryLoad, { "Library Load", 9, { S::block_lib_read } });
    setUp (opLibraryQuery, { "Library Query", 11, { S::block_copy_to_blocklib } });
    // Same name and step as the operation before it but a pair of its own, 13 and 14, so listeners
    // can tell the two apart while the user reads one name.
    setUp (opLibraryQueryAll, { "Library Query", 13, { S::block_copy_to_blocklib } });
    setUp (opQueryAllParamDefinitions, { "Query All Param Definitions", 15,
                                         { S::get_param_info_all, S::get_user_cabinets, S::get_patch_names, S::clear_editor_refresh } });
    setUp (opQueryParamDefinition, { "Query Param Definition", 17, { S::get_param_info } });
    setUp (opRefreshPresetNames, { "Refresh Preset Names", 19, { S::get_patch_names } });
    setUp (opRefreshCabinetNames, { "Refresh Cabinet Names", 21, { S::get_user_cabinets } });
    setUp (opRefreshNamModels, { "Refresh NAM Models", 23, { S::get_nam_models } });
    setUp (opChangePreset, { "Change Preset", 25, { S::patch_change } });
    setUp (opRevertPreset, { "Revert Preset", 27, { S::patch_revert } });
    // Another preset came into the unit without a change of preset here: the
    // panels follow it as they follow one, from the status the unit reports.
    setUp (opReloadPreset, { "Reload Preset", 25, { S::query_status } });
    setUp (opClearPreset, { "Clear Preset", 29, { S::patch_clear } });
    setUp (opSetPresetName, { "Set Preset Name", 31, { S::patch_name } });
    setUp (opSavePreset, { "Save Preset", 33, { S::patch_save } });
    // This operation and the next three run the same patch_dump step; only name and events differ.
    // A change to how that step works therefore reaches the snapshot, both exports and the plain
    // data request.
    setUp (opFileSnapshot, { "File Snapshot", 35, { S::patch_dump } });
    setUp (opFileExportSysex, { "File Export to Sysex", 37, { S::patch_dump } });
    setUp (opGetPresetData, { "Get Preset Data", 39, { S::patch_dump } });
    setUp (opFileExportTemplates, { "File Export to Templates", 41, { S::patch_dump } });
    setUp (opPastePreset, { "Paste Preset", 43, { S::preset_import, S::multimsg_timer_check } });
    // performBundleStep() carries out this step and the export's. It is entered again on later
    // passes while the worker thread runs, with op.hold set, so one step here can last for many
    // passes.
    setUp (opImportPresetBundle, { "Import Preset Bundle", 45, { S::bundle_import } });
    setUp (opExportPresetBundle, { "Export Preset Bundle", 47, { S::bundle_export } });
    setUp (opChangeScene, { "Change Scene", 49, { S::scene_change } });
    setUp (opSetSceneName, { "Set Scene Name", 51, { S::scene_name } });
    setUp (opCopyScene, { "Copy Scene", 53, { S::scene_copy_to } });
    setUp (opSwapScenes, { "Swap Scenes", 55, { S::scene_swap } });
    setUp (opSetTempo, { "Set Tempo", 57, { S::set_tempo } });
    // The grid position is set between loop_start and loop_end here and in Insert Block, whereas
    // Move Block sets it once before its loop. Moving a step across a loop marker changes what is
    // repeated.
    setUp (opDeleteBlock, { "Delete Block", 59,
                            { S::loop_start, S::grid_set_position, S::effect_delete, S::effect_delete_repeat, S::loop_end } });
    setUp (opInsertBlock, { "Insert Block", 61,
                            { S::loop_start, S::grid_set_position, S::effect_avail, S::effect_insert,
                              S::effect_insert_repeat, S::loop_end } });
    // The three bypass operations share events 63 and 64, so a listener cannot tell from the event
    // which of them ran. The two Set Channel operations share 65 and 66 in the same way.
    setUp (opBypassBlock, { "Bypass Block", 63, { S::effect_bypass } });
    setUp (opBypassAll, { "Bypass all blocks in current scene", 63, { S::effect_bypass_all } });
    setUp (opBypassAllScenes, { "Set bypass in all scenes", 63, { S::effect_bypass_all_scenes } });
    setUp (opSetChannel, { "Set Channel", 65, { S::effect_set_channel } });
    setUp (opSetChannelAllScenes, { "Set Channel in all scenes", 65, { S::effect_set_channel_all_scenes } });
    setUp (opCopyChannel, { "Copy Channel", 67, { S::effect_channel_copy_to } });
    setUp (opMoveBlock, { "Move Block", 71, { S::grid_set_position, S::loop_start, S::effect_move, S::loop_end } });
    setUp (opSwapBlocks, { "Swap Blocks", 71, { S::effect_swap } });
    setUp (opResetBlock, { "Reset Block", 73, { S::effect_reset } });
    setUp (opBlockConnect, { "Block Connect", 75, { S::block_connect } });
    setUp (opBlockCopy, { "Block Copy", 77, { S::block_copy_to_clipboard } });
    setUp (opBlockPaste, { "Block Paste", 79, { S::block_paste_from_clipboard } });
    setUp (opImportUserCab, { "Import User Cab", 81, { S::cabir_import, S::multimsg_timer_check } });
    setUp (opExportUserCab, { "Export User Cab", 83, { S::cab_dump } });
    setUp (opChannelCopy, { "Channel Copy", 85, { S::channel_copy_to_clipboard } });
    setUp (opChannelPaste, { "Channel Paste", 87, { S::channel_paste_from_clipboard } });
    setUp (opChannelCopyToAll, { "Channel Copy to All", 89, { S::channel_copy_to_all } });
    setUp (opClearLayout, { "Clear Layout", 91, { S::kp_clear_layout } });
    setUp (opCopyLayout, { "Copy Layout", 93, { S::kp_copy_layout } });
    setUp (opPasteLayout, { "Paste Layout", 95, { S::kp_paste_layout } });
    setUp (opClearSwitch, { "Clear Switch", 97, { S::kp_clear_switch } });
    setUp (opCopySwitch, { "Copy Switch", 99, { S::kp_copy_switch } });
    setUp (opPasteSwitch, { "Paste Switch", 101, { S::kp_paste_switch } });
    setUp (opSwapSwitch, { "Swap Switch", 103, { S::kp_swap_switch } });
    setUp (opPpClearSwitch, { "Clear Switch", 105, { S::pp_clear_switch } });
    setUp (opPpCopySwitch, { "Copy Switch", 107, { S::pp_copy_switch } });
    setUp (opPpPasteSwitch, { "Paste Switch", 109, { S::pp_paste_switch } });
    setUp (opDownload, { "Download", 111, { S::download_sysex, S::multimsg_timer_check } });
    setUp (opUnlinkAllGlobalBlocks, { "Unlink All Global Blocks", 113, { S::global_block_unlink_all } });
    // Shares 115 and 116 with Update all presets. Only the latter loses its busy popup further
    // down, so the two still differ on screen.
    setUp (opBatchSet, { "Batch set a block's parameter", 115, { S::patch_batch_set } });
    setUp (opUpdateAllPresets, { "Update all presets", 115, { S::patch_resave_all } });
    setUp (opListPresetAndSceneNames, { "Listing preset and scene names", 117, { S::patch_scene_names } });

    // Quick edits that must not flash a popup or the wait cursor.
    for (auto* op : { &opQueryParamDefinition, &opBypassBlock, &opResetBlock })
    {
        // With both flags cleared, executeStep() leaves the shared busy state untouched for these
        // operations, both when it starts them and when it ends them.
        op->clearShowBusyPopup();
        op->clearShowWaitCursor();
    }
    opUpdateAllPresets.clearShowBusyPopup();
    opImportUserCab.clearBusyDelay();
    opExportUserCab.clearBusyDelay();
}

// Hand-kept list of the operation members, in no order that the queue depends on. An operation
// added to setUpOperations() must be added here too, or code that walks this list passes it by.
// The pointers refer to members, so they are valid only as long as the manager lives.
std::vector<PresetStateMachine*> TrevDeviceManager::getAllOperations()
{
    return { &opQueryDeviceVersion, &opQueryDeviceName, &opInitialization, &opLibraryLoad, &opLibraryQuery,
             &opLibraryQueryAll, &opQueryAllParamDefinitions, &opQueryParamDefinition, &opRefreshPresetNames,
             &opRefreshCabinetNames, &opRefreshNamModels, &opChangePreset, &opReloadPreset, &opRevertPreset,
             &opClearPreset, &opSetPresetName, &opSavePreset, &opFileSnapshot, &opFileExportSysex, &opGetPresetData,
             &opFileExportTemplates, &opPastePreset, &opImportPresetBundle, &opExportPresetBundle, &opChangeScene,
             &opSetSceneName, &opCopyScene, &opSwapScenes, &opSetTempo, &opDeleteBlock, &opInsertBlock,
             &opBypassBlock, &opBypassAll, &opBypassAllScenes, &opSetChannel, &opSetChannelAllScenes,
             &opCopyChannel, &opMoveBlock, &opSwapBlocks, &opResetBlock, &opBlockConnect, &opBlockCopy,
             &opBlockPaste, &opImportUserCab, &opExportUserCab, &opChannelCopy, &opChannelPaste,
             &opChannelCopyToAll, &opClearLayout, &opCopyLayout, &opPasteLayout, &opClearSwitch, &opCopySwitch,
             &opPasteSwitch, &opSwapSwitch, &opPpClearSwitch, &opPpCopySwitch, &opPpPasteSwitch, &opDownload,
             &opUnlinkAllGlobalBlocks, &opBatchSet, &opUpdateAllPresets, &opListPresetAndSceneNames };
}
