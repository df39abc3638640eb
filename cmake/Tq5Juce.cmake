# Compiles the JUCE modules the program uses into two static libraries, so
# that the app, the tools, the tests and the benchmarks share one set of
# objects and touching a project file never recompiles a module:
#   tq5_juce_core  core, events, data structures, audio basics, audio devices
#                  (the MIDI ports), audio formats, cryptography, dsp; what
#                  the headless libraries link, and all their include path
#                  shows of JUCE;
#   tq5_juce_gui   graphics, gui basics, gui extra, over the core.
# tq5_juce is both (the tools and programs that are windows).

# Our mends to this JUCE are the patches in cmake/juce-patches, each applied
# to a copy of the source it names (with its line ends made plain). A patch
# that no longer applies stops the configure step: another JUCE version
# needs it looked at again. The copies sit in a tree of their own beside
# copies of their modules' unity sources, which find a patched file there
# before the module's own.
set(_tq5_patched_dir "${CMAKE_BINARY_DIR}/juce-patched")
# Patched first in a staging tree; a copy that did not change keeps its
# time, so a new configure step recompiles no module.
set(_tq5_stage_dir "${CMAKE_BINARY_DIR}/juce-patching")
set(_tq5_patch_dir "${PROJECT_SOURCE_DIR}/cmake/juce-patches")
find_program(TQ5_PATCH_PROGRAM patch REQUIRED)
file(REMOVE_RECURSE "${_tq5_stage_dir}")
file(GLOB _tq5_patches "${_tq5_patch_dir}/*.patch")
list(SORT _tq5_patches)
set(_tq5_patched_modules "")
set(_tq5_patched_files "")
foreach(_tq5_patch IN LISTS _tq5_patches)
    file(STRINGS "${_tq5_patch}" _tq5_targets REGEX "^\\+\\+\\+ b/")
    if(NOT _tq5_targets)
        message(FATAL_ERROR "JUCE patch ${_tq5_patch} names no file (+++ b/<module>/<path>)")
    endif()
    foreach(_tq5_target IN LISTS _tq5_targets)
        string(REGEX REPLACE "^\\+\\+\\+ b/([^\t ]+).*$" "\\1" _tq5_file "${_tq5_target}")
        if(NOT EXISTS "${_tq5_stage_dir}/${_tq5_file}")
            if(NOT EXISTS "${JUCE_MODULES_DIR}/${_tq5_file}")
                message(FATAL_ERROR "JUCE patch ${_tq5_patch}: ${_tq5_file} is not in ${JUCE_MODULES_DIR}; check the JUCE version")
            endif()
            file(READ "${JUCE_MODULES_DIR}/${_tq5_file}" _tq5_text)
            string(REPLACE "\r\n" "\n" _tq5_text "${_tq5_text}")
            file(WRITE "${_tq5_stage_dir}/${_tq5_file}" "${_tq5_text}")
            list(APPEND _tq5_patched_files "${_tq5_file}")
        endif()
        string(REGEX REPLACE "/.*$" "" _tq5_module "${_tq5_file}")
        list(APPEND _tq5_patched_modules "${_tq5_module}")
    endforeach()
    execute_process(
        COMMAND "${TQ5_PATCH_PROGRAM}" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch -r - -i "${_tq5_patch}"
        WORKING_DIRECTORY "${_tq5_stage_dir}"
        RESULT_VARIABLE _tq5_result
        OUTPUT_VARIABLE _tq5_output
        ERROR_VARIABLE _tq5_output)
    if(NOT _tq5_result EQUAL 0)
        get_filename_component(_tq5_name "${_tq5_patch}" NAME)
        message(FATAL_ERROR "JUCE patch ${_tq5_name} no longer applies; check the JUCE version:\n${_tq5_output}")
    endif()
endforeach()
list(REMOVE_DUPLICATES _tq5_patched_modules)
foreach(_tq5_file IN LISTS _tq5_patched_files)
    configure_file("${_tq5_stage_dir}/${_tq5_file}" "${_tq5_patched_dir}/${_tq5_file}" COPYONLY)
endforeach()
# The unity copy names each patched file by its full path: found only by the
# include search, a patched file that appears later would leave the unity
# source unchanged, and a compiler cache that looks only at the files a
# compile read before would hand back the unpatched object.
foreach(_tq5_module IN LISTS _tq5_patched_modules)
    file(READ "${JUCE_MODULES_DIR}/${_tq5_module}/${_tq5_module}.cpp" _tq5_unity)
    foreach(_tq5_file IN LISTS _tq5_patched_files)
        string(REGEX REPLACE "^${_tq5_module}/" "" _tq5_inner "${_tq5_file}")
        if(_tq5_inner STREQUAL _tq5_file)
            continue()
        endif()
        string(FIND "${_tq5_unity}" "#include \"${_tq5_inner}\"" _tq5_at)
        if(_tq5_at EQUAL -1)
            message(FATAL_ERROR "${_tq5_module}.cpp does not include ${_tq5_inner}; check the JUCE version")
        endif()
        string(REPLACE "#include \"${_tq5_inner}\"" "#include \"${_tq5_patched_dir}/${_tq5_file}\"" _tq5_unity "${_tq5_unity}")
    endforeach()
    file(WRITE "${_tq5_stage_dir}/${_tq5_module}/${_tq5_module}.cpp" "${_tq5_unity}")
    configure_file("${_tq5_stage_dir}/${_tq5_module}/${_tq5_module}.cpp"
                   "${_tq5_patched_dir}/${_tq5_module}/${_tq5_module}.cpp" COPYONLY)
    set_property(TARGET ${_tq5_module} PROPERTY INTERFACE_SOURCES "${_tq5_patched_dir}/${_tq5_module}/${_tq5_module}.cpp")
