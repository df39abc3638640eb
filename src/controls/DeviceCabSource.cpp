/*
 * Answers the cab name label by forwarding to the device manager and adding the bank rules that
 * are fixed here. An export runs in steps: requestCabExport queues it, isCabExportPending reports
 * whether the operation is still active, isExportedCabFrom matches its value to a slot, and
 * getExportedCab fetches the dump. Only a reference is held, so the manager must outlive this
 * object.
 */
#include "controls/DeviceCabSource.h"

#include "device/state/manager/TQ5DeviceManager.h"

namespace
{
constexpr int userBank = 2, scratchpadBank = 4;
} // namespace

DeviceCabSource::DeviceCabSource (TQ5DeviceManager& m) : manager (m) {}

bool DeviceCabSource::hasCabResolutionKinds (const TrevDeviceManager* m)
{
    DeviceInfo info;
    if (m == nullptr || ! m->isConnected() || ! m->getDeviceInfo (info, true))
        return false;
    // The minor number counts only under major 3: 3.2 fails, 3.3 passes, 4.0 passes on its major
    // alone.
    return info.firmwareMajor > 3 || (info.firmwareMajor == 3 && info.firmwareMinor >= 3);
}

bool DeviceCabSource::getCabName (int bank, int number, juce::String& name, int& kind)
{
    kind = 255;
    if (bank < 0 || bank > 4)
        return false;
    if (! manager.getCabinetName (bank, number, name, kind))
    {
        name = "<EMPTY>";
        kind = 255;
    }
    // An empty slot is still an answer; false means a bank outside 0 to 4, with the name left
    // untouched.
    return true;
}

bool DeviceCabSource::isCabBankWritable (int bank)
{
    return manager.isWritableCabinetBank (bank);
}

bool DeviceCabSource::isCabBankExportable (int bank)
{
    return bank == userBank;
}

bool DeviceCabSource::isScratchpadCabBank (int bank)
{
    return bank == scratchpadBank;
}

void DeviceCabSource::getCabImportBanks (bool plenix, juce::Array<int>& banks)
{
    if (! plenix)
        banks.add (userBank);
    banks.add (scratchpadBank);
}

bool DeviceCabSource::importCab (int bank, int number, const juce::MemoryBlock& data)
{
    return manager.importUserCab (bank, number, data);
}

int DeviceCabSource::exportArgumentOf (int bank, int number) noexcept
{
    return (bank == userBank ? 2048 : 3072) + number;
}

bool DeviceCabSource::requestCabExport (int bank, int number)
{
    return manager.queueExportUserCab (bank, number);
}

bool DeviceCabSource::isCabExportPending()
{
    return manager.opExportUserCab.isActive();
}

bool DeviceCabSource::isExportedCabFrom (int bank, int number)
{
    // exportArgumentOf gives every bank but User the 3072 base, so without the bank test factory
    // slot 5 would match Scratchpad slot 5 (3077).
    return (bank == userBank || bank == scratchpadBank) && manager.opExportUserCab.value == exportArgumentOf (bank, number);
}

juce::MemoryBlock DeviceCabSource::getExportedCab()
{
    return manager.getCabDump();
}

juce::ChangeBroadcaster& DeviceCabSource::getEventBroadcaster()
{
    return manager;
}

int DeviceCabSource::getEventCode()
{
    return manager.getEvent();
}
