// The General page's port chooser and the Refresh page end to end: the
// simulated unit on a pty appears in the chooser through the serial port
// list, choosing it reopens both ports, the tick driver connects to the
// unit, and the Refresh buttons read the unit's names again.
#include "preferences/PrefsFixture.h"
#include "ManagerServices.h"

#include "app/preferences/PrefsCacheContent.h"
#include "app/preferences/TQ5PrefsGeneralContent.h"
#include "app/preferences/WindowCommands.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using statetest::managerServices;
using statetest::threadServices;

// Runs the whole chain in one process: the simulated unit behind a pty server, the MIDI layer, the
// device manager with its tick driver and threads, and the Preferences dialog on top. A port
// choice writes names to the settings and invokes command ids, which the fixture turns into
// reopen() calls; tickUntil() then drives the manager until a condition holds. Later members are
// constructed from earlier ones, so the declaration order matters. Some tests put a WindowCommands
// object and the small PanelHost on top of the same connected manager.
struct PortsE2E : ::testing::Test
{
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager { managerServices (midi, effects, busy, intervals) };
    StateTickDriver driver { manager, busy, intervals };
    DeviceManagerThreads threads { manager, threadServices (midi, effects, intervals) };
    prefstest::DialogFixture f { &midi, &manager };
    juce::String path;
    // Differs from the path on purpose of the checks: the chooser lists this text, while the
    // settings store the path, so a test can tell which of the two a button shows.
    const juce::String description { "TQ5 (simulated)" };

    // The order matters. The slave path is known only once the server runs, and the port is
    // registered before the rescan so that the rescan can see it. If the server does not start,
    // the assertion keeps the test body from running, but TearDown() still runs.
    void SetUp() override
    {
        ASSERT_TRUE (server.start()) << server.getLastError();
        path = server.getSlavePath();
        platform::SerialPortList::addExtraPort (path, description);
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        manager.setJobRunner (&threads);
        // The main window's side of 1406 and 1407, as that window does it.
        f.commands.onInvoke = [this] (int id)
        {
            if (id == CMD_MIDI_OPEN_INPUT)
                reopen (true);
            else if (id == CMD_MIDI_OPEN_OUTPUT)
                reopen (false);
        };
        f.dialog->showDialog();
    }

    // Takes the chain apart from the user's end. The dialog goes first because it was given
    // pointers to the MIDI layer and the manager, the threads stop before the manager loses its
    // job runner, and the ports close before the server behind them stops. The extra port belongs
    // to no fixture object, so it would stay listed for later tests if it were not removed here.
    void TearDown() override
    {
        f.dialog.reset();
        threads.stopThreads();
        manager.setJobRunner (nullptr);
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** Stops the transport, closes the one port, opens it again by its
        configured name and starts the transport for that port. */
    void reopen (bool input)
    {
        auto& ports = midi.getPorts();
        // Read before anything is stopped or closed, because stop() below halts the transport for
        // both directions and the restart has to know whether the other one was in use.
        const bool otherOpen = input ? midi.isOutputOpen() : midi.isInputOpen();
        midi.stop();
        input ? ports.closeInput() : ports.closeOutput();
        const auto name = input ? f.settings.midiIn : f.settings.midiOut;
        // An empty name or the none text ends here, with this port closed and the transport
        // stopped.
        if (name.isEmpty() || name == PrefsGeneralContent::nonePortText)
            return;
        // When no port has the configured name the open fails, and the port stays closed without a
        // restart. The default name "TQ5" takes this path in these tests.
        if (input ? ports.openInputByName (name, false) : ports.openOutputByName (name, false))
        {
            // Waits before processing starts, so that a serial port still being opened gets time
            // to finish.
            ports.waitForSerialOpen (2000);
            // The flags are input, then output. Reopening the input while the output is closed
            // gives (true, false); reopening the output after that, with the input open, gives
            // (true, true). Calling reopen (true) and then reopen (false) therefore ends with both
            // directions running.
            midi.startProcessing (input || otherOpen, ! input || otherOpen);
        }
    }

    // Tests the condition before each round, so one that already holds costs no tick. On timeout
    // it is tested once more, which catches a condition met by the very last round; false then
    // means that it did not hold in time.
    bool tickUntil (const std::function<bool()>& done, int maxMs = 20000)
    {
        const auto start = juce::Time::getMillisecondCounter();
        // The unsigned subtraction stays right when the millisecond counter wraps: from 4294967290
        // to 10 it gives 16.
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) maxMs)
        {
            if (done())
                return true;
            driver.tick();
            // Nothing else in the loop tells the dialog about the connection, and the enabled
            // state of the Refresh buttons depends on this call.
            f.dialog->updateConnectionStatus();
            // The test occupies the message thread, so messages posted to it are delivered only
            // while this loop runs.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        return done();
    }

