/*
 * Reads the unit's cabinet names bank by bank into cabinetNames and puts those of the user bank
 * into the Cab definition. readCabinetNames clears the list and calls readCabinetBank, which takes
 * the number of slots from getBankSize and appends one entry for a reply, so an entry's position
 * is its slot.
 */
#include "device/state/threads/TQ5DeviceManagerThread.h"

#include "device/link/transport/SysExTransaction.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"
#include "platform/WorkerOwner.h"

namespace
{
constexpr juce::uint16 userBankParameter = 0xFFF3;

const char* bankName (int bank) noexcept
{
    switch (bank)
    {
        case 0: return "Factory 1";
        case 1: return "Factory 2";
        case 2: return "User";
        case 3: return "Legacy";
        case 4: return "Scratchpad";
        default: return "";
    }
}
} // namespace

TQ5DeviceManagerThread::~TQ5DeviceManagerThread()
{
    // Stop here, while the overrides the job calls still exist.
    platform::stopWorker (*this, getThreadName(), endWaitMs);
}

bool TQ5DeviceManagerThread::hasParameter (int effectType, int parameterId)
{
    return TQ5DeviceManager::hasParameter (effectType, parameterId);
}

int TQ5DeviceManagerThread::getBankSize (int bank) const
{
    switch (bank)
    {
        case 0:
        case 1: return 1024;
        // The unit says how big its user bank is; a bank never has more slots
        // than a cabinet number can address.
        case 2: return services.sysInfoValid ? juce::jmin ((int) services.sysInfo.value2, maxBankSlots) : 0;
        case 3: return 189;
        case 4: return 16;
        default: return 0;
    }
}

void TQ5DeviceManagerThread::readCabinetBank (int bank)
{
    const int size = getBankSize (bank);
    // Cabinet numbers go up by 1,024 from bank to bank: index 4 of bank 2 is requested as 2,052
    // and shown to the user as slot 5.
    requestEachInTurn (
        size,
        [this, bank] (int n, juce::MidiMessage& m) { return command.buildGetCabinetName (m, (juce::uint32) (n + bank * 1024)); },
        [this, bank] (int n)
        { setProgressText (juce::String ("Reading cabinet names (") + bankName (bank) + juce::String::formatted (", slot %d)...", n + 1)); },
        [this] (int, int state, const juce::MidiMessage& reply)
        {
            // The placeholder is appended even when the request failed; leaving it out would move
            // the later names to wrong slots.
            TrevDeviceManager::CabinetName entry;
            entry.name = "<UNKNOWN>";
            entry.code = 255;
            juce::String name;
            juce::uint32 value = 0;
            if (state == SYSEX_COMPLETE && command.parseNameReply (reply, name, value) == 0)
            {
                entry.name = name;
                entry.code = services.deviceManager != nullptr ? services.deviceManager->classifyCabinetCode (value) : 255;
            }
            cabinetNames.push_back (entry);
        });
}

void TQ5DeviceManagerThread::readCabinetNames (bool userBank, bool scratchpad)
{
    if (userBank)
    {
        cabinetNames.clear();
        readCabinetBank (2);
        // A stop skips the update, so the definition keeps its old list instead of a half-read
        // one. Strings and codes are cleared together because they are added in pairs below.
        if (! threadShouldExit() && services.effects != nullptr)
        {
            if (auto list = services.effects->findParameterDefinition (ID_CAB1, userBankParameter))
            {
                list->clearValueStrings();
                list->clearValueCodes();
                list->setDirty();
            }
            for (const auto& entry : cabinetNames)
            {
                services.effects->addParameterValueString (ID_CAB1, userBankParameter, entry.name);
                services.effects->addCabinetValueCode (userBankParameter, entry.code);
            }
        }
    }
    if (scratchpad)
    {
        // Drops the user names, which the step above has already passed on, so that positions
        // count from the scratchpad's first slot.
        cabinetNames.clear();
        readCabinetBank (4);
    }
}
