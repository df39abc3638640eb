// Reading and writing bundle files: the ZIP archive around the map document
// and the SysEx streams of the preset, cabinets and NAM models.
#include "files/bundle/PresetBundleMap.h"

#include "device/link/framing/LinkUtilities.h"
#include "platform/GuardedXml.h"
#include "platform/RegularFile.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{
enum class EntryRead
{
    ok,
    missing,
    unopened,
    empty,
    tooLarge,
    overTotal
};

constexpr const char* overTotalMessage = "Bundle too large: its items hold more than 64 MB";

/** The whole entry of that exact name into out. No more than `limit` bytes
    are ever taken, whatever the entry's header says: an entry that holds
    more is refused, so a deflated bomb costs at most one chunk over the
    bound. */
EntryRead readEntry (juce::ZipFile& zip, const juce::String& name, int limit, juce::MemoryBlock& out)
{
    out.reset();
    const int index = zip.getIndexOfFileName (name, false);
    if (index < 0)
        return EntryRead::missing;
    if (const auto* entry = zip.getEntry (index); entry != nullptr && entry->uncompressedSize > (juce::int64) limit)
        return EntryRead::tooLarge;

    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    if (stream == nullptr)
        return EntryRead::unopened;

    juce::MemoryOutputStream bytes (out, false);
    char chunk[16384];
    for (;;)
    {
        const int got = stream->read (chunk, (int) sizeof (chunk));
        if (got <= 0)
            break;
        if ((juce::int64) bytes.getDataSize() + got > (juce::int64) limit)
        {
            // The stream sizes the block to what it holds again when it
            // goes: a block emptied behind its back would get the refused
            // bytes back, so it is emptied through the stream.
            bytes.reset();
            bytes.flush();
            return EntryRead::tooLarge;
        }
        bytes.write (chunk, (size_t) got);
    }
    bytes.flush();
    return out.isEmpty() ? EntryRead::empty : EntryRead::ok;
}

/** The bytes a read gives the map's records. Each record holds its own copy
    of its entry, so 100 records naming one 4 MB entry hold 400 MB of a 5 kB
    file: every entry is read once, a record naming one read before counts
    its size again, and the copies are made only once the sum over all the
    records has stayed within the bound. */
class RecordBudget
{
public:
    static constexpr size_t maxTotalBytes = (size_t) PresetBundleMap::maxTotalBytes;

    explicit RecordBudget (juce::ZipFile& z) : zip (z) {}

    /** The record's entry into data (or, for a name read before, later by
        giveCopies), its size counted. */
    EntryRead read (const juce::String& name, juce::MemoryBlock& data)
    {
        data.reset();
        if (const auto earlier = first.find (name); earlier != first.end())
        {
            copies.push_back ({ &data, earlier->second });
            return count (earlier->second->getSize());
        }
        const auto room = maxTotalBytes - total;
        const int limit = (int) juce::jmin ((size_t) PresetBundleMap::maxEntryBytes, room);
        const auto result = readEntry (zip, name, limit, data);
        if (result == EntryRead::tooLarge && limit < PresetBundleMap::maxEntryBytes)
            return EntryRead::overTotal;
        if (result != EntryRead::ok)
            return result;
        first.emplace (name, &data);
        return count (data.getSize());
    }

    /** Counts bytes a record holds that no entry gave it. */
    EntryRead count (size_t bytes)
    {
        if (bytes > maxTotalBytes - total)
            return EntryRead::overTotal;
        total += bytes;
        return EntryRead::ok;
    }

    /** Every record that names an entry read before gets its copy. */
    void giveCopies()
    {
        for (const auto& [target, source] : copies)
            *target = *source;
        copies.clear();
    }

private:
    juce::ZipFile& zip;
    size_t total = 0;
    std::map<juce::String, const juce::MemoryBlock*> first;
    std::vector<std::pair<juce::MemoryBlock*, const juce::MemoryBlock*>> copies;
};

/** The message of a failed read of an item's entry, or empty when it was read. */
juce::String itemReadFailure (EntryRead result, const juce::String& file, const char* unopened, const char* empty)
{
    switch (result)
    {
        case EntryRead::ok: return {};
        case EntryRead::unopened: return unopened + file;
        case EntryRead::empty: return empty + file;
        case EntryRead::tooLarge: return "Bundle entry too large: " + file;
        case EntryRead::overTotal: return overTotalMessage;
        case EntryRead::missing: break;
    }
    return {};
}
} // namespace

