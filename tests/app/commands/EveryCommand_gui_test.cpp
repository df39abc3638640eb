// Every command the target registers, run through the application's own
// command target and handler chain (the editor started through its own
// initialise against the simulated unit on a pty): a command with an action
// is taken by some handler, one whose window this program does not have
// reports that nothing took it, and none is left saying "Coming soon.".
// Then each command with an action, invoked through the command manager as
// a menu item or a key invokes it, shows what it does: the window it opens,
// the request in the unit's log, the setting it changes, the alert or file
// chooser it puts up. Only the answers of the questions and file choosers
// and the desktop's opener are scripted.

#include "FirstRunApp.h"

#include "app/MemoryManagerPanels.h"
#include "app/commands/CommandTables.h"
#include "app/commands/SnapshotList.h"
#include "app/commands/TrevCommandTarget.h"
#include "app/preferences/WindowCommands.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorContent.h"
#include "editor/strip/ControlUnitContent.h"
#include "grid/unit/GridUnitContent.h"
#include "model/grid/GridRouting.h"
#include "platform/FileChooserService.h"
#include "platform/Launcher.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "sim/SimCodec.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <set>
#include <vector>

using firstrun::FirstRun;

namespace
{
/** The commands of windows this program does not have: nothing may claim
    to have carried them out. */
struct AbsentWindow
{
    // Both ends belong to the range. The window's name is used only in the failure text.
    int first, last;
    const char* window;
};

// Empty, so absentWindowOf answers null for every id: each registered command must be taken by a
// handler in the first test and needs a row or an entry in effectNotRead in the second. A range
// added here turns that round for its ids, and the first test then fails when a handler does take
// one of them.
const std::vector<AbsentWindow> absentWindows;

// Gives the first range that holds the id, or null. The pointer leads into absentWindows, which is
// constant and lives as long as the program, so a caller may keep it.
const AbsentWindow* absentWindowOf (int id)
{
    for (const auto& absent : absentWindows)
        if (id >= absent.first && id <= absent.last)
            return &absent;
    return nullptr;
}

/** Closes the firmware tool's modal window, as its close button does, once
    the tool has asked the unit who it is (functions 0x08 and 0x47 for model
    17) over the editor's pty: the tool runs in its own modal loop, where
    this timer still fires. */
struct FirmwareToolCloser : juce::Timer
{
    // The mark is the length of the unit's log at this moment, and only requests after it count as
    // asked by the tool. Make the closer just before the tool is invoked, and keep the unit alive
    // as long as the closer, which holds a reference to it.
    explicit FirmwareToolCloser (const sim::SimulatedUnit& u) : unit (u), mark (u.getRequestLog().size()) { startTimer (10); }

    void timerCallback() override
    {
        // Until a modal dialog with exactly this name is up, a tick does nothing and is not
        // counted in waited. If the tool never opens, the closer goes on ticking, and it is the
        // owner's own wait that has to end.
        auto* window = dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
        if (window == nullptr || window->getName() != "Vantrel-Bot")
            return;
        opened = true;
        // One copy of the log serves both searches, so the begin and end iterators belong to the
        // same list even if the unit logs more meanwhile.
        const auto log = unit.getRequestLog();
        const auto asked = [&] (int opcode) {
            // The min keeps the starting point inside the log should it now be shorter than the
            // mark.
            return std::any_of (log.begin() + (long) std::min (mark, log.size()), log.end(),
                                [&] (const auto& e) { return e.opcode == opcode && e.model == 17; });
        };
        // Both requests are needed, in either order and from any tick so far, because each tick
        // searches everything since the mark again.
        identified = asked (0x08) && asked (0x47);
        // Closes as soon as both requests were seen. Otherwise it gives up after 3000 ticks of 10
        // ms, about 30 seconds, so a tool that never asks cannot hold its modal loop for ever. In
        // that case identified stays false, and the test that owns the closer fails on it.
        if (identified || ++waited > 3000)
        {
            // Stopped before the close, so that no later tick presses the button a second time.
            stopTimer();
            window->closeButtonPressed();
        }
    }

    const sim::SimulatedUnit& unit;
    size_t mark;
    // Two flags, because a tool that opened and asked nothing is a different failure from one that
    // never opened.
    bool opened = false, identified = false;
    int waited = 0;
};

/** The browser's commands act on the memory manager's browser pane: they run with the manager shown. */
bool actsOnTheBrowser (int id)
{
    // These are range tests over the command numbers. A new command whose number falls between the
    // ends of a range counts as one of the browser's, whatever its name.
    return (id >= CMD_BROWSER_SHOW_HIDE && id <= CMD_BROWSER_SHOW_IN_FOLDER)
           || (id >= CMD_AUDITION_TO_SCRATCHPAD_5 && id <= CMD_AUDITION_TO_SCRATCHPAD_16) || id == CMD_BROWSER_SORT_BY_DATE
           || id == CMD_BROWSER_SORT_BY_FILE_NAME;
}

// Reads the alerts kept since they were last cleared, so the caller clears them before each
// command. Otherwise one such box would be held against every command after it.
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
    // The standard command "true" ignores its arguments and reports success, so a command that
    // opens a folder or a link carries on as usual and nothing appears on the desktop.
    QuietOpener() { platform::Launcher::setOpenerForTesting ("true"); }
    // The opener is set through a static function and outlasts the test, so it is put back in the
    // destructor, which also runs when an ASSERT leaves the test early.
    ~QuietOpener() { platform::Launcher::setOpenerForTesting ("xdg-open"); }
};
} // namespace

// Asks only whether some handler took each command, by the result of invoke. What the command then
// does is left to the second test below, which goes through the command manager.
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
        // getAllCommands may list an id more than once. insert reports false for a repeated one,
        // and the command is run a single time.
        if (! seen.insert ((int) id).second)
            continue;

        // An earlier command may have hidden the manager, and the browser's commands need it
        // shown. It is opened again only when it exists and is hidden.
        if (auto* manager = findMemoryManager (content()); actsOnTheBrowser ((int) id) && manager != nullptr && ! manager->isVisible())
            target->invoke (CMD_MANAGE_PRESETS);
        // Cleared after the manager may have been opened and right before the command, so an alert
        // read below was put up by this command.
        app->alerts.clear();
        std::unique_ptr<FirmwareToolCloser> closer;
        // The closer has to exist before the invoke: the tool runs its own modal loop, and without
        // a timer already ticking nothing would press the close button. For any other command the
        // pointer stays null.
        if (id == CMD_TOLM_BOT)
            closer = std::make_unique<FirmwareToolCloser> (unit);
        const bool taken = target->invoke ((int) id);
        if (closer != nullptr)
        {
            // Waits for two things: the closer saw the window, and the content reports the tool as
            // no longer open. Going on earlier would run the next command under a tool that is
            // still closing.
            EXPECT_TRUE (testsupport::pumpUntil ([&] { return closer->opened && ! content().isFirmwareToolOpen(); },
                                                 testsupport::waitBudgetMs()));
            EXPECT_TRUE (closer->identified) << "the firmware tool asked the unit nothing";
        }
        const auto name = juce::String ((int) id) + " " + target->getShortName ((int) id);
        const auto* absent = absentWindowOf ((int) id);
        // Tested before the others, since a command that only shows the placeholder box may report
        // itself as taken or not. Each command lands in at most one of the three lists.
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

    // The lists are compared as text with an empty string, so one run names every offending
    // command and does not stop at the first.
    EXPECT_EQ (notTaken.joinIntoString ("\n"), "") << "commands with an action that no handler took";
    EXPECT_EQ (takenButAbsent.joinIntoString ("\n"), "") << "commands of absent windows reported as carried out";
    EXPECT_EQ (comingSoon.joinIntoString ("\n"), "") << "registered commands without an action";
}

