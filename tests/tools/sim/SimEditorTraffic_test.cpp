// The unit's side of the effect editor's traffic: resets, levels on older
// firmware, graphs, the block refresh and its pushed values, and the
// per-block change counter.
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"

#include "device/link/framing/TrevCommand.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/DeviceMessages.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/vocabulary/ParameterNameTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// GoogleTest builds a new fixture for each test, so firmware, graph curves and counters set on the
// unit don't carry over. The codec must have its model before the first send, which the
// constructor sees to.
struct TrafficFixture : ::testing::Test
{
    TrafficFixture() { codec.setModel (17); }

    // Sends one command and returns the parsed replies, which can be many for a block refresh. A
    // reply that can't be parsed fails the test but is still added, so the size is the number of
    // replies received.
    std::vector<TrevCommand> send (int block, int parameter, int command, juce::uint32 value)
    {
        juce::MidiMessage m;
        codec.buildCommand (m, (juce::uint32) block, (juce::uint32) parameter, (juce::uint32) command, value);
        std::vector<TrevCommand> out;
        for (const auto& reply : unit.request (m))
        {
            TrevCommand r;
            EXPECT_TRUE (parseCommandMessage (reply, r));
            out.push_back (r);
        }
        return out;
    }

    int parameterNamed (int type, const char* name) const { return ParameterNameTables::resolveParameterName (type, name); }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
    const int reverb = ID_REVERB1;
};
} // namespace

TEST_F (TrafficFixture, ResetTakesZeroOrOneAndAnswersWithTheValueAndItsText)
{
    unit.expectRefusals(); // it sends what a unit refuses
    const int mix = parameterNamed (EFFECT_TYPE_NONE + 12, "REVERB_MIX");
    ASSERT_GE (mix, 0);
    struct Case { float sent; bool accepted; };
    for (auto c : { Case { 0.0f, true }, Case { 1.0f, true }, Case { 0.5f, false } })
    {
        // Set again for each case, so that an accepted reset has a value to replace and a refused
        // one can be seen to leave 70.
        unit.frontPanelSetParameter (reverb, mix, 70.0f);
        const auto replies = send (reverb, mix, TREV_CLEAR_PARAM, trevValueFromFloat (c.sent));
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (replies[0].status == 0, c.accepted) << c.sent;
        if (! c.accepted)
        {
            EXPECT_FLOAT_EQ (unit.getParameter (reverb, mix), 70.0f);
            continue;
        }
        const auto* d = sim::SimParameterDefinitions::get().find (reverb, mix);
        EXPECT_FLOAT_EQ (unit.getParameter (reverb, mix), d->defaultValue) << "a reset returns the default";
        EXPECT_GT (replies[0].length, 0) << "the reply carries the display text";
        EXPECT_EQ (juce::String ((const char*) replies[0].payload), d->displayText (d->defaultValue));
    }
}

TEST_F (TrafficFixture, BeforeTwelveALevelIsTakenAsItsGainFactor)
{
    // The level is found by its definition instead of by name; the last match is used. The limits
    // matter to the cases below: 6 must lie within the range, and the minimum must be under -2 so
    // that landing on it can be told from storing -2 as sent.
    int level = -1;
    for (const auto& d : sim::SimParameterDefinitions::get().ofType (EFFECT_TYPE_NONE + 12))
        if (d.units == 1 && d.kind == sim::SimParameterDefinition::kindContinuous && d.maximum >= 6.0f && d.minimum < -2.0f)
            level = d.id;
    ASSERT_GE (level, 0);

    struct Case { int major, minor; float sent, stored; };
    const float minimum = sim::SimParameterDefinitions::get().find (reverb, level)->minimum;
    // On 11.9 the number sent is a linear gain, stored as 20 * log10 of it: 10^(6/20), about
    // 1.995, becomes 6, and 1 becomes 0. A negative gain has no logarithm and ends at the minimum.
    // From 12.0 the value is stored as sent, so 6 stays 6.
    for (auto c : { Case { 11, 9, std::pow (10.0f, 6.0f / 20.0f), 6.0f }, Case { 11, 9, 1.0f, 0.0f },
                    Case { 11, 9, -2.0f, minimum }, Case { 12, 0, 6.0f, 6.0f } })
    {
        unit.setFirmware (c.major, c.minor);
        ASSERT_EQ (send (reverb, level, TREV_SET_PARAM_VALUE, trevValueFromFloat (c.sent)).size(), 1u);
        EXPECT_NEAR (unit.getParameter (reverb, level), c.stored, 1e-3) << c.major << "." << c.minor << " " << c.sent;
    }
}

