/*
 * Turns a feed entry into a modal question and, once that is accepted, into an installer file
 * saved by a worker thread. The skin decides which widgets exist, so the code that uses them later
 * checks for null. A check fills updateInfo, prepareInfoPanel picks the form to show from it, and
 * buttonClicked ends the dialog with the code that runInfoDialog tests. A download is a separate
 * step: downloadUpdate starts the thread, the timer copies the atomic progress into the value the
 * bar draws, and once the thread has stopped its result goes through finishDownload to the
 * listeners.
 */
#include "online/update/ui/VYXAutoUpdate.h"

#include "platform/FileChooserService.h"
#include "platform/Folders.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/builders/TextEditorProperties.h"

namespace
{
// Goes in front of the version text only when the feed's product selector is 0.
const char* const editorPrefix = "IMPORTANT!\nBefore clicking OK to install this update, please review the notes below "
                                 "to ensure your hardware has the required firmware version!\n\n";

// May return null; the callers store that as it is, since JUCE's addChildComponent ignores a null
// pointer, and test the label before each use.
std::unique_ptr<VYXLabelComponent> makeLabel (const SkinManager* skin, const juce::XmlElement& w)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (skin, &w, p);
    auto label = VYXLabelComponent::createFromSettings (p);
    if (label != nullptr)
    {
        label->setEditable (false);
        // A minimum scale of 1 stops JUCE from squeezing long text horizontally to make it fit.
        label->setMinimumHorizontalScale (1.0f);
    }
    return label;
}

void moveX (juce::Component* c, int x)
{
    if (c != nullptr)
        c->setTopLeftPosition (x, c->getY());
}
} // namespace

VYXAutoUpdate::VYXAutoUpdate (const SkinManager* skin, std::unique_ptr<VYXAutoUpdateFeed> f,
                              const VersionTriple& installed, UpdateSettings* s, const juce::String& key,
                              const juce::String& product)
    : installedVersion (installed), feed (std::move (f)), settings (s), productName (product), keyText (key)
{
    infoPanel.setName ("Update Info");
    buildFromSkin (skin);
    // Comes after buildFromSkin because it also sets the skip toggle, which must exist by then.
    loadSettings();
}

VYXAutoUpdate::~VYXAutoUpdate()
{
    // Polling ends before the thread object that each tick reads is destroyed.
    stopTimer();
    downloadThread.reset(); // asks the thread to stop and waits for it
}

//==============================================================================
void VYXAutoUpdate::buildFromSkin (const SkinManager* skin)
{
    auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("AutoUpdateSkin") : nullptr;
    if (section == nullptr)
        return;
    progressWidth = section->getIntAttribute ("progressWidth");
    progressHeight = section->getIntAttribute ("progressHeight");
    infoWidth = section->getIntAttribute ("infoWidth");
    infoHeight = section->getIntAttribute ("infoHeight");
    // Read before the widgets are built, because the progress bar's colours fall back to it.
    dialogColour = skinColour (*section, "dialogColor", dialogColour);
    infoPanel.colour = dialogColour;
    setSize (progressWidth, progressHeight);
    infoPanel.setSize (infoWidth, infoHeight);
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        buildWidget (skin, *w);
}

