#pragma once

#include "model/definitions/ObjectSetCnt.h"

#include <vector>

class TrevDeviceManager;

/** The blocks a panel watches, with their set counters and request flags.

    Whether the unit reports set counts is asked of the device manager
    (supportsBlockCounters) the first time it matters and never again for the
    life of the object. The list of watched block ids is kept here as well, so
    that the panel's poll can walk the blocks in the order they were added;
    add blocks through this class's add, not the base's.

    Owned by QvComponentComm. Message thread only.
*/
class BlockSetCnt : public ObjectSetCnt
{
public:
    explicit BlockSetCnt (TrevDeviceManager* deviceManager) noexcept : manager (deviceManager) {}

    /** Asks the device manager once; false without one. */
    bool isSetCountingOn() override;

    /** Watches a block (once). */
    void add (juce::int16 blockId);
    /** Stops watching one block. */
    void remove (juce::int16 blockId);
    /** Stops watching every block. */
    void clear();

    /** The watched block ids, oldest first. */
    const std::vector<juce::int16>& getBlockIds() const noexcept { return blockIds; }

    /** The cached answer: -1 not yet asked, 0 no, 1 yes. */
    int getSupportState() const noexcept { return supportState; }

private:
    TrevDeviceManager* manager;
    std::vector<juce::int16> blockIds;
};
