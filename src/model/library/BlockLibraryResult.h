#pragma once

#include <juce_core/juce_core.h>

class BlockData;

/** The result of loading and checking a stored block. Codes 5 and 6 exist
    only for their texts; nothing produces them. `busy` is the library's own:
    it refuses a file drop or a save while a reload reads the folder. */
enum BlockLibraryResult : juce::int32
{
    blockLibraryOkay = 0,
    blockLibraryCannotOpen = 1,
    blockLibraryInvalidFormat = 2,
    blockLibraryIncompatibleVersion = 3,
    blockLibraryBadChecksum = 4,
    blockLibraryInvalidEffectType = 5,
    blockLibraryInvalidXyState = 6,
    blockLibraryDeviceMismatch = 7,
    blockLibraryFirmwareMismatch = 8,
    blockLibraryEffectTypeIncompatible = 9,
    blockLibraryBusy = 10
};

/** The text of a result code; for code 8 the block supplies the model and the
    firmware it names (the model's product name and "major.minor" with two
    digits, such as "2.05"). Any thread. */
juce::String describeBlockLibraryResult (const BlockData& block, juce::int32 code);
