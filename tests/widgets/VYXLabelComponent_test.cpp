/*
 * Follows a label from XML attributes to a settings record, then to a live component, and checks
 * what it paints and reports. The reader fills a LabelProperties record, the factory builds a
 * label from it, and applySettings can put a new record on an existing label. Painted results are
 * judged by pixel colour or by the strongest alpha in a region, which keeps most checks
 * independent of exact glyph shapes. Enter, exit and press events are passed straight to the
 * label's handlers, and change codes reach a recorder either at once or after the message loop has
 * run.
 */
#include "widgets/VYXLabelComponent.h"

#include "WidgetTestSupport.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>

using widgettest::hasInk;
using widgettest::maxAlpha;
using widgettest::snapshot;

namespace
{
// Each test gets its own skin, which supplies the fonts, images and drawables that the attributes
// name.
struct LabelFixture : public ::testing::Test
{
    widgettest::TestSkin t;

    // Wraps the attributes in one element and returns the record. The element is freed on return,
    // so the record is used without it.
    LabelProperties read (const juce::String& attributes)
    {
        auto element = t.parse ("<Widget name=\"test\" " + attributes + "/>");
        LabelProperties p;
        VYXLabelComponent::readSkinSettings (&t.skin, element.get(), p);
        return p;
    }

    std::unique_ptr<VYXLabelComponent> make (const juce::String& attributes)
    {
        // The factory returns a raw pointer, and the unique_ptr takes it over at once.
        std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (read (attributes)));
        label->setVisible (true);
        return label;
    }

    // Measures expected widths with the skin's own typeface, so that the tests hold no fixed pixel
    // widths for text.
    juce::Font robotoAt (float height)
    {
        return juce::Font (t.skin.findTypeface (widgettest::fontName)).withHeight (height);
    }
};
} // namespace

TEST_F (LabelFixture, ReaderTakesEveryKey)
{
    const auto p = read ("bounds=\"1,2,30,14\" text=\"Hi\" tooltip=\"tip\" accessibilityLabel=\"acc\" "
                         "font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"18\" fontColor=\"ff112233\" "
                         "textJustify=\"centredLeft\" minHorzScale=\"0.5\" groupLinesColor=\"ff445566\" "
                         "groupLinesWidth=\"2\" groupLinesStyle=\"up\" maxLineCount=\"2\" borderSize=\"3\" "
                         "bgField=\"1,1,10,10\" bgFieldRadius=\"4\" useAlpha=\"true\" alpha=\"0.8\" "
                         "useCharMask=\"1\" charMaskIndex=\"3\" charMaskAlpha=\"0.25\" emptyText=\"(none)\" "
                         "emptyTextAlpha=\"0.4\" backgroundSvg=\"svg/test_background.svg\" "
                         "backgroundSvgPlacement=\"0,0,8,4\" useDropshadow=\"yes\" dropshadowRadius=\"6\" "
                         "dropshadowColor=\"80000000\" dropshadowOffset=\"2,3,7,9\"");
    // The field checks below mean nothing if the reader has refused the element, so the test stops
    // here.
    ASSERT_TRUE (p.valid);
    EXPECT_EQ (juce::Rectangle<int> (p.x, p.y, p.width, p.height), juce::Rectangle<int> (1, 2, 30, 14));
    EXPECT_EQ (p.text, "Hi");
    EXPECT_EQ (p.tooltip, "tip");
    EXPECT_EQ (p.accessibilityLabel, "acc");
    EXPECT_EQ (p.font.getTypefaceName(), robotoAt (18).getTypefaceName());
    EXPECT_FLOAT_EQ (p.font.getHeight(), 18.0f);
    EXPECT_FLOAT_EQ (p.fontSize, 18.0f);
    EXPECT_EQ (p.fontColour, 0xff112233u);
    // JUCE's flags for left (1) and vertically centred (32) add up to 33.
    EXPECT_EQ (p.justification, 33);
    EXPECT_DOUBLE_EQ (p.minHorizontalScale, 0.5);
    // No attribute switches the lines on by name; giving the group line keys is enough. The
    // background field works the same way, through its rectangle.
    EXPECT_TRUE (p.groupLines);
    EXPECT_EQ (p.groupLinesColour, 0xff445566u);
    EXPECT_FLOAT_EQ (p.groupLinesWidth, 2.0f);
    EXPECT_EQ (p.groupLinesStyle, 1);
    EXPECT_EQ (p.maxLineCount, 2);
    EXPECT_EQ (p.borderSize, 3);
    EXPECT_TRUE (p.hasBackgroundField);
    EXPECT_EQ (p.backgroundField, juce::Rectangle<int> (1, 1, 10, 10));
    EXPECT_FLOAT_EQ (p.backgroundFieldRadius, 4.0f);
    EXPECT_TRUE (p.useAlpha);
    EXPECT_FLOAT_EQ (p.alpha, 0.8f);
    EXPECT_TRUE (p.useCharMask);
    EXPECT_EQ (p.charMaskIndex, 3);
    EXPECT_FLOAT_EQ (p.charMaskAlpha, 0.25f);
    EXPECT_EQ (p.emptyText, "(none)");
    EXPECT_FLOAT_EQ (p.emptyTextAlpha, 0.4f);
    EXPECT_EQ (p.backgroundDrawable, t.skin.getDrawable (widgettest::svgName, false)); // the manager's own
    EXPECT_EQ (p.backgroundPlacement, juce::Rectangle<int> (0, 0, 8, 4));
    EXPECT_TRUE (p.useDropShadow);
    EXPECT_EQ (p.dropShadowRadius, 6);
    EXPECT_EQ (p.dropShadowColour, 0x80000000u);
    EXPECT_EQ (p.dropShadowOffset, juce::Point<int> (2, 3)); // a third and fourth number are ignored
    // A plain fontColor does not count as a state colour, even though it fills in the text colours
    // for the states.
    EXPECT_FALSE (p.useStateColours);
}

