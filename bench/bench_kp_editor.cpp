// The foot-controller layout editor's full round over a link at the unit's
// DIN speed (31,250 baud through the simulated unit's pty), in the main
// window as start-up installs it: the time from showing the editor until its
// twelve footswitches show the unit's display texts, against the wire time
// of the requests and replies the editor exchanged until then (bytes from
// the unit's log of the same run, ten bit times each).

#include "AppWindowRig.h"

#include "app/KpSwitchEditorPanels.h"
#include "device/link/framing/TrevCommand.h"
#include "widgets/VYXLabelComponent.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int baud = 31250;
constexpr double msPerByte = 10.0 * 1000.0 / baud;
constexpr int fc = 199;

void pump (int ms) { benchsupport::pumpFor (ms); }

/** The editor's own requests: blocks 1, 199 and 200 (other panels poll too). */
bool isEditorRequest (const sim::SimRequestLogEntry& e)
{
    return e.isCommand && (e.block == 199 || e.block == 200 || (e.block == 1 && e.command != 131));
}

/** What the run measured, for the baseline to report. */
double roundWireMs = 0;

bool allTextsShown (KpSwitchEditor& editor)
{
    for (int p = 0; p < 12; ++p)
    {
        auto* fs = editor.getFootswitch (p);
        auto* label = fs != nullptr ? fs->getLabel ("labelTap") : nullptr;
        if (label == nullptr || ! label->getText().startsWith ("SW"))
            return false;
    }
    return true;
}

void BM_KpEditorFirstRoundToTexts (benchmark::State& state)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    for (int k = 0; k < 12; ++k)
    {
        unit.frontPanelSetParameter (fc, 216 + k, 1.0f);
        unit.frontPanelSetKpText (fc, 2241 + 11 * k, "SW " + juce::String (k + 1));
    }
    benchsupport::AppWindowRig rig (unit, "tq5-bench-kp", [] (TQ5GlobalConfiguration& settings) { settings.kpDevice = 12; });
    if (! rig.isRunning())
    {
        state.SkipWithError ("no pty");
        return;
    }
    rig.install();
    auto* editor = dynamic_cast<KpSwitchEditorToolPanel*> (rig.getPanel (MainContentComponent::Slot::switchEditor));
    if (editor == nullptr || ! rig.connect())
        state.SkipWithError ("never connected");
    else
    {
        unit.setByteRate (baud);
        double total = 0, wire = 0;
        int rounds = 0;
        for (auto _ : state)
        {
            editor->hidePanel();
            pump (1500);   // what the hide cancelled has left the link
            unit.clearRequestLog();
            const auto t0 = juce::Time::getMillisecondCounter();
            editor->showPanel();
            for (int waited = 0; ! allTextsShown (*editor) && waited < 60000; waited += 2)
                pump (2);
            const double ms = (double) (juce::Time::getMillisecondCounter() - t0);
            // The wire time of what the round sent and received until then.
            double bytes = 0;
            const auto done = juce::Time::getMillisecondCounter();
            juce::ignoreUnused (done);
            for (const auto& e : unit.getRequestLog())
                if (isEditorRequest (e))
                    bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
            total += ms;
            wire += bytes * msPerByte;
            ++rounds;
            state.SetIterationTime (ms / 1000.0);
            // The texts were cleared for the next show's full round.
            pump (200);
        }
        roundWireMs = rounds > 0 ? wire / rounds : 0.0;
        state.counters["to_texts_ms"] = total / juce::jmax (1, rounds);
        state.counters["wire_ms"] = roundWireMs;
        state.counters["ratio"] = roundWireMs > 0 ? total / juce::jmax (1, rounds) / roundWireMs : 0.0;
    }
    state.SetLabel ("baseline=BM_KpEditorRoundWireTime/iterations:1/manual_time");
}

/** Baseline: the wire time at 31,250 baud of the requests and replies of
    the round above (the editor's own, from the unit's log of the same run). */
void BM_KpEditorRoundWireTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (roundWireMs / 1000.0);
    state.counters["wire_ms"] = roundWireMs;
}
} // namespace

BENCHMARK (BM_KpEditorFirstRoundToTexts)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_KpEditorRoundWireTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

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
