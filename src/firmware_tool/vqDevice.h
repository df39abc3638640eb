#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/SysExTransaction.h"
#include "firmware_tool/TransferPlan.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

/** A panel of the firmware tool's window (the backup and multi-firmware
    panels); the descriptor only hands out pointers to them. */
class vqPanel;
class SkinManager;
class vqBackupPanelHandle;
struct BackupStep;

/** One row of the firmware tool's device list. */
struct DeviceEntry
{
    juce::uint8 model = 0;              // model byte of the unit family
    juce::String displayName;           // name in the device chooser
    juce::String inputPortName;         // a MIDI input whose name equals or contains it
    juce::String outputPortName;        // a MIDI output whose name equals or contains it
    bool showsBufferDelay = false;      // the MIDI buffer delay controls are shown in send mode
    juce::int32 defaultBufferDelayMs = 0;
    bool legacy = false;                // listed under the "LEGACY" heading of the device menu
};

/** What a chosen file is, as the descriptor's validateFile found it. The
    numbers are shared with the tool's transfers and backups. */
enum ToolFileKind : int
{
    FILE_UNRECOGNISED = 0,
    FILE_REFUSED = 1,
    FILE_WRONG_MODEL = 2,
    FILE_PRESET = 3,
    FILE_PRESET_BANK = 4,
    FILE_ALL_PRESET_BANKS = 5,
    FILE_FACTORY_PRESET_BANKS = 6,
    FILE_CAB = 7,
    FILE_CAB_BANK = 8,
    FILE_ALL_CAB_BANKS = 9,
    FILE_SYSTEM = 10,
    FILE_FIRMWARE = 11,
    FILE_IMAGE_6D = 12,
    FILE_KP_FIRMWARE = 13,
    FILE_VELKOR_CAB = 14,
    FILE_RESERVED_15 = 15,
    FILE_RESERVED_16 = 16,
    FILE_RESERVED_17 = 17,
    FILE_NAM_MODEL = 18,
    FILE_NAM_BANK = 19,
};

/** The name under which the tool shows a unit: the model table's name. */
juce::String deviceFamilyName (const juce::String& name, juce::uint8 modelByte);

/** "Please wait — the <device> is programming the new firmware…": the
    status line while the unit writes what it was sent. Any thread. */
juce::String programmingText (const juce::String& deviceName);

/**
    The firmware tool's device descriptor: for one family of units, what the
    tool needs of the link (ports, status requests, serial baud rate), what a
    chosen .syx file is and whether the connected unit may receive it, and the
    texts the user reads when a transfer ends or the unit refuses something.

    The tool holds one descriptor per family for one opening of the tool;
    this program makes one, TQ5Device. The tool's dialog calls init whenever
    the connection data change (and before every validateFile), validateFile
    when a file is chosen (the kind stays here for the end texts), and the
    end texts when the sender ends.

    Panels: the descriptor hands out the tool's backup and multi-firmware
    panels; an absent panel is null and every caller skips it. The
    multi-firmware panel is absent.

    Threads: the message thread only; it holds no lock.
*/
class vqDevice
{
public:
    vqDevice() = default;
    virtual ~vqDevice() = default;

    //==========================================================================
    // What the tool needs of the link.

    virtual bool usesMidiInput() const { return capabilities.usesMidiInput; }
    virtual bool usesMidiOutput() const { return capabilities.usesMidiOutput; }
    /** The tool asks for the device information (0x08) while it has none. */
    virtual bool pollsDeviceInfo() const { return capabilities.pollsDeviceInfo; }
    /** The tool asks for the system information (0x47) while it has none. */
    virtual bool pollsSysInfo() const { return capabilities.pollsSysInfo; }
    virtual bool checksFirmwareFeed() const { return capabilities.checksFirmwareFeed; }
    /** Choosing the entry enables serial ports at serialBaudRate. */
    virtual bool allowsSerialPorts() const { return capabilities.allowsSerialPorts; }
    virtual juce::int32 serialBaudRate() const { return capabilities.serialBaudRate; }
    /** The wait before the install-finished text is shown. */
    virtual juce::int32 installNoticeDelayMs() const { return capabilities.installNoticeDelayMs; }

    /** Asked after a send whose plan had a pre-message: the message that
        closes it. The empty message: nothing is sent. */
    virtual void getClosingMessage (int planStep, juce::MidiMessage& out);
    /** Asked once the device information has arrived: a message to greet the
        unit with. The empty message: nothing is sent. */
    virtual void getConnectMessage (const DeviceInfo& info, juce::MidiMessage& out);
    /** Each finished request of the tool's queue other than 0x08 and 0x47;
        it may read the replies but keeps nothing. */
    virtual void handleReply (SysExTransaction* transaction);

