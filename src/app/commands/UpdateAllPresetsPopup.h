#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TrevDeviceManager;

/** The modal cover over the main content while "Update all presets" runs:
    a dimmed backdrop, a box with the title, the operation's progress text
    (read from the device manager a few times a second) and a Cancel button
    that calls the stored callback. The command target owns it, places it
    over the whole content and deletes it when the operation ends; message
    thread only. */
class UpdateAllPresetsPopup : public juce::Component,
                              private juce::Timer
{
public:
    UpdateAllPresetsPopup (TrevDeviceManager* deviceManager, std::function<void()> onCancel);
    ~UpdateAllPresetsPopup() override;

    /** The progress text as shown now. */
    juce::String getProgressText() const { return progress.getText(); }
    /** Clicks Cancel as the user would. */
    void clickCancel()
    {
        if (cancelButton.onClick)
            cancelButton.onClick();
    }
    juce::Button& getCancelButton() noexcept { return cancelButton; }
    /** Reads the progress text now (the timer does so every 100 ms). */
    void refreshProgress();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override { refreshProgress(); }
    juce::Rectangle<int> boxBounds() const;

    TrevDeviceManager* deviceManager;
    std::function<void()> onCancel;
    juce::Label title, progress;
    juce::TextButton cancelButton { "Cancel" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateAllPresetsPopup)
};
