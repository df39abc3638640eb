/*
 * Fills the two base pointers from the running application, leaving both null when there is none,
 * or takes them from the caller.
 */
#include "app/commands/TrevMenuBarModel.h"

#include "app/TrevApplication.h"
#include "device/state/manager/TQ5DeviceManager.h"

TrevMenuBarModel::TrevMenuBarModel()
{
    if (auto* app = TrevApplication::getTrevInstance())
    {
        commandTarget = app->getCommandTarget();
        deviceManager = app->getDeviceManager();
    }
}

TrevMenuBarModel::TrevMenuBarModel (TrevCommandTarget* target, TrevDeviceManager* dm)
    : commandTarget (target), deviceManager (dm)
{
}
