/*
 * Turns blocks of 32-bit words into cab or banked-cab message sequences and back. The encoders
 * append a header, data messages and an end message to the output image; decodeBulkDump walks such
 * an image message by message and succeeds only when the word count and checksum agree.
 * retargetCabData joins the two: it takes the words from an image or a raw block, picks the plain
 * or banked form for the destination and encodes them anew. The name functions work on the 32-byte
 * header that starts a block, either directly or after a decode.
 */
#include "device/link/messages/CabDumpImage.h"

#include "device/link/framing/SysExFileScanner.h"

namespace
{
constexpr juce::uint32 maxCabHeaderWords = 0x3FFF;      // two septets
constexpr juce::uint32 maxBankedHeaderWords = 0x1FFFFF; // three septets
// Counted in bytes: the marker is the word with index 64 / 4 = 16, so a raw block needs at least
// 68 bytes before it can be tested.
constexpr int rawBankedMarkerOffset = 64;
constexpr juce::uint32 rawBankedMarker = 0x10000;

const juce::uint8* bytesOf (const juce::MemoryBlock& b) { return static_cast<const juce::uint8*> (b.getData()); }

void appendMessage (juce::MemoryBlock& out, const juce::MidiMessage& m)
{
    out.append (m.getRawData(), (size_t) m.getRawDataSize());
}

// The index counts words, not bytes, and is not checked here; callers keep it below getSize() / 4.
juce::uint32 wordAt (const juce::MemoryBlock& block, size_t index)
{
    return juce::ByteOrder::littleEndianInt (bytesOf (block) + index * 4);
}

bool beginsWithMakerHeader (const juce::MemoryBlock& image)
{
    return hasMakerHeader (bytesOf (image), (int) image.getSize());
}

/** The first message of an image is a banked-cab header. */
bool firstMessageIsBanked (const juce::MemoryBlock& image)
{
    // The size test comes first because the opcode is byte 5, which a shorter image does not have.
    return image.getSize() >= 6 && beginsWithMakerHeader (image) && bytesOf (image)[5] == OP_BANKED_CAB_HEADER;
}

bool rawBlockIsBanked (const juce::MemoryBlock& block)
{
    return block.getSize() >= (size_t) rawBankedMarkerOffset + 4
           && juce::ByteOrder::littleEndianInt (bytesOf (block) + rawBankedMarkerOffset) == rawBankedMarker;
}

// A combined number holds the slot in bits 0-9 and the bank in bits 10-15. For example 2053 = 2 x
// 1024 + 5 gives bank 2, slot 5.
int bankOf (int number) { return (number >> 10) & 0x3F; }
int slotOf (int number) { return number & 0x3FF; }

} // namespace

//==============================================================================
juce::uint16 cabDumpSlotNumber (const DeviceInfo& destination, const SystemInfo* systemInfo, CabLocationKind kind,
                                int number)
{
    const int model = destination.model;
    const bool laterFirmware = destination.firmwareMajor >= 20;

    // The base is the first user cab number and is added for CAB_LOCATION_USER only. Where it
    // comes from the unit's SystemInfo, a missing systemInfo falls back to a fixed value: 0, 512
    // or 4096, depending on the model.
    int base = 0;
    if (model == 3)
        base = laterFirmware ? (systemInfo != nullptr ? systemInfo->value2 : 0) : 100;
    else if (model == 6 || model == 7)
        base = laterFirmware ? (systemInfo != nullptr ? systemInfo->value2 : 0) : 512;
    else if (model == 8)
        base = systemInfo != nullptr ? systemInfo->value2 : 512;
    else if (isNewFamilyModel (model))
        base = systemInfo != nullptr ? systemInfo->value1 + systemInfo->value2 : 4096;

    // Stays 0 for a model that none of the branches below covers, whatever the kind.
    int result = 0;
    if (model == 3)
    {
        // The second bank keeps only the low 8 bits of the number, so 300 becomes 44.
        switch (kind)
        {
            case CAB_LOCATION_USER:        result = number + base; break;
            case CAB_LOCATION_SECOND_BANK: result = number & 0xFF; break;
            default:                       result = 127; break;
        }
    }
    else if (model >= 6 && model <= 8)
    {
        switch (kind)
        {
            case CAB_LOCATION_USER:        result = number + base; break;
            case CAB_LOCATION_SECOND_BANK: result = number; break;
            default:                       result = 0x3FFF; break;
        }
    }
    else if (isTrevCommandModel (model))
    {
        // The second bank starts at 2048, which is bank 2 in the combined form: number 5 becomes
        // 2053, and bankOf and slotOf split that into 2 and 5 again.
        switch (kind)
        {
            case CAB_LOCATION_USER:        result = number + base; break;
            case CAB_LOCATION_SECOND_BANK: result = number + 2048; break;
            case CAB_LOCATION_AS_GIVEN:    result = number; break;
            default:                       result = 0x3FFF; break;
        }
    }
    else if (model == 20 || model == 21)
    {
        switch (kind)
        {
            case CAB_LOCATION_USER:        result = number + base; break;
            case CAB_LOCATION_SECOND_BANK:
            case CAB_LOCATION_AS_GIVEN:    result = number; break;
            default:                       result = 0x3FFF; break;
        }
    }
    return (juce::uint16) (result & 0xFFFF);
}

