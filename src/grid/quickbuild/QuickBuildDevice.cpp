/*
 * Forwards the Quick Build panel's questions unchanged to the device manager, which is held by
 * reference and must therefore outlive this adapter.
 */
#include "grid/quickbuild/QuickBuildDevice.h"

#include "device/state/manager/TrevDeviceManager.h"

bool DeviceManagerQuickBuildDevice::isBlockAvailable (int blockId) const
{
    return deviceManager.isEffectAvailable (blockId);
}

void DeviceManagerQuickBuildDevice::getGridBlocks (GridList& list) const
{
    deviceManager.getGridBlocks (list);
}

bool DeviceManagerQuickBuildDevice::canAddBlock (int blockId, const GridList& grid, int option)
{
    return deviceManager.canAddBlock (blockId, grid, option);
}
