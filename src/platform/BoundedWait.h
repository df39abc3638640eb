#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** Waits for a worker that has been told to stop. `waitWithin` waits up to
    the given milliseconds and says whether the worker has ended. The first
    wait is the worker's limit; a worker that overruns it is logged and then
    waited for in short steps for as long as it takes, logged again every
    second. A worker is never killed: it may hold a lock or be half-way
    through a write, and everything it uses is deleted only after this
    returns. Returns whether the worker kept to its limit.
*/
bool waitForWorkerEnd (const juce::String& what, int limitMs, const std::function<bool (int)>& waitWithin,
                       const std::function<void (const juce::String&)>& log = nullptr);

/** The short step of the wait after an overrun. */
constexpr int overrunStepMs = 100;
