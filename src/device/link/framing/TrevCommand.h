#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/*  The generic command message (opcode 0x01) of the newer family of units
    (model bytes 16, 17, 18), its in-memory record, the command numbers and
    the 7-to-8 packing of its payload.

    Wire layout, offsets from the F0, multi-byte fields least significant
    septet first:
        6-7    command (14 bits)       8-9    block id (14 bits)
        10-11  parameter id (14 bits)  12-16  value (32 bits; byte 16 bits 28-31)
        17-18  status (14 bits; 0 is success in replies)
        19-20  payload length in bytes (0 .. 1,024)
        21 ..  payload, 7 bytes to 8 septets, then checksum and F7.
    A message without payload is 23 bytes; a full payload makes 1,171 septets
    and a 1,194-byte message.

    The free functions here keep no state and may be called from any thread.
    Building lives in TrevCommandCodec, which carries the model byte.
*/

/** Largest payload of a command message, in bytes. */
constexpr int trevMaxPayload = 1024;

/** Offset of the first payload septet of a command message. */
constexpr int trevPayloadOffset = 21;

/** One command message in memory. Only the low 14 bits of command, block,
    parameter and status reach the wire. */
struct TrevCommand
{
    juce::uint32 command = 0;
    juce::uint32 block = 0;
    juce::uint32 parameter = 0;
    juce::uint32 value = 0;   // an integer, or the bit pattern of a 32-bit float
    juce::uint32 status = 0;
    juce::int32 length = 0;   // payload length, 0 .. trevMaxPayload
    juce::uint8 payload[trevMaxPayload] = {};
};

/** The command numbers that are the same for models 16, 17 and 18 (any other
    model byte gets command 0 from the per-command builders). */
enum TrevCommandId : juce::uint32
{
    TREV_GET_BLOCK_DATA          = 1,
    TREV_SET_PARAM_VALUE         = 9,   // value: a 32-bit float (a list index for list controls)
    TREV_SET_PARAM_10            = 10,  // 10-14 and 16: further members of the set family
    TREV_SET_PARAM_11            = 11,
    TREV_SET_PARAM_12            = 12,
    TREV_SET_PARAM_13            = 13,
    TREV_SET_PARAM_14            = 14,
    TREV_CLEAR_PARAM             = 15,
    TREV_SET_PARAM_16            = 16,
    TREV_SET_BYPASS              = 18,
    TREV_CHANGE_BYPASS           = 20,
    TREV_SET_CHANNEL             = 22,
    TREV_GET_CHANNEL             = 23,
    TREV_GET_PARAM_FLOAT         = 25,
    TREV_GET_PARAM_TEXT          = 26,
    TREV_GET_PARAM_VALUE         = 27,
    TREV_GET_PARAM_STRINGS       = 28,
    TREV_GET_BLOCK_STRING        = 31,
    TREV_GET_GRAPH_VALUE         = 34,
    TREV_GET_GRAPH_DATA          = 35,
    TREV_CHANGE_SCENE            = 36,
    TREV_GET_CURRENT_SCENE       = 37,
    TREV_SAVE_PRESET             = 38,
    TREV_CHANGE_PRESET           = 39,
    TREV_SET_PRESET_NAME         = 40,
    TREV_GET_PRESET_NAME         = 42,
    TREV_SET_SCENE_NAME          = 43,
    TREV_GET_STATUS              = 46,
    TREV_SET_GRID_POSITION       = 48,
    TREV_INSERT_BLOCK            = 50,
    TREV_DELETE_BLOCK            = 51,
    TREV_RESET_BLOCK             = 52,
    TREV_CONNECT_BLOCKS          = 53,
    TREV_MOVE_BLOCK              = 54,
    TREV_QUERY_BLOCK_AVAILABLE   = 56,
    TREV_GET_MODIFIER            = 57,
    TREV_SET_MODIFIER            = 58,
    TREV_REMOVE_MODIFIER         = 59,
    TREV_UPLOAD_BEGIN            = 71,
    TREV_UPLOAD_CHUNK            = 72,
    TREV_UPLOAD_COMMIT           = 73,
    TREV_GET_CABINET_NAME        = 75,
    TREV_COMMAND_76              = 76,
    TREV_COPY_CHANNEL            = 78,
    TREV_COPY_SCENE              = 79,
    TREV_COMMAND_81              = 81,
    TREV_SET_PARAM_NORMALISED    = 82,  // value: a normalised float 0..1
    TREV_BLOCK_HOOK              = 86,
    TREV_SET_CHANNEL_IN_SCENE    = 87,
    TREV_GET_CHANNEL_IN_SCENE    = 88,
    TREV_SET_BYPASS_IN_SCENE     = 89,
    TREV_GET_BYPASS_IN_SCENE     = 90,
    TREV_STRIP_POLL              = 155,
    TREV_QUERY_STRIP_VALUE       = 160, // model 17 only
    TREV_BLOCK_HOOK_PENDING      = 165
};

