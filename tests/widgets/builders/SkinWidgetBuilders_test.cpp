/*
 * Checks how one builder turns an element's attributes into a drawable button: pictures, style,
 * bounds, label, listener and accepted mouse buttons. The tests pass only the attributes they care
 * about to build, which wraps them in an element and calls the builder. Pictures are then told
 * apart by the colour of one pixel. Each test declares its fixture first, so the skin outlives the
 * buttons made from it.
 */
#include "skin/look/LookSkinFixture.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/VYXDrawableButton.h"

namespace
{
/** The fixture's pictures: "png/up.png" is 20 x 16 of 0xff102030; any other
    name is the 24 x 24 placeholder. */
std::unique_ptr<VYXDrawableButton> build (LookSkin& fixture, const juce::String& attributes, bool acceptRight = false,
                                          juce::Button::Listener* listener = nullptr)
{
    // The attributes go into the XML as they are, so they must be well formed; otherwise the parse
    // gives null and so does the builder. The element dies when this function returns, so the
    // button can't rely on it later.
    const auto element = juce::parseXML ("<Widget name=\"b\" " + attributes + "/>");
    return std::unique_ptr<VYXDrawableButton> (
        createDrawableButtonFromSkin (&fixture.skin, element.get(), "b", listener, acceptRight));
}

// Gives 0 for a null drawable or one that is not an image, which matches none of the colours the
// tests expect, so a missing picture fails the comparison.
juce::uint32 pictureColour (const juce::Drawable* drawable)
{
    auto* image = dynamic_cast<const juce::DrawableImage*> (drawable);
    return image == nullptr ? 0u : image->getImage().getPixelAt (1, 1).getARGB();
}

struct Clicks final : juce::Button::Listener
{
    int count = 0;
    void buttonClicked (juce::Button*) override { ++count; }
};
} // namespace

TEST (CreateDrawableButtonFromSkin, NoSkinOrElementGivesNoButton)
{
    LookSkin fixture ("");
    const auto element = juce::parseXML ("<Widget upImage=\"png/up.png\"/>");
    EXPECT_EQ (createDrawableButtonFromSkin (nullptr, element.get(), "b", nullptr, false), nullptr);
    EXPECT_EQ (createDrawableButtonFromSkin (&fixture.skin, nullptr, "b", nullptr, false), nullptr);
}

TEST (CreateDrawableButtonFromSkin, AnUpPictureAloneShowsInEveryStateOnAndOff)
{
    LookSkin fixture ("");
    auto button = build (fixture, "upImage=\"png/up.png\" toolTip=\"Pause Communications\" positionX=\"8\" positionY=\"6\"");
    ASSERT_NE (button, nullptr);

    EXPECT_EQ (button->juce::Component::getName(), "b");
    EXPECT_EQ (button->getTooltip(), "Pause Communications");
    // No width or height: the up picture's size.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (8, 6, 20, 16));

    // The toggle state changes which set of pictures the button uses, so both are checked. No
    // message is sent, as only the pictures matter here.
    for (bool on : { false, true })
    {
        button->setToggleState (on, juce::dontSendNotification);
        EXPECT_EQ (pictureColour (button->getNormalImage()), 0xff102030u) << on;
        EXPECT_EQ (pictureColour (button->getOverImage()), 0xff102030u) << on;
        EXPECT_EQ (pictureColour (button->getDownImage()), 0xff102030u) << on;
    }
}

TEST (CreateDrawableButtonFromSkin, OnPicturesFallBackToTheOffOnes)
{
    LookSkin fixture ("");
    auto button = build (fixture, "upImage=\"png/up.png\" overImage=\"png/up.png\" upImageOn=\"png/other.png\"");
    button->setToggleState (true, juce::dontSendNotification);
    // The placeholder stands in for an unknown picture.
    EXPECT_EQ (pictureColour (button->getNormalImage()), 0xffe5484du);
    // No on picture is given for the over state, so the off one shows, while the normal state
    // above uses its own on picture.
    EXPECT_EQ (pictureColour (button->getOverImage()), 0xff102030u);
}