TEST_F (LabelFixture, ReaderDefaultsAndSpecialForms)
{
    const auto defaults = read ("");
    EXPECT_TRUE (defaults.valid);
    // Zero is fully transparent black, so a label without a colour key draws its text unseen.
    EXPECT_EQ (defaults.fontColour, 0u);
    EXPECT_EQ (defaults.justification, 0);
    EXPECT_DOUBLE_EQ (defaults.minHorizontalScale, 0.7);
    // Minus one marks a line count or border size that was not given, so that it can be told apart
    // from a real 0.
    EXPECT_EQ (defaults.maxLineCount, -1);
    EXPECT_EQ (defaults.borderSize, -1);
    EXPECT_FALSE (defaults.groupLines);
    EXPECT_EQ (defaults.dropShadowRadius, 0); // missing key: 0, not the record's 4
    EXPECT_EQ (defaults.dropShadowColour, 0xff000000u);
    EXPECT_FALSE (defaults.useDropShadow);
    EXPECT_FLOAT_EQ (defaults.alpha, 1.0f);
    EXPECT_EQ (defaults.font.getTypefaceName(), juce::Font().getTypefaceName());

    // The record starts with old text to show that it is cleared even when the skin is missing, so
    // nothing stale survives a failed read.
    LabelProperties untouched;
    untouched.text = "old";
    VYXLabelComponent::readSkinSettings (nullptr, t.parse ("<Widget text=\"x\"/>").get(), untouched);
    EXPECT_FALSE (untouched.valid);
    EXPECT_EQ (untouched.text, ""); // reset, then left invalid
    VYXLabelComponent::readSkinSettings (&t.skin, nullptr, untouched);
    EXPECT_FALSE (untouched.valid);

    // The long form, used only without bounds.
    const auto longForm = read ("positionX=\"5\" positionY=\"6\" width=\"70\" height=\"20\"");
    EXPECT_EQ (juce::Rectangle<int> (longForm.x, longForm.y, longForm.width, longForm.height),
               juce::Rectangle<int> (5, 6, 70, 20));
    // The two forms are not mixed: once bounds is present, the width of 70 is ignored and 2 is
    // kept.
    const auto both = read ("bounds=\"1,1,2,2\" positionX=\"5\" width=\"70\"");
    EXPECT_EQ (both.width, 2);

    struct StyleCase { const char* attribute; int style; };
    // The style is accepted as a word or a number. An unknown word and a missing key both give 0,
    // the same as down.
    const StyleCase styles[] = {
        { "groupLinesStyle=\"none\"", 2 }, { "groupLinesStyle=\"up\"", 1 }, { "groupLinesStyle=\"down\"", 0 },
        { "groupLinesStyle=\"sideways\"", 0 }, { "groupLinesStyle=\"2\"", 2 }, { "", 0 },
    };
    for (const auto& c : styles)
    {
        // The colour is written as a name here, so this also checks that white is read as opaque
        // 0xffffffff.
        const auto p = read (juce::String ("groupLinesColor=\"white\" ") + c.attribute);
        EXPECT_EQ (p.groupLinesStyle, c.style) << c.attribute;
        EXPECT_EQ (p.groupLinesColour, 0xffffffffu);
    }

    // A font that cannot be found falls back to the default typeface, and a missing SVG leaves a
    // null drawable, so neither makes the read fail.
    EXPECT_EQ (read ("font=\"Fonts/NotThere.ttf\"").font.getTypefaceName(), juce::Font().getTypefaceName());
    EXPECT_EQ (read ("backgroundSvg=\"svg/not_there.svg\"").backgroundDrawable, nullptr);

    // An unregistered image is the placeholder; the image placement wins over the SVG one.
    const auto missing = read ("backgroundImage=\"png/not_there.png\"");
    // Asserted because the next line reads a pixel from the image.
    ASSERT_TRUE (missing.backgroundImage.isValid());
    EXPECT_EQ (missing.backgroundImage.getPixelAt (1, 1).getARGB(), 0xff00ff00u);
    const auto placements = read ("backgroundImage=\"png/test_background.png\" backgroundSvgPlacement=\"1,1,1,1\" "
                                  "backgroundImagePlacement=\"2,2,2,2\"");
    // The width of 30 shows that the registered image was found and not replaced by the
    // placeholder.
    EXPECT_EQ (placements.backgroundImage.getWidth(), 30);
    EXPECT_EQ (placements.backgroundPlacement, juce::Rectangle<int> (2, 2, 2, 2));
}

