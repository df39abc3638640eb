#include "sim/SimulatedUnit.h"


/*  The scene knobs of the front panel and what tests read of the scenes:
    a block's channel and bypass state in any scene, a modifier attached to
    a parameter, and the state record's last word. */
namespace sim
{
void SimulatedUnit::frontPanelSetSceneChannel (int blockId, int scene, int channel)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (isKnownBlock (blockId) && scene >= 0 && scene < sceneCount && channel >= 0 && channel < juce::jmax (1, channelCountOf (blockId)))
        blocks[blockId].channel[(size_t) scene] = channel;
}

void SimulatedUnit::frontPanelSetSceneBypass (int blockId, int scene, bool bypassed)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (isKnownBlock (blockId) && scene >= 0 && scene < sceneCount)
        blocks[blockId].bypassed[(size_t) scene] = bypassed;
}

void SimulatedUnit::frontPanelAttachModifier (int blockId, int parameterId, int modifierBlock)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (modifierBlock == 0)
        edited.modifiers.erase ({ blockId, parameterId });
    else
        edited.modifiers[{ blockId, parameterId }] = modifierBlock;
}

void SimulatedUnit::setBlockStateLastWord (int blockId, juce::uint32 value)
{
    std::lock_guard<std::mutex> lock (stateLock);
    blockStateLastWords[blockId] = value;
}

int SimulatedUnit::getSceneChannel (int blockId, int scene) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    const auto it = blocks.find (blockId);
    return it == blocks.end() || scene < 0 || scene >= sceneCount ? 0 : it->second.channel[(size_t) scene];
}

bool SimulatedUnit::isBypassedInScene (int blockId, int scene) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    const auto it = blocks.find (blockId);
    return it != blocks.end() && scene >= 0 && scene < sceneCount && it->second.bypassed[(size_t) scene];
}
} // namespace sim
