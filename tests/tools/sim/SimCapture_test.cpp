// The unit's IR capture as the editor's own encoders and decoders see it:
// the busy status after a test or capture, the capture data and the cabinet
// dump of the last capture, and the store into a user slot.
#include "SimTestSupport.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "files/ir/CabScramble.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace simtest;

namespace
{
// The code goes out as the request's kind, for model 17: in these tests 6 polls the status, 2
// captures, and 4, 5, 8 and 10 fetch data.
juce::MidiMessage captureRequest (int code)
{
    juce::MidiMessage m;
    CaptureRequest r;
    r.kind = (juce::uint8) code;
    buildCaptureRequest (&m, r, 17);
    return m;
}

/** The result of the one 0x64 a request is answered with; -1 for another answer. */
int resultOf (sim::SimulatedUnit& unit, const juce::MidiMessage& request)
{
    // No reply, several replies or one that does not parse gives -1, which cannot be mistaken for
    // the idle 0 or the busy 1.
    const auto replies = unit.request (request);
    SysExResponse r;
    return replies.size() == 1 && parseResponse (replies[0], r) ? r.result : -1;
}

CaptureReply replyTo (sim::SimulatedUnit& unit, int code)
{
    TransactionReplies t;
    t.request = captureRequest (code);
    t.replies = unit.request (t.request);
    // The expected count is taken from what arrived, so the two counts agree whatever number of
    // messages a code is answered with.
    t.expectedReplies = (int) t.replies.size();
    CaptureReply reply;
    // EXPECT is non-fatal: after a failed decode the reply is still returned, so callers assert
    // the size of its words before they index them.
    EXPECT_TRUE (decodeCaptureReply (t, reply)) << code;
    return reply;
}

// Takes its block by value because unscrambleWords works in place; the caller's reply stays
// scrambled and can be used again.
std::vector<float> unscrambled (juce::MemoryBlock words)
{
    const int count = (int) words.getSize() / 4;
    unscrambleWords (static_cast<std::uint8_t*> (words.getData()), count);
    std::vector<float> out ((size_t) count);
    std::memcpy (out.data(), words.getData(), words.getSize());
    return out;
}
} // namespace

TEST (SimCapture, ATestOrACaptureMakesTheStatusBusyForThreePollsThenIdle)
{
    sim::SimulatedUnit unit;
    EXPECT_EQ (resultOf (unit, captureRequest (6)), 0);
    for (int code : { 1, 2 })
    {
        SCOPED_TRACE (code);
        EXPECT_EQ (resultOf (unit, captureRequest (code)), 0);
        std::vector<int> polls;
        // Three polls use up the busy state and two more show that idle lasts. The second code
        // therefore starts from an idle unit.
        for (int i = 0; i < 5; ++i)
            polls.push_back (resultOf (unit, captureRequest (6)));
        EXPECT_EQ (polls, (std::vector<int> { 1, 1, 1, 0, 0 }));
    }
    // Codes 1 and 2 have each run once by now, so a count of 1 shows that just one of them
    // captured.
    EXPECT_EQ (unit.getCaptureCount(), 1) << "a test sweep captures nothing";
}

TEST (SimCapture, TheCaptureDataCarriesTheLastCaptureScrambledAtTheSizeOfItsIrType)
{
    struct Case
    {
        float irType;
        int code;
        size_t words;
    };
    // Type 0 is fetched with code 5 as 8,192 words (32,768 bytes), type 2 with code 8 as 65,536
    // words (262,144 bytes).
    for (const auto& c : { Case { 0.0f, 5, 8192 }, Case { 2.0f, 8, 65536 } })
    {
        SCOPED_TRACE (c.code);
        sim::SimulatedUnit unit;
        unit.frontPanelSetParameter (ID_GLOBAL, 37, c.irType);
        // Before the first capture: silence of the asked size.
        auto before = replyTo (unit, c.code);
        ASSERT_EQ (before.capture.words.getSize(), 4 * c.words);
        EXPECT_EQ (unscrambled (before.capture.words)[0], 0.0f);

        ASSERT_EQ (resultOf (unit, captureRequest (2)), 0);
        const auto reply = replyTo (unit, c.code);
        ASSERT_EQ (reply.capture.words.getSize(), 4 * c.words);
        const auto samples = unscrambled (reply.capture.words);
        // Exact float equality is right here: the samples travel as bit patterns, with no
        // arithmetic that could round them.
        EXPECT_EQ (samples, unit.getLastCapture());
        EXPECT_GT (samples[0], 0.5f);
    }
}

TEST (SimCapture, TheCabinetDumpAndTheStorePutTheCaptureIntoAUserSlot)
{
    sim::SimulatedUnit unit;
    unit.expectRefusals();   // a store before any capture is refused
    juce::MidiMessage store;
    CaptureStoreRequest request;
    // The slot packs bank and number as bank x 1024 + number, so 2,050 is what getCabinetName (2,
    // 2) reads back.
    request.slot = 2 * 1024 + 2;
    // The name field is padded with spaces rather than ended by a zero, and the unit reports the
    // name without that padding.
    std::fill (request.name.begin(), request.name.end(), (juce::uint8) ' ');
    std::memcpy (request.name.data(), "Mic A", 5);
    ASSERT_TRUE (buildCaptureStore (&store, request, 17));
    const auto before = unit.getCabinetName (2, 2);
    EXPECT_NE (resultOf (unit, store), 0);
    EXPECT_EQ (unit.getCabinetName (2, 2), before);

    ASSERT_EQ (resultOf (unit, captureRequest (2)), 0);
    const auto dump = replyTo (unit, 4);
    ASSERT_EQ (dump.cab.words.getSize(), 4u * 2048);
    EXPECT_EQ (static_cast<const juce::uint8*> (dump.cab.words.getData())[31], 0x80);
    EXPECT_EQ (replyTo (unit, 10).cab.words.getSize(), 4u * 2048);

    // This is the same message that was refused above; the capture made in between is what lets it
    // through.
    EXPECT_EQ (resultOf (unit, store), 0);
    EXPECT_EQ (unit.getCabinetName (2, 2), "Mic A");
    EXPECT_EQ (resultOf (unit, captureRequest (3)), 0);

    request.slot = 4 * 1024 + 1;   // the scratchpad is not the user bank
    ASSERT_TRUE (buildCaptureStore (&store, request, 17));
    EXPECT_NE (resultOf (unit, store), 0);
}
