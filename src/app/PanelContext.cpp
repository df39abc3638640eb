/*
 * Collects the running application's managers into one PanelContext by asking the TrevApplication
 * instance for each in turn. The pointers are borrowed, so a context must not be used after the
 * application has let its managers go.
 */
#include "app/PanelContext.h"

#include "app/SingletonContainer.h"
#include "app/TrevApplication.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

PanelContext PanelContext::fromApplication()
{
    auto* app = TrevApplication::getTrevInstance();
    if (app == nullptr)
        return {};

    PanelContext c;
    c.deviceManager = app->getDeviceManager();
    c.midi = app->getMidiProcessing();
    c.effects = app->getEffectManager();
    c.layouts = app->getEffectLayoutManager();
    c.controls = app->getControlManager();
    c.skin = app->getSkinManager();
    c.imageDepot = app->getImageDepot();
    c.settings = app->getConfiguration();
    c.blockLibrary = app->getBlockLibraryManager();
    c.language = app->getLanguageFile();
    // The job runner hangs on the container, not on the application, so it needs its own null
    // test. Without a container jobRunner stays null while the other members are still filled.
    if (auto* container = app->getContainer())
        c.jobRunner = container->deviceThreads;
    c.commandTarget = app->getCommandTarget();
    c.blockMenus = &app->getBlockMenus();
    c.snapshots = app->getSnapshotList();
    return c;
}
