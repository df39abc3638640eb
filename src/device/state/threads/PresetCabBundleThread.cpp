/*
 * Collects the edited preset, and the cabinets and NAM models its blocks use, into a map, one
 * request to the unit at a time. startExport or startImport resets the job's state and starts the
 * thread, and run branches on the exporting flag. An export reads the status first, because its
 * grid names the blocks to visit, then the preset dump, then the values that tell which cabinet or
 * model a slot uses. Items already in the map are copied and marked shared instead of being read
 * again. The map has no lock: the isThreadRunning checks in the start and get methods keep callers
 * off it during a job.
 */
#include "device/state/threads/PresetCabBundleThread.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"
#include "files/nam/NamModel.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/WorkerOwner.h"

#include <cstring>
#include <functional>

namespace
{
// Results of effectTypeOfBlock for the blocks that refer to cabinets or NAM models; exportBlock
// passes over other types.
constexpr int typeCab = 11, typeIrPlayer = 55, typeNamPlayer = 60;
// An offset inside one channel's run of values, like the two constants below; the channel's base
// is added before use.
constexpr int cabinetModeParameter = 31;
constexpr int firstVelkorParameter = 85;
constexpr int cabMuteParameter = 24;

// Cabinets of these banks are exported with their data; from other banks only the reference and
// the name go into the map.
bool isUserBank (int bank) noexcept { return bank == 2 || bank == 4; }

juce::String channelLetter (int c) { return juce::String::charToString ((juce::juce_wchar) ('A' + c)); }
} // namespace

PresetCabBundleThread::PresetCabBundleThread (const DeviceInfo& info, const Services& s, const Settings& given)
    : DeviceManagerThread (info, "PresetCabBundleThread", s),
      settings (given)
{
}

PresetCabBundleThread::~PresetCabBundleThread()
{
    // A bundle's longest step is a cabinet or NAM model write with its own
    // time-outs, which the wait covers.
    platform::stopWorker (*this, "The preset bundle thread", stopLimitMs);
}

bool PresetCabBundleThread::startExport()
{
    // The fields reset below are the running job's own, so a second start has to be refused before
    // it touches them.
    if (isThreadRunning())
        return false;
    map.clear();
    map.deviceId = (juce::uint16) (deviceInfo.model & 0xFFFF);
    map.deviceMajor = (juce::int32) deviceInfo.firmwareMajor;
    map.deviceMinor = (juce::int32) deviceInfo.firmwareMinor;
    exporting = true;
    notWritten.clear();
    jobCode = 0;
    jobArgument = 0;
    return startThread();
}

bool PresetCabBundleThread::startImport (const PresetBundleMap& source)
{
    if (isThreadRunning())
        return false;
    map.assign (source);
    exporting = false;
    notWritten.clear();
    jobCode = 0;
    jobArgument = 0;
    return startThread();
}

// False leaves out as it was. After a job that stopped early this still returns true, with
// whatever had been collected by then.
bool PresetCabBundleThread::getBundleMap (PresetBundleMap& out) const
{
    if (isThreadRunning())
        return false;
    out.assign (map);
    return true;
}

juce::StringArray PresetCabBundleThread::getNotWritten() const
{
    return isThreadRunning() ? juce::StringArray() : notWritten;
}

// The result limits the export through readUserCab: on model 17 slots 0 and 1 pass and slots 2 and
// 3 are dropped. On a model outside the list, or without a connection, no cabinet is exported.
int PresetCabBundleThread::cabSlotsPerBlock() const
{
    auto* manager = services.deviceManager;
    if (manager == nullptr)
        return 4;
    if (! manager->isConnected())
        return 0;
    switch (deviceInfo.model)
    {
        case 8: case 17: case 18: case 20: return 2;
        case 16: return 4;
        default: return 0;
    }
}

