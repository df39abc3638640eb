#pragma once

#include "online/update/VYXAutoUpdateThread.h"

/** The background check of the editor's own feed (TQ5AutoUpdateFeed).
    Owned and used as its base; its destructor waits for the thread as the
    base's does, before its own part goes. */
class TQ5AutoUpdateThread : public VYXAutoUpdateThread
{
public:
    TQ5AutoUpdateThread() = default;
    ~TQ5AutoUpdateThread() override;

protected:
    std::unique_ptr<VYXAutoUpdateFeed> createUpdater (int productSelector) const override;
};
