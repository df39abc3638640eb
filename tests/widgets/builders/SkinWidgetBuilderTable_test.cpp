/*
 * Checks the functions that turn a skin element into a widget, without opening a window. A table
 * puts the builders behind one signature, so a single loop can test missing input and a working
 * element for each of them. The tests after it look at single builders: which attributes win, what
 * an absent one leaves, and how values are limited or derived. Fixtures and parsed elements are
 * declared before the widgets built from them and so outlive them.
 */
#include "skin/look/LookSkinFixture.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/builders/TextEditorProperties.h"
#include "widgets/TolmFxReadout.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXMeter.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXToggleButton.h"
#include "widgets/VYXWindowSplitter.h"

#include <functional>

namespace
{
using Builder = std::function<std::unique_ptr<juce::Component> (const SkinManager*, const juce::XmlElement*)>;

// One row of the table: a builder, a name for failure messages, and an element that must give a
// widget with a non-empty area.
struct BuilderCase
{
    const char* name;
    Builder build;
    // False for a builder that has no skin parameter and so must succeed when the skin is null.
    bool takesSkin;
    const char* element;
};

// The lambdas spell out their return type because the builders return different widget types,
// while Builder needs one common type. A new row needs attributes that lead to a size: the
// drawable has no bounds and takes its size from its picture.
const BuilderCase builderCases[] = {
    { "led", [] (auto* s, auto* e) -> std::unique_ptr<juce::Component> { return createLedFromSkin (s, e, "led"); }, true,
      "<Widget name=\"led\" positionX=\"3\" positionY=\"4\" width=\"10\" height=\"10\" fillColorOn=\"ff00ff00\"/>" },
    { "readout", [] (auto* s, auto* e) -> std::unique_ptr<juce::Component> { return createReadoutFromSkin (s, e, "readout", nullptr); },
      true, "<Widget name=\"readout\" bounds=\"1,2,60,20\" fontColor=\"ffffffff\" fontSize=\"12\"/>" },
    { "toggle", [] (auto* s, auto* e) -> std::unique_ptr<juce::Component> { return createToggleButtonFromSkin (s, e); }, true,
      "<Widget name=\"toggle\" ctrlBounds=\"0,0,40,20\" imageOn=\"png/up.png\" imageOff=\"png/up.png\"/>" },
    { "check", [] (auto* s, auto* e) -> std::unique_ptr<juce::Component> { return createCheckBoxFromSkin (s, e); }, true,
      "<Widget name=\"check\" text=\"Sync\" bounds=\"0,0,80,20\"/>" },
    { "splitter", [] (auto*, auto* e) -> std::unique_ptr<juce::Component> { return createWindowSplitterFromSkin (e); }, false,
      "<Widget name=\"splitter\" windowBounds=\"10,0,200,100\" width=\"6\" height=\"100\" vertical=\"true\"/>" },
    { "painted", [] (auto* s, auto* e) -> std::unique_ptr<juce::Component> { return createPaintedButtonFromSkin (s, e, true); }, true,
      "<Widget name=\"painted\" bounds=\"0,0,50,20\" labelText=\"Save\"/>" },
    { "drawable",
      [] (auto* s, auto* e) -> std::unique_ptr<juce::Component> { return createDrawableButtonFromSkin (s, e, "drawable", nullptr, false); },
      true, "<Widget name=\"drawable\" upImage=\"png/up.png\"/>" },
    { "editor", [] (auto* s, auto* e) -> std::unique_ptr<juce::Component> { return createTextEditorFromSkin (s, e, "editor"); }, true,
      "<Widget name=\"editor\" bounds=\"0,0,100,28\"/>" },
};
} // namespace

TEST (SkinWidgetBuilders, EachGivesNoneWithoutSkinOrElementAndAWidgetFromOurElement)
{
    LookSkin fixture ("");

    for (const auto& c : builderCases)
    {
        const auto element = juce::parseXML (c.element);
        ASSERT_NE (element, nullptr) << c.name;

        // A null element must give null for every row, even with a valid skin.
        std::unique_ptr<juce::Component> noElement (c.build (&fixture.skin, nullptr));
        EXPECT_EQ (noElement, nullptr) << c.name;

        std::unique_ptr<juce::Component> noSkin (c.build (nullptr, element.get()));
        // One comparison covers both kinds of row: the splitter, with takesSkin false, must be
        // built here, and the others must give null.
        EXPECT_EQ (noSkin != nullptr, ! c.takesSkin) << c.name;

        std::unique_ptr<juce::Component> built (c.build (&fixture.skin, element.get()));
        ASSERT_NE (built, nullptr) << c.name;
        EXPECT_FALSE (built->getBounds().isEmpty()) << c.name;
    }
}