endforeach()

set(_tq5_core_modules juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices
                      juce_audio_formats juce_cryptography juce_dsp)
set(_tq5_gui_modules juce_graphics juce_gui_basics juce_gui_extra)

# Each module's sources go into exactly one of the two libraries: the core's
# are taken from their module targets, so that the GUI library, which links
# those targets for their settings, does not compile them again.
add_library(tq5_juce_core STATIC)
foreach(_tq5_module IN LISTS _tq5_core_modules)
    get_target_property(_tq5_sources ${_tq5_module} INTERFACE_SOURCES)
    target_sources(tq5_juce_core PRIVATE ${_tq5_sources})
    set_property(TARGET ${_tq5_module} PROPERTY INTERFACE_SOURCES "")
    target_link_libraries(tq5_juce_core PRIVATE juce::${_tq5_module})
endforeach()
add_library(tq5_juce_gui STATIC)
foreach(_tq5_module IN LISTS _tq5_gui_modules)
    target_link_libraries(tq5_juce_gui PRIVATE juce::${_tq5_module})
endforeach()

# The patched units find their modules' other sources through these paths.
foreach(_tq5_module IN LISTS _tq5_patched_modules)
    if(_tq5_module IN_LIST _tq5_core_modules)
        target_include_directories(tq5_juce_core PRIVATE "${JUCE_MODULES_DIR}/${_tq5_module}")
    else()
        target_include_directories(tq5_juce_gui PRIVATE "${JUCE_MODULES_DIR}/${_tq5_module}")
    endif()
endforeach()

set(_tq5_juce_settings
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=1
    JUCE_USE_XCURSOR=1
    JUCE_USE_XSHM=1
    JUCE_ALSA=1
    JUCE_JACK=0)
target_compile_definitions(tq5_juce_core PUBLIC ${_tq5_juce_settings})
target_compile_definitions(tq5_juce_gui PUBLIC ${_tq5_juce_settings})

find_package(PkgConfig REQUIRED)
pkg_check_modules(TQ5_LINUX_CORE REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(TQ5_LINUX_GUI REQUIRED IMPORTED_TARGET freetype2 fontconfig libpng libjpeg)
# The skin decodes GIFs with giflib (it has no pkg-config file).
find_package(GIF REQUIRED)
target_link_libraries(tq5_juce_core PUBLIC
    juce::juce_recommended_config_flags
    CURL::libcurl
    ZLIB::ZLIB
    Threads::Threads
    ${CMAKE_DL_LIBS}
    PkgConfig::TQ5_LINUX_CORE)
target_link_libraries(tq5_juce_gui PUBLIC tq5_juce_core PkgConfig::TQ5_LINUX_GUI GIF::GIF)

# What a library that links the core sees of JUCE: the core modules' folders
# only (a GUI module's header is not found) and the settings they were
# compiled with. The GUI library shows every module.
set(_tq5_core_include "${CMAKE_BINARY_DIR}/juce-core-modules")
file(REMOVE_RECURSE "${_tq5_core_include}")
file(MAKE_DIRECTORY "${_tq5_core_include}")
foreach(_tq5_module IN LISTS _tq5_core_modules)
    file(CREATE_LINK "${JUCE_MODULES_DIR}/${_tq5_module}" "${_tq5_core_include}/${_tq5_module}" SYMBOLIC)
endforeach()
target_include_directories(tq5_juce_core INTERFACE "${_tq5_core_include}")
target_compile_definitions(tq5_juce_core INTERFACE $<TARGET_PROPERTY:tq5_juce_core,COMPILE_DEFINITIONS>)
target_include_directories(tq5_juce_gui INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(tq5_juce_gui INTERFACE $<TARGET_PROPERTY:tq5_juce_gui,COMPILE_DEFINITIONS>)

add_library(tq5_juce INTERFACE)
target_link_libraries(tq5_juce INTERFACE tq5_juce_gui)

foreach(_tq5_library tq5_juce_core tq5_juce_gui)
    # ThreadSanitizer must see JUCE's own synchronisation (thread exit, waits,
    # atomics), or every join through juce::Thread reads as a race.
    if(TQ5_SANITIZE MATCHES "thread")
        target_compile_options(${_tq5_library} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    endif()
    # The fuzz build instruments JUCE as well: an overflow inside its string or
    # XML code then shows where it happens and reproduces from its artifact, and
    # the fuzzer's coverage reaches into the parsers. Undefined behaviour in JUCE
    # stays recoverable so that a written-down suppression can apply to it; the
    # scripts halt on the first report that is not suppressed.
    if(TQ5_FUZZ)
        target_compile_options(${_tq5_library} PRIVATE ${TQ5_INSTRUMENT_FLAGS} -fsanitize-recover=undefined)
    endif()
    # JUCE's own sources are not ours to keep warning-free.
    set_target_properties(${_tq5_library} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    target_compile_options(${_tq5_library} PRIVATE -w)
endforeach()
