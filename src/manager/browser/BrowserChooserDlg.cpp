/*
 * Runs the browser's folder scan: the user picks a folder, a worker thread reads it, and a timer
 * on the dialog follows the worker and collects what it found. openFor prepares the dialog and may
 * start a scan at once; otherwise chooseFolder does so. Closing sets the status and sends a change
 * message, after which the owner reads getStatus and fetches the items with takeFoundItems. The
 * widgets come from the skin and any of them may be absent, so each use tests for null first.
 */
#include "manager/browser/BrowserChooserDlg.h"

#include "platform/FileChooserService.h"
#include "platform/WorkerOwner.h"
#include "settings/GlobalConfiguration.h"
#include "settings/LanguageFile.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/builders/SkinWidgetBuilders.h"

namespace
{
// The text starts as the fallback, which is what a dialog without a language file shows.
juce::String languageText (const LanguageFile* language, LanguageTextId id, const char* fallback)
{
    juce::String text (fallback);
    if (language != nullptr)
        language->getText (id, text);
    return text;
}

// Indexed by browser kind, so the order must follow the kinds' values. The "%d" is replaced as
// plain text in timerCallback and does not go through a formatter.
const char* const countTexts[] = { "%d Presets Found", "%d User Cabs Found", "%d Plenix(tm) IRs Found",
                                   "%d NAM Models Found" };
} // namespace

BrowserChooserDlg::BrowserChooserDlg (LanguageFile* language, GlobalConfiguration* configuration, const SkinManager* skin)
    : languageFile (language), settings (configuration), skinManager (skin)
{
    setComponentID ("BrowserChooserDlg");
    // Comes before setBounds because the skin may replace overlayBounds.
    applySkin();
    setBounds (overlayBounds);
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
}

BrowserChooserDlg::~BrowserChooserDlg()
{
    // Polling ends first, then the worker gets a limited time to stop, all before the members they
    // use are destroyed.
    stopTimer();
    platform::stopWorker (worker, "The folder scan", stopWaitMs);
}

//==============================================================================
void BrowserChooserDlg::getTitleTexts (int k, juce::String& title, juce::String& description) const
{
    // Both texts are emptied first, so an unknown kind yields two empty strings instead of the
    // caller's old ones.
    title.clear();
    description.clear();
    switch (k)
    {
        case BROWSER_KIND_PRESETS:
            title = languageText (languageFile, LanguageTextId::BROWSER_PRESET_TITLEBAR, "BROWSE FOR PRESETS");
            description = languageText (languageFile, LanguageTextId::BROWSER_PRESET_DESCR,
                                        "Choose a folder of preset files (.syx) to show in the browser.");
            break;
        case BROWSER_KIND_USER_CABS:
        case BROWSER_KIND_PLENIX_CABS:
            title = languageText (languageFile, LanguageTextId::BROWSER_CABS_TITLEBAR, "BROWSE FOR CABS");
            description = languageText (languageFile, LanguageTextId::BROWSER_CABS_DESCR,
                                        "Choose a folder of cab files (.syx, .ir, .wav) to show in the browser.");
            break;
        case BROWSER_KIND_NAM:
            title = languageText (languageFile, LanguageTextId::BROWSER_NAM_TITLEBAR, "BROWSE FOR NAM Models");
            description = languageText (languageFile, LanguageTextId::BROWSER_NAM_DESCR,
                                        "Choose a folder of NAM models (.nam, .syx) to show in the browser.");
            break;
        default: break;
    }
}

