/*
 * Pins down how the text of a skin's XML attributes becomes colours, rectangles, justifications,
 * numbers, flags, fonts and accessibility labels. Tables of texts are run against expected values,
 * through a plain parser or through the function that reads the attribute from an element. The
 * recurring distinction is between an attribute that is missing, one that is empty and one that
 * cannot be read, since the functions may treat these differently. The font test also needs a
 * SkinManager that already holds a typeface.
 */
#include "SkinArchiveFixture.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"

#include <gtest/gtest.h>

namespace
{
// A name must match in its exact case. Other text gives its hex digits, with other characters
// skipped and the last eight digits kept: "grey" has just e and gives 0x0000000e, "Black" has B, a
// and c and gives 0x00000bac, and "0xffff0000" loses its leading zero. No alpha is filled in, so
// "ff0000" has alpha 0.
TEST (SkinAttributes, ColoursAreNamesOrTheirLastEightHexDigits)
{
    const struct { const char* text; juce::uint32 argb; } cases[] = {
        { "vyxYellow", 0xffffbc00 },
        { "vyxYellowDim", 0xffa47c16 },
        { "vyxYellowPlugin", 0xffecb300 },
        { "vyxUniversalBlue", 0xff00ccff },
        { "vyxUniversalValue", 0xffffffff },
        { "vyxAqua", 0xff00ffff },
        { "black", 0xff000000 },
        { "white", 0xffffffff },
        { "ff00ccff", 0xff00ccff },
        { "FF3B3B3B", 0xff3b3b3b },
        { "ff0000", 0x00ff0000 },
        { "0xffff0000", 0xffff0000 },
        { "#80ff00ff", 0x80ff00ff },
        { "grey", 0x0000000e },
        { "pink", 0 },
        { "Black", 0x00000bac },
        { "WHITE", 0x0000000e },
        { "", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseSkinColour (c.text), c.argb) << c.text;
}

// Leading blanks are dropped, but after that two separators in a row enclose an empty token that
// counts as 0. In "1, 2,3,4" the tokens are 1, empty, 2, 3 and 4; the first four give 1, 0, 2, 3
// and the 4 is lost. Tokens that are absent or no number give 0, and the integer form cuts 10.5 to
// 10.
TEST (SkinAttributes, RectanglesSplitAtEverySeparatorAndCountEmptyTokens)
{
    const struct
    {
        const char* text;
        juce::Rectangle<int> ints;
        juce::Rectangle<float> floats;
    } cases[] = {
        { "342,768,550,26", { 342, 768, 550, 26 }, { 342, 768, 550, 26 } },
        { "342;768;550;26", { 342, 768, 550, 26 }, { 342, 768, 550, 26 } },
        { "342 768 550 26", { 342, 768, 550, 26 }, { 342, 768, 550, 26 } },
        { "  1,2,3,4", { 1, 2, 3, 4 }, { 1, 2, 3, 4 } },
        { "1,2,3", { 1, 2, 3, 0 }, { 1, 2, 3, 0 } },
        { "1, 2,3,4", { 1, 0, 2, 3 }, { 1, 0, 2, 3 } },
        { "10.5,2.25,x,4", { 10, 2, 0, 4 }, { 10.5f, 2.25f, 0, 4 } },
        { "1\t2\r\n3", { 1, 2, 0, 3 }, { 1, 2, 0, 3 } },
        { "", {}, {} },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (parseSkinRect (c.text), c.floats) << c.text;
        juce::XmlElement element ("Widget");
        element.setAttribute ("bounds", c.text);
        EXPECT_EQ (skinRectangle (element, "bounds"), c.ints) << c.text;
    }
}

// The names stand for sums of single flags: centred is 4 + 32 = 36 and centredTop is 4 + 8 = 12.
// Text that is no exact name is read as a leading integer, so "12abc" gives 12 and "Centred", with
// its capital, gives 0.
TEST (SkinAttributes, JustificationsAreExactNamesOrNumbers)
{
    const struct { const char* text; int flags; } cases[] = {
        { "left", 1 }, { "right", 2 }, { "horizontallyCentred", 4 }, { "top", 8 }, { "bottom", 16 },
        { "verticallyCentred", 32 }, { "horizontallyJustified", 64 }, { "centred", 36 }, { "centredLeft", 33 },
        { "centredRight", 34 }, { "centredTop", 12 }, { "centredBottom", 20 }, { "topLeft", 9 },
        { "topRight", 10 }, { "bottomLeft", 17 }, { "bottomRight", 18 },
        { "Centred", 0 }, { "36", 36 }, { " 33", 33 }, { "+20", 20 }, { "12abc", 12 }, { "", 0 }, { "middle", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseJustification (c.text), c.flags) << c.text;
}

TEST (SkinAttributes, PlainNumbersFlagsAndTextsKeepTheDefaultOnlyWhenMissing)
{
    juce::XmlElement element ("Widget");
    element.setAttribute ("int", " -12px");
    element.setAttribute ("bad", "px12");
    element.setAttribute ("empty", "");
    element.setAttribute ("dec", " 1.5e1x");
    element.setAttribute ("yes", "yes");
    element.setAttribute ("on", "on");
    element.setAttribute ("one", " 1");
    element.setAttribute ("True", "True");
    element.setAttribute ("zero", "0");

    EXPECT_EQ (skinInteger (element, "int", 7), -12);
    // An attribute that is there but has no leading number gives 0, not the default 7.
    EXPECT_EQ (skinInteger (element, "bad", 7), 0);
    EXPECT_EQ (skinInteger (element, "empty", 7), 0);
    EXPECT_EQ (skinInteger (element, "missing", 7), 7);
    EXPECT_DOUBLE_EQ (skinDecimal (element, "dec", 2.0), 15.0);
    EXPECT_DOUBLE_EQ (skinDecimal (element, "bad", 2.0), 0.0);
    EXPECT_DOUBLE_EQ (skinDecimal (element, "missing", 2.0), 2.0);

    // For "on" and the empty text the default is true and the result false: a present attribute
    // overrides the default even when it is no accepted word.
    const struct { const char* key; bool defaultValue; bool expected; } flags[] = {
        { "yes", false, true }, { "on", true, false }, { "one", false, true }, { "True", false, true },
        { "zero", true, false }, { "empty", true, false }, { "missing", true, true }, { "missing", false, false },
    };

    for (const auto& f : flags)
        EXPECT_EQ (skinFlag (element, f.key, f.defaultValue), f.expected) << f.key;

    EXPECT_EQ (skinText (element, "int"), " -12px");
    EXPECT_EQ (skinText (element, "missing"), "");
}

TEST (SkinAttributes, BoundsFallBackToTheLongFormAndColoursToTheDefault)
{
    juce::XmlElement longForm ("Widget");
    longForm.setAttribute ("bounds", "");
    longForm.setAttribute ("positionX", 5);
    longForm.setAttribute ("positionY", 6);
    longForm.setAttribute ("width", 70);
    // An empty bounds attribute counts as none; the absent height gives 0.
    EXPECT_EQ (skinBounds (longForm), juce::Rectangle<int> (5, 6, 70, 0));

    juce::XmlElement both ("Widget");
    both.setAttribute ("bounds", "1,2,3,4");
    both.setAttribute ("positionX", 5);
    EXPECT_EQ (skinBounds (both), juce::Rectangle<int> (1, 2, 3, 4));

    juce::XmlElement colours ("Widget");
    colours.setAttribute ("text", "vyxAqua");
    colours.setAttribute ("empty", "");
    colours.setAttribute ("just", "centredLeft");
    const auto fallback = juce::Colour (0xff123456);
    EXPECT_EQ (skinColour (colours, "text", fallback), juce::Colour (0xff00ffff));
    // An empty text would parse to 0, a transparent black, so the empty case takes the fallback
    // just as the missing one does.
    EXPECT_EQ (skinColour (colours, "empty", fallback), fallback);
    EXPECT_EQ (skinColour (colours, "missing", fallback), fallback);
    EXPECT_EQ (skinJustification (colours, "just").getFlags(), 33);
    EXPECT_EQ (skinJustification (colours, "missing").getFlags(), 0);
}

TEST (SkinAttributes, FontsComeFromTheSkinAndTheSizeFromFontSize)
{
    SkinManager skinManager;
    juce::MemoryInputStream stf (stfBytes ("SkinFace"), true);
    skinManager.addTypeface ("_s.stf", &stf, true);

    // A found typeface without a usable size gets height 14, not the 11 the font came with. An
    // unknown typeface name does not stop fontSize from being applied, and with neither attribute
    // the height stays at 11.
    const struct
    {
        const char* font;
        const char* size;
        juce::String expectedTypeface;
        float expectedHeight;
    } cases[] = {
        { "_s.stf", nullptr, "SkinFace", 14.0f },
        { "_s.stf", "18", "SkinFace", 18.0f },
        { "_s.stf", "", "SkinFace", 14.0f },
        { "_unknown.stf", "12.5", "Default", 12.5f },
        { nullptr, nullptr, "Default", 11.0f },
    };

    for (const auto& c : cases)
    {
        juce::XmlElement element ("Widget");

        if (c.font != nullptr)
            element.setAttribute ("font", c.font);

        if (c.size != nullptr)
            element.setAttribute ("fontSize", c.size);

        juce::Font font (juce::Font::getDefaultSansSerifFontName(), 11.0f, juce::Font::plain);
        readSkinFont (&skinManager, element, font);
        // The default font's real name differs between machines, so a name other than SkinFace is
        // folded to Default before comparing.
        EXPECT_EQ (font.getTypefacePtr()->getName() == "SkinFace" ? juce::String ("SkinFace") : juce::String ("Default"),
                   c.expectedTypeface) << c.font;
        EXPECT_FLOAT_EQ (font.getHeight(), c.expectedHeight) << c.font;
    }
}

/** A parameter-bound control as the skin sees it. */
struct BoundControl : juce::Component, SkinNamedControl
{
    juce::String longName;
    void setSkinLongName (const juce::String& text) override { longName = text; }
    const juce::String& getLongName() const { return longName; }
};

TEST (SkinAttributes, DefaultAccessibilityLabelOnlyWhereTheSkinGivesNone)
{
    juce::XmlElement own ("Widget");
    own.setAttribute ("accessibilityLabel", "Skin's own");
    juce::XmlElement blank ("Widget");
    blank.setAttribute ("accessibilityLabel", "");

    // A null element and an empty label both count as no label from the skin.
    const struct { const juce::XmlElement* element; bool applied; } cases[] = {
        { nullptr, true }, { &blank, true }, { &own, false },
    };

    for (const auto& c : cases)
    {
        juce::Component plain;
        applyDefaultAccessibilityLabel (&plain, c.element, "Preset name");
        EXPECT_EQ (plain.getTitle(), c.applied ? "Preset name" : "");
        EXPECT_EQ (plain.getProperties()["accessibilityLabel"].toString(), c.applied ? "Preset name" : "");

        // A SkinNamedControl gets the text as its long name instead, and no property is set on it.
        BoundControl control;
        applyDefaultAccessibilityLabel (&control, c.element, "Gain");
        EXPECT_EQ (control.getLongName(), c.applied ? "Gain" : "");
        EXPECT_FALSE (control.getProperties().contains ("accessibilityLabel"));
    }

    // A null component is accepted; the call has to return without touching it.
    applyDefaultAccessibilityLabel (nullptr, nullptr, "nothing to label");
}
} // namespace
