// The tool dialog's sends: the sender set up from the descriptor's plan, the
// end of a send as the tick sees it, its texts and the changed-content flags.
#include "firmware_tool/VantrelBotDialog.h"

namespace
{
// resultText's answer, or the bare code when no device is set, is appended straight after this
// text, so its closing newline is what puts the error on its own line.
const juce::String refusedText = "The connected device returned the following error status:\n";
const juce::String noResponseText = "No response received.\nPlease ensure the device is connected and powered on, then try again.";

// Decides whether a completed send starts the install wait. A kind left out here ends with the
// complete text alone: installWaiting stays false, so neither the programming status nor the
// finished notice appears.
bool installsAfterSend (ToolFileKind kind)
{
    return kind == FILE_FIRMWARE || kind == FILE_IMAGE_6D || kind == FILE_VELKOR_CAB || kind == FILE_RESERVED_15
           || kind == FILE_RESERVED_16;
}
} // namespace

// Asks the device for a plan, loads the sender from it and starts it. busy turns true only when
// setMessages and start both succeed. From then on serviceSend follows the send from the tick. The
// device must be set before the call, since it is used without a test.
void VantrelBotDialog::beginSend()
{
    device->init (model, deviceInfo, sysInfo);
    device->setFileName (fileDisplayName);
    TransferPlan plan;
    if (! device->prepareSend (fileDisplayName, fileData, plan) || busy || midi == nullptr)
        return;

    // A default-constructed juce::MidiMessage is an empty SysEx of two bytes, F0 F7, so a size
    // above 2 tells a real pre-message from a plan that has none. preMessageSent makes finishSend
    // answer it with the closing message.
    if (plan.preMessage.getRawDataSize() > 2 && plan.preMessage.getRawData()[0] == 0xF0)
    {
        sendRequest (plan.preMessage);
        preMessageSent = true;
    }

    auto& sender = midi->getMultiMessageSender();
    // The sender outlives this plan, so a plan without a lead message must clear the one an
    // earlier send may have set.
    if (plan.hasLeadMessage())
        sender.setLeadMessage (&plan.leadMessage, plan.leadAcknowledge, plan.leadDelayMs);
    else
        sender.setLeadMessage (nullptr, true, 0);

    // Copied because the end of the send is judged by the kind that was sent, whatever file is
    // chosen by then.
    sendingKind = fileKind;
    lastSentCount = 0;
    sendCancelled = false;
    if (plan.messages.isEmpty())
        return;

    // Starts from a clean table so that no timeout of an earlier plan carries over. An entry with
    // function code 0 replaces the default. For other codes the first entry stays: with 0x10 at
    // 500 ms and then 0x10 at 900 ms, 500 is kept.
    sender.clearOpcodeTimeouts();
    sender.setDefaultTimeout (defaultTimeoutMs);
    for (const auto& t : plan.opcodeTimeouts)
    {
        if (t.functionCode == 0)
            sender.setDefaultTimeout (t.timeoutMs);
        else if (sender.findOpcodeTimeout (t.functionCode) < 0)
            sender.setOpcodeTimeout (t.functionCode, t.timeoutMs);
    }
    // The sender waits for acknowledges only if the device uses a MIDI input and the plan expects
    // them; if either is missing, it is told not to wait.
    sender.setNoAcknowledge (! (device->usesMidiInput() && plan.expectAcknowledge));

    const juce::uint8 splitModel = deviceInfoValid ? deviceInfo.model : noModel;
    // The record's last tick says whether the buffer delay control shows.
    const int delay = view.bufferDelayVisible ? bufferDelayMs : 1;
    if (sender.setMessages (plan.messages.getData(), plan.messages.getSize(), splitModel) && sender.start (delay))
        busy = true;
}

