/*
 * Tests check boxes, image buttons, the loading of layered pictures and the helpers that refresh
 * or set enablement. The fixture turns a string of skin attributes into a visible button, and
 * click() sends it a press and a release directly. Looks are checked through the colour or alpha
 * of pixels in a snapshot, behaviour through listener counts and change codes, with the message
 * loop pumped before posted codes are read. One test deletes buttons from inside their own click,
 * so the helpers must not touch a button once its release has been handled.
 */
#include "widgets/VYXCheckBox.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXPaintedButton.h"

#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ButtonFixture : public ::testing::Test
{
    widgettest::TestSkin t;

    std::unique_ptr<VYXCheckBox> checkBox (const juce::String& attributes)
    {
        CheckBoxProperties p;
        VYXCheckBox::readSkinSettings (&t.skin, t.parse ("<Widget " + attributes + "/>").get(), p);
        std::unique_ptr<VYXCheckBox> box (VYXCheckBox::createFromSettings (p));
        box->setVisible (true);
        return box;
    }

    std::unique_ptr<VYXDrawableButton> imageButton (const juce::String& attributes)
    {
        DrawableButtonProperties p;
        VYXDrawableButton::readSkinSettings (&t.skin, t.parse ("<Widget " + attributes + "/>").get(), p);
        std::unique_ptr<VYXDrawableButton> button (VYXDrawableButton::createFromSettings (p));
        button->setVisible (true);
        return button;
    }

    // Calls the handlers directly, so no window or real mouse is involved. A listener may delete
    // the component during mouseUp, so c must not be used after that call.
    static void click (juce::Component& c, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto e = widgettest::mouseEventAt (c, { 4.0f, 4.0f }, mods);
        c.mouseDown (e);
        c.mouseUp (e);
    }
};

/** Deletes the button it listens to from inside the button's own click. */
struct DeletingListener : public juce::Button::Listener
{
    std::unique_ptr<juce::Button> button;
    int clicks = 0;
    void buttonClicked (juce::Button*) override
    {
        ++clicks;
        // The button's own mouseUp is still on the call stack here. Whatever runs after the
        // callback has to notice that the button is gone.
        button.reset();
    }
};
} // namespace

TEST_F (ButtonFixture, ACheckBoxTogglesOnAClick)
{
    auto box = checkBox ("bounds=\"0,0,120,20\" text=\"Auto-save\" fontSize=\"12\" squareTickBox=\"true\"");
    struct Counter : juce::Button::Listener
    {
        int clicks = 0;
        void buttonClicked (juce::Button*) override { ++clicks; }
    } counter;
    box->addListener (&counter);

    EXPECT_FALSE (box->getToggleState());
    click (*box);
    EXPECT_TRUE (box->getToggleState());
    click (*box);
    EXPECT_FALSE (box->getToggleState());
    EXPECT_EQ (counter.clicks, 2);
    // The qualifier picks the component's own name, which the box takes from its text.
    EXPECT_EQ (box->juce::Component::getName(), "Auto-save");
    EXPECT_TRUE (box->getWantsKeyboardFocus());
    // The counter is declared after the box and so is destroyed before it; it must not stay
    // registered.
    box->removeListener (&counter);
}

TEST_F (ButtonFixture, ACheckBoxSkinAndItsLayout)
{
    CheckBoxProperties p;
    VYXCheckBox::readSkinSettings (&t.skin, t.parse ("<Widget text=\"Loop\" textColor=\"ffe8e8ea\" tickColor=\"\"/>").get(), p);
    EXPECT_EQ (p.fontSize, 0) << "an element without fontSize reads 0";
    // An empty tickColor counts as none given, and the text colour ffe8e8ea takes its place.
    EXPECT_EQ (p.tickColor, 0xffe8e8eau) << "the tick takes the text colour";
    EXPECT_EQ (p.textJustify.getFlags(), 0);
    EXPECT_EQ (p.maxLines, 1);
    EXPECT_TRUE (p.leftTickBox);

    // Width 0 fits the text: the box (10) plus the text and three blanks.
    VYXCheckBox::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"5,5,0,20\" text=\"Loop\" fontSize=\"10\" "
                                                     "squareTickBox=\"true\" font=\"Fonts/Roboto-Regular.ttf\"/>").get(), p);
    VYXCheckBox box (p.text, p);
    const auto font = juce::Font (t.skin.findTypeface (widgettest::fontName)).withHeight (10.0f);
    EXPECT_EQ (box.getWidth(), 10 + (int) std::ceil (font.getStringWidthFloat ("Loop   ")));
    // At font size 10 the square box is 10 by 10. In a height of 20 that leaves (20 - 10) / 2 = 5
    // above it, and it stands 2 from the left edge.
    EXPECT_EQ (box.computeLayout().tickBox, juce::Rectangle<float> (2.0f, 5.0f, 10.0f, 10.0f));
    // The box ends at 2 + 10 = 12, and the text starts 6 further on.
    EXPECT_EQ (box.computeLayout().textArea.getX(), 18);

    p.leftTickBox = false;
    p.bounds = { 0, 0, 100, 20 };
    p.squareTickBox = false;
    VYXCheckBox right ("Loop", p);
    // The box that is not square is 11 wide at this font size. On the right it keeps the same gap
    // of 2, so it starts at 87.
    EXPECT_EQ (right.computeLayout().tickBox.getX(), 100.0f - 11.0f - 2.0f);
}

