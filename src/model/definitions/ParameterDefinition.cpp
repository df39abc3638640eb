/*
 * Stores one parameter's numbers, value strings and value codes, and moves them to and from a
 * little-endian binary record. Each of the three groups sits behind its own mutex; getters copy
 * out under that lock, and setters change the group under it and then mark the definition dirty.
 * writeTo and readFrom share one field order (id, type word, four floats, strings, flags, codes)
 * and must change together. readFrom builds the record in locals and replaces the members only
 * once it has been read completely.
 */
#include "model/definitions/ParameterDefinition.h"
#include "platform/GuardedXml.h"

namespace
{
// Smallest parameter record of each format: id, type word, four floats and
// the string count, then flags (2+) and the code count (3+).
juce::int64 minimumRecordBytes (int formatVersion)
{
    // Gives 26 bytes for format 1, 28 for format 2 and 32 for formats 3 and 4. The variable parts
    // count as empty, so this is only a first check before the counts are tested one by one.
    return 2 + 4 + 16 + 4 + (formatVersion >= 2 ? 2 : 0) + (formatVersion >= 3 ? 4 : 0);
}

bool readExact (juce::InputStream& in, void* dest, int bytes)
{
    // A stream can return fewer bytes at its end, which counts as failure here.
    return in.read (dest, bytes) == bytes;
}

bool readInt32 (juce::InputStream& in, juce::int32& out)
{
    char b[4];
    if (! readExact (in, b, 4))
        return false;
    out = (juce::int32) juce::ByteOrder::littleEndianInt (b);
    return true;
}

bool readInt16 (juce::InputStream& in, juce::int16& out)
{
    char b[2];
    if (! readExact (in, b, 2))
        return false;
    out = (juce::int16) juce::ByteOrder::littleEndianShort (b);
    return true;
}

bool readFloat (juce::InputStream& in, float& out)
{
    juce::int32 bits = 0;
    if (! readInt32 (in, bits))
        return false;
    std::memcpy (&out, &bits, sizeof (out));
    return true;
}

bool writeFloat (juce::OutputStream& out, float f)
{
    juce::int32 bits = 0;
    std::memcpy (&bits, &f, sizeof (bits));
    return out.writeInt (bits);
}

// A count read from the file that must fit in the bytes left, each element
// taking at least elementBytes.
bool countFits (juce::InputStream& in, juce::int32 count, juce::int64 elementBytes)
{
    if (count < 0)
        return false;
    const auto left = in.getNumBytesRemaining();
    // The bytes left are negative when the stream cannot tell its length, which refuses the count
    // too. The product is taken in 64 bits: 1,000 elements of 4 bytes need 4,000 bytes left, and
    // the largest count cannot overflow.
    return left >= 0 && (juce::int64) count * elementBytes <= left;
}
} // namespace

ParameterDefinition::ParameterDefinition (juce::uint16 parameterId) : id (parameterId) {}

ParameterDefinition::Values ParameterDefinition::getValues() const
{
    const std::lock_guard<std::mutex> lock (valuesLock);
    return values;
}

void ParameterDefinition::setValues (const Values& v)
{
    {
        const std::lock_guard<std::mutex> lock (valuesLock);
        values = v;
    }
    // The flag is atomic, so it is set after the lock has been released.
    setDirty();
}

int ParameterDefinition::getKind() const
{
    // Type word 0x35 gives 0x35 >> 4 = 3; the low four bits do not affect the kind.
    return (getValues().typeWord >> 4) & 0x0F;
}

bool ParameterDefinition::hasNamedValues() const
{
    return (getValues().flags & namedValuesFlag) != 0;
}

//==============================================================================
bool ParameterDefinition::getValueString (int index, juce::String& out) const
{
    // out is written only on success, so a caller can put a default into it first and keep that
    // for a value without a string.
    const std::lock_guard<std::mutex> lock (stringsLock);
    if (index < 0 || index >= valueStrings.size())
        return false;
    out = valueStrings[index];
    return true;
}

bool ParameterDefinition::setValueString (int index, const juce::String& text)
{
    {
        const std::lock_guard<std::mutex> lock (stringsLock);
        if (index < 0 || index >= valueStrings.size())
            return false;
        valueStrings.set (index, text);
    }
    setDirty();
    return true;
}

void ParameterDefinition::appendValueString (const juce::String& text)
{
    {
        const std::lock_guard<std::mutex> lock (stringsLock);
        valueStrings.add (text);
    }
    setDirty();
}

void ParameterDefinition::clearValueStrings()
{
    {
        const std::lock_guard<std::mutex> lock (stringsLock);
        valueStrings.clear();
    }
    setDirty();
}

int ParameterDefinition::valueStringCount() const
{
    const std::lock_guard<std::mutex> lock (stringsLock);
    return valueStrings.size();
}

juce::StringArray ParameterDefinition::getValueStrings() const
{
    const std::lock_guard<std::mutex> lock (stringsLock);
    return valueStrings;
}

bool ParameterDefinition::getValueCode (int index, juce::int32& out) const
{
    const std::lock_guard<std::mutex> lock (codesLock);
    if (index < 0 || (size_t) index >= valueCodes.size())
        return false;
    out = valueCodes[(size_t) index];
    return true;
}

