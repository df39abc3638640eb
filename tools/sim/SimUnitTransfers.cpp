/*
 * Answers dump requests for presets, cabinets and blocks, and takes the same three kinds as
 * uploads. A dump request is parsed, its location checked, and then either one refusal or the
 * frames of the dump are added to the reply. An upload runs through a header, data messages and an
 * end message, gathered in the single upload member, so one transfer can be open at a time. Stored
 * state changes only when the end message passes its check. The frame handlers run with stateLock
 * already held by receiveBytes, while clearCabinetSlot takes the lock itself.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

namespace sim
{
using namespace unit;

namespace
{
constexpr int editBufferBank = 127;

/** A request names the edit buffer as bank 127 with preset 0 or 127; any
    other preset of bank 127 lies past the stored presets and is refused. */
bool isEditBufferLocation (int bank, int number) noexcept
{
    return bank == 127 && (number == 127 || number == 0);
}

/** Refuses a dump request with a result code, marked in the request log. */
void refuseRequest (SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames, juce::uint8 opcode, int result)
{
    entry.refused = true;
    entry.note = resultText (result);
    frames.push_back (responseFrame (opcode, result));
}
} // namespace

void SimulatedUnit::answerPresetDump (const juce::uint8* data, int size, SimRequestLogEntry& entry,
                                      std::vector<juce::MemoryBlock>& frames)
{
    wire::PresetRequest location;
    if (! wire::readPresetRequest (data, size, location))
        return refuseRequest (entry, frames, OP_REQUEST_PRESET, RESULT_BAD_MESSAGE_LENGTH);

    const bool editBuffer = isEditBufferLocation (location.bank, location.number);
    // Bank and number join into one index: bank 1, number 2 is preset 130.
    const int preset = location.bank * 128 + location.number;
    if (! editBuffer && (preset < 0 || preset >= presetCount))
        return refuseRequest (entry, frames, OP_REQUEST_PRESET, RESULT_INVALID_PATCH_NUMBER);

    // The image is looked up by index, with -1 for the edit buffer, but the dump carries the bank
    // and number as they were requested.
    for (auto& f : wire::presetDump (unitModel, location.bank, location.number, imageOf (editBuffer ? -1 : preset)))
        frames.push_back (std::move (f));
}

void SimulatedUnit::answerCabinetDump (const juce::uint8* data, int size, SimRequestLogEntry& entry,
                                       std::vector<juce::MemoryBlock>& frames)
{
    int cabNumber = 0;
    if (! wire::readNumberRequest (data, size, cabNumber))
        return refuseRequest (entry, frames, OP_REQUEST_CAB, RESULT_BAD_MESSAGE_LENGTH);

    int slot = 0;
    const auto bank = cabBankOfNumber (cabNumber, slot);
    // The bank is tested first, since -1 for an unknown number must not index cabinetNames.
    if (bank < 0 || slot >= (int) cabinetNames[(size_t) bank].size())
        return refuseRequest (entry, frames, OP_REQUEST_CAB, RESULT_INVALID_CAB_NUMBER);

    for (auto& f : wire::cabDump (unitModel, cabNumber, cabinetImageOf (bank, slot)))
        frames.push_back (std::move (f));
}

void SimulatedUnit::answerBlockDump (const juce::uint8* data, int size, SimRequestLogEntry& entry,
                                     std::vector<juce::MemoryBlock>& frames)
{
    int blockId = 0;
    if (! wire::readNumberRequest (data, size, blockId))
        return refuseRequest (entry, frames, OP_REQUEST_BLOCK, RESULT_BAD_MESSAGE_LENGTH);
    // Shunts are known blocks but have no parameter values to dump, so they are refused like an
    // unknown id.
    if (! isKnownBlock (blockId) || effectTypeOfBlock (blockId) == EFFECT_TYPE_SHUNT)
        return refuseRequest (entry, frames, OP_REQUEST_BLOCK, RESULT_INVALID_EFFECT_ID);

    for (auto& f : wire::blockDump (unitModel, blockId, blockDumpValues (blockId)))
        frames.push_back (std::move (f));
}

