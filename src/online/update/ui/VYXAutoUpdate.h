#pragma once

#include "online/update/UpdateSettings.h"
#include "online/update/VYXAutoUpdateDownloadThread.h"
#include "online/update/VYXAutoUpdateFeed.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SkinManager;
class VYXLabelComponent;
class VYXPaintedButton;

/** The editor update's windows: the information dialog ("Software Update")
    that tells of a newer release or of the last one, and the progress
    panel (this component) of the installer's download.

    It reads its product's feed (the feed object it is given), shows what it
    found in the information panel, asks where to save the installer, runs
    the download thread and polls it once a second; when the download has
    ended, listeners get a synchronous change message and getDownloadResult
    says how (1 saved, 2 cancelled or the envelope refused, 3 failed). The
    installer is only saved, never started. Its look is the skin's
    "AutoUpdateSkin" section; without it nothing is built.

    Made, used and destroyed on the message thread; the feed read blocks it
    within the feed's short limits.
*/
class VYXAutoUpdate : public juce::Component,
                      public juce::Button::Listener,
                      public juce::ChangeBroadcaster,
                      private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 1000;
    static constexpr const char* savedTail = "\n\nInstall it with your system's package manager, then start TQ5-Edit again.";

    /** settings may be null (nothing kept); productName names the product in
        the end-of-life text. */
    VYXAutoUpdate (const SkinManager* skin, std::unique_ptr<VYXAutoUpdateFeed> feed, const VersionTriple& installed,
                   UpdateSettings* settings, const juce::String& keyText, const juce::String& productName);
    ~VYXAutoUpdate() override;

    /** Reads the feed into the update's release; false when it cannot. */
    bool parseUpdateFeed (const juce::String& platformKey);
    /** The progress Cancel made usable, the feed read (0 when it cannot be), then showUpdateInfo. */
    UpdateCheckResult checkAndShowUpdate (const juce::String& platformKey);

    /** A newer release: its information, modally; 1 accepted and
        compatible, 3 accepted but not, 0 declined. The installed one at its
        end of life: the notice, 2. Otherwise 0, nothing shown. */
    UpdateCheckResult showUpdateInfo();
    UpdateCheckResult showUpdateInfoFor (const UpdateInfo& info);
    /** Fills the information panel as showUpdateInfo shows it, without
        showing it: 1 the newer form, 2 the end-of-life form, 0 nothing. */
    int prepareInfoPanel();
    /** The information panel in a modal "Software Update" window; true when it ended with OK. */
    bool runInfoDialog();

    /** Asks for the folder ("Save installer to...") and starts the
        download; false when no folder was chosen. An address that names
        no installer ends at once as failed (3), before any request. */
    bool downloadUpdate();
    bool downloadUpdate (const UpdateInfo& info, const juce::String& keyText);
    void cancelDownload();

    void setProgressText (const juce::String& text);
    /** Shows the progress panel at a fraction of the download (the poll
        does, once a second): at exactly 1.0, the server gave no length, so
        it says "Processing..." and Cancel dims and is disabled. */
    void showProgress (double fraction);
    /** The download's target file, empty without a download. */
    juce::String getTargetPath() const;
    /** This component or its information panel is on screen. */
    bool isUpdateWindowShowing() const;
    int getDownloadResult() const;
    /** The last download's envelope was refused (its result is 2): the owner
        tells the user, on the message thread. */
    bool wasEnvelopeRefused() const noexcept { return envelopeRefused; }

    void loadSettings();
    void storeSkipCheck();
    void setDownloadFolder (const juce::File& folder);
    const juce::File& getDownloadFolder() const noexcept { return downloadFolder; }

    UpdateInfo updateInfo;
    const VersionTriple installedVersion;

    juce::Component& getInfoPanel() noexcept { return infoPanel; }
    VYXLabelComponent* getInfoLabel() const noexcept { return infoLabel.get(); }
    VYXLabelComponent* getInfoButtonLabel() const noexcept { return infoButtonLabel.get(); }
    juce::TextEditor* getNotes() const noexcept { return infoNotes.get(); }
    juce::ToggleButton* getSkipToggle() const noexcept { return skipToggle.get(); }
    VYXPaintedButton* getOkButton() const noexcept { return okButton.get(); }
    VYXPaintedButton* getCancelButton() const noexcept { return cancelButton.get(); }
    VYXLabelComponent* getProgressLabel() const noexcept { return progressLabel.get(); }
    juce::ProgressBar* getProgressBar() const noexcept { return progressBar.get(); }
    VYXPaintedButton* getProgressCancelButton() const noexcept { return progressCancelButton.get(); }
    juce::Colour getDialogColour() const noexcept { return dialogColour; }

    /** Tests shorten the download's time-outs. */
    void setDownloadLimits (const HttpLimits& limits) { downloadLimits = limits; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;

private:
    struct Panel : juce::Component
    {
        juce::Colour colour;
        void paint (juce::Graphics& g) override { g.fillAll (colour); }
    };

    void timerCallback() override;
    void buildFromSkin (const SkinManager* skin);
    void buildWidget (const SkinManager* skin, const juce::XmlElement& w);
    void endDialog (juce::Component& content, int result);
    void finishDownload (int result);

    std::unique_ptr<VYXAutoUpdateFeed> feed;
    UpdateSettings* settings = nullptr;
    const juce::String productName;
    juce::String keyText;
    int progressWidth = 0, progressHeight = 0, infoWidth = 0, infoHeight = 0;
    std::atomic<double> downloadProgress { 0.0 };
    double shownProgress = 0.0;
    juce::CriticalSection resultLock;
    int downloadResult = downloadRunning; // guarded by resultLock
    bool envelopeRefused = false;
    Panel infoPanel;
    juce::Colour dialogColour { 0xff25262a };
    juce::File downloadFolder;
    bool skipCheck = false;
    int okButtonX = 0, okButtonCentreX = 0;
    HttpLimits downloadLimits = VYXAutoUpdateDownloadThread::defaultLimits();
    std::unique_ptr<VYXAutoUpdateDownloadThread> downloadThread;

    std::unique_ptr<VYXLabelComponent> infoLabel, infoButtonLabel, progressLabel;
    std::unique_ptr<juce::TextEditor> infoNotes;
    std::unique_ptr<juce::ToggleButton> skipToggle;
    std::unique_ptr<VYXPaintedButton> okButton, cancelButton, progressCancelButton;
    std::unique_ptr<juce::ProgressBar> progressBar;

    JUCE_DECLARE_NON_COPYABLE (VYXAutoUpdate)
};
