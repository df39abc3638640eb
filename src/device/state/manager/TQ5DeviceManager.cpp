/*
 * Answers what a TQ5 can do by comparing the identity held in the base class with the first
 * firmware that has a feature, and supplies the parameter ids, label tables and block commands
 * that depend on it. The member form of isFirmwareFrom is false until the unit is identified, so
 * the gates built on it refuse by themselves in that state. Cabinet names live in two places:
 * banks 0 to 3 in value lists of the effect manager's definitions, bank 4 in cabinetNames under
 * cabinetNamesLock. The name getters, the setter and the empty-slot search therefore each branch
 * on the bank number. A cabinet import builds its image first and then records name and code
 * through setCabinetName.
 */
#include "device/state/manager/TQ5DeviceManager.h"

#include "device/link/messages/CabDumpImage.h"
#include "device/link/transport/SysExTransaction.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"

namespace
{
struct CabinetBank
{
    const char* name;
    const char* shortName;
    int slots;   // -1: the user bank's size from the system information
};

// Indexed directly by bank number, so the row order is part of the interface. The bounds 0 to 4 in
// the methods below must change with the number of rows.
const CabinetBank cabinetBanks[] = {
    { "Factory 1", "F1", 1024 },
    { "Factory 2", "F2", 1024 },
    { "User", "U", -1 },
    { "Legacy", "L", 189 },
    { "Scratchpad", "S", 16 },
};

// Gives blank names one visible form. findEmptyCabinetSlot relies on this exact text to recognise
// a blank slot.
juce::String displayName (const juce::String& name)
{
    const auto t = name.trim();
    return t.isEmpty() ? juce::String ("<EMPTY>") : t;
}

// The pseudo parameters of the cabinet block that keep the names and codes of
// banks 0-3 (factory 1, factory 2, user, legacy).
constexpr juce::uint16 cabinetNameBlock = 62;
// The index is the bank number, and the ids do not ascend with it: bank 2 (user) is 0xFFF3 and
// bank 3 (legacy) is 0xFFF2.
constexpr juce::uint16 bankParameters[4] = { 0xFFF0, 0xFFF1, 0xFFF3, 0xFFF2 };
} // namespace

std::shared_ptr<ParameterDefinition> TQ5DeviceManager::cabinetBankList (int bank) const
{
    // Bank 4 has no definition list and yields null here, as does a missing effect manager.
    // Callers must test the result before using it.
    if (bank < 0 || bank > 3 || services.effectManager == nullptr)
        return nullptr;
    return services.effectManager->findParameterDefinition (cabinetNameBlock, bankParameters[bank]);
}

bool TQ5DeviceManager::hasUserCabinetList() const
{
    return cabinetBankList (2) != nullptr;
}

TQ5DeviceManager::TQ5DeviceManager (const Services& s)
    : TrevDeviceManager (s)
{
}

TQ5DeviceManager::~TQ5DeviceManager()
{
    // Here, while the overrides the bundle worker calls still exist.
    endBundleWorker();
}

bool TQ5DeviceManager::isFirmwareFrom (const DeviceInfo& info, juce::uint32 major, juce::uint32 minor) noexcept
{
    // The beta bit has to go before the comparison, or a beta would rank far above its release:
    // 0x45 is read as major 5. Against 5.04, firmware 5.03 fails, 5.04 passes, and 6.00 passes on
    // its major number alone.
    const auto m = info.firmwareMajor & ~DeviceInfo::betaBit;
    return m > major || (m == major && info.firmwareMinor >= minor);
}

bool TQ5DeviceManager::isFirmwareFrom (juce::uint32 major, juce::uint32 minor) const noexcept
{
    return isIdentified() && isFirmwareFrom (deviceInfo, major, minor);
}

bool TQ5DeviceManager::storeRefusal (bool supported, juce::String& message, const char* text) const
{
    // The message is written only for an identified unit whose firmware is too old. While the unit
    // is unidentified the caller gets false with its message unchanged, since asking for an update
    // would have no basis.
    if (! supported && isIdentified())
        message = text;
    return supported;
}

