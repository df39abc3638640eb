#include "platform/gui/JuceAlertService.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
namespace
{
juce::MessageBoxIconType toJuceIcon (AlertService::Icon icon)
{
    switch (icon)
    {
        case AlertService::Icon::warning:  return juce::MessageBoxIconType::WarningIcon;
        case AlertService::Icon::question: return juce::MessageBoxIconType::QuestionIcon;
        case AlertService::Icon::none:     return juce::MessageBoxIconType::NoIcon;
        case AlertService::Icon::info:     break;
    }
    return juce::MessageBoxIconType::InfoIcon;
}
} // namespace

void JuceAlertService::showAlert (Icon icon, const juce::String& message)
{
    juce::AlertWindow::showMessageBox (toJuceIcon (icon), programName(), message);
}

void JuceAlertService::showTitledAlert (Icon icon, const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBox (toJuceIcon (icon), title, message, "OK");
}

void JuceAlertService::showNotice (Icon icon, const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (toJuceIcon (icon), title, message);
}

int JuceAlertService::ask (Icon icon, const juce::String& message, const juce::StringArray& buttons)
{
    juce::AlertWindow window (programName(), message, toJuceIcon (icon));
    for (int i = 0; i < buttons.size(); ++i)
        window.addButton (buttons[i], i + 1);
    const int result = window.runModalLoop();
    return result > 0 ? result - 1 : -1;
}

int JuceAlertService::askTitled (Icon icon, const juce::String& title, const juce::String& message,
                                 const juce::StringArray& buttons)
{
    juce::AlertWindow window (title, message, toJuceIcon (icon));
    for (int i = 0; i < buttons.size(); ++i)
        window.addButton (buttons[i], i + 1);
    const int result = window.runModalLoop();
    return result > 0 ? result - 1 : -1;
}
} // namespace platform
