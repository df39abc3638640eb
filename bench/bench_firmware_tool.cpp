// The firmware tool's dialog on the simulated unit over a pty, the unit
// answering every message after a fixed latency: a firmware image of 2,000
// messages sent through the dialog (its tick, the sender, the 1 ms gap), and
// a 128-preset bank backup through its 2 ms loop; beside each, the same
// messages as bare back-to-back transactions on the same transport, in the
// same run. Neither the tick nor the gap should show per message.
#include "BenchSupport.h"
#include "firmware_tool/TQ5Device.h"
#include "firmware_tool/VantrelBotDialog.h"
#include "firmware_tool/vqDeviceViews.h"

#include "device/link/framing/SysExFileScanner.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/transport/MidiProcessing.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimCodec.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
constexpr juce::uint32 unitLatencyMs = 1;
// Includes the header and the end message, which is why the image has two fewer data messages. The
// rate counters of both firmware benches use this same number.
constexpr int firmwareMessages = 2000;
constexpr juce::uint8 tq5 = 17;

// Splits a value into groups of seven bits, lowest first, because SysEx data bytes must stay below
// 0x80. 300 in two groups becomes 0x2C, 0x02. Bits beyond 7 * count are lost, and count must not
// exceed 5, or the shift would pass the 32 bits of the value.
void putSeptets (std::vector<juce::uint8>& out, juce::uint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back ((juce::uint8) ((value >> (7 * i)) & 0x7F));
}

/** A firmware image in the simulated unit's test format: its header, 1,998
    data messages of 16 words and the end. */
const juce::MemoryBlock& firmwareImage()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and both firmware benches send identical bytes.
    static const juce::MemoryBlock image = [] {
        constexpr int perMessage = 16;
        // 1,998 messages of 16 words make 31,968 words, which fits the three septets of the header
        // (at most 2,097,151).
        const int words = (firmwareMessages - 2) * perMessage;
        juce::MemoryBlock out;
        const auto add = [&] (juce::uint8 code, const std::vector<juce::uint8>& p) {
            const auto f = sim::wire::frame (tq5, code, p);
            out.append (f.getData(), f.getSize());
        };
        std::vector<juce::uint8> h { tq5, 12, 0 };
        putSeptets (h, (juce::uint32) words, 3);
        add (0x7D, h);
        // Despite its name this is the XOR of all data words, not their total. It travels in the
        // end message as five septets, enough for 32 bits.
        juce::uint32 sum = 0;
        for (int at = 0; at < words; at += perMessage)
        {
            std::vector<juce::uint8> d;
            putSeptets (d, perMessage, 2);
            for (int i = 0; i < perMessage; ++i)
            {
                // The unsigned product wraps at 32 bits, giving varied words that are the same on
                // every run: word 0 is 0 and word 1 is 2654435761.
                const auto w = (juce::uint32) (at + i) * 2654435761u;
                sum ^= w;
                putSeptets (d, w, 5);
            }
            add (0x7E, d);
        }
        std::vector<juce::uint8> e;
        putSeptets (e, sum, 5);
        add (0x7F, e);
        return out;
    }();
    return image;
}

// Stands in for the backup panel without any widget: the selection is always bank A alone, which
// is what makes the backup 128 presets.
struct ChosenPanel : vqBackupPanelHandle
{
    BackupSelection readSelection() override
    {
        BackupSelection s;
        s.bankA = true;
        return s;
    }
    vqPanel* getPanel() override { return nullptr; }
    void setDeviceInfo (const DeviceInfo&, const SystemInfo&) override {}
};

// Answers each question with false at once and drops warnings, so no sheet waits for a user during
// a run.
struct NoSheets : vqDeviceViews
{
    bool showCabSlotSheet (const SendSheetSubject&, const juce::StringArray&, int, CabTarget&) override { return false; }
    bool showBankSheet (const SendSheetSubject&, ToolFileKind, const juce::String&, const juce::StringArray&, int&) override
    {
        return false;
    }
    bool showSystemSheet (const SendSheetSubject&) override { return false; }
    void showWarning (const juce::String&) override {}
    std::unique_ptr<vqBackupPanelHandle> makeBackupPanel (SkinManager*) override { return std::make_unique<ChosenPanel>(); }
};

// Runs fn on the message thread and hands back its result. The call blocks until fn has run, so
// pointers to locals are enough. The result type must be default constructible and not void, which
// is why some callers return true for nothing. Pass a lambda written in place: a named one would
// deduce a reference type, and Fn* would not compile.
template <typename Fn>
auto onMessageThread (Fn&& fn)
{
    using R = decltype (fn());
    R result {};
    std::pair<Fn*, R*> call { &fn, &result };
    juce::MessageManager::getInstance()->callFunctionOnMessageThread (
        [] (void* p) -> void* {
            // JUCE takes a plain function pointer and one void pointer, so this lambda captures
            // nothing and unpacks the function and result slot from the pair.
            auto* pair = static_cast<std::pair<Fn*, R*>*> (p);
            *pair->second = (*pair->first)();
            return nullptr;
        },
        &call);
    return result;
}

