/*
 * Sends requests to a simulated unit and checks how each fault knob changes the replies, the
 * stored values and the request log. A knob is armed before the request it should hit. Counted
 * knobs spend their budget as requests or frames go by, after which the unit answers normally
 * again. Each case builds its own unit, so faults and settings do not leak between cases. The
 * notes of unexpected requests are the exception: they are kept outside the units, so the tests
 * that read them empty them first.
 */
#include "SimTestSupport.h"

#include "sim/SimRefusalWatch.h"
#include "support/UnexpectedRequests.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace simtest;

namespace
{
juce::MidiMessage modelQuery()
{
    juce::MidiMessage m;
    buildModelQuery (&m);
    return m;
}

// The id is looked up by name, so the tests that set and read this parameter share one lookup
// instead of a literal id.
int reverbMix()
{
    return ParameterNameTables::resolveParameterName (EFFECT_TYPE_NONE + 12, "REVERB_MIX");
}

juce::MidiMessage setReverbMix (juce::uint32 command, float value)
{
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage m;
    codec.buildCommand (m, ID_REVERB1, (juce::uint32) reverbMix(), command, trevValueFromFloat (value));
    return m;
}

// The checksum is the next to last byte, just before the closing byte, and covers everything ahead
// of it. For a 10-byte reply it is computed over bytes 0 to 7 and compared with byte 8. The length
// test comes first, so a short or empty message gives false without being indexed.
bool checksumIsRight (const juce::MidiMessage& m)
{
    const auto* b = m.getRawData();
    const auto n = m.getRawDataSize();
    return n >= 8 && sysExChecksum (b, n - 2) == b[n - 2];
}
} // namespace

TEST (SimFaultKnobs, DropSwallowsExactlyTheNextNReplies)
{
    sim::SimulatedUnit unit;
    unit.dropNextReplies (2);
    EXPECT_TRUE (unit.request (modelQuery()).empty());
    EXPECT_TRUE (unit.request (modelQuery()).empty());
    EXPECT_EQ (unit.request (modelQuery()).size(), 1u);

    // A request whose reply is dropped is still logged, so the log holds three entries although
    // only one reply came back.
    const auto log = unit.getRequestLog();
    ASSERT_EQ (log.size(), 3u);
    EXPECT_TRUE (log[0].dropped && log[1].dropped);
    EXPECT_FALSE (log[2].dropped);
}

TEST (SimFaultKnobs, ARefusedOrLostRequestChangesNothingAndALostReplyWasCarriedOut)
{
    // The three ways an exchange fails, each against what the unit then holds:
    // a value set and a preset save, each from a known state.
    enum class Knob { none, fail, lose, drop };
    struct Case
    {
        const char* what;
        Knob knob;
        bool applied;
        size_t replies;
        bool refused, lost, dropped;
    };
    // Refused and lost requests both leave the unit as it was, but only the refused one is
    // answered. A lost reply looks the same to the caller as a lost request, yet the change was
    // made.
    const Case cases[] = {
        { "no fault", Knob::none, true, 1, false, false, false },
        { "a refused request", Knob::fail, false, 1, true, false, false },
        { "a lost request", Knob::lose, false, 0, false, true, false },
        { "a lost reply", Knob::drop, true, 0, false, false, true },
    };
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage save;
    codec.buildSavePreset (save, 7);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        sim::SimulatedUnit unit;
        // Front panel changes are not requests and leave no log entry, which is why the log below
        // holds just the set and the save.
        unit.frontPanelSetParameter (ID_REVERB1, reverbMix(), 30.0f);
        unit.frontPanelRenamePreset ("Renamed");
        const auto storedName = unit.getPresetName (7);
        // The rename touches only the preset being edited. If slot 7 already held this name, the
        // check after the save could not tell a save from no save.
        ASSERT_NE (storedName, "Renamed");
        // Each knob is armed for one request, so this has to run again before the save or the save
        // would go through without a fault.
        const auto arm = [&unit, &c]
        {
            switch (c.knob)
            {
                case Knob::fail: unit.failNextRequests (1, RESULT_FUNCTION_FAILED); break;
                case Knob::lose: unit.loseNextRequests (1); break;
                case Knob::drop: unit.dropNextReplies (1); break;
                case Knob::none: break;
            }
        };

        arm();
        EXPECT_EQ (unit.request (setReverbMix (TREV_SET_PARAM_VALUE, 80.0f)).size(), c.replies);
        EXPECT_FLOAT_EQ (unit.getParameter (ID_REVERB1, reverbMix()), c.applied ? 80.0f : 30.0f);
        arm();
        EXPECT_EQ (unit.request (save).size(), c.replies);
        EXPECT_EQ (unit.getPresetName (7), c.applied ? juce::String ("Renamed") : storedName);
        // A save that is carried out also makes its slot the current preset; otherwise the unit
        // stays on preset 0, where it started.
        EXPECT_EQ (unit.getCurrentPreset(), c.applied ? 7 : 0);

        const auto log = unit.getRequestLog();
        ASSERT_EQ (log.size(), 2u);
        for (const auto& e : log)
        {
            EXPECT_EQ (e.refused, c.refused) << e.describe();
            EXPECT_EQ (e.lost, c.lost) << e.describe();
            EXPECT_EQ (e.dropped, c.dropped) << e.describe();
            // A dropped reply is left out here because its request did change the unit.
            if (c.refused || c.lost)
            {
                EXPECT_TRUE (e.note.contains ("nothing changed")) << e.describe();
            }
        }
    }
}

