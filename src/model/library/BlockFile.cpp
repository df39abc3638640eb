// The block file of BlockData: one block per file, little-endian integers,
// int32-sized texts and chunks, a masked XOR checksum as the last byte.

#include "model/grid/BlockData.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/DeviceModels.h"
#include "platform/AlertService.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/GuardedXml.h"

#include <type_traits>

namespace
{
constexpr int v1ChannelRecordSize = 68;
constexpr juce::int64 largestBlockFile = 16 * 1024 * 1024;

// XORs the bytes and drops the top bit, so the result lies between 0 and 127: 05 00 F0 gives 0xF5,
// stored as 0x75. parse leaves out the last byte and ImageWriter::finish calls this before that
// byte is added, so both run over the same range. A count of 0 gives 0.
juce::uint8 checksumOf (const juce::uint8* bytes, size_t count)
{
    juce::uint8 x = 0;
    for (size_t i = 0; i < count; ++i)
        x ^= bytes[i];
    return (juce::uint8) (x & 0x7F);
}

/** A text as the file stores it: plain bytes up to the first zero. Bytes that
    form valid UTF-8 beyond ASCII are taken as UTF-8 (what the writer stores
    for such names); anything else is one character per byte. */
juce::String textFromBytes (const juce::uint8* bytes, size_t count)
{
    size_t n = 0;
    while (n < count && bytes[n] != 0)
        ++n;
    bool ascii = true;
    for (size_t i = 0; i < n && ascii; ++i)
        ascii = bytes[i] < 0x80;
    // A name stored as C3 A9 is valid UTF-8 and becomes one é. A lone E9 is not, and falls to the
    // loop below, which makes é from the byte value. The strict test comes first because fromUTF8
    // expects well-formed input.
    if (! ascii && GuardedXml::isStrictUtf8 (reinterpret_cast<const char*> (bytes), (size_t) n))
        return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) n);
    juce::String s;
    s.preallocateBytes (n + 1);
    for (size_t i = 0; i < n; ++i)
        s += juce::String::charToString ((juce::juce_wchar) bytes[i]);
    return s;
}

// Builds a file image in memory, field by field in the order of the calls, with integers low byte
// first. finish adds the checksum and hands the buffer over, so it has to be the last call on a
// writer.
class ImageWriter
{
public:
    void u8 (int v) { const auto b = (juce::uint8) v; out.append (&b, 1); }
    void u16 (int v) { u8 (v & 0xFF); u8 ((v >> 8) & 0xFF); }
    void i32 (juce::int32 v)
    {
        // Goes through unsigned so that the shifts work on the plain bit pattern of a negative
        // value: -2 is written as FE FF FF FF.
        const auto u = (juce::uint32) v;
        for (int s = 0; s < 32; s += 8)
            u8 ((int) ((u >> s) & 0xFF));
    }
    void bytes (const void* data, size_t n) { if (n > 0) out.append (data, n); }
    void text (const juce::String& t)
    {
        const auto utf8 = t.toUTF8();
        // sizeInBytes counts the closing zero, which the file does not store. The length is in
        // bytes and not in characters: é takes 2.
        const auto n = utf8.sizeInBytes() - 1;
        i32 ((juce::int32) n);
        bytes (utf8.getAddress(), n);
    }
    void chunk (const juce::MemoryBlock& b)
    {
        i32 ((juce::int32) b.getSize());
        bytes (b.getData(), b.getSize());
    }
    juce::MemoryBlock finish()
    {
        u8 (checksumOf (static_cast<const juce::uint8*> (out.getData()), out.getSize()));
        return std::move (out);
    }

private:
    juce::MemoryBlock out;
};
} // namespace

//==============================================================================
/** Reads the fields of a version in order. A field is taken only when it ends
    before the checksum byte; one that does not fit is skipped without moving
    on (a count or length then reads as 0). */
class BlockData::Reader
{
public:
    // Needs a size of at least 1, or end would wrap round; parse turns an empty image away before
    // it makes a reader.
    Reader (const juce::uint8* data, size_t size) : bytes (data), end (size - 1) {}

