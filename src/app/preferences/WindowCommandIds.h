#pragma once

/** The ids of the window, tool-panel and connection commands that the
    Preferences pages and the window commands run. */
enum WindowCommandId : int
{
    CMD_TOLM_BOT = 1300,
    CMD_TUNER = 1301,
    CMD_TOLM_CHANGE = 1310,
    CMD_SHOW_AVAILABLE_DEVICES = 1312,
    CMD_PREFERENCES = 1400,
    CMD_FULL_SCREEN = 1401,
    CMD_NORMAL_SIZE = 1402,
    CMD_PAUSE_COMMUNICATIONS = 1404,
    CMD_MIDI_OPEN_INPUT = 1406,
    CMD_MIDI_OPEN_OUTPUT = 1407,
    CMD_TOOLTIP_STATUS = 1408,
    CMD_QUICK_BUILD = 2405,
    CMD_KP_EDIT = 2406,
    CMD_SCENE_MANAGER = 2407,
    CMD_KP_PER_PRESET = 2513,
    CMD_PERFORMANCE_CONTROLS = 2514,
    CMD_PRESET_LEVELING = 2515,
    CMD_UNDO = 2542,
    CMD_REDO = 2543,
    CMD_KP_SETS_SONGS = 2547,
};
