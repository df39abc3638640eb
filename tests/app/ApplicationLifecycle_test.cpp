#include "manager/dialog/ImportFiles.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
/** Private settings and runtime folders and a log for started editors. */
struct Sandbox
{
    Sandbox()
    {
        config.createDirectory();
        runtime.createDirectory();
        ::chmod (runtime.getFullPathName().toRawUTF8(), 0700);
        ::setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TQ5_PROBE_LOG", log.getFullPathName().toRawUTF8(), 1);
    }

    juce::StringArray lines() const
    {
        juce::StringArray result;
        result.addLines (log.loadFileAsString().trim());
        result.removeEmptyStrings();
        return result;
    }

    juce::StringArray linesStartingWith (const juce::String& prefix) const
    {
        juce::StringArray result;
        for (const auto& line : lines())
            if (line.startsWith (prefix))
                result.add (line);
        return result;
    }

    /** Waits until `count` lines start with prefix. */
    bool waitForLines (const juce::String& prefix, int count = 1, int timeoutMs = testsupport::waitBudgetMs()) const
    {
        for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
             juce::Time::getMillisecondCounter() < end; juce::Thread::sleep (20))
            if (linesStartingWith (prefix).size() >= count)
                return true;
        return false;
    }

    int pidOfReady (int index = 0) const
    {
        return linesStartingWith ("ready|")[index].fromFirstOccurrenceOf ("|", false, false).getIntValue();
    }

    juce::File settingsFile() const { return config.getChildFile ("Vantrel/TQ5-Edit/TQ5-Edit.settings"); }

    /** Settings that choose the pty as the unit's port (no update check),
        and the probe told to list it. */
    bool chooseUnitOn (const juce::String& port) const
    {
        ::setenv ("TQ5_PROBE_PORT", port.toRawUTF8(), 1);
        juce::XmlElement doc ("PROPERTIES");
        for (const auto& [name, value] : { std::pair<const char*, juce::String> { "MIDI_IN", port }, { "MIDI_OUT", port },
                                           { "CHECK_FOR_UPDATE", "0" } })
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", name);
            e->setAttribute ("val", value);
        }
        settingsFile().getParentDirectory().createDirectory();
        return settingsFile().replaceWithText (doc.toString());
    }
    juce::File socketFile() const { return runtime.getChildFile ("TQ5-Edit.socket"); }

    testsupport::TempFolder temp { "tq5-app" };
    juce::File config = temp.folder.getChildFile ("config");
    juce::File runtime = temp.folder.getChildFile ("runtime");
    juce::File log = temp.folder.getChildFile ("probe.log");
};

bool start (juce::ChildProcess& child, const juce::String& program, const juce::String& mode = {})
{
    juce::StringArray args { program };
    if (mode.isNotEmpty())
        args.add (mode);
    return child.start (args, 0);
}

/** Starts a program whose id the test needs (to signal it). */
pid_t spawn (const char* program)
{
    pid_t pid = -1;
    char* const argv[] = { const_cast<char*> (program), nullptr };
    return ::posix_spawn (&pid, program, nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

/** The exit status of a spawned program, -1 when it did not end in time or was killed. */
int waitForExit (pid_t pid, int timeoutMs = testsupport::waitBudgetMs())
{
    for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
         juce::Time::getMillisecondCounter() < end; juce::Thread::sleep (20))
    {
        int status = 0;
        if (::waitpid (pid, &status, WNOHANG) == pid)
            return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }
    ::kill (pid, SIGKILL);
    ::waitpid (pid, nullptr, 0);
    return -1;
}

/** Waits until the process catches the signal (its handler installed), as
    its status in /proc says. */
bool waitForHandler (pid_t pid, int signal)
{
    const auto status = juce::File ("/proc/" + juce::String (pid) + "/status");
    const auto bit = (juce::uint64) 1 << (signal - 1);
    for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) testsupport::waitBudgetMs();
         juce::Time::getMillisecondCounter() < end; juce::Thread::sleep (5))
    {
        juce::StringArray lines;
        lines.addLines (status.loadFileAsString());
        for (const auto& line : lines)
            if (line.startsWith ("SigCgt:")
                && (line.fromFirstOccurrenceOf (":", false, false).trim().getHexValue64() & (juce::int64) bit) != 0)
                return true;
    }
    return false;
}

