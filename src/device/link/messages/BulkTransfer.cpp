/*
 * Builds, parses and decodes the SysEx messages that carry presets, cabs, blocks and captures in
 * bulk, and reads the header of a backup. Numbers travel as groups of 7-bit septets from byte 6 of
 * a message on, placed either by a layout table or by fixed offsets, and the model number selects
 * between the new family's format and the legacy one. The build functions fill one message each,
 * and the parse functions read one back into a chunk or field struct. The decode functions run
 * over the replies of a complete transaction: checksummed families share walkDump, which wants one
 * header, then data, then one end, while blocks have a looser walk of their own without a
 * checksum. Item bytes are gathered in little-endian order, which the checksum functions rely on.
 */
#include "device/link/messages/BulkTransfer.h"

#include "device/link/framing/SysExFieldLayout.h"
#include "device/link/messages/MessageBytes.h"
#include "device/link/framing/SysExFileScanner.h"

#include <vector>

namespace
{
// Widths are the fewest septets that hold the number: two give 14 bits, too few for 16, so a value
// takes three (21 bits); four give 28, so a 32-bit word takes five (35 bits).
constexpr int valueSeptets = 3;   // a 16-bit value
constexpr int wordSeptets = 5;    // a 32-bit word
// Two septets limit an announced count to 16383.
constexpr int countSeptets = 2;   // the count in front of the items of a data message
// The payload starts at byte 6 and the two count septets fill bytes 6 and 7.
constexpr int firstItemOffset = 8;

using namespace messagebytes;

/** Items of the given width that lie wholly in the payload of a data message
    (between the count and the checksum). */
int itemsPresent (const juce::MidiMessage& m, int septetsPerItem)
{
    // The 2 leaves out the bytes that close the message after its payload. A 25-byte message has
    // 25 - 2 - 8 = 15 bytes of room, which is 5 values of three septets or 3 words of five; the
    // integer division drops an item that is cut off.
    const int room = sizeOf (m) - 2 - firstItemOffset;
    return room > 0 ? room / septetsPerItem : 0;
}

// Reads the low byte first whatever the host's byte order, so 34 12 in memory gives 0x1234. The
// index is not checked here; callers compare it with the block's size first.
juce::uint16 valueAt (const juce::MemoryBlock& values, size_t index)
{
    const auto* b = static_cast<const juce::uint8*> (values.getData()) + index * 2;
    return (juce::uint16) (b[0] | (b[1] << 8));
}

// Takes the words as raw little-endian bytes, so the pointer needs no 4-byte alignment. A caller
// that holds native integers has to convert them first, as buildCabData does.
juce::uint32 wordAt (const void* words, size_t index)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const juce::uint8*> (words) + index * 4);
}

// Counterpart of wordAt: the low byte goes first on any host, so gathered words can be checksummed
// and sent again without conversion.
void putWord (juce::uint8* out, juce::uint32 w)
{
    for (int i = 0; i < 4; ++i)
        out[i] = (juce::uint8) (w >> (8 * i));
}

// Does not check the message's length itself: count must already be cut to what the message holds,
// which dataCount does. Words are added behind what out already contains.
void appendWordsFrom (const juce::MidiMessage& m, int count, juce::MemoryBlock& out)
{
    std::vector<juce::uint8> bytes ((size_t) count * 4);
    const auto* in = bytesOf (m) + firstItemOffset;
    for (int i = 0; i < count; ++i)
    {
        const auto w = readSeptets (in + i * wordSeptets, wordSeptets, 0, wordSeptets);
        putWord (bytes.data() + i * 4, w);
    }
    out.append (bytes.data(), bytes.size());
}

// Same contract as appendWordsFrom, but with three septets in and two bytes out per item. The cast
// keeps the low 16 of the 21 bits that three septets can carry.
void appendValuesFrom (const juce::MidiMessage& m, int count, juce::MemoryBlock& out)
{
    std::vector<juce::uint8> bytes ((size_t) count * 2);
    const auto* in = bytesOf (m) + firstItemOffset;
    for (int i = 0; i < count; ++i)
    {
        const auto v = (juce::uint16) readSeptets (in + i * valueSeptets, valueSeptets, 0, valueSeptets);
        bytes[(size_t) i * 2] = (juce::uint8) (v & 0xFF);
        bytes[(size_t) i * 2 + 1] = (juce::uint8) (v >> 8);
    }
    out.append (bytes.data(), bytes.size());
}

/** Count of a data message (two septets at byte 6), cut to the items it holds,
    so that a message never yields items it does not carry. */
int dataCount (const juce::MidiMessage& m, int septetsPerItem)
{
    // With 64 values announced but only 15 bytes of room, the result is 5; with 3 announced in the
    // same room it is 3, and the remaining bytes are taken as padding.
    const int announced = (int) readSeptets (m, 6, countSeptets);
    return juce::jmin (announced, itemsPresent (m, septetsPerItem));
}

// Common last step of the builders. A null message is refused here, so they need no check of their
// own.
bool build (juce::MidiMessage* message, juce::uint8 opcode, const std::vector<juce::uint8>& payload, juce::uint8 model)
{
    if (message == nullptr)
        return false;
    // An empty payload, as in a block end, is passed as a null pointer with length 0.
    buildSysExMessage (*message, opcode, payload.empty() ? nullptr : payload.data(), (int) payload.size(), model);
    return true;
}