    // Looks at the queue and at the pending event, since either one alone can leave work
    // unfinished. Waiting for both keeps traffic from connecting out of the step that follows.
    bool idle() { return manager.getQueueLength() == 0 && ! manager.isEventPending(); }

    // Reads the menu shown last, so a menu must have been shown before the call. With the texts
    // "<< none >>", "---", "TQ5 (simulated)" the index is 2 and the item id 1. If the port is not
    // listed, indexOf() gives -1 and the result is -2, which a test for more than 0 catches.
    int ptyItem() const
    {
        const auto& texts = f.menus.shown.back();
        return texts.indexOf (description) - 1;   // "<< none >>" and the separator come first
    }

    PreferencesCategory* general() { return f.page ("General"); }
    PrefsCacheContent* cache() { return f.dialog->getCachePage(); }
};
} // namespace

TEST_F (PortsE2E, ChoosingThePtyReopensBothPortsAndTheEditorConnects)
{
    // The chooser lists the pty; dismissing it changes nothing.
    dynamic_cast<juce::Button*> (general()->findWidget ("btnMidiIn"))->triggerClick();
    // triggerClick() only posts the click, so the menu appears while the loop is pumped and not
    // before.
    testsupport::pumpFor (20);
    ASSERT_EQ (f.menus.shown.size(), 1u);
    EXPECT_EQ (f.menus.shown[0][0], "<< none >>");
    EXPECT_EQ (f.menus.shown[0][1], "---");
    ASSERT_GT (ptyItem(), 0) << f.menus.shown[0].joinIntoString (" | ").toStdString();
    EXPECT_TRUE (f.commands.invoked.empty());
    EXPECT_EQ (f.settings.midiIn, "TQ5");

    // The answer has to be queued before the click that shows the menu. Its id comes from the menu
    // dismissed above.
    f.menus.answers.push_back (ptyItem());
    dynamic_cast<juce::Button*> (general()->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);

    // Both settings name the port the unit opens by, and both ports were reopened.
    EXPECT_EQ (f.settings.midiIn, path);
    // This page's input chooser sets the output name as well, unlike the family page in the last
    // test of this file.
    EXPECT_EQ (f.settings.midiOut, path);
    EXPECT_EQ (f.commands.invoked, (std::vector<int> { CMD_MIDI_OPEN_INPUT, CMD_MIDI_OPEN_OUTPUT }));
    // The button shows the description right after the choice, although the setting already holds
    // the path.
    EXPECT_EQ (prefstest::shownText (general()->findWidget ("btnMidiIn")), description);
    EXPECT_TRUE (midi.isConnected());
    EXPECT_TRUE (general()->findWidget ("MidiInCheck")->isVisible());

    // Set before the first tick, so the name the manager reports later must have been read from
    // the unit over the pty.
    unit.setDeviceName ("Stage Rig");
    ASSERT_TRUE (tickUntil ([this] { return manager.isIdentified() && manager.isInitialized() && idle(); }));
    EXPECT_EQ (manager.getDeviceName(), "Stage Rig");
    EXPECT_EQ (midi.getPorts().getOpenOutputEntry().name, path);

    // After the next showing the button shows the stored port.
    f.dialog->closeDialog();
    f.dialog->showDialog();
    EXPECT_EQ (prefstest::shownText (general()->findWidget ("btnMidiIn")), path);
}

