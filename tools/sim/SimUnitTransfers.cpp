#include "sim/SimulatedUnit.h"

#include "sim/SimUnitSupport.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "model/vocabulary/BlockVocabulary.h"

namespace sim
{
using namespace unit;

namespace
{
/** The bytes a dump request carries between its opcode and its checksum. */
constexpr int presetRequestPayload = 2; // bank, number
constexpr int cabRequestPayload = 2;    // cab number, two septets
constexpr int blockRequestPayload = 2;  // block id, two septets

/** True when a request of size bytes carries at least payload bytes: a
    shorter one would have its checksum and F7 read as fields. */
bool carriesPayload (int size, int payload) noexcept
{
    return size - sysExFrameOverhead >= payload;
}

/** Bank 127 with preset 127 addresses the edit buffer; any other preset of
    bank 127 lies past the stored presets and is refused. */
bool isEditBufferLocation (int bank, int number) noexcept
{
    return bank == 127 && number == 127;
}

/** Refuses a dump request with a result code, marked in the request log. */
void refuseRequest (SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames, juce::uint8 opcode, int result)
{
    entry.refused = true;
    entry.note = deviceResultText (result);
    frames.push_back (responseFrame (opcode, result));
}
} // namespace

void SimulatedUnit::answerPresetDump (const juce::uint8* data, int size, SimRequestLogEntry& entry,
                                      std::vector<juce::MemoryBlock>& frames)
{
    if (! carriesPayload (size, presetRequestPayload))
        return refuseRequest (entry, frames, OP_REQUEST_PRESET, RESULT_BAD_MESSAGE_LENGTH);

    const auto bank = (int) readSeptets (data, size, 6, 1);
    const auto number = (int) readSeptets (data, size, 7, 1);
    const bool editBuffer = isEditBufferLocation (bank, number);
    const int preset = bank * 128 + number;

    if (! editBuffer && (preset < 0 || preset >= presetCount))
        return refuseRequest (entry, frames, OP_REQUEST_PRESET, RESULT_INVALID_PATCH_NUMBER);

    const auto image = imageOf (editBuffer ? -1 : preset);
    juce::MidiMessage m;
    buildPresetHeader (&m, { (juce::uint16) bank, (juce::uint16) number, (juce::uint16) image.size() }, unitModel);
    frames.push_back (frameOf (m));

    const auto capacity = (size_t) presetDataCapacity (unitModel);
    juce::uint32 checksum = 0;
    for (size_t start = 0; start < image.size(); start += capacity)
    {
        PresetDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin (capacity, image.size() - start);
        for (size_t i = 0; i < chunk.count; ++i)
        {
            const auto v = juce::ByteOrder::swapIfBigEndian (image[start + i]);
            chunk.values.append (&v, 2);
            checksum ^= image[start + i];
        }
        buildPresetData (&m, chunk, unitModel);
        frames.push_back (frameOf (m));
    }

    buildPresetEnd (&m, checksum, unitModel);
    frames.push_back (frameOf (m));
}

void SimulatedUnit::answerCabinetDump (const juce::uint8* data, int size, SimRequestLogEntry& entry,
                                       std::vector<juce::MemoryBlock>& frames)
{
    if (! carriesPayload (size, cabRequestPayload))
        return refuseRequest (entry, frames, OP_REQUEST_CAB, RESULT_BAD_MESSAGE_LENGTH);

    const auto cabNumber = (int) readSeptets (data, size, 6, 2);
    int slot = 0;
    const auto bank = cabBankOfNumber (cabNumber, slot);
    if (bank < 0 || slot >= (int) cabinetNames[(size_t) bank].size())
        return refuseRequest (entry, frames, OP_REQUEST_CAB, RESULT_INVALID_CAB_NUMBER);

    const auto words = cabinetImageOf (bank, slot);
    juce::MidiMessage m;
    buildCabHeader (&m, { (juce::uint32) cabNumber, (juce::uint32) words.size() }, unitModel);
    frames.push_back (frameOf (m));

    const auto capacity = (size_t) cabDataCapacity (unitModel);
    juce::uint32 checksum = 0;
    for (size_t start = 0; start < words.size(); start += capacity)
    {
        const auto count = juce::jmin (capacity, words.size() - start);
        buildCabData (&m, words.data() + start, (juce::uint32) count, unitModel);
        frames.push_back (frameOf (m));
        for (size_t i = 0; i < count; ++i)
            checksum ^= words[start + i];
    }

    buildCabEnd (&m, checksum, unitModel);
    frames.push_back (frameOf (m));
}

void SimulatedUnit::answerBlockDump (const juce::uint8* data, int size, SimRequestLogEntry& entry,
                                     std::vector<juce::MemoryBlock>& frames)
{
    if (! carriesPayload (size, blockRequestPayload))
        return refuseRequest (entry, frames, OP_REQUEST_BLOCK, RESULT_BAD_MESSAGE_LENGTH);

    const auto blockId = (int) readSeptets (data, size, 6, 2);
    if (! isKnownBlock (blockId) || effectTypeOfBlock (blockId) == EFFECT_TYPE_SHUNT)
        return refuseRequest (entry, frames, OP_REQUEST_BLOCK, RESULT_INVALID_EFFECT_ID);

    const auto dumpValues = blockDumpValues (blockId);
    juce::MidiMessage m;
    BlockHeaderFields header;
    header.blockId = (juce::uint16) blockId;
    header.valueCount = (juce::uint16) dumpValues.size();
    buildBlockHeader (&m, header, unitModel);
    frames.push_back (frameOf (m));

    const auto capacity = (size_t) blockDataCapacity (unitModel);
    for (size_t start = 0; start < dumpValues.size(); start += capacity)
    {
        BlockDataChunk chunk;
        chunk.count = (juce::uint16) juce::jmin (capacity, dumpValues.size() - start);
        for (size_t i = 0; i < chunk.count; ++i)
            chunk.values.add (dumpValues[start + i]);
        buildBlockDataMessage (&m, chunk, unitModel);
        frames.push_back (frameOf (m));
    }

    buildBlockEnd (&m, unitModel);
    frames.push_back (frameOf (m));
}

int SimulatedUnit::receiveUpload (const juce::MemoryBlock& frame, juce::uint8 opcode)
{
    const juce::MidiMessage m (frame.getData(), (int) frame.getSize());

    switch (opcode)
    {
        case OP_PRESET_HEADER:
        {
            PresetHeaderFields h;
            if (! parsePresetHeader (m, h))
                return RESULT_BAD_MESSAGE_LENGTH;
            const bool editBuffer = isEditBufferLocation (h.bank, h.number);
            if (! editBuffer && h.bank * 128 + h.number >= presetCount)
                return RESULT_INVALID_PATCH_NUMBER;
            upload = {};
            upload.family = OP_PRESET_HEADER;
            upload.bank = h.bank;
            upload.number = h.number;
            upload.announced = h.valueCount;
            return RESULT_SUCCESS;
        }
        case OP_CAB_HEADER:
        {
            CabHeaderFields h;
            int slot = 0;
            if (! parseCabHeader (m, h))
                return RESULT_BAD_MESSAGE_LENGTH;
            const auto bank = cabBankOfNumber ((int) h.cabNumber, slot);
            if (bank != 2 && bank != 4)
                return RESULT_INVALID_CAB_NUMBER;
            if (slot >= (int) cabinetNames[(size_t) bank].size())
                return RESULT_INVALID_CAB_NUMBER;
            upload = {};
            upload.family = OP_CAB_HEADER;
            upload.number = (int) h.cabNumber;
            upload.announced = (int) h.wordCount;
            return RESULT_SUCCESS;
        }
        case OP_BLOCK_HEADER:
        {
            BlockHeaderFields h;
            if (! parseBlockHeader (m, h))
                return RESULT_BAD_MESSAGE_LENGTH;
            if (! isKnownBlock (h.blockId) || effectTypeOfBlock (h.blockId) == EFFECT_TYPE_SHUNT)
                return RESULT_INVALID_EFFECT_ID;
            upload = {};
            upload.family = OP_BLOCK_HEADER;
            upload.number = h.blockId;
            upload.announced = h.valueCount;
            return RESULT_SUCCESS;
        }
        default:
            break;
    }

    // Data and end messages belong to the transfer their header opened.
    const auto family = (juce::uint8) (opcode == OP_PRESET_DATA || opcode == OP_PRESET_END ? OP_PRESET_HEADER
                                       : opcode == OP_CAB_DATA || opcode == OP_CAB_END ? OP_CAB_HEADER
                                                                                         : OP_BLOCK_HEADER);
    if (upload.family != family)
        return RESULT_ILLEGAL_MESSAGE;

    // Never hold more than the header announced plus one full data message.
    const auto bound = (size_t) upload.announced + 1024;

    switch (opcode)
    {
        case OP_PRESET_DATA:
        {
            PresetDataChunk chunk;
            if (! parsePresetData (m, chunk))
                return RESULT_BAD_MESSAGE_LENGTH;
            const auto* v = static_cast<const juce::uint8*> (chunk.values.getData());
            for (size_t i = 0; i < chunk.values.getSize() / 2 && upload.items.size() < bound; ++i)
                upload.items.push_back ((juce::uint32) (v[2 * i] | (v[2 * i + 1] << 8)));
            return RESULT_SUCCESS;
        }
        case OP_CAB_DATA:
        {
            CabDataChunk chunk;
            if (! parseCabData (m, chunk))
                return RESULT_BAD_MESSAGE_LENGTH;
            const auto* w = static_cast<const juce::uint8*> (chunk.words.getData());
            for (size_t i = 0; i < chunk.words.getSize() / 4 && upload.items.size() < bound; ++i)
                upload.items.push_back ((juce::uint32) w[4 * i] | ((juce::uint32) w[4 * i + 1] << 8)
                                        | ((juce::uint32) w[4 * i + 2] << 16) | ((juce::uint32) w[4 * i + 3] << 24));
            return RESULT_SUCCESS;
        }
        case OP_BLOCK_DATA:
        {
            BlockDataChunk chunk;
            if (! parseBlockData (m, chunk))
                return RESULT_BAD_MESSAGE_LENGTH;
            for (auto v : chunk.values)
                if (upload.items.size() < bound)
                    upload.items.push_back (v);
            return RESULT_SUCCESS;
        }
        case OP_PRESET_END:
        case OP_CAB_END:
        {
            juce::uint32 checksum = 0, sum = 0;
            if (! (opcode == OP_PRESET_END ? parsePresetEnd (m, checksum) : parseCabEnd (m, checksum)))
                return RESULT_BAD_MESSAGE_LENGTH;
            for (auto v : upload.items)
                sum ^= v;
            auto done = std::move (upload);
            upload = {};
            if (sum != checksum)
                return RESULT_BAD_IMAGE_CHECKSUM;

            if (opcode == OP_PRESET_END)
            {
                std::vector<juce::uint16> image (done.items.begin(), done.items.end());
                const bool editBuffer = isEditBufferLocation (done.bank, done.number);
                auto& target = editBuffer ? edited : presets[(size_t) (done.bank * 128 + done.number)];
                takeImage (target, image);
                if (editBuffer)
                    editedFlag = true;
            }
            else
            {
                int slot = 0;
                const auto bank = cabBankOfNumber (done.number, slot);
                cabinetImages[bank * 1024 + slot] = done.items;
                if (done.items.size() >= 8)
                {
                    juce::uint8 bytes[32];
                    for (int i = 0; i < 8; ++i)
                        putInt32 (bytes + 4 * i, done.items[(size_t) i]);
                    cabinetNames[(size_t) bank][(size_t) slot] = readName (bytes, 31, 31);
                }
            }
            return RESULT_SUCCESS;
        }
        case OP_BLOCK_END:
        {
            auto done = std::move (upload);
            upload = {};
            if ((int) done.items.size() != done.announced)
                return RESULT_WRONG_COUNT;
            applyBlockDumpValues (done.number, done.items);
            markEdited();
            return RESULT_SUCCESS;
        }
        default:
            return RESULT_MESSAGE_NOT_RECOGNIZED;
    }
}
} // namespace sim