/** A command whose number differs between models 16, 17 and 18 (0 = the
    model has none). */
struct TrevPerModelCommand
{
    juce::uint32 model16, model17, model18;
};

constexpr TrevPerModelCommand trevGetPresetInfo       { 104, 159, 164 };
constexpr TrevPerModelCommand trevSetGlobalLink       { 114, 114, 121 };
constexpr TrevPerModelCommand trevGetGlobalLink       { 115, 115, 122 };
constexpr TrevPerModelCommand trevSwapBlocks          { 122, 122, 129 };
constexpr TrevPerModelCommand trevSwapScenes          { 131, 156, 149 };
constexpr TrevPerModelCommand trevQueryWatchedBlock   { 132, 131, 123 };
constexpr TrevPerModelCommand trevGetNamModelName     { 136, 166, 177 };
constexpr TrevPerModelCommand trevQueryStripValue     { 0, 160, 0 };

/** The number a per-command builder sends for a model: the number itself for
    models 16-18, 0 for any other model byte. */
juce::uint32 trevCommandForModel (juce::uint32 command, juce::uint8 model) noexcept;
juce::uint32 trevCommandForModel (const TrevPerModelCommand& command, juce::uint8 model) noexcept;

/** The bit pattern of a float as a command value, and back. */
juce::uint32 trevValueFromFloat (float value) noexcept;
float trevFloatFromValue (juce::uint32 value) noexcept;

/** Septets that n payload bytes take: n + ceil(n / 7). */
constexpr int trevPackedLength (int n) noexcept { return n + (n + 6) / 7; }

/** Packs n bytes into septets, 7 bytes to 8, most significant bit first; a
    last, incomplete group ends with one septet holding its remaining bits
    left-aligned. Returns the number of septets written (one zero septet for
    n = 0), so out must hold trevPackedLength (n) bytes, at least 1. */
int packSeptets (const juce::uint8* bytes, int n, juce::uint8* out) noexcept;

/** Unpacks n septets into floor (7n / 8) bytes, but never more than
    trevMaxPayload; returns the number of bytes written. */
int unpackSeptets (const juce::uint8* septets, int n, juce::uint8* out) noexcept;

/** Frames a record as an opcode-0x01 message for the model into out, which
    holds at least trevPackedLength (trevMaxPayload) + 23 bytes; returns the
    message length, or 0 when the record's length is outside 0 .. 1,024. */
int writeCommandMessage (juce::uint8* out, const TrevCommand& record, juce::uint8 model) noexcept;

/** Reads an opcode-0x01 message into the record; true on success. On any
    failure past the null checks the record reads as status 1 with no payload
    (other fields keep what was read). Needs F0, at least 22 bytes, opcode
    0x01, a length of at most 1,024 and all payload septets present; checksum
    and F7 are not required when a payload is present. */
bool parseCommandMessage (const juce::uint8* data, int size, TrevCommand* record) noexcept;
bool parseCommandMessage (const juce::MidiMessage& message, TrevCommand& record) noexcept;

/** The 14-bit command number in bytes 6-7, when the message begins with F0,
    is longer than 8 bytes and has opcode 0x01; false otherwise. Lets reply
    dispatchers route a reply before parsing it. */
bool peekCommandNumber (const juce::uint8* data, int size, juce::uint32& command) noexcept;
bool peekCommandNumber (const juce::MidiMessage& message, juce::uint32& command) noexcept;
