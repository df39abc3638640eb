/*
 * Checks a text button that keeps shapes, labels and images per state, mostly as built from skin
 * XML. The fixture parses the XML and hands the element to the builder; tests then inspect the
 * stored state records or render snapshots and read pixels. The records show where each child
 * element was filed, and the snapshots show which record is picked for the current toggle and
 * mouse state. Painting also has an effect of its own: it updates the button's name and title.
 */
#include "widgets/RectTextButton.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct RectTextButtonFixture : public ::testing::Test
{
    widgettest::TestSkin t;

    std::unique_ptr<RectTextButton> build (const juce::String& xml)
    {
        auto element = t.parse (xml);
        // The builder returns an owning raw pointer, or null when the skin or the element is
        // missing, so the result is checked before it is used.
        std::unique_ptr<RectTextButton> button (createRectTextButtonFromSkin (&t.skin, element.get()));
        if (button != nullptr)
            button->setVisible (true);
        return button;
    }

    // Takes a new snapshot on every call, so a state change made between two calls shows up.
    static juce::Colour at (RectTextButton& b, int x, int y) { return widgettest::snapshot (b).getPixelAt (x, y); }
};
} // namespace

TEST_F (RectTextButtonFixture, TheBuilderNeedsASkinAndAnElement)
{
    auto element = t.parse ("<Widget name=\"btnClose\" bounds=\"0,0,20,20\"/>");
    EXPECT_EQ (createRectTextButtonFromSkin (nullptr, element.get()), nullptr);
    EXPECT_EQ (createRectTextButtonFromSkin (&t.skin, nullptr), nullptr);
}

TEST_F (RectTextButtonFixture, ChildrenGoIntoTheStatesTheirBtnStateNames)
{
    auto button = build (R"xml(<Widget name="btnRefresh" bounds="10.4,20.6,40,24" toolTip="Refresh" isToggle="true"
                                       accessibilityLabel="Refresh list">
          <shape bounds="0,0,40,24" color="ff303136" radius="4"/>
          <shape bounds="0,0,40,24" color="ff45474d" btnState="buttonNormal" mouseOver="true"/>
          <shape bounds="1,1,38,22" color="ffffbc00" type="rect_line" lineThickness="1" btnState="buttonDown"/>
          <shape bounds="72,11,10,6" type="down_arrow" btnState="buttonOver"/>
          <label text="Go" color="ffe8e8ea" btnState="buttonNormal" fontSize="13"/>
          <label text="Go!" color="ff1c1d20" bounds="2,2,30,0" btnState="bogus" textJustify="centred"/>
          <master_label text="" color="white"/>
          <image image="svg/test_background.svg" imageBounds="4,4,16,8" opacityNormal="0.5" btnState="buttonOver"/>
          <image btnState="buttonDown"/>
          <image image="svg/absent.svg"/>
        </Widget>)xml");
    ASSERT_NE (button, nullptr);

    EXPECT_EQ (button->juce::Component::getName(), "btnRefresh");
    // Fractional bounds are rounded to whole pixels: 10.4 becomes 10 and 20.6 becomes 21.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (10, 21, 40, 24));
    EXPECT_EQ (button->getTooltip(), "Refresh");
    EXPECT_EQ (button->getDescription(), "Refresh");
    EXPECT_EQ (button->getTitle(), "Refresh list");
    EXPECT_TRUE (button->isToggleable());

    // Shapes: the first in all three, the hover one in normalHover only, the
    // outline in down, the colourless arrow in over.
    EXPECT_EQ (button->getNormal().shapes.size(), 1u);
    EXPECT_EQ (button->getNormalHover().shapes.size(), 1u);
    EXPECT_EQ (button->getOver().shapes.size(), 2u);
    EXPECT_EQ (button->getDown().shapes.size(), 2u);
    EXPECT_EQ (button->getDown().shapes[1].type, (int) RectTextButtonShape::rectLine);
    EXPECT_EQ (button->getOver().shapes[1].type, (int) RectTextButtonShape::downArrow);
    EXPECT_EQ (button->getOver().shapes[1].colour, 0u) << "a shape without a colour is invisible";
    EXPECT_FLOAT_EQ (button->getNormal().shapes[0].radius, 4.0f);

    // Labels: a later label of the same state replaces an earlier one; a
    // label without bounds, or with a zero height, fills the button.
    EXPECT_EQ (button->getStateLabel (0).text, "Go!");
    EXPECT_EQ (button->getStateLabel (1).text, "Go!");
    EXPECT_EQ (button->getStateLabel (0).bounds, juce::Rectangle<float> (0, 0, 40, 24));
    EXPECT_EQ (button->getStateLabel (0).justification.getFlags(), juce::Justification::centred);
    // The replacing label has no fontSize and gets the default of 12; the 13 of the label it
    // replaced does not carry over.
    EXPECT_FLOAT_EQ (button->getStateLabel (0).font.getHeight(), 12.0f);
    EXPECT_TRUE (button->getMasterLabel().text.isEmpty());

    // Images: one in over; the down entry repeats the previous drawable and
    // bounds; the unknown drawable adds nothing.
    ASSERT_EQ (button->getOver().images.size(), 1u);
    EXPECT_FLOAT_EQ (button->getOver().images[0]->opacity, 0.5f);
    EXPECT_EQ (button->getOver().images[0]->bounds, juce::Rectangle<float> (4, 4, 16, 8));
    ASSERT_EQ (button->getDown().images.size(), 1u);
    EXPECT_EQ (button->getDown().images[0]->bounds, juce::Rectangle<float> (4, 4, 16, 8));
    EXPECT_NE (button->getDown().images[0]->drawable.get(), t.skin.getDrawable (widgettest::svgName, false))
        << "the button keeps its own copy";
    // The entry with the unknown drawable names no state and would have landed here too, so an
    // empty list shows that it was dropped.
    EXPECT_TRUE (button->getNormal().images.empty());
}