// Picks the widget by its name and ignores names it does not know. Widgets are added hidden;
// prepareInfoPanel and showProgress later reveal all children of their own panel.
void VYXAutoUpdate::buildWidget (const SkinManager* skin, const juce::XmlElement& w)
{
    const auto name = w.getStringAttribute ("name");
    const auto button = [this, skin, &w] { return createSkinPaintedButton (skin, &w, nullptr, this); };
    if (name == "progressDownloadLabel")
    {
        progressLabel = makeLabel (skin, w);
        if (progressLabel != nullptr)
            progressLabel->setText ("Downloading update...", juce::dontSendNotification);
        addChildComponent (progressLabel.get());
    }
    else if (name == "progressBar")
    {
        // The bar keeps a reference to shownProgress, a plain double used on the message thread,
        // and not to the atomic value handed to the download thread. showProgress copies from one
        // to the other.
        progressBar = std::make_unique<juce::ProgressBar> (shownProgress);
        progressBar->setColour (juce::ProgressBar::foregroundColourId, skinColour (w, "foregroundColor", dialogColour));
        progressBar->setColour (juce::ProgressBar::backgroundColourId, skinColour (w, "backgroundColor", dialogColour));
        progressBar->setBounds (skinRectangle (w, "bounds"));
        addChildComponent (progressBar.get());
    }
    else if (name == "progressCancelButton")
        addChildComponent ((progressCancelButton = button()).get());
    else if (name == "infoLabel")
        infoPanel.addChildComponent ((infoLabel = makeLabel (skin, w)).get());
    else if (name == "infoButtonLabel")
        infoPanel.addChildComponent ((infoButtonLabel = makeLabel (skin, w)).get());
    else if (name == "infoNotes")
    {
        infoNotes = createTextEditorFromSkin (skin, &w, "infoNotes");
        if (infoNotes != nullptr)
        {
            infoNotes->setMultiLine (true, true);
            infoNotes->setReadOnly (true);
            infoNotes->setScrollbarsShown (true);
            infoPanel.addChildComponent (infoNotes.get());
        }
    }
    else if (name == "infoNoCheckOnStartupToggle")
    {
        skipToggle = std::make_unique<juce::ToggleButton> (w.getStringAttribute ("text"));
        const auto colour = skinColour (w, "buttonColor", juce::Colour (0xffe8e8ea));
        for (auto id : { juce::ToggleButton::textColourId, juce::ToggleButton::tickColourId,
                         juce::ToggleButton::tickDisabledColourId })
            skipToggle->setColour (id, colour);
        skipToggle->setBounds (skinRectangle (w, "toggleRect"));
        skipToggle->addListener (this);
        infoPanel.addChildComponent (skipToggle.get());
    }
    else if (name == "infoOkayButton")
    {
        // OK has a normal place and a centred one for the form without Cancel. With positionX 200
        // and no centerPositionX both are 200, so the button stays where it is in either form.
        okButtonX = w.getIntAttribute ("positionX", skinRectangle (w, "bounds").getX());
        okButtonCentreX = w.getIntAttribute ("centerPositionX", okButtonX);
        infoPanel.addChildComponent ((okButton = button()).get());
    }
    else if (name == "infoCancelButton")
        infoPanel.addChildComponent ((cancelButton = button()).get());
}

void VYXAutoUpdate::paint (juce::Graphics& g)
{
    g.fillAll (dialogColour);
}

//==============================================================================
bool VYXAutoUpdate::parseUpdateFeed (const juce::String& platformKey)
{
    // Reading into a local keeps the previous updateInfo whole when the feed cannot be read.
    UpdateInfo read;
    if (feed == nullptr || ! feed->parseUpdateFeed (platformKey, read))
        return false;
    updateInfo = read;
    return true;
}

UpdateCheckResult VYXAutoUpdate::checkAndShowUpdate (const juce::String& platformKey)
{
    if (progressCancelButton != nullptr)
    {
        // An earlier download may have left this button dimmed and disabled through showProgress.
        progressCancelButton->setAlpha (1.0f);
        progressCancelButton->setEnabled (true);
    }
    if (! parseUpdateFeed (platformKey))
        return updateNone;
    return showUpdateInfo();
}

int VYXAutoUpdate::prepareInfoPanel()
{
    const auto& v = updateInfo.version;
    // Newer is decided first, so a release that is both newer and marked end of life gets the
    // newer form with its release notes. With 1.2.3 installed and 1.2.3 in the feed, the result is
    // 0 without the mark and 2 with it.
    const bool newer = v > installedVersion;
    if (! newer && ! updateInfo.endOfLife)
        return 0;
    // Reveals everything, Cancel included; the end-of-life form hides Cancel again further down.
    for (auto* c : infoPanel.getChildren())
        c->setVisible (true);
    if (infoNotes != nullptr)
        infoNotes->setText (newer ? updateInfo.releaseNotes : updateInfo.eolNotes, false);
    juce::String text, buttonText;
    if (newer)
    {
        const auto& i = installedVersion;
        // Minor and revision are padded to two digits here, so 1.2.3 reads 1.02.03. The
        // end-of-life text below does not pad and gives 1.2.3.
        text = juce::String (feed != nullptr && feed->getProductSelector() == 0 ? editorPrefix : "")
               + juce::String::formatted ("Version %u.%02u.%02u is available. You have version %u.%02u.%02u installed.",
                                          v.major, v.minor, v.revision, i.major, i.minor, i.revision);
        buttonText = "Click OK to download and install the update.";
    }
    else
        text = juce::String (v.major) + "." + juce::String (v.minor) + "." + juce::String (v.revision)
               + " is the final version of " + productName + ". No future updates are planned.";
    if (infoLabel != nullptr)
        infoLabel->setText (text, juce::dontSendNotification);
    if (infoButtonLabel != nullptr)
        infoButtonLabel->setText (buttonText, juce::dontSendNotification);
    // Position and visibility are set on each call, because the same panel serves both forms and
    // may still carry the other one's layout.
    moveX (okButton.get(), newer ? okButtonX : okButtonCentreX);
    if (cancelButton != nullptr)
        cancelButton->setVisible (newer);
    return newer ? 1 : 2;
}

