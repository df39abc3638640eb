/*
 * Works out what a chosen file is and whether the connected unit can take it. The constructor
 * registers the function codes of interest, and init sets the limits that depend on the unit's
 * firmware, so it has to run before validateFile. validateFile has classify walk the image once
 * through scanImage; the counts land in countedCodes, and classify tests them in a fixed order of
 * precedence. Most kinds then pass checkModel, which turns away messages for other models. The
 * counts always describe the last image scanned.
 */
#include "firmware_tool/TQ5Device.h"

#include "device/link/framing/SysExFileScanner.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/messages/DeviceModels.h"

#include <initializer_list>

namespace
{
constexpr juce::uint8 tq5Model = 17;
constexpr int maxCabsInBank = 1024;
constexpr int presetsPerBank = 128;

// The function codes a file is told by that the link names for other uses
// or not at all (the others are the link's SysExOpCode values).
constexpr juce::uint8 codeImage6D = 0x6D;
constexpr juce::uint8 codeKpFirmware = 0x04;
constexpr juce::uint8 codeVelkorHeader = 0x5D;

/** Model selector of the scanner that matches a header of any model. */
constexpr int anyModelSelector = 254;

juce::String userBankText (int slots)
{
    return juce::String::formatted ("User Bank (1-%d)", slots);
}
} // namespace

TQ5Device::TQ5Device()
{
    capabilities.usesMidiInput = true;
    capabilities.usesMidiOutput = true;
    capabilities.pollsDeviceInfo = true;
    capabilities.pollsSysInfo = true;
    capabilities.checksFirmwareFeed = true;
    capabilities.allowsSerialPorts = true;

    addEntry ({ tq5Model, "TQ5", "TQ5", "TQ5", false, 0, false });

    // In the order they are registered.
    for (juce::uint8 code : std::initializer_list<juce::uint8> { OP_PRESET_HEADER, OP_CAB_HEADER, OP_FIRMWARE_HEADER,
                                                                 OP_BACKUP_HEADER, codeImage6D, codeKpFirmware,
                                                                 OP_BUNDLE_HEADER, codeVelkorHeader })
        registerCountedCode (code);

    // Bank 3, for example, gives 'A' + 3 = D and 3 x 128 = 384 up to 384 + 127 = 511; the
    // precision of three pads the first bank to 000 - 127.
    for (int bank = 0; bank < 4; ++bank)
        presetBanks.add (juce::String::formatted ("Bank %c (Presets %0.3d - %.03d)", 'A' + bank,
                                                  bank * presetsPerBank, bank * presetsPerBank + presetsPerBank - 1));
    cabSlotBanks.add ("User");
    userCabBanks.add (userBankText (maxCabsInBank));
}

void TQ5Device::init (juce::uint8 model, const DeviceInfo& info, const SystemInfo& sysInfo)
{
    vqDevice::init (model, info, sysInfo);
    // The beta flag shares the byte with the major number; left in, it would make a beta compare
    // as a far higher version.
    const auto major = (int) (info.firmwareMajor & ~DeviceInfo::betaBit);
    const auto minor = (int) info.firmwareMinor;
    supportsVelkor = info.model == tq5Model && major >= 7;

    // Each init describes the unit now connected: a unit before 11.01 shows
    // the fixed bank again, never the count of one connected earlier.
    userCabBanks.clear();
    // Firmware 11.00 keeps the fixed 1024, while 11.01 and 12.00 show the count from the system
    // information. The minor number matters only when the major is exactly 11.
    const bool reportsSlots = major > 11 || (major == 11 && minor >= 1);
    userCabBanks.add (userBankText (reportsSlots ? (int) sysInfo.value2 : maxCabsInBank));
}

//==============================================================================
void TQ5Device::registerCountedCode (juce::uint8 code)
{
    // A code is listed once: lookups stop at the first match, and registering it again keeps its
    // present count.
    for (const auto& counted : countedCodes)
        if (counted.code == code)
            return;
    countedCodes.push_back ({ code, 0 });
}

juce::int32 TQ5Device::countMessagesWithCode (juce::uint8 code) const
{
    for (const auto& counted : countedCodes)
        if (counted.code == code)
            return counted.count;
    return -1;
}

int TQ5Device::countOf (juce::uint8 code) const
{
    // Turns the -1 of an unregistered code into 0, so callers can compare and add counts without a
    // special case.
    return juce::jmax (0, (int) countMessagesWithCode (code));
}

void TQ5Device::countCodes (const juce::MemoryBlock& image)
{
    scanImage (image);
}

TQ5Device::ImageModels TQ5Device::scanImage (const juce::MemoryBlock& image)
{
    // Counts start from zero on each walk, even one that fails below, so no numbers from an
    // earlier file survive.
    for (auto& counted : countedCodes)
        counted.count = 0;

    ImageModels models;
    SysExFileScanner scanner;
    if (! scanner.init (image.getData(), image.getSize(), anyModelSelector))
        return models;

    int firstModel = -1;
    juce::MemoryBlock message;
    // The block is emptied before each call, so the sizes and bytes tested below belong to one
    // message only.
    while (message.reset(), scanner.next (message))
    {
        const auto* bytes = static_cast<const juce::uint8*> (message.getData());
        const auto size = message.getSize();
        // Byte 4 is the model and byte 5 the function code, so a message of five bytes still takes
        // part in the model check but is not counted.
        if (size >= 5)
        {
            const int model = bytes[4];
            if (firstModel < 0)
                firstModel = model;
            else if (model != firstModel && models.firstForeignModel < 0)
                models.firstForeignModel = model;
        }
        // A message too short to hold a code also clears the flag: foot-controller firmware must
        // consist of whole 0x04 messages.
        if (size < 6 || bytes[5] != codeKpFirmware)
            models.onlyKpFirmware = false;
        if (size < 6)
            continue;
        for (auto& counted : countedCodes)
            if (counted.code == bytes[5])
                ++counted.count;
    }
    return models;
}