bool encodeCabDump (const juce::MemoryBlock& data, CabLocationKind kind, int number, const DeviceInfo& destination,
                    const SystemInfo* systemInfo, juce::MemoryBlock& out)
{
    // The output is emptied before the data is read, so data and out must be two different blocks.
    out.reset();
    const auto model = destination.model;
    // One to three trailing bytes are dropped: 4098 bytes give 1024 words. wordChecksum ignores
    // the same bytes, so the header's count and the end's checksum cover the same words.
    const auto wordCount = (juce::uint32) (data.getSize() / 4);
    // A count the header cannot carry would announce a different cabinet.
    if (wordCount == 0 || wordCount > maxCabHeaderWords)
        return false;

    // One message object per build: assigning a freshly built message over one
    // that already holds a long message would lose its buffer.
    juce::MidiMessage message;
    CabHeaderFields header;
    header.cabNumber = cabDumpSlotNumber (destination, systemInfo, kind, number);
    header.wordCount = wordCount;
    if (! buildCabHeader (&message, header, model))
        return false;
    appendMessage (out, message);

    const auto capacity = (juce::uint32) cabDataCapacity (model);
    std::vector<juce::uint32> run (capacity);
    // The capacity follows the model: 2048 words become 64 messages of 32 words below model 16,
    // and 8 messages of 256 from 16 up.
    for (juce::uint32 first = 0; first < wordCount; first += capacity)
    {
        // The last run may be shorter. The slots of run after count then still hold words of the
        // previous pass, so count must go along to buildCabData.
        const auto count = juce::jmin (capacity, wordCount - first);
        for (juce::uint32 i = 0; i < count; ++i)
            run[i] = wordAt (data, first + i);
        juce::MidiMessage dataMessage;
        if (! buildCabData (&dataMessage, run.data(), count, model))
            return false;
        appendMessage (out, dataMessage);
    }

    juce::MidiMessage end;
    if (! buildCabEnd (&end, wordChecksum (data), model))
        return false;
    appendMessage (out, end);
    return true;
}

bool encodeBankedCabDump (const juce::MemoryBlock& data, juce::uint8 model, int bank, int slot,
                          juce::MemoryBlock& out)
{
    out.reset();
    const auto wordCount = (juce::uint32) (data.getSize() / 4);
    if (wordCount == 0 || wordCount > maxBankedHeaderWords)
        return false;

    juce::MidiMessage message;
    BankedCabHeaderFields header;
    // Masked to one septet; the bank 127 that retargetCabData uses for no slot passes unchanged.
    header.bank = (juce::uint8) (bank & 0x7F);
    header.slot = (juce::uint16) slot;
    header.wordCount = wordCount;
    if (! buildBankedCabHeader (&message, header, model))
        return false;
    appendMessage (out, message);

    for (juce::uint32 first = 0; first < wordCount; first += (juce::uint32) bankedCabDataCapacity)
    {
        // 1000 words go out as 256, 256, 256 and 232. The bytes are handed over straight from the
        // block, which already holds little-endian words, without the copy encodeCabDump makes.
        const auto count = juce::jmin ((juce::uint32) bankedCabDataCapacity, wordCount - first);
        juce::MidiMessage dataMessage;
        if (! buildBankedCabData (&dataMessage, bytesOf (data) + first * 4, count * 4, model))
            return false;
        appendMessage (out, dataMessage);
    }

    juce::MidiMessage end;
    if (! buildBankedCabEnd (&end, wordChecksum (data), model))
        return false;
    appendMessage (out, end);
    return true;
}