/** A payload placed by a layout table, fields written in row order. */
struct LayoutPayload
{
    // The bytes start as zeros, so fields that are never set and unused item slots go out as 0.
    explicit LayoutPayload (const SysExFieldLayout* t) : table (t), bytes ((size_t) layoutPayloadLength (t)) {}

    void set (int fieldId, juce::uint32 value)
    {
        // Layout offsets count from the start of the message, while bytes starts at the payload,
        // hence the 6: a field at message byte 8 lands at index 2.
        const int offset = layoutOffset (table, fieldId) - 6;
        const int count = layoutSeptets (table, fieldId);
        // A field that the table does not place inside the payload is skipped silently, so a wrong
        // field id shows up as a zero in the message and not as an error.
        if (offset >= 0 && count > 0 && offset + count <= (int) bytes.size())
            writeSeptets (bytes.data() + offset, value, count);
    }

    const SysExFieldLayout* table;
    std::vector<juce::uint8> bytes;
};

/** A data message of words, count first; full size when fullSlots is above 0. */
std::vector<juce::uint8> wordPayload (const void* words, juce::uint32 count, int fullSlots)
{
    // Full-size messages keep their length however few words they carry: with 32 slots the payload
    // is 2 + 32 * 5 = 162 bytes even for one word. When fullSlots is given, count must not exceed
    // it, or the loop below would write past the vector; buildCabData checks this beforehand.
    const int slots = fullSlots > 0 ? fullSlots : (int) count;
    std::vector<juce::uint8> payload ((size_t) (countSeptets + slots * wordSeptets));
    writeSeptets (payload.data(), count, countSeptets);
    for (juce::uint32 i = 0; i < count; ++i)
        writeSeptets (payload.data() + countSeptets + i * wordSeptets, wordAt (words, i), wordSeptets);
    return payload;
}

/** The walk shared by the checksummed families: one header, data, one end. */
struct DumpWalk
{
    bool headerSeen = false;
    bool endSeen = false;
    juce::uint32 announced = 0;
    // Cleared for a capture header that is too short to state its count; isGood then leaves out
    // the count comparison but still requires the checksum to match.
    bool announcedKnown = true;
    juce::uint32 checksum = 0;

    bool takeHeader()
    {
        if (headerSeen)
            return false;   // a second header would silently drop what came before
        headerSeen = true;
        return true;
    }

    // Data before the header or after the end makes walkDump give up, so items are not gathered
    // outside the frame they belong to.
    bool canTakeData() const { return headerSeen && ! endSeen; }

    bool takeEnd (juce::uint32 sum)
    {
        // An end without a header, or a second end, fails the dump; otherwise a later checksum
        // would replace the first.
        if (! headerSeen || endSeen)
            return false;
        endSeen = true;
        checksum = sum;
        return true;
    }

    bool isGood (size_t items, juce::uint32 itemXor) const
    {
        // Both tests are needed: an XOR does not notice a lost item of value 0 or a lost pair of
        // equal items, but the count does.
        return headerSeen && endSeen && (! announcedKnown || items == announced) && itemXor == checksum;
    }
};

/** One family of checksummed dumps: its header, data and end messages,
    whether the unit's answers (OP_RESPONSE) may sit among its replies, the
    width of its items (2: 16-bit values, 4: 32-bit words) and how a data and
    an end message read. */
struct DumpFamily
{
    // The opcodes that walkDump compares with each reply; one that matches none of them ends the
    // walk with false.
    juce::uint8 header, data, end;
    bool answersAmongReplies;
    size_t itemBytes;
    // Plain function pointers let each family be a static constexpr table, so whatever is stored
    // here must be a captureless lambda or an ordinary function.
    void (*appendData) (const juce::MidiMessage&, juce::MemoryBlock& items);
    void (*readEnd) (const juce::MidiMessage&, juce::uint32& checksum);
};

/** The walk of every checksummed dump: one header (read by takeHeader into
    the dump and the walk's announced count; false when it cannot be read),
    data after it, one end; good when the items are as many as announced and
    their checksum is the end's. */
template <typename TakeHeader>
bool walkDump (const TransactionReplies& transaction, const DumpFamily& family, juce::MemoryBlock& items,
               TakeHeader&& takeHeader)
{
    // The walk state is new for each call, but the caller's dump is filled as the replies are
    // read, so after a false result it may hold a header and items of a dump that failed.
    DumpWalk walk;
    for (const auto& reply : transaction.replies)
    {
        if (! isDeviceMessage (reply))
            return false;
        const auto op = opcodeOf (reply);
        // Tested before the family's own opcodes, so an answer may stand anywhere, even ahead of
        // the header or behind the end, without changing the state of the walk.
        if (op == OP_RESPONSE && family.answersAmongReplies)
            continue;
        if (op == family.header)
        {
            // The order matters: walk.takeHeader refuses a repeated header before the family's
            // reader can overwrite the fields taken from the first one.
            if (! walk.takeHeader() || ! takeHeader (reply, walk))
                return false;
            // Drops items left in the dump from earlier use. Since one header is accepted and data
            // must follow it, everything gathered from here on belongs to this transaction.
            items.reset();
        }
        else if (op == family.data)
        {
            if (! walk.canTakeData())
                return false;
            family.appendData (reply, items);
        }
        else if (op == family.end)
        {
            juce::uint32 sum = 0;
            family.readEnd (reply, sum);
            if (! walk.takeEnd (sum))
                return false;
        }
        else
        {
            return false;   // another message (among preset replies the unit's refusal too) spoils the dump
        }
    }
    // The item width changes the result for the same bytes: 01 00 02 00 gives 1 ^ 2 = 3 as two
    // values, but 0x00020001 as one word.
    const auto sum = family.itemBytes == 2 ? presetValueChecksum (items) : wordChecksum (items);
    return walk.isGood (items.getSize() / family.itemBytes, sum);
}

