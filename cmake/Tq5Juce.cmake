# Compiles the JUCE modules the program uses into one static library, so that
# the app, the tools, the tests and the benchmarks share one set of objects and
# touching a project file never recompiles a module.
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
