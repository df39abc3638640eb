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

# Replaces one exact piece of a JUCE source, and stops when the piece is not
# there (another JUCE version needs the patch looked at again).
function(tq5_juce_replace text_var old new what)
    string(FIND "${${text_var}}" "${old}" _found)
    if(_found EQUAL -1)
        message(FATAL_ERROR "JUCE patch '${what}' no longer applies; check the JUCE version")
    endif()
    string(REPLACE "${old}" "${new}" _patched "${${text_var}}")
    set(${text_var} "${_patched}" PARENT_SCOPE)
endfunction()

# This JUCE runs every Linux window's vertical-blank timer at the display's
# rate (100 Hz where the display gives none, as under Xvfb) for as long as the
# window exists, whether or not anything waits to be painted. Each of its
# callbacks is a message through the message loop's socket, so an idle window
# wakes the program about a hundred times a second. The patched copy runs that
# timer only while something is to be painted (a repaint asked for, or a
# shared-memory paint still in flight) or a vertical-blank listener is
# attached; afterwards it looks once a second until the window's back buffer
# has been released, and then sleeps until the next repaint. A listener that
# attaches to a window that has gone to sleep is woken by the repaint that
# showing its component asks for.
set(_tq5_gui_dir "${JUCE_MODULES_DIR}/juce_gui_basics")
file(READ "${_tq5_gui_dir}/native/juce_linux_Windowing.cpp" _tq5_windowing)
tq5_juce_replace(_tq5_windowing
"        void repaint (Rectangle<int> area)
        {
            regionsNeedingRepaint.add (area * peer.currentScaleFactor);
        }"
"        bool isIdle() const
        {
            return regionsNeedingRepaint.isEmpty()
                && XWindowSystem::getInstance()->getNumPaintsPendingForWindow (peer.windowH) == 0;
        }

        bool holdsImage() const noexcept    { return ! image.isNull(); }

        void repaint (Rectangle<int> area)
        {
            regionsNeedingRepaint.add (area * peer.currentScaleFactor);
        }"
    "repaint manager idle state")
tq5_juce_replace(_tq5_windowing
"    void repaint (const Rectangle<int>& area) override
    {
        if (repainter != nullptr)
            repainter->repaint (area.getIntersection (bounds.withZeroOrigin()));
    }"
"    void repaint (const Rectangle<int>& area) override
    {
        if (repainter != nullptr)
            repainter->repaint (area.getIntersection (bounds.withZeroOrigin()));

        wakeVBlankTimer();
    }"
    "repaint wakes the vertical-blank timer")
tq5_juce_replace(_tq5_windowing
"        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();
    }"
"        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();

        // Nothing left to paint and nobody listening: sleep until the next
        // repaint, after the back buffer has been let go.
        if (vBlankListeners.isEmpty() && (repainter == nullptr || repainter->isIdle()))
        {
            if (repainter != nullptr && repainter->holdsImage())
            {
                if (vBlankManager.getTimerInterval() != imageReleaseCheckMs)
                    vBlankManager.startTimer (imageReleaseCheckMs);
            }
            else
            {
                vBlankManager.stopTimer();
            }
        }
    }

    static constexpr int imageReleaseCheckMs = 1000;
    int vBlankIntervalMs = 0;

    /** Back to the display's rate (the interval is compared in milliseconds,
        so a timer that already runs at that rate keeps its phase). */
    void wakeVBlankTimer()
    {
        if (vBlankIntervalMs <= 0)
            updateVBlankTimer();
        else if (vBlankManager.getTimerInterval() != vBlankIntervalMs)
            vBlankManager.startTimer (vBlankIntervalMs);
    }"
    "vertical-blank timer sleeps when idle")
tq5_juce_replace(_tq5_windowing
"            if (vBlankManager.getTimerInterval() != frequencyToUse)
                vBlankManager.startTimerHz (frequencyToUse);"
"            vBlankIntervalMs = jmax (1, 1000 / frequencyToUse);

            if (vBlankManager.getTimerInterval() != vBlankIntervalMs)
                vBlankManager.startTimer (vBlankIntervalMs);"
    "vertical-blank interval in milliseconds")
file(WRITE "${_tq5_patched_dir}/juce_linux_Windowing.cpp.new" "${_tq5_windowing}")
configure_file("${_tq5_patched_dir}/juce_linux_Windowing.cpp.new" "${_tq5_patched_dir}/juce_linux_Windowing.cpp" COPYONLY)