//==============================================================================
namespace
{
using Slot = MainContentComponent::Slot;
constexpr juce::uint16 amp = 58, drive = 118;   // "Amp", "Drive 1"
// The two indexes go in this order to grid::positionOf, getBlockIdAt and selectCellAt. The cells
// differ only in the second index, so the two blocks are neighbours.
constexpr int ampCell[2] = { 1, 2 }, driveCell[2] = { 1, 3 };

// Named ahead, since the checks in Effect take it by reference while its definition further down
// comes after the types it serves.
struct CommandEffects;

/** What a command is seen to do, read after it ran (or, for a command this
    state offers no action, that the menu shows it disabled). */
struct Effect
{
    // Goes into the trace of the row, so a failure says in words what was expected.
    juce::String what;
    // Called over and over while the test waits, so it must cope with an effect that is not there
    // yet by returning false. It is empty for a command expected to be disabled, where it is never
    // called.
    std::function<bool (CommandEffects&)> seen;
    // When set, the row passes only if the command manager both reports the command as disabled
    // and refuses to invoke it.
    bool disabledHere = false;
    /** Notes what the check compares against, before the command runs. */
    std::function<void (CommandEffects&)> before;
};

// One command and the effect expected of it. The rows run in the order of the table within one
// started application, so what a row leaves behind can matter to a later one.
struct Row
{
    int command;
    const char* window;
    Effect effect;
    /** Runs on what the row before left (the grid and the scene kept). */
    bool onWhatTheRowBeforeLeft = false;
};

/** The started application with a recorder as the desktop's opener, and
    what each command leaves behind since its mark. */
struct CommandEffects : FirstRun
{
    testsupport::TempFolder temp { "tq5-every-command" };
    juce::File opened;
    // Positions in two lists that are not emptied between rows: the unit's request log and the
    // file chooser's requests. settle() moves both to the end, and the checks look only at what
    // lies behind them.
    size_t logMark = 0, chooserMark = 0;
    // This and the two fields below carry a value from a row's before step to its check. They live
    // in the fixture because the two are separate functions that share nothing else.
    int noted = 0;
    // Compared with the page shown later and never dereferenced, so it does not matter whether
    // that page still exists.
    const void* notedPointer = nullptr;
    juce::Rectangle<int> notedBounds;
    /** Where the unit's log stood when the row's command was invoked. */
    size_t invokedAt = 0;
    /** The row's check saw the link found again: the row is run again. */
    bool linkFoundAgain = false;
    // Kept here because it has to live on after the before step that makes it, until the tool has
    // been opened and closed. A repeated run replaces it with a new closer and a new mark.
    std::unique_ptr<FirmwareToolCloser> toolCloser;

    void SetUp() override
    {
        FirstRun::SetUp();
        opened = temp.folder.getChildFile ("opened.txt");
        const auto opener = temp.folder.getChildFile ("opener.sh");
        // The script appends its first argument as a line to opened.txt, and the quotes keep a
        // path with blanks in one piece. It is written with plain line feeds, as the interpreter
        // line needs them.
        opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.getFullPathName() + "'\n", false, false, "\n");
        // The launcher starts this file as a program, which fails without the execute permission.
        opener.setExecutePermission (true);
        platform::Launcher::setOpenerForTesting (opener.getFullPathName());
    }

    void TearDown() override
    {
        // The application goes down first, while the recording script is still the opener, so
        // nothing it does on the way out reaches the real desktop. Only then is the usual opener
        // put back.
        FirstRun::TearDown();
        platform::Launcher::setOpenerForTesting ("xdg-open");
    }

    // Goes through app without a test for null, so it may be used only once the application has
    // been started.
    TQ5DeviceManager& manager() const { return *app->getDeviceManager(); }

