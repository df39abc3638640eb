// The main window with the menu bar and the panels start-up puts in
// (control strip, grid, effect editor): disconnected (no unit on its ports), connected to the
// simulated unit on a pty and polling, and with the communication paused
// (the paused screen over the content, the title bar's pause button engaged).

#include "ShotSheet.h"
#include "WindowShotRig.h"
#include "app/EmbeddedLayouts.h"
#include "app/MainAppWindow.h"
#include "app/MainPanels.h"
#include "app/TQ5MenuBarModel.h"
#include "app/TrevApplication.h"
#include "app/commands/TrevCommandTarget.h"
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
#include "skin/TQ5ImageDepot.h"

namespace
{
// Dispatches messages on the calling thread for ms milliseconds. The sheet occupies the message
// thread, so the window's timers and asynchronous updates run only during such a call.
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// Tests the condition before the first slice, so one that already holds costs no wait. maxMs adds
// up 20 ms slices; the time done() takes is not counted.
bool pumpUntil (const std::function<bool()>& done, int maxMs)
{
    for (int waited = 0; ! done() && waited < maxMs; waited += 20)
        pump (20);
    // Asked once more, so a condition that came true in the last slice still counts.
    return done();
}

void mainWindowSheet (ShotContext& shots)
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    sim::PtyServer server (unit);
    // Nothing has been registered yet, so this early return has nothing to undo.
    if (! server.start())
        return;
    const auto path = server.getSlavePath();
    platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
    {
        // The rig starts with a port name that matches no port. That gives the disconnected
        // picture; the real path is put in the settings later.
        WindowShotRig rig (shots, "<< none >>");
        auto& midi = rig.midi;
        auto& settings = rig.settings;
        auto& effects = rig.effects;
        auto& manager = rig.manager;
        auto& threads = rig.threads;
        auto& layouts = rig.layouts;
        auto& depot = rig.depot;
        auto& controls = rig.controls;
        auto& ws = rig.ws;
        // An unused name is picked, so the recursive delete at the end cannot hit a folder that
        // was there before.
        const auto libraryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getNonexistentChildFile ("tq5-shots-library", {}, false);
        TQ5BlockLibraryManager library;
        library.configureForStartup ({ libraryFolder });
        {
            MainAppWindow window (&shots.look(), ws);
            // The panels as start-up puts them in.
            PanelContext m;
            // The context holds plain pointers to objects of the outer scopes, which outlive the
            // window and its panels.
            m.deviceManager = &manager;
            m.midi = &midi;
            m.effects = &effects;
            m.layouts = &layouts;
            m.controls = &controls;
            m.skin = &shots.skin();
            m.imageDepot = &depot;
            m.settings = &settings;
            m.blockLibrary = &library;
            installMainPanels (window, MainPanelServices::from (m));

            // The menu bar over the command target, as start-up gives it.
            juce::ApplicationCommandManager commands;
            TrevCommandTarget::Services commandServices;
            commandServices.deviceManager = &manager;
            commandServices.commandManager = &commands;
            TrevCommandTarget target (commandServices);
            commands.registerAllCommandsForTarget (&target);
            commands.setFirstCommandTarget (&target);
            auto barSources = TQ5MenuBarModel::applicationSources (&target, &manager);
            barSources.commandManager = &commands;
            TQ5MenuBarModel bar (&target, &manager, barSources);
            // The window is given a pointer to bar, which is declared after it and so destroyed
            // before it. The model is therefore taken out again at the end of the block.
            window.setMainMenuBarModel (&bar);

            window.setSize (1000, 760);
            pump (300);
            shots.save ("main-window-disconnected", window,
                        "Main window, no unit on its ports (the tick retries once a second): the strip shows no unit, the grid is empty");

            // Both directions go over the one pty, so input and output get the same path. The
            // window's tick finds it on its next retry.
            settings.midiIn = settings.midiOut = path;
            // An empty queue is required as well as the initialised manager; without it the
            // picture could show panels still waiting for their data.
            if (pumpUntil ([&] { return window.isConnected() && manager.isInitialized() && manager.getQueueLength() == 0; }, 15000))
            {
                pump (300);
                shots.save ("main-window-connected", window,
                            "Main window connected to the simulated unit and polling: the strip, the grid and the effect editor show its preset");

                window.requestPauseToggle();
                // The toggle is a request, so the picture waits until the MIDI side reports the
                // pause.
                pumpUntil ([&] { return midi.isPaused(); }, 2000);
                pump (200);
                shots.save ("main-window-paused", window,
                            "Communication paused: the paused screen over the content, the pause button engaged");
                // Communication is resumed before teardown, so the threads are not stopped in the
                // paused state.
                window.requestPauseToggle();
                pumpUntil ([&] { return ! midi.isPaused(); }, 2000);
            }
            // The tick stops first, while the objects it may reach still exist.
            window.setTickRunning (false);
            window.setMainMenuBarModel (nullptr);
            commands.setFirstCommandTarget (nullptr);
        }
        // The window is gone by now. The threads stop before the ports they work with are closed.
        threads.stopThreads();
        midi.closePorts();
        libraryFolder.deleteRecursively();
    }
    // The rig's scope has ended, so the server stops after its client, and the extra port entry
    // goes last.
    server.stop();
    platform::SerialPortList::removeExtraPort (path);
}

ShotSheet sheet ("main-window", mainWindowSheet);
} // namespace