//==============================================================================
// Block hooks

bool TQ5DeviceManager::sendBlockCommand (int block)
{
    if (! isIdentified() || block == ID_GLOBAL)
        return false;
    juce::uint32 command = TREV_BLOCK_HOOK;
    juce::uint32 parameter = 10001;
    // Firmware 5.04 and later uses parameter 16301 and 1.04 up to 5.03 uses 10001, both with the
    // hook command. Below 1.04, for example 1.03, parameter 10001 goes out with command 0.
    if (isFirmwareFrom (5, 4))
        parameter = 16301;
    else if (! isFirmwareFrom (5, 0) && ! isFirmwareFrom (1, 4))
        command = 0;
    juce::MidiMessage m;
    if (! codec.buildCommand (m, (juce::uint32) block, parameter, command, 0))
        return false;
    // The unit does not answer the refresh itself, it sends the block's
    // values instead: waiting for a reply would hold the link for the whole
    // time-out.
    return sendMessage (m, 0, sysExDefaultTimeoutMs, 0) != nullptr;
}

bool TQ5DeviceManager::sendBlockCommandIfSupported (int block)
{
    // This gate also covers the unidentified unit, so no separate identity check is needed.
    if (! supportsAmpSoftReset())
        return false;
    juce::MidiMessage m;
    if (! codec.buildCommand (m, (juce::uint32) block, 16301, TREV_BLOCK_HOOK_PENDING, 0))
        return false;
    // True means that a transaction was returned, not that the unit has carried out the command.
    // The last argument stays at its default here, unlike the explicit 0 in sendBlockCommand.
    return sendMessage (m, 0, sysExDefaultTimeoutMs) != nullptr;
}

//==============================================================================
// Firmware gates

bool TQ5DeviceManager::supportsBlockCounters() { return isFirmwareFrom (1, 7); }

bool TQ5DeviceManager::getTunerAccidentalsParameter (int& block, int& parameter)
{
    if (isFirmwareFrom (3, 2))
    {
        block = ID_GLOBAL;
        parameter = 8646;
        return true;
    }
    // A refusal clears both outputs, so no earlier ids remain in the caller's variables.
    // getKpModeParameters and getEditorRefreshParameter leave theirs untouched instead.
    block = parameter = 0;
    return false;
}

bool TQ5DeviceManager::getKpModeParameters (int& block1, int& parameter1, int& block2, int& parameter2)
{
    if (! isIdentified())
        return false;
    block1 = ID_GLOBAL;
    parameter1 = 7425;
    block2 = ID_FOOTCONTROLLER;
    parameter2 = 2235;
    return true;
}

bool TQ5DeviceManager::supportsLayoutViewLinks (juce::String&) { return true; }

bool TQ5DeviceManager::supportsSceneManager (juce::String& message)
{
    return storeRefusal (isFirmwareFrom (1, 2), message, "Please install TQ5 firmware 1.02 or greater for Scene Manager support.");
}

bool TQ5DeviceManager::supportsSceneSwap (juce::String& message)
{
    return storeRefusal (isFirmwareFrom (2, 0), message, "Please install TQ5 firmware 2.00 or greater for Scene Swap support.");
}

bool TQ5DeviceManager::supportsPerformView (juce::String& message)
{
    return storeRefusal (isFirmwareFrom (3, 2), message, "Please install TQ5 firmware 3.02 or greater for Perform View support.");
}

bool TQ5DeviceManager::hasCabinetCodes() { return isFirmwareFrom (3, 3); }
bool TQ5DeviceManager::supportsDeviceName() { return supportsBlockCounters(); }
bool TQ5DeviceManager::supportsPresetBundles (juce::String&) { return true; }

bool TQ5DeviceManager::supportsVelkorCabs()
{
    // Major 0x47 counts as 7 once bit 0x40 is masked. The minor number is not compared because
    // every 7.x qualifies.
    return isConnected() && deviceInfoValid && deviceInfo.model == 17 && (deviceInfo.firmwareMajor & ~0x40u) >= 7;
}

