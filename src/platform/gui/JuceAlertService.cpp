/*
 * Shows messages and questions in JUCE alert windows and turns the answers into button indexes.
 * showNotice returns while its box is still open; the other methods wait for the user. The ask
 * methods number their buttons from 1, which leaves 0 for a box closed without a choice, and
 * return an index from 0, or -1. askWithToggle has its window built by makeToggleQuestionWindow
 * but owns the check box itself.
 */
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
    // Reached by info and by a value outside the cases, so there is an icon for whatever comes in.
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
    // With two buttons the results 1 and 2 become 0 and 1, and a dismissed box's 0 becomes -1.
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

std::unique_ptr<juce::AlertWindow> makeToggleQuestionWindow (const AlertService::ToggleQuestion& question,
                                                            juce::ToggleButton& toggle)
{
    auto window = std::make_unique<juce::AlertWindow> (question.title, question.message, toJuceIcon (question.icon));
    // The caller's look first, so that the check box is widened to its text
    // in the font it is drawn with; the buttons added later lay the box out.
    if (question.style)
        question.style (*window);
    if (question.toggleText.isNotEmpty())
    {
        toggle.setButtonText (question.toggleText);
        toggle.setToggleState (question.toggleOn, juce::dontSendNotification);
        // The height stays; the width of 100 is only a start and is replaced by the fit to the
        // text below.
        toggle.setSize (100, 24);
        window->addCustomComponent (&toggle);
        // Comes after addCustomComponent because the toggle finds its look through its parent, the
        // window.
        toggle.getLookAndFeel().changeToggleButtonWidthToFitText (toggle);
    }
    const int count = question.buttons.size();
    for (int i = 0; i < count; ++i)
    {
        // Of three buttons the first gets Return, the last Escape and the middle one no key. A
        // single button is both first and last and takes both keys.
        const bool first = i == 0, last = i == count - 1;
        window->addButton (question.buttons[i], i + 1,
                           first ? juce::KeyPress (juce::KeyPress::returnKey)
                                 : last ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress(),
                           first && last ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress());
    }
    // Again with the buttons in: the look marks its primary one.
    if (question.style)
        question.style (*window);
    return window;
}

int JuceAlertService::askWithToggle (ToggleQuestion& question)
{
    // Declared before the window so that it is destroyed after it: the window shows the toggle
    // without owning it.
    juce::ToggleButton toggle;
    const auto window = makeToggleQuestionWindow (question, toggle);
    const int result = window->runModalLoop();
    question.toggleOn = toggle.getToggleState();
    return result > 0 ? result - 1 : -1;
}
} // namespace platform