bool PresetCabBundleThread::isPresetModelCompatible (int connected, int bundle) noexcept
{
    if (connected == bundle)
        return true;
    // The pairs have a direction. Units 6 and 7 take a bundle of model 3, but a unit 3 takes
    // neither of theirs; 16, 17 and 18 accept one another both ways.
    auto pair = [&] (int a, int b) { return connected == a && bundle == b; };
    return pair (5, 10) || pair (10, 5) || pair (6, 3) || pair (6, 7) || pair (7, 3) || pair (7, 6)
           || pair (16, 17) || pair (16, 18) || pair (17, 16) || pair (17, 18) || pair (18, 16) || pair (18, 17);
}

void PresetCabBundleThread::run()
{
    // runExport queues its preset request on services.midi without a test of its own, so it
    // depends on this one.
    if (services.midi == nullptr)
        return;
    if (exporting)
        runExport();
    else
        runImport();
}

//==============================================================================
// Export

bool PresetCabBundleThread::requestDump (const std::function<bool (SysExTransaction&)>& set, int timeoutMs,
                                         juce::MemoryBlock& replies, const std::function<bool (SysExTransaction&)>& accepts)
{
    // The common path of a single dump: set fills in the request and accepts judges the reply. The
    // caller's replies are replaced only after both the transfer and accepts have succeeded.
    if (services.midi == nullptr || threadShouldExit())
        return false;
    // Ownership is shared with the MIDI queue, so the transaction outlives this call if the wait
    // ends while the queue still holds it.
    const auto transaction = std::make_shared<SysExTransaction> (timeoutMs);
    if (! set (*transaction) || ! services.midi->queueTransaction (transaction))
        return false;
    if (waitForReply (transaction.get()) != SYSEX_COMPLETE || ! accepts (*transaction))
        return false;
    replies.reset();
    transaction->appendRepliesTo (replies);
    return true;
}

void PresetCabBundleThread::runExport()
{
    setProgressText ("Preset Bundle: initializing");
    const bool velkorUnit = services.deviceManager != nullptr && services.deviceManager->supportsVelkorCabs();

    // This status supplies the preset's number and name and the grid walked at the end. If the
    // poll fails, the export ends with neither a preset nor a cabinet in the map.
    if (! pollStatus (true) || threadShouldExit())
        return;
    const auto current = getWorkingStatus();

    setProgressText ("Preset Bundle: Reading current preset data");
    PresetLocation editBuffer;
    editBuffer.bank = 127;
    editBuffer.number = 127;
    const auto transaction = std::make_shared<SysExTransaction> (dumpTimeoutMs);
    if (! setPresetRequest (transaction.get(), &editBuffer, deviceInfo.model) || ! services.midi->queueTransaction (transaction)
        || waitForReply (transaction.get()) != SYSEX_COMPLETE)
        return;
    PresetDump dump;
    // Number and name come from the status, since the request named only the edit buffer. A dump
    // that does not decode leaves the preset entry cleared, and the blocks are exported all the
    // same.
    if (decodePresetDump (transaction.get(), dump))
    {
        transaction->appendRepliesTo (map.preset.data);
        map.preset.location = current.getPresetNumber();
        map.preset.name = current.getPresetName().trim();
        map.preset.file = juce::File::createLegalFileName (map.preset.name) + ".syx";
    }

    // One flag for the whole walk: once a Cab, IR Player or NAM Player block cannot be read, the
    // later ones return at once.
    bool ok = true;
    for (int cell = 0; cell < DeviceStatus::gridPositions; ++cell)
        if (const int blockId = current.getGridBlock (cell); blockId != 0)
            exportBlock (blockId, ok, velkorUnit);
}

bool PresetCabBundleThread::readBlockValues (int blockId, juce::Array<juce::int32>& values)
{
    // Tries three times at most. The caller's array is assigned only from a dump that decodes, so
    // a failure or a stop leaves it alone.
    for (int attempt = 0; attempt < 3 && ! threadShouldExit(); ++attempt)
    {
        juce::MemoryBlock replies;
        BlockDump dump;
        if (requestBlockDump (blockId, replies) && decodeBlockData (replies, dump))
        {
            values = dump.values;
            return true;
        }
    }
    return false;
}

