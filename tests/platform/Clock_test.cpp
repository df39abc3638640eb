/*
 * Checks that a ManualClock stands in for the system tick during its lifetime and that the real
 * tick returns afterwards.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST (Clock, ManualClockReplacesSystemTickWhileAlive)
{
    {
        platform::ManualClock clock (5000);
        EXPECT_EQ (platform::getMillisecondCounter(), 5000u);
        clock.advance (250);
        EXPECT_EQ (platform::getMillisecondCounter(), 5250u);
        clock.set (42);
        EXPECT_EQ (platform::getMillisecondCounter(), 42u);
    }
    // Read first, so the later reading cannot be smaller.
    const auto system = juce::Time::getMillisecondCounter();
    const auto ours = platform::getMillisecondCounter();
    EXPECT_LE (system, ours);
    EXPECT_LE (ours - system, 1000u);
}