/** The simulated unit on a pty answering after the latency, the editor's
    transport open on it, and the tool's dialog on that transport. */
struct ToolLink
{
    // Connects step by step and leaves ready false when a step fails, so a bench must test ready
    // before using the dialog. If the server does not start, engine and dialog stay null, which
    // the destructor allows for.
    ToolLink()
    {
        unit.setReplyDelay (unitLatencyMs);
        unit.setRebootTime (0);
        if (! server.start())
            return;
        path = server.getSlavePath();
        platform::SerialPortList::addExtraPort (path);
        engine = std::make_unique<MidiProcessing>();
        engine->setSerialPortsEnabled (true);
        engine->rescanDevices();
        descriptor.setViews (std::make_unique<NoSheets>());
        folder.createDirectory();
        // The dialog is a GUI object, so it is made and connected on the message thread. Automatic
        // port opening is turned off before the pty is selected as both input and output.
        ready = onMessageThread ([this] {
            descriptor.loadSkin (nullptr);
            settings = std::make_unique<ToolSettings> (folder);
            settings->setFolder (false, folder.getChildFile ("rcv").getFullPathName());
            dialog = std::make_unique<VantrelBotDialog> (engine.get(), *settings);
            dialog->addDevice (&descriptor);
            dialog->autoOpenPorts = false;
            return dialog->selectEditorDevice (path, path);
        });
        // Selecting the ports is not enough: the dialog must also have recognised the unit and
        // read its system information. The wait is skipped if the selection already failed.
        ready = ready && waitFor ([this] { return dialog->deviceMatches && dialog->sysInfoValid; });
    }

    // The dialog uses the engine and the settings, so it goes first, on the message thread where
    // it was made. The port closes before the pty stops, and the folder is deleted last.
    ~ToolLink()
    {
        onMessageThread ([this] {
            dialog.reset();
            settings.reset();
            return true;
        });
        if (engine != nullptr)
            engine->closePorts();
        engine.reset();
        if (path.isNotEmpty())
            platform::SerialPortList::removeExtraPort (path);
        server.stop();
        folder.deleteRecursively();
    }

    /** Polls a state of the dialog on the message thread until it holds. */
    bool waitFor (std::function<bool()> done, int maxMs = 120000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            // The condition is evaluated on the message thread, where the dialog's state changes,
            // so it needs no lock. Call this from another thread: sleeping on the message thread
            // would stop the progress being waited for.
            if (onMessageThread ([&] { return done(); }))
                return true;
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
        return false;
    }

    /** Sends each request and waits for its end before the next. */
    bool backToBack (const std::vector<SysExTransactionPtr>& requests)
    {
        for (const auto& t : requests)
        {
            engine->queueTransaction (t);
            // A wake-up need not mean the transaction has ended, so the state is tested again each
            // time. Any end other than complete stops the run, and the remaining requests are
            // never queued.
            while (t->getState() == SYSEX_PENDING)
                t->waitForChange();
            if (t->getState() != SYSEX_COMPLETE)
                return false;
        }
        return true;
    }

    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    std::unique_ptr<MidiProcessing> engine;
    juce::String path;
    // The random number keeps runs at the same time from sharing a folder, which matters because
    // the destructor deletes it with all its contents.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("tq5-bench-tool-" + juce::String (juce::Random::getSystemRandom().nextInt64()));
    std::unique_ptr<ToolSettings> settings;
    TQ5Device descriptor;
    std::unique_ptr<VantrelBotDialog> dialog;
    bool ready = false;
};

void BM_ToolFirmwareSend (benchmark::State& state)
{
    ToolLink link;
    if (! link.ready)
    {
        state.SkipWithError ("the tool did not connect to the simulated unit");
        return;
    }
    for (auto _ : state)
    {
        const bool started = onMessageThread ([&] {
            // The image is handed over in memory; the bench writes no fw.syx and passes its path
            // only as a name. Validation, start and the busy test share one call, so no other
            // message is handled in between.
            link.dialog->validateFileForDevice (firmwareImage(), link.folder.getChildFile ("fw.syx").getFullPathName(), false);
            link.dialog->beginTransfer();
            return link.dialog->busy;
        });
        // The run has ended when the dialog is neither busy nor waiting for the install. That
        // alone would also hold after a failure, so firmwareChanged must be set too.
        if (! started || ! link.waitFor ([&] { return ! link.dialog->busy && ! link.dialog->installWaiting; })
            || ! onMessageThread ([&] { return link.dialog->firmwareChanged; }))
        {
            state.SkipWithError ("the image was not sent completely");
            break;
        }
        // Cleared so that the next iteration's check cannot pass on this iteration's result.
        onMessageThread ([&] { link.dialog->firmwareChanged = false; return true; });
        link.unit.clearRequestLog();
    }
    // The rate divides by the elapsed time: three iterations are 6,000 messages, so 12 s would
    // give 500 per second.
    state.counters["messages_per_second"]
        = benchmark::Counter ((double) state.iterations() * firmwareMessages, benchmark::Counter::kIsRate);
    state.SetLabel ("baseline=BM_FirmwareTransactionsBackToBack/real_time");
}

