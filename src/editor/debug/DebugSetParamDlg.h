#pragma once

#include "device/state/panels/QvComponentComm.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    A developer dialog: sends one raw parameter command (block id, parameter
    id, command id, value) to the unit and shows the unit's answer as
    numbers and text. Its toggle gives back, or takes again, one count of the
    settings' busy counter, so that the device polling can be let run or
    kept quiet while trying commands by hand.

    Nothing in the program opens it: no menu, command, panel or start-up
    step. It exists for a developer's own use (and its tests).

    Message thread only; its timer services its requests.
*/
class DebugSetParamDlg : public juce::Component,
                         public juce::Button::Listener,
                         public juce::Timer,
                         public QvComponentComm
{
public:
    explicit DebugSetParamDlg (const QvComponentComm::Services& services);
    ~DebugSetParamDlg() override;

    void buttonClicked (juce::Button*) override;
    void timerCallback() override;

    void onParameterValue (const ParamValue& reply) override { showAnswer (reply); }
    void onParameterFloat (const ParamValue& reply) override { showAnswer (reply); }
    void onParameterInteger (const ParamValue& reply) override { showAnswer (reply); }

    /** The answer field's text for a reply: "f: <float>\nn: <integer>\n<text>". */
    static juce::String answerText (const ParamValue& reply);
    /** The change the four entries describe (an entry that does not parse is 0). */
    ParamChange readEntries() const;

    juce::TextEditor& getBlockEntry() noexcept { return *blockEntry; }
    juce::TextEditor& getParameterEntry() noexcept { return *parameterEntry; }
    juce::TextEditor& getCommandEntry() noexcept { return *commandEntry; }
    juce::TextEditor& getValueEntry() noexcept { return *valueEntry; }
    juce::TextEditor& getAnswer() noexcept { return *answer; }
    juce::TextButton& getSetButton() noexcept { return *setButton; }
    juce::ToggleButton& getBusyToggle() noexcept { return *busyToggle; }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    void showAnswer (const ParamValue& reply);
    std::unique_ptr<juce::TextEditor> makeEntry();

    std::unique_ptr<juce::TextEditor> blockEntry, parameterEntry, commandEntry, valueEntry, answer;
    std::unique_ptr<juce::TextButton> setButton;
    std::unique_ptr<juce::ToggleButton> busyToggle;
    std::unique_ptr<juce::Label> blockCaption, parameterCaption, commandCaption, valueCaption;
    int countsGivenBack = 0;   // busy counts the toggle released and has not taken again

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebugSetParamDlg)
};
