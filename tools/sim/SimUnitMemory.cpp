#include "sim/SimulatedUnit.h"

#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

/*  The unit's memory beyond presets and cabinets, with a codec of its own:
    the NAM model store (off unless setNamSlotCount gives it slots), the
    cabinet resolution flags command 75 reports, and the amp's soft reset.

    NAM stream, as the unit reads and writes it (bytes after the opcode):
        0x54 header  bank, slot low 7 bits, slot high 7 bits, word count (3 septets)
        0x55 data    word count (2 septets, low first), then each word in 5 septets, low first
        0x56 end     XOR of every word (5 septets)
    Every message is answered with 0x64 and a result code; the model is
    stored only at an end that closes a whole, consistent stream.
*/
namespace sim
{
using namespace unit;

namespace
{
constexpr int namWords = 16384;
constexpr int namWordsPerMessage = 128;
constexpr int namHeadBytes = 272;
constexpr int softResetCommand = 165;
constexpr int softResetParameter = 16301;
constexpr int ampBlock = 58;
constexpr juce::uint8 opNamRequest = 0x1C;
constexpr juce::uint8 opNamHeader = 0x54;
constexpr juce::uint8 opNamData = 0x55;
constexpr juce::uint8 opNamEnd = 0x56;

/** n septets from byte `at`, low first; 0 past the frame's payload. */
juce::uint32 septets (const juce::uint8* d, int size, int at, int n) noexcept
{
    juce::uint32 v = 0;
    for (int i = 0; i < n; ++i)
        if (at + i < size - 2)
            v |= (juce::uint32) (d[at + i] & 0x7F) << (7 * i);
    return v;
}

void putSeptets (juce::uint8* out, juce::uint32 v, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = (juce::uint8) ((v >> (7 * i)) & 0x7F);
}
} // namespace

//==============================================================================
void SimulatedUnit::setNamSlotCount (int slots)
{
    std::lock_guard<std::mutex> lock (stateLock);
    namSlots = juce::jlimit (0, 1024, slots);
}

int SimulatedUnit::getNamSlotCount() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return namSlots;
}

std::vector<juce::uint32> SimulatedUnit::getNamSlotImage (int slot) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    const auto found = namImages.find (slot);
    return found != namImages.end() ? found->second : std::vector<juce::uint32>();
}

int SimulatedUnit::getSoftResetCount (int channel) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    const auto found = softResets.find (channel);
    return found != softResets.end() ? found->second : 0;
}

void SimulatedUnit::setBlockChannelCount (int blockId, int count)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (count < 0)
        channelCountOverrides.erase (blockId);
    else
        channelCountOverrides[blockId] = count;
}

//==============================================================================
juce::uint32 SimulatedUnit::cabinetFlagsOf (int bank, int slot) const
{
    // Byte 31 of the stored block, the top byte of its eighth word, tags its resolution.
    const auto found = cabinetImages.find (bank * 1024 + slot);
    if (found == cabinetImages.end() || found->second.size() < 8)
        return 0;
    const auto tag = (found->second[7] >> 24) & 0xFF;
    return tag == 0xA0 ? 0x30u : 0u;
}

bool SimulatedUnit::answerMemoryCommand (CommandExchange& x)
{
    auto& [q, r, entry, block, parameter] = x;

    if (q.command == (juce::uint32) softResetCommand && block == ampBlock && parameter == softResetParameter)
    {
        if (! firmwareFrom (10, 0))
        {
            x.refuse (RESULT_COMMAND_NOT_SUPPORTED, "soft reset before firmware 10");
            return true;
        }
        const int channel = channelOf (ampBlock);
        ++softResets[channel];
        entry.note = "soft reset of the amp's channel " + juce::String (channel);
        return true;
    }

    // The NAM head of a slot (command 166), only on a unit with NAM slots.
    if (q.command == 166 && namSlots > 0)
    {
        if (q.value >= (juce::uint32) namSlots)
        {
            x.refuse (RESULT_BAD_ARGUMENT, "no such NAM slot");
            return true;
        }
        const auto found = namImages.find ((int) q.value);
        juce::uint8 head[namHeadBytes] {};
        if (found != namImages.end())
            for (int w = 0; w < namHeadBytes / 4; ++w)
                putInt32 (head + 4 * w, found->second[(size_t) w]);
        head[31] = 0;   // the image's marker byte is no part of the name
        std::memcpy (r.payload, head, (size_t) namHeadBytes);
        r.length = namHeadBytes;
        return true;
    }
    return false;
}

