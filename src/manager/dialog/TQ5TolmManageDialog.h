#pragma once

#include "manager/dialog/TolmManageDialog.h"

/** The memory manager of this unit: its runs are this unit's worker
    (TQ5TolmManageThread, which adds the unit's soft reset of the amp
    channels). Everything else is the family's manager. */
class TQ5TolmManageDialog : public TolmManageDialog
{
public:
    using TolmManageDialog::TolmManageDialog;

    std::unique_ptr<TolmManageThread> createManageThread (const DeviceInfo& info) override;
};