namespace
{
/** A test body that sends a set out of range and does not say so. */
void sendAnOutOfRangeSetUnsaid()
{
    sim::SimulatedUnit unit;
    unit.request (setReverbMix (TREV_SET_PARAM_VALUE, 150.0f));
    testsupport::failOnUnexpectedRequests();
}

/** The same, saying it sends one on purpose. */
void sendAnOutOfRangeSetOnPurpose()
{
    sim::SimulatedUnit unit;
    unit.expectOutOfRange();
    unit.request (setReverbMix (TREV_SET_PARAM_VALUE, 150.0f));
    testsupport::failOnUnexpectedRequests();
}
} // namespace

TEST (SimFaultKnobs, AnOutOfRangeSetIsClampedTakenAndFlaggedForTheTestSupport)
{
    // The unit answers a set outside the range with the clamped value and
    // success; only its log and the test support's watch say it was wrong.
    testsupport::forgetUnexpectedRequests();
    struct Case
    {
        juce::uint32 command;
        float given, stored;
        bool outOfRange;
    };
    // Both ends of the range belong to it: 0 and 100 are stored without a flag, while 150 is
    // stored as 100 and -5 as 0, each flagged.
    const Case cases[] = {
        { TREV_SET_PARAM_VALUE, 80.0f, 80.0f, false },
        { TREV_SET_PARAM_VALUE, 100.0f, 100.0f, false },
        { TREV_SET_PARAM_VALUE, 0.0f, 0.0f, false },
        { TREV_SET_PARAM_VALUE, 150.0f, 100.0f, true },
        { TREV_SET_PARAM_VALUE, -5.0f, 0.0f, true },
        { TREV_SET_PARAM_NORMALISED, 1.0f, 100.0f, false },
    };
    TrevCommandCodec codec;
    codec.setModel (17);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.given).toStdString());
        sim::SimulatedUnit unit;
        const auto replies = unit.request (setReverbMix (c.command, c.given));
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (codec.parseStatusReply (replies[0]), 0);
        EXPECT_FLOAT_EQ (unit.getParameter (ID_REVERB1, reverbMix()), c.stored);
        const auto entry = unit.getRequestLog().at (0);
        EXPECT_EQ (entry.outOfRange, c.outOfRange) << entry.describe();
        EXPECT_FALSE (entry.refused);
        // Taking the notes also empties them, so each case sees only its own. The two flagged
        // cases follow one another and each must find exactly one note.
        const auto noted = sim::takeUnexpectedOutOfRange();
        ASSERT_EQ (noted.size(), c.outOfRange ? 1u : 0u);
        if (c.outOfRange)
        {
            EXPECT_TRUE (noted[0].contains ("(out of range)")) << noted[0];
        }
    }

    // What the test support does after a test with one, said or unsaid.
    EXPECT_NONFATAL_FAILURE (sendAnOutOfRangeSetUnsaid(), "outside its range");
    // Called without an expectation around it, so a failure raised inside would fail this test.
    sendAnOutOfRangeSetOnPurpose();
}

