// Kind 9 of the manager worker: every block of each preset is read into a
// block library record, in a time-stamped sub-folder per run and preset. The
// records stay the worker's until the run has ended; the message thread then
// adds them to the library and writes them (TolmManageThreadOwner).
#include "manager/worker/TolmManageThread.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"
#include "model/definitions/EffectManager.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

namespace
{
constexpr int blockReadTries = 3;
/** A bound on the parameters of one block that the block state may claim. */
constexpr int maxBlockParameters = 1024;

juce::String displayNameOf (int blockId)
{
    juce::String name;
    if (! blockDisplayName (blockId, name) || name.isEmpty())
        name = juce::String (blockId);
    return name;
}
} // namespace

void TolmManageThread::exportPresetBlocks()
{
    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    setProgress (0.0, "Exporting Preset Blocks: Initializing...");

    std::vector<std::unique_ptr<BlockData>> made;
    for (int n = 0; n < numJobs(); ++n)
    {
        if (! waitWhilePaused())
            break;
        auto* job = jobAt (n);
        if (job == nullptr)
            continue;
        if (exportBlocksOfPreset (*job, n, stamp, made))
            setDone (*job);
        if (threadShouldExit())
            break;
    }
    // Without a library nothing is handed over to be written.
    if (services.blockLibrary != nullptr)
        exportedBlocks = std::move (made);
}

bool TolmManageThread::exportBlocksOfPreset (const TolmManageJob& job, int n, const juce::String& stamp,
                                             std::vector<std::unique_ptr<BlockData>>& made)
{
    // A preset whose status cannot be read has no name and no grid to
    // export: nothing is made under a number-only prefix, and it is not done.
    DeviceStatus status;
    if (threadShouldExit() || ! changePreset (job.value) || threadShouldExit() || ! readStatus (status))
        return false;

    const auto prefix = juce::String::formatted ("%0.4d_", displayNumber (job.value)) + status.getPresetName().trim();
    // The preset's name is the unit's: made one legal file name, it can only
    // ever be one folder below the run's.
    const auto subfolder = stamp + "/" + juce::File::createLegalFileName (prefix);
    const auto base = "Exporting Blocks: " + prefix + ": ";
    const double fraction = (double) (n + 1) / (double) (numJobs() + 1);

    bool allRead = true;
    auto exportBlock = [&] (int blockId)
    {
        const auto displayName = displayNameOf (blockId);
        setProgress (fraction, base + displayName);
        auto block = std::make_unique<BlockData>();
        if (! readBlockData (*block, blockId))
        {
            allRead = false;
            return;
        }
        block->setName (prefix + "-" + displayName);
        block->modified = true;
        block->setSubfolder (subfolder);
        block->clearAppendTimestamp();
        made.push_back (std::move (block));
    };

    for (int position = 0; position < DeviceStatus::gridPositions && ! threadShouldExit(); ++position)
    {
        const int blockId = status.getGridBlock (position);
        // Shunts only carry the signal through; they have nothing to keep.
        if (blockId != 0 && effectTypeOfBlock (blockId) != EFFECT_TYPE_SHUNT)
            exportBlock (blockId);
    }
    if (! threadShouldExit())
        exportBlock (ID_CONTROL);
    if (! threadShouldExit())
        exportBlock (ID_PERFORMANCE);
    return allRead && ! threadShouldExit();
}

bool TolmManageThread::readStatus (DeviceStatus& out)
{
    out.clear();
    juce::MidiMessage first;
    const int state = request ([&] (juce::MidiMessage& m) { return command.buildGetStatus (m); }, commandTimeoutMs, &first);
    if (state != SYSEX_COMPLETE)
        return false;
    const auto* d = first.getRawData();
    const auto& r = command.getReply();
    if (first.getRawDataSize() <= 8 || d[0] != 0xF0 || d[5] != OP_COMMAND)
        return false;
    if (r.command != command.commandNumber (TREV_GET_STATUS) || r.status != 0 || r.length != DeviceStatus::size)
        return false;
    std::memcpy (out.bytes.data(), r.payload, (size_t) DeviceStatus::size);
    return true;
}

bool TolmManageThread::readBlockData (BlockData& block, int blockId)
{
    const int type = effectTypeOfBlock (blockId);
    if (type == EFFECT_TYPE_SHUNT)
        return false;
    block.setEffectType (type);
    block.setSourceBlockId ((juce::uint16) blockId);
    block.setDeviceModel (deviceInfo.model, (juce::uint8) (deviceInfo.firmwareMajor & ~DeviceInfo::betaBit),
                          (juce::uint8) deviceInfo.firmwareMinor);

    BlockState state;
    juce::MemoryBlock bytes;
    if (! getBlockState (blockId, state) || ! requestBlockData (blockId, bytes))
        return false;
    block.clearDataChunks (true);
    block.addDataChunk (bytes, true);

    // The modifiers driving the block's parameters go with it, one channel
    // chunk each, keyed by the parameter they drive.
    const int parameters = juce::jlimit (0, maxBlockParameters, (int) state.readInt32 (28));
    for (int j = 0; j < parameters && ! threadShouldExit(); ++j)
    {
        const auto definition = services.effects != nullptr
                                    ? services.effects->findParameterDefinition ((juce::uint16) blockId, (juce::uint16) j)
                                    : nullptr;
        if (definition == nullptr || (definition->getValues().flags & 1) == 0)
            continue;
        juce::uint32 modifier = 0;
        juce::MemoryBlock modifierBytes;
        if (getModifierValue (blockId, j, modifier) && modifier != 0 && requestBlockData ((int) modifier, modifierBytes))
            block.addChannelChunk (j, modifierBytes);
    }
    return true;
}

bool TolmManageThread::requestBlockData (int blockId, juce::MemoryBlock& bytes)
{
    for (int attempt = 0; attempt < blockReadTries && ! threadShouldExit() && services.midi != nullptr; ++attempt)
    {
        const auto transaction = std::make_shared<SysExTransaction> (commandTimeoutMs);
        if (! setBlockRequest (transaction.get(), (juce::uint16) blockId, deviceInfo.model)
            || ! services.midi->queueTransaction (transaction))
            return false;
        BlockDump dump;
        if (waitForReply (transaction.get()) == SYSEX_COMPLETE && decodeBlockReply (transaction.get(), dump))
        {
            bytes.reset();
            transaction->appendRepliesTo (bytes);
            return true;
        }
    }
    return false;
}
