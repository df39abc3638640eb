#pragma once

#include "app/commands/TrevCommandHandlers.h"

#include <juce_events/juce_events.h>

class DeviceEnumerator;
class TrevCommandTarget;

/**
    The owner's side of the available-devices dialog, between the dialog and
    the command target: command 1312 ("Show Available Devices...") opens the
    dialog here with the configured MIDI_IN and MIDI_OUT names, and every
    result the dialog reports (read with its selection) goes to the target's
    follow-up, TrevCommandTarget::devicesDialogChanged, which holds back the
    main window's port handling while the dialog is open and stores a chosen
    unit's ports to be opened by their indexes.

    Opening blocks communication at once, through the target's block setter,
    rather than only when the dialog's asynchronous result 1 arrives, so that
    no tick reopens the ports in between. The dialog reports 2 and 3 only
    once its probe thread has let go of the ports.

    As one of the command target's handlers it carries out command 1312.
    Owned by the shell beside the command target; the dialog belongs to the
    main content. Message thread only.
*/
class AvailableDevicesOwner : public TrevCommandHandlers,
                              private juce::ChangeListener
{
public:
    AvailableDevicesOwner (DeviceEnumerator& dialog, TrevCommandTarget& target);
    ~AvailableDevicesOwner() override;

    /** Command 1312: blocks communication and opens the dialog. */
    void showAvailableDevices();
    bool showDeviceList() override;

    /** Hands the dialog's current result to the target; its change messages call it. */
    void handleDialogResult();

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    DeviceEnumerator& dialog;
    TrevCommandTarget& target;

    JUCE_DECLARE_NON_COPYABLE (AvailableDevicesOwner)
};
