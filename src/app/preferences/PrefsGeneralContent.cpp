/*
 * Edits the MIDI ports and four choice settings, writing each change into the settings object at
 * once. A choice button leads from the click through the host's menu to a settings field, and then
 * to a change code or, for the refresh rate, to recomputed poll intervals. A port button builds
 * its own menu from the transport's list, stores the chosen name and only then invokes the open
 * command. A new choice button has to be entered in buttonNames, choiceButtons and settingOf
 * alike.
 */
#include "app/preferences/PrefsGeneralContent.h"

#include "app/preferences/PreferenceChoice.h"
#include "model/vocabulary/CommandId.h"
#include "settings/TrevGlobalConfiguration.h"
#include "device/link/transport/MidiProcessing.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
struct ChoiceButton
{
    const char* name;
    const PreferenceChoice* table;
    int changeCode;   // 0: nothing is announced
};

const ChoiceButton choiceButtons[] = {
    { "btnKnobControl", knobModeChoices, PREFS_CHANGE_KNOB_TRACKING },
    { "btnKnobRing", ringBrightnessChoices, PREFS_CHANGE_KNOB_CONTRAST },
    { "btnMouseWheel", mouseWheelChoices, PREFS_CHANGE_MOUSE_SCROLLING },
    { "btnParameterRefresh", refreshRateChoices, PREFS_CHANGE_NONE },
};

const char* const labelNames[] = {
    "labelPorts", "labelMidiIn", "labelMidiOut", "labelPortsNotes", "labelControls", "labelKnobControl",
    "labelKnobNotes", "labelKnobRing", "labelKnobRingNotes", "labelMouseWheel", "labelParameterRefresh",
    "labelParameterRefreshNotes",
};

const char* const buttonNames[] = {
    "btnMidiIn", "MidiInCheck", "btnMidiOut", "MidiOutCheck", "btnKnobControl", "btnKnobRing", "btnMouseWheel",
    "btnParameterRefresh",
};

// Compares the text exactly, including case. The array arrives as a bare pointer, so count has to
// be the std::size of that same array.
bool isOneOf (const juce::String& name, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (name == names[i])
            return true;
    return false;
}

/** The setting a choice button edits. */
int* settingOf (TrevGlobalConfiguration& settings, const juce::String& button)
{
    // The pointer leads into the caller's settings object, so the same lookup serves for reading
    // in refreshFromSettings and for writing in the menu callback.
    if (button == "btnKnobControl")
        return &settings.knobTracking;
    if (button == "btnKnobRing")
        return &settings.knobContrast;
    if (button == "btnMouseWheel")
        return &settings.mouseScrolling;
    if (button == "btnParameterRefresh")
        return &settings.globalRefreshRate;
    // Reached only for a name without a branch above. refreshFromSettings skips such a button, but
    // the menu callback in buttonClicked dereferences the result unchecked, so each row of
    // choiceButtons needs its branch here.
    return nullptr;
}
} // namespace

PrefsGeneralContent::PrefsGeneralContent (const juce::String& pageName, PreferencesPageHost& host)
    : PreferencesCategory (pageName, host)
{
    buildFromSkin();
}

PrefsGeneralContent::~PrefsGeneralContent()
{
    // Done in this body because the button can still be found here; the base class part is
    // destroyed only afterwards.
    if (auto* reset = findWidgetAs<VYXPaintedButton> ("btnResetPort"))
        reset->removeChangeListener (this);
}

void PrefsGeneralContent::buildFromSkin()
{
    auto* section = findSkinSection ("PreferencesGeneral");
    if (section == nullptr)
        return;

    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
    {
        const auto name = widget->getStringAttribute ("name");

        if (isOneOf (name, labelNames, std::size (labelNames)))
            addLabel (*widget);
        else if (isOneOf (name, buttonNames, std::size (buttonNames)))
            addDropDownButton (*widget, this);
        else if (name == "btnResetPort")
            addPaintedButton (*widget, this);
    }
}

