/*
 * Keeps an ordered list of block ids in step with the base class's counters, and caches whether
 * the unit can count sets.
 */
#include "device/state/panels/BlockSetCnt.h"

#include "device/state/manager/TrevDeviceManager.h"

#include <algorithm>

bool BlockSetCnt::isSetCountingOn()
{
    if (supportState < 0)
        supportState = (manager != nullptr && manager->supportsBlockCounters()) ? 1 : 0;
    return supportState == 1;
}

void BlockSetCnt::add (juce::int16 blockId)
{
    ObjectSetCnt::add (blockId);
    // The base is told on every call, but the list takes an id once, so a poll asks for it once
    // per pass.
    if (std::find (blockIds.begin(), blockIds.end(), blockId) == blockIds.end())
        blockIds.push_back (blockId);
}

void BlockSetCnt::remove (juce::int16 blockId)
{
    ObjectSetCnt::remove (blockId);
    blockIds.erase (std::remove (blockIds.begin(), blockIds.end(), blockId), blockIds.end());
}

void BlockSetCnt::clear()
{
    ObjectSetCnt::clear();
    blockIds.clear();
}
