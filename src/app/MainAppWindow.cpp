/*
 * Runs the editor's main window: a timer tick watches the MIDI link, opens and retries the ports,
 * services the device manager's queue and drives the panels. A change of the link goes through
 * setConnected, which queues the version query; the outcome returns through
 * changeListenerCallback, which starts the initialisation or refuses the unit. Pause requests and
 * deferred actions are only noted when they are asked for, and a tick carries them out. On
 * destruction the timer stops first, then the content goes while the window is still whole.
 */
#include "app/MainAppWindow.h"

#include "app/FirmwareCompatibility.h"
#include "app/MainWindowCommands.h"
#include "app/MainContentAdapter.h"
#include "app/PanelContext.h"
#include "app/EditorAboutBox.h"
#include "app/MainContentComponent.h"
#include "app/PausedCommContent.h"
#include "app/TQ5MenuBarModel.h"
#include "app/TrevApplication.h"
#include "app/commands/TrevCommandTarget.h"
#include "settings/LanguageFile.h"
#include "settings/LanguageTexts.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/messages/DeviceModels.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "skin/TQ5SkinManager.h"
#include "skin/look/VyxLookAndFeel.h"
#include "widgets/VYXDrawableButton.h"

#include <utility>
#include <cstdlib>

namespace
{
/** The look's three title-bar buttons, present or not. */
std::array<juce::Button*, 3> skinTitleBarButtons (const VyxLookAndFeel* look)
{
    // A null look gives an array of three null pointers, and a look may lack some of the buttons,
    // so callers test each entry.
    if (look == nullptr)
        return {};

    return { look->getPauseButton(), look->getSettingsButton(), look->getNetbookButton() };
}

/** Milliseconds between two readings of the wrapping millisecond counter, either way round. */
juce::uint32 distance (juce::uint32 a, juce::uint32 b) noexcept
{
    // The unsigned difference is read as signed, so a wrap of the counter does no harm: 5 against
    // 0xFFFFFFFB gives 10, and so does the reverse. The reverse order does occur, because
    // restartMidi stamps its time after the tick has taken its own. Negating in 64 bits avoids an
    // overflow for the most negative value.
    const auto d = (juce::int32) (a - b);
    return d < 0 ? (juce::uint32) (-(juce::int64) d) : (juce::uint32) d;
}

bool isPortNameWanted (const juce::String& name)
{
    // An empty name and "<< none >>" both mean that no port is chosen, so neither is ever tried as
    // a port.
    return name.isNotEmpty() && name != "<< none >>";
}

constexpr int languagePauseRefused = 105;
constexpr int languageQuitRefused = 106;
constexpr int languagePausedLarge = 103;
constexpr int languagePausedSmall = 104;
constexpr int languageRefusedUnitPortsKept = 133;
constexpr int languageCommunicationTimeout = 134;
constexpr int languageCommunicationTimeoutUnnamed = 135;

juce::String builtInText (int id)
{
    // A linear search through a table that ends with id -1; an id that is not in it gives an empty
    // string.
    for (auto* row = LanguageTexts::defaults; row->id != -1; ++row)
        if (row->id == id)
            return row->text;
    return {};
}
} // namespace

//==============================================================================
MainAppWindow::Services MainAppWindow::Services::fromApplication()
{
    // Without a running TrevApplication the services are returned just as they were default-made.
    Services s;
    if (auto* app = TrevApplication::getTrevInstance())
    {
        // What the panels are given, and the window's own: the command manager and the device lock.
        const auto panels = PanelContext::fromApplication();
        s.midi = panels.midi;
        s.deviceManager = panels.deviceManager;
        s.settings = panels.settings;
        s.languageFile = panels.language;
        s.skinManager = panels.skin;
        s.commandTarget = panels.commandTarget;
        s.deviceLockHolder = app->getDeviceLockHolder();
        s.commandManager = &app->getCommandManager();
        s.firmwareRequirements = firmwareRequirement;
    }
    return s;
}

MainAppWindow::MainAppWindow (VyxLookAndFeel* lookAndFeel) : MainAppWindow (lookAndFeel, Services {}, nullptr) {}

