// The bundle worker's import: the selected NAM models and cabinets, then the
// preset with its cabinet and NAM references pointed at them.
#include "device/state/threads/PresetCabBundleThread.h"

#include "device/link/messages/CabDumpImage.h"
#include "device/link/transport/SysExTransaction.h"
#include "files/nam/NamModel.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace
{
constexpr int typeCab = 11, typeIrPlayer = 55;
constexpr int editBuffer = 127;

bool isUserBank (int bank) noexcept { return bank == 2 || bank == 4; }

juce::String quoted (const juce::String& name) { return "\"" + name + "\""; }

int namInfoCommand (int model) noexcept
{
    switch (model)
    {
        case 16: return 136;
        case 17: return 166;
        case 18: return 177;
        default: return 0;
    }
}
} // namespace

void PresetCabBundleThread::runImport()
{
    importNamModels();
    // The cabinets are in their slots before the preset points at them.
    importCabinets();
    // A preset that was asked for and not written is reported, whether it
    // failed on the way or was never tried (an unrelated model, a stop).
    if (map.importPreset && ! importPreset())
        notWritten.add ("Preset");
}

void PresetCabBundleThread::importNamModels()
{
    auto* manager = services.deviceManager;
    const int slots = manager != nullptr ? manager->getNumNamSlots() : 0;
    for (size_t i = 0; i < map.nams.size(); ++i)
    {
        const auto& item = map.nams[i];
        if (! item.selected)
            continue;
        bool written = false;
        for (size_t j = 0; j < i; ++j)
            if (map.nams[j].selected && map.nams[j].slot == item.slot && map.nams[j].file == item.file)
                written = true;
        if (written)
            continue;
        if (item.slot < 0 || item.slot >= slots || threadShouldExit())
        {
            notWritten.add (quoted (item.name));
            continue;
        }

        setProgressText ("Writing NAM model " + quoted (item.name));
        juce::MemoryBlock stream;
        if (! NamModel::retargetSysEx (item.data, 0, item.slot, deviceInfo.model, stream) || ! sendMultiMessage (stream))
        {
            notWritten.add (quoted (item.name));
            continue;
        }

        const int infoCommand = namInfoCommand (deviceInfo.model);
        const int state = requestMessage ([&] (juce::MidiMessage& m)
                                          { return command.buildCommand (m, 0, 0, (juce::uint32) infoCommand, (juce::uint32) item.slot); });
        const auto& r = command.getReply();
        if (state == SYSEX_COMPLETE && r.status == 0 && r.length == (juce::uint32) NamModelRecord::size && manager != nullptr)
        {
            auto record = NamModelRecord::cleared();
            std::memcpy (record.bytes.data(), r.payload, (size_t) NamModelRecord::size);
            manager->setNamModel (item.slot, record);
        }
    }
}

bool PresetCabBundleThread::importPreset()
{
    auto* manager = services.deviceManager;
    if (manager == nullptr || threadShouldExit() || ! isPresetModelCompatible (deviceInfo.model, map.deviceId & 0xFF))
        return false;

    setProgressText (juce::String::formatted ("Writing preset %d", map.preset.location + settings.presetNumberBase));

    // A stream without a preset header, or one of a model the unit cannot
    // take, never reaches the edit buffer.
    auto stream = map.preset.data;
    if (! manager->convertPresetDump (stream) || ! manager->retargetPresetDump (editBuffer, editBuffer, stream))
        return false;
    if (threadShouldExit() || ! changePreset (map.preset.location) || threadShouldExit() || ! sendMultiMessage (stream))
        return false;

    setProgressText ("Updating the preset's cabinet locations...");
    for (const auto& item : map.cabs)
        if (item.selected && ! pointCabinet (item))
            return false;

    // Only a model the unit has a slot for was written; pointing a block at
    // any other (or at a NAM Player this unit does not have) would fail the
    // whole preset.
    setProgressText ("Updating the preset's NAM model locations...");
    const int namSlots = manager->getNumNamSlots();
    for (const auto& item : map.nams)
    {
        if (! item.selected || item.slot < 0 || item.slot >= namSlots)
            continue;
        int saved = 0;
        if (threadShouldExit() || ! getBlockChannel (item.namId, saved) || ! setBlockChannel (item.namId, item.channel))
            return false;
        const bool set = sendSet (item.namId, 0, (float) item.slot);
        if (! setBlockChannel (item.namId, saved) || ! set)
            return false;
    }

    return ! threadShouldExit() && savePreset (map.preset.location);
}

