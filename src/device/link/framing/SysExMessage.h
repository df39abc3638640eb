#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>

/*  The frame every message to and from the unit uses, and the rules for
    spreading numbers over 7-bit payload bytes.

        byte 0       F0
        bytes 1-3    00 01 74 (the maker's identifier; 0-3 form the maker header)
        byte 4       model byte (127 addresses any unit)
        byte 5       opcode (SysExOpCode)
        6 .. n+5     payload, each byte 0..127
        n+6          checksum: XOR of bytes 0 .. n+5, ANDed with 0x7F
        n+7          F7

    Byte positions are always counted from the F0. A number wider than 7 bits
    is a run of septets, least significant first; septet i carries bits
    7i .. 7i+6.

    Builders take the model byte they build for: there is no link-wide model.
    The connection owns the model of the unit it talks to (the device manager
    keeps it from the identification; the enumerator's probe builds for the
    unit it is probing), and every message is built for a model its caller
    names. Readers never report odd input as an error: they return false or
    read a field that is not wholly inside the message as 0.

    Everything here is stateless and may be called from any thread.
*/

/** The function code in byte 5 of a device message. */
enum SysExOpCode : juce::uint8
{
    OP_QUERY_MODEL            = 0x00,
    OP_COMMAND                = 0x01,
    OP_REQUEST_PRESET         = 0x03,
    OP_SEQUENCE_LEAD          = 0x04,
    OP_QUERY_VERSION          = 0x08,
    OP_LEGACY_0D              = 0x0D,
    OP_TRIGGER                = 0x12,
    OP_LEGACY_14              = 0x14,
    OP_REQUEST_CAB            = 0x19,
    OP_REQUEST_CAB_BY_BANK    = 0x1A,
    OP_CLEAR_CAB_BY_BANK      = 0x1B,
    OP_REQUEST_NAM            = 0x1C,
    OP_REQUEST_BLOCK          = 0x1F,
    OP_LEGACY_23              = 0x23,
    OP_LEGACY_32              = 0x32,
    OP_LEGACY_38              = 0x38,
    OP_LEGACY_39              = 0x39,
    OP_CAPTURE_STORE          = 0x3F,
    OP_REQUEST_CAPTURE        = 0x40,
    OP_REQUEST_BACKUP         = 0x43,
    OP_BUNDLE_HEADER          = 0x46,
    OP_QUERY_SYS_INFO         = 0x47,
    OP_BACKUP_HEADER          = 0x51,
    OP_BACKUP_DATA            = 0x52,
    OP_BACKUP_END             = 0x53,
    OP_NAM_HEADER             = 0x54,
    OP_NAM_DATA               = 0x55,
    OP_NAM_END                = 0x56,
    OP_BANKED_CAB_HEADER      = 0x5A,
    OP_BANKED_CAB_DATA        = 0x5B,
    OP_BANKED_CAB_END         = 0x5C,
    OP_DYNAMIC_CAB            = 0x5D,
    OP_LEGACY_BACKUP_HEADER   = 0x61,
    OP_LEGACY_BACKUP_DATA     = 0x62,
    OP_LEGACY_BACKUP_END      = 0x63,
    OP_RESPONSE               = 0x64,
    OP_CAPTURE_HEADER         = 0x67,
    OP_CAPTURE_DATA           = 0x68,
    OP_CAPTURE_END            = 0x69,
    OP_BLOCK_HEADER           = 0x74,
    OP_BLOCK_DATA             = 0x75,
    OP_BLOCK_END              = 0x76,
    OP_PRESET_HEADER          = 0x77,
    OP_PRESET_DATA            = 0x78,
    OP_PRESET_END             = 0x79,
    OP_CAB_HEADER             = 0x7A,
    OP_CAB_DATA               = 0x7B,
    OP_CAB_END                = 0x7C,
    OP_FIRMWARE_HEADER        = 0x7D,
    OP_FIRMWARE_END           = 0x7F
};

/** Model bytes from this one up form the newer message family (this unit is
    17): their own bulk layouts, data capacities and reply matcher. The one
    place that says where that family begins. */