// Builds the window in a fixed order: title bar, content, size, commands, device manager, saved
// position, tick. A null lookAndFeel falls back to JUCE's default look if that is a
// VyxLookAndFeel; otherwise look stays null and the skin's buttons are left out. A given
// ownContent is used as it is, while null makes the window create a MainContentAdapter.
MainAppWindow::MainAppWindow (VyxLookAndFeel* lookAndFeel, const Services& s, std::unique_ptr<MainContentAccess> ownContent)
    : juce::DocumentWindow (platform::programName(), juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons),
      look (lookAndFeel != nullptr ? lookAndFeel : dynamic_cast<VyxLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel())),
      services (s),
      wallClock ([] { return juce::Time::currentTimeMillis(); })
{
    // 2. Everything starts cleared; the deferred actions are empty.
    // 3. Our own title bar at the skin's height, with the look's buttons.
    setUsingNativeTitleBar (false);
    if (look != nullptr && look->getTitleBarHeight() > 0)
        setTitleBarHeight (look->getTitleBarHeight());

    for (auto* button : skinTitleBarButtons (look))
    {
        if (button == nullptr)
            continue;
        button->addListener (this);
        // Shown by the window, owned by the look.
        Component::addAndMakeVisible (button);
    }

    // 4. Black behind the content, resizable from a corner.
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff000000));
    setResizable (true, true);

    // 7. The content and its panels (created before the size, which it fills).
    if (ownContent == nullptr)
    {
        // The panels hear the window's device manager and command target:
        // those of the application where it has them.
        auto managers = MainContentComponent::applicationManagers();
        if (managers.deviceManager == nullptr)
            managers.deviceManager = services.deviceManager;
        // The command target is passed on only if it is a ChangeListener as well; otherwise the
        // cast leaves the pointer null.
        if (managers.commandTarget == nullptr)
            managers.commandTarget = dynamic_cast<juce::ChangeListener*> (services.commandTarget);
        ownContent = std::make_unique<MainContentAdapter> (*this, managers, services.skinManager,
                                                           languageText (languagePausedLarge),
                                                           languageText (languagePausedSmall));
    }
    content = std::move (ownContent);
    // The content member keeps the ownership, hence non-owned. The false stops JUCE from resizing
    // the window to fit the content, since setUpSize decides the size below.
    setContentNonOwned (&content->getContentComponent(), false);
    panels = content->getPanels();
    // Panels can be made on first use, long after the start, so the window takes the table afresh
    // each time one appears.
    content->setPanelMadeCallback ([this] (MainPanel* made)
    {
        readPanels();
        // It hears of a connection that began before it, as a panel made at start did.
        if (made != nullptr && connected)
            made->connectionChanged (true);
    });
    if (auto* screen = content->getPausedScreen())
        screen->setCommandManager (services.commandManager);

    // 5. Size and constraints.
    setUpSize();

    // 6. Commands: the application's target, or the window's own without one (tests).
    if (services.commandManager != nullptr)
    {
        auto* target = services.commandTarget;
        if (target == nullptr)
        {
            ownCommands = std::make_unique<MainWindowCommands> (*this);
            target = ownCommands.get();
        }
        services.commandManager->setFirstCommandTarget (target);
        services.commandManager->registerAllCommandsForTarget (target);
        // The default keys come from the registered commands, so the reset has to follow the
        // registration.
        services.commandManager->getKeyMappings()->resetToDefaultMappings();
        addKeyListener (services.commandManager->getKeyMappings());
    }

    if (services.deviceManager != nullptr)
    {
        // The listener and the presenter both lead back to this window. The device manager is not
        // owned here, so the destructor undoes them.
        services.deviceManager->addChangeListener (this);
        services.deviceManager->setFailurePresenter ([this] (const TrevDeviceManager::FailureReport& report)
                                                     { showCommunicationFailure (report.operationName, report.detail); });
    }

    // 8. Where the window was last time.
    if (services.settings != nullptr && services.settings->mainWindowState.isNotEmpty())
        restoreWindowStateFromString (services.settings->mainWindowState);

    // 9. The recent presets; 10. more than one unit is looked for on the first
    // tick, once start-up has given the window its commands.
    fillRecentPresets();

    // 11. Shown, and ticking.
    setVisible (true);
    // Started last, because a tick uses the content, the panels and the services set up above.
    startTimer (tickIntervalMs);
}

MainAppWindow::~MainAppWindow()
{
    // No tick may run once the content is gone: timerCallback uses it without a null test.
    stopTimer();
    // The content first, while the window is whole: its panels and dialogs
    // stop listening to the window and the device manager.
    clearContentComponent();
    content.reset();
    if (services.deviceManager != nullptr)
    {
        services.deviceManager->setFailurePresenter (nullptr);
        services.deviceManager->removeChangeListener (this);
    }
    if (services.commandManager != nullptr)
    {
        // The key mappings belong to the command manager, so the window has to leave them. The
        // first target is cleared only while it is still the window's own object, which is about
        // to be deleted; the application's target stays in place.
        removeKeyListener (services.commandManager->getKeyMappings());
        if (ownCommands != nullptr && services.commandManager->getFirstCommandTarget (0) == ownCommands.get())
            services.commandManager->setFirstCommandTarget (nullptr);
    }
    removeTitleBarButtons();
    menuBar.reset();
}

void MainAppWindow::setUpSize()
{
    // The default size is a content of 1280 by 932 plus borders and title bar. With a border of 4
    // and a title bar of 30 that makes 1288 by 970, and the minimum, a quarter of each, is 322 by
    // 242.
    const int border = getBorderThickness().getLeft();
    defaultWidth = 1280 + 2 * border;
    defaultHeight = getTitleBarHeight() + 932 + 2 * border;

    constrainer.setFixedAspectRatio ((double) defaultWidth / (double) defaultHeight);
    // JUCE takes these amounts as top, left, bottom and right. The one for the top exceeds any
    // usual window height, so the title bar cannot be dragged off above the screen; at the other
    // edges 16, 24 and 16 pixels have to stay visible.
    constrainer.setMinimumOnscreenAmounts (65536, 16, 24, 16);
    const int minimumWidth = juce::jmax (0, defaultWidth / 4), minimumHeight = juce::jmax (0, defaultHeight / 4);
    constrainer.setMinimumSize (minimumWidth, minimumHeight);
    juce::Rectangle<int> user (defaultWidth, defaultHeight);
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        user = display->userArea;
    // The maximum is the primary display's user area, or the default size when no display is
    // found. It is raised to the minimum where needed, so the two limits cannot contradict each
    // other.
    constrainer.setMaximumSize (juce::jmax (minimumWidth, user.getWidth()), juce::jmax (minimumHeight, user.getHeight()));
    setConstrainer (&constrainer);
    centreWithSize (defaultWidth, defaultHeight);
}

void MainAppWindow::setTickRunning (bool running)
{
    if (running)
        startTimer (tickIntervalMs);
    else
        stopTimer();
}

juce::String MainAppWindow::languageText (int id) const
{
    // The built-in text goes in first, so it is what the caller gets when there is no language
    // file or when getText leaves it unchanged.
    auto text = builtInText (id);
    if (services.languageFile != nullptr)
        services.languageFile->getText (id, text);
    return text;
}