    size_t position() const noexcept { return pos; }
    size_t fileSize() const noexcept { return end + 1; }
    bool atChecksum() const noexcept { return pos == end; }
    /** Bytes between the read position and the checksum byte. */
    juce::int64 left() const noexcept { return (juce::int64) end - (juce::int64) pos; }
    bool fits (juce::int64 n) const noexcept { return n >= 0 && n <= left(); }

    template <typename T>
    bool fixed (T& value, int size)
    {
        if (! fits (size))
            return false;
        juce::uint32 u = 0;
        for (int i = 0; i < size; ++i)
            u |= (juce::uint32) bytes[pos + (size_t) i] << (8 * i);
        pos += (size_t) size;
        // Two-byte fields read into a signed type keep their sign: FE FF gives -2 there and 65534
        // in an unsigned 16-bit type. One-byte fields are not sign-extended.
        if (size == 2 && std::is_signed<T>::value)
            value = (T) (juce::int16) u;
        else
            value = (T) u;
        return true;
    }

    /** A length or count: 0 when it cannot be read, -1 when negative. */
    juce::int64 count()
    {
        juce::int32 v = 0;
        fixed (v, 4);
        return v < 0 ? -1 : (juce::int64) v;
    }

    /** A count of records that take at least `eachAtLeast` bytes each: -1
        when negative or when that many cannot fit in what is left. */
    juce::int64 records (int eachAtLeast)
    {
        const auto n = count();
        // The product is 64 bits wide, so the largest int32 count cannot overflow it. With 100
        // bytes left and 8 per record, 12 passes and 13 gives -1, which bounds the callers' loops
        // by the size of the file.
        return n < 0 || n * eachAtLeast > left() ? -1 : n;
    }

    void skip (size_t n)
    {
        if (fits ((juce::int64) n))
            pos += n;
    }

    /** False only for a negative length; a text that does not fit keeps `t`. */
    bool text (juce::String& t)
    {
        if (! fits (4))
            return true;
        juce::int32 n = 0;
        fixed (n, 4);
        if (n < 0)
            return false;
        if (! fits (n))
        {
            pos -= 4;   // the whole field is skipped
            return true;
        }
        t = textFromBytes (bytes + pos, (size_t) n);
        // Moves on by the stored length, even when textFromBytes stopped earlier at a zero byte,
        // so that the next field is still found.
        pos += (size_t) n;
        return true;
    }

    /** False only for a negative size; bytes that do not fit give an empty chunk. */
    bool chunk (juce::MemoryBlock& out, juce::int64 size)
    {
        if (size < 0)
            return false;
        out.reset();
        if (fits (size))
        {
            out.append (bytes + pos, (size_t) size);
            pos += (size_t) size;
        }
        return true;
    }

    // Has no range check: callers test with fits, or against the file size as readV1 does, before
    // they read through the pointer.
    const juce::uint8* at (size_t p) const noexcept { return bytes + p; }

private:
    const juce::uint8* bytes;
    size_t end;   // index of the checksum byte
    // Starts behind the 2-byte version, which parse has read itself.
    size_t pos = 2;
};

//==============================================================================
int BlockData::fileVersionForModel (int model) noexcept
{
    // Picks the format for writing: the listed models get version 1, and any other number gets
    // version 5. Versions 2 to 4 are read but not written.
    switch (model)
    {
        case 3: case 5: case 6: case 7: case 8: case 10: return 1;
        default: return 5;
    }
}

BlockLibraryResult BlockData::readFile (const juce::String& filePath)
{
    if (filePath.isEmpty() || ! juce::File::isAbsolutePath (filePath))
        return blockLibraryInvalidFormat;
    const juce::File file (filePath);
    // A FIFO or a device would block the reader for ever: only a regular file is read.
    if (! platform::isRegularFile (file))
        return blockLibraryInvalidFormat;
    // Set before the size check and the parse, so a block whose read fails from here on still
    // names its file.
    path = filePath;

    // Block files are a few kilobytes: anything far larger is not one, and is
    // never read into memory.
    if (file.getSize() > largestBlockFile)
        return blockLibraryInvalidFormat;
    juce::MemoryBlock image;
    if (! platform::readRegularFile (file, (size_t) largestBlockFile, image))
        return blockLibraryCannotOpen;
    return parse (image);
}