    bool enabled (int id)
    {
        juce::ApplicationCommandInfo info (id);
        // getTargetForCommand fills info with the current flags of the target it finds. No target
        // at all counts as disabled, the same as a target that sets the flag.
        return app->getCommandManager().getTargetForCommand (id, info) != nullptr
               && (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
    }

    /** As a click on the command's menu item invokes it. */
    bool invokeAsTheMenuDoes (int id)
    {
        juce::ApplicationCommandTarget::InvocationInfo info (id);
        info.invocationMethod = juce::ApplicationCommandTarget::InvocationInfo::fromMenu;
        // The false asks for a direct call, so the command has run when this returns, though what
        // it posted or queued has not. The result is false when no target took it, which is also
        // the answer for a disabled command.
        return app->getCommandManager().invoke (info, false);
    }

    bool idle()
    {
        // An empty queue alone is not enough: a running operation or an event still pending can
        // change the window after the last command has left the queue.
        return manager().getQueueLength() == 0 && ! manager().isOperationRunning() && ! manager().isEventPending();
    }

    /** The window as each row begins: communication on, no dialog or tool
        panel, the amp and drive on the grid, scene 1, the drive selected,
        nothing queued. */
    void settle (bool restore = true)
    {
        // Comes first because the waits below need the unit to answer, which it cannot while
        // communication is paused. The same command pauses and resumes, so it is invoked only when
        // the pause is on.
        if (app->getMidiProcessing()->isPaused())
        {
            invokeAsTheMenuDoes (CMD_PAUSE_COMMUNICATIONS);
            ASSERT_TRUE (waitUntilAnswering ([this] { return ! app->getMidiProcessing()->isPaused(); }));
        }
        content().closeDialogs (true, true);
        content().hideToolPanels (true);
        strip()->closeEditors();
        // Takes back CMD_FOCUS_GRID, after which the grid would go on taking the keys.
        grid()->setKeyboardMode (false);
        // What a command changed of the grid is undone at the unit: preset 0
        // stored with the two blocks again, another preset loaded, then 0.
        const auto unitHas = [this] (const int* cell, juce::uint16 block) {
            // Reads the unit's own grid and not the window's, which may be behind it.
            return unit.getGridCell (grid::positionOf (cell[0], cell[1])).blockId == block;
        };
        // The reload is skipped when preset 0 is current and both cells hold their blocks, so a
        // row that left them alone costs no extra time. After a delete the drive's cell holds 0
        // and not 118, and after the next-preset row the current preset is no longer 0; both lead
        // to a reload.
        if (restore && (unit.getCurrentPreset() != 0 || ! unitHas (ampCell, amp) || ! unitHas (driveCell, drive)))
        {
            // Preset 0 is made current before the blocks are placed, so the clearing and storing
            // do not work on whatever preset a row had moved to.
            unit.frontPanelChangePreset (0);
            placeBlocksAtTheUnit();
            // The detour by preset 1 gives the editor a real change of preset to follow, so it has
            // to read preset 0 anew. Each step waits until the window shows the number; without
            // that the editor could miss the change to 1 and keep its old grid.
            unit.frontPanelChangePreset (1);
            ASSERT_TRUE (waitUntilAnswering ([this] { return editorPreset() == 1; }));
            unit.frontPanelChangePreset (0);
            ASSERT_TRUE (waitUntilAnswering ([this] { return editorPreset() == 0; }));
        }
        if (restore && unit.getCurrentScene() != 0)
        {
            // Changed at the unit's front panel, and then awaited in the editor's own status,
            // because the menus go by the scene the editor believes in.
            unit.frontPanelChangeScene (0);
            ASSERT_TRUE (waitUntilAnswering ([this] { DeviceStatus st; return manager().getStatus (st) && st.getCurrentScene() == 0; }));
        }
        if (restore)
        {
            // Here the window's grid is read and must agree with what the unit holds. The message
            // prints both, to tell a window that is behind from a unit that lost the block.
            ASSERT_TRUE (waitUntilAnswering ([this] {
                return window().isConnected() && manager().isInitialized() && idle()
                       && grid()->getBlockIdAt (ampCell[0], ampCell[1]) == amp && grid()->getBlockIdAt (driveCell[0], driveCell[1]) == drive;
            })) << "the grid is not back: the window shows " << grid()->getBlockIdAt (ampCell[0], ampCell[1]) << " and "
                       << grid()->getBlockIdAt (driveCell[0], driveCell[1]) << " (the unit holds "
                       << unit.getGridCell (grid::positionOf (driveCell[0], driveCell[1])).blockId << " in the drive's cell), connected "
                       << window().isConnected() << ", idle " << idle() << "\n" << observed();
        }
        // What closing the dialogs posted has run, and the link is up again
        // after one that took it (the devices dialog's scan).
        ASSERT_TRUE (waitUntilAnswering ([this] {
            // This wait also applies to a row that keeps what the row before left, where the ones
            // above are skipped.
            return idle() && ! content().isDialogVisible() && app->getMidiProcessing()->isConnected() && window().isConnected();
        })) << "idle " << idle() << ", a dialog shows " << content().isDialogVisible() << ", link "
                   << app->getMidiProcessing()->isConnected() << ", window connected " << window().isConnected();
        // Left out for a row that builds on the one before. After the cut the drive is no longer
        // on the grid, so waiting for the editor to show it could never succeed, and the paste
        // needs its cell empty.
        if (restore)
        {
            // The drive selected, and the menus offer its commands. A link
            // taken up again after the devices dialog reads the unit anew,
            // which may end after the first selection and clear it: the
            // drive is selected again whenever the window is idle without it.
            grid()->selectCellAt (driveCell[0], driveCell[1]);
            auto selectedAt = juce::Time::getMillisecondCounter();
            ASSERT_TRUE (waitUntilAnswering ([this, &selectedAt] {
                const auto now = juce::Time::getMillisecondCounter();
                // Selects again at most once a second, which gives each selection time to arrive
                // before the next. The millisecond counter is unsigned, so the difference stays
                // right when it wraps round.
                if (now - selectedAt > 1000 && idle() && editor()->getShownBlockId() != drive && manager().isInitialized())
                {
                    grid()->selectCellAt (driveCell[0], driveCell[1]);
                    selectedAt = now;
                }
                return editor()->getShownBlockId() == drive && idle() && enabled (CMD_COPY_BLOCK);
            })) << "the editor shows block " << editor()->getShownBlockId() << ", idle " << idle()
                       << ", initialised " << manager().isInitialized() << ", copy offered " << enabled (CMD_COPY_BLOCK);
        }
        // This comes last, after everything that settling itself caused. Alerts, log entries and
        // choosers that a row's check finds are therefore newer than the clean start.
        app->alerts.clear();
        logMark = unit.getRequestLog().size();
        chooserMark = app->choosers.requests().size();
    }

    /** The amp and the drive in the unit's preset 0, stored. */
    void placeBlocksAtTheUnit()
    {
        // The clearing removes whatever else a row put on the grid. Storing at the end is what
        // makes a later load of preset 0 bring these two blocks back.
        unit.frontPanelClearGrid();
        unit.frontPanelSetGridCell (grid::positionOf (ampCell[0], ampCell[1]), amp, 0);
        unit.frontPanelSetGridCell (grid::positionOf (driveCell[0], driveCell[1]), drive, 0);
        unit.frontPanelSavePreset (0);
    }

    /** The preset the window's status shows (-1 before one is read). */
    int editorPreset()
    {
        DeviceStatus status;
        return manager().getStatus (status) ? (int) status.getPresetNumber() : -1;
    }

    std::vector<sim::SimRequestLogEntry> requestsSinceMark() const
    {
        // Works on a copy and cuts off the entries before the mark. Entry i of the result is
        // therefore entry logMark + i of the unit's log, which sendsNothingOf counts on.
        auto log = unit.getRequestLog();
        log.erase (log.begin(), log.begin() + (std::ptrdiff_t) std::min (logMark, log.size()));
        return log;
    }

    /** What the command left behind, for a row that did not see its effect. */
    juce::String observed()
    {
        // A set, since status polls repeat many times and one line for each kind of request is
        // enough. The lines come out in alphabetical order, so they say nothing about what was
        // sent first.
        std::set<juce::String> requests;
        for (const auto& entry : requestsSinceMark())
            requests.insert (entry.isCommand ? "command " + juce::String ((int) entry.command) + " block " + juce::String ((int) entry.block)
                                             : "opcode 0x" + juce::String::toHexString ((int) entry.opcode));
        juce::StringArray lines;
        for (const auto& r : requests)
            lines.add ("  unit heard " + r);
        for (int s = 0; s < MainContentComponent::numSlots; ++s)
            if (auto* panel = content().findMadePanel ((Slot) s); panel != nullptr && panel->isVisible())
                lines.add ("  panel " + juce::String (s) + " " + panel->getName() + " shows");
        for (const auto& box : app->alerts.shown())
            lines.add ("  alert \"" + box.title + "\": " + box.message.replace ("\n", " "));
        const auto choosers = app->choosers.requests();
        // Starts at the mark, so choosers of earlier rows are not reported as the work of this
        // one.
        for (size_t i = chooserMark; i < choosers.size(); ++i)
            lines.add ("  chooser \"" + choosers[i].title + "\"");
        if (opened.existsAsFile())
            lines.add ("  opened " + opened.loadFileAsString().replace ("\n", " "));
        lines.add ("  the editor shows block " + juce::String (editor()->getShownBlockId()) + ", initialised "
                   + juce::String ((int) manager().isInitialized()) + ", idle " + juce::String ((int) idle()));
        return lines.joinIntoString ("\n");
    }
};

Effect shows (Slot slot, const char* name)
{
    // A slot without a panel counts as not shown, so the check can be asked while the command is
    // still making it.
    return { juce::String ("shows ") + name, [slot] (CommandEffects& f) {
                auto* panel = f.content().findMadePanel (slot);
                return panel != nullptr && panel->isVisible();
            } };
}

/** A command message in the unit's log (on the block, unless -1). */
Effect asks (int command, const char* name, int block = -1)
{
    // Command and block have to match in the same entry. With the block given as drive, a bypass
    // sent to block 58 does not count; with -1 the block is not looked at.
    return { juce::String ("the unit hears ") + name, [command, block] (CommandEffects& f) {
                for (const auto& entry : f.requestsSinceMark())
                    if (entry.isCommand && (int) entry.command == command && (block < 0 || (int) entry.block == block))
                        return true;
                return false;
            } };
}

Effect sends (int opcode, const char* name)
{
    // Unlike asks, this compares the opcode and looks neither at isCommand nor at the block.
    return { juce::String ("the unit is sent ") + name, [opcode] (CommandEffects& f) {
                for (const auto& entry : f.requestsSinceMark())
                    if ((int) entry.opcode == opcode)
                        return true;
                return false;
            } };
}

Effect says (const char* text)
{
    // Finds the text anywhere in the title or the message, with upper and lower case told apart.
    // The lambda keeps the pointer and not the characters, so the text has to be a literal or live
    // as long as the table.
    return { juce::String ("an alert says \"") + text + "\"", [text] (CommandEffects& f) {
                for (const auto& box : f.app->alerts.shown())
                    if (box.message.contains (text) || box.title.contains (text))
                        return true;
                return false;
            } };
}

Effect chooses (const char* title)
{
    // The title has to match in full. The mark matters, since several rows expect the same title:
    // both cabinet lists ask with "Export Cab List", and the first request must not satisfy the
    // second row.
    return { juce::String ("a file chooser \"") + title + "\"", [title] (CommandEffects& f) {
                const auto requests = f.app->choosers.requests();
                for (size_t i = f.chooserMark; i < requests.size(); ++i)
                    if (requests[i].title == title)
                        return true;
                return false;
            } };
}

/** The desktop's opener handed something that holds the text. */
Effect opens (const char* text)
{
    // The opener script only appends, so the before step deletes its file. Otherwise a line from
    // an earlier row would already satisfy this one, all the more as the text may be as short as
    // "/".
    return { juce::String ("the desktop opens ") + text, [text] (CommandEffects& f) {
                return f.opened.existsAsFile() && f.opened.loadFileAsString().contains (text);
            }, false, [] (CommandEffects& f) { f.opened.deleteFile(); } };
}

Effect editorShows (int block, const char* name)
{
    // Reads a state and not an event. That works because settle() leaves the drive shown, so
    // finding another block means that the editor has moved.
    return { juce::String ("the editor shows ") + name, [block] (CommandEffects& f) {
                return f.editor()->getShownBlockId() == block;
            } };
}

Effect holds (const char* what, std::function<bool (CommandEffects&)> check, std::function<void (CommandEffects&)> before = {})
{
    return { what, std::move (check), false, std::move (before) };
}

/** The unit hears the drive deleted, and the grid then shows its cell empty. */
Effect deletesTheDrive()
{
    return holds ("the unit hears the block deleted and the grid shows its cell empty", [] (CommandEffects& f) {
        // The asks effect is built only for its check, hence the empty name. All three parts are
        // needed: the unit was told, the window followed, and nothing is pending. The paste row
        // that follows the cut starts from the empty cell without restoring anything.
        return asks (sim::TREV_DELETE_BLOCK, "", drive).seen (f) && f.grid()->getBlockIdAt (driveCell[0], driveCell[1]) == 0 && f.idle();
    });
}

/** The port is open again and the unit hears the requests sent since. */
Effect carriesOnAfterReopening (bool input)
{
    return holds ("the port opens again and the link carries on", [input] (CommandEffects& f) {
        // The port was open before the command too, so its being open proves little by itself. The
        // window must also count as connected, and the log must hold a request since the mark that
        // got a reply.
        auto* midi = f.app->getMidiProcessing();
        const auto log = f.requestsSinceMark();
        return (input ? midi->isInputOpen() : midi->isOutputOpen()) && f.window().isConnected()
               && std::any_of (log.begin(), log.end(), [] (const auto& entry) { return entry.replyFrames > 0; });
    }, [input] (CommandEffects& f) { ASSERT_TRUE (input ? f.app->getMidiProcessing()->isInputOpen() : f.app->getMidiProcessing()->isOutputOpen()); });
}

/** None of these commands reached the unit, though two status polls the
    editor sent after the command did, each answered (a request the command
    queued would have gone ahead of the second), and the editor still shows
    the drive. A link found again meanwhile (a model query) proves nothing:
    the row is marked to be run again, and never passes by it. */
Effect sendsNothingOf (std::vector<int> commands)
{
    return holds ("nothing reaches the unit", [commands] (CommandEffects& f) {
        int polls = 0;
        const auto log = f.requestsSinceMark();
        for (size_t i = 0; i < log.size(); ++i)
        {
            const auto& entry = log[i];
            // The entry stays in the log, so once one of these commands was sent the check can
            // never become true, and the row fails when its wait runs out.
            if (entry.isCommand && std::find (commands.begin(), commands.end(), (int) entry.command) != commands.end())
                return false;
            if (! entry.isCommand && entry.opcode == sim::OP_QUERY_MODEL)
            {
                // Read by the loop of the test, which then stops waiting at once and starts the
                // row again.
                f.linkFoundAgain = true;
                return false;
            }
            // Only status polls that were answered and came at or after the invoke count. With a
            // mark of 40 and the invoke at 43, entry i = 3 is the first that can.
            polls += f.logMark + i >= f.invokedAt && entry.isCommand && entry.command == sim::TREV_GET_STATUS && entry.replyFrames > 0 ? 1 : 0;
        }
        // Two polls, because the first may have been queued ahead of anything the command added.
        // The drive must still be shown, so a command that quietly changed the selection does not
        // pass.
        return polls >= 2 && f.editor()->getShownBlockId() == drive;
    });
}

Effect disabledWhile (const char* reason)
{
    // The check stays empty because the test leaves the row before it would call one. The reason
    // is only text for the trace; what is tested is that the command is disabled, not why.
    return { juce::String ("disabled while ") + reason, {}, true };
}

std::vector<Row> effectTable();

/** The memory manager's browser, empty, with the manager shown (each of
    these rows opens it first). */
MemoryManagerPanel* shownManager (CommandEffects& f)
{
    // A manager that exists but is hidden gives null as well, so callers need a single test.
    auto* manager = findMemoryManager (f.content());
    return manager != nullptr && manager->isVisible() ? manager : nullptr;
}

Effect managerHolds (const char* what, std::function<bool (MemoryManagerPanel&)> check,
                     std::function<void (MemoryManagerPanel&, CommandEffects&)> before = {})
{
    // The panel is looked up again on each call and not kept, as a row may close it or make it
    // anew. While it is absent or hidden the check simply says not yet.
    return holds (what, [check] (CommandEffects& f) {
        auto* manager = shownManager (f);
        return manager != nullptr && check (*manager);
    }, [before] (CommandEffects& f) {
        // The wrapper passed to holds is never empty, even when no before was given, so the test
        // loop cannot tell. The inner function has to be tested here, since calling an empty
        // std::function throws.
        if (auto* manager = shownManager (f); manager != nullptr && before)
            before (*manager, f);
    });
}

std::vector<Row> browserRows()
{
    const char* menu = "memory manager: browser menu";
    // The browser has no items in this test, so the commands that act on selected ones can only be
    // seen refused.
    const char* noneSelected = "no item of the browser is selected";
    // Commands that switch something get a before step that puts it into the opposite state.
    // Without it, a pane already open or an option already on would pass with the command doing
    // nothing, or be switched off by it.
    std::vector<Row> rows = {
        { CMD_BROWSER_SHOW_HIDE, menu, managerHolds ("the browser pane's width changes",
                                                     [] (MemoryManagerPanel& m) { return m.getBrowserPane()->getWidth() != 0; },
                                                     [] (MemoryManagerPanel& m, CommandEffects&) {
                                                         // Hidden first, so that the command shows it.
                                                         if (m.getBrowserPane()->getWidth() > 0)
                                                             m.toggleBrowserPane();
                                                     }) },
        { CMD_BROWSER_OPEN_FOLDER, menu, shows (Slot::chooseFolder, "the folder-scan dialog") },
        { CMD_BROWSER_OPEN_BANK, menu, chooses ("Import Preset") },
        { CMD_BROWSER_SAVE_BANK_AS, menu, disabledWhile (noneSelected) },
        { CMD_BROWSER_MARK_FAVORITES, menu, disabledWhile (noneSelected) },
        { CMD_BROWSER_UNMARK_FAVORITES, menu, disabledWhile (noneSelected) },
        { CMD_BROWSER_TOGGLE_FAVORITES, menu, disabledWhile (noneSelected) },
        { CMD_BROWSER_FAVORITES_ONLY, menu, managerHolds ("only favourites are shown", [] (MemoryManagerPanel& m) { return m.isShowingOnlyFavorites(); },
                                                          [] (MemoryManagerPanel& m, CommandEffects&) { m.setShowOnlyFavorites (false); }) },
        { CMD_BROWSER_AUTO_AUDITION, menu, managerHolds ("auto-audition is on", [] (MemoryManagerPanel& m) { return m.isAutoAuditionOn(); },
                                                         [] (MemoryManagerPanel& m, CommandEffects&) { m.setAutoAudition (false); }) },
        { CMD_BROWSER_AUDITION, menu, disabledWhile (noneSelected) },
        { CMD_BROWSER_AUDITION_HELP, menu, says ("Preset Audition Help") },
        { CMD_BROWSER_CLEAR_SELECTED_ENTRIES, menu, disabledWhile (noneSelected) },
        { CMD_BROWSER_SHOW_IN_FOLDER, menu, disabledWhile (noneSelected) },
    };
    const std::pair<int, int> sorts[] = { { CMD_BROWSER_SORT_ALPHABETICALLY, 1 }, { CMD_BROWSER_SORT_ORDER_ADDED, 2 },
                                          { CMD_BROWSER_SORT_BY_DATE, 3 }, { CMD_BROWSER_SORT_BY_FILE_NAME, 4 } };
    // Each sort command must leave its own mode number behind. The capture copies mode under the
    // same name, because C++17 does not allow a structured binding to be captured directly.
    for (const auto& [command, mode] : sorts)
        rows.push_back ({ command, menu, managerHolds ("the sort is ticked", [mode = mode] (MemoryManagerPanel& m) { return m.getBrowserSortMode() == mode; }) });
    // Commands count the scratchpads from 1 to 16 and the panel from 0 to 15, so command 5 must
    // leave index 4. The before step first picks another one, index 1 for the first command and
    // index 0 for the rest, so the command always has something to change.
    for (int n = 1; n <= 16; ++n)
        rows.push_back ({ TolmManageDialog::scratchpadCommand (n), "memory manager: scratchpad menu",
                          managerHolds ("the scratchpad is chosen", [n] (MemoryManagerPanel& m) { return m.getScratchpadIndex() == n - 1; },
                                        [n] (MemoryManagerPanel& m, CommandEffects&) { m.selectScratchpad (n == 1 ? 1 : 0); }) });
    return rows;
}

/** Commands with an action whose effect this test does not yet read. */
const std::set<int> effectNotRead = [] {
    // The ids in this set are excused from having a row when the test compares the registered
    // commands with the table. The first test still runs them and asks whether a handler takes
    // them.
    std::set<int> ids = {
        CMD_LIBRARY_REFRESH,   // reads the block library's folder again: nothing shows while it is empty
    };
    // What these do shows only on items of the browser, which holds none
    // here: BrowserCommandsSim runs them over a scanned folder.
    for (int id : { CMD_BROWSER_SELECT_ALL, CMD_BROWSER_SELECT_NONE, CMD_BROWSER_SELECT_INVERSE, CMD_BROWSER_CLEAR_FAVORITES,
                    CMD_BROWSER_CLEAR_ALL_ENTRIES })
        ids.insert (id);
    return ids;
}();

std::vector<Row> effectTable()
{
    // Makes the same effect for each channel copy: the command was heard for the drive. Which
    // channels it names is not compared, so a swapped source and target would not show here.
    const auto copiesChannel = [] { return asks (78, "the channel copy", drive); };
    // The reason given for the commands that name channel E or F. Those rows depend on the drive
    // having four channels; with another block in its place they would have to be looked at again.
    const char* four = "the block has four channels";
    const char* noBrowser = "the memory manager's browser, whose menu has them, is absent";
    // The order is part of the test. The paste needs the cell emptied by the cut, the channel
    // paste needs the clipboard filled by the row before it, and clearing the snapshot list needs
    // the entry that CMD_SAVE_SNAPSHOT added, as the command is refused for an empty list. Before
    // moving a row, look at what it leaves and what it needs.
    std::vector<Row> rows = {
        // The main window's Block menu first: its edits leave the preset edited for the Preset menu.
        { CMD_COPY_BLOCK, "main window: Block", holds ("Paste is offered", [] (CommandEffects& f) { return f.enabled (CMD_PASTE_BLOCK); }) },
        { CMD_CUT_BLOCK, "main window: Block", deletesTheDrive() },
        // Into the cell the cut left empty.
        { CMD_PASTE_BLOCK, "main window: Block", asks (sim::TREV_INSERT_BLOCK, "the block inserted"), true },
        { CMD_DELETE_BLOCK, "main window: Block", deletesTheDrive() },
        { CMD_RESET_CURRENT_CHANNEL, "main window: Block", asks (sim::TREV_RESET_BLOCK, "the block reset", drive) },
        { CMD_DISCONNECT_ALL, "main window: Block", disabledWhile ("no cable joins the blocks") },
        { CMD_MOVE_ROW_UP, "main window: Block", says ("does not preserve cables") },
        { CMD_MOVE_ROW_DOWN, "main window: Block", says ("does not preserve cables") },
        { CMD_MOVE_COLUMN_LEFT, "main window: Block", says ("does not preserve cables") },
        { CMD_MOVE_COLUMN_RIGHT, "main window: Block", says ("does not preserve cables") },
        { CMD_BYPASS_ENGAGE, "main window: Block", asks (sim::TREV_CHANGE_BYPASS, "the bypass toggled", drive) },
        // A turned knob is undone and redone in FirstRun.UndoAndRedoFromTheMenuAndTheKeys...
        { CMD_UNDO, "main window: Block", disabledWhile ("no parameter was changed in the editor") },
        { CMD_REDO, "main window: Block", disabledWhile ("nothing was undone") },
        { CMD_CHANNEL_A, "main window: Block", asks (sim::TREV_SET_CHANNEL, "channel A", drive) },
        { CMD_CHANNEL_B, "main window: Block", asks (sim::TREV_SET_CHANNEL, "channel B", drive) },
        { CMD_CHANNEL_C, "main window: Block", asks (sim::TREV_SET_CHANNEL, "channel C", drive) },
        { CMD_CHANNEL_D, "main window: Block", asks (sim::TREV_SET_CHANNEL, "channel D", drive) },
        { CMD_CHANNEL_E, "main window: Block", disabledWhile (four) },
        { CMD_CHANNEL_F, "main window: Block", disabledWhile (four) },
        { CMD_NEXT_CHANNEL, "main window: Block", asks (sim::TREV_SET_CHANNEL, "the next channel", drive) },
        { CMD_BYPASS_ALL_SCENES, "main window: Block", asks (sim::TREV_SET_BYPASS, "the bypass of each scene", drive) },
        { CMD_ENGAGE_ALL_SCENES, "main window: Block", asks (sim::TREV_SET_BYPASS, "the bypass of each scene", drive) },
        { CMD_SET_ALL_SCENES_TO_A, "main window: Block", asks (sim::TREV_SET_CHANNEL, "the channel of each scene", drive) },
        { CMD_SET_ALL_SCENES_TO_B, "main window: Block", asks (sim::TREV_SET_CHANNEL, "the channel of each scene", drive) },
        { CMD_SET_ALL_SCENES_TO_C, "main window: Block", asks (sim::TREV_SET_CHANNEL, "the channel of each scene", drive) },
        { CMD_SET_ALL_SCENES_TO_D, "main window: Block", asks (sim::TREV_SET_CHANNEL, "the channel of each scene", drive) },
        { CMD_SET_ALL_SCENES_TO_E, "main window: Block", disabledWhile (four) },
        { CMD_SET_ALL_SCENES_TO_F, "main window: Block", disabledWhile (four) },

        { CMD_REVERT_PRESET, "main window: Preset", asks (sim::TREV_CHANGE_PRESET, "the preset loaded again") },
        { CMD_CLEAR_PRESET, "main window: Preset", says ("Are you sure you want to clear the current preset?") },
        { CMD_SAVE_PRESET, "main window: Preset", asks (sim::TREV_SAVE_PRESET, "the preset stored") },
        { CMD_SAVE_A_COPY, "main window: Preset", shows (Slot::picker, "the preset picker") },
        { CMD_SAVE_SNAPSHOT, "main window: Preset", holds ("the snapshot list gains the preset",
              [] (CommandEffects& f) { return f.app->getSnapshotList()->size() > f.noted; },
              [] (CommandEffects& f) { f.noted = f.app->getSnapshotList()->size(); }) },
        { CMD_SAVE_ALL_BLOCKS_TO_LIBRARY, "main window: Preset", sends (sim::OP_REQUEST_BLOCK, "a block request") },
        { CMD_IMPORT_PRESET, "main window: Preset", chooses ("Import Preset") },
        { CMD_EXPORT_PRESET, "main window: Preset", chooses ("Export Preset") },
        { CMD_EXPORT_PRESET_BUNDLE, "main window: Preset", shows (Slot::bundleExport, "the bundle export dialog") },
        { CMD_NEW_FROM_TEMPLATE, "main window: Preset", chooses ("New from Template") },
        { CMD_SAVE_AS_TEMPLATE, "main window: Preset", chooses ("Save as Template") },

        { CMD_MANAGE_PRESETS, "main window: Tools", shows (Slot::memoryManager, "the memory manager") },
        { CMD_MANAGE_CABS, "main window: Tools", shows (Slot::memoryManager, "the memory manager") },
        { CMD_PRESET_LEVELING, "main window: Tools", shows (Slot::levelingWindow, "the preset leveling window") },
        { CMD_UPDATE_ALL_PRESETS, "main window: Tools", says ("loads and saves every preset") },
        { CMD_EXPORT_PRESET_LIST, "main window: Tools", chooses ("Export Preset List") },
        { CMD_EXPORT_PRESET_SCENE_LIST, "main window: Tools", chooses ("Export Preset-Scene Names") },
        { CMD_EXPORT_FACTORY_CAB_LIST, "main window: Tools", chooses ("Export Cab List") },
        { CMD_EXPORT_USER_CAB_LIST, "main window: Tools", chooses ("Export Cab List") },
        { CMD_SYSEX_FILE_INFO, "main window: Tools", chooses ("Select File") },
        { CMD_KP_EDIT, "main window: Tools", shows (Slot::switchEditor, "the switch editor") },
        { CMD_KP_PER_PRESET, "main window: Tools", shows (Slot::perPresetSwitchEditor, "the per-preset switch editor") },
        { CMD_KP_SETS_SONGS, "main window: Tools", shows (Slot::songs, "the songs dialog") },
        { CMD_SETUP, "main window: Tools", editorShows (1, "the setup block") },
        { CMD_CONTROLLERS, "main window: Tools", editorShows (2, "the controllers block") },
        { CMD_QUICK_BUILD, "main window: Tools", shows (Slot::quickBuild, "Quick Build") },
        { CMD_SCENE_MANAGER, "main window: Tools", shows (Slot::sceneManager, "the scene manager") },
        { CMD_BLOCK_INFORMATION, "main window: Tools", holds ("the grid's block information flips",
              [] (CommandEffects& f) { return (int) f.grid()->getBlockInfoFlag() != f.noted; },
              [] (CommandEffects& f) { f.noted = (int) f.grid()->getBlockInfoFlag(); }) },
        { CMD_PERFORMANCE_CONTROLS, "main window: Tools", shows (Slot::performControls, "the performance controls") },
        { CMD_IO_METERS, "main window: Tools", shows (Slot::metersWindow, "the meters") },
        { CMD_TUNER, "main window: Tools", shows (Slot::tuner, "the tuner") },
        { CMD_TOLM_BOT, "main window: Tools", holds ("the firmware tool opens on the editor's pty and asks the unit who it is",
              [] (CommandEffects& f) { return f.toolCloser != nullptr && f.toolCloser->identified && ! f.content().isFirmwareToolOpen(); },
              [] (CommandEffects& f) { f.toolCloser = std::make_unique<FirmwareToolCloser> (f.unit); }) },
        { CMD_SHOW_AVAILABLE_DEVICES, "main window: Tools", shows (Slot::devices, "the devices dialog") },
        { CMD_TOLM_CHANGE, "main window: Tools", shows (Slot::exchangeWindow, "the exchange window") },

        { CMD_PREFERENCES, "main window: Settings", shows (Slot::preferences, "the preferences") },
        { CMD_PAUSE_COMMUNICATIONS, "main window: Settings", shows (Slot::pauseScreen, "the pause screen") },
        // The window keeps its proportions: it fills the user area's width or height.
        { CMD_FULL_SCREEN, "main window: Settings", holds ("the window fills the display's user area", [] (CommandEffects& f) {
              // The window must lie inside the user area and touch its full width or height. In an
              // area of 1920 by 1040, a window shaped 16 to 10 can grow to 1664 by 1040: the
              // height is filled and the width is not, which passes.
              const auto user = WindowCommands::userAreaOf (f.window());
              const auto bounds = f.window().getBounds();
              return user.contains (bounds) && (bounds.getWidth() == user.getWidth() || bounds.getHeight() == user.getHeight());
          }) },
        { CMD_NORMAL_SIZE, "main window: Settings", holds ("the window takes its design size", [] (CommandEffects& f) {
              // Only a change is asked for, not a particular size. It depends on the full-screen
              // row just before, which leaves the window at other bounds.
              return f.window().getBounds() != f.notedBounds;
          }, [] (CommandEffects& f) { f.notedBounds = f.window().getBounds(); }) },
        { CMD_MIDI_OPEN_INPUT, "main window: Settings", carriesOnAfterReopening (true) },
        { CMD_MIDI_OPEN_OUTPUT, "main window: Settings", carriesOnAfterReopening (false) },
        // The tooltip window follows the setting (the preferences page turns it off first).
        { CMD_TOOLTIP_STATUS, "main window: Settings", holds ("the tooltip window goes with the setting",
              [] (CommandEffects& f) { return f.app->getTooltipWindow() == nullptr; },
              [] (CommandEffects& f) { f.app->getConfiguration()->showTooltips = false; }) },

        { CMD_CHECK_EDITOR_UPDATES, "main window: Help", says ("update") },
        { CMD_CHECK_FIRMWARE_UPDATES, "main window: Help", says ("update") },
        { CMD_VIEW_RELEASE_NOTES, "main window: Help", holds ("the release notes window shows", [] (CommandEffects&) {
              // These notes open in a window of their own and not in a slot of the content, so
              // they are looked for by name among the desktop's top-level components.
              auto& desktop = juce::Desktop::getInstance();
              for (int i = 0; i < desktop.getNumComponents(); ++i)
                  if (auto* c = desktop.getComponent (i); c->isVisible() && c->getName() == "Release Notes")
                      return true;
              return false;
          }) },
        { CMD_ABOUT, "main window: Help", shows (Slot::aboutBox, "the about box") },
        { CMD_BLOCK_LIBRARY_LOG, "main window: Help", says ("The Block Library log has not been created.") },
        { CMD_PRESET_TRANSLATION_LOG, "main window: Help", says ("The Preset Translator log has not been created.") },

        { CMD_COPY_SCENE_TO_1, "control strip: scene menu", disabledWhile ("scene 1 is the current scene") },
        { CMD_COPY_SCENE_TO_2, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_3, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_4, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_5, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_6, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_7, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_8, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_ALL, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_COPY_SCENE_TO_END, "control strip: scene menu", asks (sim::TREV_COPY_SCENE, "the scene copy") },
        { CMD_SWAP_SCENE_WITH_1, "control strip: scene menu", disabledWhile ("scene 1 is the current scene") },
        { CMD_SWAP_SCENE_WITH_2, "control strip: scene menu", asks (sim::TREV_SWAP_SCENES, "the scene swap") },
        { CMD_SWAP_SCENE_WITH_3, "control strip: scene menu", asks (sim::TREV_SWAP_SCENES, "the scene swap") },
        { CMD_SWAP_SCENE_WITH_4, "control strip: scene menu", asks (sim::TREV_SWAP_SCENES, "the scene swap") },
        { CMD_SWAP_SCENE_WITH_5, "control strip: scene menu", asks (sim::TREV_SWAP_SCENES, "the scene swap") },
        { CMD_SWAP_SCENE_WITH_6, "control strip: scene menu", asks (sim::TREV_SWAP_SCENES, "the scene swap") },
        { CMD_SWAP_SCENE_WITH_7, "control strip: scene menu", asks (sim::TREV_SWAP_SCENES, "the scene swap") },
        { CMD_SWAP_SCENE_WITH_8, "control strip: scene menu", asks (sim::TREV_SWAP_SCENES, "the scene swap") },
        { CMD_BYPASS_ALL_BLOCKS, "control strip: scene menu", asks (sim::TREV_SET_BYPASS, "the bypass of every block") },
        { CMD_SELECT_SCENE_2, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_SELECT_SCENE_3, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_SELECT_SCENE_4, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_SELECT_SCENE_5, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_SELECT_SCENE_6, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_SELECT_SCENE_7, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_SELECT_SCENE_8, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_SELECT_SCENE_1, "control strip: scene menu", asks (sim::TREV_CHANGE_SCENE, "the scene change") },
        { CMD_RENAME_PRESET, "control strip", holds ("the preset name editor opens", [] (CommandEffects& f) { return f.strip()->isPresetNameEditing(); }) },
        { CMD_CHANGE_PRESET, "control strip", holds ("the preset number editor opens", [] (CommandEffects& f) { return f.strip()->isPresetNumberEditing(); }) },
        { CMD_RENAME_SCENE, "control strip", holds ("the scene name editor opens", [] (CommandEffects& f) { return f.strip()->isSceneNameEditing(); }) },
        { CMD_CHANGE_SCENE, "control strip", holds ("the scene number editor opens", [] (CommandEffects& f) { return f.strip()->isSceneNumberEditing(); }) },
        { CMD_SHOW_PRESET_LIST, "control strip", shows (Slot::picker, "the preset picker") },
        { CMD_SNAPSHOTS_SHOW_FOLDER, "control strip: snapshot menu", opens ("/") },
        { CMD_CLEAR_SNAPSHOT_LIST, "control strip: snapshot menu", holds ("the snapshot list is empty",
              [] (CommandEffects& f) { return f.app->getSnapshotList()->size() == 0; }) },

        { CMD_NEXT_PAGE, "effect editor", holds ("another page shows",
              [] (CommandEffects& f) { return f.editor()->getShownPage() != f.notedPointer; },
              [] (CommandEffects& f) { f.notedPointer = f.editor()->getShownPage(); }) },
        { CMD_PREVIOUS_PAGE, "effect editor", holds ("another page shows",
              [] (CommandEffects& f) { return f.editor()->getShownPage() != f.notedPointer; },
              [] (CommandEffects& f) { f.notedPointer = f.editor()->getShownPage(); }) },
        { CMD_COPY_CHANNEL_TO_CLIPBOARD, "effect editor: channel menu", holds ("Paste Clipboard is offered",
              [] (CommandEffects& f) { return f.enabled (CMD_PASTE_CHANNEL_CLIPBOARD); }) },
        { CMD_PASTE_CHANNEL_CLIPBOARD, "effect editor: channel menu", sends (sim::OP_BLOCK_HEADER, "a block dump") },
        { CMD_COPY_CHANNEL_TO_ALL, "effect editor: channel menu", sends (sim::OP_BLOCK_HEADER, "a block dump") },
        { CMD_COPY_CHANNEL_A_TO_B, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_A_TO_C, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_A_TO_D, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_A_TO_E, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_A_TO_F, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_B_TO_A, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_B_TO_C, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_B_TO_D, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_B_TO_E, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_B_TO_F, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_C_TO_A, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_C_TO_B, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_C_TO_D, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_C_TO_E, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_C_TO_F, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_D_TO_A, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_D_TO_B, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_D_TO_C, "effect editor: channel menu", copiesChannel() },
        { CMD_COPY_CHANNEL_D_TO_E, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_D_TO_F, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_E_TO_A, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_E_TO_B, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_E_TO_C, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_E_TO_D, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_E_TO_F, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_F_TO_A, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_F_TO_B, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_F_TO_C, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_F_TO_D, "effect editor: channel menu", disabledWhile (four) },
        { CMD_COPY_CHANNEL_F_TO_E, "effect editor: channel menu", disabledWhile (four) },
        { CMD_LIBRARY_SAVE, "effect editor: library menu", shows (Slot::blockLibrarySave, "the library save dialog") },
        { CMD_LIBRARY_SAVE_AS, "effect editor: library menu", disabledWhile ("the block holds no library item") },
        { CMD_LIBRARY_RENAME, "effect editor: library menu", disabledWhile ("the block holds no library item") },
        { CMD_LIBRARY_DELETE, "effect editor: library menu", disabledWhile ("the block holds no library item") },
        { CMD_LIBRARY_SHOW_FOLDER, "effect editor: library menu", opens ("/") },

        { CMD_FOCUS_GRID, "grid", holds ("the grid takes the keys", [] (CommandEffects& f) { return f.grid()->isKeyboardMode(); }) },
        // These take their block, cell or move from the menu item or the drag that
        // invokes them; from the command manager alone nothing reaches the unit.
        { CMD_INSERT_BLOCK, "grid: cell menu", sendsNothingOf ({ sim::TREV_SET_GRID_POSITION, sim::TREV_INSERT_BLOCK }) },
        { CMD_MOVE_ROW_OR_COLUMN, "grid: cell menu", sendsNothingOf ({ sim::TREV_MOVE_BLOCK }) },
        { CMD_SELECT_EFFECT, "grid: cell menu", sendsNothingOf ({ sim::TREV_SET_GRID_POSITION, sim::TREV_INSERT_BLOCK }) },
        { CMD_INSERT_LIBRARY_ITEM, "grid: cell menu", says ("Library object not found.") },
        { CMD_LOAD_SNAPSHOT, "grid: cell menu", says ("Unable to locate snapshot file") },
        { CMD_INSERT_SHUNT, "grid: cell menu", asks (sim::TREV_INSERT_BLOCK, "the shunt inserted") },

        // Last: these read the definitions again and leave another preset.
        { CMD_IR_PROCESSING_NONE, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_IR_PROCESSING_AUTO_TRIM, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_IR_PROCESSING_MIN_PHASE, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_IR_OUTPUT_NORMAL, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_IR_OUTPUT_DENSIQ, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_WAV_IMPORT_LEFT, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_WAV_IMPORT_RIGHT, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_WAV_IMPORT_BOTH, "memory manager: browser menu", disabledWhile (noBrowser) },
        { CMD_SOFT_RESET_AMP_CHANNEL, "effect editor: channel menu", disabledWhile ("the selected block is no amp") },
        { CMD_MANAGE_NAM_MODELS, "main window: Tools", disabledWhile ("the unit's firmware has no NAM models") },
        { CMD_MANAGE_PLENIX_CABS, "main window: Tools", disabledWhile ("the unit keeps no full-resolution cabinets") },

        { CMD_REFRESH_AFTER_NEW_FIRMWARE, "main window: Settings", asks (sim::TREV_GET_PARAM_STRINGS, "the definition reads") },
        { CMD_NEXT_PRESET, "control strip", asks (sim::TREV_CHANGE_PRESET, "the preset change") },
        { CMD_PREVIOUS_PRESET, "control strip", asks (sim::TREV_CHANGE_PRESET, "the preset change") },
    };
    // Marks the place for the browser's rows: ahead of the image processing rows, and so ahead of
    // the closing ones that change the preset. If the row searched for were taken out, the
    // browser's rows would simply go to the end.
    const auto ir = std::find_if (rows.begin(), rows.end(), [] (const Row& r) { return r.command == CMD_IR_PROCESSING_NONE; });
    const auto browser = browserRows();
    // The insert may move the whole vector, so ir must not be used after it.
    rows.insert (ir, browser.begin(), browser.end());
    // The performance slots of the menu of a knob take that knob; from the
    // command manager alone no knob is assigned.
    for (int id = CMD_PERFORM_PRESET_TOP_A; id <= CMD_PERFORM_GLOBAL_BOTTOM_E; ++id)
        rows.insert (rows.end() - 3, { id, "effect editor: knob menu",
                                       sendsNothingOf ({ sim::TREV_SET_PARAM_VALUE, sim::TREV_SET_MODIFIER }) });
    // Each performance row went in just before the last three, which keeps them in rising order
    // and leaves the definition refresh and the two preset changes at the very end.
    return rows;
}
} // namespace

