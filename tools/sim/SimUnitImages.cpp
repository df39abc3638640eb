#include "sim/SimulatedUnit.h"

#include "sim/SimUnitSupport.h"

#include "platform/Clock.h"

#include <cstring>

/*  The images the unit installs, in this double's own test format (the
    unit's real firmware files are not modelled), and the system file.

    Firmware (0x7D 0x7E 0x7F), the 0x6D image (0x6D 0x6E 0x6F) and Velkor
    cabinets (0x5D 0x5E 0x5F), bytes after the opcode:
        header  target model, version major, version minor, word count (3 septets)
        data    word count (2 septets, at most 256), then each word in 5 septets, low first
        end     XOR of every word (5 septets)
    The foot controller's firmware travels in 0x04 messages: first the lead
    04 04 00 00 (never answered), then the same three parts, each behind a
    part byte (1 header, 2 data, 3 end).
    The system file (0x51 0x52 0x53): header its length in bytes (3 septets);
    data a count (2 septets, at most 1,024) and that many 7-bit bytes; end the
    XOR of every byte (5 septets). A backup request (0x43) is answered with
    it; an upload replaces it.

    Every upload message is answered with 0x64 naming its opcode. An image is
    taken only at an end that closes a whole, consistent image: the count
    announced and received, the XOR right; a firmware image then reboots the
    unit, which hears nothing for the reboot time and then reports the
    version the image carries.
*/
namespace sim
{
using namespace unit;

namespace
{
constexpr int imageWordsPerMessage = 256;
constexpr int systemBytesPerMessage = 1024;
constexpr int maxImageWords = 1 << 21;   // what three septets announce
constexpr int defaultSystemFileBytes = 2500;
constexpr juce::uint8 kpLead[] = { 0x04, 0x04, 0x00, 0x00 };

enum ImagePart { partHeader = 0, partData = 1, partEnd = 2 };

bool isImageFamily (juce::uint8 opcode) noexcept
{
    return (opcode >= OP_FIRMWARE_HEADER && opcode <= OP_FIRMWARE_END)
           || (opcode >= OP_IMAGE_6D_HEADER && opcode <= OP_IMAGE_6D_END)
           || (opcode >= OP_DYNAMIC_CAB_HEADER && opcode <= OP_DYNAMIC_CAB_END);
}

juce::uint8 headerOpcodeOf (juce::uint8 opcode) noexcept
{
    return opcode >= OP_FIRMWARE_HEADER ? (juce::uint8) OP_FIRMWARE_HEADER
           : opcode >= OP_IMAGE_6D_HEADER ? (juce::uint8) OP_IMAGE_6D_HEADER
                                          : (juce::uint8) OP_DYNAMIC_CAB_HEADER;
}

const char* familyName (int headerOpcode)
{
    switch (headerOpcode)
    {
        case OP_FIRMWARE_HEADER: return "firmware";
        case OP_IMAGE_6D_HEADER: return "0x6D image";
        case OP_DYNAMIC_CAB_HEADER: return "Velkor cabinet";
        case OP_SEQUENCE_LEAD: return "foot controller firmware";
        default: return "system file";
    }
}

std::vector<juce::uint8> makeDefaultSystemFile()
{
    std::vector<juce::uint8> bytes ((size_t) defaultSystemFileBytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (juce::uint8) ((i * 37 + 11) & 0x7F);
    return bytes;
}
} // namespace

//==============================================================================
bool SimulatedUnit::isTransferMessage (juce::uint8 opcode) noexcept
{
    switch (opcode)
    {
        case OP_REQUEST_PRESET: case OP_SEQUENCE_LEAD: case OP_REQUEST_CAB: case 0x1C: case OP_REQUEST_BLOCK:
        case OP_REQUEST_BACKUP: case OP_BACKUP_HEADER: case OP_BACKUP_DATA: case OP_BACKUP_END:
        case 0x54: case 0x55: case 0x56:
            return true;
        default:
            return isImageFamily (opcode) || (opcode >= OP_BLOCK_HEADER && opcode <= OP_CAB_END);
    }
}

bool SimulatedUnit::rebootOverLocked() const noexcept
{
    return rebooting && (juce::int32) (platform::getMillisecondCounter() - rebootEndsAtMs) >= 0;
}

SimIdentity SimulatedUnit::runningIdentityLocked() const
{
    auto running = identity;
    if (rebootOverLocked())
    {
        const auto found = installedImages.find (OP_FIRMWARE_HEADER);
        if (found != installedImages.end())
        {
            running.firmwareMajor = (juce::uint8) (found->second.major & 0x3F);
            running.firmwareMinor = (juce::uint8) (found->second.minor & 0x7F);
            running.beta = false;
        }
    }
    return running;
}

bool SimulatedUnit::isUploadEnd (const SimRequestLogEntry& entry) noexcept
{
    switch (entry.opcode)
    {
        case OP_PRESET_END: case OP_CAB_END: case OP_BLOCK_END: case 0x56:
        case OP_FIRMWARE_END: case OP_IMAGE_6D_END: case OP_DYNAMIC_CAB_END: case OP_BACKUP_END:
            return true;
        case OP_SEQUENCE_LEAD:
            // The foot controller's end is its third part.
            return entry.bytes.getSize() > (size_t) wire::frameOverhead && static_cast<const juce::uint8*> (entry.bytes.getData())[6] == 3;
        default:
            return false;
    }
}

void SimulatedUnit::settleRebootLocked()
{
    if (! rebootOverLocked())
        return;
    identity = runningIdentityLocked();
    rebooting = false;
}

//==============================================================================
bool SimulatedUnit::answerImageTransfer (const juce::MemoryBlock& frame, SimRequestLogEntry& entry,
                                         std::vector<juce::MemoryBlock>& frames, bool& isDump)
{
    const auto opcode = entry.opcode;
    const auto* data = static_cast<const juce::uint8*> (frame.getData());
    const int size = (int) frame.getSize();

    if (opcode == OP_REQUEST_BACKUP)
    {
        isDump = true;
        answerBackupRequest (entry, frames);
        return true;
    }

    int result = 0;
    if (opcode == OP_SEQUENCE_LEAD)
    {
        const int payload = size - wire::frameOverhead;
        if (payload == (int) sizeof (kpLead) && std::memcmp (data + 6, kpLead, sizeof (kpLead)) == 0)
        {
            // The foot controller makes ready for its firmware; it says nothing.
            kpLeadSeen = true;
            imageUploads[OP_SEQUENCE_LEAD] = {};
            entry.note = "foot controller ready for its firmware (the lead is not answered)";
            return true;
        }
        const int part = payload >= 1 ? data[6] - 1 : -1;
        if (! kpLeadSeen)
        {
            result = RESULT_NOT_READY_FOR_UPDATE;
            entry.note = "foot controller firmware without its lead";
        }
        else if (part < partHeader || part > partEnd)
        {
            result = RESULT_BAD_ARGUMENT;
            entry.note = "foot controller firmware message of no part";
        }
        else
            // Behind the part byte the message reads as the other images do.
            result = receiveImageMessage (data + 1, size - 1, OP_SEQUENCE_LEAD, part, entry);
    }
    else if (opcode >= OP_BACKUP_HEADER && opcode <= OP_BACKUP_END)
        result = receiveSystemMessage (data, size, opcode, entry);
    else if (isImageFamily (opcode))
        result = receiveImageMessage (data, size, headerOpcodeOf (opcode), opcode - headerOpcodeOf (opcode), entry);
    else
        return false;

    if (result != RESULT_SUCCESS)
    {
        entry.refused = true;
        if (entry.note.isEmpty())
            entry.note = resultText (result);
    }
    frames.push_back (responseFrame (opcode, result));
    return true;
}

int SimulatedUnit::receiveImageMessage (const juce::uint8* data, int size, juce::uint8 family, int part,
                                        SimRequestLogEntry& entry)
{
    // data points so that byte 6 is the first field, size counts to the F7.
    const int payload = size - wire::frameOverhead;
    auto& upload = imageUploads[family];
    const juce::String what (familyName (family));

    if (part == partHeader)
    {
        upload = {};
        if (payload < 6)
            return RESULT_BAD_MESSAGE_LENGTH;
        if (data[6] != unitModel)
        {
            entry.note = what + " for model " + juce::String ((int) data[6]);
            return RESULT_FIRMWARE_NOT_COMPATIBLE;
        }
        upload.open = true;
        upload.targetModel = data[6];
        upload.major = data[7];
        upload.minor = data[8];
        upload.announced = (int) wire::getSeptets (data, size, 9, 3);
        entry.note = what + " " + juce::String (upload.major) + "." + juce::String (upload.minor).paddedLeft ('0', 2)
                     + " of " + juce::String (upload.announced) + " words begins";
        return RESULT_SUCCESS;
    }

    if (! upload.open)
    {
        entry.note = what + " without its header";
        return family == OP_DYNAMIC_CAB_HEADER ? RESULT_ILLEGAL_MESSAGE : RESULT_NOT_READY_FOR_UPDATE;
    }

    if (part == partData)
    {
        const int count = (int) wire::getSeptets (data, size, 6, 2);
        if (count > imageWordsPerMessage || payload < 2 + 5 * count)
            return RESULT_BAD_MESSAGE_LENGTH;
        if ((int) upload.items.size() + count > juce::jmin (upload.announced, maxImageWords))
        {
            entry.note = what + " data past the words announced";
            return RESULT_IMAGE_SIZE_INCORRECT;
        }
        for (int i = 0; i < count; ++i)
            upload.items.push_back (wire::getSeptets (data, size, 8 + 5 * i, 5));
        return RESULT_SUCCESS;
    }

    // The end: taken only when it closes a whole image.
    auto done = std::move (upload);
    upload = {};
    if (payload < 5)
        return RESULT_BAD_MESSAGE_LENGTH;
    if ((int) done.items.size() != done.announced)
    {
        entry.note = what + " of " + juce::String ((int) done.items.size()) + " words, "
                     + juce::String (done.announced) + " announced; nothing installed";
        return RESULT_IMAGE_SIZE_INCORRECT;
    }
    juce::uint32 x = 0;
    for (auto w : done.items)
        x ^= w;
    if (x != wire::getSeptets (data, size, 6, 5))
    {
        entry.note = what + " checksum wrong; nothing installed";
        return RESULT_BAD_IMAGE_CHECKSUM;
    }

    auto& image = installedImages[family];
    image.present = true;
    image.targetModel = done.targetModel;
    image.major = done.major;
    image.minor = done.minor;
    image.words = std::move (done.items);
    ++image.installs;
    entry.note = what + " " + juce::String (image.major) + "." + juce::String (image.minor).paddedLeft ('0', 2)
                 + " installed";
    if (family == OP_SEQUENCE_LEAD)
        kpLeadSeen = false;
    if (family == OP_FIRMWARE_HEADER)
    {
        // The end's reply goes out after the flash is written; then the unit restarts.
        rebooting = true;
        rebootEndsAtMs = platform::getMillisecondCounter() + knobs.programmingDelayMs + knobs.rebootMs;
        entry.note << "; rebooting for " << (int) knobs.rebootMs << " ms";
    }
    return RESULT_SUCCESS;
}

int SimulatedUnit::receiveSystemMessage (const juce::uint8* data, int size, juce::uint8 opcode, SimRequestLogEntry& entry)
{
    const int payload = size - wire::frameOverhead;
    auto& upload = imageUploads[OP_BACKUP_HEADER];

    if (opcode == OP_BACKUP_HEADER)
    {
        upload = {};
        if (payload < 3)
            return RESULT_BAD_MESSAGE_LENGTH;
        upload.open = true;
        upload.announced = (int) wire::getSeptets (data, size, 6, 3);
        entry.note = "system file of " + juce::String (upload.announced) + " bytes begins";
        return RESULT_SUCCESS;
    }
    if (! upload.open)
    {
        entry.note = "system file without its header";
        return RESULT_ILLEGAL_MESSAGE;
    }
    if (opcode == OP_BACKUP_DATA)
    {
        const int count = (int) wire::getSeptets (data, size, 6, 2);
        if (count > systemBytesPerMessage || payload < 2 + count)
            return RESULT_BAD_MESSAGE_LENGTH;
        if ((int) upload.items.size() + count > upload.announced)
        {
            entry.note = "system file data past the length announced";
            return RESULT_IMAGE_SIZE_INCORRECT;
        }
        for (int i = 0; i < count; ++i)
            upload.items.push_back (data[8 + i]);
        return RESULT_SUCCESS;
    }

    auto done = std::move (upload);
    upload = {};
    if (payload < 5)
        return RESULT_BAD_MESSAGE_LENGTH;
    if ((int) done.items.size() != done.announced)
    {
        entry.note = "system file short of its length; nothing restored";
        return RESULT_IMAGE_SIZE_INCORRECT;
    }
    juce::uint32 x = 0;
    for (auto b : done.items)
        x ^= b;
    if (x != wire::getSeptets (data, size, 6, 5))
    {
        entry.note = "system file checksum wrong; nothing restored";
        return RESULT_BAD_IMAGE_CHECKSUM;
    }
    systemFile.assign (done.items.begin(), done.items.end());
    auto& image = installedImages[OP_BACKUP_HEADER];
    image.present = true;
    image.words = std::move (done.items);
    ++image.installs;
    entry.note = "system file of " + juce::String ((int) systemFile.size()) + " bytes restored";
    return RESULT_SUCCESS;
}

void SimulatedUnit::answerBackupRequest (SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames)
{
    if (systemFile.empty())
        systemFile = makeDefaultSystemFile();

    std::vector<juce::uint8> header;
    wire::putSeptets (header, (juce::uint32) systemFile.size(), 3);
    frames.push_back (sysExFrame (OP_BACKUP_HEADER, header.data(), (int) header.size()));

    juce::uint32 x = 0;
    for (size_t at = 0; at < systemFile.size(); at += systemBytesPerMessage)
    {
        const auto count = juce::jmin ((size_t) systemBytesPerMessage, systemFile.size() - at);
        std::vector<juce::uint8> data;
        wire::putSeptets (data, (juce::uint32) count, 2);
        for (size_t i = 0; i < count; ++i)
        {
            data.push_back (systemFile[at + i]);
            x ^= systemFile[at + i];
        }
        frames.push_back (sysExFrame (OP_BACKUP_DATA, data.data(), (int) data.size()));
    }
    std::vector<juce::uint8> end;
    wire::putSeptets (end, x, 5);
    frames.push_back (sysExFrame (OP_BACKUP_END, end.data(), (int) end.size()));
    entry.note = "system file of " + juce::String ((int) systemFile.size()) + " bytes sent";
}

//==============================================================================
SimInstalledImage SimulatedUnit::getInstalledImage (juce::uint8 headerOpcode) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    const auto found = installedImages.find (headerOpcode);
    return found != installedImages.end() ? found->second : SimInstalledImage();
}

bool SimulatedUnit::isRebooting() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return rebooting && ! rebootOverLocked();
}

std::vector<juce::uint8> SimulatedUnit::getSystemFile() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return systemFile.empty() ? makeDefaultSystemFile() : systemFile;
}

void SimulatedUnit::setSystemFile (const std::vector<juce::uint8>& bytes)
{
    std::lock_guard<std::mutex> lock (stateLock);
    systemFile.clear();
    for (auto b : bytes)
        systemFile.push_back ((juce::uint8) (b & 0x7F));
}
} // namespace sim
