// Every command the target registers, run through the application's own
// command target and handler chain (the editor started through its own
// initialise against the simulated unit): a command with an action is taken
// by some handler, one whose window this program does not have reports that
// nothing took it, and none is left saying "Coming soon.". Only the answers
// of the questions and file choosers and the desktop's opener are scripted.

#include "FirstRunApp.h"

#include "app/MemoryManagerPanels.h"
#include "app/commands/CommandTables.h"
#include "app/commands/TrevCommandTarget.h"
#include "platform/Launcher.h"
#include "support/MessageLoop.h"

#include <set>

using firstrun::FirstRun;

namespace
{
/** The commands of windows this program does not have: nothing may claim
    to have carried them out. */
struct AbsentWindow
{
    int first, last;
    const char* window;
};

const AbsentWindow absentWindows[] = {
    { CMD_TOLM_CHANGE, CMD_TOLM_CHANGE, "the exchange" },
    { CMD_KP_PER_PRESET, CMD_KP_PER_PRESET, "the per-preset switch editor" },
};

const AbsentWindow* absentWindowOf (int id)
{
    for (const auto& absent : absentWindows)
        if (id >= absent.first && id <= absent.last)
            return &absent;
    return nullptr;
}

/** The browser's commands act on the memory manager's browser pane: they run with the manager shown. */
bool actsOnTheBrowser (int id)
{
    return (id >= CMD_BROWSER_SHOW_HIDE && id <= CMD_BROWSER_SHOW_IN_FOLDER)
           || (id >= CMD_AUDITION_TO_SCRATCHPAD_5 && id <= CMD_AUDITION_TO_SCRATCHPAD_16) || id == CMD_BROWSER_SORT_BY_DATE
           || id == CMD_BROWSER_SORT_BY_FILE_NAME;
}

bool saidComingSoon (const platform::ScriptedAlertService& alerts)
{
    for (const auto& box : alerts.shown())
        if (box.message == "Coming soon.")
            return true;
    return false;
}

/** The desktop's opener while the commands run: a program that opens nothing. */
struct QuietOpener
{
    QuietOpener() { platform::Launcher::setOpenerForTesting ("true"); }
    ~QuietOpener() { platform::Launcher::setOpenerForTesting ("xdg-open"); }
};
} // namespace

TEST_F (FirstRun, EveryRegisteredCommandWithAnActionIsTakenBySomeHandler)
{
    QuietOpener opener;
    defaultAnswer = 1; // every question is cancelled: no preset is cleared or saved over
    start();
    ASSERT_TRUE (waitForInitialisedUnit());
    // Every command runs once, whatever the unit's state: some ask the unit
    // for what it then refuses (a scene copied onto itself, a block that
    // is not there).
    unit.expectRefusals();

    auto* target = app->getCommandTarget();
    ASSERT_NE (target, nullptr);
    juce::Array<juce::CommandID> registered;
    target->getAllCommands (registered);
    ASSERT_FALSE (registered.isEmpty());

    std::set<int> seen;
    juce::StringArray notTaken, takenButAbsent, comingSoon;
    for (const auto id : registered)
    {
        if (! seen.insert ((int) id).second)
            continue;

        if (auto* manager = findMemoryManager (content()); actsOnTheBrowser ((int) id) && manager != nullptr && ! manager->isVisible())
            target->invoke (CMD_MANAGE_PRESETS);
        app->alerts.clear();
        const bool taken = target->invoke ((int) id);
        const auto name = juce::String ((int) id) + " " + target->getShortName ((int) id);
        const auto* absent = absentWindowOf ((int) id);
        if (saidComingSoon (app->alerts))
            comingSoon.add (name);
        else if (absent != nullptr && taken)
            takenButAbsent.add (name + " (" + absent->window + ")");
        else if (absent == nullptr && ! taken)
            notTaken.add (name);
        // What a command posted (a window shown, a port reopened) happens
        // before the next one runs.
        testsupport::pumpFor (20);
    }

    EXPECT_EQ (notTaken.joinIntoString ("\n"), "") << "commands with an action that no handler took";
    EXPECT_EQ (takenButAbsent.joinIntoString ("\n"), "") << "commands of absent windows reported as carried out";
    EXPECT_EQ (comingSoon.joinIntoString ("\n"), "") << "registered commands without an action";
}
