#pragma once

#include "firmware_tool/vqDevice.h"

#include <juce_core/juce_core.h>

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
    vqPanel* getBackupPanel() override { return nullptr; }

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
};
