// The per-preset switch editor's Overrides page: its full poll (nine layout
// names and three items for each of the 108 rows, 333 requests) over a link
// at the unit's DIN speed (31,250 baud through the simulated unit's pty), in
// the main window as start-up installs it. The time from choosing the page
// until all 108 rows show the unit's overrides, against the wire time of the
// requests and replies the editor exchanged until then (bytes from the
// unit's log of the same run, ten bit times each); beside it the longest
// transaction queue the round made.

#include "BenchSupport.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/PPSwitchEditorPanels.h"
#include "app/TrevApplication.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "widgets/VYXLabelComponent.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int baud = 31250;
constexpr double msPerByte = 10.0 * 1000.0 / baud;
constexpr int pp = 200;

void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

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
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tq5-bench-pp", {}, false);
    sim::SimulatedUnit unit;
    sim::PtyServer server (unit);
    if (! server.start())
    {
        state.SkipWithError ("no pty");
        return;
    }
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        MidiProcessing midi;
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        TQ5GlobalConfiguration settings;
        settings.midiIn = settings.midiOut = path;
        settings.checkForUpdate = false;
        settings.globalRefreshRate = 1;
        settings.kpDevice = 12;
        settings.computePollIntervals();
        DeviceLockHolder lock;
        TQ5EffectManager effects;
        TrevDeviceManager::Services s;
        s.midi = &midi;
        s.busyCounter = &settings.getBusyCounter();
        s.pollingIntervals = &settings.getPollingIntervals();
        s.deviceLockHolder = &lock;
        s.effectManager = &effects;
        TQ5DeviceManager manager (s);
        manager.appendSupportedModels (supportedModels);
        DeviceManagerThread::Services ts;
        ts.midi = &midi;
        ts.intervals = &settings.getPollingIntervals();
        ts.effects = &effects;
        DeviceManagerThreads threads (manager, ts);
        manager.setJobRunner (&threads);

        TQ5SkinManager skin;
        juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loadApplicationResources (&skin, archive, "__components.xml", 2.0);
        TQ5EffectLayoutManager layouts;
        layouts.registerNameTables();
        loadEmbeddedLayoutDocuments (layouts);
        TQ5ImageDepot depot;
        TQ5ControlManager controls ({ &skin, &effects, &layouts, &settings, &manager, &depot });
        controls.loadGenericControls (&skin);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ folder.getChildFile ("Library") });

        MainAppWindow::Services ws;
        ws.midi = &midi;
        ws.deviceManager = &manager;
        ws.settings = &settings;
        ws.deviceLockHolder = &lock;
        ws.skinManager = &skin;
        ws.firmwareRequirements = firmwareRequirement;
        {
            MainAppWindow window (nullptr, ws);
            MainPanelServices::Managers m;
            m.deviceManager = &manager;
            m.midi = &midi;
            m.effects = &effects;
            m.layouts = &layouts;
            m.controls = &controls;
            m.skin = &skin;
            m.imageDepot = &depot;
            m.settings = &settings;
            m.blockLibrary = &library;
            installMainPanels (window, MainPanelServices::from (m));
            auto* editor = dynamic_cast<PPSwitchEditorToolPanel*> (
                window.getMainContent()->getPanel (MainContentComponent::Slot::perPresetSwitchEditor));

            // Connected and initialised at full speed; the measurement at DIN speed.
            const auto until = juce::Time::getMillisecondCounter() + 30000;
            while (! (window.isConnected() && manager.isInitialized() && manager.getQueueLength() == 0)
                   && juce::Time::getMillisecondCounter() < until)
                pump (20);
            if (editor == nullptr || ! window.isConnected())
                state.SkipWithError ("never connected");
            else
            {
                int definitions = -1;
                for (int waited = 0; waited < 60000 && unit.countRequests (OP_COMMAND, 28) != definitions; waited += 1500)
                {
                    definitions = unit.countRequests (OP_COMMAND, 28);
                    pump (1500);
                }
                unit.setByteRate (baud);
                double total = 0, wire = 0;
                int rounds = 0, peak = 0;
                editor->showPanel();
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
                            bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
                    total += ms;
                    wire += bytes * msPerByte;
                    ++rounds;
                    state.SetIterationTime (ms / 1000.0);
                }
                state.counters["peak_queue"] = peak;
                roundWireMs = rounds > 0 ? wire / rounds : 0.0;
                state.counters["to_rows_ms"] = total / juce::jmax (1, rounds);
                state.counters["wire_ms"] = roundWireMs;
                state.counters["ratio"] = roundWireMs > 0 ? total / juce::jmax (1, rounds) / roundWireMs : 0.0;
            }
            window.setTickRunning (false);
        }
        threads.stopThreads();
        midi.closePorts();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
    folder.deleteRecursively();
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
