#pragma once

#include "files/nam/NamModelRecord.h"

/** One NAM model in memory, 56,452 bytes of plain data: the metadata head the
    unit keeps, the two weight arrays of the A2 shape (weights A from the
    smaller submodel, weights B from the larger), the channel and options
    texts, the ten option values and the valid flag.

    Copied byte for byte. At 56 kB it is kept on the heap or inside a worker's
    record, never on a small stack. Any thread; callers that share one lock it. */
struct NamModelData
{
    static constexpr int numWeightsA = 1871;
    static constexpr int numWeightsB = 12146;
    static constexpr int numOptionValues = 10;
    static constexpr int size = 56452;

    /** The ten option values, in their order in the record. */
    enum OptionValue { drive1, drive2, bass, mid, treble, depth, presence, master, bright, sens };

    /** The empty record: every byte zero, the four level floats and the ten
        option values NaN, valid flag 0. */
    NamModelData() noexcept;

    /** Makes this the empty record again. */
    void reset() noexcept;

    NamModelRecord head;
    float weightsA[numWeightsA];
    float weightsB[numWeightsB];
    juce::uint32 reserved;
    juce::uint8 channel[NamModelRecord::textSize];
    juce::uint8 options[NamModelRecord::textSize];
    float optionValues[numOptionValues];
    juce::uint32 valid;
};

static_assert (sizeof (NamModelData) == NamModelData::size, "a model record is 56,452 bytes");