/** The checksum of an end message: one 32-bit field. */
bool parseEndMessage (const juce::MidiMessage& message, juce::uint8 opcode, const SysExFieldLayout* layout,
                      juce::uint32& checksum)
{
    if (! hasOpcode (message, opcode))
        return false;
    checksum = field (message, layout, 0);
    return true;
}

/** A data message of words, cut to what the model's messages hold. */
bool parseWordData (const juce::MidiMessage& message, juce::uint8 opcode, int capacity, CabDataChunk& chunk)
{
    if (! hasOpcode (message, opcode))
        return false;
    // Three limits apply: the announced count, the items that fit in the message, and the model's
    // capacity. The smallest wins, so padding or excess words are not taken as data.
    const int count = juce::jmin (dataCount (message, wordSeptets), capacity);
    chunk.count = (juce::uint32) count;
    // Emptied first because appendWordsFrom adds to the end; a chunk can therefore be used for
    // several messages in turn.
    chunk.words.reset();
    appendWordsFrom (message, count, chunk.words);
    return true;
}

// Turns a parse function that fills a chunk into the plain function that DumpFamily stores. The
// parse result can be ignored because walkDump has already matched the opcode.
template <typename Chunk, bool (*parse) (const juce::MidiMessage&, Chunk&)>
void appendWordChunk (const juce::MidiMessage& message, juce::MemoryBlock& items)
{
    Chunk chunk;
    parse (message, chunk);
    items.append (chunk.words.getData(), chunk.words.getSize());
}

// Adapts a parse function with a bool result to the void signature of readEnd. walkDump sets the
// sum to 0 beforehand, so it has a defined value even if parse leaves it alone.
template <bool (*parse) (const juce::MidiMessage&, juce::uint32&)>
void readEndChecksum (const juce::MidiMessage& message, juce::uint32& checksum)
{
    parse (message, checksum);
}
} // namespace

//==============================================================================
int presetDataCapacity (int model) { return isNewFamilyModel (model) ? 1024 : 64; }
// Applies in both directions: buildCabData refuses more words than this and pads shorter messages
// up to it, and parseCabData cuts a received count to it. Changing a number therefore changes the
// length of the messages sent.
int cabDataCapacity (int model) { return isNewFamilyModel (model) ? 256 : 32; }
int blockDataCapacity (int model) { return isNewFamilyModel (model) ? 256 : 64; }
int captureDataCapacity (int model) { return isNewFamilyModel (model) ? 256 : 32; }

// XORs the 16-bit values, so their order does not matter: 0x1234 and 0x00FF give 0x12CB. An empty
// block gives 0, and an odd last byte is left out.
juce::uint32 presetValueChecksum (const juce::MemoryBlock& values)
{
    juce::uint32 sum = 0;
    const size_t count = values.getSize() / 2;
    for (size_t i = 0; i < count; ++i)
        sum ^= valueAt (values, i);
    return sum;
}

// The same XOR over 32-bit little-endian words. One to three bytes left over at the end do not
// count.
juce::uint32 wordChecksum (const juce::MemoryBlock& words)
{
    juce::uint32 sum = 0;
    const size_t count = words.getSize() / 4;
    for (size_t i = 0; i < count; ++i)
        sum ^= wordAt (words.getData(), i);
    return sum;
}

//==============================================================================
bool buildPresetHeader (juce::MidiMessage* message, const PresetHeaderFields& fields, juce::uint8 model)
{
    // The two layouts may place the fields differently but share the field ids 0, 1 and 2, so the
    // calls below serve both families.
    LayoutPayload p (isNewFamilyModel (model) ? presetHeaderLayout : presetHeaderLayoutLegacy);
    p.set (0, fields.bank);
    p.set (1, fields.number);
    p.set (2, fields.valueCount);
    return build (message, OP_PRESET_HEADER, p.bytes, model);
}

bool buildPresetData (juce::MidiMessage* message, const PresetDataChunk& chunk, juce::uint8 model)
{
    const int capacity = presetDataCapacity (model);
    // Has to come before the loop, which writes straight into the payload without the bounds test
    // of LayoutPayload::set. The layout in turn must have room for as many values as
    // presetDataCapacity allows.
    if ((int) chunk.count > capacity)
        return false;
    LayoutPayload p (isNewFamilyModel (model) ? presetDataLayout : presetDataLayoutLegacy);
    p.set (0, chunk.count);
    // The count may be larger than the number of values present; the missing ones are sent as 0.
    // With a count of 4 and 6 bytes of values, three are real and the fourth is 0.
    const size_t held = chunk.values.getSize() / 2;
    for (size_t i = 0; i < chunk.count; ++i)
        writeSeptets (p.bytes.data() + countSeptets + i * valueSeptets, i < held ? valueAt (chunk.values, i) : 0u,
                    valueSeptets);
    return build (message, OP_PRESET_DATA, p.bytes, model);
}

