#pragma once

#include "model/vocabulary/CommandId.h"
#include "app/DeferredActions.h"
#include "app/MainContentAccess.h"
#include "app/MainPanel.h"
#include "device/state/manager/DeviceModelRequirement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class DeviceLockHolder;
class LanguageFile;
class MainContentComponent;
class MainWindowCommands;
class MidiProcessing;
class SkinManager;
class TQ5MenuBarModel;
class TrevDeviceManager;
class TrevGlobalConfiguration;
class VyxLookAndFeel;

/** The editor's main window and its heartbeat.

    A document window titled with the program's name, whose title bar (drawn
    by the application look-and-feel) carries the menu bar and the skin's
    title-bar buttons (pause, settings, "View Normal Size"). It hosts the main
    content and runs a 33 ms timer that drives every conversation with the
    unit: each tick delivers a pending device-manager event, decides whether
    the unit is connected and opens the configured ports (retrying every
    second, five seconds after a restart), runs one step of the device
    manager's queue (in abort mode while disconnected), lets every panel of
    the content's table do its per-tick work, carries out a pending pause or
    resume, rewrites the settings' poll periods and starts the next deferred
    action. The tick never waits: every step returns at once.

    It also runs the firmware compatibility check when the version query
    ends, decides whether the program may quit, and keeps the window state
    and the recent-preset list in the settings.

    Owned by the application object; message thread only. Worker threads
    never call it: the device manager's events reach it through the tick.
*/
class MainAppWindow final : public juce::DocumentWindow,
                            private juce::Button::Listener,
                            private juce::Timer,
                            public juce::ChangeBroadcaster,
                            public juce::ChangeListener
{
public:
    /** The commands of the title-bar buttons, the window's own and the ones it invokes. */
    enum CommandIds
    {
        showAvailableDevicesCommand = CMD_SHOW_AVAILABLE_DEVICES,
        showSettingsCommand = CMD_PREFERENCES,
        fullScreenCommand = CMD_FULL_SCREEN,
        viewNormalSizeCommand = CMD_NORMAL_SIZE,
        pauseCommunicationsCommand = CMD_PAUSE_COMMUNICATIONS,
    };

    /** What the window works with; any may be null (a window without them
        shows, and its tick does nothing). */
    struct Services
    {
        MidiProcessing* midi = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        TrevGlobalConfiguration* settings = nullptr;
        LanguageFile* languageFile = nullptr;
        const SkinManager* skinManager = nullptr;
        DeviceLockHolder* deviceLockHolder = nullptr;
        juce::ApplicationCommandManager* commandManager = nullptr;
        /** The application's command target when it has one; otherwise the
            window's own commands become the first target. */
        juce::ApplicationCommandTarget* commandTarget = nullptr;
        /** The firmware requirement table (ended by model -1). */
        const DeviceModelRequirement* firmwareRequirements = nullptr;
        /** The update checks (null: none ever finds an update). */
        UpdateChecks* updateChecks = nullptr;

        /** The managers of the running application's container. */
        static Services fromApplication();
    };

    static constexpr int tickIntervalMs = 33;
    static constexpr int portRetryMs = 1000, portRetryAfterRestartMs = 5000;
    static constexpr juce::int64 wallClockGapMs = 10000;

    /** Takes the title-bar height and buttons from the look (or the
        desktop's default look when none is given and that is ours). The
        content is the main content component (MainContentAdapter) unless one
        is given (tests). */
    explicit MainAppWindow (VyxLookAndFeel* look = nullptr);
    MainAppWindow (VyxLookAndFeel* look, const Services& services, std::unique_ptr<MainContentAccess> content = nullptr);
    ~MainAppWindow() override;

    /** Where the title-bar buttons' commands go when the shell fills it in;
        empty, the window performs its own (1401, 1402, 1404). */
    std::function<void (int commandId)> performCommand;

    /** Shows the model's menus in a bar on the title bar (none: no bar). */
    void setMainMenuBarModel (TQ5MenuBarModel* model);
    juce::MenuBarComponent* getMainMenuBar() const noexcept { return menuBar.get(); }

    MainContentAccess& getContent() const noexcept { return *content; }
    /** The main content component, or null when another content was given (tests). */
    MainContentComponent* getMainContent() const noexcept;

    //==========================================================================
    // The tick and its steps.

    void timerCallback() override;
    void setConnected (bool connected);
    void openConfiguredPorts();
    void restartMidi();
    void serviceDeviceAndPanels();
    bool updateDeviceLock (bool pausing);
    /** Closes the input (or output) port and opens it again by MIDI_IN (or
        MIDI_OUT); reopenInputPort and reopenOutputPort are its two uses. */
    void reopenPort (bool input);
    void reopenInputPort();
    void reopenOutputPort();
    void clearPortsAfterConflict();
    /** The unit on the chosen ports was refused (not answering, another model,
        too old a firmware): the ports close but stay chosen, and are not
        opened again while MIDI_IN and MIDI_OUT name them, until the user
        chooses a port or Connect in the devices dialog. */
    void refuseUnitOnPorts();
    bool isUnitRefused() const noexcept { return refusedIn.isNotEmpty() || refusedOut.isNotEmpty(); }
    void checkForMultipleUnits();

    /** Asks for the pause state to change on a coming tick (command 1404). */
    void requestPauseToggle();
    void setCommunicationBlocked (bool blocked) noexcept { communicationBlocked = blocked; }
    bool isCommunicationBlocked() const noexcept { return communicationBlocked; }
    bool isPauseRequested() const noexcept { return pauseRequested; }
    bool isConnected() const noexcept { return connected; }

    /** 1 after the connection or the pause state changed. */
    int getBroadcastEvent() const;
    void publishStateChange();

    /** Whether the program may end now (asked by systemRequestedQuit); when
        it may, the window state and the recent presets are stored. */
    bool canClose();
    /** A quit asked by a signal (a logout, a shutdown): the memory manager
        closes as on a lost link, so that nothing holds the program. */
    void closeForQuitSignal();

    juce::Component* getVisibleDialog() const { return content != nullptr ? content->getVisibleDialog() : nullptr; }
    bool isDialogVisible() const { return getVisibleDialog() != nullptr; }

    /** Copies the content's panel table again, after the application filled slots. */
    void readPanels();

    void setNormalSize();
    void setFullScreenSize();
    double getScaleFactor() const;
    int getDefaultWidth() const noexcept { return defaultWidth; }
    int getDefaultHeight() const noexcept { return defaultHeight; }
    juce::ComponentBoundsConstrainer& getBoundsConstrainer() noexcept { return constrainer; }

    //==========================================================================
    // Version check and deferred actions.

    void queueDeferredAction (int code) { deferredActions.queue (code); }
    const DeferredActionQueue& getDeferredActions() const noexcept { return deferredActions; }
    bool checkFirmwareCompatibility();
    void checkFirmwareUpdate();
    void checkEditorUpdate();
    void startBackgroundUpdateCheck();
    /** Command 2301 "About...": the About box filled for the editor and the
        connected unit, over the content. */
    void showAboutBox();
    /** Shows or removes the tooltip window (the application's). */
    void setTooltipsEnabled (bool enabled);

    //==========================================================================
    // Seams and figures for tests.

    /** The wall clock of the sleep check (default: the system time in ms). */
    void setWallClock (std::function<juce::int64()> clock) { wallClock = std::move (clock); }
    int getPortOpenAttempts() const noexcept { return portOpenAttempts; }
    juce::uint32 getLastPortAttempt() const noexcept { return lastPortAttempt; }
    int getPortRetryInterval() const noexcept { return portRetryInterval; }
    int getRestartCount() const noexcept { return restarts; }
    /** Stops or starts the 33 ms timer (tests drive the tick by hand). */
    void setTickRunning (bool running);

    void closeButtonPressed() override;
    void maximiseButtonPressed() override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;

public:
    /** The device manager's events (the content registers the window). */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void perform (int commandId);
    void removeTitleBarButtons();
    void setUpSize();
    void fillRecentPresets();
    void runPauseRequest();
    bool isQueueIdle() const;
    void writePollPeriods (bool dialogShown);
    void runDeferredActions (bool dialogShown);
    void collectBackgroundUpdate();
    void setPauseButton (bool on);
    juce::String languageText (int id) const;
    /** An operation that ended by a time-out, told in the user's language. */
    void showCommunicationFailure (const juce::String& operationName, const juce::String& detail) const;
    UpdateChecks& updates() noexcept;

    VyxLookAndFeel* look = nullptr;
    Services services;
    std::unique_ptr<MainContentAccess> content;
    MainPanelTable panels;
    std::unique_ptr<MainWindowCommands> ownCommands;
    std::unique_ptr<juce::MenuBarComponent> menuBar;
    NoUpdateChecks noUpdates;
    juce::ComponentBoundsConstrainer constrainer;

    int defaultWidth = 1280, defaultHeight = 932;
    bool connected = false;
    juce::uint32 lastPortAttempt = 0;
    int portRetryInterval = portRetryMs;
    juce::String refusedIn, refusedOut;   // the ports of a refused unit, not opened again
    bool unitsCounted = false;            // more than one unit was looked for in the first port list
    juce::int64 lastTickTime = 0;
    bool pauseRequested = false;
    bool communicationBlocked = false;
    bool firmwareToolOpened = false;
    /** The firmware tool had the ports at the last tick. */
    bool firmwareToolOwnedPorts = false;
    bool awaitingVersion = false;   // the version query of this connection has not ended
    juce::int64 lastUpdateCheck = 0;
    int portOpenAttempts = 0;
    int restarts = 0;
    std::function<juce::int64()> wallClock;
    DeferredActionQueue deferredActions;

    mutable juce::CriticalSection broadcastLock;
    int broadcastEvent = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainAppWindow)
};
