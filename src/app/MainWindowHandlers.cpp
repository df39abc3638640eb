/*
 * Passes the command target's calls on to the window and answers true for each, which says the
 * command was taken, not how it ended.
 */
#include "app/MainWindowHandlers.h"

#include "app/DeferredActions.h"
#include "app/MainAppWindow.h"

bool MainWindowHandlers::setFullScreen (bool full)
{
    if (full)
        window.setFullScreenSize();
    else
        window.setNormalSize();
    return true;
}

bool MainWindowHandlers::togglePause()
{
    window.requestPauseToggle();
    return true;
}

bool MainWindowHandlers::reopenPort (bool input)
{
    window.reopenPort (input);
    return true;
}

bool MainWindowHandlers::showAboutBox()
{
    window.showAboutBox();
    return true;
}

bool MainWindowHandlers::checkForUpdates (bool firmware)
{
    // Queued, not run: the check has not been made when this returns.
    window.queueDeferredAction (firmware ? DEFERRED_FIRMWARE_UPDATE_CHECK : DEFERRED_EDITOR_UPDATE_CHECK);
    return true;
}
