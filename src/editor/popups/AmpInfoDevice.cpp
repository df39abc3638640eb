/*
 * Answers the amp popup's questions by passing each one straight to the device manager, keeping no
 * copy, so the manager must outlive this object.
 */
#include "editor/popups/AmpInfoDevice.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "model/vocabulary/BlockVocabulary.h"

bool DeviceManagerAmpInfoDevice::hasValidStatus() const
{
    DeviceStatus status;
    // Only the result counts here; the filled status is dropped.
    return deviceManager.getStatus (status);
}

int DeviceManagerAmpInfoDevice::findGridPosition (int blockId) const
{
    return deviceManager.findGridPosition (blockId);
}

bool DeviceManagerAmpInfoDevice::getBlockState (int blockId, BlockState& out) const
{
    return deviceManager.getBlockState (blockId, out);
}

bool DeviceManagerAmpInfoDevice::getDeviceInfo (DeviceInfo& out) const
{
    return deviceManager.getDeviceInfo (out);
}

bool DeviceManagerAmpInfoDevice::hasSecondAmp() const
{
    // The id after the first amp's is the second amp's, ID_DISTORT2.
    return deviceManager.isEffectAvailable (ID_DISTORT1 + 1);
}
