#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceStatus.h"

class TrevDeviceManager;

/** What the amp information popup asks of the device manager: whether a
    status is valid, where a block sits in the grid, a placed block's state,
    the unit's identity and whether it offers the second amp block. A test
    gives its own. Message thread only. */
class AmpInfoDevice
{
public:
    virtual ~AmpInfoDevice() = default;

    virtual bool hasValidStatus() const = 0;
    /** Grid position 0..47, or -1 when the block is not placed. */
    virtual int findGridPosition (int blockId) const = 0;
    virtual bool getBlockState (int blockId, BlockState& out) const = 0;
    virtual bool getDeviceInfo (DeviceInfo& out) const = 0;
    /** Whether the unit offers the second amp block (ID_DISTORT2). */
    virtual bool hasSecondAmp() const = 0;
};

/** AmpInfoDevice on the program's device manager. */
class DeviceManagerAmpInfoDevice final : public AmpInfoDevice
{
public:
    explicit DeviceManagerAmpInfoDevice (TrevDeviceManager& manager) : deviceManager (manager) {}

    bool hasValidStatus() const override;
    int findGridPosition (int blockId) const override;
    bool getBlockState (int blockId, BlockState& out) const override;
    bool getDeviceInfo (DeviceInfo& out) const override;
    bool hasSecondAmp() const override;

private:
    TrevDeviceManager& deviceManager;
};