TEST_F (LabelFixture, StateColourKeys)
{
    // fontColor alone sets the three text colours but not the state colours.
    const auto plain = read ("fontColor=\"ff102030\"");
    EXPECT_FALSE (plain.useStateColours);
    EXPECT_EQ (plain.normalTextColour, 0xff102030u);
    EXPECT_EQ (plain.mouseOverTextColour, 0xff102030u);
    EXPECT_EQ (plain.selectedTextColour, 0xff102030u);

    // normalTextColor turns them on; a mouse-over colour never set equals the normal one.
    const auto normal = read ("normalTextColor=\"ff405060\" selectedTextColor=\"ff000001\"");
    EXPECT_TRUE (normal.useStateColours);
    // The normal text colour also becomes the font colour, so the two cannot disagree when only
    // the state key is written.
    EXPECT_EQ (normal.fontColour, 0xff405060u);
    EXPECT_EQ (normal.mouseOverTextColour, 0xff405060u);
    EXPECT_EQ (normal.selectedTextColour, 0xff000001u);

    // The selected background was not given and falls back to the normal one. Background keys
    // leave the font colour at 0, so they do not make text visible.
    const auto background = read ("normalBgColor=\"ff111111\" mouseOverBgColor=\"ff222222\"");
    EXPECT_TRUE (background.useStateColours);
    EXPECT_EQ (background.selectedBackgroundColour, 0xff111111u);
    EXPECT_EQ (background.mouseOverBackgroundColour, 0xff222222u);
    EXPECT_EQ (background.fontColour, 0u);
}

