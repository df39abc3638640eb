// The TQ5's send plans: where a validated file goes on the unit (asked in a
// sheet for presets, banks, cabs and system files) and the image rewritten
// for that place.
#include "firmware_tool/TQ5Device.h"

#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/CabDumpImage.h"
#include "device/link/messages/DeviceModels.h"

namespace
{
constexpr int presetsPerBank = 128;
constexpr int cabsPerBank = 1024;
constexpr juce::int32 endTimeoutMs = 10000;
constexpr juce::int32 kpLeadDelayMs = 3000;

// Function codes whose end the unit takes long to answer.
constexpr juce::uint8 codeImage6DEnd = 0x6F;
constexpr juce::uint8 codeVelkorEnd = 0x5F;
constexpr juce::uint8 codeKpFirmware = 0x04;

// The edit buffer's bank in a preset header.
constexpr juce::uint8 editBufferBank = 0x7F;

// How the cab header numbers a cab of this unit: the scratchpads follow the
// user cabs, the user cabs are numbered within their bank.
constexpr CabLocationKind scratchpadKind = CAB_LOCATION_USER;
constexpr CabLocationKind userCabKind = CAB_LOCATION_SECOND_BANK;

constexpr juce::uint8 makerHeader[] = { 0xF0, 0x00, 0x01, 0x74 };

const juce::uint8* bytesOf (const juce::MemoryBlock& block)
{
    return static_cast<const juce::uint8*> (block.getData());
}

/** Offset of the first maker header of the code (of any model), or -1. */
int findHeaderWithCode (const juce::MemoryBlock& image, juce::uint8 code)
{
    const auto* bytes = bytesOf (image);
    const int size = (int) image.getSize();
    for (int at = 0; at < size;)
    {
        const int hit = findBytes (bytes + at, size - at, makerHeader, (int) sizeof (makerHeader));
        if (hit < 0)
            return -1;
        const int offset = at + hit;
        if (offset + 5 < size && bytes[offset + 5] == code)
            return offset;
        at = offset + (int) sizeof (makerHeader);
    }
    return -1;
}

juce::String overwriteWarning (int count, const char* unitWord, const juce::String& unitName)
{
    return "Warning!\n\nIf you continue, you will permanently overwrite " + juce::String (count) + " " + unitWord
           + " in your " + unitName + ".";
}
} // namespace

//==============================================================================
bool TQ5Device::prepareSend (const juce::String& fileName, const juce::MemoryBlock& file, TransferPlan& plan)
{
    plan.reset();
    plan.leadAcknowledge = false;
    sendFileName = fileName;
    if (planFor (fileName, file, plan))
        return true;
    plan.reset();
    plan.leadAcknowledge = false;
    return false;
}

bool TQ5Device::planFor (const juce::String&, const juce::MemoryBlock& file, TransferPlan& plan)
{
    const auto unitName = deviceModelName (getConnectedModel());
    countCodes (file);

    switch (getFileKind())
    {
        case FILE_PRESET:
        {
            // The one preset goes to the edit buffer: its header's bank
            // becomes the edit buffer's and its checksum is made again.
            const int at = findHeaderWithCode (file, OP_PRESET_HEADER);
            const bool legacy = at >= 0 && bytesOf (file)[at + 4] <= 15;
            const int checksumAt = at + (legacy ? 10 : 11);
            if (at < 0 || checksumAt + 2 > (int) file.getSize())
                return false;
            plan.messages = file;
            auto* bytes = static_cast<juce::uint8*> (plan.messages.getData());
            bytes[at + 6] = editBufferBank;
            bytes[checksumAt] = sysExChecksum (bytes + at, checksumAt - at);
            bytes[checksumAt + 1] = 0xF7;
            plan.opcodeTimeouts.push_back ({ OP_PRESET_END, endTimeoutMs });
            return true;
        }
        case FILE_PRESET_BANK:
        case FILE_ALL_PRESET_BANKS:
        {
            const bool allBanks = getFileKind() == FILE_ALL_PRESET_BANKS;
            const auto warning = overwriteWarning (countOf (OP_PRESET_HEADER), "presets", unitName);
            if (! showBankSheet (getFileKind(), warning, allBanks ? juce::StringArray() : presetBanks))
                return false;
            renumberPresets (file, allBanks ? 0 : juce::jmax (0, bankSheetChoice) * presetsPerBank, plan);
            plan.opcodeTimeouts.push_back ({ OP_PRESET_END, endTimeoutMs });
            return true;
        }
        case FILE_CAB:
            if (! planCab (file, plan))
                return false;
            plan.opcodeTimeouts.push_back ({ OP_CAB_END, endTimeoutMs });
            return true;
        case FILE_CAB_BANK:
        {
            const int overwritten = juce::jmin (userCabSlots(), countOf (OP_CAB_HEADER));
            if (! showBankSheet (FILE_CAB_BANK, overwriteWarning (overwritten, "cabs", unitName), userCabBanks))
                return false;
            // The cabs that converted are sent; a bank of which none did has
            // nothing to send.
            convertCabBank (file, juce::jmax (0, bankSheetChoice), plan);
            if (plan.messages.isEmpty())
                return false;
            plan.opcodeTimeouts.push_back ({ OP_CAB_END, endTimeoutMs });
            return true;
        }
        case FILE_SYSTEM:
            if (! showSystemSheet())
                return false;
            plan.messages = file;
            return true;
        case FILE_FIRMWARE:
            plan.messages = file;
            plan.opcodeTimeouts.push_back ({ OP_FIRMWARE_END, firmwareEndTimeout });
            return true;
        case FILE_IMAGE_6D:
            plan.messages = file;
            plan.opcodeTimeouts.push_back ({ codeImage6DEnd, firmwareEndTimeout });
            return true;
        case FILE_KP_FIRMWARE:
        {
            // The foot controller takes its firmware under the unit's model
            // byte, after a lead message it does not answer.
            const auto model = getConnectedModel();
            retargetSysExImage (file, model, plan.messages);
            static constexpr juce::uint8 kpLeadPayload[] = { 0x04, 0x04, 0x00, 0x00 };
            buildSysExMessage (plan.leadMessage, codeKpFirmware, kpLeadPayload, (int) sizeof (kpLeadPayload), model);
            plan.leadAcknowledge = false;
            plan.leadDelayMs = kpLeadDelayMs;
            return true;
        }
        case FILE_VELKOR_CAB:
            plan.messages = file;
            plan.opcodeTimeouts.push_back ({ codeVelkorEnd, firmwareEndTimeout });
            return true;
        default:
            return false;
    }
}

