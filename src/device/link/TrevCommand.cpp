/*
 * Converts command records to SysEx frames and back. SysEx data bytes must keep their top bit
 * clear, so the payload is repacked from 8-bit bytes into 7-bit septets, seven bytes to eight
 * septets, by packSeptets and unpackSeptets. writeCommandMessage lays out the fields and payload
 * inside the caller's buffer and then closes the frame around them. parseCommandMessage checks the
 * sizes before it unpacks, and peekCommandNumber reads just the command number. The remaining
 * helpers choose a command by model and carry floats as raw 32-bit values.
 */
#include "device/link/TrevCommand.h"

#include "device/link/SysExMessage.h"

#include <cstring>

namespace
{
// Seven bytes as one 56-bit number, first byte most significant.
inline juce::uint64 loadGroup (const juce::uint8* b) noexcept
{
    return ((juce::uint64) b[0] << 48) | ((juce::uint64) b[1] << 40) | ((juce::uint64) b[2] << 32)
         | ((juce::uint64) b[3] << 24) | ((juce::uint64) b[4] << 16) | ((juce::uint64) b[5] << 8)
         | (juce::uint64) b[6];
}

// The eight septets of a 56-bit group, first septet in the lowest byte (the
// first byte in memory on a little-endian machine, the store below handles both).
inline juce::uint64 spreadGroup (juce::uint64 v) noexcept
{
    // The shift runs from 49 down to 0 in steps of 7. A group FF 00 00 00 00 00 00 becomes the
    // septets 7F 40 00 00 00 00 00 00: the top seven bits come first, and the eighth leads the
    // next septet.
    juce::uint64 w = 0;
    for (int j = 0; j < 8; ++j)
        w |= ((v >> (49 - 7 * j)) & 0x7F) << (8 * j);
    return w;
}

inline void storeSeptets (juce::uint8* out, juce::uint64 w, int count) noexcept
{
    for (int j = 0; j < count; ++j)
        out[j] = (juce::uint8) (w >> (8 * j));
}

// Eight septets back into a 56-bit number.
inline juce::uint64 gatherGroup (const juce::uint8* s, int count) noexcept
{
    // With fewer than eight septets the low bits stay zero; a set top bit in an input byte is
    // masked off.
    juce::uint64 v = 0;
    for (int j = 0; j < count; ++j)
        v |= (juce::uint64) (s[j] & 0x7F) << (49 - 7 * j);
    return v;
}

inline void storeBytes (juce::uint8* out, juce::uint64 v, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = (juce::uint8) (v >> (48 - 8 * i));
}

// 2 + 2 + 2 + 5 + 2 + 2 septets.
constexpr int fieldBytes = 15;       // command, block, parameter, value, status, length
// Six header bytes, 15 field bytes and one more make 22; a complete frame without payload is 23
// bytes.
constexpr int minimumReplySize = 22; // a reply without payload may lack its F7
} // namespace

juce::uint32 trevCommandForModel (juce::uint32 command, juce::uint8 model) noexcept
{
    // Zero stands for a model outside 16 to 18, as in the overload below.
    return (model >= 16 && model <= 18) ? command : 0;
}

juce::uint32 trevCommandForModel (const TrevPerModelCommand& command, juce::uint8 model) noexcept
{
    switch (model)
    {
        case 16: return command.model16;
        case 17: return command.model17;
        case 18: return command.model18;
        default: return 0;
    }
}