bool buildPresetEnd (juce::MidiMessage* message, juce::uint32 checksum, juce::uint8 model)
{
    LayoutPayload p (presetEndLayout);
    p.set (0, checksum);
    return build (message, OP_PRESET_END, p.bytes, model);
}

bool parsePresetHeader (const juce::MidiMessage& message, PresetHeaderFields& fields)
{
    if (! hasOpcode (message, OP_PRESET_HEADER))
        return false;
    const auto* table = isNewFamilyModel (modelOf (message)) ? presetHeaderLayout : presetHeaderLayoutLegacy;
    fields.bank = (juce::uint16) field (message, table, 0);
    fields.number = (juce::uint16) field (message, table, 1);
    fields.valueCount = (juce::uint16) field (message, table, 2);
    return true;
}

bool parsePresetData (const juce::MidiMessage& message, PresetDataChunk& chunk)
{
    if (! hasOpcode (message, OP_PRESET_DATA))
        return false;
    // The capacity comes from the model number in the message itself, so no other knowledge of the
    // sender is needed. It is at most 1024, so the cast to 16 bits below loses nothing.
    const int count = juce::jmin (dataCount (message, valueSeptets), presetDataCapacity (modelOf (message)));
    chunk.count = (juce::uint16) count;
    chunk.values.reset();
    appendValuesFrom (message, count, chunk.values);
    return true;
}

bool parsePresetEnd (const juce::MidiMessage& message, juce::uint32& checksum)
{
    return parseEndMessage (message, OP_PRESET_END, presetEndLayout, checksum);
}

bool decodePresetDump (const TransactionReplies& transaction, PresetDump& dump)
{
    // An unfinished transaction is refused before the dump is touched.
    if (transaction.getOpCode() != OP_REQUEST_PRESET || ! transaction.isComplete())
        return false;

    // The false means that an answer among the replies spoils a preset dump, unlike the cab and
    // capture families. Items are two bytes wide, which selects presetValueChecksum.
    static constexpr DumpFamily presets { OP_PRESET_HEADER, OP_PRESET_DATA, OP_PRESET_END, false, 2,
                                          [] (const juce::MidiMessage& m, juce::MemoryBlock& items)
                                          {
                                              PresetDataChunk chunk;
                                              parsePresetData (m, chunk);
                                              items.append (chunk.values.getData(), chunk.values.getSize());
                                          },
                                          readEndChecksum<parsePresetEnd> };
    return walkDump (transaction, presets, dump.values, [&dump] (const juce::MidiMessage& header, DumpWalk& walk)
    {
        const auto* table = isNewFamilyModel (modelOf (header)) ? presetHeaderLayout : presetHeaderLayoutLegacy;
        dump.bank = (juce::int32) field (header, table, 0);
        dump.number = (juce::int32) field (header, table, 1);
        // Gives the walk the number of values it must have gathered by the end for the dump to be
        // good.
        walk.announced = field (header, table, 2);
        return true;
    });
}

//==============================================================================
bool buildCabHeader (juce::MidiMessage* message, const CabHeaderFields& fields, juce::uint8 model)
{
    // Models 6 to 8 must be tested before the family, because their header splits the cab number
    // over two separate septets. Number 300 is sent as 300 >> 7 = 2 and 300 & 0x7F = 44. The two
    // halves hold 14 bits, so numbers up to 16383 survive.
    if (model >= 6 && model <= 8)
    {
        LayoutPayload p (cabHeaderLayoutSplit);
        p.set (0, (fields.cabNumber >> 7) & 0x7F);
        p.set (1, fields.cabNumber & 0x7F);
        p.set (2, fields.wordCount);
        return build (message, OP_CAB_HEADER, p.bytes, model);
    }
    LayoutPayload p (isNewFamilyModel (model) ? cabHeaderLayout : cabHeaderLayoutLegacy);
    p.set (0, fields.cabNumber);
    p.set (1, fields.wordCount);
    return build (message, OP_CAB_HEADER, p.bytes, model);
}

bool buildCabData (juce::MidiMessage* message, const juce::uint32* words, juce::uint32 count, juce::uint8 model)
{
    const int capacity = cabDataCapacity (model);
    // A null pointer is accepted only with a count of 0, which gives a message made of padding
    // alone.
    if ((int) count > capacity || (words == nullptr && count > 0))
        return false;
    // The caller passes native integers, while wordPayload reads its input as little-endian bytes.
    // The swap makes both agree on a big-endian host and changes nothing on a little-endian one.
    std::vector<juce::uint32> little (count);
    for (juce::uint32 i = 0; i < count; ++i)
        little[i] = juce::ByteOrder::swapIfBigEndian (words[i]);
    // Passing the capacity as fullSlots makes every cab data message of a model the same length;
    // the words after count are zeros.
    return build (message, OP_CAB_DATA, wordPayload (little.data(), count, capacity), model);
}

