/*
 * Works out, before a clock step, how far into its time-out the awaited request would be, and
 * blocks until enough real time has passed or that request is no longer awaited.
 */
#include "support/ReplyPacing.h"

#include "support/MessageLoop.h"

#include <algorithm>

namespace testsupport
{
ReplyPacing::ReplyPacing (MidiProcessing& m, platform::ManualClock& c) : midi (m), clock (c) {}

double ReplyPacing::maxClockRate()
{
    // Twice real time on a plain build; under a sanitizer the unit's own
    // code is slower by the same factor as everything else.
    return 2.0 / timeScale();
}

double ReplyPacing::realCapMs()
{
    return 1500.0 * timeScale();
}

void ReplyPacing::beforeAdvance (juce::uint32 stepMs, const std::function<void()>& pause)
{
    juce::uint32 since = 0, timeout = 0;
    if (! midi.getAwaitedReply (since, timeout))
    {
        waiting = false;
        return;
    }
    // A different start time means a new request, whose real time is counted afresh.
    if (! waiting || since != waitingSince)
    {
        waiting = true;
        waitingSince = since;
        pacedFromRealMs = -1;
    }
    const auto free = (double) timeout / 3.0;
    const auto waited = (double) (juce::uint32) (clock.now() + stepMs - since);
    if (waited <= free)
        return;
    if (pacedFromRealMs < 0)
        pacedFromRealMs = juce::Time::getMillisecondCounterHiRes();
    // The real time needed is a total since the first paced step, not per step. At scale 1 with a
    // 3000 ms time-out, a step to 2000 ms needs (2000 - 1000) / 2 = 500 ms.
    const double realNeeded = std::min ((waited - free) / maxClockRate(), realCapMs());
    juce::uint32 still = 0, stillTimeout = 0;
    while (juce::Time::getMillisecondCounterHiRes() - pacedFromRealMs < realNeeded
           && midi.getAwaitedReply (still, stillTimeout) && still == since)
        pause();
}
} // namespace testsupport