TEST_F (ButtonFixture, ADisabledSquareCheckBoxDimsItsBoxTickAndText)
{
    auto box = checkBox ("bounds=\"0,0,80,20\" text=\"Sync\" fontSize=\"14\" squareTickBox=\"true\" textColor=\"ffffffff\" "
                         "buttonColor=\"ff0000ff\" tickColor=\"ff00ff00\" tickDisabledColor=\"ffff0000\"");
    box->setToggleState (true, juce::dontSendNotification);
    // Rounded to whole pixels, so that the probes below can be given as offsets from the box.
    const auto box0 = box->computeLayout().tickBox.toNearestInt();

    auto image = widgettest::snapshot (*box);
    EXPECT_TRUE (image.getPixelAt (box0.getX() + 8, box0.getY() + 6).getGreen() > 200) << "the tick";

    box->setEnabled (false);
    image = widgettest::snapshot (*box);
    // Close to the top right corner, away from the tick, so the probe reads the fill alone. Its
    // alpha of 153 is 0.6 of 255.
    const auto fill = image.getPixelAt (box0.getRight() - 2, box0.getY() + 2);
    EXPECT_EQ (fill.getAlpha(), 153);
    EXPECT_GT (image.getPixelAt (box0.getX() + 8, box0.getY() + 6).getRed(), 200) << "the disabled tick colour";
    // The area starts at x = 24, to the right of the box, so only the text is measured.
    EXPECT_NEAR (widgettest::maxAlpha (image, { 24, 0, 56, 20 }), 128, 2) << "text at half opacity";
}

TEST_F (ButtonFixture, LayeredPicturesDrawEachLayerInOrder)
{
    std::unique_ptr<juce::Drawable> layered;
    // The names are split at the semicolon, and the blanks around them do no harm. Each picture
    // becomes a child of the result, in the order of the list, so a later name is drawn over an
    // earlier one.
    loadLayeredDrawable (&t.skin, " png/test_background.png ; svg/test_background.svg", layered);
    ASSERT_NE (layered, nullptr);
    EXPECT_EQ (layered->getNumChildComponents(), 2);

    juce::Image image (juce::Image::ARGB, 30, 12, true);
    {
        // The inner block destroys the Graphics before the pixels are read, so that the drawing is
        // complete by then.
        juce::Graphics g (image);
        layered->draw (g, 1.0f);
    }
    // The red picture fills the image, while the blue SVG covers (4, 4) but neither (24, 4) nor
    // (4, 10).
    EXPECT_EQ (image.getPixelAt (4, 4).getARGB(), 0xff0000ffu) << "the SVG over the picture";
    EXPECT_EQ (image.getPixelAt (24, 4).getARGB(), 0xffff0000u) << "the picture beside it";
    EXPECT_EQ (image.getPixelAt (4, 10).getARGB(), 0xffff0000u);

    // A missing PNG still gives a layer, a missing SVG gives none, and a name of another type is
    // passed over. The comma separates names as the semicolon does.
    const struct { const char* names; int layers; } cases[] = {
        { "png/not-there.png", 1 },      // the placeholder picture
        { "svg/not-there.svg", 0 },
        { "notes.txt,svg/test_background.svg", 1 },
    };
    for (const auto& c : cases)
    {
        loadLayeredDrawable (&t.skin, c.names, layered);
        // Even with no layer at all the caller gets a drawable, not null.
        ASSERT_NE (layered, nullptr) << c.names;
        EXPECT_EQ (layered->getNumChildComponents(), c.layers) << c.names;
    }

    auto* before = layered.get();
    loadLayeredDrawable (&t.skin, "", layered);
    loadLayeredDrawable (nullptr, "svg/test_background.svg", layered);
    EXPECT_EQ (layered.get(), before) << "nothing happens without names or a skin";
}