bool buildCabEnd (juce::MidiMessage* message, juce::uint32 checksum, juce::uint8 model)
{
    LayoutPayload p (cabEndLayout);
    p.set (0, checksum);
    return build (message, OP_CAB_END, p.bytes, model);
}

bool parseCabHeader (const juce::MidiMessage& message, CabHeaderFields& fields)
{
    if (! hasOpcode (message, OP_CAB_HEADER))
        return false;
    const int model = modelOf (message);
    // Must select the same table as buildCabHeader for the same model, or the fields would be read
    // from the wrong bytes.
    const auto* table = (model >= 6 && model <= 8) ? cabHeaderLayoutSplit
                        : isNewFamilyModel (model)          ? cabHeaderLayout
                                                   : cabHeaderLayoutLegacy;
    // A header cut short cannot say how many words follow.
    if (sizeOf (message) < sysExFrameOverhead + layoutPayloadLength (table))
        return false;
    if (table == cabHeaderLayoutSplit)
    {
        // Joins the halves again: 2 and 44 give (2 << 7) | 44 = 300.
        fields.cabNumber = (field (message, table, 0) << 7) | field (message, table, 1);
        fields.wordCount = field (message, table, 2);
    }
    else
    {
        fields.cabNumber = field (message, table, 0);
        fields.wordCount = field (message, table, 1);
    }
    return true;
}

bool parseCabData (const juce::MidiMessage& message, CabDataChunk& chunk)
{
    return parseWordData (message, OP_CAB_DATA, cabDataCapacity (modelOf (message)), chunk);
}

bool parseCabEnd (const juce::MidiMessage& message, juce::uint32& checksum)
{
    return parseEndMessage (message, OP_CAB_END, cabEndLayout, checksum);
}

bool decodeCabDump (const TransactionReplies& transaction, CabDump& dump)
{
    const auto request = transaction.getOpCode();
    // A capture request is allowed as well, because its answer can be a cab dump;
    // decodeCaptureReply calls this function for that case.
    if ((request != OP_REQUEST_CAB && request != OP_REQUEST_CAPTURE) || ! transaction.isComplete())
        return false;

    // The true lets answers sit among the cab messages; the walk steps over them. Four-byte items
    // select wordChecksum.
    static constexpr DumpFamily cabs { OP_CAB_HEADER, OP_CAB_DATA, OP_CAB_END, true, 4,
                                       appendWordChunk<CabDataChunk, parseCabData>, readEndChecksum<parseCabEnd> };
    return walkDump (transaction, cabs, dump.words, [&dump] (const juce::MidiMessage& header, DumpWalk& walk)
    {
        CabHeaderFields fields;
        if (! parseCabHeader (header, fields))
            return false;
        dump.cabNumber = (juce::int32) fields.cabNumber;
        walk.announced = fields.wordCount;
        return true;
    });
}

//==============================================================================
bool buildBankedCabHeader (juce::MidiMessage* message, const BankedCabHeaderFields& fields, juce::uint8 model)
{
    // The payload is fixed for all models: bank in one septet, slot in two (up to 16383), word
    // count in three (up to 2097151). parseBankedCabHeader reads the same places, 6 bytes further
    // on.
    std::vector<juce::uint8> payload (6);
    writeSeptets (payload.data(), fields.bank & 0x7F, 1);
    writeSeptets (payload.data() + 1, fields.slot, 2);
    writeSeptets (payload.data() + 3, fields.wordCount, 3);
    return build (message, OP_BANKED_CAB_HEADER, payload, model);
}

bool buildBankedCabData (juce::MidiMessage* message, const void* words, size_t byteLength, juce::uint8 model)
{
    // Whole words only: 10 bytes give 2 words and the last two bytes are not sent. The input must
    // already be little-endian, since it is not converted here.
    const auto count = (juce::uint32) (byteLength / 4);
    if ((int) count > bankedCabDataCapacity || (words == nullptr && count > 0))
        return false;
    // With 0 for fullSlots the message is just as long as its words need, unlike the padded
    // messages of buildCabData.
    return build (message, OP_BANKED_CAB_DATA, wordPayload (words, count, 0), model);
}

bool buildBankedCabEnd (juce::MidiMessage* message, juce::uint32 checksum, juce::uint8 model)
{
    std::vector<juce::uint8> payload (5);
    writeSeptets (payload.data(), checksum, 5);
    return build (message, OP_BANKED_CAB_END, payload, model);
}

bool parseBankedCabHeader (const juce::MidiMessage& message, BankedCabHeaderFields& fields)
{
    if (! hasOpcode (message, OP_BANKED_CAB_HEADER))
        return false;
    const int size = sizeOf (message);
    // Each size test covers the last byte its field reads: byte 6, bytes 7 and 8, bytes 9 to 11. A
    // short message still parses, and the fields it lacks become 0.
    fields.bank = size >= 7 ? (juce::uint8) (bytesOf (message)[6] & 0x7F) : (juce::uint8) 0;
    fields.slot = size >= 9 ? (juce::uint16) readSeptets (message, 7, 2) : (juce::uint16) 0;
    fields.wordCount = size >= 12 ? readSeptets (message, 9, 3) : 0u;
    return true;
}