bool waitForFile (const juce::File& file, int timeoutMs = testsupport::waitBudgetMs())
{
    for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
         juce::Time::getMillisecondCounter() < end; juce::Thread::sleep (20))
        if (file.exists())
            return true;
    return false;
}

/** Sends the started editor SIGTERM and expects it to end within the bound
    with status 0, having logged no worker that overran its wait. */
void quitAndExpectACleanEnd (const Sandbox& sandbox, juce::ChildProcess& probe, int boundMs)
{
    ::kill (sandbox.pidOfReady(), SIGTERM);
    const bool ended = probe.waitForProcessToFinish (boundMs);
    if (! ended)
        probe.kill();
    ASSERT_TRUE (ended) << sandbox.lines().joinIntoString ("\n");
    const auto output = probe.readAllProcessOutput();
    EXPECT_EQ (probe.getExitCode(), 0u) << output;
    EXPECT_FALSE (output.contains ("did not end within")) << output;
}
} // namespace

// A skin that cannot be read warns once and ends the program, with a status
// that says the start failed, before any window opens.
TEST (ApplicationLifecycle, BrokenSkinWarnsOnceAndQuitsWithoutAWindow)
{
    for (const char* mode : { "not-archive", "no-components", "engine-2.1" })
    {
        Sandbox sandbox;
        juce::ChildProcess child;
        ASSERT_TRUE (start (child, TQ5_PROBE_APP, mode));
        ASSERT_TRUE (child.waitForProcessToFinish (20000)) << mode;

        EXPECT_EQ (sandbox.linesStartingWith ("alert|"),
                   juce::StringArray { "alert|TQ5-Edit|Unable to load application resources." })
            << mode << "\n" << sandbox.lines().joinIntoString ("\n");
        EXPECT_TRUE (sandbox.lines().contains ("windows|0|no main window")) << mode;
        EXPECT_TRUE (sandbox.linesStartingWith ("ready|").isEmpty()) << mode;
        EXPECT_NE (child.getExitCode(), 0u) << mode;
    }
}

TEST (ApplicationLifecycle, MainWindowIsTitledAndItsContentHasTheDesignSize)
{
    Sandbox sandbox;
    juce::ChildProcess child;
    ASSERT_TRUE (start (child, TQ5_PROBE_APP, "window"));
    ASSERT_TRUE (child.waitForProcessToFinish (20000));

    EXPECT_EQ (sandbox.linesStartingWith ("window|"), juce::StringArray { "window|TQ5-Edit|1280x932|1" })
        << sandbox.lines().joinIntoString ("\n");
    EXPECT_TRUE (sandbox.linesStartingWith ("alert|").isEmpty()) << sandbox.lines().joinIntoString ("\n");
    EXPECT_EQ (child.getExitCode(), 0u);
}

TEST (ApplicationLifecycle, TheMainWindowCarriesTheMenuBarAndTheKeysOfTheCommandTarget)
{
    Sandbox sandbox;
    juce::ChildProcess child;
    ASSERT_TRUE (start (child, TQ5_PROBE_APP, "commands"));
    ASSERT_TRUE (child.waitForProcessToFinish (20000));

    const auto all = sandbox.lines().joinIntoString ("\n");
    EXPECT_EQ (sandbox.linesStartingWith ("menus|"), juce::StringArray { "menus|Preset,Block,Tools,Settings,Help" }) << all;
    EXPECT_EQ (sandbox.linesStartingWith ("target|"), juce::StringArray { "target|first" }) << all;
    EXPECT_EQ (sandbox.linesStartingWith ("keys|"), juce::StringArray { "keys|1400|1404" }) << all;
    EXPECT_EQ (child.getExitCode(), 0u);
}

