// The performance slots the unit keeps in blocks 201 and 1.
#include "SimTestSupport.h"

#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

using namespace simtest;

namespace
{
// Each test gets a new unit and a codec set to model 17, so slot values and log entries do not
// carry over between tests.
struct PerformFixture : ::testing::Test
{
    PerformFixture() { codec.setModel (17); }

    /** The reply record of one command (status -1 when none came). */
    TrevCommand command (int block, int parameter, juce::uint32 number, float value)
    {
        juce::MidiMessage m;
        codec.buildCommand (m, (juce::uint32) block, (juce::uint32) parameter, number, trevValueFromFloat (value));
        const auto replies = unit.request (m);
        TrevCommand r;
        // Stays in place when no reply or more than one comes, so a check for status 0 or 5 fails
        // instead of passing by default.
        r.status = (juce::uint32) -1;
        if (replies.size() == 1)
            parseCommandMessage (replies[0], r);
        return r;
    }

    juce::String textOf (int block, int parameter)
    {
        // Command 26 answers with text in the payload. The length is held to 0..32, so no more
        // than 32 bytes are read whatever the reply reports.
        const auto r = command (block, parameter, 26, 0.0f);
        return juce::String (reinterpret_cast<const char*> (r.payload), (size_t) juce::jlimit (0, 32, (int) r.length));
    }

    void setName (int block, int first, const juce::String& name)
    {
        // One set with command 9 per character, over all 16 ids. Ids past the end get 0, so "Wah"
        // is three characters and 13 zeros, and nothing of a longer earlier name remains. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ (command (block, first + i, 9, i < name.length() ? (float) name[i] : 0.0f).status, 0u);
    }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
};
} // namespace

TEST_F (PerformFixture, ANameQueryOnTheFirstIdAnswersTheCharactersUpToTheFirstZero)
{
    const struct
    {
        // first is the id of the name's first character, with 16 ids to a slot: slot 4 over base
        // 30 starts at 30 + 64 = 94, and slot 9 over base 190 covers 334 to 349, the last of the
        // block's 350 values.
        int block, first;
        const char* name;
    } cases[] = {
        { ID_PERFORMANCE, 30 + 16 * 4, "Lead Boost" },        // per-preset slot 4, name 1
        { ID_PERFORMANCE, 190 + 16 * 9, "Sixteen chars ok" }, // slot 9, name 2, all 16
        { ID_GLOBAL, 8325 + 16 * 3, "Wah" },                 // global slot 3, name 1
        { ID_GLOBAL, 8485, "" },                             // global slot 0, name 2, empty
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.first);
        setName (c.block, c.first, c.name);
        EXPECT_EQ (textOf (c.block, c.first), c.name);
    }
}

TEST_F (PerformFixture, SlotIdsHoldWholeNumbersUpToSixtyFiveThousandFiveHundredThirtyFive)
{
    EXPECT_EQ (command (ID_PERFORMANCE, 23, 9, 65535.0f).status, 0u);
    EXPECT_EQ ((int) unit.getParameter (ID_PERFORMANCE, 23), 65535);
    // Command 27 gives the value as a whole number, not as float bits, so it is compared directly.
    EXPECT_EQ ((int) command (ID_PERFORMANCE, 23, 27, 0.0f).value, 65535);
    EXPECT_EQ (command (ID_GLOBAL, 8315 + 9, 9, 65535.0f).status, 0u);
    EXPECT_EQ ((int) unit.getParameter (ID_GLOBAL, 8324), 65535);
}

TEST_F (PerformFixture, CommandZeroOnAParameterASlotHoldsIsNotedAndAnsweredWithSuccess)
{
    // Slot 7 keeps its block at 8295 + 10 + 7 = 8312 and its parameter at 8295 + 20 + 7 = 8322.
    // Both are set first, so that the later command on block 58, parameter 1 meets a slot that
    // holds it.
    ASSERT_EQ (command (ID_GLOBAL, 8295 + 10 + 7, 9, 58.0f).status, 0u);   // global slot 7: block 58
    ASSERT_EQ (command (ID_GLOBAL, 8295 + 20 + 7, 9, 1.0f).status, 0u);    //                parameter 1
    // Drops the two sets from the log, which leaves one entry to check.
    unit.clearRequestLog();
    EXPECT_EQ (command (58, 1, 0, 0.0f).status, 0u);
    const auto log = unit.getRequestLog();
    ASSERT_EQ (log.size(), 1u);
    EXPECT_TRUE (log[0].handled);
    EXPECT_TRUE (log[0].note.contains ("global slot 7")) << log[0].note;
}

TEST_F (PerformFixture, RefusedSlotSetsStoreNothingAndOtherSlotsAreTaken)
{
    // The next two sets of slot 2 answer status 5. A slot's ids lie ten apart, so 2, 12 and 22
    // share one count, and the third of them is accepted.
    unit.refusePerformSlotSets (false, 2, 2, 5);
    EXPECT_EQ (command (ID_PERFORMANCE, 2, 9, 1.0f).status, 5u);
    EXPECT_EQ (command (ID_PERFORMANCE, 12, 9, 58.0f).status, 5u);
    EXPECT_EQ (unit.getParameter (ID_PERFORMANCE, 12), 0.0f);
    EXPECT_EQ (command (ID_PERFORMANCE, 3, 9, 1.0f).status, 0u);   // slot 3
    EXPECT_EQ (command (ID_PERFORMANCE, 22, 9, 1.0f).status, 0u);  // the count is spent
}

TEST_F (PerformFixture, TheBlockDumpOfBlock201CarriesItsThreeHundredFiftyValuesAndSetsMoveItsCounter)
{
    // Command 131 reads the block's change counter. The reading itself does not move it, and one
    // accepted set adds exactly one.
    const auto before = command (ID_PERFORMANCE, 0, 131, 0.0f).value;
    ASSERT_EQ (command (ID_PERFORMANCE, 14, 9, 58.0f).status, 0u);
    EXPECT_EQ (command (ID_PERFORMANCE, 0, 131, 0.0f).value, before + 1);
    const auto global = command (ID_GLOBAL, 0, 131, 0.0f).value;
    ASSERT_EQ (command (ID_GLOBAL, 8300, 9, 2.0f).status, 0u);
    EXPECT_EQ (command (ID_GLOBAL, 0, 131, 0.0f).value, global + 1);

    juce::MidiMessage request;
    buildBlockRequest (&request, ID_PERFORMANCE, 17);
    TransactionReplies t;
    t.request = request;
    t.replies = unit.request (request);
    // The expected number is taken from the replies that came, so the check rests on the decoding
    // and on the 350 values.
    t.expectedReplies = (int) t.replies.size();
    BlockDump dump;
    ASSERT_TRUE (decodeBlockReply (t, dump));
    EXPECT_EQ (dump.blockId, ID_PERFORMANCE);
    ASSERT_EQ (dump.values.size(), 350);
    EXPECT_EQ (dump.values[14], 58);   // the block id in the slot, over 0..65535
}
