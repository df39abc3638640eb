# Compiles the JUCE modules the program uses into one static library, so that
# the app, the tools, the tests and the benchmarks share one set of objects and
# touching a project file never recompiles a module.

# This JUCE's MidiMessage move assignment overwrites the target's heap buffer
# without freeing it, so every move over a long message (std::vector erase or
# insert, reassigning a rebuilt request) leaks. The module's sources are
# compiled from a copy whose move assignment frees the old buffer first.
set(_tq5_basics_dir "${JUCE_MODULES_DIR}/juce_audio_basics")
set(_tq5_patched_dir "${CMAKE_BINARY_DIR}/juce-patched")
file(READ "${_tq5_basics_dir}/midi/juce_MidiMessage.cpp" _tq5_midi_message)
set(_tq5_move_old "MidiMessage& MidiMessage::operator= (MidiMessage&& other) noexcept\n{\n    packedData.allocatedData")
set(_tq5_move_new "MidiMessage& MidiMessage::operator= (MidiMessage&& other) noexcept\n{\n    if (this == &other)\n        return *this;\n\n    if (isHeapAllocated())\n        std::free (packedData.allocatedData);\n\n    packedData.allocatedData")
string(FIND "${_tq5_midi_message}" "${_tq5_move_old}" _tq5_found)
if(_tq5_found EQUAL -1)
    message(FATAL_ERROR "juce_MidiMessage.cpp does not have the expected move assignment; check the JUCE version")
endif()
string(REPLACE "${_tq5_move_old}" "${_tq5_move_new}" _tq5_midi_message "${_tq5_midi_message}")
file(WRITE "${_tq5_patched_dir}/juce_MidiMessage.cpp.new" "${_tq5_midi_message}")
configure_file("${_tq5_patched_dir}/juce_MidiMessage.cpp.new" "${_tq5_patched_dir}/juce_MidiMessage.cpp" COPYONLY)

file(READ "${_tq5_basics_dir}/juce_audio_basics.cpp" _tq5_basics_unity)
string(REPLACE "#include \"midi/juce_MidiMessage.cpp\"" "#include \"${_tq5_patched_dir}/juce_MidiMessage.cpp\""
       _tq5_basics_unity "${_tq5_basics_unity}")
file(WRITE "${_tq5_patched_dir}/juce_audio_basics.cpp.new" "${_tq5_basics_unity}")
configure_file("${_tq5_patched_dir}/juce_audio_basics.cpp.new" "${_tq5_patched_dir}/juce_audio_basics.cpp" COPYONLY)
set_property(TARGET juce_audio_basics PROPERTY INTERFACE_SOURCES "${_tq5_patched_dir}/juce_audio_basics.cpp")

add_library(tq5_juce STATIC)
target_link_libraries(tq5_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_cryptography
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        CURL::libcurl
        ZLIB::ZLIB
        Threads::Threads
        ${CMAKE_DL_LIBS})

# The patched unit finds the module's other sources through this path.
target_include_directories(tq5_juce PRIVATE "${_tq5_basics_dir}")

target_compile_definitions(tq5_juce PUBLIC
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

# Everything that links tq5_juce sees the module headers and the same
# configuration the modules were compiled with.
target_include_directories(tq5_juce INTERFACE
    $<TARGET_PROPERTY:tq5_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(tq5_juce INTERFACE
    $<TARGET_PROPERTY:tq5_juce,COMPILE_DEFINITIONS>)

find_package(PkgConfig REQUIRED)
pkg_check_modules(TQ5_LINUX_GUI REQUIRED IMPORTED_TARGET freetype2 fontconfig alsa libpng libjpeg)
target_link_libraries(tq5_juce PUBLIC PkgConfig::TQ5_LINUX_GUI)

# ThreadSanitizer must see JUCE's own synchronisation (thread exit, waits,
# atomics), or every join through juce::Thread reads as a race.
if(TQ5_SANITIZE MATCHES "thread")
    target_compile_options(tq5_juce PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
endif()

# JUCE's own sources are not ours to keep warning-free.
set_target_properties(tq5_juce PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
target_compile_options(tq5_juce PRIVATE -w)