bool PresetCabBundleThread::pointCabinet (const CabData& item)
{
    // An item of a block that is neither a Cab nor an IR Player (a map from
    // elsewhere) has no parameters to point: it is passed over.
    const int type = effectTypeOfBlock (item.cabId);
    int bankParameter = 0, numberParameter = 0;
    if (type == typeCab && item.slotIndex >= 0 && item.slotIndex < 4)
    {
        bankParameter = item.slotIndex;
        numberParameter = 4 + item.slotIndex;
    }
    else if (type == typeIrPlayer)
    {
        bankParameter = item.slotIndex == 1 ? 11 : 0;
        numberParameter = item.slotIndex == 1 ? 12 : 1;
    }
    else
        return true;

    int saved = 0;
    if (threadShouldExit() || ! getBlockChannel (item.cabId, saved) || ! setBlockChannel (item.cabId, item.channel))
        return false;
    const bool set = sendSet (item.cabId, bankParameter, (float) item.bank) && sendSet (item.cabId, numberParameter, (float) item.number);
    // The channel goes back even when a set failed.
    const bool restored = setBlockChannel (item.cabId, saved);
    return set && restored;
}

bool PresetCabBundleThread::sendSet (int block, int parameter, float value)
{
    juce::uint32 bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    return ! threadShouldExit() && sendCommand (block, parameter, 9, bits);
}

void PresetCabBundleThread::importCabinets()
{
    auto* manager = services.deviceManager;
    auto work = std::make_unique<IrFileItem>();
    for (size_t i = 0; i < map.cabs.size(); ++i)
    {
        const auto& item = map.cabs[i];
        bool written = false;
        for (size_t j = 0; j < i; ++j)
            if (map.cabs[j].selected && map.cabs[j].bank == item.bank && map.cabs[j].number == item.number && map.cabs[j].file == item.file)
                written = true;
        if (written || ! item.selected || ! isUserBank (item.bank))
            continue;
        if (manager == nullptr || threadShouldExit())
        {
            notWritten.add (quoted (item.name));
            continue;
        }

        setProgressText ("Writing IR " + quoted (item.name));
        // A cabinet a unit dumped, of the family the slot takes, goes to its
        // new slot as it was read: converting it again would resample and
        // normalise what the unit already plays (and refuse words that are
        // not finite samples).
        juce::MemoryBlock words, stream;
        bool banked = false;
        if (decodeBulkDump (item.data, words) && readBlockTag (words) != cabTagHighResolution && isBankedCabImage (item.data, banked)
            && banked == manager->usesBankCabRequests (item.bank))
        {
            if (! manager->buildCabinetImport (item.bank, item.number, words, true, stream) || threadShouldExit()
                || ! sendMultiMessage (stream))
                notWritten.add (quoted (item.name));
            continue;
        }

        work->reset();
        converter.loadCabSysEx (item.data, *work);
        bool sent = false;
        if (work->code == 0 || work->code == IR_LOAD_DENSIQ_CABINET)
        {
            int format = settings.irOutputFormat, mode = settings.irProcessingMode;
            if (manager->usesBankCabRequests (item.bank))
            {
                format = IR_FORMAT_PLENIX;
                if (mode == IR_MODE_MINIMUM_PHASE)
                    mode = IR_MODE_AUTO_TRIM;
            }
            juce::MemoryBlock block;
            sent = converter.convertItem (work.get(), mode, format, block)
                   && manager->buildCabinetImport (item.bank, item.number, block, true, stream)
                   && ! threadShouldExit() && sendMultiMessage (stream);
        }
        if (! sent)
            notWritten.add (quoted (item.name));
    }
}
