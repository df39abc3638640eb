#pragma once

#include "app/preferences/ToolPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PreferencesDialog;
struct DeviceInfo;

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
    /** Closes every dialog of the content, the preferences and devices dialogs
        included; false when the memory manager refused to close. */
    virtual bool closeDialogs() = 0;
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
    /** Whether the command has a tool panel, made or waiting to be made on its first use. */
    virtual bool hasToolPanel (int commandId) { return getToolPanel (commandId) != nullptr; }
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
    /** Shows the songs and set lists dialog (its own preparation). */
    virtual void showSongsDialog() {}

    // The tool windows and dialogs of other subsystems.
    /** Whether the window or dialog that 1300, 1301, 1310, 1312, 2515 or
        2547 opens exists yet (the hooks below do nothing while it does not). */
    virtual bool provides (int commandId) { juce::ignoreUnused (commandId); return false; }
    /** Opens the built-in firmware tool without a file (ignored while it is open). */
    virtual void requestFirmwareTool() {}
    virtual void openTuner (int modelByte) { juce::ignoreUnused (modelByte); }
    /** The devices dialog, told the configured port names. */
    virtual void showAvailableDevices (const juce::String& midiIn, const juce::String& midiOut) { juce::ignoreUnused (midiIn, midiOut); }
    /** The preset leveling window: closed when showing, else shown for the model. */
    virtual void showPresetLeveling (int modelByte) { juce::ignoreUnused (modelByte); }
    /** The exchange window, given the model bytes it accepts, the unit and the preset-number offset. */
    virtual void showExchangeWindow (const juce::Array<int>& acceptedModels, const DeviceInfo& unit, int presetNumberBase)
    {
        juce::ignoreUnused (acceptedModels, unit, presetNumberBase);
    }
};
