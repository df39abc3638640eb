#pragma once

#include <juce_events/juce_events.h>

#include <functional>

class DeviceEnumerator;
class GlobalConfiguration;

/**
    The owner's side of the available-devices dialog, as the command
    "Show Available Devices..." (1312) uses it: opens the dialog with the
    configured MIDI_IN and MIDI_OUT names and follows its results.

    Result 1 (opened) blocks the main window's communication (through the
    window's blocked-communication flag, MainAppWindow::setCommunicationBlocked,
    which holds back its port handling), result 2 (a
    unit chosen) writes the chosen port names to MIDI_IN and MIDI_OUT with
    their indexes and the use-port-index flag (openPortsByIndex, portsChosen)
    and lifts the block, so that the window's next port attempt opens that
    pair by index; result 3 (cancelled) lifts the block. The block is set
    before the dialog takes the ports, not only when its asynchronous result
    1 arrives, so that no tick reopens them in between. The dialog reports 2
    and 3 only once its probe thread has let go of the ports.

    Owned by the command target; the dialog, the settings and the window
    belong to the shell. Message thread only.
*/
class AvailableDevicesOwner : private juce::ChangeListener
{
public:
    /** Sets or clears the main window's blocked-communication flag. */
    using BlockSetter = std::function<void (bool blocked)>;

    AvailableDevicesOwner (DeviceEnumerator& dialog, GlobalConfiguration& settings, BlockSetter setBlocked = {});
    ~AvailableDevicesOwner() override;

    /** Where the block goes (empty: nowhere). */
    void setCommunicationBlocker (BlockSetter setter) { blocker = std::move (setter); }

    /** Command 1312: blocks communication and opens the dialog. */
    void showAvailableDevices();

    /** Follows the dialog's current result; its change messages call it. */
    void handleDialogResult();

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void setBlocked (bool blocked);

    DeviceEnumerator& dialog;
    GlobalConfiguration& settings;
    BlockSetter blocker;

    JUCE_DECLARE_NON_COPYABLE (AvailableDevicesOwner)
};
