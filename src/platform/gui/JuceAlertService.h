#pragma once

#include "platform/AlertService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace platform
{
/** The real service: JUCE's modal alert windows. Message thread only. */
class JuceAlertService final : public AlertService
{
public:
    void showAlert (Icon icon, const juce::String& message) override;
    void showTitledAlert (Icon icon, const juce::String& title, const juce::String& message) override;
    void showNotice (Icon icon, const juce::String& title, const juce::String& message) override;
    int ask (Icon icon, const juce::String& message, const juce::StringArray& buttons) override;
    int askTitled (Icon icon, const juce::String& title, const juce::String& message, const juce::StringArray& buttons) override;
    int askWithToggle (ToggleQuestion& question) override;
};

/** The box askWithToggle shows, not yet shown: the check box (kept by the
    caller, who reads its state afterwards) under the text, the first button
    on Return and the last on Escape, in the question's look. */
std::unique_ptr<juce::AlertWindow> makeToggleQuestionWindow (const AlertService::ToggleQuestion& question,
                                                            juce::ToggleButton& toggle);
} // namespace platform