TEST (ApplicationLifecycle, ABankFileIsOfferedInTheWindowsPicker)
{
    Sandbox sandbox;
    juce::ChildProcess child;
    ASSERT_TRUE (start (child, TQ5_PROBE_APP, "bank-import"));
    ASSERT_TRUE (child.waitForProcessToFinish (20000));

    const auto all = sandbox.lines().joinIntoString ("\n");
    EXPECT_EQ (sandbox.linesStartingWith ("bank|"), juce::StringArray { "bank|taken|picker|5" }) << all;
    EXPECT_TRUE (sandbox.linesStartingWith ("alert|").isEmpty()) << all;
    EXPECT_EQ (child.getExitCode(), 0u);
}

TEST (ApplicationLifecycle, TooltipWindowFollowsTheSetting)
{
    Sandbox sandbox;
    const auto settings = sandbox.settingsFile();
    settings.getParentDirectory().createDirectory();
    ASSERT_TRUE (settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                           "  <VALUE name=\"SHOW_TOOLTIPS\" val=\"0\"/>\n</PROPERTIES>\n"));

    juce::ChildProcess child;
    ASSERT_TRUE (start (child, TQ5_PROBE_APP, "tooltips"));
    ASSERT_TRUE (child.waitForProcessToFinish (20000));
    EXPECT_EQ (sandbox.linesStartingWith ("tooltips|"), (juce::StringArray { "tooltips|none", "tooltips|window|1250" }))
        << sandbox.lines().joinIntoString ("\n");

    // With the setting on (the default) the window is there from the start.
    settings.deleteFile();
    sandbox.log.deleteFile();
    juce::ChildProcess second;
    ASSERT_TRUE (start (second, TQ5_PROBE_APP, "tooltips"));
    ASSERT_TRUE (second.waitForProcessToFinish (20000));
    EXPECT_EQ (sandbox.linesStartingWith ("tooltips|")[0], "tooltips|window|1250");
}

// A second start hands its command line to the running editor and ends at
// once with success; the running one says so and goes on.
TEST (ApplicationLifecycle, SecondInstanceHandsOverAndEnds)
{
    Sandbox sandbox;
    juce::ChildProcess first;
    ASSERT_TRUE (start (first, TQ5_PROBE_APP, "run"));
    ASSERT_TRUE (sandbox.waitForLines ("ready|")) << sandbox.lines().joinIntoString ("\n");

    struct stat st {};
    ASSERT_EQ (::stat (sandbox.socketFile().getFullPathName().toRawUTF8(), &st), 0);
    EXPECT_TRUE (S_ISSOCK (st.st_mode));
    EXPECT_EQ (st.st_mode & 0777, 0600u);
    EXPECT_EQ (st.st_uid, ::geteuid());

    juce::ChildProcess second;
    ASSERT_TRUE (start (second, TQ5_PROBE_APP, "run"));
    ASSERT_TRUE (second.waitForProcessToFinish (20000));
    EXPECT_EQ (second.getExitCode(), 0u);

    ASSERT_TRUE (sandbox.waitForLines ("alert|")) << sandbox.lines().joinIntoString ("\n");
    EXPECT_EQ (sandbox.linesStartingWith ("alert|"),
               juce::StringArray { "alert|TQ5-Edit|Another instance of TQ5-Edit was trying to start.\\n"
                                   "Only one instance can execute at a time." });
    EXPECT_EQ (sandbox.linesStartingWith ("ready|").size(), 1) << "the second start showed a window";
    EXPECT_TRUE (first.isRunning());

    ::kill (sandbox.pidOfReady(), SIGTERM);
    ASSERT_TRUE (first.waitForProcessToFinish (20000));
    EXPECT_EQ (first.getExitCode(), 0u);
}

