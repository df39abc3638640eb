/*
 * Holds the application's menus and default command keys as constant tables, with small functions
 * that search them by command id. A menu is a flat list of rows in which special ids stand for
 * separators, sub-menu starts, sub-menu ends and the end of the table, so nesting is expressed by
 * row order alone. The key tables, and the texts of commands that have no menu row, end with id 0
 * instead. The lookups walk from a row pointer to that end row, take the first row with the wanted
 * id, and on a miss return false with their output arguments untouched. Key codes are stored in
 * the tables' own numbering and turned into JUCE's only when a key is looked up.
 */
#include "app/commands/CommandTables.h"

namespace
{
// A row that carries no command. Its texts are empty strings rather than null, so code that reads
// the text fields of a row has a valid string here too. The helper is constexpr, as are its three
// siblings, so calling it inside a table adds no work at program start by itself.
constexpr CommandTableEntry separator() { return { commandTableSeparator, "", "", "", 0 }; }
// Opens a nested level: the rows that follow belong to it until the matching subMenuEnd(). Levels
// may nest, as "Export Names As Text" does inside "Utilities" in the Tools table. The title and
// category pointers are stored as given, not copied, so they must live as long as the table;
// string literals do.
constexpr CommandTableEntry subMenu (const char* title, const char* category) { return { commandTableSubMenuStart, title, "", category, 1 }; }
// Closes the innermost open sub-menu only, so a table needs one of these for each subMenu() row.
// In the Tools table the first one after "User Cabs List..." closes "Export Names As Text", which
// leaves "Sysex File Info" in "Utilities"; the next one closes "Utilities". Leaving one out would
// move the rows after it one level deeper.
constexpr CommandTableEntry subMenuEnd() { return { commandTableSubMenuEnd, "", "", "", 0 }; }
// Must be the last row of every menu table. Readers get a bare pointer with no length, and the
// loops below stop on this id alone, so a table without it would be read past its end. It ends the
// table, not a sub-menu, and rows added after it would not be seen by those loops.
constexpr CommandTableEntry tableEnd() { return { commandTableEnd, "", "", "", 0 }; }
} // namespace

// The Preset menu.
const CommandTableEntry presetCommandTable[] = {
    { CMD_REVERT_PRESET, "Revert Preset", "", "Preset", 1 },
    { CMD_CLEAR_PRESET, "Clear Preset", "", "Preset", 1 },
    separator(),
    { CMD_SAVE_PRESET, "Save Preset", "", "Preset", 1 },
    { CMD_SAVE_A_COPY, "Save a Copy...", "", "Preset", 0 },
    { CMD_SAVE_SNAPSHOT, "Save Snapshot", "Exports the current preset to the Snapshots folder set in the Workspace Preferences", "Preset", 1 },
    { CMD_SAVE_ALL_BLOCKS_TO_LIBRARY, "Save All Blocks to Library", "", "Preset", 1 },
    separator(),
    { CMD_IMPORT_PRESET, "Import Preset...", "Import Preset", "Preset", 1 },
    { CMD_EXPORT_PRESET, "Export Preset...", "Export Preset", "Preset", 1 },
    { CMD_EXPORT_PRESET_BUNDLE, "Export Preset Bundle...", "", "Preset", 1 },
    separator(),
    { CMD_NEW_FROM_TEMPLATE, "New from Template...", "", "Preset", 1 },
    { CMD_SAVE_AS_TEMPLATE, "Save as Template...", "", "Preset", 1 },
    tableEnd(),
};