//==============================================================================
bool decodeBulkDump (const juce::MemoryBlock& image, juce::MemoryBlock& words)
{
    words.reset();
    // The same test of what the file is as retargeting uses: a file that does
    // not begin with the maker header is a raw block, and its byte 4 is no
    // model byte to scan for.
    if (! beginsWithMakerHeader (image))
        return false;

    SysExFileScanner scanner;
    // Byte 4 of the first message is taken as the model byte for the whole image.
    const int selector = image.getSize() >= 6 ? bytesOf (image)[4] : 0;
    if (! scanner.init (bytesOf (image), image.getSize(), selector))
        return false;

    bool headerSeen = false, endSeen = false;
    juce::uint32 announced = 0;
    juce::MemoryBlock raw;
    for (;;)
    {
        raw.reset();
        if (! scanner.next (raw))
            break;
        const int size = (int) raw.getSize();
        // Every message is tested before its content is used, and the length test must precede the
        // read of the opcode in byte 5.
        if (size <= 5 || ! checksumMatches (bytesOf (raw), size))
            return false;
        const juce::MidiMessage m (raw.getData(), size);

        switch (bytesOf (raw)[5])
        {
            case OP_BANKED_CAB_HEADER:
            case OP_CAB_HEADER:
            {
                if (headerSeen)
                    return false;
                headerSeen = true;
                if (bytesOf (raw)[5] == OP_BANKED_CAB_HEADER)
                {
                    // Three septets from byte 9 on need 12 bytes. A shorter header announces 0
                    // words, which cannot lead to success: any word then fails the count at the
                    // end message, and no words at all fail the final return.
                    announced = size >= 12 ? readSeptets (m, 9, 3) : 0u;
                }
                else
                {
                    CabHeaderFields fields;
                    if (! parseCabHeader (m, fields))
                        return false;
                    announced = fields.wordCount;
                }
                break;
            }
            case OP_BANKED_CAB_DATA:
            case OP_CAB_DATA:
            {
                // Words outside the one header .. end run belong to no cabinet.
                if (! headerSeen || endSeen)
                    return false;
                // A fresh chunk for each message keeps words of an earlier one from being appended
                // twice. A message that yields too few words shows up at the end message, where
                // the total is compared.
                CabDataChunk chunk;
                if (bytesOf (raw)[5] == OP_BANKED_CAB_DATA)
                    parseBankedCabData (m, chunk);
                else
                    parseCabData (m, chunk);
                words.append (chunk.words.getData(), chunk.words.getSize());
                break;
            }
            case OP_BANKED_CAB_END:
            case OP_CAB_END:
            {
                if (! headerSeen || endSeen)
                    return false;
                endSeen = true;
                juce::uint32 sum = 0;
                if (bytesOf (raw)[5] == OP_BANKED_CAB_END)
                    parseBankedCabEnd (m, sum);
                else
                    parseCabEnd (m, sum);
                // Both tests are needed: an extra zero word leaves the XOR unchanged, and only the
                // count reveals it.
                if (words.getSize() / 4 != announced || wordChecksum (words) != sum)
                    return false;
                break;
            }
            default:
                // One message of another kind rejects the whole image, so a cabinet must stand
                // alone in it.
                return false;
        }
    }
    // Without its end message the words are unchecked and may be cut short.
    return endSeen && ! words.isEmpty();
}

bool retargetCabData (const juce::MemoryBlock& image, CabLocationKind kind, int number, const DeviceInfo& destination,
                      const SystemInfo* systemInfo, juce::MemoryBlock& out)
{
    out.reset();
    const bool isSysEx = beginsWithMakerHeader (image);
    juce::MemoryBlock words;
    if (isSysEx)
    {
        if (! decodeBulkDump (image, words))
            return false;
    }
    else
    {
        // Ensures that rawBlockIsBanked can read its marker word at bytes 64 to 67.
        if (image.getSize() < (size_t) rawBankedMarkerOffset + 4)
            return false;
        words = image;
    }

    const auto model = destination.model;
    // These units get the banked form whatever form the source had.
    if (model == 16 && destination.firmwareMajor > 21)
    {
        // Bank 5 with the plain number serves CAB_LOCATION_USER, which the switch leaves to its
        // default.
        int bank = 5, slot = number;
        switch (kind)
        {
            case CAB_LOCATION_NONE:        bank = 127; slot = 0x3FFF; break;
            case CAB_LOCATION_SECOND_BANK: bank = 2; slot = number; break;
            // For example 5000 = 4 x 1024 + 904 becomes bank 4, slot 904.
            case CAB_LOCATION_AS_GIVEN:    bank = bankOf (number); slot = slotOf (number); break;
            default:                       break;
        }
        return encodeBankedCabDump (words, model, bank, slot, out);
    }

    // Elsewhere the source decides the form. An image shows it by its first opcode, which the
    // decoded words no longer contain; a raw block shows it by its marker word.
    const bool banked = isSysEx ? firstMessageIsBanked (image) : rawBlockIsBanked (words);
    // Here bank and slot come from the number alone; the kind has no influence.
    if (banked)
        return encodeBankedCabDump (words, model, bankOf (number), slotOf (number), out);
    return encodeCabDump (words, kind, number, destination, systemInfo, out);
}

