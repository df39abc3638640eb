/*
 * Checks a status line that shows either three coloured parts or a single message. Repaint
 * behaviour is seen through a recorder installed as the component's cached image, and layout is
 * seen by painting the line and finding the columns that hold each colour. The two ways do not mix
 * within a test: measuring removes the recorder.
 */
#include "widgets/list/SLCStatusLine.h"

#include "ListTestSupport.h"

#include <gtest/gtest.h>

using namespace listtest;

namespace
{
const juce::Colour one (0xffff0000), two (0xff00ff00), three (0xff0000ff), messageColour (0xffffff00);

struct StatusFixture : public ::testing::Test
{
    SLCStatusLine line;
    // The component takes ownership in SetUp, so the fixture keeps a plain pointer and must not
    // delete it.
    RepaintRecorder* recorder = new RepaintRecorder();

    void SetUp() override
    {
        line.setBounds (0, 0, 300, 24);
        // JUCE passes a repaint on to the cached image only for a visible component with a size,
        // so both are set before recording.
        line.setVisible (true);
        line.setStyle (roboto (16.0f), 16.0f, 13.0f, one, two, three, messageColour, 10);
        line.setCachedComponentImage (recorder);
        // Styling and installing the recorder may ask for repaints themselves; they must not count
        // for the test.
        resetRecorder();
    }

    void resetRecorder()
    {
        recorder->everything = false;
        recorder->areas.clear();
    }

    bool repainted() const { return recorder->everything || ! recorder->areas.empty(); }

    /** The first and last columns that hold ink of the colour, or -1. */
    std::pair<int, int> extentOf (juce::Colour colour)
    {
        // This deletes the recorder, so resetRecorder and repainted must not be called after the
        // first measurement.
        line.setCachedComponentImage (nullptr);
        const auto image = paintList (line);
        int first = -1, last = -1;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
            {
                const auto p = image.getPixelAt (x, y);
                // Faint edge pixels are skipped, and the rest are compared as opaque colours, so
                // smoothed glyph edges still match their text colour.
                if (p.getAlpha() > 60 && near (p.withAlpha ((juce::uint8) 255), colour, 60))
                {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        return { first, last };
    }
};

TEST_F (StatusFixture, RepaintsOnlyWhenTheTrimmedTextsChange)
{
    line.setTexts ("12", "Clean", "Amp");
    EXPECT_TRUE (repainted());

    resetRecorder();
    // Blanks and a tab around the same words are trimmed away before the comparison, so nothing
    // has changed.
    line.setTexts ("  12", "Clean ", "\tAmp");
    EXPECT_FALSE (repainted());
    EXPECT_EQ (line.getPart (1), "Clean");

    line.setTexts ("12", "Crunch", "Amp");
    EXPECT_TRUE (repainted());
}

TEST_F (StatusFixture, MessageReplacesThePartsOnce)
{
    line.setTexts ("12", "Clean", "Amp");
    resetRecorder();

    line.setMessage ("  Reading presets...");
    EXPECT_TRUE (repainted());
    // Unlike the parts, a message keeps its leading blanks.
    EXPECT_EQ (line.getMessage(), "  Reading presets...");
    EXPECT_TRUE (line.getPart (0).isEmpty());

    resetRecorder();
    line.setMessage ("  Reading presets...");
    EXPECT_FALSE (repainted());

    // Parts given again clear the message, even when they equal the old ones.
    line.setTexts ("", "", "");
    EXPECT_TRUE (repainted());
    EXPECT_TRUE (line.getMessage().isEmpty());
}

TEST_F (StatusFixture, LongSecondPartGivesWayToTheThird)
{
    line.setTexts ("12", "A very long preset name that cannot fit the line at all", "Detail");
    // The third part keeps its full room and the second is shortened with an ellipsis, so the
    // three colours must follow one another without overlap.
    const auto [firstOne, lastOne] = extentOf (one);
    const auto [firstTwo, lastTwo] = extentOf (two);
    const auto [firstThree, lastThree] = extentOf (three);
    ASSERT_GE (firstThree, 0);
    EXPECT_LT (lastOne, firstTwo);
    EXPECT_LT (lastTwo, firstThree);
    EXPECT_LE (firstThree - lastTwo, 10 + 8);  // the margin, and the ellipsis's own side bearing
    EXPECT_LT (lastThree, 300);
}

TEST_F (StatusFixture, SecondPartWithNoRoomGetsOnePixel)
{
    line.setSize (120, 24);
    line.setTexts ("1234567", "Name", "A long detail");
    // A difference of at most 1 allows two columns of ink. It also holds when no ink is found, as
    // both ends are then -1.
    const auto [firstTwo, lastTwo] = extentOf (two);
    EXPECT_LE (lastTwo - firstTwo, 1);
    EXPECT_GE (extentOf (three).first, 0);
}

TEST_F (StatusFixture, MessageIsDrawnAloneInItsColour)
{
    line.setTexts ("12", "Clean", "Amp");
    line.setMessage ("Nothing selected");
    EXPECT_GE (extentOf (messageColour).first, 0);
    EXPECT_LE (extentOf (messageColour).first, 2);
    EXPECT_EQ (extentOf (two).first, -1);
}

TEST (SLCStatusLine, TakesNoMouseClicks)
{
    SLCStatusLine line;
    // Both start as true, so a false can come only from the call.
    bool self = true, children = true;
    line.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}
} // namespace
