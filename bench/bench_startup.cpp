// Start-up: from starting the process to the first paint of its main window,
// and the resident memory at that moment, for the editor and for an empty
// JUCE window of the same size, measured alternately in the same run. Needs
// a display (scripts/bench provides one with Xvfb).

#include "BenchSupport.h"

#include <juce_core/juce_core.h>

#include <sys/stat.h>
#include <time.h>

namespace
{
long long monotonicNs()
{
    timespec t {};
    clock_gettime (CLOCK_MONOTONIC, &t);
    return (long long) t.tv_sec * 1000000000LL + t.tv_nsec;
}

/** Private settings and runtime folders, so no running editor is disturbed. */
struct StartSandbox
{
    StartSandbox()
    {
        folder.createDirectory();
        folder.getChildFile ("run").createDirectory();
        ::chmod (folder.getChildFile ("run").getFullPathName().toRawUTF8(), 0700);
        ::setenv ("XDG_CONFIG_HOME", folder.getChildFile ("config").getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_RUNTIME_DIR", folder.getChildFile ("run").getFullPathName().toRawUTF8(), 1);
    }
    ~StartSandbox() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("tq5-bench-start", {}, false);
};

void runStart (benchmark::State& state, const char* program)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("no display");
        return;
    }
    StartSandbox sandbox;
    double rssMb = 0.0;
    for (auto _ : state)
    {
        juce::ChildProcess child;
        const auto started = monotonicNs();
        if (! child.start (juce::StringArray { program }, juce::ChildProcess::wantStdOut))
        {
            state.SkipWithError ("cannot start");
            return;
        }
        const auto output = child.readAllProcessOutput();
        child.waitForProcessToFinish (20000);
        juce::StringArray words;
        words.addTokens (output.fromFirstOccurrenceOf ("painted ", false, false).upToFirstOccurrenceOf ("\n", false, false), " ", {});
        if (words.size() < 2)
        {
            state.SkipWithError ("no first paint");
            return;
        }
        state.SetIterationTime ((double) (words[0].getLargeIntValue() - started) / 1e9);
        rssMb = (double) words[1].getLargeIntValue() / (1024.0 * 1024.0);
    }
    state.counters["rss_mb"] = rssMb;
}

void BM_EmptyWindowFirstPaint (benchmark::State& state) { runStart (state, TQ5_BENCH_EMPTY_WINDOW); }

void BM_EditorFirstPaint (benchmark::State& state)
{
    runStart (state, TQ5_BENCH_EDITOR_START);
    state.SetLabel ("baseline=BM_EmptyWindowFirstPaint/iterations:5/manual_time");
}

void BM_EditorResidentMemory (benchmark::State& state)
{
    runStart (state, TQ5_BENCH_EDITOR_START);
    state.SetLabel ("baseline=BM_EmptyWindowFirstPaint/iterations:5/manual_time;metric=rss_mb;unit=MB");
}
} // namespace

BENCHMARK (BM_EmptyWindowFirstPaint)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorFirstPaint)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorResidentMemory)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