TEST_F (LabelFixture, AutoSizeFromTextOrImage)
{
    // Without bounds, the label measures itself: the text width rounded up plus 4, and the font
    // height plus 4, so 15 gives 19.
    const auto two = make ("text=\"AB\" font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"15\"");
    EXPECT_EQ (two->getWidth(), (int) std::ceil (robotoAt (15).getStringWidthFloat ("AB")) + 4);
    EXPECT_EQ (two->getHeight(), 19);
    // Sized to its text, the label shows the text whole: nothing is squeezed.
    const auto border = two->getBorderSize();
    // The 4 px added to the width must cover the left and right borders, or the text would be
    // squeezed to fit.
    EXPECT_GE ((float) (two->getWidth() - border.getLeftAndRight()), robotoAt (15).getStringWidthFloat ("AB"));

    struct HeightCase { const char* size; int height; };
    // With the 4 added: 18.5 goes down to 18, 19.5 goes up to 20, and 16.4 to 16.
    const HeightCase heights[] = { { "14.5", 18 }, { "15.5", 20 }, { "12.4", 16 } }; // halves go to even
    for (const auto& c : heights)
        EXPECT_EQ (make (juce::String ("text=\"x\" fontSize=\"") + c.size + "\"")->getHeight(), c.height) << c.size;

    // Empty text has no width, which leaves just the 4 px of padding.
    EXPECT_EQ (make ("fontSize=\"12\"")->getWidth(), 4);

    // An image sets the size before the text does: the label is 30 by 12 although a font of 30
    // would need more height.
    const auto image = make ("backgroundImage=\"png/test_background.png\" fontSize=\"30\"");
    EXPECT_EQ (image->getBounds(), juce::Rectangle<int> (0, 0, 30, 12));
    EXPECT_EQ (image->getBackgroundPlacement(), juce::Rectangle<int> (0, 0, 30, 12));
    const auto pixels = snapshot (*image);
    EXPECT_EQ (pixels.getPixelAt (15, 6).getARGB(), 0xffff0000u);

    // With bounds given, the label keeps its 40 by 20 and the drawable is not stretched. It covers
    // 16 by 8 at the origin, so (30, 15) stays clear.
    const auto svg = make ("bounds=\"0,0,40,20\" backgroundSvg=\"svg/test_background.svg\"");
    EXPECT_EQ (svg->getBackgroundPlacement(), juce::Rectangle<int> (0, 0, 16, 8)); // the drawable's own size
    const auto svgPixels = snapshot (*svg);
    EXPECT_EQ (svgPixels.getPixelAt (8, 4).getARGB(), 0xff0000ffu);
    EXPECT_EQ (svgPixels.getPixelAt (30, 15).getAlpha(), 0);

    juce::Label label;
    label.setFont (robotoAt (20));
    label.setText ("Fit me", juce::dontSendNotification);
    // Starts 1 px wide so that the new width can come only from the text. Position and height must
    // survive the call.
    label.setBounds (7, 8, 1, 22);
    fitLabelWidthToText (label);
    // The expected width includes three trailing spaces, which give the text some room on the
    // right.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (7, 8, (int) std::ceil (robotoAt (20).getStringWidthFloat ("Fit me   ")), 22));
}

TEST_F (LabelFixture, StateColoursFollowEnterExitAndSelection)
{
    auto label = make ("bounds=\"0,0,40,16\" text=\"x\" normalTextColor=\"ff000011\" mouseOverTextColor=\"ff000022\" "
                       "selectedTextColor=\"ff000033\" normalBgColor=\"ff110000\" mouseOverBgColor=\"ff220000\" "
                       "selectedBgColor=\"ff330000\"");
    const auto event = widgettest::mouseEventAt (*label, { 5.0f, 5.0f });
    // Pairs the text colour with the painted background, so one comparison catches a state change
    // that updates one and forgets the other.
    const auto shown = [&]
    {
        return std::make_pair (label->findColour (juce::Label::textColourId).getARGB(),
                               snapshot (*label).getPixelAt (20, 8).getARGB());
    };

    using Pair = std::pair<juce::uint32, juce::uint32>;
    EXPECT_EQ (shown(), Pair (0xff000011, 0xff110000));
    label->mouseEnter (event);
    EXPECT_TRUE (label->isMouseOverState());
    EXPECT_EQ (shown(), Pair (0xff000022, 0xff220000));
    label->setSelected (true);
    EXPECT_EQ (shown(), Pair (0xff000033, 0xff330000)); // selection wins over the pointer
    // The exit changes nothing on screen while selected, but it must still be remembered:
    // deselecting then shows the normal colours, not the mouse-over ones.
    label->mouseExit (event);
    EXPECT_EQ (shown(), Pair (0xff000033, 0xff330000));
    label->setSelected (false);
    EXPECT_EQ (shown(), Pair (0xff000011, 0xff110000));

    // A disabled label never takes the mouse-over state.
    label->setEnabled (false);
    // The enter event is delivered by hand, so the label itself has to refuse it while disabled.
    label->mouseEnter (event);
    EXPECT_FALSE (label->isMouseOverState());
    EXPECT_EQ (shown().second, 0xff110000u);
}

