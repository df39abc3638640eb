/*
 * Checks that VYXPaintedButton asks its owner for changes through codes and values, and that its
 * skin keys decide how each state is painted. The fixture turns attribute text into properties and
 * those into a visible button. Change messages are delivered by the message loop, so a test acts
 * first and then calls changes(), which pumps the loop and returns the pairs that arrived. That
 * call also uses up the pending messages, so one step does not leak into the next.
 */
#include "widgets/VYXPaintedButton.h"

#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct PaintedButtonFixture : public ::testing::Test
{
    widgettest::TestSkin t;
    widgettest::CodeRecorder recorder;

    PaintedButtonProperties read (const juce::String& attributes)
    {
        PaintedButtonProperties p;
        VYXPaintedButton::readSkinSettings (&t.skin, t.parse ("<Widget " + attributes + "/>").get(), p);
        return p;
    }

    std::unique_ptr<VYXPaintedButton> make (const juce::String& attributes)
    {
        std::unique_ptr<VYXPaintedButton> button (VYXPaintedButton::createFromSettings (read (attributes)));
        button->setVisible (true);
        button->addChangeListener (&recorder);
        return button;
    }

    /** Each change message's code and value. */
    std::vector<std::pair<int, int>> changes (VYXPaintedButton& button)
    {
        std::vector<std::pair<int, int>> seen;
        struct Listener : juce::ChangeListener
        {
            std::vector<std::pair<int, int>>* out;
            void changeListenerCallback (juce::ChangeBroadcaster* b) override
            {
                // Code and value are read from the button at delivery, so they show its state at
                // that time and not at the time of the action.
                auto* binding = dynamic_cast<VYXEffectParam*> (b);
                out->push_back ({ binding->getChangeCode(), binding->getChangeValue() });
            }
        } listener;
        listener.out = &seen;
        button.addChangeListener (&listener);
        testsupport::pumpFor (20);
        button.removeChangeListener (&listener);
        return seen;
    }

    static juce::Colour centre (juce::Component& c)
    {
        const auto image = widgettest::snapshot (c);
        // In a 60 by 24 button this is pixel (30, 18), below the exact middle, where a label may
        // be drawn.
        return image.getPixelAt (image.getWidth() / 2, 3 * image.getHeight() / 4);
    }
};

using Changes = std::vector<std::pair<int, int>>;

// The normal, over and down fills differ, so the fill alone tells which state was painted. There
// is no key for a toggled-on state: it uses the down colours.
const char* const fourColours = "bounds=\"0,0,60,24\" borderThickness=\"1\" radius=\"4\" borderNormalColor=\"ff45474d\" "
                                "fillNormalColor1=\"ff303136\" fillOverColor1=\"ff45474d\" fillDownColor1=\"ffffbc00\" "
                                "labelNormalColor=\"ffe8e8ea\" labelDownColor=\"ff1c1d20\" labelText=\"x\" ";
} // namespace