TEST_F (RectTextButtonFixture, AnImageWithoutBoundsFillsTheButtonWhereverItStands)
{
    auto button = build (R"xml(<Widget name="btnClose" bounds="340,10,24,24">
          <image image="svg/test_background.svg"/>
        </Widget>)xml");
    ASSERT_EQ (button->getNormal().images.size(), 1u);
    // The default rectangle is local to the button: its origin is (0, 0), not the (340, 10) of the
    // button in its parent, which would put the image out of sight.
    EXPECT_EQ (button->getNormal().images[0]->bounds, juce::Rectangle<float> (0, 0, 24, 24));
    EXPECT_EQ (at (*button, 12, 12).getARGB(), 0xff0000ffu);
}

TEST_F (RectTextButtonFixture, EachPartIsChosenFromTheStateThatHasIt)
{
    auto push = build (R"xml(<Widget name="b" bounds="0,0,40,20">
          <shape bounds="0,0,40,20" color="ffff0000" btnState="buttonOver"/>
        </Widget>)xml");
    EXPECT_EQ (at (*push, 20, 10).getAlpha(), 0) << "no shape until the mouse is over it";
    // Sets the state directly, so no mouse event is needed.
    push->setState (juce::Button::buttonOver);
    EXPECT_EQ (at (*push, 20, 10).getARGB(), 0xffff0000u);

    auto toggle = build (R"xml(<Widget name="b" bounds="0,0,40,20" isToggle="true">
          <shape bounds="0,0,40,20" color="ff303136" btnState="buttonNormal"/>
          <shape bounds="0,0,40,20" color="ffffbc00" btnState="buttonDown"/>
          <shape bounds="0,0,40,20" color="ff45474d" btnState="buttonOver"/>
          <shape bounds="0,0,40,20" color="ff6a6d73" btnState="buttonNormal" mouseOver="true"/>
          <label text="Hi" color="white" btnState="buttonOver"/>
        </Widget>)xml");

    // Shape and label are looked up separately, so one painting can mix two states. With the
    // toggle off and the mouse over, the fill comes from normalHover and the text from over. With
    // the toggle on, the buttonDown shape is the resting look, and both hovering and pressing use
    // the over shape.
    const struct { bool on; juce::Button::ButtonState state; juce::uint32 fill; const char* label; } cases[] = {
        { false, juce::Button::buttonNormal, 0xff303136, "" },
        { false, juce::Button::buttonOver, 0xff6a6d73, "Hi" },   // normalHover shapes, the label from over
        { true, juce::Button::buttonNormal, 0xffffbc00, "" },
        { true, juce::Button::buttonOver, 0xff45474d, "Hi" },    // no downHover: over
        { true, juce::Button::buttonDown, 0xff45474d, "Hi" },
    };
    for (const auto& c : cases)
    {
        toggle->setToggleState (c.on, juce::dontSendNotification);
        toggle->setState (c.state);
        // The corner pixel shows the fill clear of the label text.
        EXPECT_EQ (at (*toggle, 1, 1).getARGB(), c.fill) << c.on << " " << (int) c.state;
        EXPECT_EQ (toggle->getStateRecord (RectTextButton::labelPart).label.text, c.label);
    }

    // A click does not toggle a button made from the skin.
    toggle->setToggleState (false, juce::dontSendNotification);
    // triggerClick posts a message instead of clicking at once, so the message loop has to run
    // before the toggle state means anything.
    toggle->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (toggle->getToggleState());
}

