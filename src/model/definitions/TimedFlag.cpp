/*
 * Keeps a flag with its start time and lets it lapse when it is read, without a timer.
 */
#include "model/definitions/TimedFlag.h"

#include "platform/Clock.h"

TimedFlag::TimedFlag (juce::uint32 timeout) noexcept : timeoutMs (timeout)
{
    juce::ignoreUnused (word1, word2, word3);
}

void TimedFlag::set() noexcept
{
    flag = true;
    startMs = platform::getMillisecondCounter();
}

void TimedFlag::clear() noexcept
{
    flag = false;
}

bool TimedFlag::isSet() noexcept
{
    // With a 3,000 ms time-out the flag still holds at 3,000 and falls at 3,001.
    if (flag && (juce::uint32) (platform::getMillisecondCounter() - startMs) > timeoutMs)
        flag = false;
    return flag;
}
