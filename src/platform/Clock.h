#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
/** The program's millisecond clock.

    Every time stamp (transaction time-outs, busy popups, poll periods, undo
    coalescing) is read here. It is JUCE's millisecond counter, unless a test
    has put a ManualClock in place, so that time-out tests step time instead
    of sleeping. Safe to call from any thread.
*/
juce::uint32 getMillisecondCounter() noexcept;

/** While one of these exists, getMillisecondCounter() returns the value it
    holds instead of the system tick. Only one may exist at a time; tests own
    it on their stack. advance() and set() may be called from any thread.
*/
class ManualClock
{
public:
    explicit ManualClock (juce::uint32 startMs = 100000);
    ~ManualClock();

    void set (juce::uint32 nowMs) noexcept;
    void advance (juce::uint32 deltaMs) noexcept;
    juce::uint32 now() const noexcept;

    JUCE_DECLARE_NON_COPYABLE (ManualClock)
};
} // namespace platform
