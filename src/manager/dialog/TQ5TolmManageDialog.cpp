/*
 * Makes the manager's runs use TQ5TolmManageThread, built with the base dialog's
 * getWorkerServices().
 */
#include "manager/dialog/TQ5TolmManageDialog.h"

#include "manager/worker/TQ5TolmManageThread.h"

std::unique_ptr<TolmManageThread> TQ5TolmManageDialog::createManageThread (const DeviceInfo& info)
{
    return std::make_unique<TQ5TolmManageThread> (info, getWorkerServices());
}
