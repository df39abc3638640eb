/*
 * Gives the worker its limit first, then keeps waiting without end and logs the overrun.
 */
#include "platform/BoundedWait.h"

bool waitForWorkerEnd (const juce::String& what, int limitMs, const std::function<bool (int)>& waitWithin,
                       const std::function<void (const juce::String&)>& log)
{
    const auto write = [&log] (const juce::String& line)
    {
        if (log)
            log (line);
        else
            juce::Logger::writeToLog (line);
    };

    if (waitWithin (limitMs))
        return true;

    write (what + " did not end within " + juce::String (limitMs) + " ms; waiting for it");
    // The time is counted in steps, not measured: ten waits of 100 ms make a line, so a limit of
    // 500 logs at 1500, 2500 and so on.
    for (int steps = 1; ! waitWithin (overrunStepMs); ++steps)
        if (steps % (1000 / overrunStepMs) == 0)
            write (what + " still running after " + juce::String (limitMs + steps * overrunStepMs) + " ms");
    write (what + " has ended");
    return false;
}
