// The songs and set lists the unit keeps in its Global block.
#include "SimTestSupport.h"

#include "sim/SimSongParameters.h"

#include "device/link/framing/TrevCommandCodec.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

using sim::SimSongParameters;

namespace
{
struct SongsFixture : ::testing::Test
{
    SongsFixture() { codec.setModel (17); }

    juce::MidiMessage ask (const juce::MidiMessage& request)
    {
        const auto replies = unit.request (request);
        // A wrong number of replies fails the test without ending it. With none, the empty message
        // returned keeps replies[0] from being read and lets the caller's parse fail.
        EXPECT_EQ (replies.size(), 1u);
        return replies.empty() ? juce::MidiMessage() : replies[0];
    }

    /** The reply's status, value and text of a command on the Global block. */
    int command (int parameter, juce::uint32 number, float value, juce::String* text = nullptr)
    {
        juce::MidiMessage m;
        codec.buildCommand (m, ID_GLOBAL, (juce::uint32) parameter, number, trevValueFromFloat (value));
        TrevCommand r;
        const auto reply = ask (m);
        // A reply that does not parse gives -1, which keeps it apart from status 0.
        if (! parseCommandMessage (reply, r))
            return -1;
        if (text != nullptr)
            *text = juce::String (reinterpret_cast<const char*> (r.payload), (size_t) juce::jlimit (0, 32, (int) r.length));
        return (int) r.status;
    }

    // Asks through the parameter text query instead of a numbered command; the parser's 0 means
    // that the reply was read.
    juce::String textOf (int parameter)
    {
        juce::MidiMessage m;
        codec.buildGetParameterText (m, ID_GLOBAL, (juce::uint32) parameter);
        juce::uint32 block = 0, p = 0, value = 0;
        juce::String text;
        EXPECT_EQ (codec.parseBlockParamValueNameReply (ask (m), block, p, value, text), 0);
        return text;
    }

    // Each call sends a new request with command 131, so a test must store an earlier count to
    // compare it with a later one.
    juce::uint32 counter()
    {
        juce::MidiMessage m;
        codec.buildCommand (m, ID_GLOBAL, 0, 131, 0);
        TrevCommand r;
        EXPECT_TRUE (parseCommandMessage (ask (m), r));
        return r.value;
    }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
};
} // namespace

TEST_F (SongsFixture, TheFirstIdOfANameRunAnswersWithTheWholeName)
{
    const int first = SimSongParameters::sectionNameId (127, 5);
    // Pins the id as a number. The same helper serves writing and reading here, so a wrong
    // calculation would otherwise cancel itself out.
    ASSERT_EQ (first, 13165);
    unit.frontPanelSetSongName (first, "Chorus");
    EXPECT_EQ (textOf (first), "Chorus");
    EXPECT_NE (textOf (first + 1), "Chorus");   // the other ids of the run show their own value
    // One id holds two characters, the first in the low byte: 'C' is 67 and 'h' is 104, which
    // gives 67 + 104 * 256 = 26691.
    EXPECT_EQ (unit.getParameter (ID_GLOBAL, first), (float) ('C' | 'h' << 8));

    // A set of any id of a run answers with the whole name as it now is.
    juce::String text;
    // "Chorus" fills the ids first to first + 2, so first + 3 holds the seventh and eighth
    // characters and "!!" continues the name.
    ASSERT_EQ (command (first + 3, TREV_SET_PARAM_VALUE, (float) ('!' | '!' << 8), &text), 0);
    EXPECT_EQ (text, "Chorus!!");
    // Clears the id that holds "or". The text stops there, although this command does not touch
    // the ids after it.
    ASSERT_EQ (command (first + 1, TREV_CLEAR_PARAM, 0.0f, &text), 0);
    EXPECT_EQ (text, "Ch");   // the name ends at the first zero

    for (const int run : { SimSongParameters::songNameId (0), SimSongParameters::setListNameId (3) })
    {
        unit.frontPanelSetSongName (run, "0123456789");
        EXPECT_EQ (textOf (run), "0123456789") << run;
    }
}

TEST_F (SongsFixture, NumbersKeepTheirRangesAndTheGapsAreRefused)
{
    unit.expectRefusals(); // it sends what a unit refuses
    unit.expectOutOfRange(); // and what it clamps
    struct Case
    {
        int parameter;
        // A number within range is kept as sent and one above it becomes the upper limit: 2000
        // turns into 1024, 9 into 8 and 300 into 128.
        float sent, kept;
    };
    const Case cases[] {
        { SimSongParameters::presetId (127, 5), 1024.0f, 1024.0f },
        { SimSongParameters::presetId (0, 0), 2000.0f, 1024.0f },
        { SimSongParameters::sceneId (127, 5), 9.0f, 8.0f },
        { SimSongParameters::slotId (3, 31), 128.0f, 128.0f },
        { SimSongParameters::slotId (0, 0), 300.0f, 128.0f },
        { SimSongParameters::activeSetListId, 3.0f, 3.0f },
        { SimSongParameters::songNameId (0), 65535.0f, 65535.0f },
    };
    for (const auto& c : cases)
    {
        // A clamped number is answered with success too, so only the value read back shows the
        // clamping.
        EXPECT_EQ (command (c.parameter, TREV_SET_PARAM_VALUE, c.sent), 0) << c.parameter;
        EXPECT_EQ (unit.getParameter (ID_GLOBAL, c.parameter), c.kept) << c.parameter;
    }
    // An id in a gap gets a nonzero status and a refused entry in the log, unlike a number out of
    // range on a valid id.
    for (const int gap : { 13938, 14707, 14836 })
    {
        EXPECT_NE (command (gap, TREV_SET_PARAM_VALUE, 1.0f), 0) << gap;
        EXPECT_TRUE (unit.getRequestLog().back().refused) << gap;
    }
}

TEST_F (SongsFixture, FrontPanelEditsOfTheGlobalBlockMoveItsChangeCounter)
{
    // The checks ask only that the counter grows, and leave open by how much one edit moves it.
    const auto before = counter();
    unit.frontPanelSetParameter (ID_GLOBAL, SimSongParameters::presetId (3, 2), 5.0f);
    const auto afterOne = counter();
    EXPECT_GT (afterOne, before);
    unit.frontPanelSetSongName (SimSongParameters::songNameId (3), "Song");
    EXPECT_GT (counter(), afterOne);
    EXPECT_FALSE (unit.isEdited());   // the songs live outside the preset
}
