/*
 * Checks the buttons built from skin elements, mostly by reading their drawing recipes and not by
 * painting them. Most tests parse a short XML element, build the button from it and compare the
 * geometry, colours and label of its states. Two small predicates tell a raised look from a sunken
 * one by the shape list. The link button and the update notice are painted into images and judged
 * by single pixels or areas.
 */
#include "ToolSkinFixture.h"

#include "WidgetTestSupport.h"
#include "firmware_tool/ui/SkinnedButtons.h"
#include "firmware_tool/ui/vqLinkButton.h"
#include "firmware_tool/ui/vqUpdateNotice.h"
#include "widgets/RectTextButton.h"

namespace
{
// The skin and the parsed element end with this call while the tests go on using the button, so it
// has to hold its own copy of whatever it needs from them.
std::unique_ptr<RectTextButton> buttonFrom (const juce::String& xml)
{
    widgettest::TestSkin skin;
    const auto element = skin.parse (xml);
    return createSkinnedButton (&skin.skin, element.get());
}

/** The face colour of a recipe: its second shape. */
juce::uint32 faceOf (const RectTextButtonState& state)
{
    // A recipe with fewer than two shapes gives 0, the same value as a face without a colour.
    return state.shapes.size() > 1 ? state.shapes[1].colour : 0;
}

// Sunken means three shapes with a rounded face that starts at 2.5. The size test comes first so
// that shapes[1] exists when it is read.
bool isSunken (const RectTextButtonState& state)
{
    return state.shapes.size() == 3 && state.shapes[1].radius == 3.0f && state.shapes[1].bounds.getX() == 2.5f;
}

// Raised means five shapes with a square-cornered face that starts at 3, the margin around the
// face.
bool isRaised (const RectTextButtonState& state)
{
    return state.shapes.size() == 5 && state.shapes[1].radius == 0.0f && state.shapes[1].bounds.getX() == 3.0f;
}
} // namespace

TEST (SkinnedButtons, TheComponentIsSixPixelsLargerThanTheFaceAndCentredOnIt)
{
    const auto button = buttonFrom (R"(<Widget name="btnTabSend" bounds="291,74,118,26" text="Send Mode"/>)");
    // Three pixels are added on every side: 291 - 3 = 288, 74 - 3 = 71, 118 + 6 = 124 and 26 + 6 =
    // 32. The label is placed in the component's own coordinates, so it starts at 3, 3.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (288, 71, 124, 32));
    EXPECT_EQ (button->getNormal().label.bounds, juce::Rectangle<float> (3.0f, 3.0f, 118.0f, 26.0f));
    EXPECT_EQ (button->getNormal().label.text, "Send Mode");
    EXPECT_TRUE (button->getNormal().label.useDropshadow);
    EXPECT_EQ (button->getNormal().label.dropshadowRadius, 5);
    EXPECT_FLOAT_EQ (button->getNormal().label.fontHeight, 17.6f);
}

TEST (SkinnedButtons, FaceBandsScaleWithTheFaceHeight)
{
    struct Case
    {
        const char* bounds;
        float band;
    };
    // The expected bands equal a tenth of the face height, rounded: 26 gives 2.6 and so 3, while 4
    // gives 0.4 and so no band at all. The shape count stays five even then.
    for (const auto& c : { Case { "0,0,80,26", 3.0f }, Case { "0,0,80,20", 2.0f }, Case { "0,0,80,40", 4.0f }, Case { "0,0,80,4", 0.0f } })
    {
        const auto button = buttonFrom (juce::String ("<Widget bounds=\"") + c.bounds + "\"/>");
        const auto& shapes = button->getNormal().shapes;
        ASSERT_EQ (shapes.size(), 5u) << c.bounds;
        const auto h = juce::Rectangle<float>::fromString (c.bounds).getHeight();
        EXPECT_FLOAT_EQ (shapes[2].bounds.getHeight(), c.band) << c.bounds;
        // The lower band ends at the face's bottom edge. For a height of 26 it starts at 26 + 3 -
        // 3 = 26 and ends at 29, which is the margin plus the height.
        EXPECT_FLOAT_EQ (shapes[3].bounds.getY(), h + 3.0f - c.band) << c.bounds;
    }
}