bool parseBankedCabData (const juce::MidiMessage& message, CabDataChunk& chunk)
{
    if (! hasOpcode (message, OP_BANKED_CAB_DATA))
        return false;
    // The count itself occupies bytes 6 and 7, so it is read only from 8 bytes up. No model
    // capacity applies here; the length of the message is the limit.
    const int count = sizeOf (message) >= 8 ? dataCount (message, wordSeptets) : 0;
    chunk.count = (juce::uint32) count;
    chunk.words.reset();
    appendWordsFrom (message, count, chunk.words);
    return true;
}

bool parseBankedCabEnd (const juce::MidiMessage& message, juce::uint32& checksum)
{
    if (! hasOpcode (message, OP_BANKED_CAB_END))
        return false;
    // The five septets fill bytes 6 to 10, hence 11. A shorter end yields checksum 0.
    checksum = sizeOf (message) >= 11 ? readSeptets (message, 6, 5) : 0u;
    return true;
}

bool decodeBankedCabDump (const TransactionReplies& transaction, BankedCabDump& dump)
{
    const auto request = transaction.getOpCode();
    // Like a plain cab dump, a banked one can also answer a capture request, which is how
    // decodeCaptureReply gets here.
    if ((request != OP_REQUEST_CAB_BY_BANK && request != OP_REQUEST_CAPTURE) || ! transaction.isComplete())
        return false;

    static constexpr DumpFamily bankedCabs { OP_BANKED_CAB_HEADER, OP_BANKED_CAB_DATA, OP_BANKED_CAB_END, true, 4,
                                             appendWordChunk<CabDataChunk, parseBankedCabData>,
                                             readEndChecksum<parseBankedCabEnd> };
    return walkDump (transaction, bankedCabs, dump.words, [&dump] (const juce::MidiMessage& header, DumpWalk& walk)
    {
        BankedCabHeaderFields fields;
        parseBankedCabHeader (header, fields);
        dump.bank = fields.bank;
        dump.slot = fields.slot;
        walk.announced = fields.wordCount;
        return true;
    });
}

//==============================================================================
bool buildBlockHeader (juce::MidiMessage* message, const BlockHeaderFields& fields, juce::uint8 model)
{
    LayoutPayload p (isNewFamilyModel (model) ? blockHeaderLayout : blockHeaderLayoutLegacy);
    p.set (0, fields.blockId);
    p.set (1, fields.valueCount);
    // The flags are written just for the legacy layout, and the mask keeps them within one septet.
    if (! isNewFamilyModel (model))
        p.set (2, fields.flags & 0x7F);
    return build (message, OP_BLOCK_HEADER, p.bytes, model);
}

bool buildBlockDataMessage (juce::MidiMessage* message, const BlockDataChunk& chunk, juce::uint8 model)
{
    // The count travels in two septets; a larger one could not be read back.
    if (chunk.count > 0x3FFF)
        return false;
    std::vector<juce::uint8> payload ((size_t) (countSeptets + chunk.count * valueSeptets));
    writeSeptets (payload.data(), chunk.count, countSeptets);
    // The payload has room for count values, and any that the array does not hold are sent as 0,
    // so the announced count and the message length always agree.
    for (int i = 0; i < (int) chunk.count; ++i)
        writeSeptets (payload.data() + countSeptets + i * valueSeptets,
                    i < chunk.values.size() ? chunk.values.getUnchecked (i) : 0u, valueSeptets);
    return build (message, OP_BLOCK_DATA, payload, model);
}

bool buildBlockEnd (juce::MidiMessage* message, juce::uint8 model)
{
    return build (message, OP_BLOCK_END, {}, model);
}

bool parseBlockHeader (const juce::MidiMessage& message, BlockHeaderFields& fields)
{
    if (! hasOpcode (message, OP_BLOCK_HEADER))
        return false;
    // This branch returns without touching the flag members, so for the new family they keep
    // whatever the caller had in them; takeBlockMessage copies them for legacy models only.
    if (isNewFamilyModel (modelOf (message)))
    {
        fields.blockId = (juce::uint16) field (message, blockHeaderLayout, 0);
        fields.valueCount = (juce::uint16) field (message, blockHeaderLayout, 1);
        return true;
    }
    fields.blockId = (juce::uint16) field (message, blockHeaderLayoutLegacy, 0);
    fields.valueCount = (juce::uint16) field (message, blockHeaderLayoutLegacy, 1);
    fields.flags = (juce::uint8) field (message, blockHeaderLayoutLegacy, 2);
    fields.flag0 = (fields.flags & 0x01) != 0;
    fields.flag1 = (fields.flags & 0x02) != 0;
    fields.flag2 = (fields.flags & 0x04) != 0;
    // Bit 3 stays where it is and bits 4 to 6 move down to bits 0 to 2. Flags of 0x5A set flag1
    // alone among the three bools and give 0x08 | 0x05 = 0x0D here.
    fields.flagsHigh = (juce::uint8) ((fields.flags & 0x08) | (fields.flags >> 4));
    return true;
}

bool parseBlockData (const juce::MidiMessage& message, BlockDataChunk& chunk)
{
    if (! hasOpcode (message, OP_BLOCK_DATA))
        return false;
    const int count = dataCount (message, valueSeptets);
    chunk.count = (juce::uint16) count;
    // clearQuick keeps the storage, so a chunk that is used again need not allocate each time.
    chunk.values.clearQuick();
    chunk.values.ensureStorageAllocated (count);
    const auto* in = bytesOf (message) + firstItemOffset;
    for (int i = 0; i < count; ++i)
        chunk.values.add ((juce::uint16) readSeptets (in + i * valueSeptets, valueSeptets, 0, valueSeptets));
    return true;
}