bool TQ5Device::planCab (const juce::MemoryBlock& file, TransferPlan& plan)
{
    if (! showCabSlotSheet (userCabSlots(), cabTarget))
        return false;

    const auto kind = cabTarget.userCab ? userCabKind : scratchpadKind;
    const int number = cabTarget.userCab ? cabTarget.bankIndex * cabsPerBank + cabTarget.slot - 1 : cabTarget.slot;
    const auto systemInfo = getSystemInfo();
    if (retargetCabData (file, kind, number, getDeviceInfo(), &systemInfo, plan.messages) && ! plan.messages.isEmpty())
        return true;

    // Nothing would be sent while the user is told the file went.
    plan.messages.reset();
    if (views != nullptr)
        views->showWarning ("An error occurred while processing the cab file.\n\nThe IR could not be converted.");
    return false;
}

//==============================================================================
void TQ5Device::renumberPresets (const juce::MemoryBlock& file, int firstPreset, TransferPlan& plan) const
{
    plan.messages = file;
    auto* bytes = static_cast<juce::uint8*> (plan.messages.getData());
    const int size = (int) plan.messages.getSize();
    const juce::uint8 header[] = { 0xF0, 0x00, 0x01, 0x74, getConnectedModel(), OP_PRESET_HEADER };

    int preset = firstPreset;
    for (int at = 0; at < size;)
    {
        const int hit = findBytes (bytes + at, size - at, header, (int) sizeof (header));
        if (hit < 0)
            break;
        const int offset = at + hit;

        // The header keeps the number of values it announces: the unit reads
        // exactly that many from the data that follows.
        PresetHeaderFields fields;
        juce::MidiMessage found (bytes + offset, juce::jmin (size - offset, 16), 0.0);
        parsePresetHeader (found, fields);
        fields.bank = (juce::uint16) (preset / presetsPerBank);
        fields.number = (juce::uint16) (preset % presetsPerBank);

        juce::MidiMessage rebuilt;
        if (buildPresetHeader (&rebuilt, fields, getConnectedModel()))
        {
            const int length = juce::jmin (rebuilt.getRawDataSize(), size - offset);
            std::memcpy (bytes + offset, rebuilt.getRawData(), (size_t) length);
        }
        at = offset + (int) sizeof (header);
        ++preset;
    }
}

bool TQ5Device::convertCabBank (const juce::MemoryBlock& file, int bankIndex, TransferPlan& plan)
{
    plan.messages.reset();

    // Cabs are numbered by their headers: whatever leads the first one is no
    // cab and is neither counted nor sent.
    const int first = findHeaderWithCode (file, OP_CAB_HEADER);
    if (first < 0)
        return false;
    const auto model = bytesOf (file)[first + 4];
    const juce::MemoryBlock cabs (bytesOf (file) + first, file.getSize() - (size_t) first);
    juce::OwnedArray<juce::MemoryBlock> pieces;
    splitSysExMessages (cabs, OP_CAB_HEADER, model, pieces);

    const auto systemInfo = getSystemInfo();
    int failed = 0;
    for (int j = 0; j < pieces.size(); ++j)
    {
        juce::MemoryBlock words, encoded;
        if (decodeBulkDump (*pieces[j], words)
            && encodeCabDump (words, userCabKind, bankIndex * cabsPerBank + j, getDeviceInfo(), &systemInfo, encoded))
            plan.messages.append (encoded.getData(), encoded.getSize());
        else
            ++failed;
    }

    if (failed > 0 && views != nullptr)
        views->showWarning ("An error occurred while processing the cab bank.\n\n" + juce::String (failed) + " of "
                            + juce::String (pieces.size()) + " IRs could not be converted.");
    return failed == 0;
}

//==============================================================================
SendSheetSubject TQ5Device::sheetSubject() const
{
    return { sendFileName, deviceDisplayName() };
}

bool TQ5Device::showCabSlotSheet (int slotCount, CabTarget& target)
{
    return views != nullptr && views->showCabSlotSheet (sheetSubject(), cabSlotBanks, slotCount, target);
}

bool TQ5Device::showBankSheet (ToolFileKind kind, const juce::String& warning, const juce::StringArray& banks)
{
    bankSheetList = banks;
    bankSheetChoice = -1;
    int chosen = 0;
    if (views == nullptr || ! views->showBankSheet (sheetSubject(), kind, warning, banks, chosen))
        return false;
    bankSheetChoice = chosen;
    return true;
}

bool TQ5Device::showSystemSheet()
{
    return views != nullptr && views->showSystemSheet (sheetSubject());
}

void TQ5Device::setViews (std::unique_ptr<vqDeviceViews> newViews)
{
    backupPanel.reset();
    views = std::move (newViews);
}