UpdateCheckResult VYXAutoUpdate::showUpdateInfo()
{
    switch (prepareInfoPanel())
    {
        case 1:
            if (! runInfoDialog())
                return updateNone;
            return updateInfo.compatible ? updateAvailable : updateManualInstall;
        case 2:
            runInfoDialog(); // its answer changes nothing
            return updateEndOfLife;
        default:
            return updateNone;
    }
}

UpdateCheckResult VYXAutoUpdate::showUpdateInfoFor (const UpdateInfo& info)
{
    // Replaces the stored release, so a later downloadUpdate() without arguments fetches this one.
    updateInfo = info;
    return showUpdateInfo();
}

bool VYXAutoUpdate::runInfoDialog()
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "Software Update";
    // The window only borrows the panel, so the widgets and their contents outlive each dialog.
    options.content.setNonOwned (&infoPanel);
    options.componentToCentreAround = getParentComponent();
    options.dialogBackgroundColour = dialogColour;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    // Blocks in a modal loop. Only OK ends it with 1; any other ending counts as declined.
    return options.runModal() == 1;
}

void VYXAutoUpdate::endDialog (juce::Component& content, int result)
{
    // Closes only a dialog whose direct content is this component, not an outer dialog that merely
    // contains it deeper down. Outside a dialog nothing happens.
    if (auto* window = content.findParentComponentOfClass<juce::DialogWindow>())
        if (window->getContentComponent() == &content)
            window->exitModalState (result);
}

void VYXAutoUpdate::buttonClicked (juce::Button* b)
{
    if (b == progressCancelButton.get())
        cancelDownload();
    else if (b == okButton.get() || b == cancelButton.get())
    {
        // Runs for Cancel as well as OK, so declining an update still keeps the skip choice.
        // Clicks on the toggle itself also reach this handler, but match no branch and store
        // nothing.
        storeSkipCheck();
        endDialog (infoPanel, b == okButton.get() ? 1 : 0);
    }
}

//==============================================================================
bool VYXAutoUpdate::downloadUpdate()
{
    return downloadUpdate (updateInfo, keyText);
}

// True means that an attempt was made, not that it worked: an unusable address or a thread that
// does not start also gives true, with the failure reported through finishDownload.
bool VYXAutoUpdate::downloadUpdate (const UpdateInfo& info, const juce::String& key)
{
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::chooseFolder;
    request.title = "Save installer to...";
    request.initial = downloadFolder;
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return false;
    // Stored before the address is examined, so the choice is remembered even if the download then
    // fails.
    setDownloadFolder (chosen.getFirst());

    // The old thread has to be gone before the progress is set back to zero, or it could still
    // write its own value over the new one.
    stopTimer();
    downloadThread.reset();
    envelopeRefused = false;
    downloadProgress = 0.0;
    shownProgress = 0.0;
    const auto target = VYXAutoUpdateDownloadThread::targetFor (chosen.getFirst(), info.installerUrl,
                                                                info.installerExtension);
    if (target == juce::File())
    {
        // Not an installer this program saves: nothing is asked for.
        juce::Logger::writeToLog ("No installer name in the address " + info.installerUrl);
        finishDownload (downloadFailed);
        return true;
    }
    {
        const juce::ScopedLock lock (resultLock);
        // Set before the thread starts, so getDownloadResult cannot give the previous download's
        // outcome while the new one runs.
        downloadResult = downloadRunning;
    }
    setProgressText ("Downloading update...");
    showProgress (0.0);
    downloadThread = std::make_unique<VYXAutoUpdateDownloadThread> (info.installerUrl, target, downloadProgress,
                                                                    info.encrypted, key, downloadLimits);
    if (! downloadThread->startThread())
    {
        downloadThread.reset();
        finishDownload (downloadFailed);
        return true;
    }
    startTimer (pollIntervalMs);
    return true;
}

