/*
 * Checks how label markup is split into runs of text with a font height and a colour, how line
 * spacing is worked out, and how a label measures the side it was not given. The markup tests
 * share the parse helper, whose default font and colour are what the expected runs fall back on.
 * The last test builds whole labels through createFromSettings instead.
 */
#include "controls/AttributedLabel.h"

#include <gtest/gtest.h>

namespace
{
// One expected run; the colour is compared as an ARGB value.
struct RunSpec
{
    juce::String text;
    float height;
    juce::uint32 colour;
};

// Fixes the defaults at a height of 15 and grey. The expected values in the tables below depend on
// them.
AttributedMarkup::Result parse (const juce::String& text)
{
    return AttributedMarkup::parse (text, juce::Font (15.0f), juce::Colour (0xff888888), 1.0f, nullptr);
}
} // namespace

// A valid tag changes only what it names: in the fourth case the second tag turns the text green
// and the height stays 20 from the first. A tag that is not understood stays in the text as typed
// and changes nothing.
TEST (AttributedMarkup, TagsLineBreaksAndLiteralBrackets)
{
    const juce::uint32 grey = 0xff888888, green = 0xff30a46c;
    const struct
    {
        const char* what;
        juce::String text;
        // In the inputs below, "\\n" is a backslash followed by the letter n; in the expected
        // runs, "\n" is one line feed.
        std::vector<RunSpec> runs;
    } cases[] = {
        { "plain text", "Mic", { { "Mic", 15.0f, grey } } },
        { "backslash n is a line break", "One\\nTwo", { { "One\nTwo", 15.0f, grey } } },
        { "another backslash stays", "a\\b", { { "a\\b", 15.0f, grey } } },
        { "size, then a quoted colour in upper case",
          "[font_size=20]Mic\\n[FONT_COLOR=\"ff30A46C\"]Room",
          { { "Mic\n", 20.0f, grey }, { "Room", 20.0f, green } } },
        { "two attributes in one tag, single quotes", "[font_size = 12 , font_color='ff30a46c']x",
          { { "x", 12.0f, green } } },
        { "a comma inside quotes does not split", "[font_size=\"20,5\"]x", { { "x", 20.0f, grey } } },
        { "an unknown attribute is shown literally", "[colour=red]x", { { "[colour=red]x", 15.0f, grey } } },
        { "one bad piece spoils the tag", "[font_size=20, bold=1]x", { { "[font_size=20, bold=1]x", 15.0f, grey } } },
        { "a piece without a name", "[=20]x", { { "[=20]x", 15.0f, grey } } },
        { "an empty tag", "[]x", { { "[]x", 15.0f, grey } } },
        { "an unbalanced bracket", "a [font_size=20 b", { { "a [font_size=20 b", 15.0f, grey } } },
        { "a size of 0 is ignored", "[font_size=0]x", { { "x", 15.0f, grey } } },
        { "a huge size is limited", "[font_size=1e30]x", { { "x", AttributedMarkup::maxFontHeight, grey } } },
        { "a tag with no text after it", "x[font_size=30]", { { "x", 15.0f, grey } } },
        { "letters beyond ASCII on both sides of a tag", juce::String::fromUTF8 ("Caf\xc3\xa9 [font_size=20]\xc3\x9c"),
          { { juce::String::fromUTF8 ("Caf\xc3\xa9 "), 15.0f, grey }, { juce::String::fromUTF8 ("\xc3\x9c"), 20.0f, grey } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto r = parse (c.text);
        // Has to stop the test on a mismatch, because the loop indexes both lists by the expected
        // count.
        ASSERT_EQ (r.runs.size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i)
        {
            EXPECT_EQ (r.runs[i].text, c.runs[i].text);
            EXPECT_FLOAT_EQ (r.runs[i].font.getHeight(), c.runs[i].height);
            EXPECT_EQ (r.runs[i].colour.getARGB(), c.runs[i].colour);
        }
    }
}

// The extra is the largest height used times the spacing less one: 20 * (1.5 - 1) = 10 in the
// first case, and 15 * (0 - 1) = -15 in the second.
TEST (AttributedMarkup, LineSpacingGrowsWithTheLargestFontUsed)
{
    const struct
    {
        juce::String text;
        float extra;
    } cases[] = {
        { "[line_spacing=1.5][font_size=20]a[font_size=10]b", 10.0f },
        { "[line_spacing=-2]a", -15.0f }, // a negative spacing counts as 0
        { "[line_spacing=1.5]", 0.0f },   // no text, no height
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_FLOAT_EQ (parse (c.text).extraLineSpacing(), c.extra);
    }
}

TEST (AttributedLabel, MeasuresTheSideItWasNotGiven)
{
    AttributedLabelProperties p;
    // A height of 0 asks the label to measure itself: the width stays 200 and the height follows
    // from the wrapped text.
    std::unique_ptr<AttributedLabel> label (AttributedLabel::createFromSettings (nullptr, p, "One\\nTwo\\nThree", 200, 0));
    EXPECT_EQ (label->getWidth(), 200);
    EXPECT_EQ (label->getHeight(), label->measure (200).getHeight());
    EXPECT_GT (label->getHeight(), 40) << "three lines of 15";
    // Both start as true, so a false can only have come from the label, which lets clicks through
    // to what lies behind it.
    bool self = true, children = true;
    label->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);

    // The other way round: the height is kept and the width is measured. Staying under 100 shows
    // that it fits the short text.
    std::unique_ptr<AttributedLabel> free (AttributedLabel::createFromSettings (nullptr, p, "Wide", 0, 30));
    EXPECT_GT (free->getWidth(), 0);
    EXPECT_LT (free->getWidth(), 100);
    EXPECT_EQ (free->getHeight(), 30);
}
