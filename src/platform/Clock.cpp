/*
 * Reads the time from JUCE's counter or, while the flag is set, from a shared manual value that
 * ManualClock changes.
 */
#include "platform/Clock.h"

#include <atomic>

namespace platform
{
namespace
{
std::atomic<bool> manualClockActive { false };
std::atomic<juce::uint32> manualNow { 0 };
} // namespace

juce::uint32 getMillisecondCounter() noexcept
{
    if (manualClockActive.load (std::memory_order_acquire))
        return manualNow.load (std::memory_order_acquire);
    return juce::Time::getMillisecondCounter();
}

ManualClock::ManualClock (juce::uint32 startMs)
{
    jassert (! manualClockActive.load());
    manualNow.store (startMs);
    // Stored after the start value, so a thread that sees the flag set cannot read a value older
    // than that start.
    manualClockActive.store (true, std::memory_order_release);
}

ManualClock::~ManualClock() { manualClockActive.store (false, std::memory_order_release); }

void ManualClock::set (juce::uint32 nowMs) noexcept { manualNow.store (nowMs, std::memory_order_release); }

// Unsigned addition wraps past the 32-bit maximum to 0 instead of overflowing.
void ManualClock::advance (juce::uint32 deltaMs) noexcept { manualNow.fetch_add (deltaMs, std::memory_order_acq_rel); }

juce::uint32 ManualClock::now() const noexcept { return manualNow.load (std::memory_order_acquire); }
} // namespace platform
