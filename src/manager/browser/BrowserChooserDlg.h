#pragma once

#include "manager/browser/scan/BrowserWorkerThread.h"
#include "widgets/VYXResizableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GlobalConfiguration;
class LanguageFile;
class SkinManager;
class VYXCheckBox;
class VYXLabelComponent;
class VYXPaintedButton;
class VYXProgressBar;

/** The folder-scan dialog: an overlay over the main window in which the user
    chooses a folder (or the caller passes folders and files), sets whether
    sub-folders and bank files are included, watches the count of found items
    grow and closes with OK or Cancel.

    The reading runs on its BrowserWorkerThread; a 50 ms timer shows the
    count and the status, and takes the items when the worker has ended.
    Cancel during a scan asks the worker to stop (it ends by itself between
    files; one still in a slow read after the wait is never killed, and the
    timer goes on until it has ended) and keeps the dialog open with what was
    found; OK hands the items
    on, Cancel while idle discards them. The one dialog of the program lives
    in the main content's chooseFolder slot; the browser list listens to it
    and takes the items after a close with OK (status 2).

    Built from the skin section "BrowserDialog". Message thread only.
*/
class BrowserChooserDlg : public juce::Component,
                          public VYXResizableComponent,
                          public juce::ChangeListener,
                          public juce::ChangeBroadcaster,
                          public juce::Button::Listener,
                          public juce::Timer
{
public:
    static constexpr int statusNone = 0;
    static constexpr int statusOk = 2;
    static constexpr int statusCancelled = 3;
    /** How long Cancel and the destructor wait for the worker to end. */
    static constexpr int stopWaitMs = 3000;

    BrowserChooserDlg (LanguageFile* languageFile, GlobalConfiguration* settings, const SkinManager* skin);
    ~BrowserChooserDlg() override;

    /** Opens the dialog for the kind; with paths the scan starts at once.
        False while the worker still runs. */
    bool openFor (int kind, const DeviceInfo& info, const juce::StringArray& paths, bool recurse, bool append);
    void closeDialog (bool cancel);
    virtual void getTitleTexts (int kind, juce::String& title, juce::String& description) const;
    int getStatus() const;
    /** Moves the found items to the end of out. */
    void takeFoundItems (BrowserItemArray& out);
    bool isRecursive() const noexcept { return recursive; }
    bool isAppend() const noexcept { return append; }
    bool isScanning() const { return worker.isThreadRunning(); }
    int getFoundItemCount() const noexcept { return foundItems.size(); }
    BrowserWorkerThread& getWorker() noexcept { return worker; }

    /** The Choose Folder, Cancel and OK actions (the buttons and Escape run them). */
    void chooseFolder();
    void cancelPressed();
    void okPressed();

    virtual void applySkin();

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void timerCallback() override;
    void applyScaleFactor (bool apply) override;

    VYXLabelComponent* getProgressLabel() const noexcept { return progressLabel.get(); }
    VYXProgressBar* getProgressBar() const noexcept { return progressBar.get(); }
    juce::Button* getButton (const juce::String& name) const;

private:
    void startScan (const juce::StringArray& paths);
    void setIdleControls (bool idle);
    void setProgressText (const juce::String& text);
    void buildWidget (const juce::XmlElement& w);
    juce::Component* focusTarget() const;

    LanguageFile* languageFile = nullptr;
    GlobalConfiguration* settings = nullptr;
    const SkinManager* skinManager = nullptr;
    juce::Colour overlayColour { 0xB0101114 }, panelColour { 0xFF25262A };
    juce::Rectangle<int> overlayBounds { 0, 0, 1280, 932 };
    juce::Rectangle<float> panelBounds;
    float panelRadius = 6.0f;
    BrowserItemArray foundItems;
    DeviceInfo deviceInfo;
    int kind = 0;
    BrowserWorkerThread worker;
    bool cancelled = false;
    bool recursive = true;
    bool includeBanks = true;
    bool append = false;
    mutable juce::CriticalSection statusLock;
    int status = statusNone;

    std::unique_ptr<VYXPaintedButton> btnBrowse, btnCancel, btnClose;
    std::unique_ptr<VYXLabelComponent> labelTitle, labelDescription, labelDirectory, swatchProgress, progressLabel;
    std::unique_ptr<VYXProgressBar> progressBar;
    std::unique_ptr<VYXCheckBox> checkRecursive, checkBankFiles;

    JUCE_DECLARE_NON_COPYABLE (BrowserChooserDlg)
};
