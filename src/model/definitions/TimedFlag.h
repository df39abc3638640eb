#pragma once

#include <juce_core/juce_core.h>

/** A flag that expires: set() records the millisecond clock, and isSet()
    clears the flag once more than the time-out has passed since then (the
    difference taken as unsigned 32-bit, so it survives the clock wrapping).

    Used by the request trackers of the parameter controls, the per-block set
    counters and the panels' request bookkeeping. Not locked: its owner uses
    it from one thread (the message thread in every use here).
*/
class TimedFlag
{
public:
    static constexpr juce::uint32 defaultTimeoutMs = 3000;

    explicit TimedFlag (juce::uint32 timeoutMs = defaultTimeoutMs) noexcept;

    void set() noexcept;
    void clear() noexcept;

    /** Whether the flag is set; clears it first when it has expired. */
    bool isSet() noexcept;

    juce::uint32 getStartMs() const noexcept { return startMs; }
    juce::uint32 getTimeoutMs() const noexcept { return timeoutMs; }
    void setTimeoutMs (juce::uint32 ms) noexcept { timeoutMs = ms; }

private:
    bool flag = false;
    juce::uint32 startMs = 0;
    juce::uint32 word1 = 0, word2 = 0; // kept for the owner; not read here
    juce::uint32 timeoutMs;
    juce::uint32 word3 = 0;
    juce::String text1, text2;
};
