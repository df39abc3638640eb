/*
 * Tracks parameter sets per block id and turns the counts into a yes or no for polling. addParam
 * and add create the counters, setSetCount and acknowledgeAll move the two counts, and
 * shouldRequestParam asks shouldRequest, which compares them or falls back on the caller's timed
 * flag. An id without a counter has no pending sets.
 */
#include "model/definitions/ObjectSetCnt.h"

#include <algorithm>

ObjectSetCnt::~ObjectSetCnt()
{
    clear();
}

bool ObjectSetCnt::isSetCountingOn()
{
    return true;
}

ObjectSetCnt::Counter* ObjectSetCnt::find (juce::int16 id)
{
    for (auto& c : counters)
        if (c.id == id)
            return &c;
    return nullptr;
}

void ObjectSetCnt::remove (juce::int16 id)
{
    counters.erase (std::remove_if (counters.begin(), counters.end(), [id] (const Counter& c) { return c.id == id; }),
                    counters.end());
}

void ObjectSetCnt::add (juce::int16 id)
{
    if (find (id) != nullptr)
        return;
    Counter c;
    c.id = id;
    counters.push_back (c);
}

void ObjectSetCnt::addParam (const PolledParameter& control)
{
    add ((juce::int16) control.parameterBlockId());
}

bool ObjectSetCnt::hasUnacknowledgedSets (juce::int16 id) const
{
    // A new or reset counter holds 0 sets and -1 acknowledged, which differ, so it counts as
    // pending until acknowledgeAll makes the two equal.
    for (const auto& c : counters)
        if (c.id == id)
            return c.setCount != c.ackCount;
    return false;
}

void ObjectSetCnt::acknowledgeAll()
{
    for (auto& c : counters)
        c.ackCount = c.setCount;
}

void ObjectSetCnt::resetAll()
{
    for (auto& c : counters)
    {
        c.setCount = 0;
        c.ackCount = -1;
        c.request.clear();
    }
}

void ObjectSetCnt::setSetCount (juce::int16 id, int count)
{
    if (auto* c = find (id))
    {
        c->setCount = count;
        // A count of 0 starts the block afresh: the acknowledged count falls back to -1, and 0 !=
        // -1 makes the block due again.
        if (count == 0)
            c->ackCount = -1;
        c->request.clear();
    }
}

bool ObjectSetCnt::shouldRequest (juce::int16 id, TimedFlag* request)
{
    if (request == nullptr)
        return false;
    if (isSetCountingOn())
    {
        const auto result = hasUnacknowledgedSets (id);
        if (result)
            request->clear();
        return result;
    }
    // isSet clears the flag once it has expired.
    return ! request->isSet();
}

bool ObjectSetCnt::shouldRequestParam (PolledParameter* control)
{
    if (control == nullptr)
        return false;
    if (control->isValueModulated())
        return true; // a modulated value changes by itself
    return shouldRequest ((juce::int16) control->parameterBlockId(), &control->valueRequestFlag());
}

void ObjectSetCnt::clear()
{
    counters.clear();
}