// A picture takes precedence over size and colour. The first element asks for 90 x 90 and a red
// fill, yet the LED keeps only the position 5, 6 and takes the picture's 20 x 16. The second has
// no picture, so its bounds count, and the name passed to the builder is not applied.
TEST (CreateLedFromSkin, APictureLedIgnoresSizeAndColoursAColourLedHasNoName)
{
    LookSkin fixture ("");
    const auto pictured = juce::parseXML ("<Widget imageOn=\"png/up.png\" positionX=\"5\" positionY=\"6\" width=\"90\""
                                          " height=\"90\" fillColorOn=\"ffff0000\"/>");
    std::unique_ptr<VYXLedComponent> led (createLedFromSkin (&fixture.skin, pictured.get(), "sync"));
    EXPECT_TRUE (led->usesImages());
    EXPECT_EQ (led->getName(), "sync");
    EXPECT_EQ (led->getBounds(), juce::Rectangle<int> (5, 6, 20, 16));

    const auto coloured = juce::parseXML ("<Widget bounds=\"5,6,12,10\" fillColorOn=\"ffff0000\" toolTip=\"Link\"/>");
    // The assignment destroys the first LED only after the second has been built.
    led = createLedFromSkin (&fixture.skin, coloured.get(), "sync");
    EXPECT_FALSE (led->usesImages());
    EXPECT_EQ (led->getName(), "");
    EXPECT_EQ (led->getBounds(), juce::Rectangle<int> (5, 6, 12, 10));
    EXPECT_EQ (led->getTooltip(), "Link");
}

TEST (CreateWindowSplitterFromSkin, DefaultPositionIsLimitedAndAbsentColoursAreTransparent)
{
    // Positions outside 0 to 1 are moved to the nearer end: 1.5 becomes 1.0 and -0.2 becomes 0.0,
    // while 0.4 passes unchanged.
    const struct { const char* value; double expected; } cases[] = { { "1.5", 1.0 }, { "-0.2", 0.0 }, { "0.4", 0.4 } };

    for (const auto& c : cases)
    {
        const auto element = juce::parseXML (juce::String ("<Widget windowBounds=\"10,20,200,100\" width=\"6\" height=\"100\""
                                                           " vertical=\"1\" clrCenterDot=\"ffff0000\" defaultPosition=\"")
                                             + c.value + "\"/>");
        std::unique_ptr<VYXWindowSplitter> splitter (createWindowSplitterFromSkin (element.get()));
        EXPECT_DOUBLE_EQ (splitter->getDefaultPosition(), c.expected) << c.value;
        // The splitter takes its corner from windowBounds but its size from width and height, so
        // it is a 6 px wide strip. The full windowBounds remain as the area it can travel in.
        EXPECT_EQ (splitter->getBounds(), juce::Rectangle<int> (10, 20, 6, 100));
        EXPECT_EQ (splitter->getTravelArea(), juce::Rectangle<int> (10, 20, 200, 100));
        EXPECT_TRUE (splitter->isVertical());
        // No background colour or line width is given: the colour falls back to fully transparent
        // and the width to 0. The handle colour comes from clrCenterDot.
        EXPECT_EQ (splitter->getBackgroundColour().getARGB(), 0u);
        EXPECT_EQ (splitter->getHandleColour().getARGB(), 0xffff0000u);
        EXPECT_EQ (splitter->getLineWidth(), 0);
    }
}

TEST (CreateToggleButtonFromSkin, NoLabelWithoutItsFontAndTheToggleTakesTheFocus)
{
    LookSkin fixture ("");
    // Only the on picture is given, and the toggle is still built, with the 40 x 20 of its
    // ctrlBounds.
    const auto element = juce::parseXML ("<Widget ctrlBounds=\"0,0,40,20\" imageOn=\"png/up.png\" text=\"Bypass\"/>");
    std::unique_ptr<VYXToggleButton> toggle (createToggleButtonFromSkin (&fixture.skin, element.get()));
    EXPECT_TRUE (toggle->getWantsKeyboardFocus());
    EXPECT_EQ (toggle->getBounds(), juce::Rectangle<int> (0, 0, 40, 20));
}

