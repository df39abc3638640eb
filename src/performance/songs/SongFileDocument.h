#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The guarded way a song or set-list file becomes an XML tree. A file from
    outside is refused before the parser sees it when it is not a regular
    file (a folder, a FIFO or a device would block or never end), is over
    1 MiB, is not UTF-8, holds a NUL, nests elements deeper than 8 (the
    guarded XML reader's bound, counted as the parser nests), or uses
    markup the formats never need and the parser would expand or loop on (a
    document type, a processing instruction after the declaration, a '<'
    inside a tag or one that begins no tag name, a comment, CDATA section or
    tag that never ends). Pure functions; any thread.
*/
struct SongFileDocument
{
    static constexpr juce::int64 largestFile = 1 << 20;
    static constexpr int deepestNesting = 8;

    /** A file's bytes, read only when it is a regular file of at most 1 MiB. */
    static bool load (const juce::File& file, juce::MemoryBlock& bytes);
    /** The root element of a file's bytes; nullptr when they are refused or do not parse. */
    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t size);

    /** False when the markup breaks one of the rules above (bytes already UTF-8). */
    static bool isSafeMarkup (const char* text, size_t size);
};
