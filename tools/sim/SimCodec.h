#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/*  The simulated unit's own codec: how the unit frames, packs and reads every
    message it speaks. It shares no code with the editor's link, so a fault in
    one side's encoder makes the two disagree and a test fails.

    Frame:  F0 00 01 74, model byte, opcode, payload of 7-bit bytes, checksum
            (XOR of every byte from the F0 through the last payload byte, 7 bits), F7.
    Numbers wider than 7 bits are runs of septets, least significant first.
    Command message (opcode 0x01), offsets from the F0:
        6-7 command, 8-9 block, 10-11 parameter (14 bits each),
        12-16 value (32 bits), 17-18 status, 19-20 payload length (0..1,024),
        21.. the payload as a bit stream, most significant bit of each byte
        first, cut into septets (the last one padded with zero bits).
    The unit is of the newer family, so every dump here has that family's
    layouts: preset values of three septets, 1,024 a data message; cabinet and
    capture words of five septets, 256 a data message; block values of three
    septets, 256 a data message, cut to what it carries.

    Nothing here keeps state; every function may be called from any thread.
*/
namespace sim
{
/** The opcodes (byte 5) the unit reads or writes. */
enum SimOpcode : juce::uint8
{
    OP_QUERY_MODEL     = 0x00,
    OP_COMMAND         = 0x01,
    OP_REQUEST_PRESET  = 0x03,
    OP_SEQUENCE_LEAD   = 0x04,   // the foot controller's firmware messages, lead and image
    OP_QUERY_VERSION   = 0x08,
    OP_TRIGGER         = 0x12,
    OP_REQUEST_CAB     = 0x19,
    OP_REQUEST_BLOCK   = 0x1F,
    OP_CAPTURE_STORE   = 0x3F,
    OP_REQUEST_CAPTURE = 0x40,
    OP_REQUEST_BACKUP  = 0x43,
    OP_QUERY_SYS_INFO  = 0x47,
    OP_BACKUP_HEADER   = 0x51,   // the system file, as a backup sends it and a restore takes it
    OP_BACKUP_DATA     = 0x52,
    OP_BACKUP_END      = 0x53,
    OP_DYNAMIC_CAB_HEADER = 0x5D, // a Velkor cabinet image
    OP_DYNAMIC_CAB_DATA   = 0x5E,
    OP_DYNAMIC_CAB_END    = 0x5F,
    OP_RESPONSE        = 0x64,
    OP_CAPTURE_HEADER  = 0x67,
    OP_CAPTURE_DATA    = 0x68,
    OP_CAPTURE_END     = 0x69,
    OP_IMAGE_6D_HEADER = 0x6D,
    OP_IMAGE_6D_DATA   = 0x6E,
    OP_IMAGE_6D_END    = 0x6F,
    OP_BLOCK_HEADER    = 0x74,
    OP_BLOCK_DATA      = 0x75,
    OP_BLOCK_END       = 0x76,
    OP_PRESET_HEADER   = 0x77,
    OP_PRESET_DATA     = 0x78,
    OP_PRESET_END      = 0x79,
    OP_CAB_HEADER      = 0x7A,
    OP_CAB_DATA        = 0x7B,
    OP_CAB_END         = 0x7C,
    OP_FIRMWARE_HEADER = 0x7D,
    OP_FIRMWARE_DATA   = 0x7E,
    OP_FIRMWARE_END    = 0x7F
};

/** The result codes of a 0x64 response and the status of a command reply. */
enum SimResult : int
{
    RESULT_SUCCESS = 0,
    RESULT_BAD_CHECKSUM = 1,
    RESULT_WRONG_MODEL_NUMBER = 3,
    RESULT_BAD_ARGUMENT = 4,
    RESULT_MESSAGE_NOT_RECOGNIZED = 5,
    RESULT_INVALID_EFFECT_ID = 6,
    RESULT_INVALID_PARAMETER_ID = 7,
    RESULT_EFFECT_NOT_IN_USE = 8,
    RESULT_NO_MODIFIERS_LEFT = 9,
    RESULT_WRONG_COUNT = 10,
    RESULT_BAD_GRID_POSITION = 12,
    RESULT_FUNCTION_FAILED = 14,
    RESULT_INVALID_PATCH_NUMBER = 15,
    RESULT_ILLEGAL_MESSAGE = 16,
    RESULT_BAD_MESSAGE_LENGTH = 17,
    RESULT_IMAGE_SIZE_INCORRECT = 18,
    RESULT_BAD_IMAGE_CHECKSUM = 19,
    RESULT_NOT_READY_FOR_UPDATE = 20,
    RESULT_INVALID_CAB_NUMBER = 22,
    RESULT_INVALID_BANK_NUMBER = 24,
    RESULT_FIRMWARE_ALREADY_CURRENT = 25,
    RESULT_COMMAND_NOT_SUPPORTED = 26,
    RESULT_FLASH_WRITE_FAILED = 28,
    RESULT_FIRMWARE_NOT_COMPATIBLE = 30
};

/** How the unit's log words a result code. */
juce::String resultText (int code);

/** The command numbers of this unit (model 17). */
enum SimCommandNumber : juce::uint32
{
    TREV_GET_BLOCK_DATA = 1,
    TREV_SET_PARAM_VALUE = 9,
    TREV_SET_PARAM_10 = 10,
    TREV_SET_PARAM_11 = 11,
    TREV_SET_PARAM_12 = 12,
    TREV_SET_PARAM_13 = 13,
    TREV_SET_PARAM_14 = 14,
    TREV_CLEAR_PARAM = 15,
    TREV_SET_PARAM_16 = 16,
    TREV_SET_BYPASS = 18,
    TREV_CHANGE_BYPASS = 20,
    TREV_SET_CHANNEL = 22,
    TREV_GET_CHANNEL = 23,
    TREV_GET_PARAM_FLOAT = 25,
    TREV_GET_PARAM_TEXT = 26,
    TREV_GET_PARAM_VALUE = 27,
    TREV_GET_PARAM_STRINGS = 28,
    TREV_GET_BLOCK_STRING = 31,
    TREV_GET_GRAPH_VALUE = 34,
    TREV_GET_GRAPH_DATA = 35,
    TREV_CHANGE_SCENE = 36,
    TREV_GET_CURRENT_SCENE = 37,
    TREV_SAVE_PRESET = 38,
    TREV_CHANGE_PRESET = 39,
    TREV_SET_PRESET_NAME = 40,
    TREV_GET_PRESET_NAME = 42,
    TREV_SET_SCENE_NAME = 43,
    TREV_GET_STATUS = 46,
    TREV_SET_GRID_POSITION = 48,
    TREV_INSERT_BLOCK = 50,
    TREV_DELETE_BLOCK = 51,
    TREV_RESET_BLOCK = 52,
    TREV_CONNECT_BLOCKS = 53,
    TREV_MOVE_BLOCK = 54,
    TREV_QUERY_BLOCK_AVAILABLE = 56,
    TREV_GET_MODIFIER = 57,
    TREV_SET_MODIFIER = 58,
    TREV_REMOVE_MODIFIER = 59,
    TREV_GET_CABINET_NAME = 75,
    TREV_COMMAND_76 = 76,
    TREV_COPY_SCENE = 79,
    TREV_SET_PARAM_NORMALISED = 82,
    TREV_BLOCK_HOOK = 86,
    TREV_SET_CHANNEL_IN_SCENE = 87,
    TREV_GET_CHANNEL_IN_SCENE = 88,
    TREV_SET_BYPASS_IN_SCENE = 89,
    TREV_GET_BYPASS_IN_SCENE = 90,
    TREV_SET_GLOBAL_LINK = 114,
    TREV_GET_GLOBAL_LINK = 115,
    TREV_SWAP_BLOCKS = 122,
    TREV_QUERY_WATCHED_BLOCK = 131,
    TREV_STRIP_POLL = 155,
    TREV_SWAP_SCENES = 156,
    TREV_GET_PRESET_INFO = 159,
    TREV_QUERY_STRIP_VALUE = 160,
    TREV_BLOCK_HOOK_PENDING = 165,
    TREV_GET_NAM_MODEL_NAME = 166
};

/** Largest payload of a command message, in bytes. */
constexpr int commandMaxPayload = 1024;

/** One command message as the unit reads and writes it. Command, block,
    parameter, status and length travel as 14 bits. */
struct TrevCommand
{
    juce::uint32 command = 0;
    juce::uint32 block = 0;
    juce::uint32 parameter = 0;
    juce::uint32 value = 0;   // an integer, or the bit pattern of a 32-bit float
    juce::uint32 status = 0;
    juce::int32 length = 0;   // payload bytes, 0 .. commandMaxPayload
    juce::uint8 payload[commandMaxPayload] = {};
};

namespace wire
{
/** The model byte that addresses any unit. */
constexpr juce::uint8 anyModel = 0x7F;
/** Header, model, opcode, checksum and F7 around a payload. */
constexpr int frameOverhead = 8;
/** Bytes of a command message before its payload. */
constexpr int commandFieldsEnd = 21;

/** Data capacity of one message of each family. */
constexpr int presetValuesPerMessage = 1024;
constexpr int cabWordsPerMessage = 256;
constexpr int blockValuesPerMessage = 256;
constexpr int captureWordsPerMessage = 256;

//==============================================================================
/** True when the bytes begin with F0 00 01 74. */
bool hasMakerHeader (const juce::uint8* data, int size) noexcept;
/** XOR of the bytes, 7 bits. */
juce::uint8 checksumOf (const juce::uint8* data, int count) noexcept;
/** A whole frame: header, checksum byte equal to the XOR before it, F7 last. */
bool isWellFormed (const juce::uint8* data, int size) noexcept;

/** The frame for model and opcode around the payload (length bytes, each
    below 0x80). */
juce::MemoryBlock frame (juce::uint8 model, juce::uint8 opcode, const juce::uint8* payload, int length);
juce::MemoryBlock frame (juce::uint8 model, juce::uint8 opcode, const std::vector<juce::uint8>& payload);
/** The frame with byte 4 replaced and its checksum made good again. */
juce::MemoryBlock withModel (juce::MemoryBlock message, juce::uint8 model);

/** Appends count septets of value, least significant first. */
void putSeptets (std::vector<juce::uint8>& out, juce::uint32 value, int count);
/** Writes count septets of value into out. */
void putSeptets (juce::uint8* out, juce::uint32 value, int count) noexcept;
/** Reads count septets at offset (from the F0); a run that does not lie wholly
    inside the message reads as 0. */
juce::uint32 getSeptets (const juce::uint8* data, int size, int offset, int count) noexcept;

//==============================================================================
/** Septets that n payload bytes take as a bit stream. */
constexpr int packedSize (int n) noexcept { return (8 * n + 6) / 7; }
/** The payload bytes as septets, most significant bit first. */
std::vector<juce::uint8> packBits (const juce::uint8* bytes, int n);
/** Reads n bytes back from the septets. */
void unpackBits (const juce::uint8* septets, int n, juce::uint8* bytes) noexcept;

/** A command message for model. */
juce::MemoryBlock commandMessage (juce::uint8 model, const TrevCommand& record);

/** Why a command message cannot be read, or nothing. */
enum class CommandFault { none, notACommand, tooShort, payloadTooLong, wrongLength };

/** Reads a command message: its fields, then exactly the payload its length
    announces followed by the checksum and F7. */
CommandFault readCommand (const juce::uint8* data, int size, TrevCommand& record) noexcept;
/** The 14-bit command number of anything that reaches bytes 6-7 of a command. */
bool peekCommand (const juce::uint8* data, int size, juce::uint32& number) noexcept;

//==============================================================================
/** A 0x64 response: the opcode answered and a result code. */
juce::MemoryBlock response (juce::uint8 model, juce::uint8 opcode, int result);

/** The location a preset request names: bank, number, flag. */
struct PresetRequest { int bank = 0, number = 0, flag = 0; };
bool readPresetRequest (const juce::uint8* data, int size, PresetRequest& out) noexcept;
/** The cab number of a cabinet request, or the block id of a block request. */
bool readNumberRequest (const juce::uint8* data, int size, int& number) noexcept;

//==============================================================================
// Dumps, each a header, data messages and an end.
struct PresetHeader { int bank = 0, number = 0, valueCount = 0; };
struct CabHeader { int cabNumber = 0, wordCount = 0; };
struct BlockHeader { int blockId = 0, valueCount = 0; };

std::vector<juce::MemoryBlock> presetDump (juce::uint8 model, int bank, int number, const std::vector<juce::uint16>& values);
std::vector<juce::MemoryBlock> cabDump (juce::uint8 model, int cabNumber, const std::vector<juce::uint32>& words);
std::vector<juce::MemoryBlock> blockDump (juce::uint8 model, int blockId, const std::vector<juce::uint16>& values);
std::vector<juce::MemoryBlock> captureDump (juce::uint8 model, int announcedWords, const std::vector<juce::uint32>& words);

/** Readers of the dump messages the unit takes (uploads); false when the
    message is not of its opcode or is too short for its fields. Data readers append the items they
    carry (a message cut short of its count is refused). */
bool readPresetHeader (const juce::uint8* data, int size, PresetHeader& out) noexcept;
bool readCabHeader (const juce::uint8* data, int size, CabHeader& out) noexcept;
bool readBlockHeader (const juce::uint8* data, int size, BlockHeader& out) noexcept;
bool readPresetData (const juce::uint8* data, int size, std::vector<juce::uint32>& values);
bool readCabData (const juce::uint8* data, int size, std::vector<juce::uint32>& words);
bool readBlockData (const juce::uint8* data, int size, std::vector<juce::uint32>& values);
/** The checksum an end message carries (three septets for presets, five for
    cabinets). */
bool readEnd (const juce::uint8* data, int size, juce::uint32& checksum) noexcept;

/** The bit pattern of a float, and back. */
juce::uint32 bitsOfFloat (float f) noexcept;
float floatOfBits (juce::uint32 v) noexcept;
} // namespace wire
} // namespace sim
