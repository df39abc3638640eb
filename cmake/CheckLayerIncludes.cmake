# Fails when a file of a headless layer includes a GUI module or a folder
# above its own layer: the link, the model and the device state must build
# without the GUI modules, and includes point downward only
# (platform <- link <- model <- grid, footcontroller <- state <- windows).
# The effect editor may use the controls, widgets, skin, state, model and
# link, and the shell's headless settings, but none of the windows of the
# shell, the grid's components or the panels above it.
# Run as a test: cmake -DSOURCE_DIR=<project> -P CheckLayerIncludes.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR not given")
endif()

set(gui_modules "juce_gui_basics|juce_gui_extra|juce_graphics|juce_opengl")
set(windows "app|widgets|skin|controls|editor|manager|files|performance|online|firmware_tool")

# folder, then the include prefixes it must not use
set(layers
    "device/link|model/|device/state/|grid/|footcontroller/|${windows}"
    "model|device/state/|grid/|footcontroller/|${windows}"
    "grid|device/state/|grid/edits/|grid/view/|grid/unit/|grid/globalblock/|grid/quickbuild/|grid/library/dialog/|${windows}"
    "footcontroller|device/state/|${windows}"
    "device/state|grid/edits/|grid/view/|grid/unit/|grid/globalblock/|grid/quickbuild/|grid/library/dialog/|${windows}"
    "grid/edits|grid/view/|grid/unit/|${windows}"
    # The import-script reader: the model's tables only, never the editor around it.
    "editor/import|device/state/|grid/|footcontroller/|app|widgets|skin|controls|editor/[A-Za-z0-9_]+\\.h|editor/commands/|editor/debug/|editor/library/|editor/menu/|editor/modifier/|editor/popups/|editor/remote/|editor/scale/|editor/special/|editor/strip/|manager|files|performance|online|firmware_tool"
    # The global-scale files: plain XML, never the editor around them.
    "editor/scale|device/state/|grid/|footcontroller/|app/|widgets|skin|controls|editor/[A-Za-z0-9_]+\\.h|editor/commands/|editor/debug/|editor/import/|editor/library/|editor/menu/|editor/modifier/|editor/popups/|editor/remote/|editor/special/|editor/strip/|manager|files|performance|online|firmware_tool"
    "app/files|app/[A-Za-z0-9_]+\\.h|app/commands/|app/devices/|app/preferences/|widgets|skin|controls|editor|manager|files|performance|online|firmware_tool"
    # The impulse-response processing: the link beneath it, nothing else of the program.
    "files/ir|model/|device/state/|grid/|footcontroller/|app|widgets|skin|controls|editor|manager|files/[A-Za-z0-9_]+\\.h|files/nam/|performance|online|firmware_tool"
    # NAM model files: plain data over the link's framing, below the device state.
    "files/nam|model/|device/state/|grid/|footcontroller/|${windows}"
    # The songs and set lists: the layers beneath and the shell's settings, no window.
    # The manager's worker: the device state, the block library and NAM files; no window.
    "manager/worker|app/|widgets|skin|controls|editor|manager/[A-Za-z0-9_]+\\.h|manager/picker/|manager/slots/|files/[A-Za-z0-9_]+\\.h|files/ir/|grid/edits/|grid/view/|grid/unit/|grid/globalblock/|grid/quickbuild/|grid/library/dialog/|performance|online|firmware_tool"
    "performance/songs|app/[A-Za-z0-9_]+\\.h|app/commands/|app/devices/|app/preferences/|app/files/|grid/|footcontroller/|widgets|skin|controls|editor|manager|files|performance/scenes/|performance/perform/|performance/tools/|online|firmware_tool")
# Window layers: they may use the GUI modules, but not the folders above them.
set(window_layers
    "editor|app/[A-Za-z0-9_]+\\.h|app/commands/|app/devices/|app/preferences/|grid/view/|grid/unit/|grid/quickbuild/|manager/|files/|performance/|online/|firmware_tool/"
    # The global-block link control is a widget of the editor's header: it
    # knows nothing of the unit, the grid or the windows that host it.
    "grid/globalblock|app/|controls/|editor/|device/state/|grid/edits/|grid/view/|grid/unit/|grid/quickbuild/|grid/library/|manager/|files/|performance/|online/|firmware_tool/"
    # Quick Build: block tiles over the device state and the settings; no
    # shell window, editor or other panel.
    "grid/quickbuild|app/[A-Za-z0-9_]+\\.h|app/commands/|app/devices/|app/preferences/|controls/|editor/|grid/unit/|grid/globalblock/|grid/library/dialog/|manager/|files/|performance/|online/|firmware_tool/"
    # The library's naming dialog only collects input: the library and the
    # skinned widgets, never the device state or the panels that open it.
    "grid/library/dialog|app/|controls/|editor/|device/state/|grid/edits/|grid/view/|grid/unit/|grid/globalblock/|grid/quickbuild/|manager/|files/|performance/|online/|firmware_tool/"
    # The grid's widgets and its editor component: above the skin, widgets and
    # edits, below the shell and the effect editor (which follow the grid's
    # selection through interfaces of their own).
    "grid/view|grid/unit/|grid/quickbuild/|app/|editor/|manager/|files/|performance/|online/|firmware_tool/"
    "grid/unit|app/|editor/|manager/|files/|performance/|online/|firmware_tool/"
    # The performance tool windows: parameter controls over the device state
    # and the settings; the shell hosts them, the effect editor is not theirs.
    "performance/tools|app/[A-Za-z0-9_]+\\.h|app/commands/|app/devices/|app/preferences/|editor/|grid/view/|grid/unit/|grid/quickbuild/|manager/|files/|online/|firmware_tool/")
# Subfolders that form a layer of their own above their folder's (the grid's
# widgets in view/ are a window layer and may use the GUI modules).
set(own_layers "manager/worker" "grid/edits" "grid/view" "grid/unit" "grid/globalblock" "grid/quickbuild" "grid/library/dialog" "app/files" "editor/import" "editor/scale")

# Folders of a window layer whose code is headless and lies lower: every
# layer above the link may include them (the link and the platform may not).
set(lower_window_folders "files/nam/")

set(faults "")
foreach(layer IN LISTS layers)
    string(REPLACE "|" ";" parts "${layer}")
    list(POP_FRONT parts folder)
    list(JOIN parts "|" above)
    file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
    foreach(sub IN LISTS own_layers)
        if(NOT sub STREQUAL folder AND sub MATCHES "^${folder}/")
            list(FILTER files EXCLUDE REGEX "/src/${sub}/")
        endif()
    endforeach()
    foreach(f IN LISTS files)
        file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(NOT folder MATCHES "^(platform|device/link)$" AND line MATCHES "\"(${lower_window_folders})")
                continue()
            endif()
            if(line MATCHES "[<\"](${gui_modules})/" OR line MATCHES "\"(${above})")
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${f}")
                string(APPEND faults "  ${shown}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

foreach(layer IN LISTS window_layers)
    string(REPLACE "|" ";" parts "${layer}")
    list(POP_FRONT parts folder)
    list(JOIN parts "|" above)
    file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
    foreach(f IN LISTS files)
        file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "\"(${above})")
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${f}")
                string(APPEND faults "  ${shown}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes that point upward or into the GUI modules:\n${faults}")
endif()
message(STATUS "Layer includes point downward only; no GUI module below the windows")
