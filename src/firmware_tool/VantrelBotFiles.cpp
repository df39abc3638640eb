// The file half of VantrelBotCore: taking the file to send from a path, a
// .nam model, a .zip or a download, and the chooser and reveal buttons.
#include "firmware_tool/VantrelBotCore.h"

#include "firmware_tool/ZipSyx.h"

#include "app/files/OpenedFile.h"
#include "files/nam/NamModel.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "platform/Launcher.h"
#include "platform/RegularFile.h"

namespace
{
// Takes a chosen file from path to loaded image and remembers where it came from. A path enters
// through requestLoadFile, which loads at once or parks it until servicePendingFile finds the
// unit's info complete or the wait over. loadFile and extractZipSyx then turn the bytes into
// something the device descriptor can judge, and both end in validateFileForDevice, where fileData
// is filled. Failed reads, refused data and a declined question go through clearLoadedFile, so an
// earlier file doesn't stay loaded behind an error.
const juce::String notValidText = "The selected file is not valid for the connected device.";
const juce::String unableText = "Unable to open file.";
const juce::String inMemoryText = "The downloaded firmware file is contained in Vantrel-Bot memory. It is not written to disk.";

/** A file for a path only when the path is a whole one: a relative path
    names nothing the tool could mean. */
juce::File fileFor (const juce::String& path)
{
    // juce::File resolves a relative path against the working directory, so a bare name would
    // point at whatever folder the program was started from.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

// True only for the first button: the alert service answers with a button index, and index 0 is
// okText. A supplied askOkCancel service replaces the built-in box entirely.
bool VantrelBotCore::ask (const juce::String& text, const juce::String& okText, const juce::String& cancelText)
{
    if (services.askOkCancel)
        return services.askOkCancel (text, okText, cancelText);
    return platform::AlertService::get().askTitled (platform::AlertService::Icon::question, "TQ5-Edit", text,
                                                    { okText, cancelText })
           == 0;
}

void VantrelBotCore::clearLoadedFile()
{
    fileData.reset();
    filePath.clear();
    fileDisplayName.clear();
    fileKind = FILE_UNRECOGNISED;
}

bool VantrelBotCore::isLoading() const { return sendMode && device != nullptr; }

// Gives false after the user has been told and the earlier file dropped, so callers just return.
// The size limit is handed to the read itself, which keeps an oversized file from being taken in
// whole.
bool VantrelBotCore::readUserFile (const juce::File& file, juce::MemoryBlock& out)
{
    if (platform::readRegularFile (file, (size_t) openedfile::maxOpenedFileBytes, out))
        return true;
    alert (3, unableText);
    clearLoadedFile();
    return false;
}

//==============================================================================
bool VantrelBotCore::storeDeviceInfo (const DeviceInfo& info, bool ok)
{
    const auto& a = info;
    const auto& b = deviceInfo;
    // Compared before the assignment below, because b refers to deviceInfo itself; after the
    // assignment the two would always be equal.
    const bool same = a.firmwareMajor == b.firmwareMajor && a.firmwareMinor == b.firmwareMinor && a.info2 == b.info2
                      && a.info3 == b.info3 && a.info4 == b.info4 && a.info5 == b.info5 && a.info6 == b.info6
                      && a.text == b.text && a.statusByte == b.statusByte && a.model == b.model;
    const bool changed = ok != deviceInfoValid || ! same;
    deviceInfoValid = ok;
    deviceInfo = info;
    // Only ever raised here: a later reply for another model does not lower it. It takes
    // resetDeviceState, run on each new device or port selection, to clear the match.
    if (ok && info.model == model)
        deviceMatches = true;
    return changed;
}

bool VantrelBotCore::storeSysInfo (const SystemInfo& info, bool ok)
{
    const bool changed = ok != sysInfoValid || info.value0 != sysInfo.value0 || info.value1 != sysInfo.value1
                         || info.value2 != sysInfo.value2 || info.value3 != sysInfo.value3
                         || info.value4 != sysInfo.value4;
    sysInfoValid = ok;
    sysInfo = info;
    return changed;
}

// With no device there is nothing to wait for, and loadFile ignores the path anyway. Otherwise
// each kind of info the descriptor polls for must have arrived, and device info must also have
// matched the selected model once.
bool VantrelBotCore::isReadyForFile() const
{
    if (device == nullptr)
        return true;
    if (device->pollsDeviceInfo() && (! deviceInfoValid || ! deviceMatches))
        return false;
    return device->pollsSysInfo() ? sysInfoValid : true;
}

// There is one waiting slot: a second path asked for while the first still waits replaces it and
// restarts the wait.
void VantrelBotCore::requestLoadFile (const juce::String& path)
{
    if (isReadyForFile())
    {
        pendingFile = false;
        pendingFilePath.clear();
        loadFile (path);
        return;
    }
    pendingFile = true;
    pendingFilePath = path;
    pendingFileSinceMs = now();
}

// Must be called repeatedly while a file waits. Once pendingFileWaitMs has passed the file is
// loaded even though the unit's info is still incomplete, so a silent unit cannot hold it back for
// good.
void VantrelBotCore::servicePendingFile()
{
    if (! pendingFile || (! isReadyForFile() && now() - pendingFileSinceMs < (juce::uint32) pendingFileWaitMs))
        return;
    // Copied first because loadFile takes a reference, and clearing pendingFilePath would empty
    // the very path being loaded. The slot is emptied before the load so that a call arriving
    // during it finds nothing pending.
    const auto path = pendingFilePath;
    pendingFile = false;
    pendingFilePath.clear();
    loadFile (path);
}

// An empty path, a folder, receive mode or no device leaves the file already loaded untouched; the
// failures after that point clear it.
void VantrelBotCore::loadFile (const juce::String& path)
{
    if (path.isEmpty() || ! isLoading())
        return;
    const auto file = fileFor (path);
    if (file.isDirectory())
        return;
    juce::MemoryBlock block;
    if (! readUserFile (file, block))
        return;

    if (! file.getFileExtension().equalsIgnoreCase (".nam"))
    {
        validateFileForDevice (block, path, false);
        return;
    }

    // convertNamFile opens the file again by itself. The read above still matters for a .nam,
    // since it stops an unreadable or oversized file before the converter sees it.
    juce::MemoryBlock converted;
    int status = NamModel::accepted;
    NamModel::convertNamFile (file, 0, deviceInfo.model, converted, &status);
    // The one conversion status with a message of its own. After any other, whatever is in
    // converted goes to the descriptor, whose verdict decides.
    if (status == NamModel::notA2Model)
    {
        alert (3, makeNotNamA2Message (file));
        clearLoadedFile();
        return;
    }
    validateFileForDevice (converted, path, false);
}

void VantrelBotCore::validateFileForDevice (const juce::MemoryBlock& data, const juce::String& path, bool fromDownload)
{
    if (! isLoading())
        return;
    // The descriptor gets the current model and unit info before it judges the data, so info
    // stored since the last call is taken into account.
    device->init (model, deviceInfo, sysInfo);
    juce::String error;
    const auto kind = device->validateFile (data, error);
    if (kind == FILE_UNRECOGNISED)
    {
        alert (3, notValidText);
        clearLoadedFile();
        return;
    }
    if (kind == FILE_REFUSED || kind == FILE_WRONG_MODEL)
    {
        alert (3, error);
        clearLoadedFile();
        // Set after clearLoadedFile, which puts FILE_UNRECOGNISED there; in the other order the
        // reason for the refusal would be lost.
        fileKind = kind;
        return;
    }

    fileData = data;
    fileInMemory = fromDownload;
    fileKind = kind;
    // A download has no path on disk, so its name is built from the entry and version, and an
    // empty filePath goes with fileInMemory being true.
    if (fromDownload)
    {
        fileDisplayName = entry.displayName + " firmware " + latestVersionText();
        filePath.clear();
    }
    else
    {
        filePath = path;
        fileDisplayName = fileFor (path).getFileName();
    }
    progressValue = 0.0;
}

void VantrelBotCore::extractZipSyx (const juce::String& zipPath)
{
    if (! isLoading())
        return;
    const auto zip = fileFor (zipPath);
    juce::MemoryBlock bytes;
    if (! readUserFile (zip, bytes))
        return;

    const auto result = zipsyx::extractSyx (bytes.getData(), bytes.getSize());
    if (result.outcome == zipsyx::Result::Outcome::failed)
    {
        alert (2, result.error);
        clearLoadedFile();
        return;
    }
    // Digest files that none can be told to belong to the .syx: loading it
    // unchecked is the user's choice, not ours to make silently.
    if (result.outcome == zipsyx::Result::Outcome::digestUnmatched
        && ! ask ("The zip holds SHA-256 files, but none of them is for " + result.syxBaseName
                      + ", so it cannot be checked.\n\nLoad it unchecked?",
                  "Load Unchecked", "Cancel"))
    {
        clearLoadedFile();
        return;
    }

    // The path handed over is the .syx name placed beside the zip, which need not exist on disk;
    // it only supplies the display name. For /a/fw.zip holding tone.syx the name shown is
    // tone.syx, and filePath is then set to /a/fw.zip so that showFileLocation has a real file to
    // find. If validation refused the data, fileData is empty and filePath stays cleared.
    validateFileForDevice (result.syx, zip.getParentDirectory().getChildFile (result.syxBaseName).getFullPathName(), false);
    if (! fileData.isEmpty())
        filePath = zip.getFullPathName();
}

//==============================================================================
void VantrelBotCore::chooseFile()
{
    platform::FileChooserService::Request request;
    request.initial = fileFor (settings.getFolder (sendMode));
    request.patterns = "*.syx";
    if (sendMode)
    {
        request.mode = platform::FileChooserService::Mode::openFile;
        request.title = "Select a file";
        const auto chosen = platform::FileChooserService::get().choose (request);
        if (chosen.isEmpty())
            return;
        // The folder is remembered before the file is judged, so the chooser opens there next time
        // even if the file is refused. Send and receive folders are stored separately, told apart
        // by the flag.
        settings.setFolder (true, chosen.getFirst().getParentDirectory().getFullPathName());
        requestLoadFile (chosen.getFirst().getFullPathName());
        return;
    }
    request.mode = platform::FileChooserService::Mode::chooseFolder;
    request.title = "Choose save location";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (! chosen.isEmpty())
        settings.setFolder (false, chosen.getFirst().getFullPathName());
}

// In receive mode this opens the save folder, or does nothing if that folder is gone. In send mode
// a downloaded file gets an explanation instead, and with no file loaded the last send folder is
// used.
void VantrelBotCore::showFileLocation()
{
    if (! sendMode)
    {
        const auto folder = fileFor (settings.getFolder (false));
        if (folder.isDirectory())
            platform::Launcher::openFile (folder);
        return;
    }
    if (fileInMemory)
    {
        alert (3, inMemoryText);
        return;
    }
    const auto target = fileFor (filePath.isNotEmpty() ? filePath : settings.getFolder (true));
    // The file browser opens the folder that holds the file: opening the
    // file itself would hand a .syx or .zip to whatever program takes it.
    if (target.isDirectory())
        platform::Launcher::openFile (target);
    else if (target.existsAsFile())
        platform::Launcher::openFile (target.getParentDirectory());
}
