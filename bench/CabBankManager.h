#pragma once

#include "device/state/manager/TQ5DeviceManager.h"

/** This unit's identity and a user bank of `count` named cabinets, never
    connected: what the memory manager's benchmarks open their cab tab on. */
struct CabBankManager : TQ5DeviceManager
{
    explicit CabBankManager (int cabinets) : TQ5DeviceManager (Services {}), count (cabinets)
    {
        DeviceInfo info;
        info.model = 17;
        info.firmwareMajor = 12;
        SystemInfo system;
        system.value2 = (juce::uint16) count;
        adoptIdentity (info, system);
    }
    void listWritableCabinetBanks (bool withUser, bool, bool, juce::Array<int>& list) const override
    {
        if (withUser)
            list.add (2);
    }
    int getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const override
    {
        for (int i = 0; i < count; ++i)
        {
            names.add ("Cab " + juce::String (i));
            codes.add (0);
            numbers.add (bank * 1024 + i);
        }
        return count;
    }
    const int count;
};
