// The tool dialog's record of what the panel shows: the mode texts, every
// control's state, the status line, the progress bar and the eyes.
#include "firmware_tool/VantrelBotDialog.h"

namespace
{
const juce::String selectInput = "Select an Input Port";
const juce::String selectOutput = "Select an Output Port";
} // namespace

// Switches the eyes at most once per blink period. Lit eyes go dark first without asking for
// traffic; only dark eyes ask, and output activity is asked for only when the input reports none.
void VantrelBotDialog::updateEyes()
{
    // The eyes light up with traffic: each state holds for more than 49 ms,
    // so a busy link blinks rather than glowing steadily.
    const auto nowMs = now();
    if (nowMs - eyesChangedMs <= (juce::uint32) eyesBlinkMs)
        return;
    if (eyesVisible)
    {
        eyesVisible = false;
        eyesChangedMs = nowMs;
    }
    else if (midi != nullptr && (midi->takeInputActivity() || midi->takeOutputActivity()))
    {
        eyesVisible = true;
        eyesChangedMs = nowMs;
    }
    view.eyesVisible = eyesVisible;
}

// Computes the tabs, menus, marks and buttons from the dialog's state. Within a tick it has to run
// before updateStatusText, which reads mainControlsVisible from the record, and beginSend later
// reads bufferDelayVisible from it.
void VantrelBotDialog::updateModeTexts()
{
    updateEyes();
    auto& v = view;
    const bool panel = isPanelShown();

    v.sendTabOn = sendMode;
    v.sendTabEnabled = ! busy;
    v.receiveTabOn = ! sendMode;
    v.receiveTabEnabled = ! busy;
    v.modeDescription = sendMode ? "Send files from your computer." : "Receive files on your computer.";
    v.stepTwoHeading = sendMode ? "CHOOSE A FILE TO SEND" : "CHOOSE WHERE TO SAVE FILES";
    v.stepThreeHeading = sendMode ? "SEND THE FILE" : "RECEIVE FILES";

    v.deviceMenuEnabled = ! busy;
    v.deviceMenuText = device != nullptr ? entry.displayName : juce::String ("Select Device");

    // Fills one port menu. enabled starts false, so both early returns leave the menu disabled.
    // The order matters: without a device there is nothing to ask about port use, so that test
    // comes first.
    const auto portState = [&] (bool input, juce::String& text, bool& enabled) {
        const auto& none = input ? selectInput : selectOutput;
        enabled = false;
        if (device == nullptr)
        {
            text = none;
            return;
        }
        if (! (input ? device->usesMidiInput() : device->usesMidiOutput()))
        {
            text = "Port is not needed";
            return;
        }
        juce::String name;
        const bool open = input ? inputOpen : outputOpen;
        // The name stays empty when the port is closed, midi is missing or no name is given, and
        // the menu then falls back to the prompt to select a port.
        if (open && midi != nullptr)
            input ? midi->getInputPortName (true, name) : midi->getOutputPortName (true, name);
        text = name.isNotEmpty() ? name : none;
        enabled = autoOpenPorts && model != noModel && ! busy;
    };
    portState (true, v.inputMenuText, v.inputMenuEnabled);
    portState (false, v.outputMenuText, v.outputMenuEnabled);

    // The three marks are also hidden while the panel is shown.
    v.connectionMarkVisible = model != noModel && ! panel;
    v.inputMarkVisible = device != nullptr && device->usesMidiInput() && inputOpen && ! panel;
    v.outputMarkVisible = device != nullptr && device->usesMidiOutput() && outputOpen && ! panel;

    v.browseEnabled = outputOpen && ! busy;
    v.beginEnabled = sendMode ? (! fileData.isEmpty() && ! busy) : (inputOpen && ! busy);
    v.progressEnabled = busy;
    // A single preset or cab is one short exchange the unit cannot undo
    // half-way: it is not offered a Cancel.
    const auto kind = busy ? sendingKind : fileKind;
    v.cancelEnabled = busy && ! (sendMode && (kind == FILE_PRESET || kind == FILE_CAB));

    v.bufferDelayVisible = device != nullptr && sendMode && outputOpen && ! panel && entry.showsBufferDelay;
    v.bufferDelayEnabled = outputOpen && ! busy;

    // In send mode a file held in memory is shown by its version; otherwise its display name is
    // used. Receive mode shows the target folder instead.
    const auto path = sendMode ? (fileInMemory ? "Firmware " + latestVersionText() + " (downloaded)" : fileDisplayName)
                               : settings.getFolder (false);
    if (path != v.pathText)
        v.pathText = path;
    v.versionButtonVisible = ! busy && ! panel;
    v.backupPanelShown = backupPanelShown;
    v.mainControlsVisible = ! backupPanelShown;
}

// Builds the text in locals and writes the record at the end. Text left empty hides the status
// line, as in send mode with nothing running, no install wait and no file being dragged.
void VantrelBotDialog::updateStatusText()
{
    juce::String text;
    double progress = 0.0;
    bool percentage = true;
    if (sendMode)
    {
        if (busy)
        {
            text = "Transferring SysEx...";
            progress = midi != nullptr ? midi->getMultiMessageSender().getProgress() : 0.0;
        }
        else if (installWaiting)
        {
            text = programmingText (deviceFamilyName (entry.displayName, model));
            progress = 1.0;
            percentage = false;
        }
    }
    else if (busy)
    {
        text = "Now receiving " + itemText;
        if (receiveRequest != nullptr)
        {
            // A negative itemProgress means that no finer measure exists, so the bar follows the
            // replies: 3 of 12 gives 0.25. jmin holds it at 1.0 if 13 arrive. With no expected
            // count the bar stays at 0, which also avoids a division by zero.
            if (itemProgress >= 0.0)
                progress = itemProgress;
            else
            {
                const auto received = (int) receiveRequest->getNumReplies();
                const int expected = receiveRequest->getExpectedReplies();
                if (expected > 0)
                {
                    progress = juce::jmin (1.0, received / (double) expected);
                    if (receiveRequest->getOpCode() != 0x43)
                        text << " (" << received << " of " << expected << ")";
                }
            }
        }
        if (cancelRequested)
            text << " (Cancel pending)";
    }
    else if (view.mainControlsVisible)
    {
        text = "Ready to receive. Click Begin to continue.";
    }
    // Comes last so that it replaces whichever text was chosen above; the progress value is left
    // as it was.
    if (draggingFile)
        text = "Drop the file to choose it.";

    auto& v = view;
    if (text != v.statusText)
        v.statusText = text;
    // Uses the final text, so it has to come after the drag text has been set.
    v.statusVisible = text.isNotEmpty() && ! isPanelShown();
    v.progress = progress;
    v.progressShowsPercentage = percentage;
}
