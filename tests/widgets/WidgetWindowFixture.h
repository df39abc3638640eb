/*
 * Puts a real top-level JUCE window on the desktop for each test and waits until it shows, since
 * keyboard focus and popup menus need one. Tests add widgets to the window, drive them with click,
 * and read through codes what reached the recorder. TearDown closes open menus before the window
 * leaves the desktop.
 */
#pragma once

#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace widgettest
{
/** A window on the display, so that widgets really take the keyboard focus
    and menus really open. */
struct WindowFixture : public ::testing::Test
{
    widgettest::TestSkin t;
    juce::Component window;
    widgettest::CodeRecorder recorder;

    /** Something else to give the focus to. */
    struct Other : juce::Component
    {
        Other() { setWantsKeyboardFocus (true); }
    } other;

    void SetUp() override
    {
        window.setBounds (100, 100, 240, 80);
        window.addAndMakeVisible (other);
        other.setBounds (200, 60, 20, 10);
        window.addToDesktop (juce::ComponentPeer::windowHasDropShadow);
        window.setVisible (true);
        window.toFront (true);
        ASSERT_TRUE (testsupport::pumpUntil ([this] { return window.isShowing(); }));
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        testsupport::pumpFor (50);
        window.removeFromDesktop();
    }

    // A handler run by mouseUp may delete c, so nothing touches it afterwards.
    static void click (juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto e = widgettest::mouseEventAt (c, { 4.0f, 4.0f }, mods);
        c.mouseDown (e);
        c.mouseUp (e);
    }

    static int modalCount() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

    // Change messages arrive asynchronously, so the loop runs first; clearing means that a call
    // returns only the codes since the last one.
    std::vector<int> codes()
    {
        testsupport::pumpFor (30);
        auto result = recorder.codes;
        recorder.codes.clear();
        return result;
    }
};
} // namespace widgettest