TEST_F (TrafficFixture, GraphValueChangesWithEveryCurveAndTheDataCarries128Floats)
{
    unit.expectRefusals(); // it sends what a unit refuses
    const auto before = send (reverb, 2, TREV_GET_GRAPH_VALUE, 0);
    ASSERT_EQ (before.size(), 1u);
    std::vector<float> points (128);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = (float) i * 0.5f;
    unit.setGraphCurve (reverb, 2, points);

    const auto after = send (reverb, 2, TREV_GET_GRAPH_VALUE, 0);
    ASSERT_EQ (after.size(), 1u);
    // The graph value acts as a change mark: it differs once a new curve is set, without the
    // points being sent.
    EXPECT_NE (after[0].value, before[0].value);
    // Trace 1 is compared with the first reading of trace 2, which works because traces without a
    // curve start from the same value.
    EXPECT_EQ (send (reverb, 1, TREV_GET_GRAPH_VALUE, 0)[0].value, before[0].value) << "traces are separate";

    const auto data = send (reverb, 2, TREV_GET_GRAPH_DATA, 0);
    ASSERT_EQ (data.size(), 1u);
    // 128 floats of 4 bytes. The copy below reads all 512 bytes, so a shorter payload must stop
    // the test first.
    ASSERT_EQ (data[0].length, 512);
    float got[128];
    std::memcpy (got, data[0].payload, sizeof (got));
    EXPECT_FLOAT_EQ (got[0], 0.0f);
    // Point i is i * 0.5, so the last one is 127 * 0.5 = 63.5.
    EXPECT_FLOAT_EQ (got[127], 63.5f);

    // Traces are numbered 0 to 3, so 4 is the first one out of range.
    EXPECT_NE (send (reverb, 4, TREV_GET_GRAPH_DATA, 0)[0].status, 0u) << "four traces only";
}

TEST_F (TrafficFixture, BlockRefreshIsUnansweredAndPushesTheBlocksValuesByFirmware)
{
    unit.expectRefusals(); // it sends what a unit refuses
    const auto count = (size_t) sim::SimParameterDefinitions::get().ofType (EFFECT_TYPE_NONE + 12).size();
    ASSERT_GT (count, 0u);
    struct Case { int major, minor, command, parameter; bool pushes; };
    // Which request triggers a refresh depends on the firmware: parameter 16301 at 5.4 and 12.0,
    // parameter 10001 at 5.3, and 10001 with command 0 at 1.3. The two refused cases send one
    // version's parameter to the other.
    for (auto c : { Case { 12, 0, TREV_BLOCK_HOOK, 16301, true }, Case { 5, 4, TREV_BLOCK_HOOK, 16301, true },
                    Case { 5, 3, TREV_BLOCK_HOOK, 10001, true }, Case { 5, 3, TREV_BLOCK_HOOK, 16301, false },
                    Case { 1, 3, 0, 10001, true }, Case { 12, 0, TREV_BLOCK_HOOK, 10001, false } })
    {
        unit.setFirmware (c.major, c.minor);
        const auto frames = send (reverb, c.parameter, c.command, 0);
        if (! c.pushes)
        {
            ASSERT_EQ (frames.size(), 1u);
            EXPECT_NE (frames[0].status, 0u) << c.major << "." << c.minor << " " << c.parameter;
            continue;
        }
        // One frame per parameter definition and nothing more: an extra acknowledgement would make
        // the count one too high.
        ASSERT_EQ (frames.size(), count) << c.major << "." << c.minor;
        for (const auto& f : frames)
        {
            EXPECT_EQ (f.command, (juce::uint32) TREV_GET_PARAM_TEXT);
            EXPECT_EQ (f.block, (juce::uint32) reverb);
        }
    }
}

TEST_F (TrafficFixture, ChangeCounterFromOneSevenCountsEverySetOfTheBlock)
{
    const int mix = parameterNamed (EFFECT_TYPE_NONE + 12, "REVERB_MIX");
    unit.setFirmware (1, 7);
    // Command 131 reads the block's change counter. Reading it doesn't count as a change, or the
    // difference below would be more than the two sets.
    const auto first = send (reverb, 0, 131, 0)[0].value;
    send (reverb, mix, TREV_SET_PARAM_NORMALISED, trevValueFromFloat (0.3f));
    send (reverb, mix, TREV_SET_PARAM_NORMALISED, trevValueFromFloat (0.4f));
    EXPECT_EQ (send (reverb, 0, 131, 0)[0].value, first + 2);
    EXPECT_EQ (send (ID_COMP1, 0, 131, 0)[0].value, 1u) << "an untouched block reports its first count";

    unit.setFirmware (1, 6);
    // The log's size before sending is the index the next request will get.
    const auto log0 = unit.getRequestLog().size();
    send (reverb, 0, 131, 0);
    EXPECT_FALSE (unit.getRequestLog()[log0].handled) << "before 1.07 the unit has no counter";
}