TEST_F (LabelFixture, DisabledLookAndPlaceholderAlpha)
{
    // Alpha is the expected strongest pixel out of 255: half gives 128, 0.2 gives 51 and 0.4 gives
    // 102.
    struct Case { const char* attributes; bool enabled; const char* text; int alpha; };
    const Case cases[] = {
        { "", true, "HH", 255 },
        { "", false, "HH", 128 },                                  // no useAlpha: half alpha
        { "useAlpha=\"true\"", false, "HH", 255 },                  // useAlpha without alpha: undimmed
        { "useAlpha=\"true\" alpha=\"0.2\"", false, "HH", 51 },
        { "emptyText=\"(No Scene Name)\" emptyTextAlpha=\"0.4\"", true, "", 102 },
        { "emptyText=\"(No Scene Name)\" emptyTextAlpha=\"0.4\"", true, "HH", 255 }, // text wins
    };
    for (const auto& c : cases)
    {
        auto label = make (juce::String ("bounds=\"0,0,200,40\" fontSize=\"30\" fontColor=\"ffffffff\" ") + c.attributes);
        // The text is set after creation, so the placeholder must respond to the current text and
        // not just to the text in the settings.
        label->setText (c.text, juce::dontSendNotification);
        label->setEnabled (c.enabled);
        // A large font gives strokes with fully covered pixels, whose alpha is that of the colour.
        // The tolerance of 3 absorbs rounding.
        EXPECT_NEAR (maxAlpha (snapshot (*label), { 0, 0, 200, 40 }), c.alpha, 3) << c.attributes << " " << c.enabled;
    }
}

TEST_F (LabelFixture, GroupLinesBesideTheText)
{
    // Transparent text, so that only the lines are inked. The line is 2 px
    // thick at half the height (rows 9 and 10); ticks run at the outer ends.
    struct Case { const char* justify; const char* style; bool leftLine, rightLine, topTicks, bottomTicks; };
    const Case cases[] = {
        { "centred", "down", true, true, false, true },
        { "centred", "up", true, true, true, false },
        { "centred", "none", true, true, false, false },
        { "centred", "sideways", true, true, false, true },
        { "centredRight", "down", true, false, false, true },
        { "centredLeft", "down", false, true, false, true },
        { "top", "down", false, false, false, false },
    };
    for (const auto& c : cases)
    {
        auto label = make (juce::String ("bounds=\"0,0,120,20\" text=\"AB\" fontSize=\"14\" fontColor=\"00000000\" "
                                         "groupLinesColor=\"ffffffff\" groupLinesWidth=\"2\" textJustify=\"")
                           + c.justify + "\" groupLinesStyle=\"" + c.style + "\"");
        const auto image = snapshot (*label);
        // The high threshold counts solid ink and leaves out faint edge pixels.
        const auto at = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 200; };
        const bool isCentred = juce::String (c.justify) == "centred";
        // Names the failing case, since the checks below share the same lines for each of them.
        SCOPED_TRACE (juce::String (c.justify) + " " + c.style);
        EXPECT_EQ (at (10, 9), c.leftLine);
        EXPECT_EQ (at (110, 10), c.rightLine);
        // With the text at one side, the line may run through the middle, so column 60 must be
        // free only for centred text.
        if (isCentred)
        {
            EXPECT_FALSE (at (60, 9)); // the text's room stays free
        }
        // A tick belongs to its line: where a side has no line, its outer column must be empty
        // too.
        const bool leftTick = c.leftLine, rightTick = c.rightLine;
        EXPECT_EQ (at (0, 16), leftTick && c.bottomTicks);
        EXPECT_EQ (at (0, 3), leftTick && c.topTicks);
        EXPECT_EQ (at (119, 16), rightTick && c.bottomTicks);
        EXPECT_EQ (at (119, 3), rightTick && c.topTicks);
    }
}

