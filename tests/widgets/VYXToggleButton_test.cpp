/*
 * Clicks, keys and shown values are sent to a two-picture toggle, which is then checked for its
 * state, its value and the codes it reports. User actions report a code, while values shown from
 * outside change the state silently. The fixture's recorder is emptied by reading it, so an
 * expectation sees just what happened since the last read. Events go straight to the handlers,
 * without a window.
 */
#include "widgets/VYXToggleButton.h"

#include "ValueWidgetTestSupport.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
juce::Image picture (juce::Colour colour, int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), colour);
    return image;
}

struct ToggleFixture : public ::testing::Test
{
    // Declared before toggle because the constructor takes this rectangle by reference and can
    // write to it. It is 80 px wide and the pictures 40, which leaves the right half outside them.
    juce::Rectangle<int> bounds { 0, 0, 80, 20 };
    VYXToggleButton toggle { bounds, 0, 0, picture (juce::Colours::red, 40, 20), picture (juce::Colours::green, 40, 20) };
    Deliveries delivered { toggle };

    void click (juce::Point<float> at, int clicks = 1, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        toggle.mouseDown (pointer (toggle, at, clicks, mods));
        toggle.mouseUp (pointer (toggle, at, clicks, mods));
    }
};
} // namespace

TEST (ToggleButton, TakesItsSizeFromTheOffPictureWhenGivenNone)
{
    // An empty size takes over the off picture's 40 × 20, and the position 15, 25 is dropped for
    // 0, 0. The result is also written back to the caller's rectangle.
    juce::Rectangle<int> empty { 15, 25, 0, 0 };
    VYXToggleButton sized (empty, 3, 4, picture (juce::Colours::red, 40, 20), {});
    EXPECT_EQ (sized.getBounds(), juce::Rectangle<int> (0, 0, 40, 20));
    EXPECT_EQ (empty, sized.getBounds());
    EXPECT_EQ (sized.imageBounds, juce::Rectangle<int> (3, 4, 40, 20));

    juce::Rectangle<int> given { 5, 5, 30, 10 };
    VYXToggleButton bare (given, 2, 1, {}, {});
    // With no pictures the image area takes the given size of 30 × 10, placed at the offsets 2 and
    // 1.
    EXPECT_EQ (bare.imageBounds, juce::Rectangle<int> (2, 1, 30, 10));
}