constexpr int firstNewFamilyModel = 16;

/** True for a model byte of the newer message family (16 and up). */
constexpr bool isNewFamilyModel (int model) noexcept { return model >= firstNewFamilyModel; }

/** True for the models that share this unit's command numbers (16 to 18). */
constexpr bool isTrevCommandModel (int model) noexcept { return model >= firstNewFamilyModel && model <= 18; }

/** Model byte that addresses any unit (the model query is sent with it). */
constexpr juce::uint8 anyDeviceModel = 0x7F;

/** Length of the frame around the payload: header, model, opcode, checksum, F7. */
constexpr int sysExFrameOverhead = 8;

/** True when the bytes begin with F0 00 01 74 (at least four bytes). */
bool hasMakerHeader (const juce::uint8* data, int size) noexcept;

/** True when the second-last byte equals sysExChecksum of every byte before
    it (at least three bytes; the last byte is not examined). */
bool checksumMatches (const juce::uint8* data, int size) noexcept;

/** XOR of the bytes, ANDed with 0x7F; 0 for no bytes. */
juce::uint8 sysExChecksum (const juce::uint8* bytes, int count) noexcept;

/** Sets the message to F0 00 01 74, model, opcode, the payload, the checksum
    and F7, time stamp 0, and returns its length (length + 8). A null payload
    (or a length below 1) builds a message without payload. Payload bytes are
    copied as given; callers pass bytes below 0x80. */
int buildSysExMessage (juce::MidiMessage& message, juce::uint8 opcode, const juce::uint8* payload, int length,
                       juce::uint8 model);

/** Sets the message to a copy of the bytes, time stamp 0. Use this rather
    than assigning a temporary juce::MidiMessage: the move assignment of the
    JUCE version in use does not free the target's old heap buffer. */
void assignMessage (juce::MidiMessage& message, const juce::uint8* bytes, int size);

/** Writes the same frame as buildSysExMessage into a caller's buffer of at
    least length + 8 bytes (hot paths that avoid a message object). */
int writeSysExFrame (juce::uint8* out, juce::uint8 opcode, const juce::uint8* payload, int length, juce::uint8 model) noexcept;

/** Makes the block at least n + 2 bytes long, writes the checksum of its first
    n bytes at n and F7 at n + 1; returns n + 2 (0 when the block holds no
    data or n is negative). */
int appendChecksumAndEnd (juce::MemoryBlock& block, int n);

/** Reads count septets from offset (counted from the F0), least significant
    first. A run that does not lie wholly inside the bytes reads as 0; septets
    beyond the fifth carry no bits of a 32-bit value. */
juce::uint32 readSeptets (const juce::uint8* data, int size, int offset, int count) noexcept;
juce::uint32 readSeptets (const juce::MidiMessage& message, int offset, int count) noexcept;
juce::uint32 readSeptets (const juce::MemoryBlock& message, int offset, int count) noexcept;

/** Writes (value >> 7i) & 0x7F into septet i of the run at offset, growing the
    block to offset + count (new bytes zero). Bits beyond the run are lost. */
void writeSeptets (juce::MemoryBlock& block, int offset, juce::uint32 value, int count);

/** Same, into a caller's buffer that already holds offset + count bytes. */
void writeSeptets (juce::uint8* out, juce::uint32 value, int count) noexcept;

/** Byte 4 of a message that begins with the maker header; false when it does
    not, or when it is shorter than 6 bytes. */
bool getMessageModel (const juce::MidiMessage& message, juce::uint8& model) noexcept;
bool getMessageModel (const juce::MemoryBlock& message, juce::uint8& model) noexcept;

/** Byte 5 of a message that begins with the maker header; false when it does
    not, or when it is shorter than 6 bytes. */
bool getMessageOpcode (const juce::MemoryBlock& message, juce::uint8& opcode) noexcept;

/** Makes the first six bytes of the block F0 00 01 74, model, opcode (growing
    it when shorter) and returns 6. */
int buildHeaderPattern (juce::MemoryBlock& block, juce::uint8 opcode, juce::uint8 model);
