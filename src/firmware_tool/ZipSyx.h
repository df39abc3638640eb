#pragma once

#include <juce_core/juce_core.h>

/**
    Takes the one .syx file out of a .zip the user dropped on the firmware
    tool, with the SHA-256 digest file that may come with it.

    The archive is outside bytes: it is walked for at most maxZipEntries
    entries, the .syx is inflated to at most maxSyxBytes and a digest file to
    at most maxDigestBytes, whatever the entries' headers claim, and entries
    are found by their exact names; no entry name ever becomes a path here.
    Names with "\\" are read as "/"; "__MACOSX/" entries and "._" files (the
    resource forks an archiver of another system adds) are ignored.

    Pure functions over bytes in memory; any thread.
*/
namespace zipsyx
{
constexpr int maxZipEntries = 10000;
constexpr juce::int64 maxSyxBytes = (juce::int64) 64 * 1024 * 1024;
constexpr juce::int64 maxDigestBytes = 4096;

struct Result
{
    enum class Outcome
    {
        extracted,        // the .syx, checked against its digest when the archive had one
        digestUnmatched,  // digest files are there, but none can be told to be the .syx's
        failed            // error holds the text the user reads
    };

    Outcome outcome = Outcome::failed;
    juce::MemoryBlock syx;
    juce::String syxBaseName;     // the .syx entry's name after its last "/"
    juce::String digestBaseName;  // the digest file used; empty when none was
    juce::String error;
};

/** The entry name as this reader compares it: every "\\" turned into "/". */
juce::String normalisedName (const juce::String& entryName);
/** The part of a normalised name after its last "/". */
juce::String baseName (const juce::String& entryName);

/** The first piece of a digest file's text, split at " \t\r\n=*()", that
    is exactly 64 hexadecimal digits; empty when there is none, and for bytes
    that are not strict UTF-8 (no text, so no digest we could trust). Takes
    both the bare digest and the checksum tools' "SHA256 (x.syx) = <digest>"
    form. */
juce::String findDigest (const void* bytes, size_t size);

/** Inflates entry index into out: false for a missing entry, one whose
    header states more than limit bytes, and one that inflates to another
    size than its header states. Reading stops at the first chunk past the
    stated size, so out never holds much more than the header said. */
bool readEntry (juce::ZipFile& zip, int index, juce::int64 limit, juce::MemoryBlock& out);

/** Reads the archive: the checks and texts of every step, in their order. */
Result extractSyx (const void* zipBytes, size_t size);
} // namespace zipsyx
