#pragma once

// What a sheet of the main window runs, wired as the application wires it:
// the transport with its serial ports listed, the settings on one port, the
// device manager with its job threads, the layouts, the control factory and
// the window's services. A sheet adds the panels and the unit it shows.
#include "ShotSheet.h"

#include "app/EmbeddedLayouts.h"
#include "app/MainAppWindow.h"
#include "app/TrevApplication.h"
#include "controls/TQ5ControlManager.h"
#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "settings/TQ5GlobalConfiguration.h"
#include "sim/SimParameterDefinitions.h"
#include "skin/TQ5ImageDepot.h"

#include <initializer_list>

struct WindowShotRig
{
    /** port: what the settings name for MIDI in and out. definedBlocks get
        the simulated unit's parameter definitions; with managerKnowsEffects
        the device manager and its threads are handed the effect manager too. */
    WindowShotRig (ShotContext& shots, const juce::String& port, std::initializer_list<int> definedBlocks = {},
                   bool managerKnowsEffects = false, bool threadsReadDefinitions = false)
        : portsListed (listPorts (midi)),
          settingsReady (prepare (settings, port)),
          definitionsStored (storeDefinitions (effects, definedBlocks)),
          manager (managerServices (managerKnowsEffects)),
          threads (manager, threadServices (managerKnowsEffects || threadsReadDefinitions)),
          layoutsLoaded (loadLayouts (layouts)),
          controls ({ &shots.skin(), &effects, &layouts, &settings, &manager, &depot })
    {
        manager.appendSupportedModels (supportedModels);
        manager.setJobRunner (&threads);
        controls.loadGenericControls (&shots.skin());
        ws.midi = &midi;
        ws.deviceManager = &manager;
        ws.settings = &settings;
        ws.deviceLockHolder = &lock;
        ws.skinManager = &shots.skin();
        ws.firmwareRequirements = firmwareRequirement;
    }

    MidiProcessing midi;
    bool portsListed;
    TQ5GlobalConfiguration settings;
    bool settingsReady;
    DeviceLockHolder lock;
    TQ5EffectManager effects;
    bool definitionsStored;
    TQ5DeviceManager manager;
    DeviceManagerThreads threads;
    TQ5EffectLayoutManager layouts;
    bool layoutsLoaded;
    TQ5ImageDepot depot;
    TQ5ControlManager controls;
    MainAppWindow::Services ws;

private:
    static bool listPorts (MidiProcessing& m)
    {
        m.setSerialPortsEnabled (true);
        m.rescanDevices();
        return true;
    }

    static bool prepare (TQ5GlobalConfiguration& s, const juce::String& port)
    {
        s.midiIn = s.midiOut = port;
        s.checkForUpdate = false;
        return true;
    }

    static bool storeDefinitions (TQ5EffectManager& e, std::initializer_list<int> blocks)
    {
        for (const int block : blocks)
            sim::SimParameterDefinitions::get().storeBlockInto (e, block, false);
        return true;
    }

    static bool loadLayouts (TQ5EffectLayoutManager& l)
    {
        l.registerNameTables();
        loadEmbeddedLayoutDocuments (l);
        return true;
    }

    TrevDeviceManager::Services managerServices (bool withEffects)
    {
        TrevDeviceManager::Services s;
        s.midi = &midi;
        s.busyCounter = &settings.getBusyCounter();
        s.pollingIntervals = &settings.getPollingIntervals();
        s.deviceLockHolder = &lock;
        if (withEffects)
            s.effectManager = &effects;
        return s;
    }

    /** The threads store what they read (preset names among it) where the manager reads it. */
    DeviceManagerThread::Services threadServices (bool withEffects)
    {
        DeviceManagerThread::Services ts;
        ts.midi = &midi;
        ts.intervals = &settings.getPollingIntervals();
        if (withEffects)
            ts.effects = &effects;
        return ts;
    }
};