// Takes one upload message and returns the result code that answer() sends back. The first switch
// opens a transfer, the second continues or ends the one that is open.
int SimulatedUnit::receiveUpload (const juce::MemoryBlock& frame, juce::uint8 opcode)
{
    const auto* data = static_cast<const juce::uint8*> (frame.getData());
    const auto size = (int) frame.getSize();

    switch (opcode)
    {
        case OP_PRESET_HEADER:
        {
            wire::PresetHeader h;
            if (! wire::readPresetHeader (data, size, h))
                return RESULT_BAD_MESSAGE_LENGTH;
            // An upload names the edit buffer by its bank alone (the number is
            // whatever the preset's file carried).
            const bool editBuffer = h.bank == editBufferBank;
            if (! editBuffer && h.bank * 128 + h.number >= presetCount)
                return RESULT_INVALID_PATCH_NUMBER;
            // The old transfer is discarded only after the new header has passed its checks, so a
            // refused header leaves an open transfer as it was.
            upload = {};
            upload.family = OP_PRESET_HEADER;
            upload.bank = h.bank;
            upload.number = h.number;
            upload.announced = h.valueCount;
            return RESULT_SUCCESS;
        }
        case OP_CAB_HEADER:
        {
            wire::CabHeader h;
            int slot = 0;
            if (! wire::readCabHeader (data, size, h))
                return RESULT_BAD_MESSAGE_LENGTH;
            const auto bank = cabBankOfNumber (h.cabNumber, slot);
            // Bank -1 stops here too, before it can be used as an index below.
            if (bank != 2 && bank != 4)
                return RESULT_INVALID_CAB_NUMBER;
            if (slot >= (int) cabinetNames[(size_t) bank].size())
                return RESULT_INVALID_CAB_NUMBER;
            upload = {};
            upload.family = OP_CAB_HEADER;
            upload.number = h.cabNumber;
            upload.announced = h.wordCount;
            return RESULT_SUCCESS;
        }
        case OP_BLOCK_HEADER:
        {
            wire::BlockHeader h;
            if (! wire::readBlockHeader (data, size, h))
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
    // Data or an end message without a header of its own kind before it is illegal; so is a second
    // end message, as the first one resets upload.
    if (upload.family != family)
        return RESULT_ILLEGAL_MESSAGE;

    // Never hold more than the header announced plus one full data message.
    const auto bound = (size_t) upload.announced + 1024;

    switch (opcode)
    {
        case OP_PRESET_DATA:
        case OP_CAB_DATA:
        case OP_BLOCK_DATA:
        {
            std::vector<juce::uint32> items;
            const bool read = opcode == OP_PRESET_DATA ? wire::readPresetData (data, size, items)
                              : opcode == OP_CAB_DATA  ? wire::readCabData (data, size, items)
                                                       : wire::readBlockData (data, size, items);
            if (! read)
                return RESULT_BAD_MESSAGE_LENGTH;
            // Words over the bound are dropped without an error. The bound lies above the
            // announced count, so a block upload that is too long still shows a wrong count at its
            // end.
            for (auto v : items)
                if (upload.items.size() < bound)
                    upload.items.push_back (v);
            return RESULT_SUCCESS;
        }
        case OP_PRESET_END:
        case OP_CAB_END:
        {
            juce::uint32 checksum = 0, sum = 0;
            if (! wire::readEnd (data, size, checksum))
                return RESULT_BAD_MESSAGE_LENGTH;
            // The checksum is the exclusive or of the words: 1, 2 and 3 give 0.
            for (auto v : upload.items)
                sum ^= v;
            // The transfer is closed before its result is known, so after a bad checksum the
            // sender must start again from the header.
            auto done = std::move (upload);
            upload = {};
            if (sum != checksum)
                return RESULT_BAD_IMAGE_CHECKSUM;

            if (opcode == OP_PRESET_END)
            {
                std::vector<juce::uint16> image (done.items.begin(), done.items.end());
                const bool editBuffer = done.bank == editBufferBank;
                // The index needs no check here, because the header was accepted only for the edit
                // buffer or a location below presetCount.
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
                // The first eight words hold the name as 32 little-endian bytes, of which the last
                // is not part of it. A shorter image is stored but leaves the slot's old name.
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
            // Blocks are checked by count and not by checksum; nothing is applied unless every
            // announced value arrived.
            if ((int) done.items.size() != done.announced)
                return RESULT_WRONG_COUNT;
            applyBlockDumpValues (done.number, done.items);
            // Marking the preset edited also drops its uploaded image, so the next preset dump is
            // built from the new values.
            markEdited();
            return RESULT_SUCCESS;
        }
        default:
            return RESULT_MESSAGE_NOT_RECOGNIZED;
    }
}
void SimulatedUnit::clearCabinetSlot (int bank, int slot)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (bank < 0 || bank >= (int) cabinetNames.size() || slot < 0 || slot >= (int) cabinetNames[(size_t) bank].size())
        return;
    // With the image gone and this exact name set, cabinetImageOf answers with the image of an
    // erased slot.
    cabinetImages.erase (bank * 1024 + slot);
    cabinetNames[(size_t) bank][(size_t) slot] = "<EMPTY>";
}
} // namespace sim
