/*
 * Writes one model as a run of SysEx messages, reads such a run back, and can give it a new
 * address without unpacking it. A header carries bank, slot and word count, data messages carry
 * 32-bit words in 7-bit pieces, and an end message carries the XOR of all words. When reading,
 * readMessage checks each scanned message and collects words and flags in a StreamRead; the record
 * is unpacked only once header and end have both been seen.
 */
#include "files/nam/NamModel.h"

#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "files/nam/NamDeviceModel.h"

#include <memory>
#include <new>

namespace
{
constexpr int headerPayloadSize = 6;
// Two septets for the word count, then five per word, since four septets hold only 28 of the 32
// bits.
constexpr int dataPayloadSize = 2 + 5 * NamModel::wordsPerDataMessage;
constexpr int dataMessageCount = NamDeviceModel::numWords / NamModel::wordsPerDataMessage;

void writeHeaderPayload (juce::uint8* p, int bank, int slot) noexcept
{
    // The masks keep each byte below 0x80, as SysEx data must be, and cut the slot to 14 bits.
    // Slot 300 becomes 44 and 2, since 2 * 128 + 44 = 300.
    p[0] = (juce::uint8) (bank & 0x7F);
    p[1] = (juce::uint8) (slot & 0x7F);
    p[2] = (juce::uint8) ((slot >> 7) & 0x7F);
    writeSeptets (p + 3, (juce::uint32) NamDeviceModel::numWords, 3);
}

juce::uint32 wordAt (const juce::uint8* septets) noexcept
{
    juce::uint32 v = 0;
    // Low septet first: 0x7F, 0x01, 0, 0, 0 gives 127 + 128 = 255. Of the fifth septet only the
    // low four bits fit; the shift by 28 drops the rest.
    for (int i = 0; i < 5; ++i)
        v |= (juce::uint32) (septets[i] & 0x7F) << (7 * i);
    return v;
}

/** The work buffer of one read: 16,384 words, 32-byte aligned, on the heap. */
struct WordBuffer
{
    // Memory from the aligned operator new[] must go back through the delete with the same
    // alignment, which the default deleter would not call.
    struct Free { void operator() (juce::int32* p) const noexcept { ::operator delete[] (p, std::align_val_t (32)); } };
    std::unique_ptr<juce::int32[], Free> words { static_cast<juce::int32*> (
        ::operator new[] (sizeof (juce::int32) * NamDeviceModel::numWords, std::align_val_t (32))) };
    int received = 0;

    WordBuffer() { std::memset (words.get(), 0, sizeof (juce::int32) * NamDeviceModel::numWords); }

    juce::uint32 xorOfAll() const noexcept
    {
        juce::uint32 x = 0;
        for (int i = 0; i < NamDeviceModel::numWords; ++i)
            x ^= (juce::uint32) words[(size_t) i];
        return x;
    }
};

/** What a read has seen so far. */
struct StreamRead
{
    WordBuffer buffer;
    bool headerSeen = false;
    bool endSeen = false;
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
};

/** One message of a stream; false ends the read in failure. */
bool readMessage (const juce::uint8* m, int length, StreamRead& read)
{
    // The length test comes first, as m[length - 2] and m[5] are read after it. The checksum is
    // the last byte but one, before the closing 0xF7.
    if (length < 6 || sysExChecksum (m, length - 2) != m[length - 2])
        return false;

    switch (m[5])
    {
        case OP_NAM_HEADER:
            // The first header wins: bank and slot of a later one are not read.
            if (read.headerSeen)
                return true;
            if (length < NamModel::headerMessageSize || readSeptets (m, length, 9, 3) != (juce::uint32) NamDeviceModel::numWords)
                return false;
            read.headerSeen = true;
            read.bank = (juce::uint8) (m[6] & 0x7F);
            read.slot = (juce::uint16) ((m[8] & 0x7F) << 7 | (m[7] & 0x7F));
            return true;

        case OP_NAM_DATA:
        {
            if (length < 10)
                return false;
            const int n = (m[7] & 0x7F) << 7 | (m[6] & 0x7F);
            // Tested before a word is stored, so a count beyond the message or the room left in
            // the buffer writes nothing. With n = 64 the message needs at least 330 bytes.
            if (length < 5 * n + 10 || n > NamDeviceModel::numWords - read.buffer.received)
                return false;
            for (int i = 0; i < n; ++i)
                read.buffer.words[(size_t) read.buffer.received++] = (juce::int32) wordAt (m + 8 + 5 * i);
            return true;
        }

        case OP_NAM_END:
            if (read.endSeen)
                return true;
            // The count is tested before the XOR, which means something only over a full buffer.
            // After this point a data message with words in it fails, as no room is left.
            if (length < NamModel::endMessageSize || read.buffer.received != NamDeviceModel::numWords
                || readSeptets (m, length, 6, 5) != read.buffer.xorOfAll())
                return false;
            read.endSeen = true;
            return true;

        default:
            return false;
    }
}
} // namespace

