// The effect editor's steady poll over a link at the unit's DIN speed
// (31,250 baud through the simulated unit's pty): bytes per second of a page's
// poll with the unit's change counters on and off, as a share of what the
// same link carries when requests follow each other back to back (the
// baseline, measured in the same run); and the time from a knob move to the
// unit's log.
#include "settings/TrevGlobalConfiguration.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "editor/EffectEditorHost.h"
#include "editor/TQ5EffectEditorContent.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimulatedUnit.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5SkinManager.h"
#include "widgets/VYXRotaryKnob.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

namespace
{
constexpr int baud = 31250;
// The loops test the elapsed time before each pass, so a window runs a little past this. The
// benches therefore divide by the time they measured, not by 3000.
constexpr int windowMs = 3000;

// Stores addresses only, so the four objects must outlive the device built from them. Link ensures
// that by declaring them ahead of its device.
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

// Lets a bench choose whether the device claims to support block counters. Link sets the flag
// before it builds the editor, so the editor never sees the answer change.
struct CountingDevice : TQ5DeviceManager
{
    using TQ5DeviceManager::TQ5DeviceManager;
    bool supportsBlockCounters() override { return counting; }
    bool counting = false;
};

/** The unit on a pty at DIN speed, the transport on it, the editor showing
    the Amp page with the most controls. */
struct Link
{
    // Builds from the wire upwards: unit and pty, serial transport, skin and layouts, block
    // definitions, then the editor that uses them all. When it returns, the editor shows its
    // fullest page, but nothing has polled it yet.
    explicit Link (bool counting)
    {
        unit.setByteRate (baud);
        server.start();
        path = server.getSlavePath();
        // The pty is not a port the system would list as a serial device, so its path is
        // registered before the rescan and the open that names it. The destructor removes it
        // again.
        platform::SerialPortList::addExtraPort (path);
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        midi.openPorts (path, path, true);
        midi.getPorts().waitForSerialOpen (2000);
        device.counting = counting;

        // The stream reads the embedded archive in place, without a copy, and the ZipFile deletes
        // the stream. The archive is kept as a member beside the skin loaded from it.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        layouts.registerNameTables();
        // The layouts are read from the source tree through a path fixed at build time, so that
        // tree must still be there when the bench runs.
        loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
        controls.loadGenericControls (&skin);
        settings.refreshScratchpads = false;
        settings.commSettings.busyCounter = &busy;
        // The definitions the editor would have read: its controls send from their ranges.
        sim::SimParameterDefinitions::get().storeBlockInto (effects, amp, false);
        EffectEditorContent::Services s;
        s.deviceManager = &device;
        s.controlManager = &controls;
        s.layoutManager = &layouts;
        s.skinManager = &skin;
        s.settings = &settings;
        s.comm = { &midi, &effects, &settings.commSettings, &device };
        editor = std::make_unique<TQ5EffectEditorContent> (s, &host);
        DeviceInfo info;
        info.model = 17;
        info.firmwareMajor = 12;
        editor->setUnitIdentity (info);
        editor->setConnected (true);
        editor->selectBlock (amp, false);
        // Starting at -1 lets even a page without controls be chosen, and the strict comparison
        // keeps the first of equal pages: with 4, 9 and 9 controls, page 1 wins. Indexes that
        // showPageIndex refuses are passed over.
        int best = 0, most = -1;
        for (int page = 0; page < EffectEditorContent::pageTabCount; ++page)
            if (editor->showPageIndex (page) && editor->getPageControls().size() > most)
            {
                most = editor->getPageControls().size();
                best = page;
            }
        // The search leaves the last page it could show on screen, so the chosen one has to be
        // shown again before its controls are counted.
        editor->showPageIndex (best);
        controlCount = editor->getPageControls().size();
    }

