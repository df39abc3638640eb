#pragma once

#include "device/link/framing/LinkUtilities.h"

#include <juce_core/juce_core.h>

/** The step vocabulary of device operations.

    An operation (PresetStateMachine) is a script of these codes; the device
    manager's step executor carries out the code at the operation's current
    index, one step per tick. The numbers are fixed: they are what the
    failure alert reports when a step has no name.

    Pure data; any thread.
*/
enum class VyxStepCode : juce::int32
{
    begin_communications = 0,
    complete_communications = 1,
    loop_start = 2,
    loop_end = 3,
    device_lock = 4,
    query_device_model = 5,
    query_device_version = 6,
    query_device_name = 7,
    query_sys_info = 8,
    block_lib_read = 9,
    get_param_info_all = 10,
    get_param_info = 11,
    get_patch_names = 12,
    get_user_cabinets = 13,
    get_scratch_cabinets = 14,
    get_nam_models = 15,
    effects_pool = 16,
    patch_save = 17,
    patch_change = 18,
    patch_revert = 19,
    patch_clear = 20,
    patch_name = 21,
    scene_change = 22,
    scene_name = 23,
    scene_copy_to = 24,
    scene_swap = 25,
    patch_dump = 26,
    cab_dump = 27,
    bundle_import = 28,
    bundle_export = 29,
    patch_batch_set = 30,
    patch_resave_all = 31,
    patch_scene_names = 32,
    preset_import = 33,
    cabir_import = 34,
    download_sysex = 35,
    multimsg_timer_check = 36,
    set_tempo = 37,
    grid_set_position = 38,
    effect_delete = 39,
    effect_delete_repeat = 40,
    effect_delete_all = 41,
    effect_avail = 42,
    effect_insert = 43,
    effect_insert_repeat = 44,
    effect_bypass = 45,
    effect_bypass_all_scenes = 46,
    effect_bypass_all = 47,
    effect_set_channel = 48,
    effect_set_channel_all_scenes = 49,
    effect_channel_copy_to = 50,
    effect_reset = 51,
    effect_move = 52,
    effect_swap = 53,
    block_connect = 54,
    block_copy_to_blocklib = 55,
    block_copy_to_clipboard = 56,
    block_paste_from_clipboard = 57,
    channel_copy_to_clipboard = 58,
    channel_paste_from_clipboard = 59,
    channel_copy_to_all = 60,
    kp_clear_layout = 61,
    kp_copy_layout = 62,
    kp_paste_layout = 63,
    kp_clear_switch = 64,
    kp_copy_switch = 65,
    kp_paste_switch = 66,
    kp_swap_switch = 67,
    pp_clear_switch = 68,
    pp_copy_switch = 69,
    pp_paste_switch = 70,
    global_block_unlink_all = 71,
    effect_xml_exporter = 72,
    query_editor_refresh = 73,
    clear_editor_refresh = 74,
    query_status = 75
};

/** Number of step codes (0 to 75). */
constexpr int vyxStepCodeCount = 76;

/** The step-name table: 73 rows, ended by id -1, in the program's own order
    (not sorted by code). Codes 4, 15 and 25 have no row. */
extern const IdTextEntry vyxStepNameTable[];

/** The text of a step code from the table; empty when the table has no row. */
juce::String getStepName (juce::int32 code);
inline juce::String getStepName (VyxStepCode code) { return getStepName ((juce::int32) code); }

/** The step text the failure alert shows: the table's text, or
    "<code> <no user-readable text>" for a code without a row. */
juce::String getStepAlertText (juce::int32 code);