TEST_F (PaintedButtonFixture, AToggleableButtonAsksForTheNewStateAndWaitsForItsOwner)
{
    auto button = make ("bounds=\"0,0,60,24\" toggleMode=\"true\" labelText=\"Bypass\"");
    EXPECT_EQ (button->getTitle(), "Bypass: Off");

    // Mouse, Return and a programmatic click all report the state asked for.
    button->triggerClick();
    // Code 2 reports a click and the value is the state asked for, here on. The button itself
    // stays off until its owner answers with showValue.
    EXPECT_EQ (changes (*button), (Changes { { 2, 1 } }));
    EXPECT_FALSE (button->getToggleState());
    EXPECT_EQ (button->getValue(), 1);

    button->showValue (1, 0, {});
    EXPECT_TRUE (button->getToggleState());
    EXPECT_EQ (button->getTitle(), "Bypass: On");
    // The button is on now, so Return asks for 0, and again the toggle state waits for the owner.
    EXPECT_TRUE (button->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (changes (*button), (Changes { { 2, 0 } }));
    EXPECT_TRUE (button->getToggleState());

    auto push = make ("bounds=\"0,0,60,24\" labelText=\"Tap\"");
    EXPECT_EQ (push->getTitle(), "Tap");
    // Two rounds, because a button without toggle mode must send the value 0 each time and not
    // alternate.
    for (int i = 0; i < 2; ++i)
    {
        push->triggerClick();
        EXPECT_EQ (changes (*push), (Changes { { 2, 0 } }));
    }
}

TEST_F (PaintedButtonFixture, ARightPressOrMAsksForTheModifierOnlyWhenOneIsAttached)
{
    auto button = make ("bounds=\"0,0,60,24\" labelText=\"Mix\"");
    const auto right = widgettest::mouseEventAt (*button, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);
    const juce::KeyPress m ('m', 0, 'm'), bigM ('M', juce::ModifierKeys::shiftModifier, 'M'),
        ctrlM ('m', juce::ModifierKeys::ctrlModifier, 0);

    // Without an attached modifier a right press sends 13; once one is attached the same press
    // sends 3.
    button->mouseDown (right);
    EXPECT_EQ (changes (*button), (Changes { { 13, 0 } }));
    EXPECT_TRUE (button->isDown()) << "the ordinary press follows";
    // juce::Button declares mouseUp as protected, so the call goes through juce::Component, where
    // it is public.
    static_cast<juce::Component&> (*button).mouseUp (right);
    // The result is ignored: this drains whatever the release sent, so the next check starts with
    // an empty queue.
    changes (*button);
    EXPECT_FALSE (button->keyPressed (m));

    button->setModifierAttached (true);
    EXPECT_EQ (button->getTitle(), "Mix, Modifier Disabled");
    button->mouseDown (right);
    EXPECT_EQ (changes (*button), (Changes { { 3, 0 } }));
    static_cast<juce::Component&> (*button).mouseUp (right);
    changes (*button);

    // M works with and without Shift, but with Ctrl it is not taken and stays free for other
    // handlers.
    for (const auto& key : { m, bigM })
    {
        EXPECT_TRUE (button->keyPressed (key));
        EXPECT_EQ (changes (*button), (Changes { { 3, 0 } }));
    }
    EXPECT_FALSE (button->keyPressed (ctrlM));

    button->setEnabled (false);
    // Calling the handler directly bypasses the event delivery of JUCE, so the button's own check
    // for being disabled is what is tested.
    button->mouseDown (right);
    EXPECT_FALSE (button->keyPressed (m));
    EXPECT_TRUE (changes (*button).empty());
}

TEST_F (PaintedButtonFixture, FocusFromAClickOrTabIsReported)
{
    auto button = make ("bounds=\"0,0,60,24\"");
    // Focus set by code is not a user action and sends nothing; a click or Tab sends code 1.
    const struct { juce::Component::FocusChangeType cause; bool reported; } cases[] = {
        { juce::Component::focusChangedByMouseClick, true },
        { juce::Component::focusChangedByTabKey, true },
        { juce::Component::focusChangedDirectly, false },
    };
    for (const auto& c : cases)
    {
        button->focusGained (c.cause);
        EXPECT_EQ (changes (*button), c.reported ? (Changes { { 1, 0 } }) : (Changes {})) << (int) c.cause;
    }
}

TEST_F (PaintedButtonFixture, EachStatePaintsItsOwnColours)
{
    auto button = make (juce::String (fourColours) + "toggleMode=\"true\" borderOverColor=\"ff45474d\"");
    // This button has no over colour for its border, and the normal border colour is expected to
    // stand in for it.
    auto push = make (fourColours);

    // Toggled on, the button shows the down fill, but the over fill wins while the mouse is on it.
    const struct { const char* what; VYXPaintedButton* b; juce::Button::ButtonState state; bool on; juce::uint32 fill; } cases[] = {
        { "normal", push.get(), juce::Button::buttonNormal, false, 0xff303136 },
        { "over", push.get(), juce::Button::buttonOver, false, 0xff45474d },
        { "down", push.get(), juce::Button::buttonDown, false, 0xffffbc00 },
        { "toggle off", button.get(), juce::Button::buttonNormal, false, 0xff303136 },
        { "toggle over", button.get(), juce::Button::buttonOver, false, 0xff45474d },
        { "toggle on", button.get(), juce::Button::buttonNormal, true, 0xffffbc00 },
        { "toggle on, over", button.get(), juce::Button::buttonOver, true, 0xff45474d },
    };

    for (const auto& c : cases)
    {
        c.b->setToggleState (c.on, juce::dontSendNotification);
        c.b->setState (c.state);
        EXPECT_EQ (centre (*c.b).getARGB(), c.fill) << c.what;
        // Pixel (30, 0) is the middle of the top edge, clear of the rounded corners.
        const auto border = widgettest::snapshot (*c.b).getPixelAt (30, 0);
        EXPECT_EQ (border.getARGB(), 0xff45474du) << c.what;
    }

    // Over colours without their keys: the over state looks normal.
    auto plain = make ("bounds=\"0,0,60,24\" fillNormalColor1=\"ff303136\" fillDownColor1=\"ffffbc00\"");
    plain->setState (juce::Button::buttonOver);
    EXPECT_EQ (centre (*plain).getARGB(), 0xff303136u);

    // A toggled-on button that keeps its down look under the mouse.
    button->setOverWhenToggledOn (false);
    button->setToggleState (true, juce::dontSendNotification);
    button->setState (juce::Button::buttonOver);
    EXPECT_EQ (centre (*button).getARGB(), 0xffffbc00u);
}

TEST_F (PaintedButtonFixture, SkinKeysAndTheirDefaults)
{
    const auto p = read ("radius=\"\" buttonCornerSize=\"4\" labelBounds=\"0,0,0,20\" fillNormalGradient=\"true\" "
                         "fillNormalColor1=\"ff000001\" fillNormalColor2=\"ff000002\" fillDownColor2=\"ff000003\" "
                         "labelOverColor=\"ff000004\" imageNormal=\"svg/test_background.svg\" imageDown=\"svg/absent.svg\"");
    EXPECT_TRUE (p.loaded);
    // The empty radius does not count as 0: buttonCornerSize is used instead.
    EXPECT_FLOAT_EQ (p.cornerSize, 4.0f);
    // Just the normal gradient was switched on; the over and down gradients take it over.
    EXPECT_TRUE (p.fillNormalGradient && p.fillOverGradient && p.fillDownGradient);
    // Each colour falls back separately: the first down colour comes from the normal fill, while
    // the second keeps its own value.
    EXPECT_EQ (p.fillDownColor1, 0xff000001u);
    EXPECT_EQ (p.fillDownColor2, 0xff000003u);
    // One over key, here the label's, is enough to mark the over colours as set. No pressed key
    // was given, so the pressed label takes the over colour.
    EXPECT_TRUE (p.overColoursSet);
    EXPECT_FALSE (p.pressedColoursSet);
    EXPECT_EQ (p.labelPressedColor, 0xff000004u);
    // Equal pointers: the properties refer to the same drawable that the skin manager hands out
    // for this name.
    EXPECT_EQ (p.imageNormal, t.skin.getDrawable (widgettest::svgName, false));
    EXPECT_EQ (p.imageDown, nullptr);
    EXPECT_FLOAT_EQ (p.opacityOver, 1.0f);
    EXPECT_FLOAT_EQ (p.alphaEnabled, 0.0f);
    EXPECT_TRUE (p.overWhenToggledOn);

    std::unique_ptr<VYXPaintedButton> button (VYXPaintedButton::createFromSettings (p));
    EXPECT_TRUE (button->getLabelBounds().isEmpty()) << "a label area without width is ignored";
    // Properties that were never loaded give no button, so a caller has to expect null.
    EXPECT_EQ (VYXPaintedButton::createFromSettings (PaintedButtonProperties()), nullptr);

    PaintedButtonProperties none;
    // Without a skin manager nothing counts as loaded, even though the element is valid.
    VYXPaintedButton::readSkinSettings (nullptr, t.parse ("<Widget toggleMode=\"1\"/>").get(), none);
    EXPECT_FALSE (none.loaded);
    EXPECT_EQ (read ("").cornerSize, 0.0f);
}

TEST_F (PaintedButtonFixture, AlphaFollowsEnablementAndUseAlphaWithoutAlphasHidesTheButton)
{
    auto dimmed = make ("bounds=\"0,0,60,24\" useAlpha=\"true\" alphaEnabled=\"1\" alphaDisabled=\"0.4\"");
    dimmed->setEnabled (false);
    // JUCE keeps a component's alpha as a byte, hence the tolerance.
    EXPECT_NEAR (dimmed->getAlpha(), 0.4f, 0.01f);
    dimmed->setEnabled (true);
    EXPECT_FLOAT_EQ (dimmed->getAlpha(), 1.0f);

    // The skin trap the document check refuses: the button vanishes.
    auto trap = make ("bounds=\"0,0,60,24\" useAlpha=\"true\"");
    // Disabled first, because JUCE reports a change of enablement only when the state really
    // changes. Enabling then applies alphaEnabled, which is 0 when its key is absent.
    trap->setEnabled (false);
    trap->setEnabled (true);
    EXPECT_FLOAT_EQ (trap->getAlpha(), 0.0f);
}

TEST_F (PaintedButtonFixture, ThinBordersSquareCornersAndOversizedBorders)
{
    // No border colour and no thickness: only the fill shows.
    auto plain = make ("bounds=\"0,0,40,20\" borderThickness=\"0\" borderNormalColor=\"\" fillNormalColor1=\"ff303136\"");
    // The fill reaches the outermost column, so no strip is kept free for a border.
    EXPECT_EQ (widgettest::snapshot (*plain).getPixelAt (0, 10).getARGB(), 0xff303136u);

    // Square corners: the corner pixel is painted.
    auto square = make ("bounds=\"0,0,40,20\" radius=\"-1\" borderThickness=\"2\" borderNormalColor=\"ff45474d\" "
                        "fillNormalColor1=\"ff303136\"");
    // A radius of -1 gives square corners; with rounded ones this pixel would lie outside the
    // shape.
    EXPECT_EQ (widgettest::snapshot (*square).getPixelAt (0, 0).getARGB(), 0xff45474du);

    // A border wider than half the button leaves no fill.
    auto thick = make ("bounds=\"0,0,40,20\" radius=\"-1\" borderThickness=\"12\" borderNormalColor=\"ff45474d\" "
                       "fillNormalColor1=\"ffff0000\"");
    // Two borders of 12 pixels need 24 of the 20 rows, so even the centre is border and the red
    // fill never shows.
    EXPECT_EQ (widgettest::snapshot (*thick).getPixelAt (20, 10).getARGB(), 0xff45474du);
}
