#include "app/commands/CommandTables.h"

namespace
{
constexpr CommandTableEntry separator() { return { commandTableSeparator, "", "", "", 0 }; }
constexpr CommandTableEntry subMenu (const char* title, const char* category) { return { commandTableSubMenuStart, title, "", category, 1 }; }
constexpr CommandTableEntry subMenuEnd() { return { commandTableSubMenuEnd, "", "", "", 0 }; }
constexpr CommandTableEntry tableEnd() { return { commandTableEnd, "", "", "", 0 }; }
} // namespace

// The Preset menu.
const CommandTableEntry presetCommandTable[] = {
    { 1105, "Revert Preset", "", "Preset", 1 },
    { 1100, "Clear Preset", "", "Preset", 1 },
    separator(),
    { 1118, "Save Preset", "", "Preset", 1 },
    { 1119, "Save a Copy...", "", "Preset", 0 },
    { 1000, "Save Snapshot", "Exports the current preset to the Snapshots folder set in the Workspace Preferences", "Preset", 1 },
    { 1102, "Save All Blocks to Library", "", "Preset", 1 },
    separator(),
    { 1001, "Import Preset...", "Import Preset", "Preset", 1 },
    { 1002, "Export Preset...", "Export Preset", "Preset", 1 },
    { 1005, "Export Preset Bundle...", "", "Preset", 1 },
    separator(),
    { 1003, "New from Template...", "", "Preset", 1 },
    { 1004, "Save as Template...", "", "Preset", 1 },
    tableEnd(),
};

