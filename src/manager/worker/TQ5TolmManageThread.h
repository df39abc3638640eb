#pragma once

#include "manager/worker/TolmManageThread.h"

/** The manager worker of the TQ5: the base's jobs plus kind 8, the unit's
    own soft reset of every amp channel (firmware 10 and later; the manager
    asks TrevDeviceManager::supportsAmpSoftReset before it picks this kind).
    Created by the TQ5 manager window; threads as its base. */
class TQ5TolmManageThread : public TolmManageThread
{
public:
    /** The command and parameter of the soft reset, sent to the amp block with value 0. */
    static constexpr int softResetCommand = 165;
    static constexpr int softResetParameter = 16301;

    using TolmManageThread::TolmManageThread;

protected:
    void runModelJob() override;
};