bool SimulatedUnit::answerNamTransfer (const juce::MemoryBlock& frame, SimRequestLogEntry& entry,
                                       std::vector<juce::MemoryBlock>& frames)
{
    const auto opcode = entry.opcode;
    if (namSlots <= 0 || (opcode != opNamRequest && opcode != opNamHeader && opcode != opNamData && opcode != opNamEnd))
        return false;

    const auto* d = static_cast<const juce::uint8*> (frame.getData());
    const int size = (int) frame.getSize();
    const int payload = size - wire::frameOverhead;
    auto refuse = [&] (int result, const juce::String& why)
    {
        entry.refused = true;
        entry.note = why;
        frames.push_back (responseFrame (opcode, result));
        return true;
    };

    if (opcode == opNamRequest)
    {
        if (payload < 3)
            return refuse (RESULT_BAD_MESSAGE_LENGTH, "NAM request too short");
        const int bank = d[6] & 0x7F, slot = (int) septets (d, size, 7, 2);
        if (bank != 0 || slot >= namSlots)
            return refuse (RESULT_BAD_ARGUMENT, "no such NAM slot");
        const auto found = namImages.find (slot);
        const std::vector<juce::uint32> empty ((size_t) namWords, 0);
        const auto& words = found != namImages.end() ? found->second : empty;

        juce::uint8 header[6] { (juce::uint8) bank, (juce::uint8) (slot & 0x7F), (juce::uint8) ((slot >> 7) & 0x7F) };
        putSeptets (header + 3, (juce::uint32) namWords, 3);
        frames.push_back (sysExFrame (opNamHeader, header, 6));
        std::vector<juce::uint8> data ((size_t) (2 + 5 * namWordsPerMessage));
        juce::uint32 x = 0;
        for (int start = 0; start < namWords; start += namWordsPerMessage)
        {
            putSeptets (data.data(), (juce::uint32) namWordsPerMessage, 2);
            for (int i = 0; i < namWordsPerMessage; ++i)
            {
                const auto w = words[(size_t) (start + i)];
                x ^= w;
                putSeptets (data.data() + 2 + 5 * i, w, 5);
            }
            frames.push_back (sysExFrame (opNamData, data.data(), (int) data.size()));
        }
        juce::uint8 end[5];
        putSeptets (end, x, 5);
        frames.push_back (sysExFrame (opNamEnd, end, 5));
        entry.note = "NAM slot " + juce::String (slot) + (found != namImages.end() ? " sent" : " sent (empty)");
        return true;
    }

    if (opcode == opNamHeader)
    {
        namUpload = {};
        if (payload < 6)
            return refuse (RESULT_BAD_MESSAGE_LENGTH, "NAM header too short");
        const int bank = d[6] & 0x7F, slot = (int) septets (d, size, 7, 2);
        if (bank != 0 || slot >= namSlots)
            return refuse (RESULT_BAD_ARGUMENT, "no such NAM slot");
        namUpload.open = true;
        namUpload.slot = slot;
        namUpload.announced = (int) septets (d, size, 9, 3);
        frames.push_back (responseFrame (opcode, RESULT_SUCCESS));
        return true;
    }

    if (! namUpload.open)
        return refuse (RESULT_ILLEGAL_MESSAGE, "NAM data without a header");

    if (opcode == opNamData)
    {
        const int count = (int) septets (d, size, 6, 2);
        if (payload < 2 + 5 * count)
            return refuse (RESULT_BAD_MESSAGE_LENGTH, "NAM data shorter than its count");
        if ((int) namUpload.words.size() + count > namWords)
        {
            namUpload = {};
            return refuse (RESULT_WRONG_COUNT, "NAM data past the image");
        }
        for (int i = 0; i < count; ++i)
            namUpload.words.push_back (septets (d, size, 8 + 5 * i, 5));
        frames.push_back (responseFrame (opcode, RESULT_SUCCESS));
        return true;
    }

    // The end: stored only when the stream was whole and consistent.
    auto done = std::move (namUpload);
    namUpload = {};
    if (payload < 5)
        return refuse (RESULT_BAD_MESSAGE_LENGTH, "NAM end too short");
    if (done.announced != namWords || (int) done.words.size() != namWords)
        return refuse (RESULT_WRONG_COUNT, "NAM image of the wrong size");
    juce::uint32 x = 0;
    for (auto w : done.words)
        x ^= w;
    if (x != septets (d, size, 6, 5))
        return refuse (RESULT_BAD_IMAGE_CHECKSUM, "NAM image checksum");
    namImages[done.slot] = std::move (done.words);
    entry.note = "NAM slot " + juce::String (done.slot) + " stored";
    frames.push_back (responseFrame (opcode, RESULT_SUCCESS));
    return true;
}
} // namespace sim