TEST (SkinnedButtons, OnlyAFaceColourServesNormalAndOver)
{
    const auto button = buttonFrom (R"(<Widget bounds="0,0,80,26" clrBtnFace="ff28614c"/>)");
    EXPECT_EQ (faceOf (button->getNormal()), 0xff28614cu);
    EXPECT_EQ (faceOf (button->getOver()), 0xff28614cu);
    // The down state does not take clrBtnFace; it keeps its own dark face unless clrBtnFaceDown is
    // given.
    EXPECT_EQ (faceOf (button->getDown()), 0xff191919u);

    const auto plain = buttonFrom (R"(<Widget bounds="0,0,80,26"/>)");
    EXPECT_EQ (faceOf (plain->getNormal()), 0u);
    EXPECT_EQ (faceOf (plain->getOver()), 0u);
}

TEST (SkinnedButtons, APlainButtonSinksWhenDownAndAToggleHasAPressedLook)
{
    const auto plain = buttonFrom (R"(<Widget bounds="0,0,80,26" text="Browse"/>)");
    EXPECT_TRUE (isRaised (plain->getNormal()));
    EXPECT_TRUE (isRaised (plain->getOver()));
    EXPECT_TRUE (isSunken (plain->getDown()));
    // An empty shape list marks a state the plain button does not have, in line with the pressed
    // state being switched off.
    EXPECT_TRUE (plain->getDownHover().shapes.empty());
    EXPECT_TRUE (plain->getPressed().shapes.empty());
    EXPECT_FALSE (plain->isPressedStateEnabled());
    EXPECT_FALSE (plain->getClickingTogglesState());

    // A toggle needs two distinct looks: raised in another colour while held, sunken once it is
    // on. The down and pressed font colours differ so that a mix-up between the two states would
    // show.
    const auto toggle = buttonFrom (R"(<Widget bounds="0,0,118,26" text="Send Mode" toggleType="basic" clrBtnFaceDown="ff1f3d4a"
                                            fontColorDown="ff00ccff" fontColorPressed="ff123456"/>)");
    EXPECT_TRUE (isRaised (toggle->getDown()));
    EXPECT_TRUE (isRaised (toggle->getDownHover()));
    EXPECT_EQ (faceOf (toggle->getDown()), 0xff1f3d4au);
    EXPECT_TRUE (isSunken (toggle->getPressed()));
    EXPECT_TRUE (toggle->isPressedStateEnabled());
    EXPECT_TRUE (toggle->getClickingTogglesState());
    EXPECT_EQ (toggle->getPressed().label.colour, 0xff123456u);
    EXPECT_EQ (toggle->getDown().label.colour, 0xff00ccffu);
}

TEST (SkinnedButtons, ADisabledButtonIsDrawnWholeAtAThirdWithoutItsOwnDimming)
{
    const auto button = buttonFrom (R"(<Widget bounds="0,0,80,26" text="Begin"/>)");
    EXPECT_FLOAT_EQ (button->getAlpha(), 1.0f);
    // The whole component is made translucent when disabled, so the button's own dimming has to be
    // off or the two would add up.
    EXPECT_FALSE (button->isDimmedWhenDisabled());
    button->setEnabled (false);
    // JUCE stores alpha in 8 bits, so 0.35 comes back as 89 / 255, about 0.349; hence the
    // tolerance.
    EXPECT_NEAR (button->getAlpha(), 0.35f, 0.005f);
    button->setEnabled (true);
    EXPECT_FLOAT_EQ (button->getAlpha(), 1.0f);
}

