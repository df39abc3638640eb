/*
 * Indexes a zip archive in memory. The constructor finds the end record, walks the central
 * directory it points to and follows each entry to its local header, keeping the position of its
 * bytes; open then reads them in place. Subtractions on sizes are guarded by a comparison first,
 * because size_t would wrap below zero.
 */
#include "skin/SkinArchiveEntries.h"

namespace
{
constexpr size_t endRecordSize = 22;
constexpr size_t directoryHeaderSize = 46;
constexpr size_t localHeaderSize = 30;
// Signatures as read32 yields them: the bytes 50 4B 05 06 in the block read as 0x06054b50.
constexpr juce::uint32 endRecordSignature = 0x06054b50;
constexpr juce::uint32 directoryHeaderSignature = 0x02014b50;
constexpr juce::uint32 localHeaderSignature = 0x04034b50;

// Built byte by byte, so it works at any alignment and on any host byte order. The casts come
// before the shifts, as a high byte shifted by 24 would overflow an int.
juce::uint32 read32 (const juce::uint8* p) noexcept
{
    return (juce::uint32) p[0] | ((juce::uint32) p[1] << 8) | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24);
}

juce::uint16 read16 (const juce::uint8* p) noexcept { return (juce::uint16) (p[0] | (p[1] << 8)); }

/** Where the end-of-directory record starts: it is searched backwards over
    the longest comment a record can carry. */
bool findEndRecord (const juce::uint8* data, size_t size, size_t& at)
{
    if (size < endRecordSize)
        return false;
    // A comment's length is a 16-bit field, so the record starts at most 65535 bytes before its
    // latest possible place. For 100000 bytes the search covers 99978 down to 34443; for 100 bytes
    // it goes down to 0.
    const size_t lowest = size - endRecordSize > 0xFFFF ? size - endRecordSize - 0xFFFF : 0;
    // The test compares before it decrements, so the body also sees lowest itself and an unsigned
    // index can stop at 0. With 22 bytes, i starts at 1 and the body runs once with 0.
    for (size_t i = size - endRecordSize + 1; i-- > lowest;)
        if (read32 (data + i) == endRecordSignature)
        {
            at = i;
            return true;
        }
    return false;
}
} // namespace

SkinArchiveEntries::SkinArchiveEntries (std::shared_ptr<const juce::MemoryBlock> block) : archive (std::move (block))
{
    if (archive == nullptr)
        return;

    const auto* data = static_cast<const juce::uint8*> (archive->getData());
    const size_t size = archive->getSize();
    size_t end = 0;
    if (! findEndRecord (data, size, end))
        return;

    // The end record holds the total entry count at byte 10 and the directory's offset at byte 16.
    const size_t count = read16 (data + end + 10);
    size_t pos = read32 (data + end + 16);

    for (size_t i = 0; i < count; ++i)
    {
        // A bad header ends the walk, but the entries gathered so far are kept.
        if (pos > end || end - pos < directoryHeaderSize || read32 (data + pos) != directoryHeaderSignature)
            break;

        const auto* header = data + pos;
        const size_t nameLength = read16 (header + 28);
        const size_t skipped = (size_t) read16 (header + 30) + read16 (header + 32);
        // Only the name must fit here. If the extra field and comment run past the end record, the
        // next turn's pos > end stops the walk.
        if (end - pos - directoryHeaderSize < nameLength)
            break;

        const auto method = read16 (header + 10);
        const size_t stored = read32 (header + 20);
        const size_t local = read32 (header + 42);

        Entry entry;
        entry.name = juce::String::fromUTF8 (reinterpret_cast<const char*> (header + directoryHeaderSize), (int) nameLength);
        entry.size = (juce::int64) read32 (header + 24);
        entry.deflated = method == 8;

        // The bytes follow the entry's local header, whose name and extra field may differ in length.
        if ((method == 0 || method == 8) && local <= size && size - local >= localHeaderSize
            && read32 (data + local) == localHeaderSignature)
        {
            // With the local header at 100, a name of 8 bytes and an extra field of 4, the data
            // starts at 100 + 30 + 8 + 4 = 142.
            const size_t start = local + localHeaderSize + read16 (data + local + 26) + read16 (data + local + 28);
            if (start <= size && size - start >= stored)
            {
                entry.dataOffset = start;
                entry.dataSize = stored;
                entries.push_back (std::move (entry));
            }
        }

        // Also reached for an entry that was left out, so one unusable entry does not hide those
        // after it.
        pos += directoryHeaderSize + nameLength + skipped;
    }
}

// The entry must come from this object, as its offsets are not checked again. The stream neither
// copies the bytes nor holds a share of the block, so the block must outlive it.
std::unique_ptr<juce::InputStream> SkinArchiveEntries::open (const Entry& entry) const
{
    auto raw = std::make_unique<juce::MemoryInputStream> (static_cast<const char*> (archive->getData()) + entry.dataOffset,
                                                          entry.dataSize, false);
    if (! entry.deflated)
        return raw;
    // Zip entries are raw deflate data without a zlib or gzip header, hence the format. The
    // decompressor takes ownership of the raw stream.
    return std::make_unique<juce::GZIPDecompressorInputStream> (raw.release(), true,
                                                                juce::GZIPDecompressorInputStream::deflateFormat, entry.size);
}

// Compares names case-sensitively. The pointer leads into this object's vector and is valid no
// longer than that.
const SkinArchiveEntries::Entry* SkinArchiveEntries::find (const juce::String& name) const
{
    for (const auto& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}