//==============================================================================
void PrefsGeneralContent::refreshFromSettings()
{
    auto* settings = services().settings;
    if (settings == nullptr)
        return;

    // The cast selects the setName of VYXEffectParam, since the button, as a juce component, has
    // another one as well. With an empty port name the button shows the prompt, which is display
    // text only and is not stored.
    if (auto* in = findWidgetAs<VYXDrawableButton> ("btnMidiIn"))
        static_cast<VYXEffectParam&> (*in).setName (settings->midiIn.isEmpty() ? juce::String ("Select an Input Port") : settings->midiIn);
    if (auto* out = findWidgetAs<VYXDrawableButton> ("btnMidiOut"))
        static_cast<VYXEffectParam&> (*out).setName (settings->midiOut.isEmpty() ? juce::String ("Select an Output Port") : settings->midiOut);

    for (const auto& choice : choiceButtons)
        if (auto* value = settingOf (*settings, choice.name))
            showChoice (findWidgetAs<VYXDrawableButton> (choice.name), choice.table, *value);
}

void PrefsGeneralContent::setControlsEnabled (bool enabled)
{
    for (auto* name : { "btnMidiIn", "btnMidiOut", "btnKnobControl", "btnKnobRing", "btnMouseWheel", "btnParameterRefresh" })
        if (auto* button = findWidget (name))
            button->setEnabled (enabled);
}

void PrefsGeneralContent::updatePortChecks()
{
    // Without a transport both marks are hidden, just as they are for closed ports.
    auto* midi = services().midi;
    if (auto* in = findWidget ("MidiInCheck"))
        in->setVisible (midi != nullptr && midi->isInputOpen());
    if (auto* out = findWidget ("MidiOutCheck"))
        out->setVisible (midi != nullptr && midi->isOutputOpen());
}

//==============================================================================
void PrefsGeneralContent::buttonClicked (juce::Button* button)
{
    const auto name = button->getComponentID();

    if (name == "btnMidiIn")
    {
        chooseInputPort();
        return;
    }

    if (name == "btnMidiOut")
    {
        chooseOutputPort();
        return;
    }

    for (const auto& choice : choiceButtons)
    {
        if (name != choice.name)
            continue;

        // The menu answers after this function has returned, so the callback tests the page and
        // the settings anew and carries its own copy of the table row.
        juce::Component::SafePointer<PrefsGeneralContent> safeThis (this);
        getHost().showChoiceMenu (findWidgetAs<VYXDrawableButton> (name), choice.table,
                                    [safeThis, choice] (int id)
                                    {
                                        if (safeThis == nullptr)
                                            return;

                                        auto* settings = safeThis->services().settings;
                                        if (settings == nullptr)
                                            return;

                                        if (juce::String (choice.name) == "btnParameterRefresh")
                                        {
                                            // The periods are written fresh from the new rate.
                                            settings->clearPollIntervals();
                                            // The rate has to be assigned before
                                            // computePollIntervals, which takes no argument and
                                            // works from the settings. This branch returns without
                                            // notifyChange, in keeping with the row's
                                            // PREFS_CHANGE_NONE.
                                            settings->globalRefreshRate = id;
                                            settings->computePollIntervals();
                                            return;
                                        }

                                        *settingOf (*settings, choice.name) = id;
                                        // Announced only after the value is stored, so a listener
                                        // that reads the setting on this code finds the new one.
                                        safeThis->getHost().notifyChange (choice.changeCode);
                                    });
        return;
    }
    // The check marks only show a state; clicks on them are ignored.
}

void PrefsGeneralContent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* reset = findWidgetAs<VYXPaintedButton> ("btnResetPort");
    if (reset == nullptr || source != static_cast<juce::ChangeBroadcaster*> (reset))
        return;

    if (reset->getChangeCode() == VYXPaintedButton::clickCode)
        useDefaultPorts();
}

void PrefsGeneralContent::useDefaultPorts()
{
    if (auto* settings = services().settings)
    {
        // The names are stored first because the open commands below are given nothing but a
        // command id.
        settings->midiIn = settings->defaultMidiIn;
        settings->midiOut = settings->defaultMidiOut;
    }

    // Both names changed, so both ports are reopened: the input and the
    // output must never be left talking to different units.
    invokeCommand (CMD_MIDI_OPEN_INPUT);
    invokeCommand (CMD_MIDI_OPEN_OUTPUT);

    // Comes after both open commands, so that the marks show the port state they left behind.
    updatePortChecks();
    refreshFromSettings();
}