void MainAppWindow::showCommunicationFailure (const juce::String& operationName, const juce::String& detail) const
{
    // A report without an operation name still gives a full sentence, since a general wording
    // takes the place of the name in "%s". The detail, if there is one, follows after a blank
    // line.
    const auto name = operationName.isNotEmpty() ? operationName : languageText (languageCommunicationTimeoutUnnamed);
    auto message = languageText (languageCommunicationTimeout).replace ("%s", name);
    if (detail.isNotEmpty())
        message << "\n\n" << detail;
    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, message);
}

namespace
{
const char* const notCheckedText = "Checking for updates is not available in this build.";
}

UpdateChecks& MainAppWindow::updates() noexcept
{
    // Callers need no null test: without a service the window's own noUpdates object answers.
    return services.updateChecks != nullptr ? *services.updateChecks : noUpdates;
}

//==============================================================================
// Title bar and menus

void MainAppWindow::removeTitleBarButtons()
{
    for (auto* button : skinTitleBarButtons (look))
    {
        if (button == nullptr)
            continue;
        // The look owns the button and can outlive the window, so the button must not keep the
        // window as its listener.
        button->removeListener (this);
        removeChildComponent (button);
    }
}

void MainAppWindow::setMainMenuBarModel (TQ5MenuBarModel* model)
{
    // A null model removes the bar altogether. A change from one model to another keeps the same
    // bar and only places it again.
    if (model == nullptr)
    {
        menuBar.reset();
        return;
    }

    if (menuBar == nullptr)
    {
        menuBar = std::make_unique<juce::MenuBarComponent>();
        // Component is named because JUCE's ResizableWindow has its own version of this call,
        // meant to steer children to the content component instead.
        Component::addAndMakeVisible (*menuBar);
    }

    menuBar->setModel (model);

    if (look != nullptr)
        TQ5MenuBarModel::placeMenuBar (*menuBar, *look);
}

void MainAppWindow::resized()
{
    juce::DocumentWindow::resized();

    // The netbook button is placed from the right edge: in a window 1288 wide an X of -100 gives
    // 1188. The parent test skips a button that has been taken off this window.
    if (look != nullptr)
        if (auto* netbook = look->getNetbookButton(); netbook != nullptr && netbook->getParentComponent() == this)
            netbook->setTopLeftPosition (getWidth() + look->getNetbookButtonX(), netbook->getY());

    // Raised after JUCE has done its own layout, so that the title bar's children are not covered;
    // false means without taking the keyboard focus.
    for (auto* button : skinTitleBarButtons (look))
        if (button != nullptr && button->getParentComponent() == this)
            button->toFront (false);

    if (menuBar != nullptr)
        menuBar->toFront (false);
}

void MainAppWindow::perform (int commandId)
{
    // The hook, once set, takes every command, and the cases below are not reached.
    if (performCommand)
    {
        performCommand (commandId);
        return;
    }
    // Without the application's command target (tests), the window's own commands.
    switch (commandId)
    {
        case fullScreenCommand:          setFullScreenSize(); break;
        case viewNormalSizeCommand:      setNormalSize(); break;
        case pauseCommunicationsCommand: requestPauseToggle(); break;
        default:
            // The true makes the call asynchronous: the command runs after the current event
            // handler has returned.
            if (services.commandManager != nullptr)
                services.commandManager->invokeDirectly (commandId, true);
            break;
    }
}

void MainAppWindow::buttonClicked (juce::Button* button)
{
    if (look == nullptr)
        return;

    if (button == look->getSettingsButton())
        perform (showSettingsCommand);
    else if (button == look->getNetbookButton())
        perform (viewNormalSizeCommand);
    else if (button == look->getPauseButton())
        perform (pauseCommunicationsCommand);
}

void MainAppWindow::setPauseButton (bool on)
{
    // Without dontSendNotification the change would come back through buttonClicked as a new
    // request to pause or resume.
    if (look != nullptr)
        if (auto* pause = look->getPauseButton())
            pause->setToggleState (on, juce::dontSendNotification);
}

