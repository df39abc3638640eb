/*
 * Sends commands 76 and 25 to a simulated unit and checks the float levels that come back. Each
 * test has its own unit and codec; ask() builds a request, hands it straight to the unit and
 * parses the single reply, and level() turns the reply's value into a float. Levels that a test
 * fixes are set on the unit and read back by the same path.
 */
#include "SimTestSupport.h"

#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/DeviceMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{
struct SimMeters : ::testing::Test
{
    SimMeters() { codec.setModel (17); }

    /** The reply to one command; its value read as a float. */
    TrevCommand ask (juce::uint32 command, juce::uint32 block, juce::uint32 parameter)
    {
        juce::MidiMessage m;
        EXPECT_TRUE (codec.buildCommand (m, block, parameter, command, 0));
        const auto replies = unit.request (m);
        TrevCommand r;
        EXPECT_EQ (replies.size(), 1u);
        if (! replies.empty())
        {
            EXPECT_TRUE (parseCommandMessage (replies[0], r));
        }
        return r;
    }

    static float level (const TrevCommand& r)
    {
        // The value field carries the bits of a float, so they are copied; a cast would convert
        // the integer instead.
        float f;
        std::memcpy (&f, &r.value, sizeof (f));
        return f;
    }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
};
} // namespace

TEST_F (SimMeters, EveryMeterOfTheUnitAnswersItsLevelAndOtherIdsAreRefused)
{
    unit.expectRefusals(); // it sends what a unit refuses
    for (juce::uint32 id = 0; id < 40; ++id)
    {
        const bool meter = id == 0 || (id >= 2 && id <= 7) || (id >= 16 && id <= 23);
        const auto r = ask (76, 0, id);
        EXPECT_EQ (r.command, 76u);
        EXPECT_EQ (r.parameter, id);
        if (meter)
        {
            EXPECT_EQ (r.status, 0u) << id;
            EXPECT_GT (level (r), 0.0f) << id;
            EXPECT_LE (level (r), 1.0f) << id;
        }
        else
            EXPECT_NE (r.status, 0u) << id;
    }
    int refused = 0;
    for (const auto& e : unit.getRequestLog())
        refused += e.refused ? 1 : 0;
    // Ids 0, 2 to 7 and 16 to 23 make 1 + 6 + 8 = 15 meters, which leaves 25 refusals in the log.
    EXPECT_EQ (refused, 40 - 15);
}

TEST_F (SimMeters, LevelsSweepUntilATestFixesOne)
{
    std::set<float> seen;
    for (int i = 0; i < 10; ++i)
        seen.insert (level (ask (76, 0, 2)));
    // At least six different levels in ten reads, so the sweep may repeat a few.
    EXPECT_GT (seen.size(), 5u);

    unit.setMeterLevel (2, 0.5f);
    EXPECT_EQ (level (ask (76, 0, 2)), 0.5f);
    EXPECT_EQ (level (ask (76, 0, 2)), 0.5f);
    // A negative level releases the fixed one, and two reads in a row differ again.
    unit.setMeterLevel (2, -1.0f);
    EXPECT_NE (level (ask (76, 0, 2)), level (ask (76, 0, 2)));
}

TEST_F (SimMeters, TheOutputsReportMovingVuLevelsOnTheirMeterParameters)
{
    for (juce::uint32 block : { 42u, 43u })
        for (juce::uint32 parameter : { 16u, 17u })
        {
            const auto a = ask (25, block, parameter), b = ask (25, block, parameter);
            EXPECT_EQ (a.status, 0u);
            EXPECT_NE (level (a), level (b)) << block << "/" << parameter;
            EXPECT_GT (level (a), 0.0f);
        }
    unit.setOutputMeterLevel (43, 17, 0.25f);
    EXPECT_EQ (level (ask (25, 43, 17)), 0.25f);
}
