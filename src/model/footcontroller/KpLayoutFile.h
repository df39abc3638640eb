#pragma once

#include "model/footcontroller/KpRecords.h"

#include <juce_core/juce_core.h>

/*  Layout files (".kplayout"): XML holding one layout or all nine, each with
    its twelve switches. Version 2 is written; versions 1 and 2 are read.

    A file is outside input: it is read only when it is a regular file of at
    most 1 MB whose elements nest no deeper than 8 (the guarded XML reader's
    bound, counted before the parser, which recurses per element).
    Every number is parsed strictly (an optional minus and digits within 32
    bits) and bounded before it can reach the unit; a function with a field out
    of range is not imported, and the reader says so in a line of its own.
    Pure file work: any thread, one call per file at a time.
*/

/** The unit a file came from, or the one the editor is connected to. */
struct KpFileDevice
{
    int deviceId = 0;   // model byte (17 for this unit)
    int major = 0;      // firmware major, beta bit 0x40 ignored when compared
    int minor = 0;

    bool sameFirmwareAs (const KpFileDevice& other) const noexcept;
};

struct KpLayoutReadResult
{
    /** Empty on success, else "Bad file.", "Unable to open file." or "Bad file version.". */
    juce::String message;
    KpFileDevice fileDevice;
    /** One line per function left out ("Layout 2, switch 4: tap function out of range, not imported."). */
    juce::StringArray notImported;
};

namespace kplayoutfile
{
constexpr size_t maxFileBytes = 1 << 20;
constexpr int maxNesting = 8;
const char* const extension = ".kplayout";
}

/** Writes every layout of the array as version 2, with the editor's unit in
    the root (beta bit cleared); the old file stays when the write fails.
    Gives "" on success, else "Unable to create file.". */
juce::String writeLayoutFile (const juce::File& file, const KpLayoutArray& layouts, const KpFileDevice& editor);

/** Appends the file's layouts to `layouts` and converts their effect numbers
    from the file's unit to the editor's. */
KpLayoutReadResult readLayoutFile (const juce::File& file, KpLayoutArray& layouts, const KpFileDevice& editor);

/** As readLayoutFile, over a file's bytes already in memory (size and nesting still checked). */
KpLayoutReadResult readLayoutData (const void* data, size_t size, KpLayoutArray& layouts, const KpFileDevice& editor);

/** Converts the block index of every valid category-4 function from the
    file's unit model and firmware to the editor's; nothing when they match.
    A model with no effect list (any but 16, 17, 18) places no block: -1. */
void convertLayouts (KpLayoutArray& layouts, const KpFileDevice& fileDevice, const KpFileDevice& editor);