bool TQ5DeviceManager::supportsSetLists (juce::String& message)
{
    return storeRefusal (isFirmwareFrom (5, 4), message, "Please install TQ5 firmware 5.04 or greater for Setlists/Songs support.");
}

bool TQ5DeviceManager::hasCabinetBankNames() { return isIdentified() && deviceInfo.model == 17 && isFirmwareFrom (7, 0); }
bool TQ5DeviceManager::supportsCpuLimitQuery() { return isFirmwareFrom (6, 1); }
bool TQ5DeviceManager::supportsAmpSoftReset() { return isFirmwareFrom (10, 0); }

bool TQ5DeviceManager::getEditorRefreshParameter (int& block, int& parameter)
{
    if (! isFirmwareFrom (10, 1))
        return false;
    block = ID_GLOBAL;
    parameter = globalEditorRefreshParameter;
    return true;
}

bool TQ5DeviceManager::supportsDirectDecibelValues() { return isFirmwareFrom (12, 0); }
bool TQ5DeviceManager::hasMetronome() { return isFirmwareFrom (12, 0); }

bool TQ5DeviceManager::getKpWindowParameter (int& parameter)
{
    // The id does not depend on the firmware, so this answers even before the unit is identified.
    parameter = 5640;
    return true;
}

//==============================================================================
// Foot-controller tables

bool TQ5DeviceManager::getKpGeneration (KpFunctionGeneration& generation) const
{
    if (! isIdentified())
        return false;
    // The newest generation must be tested first, because firmware 5.04 also passes the 5.02 test.
    // Firmware 5.03 gets from5_02, and 4.09 gets below5_02.
    generation = isFirmwareFrom (5, 4)   ? KpFunctionGeneration::from5_04
                 : isFirmwareFrom (5, 2) ? KpFunctionGeneration::from5_02
                                         : KpFunctionGeneration::below5_02;
    return true;
}

bool TQ5DeviceManager::getKpFunctionLabel (int category, int action, int index, juce::String& text)
{
    text.clear();
    KpFunctionGeneration generation;
    if (! getKpGeneration (generation) || category < 0 || category >= kpFunctionCategoryCount || action < 0
        || action >= kpFunctionMaxActions || index < 0 || index >= kpFunctionMaxLabels)
        return false;
    // A valid position without a label is no failure: the text stays empty and the result is true.
    // False is kept for an unidentified unit or an index out of range.
    if (const auto* label = lookupKpFunctionLabel (generation, category, action, index))
        text = label;
    return true;
}

const KpFunctionTable* TQ5DeviceManager::getKpFunctionCategory (int category)
{
    KpFunctionGeneration generation;
    if (! getKpGeneration (generation))
        return nullptr;
    return lookupKpFunctionTable (generation, category);
}

//==============================================================================
// Cabinet banks

bool TQ5DeviceManager::getCabinetBankName (int bank, bool shortName, juce::String& text)
{
    if (bank < 0 || bank > 4)
        return false;
    text = shortName ? cabinetBanks[bank].shortName : cabinetBanks[bank].name;
    return true;
}

int TQ5DeviceManager::getCabinetBankSize (int bank) const
{
    if (bank < 0 || bank > 4)
        return 0;
    // The negative slot count marks the user bank, whose size is 0 until the system information
    // has been read.
    if (cabinetBanks[bank].slots < 0)
        return sysInfoValid ? (int) sysInfo.value2 : 0;
    return cabinetBanks[bank].slots;
}

void TQ5DeviceManager::listWritableCabinetBanks (bool withUser, bool, bool withScratchpad, juce::Array<int>& list) const
{
    // Banks are appended, so entries already in the caller's list stay.
    if (withUser)
        list.add (2);
    if (withScratchpad)
        list.add (4);
}

