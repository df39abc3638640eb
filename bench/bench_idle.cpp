// Idle cost: the CPU time (user + system, every thread) a program uses over
// 20 s while it does nothing, for an empty JUCE window running a 33 ms timer
// (the baseline) and for the editor, disconnected (its ports configured but
// absent, retried every second) and connected to the simulated unit and
// polling at refresh rate 1. The connected window starts once the editor has
// settled (its start-up reads of the unit's definitions done, its notice of
// them gone and its queue quiet for a second, as it tells by a file), so it
// holds the idle connected editor, not its connect. Needs a display (scripts/bench provides one).

#include "BenchSupport.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"

#include <juce_core/juce_core.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int warmUpMs = 4000;
constexpr int measureMs = 20000;
// The connected editor reads every block definition of the unit first, at
// the serial line's rate; a slow or loaded machine may take minutes.
constexpr int settleLimitMs = 600000;

/** Private settings and runtime folders, with the editor's ports named. */
struct IdleSandbox
{
    explicit IdleSandbox (const juce::String& port)
    {
        folder.getChildFile ("run").createDirectory();
        ::chmod (folder.getChildFile ("run").getFullPathName().toRawUTF8(), 0700);
        auto settingsFolder = folder.getChildFile ("config").getChildFile ("Vantrel").getChildFile ("TQ5-Edit");
        settingsFolder.createDirectory();
        settingsFolder.getChildFile ("TQ5-Edit.settings")
            .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                              "  <VALUE name=\"MIDI_IN\" val=\"" + port + "\"/>\n"
                              "  <VALUE name=\"MIDI_OUT\" val=\"" + port + "\"/>\n"
                              "  <VALUE name=\"CHECK_FOR_UPDATE\" val=\"0\"/>\n"
                              "  <VALUE name=\"ALLOW_MORE_THAN_ONE\" val=\"1\"/>\n"
                              "</PROPERTIES>\n");
        ::setenv ("XDG_CONFIG_HOME", folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_RUNTIME_DIR", folder.getChildFile ("run").getFullPathName().toRawUTF8(), 1);
    }
    ~IdleSandbox() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("tq5-bench-idle", {}, false);
};

/** User plus system time of a process and all its threads, in seconds. */
double cpuSecondsOf (pid_t pid)
{
    const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    // Fields after the command name, which is in parentheses and may hold blanks.
    juce::StringArray fields;
    fields.addTokens (stat.fromLastOccurrenceOf (")", false, false), " ", {});
    fields.removeEmptyStrings();
    if (fields.size() < 13)
        return -1.0;
    // utime and stime are fields 14 and 15 of the whole line: 12 and 13 here.
    const double ticks = (double) fields[11].getLargeIntValue() + (double) fields[12].getLargeIntValue();
    return ticks / (double) ::sysconf (_SC_CLK_TCK);
}

/** Waits for the file the program creates once it has settled, while it runs. */
bool waitForSettled (pid_t pid, const juce::File& settled)
{
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) settleLimitMs;
    while (juce::Time::getMillisecondCounter() < until)
    {
        if (settled.existsAsFile())
            return true;
        int status = 0;
        if (::waitpid (pid, &status, WNOHANG) != 0)
            return false;
        juce::Thread::sleep (50);
    }
    return false;
}

/** Runs the program for the measured window: after the warm-up, or, with a
    settled file, from the moment the program has created it. */
void runIdle (benchmark::State& state, const char* program, const juce::String& port, const juce::File& settled = {})
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("no display");
        return;
    }
    IdleSandbox sandbox (port);
    for (auto _ : state)
    {
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::execl (program, program, (char*) nullptr);
            ::_exit (127);
        }
        if (pid < 0)
        {
            state.SkipWithError ("cannot start");
            return;
        }
        bool ready = true;
        if (settled != juce::File())
            ready = waitForSettled (pid, settled);
        else
            juce::Thread::sleep (warmUpMs);
        const auto before = ready ? cpuSecondsOf (pid) : -1.0;
        if (ready)
            juce::Thread::sleep (measureMs);
        const auto after = ready ? cpuSecondsOf (pid) : -1.0;
        ::kill (pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && ::waitpid (pid, &status, WNOHANG) == 0; ++i)
            juce::Thread::sleep (50);
        if (::waitpid (pid, &status, WNOHANG) == 0)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, &status, 0);
        }
        if (! ready)
        {
            state.SkipWithError ("the editor never settled");
            return;
        }
        if (before < 0.0 || after < 0.0)
        {
            state.SkipWithError ("the program ended early");
            return;
        }
        state.SetIterationTime (after - before);
        state.counters["cpu_percent"] = (after - before) * 100.0 / (measureMs / 1000.0);
    }
}

void BM_IdleTimerWindow (benchmark::State& state) { runIdle (state, TQ5_BENCH_IDLE_WINDOW, "TQ5"); }

void BM_IdleEditorDisconnected (benchmark::State& state)
{
    runIdle (state, TQ5_BENCH_EDITOR, "TQ5");
    state.SetLabel ("baseline=BM_IdleTimerWindow/iterations:1/repeats:1/manual_time");
}

void BM_IdleEditorConnected (benchmark::State& state)
{
    sim::SimulatedUnit unit;
    sim::PtyServer server (unit);
    if (! server.start())
    {
        state.SkipWithError ("no pty");
        return;
    }
    // The editor of the connected run lists the pty as a serial port and
    // says when it has settled; it is the editor's application otherwise.
    const auto port = server.getSlavePath();
    const auto settled = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getNonexistentChildFile ("tq5-bench-settled", {}, false);
    ::setenv ("TQ5_BENCH_PORT", port.toRawUTF8(), 1);
    ::setenv ("TQ5_BENCH_SETTLED", settled.getFullPathName().toRawUTF8(), 1);
    runIdle (state, TQ5_BENCH_EDITOR_IDLE, port, settled);
    ::unsetenv ("TQ5_BENCH_PORT");
    ::unsetenv ("TQ5_BENCH_SETTLED");
    settled.deleteFile();
    if (unit.getTotalRequestCount() == 0)
        state.SkipWithError ("the editor never talked to the unit");
    server.stop();
    state.SetLabel ("baseline=BM_IdleTimerWindow/iterations:1/repeats:1/manual_time");
}
} // namespace

BENCHMARK (BM_IdleTimerWindow)->UseManualTime()->Iterations (1)->Repetitions (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_IdleEditorDisconnected)->UseManualTime()->Iterations (1)->Repetitions (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_IdleEditorConnected)->UseManualTime()->Iterations (1)->Repetitions (1)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