TEST_F (PortsE2E, NoneAndTheDefaultPortCloseBothPorts)
{
    // Shown and dismissed only to fill f.menus.shown, which ptyItem() reads.
    dynamic_cast<juce::Button*> (general()->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);
    f.menus.answers.push_back (ptyItem());
    dynamic_cast<juce::Button*> (general()->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);
    // Both ports must be open at this point, or the checks for closed ports below would pass
    // without proving anything.
    ASSERT_TRUE (midi.isConnected());

    // "<< none >>" is stored as it is and leaves both ports closed.
    f.commands.invoked.clear();
    f.menus.answers.push_back (PrefsGeneralContent::noneItemId);
    dynamic_cast<juce::Button*> (general()->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);
    EXPECT_EQ (f.settings.midiIn, "<< none >>");
    EXPECT_EQ (f.settings.midiOut, "<< none >>");
    // Choosing none still runs both reopen commands. That is what closes the ports: reopen()
    // closes first and only then looks at the name.
    EXPECT_EQ (f.commands.invoked, (std::vector<int> { CMD_MIDI_OPEN_INPUT, CMD_MIDI_OPEN_OUTPUT }));
    EXPECT_FALSE (midi.isInputOpen());
    EXPECT_FALSE (midi.isOutputOpen());
    EXPECT_FALSE (general()->findWidget ("MidiInCheck")->isVisible());

    // Back to the pty, then "Use Default Port": both names become "TQ5" and
    // both ports are reopened (no port of that name here, so both close).
    f.menus.answers.push_back (ptyItem());
    dynamic_cast<juce::Button*> (general()->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);
    ASSERT_TRUE (midi.isConnected());
    f.commands.invoked.clear();
    prefstest::clickPainted (general()->findWidget ("btnResetPort"));
    EXPECT_EQ (f.settings.midiIn, "TQ5");
    EXPECT_EQ (f.settings.midiOut, "TQ5");
    EXPECT_EQ (f.commands.invoked, (std::vector<int> { CMD_MIDI_OPEN_INPUT, CMD_MIDI_OPEN_OUTPUT }));
    EXPECT_FALSE (midi.isInputOpen());
    EXPECT_FALSE (midi.isOutputOpen());
    EXPECT_EQ (prefstest::shownText (general()->findWidget ("btnMidiIn")), "TQ5");

    // With the ports closed the Refresh buttons are disabled.
    f.dialog->updateConnectionStatus();
    // No tickUntil() round runs in this test, so the status update just above is what carries the
    // closed ports to the buttons.
    for (const auto* name : { "presetNamesRefreshBtn", "cabNamesRefreshBtn", "blockDefsRefreshBtn" })
        EXPECT_FALSE (cache()->findWidget (name)->isEnabled()) << name;
}

TEST_F (PortsE2E, RefreshButtonsQueueTheNameReadsAndShowTheirBubbles)
{
    // Writes the settings and reopens the ports by hand, so this test does not depend on the
    // General page's chooser.
    f.settings.midiIn = f.settings.midiOut = path;
    reopen (true);
    reopen (false);
    ASSERT_TRUE (tickUntil ([this] { return manager.isIdentified() && manager.isInitialized() && idle(); }));
    for (const auto* name : { "presetNamesRefreshBtn", "cabNamesRefreshBtn", "blockDefsRefreshBtn" })
        EXPECT_TRUE (cache()->findWidget (name)->isEnabled()) << name;

    // The operations are held by reference, so isActive() in the loop reads the manager's live
    // state.
    const struct { const char* button; PresetStateMachine& operation; const char* bubble; } cases[] = {
        { "presetNamesRefreshBtn", manager.opRefreshPresetNames, "Preset names refreshed." },
        { "cabNamesRefreshBtn", manager.opRefreshCabinetNames, "Cab names refreshed." },
    };
    for (const auto& c : cases)
    {
        // Growth of this count shows that the names really were requested from the unit, and not
        // just that the operation ended.
        const auto requestsBefore = unit.getRequestLog().size();
        prefstest::clickPainted (cache()->findWidget (c.button));
        // Already active before any tick: the click itself queues the operation.
        EXPECT_TRUE (c.operation.isActive()) << c.button;
        // No tick runs between here and the second click, so the two lengths can be compared.
        const auto queued = manager.getQueueLength();
        // A second click while the refresh runs queues nothing.
        prefstest::clickPainted (cache()->findWidget (c.button));
        EXPECT_EQ (manager.getQueueLength(), queued);

        ASSERT_TRUE (tickUntil ([&] { return ! c.operation.isActive() && idle(); })) << c.button;
        EXPECT_GT (unit.getRequestLog().size(), requestsBefore);
        EXPECT_EQ (cache()->getLastBubbleText(), c.bubble);
        EXPECT_EQ (cache()->getLastBubbleTarget(), cache()->findWidget (c.button));
        EXPECT_TRUE (cache()->getBubble().isVisible());
    }
    EXPECT_EQ (manager.opRefreshCabinetNames.arg, -1);

    // The bubble follows the operation, whoever queued it, also with the dialog hidden.
    f.dialog->closeDialog();
    // Wipes the text and target left by the cabinet case of the loop. They equal what is expected
    // below and would otherwise satisfy the checks without a new bubble.
    cache()->showRefreshedBubble (nullptr, {});
    // Queued on the manager without a click, yet the bubble must still point at the cabinet
    // button.
    ASSERT_TRUE (manager.queueRefreshCabinetNames (false));
    ASSERT_TRUE (tickUntil ([&] { return cache()->getLastBubbleText() == "Cab names refreshed." && idle(); }));
    EXPECT_EQ (cache()->getLastBubbleTarget(), cache()->findWidget ("cabNamesRefreshBtn"));
}

