// The tool dialog's backups: the panel, the loop of requests with its
// repeats, cancel and failure paths, and the files the replies go to.
#include "firmware_tool/VantrelBotDialog.h"

#include "firmware_tool/vqDeviceViews.h"

#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/CabDumpImage.h"
#include "files/nam/NamModel.h"
#include "model/presets/PresetTranslator.h"

namespace
{
// Runs a backup as a chain of requests driven by a timer. startBackup asks the device for the
// first step, and each tick calls serviceReceive, which gathers complete replies in receivedData,
// writes a file whenever the plan marks one as finished, and asks for the next step until there is
// none. A request that fails is repeated after a pause; when the repeats run out, or the user
// cancels, whatever was gathered since the last file is written as a partial one. A null
// receiveRequest means no backup is running, and the timer then stops itself.
const juce::String partialText = "\nPartial backup file written to disk.";
const juce::String cancelledText = "Backup has been cancelled.";
const juce::String unnamed = "Unnamed";

// The length test also turns away a default juce::MidiMessage, which is the two bytes F0 F7 and
// holds no request.
bool isSysEx (const juce::MidiMessage& m)
{
    return m.getRawDataSize() > 2 && m.getRawData()[0] == 0xF0;
}

/** A name from the unit's data as one plain file name: no separator, no
    control character, no run of dots that could name a parent. */
juce::String safeFileName (const juce::String& text)
{
    juce::String name;
    for (auto c : juce::File::createLegalFileName (text))
        if (c >= 0x20 && c != 0x7F)
            name += c;
    // One pass only halves a run, so it repeats: four dots become two, then one. A name made only
    // of dots ends up empty once the leading dot is removed, so callers must be ready for an empty
    // result.
    while (name.contains (".."))
        name = name.replace ("..", ".");
    name = name.trim();
    while (name.startsWithChar ('.'))
        name = name.substring (1);
    return name;
}

/** The name a received dump carries, by the function code of its first
    message; empty when it carries none. */
juce::String nameInDump (const juce::MemoryBlock& data)
{
    const auto* d = static_cast<const juce::uint8*> (data.getData());
    // Needs at least six bytes, since d[5] picks the case below, and the fixed four-byte header
    // must match before that byte means anything.
    if (data.getSize() <= 5 || d[0] != 0xF0 || d[1] != 0x00 || d[2] != 0x01 || d[3] != 0x74)
        return {};
    juce::String name;
    switch (d[5])
    {
        case 0x54:
            NamModel::readNameFromSysEx (data, name);
            name = name.trim();
            // An empty slot of this kind still gives a name, so its file is called "empty" and not
            // "Unnamed".
            return name.isEmpty() ? juce::String ("empty") : name;
        case 0x5A:
        case 0x7A:
        {
            juce::MemoryBlock words;
            if (! decodeBulkDump (data, words) || words.getSize() < 2)
                return {};
            auto* w = static_cast<juce::uint8*> (words.getData());
            if (w[0] == 0xFF && w[1] == 0xFF)
                return {};
            // Bytes from 0x80 up are not ASCII, so each becomes a space before the block is read
            // as text; 0xC3 turns into 0x20, for example.
            for (size_t i = 0; i < words.getSize(); ++i)
                if (w[i] >= 0x80)
                    w[i] = ' ';
            readBlockName (words, name);
            return name;
        }
        case 0x77:
        {
            PresetTranslator translator;
            if (translator.loadFromSysEx (data, d[4]))
                return translator.getPresetName().trim();
            return {};
        }
        default:
            return {};
    }
}
} // namespace

//==============================================================================
void VantrelBotDialog::beginReceive()
{
    closePanels();
    device->init (model, deviceInfo, sysInfo);
    device->getBackupPanel();
    auto* panel = device->getBackupPanelHandle();
    if (panel == nullptr)
        return;
    panel->setDeviceInfo (deviceInfo, sysInfo);
    backupPanelShown = true;
    view.backupPanelShown = true;
    view.mainControlsVisible = false;
}

// Clears what an earlier backup may have left before asking for the first step. A device with
// nothing to back up gives no request, so the timer isn't started and busy stays false.
void VantrelBotDialog::startBackup()
{
    receivedData.reset();
    retryWaiting = false;
    retryCount = 0;
    cancelRequested = false;
    device->collectBackupItems();
    requestNextReceiveItem();
    if (receiveRequest != nullptr && ! receiveCallback.isTimerRunning())
        startReceiveCallback();
    busy = receiveRequest != nullptr;
}

void VantrelBotDialog::startReceiveCallback() { receiveCallback.startTimer (receiveIntervalMs); }

void VantrelBotDialog::ReceiveCallback::timerCallback()
{
    if (dialog.receiveTickEnabled && ! dialog.sendMode && dialog.receiveRequest != nullptr)
        dialog.serviceReceive();
    else
        stopTimer();
}

// retryWaiting decides what this does: when false it moves on to the next step of the plan, when
// true it sends the same request again with its old replies cleared. The step's names and progress
// stay as they are on a repeat.
void VantrelBotDialog::requestNextReceiveItem()
{
    if (! retryWaiting)
    {
        receiveRequest.reset();
        BackupStep step;
        receiveRequest = device != nullptr ? device->buildBackupPlan (step) : nullptr;
        itemPrefix = step.baseName;
        itemFileName = step.fileName;
        itemText = step.progressText;
        itemProgress = step.progress;
        writeAfterItem = step.itemDone;
        retryWaiting = false;
        retryCount = 0;
        retryStartMs = 0;
    }
    else if (receiveRequest != nullptr)
    {
        receiveRequest->clearReplies();
    }
    if (receiveRequest != nullptr && isSysEx (receiveRequest->request) && midi != nullptr)
        midi->queueTransaction (receiveRequest);
}