void PresetCabBundleThread::exportBlock (int blockId, bool& ok, bool velkorUnit)
{
    const int type = effectTypeOfBlock (blockId);
    if (type != typeCab && type != typeIrPlayer && type != typeNamPlayer)
        return;
    if (! ok || threadShouldExit())
    {
        ok = false;
        return;
    }

    BlockState state;
    ok = readBlockState (blockId, state) && ! threadShouldExit();
    juce::Array<juce::int32> values;
    ok = ok && readBlockValues (blockId, values) && ! threadShouldExit();
    if (! ok)
        return;

    // The values of the channels follow one another in a flat list, perChannel apart: at 100 per
    // channel, channel 2 starts at index 200. The clamps rule out a negative base and more than
    // four channels.
    const int channels = juce::jlimit (0, 4, (int) state.getChannelCount());
    const int perChannel = juce::jmax (0, (int) state.readInt32 (28));
    auto valueAt = [&] (int index) { return index >= 0 && index < values.size() ? (int) values[index] : 0; };

    // One channel's slots: each slot's parameters, the item appended when one is made.
    auto readSlots = [&] (int c, int base, int slots, bool velkor, const std::function<SlotParameters (int)>& parametersOf)
    {
        // A slot that readUserCab declines is skipped without clearing ok, so the slots after it
        // are still tried.
        for (int slot = 0; slot < slots && ok && ! threadShouldExit(); ++slot)
        {
            CabData item;
            if (readUserCab (values, base, slot, parametersOf (slot), velkor, item))
            {
                item.cabId = blockId;
                item.channel = c;
                item.slotIndex = slot;
                map.cabs.push_back (std::move (item));
            }
        }
    };

    for (int c = 0; c < channels && ok && ! threadShouldExit(); ++c)
    {
        const int base = c * perChannel;
        if (type == typeCab)
        {
            setProgressText ("Preset Bundle: Read Cab channel " + channelLetter (c));
            const bool velkor = velkorUnit && valueAt (base + cabinetModeParameter) != 0;
            readSlots (c, base, 4, velkor, [velkor] (int slot)
            {
                SlotParameters p;
                // An ordinary slot 2 has its bank at offset 2, its number at 6 and its mute at 26.
                // A Velkor slot has only a number, at 85 + slot; the -1 makes readUserCab record
                // bank -1.
                p.bank = velkor ? -1 : slot;
                p.number = velkor ? firstVelkorParameter + slot : 4 + slot;
                p.mute = cabMuteParameter + slot;
                return p;
            });
        }
        else if (type == typeIrPlayer)
        {
            setProgressText ("Preset Bundle: Read IR Player channel " + channelLetter (c));
            readSlots (c, base, 2, false, [] (int slot)
            {
                SlotParameters p;
                // The two slots lie at offsets 0 and 1 and at 11 and 12. The mute offset stays -1,
                // which readUserCab turns into a mute of 0.
                p.bank = slot == 0 ? 0 : 11;
                p.number = slot == 0 ? 1 : 12;
                return p;
            });
        }
        else
        {
            setProgressText ("Preset Bundle: Read NAM Player channel " + channelLetter (c));
            // The test is needed because valueAt gives 0 past the end, which would pass for NAM
            // slot 0. The result of exportNamSlot is dropped, so an empty slot does not end the
            // export.
            if (base < values.size())
                exportNamSlot (blockId, c, valueAt (base));
        }
    }
}