// The Block menu.
const CommandTableEntry blockCommandTable[] = {
    { CMD_UNDO, "Undo", "", "Block", 1 },
    { CMD_REDO, "Redo", "", "Block", 1 },
    separator(),
    { CMD_CUT_BLOCK, "Cut", "", "Block", 1 },
    { CMD_COPY_BLOCK, "Copy", "", "Block", 1 },
    { CMD_PASTE_BLOCK, "Paste", "", "Block", 1 },
    separator(),
    { CMD_DELETE_BLOCK, "Delete", "", "Block", 1 },
    { CMD_RESET_CURRENT_CHANNEL, "Reset Current Channel", "", "Block", 1 },
    { CMD_DISCONNECT_ALL, "Disconnect All", "", "Block", 1 },
    subMenu ("Move", "Block"),
    { CMD_MOVE_ROW_UP, "Move Entire Row Up", "", "Block", 1 },
    { CMD_MOVE_ROW_DOWN, "Move Entire Row Down", "", "Block", 1 },
    separator(),
    { CMD_MOVE_COLUMN_LEFT, "Move Entire Column Left", "", "Block", 1 },
    { CMD_MOVE_COLUMN_RIGHT, "Move Entire Column Right", "", "Block", 1 },
    subMenuEnd(),
    separator(),
    { CMD_BYPASS_ENGAGE, "Bypass/Engage", "", "Block", 1 },
    subMenu ("Channel", "Block"),
    { CMD_CHANNEL_A, "Channel A", "", "Block", 1 },
    { CMD_CHANNEL_B, "Channel B", "", "Block", 1 },
    { CMD_CHANNEL_C, "Channel C", "", "Block", 1 },
    { CMD_CHANNEL_D, "Channel D", "", "Block", 1 },
    { CMD_CHANNEL_E, "Channel E", "", "Block", 1 },
    { CMD_CHANNEL_F, "Channel F", "", "Block", 1 },
    separator(),
    { CMD_NEXT_CHANNEL, "Next Channel", "", "Block", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("All Scenes", "Block"),
    { CMD_BYPASS_ALL_SCENES, "Bypass", "", "Block", 1 },
    { CMD_ENGAGE_ALL_SCENES, "Engage", "", "Block", 1 },
    separator(),
    { CMD_SET_ALL_SCENES_TO_A, "Set to A", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_B, "Set to B", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_C, "Set to C", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_D, "Set to D", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_E, "Set to E", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_F, "Set to F", "", "Block", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The Tools menu.
const CommandTableEntry toolsCommandTable[] = {
    { CMD_TOLM_BOT, "Vantrel-Bot...", "", "Tools", 1 },
    separator(),
    subMenu ("Manage", "Tools"),
    { CMD_MANAGE_PRESETS, "Manage Presets", "", "Tools", 1 },
    { CMD_MANAGE_CABS, "Manage Cabs", "", "Tools", 1 },
    subMenuEnd(),
    separator(),
    { CMD_TOLM_CHANGE, "Tolm-Change", "", "Tools", 1 },
    separator(),
    subMenu ("Utilities", "Tools"),
    { CMD_PRESET_LEVELING, "Preset Leveling", "Show Leveling Panel", "Tools", 1 },
    { CMD_UPDATE_ALL_PRESETS, "Update All Presets", "Loads and saves every preset on the device, then returns to the current preset", "Tools", 1 },
    subMenu ("Export Names As Text", "Tools"),
    { CMD_EXPORT_PRESET_LIST, "Preset List...", "", "Tools", 1 },
    { CMD_EXPORT_PRESET_SCENE_LIST, "Preset and Scenes List...", "", "Tools", 1 },
    { CMD_EXPORT_FACTORY_CAB_LIST, "Factory Cabs List...", "", "Tools", 1 },
    { CMD_EXPORT_USER_CAB_LIST, "User Cabs List...", "", "Tools", 1 },
    subMenuEnd(),
    { CMD_SYSEX_FILE_INFO, "Sysex File Info", "", "Tools", 1 },
    subMenuEnd(),
    subMenu ("KP Controllers", "Tools"),
    { CMD_KP_EDIT, "KP Edit", "", "Tools", 1 },
    { CMD_KP_PER_PRESET, "KP Per-Preset", "", "Tools", 1 },
    { CMD_KP_SETS_SONGS, "KP Sets/Songs", "", "Tools", 1 },
    subMenuEnd(),
    subMenu ("Panels", "Tools"),
    { CMD_SETUP, "Setup", "", "Tools", 1 },
    { CMD_CONTROLLERS, "Controllers", "", "Tools", 1 },
    { CMD_QUICK_BUILD, "Quick Build", "Use Quick Build to drag and drop available blocks to create presets.", "Tools", 1 },
    { CMD_SCENE_MANAGER, "Scene Manager", "", "Tools", 1 },
    { CMD_BLOCK_INFORMATION, "Block Information", "Shows the channel and instance number for each block in the preset.", "Tools", 1 },
    { CMD_PERFORMANCE_CONTROLS, "Performance Controls", "", "Tools", 1 },
    { CMD_IO_METERS, "I/O Meters", "Show the analog and USB input and output level meters", "Tools", 1 },
    { CMD_TUNER, "Tuner", "Show Tuner", "Tools", 1 },
    subMenuEnd(),
    separator(),
    { CMD_SHOW_AVAILABLE_DEVICES, "Show Available Devices...", "", "Tools", 1 },
    tableEnd(),
};

// The Settings menu.
const CommandTableEntry settingsCommandTable[] = {
    { CMD_PREFERENCES, "Preferences...", "", "Settings", 1 },
    { CMD_PAUSE_COMMUNICATIONS, "Pause Communications", "", "Settings", 1 },
    separator(),
    { CMD_REFRESH_AFTER_NEW_FIRMWARE, "Refresh After New Firmware", "", "Settings", 1 },
    separator(),
    subMenu ("View", "Settings"),
    { CMD_FULL_SCREEN, "Full Screen", "", "Settings", 1 },
    { CMD_NORMAL_SIZE, "Normal Size", "", "Settings", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The Help menu.
const CommandTableEntry helpCommandTable[] = {
    { CMD_CHECK_EDITOR_UPDATES, "Check for Editor Updates...", "", "Help", 1 },
    separator(),
    { CMD_CHECK_FIRMWARE_UPDATES, "Check for Firmware Updates...", "", "Help", 1 },
    separator(),
    { CMD_VIEW_RELEASE_NOTES, "View Release Notes...", "", "Help", 1 },
    { CMD_ABOUT, "About...", "About", "Help", 1 },
    separator(),
    subMenu ("View Log", "Help"),
    { CMD_BLOCK_LIBRARY_LOG, "Block Library Log...", "", "Help", 1 },
    { CMD_PRESET_TRANSLATION_LOG, "Preset Translation Log...", "", "Help", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The scene menu: the scene items take their names from the command target.
const CommandTableEntry sceneCommandTable[] = {
    { CMD_SELECT_SCENE_1, "", "", "Scene", 1 },
    { CMD_SELECT_SCENE_2, "", "", "Scene", 1 },
    { CMD_SELECT_SCENE_3, "", "", "Scene", 1 },
    { CMD_SELECT_SCENE_4, "", "", "Scene", 1 },
    { CMD_SELECT_SCENE_5, "", "", "Scene", 1 },
    { CMD_SELECT_SCENE_6, "", "", "Scene", 1 },
    { CMD_SELECT_SCENE_7, "", "", "Scene", 1 },
    { CMD_SELECT_SCENE_8, "", "", "Scene", 1 },
    separator(),
    { CMD_BYPASS_ALL_BLOCKS, "Bypass All Blocks", "", "Scene", 1 },
    separator(),
    subMenu ("Copy", "Scene"),
    { CMD_COPY_SCENE_TO_1, "Copy current scene to Scene 1", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_2, "Copy current scene to Scene 2", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_3, "Copy current scene to Scene 3", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_4, "Copy current scene to Scene 4", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_5, "Copy current scene to Scene 5", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_6, "Copy current scene to Scene 6", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_7, "Copy current scene to Scene 7", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_8, "Copy current scene to Scene 8", "", "Scene", 1 },
    separator(),
    { CMD_COPY_SCENE_TO_ALL, "Copy current scene to ALL", "", "Scene", 1 },
    { CMD_COPY_SCENE_TO_END, "Copy current scene to END", "", "Scene", 1 },
    subMenuEnd(),
    subMenu ("Swap", "Scene"),
    { CMD_SWAP_SCENE_WITH_1, "Swap current scene with Scene 1", "", "Scene", 1 },
    { CMD_SWAP_SCENE_WITH_2, "Swap current scene with Scene 2", "", "Scene", 1 },
    { CMD_SWAP_SCENE_WITH_3, "Swap current scene with Scene 3", "", "Scene", 1 },
    { CMD_SWAP_SCENE_WITH_4, "Swap current scene with Scene 4", "", "Scene", 1 },
    { CMD_SWAP_SCENE_WITH_5, "Swap current scene with Scene 5", "", "Scene", 1 },
    { CMD_SWAP_SCENE_WITH_6, "Swap current scene with Scene 6", "", "Scene", 1 },
    { CMD_SWAP_SCENE_WITH_7, "Swap current scene with Scene 7", "", "Scene", 1 },
    { CMD_SWAP_SCENE_WITH_8, "Swap current scene with Scene 8", "", "Scene", 1 },
    subMenuEnd(),
    separator(),
    { CMD_SCENE_MANAGER, "Manage", "", "Scene", 1 },
    tableEnd(),
};

// The channel menu of the effect editor.
const CommandTableEntry channelCommandTable[] = {
    { CMD_COPY_CHANNEL_TO_CLIPBOARD, "Copy Current Channel to Clipboard", "", "Channel", 1 },
    { CMD_PASTE_CHANNEL_CLIPBOARD, "Paste Clipboard to Current Channel", "", "Channel", 1 },
    separator(),
    subMenu ("Copy Channel A to", "Channel"),
    { CMD_COPY_CHANNEL_A_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_A_TO_C, "Channel C", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_A_TO_D, "Channel D", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_A_TO_E, "Channel E", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_A_TO_F, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel B to", "Channel"),
    { CMD_COPY_CHANNEL_B_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_B_TO_C, "Channel C", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_B_TO_D, "Channel D", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_B_TO_E, "Channel E", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_B_TO_F, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel C to", "Channel"),
    { CMD_COPY_CHANNEL_C_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_C_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_C_TO_D, "Channel D", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_C_TO_E, "Channel E", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_C_TO_F, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel D to", "Channel"),
    { CMD_COPY_CHANNEL_D_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_D_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_D_TO_C, "Channel C", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_D_TO_E, "Channel E", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_D_TO_F, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel E to", "Channel"),
    { CMD_COPY_CHANNEL_E_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_E_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_E_TO_C, "Channel C", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_E_TO_D, "Channel D", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_E_TO_F, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel F to", "Channel"),
    { CMD_COPY_CHANNEL_F_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_F_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_F_TO_C, "Channel C", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_F_TO_D, "Channel D", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_F_TO_E, "Channel E", "", "Channel", 1 },
    subMenuEnd(),
    separator(),
    { CMD_COPY_CHANNEL_TO_ALL, "Copy Current Channel to All Channels", "", "Channel", 1 },
    separator(),
    subMenu ("All Scenes", "Block"),
    { CMD_BYPASS_ALL_SCENES, "Bypass", "", "Block", 1 },
    { CMD_ENGAGE_ALL_SCENES, "Engage", "", "Block", 1 },
    separator(),
    { CMD_SET_ALL_SCENES_TO_A, "Set to A", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_B, "Set to B", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_C, "Set to C", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_D, "Set to D", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_E, "Set to E", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_F, "Set to F", "", "Block", 1 },
    subMenuEnd(),
    { CMD_RESET_CURRENT_CHANNEL, "Reset Current Channel", "", "Block", 1 },
    tableEnd(),
};

// The effect editor's block-library menu.
const CommandTableEntry blocksLibraryCommandTable[] = {
    { CMD_LIBRARY_SAVE, "Save", "", "Blocks Library", 1 },
    { CMD_LIBRARY_SAVE_AS, "Save As...", "", "Blocks Library", 1 },
    { CMD_LIBRARY_RENAME, "Rename", "", "Blocks Library", 1 },
    { CMD_LIBRARY_DELETE, "Delete", "", "Blocks Library", 1 },
    separator(),
    { CMD_LIBRARY_REFRESH, "Refresh Library", "", "Blocks Library", 1 },
    separator(),
    { CMD_LIBRARY_SHOW_FOLDER, "Show Folder", "", "Blocks Library", 1 },
    tableEnd(),
};

// The control strip's snapshot menu.
const CommandTableEntry snapshotsCommandTable[] = {
    { CMD_SNAPSHOTS_SHOW_FOLDER, "Show Folder", "", "Snapshots", 1 },
    separator(),
    { CMD_CLEAR_SNAPSHOT_LIST, "Clear Snapshot List", "", "Snapshots", 1 },
    tableEnd(),
};

// The preset browser's menu.
const CommandTableEntry presetBrowserCommandTable[] = {
    { CMD_BROWSER_SHOW_HIDE, "Show / Hide", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_OPEN_FOLDER, "Open Folder...", "", "Browser", 1 },
    subMenu ("Bank", "Browser"),
    { CMD_BROWSER_OPEN_BANK, "Open...", "", "Browser", 1 },
    { CMD_BROWSER_SAVE_BANK_AS, "Save As...", "", "Browser", 1 },
    subMenuEnd(),
    { CMD_BROWSER_SHOW_IN_FOLDER, "Show in Folder", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_FAVORITES_ONLY, "Show Only Favorites", "", "Browser", 1 },
    subMenu ("Favorites", "Browser"),
    { CMD_BROWSER_MARK_FAVORITES, "Mark Selected as Favorite(s)", "", "Browser", 1 },
    { CMD_BROWSER_UNMARK_FAVORITES, "Unmark Selected as Favorite(s)", "", "Browser", 1 },
    { CMD_BROWSER_TOGGLE_FAVORITES, "Toggle Mark/Unmark Favorites", "", "Browser", 1 },
    { CMD_BROWSER_CLEAR_FAVORITES, "Clear Favorites", "", "Browser", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("Select", "Browser"),
    { CMD_BROWSER_SELECT_ALL, "All", "", "Browser", 1 },
    { CMD_BROWSER_SELECT_NONE, "None", "", "Browser", 1 },
    { CMD_BROWSER_SELECT_INVERSE, "Inverse", "", "Browser", 1 },
    subMenuEnd(),
    { CMD_BROWSER_CLEAR_ALL_ENTRIES, "Clear All Entries", "", "Browser", 1 },
    { CMD_BROWSER_CLEAR_SELECTED_ENTRIES, "Clear Selected Entries", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_SORT_ALPHABETICALLY, "Sort Alphabetically", "", "Browser", 1 },
    { CMD_BROWSER_SORT_ORDER_ADDED, "Sort in Order Added", "", "Browser", 1 },
    { CMD_BROWSER_SORT_BY_DATE, "Sort by Date", "", "Browser", 1 },
    { CMD_BROWSER_SORT_BY_FILE_NAME, "Sort by File Name", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_AUTO_AUDITION, "Auto-Audition", "", "Browser", 1 },
    tableEnd(),
};

// The cabinet browser's menu.
const CommandTableEntry cabBrowserCommandTable[] = {
    { CMD_BROWSER_SHOW_HIDE, "Show / Hide", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_OPEN_FOLDER, "Open Folder...", "", "Browser", 1 },
    subMenu ("Cab Bank", "Browser"),
    { CMD_BROWSER_OPEN_BANK, "Open...", "", "Browser", 1 },
    { CMD_BROWSER_SAVE_BANK_AS, "Save As...", "", "Browser", 1 },
    subMenuEnd(),
    { CMD_BROWSER_SHOW_IN_FOLDER, "Show in Folder", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_FAVORITES_ONLY, "Show Only Favorites", "", "Browser", 1 },
    subMenu ("Favorites", "Browser"),
    { CMD_BROWSER_MARK_FAVORITES, "Mark Selected as Favorite(s)", "", "Browser", 1 },
    { CMD_BROWSER_UNMARK_FAVORITES, "Unmark Selected as Favorite(s)", "", "Browser", 1 },
    { CMD_BROWSER_TOGGLE_FAVORITES, "Toggle Mark/Unmark Favorites", "", "Browser", 1 },
    { CMD_BROWSER_CLEAR_FAVORITES, "Clear Favorites", "", "Browser", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("Select", "Browser"),
    { CMD_BROWSER_SELECT_ALL, "All", "", "Browser", 1 },
    { CMD_BROWSER_SELECT_NONE, "None", "", "Browser", 1 },
    { CMD_BROWSER_SELECT_INVERSE, "Inverse", "", "Browser", 1 },
    subMenuEnd(),
    { CMD_BROWSER_CLEAR_ALL_ENTRIES, "Clear All Entries", "", "Browser", 1 },
    { CMD_BROWSER_CLEAR_SELECTED_ENTRIES, "Clear Selected Entries", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_SORT_ALPHABETICALLY, "Sort Alphabetically", "", "Browser", 1 },
    { CMD_BROWSER_SORT_ORDER_ADDED, "Sort in Order Added", "", "Browser", 1 },
    { CMD_BROWSER_SORT_BY_DATE, "Sort by Date", "", "Browser", 1 },
    { CMD_BROWSER_SORT_BY_FILE_NAME, "Sort by File Name", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_AUTO_AUDITION, "Auto-Audition", "", "Browser", 1 },
    subMenu ("Audition to", "Browser"),
    { CMD_AUDITION_TO_SCRATCHPAD_1, "Scratchpad 1", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_2, "Scratchpad 2", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_3, "Scratchpad 3", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_4, "Scratchpad 4", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_5, "Scratchpad 5", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_6, "Scratchpad 6", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_7, "Scratchpad 7", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_8, "Scratchpad 8", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_9, "Scratchpad 9", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_10, "Scratchpad 10", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_11, "Scratchpad 11", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_12, "Scratchpad 12", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_13, "Scratchpad 13", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_14, "Scratchpad 14", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_15, "Scratchpad 15", "", "Browser", 1 },
    { CMD_AUDITION_TO_SCRATCHPAD_16, "Scratchpad 16", "", "Browser", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("IR Processing Mode", "Browser"),
    { CMD_IR_PROCESSING_NONE, "None", "", "Browser", 1 },
    { CMD_IR_PROCESSING_AUTO_TRIM, "Auto Trim", "", "Browser", 1 },
    { CMD_IR_PROCESSING_MIN_PHASE, "Min Phase", "", "Browser", 1 },
    subMenuEnd(),
    subMenu ("IR Output Format", "Browser"),
    { CMD_IR_OUTPUT_NORMAL, "Normal", "", "Browser", 1 },
    { CMD_IR_OUTPUT_DENSIQ, "Densiq", "", "Browser", 1 },
    subMenuEnd(),
    subMenu ("WAV Import Format", "Browser"),
    { CMD_WAV_IMPORT_LEFT, "Left Only", "", "Browser", 1 },
    { CMD_WAV_IMPORT_RIGHT, "Right Only", "", "Browser", 1 },
    { CMD_WAV_IMPORT_BOTH, "Both Left and Right", "", "Browser", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The performance-control menus of the editor pages and the sequencer.
const CommandTableEntry performCommandTable[] = {
    subMenu ("Add Performance Controls: Per-Preset", "Perform"),
    { CMD_PERFORM_PRESET_TOP_A, "Top A", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_TOP_B, "Top B", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_TOP_C, "Top C", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_TOP_D, "Top D", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_TOP_E, "Top E", "", "Perform", 1 },
    separator(),
    { CMD_PERFORM_PRESET_BOTTOM_A, "Bottom A", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_BOTTOM_B, "Bottom B", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_BOTTOM_C, "Bottom C", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_BOTTOM_D, "Bottom D", "", "Perform", 1 },
    { CMD_PERFORM_PRESET_BOTTOM_E, "Bottom E", "", "Perform", 1 },
    subMenuEnd(),
    subMenu ("Add Performance Controls: Global", "Perform"),
    { CMD_PERFORM_GLOBAL_TOP_A, "Top A", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_TOP_B, "Top B", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_TOP_C, "Top C", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_TOP_D, "Top D", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_TOP_E, "Top E", "", "Perform", 1 },
    separator(),
    { CMD_PERFORM_GLOBAL_BOTTOM_A, "Bottom A", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_BOTTOM_B, "Bottom B", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_BOTTOM_C, "Bottom C", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_BOTTOM_D, "Bottom D", "", "Perform", 1 },
    { CMD_PERFORM_GLOBAL_BOTTOM_E, "Bottom E", "", "Perform", 1 },
    subMenuEnd(),
    tableEnd(),
};

//==============================================================================
// The further tables, each read by one popup menu.

// The memory manager's item menu.
const CommandTableEntry managerItemCommandTable[] = {
    { CMD_MANAGER_CUT, "Cut", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_COPY, "Copy", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_PASTE, "Paste", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_CLEAR, "Clear", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_RENAME, "Rename", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_ALPHABETIZE, "Alphabetize selected", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_IMPORT, "Import...", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_EXPORT, "Export...", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_LOAD, "Load", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_SAVE_ALL_BLOCKS_TO_LIBRARY, "Save All Blocks to Library", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_SELECT_ALL, "Select All", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_REVERT_SELECTED, "Revert Selected to Saved", "", "Tolm-Manage", 0 },
    separator(),
    { CMD_MANAGER_RESET_AMP_BLOCKS, "Reset Amp Blocks", "", "Tolm-Manage", 0 },
    tableEnd(),
};

// The memory manager's item menu (the version with Audition).
const CommandTableEntry managerItemAuditionCommandTable[] = {
    { CMD_MANAGER_CUT, "Cut", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_COPY, "Copy", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_PASTE, "Paste", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_CLEAR, "Clear", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_RENAME, "Rename", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_ALPHABETIZE, "Alphabetize selected", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_IMPORT, "Import...", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_EXPORT, "Export...", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_AUDITION_TO_SCRATCHPAD, "Audition to Scratchpad", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_SELECT_ALL, "Select All", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_REVERT_SELECTED, "Revert Selected to Saved", "", "Tolm-Manage", 0 },
    tableEnd(),
};

// The memory manager's item menu on the NAM tab.
const CommandTableEntry managerItemNamCommandTable[] = {
    { CMD_MANAGER_CUT, "Cut", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_COPY, "Copy", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_PASTE, "Paste", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_CLEAR, "Clear", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_RENAME, "Rename", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_ALPHABETIZE, "Alphabetize selected", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_IMPORT, "Import...", "", "Tolm-Manage", 1 },
    { CMD_MANAGER_EXPORT, "Export...", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_SELECT_ALL, "Select All", "", "Tolm-Manage", 1 },
    separator(),
    { CMD_MANAGER_REVERT_SELECTED, "Revert Selected to Saved", "", "Tolm-Manage", 0 },
    tableEnd(),
};

// One list of keys for the three item menus of the memory manager. Some ids are missing from some
// of those menus: CMD_MANAGER_LOAD, for one, has a row in the first menu but not in the Audition
// or NAM version. The list ends with an id of 0. It is separate from the two key tables further
// down, so findCommandDefaultKeyPress does not find these ids.
const CommandShortcutEntry* managerItemShortcutTable()
{
    // A local static is filled on the first call. JUCE defines key constants such as F2Key and
    // deleteKey inside the library with values that differ by platform, so an array at file level
    // would be filled during program start, and code running in another file's start-up could read
    // it while it is still zero. The codes here are already JUCE's and must not pass through
    // toJuceKeyCode; the vk codes used further down do not belong in this list.
    static const CommandShortcutEntry table[] = {
        { CMD_MANAGER_CUT, 'X', juce::ModifierKeys::ctrlModifier },
        { CMD_MANAGER_COPY, 'C', juce::ModifierKeys::ctrlModifier },
        { CMD_MANAGER_PASTE, 'V', juce::ModifierKeys::ctrlModifier },
        { CMD_MANAGER_RENAME, juce::KeyPress::F2Key, 0 },
        { CMD_MANAGER_IMPORT, 'I', juce::ModifierKeys::ctrlModifier },
        { CMD_MANAGER_EXPORT, 'E', juce::ModifierKeys::ctrlModifier },
        { CMD_MANAGER_SELECT_ALL, 'A', juce::ModifierKeys::ctrlModifier },
        { CMD_MANAGER_LOAD, juce::KeyPress::returnKey, 0 },
        { CMD_MANAGER_REVERT_SELECTED, 'Z', juce::ModifierKeys::ctrlModifier },
        { CMD_MANAGER_CLEAR, juce::KeyPress::deleteKey, 0 },
        { 0, 0, 0 },
    };
    // The array lives until the program ends, so callers may keep the pointer, and each call
    // returns the same one. They must not free it.
    return table;
}

// The browser list's item menu.
const CommandTableEntry browserItemCommandTable[] = {
    { CMD_BROWSER_MARK_FAVORITES, "Mark Selected as Favorite(s)", "", "Browser", 1 },
    { CMD_BROWSER_UNMARK_FAVORITES, "Unmark Selected as Favorite(s)", "", "Browser", 1 },
    { CMD_BROWSER_TOGGLE_FAVORITES, "Toggle Mark/Unmark Favorites", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_AUDITION, "Audition", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_CLEAR_SELECTED_ENTRIES, "Clear Selected Entries", "", "Browser", 1 },
    separator(),
    { CMD_BROWSER_SHOW_IN_FOLDER, "Show in Folder", "", "Browser", 1 },
    tableEnd(),
};

// The control strip's save menu.
const CommandTableEntry controlStripSaveCommandTable[] = {
    { CMD_SAVE_A_COPY, "Save to New Preset Number...", "", "Preset", 0 },
    { CMD_SAVE_ALL_BLOCKS_TO_LIBRARY, "Save All Blocks to Library", "", "Preset", 1 },
    tableEnd(),
};

// The channel menu of the effect editor for a block of four channels.
const CommandTableEntry fourChannelCommandTable[] = {
    { CMD_CHANNEL_A, "", "", "Channel", 1 },
    { CMD_CHANNEL_B, "", "", "Channel", 1 },
    { CMD_CHANNEL_C, "", "", "Channel", 1 },
    { CMD_CHANNEL_D, "", "", "Channel", 1 },
    separator(),
    { CMD_COPY_CHANNEL_TO_CLIPBOARD, "Copy Current Channel to Clipboard", "", "Channel", 1 },
    { CMD_PASTE_CHANNEL_CLIPBOARD, "Paste Clipboard to Current Channel", "", "Channel", 1 },
    separator(),
    subMenu ("Copy Channel A to", "Channel"),
    { CMD_COPY_CHANNEL_A_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_A_TO_C, "Channel C", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_A_TO_D, "Channel D", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel B to", "Channel"),
    { CMD_COPY_CHANNEL_B_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_B_TO_C, "Channel C", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_B_TO_D, "Channel D", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel C to", "Channel"),
    { CMD_COPY_CHANNEL_C_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_C_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_C_TO_D, "Channel D", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel D to", "Channel"),
    { CMD_COPY_CHANNEL_D_TO_A, "Channel A", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_D_TO_B, "Channel B", "", "Channel", 1 },
    { CMD_COPY_CHANNEL_D_TO_C, "Channel C", "", "Channel", 1 },
    subMenuEnd(),
    separator(),
    { CMD_COPY_CHANNEL_TO_ALL, "Copy Current Channel to All Channels", "", "Channel", 1 },
    separator(),
    subMenu ("All Scenes", "Block"),
    { CMD_BYPASS_ALL_SCENES, "Bypass", "", "Block", 1 },
    { CMD_ENGAGE_ALL_SCENES, "Engage", "", "Block", 1 },
    separator(),
    { CMD_SET_ALL_SCENES_TO_A, "Set to A", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_B, "Set to B", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_C, "Set to C", "", "Block", 1 },
    { CMD_SET_ALL_SCENES_TO_D, "Set to D", "", "Block", 1 },
    subMenuEnd(),
    { CMD_RESET_CURRENT_CHANNEL, "Reset Current Channel", "", "Block", 1 },
    tableEnd(),
};

// The static part of the application's library menu.
const CommandTableEntry applicationLibraryCommandTable[] = {
    { CMD_LIBRARY_SAVE, "Save...", "", "Block", 1 },
    { CMD_LIBRARY_SAVE_AS, "Save As...", "", "Block", 1 },
    separator(),
    { CMD_LIBRARY_RENAME, "Rename", "", "Block", 1 },
    { CMD_LIBRARY_DELETE, "Delete", "", "Block", 1 },
    separator(),
    { CMD_LIBRARY_REFRESH, "Refresh Library", "", "Block", 1 },
    separator(),
    tableEnd(),
};

// The song editor's section menu.
const CommandTableEntry songSectionCommandTable[] = {
    subMenu ("Copy", "Section"),
    { CMD_COPY_TO_SECTION_1, "Copy to Section 1", "", "Section", 1 },
    { CMD_COPY_TO_SECTION_2, "Copy to Section 2", "", "Section", 1 },
    { CMD_COPY_TO_SECTION_3, "Copy to Section 3", "", "Section", 1 },
    { CMD_COPY_TO_SECTION_4, "Copy to Section 4", "", "Section", 1 },
    { CMD_COPY_TO_SECTION_5, "Copy to Section 5", "", "Section", 1 },
    { CMD_COPY_TO_SECTION_6, "Copy to Section 6", "", "Section", 1 },
    separator(),
    { CMD_COPY_PRESET_TO_ALL_SECTIONS, "Copy Preset to all Sections", "", "Section", 1 },
    subMenuEnd(),
    subMenu ("Swap", "Section"),
    { CMD_SWAP_WITH_SECTION_1, "Swap with Section 1", "", "Section", 1 },
    { CMD_SWAP_WITH_SECTION_2, "Swap with Section 2", "", "Section", 1 },
    { CMD_SWAP_WITH_SECTION_3, "Swap with Section 3", "", "Section", 1 },
    { CMD_SWAP_WITH_SECTION_4, "Swap with Section 4", "", "Section", 1 },
    { CMD_SWAP_WITH_SECTION_5, "Swap with Section 5", "", "Section", 1 },
    { CMD_SWAP_WITH_SECTION_6, "Swap with Section 6", "", "Section", 1 },
    subMenuEnd(),
    { CMD_CLEAR_SECTION, "Clear Section", "", "Section", 1 },
    tableEnd(),
};

// The song menu.
const CommandTableEntry songCommandTable[] = {
    { CMD_CLEAR_SONG, "Clear Song", "", "Song", 1 },
    separator(),
    { CMD_COPY_SONG, "Copy Song", "", "Song", 1 },
    { CMD_PASTE_SONG, "Paste Song", "", "Song", 1 },
    tableEnd(),
};

// The menu of all songs.
const CommandTableEntry allSongsCommandTable[] = {
    { CMD_EXPORT_ALL_SONGS, "Export All Songs...", "", "Song", 1 },
    { CMD_IMPORT_ALL_SONGS, "Import All Songs...", "", "Song", 1 },
    separator(),
    { CMD_CLEAR_ALL_SONGS, "Clear All Songs", "", "Song", 1 },
    tableEnd(),
};

// The set-list menu.
const CommandTableEntry setlistCommandTable[] = {
    { CMD_CLEAR_SETLIST, "Clear Current Setlist", "", "Setlist", 1 },
    separator(),
    { CMD_COPY_SETLIST, "Copy", "", "Setlist", 1 },
    { CMD_PASTE_SETLIST, "Paste", "", "Setlist", 1 },
    separator(),
    { CMD_EXPORT_SETLIST, "Export...", "", "Setlist", 1 },
    { CMD_EXPORT_ALL_SETLISTS, "Export All...", "", "Setlist", 1 },
    { CMD_IMPORT_SETLIST, "Import...", "", "Setlist", 1 },
    tableEnd(),
};

// The menu tables that make up the command target's set. Tables from the "further tables" section
// are not in it, so an id that occurs only there, such as CMD_MANAGER_CUT, cannot be found through
// this array. The order matters to code that stops at the first match: CMD_SCENE_MANAGER is "Scene
// Manager" in the Tools table, which comes before the scene menu, where the same id reads
// "Manage". If the declared size exceeds the number of pointers listed, the remaining ones are
// null; lookupCommandTexts and collectTableIds answer false for those.
const CommandTableEntry* const commandTargetTables[numCommandTargetTables] = {
    presetCommandTable,        blockCommandTable,         toolsCommandTable,         settingsCommandTable,
    helpCommandTable,          sceneCommandTable,         channelCommandTable,       blocksLibraryCommandTable,
    snapshotsCommandTable,     presetBrowserCommandTable, cabBrowserCommandTable,    performCommandTable,
};

//==============================================================================
const CommandTexts rowlessCommandTexts[] = {
    { CMD_RENAME_PRESET, "Rename Preset", "Click to rename preset", "" },
    { CMD_SHOW_PRESET_LIST, "Show Preset List", "", "" },
    { CMD_CHANGE_PRESET, "Click to change Preset", "Click to change Preset", "Preset Navigation" },
    { CMD_NEXT_PRESET, "Next Preset", "Next Preset", "Preset Navigation" },
    { CMD_PREVIOUS_PRESET, "Previous Preset", "Previous Preset", "Preset Navigation" },
    { CMD_INSERT_SHUNT, "Insert Shunt", "", "" },
    { CMD_NEXT_PAGE, "Next Page", "Next Page", "Page Navigation" },
    { CMD_PREVIOUS_PAGE, "Previous Page", "Previous Page", "Page Navigation" },
    { CMD_MIDI_OPEN_INPUT, "Midi Open", "", "" },
    { CMD_MIDI_OPEN_OUTPUT, "Midi Open", "", "" },
    { CMD_TOOLTIP_STATUS, "Tooltip Status", "", "" },
    { CMD_FOCUS_GRID, "Move focus to Grid", "", "" },
    { CMD_INSERT_BLOCK, "Insert", "", "" },
    { CMD_MOVE_ROW_OR_COLUMN, "Move", "", "" },
    { CMD_INSERT_LIBRARY_ITEM, "Insert", "", "" },
    { CMD_LOAD_SNAPSHOT, "Load Snapshot", "", "" },
    { CMD_SELECT_EFFECT, "Select Effect", "", "" },
    { CMD_RENAME_SCENE, "Rename Scene", "Click to rename scene", "" },
    { CMD_CHANGE_SCENE, "Click to change Scene", "Click to change Scene", "Scene Navigation" },
    { CMD_MANAGE_PLENIX_CABS, "Manage Plenix Cabs", "", "" },
    { CMD_MANAGE_NAM_MODELS, "Manage NAM Models", "", "" },
    { CMD_SOFT_RESET_AMP_CHANNEL, "Soft Reset Amp Channel", "Soft Reset Amp Channel", "Channel" },
    { CMD_BROWSER_AUDITION_HELP, "Audition Help", "", "" },
    { 0, nullptr, nullptr, nullptr },
};

//==============================================================================
namespace
{
// These bits have the same values as JUCE's shiftModifier, ctrlModifier and altModifier, and they
// have to stay equal, because findDefaultKeyPress passes the combined number to juce::ModifierKeys
// without translating it. For example, ctrl | shift | alt is 2 + 1 + 4 = 7.
constexpr int shift = 1, ctrl = 2, alt = 4;
// Added to a key that has no character of its own, to keep it apart from the characters. Without
// it, Page Up (0x21) would be the same number as '!', Delete (0x2E) the same as '.', and F1 (0x70)
// the same as 'p'. Characters in the tables must therefore stay below this value, which
// toJuceKeyCode uses as the dividing line.
constexpr int vkMark = 0x10000;
// The low parts are the Windows virtual-key numbers, used on every platform as the tables' private
// numbering. JUCE's own constants are not usable in constant expressions, whereas these can serve
// as case labels and as table values that need no start-up code.
constexpr int vkPageUp = vkMark + 0x21, vkPageDown = vkMark + 0x22, vkDelete = vkMark + 0x2E;
// Function keys are consecutive, so Fn is vkF1 + n - 1: F8 is 0x70 + 7 = 0x77 and F12 is 0x70 + 11
// = 0x7B. Only the keys that the tables use, plus the two ends of the range, have names here.
// toJuceKeyCode depends on the numbering having no gaps, and it also accepts the unnamed ones
// between, such as F5.
constexpr int vkF1 = vkMark + 0x70, vkF2 = vkMark + 0x71, vkF8 = vkMark + 0x77, vkF10 = vkMark + 0x79,
              vkF12 = vkMark + 0x7B;
} // namespace

// Each row gives an id, a key and its modifier bits; letters are written in upper case and Shift
// is a separate bit. Ids occur once, because findDefaultKeyPress returns the first row for an id
// and would never reach a second one. Keys, on the other hand, may repeat: Ctrl+B serves both
// CMD_LIBRARY_SAVE and CMD_BROWSER_SHOW_HIDE, and Space both CMD_BYPASS_ENGAGE and
// CMD_BROWSER_TOGGLE_FAVORITES. The lookup runs from id to key, so it does not decide between
// them. The row with id 0 ends the table.
const CommandKeyEntry primaryCommandKeys[] = {
    { CMD_SAVE_SNAPSHOT, 'S', ctrl | shift | alt },
    { CMD_IMPORT_PRESET, 'I', ctrl | shift | alt },
    { CMD_EXPORT_PRESET, 'X', ctrl | shift | alt },
    { CMD_NEW_FROM_TEMPLATE, 'N', ctrl },
    { CMD_SAVE_AS_TEMPLATE, 'T', ctrl | shift },
    { CMD_CLEAR_PRESET, vkDelete, ctrl | shift },
    { CMD_REVERT_PRESET, vkF12, ctrl | shift },
    { CMD_RENAME_PRESET, vkF2, 0 },
    { CMD_SAVE_PRESET, 'S', ctrl },
    { CMD_SAVE_A_COPY, 'S', ctrl | shift },
    { CMD_SELECT_SCENE_1, '1', ctrl },
    { CMD_SELECT_SCENE_2, '2', ctrl },
    { CMD_SELECT_SCENE_3, '3', ctrl },
    { CMD_SELECT_SCENE_4, '4', ctrl },
    { CMD_SELECT_SCENE_5, '5', ctrl },
    { CMD_SELECT_SCENE_6, '6', ctrl },
    { CMD_SELECT_SCENE_7, '7', ctrl },
    { CMD_SELECT_SCENE_8, '8', ctrl },
    { CMD_SHOW_PRESET_LIST, 'P', 0 },
    { CMD_CHANGE_PRESET, 'G', ctrl },
    { CMD_NEXT_PRESET, vkPageUp, ctrl },
    { CMD_PREVIOUS_PRESET, vkPageDown, ctrl },
    { CMD_NEXT_PAGE, vkPageDown, 0 },
    { CMD_PREVIOUS_PAGE, vkPageUp, 0 },
    { CMD_CUT_BLOCK, 'X', ctrl },
    { CMD_COPY_BLOCK, 'C', ctrl },
    { CMD_PASTE_BLOCK, 'V', ctrl },
    { CMD_DELETE_BLOCK, vkDelete, 0 },
    { CMD_RESET_CURRENT_CHANNEL, 'I', ctrl },
    { CMD_DISCONNECT_ALL, 'D', ctrl },
    { CMD_BYPASS_ENGAGE, ' ', 0 },
    { CMD_ENGAGE_ALL_SCENES, ' ', shift },
    { CMD_BYPASS_ALL_SCENES, ' ', shift | alt },
    { CMD_NEXT_CHANNEL, 'X', 0 },
    { CMD_LIBRARY_SAVE, 'B', ctrl },
    { CMD_TUNER, 'T', ctrl },
    { CMD_MANAGE_PRESETS, 'M', ctrl },
    { CMD_SHOW_AVAILABLE_DEVICES, 'K', ctrl },
    { CMD_PREFERENCES, 'P', ctrl },
    { CMD_NORMAL_SIZE, 'W', shift },
    { CMD_FULL_SCREEN, 'W', ctrl | shift },
    { CMD_PAUSE_COMMUNICATIONS, vkF8, 0 },
    { CMD_FOCUS_GRID, 'G', ctrl | shift },
    { CMD_BROWSER_TOGGLE_FAVORITES, ' ', 0 },
    { CMD_BROWSER_MARK_FAVORITES, 'F', 0 },
    { CMD_BROWSER_UNMARK_FAVORITES, 'U', 0 },
    { CMD_BROWSER_SHOW_HIDE, 'B', ctrl },
    { 0, 0, 0 },
};

// Searched only when the primary table has no row for the id. The two tables share no id at
// present, so the order does not change a result; if an id were added to both, the row here would
// be hidden by the primary one. Keys do not repeat between the tables either. This table also
// needs its closing row with id 0.
const CommandKeyEntry secondaryCommandKeys[] = {
    { CMD_CHANNEL_A, 'A', 0 },
    { CMD_CHANNEL_B, 'B', 0 },
    { CMD_CHANNEL_C, 'C', 0 },
    { CMD_CHANNEL_D, 'D', 0 },
    { CMD_CHANNEL_E, 'E', 0 },
    { CMD_CHANNEL_F, 'F', 0 },
    { CMD_INSERT_SHUNT, 'U', ctrl },
    { CMD_PRESET_LEVELING, 'L', ctrl },
    { CMD_MANAGE_CABS, 'M', ctrl | shift },
    { CMD_QUICK_BUILD, 'Q', 0 },
    { CMD_SCENE_MANAGER, 'S', 0 },
    { CMD_UNDO, 'Z', ctrl },
    { CMD_REDO, 'Y', ctrl },
    { CMD_BLOCK_INFORMATION, vkF1, 0 },
    { CMD_RENAME_SCENE, vkF2, ctrl },
    { CMD_TOLM_BOT, vkF10, 0 },
    { CMD_SOFT_RESET_AMP_CHANNEL, 'R', ctrl },
    { 0, 0, 0 },
};

// Turns a key code of the two key tables into the number JUCE uses on the running platform.
// Characters pass through, three navigation keys are matched by name, function keys are found by
// position, and the rest give 0. A new special key in the tables needs a branch here as well, or
// its command ends up with a key press that JUCE regards as invalid.
int toJuceKeyCode (int code) noexcept
{
    // JUCE uses the character itself as the key code for letters, digits and space, so 'S' stays
    // 83 and ' ' stays 32. A code of 0 also leaves here unchanged.
    if (code < vkMark)
        return code;

    // These keys have scattered numbers in the table numbering, so they are matched one at a time.
    // The results are read from JUCE at run time because their values depend on the platform.
    switch (code)
    {
        case vkPageUp:   return juce::KeyPress::pageUpKey;
        case vkPageDown: return juce::KeyPress::pageDownKey;
        case vkDelete:   return juce::KeyPress::deleteKey;
        // Leaves the switch without an answer, since a function key also arrives here and is
        // handled by the range test that follows.
        default: break;
    }

    // F1 .. F12 run on in the platform's numbering and in JUCE's.
    if (code >= vkF1 && code <= vkF12)
    {
        // Ordered from F1 to F12 with no gaps, because the position in the array is the key's
        // distance from vkF1. Listing JUCE's constants one by one means that the result does not
        // depend on how JUCE numbers them. Being static, the array is filled once, at the first
        // function key looked up.
        static const int functionKeys[] = { juce::KeyPress::F1Key, juce::KeyPress::F2Key,  juce::KeyPress::F3Key,
                                            juce::KeyPress::F4Key, juce::KeyPress::F5Key,  juce::KeyPress::F6Key,
                                            juce::KeyPress::F7Key, juce::KeyPress::F8Key,  juce::KeyPress::F9Key,
                                            juce::KeyPress::F10Key, juce::KeyPress::F11Key, juce::KeyPress::F12Key };
        // The range test above keeps the index between 0 and 11, which matches the twelve entries.
        // For vkF8 it is 0x77 - 0x70 = 7, the eighth entry, F8Key; the mark is part of both
        // numbers and cancels out.
        return functionKeys[code - vkF1];
    }

    // A marked code with no translation, for example vkMark + 0x24. A juce::KeyPress made from key
    // code 0 reports itself as not valid, so the command has in effect no default key. The special
    // keys that the two tables use now are all handled before this point.
    return 0;
}

//==============================================================================
bool lookupCommandTexts (const CommandTableEntry* table, int id, juce::String& shortName, juce::String& description,
                         juce::String& category)
{
    // Finds the texts that one menu table gives a command. The marker ids are refused before the
    // search because they are present in the table as rows: asking for commandTableSeparator in
    // presetCommandTable would otherwise match its third row and report success with empty texts.
    // A null table counts as a miss, so a caller can pass an unfilled table pointer.
    if (table == nullptr || isCommandTableMarker (id))
        return false;

    // The end row is tested before a row is used, so a table that holds nothing but tableEnd() is
    // simply a miss. The table must be closed by that row, since nothing else stops the walk.
    for (auto* row = table; row->commandId != commandTableEnd; ++row)
    {
        // Sub-menu rows lie in the same flat list as top-level ones, so a command is found at
        // whatever depth it sits, and nesting needs no attention here.
        if (row->commandId != id)
            continue;

        // The texts belong to the row and not to the id, so the chosen table decides the name:
        // CMD_SAVE_A_COPY is "Save a Copy..." in the Preset menu and "Save to New Preset
        // Number..." in the control strip's save menu. Reading the bytes as UTF-8 lets a name
        // contain characters beyond ASCII, which JUCE's plain const char* constructor is not meant
        // for. A null text becomes an empty string.
        shortName = juce::String::fromUTF8 (row->text != nullptr ? row->text : "");
        // Many rows have an empty description, and it is passed on as empty; the short name is not
        // put in its place. "Save Preset" gives an empty string here, while "Save Snapshot" gives
        // a full sentence.
        description = juce::String::fromUTF8 (row->description != nullptr ? row->description : "");
        // The category may also differ from table to table for one id: CMD_CHANNEL_A is under
        // "Block" in the Block menu and under "Channel" in the four-channel menu.
        category = juce::String::fromUTF8 (row->category != nullptr ? row->category : "");
        // Success means that a row exists, not that it has a name. CMD_SELECT_SCENE_1 in the scene
        // menu returns true with an empty short name, and the name shown has to come from the
        // command target, as it does through CommandRules::buildShortName.
        return true;
    }

    // The three strings still hold what the caller put in them. A caller that tries several tables
    // with the same strings can therefore go on to the next one without resetting them, but must
    // not read them as a result after a miss.
    return false;
}

// Adds the ids of the commands in one table to the caller's list, in the order of their first
// appearance. The list is not cleared, so calls for several tables build up one list: after
// blockCommandTable, a call for channelCommandTable adds the copy commands but not
// CMD_BYPASS_ALL_SCENES, which is there already.
bool collectTableIds (const CommandTableEntry* table, juce::Array<juce::CommandID>* ids)
{
    // Both pointers are checked before the walk, so on failure the list is left exactly as it was.
    if (table == nullptr || ids == nullptr)
        return false;

    // Separator and sub-menu rows are skipped because they are layout, not commands, and the same
    // marker id occurs many times in a table. From the start of blockCommandTable the list
    // receives CMD_UNDO and CMD_REDO, then CMD_CUT_BLOCK, with the separator between them left
    // out. The check for duplicates scans the whole list for each id, which is acceptable at the
    // size of these tables.
    for (auto* row = table; row->commandId != commandTableEnd; ++row)
        if (! isCommandTableMarker (row->commandId))
            ids->addIfNotAlreadyThere (row->commandId);

    // True says that the table was read, even if it added nothing because it was empty or its ids
    // were all in the list before.
    return true;
}

// Searches one key table for a command and builds the JUCE key press from its row. The table has
// to end with a row of id 0, unlike the menu tables, which end with commandTableEnd; the two kinds
// have different row types and cannot be mixed up in a call.
bool findDefaultKeyPress (const CommandKeyEntry* table, int id, juce::KeyPress& keyPress)
{
    // A missing table is treated as one without the command, so the caller's key press stays as it
    // was.
    if (table == nullptr)
        return false;

    // Because the walk stops at id 0 before comparing, a lookup for id 0 is always a miss and
    // cannot return the closing row as if it were a key.
    for (auto* row = table; row->commandId != 0; ++row)
    {
        // Only the id is compared. A second row for the same command, meant as an alternative key,
        // would not be reached because the first match returns.
        if (row->commandId != id)
            continue;

        // The modifier bits go in raw, which works because they equal JUCE's flags. The last
        // argument, the text character, is 0 for "not specified", so JUCE compares this key press
        // by key code and modifiers alone. For CMD_NEXT_PRESET the row holds 0x10021 and 2, which
        // gives pageUpKey with Ctrl.
        keyPress = juce::KeyPress (toJuceKeyCode (row->keyCode), juce::ModifierKeys (row->modifiers), 0);
        // This reports that a row was found. It is also returned when the row's code has no
        // translation, in which case the key press has key code 0 and isValid() is false.
        return true;
    }

    // Commands without a default key end here, and keyPress keeps its earlier value, so callers
    // should rely on the return value and not on the contents of keyPress.
    return false;
}

// The lookup over both key tables, for callers that need not know which one holds a command. A
// false result means that neither has a row for the id; CMD_ABOUT is an example.
bool findCommandDefaultKeyPress (int id, juce::KeyPress& keyPress)
{
    // The second search runs only if the first one fails, so a primary row wins and is never
    // overwritten. A failed first search leaves keyPress alone, which is why the same variable can
    // go to the second. CMD_UNDO, for example, is absent from the primary table and is then found
    // in the secondary one as 'Z' with Ctrl.
    return findDefaultKeyPress (primaryCommandKeys, id, keyPress) || findDefaultKeyPress (secondaryCommandKeys, id, keyPress);
}