// Once a quit is accepted the editor takes no more second starts: one that
// comes while it shuts down runs as an editor of its own.
TEST (ApplicationLifecycle, ASecondStartDuringShutdownRunsAnEditorOfItsOwn)
{
    Sandbox sandbox;
    const auto release = sandbox.temp.folder.getChildFile ("release");
    ::setenv ("TQ5_PROBE_RELEASE", release.getFullPathName().toRawUTF8(), 1);
    juce::ChildProcess first;
    ASSERT_TRUE (start (first, TQ5_PROBE_APP, "hold-shutdown"));
    ASSERT_TRUE (sandbox.waitForLines ("ready|"));
    ::kill (sandbox.pidOfReady(), SIGTERM);
    ASSERT_TRUE (sandbox.waitForLines ("holding")) << sandbox.lines().joinIntoString ("\n");

    juce::ChildProcess second;
    ASSERT_TRUE (start (second, TQ5_PROBE_APP, "run"));
    EXPECT_TRUE (sandbox.waitForLines ("ready|", 2)) << sandbox.lines().joinIntoString ("\n");
    EXPECT_TRUE (sandbox.linesStartingWith ("alert|").isEmpty()) << "the command line went to the quitting editor";

    ASSERT_TRUE (release.create());
    ASSERT_TRUE (first.waitForProcessToFinish (20000));
    EXPECT_EQ (first.getExitCode(), 0u);
    if (sandbox.linesStartingWith ("ready|").size() > 1)
        ::kill (sandbox.pidOfReady (1), SIGTERM);
    ASSERT_TRUE (second.waitForProcessToFinish (20000));
    EXPECT_EQ (second.getExitCode(), 0u);
}

// A settings file that cannot be written is told once when the quit is
// accepted, with its path, instead of being lost in silence.
TEST (ApplicationLifecycle, AFailedSettingsWriteIsToldOnceWithTheFilesPath)
{
    Sandbox sandbox;
    // A file where the settings folder would be: the folder cannot be made.
    ASSERT_TRUE (sandbox.config.getChildFile ("Vantrel").replaceWithText ("in the way"));
    juce::ChildProcess editor;
    ASSERT_TRUE (start (editor, TQ5_PROBE_APP, "run"));
    ASSERT_TRUE (sandbox.waitForLines ("ready|")) << sandbox.lines().joinIntoString ("\n");
    ::kill (sandbox.pidOfReady(), SIGTERM);
    ASSERT_TRUE (editor.waitForProcessToFinish (20000));
    EXPECT_EQ (editor.getExitCode(), 0u);

    const auto alerts = sandbox.linesStartingWith ("alert|");
    ASSERT_EQ (alerts.size(), 1) << sandbox.lines().joinIntoString ("\n");
    EXPECT_TRUE (alerts[0].contains ("The settings could not be saved")) << alerts[0];
    EXPECT_TRUE (alerts[0].contains (sandbox.settingsFile().getFullPathName())) << alerts[0];
}

// A socket left behind by a killed editor does not keep the next one from starting.
TEST (ApplicationLifecycle, StaleSocketOfAKilledInstanceDoesNotBlock)
{
    Sandbox sandbox;
    juce::ChildProcess first;
    ASSERT_TRUE (start (first, TQ5_PROBE_APP, "run"));
    ASSERT_TRUE (sandbox.waitForLines ("ready|"));
    ::kill (sandbox.pidOfReady(), SIGKILL);
    ASSERT_TRUE (first.waitForProcessToFinish (20000));
    ASSERT_TRUE (sandbox.socketFile().exists());

    juce::ChildProcess next;
    ASSERT_TRUE (start (next, TQ5_PROBE_APP, "run"));
    ASSERT_TRUE (sandbox.waitForLines ("ready|", 2)) << sandbox.lines().joinIntoString ("\n");
    EXPECT_TRUE (sandbox.linesStartingWith ("alert|").isEmpty());

    ::kill (sandbox.pidOfReady (1), SIGTERM);
    ASSERT_TRUE (next.waitForProcessToFinish (20000));
    EXPECT_EQ (next.getExitCode(), 0u);
}

