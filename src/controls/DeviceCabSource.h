#pragma once

#include "controls/CabNameLabel.h"

class TQ5DeviceManager;
class TrevDeviceManager;

/** The cab name label's view of this unit's device manager: banks 0 and 1
    factory, 2 User (imports and exports), 3 legacy, 4 Scratchpad (imports);
    no Plenix bank. Message thread only, like the manager's cached names. */
class DeviceCabSource : public CabLabelDevice
{
public:
    explicit DeviceCabSource (TQ5DeviceManager& manager);

    /** Whether the connected unit reports resolution kinds with its cabinet
        names (firmware 3.3 on, beta bit ignored); false without a manager. */
    static bool hasCabResolutionKinds (const TrevDeviceManager* manager);

    bool getCabName (int bank, int number, juce::String& name, int& kind) override;
    bool isCabBankWritable (int bank) override;
    bool isCabBankExportable (int bank) override;
    bool isScratchpadCabBank (int bank) override;
    bool isPlenixCabBank (int) override { return false; }
    bool scratchpadTakesPlenix() override { return false; }
    void getCabImportBanks (bool plenix, juce::Array<int>& banks) override;
    bool importCab (int bank, int number, const juce::MemoryBlock& data) override;
    bool requestCabExport (int bank, int number) override;
    bool isCabExportPending() override;
    bool isExportedCabFrom (int bank, int number) override;
    juce::MemoryBlock getExportedCab() override;
    juce::ChangeBroadcaster& getEventBroadcaster() override;
    int getEventCode() override;

private:
    static int exportArgumentOf (int bank, int number) noexcept;

    TQ5DeviceManager& manager;
};
