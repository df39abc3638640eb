#pragma once

#include <juce_core/juce_core.h>

/**
    Everything the firmware tool's main panel shows, as the dialog's tick
    computes it: every text and every control's state. The window copies it
    onto its widgets after each tick and changes a widget only where a field
    differs from what it shows. Plain data, written on the message thread.
*/
struct VantrelBotView
{
    // Status line and progress bar.
    juce::String statusText;
    bool statusVisible = false;
    double progress = 0.0;
    bool progressShowsPercentage = true;
    bool progressEnabled = false;

    // Mode tabs and the texts of the mode.
    bool sendTabOn = true, sendTabEnabled = true;
    bool receiveTabOn = false, receiveTabEnabled = true;
    juce::String modeDescription, stepTwoHeading, stepThreeHeading;

    // Unit and port drop-downs, and the connection marks.
    juce::String deviceMenuText;
    bool deviceMenuEnabled = true;
    juce::String inputMenuText, outputMenuText;
    bool inputMenuEnabled = false, outputMenuEnabled = false;
    bool connectionMarkVisible = false, inputMarkVisible = false, outputMarkVisible = false;

    // Buttons and fields.
    bool browseEnabled = false, beginEnabled = false, cancelEnabled = false;
    bool bufferDelayVisible = false, bufferDelayEnabled = false;
    juce::String pathText;
    bool versionButtonVisible = true;

    /** The robot's eyes, blinking with MIDI traffic. */
    bool eyesVisible = false;
    /** The tabs, steps, drop-downs, Browse, path, Begin, bar and Cancel. */
    bool mainControlsVisible = true;
    /** The descriptor's backup panel lies over the main controls. */
    bool backupPanelShown = false;
};
