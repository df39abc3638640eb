// One tick of the main window (MainAppWindow::timerCallback) while the
// editor is connected to the simulated unit on a pty and polling at refresh
// rate 1, against an empty 33 ms JUCE timer callback measured the same way in
// the same run: the window alone (/0), and with the panels start-up puts in
// (/1: control strip, grid and effect editor with its page controls, Quick
// Build, modifier dialog, amp popup), whose per-tick polls the tick runs.
// Sampling starts once the start-up reads (the block definitions the panels'
// editor asks for) are over. Each sample is the time from entering the
// callback to leaving it; the figures are the median and the 99th percentile
// of 300 ticks (10 s).
// Needs a display (scripts/bench provides one).

#include "BenchSupport.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainAppWindow.h"
#include "app/MainPanels.h"
#include "app/TrevApplication.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "controls/TQ5ControlManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
constexpr int sampleCount = 300;

double nowUs()
{
    return std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

/** A 33 ms timer that times its own callback body. */
struct TimedTicks final : juce::Timer
{
    explicit TimedTicks (std::function<void()> b) : body (std::move (b)) {}
    void timerCallback() override
    {
        const auto start = nowUs();
        body();
        samples.push_back (nowUs() - start);
    }
    std::function<void()> body;
    std::vector<double> samples;
};

void report (benchmark::State& state, std::vector<double> samples)
{
    std::sort (samples.begin(), samples.end());
    const auto at = [&samples] (double q) { return samples[(size_t) std::min<double> ((double) samples.size() - 1, q * (double) samples.size())]; };
    state.SetIterationTime (at (0.99) / 1e6);
    state.counters["p50_us"] = at (0.5);
    state.counters["p99_us"] = at (0.99);
    state.counters["tick_share_p99_percent"] = at (0.99) / 33000.0 * 100.0;
}

std::vector<double> runTicks (const std::function<void()>& body)
{
    TimedTicks ticks (body);
    ticks.startTimer (33);
    while ((int) ticks.samples.size() < sampleCount)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    ticks.stopTimer();
    return ticks.samples;
}

void BM_EmptyTimerCallback (benchmark::State& state)
{
    for (auto _ : state)
        report (state, runTicks ([] {}));
}

void BM_MainTickConnected (benchmark::State& state)
{
    const bool withPanels = state.range (0) != 0;
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("no display");
        return;
    }
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tq5-bench-tick", {}, false);
    folder.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);

    platform::ScriptedAlertService alerts;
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
        DeviceLockHolder lock;
        // One effect manager for the device manager, its threads and the
        // panels, as the application has: the definitions it reads are the
        // ones the editor finds.
        TQ5EffectManager effects;
        TrevDeviceManager::Services s;
        s.effectManager = &effects;
        s.midi = &midi;
        s.busyCounter = &settings.getBusyCounter();
        s.pollingIntervals = &settings.getPollingIntervals();
        s.deviceLockHolder = &lock;
        TQ5DeviceManager manager (s);
        manager.appendSupportedModels (supportedModels);
        DeviceManagerThread::Services ts;
        ts.midi = &midi;
        ts.effects = &effects;
        ts.intervals = &settings.getPollingIntervals();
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
            if (withPanels)
            {
                PanelContext m;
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
            }
            // Connected, initialised and polling before the first sample. The
            // panels' editor reads the unit's block definitions first (the
            // fresh settings folder has none saved), then what it reads after
            // them: the samples are of the idle tick, so they start once that
            // has been quiet for a second.
            const auto settled = [&]
            {
                return window.isConnected() && manager.isInitialized() && manager.getQueueLength() == 0
                       && ! manager.getBusyState().popupVisible
                       && (! withPanels || (effects.hasDefinitions() && ! manager.opQueryAllParamDefinitions.isActive()));
            };
            const auto waitStart = juce::Time::getMillisecondCounter();
            const auto until = waitStart + 300000;   // also under valgrind
            juce::uint32 quietSince = 0;
            while (juce::Time::getMillisecondCounter() < until)
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
                const auto now = juce::Time::getMillisecondCounter();
                quietSince = settled() ? (quietSince == 0 ? now : quietSince) : 0;
                if (quietSince != 0 && now - quietSince >= 1000)
                    break;
            }
            if (! window.isConnected())
                state.SkipWithError ("never connected");
            else if (! settled())
                state.SkipWithError ("the start-up reads never ended");
            else
            {
                window.setTickRunning (false);
                for (auto _ : state)
                    report (state, runTicks ([&window] { window.timerCallback(); }));
                state.counters["status_requests"] = (double) unit.countRequests (OP_COMMAND, 46);
                state.counters["settle_ms"] = (double) (quietSince - waitStart);
            }
        }
        threads.stopThreads();
        midi.closePorts();
    }
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
    folder.deleteRecursively();
    state.SetLabel ("baseline=BM_EmptyTimerCallback/iterations:1/repeats:1/manual_time;metric=p99_us;unit=us");
}
} // namespace

BENCHMARK (BM_EmptyTimerCallback)->UseManualTime()->Iterations (1)->Repetitions (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_MainTickConnected)->Arg (0)->Arg (1)->UseManualTime()->Iterations (1)->Repetitions (1)->Unit (benchmark::kMicrosecond);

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
