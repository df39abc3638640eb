#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <utility>
#include <vector>

class TrevDeviceManager;

/** What the Quick Build panel asks of the device manager: which block ids
    the connected unit offers, which blocks the grid holds now and whether a
    block can still be added. A test gives its own. Message thread only. */
class QuickBuildDevice
{
public:
    using GridList = std::vector<std::pair<juce::uint16, juce::uint16>>;

    virtual ~QuickBuildDevice() = default;

    /** Whether the connected unit offers this block id. */
    virtual bool isBlockAvailable (int blockId) const = 0;
    /** The 48 routing entries (block id, input mask) the unit reported last;
        left empty while no status is valid. */
    virtual void getGridBlocks (GridList& list) const = 0;
    /** Whether the block can still be added to that grid. */
    virtual bool canAddBlock (int blockId, const GridList& grid, int option) = 0;
};

/** QuickBuildDevice on the program's device manager. */
class DeviceManagerQuickBuildDevice final : public QuickBuildDevice
{
public:
    explicit DeviceManagerQuickBuildDevice (TrevDeviceManager& manager) : deviceManager (manager) {}

    bool isBlockAvailable (int blockId) const override;
    void getGridBlocks (GridList& list) const override;
    bool canAddBlock (int blockId, const GridList& grid, int option) override;

private:
    TrevDeviceManager& deviceManager;
};