// Tests the checksum before it looks at the version or a field. The readers append to dataChunks,
// channelChunks and extraValues and empty none of them, so this needs a block without contents,
// such as the new one loadBlockFileInto makes for each read.
BlockLibraryResult BlockData::parse (const juce::MemoryBlock& image)
{
    const auto size = image.getSize();
    if (size == 0)
        return blockLibraryInvalidFormat;
    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    if (checksumOf (bytes, size - 1) != bytes[size - 1])
        return blockLibraryBadChecksum;

    const int version = size >= 3 ? (int) (juce::int16) (bytes[0] | (bytes[1] << 8)) : 0;
    Reader reader (bytes, size);
    switch (version)
    {
        case 1: return readV1 (reader);
        case 2: return readV2 (reader);
        case 3: return readV3 (reader);
        case 4: return readV4 (reader);
        case 5: return readV5 (reader);
        default: return blockLibraryIncompatibleVersion;
    }
}

// Reads the part common to the five versions. Counted from the start of the file, the model is at
// 2, the firmware at 4 and 5, the uuid at 6 and the effect type at 22. The texts follow at 34 when
// the channel pair is stored, and at 30 when 4 bytes are skipped instead. Fields that do not fit
// keep the values the block had; a negative text length is what makes it fail.
BlockLibraryResult BlockData::readHead (Reader& r, bool withChannel)
{
    r.fixed (deviceModel, 2);
    r.fixed (firmwareMajor, 1);
    r.fixed (firmwareMinor, 1);
    if (r.fits (16))
    {
        uuid = juce::Uuid (r.at (r.position()));
        r.skip (16);
    }
    r.fixed (effectType, 4);
    if (withChannel)
    {
        juce::int32 only = 0;
        if (r.fixed (only, 4))
            channelOnly = only != 0;
        r.fixed (channel, 4);
    }
    else
    {
        r.skip (4);
    }
    if (! r.text (name) || ! r.text (secondText))
        return blockLibraryInvalidFormat;
    return blockLibraryOkay;
}

BlockLibraryResult BlockData::readV1 (Reader& r)
{
    if (readHead (r, false) != blockLibraryOkay)
        return blockLibraryInvalidFormat;
    juce::MemoryBlock chunk;
    if (! r.chunk (chunk, r.count()))
        return blockLibraryInvalidFormat;
    dataChunks.push_back (std::move (chunk));

    const auto records = r.count();
    if (records < 0)
        return blockLibraryInvalidFormat;
    // The records may reach the checksum byte; bytes after them are ignored.
    const auto first = (juce::int64) r.position();
    if (first + v1ChannelRecordSize * records > (juce::int64) r.fileSize())
        return blockLibraryInvalidFormat;
    for (juce::int64 i = 0; i < records; ++i)
    {
        BlockChannelChunk c;
        c.kind = 0;
        c.channel = 0xFFFF;
        c.bytes.append (r.at ((size_t) (first + i * v1ChannelRecordSize)), v1ChannelRecordSize);
        channelChunks.push_back (std::move (c));
    }
    return blockLibraryOkay;
}

BlockLibraryResult BlockData::readV2 (Reader& r)
{
    if (readHead (r, false) != blockLibraryOkay)
        return blockLibraryInvalidFormat;
    return readV3Tail (r);
}

BlockLibraryResult BlockData::readV3 (Reader& r)
{
    if (readHead (r, true) != blockLibraryOkay)
        return blockLibraryInvalidFormat;
    return readV3Tail (r);
}

