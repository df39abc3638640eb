#pragma once

#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/TransactionReplies.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/*  Bulk transfers: presets, cabinets (plain and banked), effect blocks, captured
    impulse responses and system backups travel as a header that names the item
    and announces its size, data messages, and (except for blocks) an end message
    with the XOR of the items.

    Builders write one message for the model they are given and return false only when their
    arguments are missing. Readers choose the layout by the model byte of the
    message they read and return false for another opcode, a message that does
    not begin with F0 or one of 6 bytes or less. Decoders turn a finished request
    (TransactionReplies, or any SysExTransaction through the template forms) back
    into a dump; they are strict: a transfer without its end message, with a
    second header, with a wrong checksum, or whose items disagree in number with
    the header is rejected. A data message never yields more items than it
    carries.

    Nothing here keeps state; the functions may be called from any thread on the
    caller's buffers. 16-bit values and 32-bit words are held in memory blocks
    in little-endian order.
*/

//==============================================================================
/** Items one data message carries at most. */
int presetDataCapacity (int model);   // 64 below model 16, 1,024 from 16
int cabDataCapacity (int model);      // 32 below model 16, 256 from 16
int blockDataCapacity (int model);    // 64 below model 16, 256 from 16
int captureDataCapacity (int model);  // 32 below model 16, 256 from 16
constexpr int bankedCabDataCapacity = 256;

/** XOR of the 16-bit values (zero-extended) of a block of values. */
juce::uint32 presetValueChecksum (const juce::MemoryBlock& values);
/** XOR of the 32-bit words of a block; a trailing partial word is ignored. */
juce::uint32 wordChecksum (const juce::MemoryBlock& words);

//==============================================================================
// Preset family (0x77 header, 0x78 data, 0x79 end).

struct PresetHeaderFields
{
    juce::uint16 bank = 0;
    juce::uint16 number = 0;
    juce::uint16 valueCount = 0;
};

struct PresetDataChunk
{
    juce::uint16 count = 0;
    juce::MemoryBlock values;   // count 16-bit values
};

struct PresetDump
{
    juce::int32 bank = 0;
    juce::int32 number = 0;
    juce::MemoryBlock values;   // 16-bit values
};

bool buildPresetHeader (juce::MidiMessage* message, const PresetHeaderFields& fields,
                        juce::uint8 model);
/** Always a full-size message: item slots after the values carried are zero.
    A chunk with more values than the message holds is refused. */
bool buildPresetData (juce::MidiMessage* message, const PresetDataChunk& chunk,
                      juce::uint8 model);
bool buildPresetEnd (juce::MidiMessage* message, juce::uint32 checksum, juce::uint8 model);

bool parsePresetHeader (const juce::MidiMessage& message, PresetHeaderFields& fields);
bool parsePresetData (const juce::MidiMessage& message, PresetDataChunk& chunk);
bool parsePresetEnd (const juce::MidiMessage& message, juce::uint32& checksum);

/** The request must be OP_REQUEST_PRESET with all its replies: one header, the
    data, one end; the values must match the header's count and the end's
    checksum. Values read before a failure stay in the dump. */
bool decodePresetDump (const TransactionReplies& transaction, PresetDump& dump);

//==============================================================================
// Cab family (0x7A header, 0x7B data, 0x7C end).

struct CabHeaderFields
{
    juce::uint32 cabNumber = 0;
    juce::uint32 wordCount = 0;
};

struct CabDataChunk
{
    juce::uint32 count = 0;
    juce::MemoryBlock words;    // count 32-bit words
};

struct CabDump
{
    juce::int32 cabNumber = 0;
    juce::MemoryBlock words;    // 32-bit words
};

/** Models 6 to 8 split the cab number into bits 7-13 and bits 0-6; other models
    below 16 carry it in one septet, 16 and up in two. */
bool buildCabHeader (juce::MidiMessage* message, const CabHeaderFields& fields,
                     juce::uint8 model);
/** Always a full-size message; refuses more words than the message holds. */
bool buildCabData (juce::MidiMessage* message, const juce::uint32* words, juce::uint32 count,
                   juce::uint8 model);
bool buildCabEnd (juce::MidiMessage* message, juce::uint32 checksum, juce::uint8 model);

/** The cab number comes back whole for every model (the split form joined). */
bool parseCabHeader (const juce::MidiMessage& message, CabHeaderFields& fields);
bool parseCabData (const juce::MidiMessage& message, CabDataChunk& chunk);
bool parseCabEnd (const juce::MidiMessage& message, juce::uint32& checksum);

/** The request must be OP_REQUEST_CAB or OP_REQUEST_CAPTURE with all replies;
    OP_RESPONSE replies are passed over. */
bool decodeCabDump (const TransactionReplies& transaction, CabDump& dump);

//==============================================================================
// Banked cab family (0x5A header, 0x5B data, 0x5C end); no layout tables.

struct BankedCabHeaderFields
{
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    juce::uint32 wordCount = 0;   // 21 bits
};

struct BankedCabDump
{
    juce::uint8 bank = 0;
    juce::uint16 slot = 0;
    juce::MemoryBlock words;
};

bool buildBankedCabHeader (juce::MidiMessage* message, const BankedCabHeaderFields& fields,
                           juce::uint8 model);
/** Cut to the words it carries (at most bankedCabDataCapacity); byteLength / 4 words. */
bool buildBankedCabData (juce::MidiMessage* message, const void* words, size_t byteLength,
                         juce::uint8 model);
bool buildBankedCabEnd (juce::MidiMessage* message, juce::uint32 checksum, juce::uint8 model);