// Ended from outside (a logout, kill, Ctrl-C), the editor shuts down as on a
// normal quit: status 0 and its settings written.
TEST (ApplicationLifecycle, TermAndIntSignalsQuitWithSavedSettings)
{
    for (const int signal : { SIGTERM, SIGINT })
    {
        Sandbox sandbox;
        const auto pid = spawn (TQ5_EDIT_APP);
        ASSERT_GT (pid, 0);
        // The socket appears once the editor has claimed its place, before the window.
        ASSERT_TRUE (waitForFile (sandbox.socketFile()));
        // Its quit handler in place (after the socket): the signal is the editor's to handle.
        ASSERT_TRUE (waitForHandler (pid, signal)) << signal;
        ASSERT_FALSE (sandbox.settingsFile().exists());

        ::kill (pid, signal);

        EXPECT_EQ (waitForExit (pid), 0) << signal;
        auto xml = juce::parseXML (sandbox.settingsFile());
        ASSERT_NE (xml, nullptr) << signal;
        EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
        EXPECT_GT (xml->getNumChildElements(), 20);
        EXPECT_FALSE (sandbox.socketFile().exists()) << "a clean end removes its socket";
    }
}

// A signal is no user's quit: with the memory manager open and a change not
// saved, the manager closes as a lost link closes it (its notice of the
// unsaved changes, no question), the settings are written, and the editor
// ends with status 0 within the bound of a shutdown.
TEST (ApplicationLifecycle, ASignalQuitsWithTheMemoryManagerOpenClosingItAsALostLinkDoes)
{
    constexpr int shutdownBoundMs = 20000;
    Sandbox sandbox;
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    ASSERT_TRUE (server.start()) << server.getLastError();
    ASSERT_TRUE (sandbox.chooseUnitOn (server.getSlavePath()));
    // Dated in the past, so that the file's time tells the settings write apart.
    ASSERT_TRUE (sandbox.settingsFile().setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (10)));
    const auto written = sandbox.settingsFile().getLastModificationTime();

    juce::ChildProcess probe;
    ASSERT_TRUE (start (probe, TQ5_PROBE_APP, "manager"));
    const bool opened = sandbox.waitForLines ("manager|open", 1, 120000);
    ::unsetenv ("TQ5_PROBE_PORT");
    if (! opened)
        probe.kill();
    ASSERT_TRUE (opened) << sandbox.lines().joinIntoString ("\n");

    ::kill (sandbox.pidOfReady(), SIGTERM);
    const bool ended = probe.waitForProcessToFinish (shutdownBoundMs);
    if (! ended)
        probe.kill();
    ASSERT_TRUE (ended) << sandbox.lines().joinIntoString ("\n");
    EXPECT_EQ (probe.getExitCode(), 0u);

    const auto lines = sandbox.lines().joinIntoString ("\n");
    EXPECT_TRUE (sandbox.linesStartingWith ("question|").isEmpty()) << lines;
    bool lostLinkNotice = false;
    for (const auto& line : sandbox.linesStartingWith ("alert|"))
        lostLinkNotice = lostLinkNotice || line.contains ("unsaved changes");
    EXPECT_TRUE (lostLinkNotice) << lines;
    for (const auto& line : sandbox.linesStartingWith ("alert|"))
        EXPECT_FALSE (line.contains ("before exiting")) << line;
    EXPECT_GT (sandbox.settingsFile().getLastModificationTime(), written) << "the settings are written";
    server.stop();
}

