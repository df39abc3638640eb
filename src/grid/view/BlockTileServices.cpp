#include "grid/view/BlockTileServices.h"

#include "device/state/manager/TrevDeviceManager.h"

bool DeviceManagerTileDevice::queueSwapBlocks (int block, int firstPosition, int secondPosition, int swapArg)
{
    return deviceManager.queueSwapBlocks (block, firstPosition, secondPosition, swapArg);
}

bool DeviceManagerTileDevice::queueMoveBlock (int position, int direction, int steps)
{
    return deviceManager.queueMoveBlock (position, direction, steps);
}