//==============================================================================
void VantrelBotDialog::serviceReceive()
{
    if (retryWaiting)
    {
        // Only ends the pause. The request still holds its failed state, so the next tick reaches
        // the branch below and takes the cancel path there.
        if (cancelRequested)
            retryWaiting = false;
        else if (now() - retryStartMs >= (juce::uint32) retryWaitMs)
        {
            // The flag must still be true during this call, or the plan would move on and skip the
            // item that failed.
            requestNextReceiveItem();
            retryWaiting = false;
        }
    }
    else if (receiveRequest != nullptr)
    {
        const auto state = receiveRequest->getState();
        // Being complete is not enough: the number of replies must equal the number expected. A
        // short or surplus set is treated like a timeout and asked for again.
        const bool whole = state == SYSEX_COMPLETE && receiveRequest->getExpectedReplies() >= 0
                           && receiveRequest->getNumReplies() == (size_t) receiveRequest->getExpectedReplies();
        if (whole)
        {
            // Replies pile up across items until a step is marked itemDone, so one file can hold
            // several items.
            receiveRequest->appendRepliesTo (receivedData);
            bool written = true;
            if (writeAfterItem)
            {
                writeAfterItem = false;
                written = writeReceivedFile (false);
            }
            if (! written)
            {
                // The sheet says why; a backup that goes on would only lose
                // more files the same way and then call itself complete.
                cancelRequested = false;
                receiveRequest.reset();
            }
            else if (cancelRequested)
                takeCancelPath();
            else
            {
                requestNextReceiveItem();
                if (receiveRequest == nullptr)
                    postAlert ("Backup complete.");
            }
        }
        else if (state == SYSEX_COMPLETE || state == SYSEX_TIMED_OUT)
        {
            if (cancelRequested)
                takeCancelPath();
            else if (retryCount > 2)
                takeFailurePath ("Message timeout: " + itemText);
            else
            {
                retryWaiting = true;
                retryStartMs = now();
                ++retryCount;
            }
        }
    }
    // The request is kept during the pause before a repeat, so the dialog stays busy then too.
    busy = receiveRequest != nullptr;
}

// Data is left only if items arrived since the last finished file, so a cancel right after a file
// was written reports no partial one. If the write fails, the alert also leaves that line out.
void VantrelBotDialog::takeCancelPath()
{
    cancelRequested = false;
    receiveRequest.reset();
    if (! receivedData.isEmpty() && writeReceivedFile (true))
        postAlert (cancelledText + partialText);
    else
        postAlert (cancelledText);
}

void VantrelBotDialog::takeFailurePath (juce::String message)
{
    cancelRequested = false;
    receiveRequest.reset();
    if (! receivedData.isEmpty() && writeReceivedFile (true))
        message << partialText;
    postAlert (message);
}

//==============================================================================
juce::File VantrelBotDialog::receiveFolder() const
{
    const auto folder = settings.getFolder (false);
    return juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
}

// Empties receivedData whether or not the write succeeds, so the next file never begins with this
// one's data. On false the user has already been shown the reason.
bool VantrelBotDialog::writeReceivedFile (bool partial)
{
    const auto folder = receiveFolder();
    if (folder == juce::File())
    {
        receivedData.reset();
        messageSheet ("No folder to receive files into is set.");
        return false;
    }

    // A file name fixed by the plan wins; otherwise the name comes from the dump itself. Both are
    // cleaned, as either may hold text from the unit.
    auto target = itemFileName.isNotEmpty() ? folder.getChildFile (safeFileName (itemFileName))
                                            : receivedFileName (receivedData, itemPrefix);
    // The ending is taken off first so that Lead.syx becomes Lead-partial.syx and not
    // Lead.syx-partial.syx.
    if (partial)
    {
        auto name = target.getFileName();
        if (name.endsWithIgnoreCase (".syx"))
            name = name.dropLastCharacters (4);
        target = folder.getChildFile (name + "-partial.syx");
    }
    // Checks the finished path once more: the file must sit directly in the receive folder. A name
    // cleaned down to nothing would make the target the folder itself, whose parent is a different
    // folder, so it is refused.
    const auto error = target.getParentDirectory() == folder && target.getFileName().isNotEmpty()
                           ? saveDataToFile (target, receivedData)
                           : juce::String ("Unable to write file.");
    receivedData.reset();
    if (error.isEmpty())
        return true;
    messageSheet (error);
    return false;
}

juce::File VantrelBotDialog::receivedFileName (const juce::MemoryBlock& data, const juce::String& prefix) const
{
    const auto folder = receiveFolder();
    if (folder == juce::File())
        return {};
    auto name = nameInDump (data);
    if (name.isEmpty())
        name = unnamed;
    // The name is cleaned alone, which trims spaces at its ends, and then again with the prefix,
    // as the prefix may hold characters a file name can't.
    auto stem = safeFileName (prefix + safeFileName (name));
    if (stem.isEmpty())
        stem = unnamed;
    // "Name.syx", then "Name (2).syx", "Name (3).syx" ...
    auto file = folder.getChildFile (stem + ".syx");
    for (int n = 2; file.exists() && n < 100000; ++n)
        file = folder.getChildFile (stem + " (" + juce::String (n) + ").syx");
    return file;
}