TEST_F (LabelFixture, CharMaskDimsTheTextAfterTheIndex)
{
    // Index 3 keeps the three characters of "12 " at full strength and dims "Name" to 0.25 * 255,
    // about 64.
    const juce::String base ("bounds=\"0,0,200,30\" text=\"12 Name\" font=\"Fonts/Roboto-Regular.ttf\" fontSize=\"20\" "
                             "fontColor=\"ffffffff\" textJustify=\"centredLeft\" useCharMask=\"true\" charMaskIndex=\"3\" "
                             "charMaskAlpha=\"0.25\"");
    const auto firstWidth = juce::roundToInt (robotoAt (20).getStringWidthFloat ("12 "));
    const int textLeft = VYXLabelComponent::defaultBorder().getLeft();
    // The first region stops 4 px early, inside the width of the space, so that rounding or
    // smoothing at the boundary cannot mix the two parts.
    const juce::Rectangle<int> first (0, 0, textLeft + firstWidth - 4, 30);
    const juce::Rectangle<int> rest (textLeft + firstWidth, 0, 200 - textLeft - firstWidth, 30);

    const auto masked = snapshot (*make (base));
    EXPECT_GT (maxAlpha (masked, first), 250);
    EXPECT_NEAR (maxAlpha (masked, rest), 64, 3);
    EXPECT_TRUE (hasInk (masked, rest));

    // Two lines: the mask does not apply.
    const auto twoLines = snapshot (*make (base + " maxLineCount=\"2\""));
    EXPECT_GT (maxAlpha (twoLines, rest), 250);
}

TEST_F (LabelFixture, DropShadowIsInstalledAndPainted)
{
    // The field covers x 5 to 24 and y 5 to 19, so (27, 22) lies outside it and stays clear
    // without a shadow. The background colour fills the field, not the whole label.
    const juce::String base ("bounds=\"0,0,40,30\" normalBgColor=\"ffffffff\" bgField=\"5,5,20,15\"");
    auto plain = make (base);
    EXPECT_FALSE (plain->isDropShadowInstalled());
    EXPECT_EQ (snapshot (*plain).getPixelAt (27, 22).getAlpha(), 0);

    // Shifted by 4 each way, the shadow covers x 9 to 28 and y 9 to 23 and reaches (27, 22).
    auto shadowed = make (base + " useDropshadow=\"true\" dropshadowRadius=\"2\" dropshadowColor=\"ff000000\" "
                                 "dropshadowOffset=\"4,4\"");
    EXPECT_TRUE (shadowed->isDropShadowInstalled());
    const auto image = snapshot (*shadowed);
    EXPECT_GT (image.getPixelAt (27, 22).getAlpha(), 60);
    EXPECT_LT (image.getPixelAt (27, 22).getBrightness(), 0.2f);
    // This point lies under both shapes, so white shows that the field is painted over its shadow.
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0xffffffffu);

    // Settings without a shadow must take the existing one off, since the same label can be given
    // new settings later.
    VYXLabelComponent::applySettings (*shadowed, read (base));
    EXPECT_FALSE (shadowed->isDropShadowInstalled());
}

TEST_F (LabelFixture, TextWithoutAColourKeyIsInvisible)
{
    // Image-only labels are written without colour keys on purpose; a label
    // with text and no colour key shows nothing.
    const auto hidden = snapshot (*make ("bounds=\"0,0,100,30\" text=\"Invisible\" fontSize=\"20\""));
    EXPECT_EQ (maxAlpha (hidden, hidden.getBounds()), 0);
    const auto shown = snapshot (*make ("bounds=\"0,0,100,30\" text=\"Visible\" fontSize=\"20\" fontColor=\"white\""));
    EXPECT_GT (maxAlpha (shown, shown.getBounds()), 250);
}

