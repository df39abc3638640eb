#include "ValueWidgetTestSupport.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/VYXSliderBar.h"
#include "widgets/VYXSliderComponent.h"
#include "widgets/VYXToggleButton.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
/** Code 1 for focus the user gave by a click or Tab, nothing for focus the
    program moved; the same for every value widget. */
template <typename Widget>
void checkFocusCodes (Widget& widget, const char* what)
{
    Deliveries delivered (widget);
    using C = juce::Component;
    for (auto cause : { C::focusChangedByMouseClick, C::focusChangedByTabKey, C::focusChangedDirectly })
    {
        widget.focusGained (cause);
        EXPECT_EQ (delivered(), cause == C::focusChangedDirectly ? Codes {} : Codes { 1 }) << what << " " << (int) cause;
    }
}
} // namespace

TEST (ValueWidgetFocus, OnlyFocusTheUserGivesIsReported)
{
    VYXRotaryKnob knob;
    checkFocusCodes (knob, "knob");
    VYXSliderComponent slider;
    checkFocusCodes (slider, "slider");
    VYXSliderBar bar;
    checkFocusCodes (bar, "slider bar");
    juce::Rectangle<int> bounds { 0, 0, 40, 20 };
    VYXToggleButton toggle (bounds, 0, 0, {}, {});
    checkFocusCodes (toggle, "toggle");
}