bool ParameterDefinition::setValueCode (int index, juce::int32 code)
{
    {
        const std::lock_guard<std::mutex> lock (codesLock);
        if (index < 0 || (size_t) index >= valueCodes.size())
            return false;
        valueCodes[(size_t) index] = code;
    }
    setDirty();
    return true;
}

void ParameterDefinition::appendValueCode (juce::int32 code)
{
    {
        const std::lock_guard<std::mutex> lock (codesLock);
        valueCodes.push_back (code);
    }
    setDirty();
}

void ParameterDefinition::clearValueCodes()
{
    {
        const std::lock_guard<std::mutex> lock (codesLock);
        valueCodes.clear();
    }
    setDirty();
}

int ParameterDefinition::valueCodeCount() const
{
    const std::lock_guard<std::mutex> lock (codesLock);
    return (int) valueCodes.size();
}

//==============================================================================
bool ParameterDefinition::writeTo (juce::OutputStream& out) const
{
    // Copied once, so the flags written after the strings come from the same set of numbers as the
    // type word and the range.
    const auto v = getValues();
    bool ok = out.writeShort ((short) id) && out.writeInt (v.typeWord) && writeFloat (out, v.minimum)
              && writeFloat (out, v.maximum) && writeFloat (out, v.displayScale) && writeFloat (out, v.fifthValue);
    if (! ok)
        return false;

    {
        const std::lock_guard<std::mutex> lock (stringsLock);
        if (! out.writeInt (valueStrings.size()))
            return false;
        for (const auto& s : valueStrings)
        {
            const auto utf8 = s.toRawUTF8();
            const auto bytes = (int) s.getNumBytesAsUTF8();
            // The length is in UTF-8 bytes, without a terminator: a text of three ASCII letters is
            // written as 3 and then three bytes, seven in all.
            if (! out.writeInt (bytes) || ! out.write (utf8, (size_t) bytes))
                return false;
        }
    }

    if (! out.writeShort ((short) v.flags))
        return false;

    const std::lock_guard<std::mutex> lock (codesLock);
    if (! out.writeInt ((int) valueCodes.size()))
        return false;
    for (auto code : valueCodes)
        if (! out.writeInt (code))
            return false;
    return true;
}

bool ParameterDefinition::readFrom (juce::InputStream& in, int formatVersion)
{
    if (formatVersion < 1 || formatVersion > 4)
        return false;
    if (in.getNumBytesRemaining() < minimumRecordBytes (formatVersion))
        return false;

    juce::int16 recordId = 0;
    Values v;
    juce::int32 stringCount = 0;
    // Each string takes at least its 4-byte length field, so a count of 10 needs 40 bytes left.
    // The check comes before storage for the strings is reserved.
    if (! readInt16 (in, recordId) || ! readInt32 (in, v.typeWord) || ! readFloat (in, v.minimum)
        || ! readFloat (in, v.maximum) || ! readFloat (in, v.displayScale) || ! readFloat (in, v.fifthValue)
        || ! readInt32 (in, stringCount) || ! countFits (in, stringCount, 4))
        return false;

    juce::StringArray strings;
    strings.ensureStorageAllocated (stringCount);
    juce::MemoryBlock buffer;
    for (juce::int32 i = 0; i < stringCount; ++i)
    {
        juce::int32 length = 0;
        if (! readInt32 (in, length))
            return false;
        // As unsigned, a negative length such as -1 becomes 4,294,967,295 and fails the same upper
        // limit as an overlong one.
        const auto unsignedLength = (juce::uint32) length;
        if (unsignedLength > (juce::uint32) maxValueStringBytes || ! countFits (in, length, 1))
            return false;
        buffer.setSize ((size_t) unsignedLength, false);
        if (unsignedLength > 0 && ! readExact (in, buffer.getData(), (int) unsignedLength))
            return false;
        // The writer only ever writes valid UTF-8; anything else is a damaged file.
        const auto* text = static_cast<const char*> (buffer.getData());
        if (unsignedLength > 0 && ! GuardedXml::isStrictUtf8 (text, (size_t) unsignedLength))
            return false;
        strings.add (juce::String::fromUTF8 (text, (int) unsignedLength));
    }

    std::vector<juce::int32> codes;
    // Format 1 has no flags, so they stay 0 and hasNamedValues is false; formats 1 and 2 have no
    // codes, so the code list ends up empty.
    if (formatVersion >= 2)
    {
        juce::int16 flags = 0;
        if (! readInt16 (in, flags))
            return false;
        v.flags = (juce::uint16) flags;
    }
    if (formatVersion >= 3)
    {
        juce::int32 codeCount = 0;
        if (! readInt32 (in, codeCount) || ! countFits (in, codeCount, 4))
            return false;
        codes.resize ((size_t) codeCount);
        for (auto& code : codes)
            if (! readInt32 (in, code))
                return false;
    }

    // No read follows from here on, so a refused record leaves the definition as it was.
    id = (juce::uint16) recordId;
    {
        const std::lock_guard<std::mutex> lock (valuesLock);
        values = v;
    }
    {
        const std::lock_guard<std::mutex> lock (stringsLock);
        valueStrings = std::move (strings);
    }
    {
        const std::lock_guard<std::mutex> lock (codesLock);
        valueCodes = std::move (codes);
    }
    // A new definition starts dirty, so the flag has to be cleared to mark the content as equal to
    // the stored record.
    clearDirty();
    return true;
}