TEST_F (ToggleFixture, ClicksOnThePictureFlipAndADoubleClickResets)
{
    click ({ 10.0f, 10.0f });
    EXPECT_TRUE (toggle.isOn());
    EXPECT_EQ (delivered(), Codes { 2 });
    EXPECT_EQ (toggle.getValue(), 1);

    click ({ 60.0f, 10.0f });
    EXPECT_EQ (delivered(), Codes {}) << "outside the pictures";
    click ({ 10.0f, 10.0f }, 1, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (delivered(), Codes {}) << "no modifier attached";

    // A double click: the first click flips, the second resets.
    toggle.mouseDown (pointer (toggle, { 10.0f, 10.0f }, 1));
    EXPECT_EQ (delivered(), Codes { 2 });
    toggle.mouseDown (pointer (toggle, { 10.0f, 10.0f }, 2));
    EXPECT_EQ (delivered(), Codes { 9 });
    EXPECT_FALSE (toggle.isOn()) << "the reset does not flip";

    // The event below is the same as the double click above; just the held key differs, so the
    // toggle looks at the live keyboard state. It applies until this object goes out of scope.
    HeldKeys shift (juce::ModifierKeys::shiftModifier);
    toggle.mouseDown (pointer (toggle, { 10.0f, 10.0f }, 2));
    EXPECT_EQ (delivered(), Codes { 2 }) << "without the key state the second click flips again";
    EXPECT_TRUE (toggle.isOn());
}

TEST_F (ToggleFixture, InvertedAndShownValues)
{
    toggle.showValue (1, 0, {});
    EXPECT_TRUE (toggle.isOn());
    EXPECT_EQ (delivered(), Codes {}) << "the unit's value is not reported";

    // Inversion affects the displayed state alone: value 1 shows as off and 0 as on, while
    // getValue and getFloatValue keep returning the value as it was shown.
    toggle.inverted = true;
    toggle.showValue (1, 0, {});
    EXPECT_FALSE (toggle.isOn());
    EXPECT_EQ (toggle.getValue(), 1);
    EXPECT_EQ (toggle.getFloatValue(), 1.0f);
    toggle.showValue (0, 0, {});
    EXPECT_TRUE (toggle.isOn());
    EXPECT_EQ (toggle.getValue(), 0);
}

TEST_F (ToggleFixture, KeysFlipOnlyWhereTheyMeanIt)
{
    struct Case { int key; bool startOn; bool handled; bool endOn; };
    // Up and down ask for a fixed state and are consumed only if that changes something; Return
    // and space flip from either state. The rows are chained: a row starts in the state the
    // previous one ended in, so setOn changes nothing. A reordered or inserted row can make setOn
    // flip the toggle before delivered is read.
    const Case cases[] = {
        { juce::KeyPress::upKey, false, true, true },
        { juce::KeyPress::upKey, true, false, true },   // already on: not consumed
        { juce::KeyPress::downKey, true, true, false },
        { juce::KeyPress::downKey, false, false, false },
        { juce::KeyPress::returnKey, false, true, true },
        { juce::KeyPress::spaceKey, true, true, false },
        { 'x', false, false, false },
    };
    for (const auto& c : cases)
    {
        toggle.setOn (c.startOn);
        EXPECT_EQ (toggle.keyPressed (juce::KeyPress (c.key)), c.handled) << c.key;
        EXPECT_EQ (toggle.isOn(), c.endOn) << c.key;
        EXPECT_EQ (delivered(), c.handled ? Codes { 2 } : Codes {}) << c.key;
    }

    EXPECT_FALSE (toggle.keyPressed (juce::KeyPress ('m')));
    // The same key is now consumed and reports 3, as a right click does.
    toggle.setModifierAttached (true);
    EXPECT_TRUE (toggle.keyPressed (juce::KeyPress ('m')));
    EXPECT_EQ (delivered(), Codes { 3 });
}

TEST_F (ToggleFixture, InactiveTogglesDrawOnlyTheirLabelsAndIgnoreInput)
{
    // The label occupies the right half, so ink in the left half could come just from a picture or
    // from the second label.
    toggle.setLabel ({ 40, 0, 40, 20 }, juce::Justification::centred, juce::Font(), juce::Colours::white, 12.0f, "On");
    toggle.label2.bounds = { 0, 0, 80, 20 }; // a label with no text is not drawn
    toggle.active = false;
    click ({ 10.0f, 10.0f });
    EXPECT_FALSE (toggle.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (toggle.isOn());
    EXPECT_EQ (delivered(), Codes {});

    const auto image = widgettest::snapshot (toggle);
    EXPECT_FALSE (widgettest::hasInk (image, { 0, 0, 40, 20 })) << "no picture, no empty label";
    EXPECT_TRUE (widgettest::hasInk (image, { 40, 0, 40, 20 }));
}

TEST_F (ToggleFixture, AcceptedButtonsAndTheStandardTitle)
{
    // Refusing the left button does not affect the right one, which still reports 3 through the
    // attached modifier.
    toggle.acceptLeftButton = false;
    toggle.setModifierAttached (true);
    click ({ 10.0f, 10.0f });
    EXPECT_EQ (delivered(), Codes {});
    click ({ 10.0f, 10.0f }, 1, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (delivered(), Codes { 3 });

    // Qualified because juce::Component also has setName. This one fills the first label too.
    toggle.VYXEffectParam::setName ("Bypass");
    EXPECT_EQ (toggle.label1.text, "Bypass");
    toggle.setModifierEnabled (true);
    EXPECT_EQ (toggle.getTitle(), "Bypass, Modifier Enabled") << "no value text of its own";
}
