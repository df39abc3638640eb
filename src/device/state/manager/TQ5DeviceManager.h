#pragma once

#include "device/state/manager/TQ5KpFunctionCatalogue.h"
#include "device/state/manager/TQ5KpFunctionLabels.h"
#include "device/state/manager/TrevDeviceManager.h"

/** The device manager of the TQ5 (model byte 17): the firmware gates of its
    features, its fixed parameter ids, its five cabinet banks, the
    foot-controller label tables and the two block hooks.

    Every answer is computed from the identity read by "Query device version"
    at the moment of the call, so the answers change as soon as a new version
    has been read and are those of an unidentified unit while it is missing.
    A refusal on firmware grounds stores a message that names the first
    firmware that has the feature. The application creates this class;
    nothing else names it. Message thread only (hasParameter: any thread).
*/
class TQ5DeviceManager : public TrevDeviceManager
{
public:
    explicit TQ5DeviceManager (const Services& services);
    ~TQ5DeviceManager() override;

    /** Firmware M.m from the identity: major above M, or M with minor >= m
        (the beta bit 0x40 of the major number ignored). */
    static bool isFirmwareFrom (const DeviceInfo& info, juce::uint32 major, juce::uint32 minor) noexcept;
    bool isFirmwareFrom (juce::uint32 major, juce::uint32 minor) const noexcept;

    bool sendBlockCommand (int block) override;
    bool sendBlockCommandIfSupported (int block) override;
    bool supportsBlockCounters() override;
    bool getTunerAccidentalsParameter (int& block, int& parameter) override;
    bool getKpModeParameters (int& block1, int& parameter1, int& block2, int& parameter2) override;
    bool supportsLayoutViewLinks (juce::String& message) override;
    bool getKpFunctionLabel (int category, int action, int index, juce::String& text) override;
    const KpFunctionTable* getKpFunctionCategory (int category) override;
    bool supportsSceneManager (juce::String& message) override;
    bool supportsSceneSwap (juce::String& message) override;
    bool supportsPerformView (juce::String& message) override;
    bool hasCabinetCodes() override;
    bool supportsDeviceName() override;
    bool supportsPresetBundles (juce::String& message) override;
    bool supportsSetLists (juce::String& message) override;
    bool hasCabinetBankNames() override;
    bool supportsCpuLimitQuery() override;
    bool supportsAmpSoftReset() override;
    bool getEditorRefreshParameter (int& block, int& parameter) override;
    bool supportsDirectDecibelValues() override;
    bool hasMetronome() override;
    bool getKpWindowParameter (int& parameter) override;

    /** The generation of foot-controller tables for the firmware; false while unidentified. */
    bool getKpGeneration (KpFunctionGeneration& generation) const;

    // Cabinet banks: 0 "Factory 1", 1 "Factory 2", 2 "User", 3 "Legacy", 4 "Scratchpad".
    bool getCabinetBankName (int bank, bool shortName, juce::String& text) override;
    /** Slots of a bank (the user bank's size comes from the system information). */
    int getCabinetBankSize (int bank) const;
    bool isWritableCabinetBank (int bank) override { return bank == 2 || bank == 4; }
    bool isUserCabinetBank (int bank) const { return bank == 2; }
    bool isScratchpadCabinetBank (int bank) const { return bank == 4; }
    /** The user bank (2) and the scratchpad (4); this unit has no Plenix bank. */
    void listWritableCabinetBanks (bool withUser, bool withPlenix, bool withScratchpad, juce::Array<int>& list) const override;
    /** Whether the effect manager holds the user bank's name list. */
    bool hasUserCabinetList() const;
    /** Names and codes: banks 0-3 from the effect manager's cabinet lists, bank 4 (scratchpad) from
        the manager's own list. A name read for display is trimmed, an empty one shown as "<EMPTY>". */
    bool getCabinetName (int bank, int slot, juce::String& name, int& code) const;
    int getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const override;
    bool getCabName (int bank, int number, juce::String& name, int& kind) const override { return getCabinetName (bank, number, name, kind); }
    /** From firmware 7 (the beta bit ignored), while connected and identified. */
    bool supportsVelkorCabs() override;
    void setCabinetName (int bank, int slot, const juce::String& name, int code) override;
    int findEmptyCabinetSlot (int bank, int firstSlot) const;
    int classifyCabinetCode (juce::uint32 value) override;
    bool buildCabinetImport (int bank, int slot, const juce::MemoryBlock& data, bool updateName, juce::MemoryBlock& image) override;
    bool queueExportUserCab (int bank, int slot) override;

    /** Which parameters the definition job reads for an effect type. */
    static bool hasParameter (int effectType, int parameterId) noexcept;

private:
    std::shared_ptr<ParameterDefinition> cabinetBankList (int bank) const;
    bool storeRefusal (bool supported, juce::String& message, const char* text) const;
};