# Two more pollers of this JUCE that keep an idle program awake, each with a
# round trip to the X server: the desktop looks at the pointer every 100 ms
# for as long as any global mouse listener exists (every text editor is one,
# from its construction), and the tooltip window every 123 ms. While the
# pointer stands still and nothing is about to change, both now look half
# as often each time, down to once a second; the next mouse event (which
# both receive) brings them back to their own rate at once.
file(READ "${_tq5_gui_dir}/desktop/juce_Desktop.cpp" _tq5_desktop)
string(REPLACE "\r\n" "\n" _tq5_desktop "${_tq5_desktop}")
tq5_juce_replace(_tq5_desktop
"void Desktop::timerCallback()
{
    if (lastFakeMouseMove != getMousePositionFloat())
        sendMouseMove();
}"
"void Desktop::timerCallback()
{
    if (lastFakeMouseMove != getMousePositionFloat())
        sendMouseMove();
    else if (getTimerInterval() < 1000)
        startTimer (jmin (1000, getTimerInterval() * 2));
}"
    "desktop pointer poll backs off")
file(WRITE "${_tq5_patched_dir}/juce_Desktop.cpp.new" "${_tq5_desktop}")
configure_file("${_tq5_patched_dir}/juce_Desktop.cpp.new" "${_tq5_patched_dir}/juce_Desktop.cpp" COPYONLY)

file(READ "${_tq5_gui_dir}/windows/juce_TooltipWindow.cpp" _tq5_tooltip)
string(REPLACE "\r\n" "\n" _tq5_tooltip "${_tq5_tooltip}")
tq5_juce_replace(_tq5_tooltip
"void TooltipWindow::mouseEnter (const MouseEvent& e)
{
    if (e.eventComponent == this)"
"static void tq5_wakeTooltipTimer (Timer& timer)
{
    if (timer.isTimerRunning() && timer.getTimerInterval() != 123)
        timer.startTimer (123);
}

void TooltipWindow::mouseEnter (const MouseEvent& e)
{
    tq5_wakeTooltipTimer (*this);

    if (e.eventComponent == this)"
    "tooltip wakes on enter")
tq5_juce_replace(_tq5_tooltip
"void TooltipWindow::mouseDown (const MouseEvent&)
{"
"void TooltipWindow::mouseDown (const MouseEvent&)
{
    tq5_wakeTooltipTimer (*this);
"
    "tooltip wakes on a press")
tq5_juce_replace(_tq5_tooltip
"void TooltipWindow::mouseWheelMove (const MouseEvent&, const MouseWheelDetails&)
{"
"void TooltipWindow::mouseWheelMove (const MouseEvent&, const MouseWheelDetails&)
{
    tq5_wakeTooltipTimer (*this);
"
    "tooltip wakes on the wheel")
tq5_juce_replace(_tq5_tooltip
"void TooltipWindow::timerCallback()
{
    const auto mouseSource = Desktop::getInstance().getMainMouseSource();"
"void TooltipWindow::timerCallback()
{
    const Component* const componentBefore = lastComponentUnderMouse.getComponent();
    const auto tipBefore = lastTipUnderMouse;
    const auto positionBefore = lastMousePos;
    const bool visibleBefore = isVisible();

    [&]
    {
    const auto mouseSource = Desktop::getInstance().getMainMouseSource();"
    "tooltip poll body")
tq5_juce_replace(_tq5_tooltip
"            }
        }
    }
}

} // namespace juce"
"            }
        }
    }
    }();

    // Settled: the pointer stands still over the same component, and no tip
    // waits for its delay (none wanted, one shown, or none until the pointer
    // moves after a press).
    const auto source = Desktop::getInstance().getMainMouseSource();
    const bool settled = manuallyShownTip.isEmpty()
                      && lastComponentUnderMouse.getComponent() == componentBefore
                      && lastTipUnderMouse == tipBefore
                      && lastMousePos == positionBefore
                      && isVisible() == visibleBefore
                      && (lastTipUnderMouse.isEmpty() || isVisible()
                          || source.getLastMouseDownPosition() == lastMousePos);

    if (! settled)
        tq5_wakeTooltipTimer (*this);
    else if (getTimerInterval() < 1000)
        startTimer (jmin (1000, getTimerInterval() * 2));
}

} // namespace juce"
    "tooltip poll backs off")
