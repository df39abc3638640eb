// The per-preset switch editor's Overrides page: its full poll (nine layout
// names and three items for each of the 108 rows, 333 requests) over a link
// at the unit's DIN speed (31,250 baud through the simulated unit's pty), in
// the main window as start-up installs it. The time from choosing the page
// until all 108 rows show the unit's overrides, against the wire time of the
// requests and replies the editor exchanged until then (bytes from the
// unit's log of the same run, ten bit times each); beside it the longest
// transaction queue the round made and the requests it sent until then. The
// rounds are timed after the show's refresh of block 200 has come in.

#include "AppWindowRig.h"

#include "app/PPSwitchEditorPanels.h"
#include "device/link/framing/TrevCommand.h"
#include "widgets/VYXLabelComponent.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int baud = 31250;
constexpr double msPerByte = 10.0 * 1000.0 / baud;
constexpr int pp = 200;

void pump (int ms) { benchsupport::pumpFor (ms); }

/** The editor's own requests: blocks 1, 199 and 200 (other panels poll too). */
bool isEditorRequest (const sim::SimRequestLogEntry& e)
{
    return e.isCommand && (e.block == 199 || e.block == 200 || (e.block == 1 && e.command != 131));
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
    int rounds = 0, peak = 0, requests = 0;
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
        pump (1500);
        unit.clearRequestLog();
        const auto t0 = juce::Time::getMillisecondCounter();
        editor->selectPage (0);
        for (int waited = 0; ! allRowsShown (*editor, rounds) && waited < 60000; waited += 2)
        {
            pump (2);
            peak = juce::jmax (peak, midi.getQueueLength());
        }
        const double ms = (double) (juce::Time::getMillisecondCounter() - t0);
        double bytes = 0;
        for (const auto& e : unit.getRequestLog())
            if (isEditorRequest (e))
            {
                bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
                ++requests;
            }
        total += ms;
        wire += bytes * msPerByte;
        ++rounds;
        state.SetIterationTime (ms / 1000.0);
    }
    state.counters["peak_queue"] = peak;
    state.counters["requests_per_round"] = (double) requests / juce::jmax (1, rounds);
    roundWireMs = rounds > 0 ? wire / rounds : 0.0;
    state.counters["to_rows_ms"] = total / juce::jmax (1, rounds);
    state.counters["wire_ms"] = roundWireMs;
    state.counters["ratio"] = roundWireMs > 0 ? total / juce::jmax (1, rounds) / roundWireMs : 0.0;
    state.SetLabel ("baseline=BM_PPOverridesWireTime/iterations:1/manual_time");
}

/** Baseline: the wire time at 31,250 baud of the requests and replies of
    the poll above (the editor's own, from the unit's log of the same run). */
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