    // Takes things down from the top: the editor goes first because it was given pointers to the
    // device, the managers and the transport, and the ports close before the pty behind them
    // stops.
    ~Link()
    {
        editor.reset();
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** The main window's pace: one poll every 33 ms for ms of real time. */
    void tickFor (int ms, const std::function<bool()>& stop = nullptr)
    {
        // The unsigned difference stays right when the millisecond counter wraps round to zero.
        const auto start = juce::Time::getMillisecondCounter();
        while ((int) (juce::Time::getMillisecondCounter() - start) < ms)
        {
            // The stop test follows the poll directly, so a caller sees the effect of that poll
            // without waiting for the sleep. The sleep comes on top of the time the poll itself
            // takes.
            editor->poll();
            if (stop != nullptr && stop())
                return;
            std::this_thread::sleep_for (std::chrono::milliseconds (33));
        }
    }

    /** Bytes both ways of the requests the unit logged. */
    double loggedBytes() const
    {
        // Covers what was logged since the last clearRequestLog, so a bench clears the log as its
        // window opens. A request of 12 bytes with a reply of 48 counts as 60.
        double bytes = 0;
        for (const auto& e : unit.getRequestLog())
            bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
        return bytes;
    }

    // The order of these members matters: the server, the device and the controls take references
    // or pointers to members declared above them, and destruction runs in reverse.
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5EffectManager effects;
    CountingDevice device { servicesFor (midi, effects, busy, intervals) };
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    TQ5EffectLayoutManager layouts;
    TrevGlobalConfiguration settings { "", "", "" };
    TQ5ControlManager controls { { nullptr, &effects, &layouts, &settings, &device, nullptr } };
    EffectEditorHost host;
    // Held by pointer because it can be built only after the constructor body has opened the link
    // and loaded the skin, layouts and definitions.
    std::unique_ptr<TQ5EffectEditorContent> editor;
    juce::String path;
    int controlCount = 0;
    const juce::uint16 amp = (juce::uint16) firstBlockOfType (10);
};

// A bare requester that bypasses the editor. The count of answers is never reset, so it matches a
// single window only while BM_LinkCapacity runs one iteration.
struct CountingPanel : QvComponentComm
{
    using QvComponentComm::QvComponentComm;
    void onParameterValue (const ParamValue&) override { ++answered; }
    int answered = 0;
};

/** Baseline: value requests back to back, as fast as the link answers them. */
void BM_LinkCapacity (benchmark::State& state)
{
    Link link (false);
    CountingPanel panel (QvComponentComm::Services { &link.midi, nullptr, nullptr, nullptr });
    panel.setModelByte (17);
    for (auto _ : state)
    {
        link.unit.clearRequestLog();
        const auto start = juce::Time::getMillisecondCounter();
        while ((int) (juce::Time::getMillisecondCounter() - start) < windowMs)
        {
            // Keeping four requests pending means the next one is ready as soon as an answer
            // arrives, so the link is not left idle between them. The loop ends only because each
            // call makes the pending list longer.
            while (panel.getPendingRequests().size() < 4)
                panel.requestParameterText (link.amp, 7);
            panel.serviceRequests();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        const double seconds = (juce::Time::getMillisecondCounter() - start) / 1000.0;
        state.counters["bytes_per_s"] = link.loggedBytes() / seconds;
        state.counters["answers_per_s"] = panel.answered / seconds;
        state.counters["logged_per_s"] = (double) link.unit.getRequestLog().size() / seconds;
        state.SetIterationTime (seconds);
    }
    // Requests can still be pending when the window closes, so they are dropped before the panel
    // and then the link are destroyed.
    panel.cancelAll();
}

// The argument turns the change counters off (0) or on (1). The log is cleared after the warm-up,
// so those reads stay out of the figures.
void BM_PagePoll (benchmark::State& state)
{
    Link link (state.range (0) != 0);
    link.tickFor (1500); // the reads after the build
    for (auto _ : state)
    {
        link.unit.clearRequestLog();
        const auto start = juce::Time::getMillisecondCounter();
        link.tickFor (windowMs);
        const double seconds = (juce::Time::getMillisecondCounter() - start) / 1000.0;
        state.counters["bytes_per_s"] = link.loggedBytes() / seconds;
        state.counters["controls"] = link.controlCount;
        // What the poll asked for, by command (function 0x1F as "f31").
        std::map<juce::String, double> perCommand;
        // Commands and plain functions get separate prefixes, so equal numbers do not mix. Two
        // requests of command 82 with 20 bytes each and no reply give c82 = 40, or about 13.3
        // bytes per second over 3 s.
        for (const auto& e : link.unit.getRequestLog())
            perCommand[e.isCommand ? "c" + juce::String ((int) e.command) : "f" + juce::String ((int) e.opcode)] +=
                (double) e.bytes.getSize() + (double) e.replyBytes;
        for (const auto& [name, bytes] : perCommand)
            state.counters[(name + "_bytes_per_s").toStdString()] = bytes / seconds;
        state.SetIterationTime (seconds);
    }
    // The poll's share of what the link carries back to back.
    state.SetLabel ("baseline=BM_LinkCapacity;metric=bytes_per_s;unit=B/s");
}

/** Baseline of the latency: a bare set through the same link, serviced at the same pace. */
void BM_BareSetToUnitLog (benchmark::State& state)
{
    Link link (true);
    CountingPanel panel (QvComponentComm::Services { &link.midi, nullptr, nullptr, nullptr });
    panel.setModelByte (17);
    double total = 0;
    int moves = 0;
    for (auto _ : state)
    {
        link.unit.clearRequestLog();
        const auto t0 = juce::Time::getMillisecondCounter();
        // The value steps through 0.05, 0.15 up to 0.95 and starts again, so consecutive moves
        // always differ; move 13 sends 0.35.
        panel.setParameter ({ link.amp, 7, 82, (float) (moves % 10) / 10.0f + 0.05f }, true, nullptr);
        // Zero means not seen yet. The time comes from the unit's log entry, so the 33 ms sleep
        // can delay the discovery of the entry without adding to the latency.
        juce::uint32 at = 0;
        const auto start = juce::Time::getMillisecondCounter();
        while (at == 0 && juce::Time::getMillisecondCounter() - start < 2000)
        {
            panel.serviceRequests();
            for (const auto& e : link.unit.getRequestLog())
                if (e.isCommand && e.command == 82)
                    at = e.receivedAtMs;
            if (at == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (33));
        }
        // A move that never shows up within the limit counts as 2000 ms rather than being left
        // out. The subtraction needs receivedAtMs to be on the same millisecond counter as t0.
        const double ms = at != 0 ? (double) (at - t0) : 2000.0;
        total += ms;
        ++moves;
        state.SetIterationTime (ms / 1000.0);
    }
    state.counters["latency_ms"] = total / juce::jmax (1, moves);
}

void BM_KnobMoveToUnitLog (benchmark::State& state)
{
    Link link (state.range (0) != 0);
    link.tickFor (1500);
    // The last rotary knob among the page's controls is used; a page without one skips the bench.
    VYXRotaryKnob* knob = nullptr;
    for (auto* c : link.editor->getPageControls())
        if (auto* k = dynamic_cast<VYXRotaryKnob*> (c))
            knob = k;
    if (knob == nullptr)
    {
        state.SkipWithError ("no knob");
        return;
    }
    double total = 0;
    int moves = 0;
    std::vector<double> each;
    for (auto _ : state)
    {
        link.unit.clearRequestLog();
        // The position is set before the clock starts, so the time covers the broadcast and the
        // editor's polls until the unit logs the command.
        knob->setPosition ((float) (moves % 10) / 10.0f + 0.05f);
        const auto t0 = juce::Time::getMillisecondCounter();
        knob->broadcastChange (VYXEffectParam::CHANGE_KNOB_VALUE, true, 0);
        juce::uint32 at = 0;
        // The lambda runs after every poll and ends the ticking as soon as the command is in the
        // log, or tickFor gives up after 2000 ms.
        link.tickFor (2000, [&] {
            for (const auto& e : link.unit.getRequestLog())
                if (e.isCommand && e.command == 82)
                    at = e.receivedAtMs;
            return at != 0;
        });
        const double ms = at != 0 ? (double) (at - t0) : 2000.0;
        if (std::getenv ("TQ5_BENCH_VERBOSE") != nullptr)
        {
            std::fprintf (stderr, "move %d: %.0f ms, pending %d, slot %d\n", moves, ms, link.editor->getPendingRequests().size(),
                          link.editor->getPendingChange (0).blockId);
            // The log was cleared before t0 was taken, so an entry may be older than t0; the cast
            // to int then prints a negative offset, such as -5 ms.
            for (const auto& e : link.unit.getRequestLog())
                std::fprintf (stderr, "  %+d ms: %d/%d p%d\n", (int) (e.receivedAtMs - t0), (int) e.opcode, (int) e.command, (int) e.parameter);
        }
        total += ms;
        each.push_back (ms);
        ++moves;
        state.SetIterationTime (ms / 1000.0);
    }
    state.counters["latency_ms"] = total / juce::jmax (1, moves);
    // Sorting puts the median in the middle and the maximum at the end. With 20 moves the median
    // is element 10, the upper of the two middle values.
    std::sort (each.begin(), each.end());
    if (! each.empty())
    {
        state.counters["median_ms"] = each[each.size() / 2];
        state.counters["max_ms"] = each.back();
    }
    // The editor's knob path against a bare set over the same link.
    state.SetLabel ("baseline=BM_BareSetToUnitLog;metric=latency_ms;unit=ms");
}
} // namespace

// Manual time makes the library report what the benches pass to SetIterationTime. The iteration
// counts are fixed because each pass lasts a set window or waits on the link.
BENCHMARK (BM_LinkCapacity)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PagePoll)->Arg (0)->Arg (1)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BareSetToUnitLog)->UseManualTime()->Iterations (10)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_KnobMoveToUnitLog)->Arg (1)->Arg (0)->UseManualTime()->Iterations (20)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // JUCE has to stay initialised for as long as the benches create components. No message loop
    // is run here; the benches drive the editor by calling poll themselves.
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
