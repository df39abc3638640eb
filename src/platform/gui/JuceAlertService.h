#pragma once

#include "platform/AlertService.h"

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
};
} // namespace platform
