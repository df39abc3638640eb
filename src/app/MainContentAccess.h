#pragma once

#include "app/MainPanel.h"
#include "device/state/manager/TrevDeviceManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PausedCommContent;

/** What the main window needs of its content, and nothing more.

    The window's tick, its connection handling, the pause and the quit check
    reach the main content only through these calls; the content is the
    owner of every panel and dialog (the main content component, through
    MainContentAdapter; tests give a stand-in). Message thread only.
*/
class MainContentAccess
{
public:
    virtual ~MainContentAccess() = default;

    /** The content as the window's content component. */
    virtual juce::Component& getContentComponent() = 0;

    /** The panels the tick services; null entries for panels not built. */
    virtual MainPanelTable getPanels() = 0;

    /** Has the window told of every panel the content makes on its first
        use, once it is in place, so the window reads its table again (the
        call gets the made panel's table entry, null when it has none). */
    virtual void setPanelMadeCallback (std::function<void (MainPanel*)> told) { juce::ignoreUnused (told); }

    /** The visible dialog or overlay panel (the first visible one of the
        content's fixed list), null when none: pausing is refused while one
        shows. */
    virtual juce::Component* getVisibleDialog() = 0;

    /** Tick step 3: notes the content's current modal dialog; true when one
        is shown. What "a dialog is shown" means for the tick. */
    virtual bool updateCurrentModalDialog() = 0;

    /** On a disconnect: closes the window of the current modal dialog unless
        it is busy. */
    virtual void closeCurrentModalDialog() = 0;

    /** On a disconnect: hides every dialog but Preferences, and the floating
        tool panels. */
    virtual void hideDialogsForDisconnect() = 0;

    /** A short notice for the skin's pop time (PauseModeBubbleMsgSkin). */
    virtual void showBubbleMessage (const juce::String& text) = 0;

    /** The paused-communication screen the content created hidden, or null. */
    virtual PausedCommContent* getPausedScreen() = 0;

    /** Whether the memory manager's dialog shows: the only one that refuses a quit. */
    virtual bool isMemoryManagerShowing() = 0;
    /** Closes the memory manager, when it shows, as a lost link closes it. */
    virtual void closeMemoryManagerAsLinkLost() {}

    /** Quit, step 1: hides the foot-controller switch editor when it shows;
        when that took the unit out of EZ mode, returns once the unit has
        answered (at most 3 s), so the link is not paused under the set. */
    virtual void hideSwitchEditorForQuit() = 0;

    /** Quit, step 3: hides the dialogs, closes the exchange, levelling and
        meters windows, closes the effect editor's drop-down lists and popups. */
    virtual void closeWindowsForQuit() = 0;

    /** Opens the firmware tool with a file (empty: without one); ignored
        while it is open. */
    virtual void requestFirmwareTool (const juce::String& path) = 0;
    /** While the firmware tool is open it owns the editor's ports. */
    virtual bool isFirmwareToolOpen() { return false; }

    /** Whether the available-devices dialog shows. */
    virtual bool isDevicesDialogShowing() = 0;

    /** Tick step 5, after the queue step: the busy progress bar and the wait
        cursor take what the device manager's running operation asks for. */
    virtual void showDeviceBusyState (const TrevDeviceManager::BusyState& state) { juce::ignoreUnused (state); }
};
