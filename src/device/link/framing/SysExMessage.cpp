#include "device/link/framing/SysExMessage.h"

#include <cstring>

namespace
{
constexpr juce::uint8 makerHeader[4] = { 0xF0, 0x00, 0x01, 0x74 };

bool isMakerMessage (const juce::uint8* data, int size) noexcept
{
    return size >= 6 && hasMakerHeader (data, size);
}
} // namespace

bool hasMakerHeader (const juce::uint8* data, int size) noexcept
{
    return data != nullptr && size >= 4 && std::memcmp (data, makerHeader, 4) == 0;
}

bool checksumMatches (const juce::uint8* data, int size) noexcept
{
    return data != nullptr && size >= 3 && sysExChecksum (data, size - 2) == data[size - 2];
}

juce::uint8 sysExChecksum (const juce::uint8* bytes, int count) noexcept
{
    if (bytes == nullptr || count <= 0)
        return 0;

    // Eight bytes at a time: XOR is byte-wise, so folding the word at the end
    // gives the same result as the byte loop.
    juce::uint64 lanes[4] = {};
    int i = 0;
    for (; i + 32 <= count; i += 32) // four independent lanes keep the loop from waiting on itself
    {
        juce::uint64 words[4];
        std::memcpy (words, bytes + i, 32);
        lanes[0] ^= words[0];
        lanes[1] ^= words[1];
        lanes[2] ^= words[2];
        lanes[3] ^= words[3];
    }
    juce::uint64 wide = lanes[0] ^ lanes[1] ^ lanes[2] ^ lanes[3];
    for (; i + 8 <= count; i += 8)
    {
        juce::uint64 word;
        std::memcpy (&word, bytes + i, 8);
        wide ^= word;
    }
    wide ^= wide >> 32;
    wide ^= wide >> 16;
    wide ^= wide >> 8;
    auto sum = (juce::uint8) wide;
    for (; i < count; ++i)
        sum ^= bytes[i];
    return (juce::uint8) (sum & 0x7F);
}

int writeSysExFrame (juce::uint8* out, juce::uint8 opcode, const juce::uint8* payload, int length, juce::uint8 model) noexcept
{
    if (payload == nullptr || length < 0)
        length = 0;

    std::memcpy (out, makerHeader, 4);
    out[4] = model;
    out[5] = opcode;
    if (length > 0)
        std::memcpy (out + 6, payload, (size_t) length);
    out[length + 6] = sysExChecksum (out, length + 6);
    out[length + 7] = 0xF7;
    return length + sysExFrameOverhead;
}

void assignMessage (juce::MidiMessage& message, const juce::uint8* bytes, int size)
{
    // Copy-assigned from a named message: the move assignment of this JUCE
    // version overwrites the target's heap buffer without freeing it, which
    // would leak one buffer per message built into a reused object.
    const juce::MidiMessage built (bytes, size, 0.0);
    message = built;
}

int buildSysExMessage (juce::MidiMessage& message, juce::uint8 opcode, const juce::uint8* payload, int length,
                       juce::uint8 model)
{
    if (payload == nullptr || length < 0)
        length = 0;

    juce::HeapBlock<juce::uint8> bytes ((size_t) length + sysExFrameOverhead);
    const int total = writeSysExFrame (bytes.get(), opcode, payload, length, model);
    assignMessage (message, bytes.get(), total);
    return total;
}

int appendChecksumAndEnd (juce::MemoryBlock& block, int n)
{
    if (block.getSize() == 0 || n < 0)
        return 0;

    if (block.getSize() < (size_t) n + 2)
        block.ensureSize ((size_t) n + 2, true);

    auto* bytes = static_cast<juce::uint8*> (block.getData());
    bytes[n] = sysExChecksum (bytes, n);
    bytes[n + 1] = 0xF7;
    return n + 2;
}

juce::uint32 readSeptets (const juce::uint8* data, int size, int offset, int count) noexcept
{
    if (data == nullptr || offset < 0 || count <= 0 || (juce::int64) offset + count > size)
        return 0;

    juce::uint32 value = 0;
    const int carrying = juce::jmin (count, 5); // septet 5 and later hold no bit of 32
    for (int i = 0; i < carrying; ++i)
        value |= (juce::uint32) (data[offset + i] & 0x7F) << (7 * i);
    return value;
}

juce::uint32 readSeptets (const juce::MidiMessage& message, int offset, int count) noexcept
{
    return readSeptets (message.getRawData(), message.getRawDataSize(), offset, count);
}

juce::uint32 readSeptets (const juce::MemoryBlock& message, int offset, int count) noexcept
{
    return readSeptets (static_cast<const juce::uint8*> (message.getData()), (int) message.getSize(), offset, count);
}

void writeSeptets (juce::uint8* out, juce::uint32 value, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = i < 5 ? (juce::uint8) ((value >> (7 * i)) & 0x7F) : 0;
}

void writeSeptets (juce::MemoryBlock& block, int offset, juce::uint32 value, int count)
{
    if (offset < 0 || count <= 0)
        return;

    if (block.getSize() < (size_t) offset + (size_t) count)
        block.ensureSize ((size_t) offset + (size_t) count, true);

    writeSeptets (static_cast<juce::uint8*> (block.getData()) + offset, value, count);
}

bool getMessageModel (const juce::MidiMessage& message, juce::uint8& model) noexcept
{
    const auto* data = message.getRawData();
    if (! isMakerMessage (data, message.getRawDataSize()))
        return false;
    model = data[4];
    return true;
}

bool getMessageModel (const juce::MemoryBlock& message, juce::uint8& model) noexcept
{
    const auto* data = static_cast<const juce::uint8*> (message.getData());
    if (! isMakerMessage (data, (int) message.getSize()))
        return false;
    model = data[4];
    return true;
}

bool getMessageOpcode (const juce::MemoryBlock& message, juce::uint8& opcode) noexcept
{
    const auto* data = static_cast<const juce::uint8*> (message.getData());
    if (! isMakerMessage (data, (int) message.getSize()))
        return false;
    opcode = data[5];
    return true;
}

int buildHeaderPattern (juce::MemoryBlock& block, juce::uint8 opcode, juce::uint8 model)
{
    if (block.getSize() < 6)
        block.ensureSize (6, true);

    auto* bytes = static_cast<juce::uint8*> (block.getData());
    std::memcpy (bytes, makerHeader, 4);
    bytes[4] = model;
    bytes[5] = opcode;
    return 6;
}