TEST_F (RectTextButtonFixture, ShapesLabelsAndDimming)
{
    auto button = build (R"xml(<Widget name="btnMenu" bounds="0,0,90,24">
          <shape bounds="72,11,10,6" type="down_arrow" color="ffe8e8ea"/>
          <label text="Menu" color="ffe8e8ea" fontSize="14" textJustify="centredLeft"/>
        </Widget>)xml");

    // The arrow is the triangle (72, 11), (82, 11), (77, 17).
    EXPECT_EQ (at (*button, 77, 12).getARGB(), 0xffe8e8eau);
    EXPECT_EQ (at (*button, 73, 16).getAlpha(), 0);
    EXPECT_EQ (at (*button, 81, 16).getAlpha(), 0);

    // The text starts 5 pixels in.
    const auto image = widgettest::snapshot (*button);
    EXPECT_FALSE (widgettest::hasInk (image, { 0, 0, 5, 24 }));
    EXPECT_TRUE (widgettest::hasInk (image, { 5, 0, 30, 24 }));

    // After painting, the name and title follow the label drawn.
    EXPECT_EQ (button->juce::Component::getName(), "Menu");
    button->getProperties().set ("accessibilityLabel", "Browser menu");
    // The title is composed while painting, from the accessibilityLabel property, a colon and the
    // label text, so a new property value shows after the next snapshot.
    widgettest::snapshot (*button);
    EXPECT_EQ (button->getTitle(), "Browser menu: Menu");

    button->setEnabled (false);
    EXPECT_FLOAT_EQ (button->getAlpha(), 0.6f);
    const auto dim = widgettest::snapshot (*button);
    // Half of 255 is about 128. The component's own alpha of 0.6 is not part of the snapshot, or
    // the value would be near 77. The area ends at x = 65, short of the arrow at 72.
    EXPECT_NEAR (widgettest::maxAlpha (dim, { 5, 0, 60, 24 }), 128, 3) << "labels at half alpha";
    button->setEnabled (true);
    EXPECT_FLOAT_EQ (button->getAlpha(), 1.0f);
}

TEST_F (RectTextButtonFixture, ALabelWithADropShadowCastsItBelowItsText)
{
    // Both buttons share this label text, so the shadow is the one visible difference. An
    // underscore leaves a single low band of ink with empty rows beneath it.
    const juce::String label = "<label text=\"_\" color=\"ffffffff\" fontSize=\"14\" textJustify=\"centred\" ";
    auto plain = build ("<Widget name=\"a\" bounds=\"0,0,40,30\">" + label + "/></Widget>");
    auto shadowed = build ("<Widget name=\"b\" bounds=\"0,0,40,30\">" + label
                           + "useDropshadow=\"true\" dropshadowRadius=\"2\" dropshadowColor=\"ff000000\" "
                             "dropshadowOffset=\"0,4\"/></Widget>");
    const auto a = widgettest::snapshot (*plain), b = widgettest::snapshot (*shadowed);

    // The first row below the text's own ink holds shadow only.
    int bottom = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        if (widgettest::hasInk (a, { 0, y, a.getWidth(), 1 }))
            bottom = y;
    // Guards the search above: without any ink, bottom would still be 0 and the row checks would
    // mean nothing.
    ASSERT_GT (bottom, 0);
    EXPECT_FALSE (widgettest::hasInk (a, { 0, bottom + 2, 40, 1 }));
    // The offset of 4 moves the shadow of the last ink row to bottom + 4, and the radius of 2
    // spreads it back up to about bottom + 2.
    EXPECT_TRUE (widgettest::hasInk (b, { 0, bottom + 2, 40, 1 }));
    EXPECT_EQ (widgettest::maxAlpha (b, { 0, 0, 40, 30 }), 255) << "the text itself is drawn over its shadow";
}

TEST_F (RectTextButtonFixture, CodeBuiltButtonsAndTheirLabels)
{
    RectTextButton button ("b");
    button.setSize (60, 32);
    RectTextButtonLabel label;
    label.text = "A";
    label.fontHeight = 15.0f;
    button.setStateLabel (0, label);
    // Storing a label builds its font from fontHeight, so callers set the height and not the font.
    EXPECT_FLOAT_EQ (button.getStateLabel (0).font.getHeight(), 15.0f);
    // An index beyond the states must be tolerated; the checks below go on using the same button.
    button.setStateLabel (7, label);

    button.setButtonText ("B");
    EXPECT_EQ (button.getLabelText(), "B");
    // The text reaches every state checked here, including state 2, which was given no label
    // before.
    EXPECT_EQ (button.getStateLabel (2).text, "B");

    // Recolouring needs an existing shape; with none in the state the call reports false and adds
    // nothing.
    EXPECT_FALSE (button.setFirstShapeColour (0, juce::Colours::red));
    RectTextButtonShape shape;
    shape.bounds = { 0, 0, 60, 32 };
    button.addShape (0, shape);
    EXPECT_TRUE (button.setFirstShapeColour (0, juce::Colours::red));
    EXPECT_EQ (button.getNormal().shapes[0].colour, 0xffff0000u);

    // A null drawable is ignored, so no empty image entry is left for painting to trip over.
    button.addStateImage (1, nullptr, {}, 1.0f, false);
    EXPECT_TRUE (button.getOver().images.empty());
}
