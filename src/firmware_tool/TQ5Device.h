#pragma once

#include "firmware_tool/BackupPlan.h"
#include "firmware_tool/vqDevice.h"
#include "firmware_tool/vqDeviceViews.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

/** The last choice of the tool's cab sheet. */
struct CabTarget
{
    juce::int32 bankIndex = 0;
    juce::int32 slot = 0;
    bool userCab = false;
};

/**
    The firmware tool's descriptor of this unit (model 17): its device entry,
    the function codes a file is counted by, the checks of a chosen file
    against the connected unit, and the bank names the tool's sheets offer.

    validateFile walks the whole image and counts the messages of each
    registered function code; a file that would send the unit something
    other than it appears to be is refused: a preset bundle, a cab bank over
    the unit's 1,024 cabs, a dynamic cabinet before firmware 7.00, a file
    whose messages are not all for its model (the sender cuts the image at
    the unit's own headers, so a foreign message would travel inside the one
    before it), and foot-controller firmware mixed with anything else.

    Owned by whoever opens the tool, for one opening; message thread only.
*/
class TQ5Device : public vqDevice
{
public:
    TQ5Device();

    void init (juce::uint8 model, const DeviceInfo& info, const SystemInfo& systemInfo) override;
    ToolFileKind validateFile (const juce::MemoryBlock& file, juce::String& error) override;
    vqPanel* getBackupPanel() override;

    //==========================================================================
    // The code-count table.

    /** Counts messages of this function code from the next countCodes on. */
    void registerCountedCode (juce::uint8 code);
    /** Walks the image (messages of any model) and counts each message of at
        least 6 bytes under its function code, when that code is registered. */
    void countCodes (const juce::MemoryBlock& image);
    /** The count after the last countCodes; -1 for a code never registered. */
    juce::int32 countMessagesWithCode (juce::uint8 code) const;

    //==========================================================================
    // The names the sheets offer.

    /** "Bank A (Presets 000 - 127)" to "Bank D (Presets 384 - 511)". */
    const juce::StringArray& getPresetBanks() const noexcept { return presetBanks; }
    /** The cab sheet's bank chooser: "User". */
    const juce::StringArray& getCabSlotBanks() const noexcept { return cabSlotBanks; }
    /** "User Bank (1-1024)", or from firmware 11.01 the unit's own count. */
    const juce::StringArray& getUserCabBanks() const noexcept { return userCabBanks; }

    /** The connected unit plays dynamic cabinets (firmware 7.00 on). */
    bool getSupportsVelkor() const noexcept { return supportsVelkor; }

    CabTarget cabTarget;

    /** The wait for the unit's answer to the end of a firmware-style image,
        while it writes the image (120,000 ms; tests shorten it). */
    juce::int32 firmwareEndTimeout = 120000;

    //==========================================================================
    // Sends: the plan of the validated file, after the sheet that asks
    // where it goes.

    bool prepareSend (const juce::String& fileName, const juce::MemoryBlock& file, TransferPlan& plan) override;

    /** The file with its presets renumbered from firstPreset in file order;
        each header keeps the value count it announced. */
    void renumberPresets (const juce::MemoryBlock& file, int firstPreset, TransferPlan& plan) const;
    /** The cabs of the file, the j-th 0x7A header's cab re-encoded for user
        cab bankIndex x 1024 + j of the connected unit; bytes before the
        first cab are not sent. False when any cab failed (the others are in
        the plan and the user is told how many failed). */
    bool convertCabBank (const juce::MemoryBlock& file, int bankIndex, TransferPlan& plan);

    /** The sheets through the views; without views every sheet counts as
        cancelled. */
    bool showCabSlotSheet (int slotCount, CabTarget& target);
    bool showBankSheet (ToolFileKind kind, const juce::String& warning, const juce::StringArray& banks);
    bool showSystemSheet();

    /** The views that show the sheets and make the panels (owned). */
    void setViews (std::unique_ptr<vqDeviceViews> newViews);
    vqDeviceViews* getViews() const noexcept { return views.get(); }

    /** The user cab slots of the connected unit (0 before its system
        information arrived). */
    int userCabSlots() const noexcept { return (int) getSystemInfo().value2; }

    //==========================================================================
    // Backups.

    /** Makes a new backup panel from the skin through the views (the older
        one is deleted), then the base's panels. */
    void loadSkin (SkinManager* skin) override;
    vqBackupPanelHandle* getBackupPanelHandle() const override { return backupPanel.get(); }

    void collectBackupItems() override;
    SysExTransactionPtr buildBackupPlan (BackupStep& step) override;

    const std::vector<juce::int32>& getBackupItems() const noexcept { return backupItems; }
    const BackupSelection& getBackupSelection() const noexcept { return backupSelection; }
    const juce::String& getBackupStamp() const noexcept { return backupStamp; }

    /** The clock the run's time stamp is read from (local time). */
    std::function<juce::Time()> backupClock = [] { return juce::Time::getCurrentTime(); };

private:
    struct CountedCode
    {
        juce::uint8 code = 0;
        juce::int32 count = 0;
    };

    /** What one walk over an image found beside the counts. */
    struct ImageModels
    {
        int firstForeignModel = -1;   // the first message whose model is not the first one's
        bool onlyKpFirmware = true;   // every message is a whole 0x04 message
    };

    ImageModels scanImage (const juce::MemoryBlock& image);
    ToolFileKind classify (const juce::MemoryBlock& file, juce::String& error);
    ToolFileKind checkModel (ToolFileKind candidate, juce::uint8 fileModel, const ImageModels& models,
                             const juce::String& connectedName, juce::String& error) const;
    int countOf (juce::uint8 code) const;

    std::vector<CountedCode> countedCodes;
    juce::StringArray presetBanks, cabSlotBanks, userCabBanks;
    bool supportsVelkor = false;

    bool planFor (const juce::String& fileName, const juce::MemoryBlock& file, TransferPlan& plan);
    bool planCab (const juce::MemoryBlock& file, TransferPlan& plan);
    SendSheetSubject sheetSubject() const;
    SysExTransactionPtr backupRequest (juce::int32 item, BackupStep& step);

    juce::String sendFileName;
    std::unique_ptr<vqDeviceViews> views;
    std::unique_ptr<vqBackupPanelHandle> backupPanel;   // after views: goes first
    BackupSelection backupSelection;
    std::vector<juce::int32> backupItems;
    juce::String backupStamp;
    juce::uint16 backupStepIndex = 0;
};
