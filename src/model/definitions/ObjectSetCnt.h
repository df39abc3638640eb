#pragma once

#include "model/definitions/PolledParameter.h"
#include "model/definitions/TimedFlag.h"

#include <juce_core/juce_core.h>

#include <vector>

/** Per block id: how many parameter sets were sent and how many the unit has
    acknowledged, and whether a poll for that block (or one control's
    parameter) should go out now.

    With set counting on (isSetCountingOn, the unit reports set counts) a poll
    goes out while sets are unacknowledged; otherwise a request flag that
    expires after 3,000 ms throttles the polls. BlockSetCnt derives from it and
    answers isSetCountingOn from the device. Message thread only.
*/
class ObjectSetCnt
{
public:
    struct Counter
    {
        juce::int16 id = 0;
        int setCount = 0;
        int ackCount = -1;
        TimedFlag request { TimedFlag::defaultTimeoutMs };
    };

    ObjectSetCnt() = default;
    virtual ~ObjectSetCnt();

    /** Base: always true. */
    virtual bool isSetCountingOn();

    /** Appends a counter unless the id has one. */
    void add (juce::int16 id);
    void addParam (const PolledParameter& control);
    /** Drops the id's counter (nothing when it has none). */
    void remove (juce::int16 id);

    bool hasUnacknowledgedSets (juce::int16 id) const;
    void acknowledgeAll();
    void resetAll();
    void setSetCount (juce::int16 id, int count);

    bool shouldRequest (juce::int16 id, TimedFlag* request);
    bool shouldRequestParam (PolledParameter* control);

    /** The first counter of an id; nullptr when none. */
    Counter* find (juce::int16 id);
    int size() const noexcept { return (int) counters.size(); }

    void clear();

protected:
    int supportState = -1; // -1 not yet known, then 0 or 1 (for subclasses)

private:
    std::vector<Counter> counters;
};