/** The baseline of a tool run: the requests makeRequests gives, sent back to
    back on the same link each iteration, with nothing between them. */
void runBackToBack (benchmark::State& state, const std::function<std::vector<SysExTransactionPtr>()>& makeRequests,
                    double perIteration, const char* counter)
{
    // Uses the same full rig as the tool benches, dialog included, so the two sides differ in who
    // sends the messages and not in the link.
    ToolLink link;
    if (! link.ready)
    {
        state.SkipWithError ("the tool did not connect to the simulated unit");
        return;
    }
    for (auto _ : state)
    {
        // New transactions are made for each iteration, since a finished one is no longer pending
        // and backToBack would not wait for it. Making them falls within the measured time.
        if (! link.backToBack (makeRequests()))
        {
            state.SkipWithError ("a transaction did not complete");
            break;
        }
        link.unit.clearRequestLog();
    }
    state.counters[counter] = benchmark::Counter ((double) state.iterations() * perIteration, benchmark::Counter::kIsRate);
}

void BM_FirmwareTransactionsBackToBack (benchmark::State& state)
{
    runBackToBack (state, []
    {
        std::vector<SysExTransactionPtr> requests;
        SysExFileScanner scanner;
        // Splits the image back into its messages, so the baseline sends the same bytes as the
        // dialog. MidiMessage copies its data, which lets one block be reused for every message.
        scanner.init (firmwareImage().getData(), firmwareImage().getSize(), tq5);
        juce::MemoryBlock bytes;
        while (scanner.next (bytes))
        {
            auto t = std::make_shared<SysExTransaction>();
            t->request = juce::MidiMessage (bytes.getData(), (int) bytes.getSize(), 0.0);
            requests.push_back (t);
            bytes.reset();
        }
        return requests;
    }, firmwareMessages, "messages_per_second");
}

void BM_ToolBankBackup (benchmark::State& state)
{
    ToolLink link;
    if (! link.ready)
    {
        state.SkipWithError ("the tool did not connect to the simulated unit");
        return;
    }
    // The mode is chosen once, outside the timed loop.
    onMessageThread ([&] { link.dialog->selectReceiveMode(); return true; });
    for (auto _ : state)
    {
        const bool started = onMessageThread ([&] {
            // A backup needs both calls, where the firmware send needs just the first. The busy
            // test after them catches a backup that did not start.
            link.dialog->beginTransfer();
            link.dialog->primaryClicked();
            return link.dialog->busy;
        });
        if (! started || ! link.waitFor ([&] { return ! link.dialog->busy; }))
        {
            state.SkipWithError ("the backup did not end");
            break;
        }
        link.unit.clearRequestLog();
    }
    state.counters["presets_per_second"] = benchmark::Counter ((double) state.iterations() * 128, benchmark::Counter::kIsRate);
    state.SetLabel ("baseline=BM_BankRequestsBackToBack/real_time");
}

void BM_BankRequestsBackToBack (benchmark::State& state)
{
    runBackToBack (state, []
    {
        std::vector<SysExTransactionPtr> requests;
        // One request per preset, 0 to 127, matching the 128 per iteration used for the rate on
        // both sides.
        for (int i = 0; i < 128; ++i)
        {
            auto t = std::make_shared<SysExTransaction> (3000);
            const PresetLocation location { 0, i, 0 };
            setPresetRequest (t.get(), &location, tq5);
            requests.push_back (t);
        }
        return requests;
    }, 128, "presets_per_second");
}
} // namespace

// Real time is needed because the work happens on other threads and in waits, which the bench
// thread's CPU time would miss. It also adds the /real_time suffix that the baseline labels refer
// to.
BENCHMARK (BM_FirmwareTransactionsBackToBack)->UseRealTime()->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_ToolFirmwareSend)->UseRealTime()->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_BankRequestsBackToBack)->UseRealTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_ToolBankBackup)->UseRealTime()->Unit (benchmark::kMillisecond)->Iterations (5);

int main (int argc, char** argv)
{
    // The message loop must be running while the benches run on another thread; otherwise
    // onMessageThread would block for good.
    return benchsupport::runBesideDispatchLoop (argc, argv);
}