TEST (SimFaultKnobs, CorruptedChecksumsAreWrongOnlyForTheNextNFrames)
{
    sim::SimulatedUnit unit;
    unit.corruptNextChecksums (1);
    const auto first = unit.request (modelQuery());
    const auto second = unit.request (modelQuery());
    ASSERT_EQ (first.size(), 1u);
    ASSERT_EQ (second.size(), 1u);
    EXPECT_FALSE (checksumIsRight (first[0]));
    EXPECT_TRUE (checksumIsRight (second[0]));

    // In a dump the budget is spent frame by frame.
    unit.corruptNextChecksums (2);
    juce::MidiMessage request;
    buildBlockRequest (&request, 66, 17);
    const auto dump = unit.request (request);
    // Three frames are needed to see the budget of two run out within a single dump.
    ASSERT_GE (dump.size(), 3u);
    EXPECT_FALSE (checksumIsRight (dump[0]));
    EXPECT_FALSE (checksumIsRight (dump[1]));
    EXPECT_TRUE (checksumIsRight (dump[2]));
}

TEST (SimFaultKnobs, FailRefusesWithTheGivenStatusOrResultCode)
{
    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
    codec.setModel (17);

    // The budget of two covers a command and a model query, because the two report a refusal
    // differently: the first in its status field, the second as a general response with a result
    // code.
    unit.failNextRequests (2, 7);
    juce::MidiMessage m;
    codec.buildGetStatus (m);
    auto replies = unit.request (m);
    ASSERT_EQ (replies.size(), 1u);
    juce::uint32 number = 0;
    // The refusal still carries the number of the command it answers.
    ASSERT_TRUE (peekCommandNumber (replies[0], number));
    EXPECT_EQ (number, (juce::uint32) TREV_GET_STATUS);
    EXPECT_EQ (codec.parseStatusReply (replies[0]), 7);

    replies = unit.request (modelQuery());
    juce::uint8 model = 0;
    EXPECT_FALSE (readModelReply (replies[0], model));
    SysExResponse r;
    ASSERT_TRUE (parseResponse (replies[0], r));
    EXPECT_EQ (r.result, 7);

    // The message still holds the status request; with both failures spent, the same bytes now
    // succeed.
    EXPECT_EQ (codec.parseStatusReply (unit.request (m)[0]), 0);
}

TEST (SimFaultKnobs, TruncatedDumpStopsBeforeItsEnd)
{
    sim::SimulatedUnit unit;
    // One dump is cut after three frames; the whole dump is ten, as the repeated request shows.
    unit.truncateNextDumps (1, 3);
    juce::MidiMessage request;
    buildPresetRequest (&request, { 127, 127, 0 }, 17);

    const auto cut = unit.request (request);
    ASSERT_EQ (cut.size(), 3u);
    TransactionReplies t;
    t.request = request;
    t.replies = cut;
    // Set to the number of frames received, so the reply count agrees and the decoder has to
    // notice the missing end from the frames themselves.
    t.expectedReplies = 3;
    PresetDump dump;
    EXPECT_FALSE (decodePresetDump (t, dump));

    EXPECT_EQ (unit.request (request).size(), 10u);
}

TEST (SimFaultKnobs, GarbageAndOversizedFramesSurroundTheRealReply)
{
    sim::SimulatedUnit unit;
    unit.setGarbageBetweenFrames (7);
    unit.sendOversizedFrames (1, 5000);

    // Both temporary messages live until the call returns, so the pointer stays valid; the size
    // comes from a second, identical message.
    const auto replies = unit.receiveBytes (modelQuery().getRawData(), (size_t) modelQuery().getRawDataSize());
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0].leadingFrame.getSize(), 5000u);
    EXPECT_EQ (replies[0].garbageBytes, 7);

    const auto wire = replies[0].wireBytes();
    // Garbage precedes each of the two frames: 7 + 5000 + 7 + 10 = 5024 bytes.
    EXPECT_EQ (wire.getSize(), 7u + 5000u + 7u + 10u);
    const auto garbage = sim::simGarbageBytes (7);
    // The garbage must not contain a SysEx start or end byte, or an assembler could take part of
    // it for a frame.
    for (size_t i = 0; i < garbage.getSize(); ++i)
        EXPECT_TRUE (garbage[i] != (char) 0xF0 && garbage[i] != (char) 0xF7);

    // A carrier with a 4,096-byte buffer drops the big frame and still finds the reply.
    sim::SimFrameAssembler carrier (4096);
    std::vector<juce::MemoryBlock> frames;
    carrier.feed (static_cast<const juce::uint8*> (wire.getData()), wire.getSize(), frames);
    ASSERT_EQ (frames.size(), 1u);
    EXPECT_EQ (raw (frames[0]), raw (replies[0].frames[0]));
}

