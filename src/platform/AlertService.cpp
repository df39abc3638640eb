#include "platform/AlertService.h"

#include <atomic>

namespace platform
{
namespace
{
// Borrowed, not owned: whoever installs a service must keep it alive until it is replaced or
// removed.
std::atomic<AlertService*> installedService { nullptr };

/** The service while none is installed (before start-up installs the real
    one, after shutdown removes it): nobody can answer, so every question
    gets the safe answer, as if dismissed (Cancel, No), and every box and
    question goes to the log instead of being lost. */
class FallbackAlertService final : public AlertService
{
public:
    void showAlert (Icon, const juce::String& message) override
    {
        juce::Logger::writeToLog ("Alert shown to nobody: " + message);
    }

    int ask (Icon, const juce::String& message, const juce::StringArray& buttons) override
    {
        juce::Logger::writeToLog ("Question answered as dismissed, nobody to ask: " + message + " ["
                                  + buttons.joinIntoString (", ") + "]");
        // Matches no button index, so askYesNo reads it as No.
        return -1;
    }
};
} // namespace

juce::String programName() { return "TQ5-Edit"; }

bool AlertService::askYesNo (const juce::String& message, const juce::String& yes, const juce::String& no)
{
    // Yes is button 0; every other answer, including -1 for a dismissed box, counts as No.
    return ask (Icon::question, message, { yes, no }) == 0;
}

// The title is dropped here; a service that can show one overrides this.
int AlertService::askTitled (Icon icon, const juce::String&, const juce::String& message, const juce::StringArray& buttons)
{
    return ask (icon, message, buttons);
}

int AlertService::askWithToggle (ToggleQuestion& question)
{
    // The toggle is not offered, so question.toggleOn keeps the value the caller gave it.
    return askTitled (question.icon, question.title, question.message, question.buttons);
}

void AlertService::showTitledAlert (Icon icon, const juce::String& title, const juce::String& message)
{
    showAlert (icon, message.isEmpty() ? title : title + "\n" + message);
}

void AlertService::showNotice (Icon icon, const juce::String& title, const juce::String& message)
{
    showTitledAlert (icon, title, message);
}

AlertService& AlertService::get()
{
    // Loaded once into a local, so the pointer tested is the pointer returned even if another
    // thread installs a service in between.
    if (auto* service = installedService.load())
        return *service;
    static FallbackAlertService fallback;
    return fallback;
}

// Passing null brings the fallback back.
void AlertService::install (AlertService* service) { installedService.store (service); }

ScriptedAlertService::ScriptedAlertService (int answer) : defaultAnswer (answer)
{
    // Remembers the service it displaces so that the destructor can restore it.
    previous = installedService.exchange (this);
}

ScriptedAlertService::~ScriptedAlertService()
{
    // Restores the previous service only if this one is still installed; a service installed later
    // stays. A local is needed because a failed exchange overwrites its first argument.
    AlertService* self = this;
    installedService.compare_exchange_strong (self, previous);
}

void ScriptedAlertService::showAlert (Icon icon, const juce::String& message)
{
    std::lock_guard<std::mutex> guard (shownLock);
    shownBoxes.push_back ({ icon, programName(), message, { "OK" }, {} });
}

void ScriptedAlertService::showTitledAlert (Icon icon, const juce::String& title, const juce::String& message)
{
    std::lock_guard<std::mutex> guard (shownLock);
    shownBoxes.push_back ({ icon, title, message, { "OK" }, {} });
}

int ScriptedAlertService::ask (Icon icon, const juce::String& message, const juce::StringArray& buttons)
{
    std::lock_guard<std::mutex> guard (shownLock);
    shownBoxes.push_back ({ icon, programName(), message, buttons, {} });
    // Queued answers are used first, in order; the default applies once the queue is empty.
    int answer = defaultAnswer;
    if (! answers.empty())
    {
        answer = answers.front();
        answers.pop_front();
    }
    return answer;
}

int ScriptedAlertService::askTitled (Icon icon, const juce::String& title, const juce::String& message,
                                     const juce::StringArray& buttons)
{
    // ask takes the lock itself and std::mutex is not recursive, so the lock is taken here only
    // after it returns.
    const int answer = ask (icon, message, buttons);
    std::lock_guard<std::mutex> guard (shownLock);
    shownBoxes.back().title = title;
    return answer;
}

int ScriptedAlertService::askWithToggle (ToggleQuestion& question)
{
    const int answer = askTitled (question.icon, question.title, question.message, question.buttons);
    std::lock_guard<std::mutex> guard (shownLock);
    shownBoxes.back().toggleText = question.toggleText;
    // A queued toggle answer is used up only by a question that has toggle text; otherwise it
    // waits for the next one.
    if (question.toggleText.isNotEmpty() && ! toggleAnswers.empty())
    {
        question.toggleOn = toggleAnswers.front();
        toggleAnswers.pop_front();
    }
    return answer;
}

void ScriptedAlertService::queueToggleAnswer (bool on)
{
    std::lock_guard<std::mutex> guard (shownLock);
    toggleAnswers.push_back (on);
}

void ScriptedAlertService::queueAnswer (int buttonIndex)
{
    std::lock_guard<std::mutex> guard (shownLock);
    answers.push_back (buttonIndex);
}

std::vector<ScriptedAlertService::Shown> ScriptedAlertService::shown() const
{
    std::lock_guard<std::mutex> guard (shownLock);
    // Returns a copy made under the lock, so the caller can read it while more boxes are recorded.
    return shownBoxes;
}

// Empties the record and both queues, but the default answer and the installation remain.
void ScriptedAlertService::clear()
{
    std::lock_guard<std::mutex> guard (shownLock);
    shownBoxes.clear();
    answers.clear();
    toggleAnswers.clear();
}
} // namespace platform
