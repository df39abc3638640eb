# Project code: one static library per source folder, tests and tools by glob,
# so that adding a file needs no CMake change.

set(TQ5_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers ${TQ5_INSTRUMENT_FLAGS})

# tq5_folder_library(<target> <folder under src> [GUI] [DEPS <targets>...] [EXCLUDE <subfolders>...])
# Makes a static library of every .cpp in the folder and its subfolders (a
# subsystem's groups). Code includes by the path under src
# ("device/link/framing/SysExMessage.h"), but a library's include path holds
# only its own folder tree (a tree of links under the build folder): a
# library sees the headers of the libraries it links and of no other, so an
# include that points upward does not compile. EXCLUDE names subfolders that
# are libraries of their own (a headless part of a window folder, or the
# windows over a folder's plain records). GUI links JUCE's GUI modules; a
# library without it links only the core modules and cannot include a GUI
# module's header.
function(tq5_folder_library target folder)
    cmake_parse_arguments(ARG "GUI" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp"
        "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    # The program's entry lives beside the shell but belongs to the app target.
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "/src/${folder}/${sub}/")
    endforeach()
    add_library(${target} STATIC ${sources})

    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    file(REMOVE_RECURSE "${root}")
    _tq5_link_tree("${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" "${ARG_EXCLUDE}")
    target_include_directories(${target} PUBLIC "${root}")

    if(ARG_GUI)
        target_link_libraries(${target} PUBLIC tq5_juce_gui ${ARG_DEPS})
    else()
        target_link_libraries(${target} PUBLIC tq5_juce_core ${ARG_DEPS})
    endif()
    target_compile_options(${target} PRIVATE ${TQ5_WARNINGS})
    if(NOT sources MATCHES "\\.cpp")
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    endif()
    _tq5_check_headers(${target} "${sources}")
endfunction()

# Runs every header of a library through the preprocessor on its own, with
# the library's include path and definitions: a header that no file of its
# own library includes still cannot include a library it does not link, or a
# GUI module in a headless library. The preprocessor finds every include
# (a tenth of a compile's time); the plain build checks, the sanitizer builds
# see the same includes and skip it.
function(_tq5_check_headers target sources)
    if(TQ5_SANITIZE OR TQ5_FUZZ)
        return()
    endif()
    set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    set(stamps "")
    foreach(header IN LISTS sources)
        if(NOT header MATCHES "\\.h$")
            continue()
        endif()
        file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}/src" "${header}")
        set(stamp "${CMAKE_BINARY_DIR}/header-check/${name}.stamp")
        get_filename_component(stamp_folder "${stamp}" DIRECTORY)
        file(MAKE_DIRECTORY "${stamp_folder}")
        add_custom_command(OUTPUT "${stamp}"
            COMMAND ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} -x c++ -E -o /dev/null
                    -MD -MF "${stamp}.d" -MT "${stamp}"
                    "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
                    "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                    -include "${header}" /dev/null
            COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
            DEPFILE "${stamp}.d"
            COMMENT "Checking the includes of ${name}"
            COMMAND_EXPAND_LISTS VERBATIM)
        list(APPEND stamps "${stamp}")
    endforeach()
    if(stamps)
        add_custom_target(${target}_headers DEPENDS ${stamps})
        add_dependencies(${target} ${target}_headers)
    endif()
endfunction()

# Links <to> to the folder <from>, or, where subfolders are left out, makes
# <to> a folder of links to every other entry of <from>.
function(_tq5_link_tree from to excluded)
    get_filename_component(parent "${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT excluded)
        file(CREATE_LINK "${from}" "${to}" SYMBOLIC)
        return()
    endif()
    file(MAKE_DIRECTORY "${to}")
    file(GLOB entries RELATIVE "${from}" "${from}/*")
    foreach(entry IN LISTS entries)
        set(nested "")
        set(skip FALSE)
        foreach(sub IN LISTS excluded)
            if(sub STREQUAL entry)
                set(skip TRUE)
            elseif(sub MATCHES "^${entry}/(.+)$")
                list(APPEND nested "${CMAKE_MATCH_1}")
            endif()
        endforeach()
        if(NOT skip)
            _tq5_link_tree("${from}/${entry}" "${to}/${entry}" "${nested}")
        endif()
    endforeach()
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
            if(TARGET tq5_tests)
                add_dependencies(tq5_tests ${target})
            endif()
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