bool TQ5DeviceManager::getCabinetName (int bank, int slot, juce::String& name, int& code) const
{
    // Set before any check, so a refused call does not leave the code of a previous slot behind.
    code = 255;
    name.clear();
    if (bank >= 0 && bank <= 3)
    {
        const auto list = cabinetBankList (bank);
        if (list == nullptr || slot < 0 || ! list->getValueString (slot, name))
            return false;
        // A slot that has a name but no code still succeeds, with code 255.
        juce::int32 c = 255;
        if (list->getValueCode (slot, c))
            code = c;
        name = displayName (name);
        return true;
    }
    if (bank != 4)
        return false;
    // Held across both the range check and the reads, so that no other holder of the lock can
    // resize the list between them.
    const juce::ScopedLock sl (cabinetNamesLock);
    if (slot < 0 || slot >= (int) cabinetNames.size())
        return false;
    name = displayName (cabinetNames[(size_t) slot].name);
    code = cabinetNames[(size_t) slot].code;
    return true;
}

int TQ5DeviceManager::getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const
{
    if (bank >= 0 && bank <= 3)
    {
        const auto list = cabinetBankList (bank);
        if (list == nullptr)
            return 0;
        const auto strings = list->getValueStrings();
        for (int i = 0; i < strings.size(); ++i)
        {
            names.add (displayName (strings[i]));
            // Numbers run on across the banks in steps of 1024: slot 5 of bank 2 becomes 2053.
            numbers.add (bank * 1024 + i);
        }
        // Codes are counted separately from the names, so the two arrays may differ in length. For
        // banks 0 to 3 the returned count is that of the codes.
        const int count = list->valueCodeCount();
        for (int i = 0; i < count; ++i)
        {
            juce::int32 c = 255;
            list->getValueCode (i, c);
            codes.add (c);
        }
        return count;
    }
    if (bank != 4)
        return 0;
    const juce::ScopedLock sl (cabinetNamesLock);
    for (size_t i = 0; i < cabinetNames.size(); ++i)
    {
        names.add (displayName (cabinetNames[i].name));
        codes.add (cabinetNames[i].code);
        // Continues the same numbering, as 4096 is 4 x 1024: slot 5 of the scratchpad becomes
        // 4101.
        numbers.add (4096 + (int) i);
    }
    return (int) cabinetNames.size();
}

void TQ5DeviceManager::setCabinetName (int bank, int slot, const juce::String& name, int code)
{
    if (bank >= 0 && bank <= 3)
    {
        if (const auto list = cabinetBankList (bank))
        {
            list->setValueString (slot, name);
            // Only a slot that already has a code gets a new one; the code list is not extended
            // here.
            if (slot >= 0 && slot < list->valueCodeCount())
                list->setValueCode (slot, code);
            list->setDirty();
        }
        return;
    }
    if (bank != 4)
        return;
    const juce::ScopedLock sl (cabinetNamesLock);
    // A slot outside the list is ignored, and the list does not grow.
    if (slot >= 0 && slot < (int) cabinetNames.size())
        cabinetNames[(size_t) slot] = { name, code };
}

int TQ5DeviceManager::findEmptyCabinetSlot (int bank, int firstSlot) const
{
    // A negative start gives the same -1 as a search that finds nothing.
    if (firstSlot < 0)
        return -1;
    if (bank == 2)
    {
        const auto list = cabinetBankList (2);
        if (list == nullptr)
            return -1;
        const auto strings = list->getValueStrings();
        for (int i = firstSlot; i < strings.size(); ++i)
        {
            const auto n = displayName (strings[i]);
            // Blank names arrive as "<EMPTY>" through displayName, and names stored as "EMPTY"
            // count too. Trimming makes " EMPTY " match, but the comparison is case-sensitive, so
            // "Empty" is an occupied slot.
            if (n == "EMPTY" || n == "<EMPTY>")
                return i;
        }
        return -1;
    }
    if (bank != 4)
        return -1;
    const juce::ScopedLock sl (cabinetNamesLock);
    for (int i = firstSlot; i < (int) cabinetNames.size(); ++i)
    {
        const auto n = displayName (cabinetNames[(size_t) i].name);
        if (n == "EMPTY" || n == "<EMPTY>")
            return i;
    }
    return -1;
}

