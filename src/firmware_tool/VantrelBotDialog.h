#pragma once

#include "firmware_tool/ComponentComm.h"
#include "firmware_tool/VantrelBotCore.h"
#include "firmware_tool/VantrelBotView.h"

#include "device/link/transport/SysExTransaction.h"
#include "model/definitions/TimedFlag.h"

#include <juce_events/juce_events.h>

/**
    The firmware tool's main panel, its logic: it follows the connection,
    asks the unit who it is, sends the loaded file through the transport's
    multi-message sender, takes backups into files, and reports progress,
    cancellation, completion and errors.

    Everything runs from a 100 ms tick on the message thread (the platform's
    clock dates every wait): the connection rule, the identity requests
    (each repeated after 3,000 ms without an answer), the connect message,
    the state of a send (serviceSend) and of a backup (serviceReceive; a
    2 ms timer drives it between ticks, so each request follows the last
    reply at once). Each tick ends by computing the panel's texts and control
    states into one VantrelBotView record (getView), which the window puts
    on its widgets; alerts wait for an asynchronous update (postAlert).

    A send whose connection goes before the unit confirmed it is reported as
    interrupted, once; a bank send that ended after its first message marks
    its content as changed whatever its end, since part of the bank has been
    overwritten; a backup stops at the first file it cannot write.

    The window owns the dialog; the dialog owns the backup request in flight
    (receiveRequest) and destroys it only once it has finished. A dialog
    that goes while its send runs stops the sender first. The panels'
    slots (primaryClicked ... selectReceiveMode) are the window's to call.

    Message thread only; the transport's thread changes only the states the
    dialog reads through their own locks.
*/
class VantrelBotDialog : public VantrelBotCore, public ComponentComm, private juce::Timer, private juce::AsyncUpdater
{
public:
    static constexpr int tickIntervalMs = 100;
    static constexpr int receiveIntervalMs = 2;
    static constexpr int identityRequestMs = 3000;
    static constexpr int retryWaitMs = 1501;
    static constexpr int eyesBlinkMs = 49;
    static constexpr int defaultTimeoutMs = 3000;

    /** midi may be null (nothing is ever sent). The tick starts at once. */
    VantrelBotDialog (MidiProcessing* midi, ToolSettings& settings, Services services = {});
    ~VantrelBotDialog() override;

    //==========================================================================
    // The window's calls.

    /** Begin: a send in send mode, the backup panel in receive mode. */
    void beginTransfer();
    /** Cancel: stops a send; asks a backup to end at its next step. */
    void cancelTransfer();
    /** An information alert of the text, shown by the asynchronous update. */
    void postAlert (const juce::String& text);

    /** The sheet host tells when a sheet (alert, message or text panel) is
        shown and hidden: the status line and marks give way to it. */
    void setSheetShown (bool shown);
    /** A file is dragged over the panel. */
    void setDraggingFile (bool dragging);

    /** The tick: the window's timer calls it, and tests through it. */
    void timerCallback() override;

    const VantrelBotView& getView() const noexcept { return view; }

    //==========================================================================
    // The panels' slots.

    void primaryClicked();
    void secondaryClicked();
    void installFileData (const juce::MemoryBlock& data);
    void cancelTransmission();
    void selectSendMode();
    void selectReceiveMode();

    //==========================================================================
    // Request replies (from processReplies).

    void handleDeviceInfoReply (DeviceInfo& info, bool ok) override;
    void handleStatusReply (SystemInfo& info, bool ok) override;
    void handleOtherReply (SysExTransaction* transaction) override;

    //==========================================================================
    // Backups: the files of received replies.

    /** Writes receivedData into the receive folder (a partial one with
        "-partial" before ".syx") and empties it; false, after the sheet with
        the reason, when it could not be written. */
    bool writeReceivedFile (bool partial);
    /** The file a dump is saved to when its plan names none: the name the
        dump carries (or "Unnamed"), made safe, after prefix, numbered in
        brackets when taken; always a child of the receive folder. */
    juce::File receivedFileName (const juce::MemoryBlock& data, const juce::String& prefix) const;

    //==========================================================================
    // State the window and the editor read.

    bool presetsChanged = false, cabsChanged = false, namChanged = false, firmwareChanged = false;
    bool busy = false;
    bool cancelRequested = false;
    juce::String deviceText;

    bool preMessageSent = false;
    SysExTransactionPtr receiveRequest;
    juce::String itemFileName, itemPrefix, itemText;
    juce::MemoryBlock receivedData;
    bool writeAfterItem = false;
    bool retryWaiting = false;
    juce::int32 retryCount = 0;
    juce::uint32 retryStartMs = 0;
    double itemProgress = -1.0;
    bool connectMessageSent = false;
    juce::uint32 installWaitStartMs = 0;
    TimedFlag deviceInfoRequested { identityRequestMs }, sysInfoRequested { identityRequestMs };
    bool alertPending = false;
    juce::String alertText;
    bool receiveTickEnabled = false;
    bool backupPanelShown = false;

    bool isReceiveCallbackRunning() const noexcept { return receiveCallback.isTimerRunning(); }

protected:
    // The queue keeps a transport pointer of its own: this is the same one.
    using VantrelBotCore::midi;

    void deviceStateWasReset() override;
    void closePanels() override;

private:
    struct ReceiveCallback : juce::Timer
    {
        explicit ReceiveCallback (VantrelBotDialog& d) : dialog (d) {}
        void timerCallback() override;
        VantrelBotDialog& dialog;
    };

    void handleAsyncUpdate() override;

    // The tick's parts (VantrelBotDialog.cpp).
    bool isConnected() const;
    void serviceConnected();
    void serviceDisconnected();
    void refreshDevice();
    void sendIfSysEx (const juce::MidiMessage& message);

    // Sending (VantrelBotSend.cpp).
    void beginSend();
    void serviceSend();
    /** The end of a send the connection went under: its text once, the
        sender stopped, the controls back to idle. */
    void interruptSend();
    void finishSend();
    void markBankOverwritten (int sentMessages);
    void setChangedFlags();
    void serviceInstallWait (bool postedText);

    // Receiving (VantrelBotReceive.cpp).
    void beginReceive();
    void startBackup();
    void requestNextReceiveItem();
    void serviceReceive();
    void takeCancelPath();
    void takeFailurePath (juce::String message);
    void startReceiveCallback();
    juce::File receiveFolder() const;

    // The record (VantrelBotView.cpp).
    void updateModeTexts();
    void updateStatusText();
    void updateEyes();
    bool isPanelShown() const;

    VantrelBotView view;
    ReceiveCallback receiveCallback { *this };
    bool sheetShown = false;
    bool draggingFile = false;
    bool eyesVisible = false;
    juce::uint32 eyesChangedMs = 0;
    bool inputOpen = false, outputOpen = false;
    /** The user cancelled the send being followed (the sender also reads
        as cancelled when the transport dropped its message). */
    bool sendCancelled = false;
    /** The kind of the file of the send being followed. */
    ToolFileKind sendingKind = FILE_UNRECOGNISED;
    /** Messages the sender had queued when the send being followed was
        last seen running. */
    int lastSentCount = 0;

    JUCE_DECLARE_NON_COPYABLE (VantrelBotDialog)
};