void VYXAutoUpdate::cancelDownload()
{
    // Only asks the thread to stop. The first tick that finds it stopped then finishes the
    // download and tells the listeners.
    if (downloadThread != nullptr)
        downloadThread->cancel();
}

void VYXAutoUpdate::timerCallback()
{
    if (downloadThread == nullptr)
    {
        stopTimer();
        return;
    }
    // Closing the window counts as cancelling. One of the two panels must therefore be on screen
    // by the first tick, one second after the start, or the download is cancelled.
    if (! isUpdateWindowShowing())
        downloadThread->cancel();
    showProgress (downloadProgress.load());
    if (downloadThread->isThreadRunning())
        return;
    stopTimer();
    // Copied before finishDownload, because listeners are called inside it and may ask for the
    // flag at once.
    envelopeRefused = downloadThread->wasEnvelopeRefused();
    finishDownload (downloadThread->getResult());
}

void VYXAutoUpdate::finishDownload (int result)
{
    {
        // The lock covers just the assignment, so it is not held while the listeners run.
        const juce::ScopedLock lock (resultLock);
        downloadResult = result;
    }
    // Listeners run while the window is still open. The 0 that then closes it carries no outcome;
    // that is read with getDownloadResult.
    sendSynchronousChangeMessage();
    endDialog (*this, 0);
}

void VYXAutoUpdate::showProgress (double fraction)
{
    for (auto* c : getChildren())
        c->setVisible (true);
    shownProgress = fraction;
    if (progressBar != nullptr)
        progressBar->repaint();
    // Nothing below is undone by a later, smaller fraction: checkAndShowUpdate makes Cancel usable
    // again and downloadUpdate resets the text.
    if (fraction != 1.0)
        return;
    setProgressText ("Processing...");
    if (progressCancelButton != nullptr)
    {
        progressCancelButton->setAlpha (0.3f);
        progressCancelButton->setEnabled (false);
    }
}

void VYXAutoUpdate::setProgressText (const juce::String& text)
{
    if (progressLabel != nullptr)
        progressLabel->setText (text, juce::dontSendNotification);
}

juce::String VYXAutoUpdate::getTargetPath() const
{
    // The thread object is kept after it has finished, so the path stays available to listeners
    // until the next download replaces it.
    return downloadThread != nullptr ? downloadThread->getTarget().getFullPathName() : juce::String();
}

bool VYXAutoUpdate::isUpdateWindowShowing() const
{
    return isShowing() || infoPanel.isShowing();
}

int VYXAutoUpdate::getDownloadResult() const
{
    const juce::ScopedLock lock (resultLock);
    return downloadResult;
}

//==============================================================================
void VYXAutoUpdate::loadSettings()
{
    const auto home = platform::Folders::homeFolder();
    const juce::String stored = settings != nullptr ? settings->getAutoUpdateDir() : juce::String();
    // A relative or empty setting becomes the empty File, because JUCE's File constructor expects
    // an absolute path.
    const juce::File folder = juce::File::isAbsolutePath (stored) ? juce::File (stored) : juce::File();
    // The profile folder itself is no download folder: its Downloads is.
    if (folder != juce::File() && folder.isDirectory() && folder != home)
        downloadFolder = folder;
    else
        downloadFolder = platform::Folders::downloadsFolder();
    skipCheck = settings != nullptr && settings->getAutoUpdateSkipCheck();
    if (skipToggle != nullptr)
        skipToggle->setToggleState (skipCheck, juce::dontSendNotification);
}

void VYXAutoUpdate::storeSkipCheck()
{
    // Without a toggle the saved setting stays as it is and is not overwritten.
    if (skipToggle == nullptr)
        return;
    skipCheck = skipToggle->getToggleState();
    if (settings != nullptr)
        settings->setAutoUpdateSkipCheck (skipCheck);
}

void VYXAutoUpdate::setDownloadFolder (const juce::File& folder)
{
    downloadFolder = folder;
    if (settings != nullptr)
        settings->setAutoUpdateDir (folder.getFullPathName());
}
