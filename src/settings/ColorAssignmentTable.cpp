/*
 * Keeps colours for named items, grouped by kind, and converts the table to and from a byte image
 * guarded by checksums. A group holds entries, each one colour with the names that have it.
 * setColor and parseBlock both put names in through enter, which takes a name off its old colour
 * first. load checks the whole image, then each block, and has parseBlock fill a group from it;
 * toImage writes the same layout, and save sends that to a stream. Lookups by kind use the first
 * group that matches.
 */
#include "settings/ColorAssignmentTable.h"
#include "settings/Utf8Text.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace
{
// XOR of the bytes, cut to seven bits: 0x81 and 0x03 give 0x82, which is stored as 0x02. No bytes
// give 0.
juce::uint8 checksumOf (const juce::uint8* bytes, size_t count) noexcept
{
    juce::uint8 sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum ^= bytes[i];
    return (juce::uint8) (sum & 0x7f);
}

int readInt32 (const juce::uint8* p) noexcept
{
    return (int) juce::ByteOrder::littleEndianInt (p);
}

/** Item names are UTF-8; a damaged name still reads as something, and never
    past its bytes or as a string JUCE cannot handle. The name ends at a zero
    byte, as the program's strings do. */
juce::String nameFromBytes (const juce::uint8* p, int length)
{
    const auto* text = reinterpret_cast<const char*> (p);
    return Utf8Text::fromBytes (text, (size_t) std::distance (text, std::find (text, text + length, '\0')));
}
} // namespace

ColorAssignmentTable::ColorKindGroup* ColorAssignmentTable::firstGroupOf (int kind) noexcept
{
    // load appends groups without comparing kinds, so a kind can occur twice; the first one then
    // answers.
    for (auto& group : groups)
        if (group.kind == kind)
            return &group;
    return nullptr;
}

const ColorAssignmentTable::ColorKindGroup* ColorAssignmentTable::findGroup (int kind) const noexcept
{
    return const_cast<ColorAssignmentTable*> (this)->firstGroupOf (kind);
}

const ColorAssignmentTable::ColorKindGroup* ColorAssignmentTable::getGroup (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, (int) groups.size()) ? &groups[(size_t) index] : nullptr;
}

ColorAssignmentTable::ColorKindGroup& ColorAssignmentTable::groupFor (int kind)
{
    if (auto* group = firstGroupOf (kind))
        return *group;
    // Adding a group may move the others in memory, so references and pointers to groups taken
    // earlier no longer hold.
    groups.push_back ({ kind, {} });
    return groups.back();
}

void ColorAssignmentTable::enter (ColorKindGroup& group, const juce::String& name, juce::uint32 colour)
{
    auto removeFromFirstHolder = [&] {
        for (auto& entry : group.entries)
        {
            const int index = entry.names.indexOf (name);
            if (index >= 0)
            {
                entry.names.remove (index);
                return;
            }
        }
    };

    // Colour 0 means no colour: the name is taken out and nothing is added.
    if (colour == 0)
    {
        removeFromFirstHolder();
        return;
    }

    auto chosen = std::find_if (group.entries.begin(), group.entries.end(),
                                [colour] (const ColorEntry& e) { return e.colour == colour; });
    // Kept as an index because push_back below may invalidate the iterator.
    size_t chosenIndex = (size_t) std::distance (group.entries.begin(), chosen);
    if (chosen == group.entries.end())
    {
        group.entries.push_back ({ colour, {} });
        chosenIndex = group.entries.size() - 1;
    }

    // The name leaves its old entry before it joins the new one, so it is not held twice. Moving a
    // name from colour 5 to 7 leaves entry 5 in place, even with no names.
    removeFromFirstHolder();
    group.entries[chosenIndex].names.add (name);
}

void ColorAssignmentTable::setColor (int kind, const juce::String& name, juce::uint32 colour)
{
    if (name.isEmpty() || (kind == cabinetKind && name == "EMPTY"))
        return;
    enter (groupFor (kind), name, colour);
}

juce::uint32 ColorAssignmentTable::getColor (int kind, const juce::String& name) const
{
    if (const auto* group = findGroup (kind))
        for (const auto& entry : group->entries)
            if (entry.names.contains (name))
                return entry.colour;
    return 0;
}

void ColorAssignmentTable::clear()
{
    groups.clear();
}

bool ColorAssignmentTable::recolourEntry (int kind, juce::uint32 oldColour, juce::uint32 newColour)
{
    auto* group = firstGroupOf (kind);
    if (group == nullptr)
        return false;
    for (auto& entry : group->entries)
        if (entry.colour == oldColour)
        {
            // The names stay in the entry, so they all change colour at once.
            entry.colour = newColour;
            return true;
        }
    return false;
}

bool ColorAssignmentTable::load (const juce::MemoryBlock& image)
{
    return load (image.getData(), image.getSize());
}

