// A knob turned in the preset levelling window while the I/O meters window
// polls all four groups, over a link at the unit's DIN speed (31,250 baud
// through the simulated unit's pty): the time from the turn to the unit's
// log, against the wire time of the exchanges that were queued ahead of the
// set at the turn plus the set's own (the baseline, measured from the same
// exchanges in the same run). The exchange in flight at the turn is left
// out of the baseline, so the ratio errs high.
#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/TQ5EffectEditorContent.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "performance/tools/MetersWindow.h"
#include "performance/tools/PresetLevelingWindow.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXRotaryKnob.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace
{
constexpr int baud = 31250;
constexpr double msPerByte = 10.0 * 1000.0 / baud;

TrevDeviceManager::Services servicesFor (MidiProcessing& midi, EffectManager& effects, BusyCounter& busy,
                                         PollingIntervals& intervals)
{
    TrevDeviceManager::Services s;
    s.midi = &midi;
    s.effectManager = &effects;
    s.busyCounter = &busy;
    s.pollingIntervals = &intervals;
    return s;
}

/** The unit on a pty at DIN speed, both tool windows shown over it. */
struct Link
{
    Link()
    {
        unit.setByteRate (baud);
        server.start();
        path = server.getSlavePath();
        platform::SerialPortList::addExtraPort (path);
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        midi.openPorts (path, path, true);
        midi.getPorts().waitForSerialOpen (2000);

        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        layouts.registerNameTables();
        loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
        for (int block : { 58, 42, 43 })
            sim::SimParameterDefinitions::get().storeBlockInto (effects, block, false);
        controls.loadGenericControls (&skin);
        settings.computePollIntervals();
        settings.metersEnabledSections = 15;
        settings.commSettings.busyCounter = &busy;
        // The effect editor hands the skin's page geometries to the layout manager, as in the program.
        EffectEditorContent::Services e;
        e.controlManager = &controls;
        e.layoutManager = &layouts;
        e.skinManager = &skin;
        e.settings = &settings;
        e.comm.effectManager = &effects;
        editor = std::make_unique<TQ5EffectEditorContent> (e, nullptr);

        const QvComponentComm::Services comm { &midi, &effects, &settings.commSettings, &device };
        MetersPanel::Services m;
        m.comm = comm;
        m.skin = &skin;
        m.settings = &settings;
        meters = std::make_unique<MetersWindow> (m);
        meters->getPanel().addStandardPairs();
        LevelingPanel::Services l;
        l.comm = comm;
        l.skin = &skin;
        l.layouts = &layouts;
        l.controls = &controls;
        l.settings = &settings;
        leveling = std::make_unique<PresetLevelingWindow> (l);
        meters->setVisible (true);
        leveling->setVisible (true);
        meters->getPanel().setModelByte (17);
        leveling->getPanel().setModelByte (17);
        for (auto* c : leveling->getPanel().getControls())
            if (auto* k = dynamic_cast<VYXRotaryKnob*> (c); k != nullptr && c->getBlockId() == 42)
                knob = k;
    }

    ~Link()
    {
        leveling.reset();
        meters.reset();
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** The main window's pace: both polls every 33 ms until stop says so or the time is up. */
    void tickFor (int ms, const std::function<bool()>& stop = nullptr)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while ((int) (juce::Time::getMillisecondCounter() - start) < ms)
        {
            meters->getPanel().poll();
            leveling->getPanel().poll();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            if (stop != nullptr && stop())
                return;
            std::this_thread::sleep_for (std::chrono::milliseconds (32));
        }
    }

    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5EffectManager effects;
    TQ5DeviceManager device { servicesFor (midi, effects, busy, intervals) };
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    TQ5EffectLayoutManager layouts;
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, nullptr } };
    std::unique_ptr<TQ5EffectEditorContent> editor;
    std::unique_ptr<MetersWindow> meters;
    std::unique_ptr<PresetLevelingWindow> leveling;
    VYXRotaryKnob* knob = nullptr;
    juce::String path;
};

/** The wire time of the exchanges logged after each turn up to and
    including its set, for the baseline benchmark to report. */
double wireTotalMs = 0;
int wireTurns = 0;

/** The turn's latency (the reported time); its baseline is the wire time
    of the same turns' exchanges (BM_LevelingQueuedWireTime). */
void BM_LevelingKnobToUnitLog (benchmark::State& state)
{
    Link link;
    if (link.knob == nullptr)
    {
        state.SkipWithError (("no output level knob in the levelling window, controls: "
                              + std::to_string (link.leveling->getPanel().getControls().size())).c_str());
        return;
    }
    link.tickFor (1500);   // the meters' queue fills to its gate
    double latency = 0, wire = 0, queuedAtTurns = 0;
    int turns = 0;
    for (auto _ : state)
    {
        link.unit.clearRequestLog();
        link.knob->setPosition ((float) (turns % 10) / 10.0f + 0.05f);
        // What the transport holds ahead of the set, read at the turn itself.
        queuedAtTurns += link.midi.getQueueLength();
        const auto t0 = juce::Time::getMillisecondCounter();
        link.knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
        juce::uint32 at = 0;
        link.tickFor (5000, [&] {
            for (const auto& e : link.unit.getRequestLog())
                if (e.isCommand && e.command == 82)
                    at = e.receivedAtMs;
            return at != 0;
        });
        double bytes = 0;
        for (const auto& e : link.unit.getRequestLog())
        {
            if (e.receivedAtMs <= t0)
                continue;
            bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
            if (e.isCommand && e.command == 82)
                break;
        }
        const double ms = at != 0 ? (double) (at - t0) : 5000.0;
        latency += ms;
        wire += bytes * msPerByte;
        wireTotalMs += bytes * msPerByte;
        ++wireTurns;
        ++turns;
        state.SetIterationTime (ms / 1000.0);
        link.tickFor (300);
    }
    state.counters["latency_ms"] = latency / juce::jmax (1, turns);
    state.counters["wire_ms_baseline"] = wire / juce::jmax (1, turns);
    state.counters["ratio"] = wire > 0 ? latency / wire : 0.0;
    state.counters["queued_at_turn"] = queuedAtTurns / juce::jmax (1, turns);
    state.SetLabel ("baseline=BM_LevelingQueuedWireTime/iterations:1/manual_time");
}

/** Baseline: the wire time at 31,250 baud of the exchanges queued ahead of
    each set at its turn, plus the set's own, as the turns above logged them. */
void BM_LevelingQueuedWireTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (wireTurns > 0 ? wireTotalMs / wireTurns / 1000.0 : 0.0);
    state.counters["turns"] = wireTurns;
}
} // namespace

BENCHMARK (BM_LevelingKnobToUnitLog)->UseManualTime()->Iterations (10)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LevelingQueuedWireTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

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