namespace
{
// A main window reduced to what these tests watch: one tool panel, a flag for the songs dialog and
// a list of opened windows. The other methods give fixed answers or do nothing. It reports no MIDI
// link, yet the tuner and the exchange open, so those commands do not depend on that answer.
struct PanelHost : WindowCommandHost
{
    struct Panel : ToolPanel
    {
        bool showing = false;
        // Called inside showPanel(), so a test can look at the manager's state at the very moment
        // the panel opens.
        std::function<void()> onShow;
        bool isPanelShowing() const override { return showing; }
        void showPanel() override { showing = true; if (onShow) onShow(); }
        void hidePanel() override { showing = false; }
    } perPreset;
    bool songs = false;
    bool isDialogVisible() override { return false; }
    bool closeDialogs() override { return true; }
    PreferencesDialog* getPreferencesDialog() override { return nullptr; }
    juce::Rectangle<int> getDefaultWindowSize() override { return {}; }
    bool hasMidiLink() override { return false; }
    void requestPause() override {}
    void reopenInputPort() override {}
    void reopenOutputPort() override {}
    void setTooltipsEnabled (bool) override {}
    ToolPanel* getToolPanel (int id) override { return id == CMD_KP_PER_PRESET ? &perPreset : nullptr; }
    bool hasGrid() override { return true; }
    void showSongsDialog() override { songs = true; }
    juce::DocumentWindow window { "main", juce::Colours::black, 0 };
    juce::ResizableWindow* getMainWindow() override { return &window; }
    std::vector<juce::String> opened;
    void openTuner (int model) override { opened.push_back ("tuner " + juce::String (model)); }
    // Prints exactly three models. A juce::Array gives a default value for an index past its end,
    // so a shorter list would show up as zeros, while a fourth model would go unnoticed.
    void showExchangeWindow (const juce::Array<int>& models, const DeviceInfo& unit, int) override
    {
        opened.push_back ("exchange " + juce::String (unit.model) + " accepts "
                          + juce::String (models[0]) + "," + juce::String (models[1]) + "," + juce::String (models[2]));
    }
};
} // namespace

TEST_F (PortsE2E, PerPresetEditorReadsThePresetNamesFirstAndSetListsFollowTheFirmwareGate)
{
    // Passed to nothing: the alerts raised during the test are read back from this object.
    platform::ScriptedAlertService alerts;
    f.settings.midiIn = f.settings.midiOut = path;
    reopen (true);
    reopen (false);
    ASSERT_TRUE (tickUntil ([this] { return manager.isIdentified() && manager.isInitialized() && idle(); }));

    PanelHost host;
    WindowCommands commands (host, &f.settings, &manager);
    // Makes the names incomplete whatever connecting has read, so that the command has a reason to
    // queue the refresh.
    manager.clearCachedPresetNames();
    bool queuedBeforeShow = false;
    // Records the order: the refresh must be queued before the panel opens, which a check after
    // perform() could not show.
    host.perPreset.onShow = [&] { queuedBeforeShow = manager.opRefreshPresetNames.isActive(); };
    commands.perform (CMD_KP_PER_PRESET);
    EXPECT_TRUE (host.perPreset.showing);
    EXPECT_TRUE (queuedBeforeShow);
    ASSERT_TRUE (tickUntil ([&] { return ! manager.opRefreshPresetNames.isActive() && idle(); }));
    EXPECT_TRUE (commands.presetNamesComplete());

    // Names complete: showing again queues nothing.
    commands.perform (CMD_KP_PER_PRESET);
    // The command toggles. The call before this one hid the panel and this one shows it again,
    // with no refresh needed.
    commands.perform (CMD_KP_PER_PRESET);
    EXPECT_FALSE (manager.opRefreshPresetNames.isActive());

    // The simulated unit's firmware has set lists.
    commands.perform (CMD_KP_SETS_SONGS);
    EXPECT_TRUE (host.songs);
    EXPECT_TRUE (alerts.shown().empty());
}