TEST (SimFaultKnobs, TimingKnobsTravelWithTheReply)
{
    sim::SimulatedUnit unit;
    unit.setReplyDelay (40);
    // The lateness is added to the steady delay for one reply: 40 + 3500 = 3540 ms, then 40 ms
    // again.
    unit.answerLate (1, 3500);
    unit.splitFrames (3, 20);
    unit.closeAfterBytes (5);
    unit.setByteRate (31250);

    const auto q = modelQuery();
    auto first = unit.receiveBytes (q.getRawData(), (size_t) q.getRawDataSize());
    auto second = unit.receiveBytes (q.getRawData(), (size_t) q.getRawDataSize());
    ASSERT_EQ (first.size(), 1u);
    ASSERT_EQ (second.size(), 1u);
    EXPECT_EQ (first[0].delayMs, 40u + 3500u);
    EXPECT_EQ (second[0].delayMs, 40u);
    EXPECT_EQ (first[0].splitChunkBytes, 3);
    EXPECT_EQ (first[0].splitGapMs, 20u);
    EXPECT_EQ (first[0].closeAfterBytes, 5);
    EXPECT_EQ (second[0].closeAfterBytes, -1);   // one-shot
    EXPECT_EQ (second[0].baudRate, 31250);

    // The reply delay and byte rate are not counted and would otherwise apply to every later
    // reply.
    unit.clearFaults();
    const auto plain = unit.receiveBytes (q.getRawData(), (size_t) q.getRawDataSize());
    EXPECT_EQ (plain[0].delayMs, 0u);
    EXPECT_EQ (plain[0].baudRate, 0);
}

TEST (SimFaultKnobs, AimedFaultsHitOnlyTheChosenCommand)
{
    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
    codec.setModel (17);
    // Requests that do not match the aim leave the budget alone, so the single drop is still there
    // when the status request arrives third.
    unit.aimFaultsAt (OP_COMMAND, TREV_GET_STATUS);
    unit.dropNextReplies (1);

    juce::MidiMessage name, status;
    codec.buildGetPresetName (name, 0);
    codec.buildGetStatus (status);
    EXPECT_EQ (unit.request (modelQuery()).size(), 1u);   // other opcodes pass
    EXPECT_EQ (unit.request (name).size(), 1u);           // other commands pass
    EXPECT_TRUE (unit.request (status).empty());          // the aimed one is dropped
    EXPECT_EQ (unit.request (status).size(), 1u);         // once

    // An opcode of -1 lifts the aim, and the newly armed drop hits the model query that passed
    // before.
    unit.aimFaultsAt (-1);
    unit.dropNextReplies (1);
    EXPECT_TRUE (unit.request (modelQuery()).empty());
}

TEST (SimFaultKnobs, OnlyTheUnitsOwnRefusalsAreNotedForTheTestSupportUnlessExpected)
{
    // What the test support reads after each test: the unit's own refusals,
    // never a fault knob's, and none from a unit told to expect them.
    sim::takeUnexpectedRefusals();
    // The unit answers as model 17, so a query addressed to model 3 is one it refuses by itself.
    const auto foreignModel = deviceMessage (OP_QUERY_VERSION, {}, 3);
    struct Case
    {
        const char* what;
        bool knob;
        bool expected;
        size_t noted;
    };
    const Case cases[] = {
        { "the unit's own refusal", false, false, 1 },
        { "a fault knob's refusal", true, false, 0 },
        { "a refusal the test expects", false, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        sim::SimulatedUnit unit;
        if (c.knob)
            unit.failNextRequests (1, RESULT_FUNCTION_FAILED);
        unit.expectRefusals (c.expected);
        // The knob case sends a query the unit would normally accept, so its refusal can come only
        // from the knob.
        ASSERT_EQ (unit.request (c.knob ? modelQuery() : foreignModel).size(), 1u);
        // All three cases are refused and logged as such; they differ only in whether the refusal
        // is noted for the test support.
        ASSERT_TRUE (unit.getRequestLog()[0].refused);
        const auto noted = sim::takeUnexpectedRefusals();
        ASSERT_EQ (noted.size(), c.noted);
        if (c.noted > 0)
        {
            EXPECT_TRUE (noted[0].contains ("(refused)")) << noted[0];
            EXPECT_TRUE (noted[0].contains ("addressed to another model")) << noted[0];
        }
    }
}