bool BrowserChooserDlg::openFor (int newKind, const DeviceInfo& info, const juce::StringArray& paths, bool recurse,
                                 bool appendResults)
{
    kind = newKind;
    deviceInfo = info;
    recursive = recurse;
    append = appendResults;
    juce::String title, description;
    getTitleTexts (kind, title, description);
    if (labelTitle != nullptr)
        labelTitle->setText (title, juce::dontSendNotification);
    if (labelDescription != nullptr)
        labelDescription->setText (description, juce::dontSendNotification);
    if (checkRecursive != nullptr)
    {
        checkRecursive->setButtonText (languageText (languageFile, LanguageTextId::BROWSER_CHECK_RECURSIVE,
                                                     "Include sub-folders when scanning"));
        // The sub-folder choice comes from the caller at each opening, while the bank file choice
        // below is kept from the last use. Neither sends a notification, so buttonClicked does not
        // run for them.
        checkRecursive->setToggleState (recursive, juce::dontSendNotification);
    }
    if (checkBankFiles != nullptr)
    {
        checkBankFiles->setButtonText (languageText (languageFile, LanguageTextId::BROWSER_CHECK_BANK_FILES,
                                                     "Include bank files when scanning"));
        checkBankFiles->setToggleState (includeBanks, juce::dontSendNotification);
    }
    // A cancelled scan may still be stuck in a slow read. The worker's kind and device must not
    // change under a running thread, so opening is refused until it has ended.
    if (worker.isThreadRunning())
        return false;

    {
        // The earlier result is wiped so that getStatus does not report the last closing while the
        // dialog is open again.
        const juce::ScopedLock sl (statusLock);
        status = statusNone;
    }
    worker.setKind (kind);
    worker.setDeviceInfo (deviceInfo);
    setProgressText ({});
    if (progressBar != nullptr)
        progressBar->progress = 0.0;

    // The dialog is shown before the focus is moved, since a component must be on screen to take
    // it.
    setVisible (true);
    toFront (true);
    if (! paths.isEmpty())
    {
        startScan (paths);
    }
    else
    {
        if (labelDirectory != nullptr)
        {
            labelDirectory->setText ({}, juce::dontSendNotification);
            labelDirectory->setTooltip ({});
        }
        // This enables the close button too, so switching that one off has to follow. Nothing has
        // been scanned yet, and the button comes back when a scan ends.
        setIdleControls (true);
        if (btnClose != nullptr)
            btnClose->setEnabled (false);
    }
    // Asked after the scan may have started: the target is Cancel during a scan, and Browse when
    // the dialog waits for a folder.
    if (auto* target = focusTarget(); target != nullptr && isShowing())
        target->grabKeyboardFocus();
    return true;
}

void BrowserChooserDlg::startScan (const juce::StringArray& paths)
{
    // A second start during a scan, or one without folders, is ignored.
    if (worker.isThreadRunning() || paths.isEmpty())
        return;
    cancelled = false;
    if (labelDirectory != nullptr)
    {
        // With several folders the label shows the first, while the worker gets them all.
        labelDirectory->setText (paths[0], juce::dontSendNotification);
        labelDirectory->setTooltip (paths[0]);
    }
    setProgressText ("Scanning...");
    setIdleControls (false);
    worker.setWavImportFormat (settings != nullptr ? settings->wavImportFormat : 3);
    // The folders and options are handed over before the thread starts, so the worker has them
    // from its first step.
    worker.setFolders (paths, recursive, includeBanks);
    worker.startThread();
    // Looks at the worker 20 times a second. The same timer notices the end of the scan, so
    // results are collected without a call from the worker thread.
    startTimer (50);
}

// The status must be set before the change message, because listeners read it to tell OK from
// Cancel. The message is delivered later, not inside this call, so after OK the items stay here
// until takeFoundItems fetches them.
void BrowserChooserDlg::closeDialog (bool cancel)
{
    stopTimer();
    setVisible (false);
    setWantsKeyboardFocus (false);
    {
        const juce::ScopedLock sl (statusLock);
        status = cancel ? statusCancelled : statusOk;
    }
    // A cancelled dialog deletes what it found, leaving nothing for takeFoundItems.
    if (cancel)
        foundItems.clear();
    setWantsKeyboardFocus (true);
    sendChangeMessage();
}

int BrowserChooserDlg::getStatus() const
{
    const juce::ScopedLock sl (statusLock);
    return status;
}

// Hands the items over to the caller, adding to what the array already holds: 3 present and 5
// found make 8.
void BrowserChooserDlg::takeFoundItems (BrowserItemArray& out)
{
    out.ensureStorageAllocated (out.size() + foundItems.size());
    for (auto* item : foundItems)
        out.add (item);
    // The false keeps the objects alive; deleting them here would leave the caller with dangling
    // pointers.
    foundItems.clear (false);
}

//==============================================================================
void BrowserChooserDlg::timerCallback()
{
    // Counts the worker's items together with those already collected, so results kept from an
    // earlier scan stay in the total. With 12 and 0 the label reads "12 Presets Found".
    const int count = worker.getItemCount() + foundItems.size();
    if (progressLabel != nullptr && isValidBrowserKind (kind))
        progressLabel->setText (juce::String (countTexts[kind]).replace ("%d", juce::String (count)),
                                juce::dontSendNotification);
    if (worker.isThreadRunning())
    {
        // The value is 1.0 for the whole scan and 0.0 afterwards. It tells busy from idle, not how
        // far the scan has got.
        if (progressBar != nullptr)
            progressBar->progress = 1.0;
        // An empty status leaves the last text standing, at first "Scanning...".
        if (const auto text = worker.getStatusText(); text.isNotEmpty())
            setProgressText (text);
        return;
    }
    // The thread has ended by this point, so the items can be moved out without racing it.
    // Stopping the timer makes this part run once for each scan.
    stopTimer();
    if (progressBar != nullptr)
        progressBar->progress = 0.0;
    setProgressText (cancelled ? "Scan Canceled." : "Scan Complete.");
    setIdleControls (true);
    // Also done after a cancelled scan, so the user can still accept the part that was found.
    worker.takeItems (foundItems);
    // The close button was disabled during the scan and can take the focus again now that
    // setIdleControls has enabled it.
    if (btnClose != nullptr && isShowing())
        btnClose->grabKeyboardFocus();
}

