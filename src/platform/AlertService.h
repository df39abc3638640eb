#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <functional>
#include <mutex>

namespace juce
{
class Component;
}

namespace platform
{
/** The program's name: the title of every alert and question. */
juce::String programName();

/** Shows modal alerts and asks the user questions.

    Every part of the program that tells the user something in a box or asks
    for a decision goes through the current service, so tests can answer it.
    The real service (platform/gui, installed by the application) is modal and must be used
    from the message thread; the scripted one may be used from any thread and
    never blocks.
*/
class AlertService
{
public:
    /** none: a plain box, for a statement that is neither a warning nor a question. */
    enum class Icon { info, warning, question, none };

    virtual ~AlertService() = default;

    /** A box with one OK button. The title is the program name. */
    virtual void showAlert (Icon icon, const juce::String& message) = 0;
    /** A box with one OK button and a title of its own (a warning whose whole
        text is its title). The base shows the title as the message. */
    virtual void showTitledAlert (Icon icon, const juce::String& title, const juce::String& message);

    /** A box with one OK button and a title of its own that does not wait
        for the user: it returns at once (the box stays until dismissed).
        The base shows it as a titled alert. */
    virtual void showNotice (Icon icon, const juce::String& title, const juce::String& message);

    /** A question with two or more buttons; returns the index of the button
        chosen (0 = first), or -1 when the box was dismissed. */
    virtual int ask (Icon icon, const juce::String& message, const juce::StringArray& buttons) = 0;

    /** A question with a title of its own; the base asks it under the program name. */
    virtual int askTitled (Icon icon, const juce::String& title, const juce::String& message, const juce::StringArray& buttons);

    /** A question that may carry a check box under its text ("Don't show this
        message again") and the look of the window that asks. */
    struct ToggleQuestion
    {
        Icon icon = Icon::warning;
        juce::String title, message;
        /** The first answers Return, the last Escape (a single one both). */
        juce::StringArray buttons;
        /** No check box when empty. */
        juce::String toggleText;
        /** In: the box's first state; out: its state when the question closed. */
        bool toggleOn = false;
        /** Called on the box once its parts are in, before it shows. */
        std::function<void (juce::Component& box)> style;
    };

    /** Asks the question; returns the index of the button chosen (0 = first),
        or -1 when dismissed. The base asks it as askTitled, without the check
        box, which then keeps its first state. */
    virtual int askWithToggle (ToggleQuestion& question);

    /** Convenience for an OK/Cancel style question: true for the first button. */
    bool askYesNo (const juce::String& message, const juce::String& yes = "OK", const juce::String& no = "Cancel");

    /** The service in use: the installed one, else a fallback that logs
        every box and answers every question as dismissed (-1: Cancel, No),
        so nothing is confirmed while nobody can be asked. */
    static AlertService& get();

    /** Installs a service (nullptr restores the default); the caller keeps ownership. */
    static void install (AlertService* service);
};

/** A service for tests: records every alert and question, and answers
    questions from a script of button indices (the default answer when the
    script is empty). Installs itself for its lifetime. Thread-safe.
*/
class ScriptedAlertService final : public AlertService
{
public:
    struct Shown
    {
        Icon icon;
        juce::String title;
        juce::String message;
        juce::StringArray buttons;
        /** The check box's text, empty when the box had none. */
        juce::String toggleText;
    };

    explicit ScriptedAlertService (int defaultAnswer = 0);
    ~ScriptedAlertService() override;

    void showAlert (Icon icon, const juce::String& message) override;
    void showTitledAlert (Icon icon, const juce::String& title, const juce::String& message) override;
    int ask (Icon icon, const juce::String& message, const juce::StringArray& buttons) override;
    int askTitled (Icon icon, const juce::String& title, const juce::String& message, const juce::StringArray& buttons) override;
    /** Answers the button from the script and the check box from its own
        script (left as it was when that is empty). */
    int askWithToggle (ToggleQuestion& question) override;

    void queueAnswer (int buttonIndex);
    void queueToggleAnswer (bool on);
    std::vector<Shown> shown() const;
    void clear();

private:
    mutable std::mutex shownLock;
    std::vector<Shown> shownBoxes;
    std::deque<int> answers;
    std::deque<bool> toggleAnswers;
    int defaultAnswer;
    AlertService* previous = nullptr;
};
} // namespace platform
