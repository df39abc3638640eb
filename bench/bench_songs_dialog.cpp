// Opening the songs dialog in the main window as start-up installs it, over
// a link at the unit's DIN speed (31,250 baud through the simulated unit's
// pty): the time from opening to all 128 song names and the 32 slots of the
// active set list shown, against the wire time of the song reads the unit
// had logged at that moment (request and reply bytes at ten bits a byte).

#include "AppWindowRig.h"

#include "app/SongsDialogPanels.h"
#include "device/link/framing/TrevCommand.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int baud = 31250;
constexpr double msPerByte = 10.0 * 1000.0 / baud;
using Map = SongParameterMap;

void pump (int ms) { benchsupport::pumpFor (ms); }

/** A read of the songs' parameters of block 1 (the other panels read block 1 too). */
bool isSongRead (const sim::SimRequestLogEntry& e)
{
    const auto id = (int) e.parameter;
    return e.isCommand && (e.command == 26 || e.command == 27) && e.block == 1
           && (id == Map::globalValueId() || (id >= Map::songNameId (0) && id <= Map::activeSetListId()));
}

/** What the run measured, for the baseline to report. */
double exchangeMs = 0, wireMs = 0;

void BM_SongsDialogOpenToShown (benchmark::State& state)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    for (int s = 0; s < Map::songCount; ++s)
        unit.frontPanelSetSongName (Map::songNameId (s), "Song " + juce::String (s + 1));
    for (int p = 0; p < Map::slotCount; ++p)
        unit.frontPanelSetParameter (ID_GLOBAL, Map::slotId (0, p), (float) (p + 1));
    benchsupport::AppWindowRig rig (unit, "tq5-bench-songs");
    if (! rig.isRunning())
    {
        state.SkipWithError ("no pty");
        return;
    }
    rig.install();
    auto* dialog = dynamic_cast<SongsDialogPanel*> (rig.getPanel (MainContentComponent::Slot::songs));
    if (dialog == nullptr || ! rig.connect())
        state.SkipWithError ("never connected");
    else
    {
        unit.setByteRate (baud);
        const auto shown = [dialog] {
            for (int s = 0; s < Map::songCount; ++s)
                if (dialog->getSongsModel().getNameTextOfSong (s).isEmpty())
                    return false;
            for (int p = 0; p < Map::slotCount; ++p)
                if (dialog->getSetListModel().getSlotText (p).isEmpty())
                    return false;
            return true;
        };
        for (auto _ : state)
        {
            unit.clearRequestLog();
            const auto t0 = juce::Time::getMillisecondCounter();
            dialog->openDialog (17);
            for (int waited = 0; ! shown() && waited < 60000; waited += 2)
                pump (2);
            const double ms = shown() ? (double) (juce::Time::getMillisecondCounter() - t0) : 60000.0;
            // The baseline: the song reads the unit had logged when all was
            // shown, taken at that moment, so no later read counts.
            const auto atShown = unit.getRequestLog();
            state.SetIterationTime (ms / 1000.0);
            double bytes = 0;
            int exchanges = 0;
            for (const auto& e : atShown)
                if (isSongRead (e))
                {
                    ++exchanges;
                    bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
                }
            exchangeMs = exchanges > 0 ? bytes / exchanges : 0.0;
            wireMs = bytes * msPerByte;
            state.counters["exchanges"] = exchanges;
            state.counters["wire_ms"] = wireMs;
            state.counters["ratio"] = wireMs > 0 ? ms / wireMs : 0.0;
        }
        dialog->closeDialog();
    }
    state.SetLabel ("baseline=BM_SongsDialogWireTime/iterations:1/manual_time");
}

/** Baseline: the wire time at 31,250 baud of the song reads the run above
    had logged when everything was shown. */
void BM_SongsDialogWireTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (wireMs / 1000.0);
    state.counters["bytes_per_exchange"] = exchangeMs;
}
} // namespace

BENCHMARK (BM_SongsDialogOpenToShown)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SongsDialogWireTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }
}

int main (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &noApplication;
    return benchsupport::runWithMessageThread (argc, argv);
}
