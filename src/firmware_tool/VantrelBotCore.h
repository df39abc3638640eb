#pragma once

#include "firmware_tool/ToolSettings.h"
#include "firmware_tool/vqDevice.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/MidiProcessing.h"

#include <functional>
#include <vector>

/** One line of a drop-down the firmware tool shows: an item (id, text,
    tick), a separator or a heading. */
struct ToolMenuItem
{
    enum class Kind { item, separator, heading };

    Kind kind = Kind::item;
    int id = 0;
    juce::String text;
    bool ticked = false;
};

using ToolMenu = std::vector<ToolMenuItem>;

/**
    The firmware tool's choice of unit, ports and mode, and the file it will
    send: the headless half of the tool's dialog, which derives from it.

    Units: descriptors are added with addDevice; a unit is chosen in the
    device menu (selectDevice) or by the editor (selectEditorDevice, with the
    names of its open ports). A choice closes the ports and opens the
    entry's, except inside the editor (autoOpenPorts off), where the editor's
    open ports are the unit's and are kept. Ports are always found by name:
    a serial port's identifier names no port. Every change of ports runs
    resetDeviceState, so the unit's identity is asked for again.

    The file: requestLoadFile takes a path (held back until the unit has
    identified itself, at most 5,000 ms: servicePendingFile); loadFile reads a
    regular file within its bound, converts a .nam model, and hands the bytes
    to validateFileForDevice, which asks the descriptor and keeps or refuses
    the file; extractZipSyx takes the .syx (and its digest) out of a .zip.

    What the window supplies comes in through Services: the alert and
    question sheets, the drop-down, the modifier keys, the file chooser. The
    dialog overrides the hooks for the state of its own that a reset clears.

    The tool records whether the transport lists serial ports when it is made
    and sets that back when it goes: the descriptor's choice is the tool's
    while it runs, the setting the editor's.

    Message thread only.
*/
class VantrelBotCore
{
public:
    /** The model byte that means no unit is selected. */
    static constexpr juce::uint8 noModel = 254;
    /** The editor's unit; selectEditorDevice selects it. */
    static constexpr juce::uint8 editorModel = 17;
    static inline const juce::String noPort { "<< none >>" };
    static constexpr int portRetryMs = 1000;
    static constexpr int pendingFileWaitMs = 5000;

    struct Services
    {
        /** An alert sheet titled "TQ5-Edit" (icon 2 warning, 3 information). */
        std::function<void (int iconType, const juce::String& text)> showAlert;
        /** An OK / Cancel sheet titled "TQ5-Edit"; true for OK. */
        std::function<bool (const juce::String& text, const juce::String& okText, const juce::String& cancelText)> askOkCancel;
        /** Shows the drop-down and calls back with the chosen id (0 when it
            was dismissed); a menu still open when the core goes must not
            call back. */
        std::function<void (const ToolMenu& menu, std::function<void (int)> chosen)> showMenu;
        /** A message sheet titled "TQ5-Edit" shown without waiting (a
            file that could not be written). */
        std::function<void (const juce::String& text)> showMessageSheet;
        /** Whether Ctrl (Shift) is held now. */
        std::function<bool()> ctrlHeld;
        std::function<bool()> shiftHeld;
    };

    /** midi may be null (no transport: no port ever opens). Missing services
        fall back to the platform's alert service, no menu, no modifier held
        (time is the platform's clock). */
    VantrelBotCore (MidiProcessing* midi, ToolSettings& settings, Services services = {});
    virtual ~VantrelBotCore();

    //==========================================================================
    // Units and ports.

    void addDevice (vqDevice* descriptor);
    /** The editor's call, with the names of its open ports; false when no
        entry has model 17. */
    bool selectEditorDevice (const juce::String& inputName, const juce::String& outputName);
    /** The device menu's call; false when no entry has that model byte. */
    bool selectDevice (juce::uint8 modelByte);
    void selectInputPort (const juce::String& name);
    void selectOutputPort (const juce::String& name);

    ToolMenu makeDeviceMenu() const;
    ToolMenu makePortMenu (bool input) const;
    void showDeviceMenu();
    void showInputPortMenu();
    void showOutputPortMenu();
    /** What choosing an id of those menus does. */
    void deviceMenuChosen (int id);
    void portMenuChosen (bool input, int id);

