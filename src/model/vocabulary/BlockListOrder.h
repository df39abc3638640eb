#pragma once

#include <juce_core/juce_core.h>

/** The order of every list of a preset's blocks that the user picks from
    (the effect editor's block menu, Quick Build's tiles, the scene manager's
    block columns): when either of two entries is an input or an output
    (blocks 37 to 45) they order by block id, so inputs and outputs keep
    their numbering against any block; otherwise by display name, compared
    as plain case-sensitive text. True when a comes before b; an entry equal
    to another is not before it, so an upper-bound insert puts it after. */
bool compareBlockListEntries (int blockA, const juce::String& nameA, int blockB, const juce::String& nameB);