TEST_F (ButtonFixture, AnImageButtonFromTheSkin)
{
    auto button = imageButton ("positionX=\"7\" positionY=\"9\" imageNormal=\"png/test_background.png;svg/test_background.svg\" "
                               "imageDown=\"svg/test_background.svg\" style=\"ImageOnButtonBackground\" toolTip=\"Lock\" "
                               "accessibilityLabel=\"Lock preset\" useOpacity=\"true\" opacityNormal=\"0.5\" opacityOver=\"2\"");
    // The element gives a position but no bounds, so the size 30 by 12 comes from the picture.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (7, 9, 30, 12)) << "the size of the normal picture";
    EXPECT_EQ (button->getStyle(), juce::DrawableButton::ImageOnButtonBackground);
    EXPECT_EQ (button->getTooltip(), "Lock");
    EXPECT_EQ (button->getLongName(), "Lock preset");

    ASSERT_NE (button->getCurrentImage(), nullptr);
    EXPECT_NEAR (button->getCurrentImage()->getAlpha(), 0.5f, 0.01f);
    button->setState (juce::Button::buttonOver);
    // Each state has its own opacity: 0.5 while normal, and 2 cut to 1 while over, although the
    // element names no picture for that state.
    EXPECT_FLOAT_EQ (button->getCurrentImage()->getAlpha(), 1.0f) << "limited to 1";
    EXPECT_EQ (button->getValue(), 1);
    button->setState (juce::Button::buttonNormal);
    EXPECT_EQ (button->getValue(), 0);
    // A value of 1 puts the button into the down state. getValue reports 1 for over as well as for
    // down, and 0 only for normal.
    button->showValue (1, 0, {});
    EXPECT_EQ (button->getState(), juce::Button::buttonDown);
    EXPECT_EQ (button->getValue(), 1);

    // The numbers are values of juce::DrawableButton::ButtonStyle: 0 is ImageFitted, 5 is
    // ImageStretched and 1 is ImageRaw. ImageOnButtonBackgroundOriginalSize is a JUCE style too,
    // but here it reads as ImageRaw, just as an empty name does.
    for (auto [style, expected] : { std::pair<const char*, int> { "ImageFitted", 0 }, { "ImageStretched", 5 },
                                    { "ImageOnButtonBackgroundOriginalSize", 1 }, { "", 1 } })
    {
        DrawableButtonProperties p;
        VYXDrawableButton::readSkinSettings (&t.skin, t.parse (juce::String ("<Widget style=\"") + style + "\"/>").get(), p);
        EXPECT_EQ ((int) p.style, expected) << style;
    }
}

TEST_F (ButtonFixture, MouseButtonsTheImageButtonTakes)
{
    auto button = imageButton ("bounds=\"0,0,30,12\" imageNormal=\"png/test_background.png\"");
    widgettest::CodeRecorder recorder;
    button->addChangeListener (&recorder);
    button->setReportOnRelease (true);
    button->setLabel ({}, juce::Justification::centred, juce::Font(), juce::Colours::white, 10.0f);
    button->setLabelColours (juce::Colours::white, juce::Colours::yellow, juce::Colours::red);

    struct Counter : juce::Button::Listener
    {
        int clicks = 0;
        void buttonClicked (juce::Button*) override { ++clicks; }
    } counter;
    button->addListener (&counter);

    click (*button);
    // The release code is posted, so it reaches the recorder only once the loop runs. The click
    // itself is counted during mouseUp.
    testsupport::pumpFor (20);
    EXPECT_EQ (counter.clicks, 1);
    EXPECT_EQ (recorder.codes, std::vector<int> { VYXDrawableButton::releaseCode });

    button->setAcceptRightButton (false);
    const auto right = widgettest::mouseEventAt (*button, { 4.0f, 4.0f }, juce::ModifierKeys::rightButtonModifier);
    button->mouseDown (right);
    // Refusing the right button stops the down state and the click, but not the label's change of
    // colour.
    EXPECT_EQ (button->getLabel()->findColour (juce::Label::textColourId), juce::Colours::red) << "the label still shows the press";
    EXPECT_NE (button->getState(), juce::Button::buttonDown);
    button->mouseUp (right);
    testsupport::pumpFor (20);
    EXPECT_EQ (counter.clicks, 1);

    button->setEnabledState (false);
    click (*button);
    testsupport::pumpFor (20);
    EXPECT_EQ (counter.clicks, 1) << "the binding's enabled flag gates every button";

    // Through this reference setName is the binding's own, which also sets the label's text, and
    // not the one of the juce component.
    VYXEffectParam& binding = *button;
    binding.setName ("Lock");
    EXPECT_EQ (button->getLabel()->getText(), "Lock");

    // Both listeners are declared after the button and are destroyed before it.
    button->removeListener (&counter);
    button->removeChangeListener (&recorder);
}

