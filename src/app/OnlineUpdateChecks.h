#pragma once

#include "app/DeferredActions.h"
#include "online/update/EditorUpdateSettings.h"
#include "online/update/TQ5AutoUpdateThread.h"
#include "online/update/ui/TQ5AutoUpdate.h"

#include <memory>

class GlobalConfiguration;
class SkinManager;

/** The update checks this program makes, behind the main window's deferred
    actions: the editor's feed read when the user asks (its information
    dialog, the progress window "TQ5-Edit Update" and the installer's
    download), the background check after a connection, and what the user
    is told when a download ends. The firmware check is not made here: it
    answers notChecked.

    A saved installer is never started: the user is told where it is, with
    "Show in Folder", and installs it with the system's package manager.

    Owned by the application (it outlives the main window); message thread
    only. The background thread is stopped within 4,000 ms when it goes.
*/
class OnlineUpdateChecks final : public UpdateChecks, private juce::ChangeListener
{
public:
    static constexpr const char* windowTitle = "TQ5-Edit Update";

    /** settings may be null (nothing is kept). */
    OnlineUpdateChecks (const SkinManager* skin, GlobalConfiguration* settings);
    ~OnlineUpdateChecks() override;

    /** The component the progress window centres on (the main window). */
    void setCentreComponent (juce::Component* component) noexcept { centre = component; }

    int checkEditorUpdate() override;
    int checkFirmwareUpdate (const DeviceInfo&, juce::String& latestVersion) override;
    void startBackgroundCheck (int firmwareMajor, int firmwareMinor) override;
    bool takeBackgroundResult (int& result) override;
    bool isBackgroundCheckRunning() const override { return background != nullptr; }
    bool isEditorUpdateWindowShowing() const override;
    bool bringEditorUpdateWindowToFront() override;

    /** The last check's component and its progress window (tests, gallery). */
    TQ5AutoUpdate* getEditorUpdate() const noexcept { return editorUpdate.get(); }
    juce::DialogWindow* getProgressWindow() const noexcept { return window.get(); }

private:
    struct ProgressWindow;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void tellDownloadEnd();
    void closeWindow();

    const SkinManager* skin;
    std::unique_ptr<EditorUpdateSettings> settings;
    juce::Component* centre = nullptr;
    std::unique_ptr<juce::DialogWindow> window;
    std::unique_ptr<TQ5AutoUpdate> editorUpdate;
    std::unique_ptr<TQ5AutoUpdateThread> background;

    JUCE_DECLARE_NON_COPYABLE (OnlineUpdateChecks)
};