    void resetPorts (bool alsoDevice);
    void resetDeviceState();
    /** The tick's reopening while disconnected (with autoOpenPorts). */
    void openPorts();
    /** Whether openPorts is due: autoOpenPorts set and more than 1,000 ms
        since the last attempt. */
    bool isPortRetryDue() const;
    void setMode (bool send);

    int findDeviceEntry (juce::uint8 modelByte) const;
    /** The transport the tool works on (null without one). */
    MidiProcessing* getTransport() const noexcept { return midi; }
    vqDevice* findDeviceForModel (juce::uint8 modelByte) const;

    //==========================================================================
    // The file to send.

    /** The identity replies as the dialog's handlers store them: the record,
        whether it parsed and, for the device information, whether it is the
        selected model's unit. True when anything changed. */
    bool storeDeviceInfo (const DeviceInfo& info, bool ok);
    bool storeSysInfo (const SystemInfo& info, bool ok);

    bool isReadyForFile() const;
    void requestLoadFile (const juce::String& path);
    void loadFile (const juce::String& path);
    /** The tick's pending-file step: loads a held-back file once the tool is
        ready or the wait is over. */
    void servicePendingFile();
    void validateFileForDevice (const juce::MemoryBlock& data, const juce::String& path, bool fromDownload);
    void extractZipSyx (const juce::String& zipPath);
    void chooseFile();
    void showFileLocation();
    void clearLoadedFile();

    //==========================================================================
    // State the window reads (and the dialog's tick and handlers write).

    std::vector<vqDevice*> devices;
    std::vector<DeviceEntry> deviceEntries;
    vqDevice* device = nullptr;
    juce::uint8 model = noModel;
    DeviceEntry entry;
    /** The port names last chosen; noPort is an explicit none. */
    juce::String inputPort, outputPort;
    bool autoOpenPorts = true;
    juce::uint32 lastPortAttemptMs = 0;
    bool sendMode = true;
    /** The MIDI buffer delay control's value. */
    juce::int32 bufferDelayMs = 0;
    /** Ctrl was held when the unit was selected. */
    bool forceFirmwareOffer = false;

    bool deviceInfoValid = false;
    DeviceInfo deviceInfo;
    bool sysInfoValid = false;
    SystemInfo sysInfo;
    bool deviceMatches = false;
    bool installWaiting = false;

    juce::MemoryBlock fileData;
    juce::String filePath;
    juce::String fileDisplayName;
    bool fileInMemory = false;
    ToolFileKind fileKind = FILE_UNRECOGNISED;
    bool pendingFile = false;
    juce::String pendingFilePath;
    juce::uint32 pendingFileSinceMs = 0;
    /** The progress bar's value. */
    double progressValue = 0.0;

protected:
    /** A reset of the device state: the dialog clears its identity requests,
        the firmware notice and what else it keeps per connection. */
    virtual void deviceStateWasReset() {}
    /** The device menu's choice in send mode: the cached feed result goes. */
    virtual void dropCachedFeedResult() {}
    /** Switching back to send mode closes the panels. */
    virtual void closePanels() {}
    /** The mode changed: the panel repaints. */
    virtual void modeChanged() {}
    /** The latest firmware's version text, for a download's display name. */
    virtual juce::String latestVersionText() const { return {}; }

    void alert (int iconType, const juce::String& text);
    void messageSheet (const juce::String& text);
    juce::uint32 now() const;

    MidiProcessing* const midi;
    ToolSettings& settings;

private:
    void selectPortsByName (const juce::String& inputName, const juce::String& outputName);
    void selectPort (bool input, const juce::String& name, bool exact);
    bool selectEntry (juce::uint8 modelByte, bool keepPorts, const juce::String& inputName,
                      const juce::String& outputName);
    bool needsInput() const;
    bool needsOutput() const;
    void stopProcessing();
    bool ask (const juce::String& text, const juce::String& okText, const juce::String& cancelText);
    /** Reads a file the user named: a regular file within the opened-file
        bound, or "Unable to open file." at once. */
    bool readUserFile (const juce::File& file, juce::MemoryBlock& out);
    bool isLoading() const;

    Services services;
    bool serialPortsWereEnabled = false;

    JUCE_DECLARE_NON_COPYABLE (VantrelBotCore)
};