int TQ5DeviceManager::classifyCabinetCode (juce::uint32 value)
{
    if (! isIdentified())
        return 255;
    // Either of the bits 0x10 and 0x20 is enough for 1, whatever the other bits are: 0x13 gives 1.
    // Without them only zero is classified, as 0, and a value such as 0x03 gives 255.
    if ((value & 0x30) != 0)
        return 1;
    return value == 0 ? 0 : 255;
}

bool TQ5DeviceManager::buildCabinetImport (int bank, int slot, const juce::MemoryBlock& data, bool updateName, juce::MemoryBlock& image)
{
    // Shorter data is refused before the name and tag are read from it.
    if (data.getSize() < 2048)
        return false;
    juce::String name;
    readBlockName (data, name);
    const auto tag = readBlockTag (data);

    bool built = false;
    // The tag decides the encoder. Full-resolution data is passed on with whatever bank was given,
    // while other data is accepted for banks 2 and 4 only; for another bank built stays false.
    if (tag == cabTagFullResolution)
        built = encodeBankedCabDump (data, deviceInfo.model, bank, slot, image);
    else if (bank == 2 || bank == 4)
        built = encodeCabDump (data, bank == 2 ? CAB_LOCATION_SECOND_BANK : CAB_LOCATION_USER, slot, deviceInfo,
                               sysInfoValid ? &sysInfo : nullptr, image);
    if (! built)
        return false;

    // Reached only with a finished image, so a failed build leaves the names as they were. The
    // list changes as soon as the image is built, without waiting for the unit.
    if (updateName)
    {
        const int code = tag == cabTagStandard ? 0 : tag == cabTagHighResolution ? 1 : tag == cabTagFullResolution ? 2 : 255;
        setCabinetName (bank, slot, name, code);
    }
    return true;
}

bool TQ5DeviceManager::queueExportUserCab (int bank, int slot)
{
    // One export at a time: a second request is refused while the first is active, and so are
    // banks other than 2 and 4.
    if (opExportUserCab.isActive() || (bank != 2 && bank != 4))
        return false;
    queueOperation (&opExportUserCab);
    // The operation has its own numbering, with the scratchpad directly after the user bank: slot
    // 5 is 2053 in bank 2 and 3077 in bank 4. For bank 4 this is not the number getCabinetBank
    // reports.
    opExportUserCab.value = (bank == 2 ? 2048 : 3072) + slot;
    return true;
}

//==============================================================================
// Definition job table

bool TQ5DeviceManager::hasParameter (int effectType, int id) noexcept
{
    if (effectType == 1)
    {
        // Both ends of a range are included, and a single id is written as a range of one. Id 36
        // is accepted, 37 and 38 fall into a gap, and 39 is accepted again.
        static const int ranges[][2] = {
            { 1, 36 }, { 39, 41 }, { 44, 45 }, { 48, 49 }, { 52, 53 }, { 56, 57 }, { 60, 61 }, { 63, 63 },
            { 66, 73 }, { 80, 81 }, { 84, 85 }, { 88, 95 }, { 97, 97 }, { 99, 100 }, { 104, 113 },
            { 115, 121 }, { 123, 126 }, { 131, 131 }, { 3598, 3600 }, { 3602, 3604 }, { 3606, 3608 },
            { 3610, 3618 }, { 5995, 5995 }, { 6113, 6113 }, { 6979, 6979 }, { 6985, 6986 }, { 7010, 7010 },
            { 7107, 7116 }, { 7389, 7389 }, { 7422, 7425 }, { 7427, 7427 }, { 8292, 8294 }, { 8645, 8684 },
            { 8686, 8688 }, { 14873, 14875 }, { 14878, 14881 },
        };
        for (const auto& r : ranges)
            if (id >= r[0] && id <= r[1])
                return true;
        return false;
    }
    if (effectType == 56)
        return id == 0 || id == 972 || (id >= 2237 && id <= 2239) || (id >= 5640 && id <= 5642);
    if (effectType == 57)
        return id == 0 || id == 216 || (id >= 1285 && id <= 1332);
    // Only types 1, 56 and 57 are filtered; for any other type each id is accepted.
    return true;
}
