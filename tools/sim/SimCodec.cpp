/*
 * Builds and parses the system exclusive messages exchanged with the unit. The writers split
 * numbers into septets, lowest first, and pass them to frame(), which adds the maker header,
 * model, opcode, checksum and end byte. Presets, cabs, blocks and captures share one dump builder
 * that emits a header, counted data messages and an end message. The readers check opcode and
 * length but not the checksum, which is left to isWellFormed(). Nothing here keeps state between
 * calls.
 */
#include "sim/SimCodec.h"

#include <cstring>

namespace sim
{
juce::String resultText (int code)
{
    switch (code)
    {
        // A code without a case below still gives a readable text with its number, such as "result
        // 99".
        case RESULT_SUCCESS: return "Success";
        case RESULT_BAD_CHECKSUM: return "Bad checksum";
        case RESULT_WRONG_MODEL_NUMBER: return "Wrong Model Number";
        case RESULT_BAD_ARGUMENT: return "Bad Argument";
        case RESULT_MESSAGE_NOT_RECOGNIZED: return "Message not recognized";
        case RESULT_INVALID_EFFECT_ID: return "Invalid effect id";
        case RESULT_INVALID_PARAMETER_ID: return "Invalid parameter id";
        case RESULT_EFFECT_NOT_IN_USE: return "Effect not in use";
        case RESULT_NO_MODIFIERS_LEFT: return "No Modifiers left";
        case RESULT_WRONG_COUNT: return "Wrong count";
        case RESULT_BAD_GRID_POSITION: return "Bad grid position";
        case RESULT_FUNCTION_FAILED: return "Function failed";
        case RESULT_INVALID_PATCH_NUMBER: return "Invalid patch number";
        case RESULT_ILLEGAL_MESSAGE: return "Illegal message";
        case RESULT_BAD_MESSAGE_LENGTH: return "Bad message length";
        case RESULT_IMAGE_SIZE_INCORRECT: return "Image size incorrect";
        case RESULT_BAD_IMAGE_CHECKSUM: return "Bad image checksum";
        case RESULT_NOT_READY_FOR_UPDATE: return "Not ready for firmware update";
        case RESULT_INVALID_CAB_NUMBER: return "Invalid cab number";
        case RESULT_INVALID_BANK_NUMBER: return "Invalid bank number";
        case RESULT_FIRMWARE_ALREADY_CURRENT: return "Firmware already current";
        case RESULT_COMMAND_NOT_SUPPORTED: return "Command not supported";
        case RESULT_FLASH_WRITE_FAILED: return "Flash write failed";
        case RESULT_FIRMWARE_NOT_COMPATIBLE: return "This firmware is not compatible with your unit. It was not installed.";
        default: return "result " + juce::String (code);
    }
}

namespace wire
{
namespace
{
// The system exclusive start byte and a three-byte manufacturer id. The model follows at byte 4,
// the opcode at byte 5 and the payload at byte 6, which is why the readers' offsets start at 6.
constexpr juce::uint8 makerHeader[4] = { 0xF0, 0x00, 0x01, 0x74 };

// The size test comes first so that byte 5 exists before it is read. A match says nothing about
// the checksum or the end byte.
bool opcodeIs (const juce::uint8* data, int size, juce::uint8 opcode) noexcept
{
    return size > 5 && hasMakerHeader (data, size) && data[5] == opcode;
}

/** Payload bytes of a well-formed frame of size bytes. */
int payloadSize (int size) noexcept
{
    // Negative for a message shorter than the overhead, so the readers compare it with the septets
    // they need before they read a field.
    return size - frameOverhead;
}

template <typename Item>
std::vector<juce::MemoryBlock> dumpOf (juce::uint8 model, const std::vector<juce::uint8>& header, juce::uint8 dataOpcode,
                                       juce::uint8 endOpcode, const std::vector<Item>& items, int perMessage,
                                       int septetsPerItem, bool fullSize, int endSeptets)
{
    // Each family's header opcode is the one before its data opcode.
    std::vector<juce::MemoryBlock> out;
    // With no items the dump is just this header and the end message, whose XOR is then zero.
    out.push_back (frame (model, (juce::uint8) (dataOpcode - 1), header));
    juce::uint32 sum = 0;
    // Each pass fills one message and the last takes what is left: 600 items at 256 a message go
    // out as 256, 256 and 88.
    for (size_t first = 0; first < items.size(); first += (size_t) perMessage)
    {
        const auto count = juce::jmin ((size_t) perMessage, items.size() - first);
        std::vector<juce::uint8> payload;
        putSeptets (payload, (juce::uint32) count, 2);
        for (size_t i = 0; i < count; ++i)
        {
            putSeptets (payload, (juce::uint32) items[first + i], septetsPerItem);
            // The XOR runs over whole item values, not over their septets or the padding.
            sum ^= (juce::uint32) items[first + i];
        }
        // Pads a short last message with zero items to the length of a full one. The count at its
        // start still gives the real number, so a reader can ignore the padding.
        if (fullSize)
            payload.resize (2 + (size_t) (perMessage * septetsPerItem), 0);
        out.push_back (frame (model, dataOpcode, payload));
    }
    std::vector<juce::uint8> end;
    // Three septets hold the XOR of 16-bit values and five that of 32-bit words. Zero leaves the
    // end message without a payload.
    if (endSeptets > 0)
        putSeptets (end, sum, endSeptets);
    out.push_back (frame (model, endOpcode, end));
    return out;
}

/** Appends count items of septetsPerItem from byte 8; false when the message
    is cut short of them or claims more than a message holds. */
bool readItems (const juce::uint8* data, int size, int perMessage, int septetsPerItem, std::vector<juce::uint32>& items)
{
    // Eight bytes up to and including the count, then the checksum and the end byte, are the least
    // a data message can have.
    if (size < 8 + 2)
        return false;
    const auto count = (int) getSeptets (data, size, 6, 2);
    // Checked before anything is appended, so a refused message leaves items as it was. Two items
    // of three septets need 8 + 6 + 2 = 16 bytes; a longer message passes, since full-size
    // messages carry padding.
    if (count > perMessage || 8 + count * septetsPerItem > size - 2)
        return false;
    for (int i = 0; i < count; ++i)
        items.push_back (getSeptets (data, size, 8 + i * septetsPerItem, septetsPerItem));
    return true;
}
} // namespace

bool hasMakerHeader (const juce::uint8* data, int size) noexcept
{
    return data != nullptr && size >= 4 && std::memcmp (data, makerHeader, 4) == 0;
}

// XOR of the bytes from the start byte on, cut to seven bits because a data byte inside a system
// exclusive message must stay below 0x80. The maker header alone, F0 00 01 74, gives 0x85 and so
// 0x05.
juce::uint8 checksumOf (const juce::uint8* data, int count) noexcept
{
    juce::uint8 x = 0;
    for (int i = 0; i < count; ++i)
        x = (juce::uint8) (x ^ data[i]);
    return (juce::uint8) (x & 0x7F);
}

bool isWellFormed (const juce::uint8* data, int size) noexcept
{
    // The size test guards the reads from the end. The checksum covers everything before its own
    // byte, hence size - 2.
    return size >= frameOverhead && hasMakerHeader (data, size) && data[size - 1] == 0xF7
           && data[size - 2] == checksumOf (data, size - 2);
}

// Model and opcode are masked to seven bits, but the payload is copied as it stands, so the caller
// must supply bytes below 0x80. A null or empty payload gives a message with none.
juce::MemoryBlock frame (juce::uint8 model, juce::uint8 opcode, const juce::uint8* payload, int length)
{
    std::vector<juce::uint8> bytes (makerHeader, makerHeader + 4);
    bytes.push_back ((juce::uint8) (model & 0x7F));
    bytes.push_back ((juce::uint8) (opcode & 0x7F));
    if (payload != nullptr && length > 0)
        bytes.insert (bytes.end(), payload, payload + length);
    // Computed over the bytes gathered so far, so it must come after the payload and before the
    // end byte.
    bytes.push_back (checksumOf (bytes.data(), (int) bytes.size()));
    bytes.push_back (0xF7);
    return juce::MemoryBlock (bytes.data(), bytes.size());
}

juce::MemoryBlock frame (juce::uint8 model, juce::uint8 opcode, const std::vector<juce::uint8>& payload)
{
    return frame (model, opcode, payload.data(), (int) payload.size());
}

// Works on its own copy of the message. One that is too short to hold a model, or already has this
// one, comes back unchanged.
juce::MemoryBlock withModel (juce::MemoryBlock message, juce::uint8 model)
{
    auto* d = static_cast<juce::uint8*> (message.getData());
    const auto size = (int) message.getSize();
    if (size < frameOverhead || d[4] == model)
        return message;
    d[4] = (juce::uint8) (model & 0x7F);
    // The model byte is part of the checksum, so this has to follow the change above.
    d[size - 2] = checksumOf (d, size - 2);
    return message;
}

// Lowest septet first: 300 in two septets is 2C 02. Bits that do not fit in count septets are
// dropped, so two septets carry at most 16383.
void putSeptets (std::vector<juce::uint8>& out, juce::uint32 value, int count)
{
    // Shifting a 32-bit value by 32 or more is undefined, so septets past the fifth are written as
    // zero.
    for (int i = 0; i < count; ++i)
        out.push_back (i * 7 < 32 ? (juce::uint8) ((value >> (7 * i)) & 0x7F) : 0);
}

// Same encoding into a caller's buffer, which must have room for count bytes.
void putSeptets (juce::uint8* out, juce::uint32 value, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = i * 7 < 32 ? (juce::uint8) ((value >> (7 * i)) & 0x7F) : 0;
}

// The reverse of putSeptets: 2C 02 reads as 300. A range outside the message gives 0, which looks
// like a real zero, so callers check the size first.
juce::uint32 getSeptets (const juce::uint8* data, int size, int offset, int count) noexcept
{
    if (data == nullptr || offset < 0 || count < 0 || offset + count > size)
        return 0;
    juce::uint32 v = 0;
    for (int i = 0; i < count && i * 7 < 32; ++i)
        v |= (juce::uint32) (data[offset + i] & 0x7F) << (7 * i);
    return v;
}

//==============================================================================
std::vector<juce::uint8> packBits (const juce::uint8* bytes, int n)
{
    // Treats the bytes as one bit stream, highest bit first, and cuts it into sevens. The last
    // septet is filled with zeros on the right: the single byte FF becomes 7F 40.
    std::vector<juce::uint8> out ((size_t) packedSize (n), 0);
    for (int bit = 0; bit < 8 * n; ++bit)
        if ((bytes[bit / 8] >> (7 - bit % 8)) & 1)
            out[(size_t) (bit / 7)] |= (juce::uint8) (1 << (6 - bit % 7));
    return out;
}

// The reverse of packBits. The caller must make sure that the septets for 8 * n bits are there and
// that bytes has room for n, as readCommand does with its length checks.
void unpackBits (const juce::uint8* septets, int n, juce::uint8* bytes) noexcept
{
    // The loop only sets bits, so the target has to start out cleared.
    std::memset (bytes, 0, (size_t) n);
    for (int bit = 0; bit < 8 * n; ++bit)
        if ((septets[bit / 7] >> (6 - bit % 7)) & 1)
            bytes[bit / 8] |= (juce::uint8) (1 << (7 - bit % 8));
}

juce::MemoryBlock commandMessage (juce::uint8 model, const TrevCommand& record)
{
    // Bounds what packBits reads from the record. The clamped length is also the one written to
    // the message, so field and payload agree.
    const auto length = juce::jlimit (0, commandMaxPayload, (int) record.length);
    std::vector<juce::uint8> payload;
    putSeptets (payload, record.command, 2);
    putSeptets (payload, record.block, 2);
    putSeptets (payload, record.parameter, 2);
    // Five septets, because this field carries a full 32-bit value; the others get two.
    putSeptets (payload, record.value, 5);
    putSeptets (payload, record.status, 2);
    putSeptets (payload, (juce::uint32) length, 2);
    const auto packed = packBits (record.payload, length);
    payload.insert (payload.end(), packed.begin(), packed.end());
    return frame (model, OP_COMMAND, payload);
}

// Fields are decoded before the payload length is judged, so after payloadTooLong or wrongLength
// the record holds the new fields but no payload. After notACommand or tooShort it is untouched.
CommandFault readCommand (const juce::uint8* data, int size, TrevCommand& record) noexcept
{
    if (! opcodeIs (data, size, OP_COMMAND))
        return CommandFault::notACommand;
    if (size < commandFieldsEnd + 2)
        return CommandFault::tooShort;
    record.command = getSeptets (data, size, 6, 2);
    record.block = getSeptets (data, size, 8, 2);
    record.parameter = getSeptets (data, size, 10, 2);
    record.value = getSeptets (data, size, 12, 5);
    record.status = getSeptets (data, size, 17, 2);
    const auto length = (int) getSeptets (data, size, 19, 2);
    // Stays zero until the payload has been unpacked, so a failed read never leaves a length
    // without its bytes.
    record.length = 0;
    if (length > commandMaxPayload)
        return CommandFault::payloadTooLong;
    // The size must match exactly. This also guarantees that unpackBits stays inside the message.
    if (size != commandFieldsEnd + packedSize (length) + 2)
        return CommandFault::wrongLength;
    unpackBits (data + commandFieldsEnd, length, record.payload);
    record.length = length;
    return CommandFault::none;
}

// Needs only the two septets of the number, so it can still name a command that readCommand
// refuses for its length.
bool peekCommand (const juce::uint8* data, int size, juce::uint32& number) noexcept
{
    if (! opcodeIs (data, size, OP_COMMAND) || size < 8)
        return false;
    number = getSeptets (data, size, 6, 2);
    return true;
}

//==============================================================================
juce::MemoryBlock response (juce::uint8 model, juce::uint8 opcode, int result)
{
    // The opcode being answered, then the result code, each in one septet.
    const juce::uint8 payload[2] = { (juce::uint8) (opcode & 0x7F), (juce::uint8) (result & 0x7F) };
    return frame (model, OP_RESPONSE, payload, 2);
}

bool readPresetRequest (const juce::uint8* data, int size, PresetRequest& out) noexcept
{
    // Requests must have exactly the expected length, while the dump header readers further down
    // accept a longer payload.
    if (! opcodeIs (data, size, OP_REQUEST_PRESET) || payloadSize (size) != 3)
        return false;
    out.bank = (int) getSeptets (data, size, 6, 1);
    out.number = (int) getSeptets (data, size, 7, 1);
    out.flag = (int) getSeptets (data, size, 8, 1);
    return true;
}

bool readNumberRequest (const juce::uint8* data, int size, int& number) noexcept
{
    // The opcode is not looked at: any message with a payload of two septets passes, so the caller
    // must already know which request it has.
    if (size <= 5 || ! hasMakerHeader (data, size) || payloadSize (size) != 2)
        return false;
    number = (int) getSeptets (data, size, 6, 2);
    return true;
}

//==============================================================================
std::vector<juce::MemoryBlock> presetDump (juce::uint8 model, int bank, int number, const std::vector<juce::uint16>& values)
{
    std::vector<juce::uint8> header;
    putSeptets (header, (juce::uint32) bank, 1);
    putSeptets (header, (juce::uint32) number, 1);
    putSeptets (header, (juce::uint32) values.size(), 3);
    // A 16-bit value needs three septets, since two hold only 14 bits. The same width suits the
    // XOR at the end.
    return dumpOf (model, header, OP_PRESET_DATA, OP_PRESET_END, values, presetValuesPerMessage, 3, true, 3);
}

std::vector<juce::MemoryBlock> cabDump (juce::uint8 model, int cabNumber, const std::vector<juce::uint32>& words)
{
    std::vector<juce::uint8> header;
    putSeptets (header, (juce::uint32) cabNumber, 2);
    putSeptets (header, (juce::uint32) words.size(), 2);
    // Five septets hold a 32-bit word, for the items as for the closing XOR.
    return dumpOf (model, header, OP_CAB_DATA, OP_CAB_END, words, cabWordsPerMessage, 5, true, 5);
}

std::vector<juce::MemoryBlock> blockDump (juce::uint8 model, int blockId, const std::vector<juce::uint16>& values)
{
    std::vector<juce::uint8> header;
    putSeptets (header, (juce::uint32) blockId, 2);
    putSeptets (header, (juce::uint32) values.size(), 2);
    // Unlike the other dumps, the last data message is not padded and the end message carries no
    // XOR.
    return dumpOf (model, header, OP_BLOCK_DATA, OP_BLOCK_END, values, blockValuesPerMessage, 3, false, 0);
}

std::vector<juce::MemoryBlock> captureDump (juce::uint8 model, int announcedWords, const std::vector<juce::uint32>& words)
{
    // The capture header of this family puts the top septet of its word count first.
    const auto count = (juce::uint32) announcedWords;
    // The middle septet comes last: a count of 20000 is sent as 01 20 1C. The count is independent
    // of words.size(), which alone decides how many data messages follow.
    const std::vector<juce::uint8> header { (juce::uint8) ((count >> 14) & 0x7F), (juce::uint8) (count & 0x7F),
                                            (juce::uint8) ((count >> 7) & 0x7F) };
    return dumpOf (model, header, OP_CAPTURE_DATA, OP_CAPTURE_END, words, captureWordsPerMessage, 5, true, 5);
}

bool readPresetHeader (const juce::uint8* data, int size, PresetHeader& out) noexcept
{
    if (! opcodeIs (data, size, OP_PRESET_HEADER) || payloadSize (size) < 5)
        return false;
    out.bank = (int) getSeptets (data, size, 6, 1);
    out.number = (int) getSeptets (data, size, 7, 1);
    out.valueCount = (int) getSeptets (data, size, 8, 3);
    return true;
}

bool readCabHeader (const juce::uint8* data, int size, CabHeader& out) noexcept
{
    if (! opcodeIs (data, size, OP_CAB_HEADER) || payloadSize (size) < 4)
        return false;
    out.cabNumber = (int) getSeptets (data, size, 6, 2);
    out.wordCount = (int) getSeptets (data, size, 8, 2);
    return true;
}

bool readBlockHeader (const juce::uint8* data, int size, BlockHeader& out) noexcept
{
    if (! opcodeIs (data, size, OP_BLOCK_HEADER) || payloadSize (size) < 4)
        return false;
    out.blockId = (int) getSeptets (data, size, 6, 2);
    out.valueCount = (int) getSeptets (data, size, 8, 2);
    return true;
}

// Appends to values, so calling it for each data message in turn gathers a whole dump. The caller
// clears the vector between dumps.
bool readPresetData (const juce::uint8* data, int size, std::vector<juce::uint32>& values)
{
    return opcodeIs (data, size, OP_PRESET_DATA) && readItems (data, size, presetValuesPerMessage, 3, values);
}

bool readCabData (const juce::uint8* data, int size, std::vector<juce::uint32>& words)
{
    return opcodeIs (data, size, OP_CAB_DATA) && readItems (data, size, cabWordsPerMessage, 5, words);
}

bool readBlockData (const juce::uint8* data, int size, std::vector<juce::uint32>& values)
{
    return opcodeIs (data, size, OP_BLOCK_DATA) && readItems (data, size, blockValuesPerMessage, 3, values);
}

bool readEnd (const juce::uint8* data, int size, juce::uint32& checksum) noexcept
{
    if (size <= 5 || ! hasMakerHeader (data, size))
        return false;
    // The opcode decides the width of the XOR. Only preset and cab ends are read here; other
    // opcodes give false and leave checksum alone.
    const auto septets = data[5] == OP_PRESET_END ? 3 : data[5] == OP_CAB_END ? 5 : -1;
    if (septets < 0 || payloadSize (size) < septets)
        return false;
    checksum = getSeptets (data, size, 6, septets);
    return true;
}

// Copies the bit pattern, as reading a float through an integer pointer would break the aliasing
// rules. 1.0f gives 0x3F800000.
juce::uint32 bitsOfFloat (float f) noexcept
{
    juce::uint32 v = 0;
    static_assert (sizeof (v) == sizeof (f));
    std::memcpy (&v, &f, sizeof (v));
    return v;
}

// The reverse of bitsOfFloat, relying on the equal sizes asserted there.
float floatOfBits (juce::uint32 v) noexcept
{
    float f = 0;
    std::memcpy (&f, &v, sizeof (f));
    return f;
}
} // namespace wire
} // namespace sim