// Shared by versions 2 to 5. The smallest record is 2 + 4 = 6 bytes, or 2 + 2 + 4 = 8 with a kind,
// and a count that cannot fit is refused before a record is added. Records read before a later
// failure stay in channelChunks, so a block whose read failed may be half filled.
BlockLibraryResult BlockData::readChannelChunks (Reader& r, bool withKind)
{
    // Version 3 stores an int16 channel, versions 4 and 5 a kind and a channel;
    // then the int32 size and the bytes.
    const auto count = r.records (withKind ? 8 : 6);
    if (count < 0)
        return blockLibraryInvalidFormat;
    for (juce::int64 i = 0; i < count; ++i)
    {
        BlockChannelChunk c;
        if (withKind)
            r.fixed (c.kind, 2);
        r.fixed (c.channel, 2);
        if (! r.chunk (c.bytes, r.count()))
            return blockLibraryInvalidFormat;
        channelChunks.push_back (std::move (c));
    }
    return blockLibraryOkay;
}

BlockLibraryResult BlockData::readV3Tail (Reader& r)
{
    juce::MemoryBlock chunk;
    if (! r.chunk (chunk, r.count()))
        return blockLibraryInvalidFormat;
    dataChunks.push_back (std::move (chunk));
    if (readChannelChunks (r, false) != blockLibraryOkay)
        return blockLibraryInvalidFormat;
    return r.atChecksum() ? blockLibraryOkay : blockLibraryInvalidFormat;
}

BlockLibraryResult BlockData::readV4 (Reader& r)
{
    const auto result = readV4Body (r);
    if (result != blockLibraryOkay)
        return result;
    return r.atChecksum() ? blockLibraryOkay : blockLibraryInvalidFormat;
}

// Leaves the end-of-file test to its callers: version 4 must end here, while version 5 goes on
// with its list of extra values.
BlockLibraryResult BlockData::readV4Body (Reader& r)
{
    if (readHead (r, true) != blockLibraryOkay)
        return blockLibraryInvalidFormat;
    const auto chunks = r.records (4);
    if (chunks < 0)
        return blockLibraryInvalidFormat;
    for (juce::int64 i = 0; i < chunks; ++i)
    {
        juce::MemoryBlock chunk;
        if (! r.chunk (chunk, r.count()))
            return blockLibraryInvalidFormat;
        dataChunks.push_back (std::move (chunk));
    }
    return readChannelChunks (r, true);
}

BlockLibraryResult BlockData::readV5 (Reader& r)
{
    const auto result = readV4Body (r);
    if (result != blockLibraryOkay)
        return result;
    const auto count = r.records (4);
    if (count < 0)
        return blockLibraryInvalidFormat;
    for (juce::int64 i = 0; i < count; ++i)
    {
        juce::int32 v = 0;
        r.fixed (v, 4);
        extraValues.push_back (v);
    }
    return r.atChecksum() ? blockLibraryOkay : blockLibraryInvalidFormat;
}

//==============================================================================
juce::MemoryBlock BlockData::makeImageV5() const
{
    ImageWriter w;
    w.u16 (5);
    w.u16 (deviceModel);
    w.u8 (firmwareMajor);
    w.u8 (firmwareMinor);
    w.bytes (uuid.getRawData(), 16);
    w.i32 (effectType);
    w.i32 (channelOnly ? 1 : 0);
    w.i32 (channel);
    w.text (name);
    w.text (secondText);
    w.i32 ((juce::int32) dataChunks.size());
    for (const auto& c : dataChunks)
        w.chunk (c);
    w.i32 ((juce::int32) channelChunks.size());
    for (const auto& c : channelChunks)
    {
        w.u16 (c.kind);
        w.u16 (c.channel);
        w.chunk (c.bytes);
    }
    w.i32 ((juce::int32) extraValues.size());
    for (const auto v : extraValues)
        w.i32 (v);
    return w.finish();
}

