// The tool dialog's tick: the connection rule, the identity requests, the
// connect message, the replies' handlers, the panels' slots and the alerts.
#include "firmware_tool/VantrelBotDialog.h"

#include "firmware_tool/vqDeviceViews.h"

#include "device/link/messages/DeviceModels.h"

VantrelBotDialog::VantrelBotDialog (MidiProcessing* transport, ToolSettings& toolSettings, Services toolServices)
    : VantrelBotCore (transport, toolSettings, std::move (toolServices)), ComponentComm (transport)
{
    startTimer (tickIntervalMs);
}

VantrelBotDialog::~VantrelBotDialog()
{
    stopTimer();
    receiveCallback.stopTimer();
    cancelPendingUpdate();
    // A send still running when the tool goes (the program quits) is
    // stopped first: nobody would report its end, and the editor's polling
    // must not resume over it.
    if (midi != nullptr && busy && sendMode)
        midi->getMultiMessageSender().stop();
    // A backup request still waiting in the transport's queue is dropped
    // there; one in flight lives on in the transport's handle until it ends.
    if (midi != nullptr && receiveRequest != nullptr)
    {
        juce::Array<SysExTransactionPtr> left;
        left.add (receiveRequest);
        midi->cancelTransactions (left);
        midi->purgeCancelledTransactions();
    }
}

//==============================================================================
void VantrelBotDialog::timerCallback()
{
    if (midi != nullptr)
    {
        inputOpen = midi->isInputOpen();
        outputOpen = midi->isOutputOpen();
        if (isConnected())
            serviceConnected();
        else
            serviceDisconnected();
    }
    servicePendingFile();
    processReplies();
    updateModeTexts();
    updateStatusText();
}

bool VantrelBotDialog::isConnected() const
{
    const bool needsIn = device != nullptr && device->usesMidiInput();
    const bool needsOut = device != nullptr && device->usesMidiOutput();
    return midi->isThreadRunning() && (inputOpen || ! needsIn) && (outputOpen || ! needsOut);
}

void VantrelBotDialog::serviceDisconnected()
{
    receiveTickEnabled = false;
    closePanels();
    if (sendMode && busy)
    {
        // An end the unit or the user gave, which the tick had not seen yet,
        // is the send's true end; anything else ended with the connection
        // (the transport's stop also cancels the message in flight).
        const auto state = midi->getMultiMessageSender().getState();
        if (state == MULTIMSG_COMPLETE || state == MULTIMSG_REFUSED || (state == MULTIMSG_CANCELLED && sendCancelled))
            serviceSend();
        else
            interruptSend();
    }
    // A backup goes on: its request times out on a link without a port,
    // so it ends with its time-out text and partial file rather than
    // waiting, busy, for a unit that may never come back.
    if (! sendMode && (receiveRequest != nullptr || retryWaiting))
        serviceReceive();
    if (model != noModel)
    {
        // The unit goes off the link while it installs what it took: the
        // wait for the install text outlives the reset.
        const bool keepInstallWait = installWaiting;
        resetDeviceState();
        installWaiting = keepInstallWait;
        if (isPortRetryDue())
            openPorts();
    }
    serviceInstallWait (false);
}

void VantrelBotDialog::serviceConnected()
{
    receiveTickEnabled = true;
    if (device != nullptr)
    {
        if (device->pollsDeviceInfo() && ! deviceInfoValid && ! deviceInfoRequested.isSet())
        {
            requestDeviceInfo (model);
            deviceInfoRequested.set();
        }
        if (device->pollsSysInfo() && ! sysInfoValid && ! sysInfoRequested.isSet())
        {
            requestStatus (model);
            sysInfoRequested.set();
        }
        const bool waitsForUnit = device->checksFirmwareFeed() && ! deviceMatches;
        if (! waitsForUnit && deviceMatches && ! connectMessageSent)
        {
            juce::MidiMessage message;
            device->getConnectMessage (deviceInfo, message);
            sendIfSysEx (message);
            connectMessageSent = true;
        }
    }
    if (sendMode)
    {
        serviceSend();
        return;
    }
    serviceReceive();
    if (receiveRequest != nullptr && ! receiveCallback.isTimerRunning())
        startReceiveCallback();
}

void VantrelBotDialog::sendIfSysEx (const juce::MidiMessage& message)
{
    if (message.getRawDataSize() > 2 && message.getRawData()[0] == 0xF0)
        sendRequest (message);
}

void VantrelBotDialog::deviceStateWasReset()
{
    deviceInfoRequested.clear();
    sysInfoRequested.clear();
    connectMessageSent = false;
    deviceText.clear();
}

//==============================================================================
void VantrelBotDialog::handleDeviceInfoReply (DeviceInfo& info, bool ok)
{
    const bool changed = storeDeviceInfo (info, ok);
    deviceInfoRequested.clear();
    if (ok && info.model == model)
    {
        juce::String name, version;
        formatDeviceNameAndVersion (info, name, version, sysInfoValid ? &sysInfo : nullptr);
        deviceText = (name + " " + version).trim();
    }
    if (changed)
        refreshDevice();
}

void VantrelBotDialog::handleStatusReply (SystemInfo& info, bool ok)
{
    const bool changed = storeSysInfo (info, ok);
    sysInfoRequested.clear();
    if (changed)
        refreshDevice();
}

void VantrelBotDialog::handleOtherReply (SysExTransaction* transaction)
{
    if (device != nullptr)
        device->handleReply (transaction);
}

void VantrelBotDialog::refreshDevice()
{
    if (device == nullptr)
        return;
    device->init (model, deviceInfo, sysInfo);
    if (backupPanelShown)
        if (auto* panel = device->getBackupPanelHandle())
            panel->setDeviceInfo (deviceInfo, sysInfo);
}

//==============================================================================
void VantrelBotDialog::postAlert (const juce::String& text)
{
    alertText = text;
    alertPending = true;
    triggerAsyncUpdate();
}

void VantrelBotDialog::handleAsyncUpdate()
{
    alertPending = false;
    alert (3, alertText);
}

void VantrelBotDialog::setSheetShown (bool shown) { sheetShown = shown; }
void VantrelBotDialog::setDraggingFile (bool dragging) { draggingFile = dragging; }

bool VantrelBotDialog::isPanelShown() const { return backupPanelShown || sheetShown; }

void VantrelBotDialog::closePanels()
{
    backupPanelShown = false;
    view.backupPanelShown = false;
    view.mainControlsVisible = true;
}

//==============================================================================
void VantrelBotDialog::primaryClicked()
{
    if (! backupPanelShown)
        return;
    if (device != nullptr)
        startBackup();
    closePanels();
}

void VantrelBotDialog::secondaryClicked()
{
    if (backupPanelShown)
        closePanels();
}

void VantrelBotDialog::installFileData (const juce::MemoryBlock& data)
{
    validateFileForDevice (data, {}, true);
    beginTransfer();
}

void VantrelBotDialog::cancelTransmission() { cancelTransfer(); }

void VantrelBotDialog::selectSendMode()
{
    closePanels();
    setMode (true);
}

void VantrelBotDialog::selectReceiveMode()
{
    closePanels();
    setMode (false);
}

void VantrelBotDialog::beginTransfer()
{
    if (device == nullptr)
        return;
    if (sendMode)
        beginSend();
    else
        beginReceive();
}

void VantrelBotDialog::cancelTransfer()
{
    if (device == nullptr)
        return;
    if (sendMode)
    {
        if (midi != nullptr && midi->getMultiMessageSender().stop())
            sendCancelled = true;
    }
    else
    {
        cancelRequested = true;
    }
}
