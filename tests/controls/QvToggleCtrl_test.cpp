/*
 * Exercises two skin-built buttons: a toggle with switch, caption and modifier children, and a
 * painted button with a modifier mark. XML is read into a properties struct and a control is made
 * from that struct. The tests then drive the control directly and look at the effect codes it
 * sends, its title or a painted pixel.
 */
#include "controls/QvPaintedButton.h"
#include "controls/QvToggleCtrl.h"

#include "skin/SkinManager.h"
#include "widgets/ValueWidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace valuewidgettest;

namespace
{
const char* const toggleXml = R"(<Widget name="toggle" bounds="1,2,90,44">
    <Widget name="svgButton" bounds="20,0,40,22"/>
    <Widget name="label" bounds="0,26,90,16" text="Mute"/>
    <Widget name="modifier" bounds="80,2,8,8" onFill="1" onColor="ff00ccff"/></Widget>)";

std::unique_ptr<QvToggleCtrl> makeToggle (const char* xml)
{
    // The skin and the parsed XML end with this function while the toggle lives on in the caller,
    // so nothing the toggle uses later may point into them.
    SkinManager skin;
    auto e = juce::parseXML (xml);
    ToggleProperties p;
    QvToggleCtrl::readSkinSettings (&skin, e.get(), p);
    return std::unique_ptr<QvToggleCtrl> (QvToggleCtrl::createFromSettings (p));
}
} // namespace

TEST (QvToggleCtrl, ReadsItsSwitchCaptionAndModifierChildren)
{
    SkinManager skin;
    auto e = juce::parseXML (toggleXml);
    ToggleProperties p;
    QvToggleCtrl::readSkinSettings (&skin, e.get(), p);
    EXPECT_EQ (p.bounds, juce::Rectangle<int> (1, 2, 90, 44));
    EXPECT_TRUE (p.hasButton);
    EXPECT_EQ (p.button.bounds, juce::Rectangle<int> (20, 0, 40, 22));
    EXPECT_EQ (p.label.text, "Mute");
    EXPECT_TRUE (p.modifier.onFill);

    auto toggle = makeToggle (toggleXml);
    ASSERT_NE (toggle->getButton(), nullptr);
    // Focus belongs to the toggle, not to the inner switch, so that keys such as M arrive at the
    // toggle's own keyPressed.
    EXPECT_FALSE (toggle->getButton()->getWantsKeyboardFocus());
    EXPECT_TRUE (toggle->getWantsKeyboardFocus());

    // Without a switch element the toggle still comes, with only its caption.
    auto bare = makeToggle (R"(<Widget name="toggle" bounds="0,0,80,40"><Widget name="label" bounds="0,0,80,16"/></Widget>)");
    ASSERT_NE (bare, nullptr);
    EXPECT_EQ (bare->getButton(), nullptr);
    EXPECT_NE (bare->getLabel(), nullptr);
}

TEST (QvToggleCtrl, ClicksRightPressesAndTheModifierKeySendTheirCodes)
{
    struct Case
    {
        const char* what;
        bool modifierAttached;
        int expected;
    };
    const Case cases[] = {
        { "left click on the switch", false, VYXEffectParam::CHANGE_VALUE },
        { "right press, no modifier", false, VYXEffectParam::CHANGE_CONTEXT_MENU },
        { "right press, modifier attached", true, VYXEffectParam::CHANGE_EDIT_MODIFIER },
        { "M key, modifier attached", true, VYXEffectParam::CHANGE_EDIT_MODIFIER },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto toggle = makeToggle (toggleXml);
        toggle->setModifierAttached (c.modifierAttached);
        Deliveries deliveries (*toggle);
        auto& button = *toggle->getButton();
        // The start of the description picks the gesture: left clicks, right presses, and any
        // other text falls through to the M key. Rewording a case can therefore change what it
        // tests.
        const juce::String what (c.what);
        if (what.startsWith ("left"))
        {
            button.triggerClick();
            // triggerClick only posts the click to the message queue, so the loop has to run
            // before the state and the codes can be checked. The right press below calls mouseDown
            // directly and needs no such wait.
            testsupport::pumpFor (20);
            EXPECT_TRUE (toggle->getToggleState()) << "a click flips the switch";
        }
        else if (what.startsWith ("right"))
        {
            toggle->mouseDown (pointer (button, { 5.0f, 5.0f }, 1, juce::ModifierKeys::rightButtonModifier));
            EXPECT_FALSE (toggle->getToggleState()) << "a right press never flips it";
        }
        else
            EXPECT_TRUE (toggle->keyPressed (juce::KeyPress ('m', 0, 'm')));
        // Compares the whole list, so a gesture that sends a second code fails as surely as one
        // that sends none.
        EXPECT_EQ (deliveries(), Codes { c.expected });
    }
}

TEST (QvToggleCtrl, TitleNamesTheStateAndTheModifier)
{
    auto toggle = makeToggle (toggleXml);
    // The qualified call sets the parameter's name rather than the component's. The line break in
    // it has to become a space in the title.
    toggle->VYXEffectParam::setName ("Auto\nEngage");
    toggle->showValue (1, 0, {});
    EXPECT_EQ (toggle->getTitle(), "Auto Engage: On");
    toggle->setModifierAttached (true);
    toggle->setModifierEnabled (true);
    EXPECT_EQ (toggle->getTitle(), "Auto Engage: On, Modifier Enabled");
    toggle->setModifierEnabled (false);
    toggle->showValue (0, 0, {});
    EXPECT_EQ (toggle->getTitle(), "Auto Engage: Off, Modifier Disabled");
}

TEST (QvPaintedButton, NeedsItsButtonChildAndDrawsTheMarkOverItsFace)
{
    SkinManager skin;
    auto none = juce::parseXML (R"(<Widget name="btnBypass"><Widget name="modifier" bounds="0,0,6,6"/></Widget>)");
    ParamButtonProperties p;
    QvPaintedButton::readSkinSettings (&skin, none.get(), p);
    EXPECT_EQ (QvPaintedButton::createFromSettings (p), nullptr);

    auto full = juce::parseXML (R"(<Widget name="btnBypass">
        <Widget name="btn" bounds="0,0,40,20" fillNormalColor1="ff303136" fillNormalColor2="ff303136"/>
        <Widget name="modifier" bounds="30,2,8,8" onFill="1" onColor="ff00ccff"/></Widget>)");
    QvPaintedButton::readSkinSettings (&skin, full.get(), p);
    std::unique_ptr<QvPaintedButton> button (QvPaintedButton::createFromSettings (p));
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (0, 0, 40, 20));
    EXPECT_TRUE (button->getWantsKeyboardFocus());

    // paintEntireComponent includes children and anything painted over them, so the pixel shows
    // what ends up on top. It lies in the middle of the mark (30 + 4, 2 + 4), where the face has
    // ff303136 for both fill colours, so ff00ccff there must come from the mark.
    auto markPixel = [&] {
        juce::Image image (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (image);
        button->paintEntireComponent (g, true);
        return image.getPixelAt (34, 6);
    };
    EXPECT_NE (markPixel(), juce::Colour (0xff00ccff));
    button->setModifierAttached (true);
    button->setModifierEnabled (true);
    EXPECT_EQ (markPixel(), juce::Colour (0xff00ccff));
}
