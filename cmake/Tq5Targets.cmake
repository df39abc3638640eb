# Project code: one static library per source folder, tests and tools by glob,
# so that adding a file needs no CMake change.

set(TQ5_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers ${TQ5_INSTRUMENT_FLAGS})

# tq5_folder_library(<target> <folder under src> [DEPS <targets>...])
# Makes a static library of every .cpp in the folder and its subfolders (a
# subsystem's groups); the folder tree under src
# is the include root, so code includes "device/link/framing/SysExMessage.h".
# EXCLUDE names subfolders that are libraries of their own (a folder whose
# plain records lie below the state layer and whose editing lies above it).
function(tq5_folder_library target folder)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp"
        "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    # The program's entry lives beside the shell but belongs to the app target.
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "/src/${folder}/${sub}/")
    endforeach()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC tq5_juce ${ARG_DEPS})
    target_compile_options(${target} PRIVATE ${TQ5_WARNINGS})
    if(NOT sources MATCHES "\\.cpp")
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    endif()
endfunction()

# tq5_add_tests(<name> <folder under tests> LABEL <label> [EXCLUDE <subfolders>...] DEPS <targets>...)
# One test binary per folder, its subfolders included (they mirror the groups
# of the source folder): *_test.cpp files go into <name> (label as given),
# *_e2e_test.cpp files into <name>_e2e (label e2e), and *_gui_test.cpp files,
# which need a display, into <name>_gui (label gui; only with TQ5_BUILD_GUI).
# EXCLUDE names subfolders that have binaries of their own.
function(tq5_add_tests name folder)
    cmake_parse_arguments(ARG "" "LABEL" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE all CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*_test.cpp")
    file(GLOB_RECURSE e2e CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*_e2e_test.cpp")
    file(GLOB_RECURSE gui CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*_gui_test.cpp")
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER all EXCLUDE REGEX "/tests/${folder}/${sub}/")
        list(FILTER e2e EXCLUDE REGEX "/tests/${folder}/${sub}/")
        list(FILTER gui EXCLUDE REGEX "/tests/${folder}/${sub}/")
    endforeach()
    file(GLOB helpers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.h"
                                          "${PROJECT_SOURCE_DIR}/tests/${folder}/support_*.cpp")
    set(unit ${all})
    if(e2e)
        list(REMOVE_ITEM unit ${e2e})
    endif()
    if(gui)
        list(REMOVE_ITEM unit ${gui})
    endif()
    if(NOT TQ5_BUILD_GUI)
        set(gui "")
    endif()
    foreach(kind unit e2e gui)
        if(kind STREQUAL "unit")
            set(files ${unit})
            set(target ${name})
            set(label ${ARG_LABEL})
        elseif(kind STREQUAL "e2e")
            set(files ${e2e})
            set(target ${name}_e2e)
            set(label e2e)
        else()
            set(files ${gui})
            set(target ${name}_gui)
            set(label gui)
        endif()
        if(files)
            add_executable(${target} ${files} ${helpers})
            target_link_libraries(${target} PRIVATE tq5_test_support ${ARG_DEPS})
            target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/${folder}")
            target_compile_options(${target} PRIVATE ${TQ5_WARNINGS})
            if(label STREQUAL "gui")
                # Each GUI test on a display of its own, so that focus and
                # window order never depend on the tests running beside it.
                set_target_properties(${target} PROPERTIES
                    CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/support/own-display")
            endif()
            if(kind STREQUAL "e2e" AND TQ5_TIMING_BOUND_TESTS)
                # The end-to-end tests with an upper bound on wall-clock time
                # carry the label "e2e-timing" (matched by -L e2e and by -L timing):
                # only those may be run twice.
                list(JOIN TQ5_TIMING_BOUND_TESTS ":" timing_filter)
                gtest_discover_tests(${target}
                    DISCOVERY_TIMEOUT 60
                    TEST_FILTER "${timing_filter}"
                    PROPERTIES LABELS e2e-timing TIMEOUT 300)
                gtest_discover_tests(${target}
                    DISCOVERY_TIMEOUT 60
                    TEST_FILTER "-${timing_filter}"
                    PROPERTIES LABELS e2e TIMEOUT 300)
            else()
                gtest_discover_tests(${target}
                    DISCOVERY_TIMEOUT 60
                    PROPERTIES LABELS ${label} TIMEOUT 300)
            endif()
        endif()
    endforeach()
endfunction()
