#pragma once

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"

#include <juce_core/juce_core.h>

/*  Cabinet data blocks and their `.syx` images.

    A preset or cabinet data block is an array of 32-bit little-endian words
    that begins with a 32-byte name header: bytes 0-30 the name (padded with
    blanks), byte 31 a tag (cabinets: 0x80 standard, 0xA0 high resolution,
    0xB0 full resolution; a full-resolution block always travels banked).

    A cabinet is stored and exchanged as the complete message sequence of a cab
    or banked-cab transfer. This file reads the block out of such an image,
    encodes a block for a destination unit (choosing the cab number the header
    names), and re-encodes an image for another destination.

    The functions work on the caller's buffers only, hold no state and may run
    on any thread; encoders build for the destination model they are given.
    Outputs are emptied first and left as far
    as they got on failure.
*/

/** How cabDumpSlotNumber turns a number into the cab number of a header. */
enum CabLocationKind : int
{
    CAB_LOCATION_NONE = 0,         // no slot: the unit's scratch number
    CAB_LOCATION_USER = 1,         // a user cabinet, counted from the first user cab number
    CAB_LOCATION_SECOND_BANK = 2,  // the second bank
    CAB_LOCATION_AS_GIVEN = 3,     // the number as it is
};

/** Name-header tags of cabinet data. */
constexpr juce::uint8 cabTagStandard = 0x80;
constexpr juce::uint8 cabTagHighResolution = 0xA0;
constexpr juce::uint8 cabTagFullResolution = 0xB0;

/** Bytes of the name header at the start of a data block. */
constexpr int blockNameHeaderBytes = 32;

/** The cab number a header names for a destination unit, cut to 16 bits. */
juce::uint16 cabDumpSlotNumber (const DeviceInfo& destination, const SystemInfo* systemInfo, CabLocationKind kind,
                                int number);

/** Header, data messages of 32 (below model 16) or 256 words at full size, and
    the end, for the destination's model. False for an empty block or one with
    more words than a cab header can announce (16,383). */
bool encodeCabDump (const juce::MemoryBlock& data, CabLocationKind kind, int number, const DeviceInfo& destination,
                    const SystemInfo* systemInfo, juce::MemoryBlock& out);

/** Header (bank, slot, 21-bit word count), data messages of up to 256 words cut
    to what they carry, and the end. */
bool encodeBankedCabDump (const juce::MemoryBlock& data, juce::uint8 model, int bank, int slot,
                          juce::MemoryBlock& out);

/** The cabinet words of a `.syx` image of one cab or banked-cab transfer. Every
    message must carry a good checksum; exactly one header and one end, the
    words as many as the header announces, their XOR the end's checksum. */
bool decodeBulkDump (const juce::MemoryBlock& image, juce::MemoryBlock& words);

/** Re-encodes a cabinet (`.syx` image or raw block of words) for a destination. */
bool retargetCabData (const juce::MemoryBlock& image, CabLocationKind kind, int number, const DeviceInfo& destination,
                      const SystemInfo* systemInfo, juce::MemoryBlock& out);

/** The name of a block's header: empty when byte 0 is not printable ASCII,
    else the bytes up to the first zero, trimmed. False when the block is
    shorter than the header. */
bool readBlockName (const juce::MemoryBlock& words, juce::String& name);
/** Writes the first 31 characters (padded with blanks) and keeps the tag. */
bool writeBlockName (juce::MemoryBlock& words, const juce::String& name);
/** Byte 31 of the block (0 when it is shorter). */
juce::uint8 readBlockTag (const juce::MemoryBlock& data);
/** The first 64 bytes up to the first zero, trailing white space removed. */
bool readBlockText64 (const juce::MemoryBlock& data, juce::String& text);

/** decodeBulkDump, then readBlockName of the words. */
bool readDumpName (const juce::MemoryBlock& image, juce::String& name);
/** Whether a cabinet image (or raw block) belongs to the banked family. False
    when it cannot tell (a raw block shorter than 68 bytes). */
bool isBankedCabImage (const juce::MemoryBlock& image, bool& banked);
/** Whether the decoded words begin with the bytes FF FF (an empty slot). */
bool dumpBeginsWithFFFF (const juce::MemoryBlock& image, bool& beginsWithFFFF);
