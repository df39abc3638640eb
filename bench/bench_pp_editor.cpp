// The per-preset switch editor's Overrides page: its full poll (nine layout
// names and three items for each of the 108 rows, 333 requests) over a link
// at the unit's DIN speed (31,250 baud through the simulated unit's pty), in
// the main window as start-up installs it. Each timed round runs from
// choosing the page, on a quiet link, until the unit has logged all 333
// requests of the round and the editor has taken every reply (its queue is
// empty and all 108 rows show the unit's overrides), against the wire time
// of those same requests and their replies (bytes from the unit's log of
// the same run, ten bit times each); beside it the round's request count,
// the fewest of any round (a round short of 333 is not a full poll) and the
// longest transaction queue the rounds made.

#include "AppWindowRig.h"

#include "app/PPSwitchEditorPanels.h"
#include "device/link/framing/TrevCommand.h"
#include "widgets/VYXLabelComponent.h"

#include <benchmark/benchmark.h>

#include <limits>

namespace
{
constexpr int baud = 31250;
constexpr double msPerByte = 10.0 * 1000.0 / baud;
constexpr int pp = 200;

void pump (int ms) { benchsupport::pumpFor (ms); }

constexpr int fullRoundRequests = 9 + 3 * PPSwitchEditor::rowCount;

/** A read of the Overrides page's poll: a layout name, a row's tap category
    and function (block 199) or its override (block 200). */
bool isRoundRequest (const sim::SimRequestLogEntry& e)
{
    if (! e.isCommand || (e.command != 26 && e.command != 27))
        return false;
    const int id = (int) e.parameter, rows = PPSwitchEditor::rowCount;
    if (e.block == 199)
        return id < 2 * rows || (id >= 1944 && id < 1944 + 32 * 9 && (id - 1944) % 32 == 0);
    return e.block == pp && id >= 960 && id < 960 + rows;
}

/** What the run measured, for the baseline to report. */
double roundWireMs = 0;

/** Every row shows the override the unit holds in round r. */
bool allRowsShown (PPSwitchEditor& editor, int r)
{
    for (int f = 0; f < PPSwitchEditor::rowCount; ++f)
    {
        auto* dd = editor.getOverrideChoice (f);
        if (dd == nullptr || dd->getShownItemValue() != (f + r) % 24)
            return false;
    }
    return true;
}

void BM_PPOverridesFullPoll (benchmark::State& state)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    benchsupport::AppWindowRig rig (unit, "tq5-bench-pp", [] (TQ5GlobalConfiguration& settings) { settings.kpDevice = 12; });
    if (! rig.isRunning())
    {
        state.SkipWithError ("no pty");
        return;
    }
    rig.install();
    auto* editor = dynamic_cast<PPSwitchEditorToolPanel*> (rig.getPanel (MainContentComponent::Slot::perPresetSwitchEditor));
    if (editor == nullptr || ! rig.connect())
    {
        state.SkipWithError ("never connected");
        return;
    }
    auto& midi = rig.getMidi();
    unit.setByteRate (baud);
    double total = 0, wire = 0;
    int rounds = 0, peak = 0, requests = 0, fewest = std::numeric_limits<int>::max();
    editor->showPanel();
    // A show asks the unit for the whole of block 200 first (its reply is
    // some 40 KB, seconds at this speed); the page's rounds are timed once
    // that and the definitions page's first poll have passed.
    for (int quiet = 0, waited = 0; quiet < 1000 && waited < 60000; waited += 20)
    {
        pump (20);
        quiet = midi.getQueueLength() == 0 ? quiet + 20 : 0;
    }
    for (auto _ : state)
    {
        // The definitions page while the unit's overrides change.
        editor->selectPage (1);
        for (int f = 0; f < PPSwitchEditor::rowCount; ++f)
            unit.frontPanelSetParameter (pp, 960 + f, (float) ((f + rounds) % 24));
        // What the changes bring (block 200 read again) passes before the round.
        for (int quiet = 0, waited = 0; quiet < 1000 && waited < 60000; waited += 20)
        {
            pump (20);
            quiet = midi.getQueueLength() == 0 ? quiet + 20 : 0;
        }
        unit.clearRequestLog();
        const auto roundCount = [&unit] {
            int n = 0;
            for (const auto& e : unit.getRequestLog())
                n += isRoundRequest (e) ? 1 : 0;
            return n;
        };
        const auto t0 = juce::Time::getMillisecondCounter();
        editor->selectPage (0);
        for (int waited = 0; waited < 60000; waited += 2)
        {
            pump (2);
            peak = juce::jmax (peak, midi.getQueueLength());
            if (midi.getQueueLength() == 0 && allRowsShown (*editor, rounds) && roundCount() >= fullRoundRequests)
                break;
        }
        const double ms = (double) (juce::Time::getMillisecondCounter() - t0);
        double bytes = 0;
        int counted = 0;
        for (const auto& e : unit.getRequestLog())
            if (isRoundRequest (e) && counted < fullRoundRequests)
            {
                bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
                ++counted;
            }
        requests += counted;
        fewest = juce::jmin (fewest, counted);
        total += ms;
        wire += bytes * msPerByte;
        ++rounds;
        state.SetIterationTime (ms / 1000.0);
    }
    state.counters["peak_queue"] = peak;
    state.counters["requests_per_round"] = (double) requests / juce::jmax (1, rounds);
    state.counters["fewest_requests"] = rounds > 0 ? fewest : 0;
    roundWireMs = rounds > 0 ? wire / rounds : 0.0;
    state.counters["to_rows_ms"] = total / juce::jmax (1, rounds);
    state.counters["wire_ms"] = roundWireMs;
    state.counters["ratio"] = roundWireMs > 0 ? total / juce::jmax (1, rounds) / roundWireMs : 0.0;
    state.SetLabel ("baseline=BM_PPOverridesWireTime/iterations:1/manual_time");
}

/** Baseline: the wire time at 31,250 baud of the 333 requests of each full
    round above and their replies (from the unit's log of the same run). */
void BM_PPOverridesWireTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (roundWireMs / 1000.0);
    state.counters["wire_ms"] = roundWireMs;
}
} // namespace

BENCHMARK (BM_PPOverridesFullPoll)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PPOverridesWireTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }
}

int main (int argc, char** argv)
{
    // As the standalone program: JUCE then installs its X error handlers,
    // which log and carry on where the default ones abort.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    return benchsupport::runWithMessageThread (argc, argv);
}
