/*
 * Supplies the editor's own feed to the inherited background check.
 */
#include "online/update/TQ5AutoUpdateThread.h"

#include "online/update/TQ5AutoUpdateFeed.h"

TQ5AutoUpdateThread::~TQ5AutoUpdateThread()
{
    // Once this body ends, virtual calls no longer reach this class's createUpdater.
    stopCheck();
}

std::unique_ptr<VYXAutoUpdateFeed> TQ5AutoUpdateThread::createUpdater (int) const
{
    return std::make_unique<TQ5AutoUpdateFeed>();
}
