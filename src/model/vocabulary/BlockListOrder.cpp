/*
 * Orders two block list entries by id if either lies in 37 to 45, otherwise by display name.
 */
#include "model/vocabulary/BlockListOrder.h"

namespace
{
bool isInputOrOutput (int block) noexcept { return block >= 37 && block <= 45; }
} // namespace

bool compareBlockListEntries (int blockA, const juce::String& nameA, int blockB, const juce::String& nameB)
{
    if (isInputOrOutput (blockA) || isInputOrOutput (blockB))
        return blockA < blockB;
    return nameA.compare (nameB) < 0;
}