file(WRITE "${_tq5_patched_dir}/juce_TooltipWindow.cpp.new" "${_tq5_tooltip}")
configure_file("${_tq5_patched_dir}/juce_TooltipWindow.cpp.new" "${_tq5_patched_dir}/juce_TooltipWindow.cpp" COPYONLY)

# Every text editor's caret looks every 380 ms whether to blink, with the
# focus or without it, from the first time the editor is laid out, so each
# editor of every hidden dialog keeps waking the program. Without the focus
# the caret now hides and stops looking; the editor places it again when it
# gains the focus, which starts the blinking again.
file(READ "${_tq5_gui_dir}/keyboard/juce_CaretComponent.cpp" _tq5_caret)
string(REPLACE "\r\n" "\n" _tq5_caret "${_tq5_caret}")
tq5_juce_replace(_tq5_caret
"void CaretComponent::timerCallback()
{
    setVisible (shouldBeShown() && ! isVisible());
}"
"void CaretComponent::timerCallback()
{
    if (! shouldBeShown())
    {
        setVisible (false);
        stopTimer();
        return;
    }

    setVisible (! isVisible());
}"
    "caret sleeps without the focus")
file(WRITE "${_tq5_patched_dir}/juce_CaretComponent.cpp.new" "${_tq5_caret}")
configure_file("${_tq5_patched_dir}/juce_CaretComponent.cpp.new" "${_tq5_patched_dir}/juce_CaretComponent.cpp" COPYONLY)

file(READ "${_tq5_gui_dir}/juce_gui_basics.cpp" _tq5_gui_unity)
tq5_juce_replace(_tq5_gui_unity "#include \"native/juce_linux_Windowing.cpp\""
                 "#include \"${_tq5_patched_dir}/juce_linux_Windowing.cpp\"" "gui unity")
tq5_juce_replace(_tq5_gui_unity "#include \"desktop/juce_Desktop.cpp\""
                 "#include \"${_tq5_patched_dir}/juce_Desktop.cpp\"" "gui unity desktop")
tq5_juce_replace(_tq5_gui_unity "#include \"keyboard/juce_CaretComponent.cpp\""
                 "#include \"${_tq5_patched_dir}/juce_CaretComponent.cpp\"" "gui unity caret")
tq5_juce_replace(_tq5_gui_unity "#include \"windows/juce_TooltipWindow.cpp\""
                 "#include \"${_tq5_patched_dir}/juce_TooltipWindow.cpp\"" "gui unity tooltip")
file(WRITE "${_tq5_patched_dir}/juce_gui_basics.cpp.new" "${_tq5_gui_unity}")
configure_file("${_tq5_patched_dir}/juce_gui_basics.cpp.new" "${_tq5_patched_dir}/juce_gui_basics.cpp" COPYONLY)
set_property(TARGET juce_gui_basics PROPERTY INTERFACE_SOURCES "${_tq5_patched_dir}/juce_gui_basics.cpp")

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

# The patched units find their modules' other sources through these paths.
target_include_directories(tq5_juce PRIVATE "${_tq5_basics_dir}" "${_tq5_gui_dir}")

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
# The skin decodes GIFs with giflib (it has no pkg-config file).
find_package(GIF REQUIRED)
target_link_libraries(tq5_juce PUBLIC GIF::GIF)

# ThreadSanitizer must see JUCE's own synchronisation (thread exit, waits,
# atomics), or every join through juce::Thread reads as a race.
if(TQ5_SANITIZE MATCHES "thread")
    target_compile_options(tq5_juce PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
endif()
# The fuzz build instruments JUCE as well: an overflow inside its string or
# XML code then shows where it happens and reproduces from its artifact, and
# the fuzzer's coverage reaches into the parsers. Undefined behaviour in JUCE
# stays recoverable so that a written-down suppression can apply to it; the
# scripts halt on the first report that is not suppressed.
if(TQ5_FUZZ)
    target_compile_options(tq5_juce PRIVATE ${TQ5_INSTRUMENT_FLAGS} -fsanitize-recover=undefined)
endif()

# JUCE's own sources are not ours to keep warning-free.
set_target_properties(tq5_juce PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
target_compile_options(tq5_juce PRIVATE -w)