    //==========================================================================
    // The connected unit and the chosen file.

    /** Stores the connection snapshot: the selected model byte, the unit's
        device and system information. */
    virtual void init (juce::uint8 model, const DeviceInfo& info, const SystemInfo& systemInfo);

    /** What the file is for the connected unit; error holds the text to show
        for FILE_REFUSED and FILE_WRONG_MODEL (cleared first). The result is
        also kept as the descriptor's kind. */
    virtual ToolFileKind validateFile (const juce::MemoryBlock& file, juce::String& error) = 0;

    ToolFileKind getFileKind() const noexcept { return fileKind; }

    /** Turns the validated file into what the sender sends; false when the
        user cancelled a sheet, the file could not be prepared, or the kind
        has no plan (the plan is then fresh). fileName is the display name. */
    virtual bool prepareSend (const juce::String& fileName, const juce::MemoryBlock& file, TransferPlan& plan) = 0;

    /** The display name of the file being sent; the end texts show it. */
    void setFileName (const juce::String& name) { fileName = name; }
    const juce::String& getFileName() const noexcept { return fileName; }

    //==========================================================================
    // Texts.

    /** End text of a finished send of the current kind; false (out
        untouched) when the kind has none. */
    virtual bool transferCompleteText (juce::String& out);
    /** End text of a cancelled send; false when the kind has none. */
    virtual bool transferCancelledText (juce::String& out);
    /** End text of a send the connection was lost under before the unit
        confirmed it, with the cancelled text's action line; false when the
        kind has none. */
    virtual bool transferInterruptedText (juce::String& out);
    /** The text after a firmware-style send the unit goes on installing;
        false when the kind has none. */
    virtual bool installFinishedText (juce::String& out);
    /** The text of a result code the unit reported in a 0x64 reply. */
    virtual juce::String resultText (int code);

    /** "{{The file was sent successfully}}", with "\n" and the file name
        when there is one. */
    juce::String fileSentText() const;
    /** The connected model's name as the tool shows it; empty for a model
        byte the model table does not know. */
    juce::String deviceDisplayName() const;

    //==========================================================================
    // Panels: null while absent.

    /** Loads the panels' skin: the multi-firmware panel's, which is absent,
        so nothing here. */
    virtual void loadSkin (SkinManager* skin);

    virtual vqPanel* getBackupPanel() = 0;
    /** The backup panel as the tool's dialog drives it: its choice and the
        unit's identity it shows; null while there is none. */
    virtual vqBackupPanelHandle* getBackupPanelHandle() const { return nullptr; }
    virtual vqPanel* getMultiFirmwarePanel() { return nullptr; }

    //==========================================================================
    // Backups.

    /** Reads the backup panel's choice and lists the run's items afresh. */
    virtual void collectBackupItems() = 0;
    /** The request of the run's next step, described in step; null when no
        item is left. */
    virtual SysExTransactionPtr buildBackupPlan (BackupStep& step) = 0;

    //==========================================================================
    // The device list and the sheets' choices.

    /** True when one of the descriptor's entries has that model byte. */
    bool supportsModel (juce::uint8 model) const;
    const std::vector<DeviceEntry>& getEntries() const noexcept { return entries; }

    juce::uint8 getConnectedModel() const noexcept { return connectedModel; }
    const DeviceInfo& getDeviceInfo() const noexcept { return deviceInfo; }
    const SystemInfo& getSystemInfo() const noexcept { return systemInfo; }

    /** The bank list the bank sheet last showed, and the index chosen from it
        (-1 before a choice). */
    juce::StringArray bankSheetList;
    int bankSheetChoice = -1;

protected:
    struct Capabilities
    {
        bool usesMidiInput = false;
        bool usesMidiOutput = false;
        bool pollsDeviceInfo = false;
        bool pollsSysInfo = false;
        bool checksFirmwareFeed = false;
        bool allowsSerialPorts = false;
        juce::int32 serialBaudRate = 9600;
        juce::int32 installNoticeDelayMs = 0;
    };

    /** Adds the entry unless its model is listed already. */
    void addEntry (const DeviceEntry& entry);

    Capabilities capabilities;
    ToolFileKind fileKind = FILE_UNRECOGNISED;

private:
    /** The action lines of the end texts for the current kind. */
    juce::String cancelledAction (const juce::String& unitName) const;
    juce::String completeAction (const juce::String& unitName) const;

    std::vector<DeviceEntry> entries;
    juce::uint8 connectedModel = 0;
    DeviceInfo deviceInfo;
    SystemInfo systemInfo;
    juce::String fileName;

    JUCE_DECLARE_NON_COPYABLE (vqDevice)
};