//==============================================================================
bool readBlockName (const juce::MemoryBlock& words, juce::String& name)
{
    name.clear();
    if (words.getSize() < (size_t) blockNameHeaderBytes)
        return false;
    juce::uint8 header[blockNameHeaderBytes];
    std::memcpy (header, words.getData(), sizeof (header));
    // Byte 31 is the tag, not text. Zeroing it in the local copy ends the name there and leaves
    // the caller's block untouched.
    header[blockNameHeaderBytes - 1] = 0;
    // An unprintable first byte counts as a block without a name, which is a success with an empty
    // string; false is kept for a block that is too short.
    if (header[0] < 0x20 || header[0] > 0x7E)
        return true;
    for (int i = 0; i < blockNameHeaderBytes && header[i] != 0; ++i)
        name += juce::String::charToString ((juce::juce_wchar) header[i]);
    name = name.trim();
    return true;
}

bool writeBlockName (juce::MemoryBlock& words, const juce::String& name)
{
    if (words.getSize() < (size_t) blockNameHeaderBytes)
        return false;
    auto* bytes = static_cast<juce::uint8*> (words.getData());
    const auto padded = name.paddedRight (' ', blockNameHeaderBytes);
    // Stops before byte 31 so the tag survives; a 40-character name loses its last 9 characters.
    // Only the low 8 bits of a character are stored. The name is part of the checksummed words, so
    // it must be written before the block is encoded.
    for (int i = 0; i < blockNameHeaderBytes - 1; ++i)
        bytes[i] = (juce::uint8) (padded[i] & 0xFF);
    return true;
}

juce::uint8 readBlockTag (const juce::MemoryBlock& data)
{
    return data.getSize() >= (size_t) blockNameHeaderBytes ? bytesOf (data)[blockNameHeaderBytes - 1] : (juce::uint8) 0;
}

bool readBlockText64 (const juce::MemoryBlock& data, juce::String& text)
{
    text.clear();
    if (data.getSize() < 64)
        return false;
    // The text may fill all 64 bytes without a closing zero.
    for (int i = 0; i < 64 && bytesOf (data)[i] != 0; ++i)
        text += juce::String::charToString ((juce::juce_wchar) bytesOf (data)[i]);
    text = text.trimEnd();
    return true;
}

bool readDumpName (const juce::MemoryBlock& image, juce::String& name)
{
    name.clear();
    juce::MemoryBlock words;
    // The whole transfer must decode, so a damaged image gives no name even if its first data
    // message is intact.
    return decodeBulkDump (image, words) && readBlockName (words, name);
}

// The return value says whether the question could be answered, banked holds the answer. An image
// is judged by its first message alone, without checksums, so true does not mean that
// decodeBulkDump will accept it.
bool isBankedCabImage (const juce::MemoryBlock& image, bool& banked)
{
    banked = false;
    if (beginsWithMakerHeader (image))
    {
        if (image.getSize() < 6)
            return false;
        banked = firstMessageIsBanked (image);
        return true;
    }
    if (image.getSize() < (size_t) rawBankedMarkerOffset + 4)
        return false;
    banked = rawBlockIsBanked (image);
    return true;
}

bool dumpBeginsWithFFFF (const juce::MemoryBlock& image, bool& beginsWithFFFF)
{
    beginsWithFFFF = false;
    juce::MemoryBlock words;
    // False means the image did not decode, which callers must keep apart from a decoded block
    // that begins otherwise.
    if (! decodeBulkDump (image, words))
        return false;
    beginsWithFFFF = words.getSize() >= 2 && bytesOf (words)[0] == 0xFF && bytesOf (words)[1] == 0xFF;
    return true;
}