bool PresetCabBundleThread::readUserCab (const juce::Array<juce::int32>& values, int base, int slot, const SlotParameters& p,
                                         bool velkor, CabData& out)
{
    if (slot >= cabSlotsPerBlock())
        return false;
    auto valueAt = [&] (int parameter) { return parameter < 0 ? 0 : (base + parameter < values.size() ? (int) values[base + parameter] : 0); };

    const int bank = p.bank < 0 ? -1 : valueAt (p.bank);
    const int number = valueAt (p.number);
    const int mute = p.mute < 0 ? 0 : valueAt (p.mute);

    juce::String name;
    if (velkor)
    {
        // Velkor names come from the value strings of the Cab definition. Without a matching one
        // the item goes on with an empty name.
        if (services.effects != nullptr)
            if (auto definition = services.effects->findParameterDefinition ((juce::uint16) ID_CAB1, (juce::uint16) (firstVelkorParameter + slot)))
                if (! definition->getValueString (number, name))
                    name.clear();
    }
    else
    {
        int kind = 0;
        if (services.deviceManager == nullptr || ! services.deviceManager->getCabName (bank, number, name, kind))
            return false;
    }

    // A cabinet used twice is dumped once: channels A and B both on bank 2, number 5 give two
    // items and one request. Only the mute is set anew here; exportBlock then overwrites block,
    // channel and slot.
    if (const auto* earlier = map.findCabByLocation (bank, number))
    {
        out = *earlier;
        out.sharedData = true;
        out.mute = mute;
        return true;
    }

    out = {};
    out.bank = bank;
    out.number = number;
    out.name = name;
    out.mute = mute;
    if (velkor || ! isUserBank (bank))
        return true;

    out.file = map.makeCabEntryName (name);
    juce::MemoryBlock replies;
    bool read = false;
    if (services.deviceManager != nullptr && services.deviceManager->usesBankCabRequests (bank))
    {
        CabBankSlot location;
        location.bank = bank;
        location.slot = number;
        read = requestDump ([&] (SysExTransaction& t) { return setCabByBankRequest (&t, &location, deviceInfo.model); }, dumpTimeoutMs, replies,
                            [] (SysExTransaction& t) { BankedCabDump d; return decodeBankedCabDump (&t, d); });
    }
    else
    {
        // Without bank requests the cabinets share one number range: bank 2 starts at 2048 and
        // bank 4 at 3072, so number 5 of bank 2 is asked for as 2053. isUserBank has let only
        // these two banks through.
        const juce::int32 cabNumber = number + (bank == 2 ? 2048 : 3072);
        read = requestDump ([&] (SysExTransaction& t) { return setCabRequest (&t, cabNumber, deviceInfo.model); }, dumpTimeoutMs, replies,
                            [] (SysExTransaction& t) { CabDump d; return decodeCabDump (&t, d); });
    }
    // When the dump fails the item is still returned, with its name and file but with empty data.
    if (read)
        out.data.swapWith (replies);
    return true;
}

bool PresetCabBundleThread::exportNamSlot (int namId, int channel, int slot)
{
    NamData item;
    if (! readNamSlot (slot, item))
        return false;
    item.namId = namId;
    item.channel = channel;
    map.nams.push_back (std::move (item));
    return true;
}

bool PresetCabBundleThread::readNamSlot (int slot, NamData& out)
{
    auto* manager = services.deviceManager;
    if (manager == nullptr || slot < 0 || slot >= manager->getNumNamSlots())
        return false;

    if (const auto* earlier = map.findNamBySlot (slot))
    {
        out = *earlier;
        out.sharedData = true;
        return true;
    }

    auto isEmptyName = [] (const juce::String& n) { return n.isEmpty() || n == "<EMPTY>"; };
    NamModelRecord record;
    // Saves a long dump when the metadata already shows an empty slot. When there is no metadata,
    // the name inside the dump decides further down.
    if (manager->getNamModelMetadata (slot, record) && isEmptyName (record.getName().substring (0, 32).trim()))
        return false;

    juce::MemoryBlock replies;
    if (! requestDump ([&] (SysExTransaction& t) { return setNamRequest (&t, 0, slot, deviceInfo.model); }, dumpTimeoutMs, replies,
                       [] (SysExTransaction&) { return true; }))
        return false;
    auto model = std::make_unique<NamModelData>();
    juce::uint8 bank = 0;
    juce::uint16 readSlot = 0;
    if (! NamModel::readFromSysEx (replies, *model, bank, readSlot))
        return false;
    const auto name = model->head.getName().substring (0, 32).trim();
    if (isEmptyName (name))
        return false;

    // The caller's item is first touched here, so a false return from any step above leaves it
    // unchanged.
    out = {};
    out.slot = slot;
    out.name = name;
    out.data.swapWith (replies);
    out.file = map.makeNamEntryName (name);
    return true;
}
