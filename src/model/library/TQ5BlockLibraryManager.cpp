/*
 * Decides whether a stored block suits the unit and, when the parameter layout differs, rebuilds
 * its data for model 17. The check comes first and sets needsConversion; the conversion then
 * decodes the chunk, translates it channel by channel and writes a new image into the same chunk.
 * Both work from the context and the arguments alone, so a reload can run them on its own copy of
 * the context. Blocks of the unit's own model are judged here by firmware, others by the base
 * class.
 */
#include "model/library/TQ5BlockLibraryManager.h"

#include "device/link/messages/BulkTransfer.h"
#include "model/presets/BlockParamTranslation.h"
#include "model/presets/PresetTranslatorTrev.h"

#include <vector>

namespace
{
constexpr int thisModel = 17;

// Removes the beta flag from a major version, so a beta compares equal to the release with the
// same number.
int clearBeta (int major) { return major & ~(int) DeviceInfo::betaBit; }
} // namespace

// For the unit's own model the compatibility rows are not consulted: a block is refused only when
// its firmware is newer. With a unit at 13.2, a block from 13.3 gives
// blockLibraryFirmwareMismatch, while 13.2 and 12.9 pass.
BlockLibraryResult TrevBlockLibraryManager::checkCompatibility (const BlockLibraryContext& ctx, const BlockOrigin* origin,
                                                                int effectType, bool& needsConversion) const
{
    needsConversion = false;
    if (origin == nullptr || origin->model != ctx.model)
        return BlockLibraryManager::checkCompatibility (ctx, origin, effectType, needsConversion);

    const int blockMajor = clearBeta (origin->firmwareMajor), unitMajor = clearBeta (ctx.firmwareMajor);
    const bool newer = blockMajor > unitMajor || (blockMajor == unitMajor && origin->firmwareMinor > ctx.firmwareMinor);
    return newer ? blockLibraryFirmwareMismatch : blockLibraryOkay;
}

// Each failure returns before buildBlockImage is given the chunk to fill.
BlockLibraryResult TrevBlockLibraryManager::convertBlockData (const BlockLibraryContext& ctx, juce::MemoryBlock& chunk,
                                                              const DeviceInfo& origin)
{
    const auto* b = static_cast<const juce::uint8*> (chunk.getData());
    if (chunk.getSize() < 6 || b[0] != 0xF0 || b[1] != 0x00 || b[2] != 0x01 || b[3] != 0x74)
        return blockLibraryEffectTypeIncompatible;
    const int sourceModel = b[4];

    BlockDump dump;
    if (! decodeBlockData (chunk, dump))
        return blockLibraryEffectTypeIncompatible;
    const int blockId = dump.blockId;
    const int words = dump.values.size();
    // The values hold the channels one after another in equal runs, so a count that does not
    // divide evenly is refused: 130 words over 4 channels fails, 128 gives 32 each.
    const int channels = PresetTranslatorTrev::channelCountOf (sourceModel, blockId);
    if (channels <= 0 || words % channels != 0)
        return blockLibraryEffectTypeIncompatible;
    const int sourcePerChannel = words / channels;
    const int targetPerChannel = PresetTranslatorTrev::parameterCountOf (thisModel, blockId);
    if (targetPerChannel <= 0)
        return blockLibraryEffectTypeIncompatible;

    // Versions are looked up as major * 100 + minor, so 12.3 becomes 1203; a beta bit left in the
    // major would inflate that number.
    const int targetVersion = presetVersionForFirmware (ctx.model, clearBeta (ctx.firmwareMajor) * 100 + ctx.firmwareMinor);
    const int sourceVersion = presetVersionForFirmware (origin.model, clearBeta ((int) origin.firmwareMajor) * 100
                                                                          + (int) origin.firmwareMinor);

    std::vector<juce::uint16> source ((size_t) sourcePerChannel);
    std::vector<juce::uint16> target ((size_t) targetPerChannel);
    juce::Array<juce::int32> out;
    out.ensureStorageAllocated (channels * targetPerChannel);
    for (int c = 0; c < channels; ++c)
    {
        for (int i = 0; i < sourcePerChannel; ++i)
            source[(size_t) i] = (juce::uint16) (dump.values[c * sourcePerChannel + i] & 0xFFFF);
        // The buffer is reused for every channel; without clearing, words the translation does not
        // write would keep the previous channel's values.
        std::fill (target.begin(), target.end(), (juce::uint16) 0);
        translateBlockParams (thisModel, sourceModel, targetVersion, sourceVersion, blockId, sourcePerChannel,
                              source.data(), target.data(), targetPerChannel);
        for (const auto w : target)
            out.add (w);
    }

    // Without a connected unit the block is built for the model this library serves.
    const auto model = (juce::uint8) (ctx.model != 0 ? ctx.model : thisModel);
    buildBlockImage (blockId, out, model, chunk);
    return blockLibraryOkay;
}

//==============================================================================
const BlockCompatibilityRow TQ5BlockLibraryManager::ownModelRows[] = {
    { 17, 1, 0, 0 },
    { -1, 0, 0, 0 },
};

const BlockCompatibilityRow TQ5BlockLibraryManager::familyRows[] = {
    { 17, 1, 0, 0 },
    { 18, 1, 0, 1 },
    { 16, 12, 0, 1 },
    { -1, 0, 0, 0 },
};

void TQ5BlockLibraryManager::configureForStartup (const BlockLibrarySettings& settings)
{
    setConfiguration (settings);
    addCompatibilityRows (ownModelRows);
    addCompatibilityRows (familyRows);
    createLibraryDirectory();
}

BlockLibraryResult TQ5BlockLibraryManager::checkCompatibility (const BlockLibraryContext& ctx, const BlockOrigin* origin,
                                                               int effectType, bool& needsConversion) const
{
    const auto result = TrevBlockLibraryManager::checkCompatibility (ctx, origin, effectType, needsConversion);
    // A block of another model keeps the needsConversion its parent check gave; the release rules
    // below apply to the unit's own model only.
    if (result != blockLibraryOkay || origin == nullptr || origin->model != ctx.model)
        return result;

    // Firmware releases that changed a type's parameters: a block saved
    // before one of them is translated for a unit after it.
    const int u = clearBeta (ctx.firmwareMajor), b = clearBeta (origin->firmwareMajor);
    // Only majors count: a 12.9 block on a 13.0 unit crosses 13, but a 13.0 block on 13.5 does
    // not.
    const auto crossed = [u, b] (int release) { return u >= release && b < release; };
    switch (effectType)
    {
        case 10: needsConversion = crossed (6) || crossed (13); break;           // Amp
        case 11: needsConversion = crossed (9); break;                           // Cab
        case 23: case 35: case 41: case 42: case 43: case 44: case 45:           // Pitch, GateExpander, inputs
            needsConversion = crossed (13);
            break;
        default: break;
    }
    return result;
}

BlockLibraryResult TQ5BlockLibraryManager::convertBlock (const BlockLibraryContext& ctx, const DeviceInfo& origin,
                                                         juce::MemoryBlock& chunk) const
{
    return convertBlockData (ctx, chunk, origin);
}
