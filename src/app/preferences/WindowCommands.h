#pragma once

#include "app/preferences/PreferencesServices.h"
#include "app/preferences/WindowCommandHost.h"
#include "model/vocabulary/CommandId.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TrevDeviceManager;
class TrevGlobalConfiguration;

/** The window, Preferences, connection and tool-panel commands: 1400
    Preferences, 1401 Full Screen, 1402 Normal Size, 1404 Pause
    Communications, 1406 / 1407 reopen the input / output port, 1408 Tooltip
    Status; 1300 the firmware tool, 1301 the tuner, 1310 the exchange, 1312
    the devices dialog, 2515 preset leveling; the toggles 2405 Quick Build,
    2406 KP Edit, 2407 Scene Manager, 2513 KP Per-Preset, 2514 Performance
    Controls; 2547 KP Sets/Songs behind its firmware gate. The command target hands
    them here; the Preferences pages invoke them directly. Every command does
    nothing when what it acts on does not exist. Message thread only. */
class WindowCommands : public PreferencesCommandTarget
{
public:
    WindowCommands (WindowCommandHost& host, TrevGlobalConfiguration* settings, TrevDeviceManager* deviceManager = nullptr);

    /** True when the command is one of these (whether or not it could act). */
    bool perform (int commandId);
    bool invokeDirectly (int commandId) override { return perform (commandId); }

    static bool handles (int commandId) noexcept;

    /** Whether what the command acts on exists: a toggle's panel, the tool
        window or dialog the host provides; true for the others. */
    bool canCarryOut (int commandId);

    /** Raises the window's maximum size to at least the user area of the
        display that holds it, then gives it the whole user area (through its
        constrainer when it has one). */
    static void setFullScreenSize (juce::ResizableWindow& window);
    /** The same raising of the maximum; then the default size at the
        window's current position. */
    static void setNormalSize (juce::ResizableWindow& window, juce::Rectangle<int> defaultSize);
    /** The user area of the display that holds the window. */
    static juce::Rectangle<int> userAreaOf (const juce::Component& window);

    /** Whether the cached preset names cover the connected model's presets. */
    bool presetNamesComplete() const;

    /** 1310: opens the exchange window for the connected unit; when its
        preset names are not all read yet, queues their refresh first and
        leaves the command pending (true). */
    bool openTolmChange();
    bool isExchangePending() const noexcept { return exchangePending; }
    /** Called by the command target when "Refresh Preset Names" has
        finished: a pending exchange command runs again. */
    void presetNamesRefreshed();

private:
    void showPreferences();
    void toggleToolPanel (int commandId);
    void reselectAfterHiding (int cellSelectedBefore);
    void prepareForPanel();
    void showSongsAndSetLists();

    WindowCommandHost& host;
    TrevGlobalConfiguration* settings;
    TrevDeviceManager* deviceManager;
    bool exchangePending = false;
};
