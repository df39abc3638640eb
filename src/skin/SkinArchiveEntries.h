#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** The entries of a zip archive held in memory, read from its central
    directory without inflating any of them: each entry's name, its size,
    and where its stored or deflated bytes lie. Every offset and length is
    checked against the block; an entry whose bytes do not lie wholly inside
    it, or whose method is neither stored nor deflated, is left out, and a
    block without a readable directory has no entries.

    The block is shared and never written, so entries may be opened on any
    thread at the same time. */
class SkinArchiveEntries
{
public:
    struct Entry
    {
        juce::String name;
        juce::int64 size = 0;        // inflated, as the directory gives it
        bool deflated = false;
        size_t dataOffset = 0;       // of the entry's bytes in the block
        size_t dataSize = 0;         // as stored
    };

    explicit SkinArchiveEntries (std::shared_ptr<const juce::MemoryBlock> archive);

    const std::vector<Entry>& getEntries() const noexcept { return entries; }

    /** A stream of the entry's inflated bytes, reading the shared block. */
    std::unique_ptr<juce::InputStream> open (const Entry& entry) const;

    /** The first entry with the name, or null. */
    const Entry* find (const juce::String& name) const;

private:
    std::shared_ptr<const juce::MemoryBlock> archive;
    std::vector<Entry> entries;
};