void MainAppWindow::closeButtonPressed()
{
    // The window does not close itself; it passes the wish to the application as a request to
    // quit.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void MainAppWindow::maximiseButtonPressed()
{
    perform (fullScreenCommand);
}

//==============================================================================
// Size

namespace
{
juce::Rectangle<int> userAreaOf (const juce::Component& window)
{
    // Takes the display the window is on, which need not be the primary one. If none is found the
    // window's own bounds are returned, so a caller that fills the area leaves the window about
    // where it is.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getScreenBounds()))
        return display->userArea;
    return window.getScreenBounds();
}
} // namespace

void MainAppWindow::setNormalSize()
{
    const auto user = userAreaOf (*this);
    // The maximum only grows here. A window moved from a small display to a larger one gets the
    // larger limit, and going back does not lower it.
    constrainer.setMaximumSize (juce::jmax (constrainer.getMaximumWidth(), user.getWidth()),
                                juce::jmax (constrainer.getMaximumHeight(), user.getHeight()));
    setBounds (getX(), getY(), defaultWidth, defaultHeight);
}

void MainAppWindow::setFullScreenSize()
{
    const auto user = userAreaOf (*this);
    constrainer.setMaximumSize (juce::jmax (constrainer.getMaximumWidth(), user.getWidth()),
                                juce::jmax (constrainer.getMaximumHeight(), user.getHeight()));
    // The constrained call keeps the fixed aspect ratio, so part of the user area can stay free;
    // the plain call would fill all of it.
    if (getConstrainer() != nullptr)
        setBoundsConstrained (user);
    else
        setBounds (user);
}

MainContentComponent* MainAppWindow::getMainContent() const noexcept
{
    // Null when the constructor was given some other content, so callers have to test the result.
    if (auto* adapter = dynamic_cast<MainContentAdapter*> (content.get()))
        return &adapter->getMainContent();
    return nullptr;
}

double MainAppWindow::getScaleFactor() const
{
    // With no content or no default width yet the factor is 1.0, which also avoids a division by
    // zero.
    if (content == nullptr || defaultWidth <= 0)
        return 1.0;
    return (double) content->getContentComponent().getWidth() / (double) defaultWidth;
}

//==============================================================================
// The tick

void MainAppWindow::timerCallback()
{
    // 1. The clocks; a wall-clock jump of more than 10 s means the computer
    // slept or the program stood still.
    const auto now = platform::getMillisecondCounter();
    const auto wall = wallClock();
    // A lastTickTime of 0 means there was no earlier tick, so the first one is never a gap. The
    // absolute value makes a clock that was set back count too. Readings of 100000 and 115000 lie
    // 15000 ms apart and are a gap.
    const bool gap = lastTickTime != 0 && std::llabs (wall - lastTickTime) > wallClockGapMs;
    lastTickTime = wall;

    // 2. A background update check that has finished; once the transport has
    // first listed the ports, more than one unit.
    collectBackgroundUpdate();
    if (! unitsCounted && services.midi != nullptr && ! services.midi->getPorts().getInputList().isEmpty())
    {
        // Set before the check, so the units are counted once per window, however often the port
        // list changes later.
        unitsCounted = true;
        checkForMultipleUnits();
    }

    // 3. Whether the content shows a dialog. While the firmware tool is open
    // it owns the ports: its own reopening, or a unit rebooting after new
    // firmware, is no lost connection of ours, and nothing of ours is asked
    // over them. Once it has closed the ports are looked at afresh, so a
    // unit that is there is asked who it is and initialised again.
    const bool dialogShown = content->updateCurrentModalDialog();
    const bool toolOpen = content->isFirmwareToolOpen();
    // The exchange clears the flag while testing it, so the disconnection is reported once, on the
    // first tick after the tool has closed. The check below can then connect again within the same
    // tick, which queues a new version query.
    if (toolOpen)
        firmwareToolOwnedPorts = true;
    else if (std::exchange (firmwareToolOwnedPorts, false))
        setConnected (false);

    // 4. Connection and ports.
    if (auto* midi = services.midi)
    {
        // Delivered synchronously, so changeListenerCallback has acted on the event, for instance
        // by refusing the unit and closing its ports, before the link is examined below.
        if (auto* manager = services.deviceManager; manager != nullptr && manager->isEventPending())
        {
            manager->takeEvent();
            manager->sendSynchronousChangeMessage();
        }

        // True when the link needs no further look in this tick, because the tool holds the ports
        // or a blocked link has just been reported down.
        bool decided = toolOpen;
        if (gap && ! toolOpen)
        {
            // After a gap a blocked link is only reported as down. An unblocked one is restarted,
            // unless a dialog shows; then the ports are left alone and the ordinary check below
            // applies.
            if (communicationBlocked)
            {
                setConnected (false);
                decided = true;
            }
            else if (! dialogShown)
            {
                // With the ports closed, the check below no longer takes its open-ports branch.
                // The time just stamped holds off the reopening for the interval set by the
                // restart.
                restartMidi();
            }
        }

        if (! decided)
        {
            if (communicationBlocked)
            {
                setConnected (false);
            }
            else if (midi->isInputOpen() && midi->isOutputOpen() && midi->isThreadRunning())
            {
                // Open ports and a running thread do not yet make a connection; the transport's
                // own answer decides.
                setConnected (midi->isConnected());
            }
            else if (auto* screen = content->getPausedScreen(); screen != nullptr && screen->isVisible())
            {
                // The unit went away while paused: leave the paused state.
                screen->setShown (false);
                setPauseButton (false);
                publishStateChange();
                if (midi->isPaused())
                    midi->setPaused (false);
            }
            else
            {
                setConnected (false);
                // Ports that are down are retried at intervals and not on each tick. The interval
                // is whatever the last attempt or restart has left in portRetryInterval.
                if ((int) distance (now, lastPortAttempt) > portRetryInterval)
                    openConfiguredPorts();
            }
        }
    }

    // 5. The queue and the panels.
    serviceDeviceAndPanels();

    // 6. A pause or resume asked for.
    if (services.midi != nullptr)
        runPauseRequest();

    // 7. Poll periods, 8. deferred actions.
    writePollPeriods (dialogShown);
    runDeferredActions (dialogShown);

    // 9. What changed in the settings reaches their file 3 s after the last
    // change, so a crash does not lose a chosen port or option.
    if (auto* settings = services.settings)
        settings->writeWhenDue();
}

void MainAppWindow::setConnected (bool flag)
{
    // Ticks call this whether or not anything is new, so the main work depends on flag differing
    // from connected. While the editor-update window shows, connected keeps its old value, and
    // that is why a later call finds the difference again and the change is not lost.
    bool changed = false;
    if (flag != connected)
    {
        if (auto* manager = services.deviceManager)
            manager->setPollingResultsEnabled (flag);

        // While the editor-update window shows, the change waits for a later tick.
        if (! updates().isEditorUpdateWindowShowing())
        {
            // Each new connection begins with the version query. Its end event or its failure
            // arrives in changeListenerCallback, where awaitingVersion tells that an answer was
            // still due.
            if (flag && services.deviceManager != nullptr)
            {
                services.deviceManager->queueQueryDeviceVersion();
                awaitingVersion = true;
            }
            connected = flag;
            changed = true;
            if (! flag)
            {
                awaitingVersion = false;
                content->hideDialogsForDisconnect();
            }
        }
    }

    if (changed)
    {
        panels.forEach ([flag] (MainPanel& panel) { panel.connectionChanged (flag); });

        // The paused screen leaves with the unit: its command asks for the resume.
        if (! flag)
            if (auto* screen = content->getPausedScreen(); screen != nullptr && screen->isVisible())
                screen->invokeCommand();

        publishStateChange();
    }

    // Refreshed on each call, not only when the connection has changed.
    if (panels.preferences != nullptr)
        panels.preferences->refreshConnectionStatus();

    // The modal dialog is closed last, when the panels have already been told that the link is
    // down.
    if (changed && ! flag)
        content->closeCurrentModalDialog();
}

void MainAppWindow::openConfiguredPorts()
{
    auto* midi = services.midi;
    auto* settings = services.settings;
    if (midi == nullptr)
        return;

    // A refused unit is not asked again on the same ports; a port chosen
    // anew, or Connect in the devices dialog, tries once more.
    if (isUnitRefused())
    {
        // The attempt is skipped only while both names are still the refused ones and no opening
        // by index is asked for; the time is stamped so that the next look comes a full interval
        // later. If A and B were refused and the output is now C, both refused names are cleared
        // and the opening goes ahead.
        if (settings != nullptr && settings->midiIn == refusedIn && settings->midiOut == refusedOut
            && ! settings->openPortsByIndex)
        {
            lastPortAttempt = platform::getMillisecondCounter();
            return;
        }
        refusedIn.clear();
        refusedOut.clear();
    }

    ++portOpenAttempts;
    const bool inputWanted = settings != nullptr && isPortNameWanted (settings->midiIn);
    const bool outputWanted = settings != nullptr && isPortNameWanted (settings->midiOut);

    // A lock taken earlier is given up before any port is closed or opened here.
    if (services.deviceLockHolder != nullptr)
        releaseDeviceLock (*services.deviceLockHolder);

    auto& ports = midi->getPorts();
    // A port the transport has found gone (its line hung up, its device
    // unplugged) is still held: it counts as closed and is opened afresh.
    if (ports.hasOpenInput() && ! midi->isInputOpen())
        ports.closeInput();
    if (ports.hasOpenOutput() && ! midi->isOutputOpen())
        ports.closeOutput();

    bool inputOpen = false, outputOpen = false;
    // A port that is still open is kept as it is. Otherwise it is opened by its index if that was
    // asked for, and by its name if not.
    if (inputWanted)
        inputOpen = ports.hasOpenInput()
                    || (settings->openPortsByIndex ? ports.openInput (settings->midiInIndex)
                                                   : ports.openInputByName (settings->midiIn, false));
    if (outputWanted)
        outputOpen = ports.hasOpenOutput()
                     || (settings->openPortsByIndex ? ports.openOutput (settings->midiOutIndex)
                                                    : ports.openOutputByName (settings->midiOut, false));

    // One open port is enough to start the transport. The settings cannot be null here, since
    // without them neither port was wanted and both flags are false. An opening by index is good
    // for one success; afterwards the names count again.
    if (inputOpen || outputOpen)
    {
        midi->startProcessing (inputOpen, outputOpen);
        settings->openPortsByIndex = false;
    }

    // Stamped after the opening, which may itself take time, so the interval runs from its end.
    // The normal interval also replaces the one a restart may have set.
    lastPortAttempt = platform::getMillisecondCounter();
    portRetryInterval = portRetryMs;
}

void MainAppWindow::restartMidi()
{
    if (auto* midi = services.midi)
    {
        ++restarts;
        // The transport is stopped before its ports are closed, and the devices are listed again
        // only once both ports are free.
        midi->stop();
        midi->getPorts().closeInput();
        midi->getPorts().closeOutput();
        midi->rescanDevices();
    }
    lastPortAttempt = platform::getMillisecondCounter();
    // The next opening waits for this interval instead of the normal one; openConfiguredPorts sets
    // it back.
    portRetryInterval = portRetryAfterRestartMs;
}

void MainAppWindow::serviceDeviceAndPanels()
{
    if (auto* manager = services.deviceManager; manager != nullptr && ! manager->isInRunQueue())
    {
        // Guards against re-entry: if an operation leads to a modal loop, a tick that arrives
        // meanwhile finds the flag set and leaves the queue alone.
        manager->setInRunQueue (true);
        manager->runQueue (! connected);
        manager->setInRunQueue (false);
    }

    if (auto* manager = services.deviceManager)
        content->showDeviceBusyState (manager->getBusyState());

    if (! connected)
        panels.forEach ([] (MainPanel& panel) { panel.serviceRequests(); });
    else
        panels.forEach ([] (MainPanel& panel) { panel.tickConnected(); });
}

bool MainAppWindow::updateDeviceLock (bool pausing)
{
    auto* holder = services.deviceLockHolder;
    // False makes runPauseRequest leave everything as it is. Releasing the lock for a pause
    // reports success, whereas taking it back for a resume can fail.
    if (holder == nullptr)
        return false;

    if (pausing)
    {
        releaseDeviceLock (*holder);
        return true;
    }

    juce::String input, output;
    if (auto* midi = services.midi)
    {
        midi->getInputPortName (true, input);
        midi->getOutputPortName (true, output);
    }
    // Without a device manager a fixed model number goes into the lock.
    const int model = services.deviceManager != nullptr ? services.deviceManager->getLockModel() : 0x11;
    return acquireDeviceLock (*holder, model, input, output, true);
}

void MainAppWindow::reopenPort (bool input)
{
    auto* midi = services.midi;
    if (midi == nullptr)
        return;
    // Reopening counts as a fresh choice, so an earlier refusal no longer holds back
    // openConfiguredPorts.
    refusedIn.clear();
    refusedOut.clear();
    // The thread serves both ports, so it stops even though only one of them is closed; the other
    // stays open.
    if (midi->isThreadRunning())
        midi->stop();
    auto& ports = midi->getPorts();
    if (input)
        ports.closeInput();
    else
        ports.closeOutput();
    if (services.deviceLockHolder != nullptr)
        releaseDeviceLock (*services.deviceLockHolder);

    if (services.settings != nullptr)
    {
        const auto& name = input ? services.settings->midiIn : services.settings->midiOut;
        // Processing starts for the port just opened and for the other one if it is still held:
        // reopening the input passes true and hasOpenOutput(). If no port is chosen or the opening
        // fails, the thread stays stopped and the tick comes to its retry.
        if (isPortNameWanted (name) && (input ? ports.openInputByName (name, false) : ports.openOutputByName (name, false)))
            midi->startProcessing (input || ports.hasOpenInput(), ! input || ports.hasOpenOutput());
    }
    // The link was down, however briefly: the unit is identified and
    // initialised again, as after any reconnection.
    setConnected (false);
}

void MainAppWindow::reopenInputPort() { reopenPort (true); }
void MainAppWindow::reopenOutputPort() { reopenPort (false); }

void MainAppWindow::clearPortsAfterConflict()
{
    if (services.settings != nullptr)
    {
        // Cleared before the reopening: with an empty name reopenPort closes the port and opens
        // nothing, so the unit in use elsewhere is not claimed again.
        services.settings->midiIn.clear();
        services.settings->midiOut.clear();
    }
    reopenInputPort();
    reopenOutputPort();
}

void MainAppWindow::refuseUnitOnPorts()
{
    auto* midi = services.midi;
    if (midi == nullptr || services.settings == nullptr)
        return;

    // The names are remembered so that openConfiguredPorts can tell the same ports from newly
    // chosen ones. The settings keep them, and the user's choice is not lost.
    refusedIn = services.settings->midiIn;
    refusedOut = services.settings->midiOut;
    if (! isUnitRefused())
        return;
    // Closing the ports makes the next ticks see the link as down, while the remembered names keep
    // the retry from opening them again.
    if (midi->isThreadRunning())
        midi->stop();
    midi->getPorts().closeInput();
    midi->getPorts().closeOutput();
    if (services.deviceLockHolder != nullptr)
        releaseDeviceLock (*services.deviceLockHolder);
}

void MainAppWindow::checkForMultipleUnits()
{
    auto* midi = services.midi;
    if (midi == nullptr || content == nullptr)
        return;

    // Only inputs are counted, and an entry that matches by both name and description counts once.
    // One unit with an input and an output therefore gives 1; two such units give 2 and bring up
    // the devices dialog, unless it is already showing.
    int units = 0;
    // A serial port is listed by its path: its description names the unit.
    for (const auto& entry : midi->getPorts().getInputList())
        if (entry.name.contains ("TQ5") || entry.description.contains ("TQ5"))
            ++units;

    if (units > 1 && ! content->isDevicesDialogShowing())
        perform (showAvailableDevicesCommand);
}

//==============================================================================
// Pause

void MainAppWindow::requestPauseToggle()
{
    // Only noted here; runPauseRequest acts on it. Two requests before that happens amount to a
    // single toggle.
    if (services.midi != nullptr)
        pauseRequested = true;
}

bool MainAppWindow::isQueueIdle() const
{
    auto* manager = services.deviceManager;
    if (manager == nullptr || manager->getQueueLength() == 0)
        return true;
    const auto* head = manager->getQueueHead();
    // Only an active operation at the head can hold up a pause; operations that merely wait do
    // not.
    if (head == nullptr || ! head->isActive())
        return true;
    const int index = head->getStepIndex();
    // Past the last step the operation is still being wound up.
    if (index < 0 || index >= head->getNumSteps())
        return false;
    // An active operation still at its begin_communications step counts as idle too. At any other
    // step the pause waits for a later tick.
    return head->getStepAt (index) == VyxStepCode::begin_communications;
}

void MainAppWindow::runPauseRequest()
{
    if (! pauseRequested)
        return;

    if (content->getVisibleDialog() != nullptr)
    {
        // Refused, not kept: the user may pause from the home screen only.
        pauseRequested = false;
        content->showBubbleMessage (languageText (languagePauseRefused));
        return;
    }

    if (! isQueueIdle())
        return;   // asked again on the next tick

    // Cleared before the lock is tried. If the lock cannot be had, the request is dropped instead
    // of being repeated on each tick, and the transport, the paused screen and the button keep
    // their state.
    pauseRequested = false;
    const bool pausing = ! services.midi->isPaused();
    if (! updateDeviceLock (pausing))
        return;

    services.midi->setPaused (pausing);
    if (auto* screen = content->getPausedScreen())
        screen->setShown (pausing);
    setPauseButton (pausing);
    publishStateChange();
}

int MainAppWindow::getBroadcastEvent() const
{
    // Uses the same lock as publishStateChange, so a reader on another thread does not meet a
    // write half-way.
    const juce::ScopedLock sl (broadcastLock);
    return broadcastEvent;
}

void MainAppWindow::publishStateChange()
{
    {
        // The value is set before the message goes out, so a listener finds it when it asks. The
        // inner block ends first, which means the lock is not held while sending.
        const juce::ScopedLock sl (broadcastLock);
        broadcastEvent = 1;
    }
    sendChangeMessage();
}

//==============================================================================
// Poll periods and deferred actions

void MainAppWindow::writePollPeriods (bool dialogShown)
{
    auto* settings = services.settings;
    if (settings == nullptr)
        return;
    // The intervals are cleared while paused, while a dialog shows or while the settings are busy.
    // They are computed again on each other tick, so polling resumes without a call from
    // elsewhere.
    const bool paused = services.midi != nullptr && services.midi->isPaused();
    if (paused || dialogShown || settings->isBusy())
        settings->clearPollIntervals();
    else
        settings->computePollIntervals();
}

void MainAppWindow::runDeferredActions (bool dialogShown)
{
    // An action stays current until endCurrent is called with its code, so each path has to lead
    // there. The editor check does so before it returns, the definitions query through a
    // device-manager event, and the background check through collectBackgroundUpdate.
    switch (deferredActions.takeNext())
    {
        case DEFERRED_NONE:
            break;
        case DEFERRED_QUERY_ALL_PARAM_DEFINITIONS:
            if (services.deviceManager == nullptr || ! services.deviceManager->queueQueryAllParamDefinitions())
                deferredActions.endCurrent (DEFERRED_QUERY_ALL_PARAM_DEFINITIONS);   // no end event will come
            break;
        case DEFERRED_EDITOR_UPDATE_CHECK:
            checkEditorUpdate();
            break;
        case DEFERRED_FIRMWARE_UPDATE_CHECK:
            checkFirmwareUpdate();
            break;
        case DEFERRED_BACKGROUND_UPDATE_CHECK:
            startBackgroundUpdateCheck();
            break;
        default:
            // A code without a job would hold the queue for ever.
            deferredActions.endCurrent (deferredActions.getCurrent());
            break;
    }

    if (deferredActions.getCurrent() == DEFERRED_FIRMWARE_UPDATE_CHECK && firmwareToolOpened && ! dialogShown)
    {
        firmwareToolOpened = false;
        deferredActions.endCurrent (DEFERRED_FIRMWARE_UPDATE_CHECK);
    }
}

void MainAppWindow::collectBackgroundUpdate()
{
    int result = 0;
    // With no result to collect, the action stays as it is and the next tick asks again.
    if (! updates().takeBackgroundResult (result))
        return;
    // checkEditorUpdate ends the background action itself, so it is ended here only for the other
    // results.
    if (result == 1)
        checkEditorUpdate();
    else
        deferredActions.endCurrent (DEFERRED_BACKGROUND_UPDATE_CHECK);
}

bool MainAppWindow::checkFirmwareCompatibility()
{
    auto* manager = services.deviceManager;
    if (manager == nullptr)
        return false;

    DeviceInfo info;
    const bool versionRead = manager->getDeviceInfo (info);
    // The leading :: picks the free function, which this method of the same name would otherwise
    // hide. A table given in the services takes precedence over the built-in one.
    const auto verdict = ::checkFirmwareCompatibility (versionRead, info,
                                                       services.firmwareRequirements != nullptr ? services.firmwareRequirements
                                                                                                : firmwareRequirement);
    if (! verdict.compatible)
    {
        // A text id of 0 or more is looked up through languageText, while -1 shows the verdict's
        // own words. Only the looked-up message still has a "%s" to fill with the editor's
        // version.
        const auto title = verdict.titleTextId >= 0 ? languageText (verdict.titleTextId) : verdict.title;
        auto message = verdict.messageTextId >= 0 ? languageText (verdict.messageTextId).replace ("%s", editorVersionText())
                                                  : verdict.message;
        // The ports stay chosen; the user is told how to try the unit again.
        message << "\n\n" << languageText (languageRefusedUnitPortsKept);
        platform::AlertService::get().showNotice (platform::AlertService::Icon::warning, title, message);
    }
    return verdict.compatible;
}

void MainAppWindow::checkFirmwareUpdate()
{
    // If nothing can be read, unit keeps its default values and is handed to the check all the
    // same.
    DeviceInfo unit;
    if (services.deviceManager != nullptr)
        services.deviceManager->getDeviceInfo (unit);

    juce::String latest;
    const int result = updates().checkFirmwareUpdate (unit, latest);
    auto& alerts = platform::AlertService::get();
    switch (result)
    {
        case 1:
            // The answer is the index of the chosen button, so 0 is OK; only then is the tool
            // requested.
            if (alerts.ask (platform::AlertService::Icon::info,
                            "Firmware update " + latest + " is available.\n" + "Click OK to open VantrelBot and update the device.",
                            { "OK", "Cancel" }) == 0)
            {
                firmwareToolOpened = true;
                content->requestFirmwareTool ({});
            }
            break;
        case 3:
            alerts.showNotice (platform::AlertService::Icon::info, "Firmware Update",
                               "The available firmware update must be installed manually.\n\n"
                               "Please download it from the support pages of the maker's web site.");
            break;
        case 0:
            alerts.showNotice (platform::AlertService::Icon::info, "Firmware Update", "No firmware updates available.");
            break;
        case UpdateChecks::notChecked:
            alerts.showNotice (platform::AlertService::Icon::info, "Firmware Update", notCheckedText);
            break;
        default:
            break;
    }
    // If the tool was not requested, nothing else will finish this action, so it ends here;
    // otherwise that is left to runDeferredActions.
    if (! firmwareToolOpened)
        deferredActions.endCurrent (DEFERRED_FIRMWARE_UPDATE_CHECK);
    lastUpdateCheck = wallClock();
}

void MainAppWindow::checkEditorUpdate()
{
    // An update window that is already open is brought forward, and no second check is made.
    if (! updates().bringEditorUpdateWindowToFront())
    {
        const int result = updates().checkEditorUpdate();
        auto& alerts = platform::AlertService::get();
        if (result == 3)
            alerts.showNotice (platform::AlertService::Icon::info, "Software Update",
                               "The available update must be installed manually.\n\n"
                               "Please download it from the support pages of the maker's web site.");
        else if (result == 0)
            alerts.showNotice (platform::AlertService::Icon::info, "Software Update", "No update available.");
        else if (result == UpdateChecks::notChecked)
            alerts.showNotice (platform::AlertService::Icon::info, "Software Update", notCheckedText);
    }
    // This method runs both as a deferred action of its own and for a background result, so both
    // codes are ended.
    deferredActions.endCurrent (DEFERRED_EDITOR_UPDATE_CHECK);
    deferredActions.endCurrent (DEFERRED_BACKGROUND_UPDATE_CHECK);
    lastUpdateCheck = wallClock();
}

void MainAppWindow::startBackgroundUpdateCheck()
{
    int major = -1, minor = 0;
    DeviceInfo info;
    // Without a connected unit whose info can be read, -1 goes out as the major number. The beta
    // bit is masked off, so a beta of 3 is reported as plain 3.
    if (services.deviceManager != nullptr && services.deviceManager->isConnected() && services.deviceManager->getDeviceInfo (info))
    {
        major = (int) (info.firmwareMajor & ~DeviceInfo::betaBit);
        minor = (int) info.firmwareMinor;
    }
    // A check that is already running is not started twice; its result ends this action when
    // collectBackgroundUpdate takes it.
    if (! updates().isBackgroundCheckRunning())
        updates().startBackgroundCheck (major, minor);
}

void MainAppWindow::showAboutBox()
{
    if (auto* main = getMainContent())
        main->getAboutBox().show (makeEditorAboutBoxInfo (services.deviceManager, services.skinManager));
}

void MainAppWindow::setTooltipsEnabled (bool enabled)
{
    if (auto* app = TrevApplication::getTrevInstance())
        app->setTooltipsEnabled (enabled);
}

//==============================================================================
// Device-manager events

void MainAppWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* manager = services.deviceManager;
    if (manager == nullptr || source != manager)
        return;

    switch (manager->getEvent())
    {
        case DME_IDLE:
            // Idle also ends a definitions query that stopped without its finished event, so the
            // actions behind it are not held up.
            deferredActions.endCurrent (DEFERRED_QUERY_ALL_PARAM_DEFINITIONS);
            // A unit that never told its version ends the query with a failure
            // instead of its end event: the check then finds no version.
            if (awaitingVersion && ! manager->opQueryDeviceVersion.isActive()
                && manager->opQueryDeviceVersion.getResult() == OperationResult::failed)
            {
                // Cleared first, so that a further idle event does not show the same notice again.
                awaitingVersion = false;
                checkFirmwareCompatibility();
                refuseUnitOnPorts();
            }
            break;

        case DME_QUERY_ALL_PARAM_DEFS_FINISHED:
            deferredActions.endCurrent (DEFERRED_QUERY_ALL_PARAM_DEFINITIONS);
            break;

        case DME_DEVICE_IN_USE:
            // The ports are let go before the settings open, so the user finds no port chosen
            // there and picks one anew.
            clearPortsAfterConflict();
            perform (showSettingsCommand);
            platform::AlertService::get().showNotice (
                platform::AlertService::Icon::info, platform::programName(),
                "The device you selected is in use by another Vantrel application.\n\n" + juce::String ("Please quit that application before continuing with ")
                    + platform::programName() + ".");
            break;

        case DME_QUERY_DEVICE_VERSION_FINISHED:
            awaitingVersion = false;
            // A compatible unit goes on to its initialisation. For any other the user has been
            // told by the time the ports are closed and refused.
            if (checkFirmwareCompatibility())
            {
                // Drops what an earlier connection left behind. It comes before the queueing
                // below, or the new update check would be dropped with the rest.
                deferredActions.reset();
                if (services.settings != nullptr && services.settings->checkForUpdate)
                    deferredActions.queue (DEFERRED_BACKGROUND_UPDATE_CHECK);
                manager->startInitialization();
            }
            else
            {
                refuseUnitOnPorts();
            }
            break;

        default:
            break;
    }
}