TEST_F (PortsE2E, SetListsOnOldFirmwareShowTheGatesTextOnly)
{
    platform::ScriptedAlertService alerts;
    // Set before the ports open, so that the manager meets this firmware when it identifies the
    // unit. Version 5.03 lies just below the 5.04 the gate asks for.
    unit.setFirmware (5, 3);
    f.settings.midiIn = f.settings.midiOut = path;
    reopen (true);
    reopen (false);
    // Waits for identification and an idle queue only; initialization is not part of this
    // condition, unlike in the other tests.
    ASSERT_TRUE (tickUntil ([this] { return manager.isIdentified() && idle(); }));

    PanelHost host;
    WindowCommands commands (host, &f.settings, &manager);
    commands.perform (CMD_KP_SETS_SONGS);
    EXPECT_FALSE (host.songs);
    const auto shown = alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "TQ5-Edit");
    EXPECT_EQ (shown[0].message, "Please install TQ5 firmware 5.04 or greater for Setlists/Songs support.");
}

TEST_F (PortsE2E, TheExchangeWaitsForThePresetNamesAndTheTunerTakesTheUnitsModel)
{
    f.settings.midiIn = f.settings.midiOut = path;
    reopen (true);
    reopen (false);
    ASSERT_TRUE (tickUntil ([this] { return manager.isIdentified() && manager.isInitialized() && idle(); }));

    PanelHost host;
    WindowCommands commands (host, &f.settings, &manager);
    commands.perform (CMD_TUNER);
    // The 17 is the model of the simulated unit, the same number that the exchange text below
    // reports.
    EXPECT_EQ (host.opened, std::vector<juce::String> { "tuner 17" });

    host.opened.clear();
    manager.clearCachedPresetNames();
    // With names still to be read, the command only queues the refresh and remembers that the
    // window is wanted.
    commands.perform (CMD_TOLM_CHANGE);
    EXPECT_TRUE (commands.isExchangePending());
    EXPECT_TRUE (manager.opRefreshPresetNames.isActive());
    EXPECT_TRUE (host.opened.empty());

    ASSERT_TRUE (tickUntil ([&] { return ! manager.opRefreshPresetNames.isActive() && idle(); }));
    // Nothing here links the commands object to the end of the refresh, so the test reports it by
    // hand. This call opens the pending window.
    commands.presetNamesRefreshed();
    EXPECT_FALSE (commands.isExchangePending());
    EXPECT_EQ (host.opened, std::vector<juce::String> { "exchange 17 accepts 16,17,18" });

    // With every name read it opens at once.
    host.opened.clear();
    commands.perform (CMD_TOLM_CHANGE);
    EXPECT_EQ (host.opened.size(), 1u);
    EXPECT_FALSE (manager.opRefreshPresetNames.isActive());
}

TEST_F (PortsE2E, TheFamilyPageStoresTheSerialPortsPathAndReopensTheOnePortItChose)
{
    // The family dialog's General page: the input chooser sets MIDI_IN only.
    PreferencesDialog family (f.dialog->getServices());
    family.showDialog();
    auto* page = family.getGeneralPage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (dynamic_cast<TQ5PrefsGeneralContent*> (page), nullptr);

    dynamic_cast<juce::Button*> (page->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);
    // Needs the dismissed menu above, because f.menus holds no menu until this page has shown one.
    f.menus.answers.push_back (ptyItem());
    f.commands.invoked.clear();
    dynamic_cast<juce::Button*> (page->findWidget ("btnMidiIn"))->triggerClick();
    testsupport::pumpFor (20);

    EXPECT_EQ (f.settings.midiIn, path);
    EXPECT_EQ (f.settings.midiOut, "TQ5");
    EXPECT_EQ (prefstest::shownText (page->findWidget ("btnMidiIn")), description);
    // One command only, so reopen() runs for the input alone and the output is left as it was.
    EXPECT_EQ (f.commands.invoked, std::vector<int> { CMD_MIDI_OPEN_INPUT });

    family.closeDialog();
    family.showDialog();
    EXPECT_EQ (prefstest::shownText (page->findWidget ("btnMidiIn")), path);
}