void BrowserChooserDlg::setProgressText (const juce::String& text)
{
    if (progressBar != nullptr)
        progressBar->setStatusText (text);
}

void BrowserChooserDlg::setIdleControls (bool idle)
{
    // The casts give the list one element type, as the buttons and check boxes are held by
    // different pointer types.
    for (juce::Component* c : { static_cast<juce::Component*> (btnBrowse.get()), static_cast<juce::Component*> (btnClose.get()),
                                static_cast<juce::Component*> (checkRecursive.get()),
                                static_cast<juce::Component*> (checkBankFiles.get()) })
        if (c != nullptr)
            c->setEnabled (idle);
    // Cancel stays usable in both states: during a scan it stops the worker, otherwise it closes
    // the dialog.
    if (btnCancel != nullptr)
        btnCancel->setEnabled (true);
}

// Picks the button that is the likeliest next step: Cancel during a scan, then Close if there is
// something to accept, then Browse. The result is null when the skin has no Cancel button to fall
// back on.
juce::Component* BrowserChooserDlg::focusTarget() const
{
    if (worker.isThreadRunning())
        return btnCancel.get();
    if (btnClose != nullptr && btnClose->isEnabled())
        return btnClose.get();
    if (btnBrowse != nullptr && btnBrowse->isEnabled())
        return btnBrowse.get();
    return btnCancel.get();
}

void BrowserChooserDlg::focusGained (FocusChangeType)
{
    // The dialog takes the focus itself just to pass it on. Without a button on screen it keeps
    // it, and Escape still reaches keyPressed.
    if (auto* target = focusTarget(); target != nullptr && target->isShowing())
        target->grabKeyboardFocus();
}

//==============================================================================
void BrowserChooserDlg::chooseFolder()
{
    juce::String folder = settings != nullptr ? settings->mruDirImport : juce::String();
    useDocumentsFolderIfMissing (folder);
    juce::String title, description;
    getTitleTexts (kind, title, description);
    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::chooseFolder;
    request.title = description;
    // A juce::File must be built from an absolute path, so anything else becomes an empty file and
    // the chooser gets no starting folder.
    request.initial = juce::File::isAbsolutePath (folder) ? juce::File (folder) : juce::File();
    request.patterns = "*";
    const auto chosen = platform::FileChooserService::get().choose (request);
    // Leaving the chooser without a folder changes nothing, so results of an earlier scan remain.
    if (chosen.isEmpty())
        return;
    if (settings != nullptr)
        settings->mruDirImport = chosen.getFirst().getFullPathName() + juce::File::getSeparatorString();
    // The focus moves to Cancel before startScan disables the Browse button that may be holding
    // it.
    if (btnCancel != nullptr && btnCancel->isShowing())
        btnCancel->grabKeyboardFocus();
    // A newly chosen folder replaces the earlier results.
    foundItems.clear();
    startScan ({ chosen.getFirst().getFullPathName() });
}

// Has two stages: during a scan it stops the worker and leaves the dialog open, and with no scan
// running it closes the dialog and drops the items.
void BrowserChooserDlg::cancelPressed()
{
    if (worker.isThreadRunning())
    {
        // The worker looks at its stop request between files and pieces, so it
        // normally ends within the wait; one still in a slow read is left to
        // end by itself, and the timer takes what it found once it has.
        worker.signalThreadShouldExit();
        worker.waitForThreadToExit (stopWaitMs);
        // Read by the timer's last tick to choose "Scan Canceled." over "Scan Complete.". The wait
        // above blocks the message thread, so that tick cannot come before the flag is set.
        cancelled = true;
        return;
    }
    closeDialog (true);
}

void BrowserChooserDlg::okPressed()
{
    closeDialog (false);
}

// The check boxes merely record their state, which the next startScan hands to the worker; a scan
// already running is not affected.
void BrowserChooserDlg::buttonClicked (juce::Button* button)
{
    if (button == btnBrowse.get())
        chooseFolder();
    else if (button == btnCancel.get())
        cancelPressed();
    else if (button == btnClose.get())
        okPressed();
    else if (button == checkRecursive.get())
        recursive = checkRecursive->getToggleState();
    else if (button == checkBankFiles.get())
        includeBanks = checkBankFiles->getToggleState();
}