bool PresetBundleMap::readBundleFile (const juce::File& path, juce::String& error)
{
    clear();
    error.clear();
    if (! path.exists())
    {
        error = "File does not exist";
        return false;
    }

    // The archive is read from memory, taken through the one bounded way in:
    // a FIFO or a device is never opened. A bundle holds one preset and its
    // few cabinets and models, each entry within its own bound.
    constexpr size_t largestBundleFile = 256u << 20;
    juce::MemoryBlock archive;
    if (! platform::readRegularFile (path, largestBundleFile, archive, &error))
        return false;
    juce::ZipFile zip (new juce::MemoryInputStream (archive, false), true);
    juce::MemoryBlock bytes;

    switch (readEntry (zip, ".bundle", maxMapBytes, bytes))
    {
        case EntryRead::missing: error = "Bundle map file not found"; return false;
        case EntryRead::unopened: error = "Unable to read bundle map file"; return false;
        case EntryRead::empty: error = "Unable to read bundle map file - file contained zero bytes"; return false;
        case EntryRead::tooLarge:
        case EntryRead::overTotal: error = "Bundle entry too large: .bundle"; return false;
        case EntryRead::ok: break;
    }

    // A document that is no XML (or one the guarded reader refuses) leaves
    // the map empty: the read then ends for want of the preset's entry.
    if (auto root = GuardedXml::parse (bytes.getData(), bytes.getSize(), (size_t) maxMapBytes))
        if (! parseMapXml (root.get(), error))
            return false;

    RecordBudget budget (zip);
    switch (budget.read (preset.file, preset.data))
    {
        case EntryRead::missing: error = "Preset file not found"; return false;
        case EntryRead::unopened: error = "Unable to read preset file"; return false;
        case EntryRead::empty: error = "Unable to read preset file - file contained zero bytes"; return false;
        case EntryRead::tooLarge: error = "Bundle entry too large: " + preset.file; return false;
        case EntryRead::overTotal: error = overTotalMessage; return false;
        case EntryRead::ok: break;
    }

    for (auto& c : cabs)
    {
        auto result = budget.read (c.file, c.data);
        if (result == EntryRead::missing)
        {
            if (c.name != "EMPTY" && c.name != "<EMPTY>")
            {
                error = "Cab file not found: " + c.file;
                return false;
            }
            result = budget.count ((size_t) emptyCabBlockBytes);
            if (result == EntryRead::ok)
                c.data = emptyCabBlock();
        }
        error = itemReadFailure (result, c.file, "Unable to read cab file: ", "Unable to read cab file - file contained zero bytes: ");
        if (error.isNotEmpty())
            return false;
    }

    for (auto& n : nams)
    {
        const auto result = budget.read (n.file, n.data);
        if (result == EntryRead::missing)
        {
            error = "NAM file not found: " + n.file;
            return false;
        }
        error = itemReadFailure (result, n.file, "Unable to read NAM file: ", "Unable to read NAM file - file contained zero bytes: ");
        if (error.isNotEmpty())
            return false;
    }
    budget.giveCopies();
    return true;
}

bool PresetBundleMap::buildArchive (juce::MemoryBlock& out)
{
    juce::MemoryBlock document;
    writeMapXml (document);

    const auto now = juce::Time::getCurrentTime();
    juce::ZipFile::Builder builder;
    // The builder owns the streams; they read the blocks in place, which stay
    // untouched until the archive is written below.
    auto add = [&] (const juce::MemoryBlock& data, const juce::String& name)
    { builder.addEntry (new juce::MemoryInputStream (data, false), 9, name, now); };

    add (document, ".bundle");
    add (preset.data, preset.file);
    for (const auto& c : cabs)
        if (! c.data.isEmpty() && ! c.sharedData)
            add (c.data, c.file);
    for (const auto& n : nams)
        if (! n.data.isEmpty() && ! n.sharedData)
            add (n.data, n.file);

    out.reset();
    juce::MemoryOutputStream stream (out, false);
    const bool written = builder.writeToStream (stream, nullptr);
    stream.flush();
    return written;
}

bool PresetBundleMap::writeBundleZip (const juce::File& path, juce::String& error)
{
    error.clear();
    juce::MemoryBlock archive;
    if (! buildArchive (archive))
    {
        error = "Unable to build the bundle archive";
        return false;
    }
    error = saveDataToFile (path, archive);
    return error.isEmpty();
}