// Holds less than the block may: one data chunk at most, and no channel pair, kinds, channels or
// extra values. With empty texts, a 100-byte chunk and two records the image is 46 + 100 + 136 + 1
// = 283 bytes.
juce::MemoryBlock BlockData::makeImageV1() const
{
    ImageWriter w;
    w.u16 (1);
    w.u16 (deviceModel);
    w.u8 (firmwareMajor);
    w.u8 (firmwareMinor);
    w.bytes (uuid.getRawData(), 16);
    w.i32 (effectType);
    w.i32 (0);
    w.text (name);
    w.text (secondText);
    w.chunk (dataChunks.empty() ? juce::MemoryBlock() : dataChunks.front());

    // Records are exactly 68 bytes: a shorter chunk is padded with zeros, a
    // longer one cut; chunks without data are left out.
    int records = 0;
    // Counted ahead because the count stands before the records. The test must agree with the one
    // in the loop below, or the count would be wrong.
    for (const auto& c : channelChunks)
        records += c.bytes.isEmpty() ? 0 : 1;
    w.i32 (records);
    for (const auto& c : channelChunks)
    {
        if (c.bytes.isEmpty())
            continue;
        juce::MemoryBlock record ((size_t) v1ChannelRecordSize, true);
        record.copyFrom (c.bytes.getData(), 0, juce::jmin ((size_t) v1ChannelRecordSize, c.bytes.getSize()));
        w.bytes (record.getData(), record.getSize());
    }
    return w.finish();
}

// The device model decides the format, not the version the block was read from: a version 3 file
// of model 12 is written as version 5.
bool BlockData::writeFile (const juce::String& filePath, juce::String* errorText)
{
    return fileVersionForModel (deviceModel) == 1 ? writeFileV1 (filePath, errorText)
                                                  : writeFileV5 (filePath, errorText);
}

bool BlockData::writeFileV1 (const juce::String& filePath, juce::String* errorText)
{
    return writeImage (filePath, makeImageV1(), errorText);
}

bool BlockData::writeFileV5 (const juce::String& filePath, juce::String* errorText)
{
    return writeImage (filePath, makeImageV5(), errorText);
}

bool BlockData::writeImage (const juce::String& filePath, const juce::MemoryBlock& image, juce::String* errorText)
{
    juce::String why;
    if (filePath.isEmpty() || ! juce::File::isAbsolutePath (filePath))
    {
        if (errorText != nullptr)
            *errorText = "Not a file name: " + filePath;
        return false;
    }
    // Tells a failure before the write callback ran from one during or after it. The user gets an
    // alert in the first case; in both, the caller gets the text if it passed errorText.
    bool opened = false;
    const bool ok = platform::AtomicFile::write (juce::File (filePath), [&] (juce::OutputStream& out)
    {
        opened = true;
        return out.write (image.getData(), image.getSize());
    }, &why);
    if (! ok)
    {
        if (! opened)
            platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "Library Write", why);
        if (errorText != nullptr)
            *errorText = why;
        return false;
    }
    // Changed after a successful write alone, so a failed one leaves the block tied to its earlier
    // file.
    path = filePath;
    return true;
}

//==============================================================================
juce::String describeBlockLibraryResult (const BlockData& block, juce::int32 code)
{
    switch (code)
    {
        case blockLibraryOkay: return "Okay";
        case blockLibraryCannotOpen: return "Unable to open file";
        case blockLibraryInvalidFormat: return "Invalid file format";
        case blockLibraryIncompatibleVersion: return "Incompatible file version";
        case blockLibraryBadChecksum: return "Not a valid block file (bad checksum)";
        case blockLibraryInvalidEffectType: return "Invalid effect type Id";
        case blockLibraryInvalidXyState: return "Invalid XY state value";
        case blockLibraryDeviceMismatch: return "The block's device Id did not match the connected device's Id.";
        case blockLibraryFirmwareMismatch:
        {
            DeviceInfo info;
            info.model = (juce::uint8) block.getDeviceModel();
            info.firmwareMajor = block.getFirmwareMajor();
            info.firmwareMinor = block.getFirmwareMinor();
            // The minor number counts as hundredths: major 2 and minor 5 give 2.05.
            info.version = (float) info.firmwareMinor / 100.0f + (float) info.firmwareMajor;
            juce::String modelName, firmware;
            formatDeviceNameAndVersion (info, modelName, firmware);
            return "The block was saved using " + modelName + " firmware version " + firmware
                   + " and is not compatible with the connected device's firmware.";
        }
        case blockLibraryEffectTypeIncompatible: return "Effect type is incompatible with the connected device.";
        case blockLibraryBusy: return "The library is being read from its folder; try again when it has finished.";
        default: return juce::String::formatted ("Unknown error (0x%x)", (unsigned) code);
    }
}
