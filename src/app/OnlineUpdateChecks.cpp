/*
 * Runs two separate update checks: one the user asks for, with dialogs and a download, and one on
 * a background thread whose result is collected by polling. The first compares the feed with the
 * installed version, asks the user, then shows the updater in a progress window. The end of the
 * download comes back through changeListenerCallback, which closes the window and tells the user.
 * The window shows the updater without owning it, so it must be closed before the updater is
 * replaced or destroyed.
 */
#include "app/OnlineUpdateChecks.h"

#include "online/net/OnlineEndpoints.h"
#include "platform/AlertService.h"
#include "platform/Launcher.h"
#include "platform/ProgramVersion.h"

namespace
{
VersionTriple installedVersion()
{
    const auto v = platform::ProgramVersion::current();
    return { v.major, v.minor, v.revision };
}
} // namespace

/** The window the progress panel shows in: closing it (its button or
    Escape) hides it, which the panel's poll takes as a cancel. */
struct OnlineUpdateChecks::ProgressWindow : juce::DialogWindow
{
    ProgressWindow (juce::Colour background)
        : juce::DialogWindow (OnlineUpdateChecks::windowTitle, background, true, true)
    {
        setUsingNativeTitleBar (true);
        setResizable (false, false);
    }

    void closeButtonPressed() override { setVisible (false); }
};

OnlineUpdateChecks::OnlineUpdateChecks (const SkinManager* skinManager, GlobalConfiguration* configuration)
    : skin (skinManager),
      settings (configuration != nullptr ? std::make_unique<EditorUpdateSettings> (*configuration) : nullptr)
{
}

OnlineUpdateChecks::~OnlineUpdateChecks()
{
    // The window goes first because its content is the updater deleted next.
    closeWindow();
    editorUpdate.reset();
    background.reset();
}

int OnlineUpdateChecks::checkEditorUpdate()
{
    closeWindow();
    editorUpdate = std::make_unique<TQ5AutoUpdate> (skin, installedVersion(), settings.get(), OnlineEndpoints::installerKey());
    editorUpdate->addChangeListener (this);
    // A feed that cannot be read gives the same answer as having no update.
    if (! editorUpdate->parseUpdateFeed ({}))
        return updateNone;

    const auto& info = editorUpdate->updateInfo;
    // The firmware is passed as not reported, so it holds back no update in this check.
    const int result = VYXAutoUpdateFeed::compareVersions (info, installedVersion(), { VersionTriple::notReported, 0, 0 });
    if (result == updateNone && info.endOfLife)
        return editorUpdate->showUpdateInfo(); // the final-version notice: 2
    if (result != updateAvailable)
        return result;
    // A user who declines ends the check here, but the caller still gets updateAvailable: the
    // result tells what the feed offers, not what was chosen.
    if (editorUpdate->showUpdateInfo() != updateAvailable)
        return result;

    window = std::make_unique<ProgressWindow> (editorUpdate->getDialogColour());
    // Passing true sizes the window to its content, so this comes before the centring, which uses
    // the window's width and height.
    window->setContentNonOwned (editorUpdate.get(), true);
    window->centreAroundComponent (centre, window->getWidth(), window->getHeight());
    window->setVisible (true);
    // A download that does not start sends the window away at once; otherwise it stays until the
    // end is reported.
    if (! editorUpdate->downloadUpdate())
        closeWindow();
    return result;
}

int OnlineUpdateChecks::checkFirmwareUpdate (const DeviceInfo&, juce::String& latestVersion)
{
    // Cleared so that the caller cannot mistake an older text for a version found now.
    latestVersion.clear();
    return notChecked;
}

// A major of 2 with a minor of -1 becomes 2.0.0, since a negative minor counts as 0; a negative
// major means no unit.
void OnlineUpdateChecks::startBackgroundCheck (int firmwareMajor, int firmwareMinor)
{
    // One check at a time: a finished one also blocks a new start until takeBackgroundResult has
    // collected it.
    if (background != nullptr)
        return;
    // -1: no unit, whose firmware then holds back no update.
    const VersionTriple firmware = firmwareMajor < 0 ? VersionTriple { VersionTriple::notReported, 0, 0 }
                                                     : VersionTriple { (juce::uint32) firmwareMajor,
                                                                       (juce::uint32) juce::jmax (0, firmwareMinor), 0 };
    background = std::make_unique<TQ5AutoUpdateThread>();
    // A thread that did not start is dropped, so isBackgroundCheckRunning answers false and a
    // later call can try again.
    if (! background->startCheck (0, installedVersion(), firmware, {}))
        background.reset();
}

bool OnlineUpdateChecks::takeBackgroundResult (int& result)
{
    if (background == nullptr || ! background->getResult (result))
        return false;
    // The result is handed out once; the next call answers false until another check ends.
    background.reset();
    return true;
}

bool OnlineUpdateChecks::isEditorUpdateWindowShowing() const
{
    return editorUpdate != nullptr && editorUpdate->isUpdateWindowShowing();
}

bool OnlineUpdateChecks::bringEditorUpdateWindowToFront()
{
    if (! isEditorUpdateWindowShowing())
        return false;
    // Either the updater itself is on screen, inside the progress window, or its information panel
    // is; the one showing leads to the window to raise.
    auto& shown = editorUpdate->isShowing() ? static_cast<juce::Component&> (*editorUpdate) : editorUpdate->getInfoPanel();
    if (auto* top = shown.getTopLevelComponent())
        top->toFront (true);
    return true;
}

void OnlineUpdateChecks::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (editorUpdate == nullptr || source != editorUpdate.get())
        return;
    // Closed before the notices so that the progress window does not linger behind them. The
    // updater stays alive, as tellDownloadEnd reads its result.
    closeWindow();
    tellDownloadEnd();
}

void OnlineUpdateChecks::tellDownloadEnd()
{
    auto& alerts = platform::AlertService::get();
    using Icon = platform::AlertService::Icon;
    switch (editorUpdate->getDownloadResult())
    {
        case downloadFinished:
        {
            const juce::File saved (editorUpdate->getTargetPath());
            // Answer 0 is "Show in Folder", which opens the folder holding the file, not the file
            // itself.
            if (alerts.askTitled (Icon::info, "Software Update",
                                  "The update was saved to:\n" + saved.getFullPathName() + VYXAutoUpdate::savedTail,
                                  { "Show in Folder", "OK" })
                == 0)
                platform::Launcher::openFile (saved.getParentDirectory());
            break;
        }
        case downloadCancelled:
            // A refused envelope gets its own warning first, followed by the general cancel
            // notice.
            if (editorUpdate->wasEnvelopeRefused())
                alerts.showNotice (Icon::warning, {}, VYXAutoUpdateDownloadThread::envelopeWarning);
            alerts.showNotice (Icon::warning, "Software Update", "Update canceled.");
            break;
        case downloadFailed:
            alerts.showNotice (Icon::warning, "Software Update", "Download error.");
            break;
        default:
            break;
    }
}

void OnlineUpdateChecks::closeWindow()
{
    if (window == nullptr)
        return;
    window->setVisible (false);
    // Detaches the updater without deleting it, as it was set as non-owned content.
    window->clearContentComponent();
    window.reset();
}
