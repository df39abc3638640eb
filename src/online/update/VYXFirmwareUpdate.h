#pragma once

#include "online/update/FirmwareRelease.h"
#include "online/update/UpdateSettings.h"
#include "online/update/VYXFirmwareUpdateDownloadThread.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

/** The firmware update check and download of one unit, without a window:
    reads the maker's firmware feed, weighs its release against the unit's
    firmware, keeps the settings of the check and runs the download thread.

    The information dialog and the progress panel belong to the firmware
    tool's windows, which plug in here: `infoPresenter` shows a release and
    says whether the user accepted it (null when there is no information
    panel: the editor's main window builds the check without a skin, and then
    nothing is ever shown), and `isShowingOnScreen` tells the poll whether
    the progress panel is still on screen (a panel that is closed cancels
    the download).

    Made, used and destroyed on the message thread; the feed read blocks
    its caller (the firmware tool calls it on a worker). Listeners get a
    synchronous change message when a download has ended; `getDownloadResult`
    then says how.
*/
class VYXFirmwareUpdate : public juce::ChangeBroadcaster, private juce::MultiTimer
{
public:
    /** The feed's path on the update server. */
    static constexpr const char* feedPath = "/rss/firmware/firmware.xml";

    enum CheckResult
    {
        upToDate = 0,
        newerCompatible = 1,
        upToDateEndOfLife = 2,
        newerNotCompatible = 3
    };

    /** firmwareMajor is the raw number the unit reports (bit 0x40 marks a
        beta build on models 16, 17, 18 and 20). settings must outlive this. */
    VYXFirmwareUpdate (int modelId, juce::uint32 firmwareMajor, juce::uint32 firmwareMinor,
                       const juce::String& installedVersionText, UpdateSettings& settings,
                       const juce::String& keyText = {});
    ~VYXFirmwareUpdate() override;

    //==========================================================================
    /** Reads the feed and fills out for the product of modelId; true when
        one with a VERSION was found. timeoutMs 0 reads with the client's
        defaults, otherwise it is the connection time-out for the feed and
        every notes text. Blocks; a juce::Thread asked to exit ends it within
        about a second. */
    static bool parseFirmwareFeed (int modelId, FirmwareRelease& out, int timeoutMs);

    /** The whole text behind an address (https only, at most 1 MB); empty
        when it cannot be read or the answer is not a 2xx. */
    static juce::String fetchUrlText (const juce::String& url, int timeoutMs);

    /** Newer: a greater major number, or the same major and a greater minor,
        or the same number over an installed beta build. */
    static bool isNewerRelease (const FirmwareRelease& release, const FirmwareVersion& installed);

    //==========================================================================
    /** Weighs latestRelease against the installed firmware (CheckResult);
        at the end of life the information is shown when there is a panel
        for it. Copies latestRelease into *out, whatever the result. */
    int checkForUpdate (FirmwareRelease* out = nullptr);
    /** 0 at once when the check is skipped or the feed gives nothing. */
    int fetchAndCheckForUpdate (FirmwareRelease* out = nullptr);
    /** Checks a release read elsewhere; 0 when the check is skipped. */
    int checkRelease (const FirmwareRelease& release, FirmwareRelease* out = nullptr);

    /** The latest release's version as the unit's name and version display
        writes it ("9.02"), with its numbers. */
    void latestVersionText (juce::String& text, juce::uint32& major, juce::uint32& minor) const;

    /** Shows the release through the information panel; false without one
        or when the user did not accept it. */
    bool showUpdateInfo (const FirmwareRelease& release);
    bool showUpdateInfo() { return showUpdateInfo (latestRelease); }

    //==========================================================================
    /** Starts the download of the release's firmware address, replacing a
        previous one; polls it once a second (timer 0). */
    bool startDownload (const FirmwareRelease& release, const juce::String& keyText);
    bool startDownload() { return startDownload (latestRelease, keyText); }
    void cancelDownload();

    /** The downloaded bytes; false unless the last download finished with
        every byte read. */
    bool getDownloadedData (juce::MemoryBlock& out) const;
    int getDownloadResult() const;
    double getDownloadProgress() const noexcept { return downloadProgress; }
    /** A download runs and its progress stands at 1.0 (the server gave no
        length): the panel says "Processing..." and cannot be cancelled. */
    bool isProcessing() const;

    /** Reads the two settings; an empty or missing folder becomes the user's
        home folder, which is written back. */
    void loadSettings();

    const juce::File& getDownloadFolder() const noexcept { return downloadFolder; }
    bool isCheckSkipped() const noexcept { return skipCheck; }
    const FirmwareVersion& getInstalledVersion() const noexcept { return installedVersion; }
    const juce::String& getInstalledVersionText() const noexcept { return installedVersionText; }
    int getModelId() const noexcept { return modelId; }

    /** Tests shorten the download's time-outs. */
    void setDownloadLimits (const HttpLimits& limits) { downloadLimits = limits; }

    /** Filled by callers that read the feed elsewhere (the firmware tool). */
    FirmwareRelease latestRelease;

    /** The information panel: shows a release and its version text, true
        when the user accepted it. Null: no panel, nothing is shown. */
    std::function<bool (const FirmwareRelease&, const juce::String& versionText)> infoPresenter;
    /** Whether the progress panel is on screen; null counts as shown. */
    std::function<bool()> isShowingOnScreen;

    static constexpr int pollTimerId = 0;
    static constexpr int pollIntervalMs = 1000;

private:
    void timerCallback (int timerId) override;
    juce::String versionTextOf (const FirmwareRelease& release) const;

    const int modelId;
    const juce::String installedVersionText;
    FirmwareVersion installedVersion;
    std::atomic<double> downloadProgress { 0.0 };
    juce::CriticalSection resultLock;
    int downloadResult = downloadRunning; // guarded by resultLock
    UpdateSettings& settings;
    juce::File downloadFolder;
    bool skipCheck = false;
    juce::String keyText;
    HttpLimits downloadLimits = VYXFirmwareUpdateDownloadThread::defaultLimits();
    std::unique_ptr<VYXFirmwareUpdateDownloadThread> downloadThread;

    JUCE_DECLARE_NON_COPYABLE (VYXFirmwareUpdate)
};