//==============================================================================
ToolFileKind TQ5Device::validateFile (const juce::MemoryBlock& file, juce::String& error)
{
    error.clear();
    // The kind is kept as well as returned, because planFor later chooses the send by getFileKind.
    fileKind = classify (file, error);
    return fileKind;
}

ToolFileKind TQ5Device::classify (const juce::MemoryBlock& file, juce::String& error)
{
    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    // The size test comes first, so the header check and the read of byte 4 below stay inside the
    // file.
    if (file.getSize() < 6 || ! hasMakerHeader (bytes, (int) juce::jmin<size_t> (file.getSize(), 6)))
        return FILE_UNRECOGNISED;

    const auto fileModel = bytes[4];
    const auto connectedName = deviceModelName (getConnectedModel());
    // Has to run before the first countOf below, since it fills the counts they read.
    const auto models = scanImage (file);

    if (countOf (OP_BUNDLE_HEADER) > 0)
    {
        error = "The selected file is not supported by Vantrel-Bot. Please use Tolm-Edit to transfer this file.";
        return FILE_REFUSED;
    }

    // Cabinets go to the unit's own cab slots whatever model made them.
    const int cabs = countOf (OP_CAB_HEADER);
    // Cab files return here, before checkModel. One header makes a single cab, 2 to 1024 a bank,
    // and 1025 is refused.
    if (cabs == 1)
        return FILE_CAB;
    if (cabs > 1 && cabs <= maxCabsInBank)
        return FILE_CAB_BANK;
    if (cabs > maxCabsInBank)
    {
        error = "The " + connectedName + " does not support Cab bank files with more than "
                + juce::String (maxCabsInBank) + " cabs.";
        return FILE_REFUSED;
    }

    ToolFileKind candidate = FILE_UNRECOGNISED;
    if (countOf (codeVelkorHeader) > 0)
    {
        // Set by init from the connected unit's model and major version, so the same file can be
        // refused for one unit and accepted for another.
        if (! supportsVelkor)
        {
            error = "The connected " + connectedName
                    + " version does not support Velkor(tm) files. Please install firmware 7.00 or greater.";
            return FILE_REFUSED;
        }
        candidate = FILE_VELKOR_CAB;
    }
    else if (countOf (OP_BACKUP_HEADER) > 0)
        candidate = FILE_SYSTEM;
    else if (countOf (OP_FIRMWARE_HEADER) > 0)
        candidate = FILE_FIRMWARE;
    else if (countOf (codeImage6D) > 0)
        candidate = FILE_IMAGE_6D;
    else if (countOf (codeKpFirmware) > 0)
    {
        // Sent on to the foot controller under the unit's model byte: a file
        // with anything else in it would hand that to the foot controller.
        if (models.onlyKpFirmware && models.firstForeignModel < 0)
            return FILE_KP_FIRMWARE;
        // Unlike the other refusals, this one is reported as an unrecognised file, with a text to
        // explain it.
        error = "The selected file is not valid for the connected device.";
        return FILE_UNRECOGNISED;
    }
    else
    {
        // Reached only when no other counted header is present, so presets stored beside a system
        // backup, say, do not make it a preset file. 128 headers are still one bank; 129 make it a
        // file of all banks.
        const int presets = countOf (OP_PRESET_HEADER);
        candidate = presets == 0               ? FILE_UNRECOGNISED
                    : presets == 1              ? FILE_PRESET
                    : presets <= presetsPerBank ? FILE_PRESET_BANK
                                                : FILE_ALL_PRESET_BANKS;
    }
    // An unrecognised candidate is checked too, so a file with no known header but another model's
    // byte is reported as the wrong model.
    return checkModel (candidate, fileModel, models, connectedName, error);
}

ToolFileKind TQ5Device::checkModel (ToolFileKind candidate, juce::uint8 fileModel, const ImageModels& models,
                                    const juce::String& connectedName, juce::String& error) const
{
    // The sender cuts the image at the unit's own headers: a message for
    // another model would go to the unit inside the one before it.
    int foreignModel = -1;
    // The first message's model is named if the unit does not support it; otherwise the first one
    // that differs from it. A file that starts with model 17 and later holds model 3 is refused as
    // one for model 3.
    if (! supportsModel (fileModel))
        foreignModel = fileModel;
    else if (models.firstForeignModel >= 0)
        foreignModel = models.firstForeignModel;

    if (foreignModel < 0)
        return candidate;
    error = "The selected file is for the " + deviceModelName (foreignModel) + " and is not valid for the "
            + connectedName + ".";
    return FILE_WRONG_MODEL;
}
