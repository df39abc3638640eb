// A channel change in the scene manager while its eight rows poll four
// columns each, over a link at the unit's DIN speed (31,250 baud through the
// simulated unit's pty), in the main window as start-up installs it: the
// time from the drop-down's request to the unit's log, against the wire time
// of 32 exchanges (the queue gate's 20 plus one row's 12), measured from the
// scene queries the same run logged. Beside it, the steady query rate of the
// rows against the 8 x 12 queries each poll period (100 ms) would ask.

#include "AppWindowRig.h"

#include "app/SceneManagerPanels.h"
#include "controls/QvDropDownCtrl.h"
#include "device/link/framing/TrevCommand.h"
#include "model/grid/GridRouting.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int baud = 31250;
constexpr double msPerByte = 10.0 * 1000.0 / baud;
constexpr int periodMs = 100;

void pump (int ms) { benchsupport::pumpFor (ms); }

bool isSceneQuery (const sim::SimRequestLogEntry& e)
{
    return e.isCommand && (e.command == TREV_GET_CHANNEL_IN_SCENE || e.command == TREV_GET_BYPASS_IN_SCENE || e.command == TREV_GET_MODIFIER);
}

/** What the run measured, for the baseline to report. */
double exchangeMs = 0;   // one scene query's request and reply on the wire

void BM_SceneChannelChangeToUnitLog (benchmark::State& state)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    unit.frontPanelClearGrid();
    const int blocks[] = { ID_DISTORT1, ID_CAB1, ID_FUZZ1, ID_DELAY1, ID_OUTPUT1 };
    for (int i = 0; i < 5; ++i)
        unit.frontPanelSetGridCell (grid::positionOf (1, i + 1), (juce::uint16) blocks[i], i == 0 ? 0 : 0x2);
    unit.frontPanelSavePreset (unit.getCurrentPreset());
    benchsupport::AppWindowRig rig (unit, "tq5-bench-scenes");
    if (! rig.isRunning())
    {
        state.SkipWithError ("no pty");
        return;
    }
    rig.install();
    auto* panel = dynamic_cast<SceneManagerToolPanel*> (rig.getPanel (MainContentComponent::Slot::sceneManager));
    if (panel == nullptr || ! rig.connect())
        state.SkipWithError ("never connected");
    else
    {
        unit.setByteRate (baud);
        panel->showPanel();
        pump (4000);   // the four columns in all eight rows, polling

        unit.clearRequestLog();
        const auto steadyStart = juce::Time::getMillisecondCounter();
        pump (5000);
        const auto steadyMs = (double) (juce::Time::getMillisecondCounter() - steadyStart);
        int queries = 0;
        double bytes = 0;
        for (const auto& e : unit.getRequestLog())
            if (isSceneQuery (e))
            {
                ++queries;
                bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
            }
        exchangeMs = queries > 0 ? bytes / queries * msPerByte : 0.0;

        double latency = 0;
        int changes = 0;
        for (auto _ : state)
        {
            auto* dropDown = panel->getRow (4)->getChannelDropDown (0);
            unit.clearRequestLog();
            const auto t0 = juce::Time::getMillisecondCounter();
            dropDown->requestIndex ((changes % 3) + 1);
            juce::uint32 at = 0;
            for (int waited = 0; at == 0 && waited < 10000; waited += 2)
            {
                pump (2);
                for (const auto& e : unit.getRequestLog())
                    if (e.isCommand && e.command == TREV_SET_CHANNEL_IN_SCENE)
                        at = e.receivedAtMs;
            }
            const double ms = at != 0 ? (double) (at - t0) : 10000.0;
            latency += ms;
            ++changes;
            state.SetIterationTime (ms / 1000.0);
            pump (500);
        }
        const double baseline = 32 * exchangeMs;
        state.counters["latency_ms"] = latency / juce::jmax (1, changes);
        state.counters["wire_32_exchanges_ms"] = baseline;
        state.counters["ratio"] = baseline > 0 ? latency / juce::jmax (1, changes) / baseline : 0.0;
        const double perPeriod = steadyMs > 0 ? queries * periodMs / steadyMs : 0.0;
        state.counters["queries_per_period"] = perPeriod;
        state.counters["rate_ratio_to_96"] = perPeriod / 96.0;
    }
    state.SetLabel ("baseline=BM_SceneGateWireTime/iterations:1/manual_time");
}

/** Baseline: the wire time at 31,250 baud of 32 scene-query exchanges (the
    gate's 20 plus one row's 12), from the exchanges the run above logged. */
void BM_SceneGateWireTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (32 * exchangeMs / 1000.0);
    state.counters["exchange_ms"] = exchangeMs;
}
} // namespace

BENCHMARK (BM_SceneChannelChangeToUnitLog)->UseManualTime()->Iterations (8)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SceneGateWireTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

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