TEST (CreateDrawableButtonFromSkin, StyleNamesAndTheirFallbacks)
{
    // Style names must match exactly, including case: "imagestretched" gives ImageRaw, not
    // ImageStretched. So does any other name that isn't matched, such as the last one in the
    // table.
    LookSkin fixture ("");
    struct Case { const char* attribute; juce::DrawableButton::ButtonStyle style; };
    const Case cases[] = {
        { "", juce::DrawableButton::ImageStretched },
        { "style=\"\"", juce::DrawableButton::ImageStretched },
        { "style=\"ImageFitted\"", juce::DrawableButton::ImageFitted },
        { "style=\"ImageRaw\"", juce::DrawableButton::ImageRaw },
        { "style=\"ImageAboveTextLabel\"", juce::DrawableButton::ImageAboveTextLabel },
        { "style=\"ImageOnButtonBackground\"", juce::DrawableButton::ImageOnButtonBackground },
        { "style=\"ImageStretched\"", juce::DrawableButton::ImageStretched },
        { "style=\"imagestretched\"", juce::DrawableButton::ImageRaw },
        { "style=\"ImageOnButtonBackgroundOriginalSize\"", juce::DrawableButton::ImageRaw },
    };

    for (const auto& c : cases)
        EXPECT_EQ (build (fixture, c.attribute)->getStyle(), c.style) << c.attribute;
}

TEST (CreateDrawableButtonFromSkin, BoundsKeepTheirOwnSizeAndNoPictureMeansNoSize)
{
    LookSkin fixture ("");
    // Each side falls back separately: the width 30 is kept, while the height 0 is replaced by the
    // picture's 16.
    EXPECT_EQ (build (fixture, "upImage=\"png/up.png\" bounds=\"1,2,30,0\"")->getBounds(), juce::Rectangle<int> (1, 2, 30, 16));
    EXPECT_EQ (build (fixture, "upImage=\"png/up.png\" positionX=\"3\" width=\"40\" height=\"10\"")->getBounds(),
               juce::Rectangle<int> (3, 0, 40, 10));
    // With neither a size nor a picture the button is still built, at its position and with an
    // empty area.
    EXPECT_EQ (build (fixture, "positionX=\"3\"")->getBounds(), juce::Rectangle<int> (3, 0, 0, 0));
}

TEST (CreateDrawableButtonFromSkin, LabelOnlyWithItsRectangle)
{
    LookSkin fixture ("");
    // Font attributes alone create no label; the rectangle decides, as the second button shows.
    EXPECT_EQ (build (fixture, "upImage=\"png/up.png\" labelFontColor=\"ff00ff00\" labelFontSize=\"12\"")->getLabel(), nullptr);

    auto button = build (fixture, "upImage=\"png/up.png\" labelTextRect=\"0,0,20,16\" labelTextJustify=\"centred\""
                                  " labelFontColor=\"ff00ff00\" labelFontSize=\"12\" labelFont=\"face.stf\"");
    ASSERT_NE (button->getLabel(), nullptr);
    EXPECT_EQ (button->getLabel()->findColour (juce::Label::textColourId).getARGB(), 0xff00ff00u);
    EXPECT_FLOAT_EQ (button->getLabel()->getFont().getHeight(), 12.0f);
    EXPECT_EQ (button->getLabel()->getJustificationType(), juce::Justification (juce::Justification::centred));
}

TEST (CreateDrawableButtonFromSkin, ListenerAndMouseButtons)
{
    LookSkin fixture ("");
    // Declared before the button that it listens to, so it is still there when the click arrives
    // and when the button is destroyed.
    Clicks clicks;
    auto leftOnly = build (fixture, "upImage=\"png/up.png\"", false, &clicks);
    leftOnly->triggerClick();
    // JUCE posts a triggered click as a message, so the count stays 0 until the loop has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (clicks.count, 1);

    EXPECT_TRUE (leftOnly->acceptsMouseButton (juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (leftOnly->acceptsMouseButton (juce::ModifierKeys::rightButtonModifier));

    auto both = build (fixture, "upImage=\"png/up.png\"", true);
    // The last argument of build is what adds the right button; without it only the left one is
    // accepted above.
    EXPECT_TRUE (both->acceptsMouseButton (juce::ModifierKeys::rightButtonModifier));
}