// The Block menu.
const CommandTableEntry blockCommandTable[] = {
    { 2542, "Undo", "", "Block", 1 },
    { 2543, "Redo", "", "Block", 1 },
    separator(),
    { 1200, "Cut", "", "Block", 1 },
    { 1201, "Copy", "", "Block", 1 },
    { 1202, "Paste", "", "Block", 1 },
    separator(),
    { 1203, "Delete", "", "Block", 1 },
    { 1208, "Reset Current Channel", "", "Block", 1 },
    { 1205, "Disconnect All", "", "Block", 1 },
    subMenu ("Move", "Block"),
    { 1210, "Move Entire Row Up", "", "Block", 1 },
    { 1211, "Move Entire Row Down", "", "Block", 1 },
    separator(),
    { 1212, "Move Entire Column Left", "", "Block", 1 },
    { 1213, "Move Entire Column Right", "", "Block", 1 },
    subMenuEnd(),
    separator(),
    { 1206, "Bypass/Engage", "", "Block", 1 },
    subMenu ("Channel", "Block"),
    { 2408, "Channel A", "", "Block", 1 },
    { 2409, "Channel B", "", "Block", 1 },
    { 2410, "Channel C", "", "Block", 1 },
    { 2411, "Channel D", "", "Block", 1 },
    { 2412, "Channel E", "", "Block", 1 },
    { 2413, "Channel F", "", "Block", 1 },
    separator(),
    { 1207, "Next Channel", "", "Block", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("All Scenes", "Block"),
    { 1214, "Bypass", "", "Block", 1 },
    { 1215, "Engage", "", "Block", 1 },
    separator(),
    { 2490, "Set to A", "", "Block", 1 },
    { 2491, "Set to B", "", "Block", 1 },
    { 2492, "Set to C", "", "Block", 1 },
    { 2493, "Set to D", "", "Block", 1 },
    { 2494, "Set to E", "", "Block", 1 },
    { 2495, "Set to F", "", "Block", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The Tools menu.
const CommandTableEntry toolsCommandTable[] = {
    { 1300, "Vantrel-Bot...", "", "Tools", 1 },
    separator(),
    subMenu ("Manage", "Tools"),
    { 1302, "Manage Presets", "", "Tools", 1 },
    { 1303, "Manage Cabs", "", "Tools", 1 },
    subMenuEnd(),
    separator(),
    { 1310, "Tolm-Change", "", "Tools", 1 },
    separator(),
    subMenu ("Utilities", "Tools"),
    { 2515, "Preset Leveling", "Show Leveling Panel", "Tools", 1 },
    { 2558, "Update All Presets", "Loads and saves every preset on the device, then returns to the current preset", "Tools", 1 },
    subMenu ("Export Names As Text", "Tools"),
    { 1304, "Preset List...", "", "Tools", 1 },
    { 1314, "Preset and Scenes List...", "", "Tools", 1 },
    { 1306, "Factory Cabs List...", "", "Tools", 1 },
    { 1305, "User Cabs List...", "", "Tools", 1 },
    subMenuEnd(),
    { 1316, "Sysex File Info", "", "Tools", 1 },
    subMenuEnd(),
    subMenu ("KP Controllers", "Tools"),
    { 2406, "KP Edit", "", "Tools", 1 },
    { 2513, "KP Per-Preset", "", "Tools", 1 },
    { 2547, "KP Sets/Songs", "", "Tools", 1 },
    subMenuEnd(),
    subMenu ("Panels", "Tools"),
    { 2403, "Setup", "", "Tools", 1 },
    { 2404, "Controllers", "", "Tools", 1 },
    { 2405, "Quick Build", "Use Quick Build to drag and drop available blocks to create presets.", "Tools", 1 },
    { 2407, "Scene Manager", "", "Tools", 1 },
    { 2512, "Block Information", "Shows the channel and instance number for each block in the preset.", "Tools", 1 },
    { 2514, "Performance Controls", "", "Tools", 1 },
    { 2552, "I/O Meters", "Show the analog and USB input and output level meters", "Tools", 1 },
    { 1301, "Tuner", "Show Tuner", "Tools", 1 },
    subMenuEnd(),
    separator(),
    { 1312, "Show Available Devices...", "", "Tools", 1 },
    tableEnd(),
};

// The Settings menu.
const CommandTableEntry settingsCommandTable[] = {
    { 1400, "Preferences...", "", "Settings", 1 },
    { 1404, "Pause Communications", "", "Settings", 1 },
    separator(),
    { 1405, "Refresh After New Firmware", "", "Settings", 1 },
    separator(),
    subMenu ("View", "Settings"),
    { 1401, "Full Screen", "", "Settings", 1 },
    { 1402, "Normal Size", "", "Settings", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The Help menu.
const CommandTableEntry helpCommandTable[] = {
    { 2300, "Check for Editor Updates...", "", "Help", 1 },
    separator(),
    { 2303, "Check for Firmware Updates...", "", "Help", 1 },
    separator(),
    { 2302, "View Release Notes...", "", "Help", 1 },
    { 2301, "About...", "About", "Help", 1 },
    separator(),
    subMenu ("View Log", "Help"),
    { 2548, "Block Library Log...", "", "Help", 1 },
    { 2549, "Preset Translation Log...", "", "Help", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The scene menu: the scene items take their names from the command target.
const CommandTableEntry sceneCommandTable[] = {
    { 1109, "", "", "Scene", 1 },
    { 1110, "", "", "Scene", 1 },
    { 1111, "", "", "Scene", 1 },
    { 1112, "", "", "Scene", 1 },
    { 1113, "", "", "Scene", 1 },
    { 1114, "", "", "Scene", 1 },
    { 1115, "", "", "Scene", 1 },
    { 1116, "", "", "Scene", 1 },
    separator(),
    { 1611, "Bypass All Blocks", "", "Scene", 1 },
    separator(),
    subMenu ("Copy", "Scene"),
    { 2480, "Copy current scene to Scene 1", "", "Scene", 1 },
    { 2481, "Copy current scene to Scene 2", "", "Scene", 1 },
    { 2482, "Copy current scene to Scene 3", "", "Scene", 1 },
    { 2483, "Copy current scene to Scene 4", "", "Scene", 1 },
    { 2484, "Copy current scene to Scene 5", "", "Scene", 1 },
    { 2485, "Copy current scene to Scene 6", "", "Scene", 1 },
    { 2486, "Copy current scene to Scene 7", "", "Scene", 1 },
    { 2487, "Copy current scene to Scene 8", "", "Scene", 1 },
    separator(),
    { 2488, "Copy current scene to ALL", "", "Scene", 1 },
    { 2489, "Copy current scene to END", "", "Scene", 1 },
    subMenuEnd(),
    subMenu ("Swap", "Scene"),
    { 1603, "Swap current scene with Scene 1", "", "Scene", 1 },
    { 1604, "Swap current scene with Scene 2", "", "Scene", 1 },
    { 1605, "Swap current scene with Scene 3", "", "Scene", 1 },
    { 1606, "Swap current scene with Scene 4", "", "Scene", 1 },
    { 1607, "Swap current scene with Scene 5", "", "Scene", 1 },
    { 1608, "Swap current scene with Scene 6", "", "Scene", 1 },
    { 1609, "Swap current scene with Scene 7", "", "Scene", 1 },
    { 1610, "Swap current scene with Scene 8", "", "Scene", 1 },
    subMenuEnd(),
    separator(),
    { 2407, "Manage", "", "Scene", 1 },
    tableEnd(),
};

// The channel menu of the effect editor.
const CommandTableEntry channelCommandTable[] = {
    { 2509, "Copy Current Channel to Clipboard", "", "Channel", 1 },
    { 2510, "Paste Clipboard to Current Channel", "", "Channel", 1 },
    separator(),
    subMenu ("Copy Channel A to", "Channel"),
    { 2414, "Channel B", "", "Channel", 1 },
    { 2415, "Channel C", "", "Channel", 1 },
    { 2416, "Channel D", "", "Channel", 1 },
    { 2417, "Channel E", "", "Channel", 1 },
    { 2418, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel B to", "Channel"),
    { 2420, "Channel A", "", "Channel", 1 },
    { 2421, "Channel C", "", "Channel", 1 },
    { 2422, "Channel D", "", "Channel", 1 },
    { 2423, "Channel E", "", "Channel", 1 },
    { 2424, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel C to", "Channel"),
    { 2426, "Channel A", "", "Channel", 1 },
    { 2427, "Channel B", "", "Channel", 1 },
    { 2428, "Channel D", "", "Channel", 1 },
    { 2429, "Channel E", "", "Channel", 1 },
    { 2430, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel D to", "Channel"),
    { 2432, "Channel A", "", "Channel", 1 },
    { 2433, "Channel B", "", "Channel", 1 },
    { 2434, "Channel C", "", "Channel", 1 },
    { 2435, "Channel E", "", "Channel", 1 },
    { 2436, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel E to", "Channel"),
    { 2438, "Channel A", "", "Channel", 1 },
    { 2439, "Channel B", "", "Channel", 1 },
    { 2440, "Channel C", "", "Channel", 1 },
    { 2441, "Channel D", "", "Channel", 1 },
    { 2442, "Channel F", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel F to", "Channel"),
    { 2444, "Channel A", "", "Channel", 1 },
    { 2445, "Channel B", "", "Channel", 1 },
    { 2446, "Channel C", "", "Channel", 1 },
    { 2447, "Channel D", "", "Channel", 1 },
    { 2448, "Channel E", "", "Channel", 1 },
    subMenuEnd(),
    separator(),
    { 2511, "Copy Current Channel to All Channels", "", "Channel", 1 },
    separator(),
    subMenu ("All Scenes", "Block"),
    { 1214, "Bypass", "", "Block", 1 },
    { 1215, "Engage", "", "Block", 1 },
    separator(),
    { 2490, "Set to A", "", "Block", 1 },
    { 2491, "Set to B", "", "Block", 1 },
    { 2492, "Set to C", "", "Block", 1 },
    { 2493, "Set to D", "", "Block", 1 },
    { 2494, "Set to E", "", "Block", 1 },
    { 2495, "Set to F", "", "Block", 1 },
    subMenuEnd(),
    { 1208, "Reset Current Channel", "", "Block", 1 },
    tableEnd(),
};

// The effect editor's block-library menu.
const CommandTableEntry blocksLibraryCommandTable[] = {
    { 1700, "Save", "", "Blocks Library", 1 },
    { 1701, "Save As...", "", "Blocks Library", 1 },
    { 1702, "Rename", "", "Blocks Library", 1 },
    { 1703, "Delete", "", "Blocks Library", 1 },
    separator(),
    { 1705, "Refresh Library", "", "Blocks Library", 1 },
    separator(),
    { 1704, "Show Folder", "", "Blocks Library", 1 },
    tableEnd(),
};

// The control strip's snapshot menu.
const CommandTableEntry snapshotsCommandTable[] = {
    { 1900, "Show Folder", "", "Snapshots", 1 },
    separator(),
    { 1901, "Clear Snapshot List", "", "Snapshots", 1 },
    tableEnd(),
};

// The preset browser's menu.
const CommandTableEntry presetBrowserCommandTable[] = {
    { 2200, "Show / Hide", "", "Browser", 1 },
    separator(),
    { 2201, "Open Folder...", "", "Browser", 1 },
    subMenu ("Bank", "Browser"),
    { 2202, "Open...", "", "Browser", 1 },
    { 2203, "Save As...", "", "Browser", 1 },
    subMenuEnd(),
    { 2224, "Show in Folder", "", "Browser", 1 },
    separator(),
    { 2211, "Show Only Favorites", "", "Browser", 1 },
    subMenu ("Favorites", "Browser"),
    { 2207, "Mark Selected as Favorite(s)", "", "Browser", 1 },
    { 2208, "Unmark Selected as Favorite(s)", "", "Browser", 1 },
    { 2209, "Toggle Mark/Unmark Favorites", "", "Browser", 1 },
    { 2210, "Clear Favorites", "", "Browser", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("Select", "Browser"),
    { 2204, "All", "", "Browser", 1 },
    { 2205, "None", "", "Browser", 1 },
    { 2206, "Inverse", "", "Browser", 1 },
    subMenuEnd(),
    { 2216, "Clear All Entries", "", "Browser", 1 },
    { 2215, "Clear Selected Entries", "", "Browser", 1 },
    separator(),
    { 2221, "Sort Alphabetically", "", "Browser", 1 },
    { 2222, "Sort in Order Added", "", "Browser", 1 },
    { 2230, "Sort by Date", "", "Browser", 1 },
    { 2231, "Sort by File Name", "", "Browser", 1 },
    separator(),
    { 2212, "Auto-Audition", "", "Browser", 1 },
    tableEnd(),
};

// The cabinet browser's menu.
const CommandTableEntry cabBrowserCommandTable[] = {
    { 2200, "Show / Hide", "", "Browser", 1 },
    separator(),
    { 2201, "Open Folder...", "", "Browser", 1 },
    subMenu ("Cab Bank", "Browser"),
    { 2202, "Open...", "", "Browser", 1 },
    { 2203, "Save As...", "", "Browser", 1 },
    subMenuEnd(),
    { 2224, "Show in Folder", "", "Browser", 1 },
    separator(),
    { 2211, "Show Only Favorites", "", "Browser", 1 },
    subMenu ("Favorites", "Browser"),
    { 2207, "Mark Selected as Favorite(s)", "", "Browser", 1 },
    { 2208, "Unmark Selected as Favorite(s)", "", "Browser", 1 },
    { 2209, "Toggle Mark/Unmark Favorites", "", "Browser", 1 },
    { 2210, "Clear Favorites", "", "Browser", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("Select", "Browser"),
    { 2204, "All", "", "Browser", 1 },
    { 2205, "None", "", "Browser", 1 },
    { 2206, "Inverse", "", "Browser", 1 },
    subMenuEnd(),
    { 2216, "Clear All Entries", "", "Browser", 1 },
    { 2215, "Clear Selected Entries", "", "Browser", 1 },
    separator(),
    { 2221, "Sort Alphabetically", "", "Browser", 1 },
    { 2222, "Sort in Order Added", "", "Browser", 1 },
    { 2230, "Sort by Date", "", "Browser", 1 },
    { 2231, "Sort by File Name", "", "Browser", 1 },
    separator(),
    { 2212, "Auto-Audition", "", "Browser", 1 },
    subMenu ("Audition to", "Browser"),
    { 2217, "Scratchpad 1", "", "Browser", 1 },
    { 2218, "Scratchpad 2", "", "Browser", 1 },
    { 2219, "Scratchpad 3", "", "Browser", 1 },
    { 2220, "Scratchpad 4", "", "Browser", 1 },
    { 2497, "Scratchpad 5", "", "Browser", 1 },
    { 2498, "Scratchpad 6", "", "Browser", 1 },
    { 2499, "Scratchpad 7", "", "Browser", 1 },
    { 2500, "Scratchpad 8", "", "Browser", 1 },
    { 2501, "Scratchpad 9", "", "Browser", 1 },
    { 2502, "Scratchpad 10", "", "Browser", 1 },
    { 2503, "Scratchpad 11", "", "Browser", 1 },
    { 2504, "Scratchpad 12", "", "Browser", 1 },
    { 2505, "Scratchpad 13", "", "Browser", 1 },
    { 2506, "Scratchpad 14", "", "Browser", 1 },
    { 2507, "Scratchpad 15", "", "Browser", 1 },
    { 2508, "Scratchpad 16", "", "Browser", 1 },
    subMenuEnd(),
    separator(),
    subMenu ("IR Processing Mode", "Browser"),
    { 2225, "None", "", "Browser", 1 },
    { 2226, "Auto Trim", "", "Browser", 1 },
    { 2227, "Min Phase", "", "Browser", 1 },
    subMenuEnd(),
    subMenu ("IR Output Format", "Browser"),
    { 2228, "Normal", "", "Browser", 1 },
    { 2229, "Densiq", "", "Browser", 1 },
    subMenuEnd(),
    subMenu ("WAV Import Format", "Browser"),
    { 2232, "Left Only", "", "Browser", 1 },
    { 2233, "Right Only", "", "Browser", 1 },
    { 2234, "Both Left and Right", "", "Browser", 1 },
    subMenuEnd(),
    tableEnd(),
};

// The performance-control menus of the editor pages and the sequencer.
const CommandTableEntry performCommandTable[] = {
    subMenu ("Add Performance Controls: Per-Preset", "Perform"),
    { 2516, "Top A", "", "Perform", 1 },
    { 2517, "Top B", "", "Perform", 1 },
    { 2518, "Top C", "", "Perform", 1 },
    { 2519, "Top D", "", "Perform", 1 },
    { 2520, "Top E", "", "Perform", 1 },
    separator(),
    { 2521, "Bottom A", "", "Perform", 1 },
    { 2522, "Bottom B", "", "Perform", 1 },
    { 2523, "Bottom C", "", "Perform", 1 },
    { 2524, "Bottom D", "", "Perform", 1 },
    { 2525, "Bottom E", "", "Perform", 1 },
    subMenuEnd(),
    subMenu ("Add Performance Controls: Global", "Perform"),
    { 2526, "Top A", "", "Perform", 1 },
    { 2527, "Top B", "", "Perform", 1 },
    { 2528, "Top C", "", "Perform", 1 },
    { 2529, "Top D", "", "Perform", 1 },
    { 2530, "Top E", "", "Perform", 1 },
    separator(),
    { 2531, "Bottom A", "", "Perform", 1 },
    { 2532, "Bottom B", "", "Perform", 1 },
    { 2533, "Bottom C", "", "Perform", 1 },
    { 2534, "Bottom D", "", "Perform", 1 },
    { 2535, "Bottom E", "", "Perform", 1 },
    subMenuEnd(),
    tableEnd(),
};

//==============================================================================
// The further tables, each read by one popup menu.

// The memory manager's item menu.
const CommandTableEntry managerItemCommandTable[] = {
    { 2105, "Cut", "", "Tolm-Manage", 1 },
    { 2103, "Copy", "", "Tolm-Manage", 1 },
    { 2104, "Paste", "", "Tolm-Manage", 1 },
    separator(),
    { 2102, "Clear", "", "Tolm-Manage", 1 },
    { 2101, "Rename", "", "Tolm-Manage", 1 },
    { 2541, "Alphabetize selected", "", "Tolm-Manage", 1 },
    separator(),
    { 2107, "Import...", "", "Tolm-Manage", 1 },
    { 2108, "Export...", "", "Tolm-Manage", 1 },
    separator(),
    { 2106, "Load", "", "Tolm-Manage", 1 },
    separator(),
    { 2540, "Save All Blocks to Library", "", "Tolm-Manage", 1 },
    separator(),
    { 2100, "Select All", "", "Tolm-Manage", 1 },
    separator(),
    { 2109, "Revert Selected to Saved", "", "Tolm-Manage", 0 },
    separator(),
    { 2539, "Reset Amp Blocks", "", "Tolm-Manage", 0 },
    tableEnd(),
};

// The memory manager's item menu (the version with Audition).
const CommandTableEntry managerItemAuditionCommandTable[] = {
    { 2105, "Cut", "", "Tolm-Manage", 1 },
    { 2103, "Copy", "", "Tolm-Manage", 1 },
    { 2104, "Paste", "", "Tolm-Manage", 1 },
    separator(),
    { 2102, "Clear", "", "Tolm-Manage", 1 },
    { 2101, "Rename", "", "Tolm-Manage", 1 },
    { 2541, "Alphabetize selected", "", "Tolm-Manage", 1 },
    separator(),
    { 2107, "Import...", "", "Tolm-Manage", 1 },
    { 2108, "Export...", "", "Tolm-Manage", 1 },
    { 2538, "Audition to Scratchpad", "", "Tolm-Manage", 1 },
    separator(),
    { 2100, "Select All", "", "Tolm-Manage", 1 },
    separator(),
    { 2109, "Revert Selected to Saved", "", "Tolm-Manage", 0 },
    tableEnd(),
};

// The browser list's item menu.
const CommandTableEntry browserItemCommandTable[] = {
    { 2207, "Mark Selected as Favorite(s)", "", "Browser", 1 },
    { 2208, "Unmark Selected as Favorite(s)", "", "Browser", 1 },
    { 2209, "Toggle Mark/Unmark Favorites", "", "Browser", 1 },
    separator(),
    { 2213, "Audition", "", "Browser", 1 },
    separator(),
    { 2215, "Clear Selected Entries", "", "Browser", 1 },
    separator(),
    { 2224, "Show in Folder", "", "Browser", 1 },
    tableEnd(),
};

// The control strip's save menu.
const CommandTableEntry controlStripSaveCommandTable[] = {
    { 1119, "Save to New Preset Number...", "", "Preset", 0 },
    { 1102, "Save All Blocks to Library", "", "Preset", 1 },
    tableEnd(),
};

// The channel menu of the effect editor for a block of four channels.
const CommandTableEntry fourChannelCommandTable[] = {
    { 2408, "", "", "Channel", 1 },
    { 2409, "", "", "Channel", 1 },
    { 2410, "", "", "Channel", 1 },
    { 2411, "", "", "Channel", 1 },
    separator(),
    { 2509, "Copy Current Channel to Clipboard", "", "Channel", 1 },
    { 2510, "Paste Clipboard to Current Channel", "", "Channel", 1 },
    separator(),
    subMenu ("Copy Channel A to", "Channel"),
    { 2414, "Channel B", "", "Channel", 1 },
    { 2415, "Channel C", "", "Channel", 1 },
    { 2416, "Channel D", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel B to", "Channel"),
    { 2420, "Channel A", "", "Channel", 1 },
    { 2421, "Channel C", "", "Channel", 1 },
    { 2422, "Channel D", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel C to", "Channel"),
    { 2426, "Channel A", "", "Channel", 1 },
    { 2427, "Channel B", "", "Channel", 1 },
    { 2428, "Channel D", "", "Channel", 1 },
    subMenuEnd(),
    subMenu ("Copy Channel D to", "Channel"),
    { 2432, "Channel A", "", "Channel", 1 },
    { 2433, "Channel B", "", "Channel", 1 },
    { 2434, "Channel C", "", "Channel", 1 },
    subMenuEnd(),
    separator(),
    { 2511, "Copy Current Channel to All Channels", "", "Channel", 1 },
    separator(),
    subMenu ("All Scenes", "Block"),
    { 1214, "Bypass", "", "Block", 1 },
    { 1215, "Engage", "", "Block", 1 },
    separator(),
    { 2490, "Set to A", "", "Block", 1 },
    { 2491, "Set to B", "", "Block", 1 },
    { 2492, "Set to C", "", "Block", 1 },
    { 2493, "Set to D", "", "Block", 1 },
    subMenuEnd(),
    { 1208, "Reset Current Channel", "", "Block", 1 },
    tableEnd(),
};

// The static part of the application's library menu.
const CommandTableEntry applicationLibraryCommandTable[] = {
    { 1700, "Save...", "", "Block", 1 },
    { 1701, "Save As...", "", "Block", 1 },
    separator(),
    { 1702, "Rename", "", "Block", 1 },
    { 1703, "Delete", "", "Block", 1 },
    separator(),
    { 1705, "Refresh Library", "", "Block", 1 },
    separator(),
    tableEnd(),
};

// The song editor's section menu.
const CommandTableEntry songSectionCommandTable[] = {
    subMenu ("Copy", "Section"),
    { 5001, "Copy to Section 1", "", "Section", 1 },
    { 5002, "Copy to Section 2", "", "Section", 1 },
    { 5003, "Copy to Section 3", "", "Section", 1 },
    { 5004, "Copy to Section 4", "", "Section", 1 },
    { 5005, "Copy to Section 5", "", "Section", 1 },
    { 5006, "Copy to Section 6", "", "Section", 1 },
    separator(),
    { 5013, "Copy Preset to all Sections", "", "Section", 1 },
    subMenuEnd(),
    subMenu ("Swap", "Section"),
    { 5007, "Swap with Section 1", "", "Section", 1 },
    { 5008, "Swap with Section 2", "", "Section", 1 },
    { 5009, "Swap with Section 3", "", "Section", 1 },
    { 5010, "Swap with Section 4", "", "Section", 1 },
    { 5011, "Swap with Section 5", "", "Section", 1 },
    { 5012, "Swap with Section 6", "", "Section", 1 },
    subMenuEnd(),
    { 5000, "Clear Section", "", "Section", 1 },
    tableEnd(),
};

// The song menu.
const CommandTableEntry songCommandTable[] = {
    { 5014, "Clear Song", "", "Song", 1 },
    separator(),
    { 5015, "Copy Song", "", "Song", 1 },
    { 5016, "Paste Song", "", "Song", 1 },
    tableEnd(),
};

// The menu of all songs.
const CommandTableEntry allSongsCommandTable[] = {
    { 5018, "Export All Songs...", "", "Song", 1 },
    { 5019, "Import All Songs...", "", "Song", 1 },
    separator(),
    { 5017, "Clear All Songs", "", "Song", 1 },
    tableEnd(),
};

// The set-list menu.
const CommandTableEntry setlistCommandTable[] = {
    { 5020, "Clear Current Setlist", "", "Setlist", 1 },
    separator(),
    { 5021, "Copy", "", "Setlist", 1 },
    { 5022, "Paste", "", "Setlist", 1 },
    separator(),
    { 5023, "Export...", "", "Setlist", 1 },
    { 5024, "Export All...", "", "Setlist", 1 },
    { 5025, "Import...", "", "Setlist", 1 },
    tableEnd(),
};

const CommandTableEntry* const commandTargetTables[numCommandTargetTables] = {
    presetCommandTable,        blockCommandTable,         toolsCommandTable,         settingsCommandTable,
    helpCommandTable,          sceneCommandTable,         channelCommandTable,       blocksLibraryCommandTable,
    snapshotsCommandTable,     presetBrowserCommandTable, cabBrowserCommandTable,    performCommandTable,
};

//==============================================================================
const CommandTexts rowlessCommandTexts[] = {
    { 1108, "Rename Preset", "Click to rename preset", "" },
    { 1117, "Show Preset List", "", "" },
    { 1122, "Click to change Preset", "Click to change Preset", "Preset Navigation" },
    { 1123, "Next Preset", "Next Preset", "Preset Navigation" },
    { 1124, "Previous Preset", "Previous Preset", "Preset Navigation" },
    { 1209, "Insert Shunt", "", "" },
    { 1218, "Next Page", "Next Page", "Page Navigation" },
    { 1219, "Previous Page", "Previous Page", "Page Navigation" },
    { 1406, "Midi Open", "", "" },
    { 1407, "Midi Open", "", "" },
    { 1408, "Tooltip Status", "", "" },
    { 1500, "Move focus to Grid", "", "" },
    { 2000, "Insert", "", "" },
    { 2001, "Move", "", "" },
    { 2002, "Insert", "", "" },
    { 2003, "Load Snapshot", "", "" },
    { 2004, "Select Effect", "", "" },
    { 2401, "Rename Scene", "Click to rename scene", "" },
    { 2402, "Click to change Scene", "Click to change Scene", "Scene Navigation" },
    { 2537, "Manage Plenix Cabs", "", "" },
    { 1315, "Manage NAM Models", "", "" },
    { 2550, "Soft Reset Amp Channel", "Soft Reset Amp Channel", "Channel" },
    { 0, nullptr, nullptr, nullptr },
};

//==============================================================================
namespace
{
constexpr int shift = 1, ctrl = 2, alt = 4;
constexpr int vkMark = 0x10000;
constexpr int vkPageUp = vkMark + 0x21, vkPageDown = vkMark + 0x22, vkDelete = vkMark + 0x2E;
constexpr int vkF1 = vkMark + 0x70, vkF2 = vkMark + 0x71, vkF8 = vkMark + 0x77, vkF10 = vkMark + 0x79,
              vkF12 = vkMark + 0x7B;
} // namespace

const CommandKeyEntry primaryCommandKeys[] = {
    { 1000, 'S', ctrl | shift | alt },
    { 1001, 'I', ctrl | shift | alt },
    { 1002, 'X', ctrl | shift | alt },
    { 1003, 'N', ctrl },
    { 1004, 'T', ctrl | shift },
    { 1100, vkDelete, ctrl | shift },
    { 1105, vkF12, ctrl | shift },
    { 1108, vkF2, 0 },
    { 1118, 'S', ctrl },
    { 1119, 'S', ctrl | shift },
    { 1109, '1', ctrl },
    { 1110, '2', ctrl },
    { 1111, '3', ctrl },
    { 1112, '4', ctrl },
    { 1113, '5', ctrl },
    { 1114, '6', ctrl },
    { 1115, '7', ctrl },
    { 1116, '8', ctrl },
    { 1117, 'P', 0 },
    { 1122, 'G', ctrl },
    { 1123, vkPageUp, ctrl },
    { 1124, vkPageDown, ctrl },
    { 1218, vkPageDown, 0 },
    { 1219, vkPageUp, 0 },
    { 1200, 'X', ctrl },
    { 1201, 'C', ctrl },
    { 1202, 'V', ctrl },
    { 1203, vkDelete, 0 },
    { 1208, 'I', ctrl },
    { 1205, 'D', ctrl },
    { 1206, ' ', 0 },
    { 1215, ' ', shift },
    { 1214, ' ', shift | alt },
    { 1207, 'X', 0 },
    { 1700, 'B', ctrl },
    { 1301, 'T', ctrl },
    { 1302, 'M', ctrl },
    { 1312, 'K', ctrl },
    { 1400, 'P', ctrl },
    { 1402, 'W', shift },
    { 1401, 'W', ctrl | shift },
    { 1404, vkF8, 0 },
    { 1500, 'G', ctrl | shift },
    { 2209, ' ', 0 },
    { 2207, 'F', 0 },
    { 2208, 'U', 0 },
    { 2200, 'B', ctrl },
    { 0, 0, 0 },
};

const CommandKeyEntry secondaryCommandKeys[] = {
    { 2408, 'A', 0 },
    { 2409, 'B', 0 },
    { 2410, 'C', 0 },
    { 2411, 'D', 0 },
    { 2412, 'E', 0 },
    { 2413, 'F', 0 },
    { 1209, 'U', ctrl },
    { 2515, 'L', ctrl },
    { 1303, 'M', ctrl | shift },
    { 2405, 'Q', 0 },
    { 2407, 'S', 0 },
    { 2542, 'Z', ctrl },
    { 2543, 'Y', ctrl },
    { 2512, vkF1, 0 },
    { 2401, vkF2, ctrl },
    { 1300, vkF10, 0 },
    { 2550, 'R', ctrl },
    { 0, 0, 0 },
};

int toJuceKeyCode (int code) noexcept
{
    if (code < vkMark)
        return code;

    switch (code)
    {
        case vkPageUp:   return juce::KeyPress::pageUpKey;
        case vkPageDown: return juce::KeyPress::pageDownKey;
        case vkDelete:   return juce::KeyPress::deleteKey;
        default: break;
    }

    // F1 .. F12 run on in the platform's numbering and in JUCE's.
    if (code >= vkF1 && code <= vkF12)
    {
        static const int functionKeys[] = { juce::KeyPress::F1Key, juce::KeyPress::F2Key,  juce::KeyPress::F3Key,
                                            juce::KeyPress::F4Key, juce::KeyPress::F5Key,  juce::KeyPress::F6Key,
                                            juce::KeyPress::F7Key, juce::KeyPress::F8Key,  juce::KeyPress::F9Key,
                                            juce::KeyPress::F10Key, juce::KeyPress::F11Key, juce::KeyPress::F12Key };
        return functionKeys[code - vkF1];
    }

    return 0;
}

//==============================================================================
bool lookupCommandTexts (const CommandTableEntry* table, int id, juce::String& shortName, juce::String& description,
                         juce::String& category)
{
    if (table == nullptr || isCommandTableMarker (id))
        return false;

    for (auto* row = table; row->commandId != commandTableEnd; ++row)
    {
        if (row->commandId != id)
            continue;

        shortName = juce::String::fromUTF8 (row->text != nullptr ? row->text : "");
        description = juce::String::fromUTF8 (row->description != nullptr ? row->description : "");
        category = juce::String::fromUTF8 (row->category != nullptr ? row->category : "");
        return true;
    }

    return false;
}

bool collectTableIds (const CommandTableEntry* table, juce::Array<juce::CommandID>* ids)
{
    if (table == nullptr || ids == nullptr)
        return false;

    for (auto* row = table; row->commandId != commandTableEnd; ++row)
        if (! isCommandTableMarker (row->commandId))
            ids->addIfNotAlreadyThere (row->commandId);

    return true;
}

bool findDefaultKeyPress (const CommandKeyEntry* table, int id, juce::KeyPress& keyPress)
{
    if (table == nullptr)
        return false;

    for (auto* row = table; row->commandId != 0; ++row)
    {
        if (row->commandId != id)
            continue;

        keyPress = juce::KeyPress (toJuceKeyCode (row->keyCode), juce::ModifierKeys (row->modifiers), 0);
        return true;
    }

    return false;
}

bool findCommandDefaultKeyPress (int id, juce::KeyPress& keyPress)
{
    return findDefaultKeyPress (primaryCommandKeys, id, keyPress) || findDefaultKeyPress (secondaryCommandKeys, id, keyPress);
}
