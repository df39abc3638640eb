/*
 * Checks, in a real window, what needs keyboard focus: a click on the dimmed field activates the
 * control, and a typed plus then steps the value.
 */
#include "widgets/VYXSpinControl.h"

#include "WidgetWindowFixture.h"

using SpinControlWindow = widgettest::WindowFixture;

TEST_F (SpinControlWindow, ClickingTheDimmedFieldActivatesAndFocusesItWithItsTextSelected)
{
    VYXSpinControl spin (nullptr, 0, 511, 1, 42, "1234567890");
    window.addAndMakeVisible (spin);
    spin.setTopLeftPosition (4, 4);
    other.grabKeyboardFocus();

    auto& overlay = spin.getEditorOverlay();
    overlay.mouseDown (widgettest::mouseEventAt (overlay, { 10.0f, 10.0f }));
    // Calling the overlay's handler directly notifies no mouse listeners, so the control gets the
    // event itself, with the overlay as its origin.
    spin.mouseDown (widgettest::mouseEventAt (overlay, { 10.0f, 10.0f }));

    EXPECT_TRUE (spin.isActive());
    EXPECT_EQ (spin.lastEvent, 0);
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return spin.getEditor().hasKeyboardFocus (false); }));
    EXPECT_EQ (spin.getEditor().getHighlightedText(), "42");
    EXPECT_FALSE (overlay.isVisible());

    // Typing "+" in the field steps instead of inserting the character.
    ASSERT_NE (window.getPeer(), nullptr);
    window.getPeer()->handleKeyPress (juce::KeyPress ('+', {}, '+'));
    EXPECT_EQ (spin.getEditor().getText(), "43");
    window.removeChildComponent (&spin);
}