TEST_F (CommandEffects, EachCommandInvokedThroughTheCommandManagerShowsItsEffectInTheWindowOrTheUnitsLog)
{
    defaultAnswer = 1; // every question is cancelled: no preset is cleared or saved over
    // Done before the start, so the preset the editor reads first already holds the two blocks.
    placeBlocksAtTheUnit();
    start();
    ASSERT_TRUE (waitForInitialisedUnit());
    ASSERT_TRUE (waitForDefinitions());

    std::set<int> expected;
    const auto rows = effectTable();
    for (size_t index = 0; index < rows.size(); ++index)
    {
        const auto& row = rows[index];
        // Noted before the row runs, so the comparison at the end is about the table and not about
        // which rows succeeded.
        expected.insert (row.command);
        const auto name = "row " + juce::String ((int) index) + ", " + juce::String (row.window) + ": " + juce::String (row.command) + " \""
                          + app->getCommandTarget()->getShortName (row.command) + "\" " + row.effect.what;
        // Ties every failure in this pass to its row, including those raised inside settle(),
        // whose own messages do not know which command is being tried.
        SCOPED_TRACE (name.toStdString());
        // A row whose link a loaded machine dropped and found again is run
        // again from its start: what the new link read proves nothing.
        constexpr int runs = 3;
        for (int run = 1; run <= runs; ++run)
        {
            // Every run starts by settling again, which also moves the marks, so a repeated run
            // does not see the requests of the one it replaces.
            settle (! row.onWhatTheRowBeforeLeft);
            // An ASSERT inside settle() returns only from settle(). Without this test the loop
            // would go on with a window in an unknown state, and the rows after it would fail for
            // the same cause.
            if (HasFatalFailure())
                return;
            if (actsOnTheBrowser (row.command))
            {
                // The browser's commands act while the manager is shown.
                invokeAsTheMenuDoes (CMD_MANAGE_PRESETS);
                // Waits until the manager is visible, the link is quiet and a browser command is
                // offered. The last shows that the menu's state has caught up with the manager,
                // which the before step and the checks below build on.
                ASSERT_TRUE (waitUntil ([&] { return shownManager (*this) != nullptr && idle() && enabled (CMD_BROWSER_SHOW_HIDE); }))
                    << observed();
                // Anything said while the manager opened is dropped. The log and chooser marks
                // stay where settle() put them.
                app->alerts.clear();
            }
            if (row.effect.disabledHere)
            {
                EXPECT_FALSE (enabled (row.command)) << "offered in the menu";
                // Invoked although it is disabled, because the command manager has to refuse it as
                // well and not just grey out the item. Nothing is waited for, so such a row never
                // needs a second run.
                EXPECT_FALSE (invokeAsTheMenuDoes (row.command));
                break;
            }
            // Runs only now, since it may read or set the manager's panel opened above. It is
            // repeated on each run, so the noted values are never those of an earlier one.
            if (row.effect.before)
                row.effect.before (*this);
            EXPECT_TRUE (enabled (row.command)) << "disabled in the menu";
            linkFoundAgain = false;
            // Taken right before the invoke. Opening the manager and the regular polls may have
            // added entries since logMark, and those must not count as sent after the command.
            invokedAt = unit.getRequestLog().size();
            // The result is not used: a command that is taken and then does nothing has to fail by
            // its effect.
            invokeAsTheMenuDoes (row.command);
            // A link found again also ends the wait, since a row that is to be repeated need not
            // use up the rest of its time.
            const bool seen = waitUntil ([&] { return row.effect.seen (*this) || linkFoundAgain; });
            // Runs 1 and 2 can be repeated. On the third the loop falls through to the checks, and
            // the first of them then fails with the reason.
            if (linkFoundAgain && run < runs)
                continue;
            EXPECT_FALSE (linkFoundAgain) << "the link was found again on each of " << runs << " runs";
            // seen is also true when only the link ended the wait, so the flag has to be asked a
            // second time here.
            EXPECT_TRUE (seen && ! linkFoundAgain) << "what it did:\n" << observed();
            // A run that was not cut short by the link is final, whether it passed or failed; a
            // missed effect is not tried again.
            break;
        }
    }

    // Every command with an action has its row.
    juce::Array<juce::CommandID> registered;
    // The comparison now goes the other way, from the registered commands to the table. A command
    // newly registered fails here until it has a row, a place in effectNotRead or a range in
    // absentWindows.
    app->getCommandTarget()->getAllCommands (registered);
    juce::StringArray withoutRow;
    for (const auto id : registered)
        if (expected.count ((int) id) == 0 && absentWindowOf ((int) id) == nullptr && effectNotRead.count ((int) id) == 0)
            withoutRow.addIfNotAlreadyThere (juce::String ((int) id) + " " + app->getCommandTarget()->getShortName ((int) id));
    // All such commands are listed in one message, each with its number and its menu text.
    EXPECT_EQ (withoutRow.joinIntoString ("\n"), "") << "commands with an action and no expected effect";
}