TEST_F (LabelFixture, PressSendsCodeOneOnlyWhileEnabled)
{
    // The recorder is not emptied between the two checks, so afterLoop is the total: a synchronous
    // press must still show a single code there.
    struct Case { bool clickEvents, synchronous, enabled, parentEnabled; std::vector<int> atOnce, afterLoop; };
    const Case cases[] = {
        { true, true, true, true, { 1 }, { 1 } },
        { true, false, true, true, {}, { 1 } },
        { false, false, true, true, {}, {} },
        { true, true, false, true, {}, {} },
        { true, true, true, false, {}, {} },
    };
    for (const auto& c : cases)
    {
        // Declared before the label, so the parent outlives its child when the scope ends.
        juce::Component parent;
        auto label = make ("bounds=\"0,0,40,16\" text=\"x\" fontColor=\"white\"");
        parent.addAndMakeVisible (*label);
        widgettest::CodeRecorder recorder;
        label->addChangeListener (&recorder);
        if (c.clickEvents)
            label->enableClickEvents (c.synchronous);
        label->setEnabled (c.enabled);
        // JUCE treats a component as disabled when its parent is, so the label must ask for its
        // effective state and not just its own flag.
        parent.setEnabled (c.parentEnabled);

        label->mouseDown (widgettest::mouseEventAt (*label, { 3.0f, 3.0f }));
        EXPECT_EQ (recorder.codes, c.atOnce);
        // Runs for the silent cases too, so that a code posted late would be caught.
        testsupport::pumpFor (30);
        EXPECT_EQ (recorder.codes, c.afterLoop);
        // The recorder is destroyed before the label, so it is taken off the listener list first.
        label->removeChangeListener (&recorder);
    }
}

TEST_F (LabelFixture, AccessibleTitleFollowsTextUnlessALabelIsGiven)
{
    // With no accessibility label, the text serves as the title and is also passed on as the
    // parameter name.
    auto follows = make ("text=\"Hello\" fontColor=\"white\"");
    EXPECT_EQ (follows->getTitle(), "Hello");
    follows->setText ("Changed", juce::dontSendNotification);
    EXPECT_EQ (follows->getTitle(), "Changed");
    // Two base classes have a getName, so the call has to say which one is meant.
    EXPECT_EQ (follows->VYXEffectParam::getName(), "Changed");

    auto fixed = make ("text=\"Hello\" accessibilityLabel=\"Preset name\" tooltip=\"The preset\" fontColor=\"white\"");
    // Once an accessibility label is given, later text changes must not replace it.
    fixed->setText ("Other", juce::dontSendNotification);
    EXPECT_EQ (fixed->getTitle(), "Preset name");
    EXPECT_EQ (fixed->getTooltip(), "The preset");
}

TEST_F (LabelFixture, FullConstructorAndScale)
{
    // The height of 50000 is far out of range on purpose and must be cut to 10000. The one colour
    // passed in also has to reach the mouse-over text colour.
    VYXLabelComponent label (4, 5, 60, 20, "caption", "Text", t.skin.findTypeface (widgettest::fontName), 50000.0f,
                             juce::Colour (0xffabcdef), juce::Justification::centred);
    EXPECT_EQ (label.juce::Component::getName(), "caption");
    EXPECT_EQ (label.getText(), "Text");
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 10000.0f); // clamped
    EXPECT_EQ (label.getFont().getTypefaceName(), robotoAt (12).getTypefaceName());
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xffabcdefu);
    EXPECT_EQ (label.getStateColours().mouseOverText.getARGB(), 0xffabcdefu);
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);

    // Scaling is done with a transform, so the original bounds stay readable and 1.5 appears as
    // the horizontal factor of the matrix.
    label.setScaleFactor (1.5, true);
    EXPECT_EQ (label.getUnscaledBounds(), juce::Rectangle<int> (4, 5, 60, 20));
    EXPECT_FLOAT_EQ (label.getTransform().mat00, 1.5f);
}
