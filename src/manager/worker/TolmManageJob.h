#pragma once

#include <juce_core/juce_core.h>

/** The kind of one run of the manager worker (TolmManageThread): what it
    does with every job of its list. Any other number ends the run at once. */
enum class TolmManageJobKind : int
{
    None = 0,
    WritePresets = 1,          // a preset dump to write into each location
    WriteCabs = 2,             // a cabinet data block to write into each slot
    WriteNamModels = 3,        // a NAM model stream to write into each slot
    ExportPresets = 4,         // each job's data becomes the preset dump read
    ExportCabs = 5,            // ... the cabinet dump read
    ExportNamModels = 6,       // ... the NAM model stream read
    UpdateAmpChannels = 7,     // every amp channel read, reset and written back
    SoftResetAmpChannels = 8,  // the unit's own soft reset of every amp channel
    ExportPresetBlocks = 9     // every block of each preset into the block library
};

/** One memory slot of a worker run: where it is on the unit, what is written
    (or, for the export kinds, what was read), and whether the worker handled
    it. Owned by the worker's job list; the manager creates it with addJob
    and reads it back by its index.

    `done` is written by the worker thread while the manager polls it, under
    the worker's job-list lock; the other fields are the worker's alone while
    it runs. */
struct TolmManageJob
{
    /** The slot's index in the manager's slot list: the key of its results. */
    juce::int32 index = 0;
    /** A preset location, or bank id x 1,024 + slot (cabinets, NAM models). */
    juce::int32 value = 0;
    /** What is written; for the export kinds the replies read from the unit. */
    juce::MemoryBlock data;
    /** The slot was given a new name (presets get it sent, NAM models get it written in). */
    bool nameChanged = false;
    juce::String name;
    bool done = false;
};
