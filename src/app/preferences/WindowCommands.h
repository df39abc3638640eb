#pragma once

#include "app/preferences/PreferencesServices.h"
#include "app/preferences/WindowCommandIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PreferencesDialog;
class TrevDeviceManager;
class TrevGlobalConfiguration;

/** A tool panel of the main content as the toggle commands see it (Quick
    Build, the foot-controller switch editor, the scene manager, the
    per-preset switch editor, the performance controls). The panel's own
    subsystem implements it: showPanel and hidePanel are the panel's own
    show and hide operations (filling its lists, checking the firmware,
    cancelling its queued requests). */
class ToolPanel
{
public:
    virtual ~ToolPanel() = default;
    virtual bool isPanelShowing() const = 0;
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
};

/** What the window and connection commands need of the main window, its
    content and the application, under the names those parts give them.
    The shell implements it over its main window; tests over their own. */
class WindowCommandHost
{
public:
    virtual ~WindowCommandHost() = default;

    // The main content.
    /** Whether one of the content's dialogs is showing (getVisibleDialog). */
    virtual bool isDialogVisible() = 0;
    /** Closes every dialog of the content, the preferences and devices dialogs included. */
    virtual void closeDialogs() = 0;
    virtual PreferencesDialog* getPreferencesDialog() = 0;

    // The main window.
    virtual juce::ResizableWindow* getMainWindow() = 0;
    /** The window's default width and height (the design size with its title bar and borders). */
    virtual juce::Rectangle<int> getDefaultWindowSize() = 0;
    /** Whether the window has its MIDI link, and the pause request it then takes. */
    virtual bool hasMidiLink() = 0;
    virtual void requestPause() = 0;
    /** Closes the port and opens it again by the configured name. */
    virtual void reopenInputPort() = 0;
    virtual void reopenOutputPort() = 0;

    // The application.
    virtual void setTooltipsEnabled (bool enabled) = 0;

    // The tool panels, the grid and the effect editor (null or nothing while
    // their subsystems are absent).
    virtual ToolPanel* getToolPanel (int commandId) { juce::ignoreUnused (commandId); return nullptr; }
    /** Hides the content's tool panels, the performance controls included. */
    virtual void hideToolPanels() {}
    virtual bool hasGrid() { return false; }
    /** The grid's selected cell, or -1. */
    virtual int getSelectedGridCell() { return -1; }
    virtual void clearGridSelection() {}
    /** Presses the cell's tile again (toggle on, with notification), which selects its block. */
    virtual void pressGridCell (int cell) { juce::ignoreUnused (cell); }
    /** The block the effect editor shows (0 none). */
    virtual int getEditorBlock() { return 0; }
    virtual void selectNoEditorBlock() {}
    /** The undo history of the content's active panel. */
    virtual juce::UndoManager* getActiveUndoManager() { return nullptr; }
    /** Shows the songs and set lists dialog (its own preparation). */
    virtual void showSongsDialog() {}

    // The tool windows and dialogs of other subsystems.
    /** Opens the built-in firmware tool without a file (ignored while it is open). */
    virtual void requestFirmwareTool() {}
    virtual void openTuner (int modelByte) { juce::ignoreUnused (modelByte); }
    /** The devices dialog, told the configured port names. */
    virtual void showAvailableDevices (const juce::String& midiIn, const juce::String& midiOut) { juce::ignoreUnused (midiIn, midiOut); }
    /** The preset leveling window: refreshed for the model when showing, else shown for it. */
    virtual void showPresetLeveling (int modelByte) { juce::ignoreUnused (modelByte); }
    /** The exchange window, given the model bytes it accepts, the unit and the preset-number offset. */
    virtual void showExchangeWindow (const juce::Array<int>& acceptedModels, const struct DeviceInfo& unit, int presetNumberBase)
    {
        juce::ignoreUnused (acceptedModels, unit, presetNumberBase);
    }
};

/** The window, Preferences, connection and tool-panel commands: 1400
    Preferences, 1401 Full Screen, 1402 Normal Size, 1404 Pause
    Communications, 1406 / 1407 reopen the input / output port, 1408 Tooltip
    Status; 1300 the firmware tool, 1301 the tuner, 1310 the exchange, 1312
    the devices dialog, 2515 preset leveling; the toggles 2405 Quick Build, 2406 KP Edit, 2407 Scene Manager,
    2513 KP Per-Preset, 2514 Performance Controls; 2542 / 2543 Undo / Redo;
    2547 KP Sets/Songs behind its firmware gate. The command target hands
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