bool isBlockEndMessage (const juce::MidiMessage& message)
{
    return hasOpcode (message, OP_BLOCK_END);
}

namespace
{
/** One block message into the dump; false ends the walk. */
bool takeBlockMessage (const juce::MidiMessage& m, BlockDump& dump, bool& headerSeen, juce::uint32& announced)
{
    if (! isDeviceMessage (m))
        return false;
    switch (opcodeOf (m))
    {
        case OP_BLOCK_HEADER:
        {
            BlockHeaderFields fields;
            // A second header ends the walk, since it would replace the id and the announced count
            // of the values already gathered.
            if (headerSeen || ! parseBlockHeader (m, fields))
                return false;
            headerSeen = true;
            dump.blockId = fields.blockId;
            announced = fields.valueCount;
            if (! isNewFamilyModel (modelOf (m)))
            {
                dump.flag0 = fields.flag0;
                dump.flag1 = fields.flag1;
                dump.flag2 = fields.flag2;
                dump.flagsHigh = fields.flagsHigh;
            }
            return true;
        }
        case OP_BLOCK_DATA:
        {
            BlockDataChunk chunk;
            parseBlockData (m, chunk);
            // Values are added behind those of earlier messages, so a block may be spread over any
            // number of data messages.
            for (auto v : chunk.values)
                dump.values.add ((juce::int32) v);
            return true;
        }
        case OP_BLOCK_END:
            // A block end carries no checksum, so there is nothing to take from it; the count is
            // the test of completeness.
            return true;
        default:
            return false;
    }
}
} // namespace

bool decodeBlockReply (const TransactionReplies& transaction, BlockDump& dump)
{
    if (transaction.getOpCode() != OP_REQUEST_BLOCK || ! transaction.isComplete())
        return false;
    // The dump's values are not cleared here, and the final comparison counts all of them, so the
    // caller must pass a dump without values.
    bool headerSeen = false;
    juce::uint32 announced = 0;
    for (const auto& reply : transaction.replies)
        if (! takeBlockMessage (reply, dump, headerSeen, announced))
            return false;
    // Without a header announced stays 0, so such a transaction passes only if it brought no
    // values either.
    return (juce::uint32) dump.values.size() == announced;
}

// Does for a stored byte image what decodeBlockReply does for live replies: the scanner cuts the
// image into single messages, and each goes through takeBlockMessage. Here too the dump must
// arrive without values.
bool decodeBlockData (const juce::MemoryBlock& image, BlockDump& dump)
{
    bool headerSeen = false;
    juce::uint32 announced = 0;
    SysExFileScanner scanner;
    if (! scanner.init (image.getData(), image.getSize(), 254))
        return dump.values.isEmpty();   // no bytes: no block, nothing announced
    juce::MemoryBlock raw;
    while (true)
    {
        raw.reset();
        if (! scanner.next (raw))
            break;
        const juce::MidiMessage m (raw.getData(), (int) raw.getSize());
        if (! takeBlockMessage (m, dump, headerSeen, announced))
            return false;
    }
    return (juce::uint32) dump.values.size() == announced;
}

void buildBlockImage (int blockId, const juce::Array<juce::int32>& values, juce::uint8 model,
                      juce::MemoryBlock& image)
{
    // 600 values become three data messages of 256, 256 and 88. An empty array gives just a header
    // and an end.
    constexpr int valuesPerMessage = 256;
    const auto add = [&image] (const juce::MidiMessage& m) { image.append (m.getRawData(), (size_t) m.getRawDataSize()); };
    image.reset();
    BlockHeaderFields fields;
    fields.blockId = (juce::uint16) blockId;
    fields.valueCount = (juce::uint16) juce::jmin (65535, values.size());
    juce::MidiMessage m;
    if (buildBlockHeader (&m, fields, model))
        add (m);
    for (int start = 0; start < values.size(); start += valuesPerMessage)
    {
        BlockDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin (valuesPerMessage, values.size() - start);
        // The conversion keeps the low 16 bits, so -1 is stored as 65535.
        for (int i = 0; i < chunk.count; ++i)
            chunk.values.add ((juce::uint16) values[start + i]);
        if (buildBlockDataMessage (&m, chunk, model))
            add (m);
    }
    // The same message object is filled again for each step; this works because add copies its
    // bytes into the image straight away.
    if (buildBlockEnd (&m, model))
        add (m);
}

//==============================================================================
bool buildCaptureRequest (juce::MidiMessage* message, const CaptureRequest& request, juce::uint8 model)
{
    LayoutPayload p (captureRequestLayout);
    p.set (0, request.kind);
    p.set (1, request.selector);
    return build (message, OP_REQUEST_CAPTURE, p.bytes, model);
}

int captureRequestReplyCount (int kind, int model)
{
    // The family is decided before the kind: kind 5 gives 3 for the new family and 259 for a
    // legacy model. Kinds other than 4, 5 and 8 give -2 in both.
    if (isNewFamilyModel (model))
        return (kind == 4 || kind == 5 || kind == 8) ? 3 : -2;
    if (kind == 4)
        return 67;
    return (kind == 5 || kind == 8) ? 259 : -2;
}