TEST (SkinnedButtons, ALinkButtonsMarginWidensTheClickAreaButNotTheArt)
{
    widgettest::TestSkin skin;
    const juce::String svg ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"129\" height=\"10\" viewBox=\"0 0 129 10\">"
                            "<rect width=\"129\" height=\"10\" fill=\"#75addb\"/></svg>");
    // The stream refers to the string's bytes without copying them, so svg has to stay alive while
    // the drawable is loaded.
    juce::MemoryInputStream stream (svg.toRawUTF8(), svg.getNumBytesAsUTF8(), false);
    skin.skin.addDrawable ("svg/link.svg", &stream);
    const auto element = skin.parse (R"(<Widget name="btnManual" image="svg/link.svg" color="ff75addb" colorOver="ffffffff"
                                                hitMargin="4" bounds="49,133,129,10" accessibilityLabel="User Manual"/>)");

    auto button = createSkinnedImageButton (&skin.skin, element.get());
    ASSERT_NE (button, nullptr);
    // The margin of 4 is added above and below only: y is 133 - 4 = 129 and the height 10 + 2 * 4
    // = 18, with x and width unchanged.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (49, 129, 129, 18));
    EXPECT_EQ (button->getTitle(), "User Manual");
    EXPECT_FALSE (button->getWantsKeyboardFocus());

    for (const bool over : { false, true })
    {
        juce::Image image (juce::Image::ARGB, 129, 18, true);
        juce::Graphics g (image);
        // The over flag is passed in directly, so both colours are checked without moving a mouse.
        // The art fills rows 4 to 13, which leaves rows 3 and 14 transparent.
        dynamic_cast<vqLinkButton&> (*button).paintButton (g, over, false);
        EXPECT_EQ (argbAt (image, 64, 3), 0u);
        EXPECT_EQ (argbAt (image, 64, 14), 0u);
        EXPECT_EQ (argbAt (image, 0, 4), over ? 0xffffffffu : 0xff75addbu);
        EXPECT_EQ (argbAt (image, 127, 12), over ? 0xffffffffu : 0xff75addbu);
    }

    EXPECT_EQ (createSkinnedImageButton (nullptr, element.get()), nullptr);
    EXPECT_EQ (createSkinnedImageButton (&skin.skin, nullptr), nullptr);
}

TEST (UpdateNotice, DoneShowsNoGlowNorPressedFillButAClickInsideStillCounts)
{
    ToolSkin tool;
    juce::Component parent;
    parent.setSize (850, 538);
    vqUpdateNotice notice;
    notice.loadSkin (&tool.skin, tool.widget ("VantrelBotDialog", "updateNotice"));
    parent.addAndMakeVisible (notice);
    EXPECT_EQ (notice.getBounds(), juce::Rectangle<int> (573, 151, 246, 48));

    int clicks = 0;
    notice.onClick = [&clicks] { ++clicks; };

    const auto glowInk = [&]
    {
        // The glow is painted outside the notice, so the image has the parent's size. The area
        // measured ends at 570, 150, just short of the notice at 573, 151, so any ink there is
        // glow.
        juce::Image image (juce::Image::ARGB, 850, 538, true);
        juce::Graphics g (image);
        notice.paintGlow (g);
        return widgettest::maxAlpha (image, { 560, 140, 10, 10 });
    };
    const auto fillAt = [&]
    {
        return argbAt (widgettest::snapshot (notice), 240, 40);
    };

    struct Case
    {
        bool done;
        bool glowWhilePressed;
        juce::uint32 pressedFill;
    };
    // While an update is pending a press shows glow and a teal fill; once done it shows neither,
    // yet the click still counts.
    for (const auto& c : { Case { false, true, 0xff003b3b }, Case { true, false, 0xff000000 } })
    {
        notice.setDone (c.done);
        EXPECT_EQ (notice.getMouseCursor() == juce::MouseCursor::PointingHandCursor, ! c.done);
        const auto before = clicks;
        notice.mouseDown (widgettest::mouseEventAt (notice, { 20.0f, 20.0f }));
        // Glow and fill are measured between mouseDown and mouseUp, because the release clears
        // both.
        EXPECT_EQ (glowInk() > 0, c.glowWhilePressed) << c.done;
        EXPECT_EQ (fillAt(), c.pressedFill) << c.done;
        notice.mouseUp (widgettest::mouseEventAt (notice, { 20.0f, 20.0f }));
        EXPECT_EQ (clicks, before + 1) << c.done;
        EXPECT_EQ (glowInk(), 0) << c.done;
        EXPECT_EQ (fillAt(), 0xff000000u) << c.done;

        // A press that ends outside calls nothing.
        notice.mouseDown (widgettest::mouseEventAt (notice, { 20.0f, 20.0f }));
        // The notice is 246 by 48, so y = 60 lies below it, and x = 246 further down is the first
        // column past its right edge.
        notice.mouseUp (widgettest::mouseEventAt (notice, { 20.0f, 60.0f }));
        notice.mouseDown (widgettest::mouseEventAt (notice, { 20.0f, 20.0f }));
        notice.mouseUp (widgettest::mouseEventAt (notice, { 246.0f, 20.0f }));
        EXPECT_EQ (clicks, before + 1) << c.done;
    }

    // A release without a press on the notice calls nothing either.
    notice.mouseUp (widgettest::mouseEventAt (notice, { 20.0f, 20.0f }));
    // One counted click for each of the two cases, and none from the stray release.
    EXPECT_EQ (clicks, 2);
}