//==============================================================================
// Recent presets and quitting

void MainAppWindow::fillRecentPresets()
{
    auto* manager = services.deviceManager;
    if (manager == nullptr || services.settings == nullptr)
        return;

    // The list is limited only when the unit's info is at hand and gives a count above 0; a count
    // of 0 leaves it unlimited. System info that cannot be read is passed on as null.
    int limit = MostRecentPresetList::noPresetCountLimit;
    DeviceInfo info;
    SystemInfo system;
    if (manager->getDeviceInfo (info))
    {
        const bool haveSystem = manager->getSysInfo (system);
        if (const int count = presetCountForModel (info, haveSystem ? &system : nullptr); count > 0)
            limit = count;
    }
    // Cleared before loading, so that entries from an earlier fill are not mixed with those from
    // the settings.
    manager->clearRecentPresets();
    manager->loadRecentPresets (services.settings->presetMru, limit);
}

void MainAppWindow::closeForQuitSignal()
{
    // canClose refuses while the memory manager shows; closing it as after a lost link takes that
    // obstacle away.
    content->closeMemoryManagerAsLinkLost();
}

bool MainAppWindow::canClose()
{
    // Every refusal is asked before any window closes, so a refused quit
    // leaves the windows, and the unit's EZ mode, as they were.
    if (content->isMemoryManagerShowing())
    {
        platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, languageText (languageQuitRefused));
        return false;
    }

    // Nothing below refuses any more, so from here on windows and settings may be changed for the
    // quit.
    content->hideSwitchEditorForQuit();

    if (services.settings != nullptr)
        services.settings->clearPollIntervals();
    if (auto* midi = services.midi)
    {
        // As long as this pause lasts, writePollPeriods clears the intervals instead of computing
        // them, also during the tick made below.
        midi->setPaused (true);
        midi->purgeCancelledTransactions();
    }
    content->closeWindowsForQuit();
    // One tick at once, so that the cancellations are serviced.
    timerCallback();
    // Stopped only after the tick made by hand, so no further one runs between here and the
    // destruction of the window.
    stopTimer();
    removeTitleBarButtons();

    if (auto* settings = services.settings)
    {
        // The constructor restores the window from this text at the next start, and
        // fillRecentPresets reads back the presets saved below.
        settings->mainWindowState = getWindowStateAsString();
        if (services.deviceManager != nullptr)
            services.deviceManager->saveRecentPresets (settings->presetMru);
    }
    return true;
}

void MainAppWindow::readPanels()
{
    // Without content there is no table to take, and the one already held stays.
    if (content != nullptr)
        panels = content->getPanels();
}