bool ColorAssignmentTable::load (const void* data, size_t size)
{
    // The old table is gone even when the load fails. Groups read before damage is met stay, so a
    // false result does not mean an empty table.
    clear();
    version = 1;
    if (size == 0 || size > (size_t) std::numeric_limits<int>::max())
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const juce::int64 limit = (juce::int64) size - 1; // the file checksum's offset
    if (checksumOf (bytes, (size_t) limit) != bytes[limit])
        return false;

    // A field is read only when it ends before the checksum byte.
    auto fits = [limit] (juce::int64 at, juce::int64 length) { return at + length <= limit; };

    juce::int64 pos = 0;
    // Below three bytes there is no room for the version and the checksum, and the version stays
    // 1.
    if (size >= 3)
        version = juce::ByteOrder::littleEndianShort (bytes);
    pos = 2;

    int groupCount = 0;
    if (fits (pos, 4))
    {
        groupCount = readInt32 (bytes + pos);
        pos += 4;
    }

    // Every group that is read takes at least one byte, and a group that
    // cannot take any ends the load: a huge count ends with the bytes.
    int length = 0;
    for (int g = 0; g < groupCount; ++g)
    {
        // Without room for the field, length keeps the previous group's value, or 0 for the first
        // group.
        if (fits (pos, 4))
        {
            length = readInt32 (bytes + pos);
            pos += 4;
        }

        if (length <= 0)
        {
            groups.push_back ({});
            return false;
        }
        if (! fits (pos, length))
            return false;

        const auto* block = bytes + pos;
        // The length includes the block's own checksum byte; it is at least 1 here, so the last
        // byte exists.
        if (checksumOf (block, (size_t) length - 1) != block[length - 1])
        {
            groups.push_back ({});
            return false;
        }

        ColorKindGroup group;
        parseBlock (block, length, group);
        groups.push_back (std::move (group));
        pos += length;
    }
    return true;
}

void ColorAssignmentTable::parseBlock (const juce::uint8* block, int size, ColorKindGroup& group)
{
    const int limit = size - 1; // the block checksum's offset
    int pos = 0;
    // A field that does not fit keeps the value read last for it.
    auto readField = [&] (int& value) {
        if (pos + 4 <= limit)
        {
            value = readInt32 (block + pos);
            pos += 4;
        }
    };

    readField (group.kind);
    int entryCount = 0;
    readField (entryCount);

    // Declared outside the loops because a field that does not fit falls back on the value of an
    // earlier round.
    int colour = 0, nameCount = 0, nameLength = 0;
    juce::String name;
    for (int e = 0; e < entryCount; ++e)
    {
        const int entryStart = pos;
        readField (colour);
        readField (nameCount);
        for (int n = 0; n < nameCount; ++n)
        {
            const int nameStart = pos;
            readField (nameLength);
            // The sum is taken in 64 bits so that a huge length cannot overflow and pass the test.
            if (nameLength >= 0 && (juce::int64) pos + nameLength <= limit)
            {
                name = nameFromBytes (block + pos, nameLength);
                pos += nameLength;
            }
            // Runs even when no new name was read, then with the last one. A name listed under
            // colour 5 and later under 7 ends up under 7.
            enter (group, name, (juce::uint32) colour);

            // A round that read nothing would repeat itself with the same
            // values, which changes nothing more: the rest of the count is
            // damage, not data.
            if (pos == nameStart)
                break;
        }
        if (pos == entryStart)
            break;
    }
}

bool ColorAssignmentTable::save (juce::OutputStream& out) const
{
    const auto image = toImage();
    return out.write (image.getData(), image.getSize());
}

juce::MemoryBlock ColorAssignmentTable::toImage() const
{
    juce::MemoryOutputStream file;
    file.writeShort ((short) version);
    file.writeInt ((int) groups.size());

    for (const auto& group : groups)
    {
        // Each block is built on its own first, since its length goes into the file ahead of it.
        juce::MemoryOutputStream block;
        block.writeInt (group.kind);
        block.writeInt ((int) group.entries.size());
        for (const auto& entry : group.entries)
        {
            block.writeInt ((int) entry.colour);
            block.writeInt (entry.names.size());
            for (const auto& name : entry.names)
            {
                const auto utf8 = name.toUTF8();
                // sizeInBytes counts the closing zero, which is not stored.
                const auto numBytes = utf8.sizeInBytes() - 1;
                block.writeInt ((int) numBytes);
                block.write (utf8.getAddress(), numBytes);
            }
        }
        block.writeByte ((char) checksumOf (static_cast<const juce::uint8*> (block.getData()), block.getDataSize()));

        // The size includes the checksum just written: one entry with one two-byte name takes 4 +
        // 4 + 4 + 4 + 4 + 2 + 1 = 23 bytes.
        file.writeInt ((int) block.getDataSize());
        file.write (block.getData(), block.getDataSize());
    }

    // Covers everything before it, block lengths and block checksums included, and must be written
    // last because load looks for it in the final byte.
    file.writeByte ((char) checksumOf (static_cast<const juce::uint8*> (file.getData()), file.getDataSize()));
    return file.getMemoryBlock();
}
