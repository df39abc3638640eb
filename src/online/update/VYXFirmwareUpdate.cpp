/*
 * Decides whether a unit's firmware is out of date and drives the download of a newer one. A check
 * fills latestRelease from the feed or from the caller, compares it with the version decoded in
 * the constructor and returns a CheckResult. A download runs on its own thread while a timer on
 * the message thread polls it; once the thread has ended, the poll publishes the result under
 * resultLock and then notifies the listeners.
 */
#include "online/update/VYXFirmwareUpdate.h"

#include "online/update/FirmwareFeed.h"
#include "online/net/OnlineEndpoints.h"
#include "device/link/messages/DeviceModels.h"
#include "platform/Folders.h"
#include "settings/Utf8Text.h"

namespace
{
/** The limits of a feed or notes read: 1 MB, and the caller's connection
    time-out when it names one. */
HttpLimits textLimits (int timeoutMs)
{
    HttpLimits limits;
    limits.maxBytes = (juce::int64) FirmwareFeed::maxFeedBytes;
    limits.stallLimitMs = 15000;
    limits.totalTimeoutMs = 60000;
    // Zero or a negative value keeps the connection time-out HttpLimits starts with.
    if (timeoutMs > 0)
        limits.connectTimeoutMs = timeoutMs;
    return limits;
}

bool modelMarksBeta (int model)
{
    return model == 16 || model == 17 || model == 18 || model == 20;
}
} // namespace

VYXFirmwareUpdate::VYXFirmwareUpdate (int model, juce::uint32 firmwareMajor, juce::uint32 firmwareMinor,
                                      const juce::String& versionText, UpdateSettings& s,
                                      const juce::String& key)
    : modelId (model & 0xff), installedVersionText (versionText), settings (s), keyText (key)
{
    installedVersion.major = firmwareMajor;
    installedVersion.minor = firmwareMinor;
    // On the marked models the beta bit is taken out of the major number, or a beta would look far
    // newer than any release: on model 16 a raw 0x49 becomes major 9 with beta set. On other
    // models 0x49 stays 73.
    if (modelMarksBeta (modelId) && (firmwareMajor & DeviceInfo::betaBit) != 0)
    {
        installedVersion.major = firmwareMajor & ~DeviceInfo::betaBit;
        installedVersion.beta = true;
    }
    loadSettings();
}

VYXFirmwareUpdate::~VYXFirmwareUpdate()
{
    // The thread writes downloadProgress, a member of this object, so it has to end before the
    // members are destroyed.
    stopTimer (pollTimerId);
    downloadThread.reset(); // asks the thread to stop and waits for it
}

//==============================================================================
juce::String VYXFirmwareUpdate::fetchUrlText (const juce::String& url, int timeoutMs)
{
    const auto answer = HttpClient ({}, textLimits (timeoutMs)).get (url);
    if (! answer.isComplete())
        return {};
    return Utf8Text::fromBytes (static_cast<const char*> (answer.body.getData()), answer.body.getSize());
}

bool VYXFirmwareUpdate::parseFirmwareFeed (int model, FirmwareRelease& out, int timeoutMs)
{
    const auto answer = HttpClient ({}, textLimits (timeoutMs)).get (OnlineEndpoints::updateHost() + feedPath);
    if (! answer.isComplete())
        return false;
    // Each notes text is a request of its own with its own 60 s total limit, so the whole call can
    // take longer than one limit.
    return FirmwareFeed::read (answer.body.getData(), answer.body.getSize(), model, out,
                               [timeoutMs] (const juce::String& url) { return fetchUrlText (url, timeoutMs); });
}

bool VYXFirmwareUpdate::isNewerRelease (const FirmwareRelease& release, const FirmwareVersion& installed)
{
    const auto& v = release.version;
    // The major number decides before the minor is looked at: against an installed 9.02, release
    // 10.00 is newer and 8.99 is not.
    if (v.major != installed.major)
        return v.major > installed.major;
    if (v.minor != installed.minor)
        return v.minor > installed.minor;
    // With equal numbers only an installed beta is replaced: beta 9.02 is offered 9.02, a plain
    // 9.02 is not.
    return installed.beta;
}

//==============================================================================
int VYXFirmwareUpdate::checkForUpdate (FirmwareRelease* out)
{
    if (out != nullptr)
        *out = latestRelease;
    // Tested before the end of life, so a newer release for an ended product still returns
    // newerCompatible or newerNotCompatible and shows no panel from here.
    if (isNewerRelease (latestRelease, installedVersion))
        return latestRelease.compatible ? newerCompatible : newerNotCompatible;
    if (! latestRelease.endOfLife)
        return upToDate;
    showUpdateInfo (latestRelease); // its answer changes nothing
    return upToDateEndOfLife;
}

int VYXFirmwareUpdate::fetchAndCheckForUpdate (FirmwareRelease* out)
{
    // On this early return out is left untouched, so a caller must not read a release from it on
    // the strength of the result alone.
    if (skipCheck || ! parseFirmwareFeed (modelId, latestRelease, 0))
        return upToDate;
    return checkForUpdate (out);
}

