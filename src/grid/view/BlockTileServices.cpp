/*
 * Passes the tiles' swap and move requests to the device manager, and their file loads and effect
 * type lookups to the block library, whose answers it reduces to plain numbers and a flag.
 */
#include "grid/view/BlockTileServices.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "model/library/BlockLibraryManager.h"

bool DeviceManagerTileDevice::queueSwapBlocks (int block, int firstPosition, int secondPosition, int swapArg)
{
    return deviceManager.queueSwapBlocks (block, firstPosition, secondPosition, swapArg);
}

bool DeviceManagerTileDevice::queueMoveBlock (int position, int direction, int steps)
{
    return deviceManager.queueMoveBlock (position, direction, steps);
}

int LibraryTileFiles::loadBlockFile (const juce::String& path, bool& failed, juce::String& message)
{
    BlockLibraryResult result = blockLibraryOkay;
    const int item = library.loadBlockFile (path, result, message);
    // Either sign of trouble counts: an item number with a result other than okay still sets
    // failed and returns 0.
    failed = item == 0 || result != blockLibraryOkay;
    return failed ? 0 : item;
}

int LibraryTileFiles::getItemEffectType (int itemNumber) const
{
    const auto* item = library.findItemByNumber (itemNumber);
    return item != nullptr ? (int) item->getEffectType() : -1;
}
