#pragma once

#include "device/link/framing/SysExMessage.h"

#include <juce_core/juce_core.h>

/*  Static tables that place the fields of each device message.

    A table is an array of rows {field id, byte offset counted from the F0 (so
    the first payload byte is 6), septet count}, ended by a row whose field id
    is -1. Fields lie back to back from byte 6 in row order, so a builder
    writes them one after another and the payload of a message built from a
    table is layoutPayloadLength() bytes long.

    Messages whose layout differs between the families have one table for model
    bytes below 16 (suffix Legacy) and one for 16 and up; models 6 to 8 carry
    the cab number split over two septets (suffix Split). Models of the newer
    family (isNewFamilyModel) use the tables without a suffix. The tables are
    constant and may be read from any thread.
*/
struct SysExFieldLayout
{
    juce::int32 fieldId;
    juce::int32 byteOffset;
    juce::int32 septetCount;
};

/** Offset of a field (first match among the rows before the end row); -1 when
    the table is null or lacks the field. */
int layoutOffset (const SysExFieldLayout* table, int fieldId) noexcept;

/** Septet count of a field; -1 when the table is null or lacks the field. */
int layoutSeptets (const SysExFieldLayout* table, int fieldId) noexcept;

/** Sum of the septet counts of all rows: the payload length of a message
    built from the table (0 for a null table). */
int layoutPayloadLength (const SysExFieldLayout* table) noexcept;

/** Reads a field of a message through its table: 0 when the field is missing
    or does not lie wholly inside the bytes. */
juce::uint32 readLayoutField (const juce::uint8* data, int size, const SysExFieldLayout* table, int fieldId) noexcept;
juce::uint32 readLayoutField (const juce::MemoryBlock& message, const SysExFieldLayout* table, int fieldId) noexcept;

/** Writes a field through its table, growing the block as writeSeptets does;
    a missing field is written nowhere. */
void writeLayoutField (juce::MemoryBlock& block, const SysExFieldLayout* table, int fieldId, juce::uint32 value);

// Opcode 0x03, models 16 and up: 0 bank, 1 preset number, 2 flag.
extern const SysExFieldLayout presetRequestLayout[];
// Opcode 0x03 (and the 0x46 request), below 16: 0 bank, 1 preset number.
extern const SysExFieldLayout presetRequestLayoutLegacy[];
// Opcode 0x19, 16 and up: 0 cab number (2 septets).
extern const SysExFieldLayout cabRequestLayout[];
// Opcode 0x19, below 16 except 6-8: 0 cab number (1 septet).
extern const SysExFieldLayout cabRequestLayoutLegacy[];
// Opcode 0x19, models 6-8: 0 cab number bits 7-13, 1 cab number bits 0-6.
extern const SysExFieldLayout cabRequestLayoutSplit[];
// Opcode 0x1F, all models: 0 block id.
extern const SysExFieldLayout blockRequestLayout[];
// Opcode 0x40, all models: 0 kind, 1 selector.
extern const SysExFieldLayout captureRequestLayout[];
// Opcode 0x3F, all models: 0 target slot, 1 the 31 name bytes copied as they are.
extern const SysExFieldLayout captureStoreLayout[];
// Opcode 0x64, all models: 0 opcode answered, 1 result code.
extern const SysExFieldLayout responseLayout[];
// Opcode 0x47 reply, all models: fields 0-4, two septets each.
extern const SysExFieldLayout systemInfoLayout[];
// Opcode 0x08 reply of all models but 16, 17, 18, 20, 21: fields 0-5, one septet each.
extern const SysExFieldLayout versionReplyLayoutLegacy[];
// Opcode 0x46, all models: fields 0 and 1.
extern const SysExFieldLayout bundleHeaderLayout[];
// Opcode 0x51 (16 and up) or 0x61 (below 16): 0 length (3 septets).
extern const SysExFieldLayout backupHeaderLayout[];
// Opcode 0x77, 16 and up: 0 bank, 1 preset number, 2 value count (3 septets).
extern const SysExFieldLayout presetHeaderLayout[];
// Opcode 0x77, below 16: 0 bank, 1 preset number, 2 value count (2 septets).
extern const SysExFieldLayout presetHeaderLayoutLegacy[];
// Opcode 0x78, 16 and up: 0 count, 1 1,024 values of three septets.
extern const SysExFieldLayout presetDataLayout[];
// Opcode 0x78, below 16: 0 count, 1 64 values of three septets.
extern const SysExFieldLayout presetDataLayoutLegacy[];
// Opcode 0x79, all models: 0 checksum (3 septets).
extern const SysExFieldLayout presetEndLayout[];
// Opcode 0x7A, 16 and up: 0 cab number, 1 word count.
extern const SysExFieldLayout cabHeaderLayout[];
// Opcode 0x7A, below 16 except 6-8: 0 cab number (1 septet), 1 word count.
extern const SysExFieldLayout cabHeaderLayoutLegacy[];
// Opcode 0x7A, models 6-8: 0 cab number bits 7-13, 1 bits 0-6, 2 word count.
extern const SysExFieldLayout cabHeaderLayoutSplit[];
// Opcode 0x7B, 16 and up: 0 count, 1 256 words of five septets.
extern const SysExFieldLayout cabDataLayout[];
// Opcode 0x7B, below 16: 0 count, 1 32 words of five septets.
extern const SysExFieldLayout cabDataLayoutLegacy[];
// Opcode 0x7C, all models: 0 checksum (5 septets).
extern const SysExFieldLayout cabEndLayout[];
// Opcode 0x74, 16 and up: 0 block id, 1 value count.
extern const SysExFieldLayout blockHeaderLayout[];
// Opcode 0x74, below 16: 0 block id, 1 value count, 2 flags.
extern const SysExFieldLayout blockHeaderLayoutLegacy[];
// Opcode 0x75, 16 and up: 0 count, 1 256 values of three septets.
extern const SysExFieldLayout blockDataLayout[];
// Opcode 0x75, below 16: 0 count, 1 64 values of three septets.
extern const SysExFieldLayout blockDataLayoutLegacy[];
// Opcode 0x67, below 16: 0 kind, 1 word count.
extern const SysExFieldLayout captureHeaderLayoutLegacy[];
// Opcode 0x68, 16 and up: 0 count, 1 256 words of five septets.
extern const SysExFieldLayout captureDataLayout[];
// Opcode 0x68, below 16: 0 count, 1 32 words of five septets.
extern const SysExFieldLayout captureDataLayoutLegacy[];
// Opcode 0x69, all models: 0 checksum (5 septets).
extern const SysExFieldLayout captureEndLayout[];
// Opcodes of units below model 16.
extern const SysExFieldLayout legacy0DLayout[];
extern const SysExFieldLayout legacy14Layout[];
extern const SysExFieldLayout legacy23Layout[];
extern const SysExFieldLayout legacy32Layout[];
extern const SysExFieldLayout legacy38Layout[];
extern const SysExFieldLayout legacy39Layout[];
