#pragma once

#include "device/state/threads/DeviceManagerThread.h"

/** The job thread of the TQ5: which parameters the definition job reads (the
    unit's parameter table) and the reading of cabinet names bank by bank
    ("Factory 1" 1,024 slots, "Factory 2" 1,024, "User" as the system
    information says, "Legacy" 189, "Scratchpad" 16). Runs on its own thread
    like its base; created by the device manager's job runner. */
class TQ5DeviceManagerThread : public DeviceManagerThread
{
public:
    using DeviceManagerThread::DeviceManagerThread;
    ~TQ5DeviceManagerThread() override;

    bool hasParameter (int effectType, int parameterId) override;
    void readCabinetNames (bool userBank, bool scratchpad) override;
    void readCabinetBank (int bank) override;

    /** Slots of a bank; the user bank's size comes from the system
        information (at most 1,024); 0 for an unknown bank. */
    int getBankSize (int bank) const;
};