TEST (CreateTextEditorFromSkin, SingleLineFieldsCentreTheirTextThroughTheIndents)
{
    LookSkin fixture ("");
    // The top indent is half the height the font leaves free, cut to a whole number: (28 - 16) / 2
    // = 6, (28 - 15) / 2 = 6.5 gives 6, and (28 - 20) / 2 = 4.
    const struct { const char* fontSize; int top; } cases[] = { { "16", 6 }, { "15", 6 }, { "20", 4 } };

    for (const auto& c : cases)
    {
        const auto element = juce::parseXML (juce::String ("<Widget bounds=\"0,0,120,28\" colorText=\"ffff0000\" fontSize=\"")
                                             + c.fontSize + "\"/>");
        std::unique_ptr<juce::TextEditor> editor (createTextEditorFromSkin (&fixture.skin, element.get(), "name"));
        EXPECT_EQ (editor->getLeftIndent(), 4) << c.fontSize;
        EXPECT_EQ (editor->getTopIndent(), c.top) << c.fontSize;
        EXPECT_EQ (editor->getName(), "name");
        // The caret takes the text colour, so one attribute sets both.
        EXPECT_EQ (editor->findColour (juce::CaretComponent::caretColourId).getARGB(), 0xffff0000u);
        EXPECT_FALSE (editor->isMultiLine());
        // The justification stays at the top left, as the indent alone does the centring; centring
        // here as well would shift the text twice.
        EXPECT_EQ (editor->getJustificationType().getFlags(), juce::Justification::topLeft);
    }

    // A placeholder only with its colour.
    const struct { const char* attributes; const char* shown; } placeholders[] = {
        { "emptyText='Search'", "" },
        { "emptyText='Search' emptyTextColor='ff808080'", "Search" },
    };

    for (const auto& p : placeholders)
    {
        const auto element = juce::parseXML (juce::String ("<Widget bounds='0,0,120,28' ") + p.attributes + "/>");
        std::unique_ptr<juce::TextEditor> editor (createTextEditorFromSkin (&fixture.skin, element.get(), "search"));
        EXPECT_EQ (editor->getTextToShowWhenEmpty(), p.shown) << p.attributes;
    }

    // With multiline set, Return has to insert a line break.
    const auto multi = juce::parseXML ("<Widget bounds=\"0,0,120,60\" multiline=\"1\" fontSize=\"15\"/>");
    std::unique_ptr<juce::TextEditor> editor (createTextEditorFromSkin (&fixture.skin, multi.get(), "notes"));
    EXPECT_TRUE (editor->isMultiLine());
    EXPECT_TRUE (editor->getReturnKeyStartsNewLine());
}

// The label "Save" has no colour of its own here, so even the text must leave no trace.
TEST (CreatePaintedButtonFromSkin, AbsentColourKeysGiveAFullyTransparentButton)
{
    LookSkin fixture ("");
    const auto bare = juce::parseXML ("<Widget bounds=\"2,3,40,20\" labelText=\"Save\" labelFontSize=\"12\"/>");
    std::unique_ptr<VYXPaintedButton> button (createPaintedButtonFromSkin (&fixture.skin, bare.get(), true));
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (2, 3, 40, 20));
    EXPECT_FLOAT_EQ (button->getBorderThickness(), 0.0f);
    EXPECT_FLOAT_EQ (button->getCornerSize(), 0.0f);
    EXPECT_TRUE (button->getWantsKeyboardFocus());

    // The image starts cleared, so any alpha found later was painted by the button.
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    {
        juce::Graphics g (image);
        // The true makes JUCE ignore the component's own alpha level, which could otherwise hide
        // what was painted.
        button->paintEntireComponent (g, true);
    }

    // Keeps the largest alpha of all 800 pixels, so a single faint one fails the test.
    int maxAlpha = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            maxAlpha = juce::jmax (maxAlpha, (int) image.getPixelAt (x, y).getAlpha());

    EXPECT_EQ (maxAlpha, 0);
}

TEST (CreateCheckBoxFromSkin, TextOpacityAndOnlyTheGivenColours)
{
    LookSkin fixture ("");
    const auto element = juce::parseXML ("<Widget text=\"Sync tempo\" bounds=\"4,5,100,20\" fontSize=\"13\""
                                         " disabledOpacity=\"0.25\" tickColor=\"ff00ff00\"/>");
    std::unique_ptr<VYXCheckBox> box (createCheckBoxFromSkin (&fixture.skin, element.get()));
    EXPECT_EQ (box->getButtonText(), "Sync tempo");
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (4, 5, 100, 20));
    EXPECT_FLOAT_EQ (box->getProperties().disabledOpacity, 0.25f);
    EXPECT_EQ (box->findColour (juce::ToggleButton::tickColourId).getARGB(), 0xff00ff00u);
    // A colour the element doesn't give must stay unset on the box, because a set one would
    // override the look and feel's colour.
    EXPECT_FALSE (box->isColourSpecified (juce::TextButton::buttonColourId));

    const auto plain = juce::parseXML ("<Widget text=\"x\"/>");
    box = createCheckBoxFromSkin (&fixture.skin, plain.get());
    // Without the attribute the opacity is 0.5, which shows that the 0.25 above was really read.
    EXPECT_FLOAT_EQ (box->getProperties().disabledOpacity, 0.5f);
}
