#pragma once

#include "app/preferences/PreferencesServices.h"
#include "app/preferences/WindowCommandIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PreferencesDialog;
class TrevGlobalConfiguration;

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
};

/** The window, Preferences and connection commands: 1400 Preferences, 1401
    Full Screen, 1402 Normal Size, 1404 Pause Communications, 1406 / 1407
    reopen the input / output port, 1408 Tooltip Status. The command target
    hands them here; the Preferences pages invoke them directly. Every
    command does nothing when what it acts on does not exist. The tool-panel
    commands of the same menus belong to the panels' own subsystems.
    Message thread only. */
class WindowCommands : public PreferencesCommandTarget
{
public:
    WindowCommands (WindowCommandHost& host, TrevGlobalConfiguration* settings);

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

private:
    void showPreferences();

    WindowCommandHost& host;
    TrevGlobalConfiguration* settings;
};