//==============================================================================
void VantrelBotDialog::serviceSend()
{
    if (midi == nullptr)
        return;
    auto& sender = midi->getMultiMessageSender();
    const auto state = sender.getState();
    if (state == MULTIMSG_RUNNING || state == MULTIMSG_PAUSED)
    {
        busy = true;
        lastSentCount = sender.getSentCount();
        serviceInstallWait (false);
        return;
    }

    // The larger count is used so that a sender whose own count has dropped by the end does not
    // hide what went out: if the last tick saw 5 and the sender now says 0, 5 messages count as
    // sent.
    const int sent = juce::jmax (lastSentCount, sender.getSentCount());
    juce::String text;
    bool hasText = false;
    switch (state)
    {
        case MULTIMSG_CANCELLED:
            hasText = device != nullptr && device->transferCancelledText (text);
            markBankOverwritten (sent);
            break;
        case MULTIMSG_COMPLETE:
            // The wait starts at completion, not at Begin, because installNoticeDelayMs is
            // measured from installWaitStartMs.
            if (installsAfterSend (sendingKind))
            {
                installWaiting = true;
                installWaitStartMs = now();
            }
            setChangedFlags();
            hasText = device != nullptr && device->transferCompleteText (text);
            break;
        case MULTIMSG_REFUSED:
        {
            const int code = sender.getRefusalCode();
            text = refusedText + (device != nullptr ? device->resultText (code) : juce::String (code));
            hasText = true;
            markBankOverwritten (sent);
            break;
        }
        case MULTIMSG_TIMED_OUT:
            text = noResponseText;
            hasText = true;
            markBankOverwritten (sent);
            break;
        case MULTIMSG_OUTPUT_NOT_OPEN:
            // The output went while the send ran: the unit may or may not
            // have taken what it was sent, and the user must know.
            if (busy)
            {
                hasText = device != nullptr && device->transferInterruptedText (text);
                markBankOverwritten (sent);
            }
            break;
        default:
            break;
    }
    // Must follow the switch: it clears lastSentCount and busy, which the cases above still read,
    // and resets the sender whose refusal code they use.
    finishSend();
    if (hasText)
        postAlert (text);
    serviceInstallWait (hasText);
}

// Ends a running send from outside the tick. The count is read before stop so that
// markBankOverwritten judges by what had gone out. midi must still be set here.
void VantrelBotDialog::interruptSend()
{
    auto& sender = midi->getMultiMessageSender();
    const int sent = juce::jmax (lastSentCount, sender.getSentCount());
    sender.stop();
    juce::String text;
    const bool hasText = device != nullptr && device->transferInterruptedText (text);
    markBankOverwritten (sent);
    // The closing message would go nowhere.
    preMessageSent = false;
    finishSend();
    if (hasText)
        postAlert (text);
}

// Brings the dialog back to idle and may be called again without harm: preMessageSent is cleared
// at the end, so the closing message goes out once for each pre-message. That also covers a plan
// whose pre-message went out but whose send did not start.
void VantrelBotDialog::finishSend()
{
    auto& sender = midi->getMultiMessageSender();
    if (! sender.isRunning())
        sender.resetState();
    busy = false;
    lastSentCount = 0;
    sendCancelled = false;
    if (preMessageSent && device != nullptr)
    {
        juce::MidiMessage closing;
        device->getClosingMessage (0, closing);
        sendIfSysEx (closing);
    }
    preMessageSent = false;
}

void VantrelBotDialog::markBankOverwritten (int sentMessages)
{
    // Once the second message went out the unit had taken the first: part of
    // the bank is already the file's, so the editor must read its names again.
    if (sentMessages < 2)
        return;
    if (sendingKind == FILE_PRESET_BANK || sendingKind == FILE_ALL_PRESET_BANKS)
        presetsChanged = true;
    else if (sendingKind == FILE_CAB_BANK)
        cabsChanged = true;
}

// The ranges rely on the order of the ToolFileKind values. A new kind placed inside a range takes
// on that range's flag, so check these bounds whenever the enum changes.
void VantrelBotDialog::setChangedFlags()
{
    const int kind = sendingKind;
    if (kind >= FILE_PRESET && kind <= FILE_FACTORY_PRESET_BANKS)
        presetsChanged = true;
    else if (kind >= FILE_CAB && kind <= FILE_ALL_CAB_BANKS)
        cabsChanged = true;
    else if (kind >= FILE_FIRMWARE && kind <= FILE_RESERVED_16)
        firmwareChanged = true;
    else if (kind == FILE_RESERVED_17)
        presetsChanged = cabsChanged = true;
    else if (kind == FILE_NAM_MODEL || kind == FILE_NAM_BANK)
        namChanged = true;
}

void VantrelBotDialog::serviceInstallWait (bool postedText)
{
    if (! installWaiting || device == nullptr)
        return;
    // jmax keeps a negative delay from turning into a huge unsigned one: -1 would become
    // 4294967295 ms and the notice would not come for weeks.
    if (now() - installWaitStartMs < (juce::uint32) juce::jmax (0, device->installNoticeDelayMs()))
        return;
    // Cleared before the alert and even when nothing is posted, so the notice is tried once. If
    // the same tick already posted a text, the finished text is dropped rather than stacked on it.
    installWaiting = false;
    juce::String text;
    if (! postedText && device->installFinishedText (text) && text.isNotEmpty())
        postAlert (text);
}