//==============================================================================
juce::PopupMenu PrefsGeneralContent::buildPortMenu (const juce::Array<PortEntry>& entries)
{
    // An item id is the list position plus one, because JUCE reports 0 for a dismissed menu: the
    // second entry gets id 2 and is read back at index 1. noneItemId therefore has to lie outside
    // 1 to entries.size().
    juce::PopupMenu menu;
    menu.addItem (noneItemId, nonePortText, true, false);
    menu.addSeparator();

    int id = 1;
    for (const auto& entry : entries)
        menu.addItem (id++, entry.description.isNotEmpty() ? entry.description : entry.name, true, false);

    return menu;
}

juce::Array<PortEntry> PrefsGeneralContent::copyPortList (bool input) const
{
    auto* midi = services().midi;
    if (midi == nullptr)
        return {};
    // The caller gets its own array, so later changes to the transport's list do not reach it.
    return input ? midi->getPorts().getInputList() : midi->getPorts().getOutputList();
}

void PrefsGeneralContent::invokeCommand (int commandId)
{
    // Without a command target the names stay stored, but no port is opened from here.
    if (auto* commands = services().commands)
        commands->invokeDirectly (commandId);
}

void PrefsGeneralContent::chooseInputPort() { choosePort (true, false); }
void PrefsGeneralContent::chooseOutputPort() { choosePort (false, false); }

void PrefsGeneralContent::choosePort (bool input, bool oneChooserForBoth)
{
    auto* button = findWidgetAs<VYXDrawableButton> (input ? "btnMidiIn" : "btnMidiOut");
    if (button == nullptr || services().midi == nullptr)
        return;

    // The callback keeps the very list from which the menu was built, so the chosen id still means
    // the entry the user saw, even if the ports change while the menu is open.
    const auto entries = copyPortList (input);
    juce::Component::SafePointer<PrefsGeneralContent> safeThis (this);
    services().runMenu (buildPortMenu (entries), *button, [safeThis, entries, input, oneChooserForBoth] (int result)
    {
        if (safeThis == nullptr || result == 0)
            return;
        // With three entries, ids 1 to 3 pass and 4 is refused. This test would let 0 through, so
        // the dismissal check before it is what keeps index -1 from being read below.
        if (result != noneItemId && ! juce::isPositiveAndNotGreaterThan (result, entries.size()))
            return;

        // The name stored is the one the port opens by: for a MIDI port that
        // is the text shown, for a serial port its path (its description
        // opens nothing).
        juce::String shown (nonePortText), stored (nonePortText);
        // For the none item both strings keep nonePortText, so that text is also what is stored as
        // the port name.
        if (result != noneItemId)
        {
            const auto& entry = entries.getReference (result - 1);
            shown = entry.description.isNotEmpty() ? entry.description : entry.name;
            stored = entry.name;
        }

        // Looked up again, because the button found before the menu opened may no longer exist.
        if (auto* chooser = safeThis->findWidgetAs<VYXDrawableButton> (input ? "btnMidiIn" : "btnMidiOut"))
            static_cast<VYXEffectParam&> (*chooser).setName (shown);

        // One chooser for a unit: the same port for both directions.
        const bool setsBoth = oneChooserForBoth && safeThis->findWidget ("btnMidiOut") == nullptr;
        // The name has to be stored before the open command further down, which receives only an
        // id.
        if (auto* settings = safeThis->services().settings)
        {
            (input ? settings->midiIn : settings->midiOut) = stored;
            if (setsBoth)
                settings->midiOut = stored;
        }

        // Every port whose name changed is reopened: reopening only the input
        // would leave the output on the unit chosen before.
        safeThis->invokeCommand (input ? CMD_MIDI_OPEN_INPUT : CMD_MIDI_OPEN_OUTPUT);
        if (setsBoth && safeThis != nullptr)
            safeThis->invokeCommand (CMD_MIDI_OPEN_OUTPUT);
        // Tested once more, since the command runs code outside this page and the page may be gone
        // when it returns.
        if (safeThis != nullptr)
            safeThis->updatePortChecks();
    });
}
