/*
 * Maps step codes to the texts a user sees, with a numbered fallback for codes that have no text.
 * The table is constant data ended by the row with id -1, and both functions read it without
 * changing anything. getStepAlertText asks getStepName first and builds its own text if the answer
 * is empty, so an alert is not left blank. A new step code needs its row before the end row;
 * without one it still works but shows up as a number.
 */
#include "device/state/operations/VyxStepCode.h"

// One row per line, in the order the program has always kept them; the
// failure alert looks texts up here.
const IdTextEntry vyxStepNameTable[] = {
    { 0, "begin communications" },
    { 1, "complete communications" },
    { 2, "loop_start" },
    { 3, "loop_end" },
    { 5, "query_device_model" },
    { 6, "query_device_version" },
    { 7, "query_device_name" },
    { 8, "query_sys_info" },
    { 9, "block_lib_read" },
    { 10, "get_param_info_all" },
    { 11, "get_param_info" },
    { 12, "get_patch_names" },
    { 13, "get_user_cabinets" },
    { 14, "get_scratch_cabinets" },
    { 16, "effects_pool" },
    { 17, "patch_save" },
    { 18, "patch_change" },
    { 19, "patch_revert" },
    { 20, "patch_clear" },
    { 21, "patch_name" },
    { 22, "scene_change" },
    { 23, "scene_name" },
    { 24, "scene_copy_to" },
    { 26, "patch_dump" },
    { 27, "cab_dump" },
    { 28, "bundle_import" },
    { 29, "bundle_export" },
    { 30, "patch_batch_set" },
    { 31, "patch_resave_all" },
    { 32, "patch_scene_names" },
    { 33, "preset_import" },
    { 36, "multimsg_timer_check" },
    { 37, "set_tempo" },
    { 38, "grid_set_position" },
    { 39, "effect_delete" },
    { 40, "effect_delete_repeat" },
    { 41, "effect_delete_all" },
    { 42, "effect_avail" },
    { 43, "effect_insert" },
    { 44, "effect_insert_repeat" },
    { 45, "effect_bypass" },
    { 47, "effect_bypass_all" },
    { 46, "effect_bypass_all_scenes" },
    { 48, "effect_set_channel" },
    { 49, "effect_set_channel_all_scenes" },
    { 50, "effect_channel_copy_to" },
    { 51, "effect_reset" },
    { 52, "effect_move" },
    { 53, "effect_swap" },
    { 54, "block_connect" },
    { 55, "block_copy_to_blocklib" },
    { 56, "block_copy_to_clipboard" },
    { 57, "block_paste_from_clipboard" },
    { 58, "channel_copy_to_clipboard" },
    { 59, "channel_paste_from_clipboard" },
    { 60, "channel_copy_to_all" },
    { 34, "cabir_import" },
    { 61, "kp_clear_layout" },
    { 62, "kp_copy_layout" },
    { 63, "kp_paste_layout" },
    { 64, "kp_clear_switch" },
    { 65, "kp_copy_switch" },
    { 66, "kp_paste_switch" },
    { 67, "kp_swap_switch" },
    { 68, "pp_clear_switch" },
    { 69, "pp_copy_switch" },
    { 70, "pp_paste_switch" },
    { 35, "download_sysex" },
    { 71, "global_block_unlink_all" },
    { 72, "effect_xml_exporter" },
    { 73, "query_editor_refresh" },
    { 74, "clear_editor_refresh" },
    { 75, "query_status" },
    { -1, nullptr },
};

// Searches by id and not by position, which the table needs: 47 stands before 46, 34 follows 60
// and 35 follows 70, so a code can't serve as an index into it.
juce::String getStepName (juce::int32 code)
{
    return lookupIdText (vyxStepNameTable, code);
}

juce::String getStepAlertText (juce::int32 code)
{
    auto text = getStepName (code);
    // An empty text is the sign of a code without a row. Code 17 gives "patch_save", while code 15
    // has no row and gives "15 <no user-readable text>".
    if (text.isEmpty())
        text = juce::String (code) + " <no user-readable text>";
    return text;
}