juce::uint32 trevValueFromFloat (float value) noexcept
{
    juce::uint32 bits;
    // Copying the bits avoids the undefined behaviour of a pointer cast; 1.0f becomes 0x3F800000.
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

float trevFloatFromValue (juce::uint32 value) noexcept
{
    float f;
    std::memcpy (&f, &value, sizeof (f));
    return f;
}

int packSeptets (const juce::uint8* bytes, int n, juce::uint8* out) noexcept
{
    if (out == nullptr)
        return 0;
    // Empty input still yields one zero septet. writeCommandMessage skips the call at length 0, so
    // its frame carries no such byte.
    if (bytes == nullptr || n <= 0)
    {
        out[0] = 0;
        return 1;
    }

    int in = 0, written = 0;
    for (; in + 7 <= n; in += 7, written += 8)
    {
        const auto w = spreadGroup (loadGroup (bytes + in));
        // On a little-endian machine the lowest byte of w comes first in memory, so one eight-byte
        // copy already gives the septet order.
        if constexpr (juce::ByteOrder::isBigEndian())
            storeSeptets (out + written, w, 8);
        else
            std::memcpy (out + written, &w, 8);
    }

    if (const int rest = n - in; rest > 0)
    {
        // The zero padding lets loadGroup read seven bytes without passing the end of the input. A
        // rest of r bytes needs r + 1 septets, so 10 bytes pack into 8 + 4 = 12.
        juce::uint8 group[7] = {};
        std::memcpy (group, bytes + in, (size_t) rest);
        storeSeptets (out + written, spreadGroup (loadGroup (group)), rest + 1);
        written += rest + 1;
    }
    return written;
}

int unpackSeptets (const juce::uint8* septets, int n, juce::uint8* out) noexcept
{
    if (septets == nullptr || out == nullptr || n <= 0)
        return 0;

    int in = 0, written = 0;
    for (; in + 8 <= n && written + 7 <= trevMaxPayload; in += 8, written += 7)
        storeBytes (out + written, gatherGroup (septets + in, 8), 7);

    // A last, incomplete group of k septets carries k - 1 whole bytes; the
    // byte cap can also cut a whole group short.
    if (in < n && written < trevMaxPayload)
    {
        // Four septets hold 28 bits, so 3 whole bytes; a lone septet yields none. k is 8 when a
        // whole group remains but does not fit under the cap.
        const int k = juce::jmin (n - in, 8);
        const int count = juce::jmin ((k * 7) / 8, trevMaxPayload - written);
        storeBytes (out + written, gatherGroup (septets + in, k), count);
        written += count;
    }
    return written;
}

int writeCommandMessage (juce::uint8* out, const TrevCommand& record, juce::uint8 model) noexcept
{
    if (record.length < 0 || record.length > trevMaxPayload)
        return 0;

    // The fields and the packed payload go straight into the frame's payload
    // area, then the frame is closed around them in place.
    juce::uint8* p = out + 6;
    // Two septets hold 14 bits, hence the masks; the value takes five, which cover all 32 bits.
    // The parser reads the same offsets plus the six header bytes, so both sides must change
    // together.
    writeSeptets (p + 0, record.command & 0x3FFF, 2);
    writeSeptets (p + 2, record.block & 0x3FFF, 2);
    writeSeptets (p + 4, record.parameter & 0x3FFF, 2);
    writeSeptets (p + 6, record.value, 5);
    writeSeptets (p + 11, record.status & 0x3FFF, 2);
    writeSeptets (p + 13, (juce::uint32) record.length, 2);
    int payloadLength = fieldBytes;
    if (record.length > 0)
        payloadLength += packSeptets (record.payload, record.length, p + fieldBytes);

    out[0] = 0xF0;
    out[1] = 0x00;
    out[2] = 0x01;
    out[3] = 0x74;
    out[4] = model;
    out[5] = OP_COMMAND;
    // Must follow every write to the header and payload, since it is computed over them. Without
    // payload it lands at index 21 and the closing F7 at 22. The caller's buffer needs room for
    // payloadLength + 8 bytes.
    out[payloadLength + 6] = sysExChecksum (out, payloadLength + 6);
    out[payloadLength + 7] = 0xF7;
    return payloadLength + 8;
}

bool parseCommandMessage (const juce::uint8* data, int size, TrevCommand* record) noexcept
{
    if (data == nullptr || record == nullptr)
        return false;

    // Set before any check, so a rejected message leaves status 1 and length 0 instead of values
    // from an earlier parse.
    record->status = 1;
    record->length = 0;

    if (size < minimumReplySize || data[0] != 0xF0 || data[5] != OP_COMMAND)
        return false;

    record->command = readSeptets (data, size, 6, 2);
    record->block = readSeptets (data, size, 8, 2);
    record->parameter = readSeptets (data, size, 10, 2);
    record->value = readSeptets (data, size, 12, 5);
    // Status and length stay in locals until the payload is known to be present. A message
    // rejected below has by then already overwritten command, block, parameter and value.
    const auto status = readSeptets (data, size, 17, 2);
    const auto length = (int) readSeptets (data, size, 19, 2);

    if (length > trevMaxPayload)
        return false;

    const int septets = trevPackedLength (length);
    if (size < trevPayloadOffset + septets)
        return false;

    record->status = status;
    record->length = length;
    if (length == 0)
        return true;

    // Clears what an earlier, longer payload left behind the new one. A message of length 0
    // returned above and leaves the old bytes, so the length must be consulted first.
    std::memset (record->payload, 0, sizeof (record->payload));
    unpackSeptets (data + trevPayloadOffset, septets, record->payload);
    return true;
}

bool parseCommandMessage (const juce::MidiMessage& message, TrevCommand& record) noexcept
{
    return parseCommandMessage (message.getRawData(), message.getRawDataSize(), &record);
}

bool peekCommandNumber (const juce::uint8* data, int size, juce::uint32& command) noexcept
{
    // Requires more than eight bytes, so both septets at 6 and 7 exist; on false the caller's
    // command is untouched.
    if (data == nullptr || size <= 8 || data[0] != 0xF0 || data[5] != OP_COMMAND)
        return false;
    command = readSeptets (data, size, 6, 2);
    return true;
}

bool peekCommandNumber (const juce::MidiMessage& message, juce::uint32& command) noexcept
{
    return peekCommandNumber (message.getRawData(), message.getRawDataSize(), command);
}
