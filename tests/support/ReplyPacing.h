#pragma once

#include "device/link/transport/MidiProcessing.h"
#include "platform/Clock.h"

#include <functional>

namespace testsupport
{
/*  A test that moves a manual clock runs the editor's time-outs many times
    faster than real time, while the simulated unit answers in real time on
    threads of its own. On a loaded machine (or under a sanitizer) a unit
    that answers in half a second would then time out on the test clock,
    which a real unit never would. Before each clock step the pacer looks at
    the request in flight: for the first third of its time-out the clock runs
    free; after that it runs at most maxClockRate() times real time until the
    reply comes, so the unit always has a real share of every time-out (up to
    a cap, so a request the unit never answers still times out within
    seconds). A reply ends the wait at once: a test that passes loses no
    time to it.
*/
class ReplyPacing
{
public:
    ReplyPacing (MidiProcessing& midi, platform::ManualClock& clock);

    /** Call before moving the clock by stepMs: returns when the request in
        flight has had its real time, or has been answered; `pause` is what
        the caller does between looks (a short sleep: a rig that delivered
        its messages here would let a posted event in before the step). */
    void beforeAdvance (juce::uint32 stepMs, const std::function<void()>& pause);

    /** The clock's most speed over real time in the paced part of a wait. */
    static double maxClockRate();
    /** The most real time the paced part of one wait is given, in ms. */
    static double realCapMs();

private:
    MidiProcessing& midi;
    platform::ManualClock& clock;
    bool waiting = false;
    juce::uint32 waitingSince = 0;
    double pacedFromRealMs = -1;
};
} // namespace testsupport
