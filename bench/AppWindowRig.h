/*
 * Brings up the application's main window on real services and lets it talk to a simulated unit
 * over a pty, with the message loop pumped by the caller. The constructor starts the server, lists
 * the slave path as a serial port and builds the services in Parts. install() then makes the
 * window on those services and adds the panels, and connect() pumps until the traffic after
 * start-up has settled. Check isRunning() before anything else, since the other calls dereference
 * parts; connect(), getWindow() and getPanel() also need install() first. The destructor
 * dismantles users before the things they use.
 */
#pragma once

// The main window as start-up installs it, with the real transport, device
// manager and worker threads, against the simulated unit over its pty: the
// rig of the benchmarks that time a window's requests on the unit's own link.
// connect() brings it up at full speed; the benchmark then slows the unit's
// byte rate for what it measures.

#include "BenchSupport.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainAppWindow.h"
#include "app/MainContentComponent.h"
#include "app/MainPanels.h"
#include "app/TrevApplication.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/library/TQ5BlockLibraryManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "skin/ApplicationResources.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

#include <functional>
#include <memory>

namespace benchsupport
{
// Handles timers and posted messages on the calling thread for ms milliseconds; that thread must
// be the message thread.
inline void pumpFor (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

class AppWindowRig
{
public:
    /** Starts the unit's pty; `configure` sees the settings before anything reads them. */
    AppWindowRig (sim::SimulatedUnit& simulated, const juce::String& folderName,
                  const std::function<void (TQ5GlobalConfiguration&)>& configure = {})
        : unit (simulated), server (simulated),
          folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (folderName, {}, false))
    {
        // On failure parts stays null, which is what isRunning() reports and the destructor
        // checks.
        if (! server.start())
            return;
        path = server.getSlavePath();
        // Listed before Parts is built, because its constructor rescans the devices and takes this
        // path as MIDI input and output.
        platform::SerialPortList::addExtraPort (path, "TQ5 simulator");
        parts = std::make_unique<Parts> (path, folder, configure);
    }

    ~AppWindowRig()
    {
        if (parts != nullptr)
        {
            // The window is null when install() was not called.
            if (parts->window != nullptr)
                parts->window->setTickRunning (false);
            // The window goes while the services it points to still exist. The threads stop next,
            // before the ports close and before the manager they work on is destroyed.
            parts->window.reset();
            parts->threads->stopThreads();
            parts->midi.closePorts();
            parts.reset();
            platform::SerialPortList::removeExtraPort (path);
        }
        server.stop();
        folder.deleteRecursively();
    }

    /** False when the pty could not be opened. */
    bool isRunning() const { return parts != nullptr; }

    /** Makes the window and installs the application's panels;
        `customise` sees the services first. */
    MainAppWindow& install (const std::function<void (MainPanelServices&)>& customise = {})
    {
        auto& p = *parts;
        MainAppWindow::Services ws;
        ws.midi = &p.midi;
        ws.deviceManager = p.manager.get();
        ws.settings = &p.settings;
        ws.deviceLockHolder = &p.lock;
        ws.skinManager = &p.skin;
        ws.firmwareRequirements = firmwareRequirement;
        p.window = std::make_unique<MainAppWindow> (nullptr, ws);
        PanelContext m;
        m.deviceManager = p.manager.get();
        m.midi = &p.midi;
        m.effects = &p.effects;
        m.layouts = &p.layouts;
        m.controls = p.controls.get();
        m.skin = &p.skin;
        m.imageDepot = &p.depot;
        m.settings = &p.settings;
        m.blockLibrary = &p.library;
        auto services = MainPanelServices::from (m);
        // Runs after the services are filled in and before the panels are made from them, so a
        // benchmark can replace one.
        if (customise)
            customise (services);
        installMainPanels (*p.window, services);
        return *p.window;
    }

    /** Connected and initialised at full speed, and the definitions read the
        window starts after the initialisation ended: false when it never connected. */
    bool connect()
    {
        auto& p = *parts;
        const auto until = juce::Time::getMillisecondCounter() + 30000;
        // The queue has to be empty as well, so that requests left over from the initialisation do
        // not run into the measurement.
        while (! (p.window->isConnected() && p.manager->isInitialized() && p.manager->getQueueLength() == 0)
               && juce::Time::getMillisecondCounter() < until)
            pumpFor (20);
        // Only a missing connection counts as failure; a connected window that used up the 30
        // seconds goes on to the wait below.
        if (! p.window->isConnected())
            return false;
        // Waits until the request count stands still for 1.5 seconds. No count equals -1, so at
        // least one round is pumped. With counts of 40, 90 and 90 it pumps twice and stops after 3
        // seconds; the limit is 40 rounds, one minute.
        int definitions = -1;
        for (int waited = 0; waited < 60000 && unit.countRequests (OP_COMMAND, 28) != definitions; waited += 1500)
        {
            definitions = unit.countRequests (OP_COMMAND, 28);
            pumpFor (1500);
        }
        return true;
    }

    MainAppWindow& getWindow() { return *parts->window; }
    TQ5DeviceManager& getDeviceManager() { return *parts->manager; }
    MidiProcessing& getMidi() { return parts->midi; }
    TQ5GlobalConfiguration& getSettings() { return parts->settings; }
    juce::Component* getPanel (MainContentComponent::Slot slot) { return parts->window->getMainContent()->getPanel (slot); }

private:
    struct Parts
    {
        Parts (const juce::String& path, const juce::File& folder, const std::function<void (TQ5GlobalConfiguration&)>& configure)
        {
            midi.setSerialPortsEnabled (true);
            midi.rescanDevices();
            settings.midiIn = settings.midiOut = path;
            settings.checkForUpdate = false;
            settings.globalRefreshRate = 1;
            if (configure)
                configure (settings);
            // Comes after configure, so that the intervals follow the settings the benchmark
            // chose.
            settings.computePollIntervals();
            manager = std::make_unique<TQ5DeviceManager> (managerServices());
            manager->appendSupportedModels (supportedModels);
            threads = std::make_unique<DeviceManagerThreads> (*manager, threadServices());
            manager->setJobRunner (threads.get());

            // The stream reads the embedded bytes in place and the archive owns the stream; both
            // are gone when this constructor returns.
            juce::ZipFile archive (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
            loadApplicationResources (&skin, archive, "__components.xml", 2.0);
            layouts.registerNameTables();
            loadEmbeddedLayoutDocuments (layouts);
            controls = std::make_unique<TQ5ControlManager> (
                TrevControlManager::Services { &skin, &effects, &layouts, &settings, manager.get(), &depot });
            controls->loadGenericControls (&skin);
            // Keeps the library inside the rig's temporary folder, which the destructor deletes.
            library.configureForStartup ({ folder.getChildFile ("Library") });
        }

        TrevDeviceManager::Services managerServices()
        {
            TrevDeviceManager::Services s;
            s.midi = &midi;
            s.busyCounter = &settings.getBusyCounter();
            s.pollingIntervals = &settings.getPollingIntervals();
            s.deviceLockHolder = &lock;
            s.effectManager = &effects;
            return s;
        }

        DeviceManagerThread::Services threadServices()
        {
            DeviceManagerThread::Services ts;
            ts.midi = &midi;
            ts.intervals = &settings.getPollingIntervals();
            ts.effects = &effects;
            return ts;
        }

        // The order of declaration matters: members are destroyed from the last to the first, so
        // the window, controls and threads go before the manager, and the manager before the
        // settings, effects, lock and MIDI it holds pointers to.
        MidiProcessing midi;
        TQ5GlobalConfiguration settings;
        DeviceLockHolder lock;
        TQ5EffectManager effects;
        std::unique_ptr<TQ5DeviceManager> manager;
        std::unique_ptr<DeviceManagerThreads> threads;
        TQ5SkinManager skin;
        TQ5EffectLayoutManager layouts;
        TQ5ImageDepot depot;
        std::unique_ptr<TQ5ControlManager> controls;
        TQ5BlockLibraryManager library;
        std::unique_ptr<MainAppWindow> window;
    };

    sim::SimulatedUnit& unit;
    sim::PtyServer server;
    juce::File folder;
    juce::String path;
    std::unique_ptr<Parts> parts;
};
} // namespace benchsupport
