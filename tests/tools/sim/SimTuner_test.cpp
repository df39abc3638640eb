/*
 * Scripts tuner readings on a simulated unit and checks that command 25 on block 35 returns them
 * unchanged, then checks that trigger messages reach the request log with their mode byte. ask()
 * goes through the codec, the unit and the reply parser, while the trigger test builds its
 * messages directly.
 */
#include "SimTestSupport.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/DeviceMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
struct SimTuner : ::testing::Test
{
    SimTuner() { codec.setModel (17); }

    float ask (juce::uint32 block, juce::uint32 parameter)
    {
        juce::MidiMessage m;
        EXPECT_TRUE (codec.buildCommand (m, block, parameter, 25, 0));
        const auto replies = unit.request (m);
        TrevCommand r;
        EXPECT_EQ (replies.size(), 1u);
        if (! replies.empty())
        {
            EXPECT_TRUE (parseCommandMessage (replies[0], r));
        }
        EXPECT_EQ (r.status, 0u);
        float f;
        // Copying the bits keeps NaN and infinity intact.
        std::memcpy (&f, &r.value, sizeof (f));
        return f;
    }

    sim::SimulatedUnit unit;
    TrevCommandCodec codec;
};
} // namespace

TEST_F (SimTuner, CommandTwentyFiveOnTheTunerBlockReportsTheScriptedReadingAsItIs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The last two readings hold a note of -1, a note of 1e30 and minus infinity cents, so any
    // clamping on the way would show.
    const struct { float note, hz, cents, string; } readings[] = {
        { 7.0f, 82.41f, -12.5f, 5.0f }, { -1.0f, 440.0f, 75.0f, 0.0f }, { 1e30f, 0.0f, -inf, 2.0f },
    };
    for (const auto& r : readings)
    {
        unit.setTunerReading (r.note, r.hz, r.cents, r.string);
        EXPECT_EQ (ask (35, 1), r.note);
        EXPECT_EQ (ask (35, 2), r.hz);
        EXPECT_EQ (ask (35, 3), r.cents);
        EXPECT_EQ (ask (35, 4), r.string);
    }
    // NaN is unequal even to itself, so these replies need isnan instead of EXPECT_EQ.
    unit.setTunerReading (nan, nan, nan, nan);
    for (juce::uint32 p = 1; p <= 4; ++p)
        EXPECT_TRUE (std::isnan (ask (35, p))) << p;
}

TEST_F (SimTuner, EveryTriggerIsLoggedWithItsModeByte)
{
    for (const juce::uint8 mode : { (juce::uint8) 30, (juce::uint8) 8 })
    {
        juce::MidiMessage m;
        buildSysExMessage (m, OP_TRIGGER, &mode, 1, 17);
        EXPECT_EQ (unit.request (m).size(), 1u);
    }
    std::vector<juce::uint32> modes;
    // The log keeps the order of the requests, so 30 must come before 8.
    for (const auto& e : unit.getRequestLog())
        if (e.opcode == OP_TRIGGER)
            modes.push_back (e.value);
    EXPECT_EQ (modes, (std::vector<juce::uint32> { 30, 8 }));
}