TEST_F (ButtonFixture, TheLabelStaysInFrontOfThePictureOfEveryState)
{
    auto button = imageButton ("bounds=\"0,0,30,12\" imageNormal=\"png/test_background.png\" imageOver=\"svg/test_background.svg\" "
                               "imageDown=\"svg/test_background.svg\"");
    button->setLabel ({}, juce::Justification::centred, juce::Font(), juce::Colours::white, 10.0f);
    // The order ends with normal because a new button is already in that state, and setting it
    // first would change nothing.
    for (auto state : { juce::Button::buttonOver, juce::Button::buttonDown, juce::Button::buttonNormal })
    {
        button->setState (state);
        // More than one child means that a picture is there besides the label; with the label
        // alone the next check would prove nothing.
        ASSERT_GT (button->getNumChildComponents(), 1);
        // JUCE draws the last child on top. A picture put in on a change of state would cover the
        // label if the label were not brought forward again.
        EXPECT_EQ (button->getChildComponent (button->getNumChildComponents() - 1), button->getLabel()) << (int) state;
    }
}

TEST_F (ButtonFixture, AButtonDeletedInsideItsOwnClickLeavesNothingBehind)
{
    DeletingListener image;
    image.button.reset (imageButton ("bounds=\"0,0,30,12\" imageNormal=\"png/test_background.png\"").release());
    // The listener holds a plain juce::Button, hence the cast. Reporting on release gives the
    // button a message of its own to send around the click that deletes it.
    static_cast<VYXDrawableButton&> (*image.button).setReportOnRelease (true);
    image.button->addListener (&image);
    click (*image.button);
    EXPECT_EQ (image.clicks, 1);
    EXPECT_EQ (image.button, nullptr);
    testsupport::pumpFor (250); // the watch after the click, had it outlived the button

    PaintedButtonProperties painted;
    VYXPaintedButton::readSkinSettings (&t.skin, t.parse ("<Widget bounds=\"0,0,60,20\" toggleMode=\"1\"/>").get(), painted);
    // Each maker returns the base type, so one loop can run three kinds of button through the same
    // deletion. The painted one refers to the record above, which has to live until the loop is
    // done.
    std::function<std::unique_ptr<juce::Button>()> makers[] = {
        [this] { return std::unique_ptr<juce::Button> (checkBox ("bounds=\"0,0,60,20\" text=\"x\"")); },
        [&painted] { return std::unique_ptr<juce::Button> (VYXPaintedButton::createFromSettings (painted)); },
        [this] { return std::unique_ptr<juce::Button> (createRectTextButtonFromSkin (&t.skin, t.parse ("<Widget name=\"b\" bounds=\"0,0,60,20\"/>").get())); },
    };

    for (auto& make : makers)
    {
        // A new listener for each kind, so the click count starts at 0 again.
        DeletingListener other;
        other.button = make();
        other.button->setVisible (true);
        other.button->addListener (&other);
        click (*other.button);
        EXPECT_EQ (other.clicks, 1);
        EXPECT_EQ (other.button, nullptr);
        testsupport::pumpFor (20); // a change message the click posted
    }
}

TEST_F (ButtonFixture, RefreshingEnablementKeepsEachComponentsOwnFlag)
{
    struct Counting : juce::Component
    {
        int changes = 0;
        void enablementChanged() override { ++changes; }
    };

    juce::Component parent;
    Counting child, disabledChild;
    parent.addAndMakeVisible (child);
    parent.addAndMakeVisible (disabledChild);
    disabledChild.setEnabled (false);

    refreshEnablement (child);
    EXPECT_GT (child.changes, 0) << "enablementChanged runs although nothing changed";
    EXPECT_TRUE (child.isEnabled());

    // With its parent disabled a child reports isEnabled() as false, whatever its own flag says. A
    // refresh that took that answer for the child's flag would leave it disabled for good.
    parent.setEnabled (false);
    child.changes = 0;
    refreshEnablement (child);
    refreshEnablement (disabledChild);
    // Only with the parent enabled again does isEnabled() show each child's own flag.
    parent.setEnabled (true);
    EXPECT_TRUE (child.isEnabled()) << "the child's own flag survived the disabled parent";
    EXPECT_FALSE (disabledChild.isEnabled()) << "and a child disabled of its own stays so";

    setEnabledWithAlpha (child, false, true, 0.3f, 1.0f);
    EXPECT_FALSE (child.isEnabled());
    EXPECT_NEAR (child.getAlpha(), 0.3f, 0.01f);
    // The third argument decides whether the alpha is touched at all. With false the child is
    // enabled but keeps 0.3 instead of going to 1.
    setEnabledWithAlpha (child, true, false, 0.3f, 1.0f);
    EXPECT_TRUE (child.isEnabled());
    EXPECT_NEAR (child.getAlpha(), 0.3f, 0.01f);
}