bool parseCaptureRequest (const juce::MidiMessage& message, juce::uint8& kind, juce::uint8& selector)
{
    if (! hasOpcode (message, OP_REQUEST_CAPTURE))
        return false;
    kind = (juce::uint8) field (message, captureRequestLayout, 0);
    selector = (juce::uint8) field (message, captureRequestLayout, 1);
    return true;
}

bool parseCaptureHeader (const juce::MidiMessage& message, CaptureHeaderFields& fields)
{
    if (! hasOpcode (message, OP_CAPTURE_HEADER))
        return false;
    if (isNewFamilyModel (modelOf (message)))
    {
        // The first payload byte holds the top septet of the count.
        if (sizeOf (message) >= 8)
        {
            const auto* b = bytesOf (message);
            // Bytes past the end read as 0. With 01 02 03 in bytes 6 to 8 the count is 2 + 3 * 128
            // + 1 * 16384 = 16770. Below 8 bytes wordCount is left as the caller set it, and
            // decodeCaptureDump depends on that.
            const auto at = [&] (int i) { return i < sizeOf (message) ? (juce::uint32) (b[i] & 0x7F) : 0u; };
            fields.wordCount = at (7) | (at (8) << 7) | (at (6) << 14);
        }
        return true;
    }
    fields.kind = (juce::uint16) field (message, captureHeaderLayoutLegacy, 0);
    fields.wordCount = field (message, captureHeaderLayoutLegacy, 1);
    return true;
}

bool parseCaptureData (const juce::MidiMessage& message, CabDataChunk& chunk)
{
    return parseWordData (message, OP_CAPTURE_DATA, captureDataCapacity (modelOf (message)), chunk);
}

bool parseCaptureEnd (const juce::MidiMessage& message, juce::uint32& checksum)
{
    return parseEndMessage (message, OP_CAPTURE_END, captureEndLayout, checksum);
}

bool decodeCaptureDump (const TransactionReplies& transaction, CaptureDump& dump)
{
    if (transaction.getOpCode() != OP_REQUEST_CAPTURE || ! transaction.isComplete())
        return false;

    static constexpr DumpFamily captures { OP_CAPTURE_HEADER, OP_CAPTURE_DATA, OP_CAPTURE_END, true, 4,
                                           appendWordChunk<CabDataChunk, parseCaptureData>,
                                           readEndChecksum<parseCaptureEnd> };
    return walkDump (transaction, captures, dump.words, [&dump] (const juce::MidiMessage& header, DumpWalk& walk)
    {
        CaptureHeaderFields fields;
        fields.wordCount = 0xFFFFFFFFu;   // stays so when the header is too short to say
        parseCaptureHeader (header, fields);
        // The marker cannot clash with a count from the new family, whose three septets reach
        // 0x1FFFFF at most.
        walk.announcedKnown = fields.wordCount != 0xFFFFFFFFu;
        walk.announced = fields.wordCount;
        // The new family's header sets no kind, so the dump keeps the one it had.
        if (! isNewFamilyModel (modelOf (header)))
            dump.kind = fields.kind;
        return true;
    });
}

bool decodeCaptureReply (const TransactionReplies& transaction, CaptureReply& reply)
{
    if (transaction.getOpCode() != OP_REQUEST_CAPTURE || ! transaction.isComplete())
        return false;
    // Kind and selector come from the request that was sent, not from the replies, so they are
    // filled in even when a dump fails below.
    parseCaptureRequest (transaction.request, reply.kind, reply.selector);

    for (const auto& message : transaction.replies)
    {
        // Such a message is passed over here, but walkDump refuses it, so it is tolerated only in
        // a transaction without a dump header.
        if (! isDeviceMessage (message))
            continue;
        switch (opcodeOf (message))
        {
            // The header's opcode tells which kind of dump came back. The decoder called then
            // walks the whole transaction from the start, which is why data and end messages need
            // no case of their own.
            case OP_BANKED_CAB_HEADER:
                if (! decodeBankedCabDump (transaction, reply.bankedCab))
                    return false;
                break;
            case OP_CAPTURE_HEADER:
                if (! decodeCaptureDump (transaction, reply.capture))
                    return false;
                break;
            case OP_CAB_HEADER:
                if (! decodeCabDump (transaction, reply.cab))
                    return false;
                break;
            case OP_RESPONSE:
                // Bytes 6 and 7 are both read below. With several answers the last one stays in
                // the reply.
                if (sizeOf (message) < 8)
                    return false;
                reply.opcode = bytesOf (message)[6];
                reply.result = bytesOf (message)[7];
                break;
            default:
                break;
        }
    }
    return true;
}

//==============================================================================
bool readBackupHeader (const juce::MidiMessage& message, juce::uint32& length)
{
    if (! isDeviceMessage (message))
        return false;
    // The opcode must fit the family of the model named in the same message; a legacy opcode with
    // a new family model is refused, and length is then left unchanged.
    const auto expected = isNewFamilyModel (modelOf (message)) ? OP_BACKUP_HEADER : OP_LEGACY_BACKUP_HEADER;
    if (opcodeOf (message) != expected)
        return false;
    length = field (message, backupHeaderLayout, 0);
    return true;
}