TEST_F (TrafficFixture, StepsMoveFromTheStoredValueAndExecuteLeavesIt)
{
    const int mix = parameterNamed (EFFECT_TYPE_NONE + 12, "REVERB_MIX");
    const int type = parameterNamed (EFFECT_TYPE_NONE + 12, "REVERB_TYPE");
    ASSERT_GE (mix, 0);
    ASSERT_GE (type, 0);
    const auto* mixDef = sim::SimParameterDefinitions::get().find (reverb, mix);
    const auto* typeDef = sim::SimParameterDefinitions::get().find (reverb, type);
    ASSERT_TRUE (typeDef->hasValueStrings());
    const float range = mixDef->maximum - mixDef->minimum;

    struct Case { int parameter; float from; int command; float to; };
    // For the type, a step is one entry of its list, and stepping down from 0 stays at 0. For the
    // mix, command 10 moves up by a hundredth of the range and 13 down by a thousandth: with a
    // range of 100, 50 becomes 51 or 49.9. Command 16 is accepted but leaves the value alone.
    for (auto c : { Case { type, 2.0f, TREV_SET_PARAM_10, 3.0f }, Case { type, 2.0f, TREV_SET_PARAM_11, 1.0f },
                    Case { type, 2.0f, TREV_SET_PARAM_12, 3.0f }, Case { type, 0.0f, TREV_SET_PARAM_11, 0.0f },
                    Case { mix, 50.0f, TREV_SET_PARAM_10, 50.0f + range / 100.0f },
                    Case { mix, 50.0f, TREV_SET_PARAM_13, 50.0f - range / 1000.0f },
                    Case { mix, 50.0f, TREV_SET_PARAM_16, 50.0f } })
    {
        unit.frontPanelSetParameter (reverb, c.parameter, c.from);
        // The value that goes with a step is not read.
        const auto replies = send (reverb, c.parameter, c.command, trevValueFromFloat (1.0f));
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (replies[0].status, 0) << c.command;
        EXPECT_NEAR (unit.getParameter (reverb, c.parameter), c.to, 1e-4) << c.command << " from " << c.from;
    }
}

TEST_F (TrafficFixture, SetsTheUnitCannotTakeAreRefusedAndChangeNothing)
{
    unit.expectRefusals(); // it sends what a unit refuses
    const int mix = parameterNamed (EFFECT_TYPE_NONE + 12, "REVERB_MIX");
    const int type = parameterNamed (EFFECT_TYPE_NONE + 12, "REVERB_TYPE");
    // Entries are numbered from 0, so the list's size is the first index past its end. The cases
    // use it as the smallest whole number that must be refused.
    const auto entries = (float) sim::SimParameterDefinitions::get().find (reverb, type)->valueStrings.size();
    struct Case { int parameter; int command; float sent; bool accepted; };
    // A list value must be a whole number inside the list, a normalised value must not exceed 1,
    // and NaN is refused as well. The two accepted cases show that the commands themselves work on
    // these parameters.
    for (auto c : { Case { type, TREV_SET_PARAM_VALUE, 1.0f, true }, Case { type, TREV_SET_PARAM_VALUE, entries, false },
                    Case { type, TREV_SET_PARAM_VALUE, 1.5f, false }, Case { type, TREV_SET_PARAM_VALUE, -1.0f, false },
                    Case { mix, TREV_SET_PARAM_NORMALISED, 1.5f, false }, Case { mix, TREV_SET_PARAM_NORMALISED, 0.5f, true },
                    Case { mix, TREV_SET_PARAM_VALUE, std::nanf (""), false } })
    {
        // Starting from 0 makes a refused set visible: the value must still be 0, neither the
        // value sent nor one clamped to the nearest limit.
        unit.frontPanelSetParameter (reverb, c.parameter, 0.0f);
        const auto replies = send (reverb, c.parameter, c.command, trevValueFromFloat (c.sent));
        ASSERT_EQ (replies.size(), 1u);
        EXPECT_EQ (replies[0].status == 0, c.accepted) << c.command << " " << c.sent;
        if (! c.accepted)
        {
            EXPECT_FLOAT_EQ (unit.getParameter (reverb, c.parameter), 0.0f);
        }
    }
}