juce::MidiMessage buildNamHeader (int bank, int slot, juce::uint8 modelByte)
{
    juce::uint8 payload[headerPayloadSize];
    writeHeaderPayload (payload, bank, slot);
    juce::MidiMessage m;
    buildSysExMessage (m, OP_NAM_HEADER, payload, headerPayloadSize, modelByte);
    return m;
}

namespace NamModel
{
void appendSysExStream (const NamModelData& model, int bank, int slot, juce::uint8 modelByte, juce::MemoryBlock& out)
{
    std::vector<juce::int32> words;
    NamDeviceModel::packWords (model, words);

    const auto start = out.getSize();
    out.setSize (start + (size_t) streamSize);
    // Taken after setSize, which can move the block. The writes below are not checked against its
    // end, so streamSize must equal the header, all data messages and the end message together.
    auto* w = static_cast<juce::uint8*> (out.getData()) + start;

    juce::uint8 payload[dataPayloadSize];
    writeHeaderPayload (payload, bank, slot);
    w += writeSysExFrame (w, OP_NAM_HEADER, payload, headerPayloadSize, modelByte);

    juce::uint32 x = 0;
    for (int d = 0; d < dataMessageCount; ++d)
    {
        writeSeptets (payload, (juce::uint32) wordsPerDataMessage, 2);
        for (int i = 0; i < wordsPerDataMessage; ++i)
        {
            const auto v = (juce::uint32) words[(size_t) (d * wordsPerDataMessage + i)];
            x ^= v;
            writeSeptets (payload + 2 + 5 * i, v, 5);
        }
        w += writeSysExFrame (w, OP_NAM_DATA, payload, dataPayloadSize, modelByte);
    }

    writeSeptets (payload, x, 5);
    writeSysExFrame (w, OP_NAM_END, payload, 5, modelByte);
}

void toSysExMessages (const NamModelData& model, int bank, int slot, juce::uint8 modelByte,
                      juce::Array<juce::MidiMessage>& out)
{
    juce::MemoryBlock stream;
    appendSysExStream (model, bank, slot, modelByte, stream);
    const auto* bytes = static_cast<const juce::uint8*> (stream.getData());
    out.ensureStorageAllocated (out.size() + streamMessageCount);
    out.add (juce::MidiMessage (bytes, headerMessageSize));
    int at = headerMessageSize;
    // The cuts rely on the fixed message sizes alone; after the loop, at stands on the end
    // message.
    for (int d = 0; d < dataMessageCount; ++d, at += dataMessageSize)
        out.add (juce::MidiMessage (bytes + at, dataMessageSize));
    out.add (juce::MidiMessage (bytes + at, endMessageSize));
}

bool readFromSysEx (const void* data, size_t size, NamModelData& out, juce::uint8& bank, juce::uint16& slot)
{
    out.reset();
    const auto* bytes = static_cast<const juce::uint8*> (data);
    // The first message's model byte decides which messages the scanner looks for.
    const juce::uint8 model = bytes != nullptr && size >= 6 ? bytes[4] : 0;
    SysExFileScanner scanner;
    // A model byte above 127 is no model, and would choose another scanner pattern.
    if (model > 0x7F || ! scanner.init (data, size, model))
        return false;

    auto read = std::make_unique<StreamRead>();
    juce::MemoryBlock message;
    while (true)
    {
        message.setSize (0);
        if (! scanner.next (message))
            break;
        if (! readMessage (static_cast<const juce::uint8*> (message.getData()), (int) message.getSize(), *read))
            return false;
    }
    if (! read->headerSeen || ! read->endSeen)
        return false;

    // Words that arrived whole but do not unpack to a model still make a successful read, so the
    // caller must look at valid to tell the two apart.
    if (NamDeviceModel::unpackWords (read->buffer.words.get(), (size_t) NamDeviceModel::numWords, out))
        out.valid = 1;
    else
        copyAsciiName ("<EMPTY>", out.head.text (NamModelRecord::name));
    bank = read->bank;
    slot = read->slot;
    return true;
}

bool readFromSysEx (const juce::MemoryBlock& stream, NamModelData& out, juce::uint8& bank, juce::uint16& slot)
{
    return readFromSysEx (stream.getData(), stream.getSize(), out, bank, slot);
}

bool readNameFromSysEx (const juce::MemoryBlock& stream, juce::String& name)
{
    auto scratch = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    if (! readFromSysEx (stream, *scratch, bank, slot))
        return false;
    name = scratch->head.getName();
    return true;
}

bool retargetSysEx (const juce::MemoryBlock& stream, int bank, int slot, juce::uint8 modelByte, juce::MemoryBlock& out)
{
    // These bytes are still read after out is resized, so out must be a different block from
    // stream.
    const auto* bytes = static_cast<const juce::uint8*> (stream.getData());
    const auto size = stream.getSize();
    // Each message keeps its length except the one header, which may grow
    // from 8 to 14 bytes.
    out.setSize (size + (size_t) headerMessageSize, false);
    auto* const begin = static_cast<juce::uint8*> (out.getData());
    auto* w = begin;
    bool headerReplaced = false;
    bool secondHeader = false;

    for (size_t at = 0; at < size && ! secondHeader;)
    {
        size_t end = at;
        while (end < size && bytes[end] != 0xF7)
            ++end;
        // Messages must follow each other without a gap. The minimum of 8 also keeps m[5] and the
        // checksum position inside the message.
        if (bytes[at] != 0xF0 || end >= size || end + 1 - at < 8)
        {
            out.reset();
            return false;
        }
        const auto length = (int) (end + 1 - at);
        const auto* m = bytes + at;
        at = end + 1;

        if (m[5] == OP_NAM_HEADER)
        {
            // False for the first header, true for a second, which ends the loop and makes the
            // test after it reject the stream.
            secondHeader = headerReplaced;
            if (secondHeader)
                continue;
            juce::uint8 payload[headerPayloadSize];
            writeHeaderPayload (payload, bank, slot);
            w += writeSysExFrame (w, OP_NAM_HEADER, payload, headerPayloadSize, modelByte);
            headerReplaced = true;
            continue;
        }
        // The stream goes to the unit's memory: only the model's own data and
        // end messages follow its header, never a command found among them.
        if (m[5] != OP_NAM_DATA && m[5] != OP_NAM_END)
        {
            out.reset();
            return false;
        }
        std::memcpy (w, m, (size_t) length);
        // The model byte is among the bytes summed, so changing it needs a new checksum. With the
        // same model byte the message is copied as it is.
        if (w[4] != modelByte)
        {
            w[4] = modelByte;
            w[length - 2] = sysExChecksum (w, length - 2);
        }
        w += length;
    }

    if (! headerReplaced || secondHeader)
    {
        out.reset();
        return false;
    }
    // Cuts off the room reserved for a longer header that was not used.
    out.setSize ((size_t) (w - begin));
    return true;
}
} // namespace NamModel
