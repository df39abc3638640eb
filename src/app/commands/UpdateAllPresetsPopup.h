#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TrevDeviceManager;

/** The modal cover over the main content while "Update all presets" runs:
    a dimmed backdrop, a box with the title, the operation's progress text
    (read from the device manager every 100 ms) and a Cancel button; Escape
    cancels too. It takes the keyboard focus when shown and consumes every
    key and click, so nothing under it reacts while it is up. The command
    target owns it, places it over the whole content (it follows the
    content's size) and deletes it when the operation ends; message thread
    only. */
class UpdateAllPresetsPopup : public juce::Component,
                              private juce::Timer
{
public:
    UpdateAllPresetsPopup (TrevDeviceManager* source, std::function<void()> onCancel);
    ~UpdateAllPresetsPopup() override;

    /** The progress text as shown now. */
    juce::String getProgressText() const { return statusLabel.getText(); }
    juce::String getTitleText() const { return titleLabel.getText(); }
    /** Clicks Cancel as the user would. */
    void clickCancel()
    {
        if (cancelButton.onClick)
            cancelButton.onClick();
    }
    juce::Button& getCancelButton() noexcept { return cancelButton; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& getStatusLabel() const noexcept { return statusLabel; }
    /** Reads the progress text now (the timer does so every 100 ms): only a
        running operation's non-empty text that differs replaces the shown one. */
    void refreshProgress();

    /** The box of the title, text and button for the popup's size. */
    juce::Rectangle<int> getBoxBounds() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentSizeChanged() override;
    bool keyPressed (const juce::KeyPress&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override { refreshProgress(); }
    void takeFocusWhenShown();

    TrevDeviceManager* source;
    std::function<void()> onCancel;
    juce::Label titleLabel;
    juce::TextButton cancelButton { "Cancel" };
    juce::Label statusLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateAllPresetsPopup)
};