bool parseBankedCabHeader (const juce::MidiMessage& message, BankedCabHeaderFields& fields);
bool parseBankedCabData (const juce::MidiMessage& message, CabDataChunk& chunk);
bool parseBankedCabEnd (const juce::MidiMessage& message, juce::uint32& checksum);

/** The request must be OP_REQUEST_CAB_BY_BANK or OP_REQUEST_CAPTURE. */
bool decodeBankedCabDump (const TransactionReplies& transaction, BankedCabDump& dump);

//==============================================================================
// Block family (0x74 header, 0x75 data, 0x76 end without payload).

struct BlockHeaderFields
{
    juce::uint16 blockId = 0;
    juce::uint16 valueCount = 0;
    juce::uint8 flags = 0;          // models below 16
    bool flag0 = false, flag1 = false, flag2 = false;
    juce::uint8 flagsHigh = 0;      // (flags & 0x08) | (flags >> 4)
};

struct BlockDataChunk
{
    juce::uint16 count = 0;
    juce::Array<juce::uint16> values;   // when built, entries beyond the array count as 0
};

struct BlockDump
{
    juce::uint16 blockId = 0;
    juce::Array<juce::int32> values;    // each a 16-bit value
    bool flag0 = false, flag1 = false, flag2 = false;   // models below 16
    juce::uint8 flagsHigh = 0;
};

bool buildBlockHeader (juce::MidiMessage* message, const BlockHeaderFields& fields,
                       juce::uint8 model);
/** Cut to the values it carries: 2 + 3 x count payload bytes. */
bool buildBlockDataMessage (juce::MidiMessage* message, const BlockDataChunk& chunk,
                            juce::uint8 model);
bool buildBlockEnd (juce::MidiMessage* message, juce::uint8 model);

bool parseBlockHeader (const juce::MidiMessage& message, BlockHeaderFields& fields);
/** Replaces the chunk's values with those the message carries. */
bool parseBlockData (const juce::MidiMessage& message, BlockDataChunk& chunk);
bool isBlockEndMessage (const juce::MidiMessage& message);

/** The request must be OP_REQUEST_BLOCK with all replies. Values are appended to
    the dump's array (not emptied first); true when their number equals the
    header's count. */
bool decodeBlockReply (const TransactionReplies& transaction, BlockDump& dump);
/** The same over a byte image of block messages of any model. */
bool decodeBlockData (const juce::MemoryBlock& image, BlockDump& dump);

/** A whole block image for (block, values): the header, ceil(count / 256)
    data messages of at most 256 values each, then the end message, appended
    to `image` after it has been emptied. At most 65,535 values are announced. */
void buildBlockImage (int blockId, const juce::Array<juce::int32>& values, juce::uint8 model,
                      juce::MemoryBlock& image);

//==============================================================================
// Capture family (0x67 header, 0x68 data, 0x69 end) and its request.

struct CaptureRequest
{
    juce::uint8 kind = 0;
    juce::uint8 selector = 0;
};

struct CaptureHeaderFields
{
    juce::uint16 kind = 0;
    juce::uint32 wordCount = 0;
};

struct CaptureDump
{
    juce::uint16 kind = 0;
    juce::MemoryBlock words;
};

struct CaptureReply
{
    juce::uint8 kind = 0, selector = 0;     // copied from the request
    juce::uint8 opcode = 0, result = 0;     // from an OP_RESPONSE among the replies
    CabDump cab;
    CaptureDump capture;
    BankedCabDump bankedCab;
};

/** The OP_REQUEST_CAPTURE message and the replies its kind takes for a model
    (unchanged, returned as -2, for other kinds). */
bool buildCaptureRequest (juce::MidiMessage* message, const CaptureRequest& request,
                          juce::uint8 model);
int captureRequestReplyCount (int kind, int model);   // -2: leave the count as it is
bool parseCaptureRequest (const juce::MidiMessage& message, juce::uint8& kind, juce::uint8& selector);

bool parseCaptureHeader (const juce::MidiMessage& message, CaptureHeaderFields& fields);
bool parseCaptureData (const juce::MidiMessage& message, CabDataChunk& chunk);
bool parseCaptureEnd (const juce::MidiMessage& message, juce::uint32& checksum);

bool decodeCaptureDump (const TransactionReplies& transaction, CaptureDump& dump);
/** Runs the decoder of whichever family answered; replies of two families fail. */
bool decodeCaptureReply (const TransactionReplies& transaction, CaptureReply& reply);

//==============================================================================
// Backups: the length of OP_BACKUP_HEADER (16 and up) or OP_LEGACY_BACKUP_HEADER.
bool readBackupHeader (const juce::MidiMessage& message, juce::uint32& length);

//==============================================================================
// Transaction forms: the same decoders over anything shaped like a SysExTransaction.

template <typename Transaction> bool decodePresetDump (Transaction* t, PresetDump& d)
{ return t != nullptr && decodePresetDump (TransactionReplies::of (*t), d); }
template <typename Transaction> bool decodeCabDump (Transaction* t, CabDump& d)
{ return t != nullptr && decodeCabDump (TransactionReplies::of (*t), d); }
template <typename Transaction> bool decodeBankedCabDump (Transaction* t, BankedCabDump& d)
{ return t != nullptr && decodeBankedCabDump (TransactionReplies::of (*t), d); }
template <typename Transaction> bool decodeBlockReply (Transaction* t, BlockDump& d)
{ return t != nullptr && decodeBlockReply (TransactionReplies::of (*t), d); }
template <typename Transaction> bool decodeCaptureDump (Transaction* t, CaptureDump& d)
{ return t != nullptr && decodeCaptureDump (TransactionReplies::of (*t), d); }
template <typename Transaction> bool decodeCaptureReply (Transaction* t, CaptureReply& r)
{ return t != nullptr && decodeCaptureReply (TransactionReplies::of (*t), r); }
