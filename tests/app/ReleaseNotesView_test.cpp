/*
 * Checks how the release notes are laid out, painted and read out. The layout tests give the text
 * component a text and a width and read back line tops, line heights and size, all in pixels and
 * without a window. The view tests set a size before the text, because the notes take their width
 * from the view. The rest read the notes carried by the program, the pixels of a snapshot and the
 * accessibility handler.
 */
#include "app/ReleaseNotesView.h"

#include <gtest/gtest.h>

TEST (ReleaseNotesView, ABlankLineIsOneLineHighBetweenItsNeighbours)
{
    for (const juce::String blank : { "", "    ", " \t " })
    {
        ReleaseNotesText notes;
        notes.setText ("First line\n" + blank + "\nThird line", 400);
        const auto& tops = notes.getLineTops();
        const auto& heights = notes.getLineHeights();
        ASSERT_EQ (tops.size(), 3u) << "[" << blank << "]";
        const int h1 = heights[0];
        EXPECT_EQ (tops[0], 4);
        // With a first line h1 high below the 4-pixel margin, the blank line starts at 4 + h1 and,
        // being 14 high, puts the third line at 18 + h1. Another 4 pixels follow the last line.
        EXPECT_EQ (tops[1], 4 + h1);
        EXPECT_EQ (heights[1], 14);
        EXPECT_EQ (tops[2], 4 + h1 + 14);
        EXPECT_EQ (notes.getHeight(), tops[2] + heights[2] + 4);
        EXPECT_EQ (notes.getWidth(), 400);
    }
}

TEST (ReleaseNotesView, LinesEndAtLineFeedsCarriageReturnsOrBoth)
{
    ReleaseNotesText notes;
    // The pair \r\n has to count as one break: a, b, c and d make four lines, and counting it
    // twice would make five.
    notes.setText ("a\r\nb\rc\nd", 400);
    EXPECT_EQ (notes.getLineTops().size(), 4u);
}

TEST (ReleaseNotesView, ATabLaysOutAsFourSpaces)
{
    ReleaseNotesText tabbed, spaced;
    tabbed.setText ("\tindented text that is long enough to wrap somewhere in the middle of it", 200);
    spaced.setText ("    indented text that is long enough to wrap somewhere in the middle of it", 200);
    EXPECT_EQ (tabbed.getLineHeights(), spaced.getLineHeights());
    // More than 14 pixels means the line wrapped, so the equal heights above compare wrapped text.
    EXPECT_GT (tabbed.getLineHeights()[0], 14);
}

TEST (ReleaseNotesView, ANarrowViewWrapsAtOnePixelAndStillLaysOut)
{
    ReleaseNotesText notes;
    notes.setText ("ab cd", 10);
    EXPECT_EQ (notes.getWidth(), 10);
    // Every word on a line of its own.
    EXPECT_GE (notes.getLineHeights()[0], 2 * 14);
}

TEST (ReleaseNotesView, PaintingStartsAtTheLastLineAtOrAboveTheClip)
{
    ReleaseNotesText notes;
    juce::String text;
    for (int i = 0; i < 50; ++i)
        text << "line " << i << "\n";
    notes.setText (text, 300);
    const auto& tops = notes.getLineTops();

    EXPECT_EQ (notes.firstLineAt (0), 0);
    EXPECT_EQ (notes.firstLineAt (tops[10]), 10);
    // A line owns the pixels from its top to the one before the next top; a position past the end
    // gives the last index.
    EXPECT_EQ (notes.firstLineAt (tops[10] + 1), 10);
    EXPECT_EQ (notes.firstLineAt (tops[11] - 1), 10);
    EXPECT_EQ (notes.firstLineAt (100000), (int) tops.size() - 1);
}

TEST (ReleaseNotesView, TheViewLaysTheNotesOutBesideTheScrollBarAndScrollsToTheTop)
{
    ReleaseNotesView view;
    view.setSize (800, 500);
    EXPECT_FALSE (view.hasText());
    EXPECT_EQ (view.getName(), "Release Notes");
    EXPECT_DOUBLE_EQ (view.getViewport().getVerticalScrollBar().getSingleStepSize(), 42.0);
    EXPECT_DOUBLE_EQ (view.getViewport().getHorizontalScrollBar().getSingleStepSize(), 14.0);

    juce::String text;
    for (int i = 0; i < 200; ++i)
        text << "Line " << i << " of the notes\n";
    view.setText (text);
    EXPECT_TRUE (view.hasText());
    EXPECT_EQ (view.getNotes().getWidth(), 800 - view.getViewport().getScrollBarThickness());
    EXPECT_GT (view.getNotes().getHeight(), 500);
    EXPECT_FALSE (view.getViewport().isHorizontalScrollBarShown());
    EXPECT_EQ (view.getViewport().getViewPositionY(), 0);
}

TEST (ReleaseNotesView, TheProgramCarriesItsNotes)
{
    const auto notes = readEmbeddedReleaseNotes();
    EXPECT_TRUE (notes.startsWith ("TQ5-Edit 1.07.18"));
    EXPECT_TRUE (notes.contains ("What this version does not do yet"));

    juce::MemoryBlock empty;
    juce::MemoryOutputStream out (empty, false);
    juce::ZipFile::Builder().writeToStream (out, nullptr);
    // The stream may grow its block beyond what was written; flush trims it, so the archive reader
    // sees the zip's real end.
    out.flush();
    juce::MemoryInputStream in (empty, false);
    juce::ZipFile archive (in);
    EXPECT_TRUE (readReleaseNotes (archive).isEmpty());
}

TEST (ReleaseNotesView, TheNotesAreLightOnOurDarkBackground)
{
    ReleaseNotesView view;
    view.setSize (300, 100);
    view.setText ("Notes");
    const auto image = view.createComponentSnapshot (view.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (250, 80).getARGB(), 0xff1c1d20u);

    float brightest = 0.0f;
    // These rows are the first 14-pixel line below the margin. The brightest pixel is taken
    // because glyph edges are blended with the background.
    for (int y = 4; y < 18; ++y)
        for (int x = 6; x < 40; ++x)
            brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());
    EXPECT_GT (brightest, 0.8f);
}

TEST (ReleaseNotesView, ScreenReadersGetTheWholeTextReadOnly)
{
    ReleaseNotesText notes;
    notes.setText ("First\n\nSecond", 300);
    auto handler = notes.createAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::staticText);
    ASSERT_NE (handler->getValueInterface(), nullptr);
    EXPECT_TRUE (handler->getValueInterface()->isReadOnly());
    EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), "First\n\nSecond");
}
