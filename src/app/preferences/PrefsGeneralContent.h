#pragma once

#include "app/preferences/PreferencesCategory.h"

struct PortEntry;

/** The General page: the ports through which the editor talks to the unit,
    the knob mode, the ring brightness, the mouse wheel and the refresh rate.

    A port choice is stored in MIDI_IN / MIDI_OUT and the port is reopened at
    once through the command target (1406 input, 1407 output); a control
    setting is stored and, for the three knob settings, announced through the
    dialog so that the effect editor gives it to its controls again. The
    check marks show which ports are ready. Message thread only.
*/
class PrefsGeneralContent : public PreferencesCategory,
                            public juce::Button::Listener,
                            public juce::ChangeListener
{
public:
    PrefsGeneralContent (const juce::String& pageName, PreferencesPageHost& host);
    ~PrefsGeneralContent() override;

    void refreshFromSettings() override;
    void setControlsEnabled (bool enabled) override;

    /** Run when btnMidiIn / btnMidiOut is clicked. */
    virtual void chooseInputPort();
    virtual void chooseOutputPort();

    /** The check marks from the transport's port state. */
    void updatePortChecks();

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    static constexpr const char* nonePortText = "<< none >>";
    static constexpr int noneItemId = -1;

protected:
    /** The port menu: "<< none >>" (id -1), a separator, then one item per
        entry (ids 1, 2, ...) showing its display name. */
    static juce::PopupMenu buildPortMenu (const juce::Array<PortEntry>& entries);
    /** A copy of the transport's input or output list. */
    juce::Array<PortEntry> copyPortList (bool input) const;
    /** Runs a command on the command target, when there is one. */
    void invokeCommand (int commandId);
    /** Shows the port menu at the chooser and stores and reopens the choice;
        with oneChooserForBoth and no output chooser the choice is the output
        port as well. */
    void choosePort (bool input, bool oneChooserForBoth);

private:
    void buildFromSkin();
    void useDefaultPorts();

    JUCE_DECLARE_NON_COPYABLE (PrefsGeneralContent)
};