bool BrowserChooserDlg::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        // Works like the Cancel button, so during a scan the first Escape stops it and a later one
        // closes the dialog.
        cancelPressed();
        return true;
    }
    return false;
}

juce::Button* BrowserChooserDlg::getButton (const juce::String& name) const
{
    if (name == "btnBrowse") return btnBrowse.get();
    if (name == "btnCancel") return btnCancel.get();
    if (name == "btnClose") return btnClose.get();
    if (name == "checkRecursive") return checkRecursive.get();
    if (name == "checkBankFiles") return checkBankFiles.get();
    // Null stands for an unknown name as well as for a button the skin did not supply.
    return nullptr;
}

//==============================================================================
void BrowserChooserDlg::applySkin()
{
    auto* root = skinManager != nullptr ? skinManager->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("BrowserDialog") : nullptr;
    // Without a skin or its section the default bounds and colours stay, and no widgets are built.
    if (section == nullptr)
        return;
    // "backgroudBounds" is the key's spelling in the skin format.
    if (const auto r = skinRectangle (*section, "backgroudBounds"); ! r.isEmpty())
        overlayBounds = r;
    panelBounds = parseSkinRect (section->getStringAttribute ("dlgBounds"));
    // A position of exactly 0, 0 asks for centring. A 400 by 200 panel in a 1000 by 600 overlay at
    // the origin ends up at 300, 200.
    if (panelBounds.getX() == 0.0f && panelBounds.getY() == 0.0f)
        panelBounds.setCentre (overlayBounds.toFloat().getCentre());
    // The present colour is passed as the default, so a key absent from the skin leaves it
    // unchanged.
    overlayColour = skinColour (*section, "backgroundColor", overlayColour);
    panelColour = skinColour (*section, "dlgColor", panelColour);
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        buildWidget (*w);
}

void BrowserChooserDlg::buildWidget (const juce::XmlElement& w)
{
    const auto name = w.getStringAttribute ("name");
    // Puts a new widget in its member, then names, labels and shows it. The member owns the
    // widget, so a second skin entry with the same name replaces the first. A builder that returns
    // null leaves the member empty, which is why callers test it before adding a listener.
    auto place = [&] (auto& slot, auto made) {
        slot = std::move (made);
        if (slot == nullptr)
            return;
        slot->setComponentID (name);
        applyDefaultAccessibilityLabel (slot.get(), &w, name);
        addAndMakeVisible (*slot);
    };
    auto label = [&] {
        LabelProperties p;
        VYXLabelComponent::readSkinSettings (skinManager, &w, p);
        return VYXLabelComponent::createFromSettings (p);
    };
    // The name decides which member is filled; a widget with a name not handled here is ignored.
    if (name == "labelTitle") place (labelTitle, label());
    else if (name == "labelDescription") place (labelDescription, label());
    else if (name == "labelDirectory") place (labelDirectory, label());
    else if (name == "swatchProgress") place (swatchProgress, label());
    else if (name == "progressLabel") place (progressLabel, label());
    else if (name == "btnBrowse" || name == "btnCancel" || name == "btnClose")
    {
        auto& slot = name == "btnBrowse" ? btnBrowse : name == "btnCancel" ? btnCancel : btnClose;
        place (slot, createPaintedButtonFromSkin (skinManager, &w, false));
        if (slot != nullptr)
            slot->addListener (this);
    }
    else if (name == "checkRecursive" || name == "checkBankFiles")
    {
        auto& slot = name == "checkRecursive" ? checkRecursive : checkBankFiles;
        place (slot, createCheckBoxFromSkin (skinManager, &w));
        if (slot != nullptr)
            slot->addListener (this);
    }
    else if (name == "progressBar")
    {
        auto bar = std::make_unique<VYXProgressBar>();
        bar->setBounds (skinBounds (w));
        bar->setColour (juce::ProgressBar::foregroundColourId, skinColour (w, "foregroundColor", juce::Colour (0xffffbc00)));
        bar->setColour (juce::ProgressBar::backgroundColourId, skinColour (w, "backgroundColor", juce::Colour (0xff1c1d20)));
        place (progressBar, std::move (bar));
    }
}

void BrowserChooserDlg::paint (juce::Graphics& g)
{
    // The overlay colour fills the whole dialog first and the rounded panel goes on top of it.
    g.fillAll (overlayColour);
    g.setColour (panelColour);
    g.fillRoundedRectangle (panelBounds, panelRadius);
}

void BrowserChooserDlg::applyScaleFactor (bool apply)
{
    juce::ignoreUnused (apply);
    const auto s = (float) getScaleFactor();
    // The transform is set from the present factor and replaces the old one, so repeated calls do
    // not add up.
    setTransform (juce::AffineTransform::scale (s));
}