int VYXFirmwareUpdate::checkRelease (const FirmwareRelease& release, FirmwareRelease* out)
{
    // A skipped check also leaves latestRelease as it was.
    if (skipCheck)
        return upToDate;
    latestRelease = release;
    return checkForUpdate (out);
}

juce::String VYXFirmwareUpdate::versionTextOf (const FirmwareRelease& release) const
{
    DeviceInfo info;
    info.firmwareMajor = release.version.major;
    info.firmwareMinor = release.version.minor;
    info.model = (juce::uint8) release.modelId;
    // The minor is padded to two digits before the conversion: 9 and 2 give "9.02" and so 9.02,
    // where an unpadded "9.2" would read as minor 20.
    info.version = juce::String::formatted ("%d.%02d", (int) release.version.major, (int) release.version.minor)
                       .getFloatValue();
    juce::String name, version;
    formatDeviceNameAndVersion (info, name, version);
    return version;
}

void VYXFirmwareUpdate::latestVersionText (juce::String& text, juce::uint32& major, juce::uint32& minor) const
{
    major = latestRelease.version.major;
    minor = latestRelease.version.minor;
    text = versionTextOf (latestRelease);
}

bool VYXFirmwareUpdate::showUpdateInfo (const FirmwareRelease& release)
{
    // Without an information panel there is nothing to show: never a dialog
    // without its content.
    if (infoPresenter == nullptr)
        return false;
    return infoPresenter (release, versionTextOf (release));
}

//==============================================================================
bool VYXFirmwareUpdate::startDownload (const FirmwareRelease& release, const juce::String& key)
{
    // The old thread must be gone before progress and result are reset, since it writes the same
    // downloadProgress until it ends. The reset waits for it, so this call can block.
    stopTimer (pollTimerId);
    downloadThread.reset();
    downloadProgress = 0.0;
    {
        const juce::ScopedLock lock (resultLock);
        downloadResult = downloadRunning;
    }
    downloadThread = std::make_unique<VYXFirmwareUpdateDownloadThread> (release.firmware.url, downloadProgress,
                                                                        release.encrypted, key, downloadLimits);
    // When the thread does not start, no poll runs and no change message follows; the return value
    // is the only sign.
    if (! downloadThread->startThread())
    {
        downloadThread.reset();
        return false;
    }
    startTimer (pollTimerId, pollIntervalMs);
    return true;
}

void VYXFirmwareUpdate::cancelDownload()
{
    // Only sets a flag; the result changes at the first poll after the thread has ended.
    if (downloadThread != nullptr)
        downloadThread->cancel();
}

bool VYXFirmwareUpdate::getDownloadedData (juce::MemoryBlock& out) const
{
    // The result is published by the poll, so this can stay false for up to about a second after
    // the thread has ended.
    if (downloadThread == nullptr || downloadThread->isThreadRunning() || getDownloadResult() != downloadFinished)
        return false;
    return downloadThread->getData (out);
}

int VYXFirmwareUpdate::getDownloadResult() const
{
    const juce::ScopedLock lock (resultLock);
    return downloadResult;
}

bool VYXFirmwareUpdate::isProcessing() const
{
    // The exact comparison holds because fetch() stores the literal 1.0 when no length is
    // declared; received equal to total also divides to exactly 1.0.
    return downloadThread != nullptr && downloadThread->isThreadRunning() && downloadProgress == 1.0;
}

void VYXFirmwareUpdate::timerCallback (int timerId)
{
    // Repeats at each tick while the panel is hidden, which is harmless because cancel() only sets
    // a flag.
    if (downloadThread != nullptr && isShowingOnScreen != nullptr && ! isShowingOnScreen())
        downloadThread->cancel();
    if (timerId != pollTimerId || downloadThread == nullptr || downloadThread->isThreadRunning())
        return;
    // Stopped before the message goes out, so the end is reported once and a listener that calls
    // startDownload() keeps the timer it has just started.
    stopTimer (pollTimerId);
    {
        // The lock covers the copy alone and is released before listeners run; they already see
        // the final result.
        const juce::ScopedLock lock (resultLock);
        downloadResult = downloadThread->getResult();
    }
    sendSynchronousChangeMessage();
}

//==============================================================================
void VYXFirmwareUpdate::loadSettings()
{
    const juce::String stored = settings.getFirmwareUpdateDir();
    skipCheck = settings.getFirmwareUpdateSkipCheck();
    // The path is tested for being absolute before a juce::File is made from it, as JUCE asserts
    // on relative paths.
    const bool usable = stored.isNotEmpty() && juce::File::isAbsolutePath (stored) && juce::File (stored).exists();
    if (usable)
    {
        downloadFolder = juce::File (stored);
        return;
    }
    downloadFolder = platform::Folders::homeFolder();
    settings.setFirmwareUpdateDir (downloadFolder.getFullPathName());
}