// A quit while the bundle worker waits for a dump the unit never sends (its
// longest step: a 10 s time-out; beside it the polling loop, the job thread
// and the serial carrier run): every worker is asked, the bundle worker ends
// with its request's time-out within its 11 s shutdown bound, nothing is
// killed or left running, and the editor ends with status 0 having logged
// no worker that overran its wait.
TEST (ApplicationLifecycle, AQuitWhileTheBundleWorkerWaitsForASilentUnitEndsEveryWorkerCleanly)
{
    constexpr int shutdownBoundMs = 30000;
    Sandbox sandbox;
    sim::SimulatedUnit unit;
    unit.aimFaultsAt (0x03);   // the edited preset's dump, which only the bundle export asks for
    unit.dropNextReplies (1);
    sim::PtyServer server { unit };
    ASSERT_TRUE (server.start()) << server.getLastError();
    ASSERT_TRUE (sandbox.chooseUnitOn (server.getSlavePath()));

    juce::ChildProcess probe;
    ASSERT_TRUE (probe.start (juce::StringArray { TQ5_PROBE_APP, "bundle" },
                              juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    const bool running = sandbox.waitForLines ("bundle|running", 1, 120000);
    ::unsetenv ("TQ5_PROBE_PORT");
    if (! running)
        probe.kill();
    ASSERT_TRUE (running) << sandbox.lines().joinIntoString ("\n");
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return unit.countRequests (0x03) > 0; }))
        << "the worker's dump request reached the unit";

    quitAndExpectACleanEnd (sandbox, probe, shutdownBoundMs);
    EXPECT_EQ (sandbox.linesStartingWith ("shutdown").size(), 1) << sandbox.lines().joinIntoString ("\n");
    server.stop();
}

// A quit while the memory manager's IR import or its folder scan is held
// inside a file read (a slow disk): the worker is asked to stop there, its
// read goes on and it ends by itself, and the editor ends with status 0
// having logged no worker that overran its wait.
TEST (ApplicationLifecycle, AQuitDuringAnImportOrAScanHeldInAReadEndsTheWorkerAndTheEditorCleanly)
{
    constexpr int shutdownBoundMs = 30000;
    for (const juce::String mode : { "ir-import", "scan" })
    {
        SCOPED_TRACE (mode);
        Sandbox sandbox;
        sim::SimulatedUnit unit;
        sim::PtyServer server { unit };
        ASSERT_TRUE (server.start()) << server.getLastError();
        ASSERT_TRUE (sandbox.chooseUnitOn (server.getSlavePath()));
        const auto wav = importtest::putWav (sandbox.temp.folder, "Probe.wav", 1);
        const auto folder = sandbox.temp.folder.getChildFile ("scan");
        folder.createDirectory();
        for (int i = 0; i < 3; ++i)
            folder.getChildFile ("p" + juce::String (i) + ".syx").replaceWithText ("not a preset");
        ::setenv ("TQ5_PROBE_WAV", wav.getFullPathName().toRawUTF8(), 1);
        ::setenv ("TQ5_PROBE_FOLDER", folder.getFullPathName().toRawUTF8(), 1);
        const auto tag = mode == "scan" ? juce::String ("scan|") : juce::String ("irimport|");

        juce::ChildProcess probe;
        ASSERT_TRUE (probe.start (juce::StringArray { TQ5_PROBE_APP, mode },
                                  juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const bool held = sandbox.waitForLines (tag + "held", 1, 120000);
        for (const char* name : { "TQ5_PROBE_PORT", "TQ5_PROBE_WAV", "TQ5_PROBE_FOLDER" })
            ::unsetenv (name);
        if (! held)
            probe.kill();
        ASSERT_TRUE (held) << sandbox.lines().joinIntoString ("\n");

        quitAndExpectACleanEnd (sandbox, probe, shutdownBoundMs);
        EXPECT_EQ (sandbox.linesStartingWith (tag + "asked").size(), 1) << sandbox.lines().joinIntoString ("\n");
        server.stop();
    }
}
