/*
 * Checks that the constructor alone sets up VYXMultiLineLabelComponent as a word-wrapped,
 * read-only text with its bounds, colours and font, and that an unusable font leaves the default
 * typeface in place. The component is a text editor underneath, so the tests also try to change
 * the text through key presses, which must leave it as it was.
 */
#include "widgets/VYXMultiLineLabelComponent.h"

#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST (VYXMultiLineLabelComponent, ConfiguredOnceAsAReadOnlyWrappedLabel)
{
    widgettest::TestSkin t;
    const juce::String text ("A firmware update is available for your unit. Read the notes before you install it.");
    VYXMultiLineLabelComponent label (&t.skin, 5, 6, 120, 100, "infoNotes", text, juce::Colour (0xff25262a),
                                      juce::Colour (0xffe8e8ea), widgettest::fontName);
    EXPECT_EQ (label.getName(), "infoNotes");
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (5, 6, 120, 100));
    EXPECT_EQ (label.getCreatedWidth(), 120);
    EXPECT_EQ (label.getText(), text);
    EXPECT_TRUE (label.isMultiLine());
    EXPECT_TRUE (label.isReadOnly());
    EXPECT_FALSE (label.isCaretVisible());
    EXPECT_EQ (label.getPasswordCharacter(), 0);
    EXPECT_EQ (label.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    // The selection uses the two colours given to the constructor, in that order.
    EXPECT_EQ (label.findColour (juce::TextEditor::highlightColourId), juce::Colour (0xff25262a));
    EXPECT_EQ (label.findColour (juce::TextEditor::highlightedTextColourId), juce::Colour (0xffe8e8ea));
    EXPECT_EQ (label.getFont().getTypefaceName(), juce::Font (t.skin.findTypeface (widgettest::fontName)).getTypefaceName());
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 14.0f);

    // Wrapped at word boundaries: several lines, none wider than the editor.
    EXPECT_GT (label.getTextHeight(), 3 * (int) label.getFont().getHeight());
    EXPECT_LE (label.getTextWidth(), 120);

    // The user can select but not change it.
    label.setHighlightedRegion ({ 0, 9 });
    // The end of the range is exclusive: { 0, 9 } covers characters 0 to 8, which stops before the
    // "e" of "firmware".
    EXPECT_EQ (label.getHighlightedText(), "A firmwar");
    // An unused key returns false, so it can travel on to a parent component. For backspace just
    // the unchanged text matters, so its result is not checked.
    EXPECT_FALSE (label.keyPressed (juce::KeyPress ('x', 0, 'x')));
    label.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (label.getText(), text);
}

TEST (VYXMultiLineLabelComponent, EmptyOrUnknownFontNameKeepsTheDefaultFont)
{
    widgettest::TestSkin t;
    // Taken from a plain editor, because the default typeface depends on the platform.
    const auto defaultName = juce::TextEditor().getFont().getTypefaceName();
    // Three ways to end up without a font: an empty name, a file the skin does not have, and a
    // usable name without a skin manager to look it up.
    for (const auto& [skin, name] : { std::pair<const SkinManager*, const char*> { &t.skin, "" },
                                      { &t.skin, "Fonts/NotThere.ttf" },
                                      { nullptr, widgettest::fontName } })
    {
        VYXMultiLineLabelComponent label (skin, 0, 0, 100, 40, "n", "text", juce::Colours::black, juce::Colours::white, name);
        EXPECT_EQ (label.getFont().getTypefaceName(), defaultName) << name;
    }
}
