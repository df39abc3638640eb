#pragma once

// The bundle worker end to end: a simulated unit on its pty, the transport
// on its path through the serial carrier, and the device manager with its
// job threads on the transport, as the application wires them. The test
// thread is the message thread: it ticks the device side and pumps the
// message loop, which drives the multi-message sender.
#include "support/CabBlock.h"
#include "ManagerServices.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/threads/PresetCabBundleThread.h"
#include "model/definitions/TQ5EffectManager.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/PtyLink.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace bundletest
{
/** A device manager whose unit has NAM slots (this unit has none). */
struct NamSlotsManager : TQ5DeviceManager
{
    using TQ5DeviceManager::TQ5DeviceManager;
    int slots = 0;
    int getNumNamSlots() override { return slots; }
};

/** A sealed preset dump of the model with the blocks given. */
inline juce::MemoryBlock presetSysEx (int model, const juce::String& name)
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (model, name, { { ID_DISTORT1, 0, 0, {} } }), model);
    juce::MemoryBlock out;
    if (! translator.translate (model) || ! translator.buildSysExMessages (out))
        out.reset();
    return out;
}

/** A stream whose every message carries another model byte. */
inline juce::MemoryBlock withModelByte (juce::MemoryBlock stream, juce::uint8 model)
{
    auto* b = static_cast<juce::uint8*> (stream.getData());
    for (size_t i = 0; i + 4 < stream.getSize(); ++i)
        if (b[i] == 0xF0 && b[i + 1] == 0x00 && b[i + 2] == 0x01 && b[i + 3] == 0x74)
            b[i + 4] = model;
    return stream;
}

using testsupport::cabBlock;

struct BundleRig : private juce::ChangeListener
{
    explicit BundleRig (int firmwareMajor = 12)
    {
        unit.setFirmware (firmwareMajor, 0);
        ok = static_cast<bool> (testsupport::openLinkOnPty (server, midi, path));

        manager = std::make_unique<NamSlotsManager> (statetest::managerServices (midi, effects, busy, intervals));
        driver = std::make_unique<StateTickDriver> (*manager, busy, intervals);
        threads = std::make_unique<DeviceManagerThreads> (*manager, statetest::threadServices (midi, effects, intervals));
        manager->setJobRunner (threads.get());
        manager->setPollingResultsEnabled (true);
        manager->addChangeListener (this);
        manager->setBundleSettingsSource ([]
        {
            TrevDeviceManager::BundleSettings s;
            s.presetNumberBase = 1;
            return s;
        });
        // A preset of a related model is translated as the shell's translator does it.
        manager->setPresetTranslation ([this] (juce::MemoryBlock& image, juce::uint8 target)
        {
            const int imageModel = static_cast<const juce::uint8*> (image.getData())[4];
            juce::MemoryBlock out;
            if (! translator.loadFromSysEx (image, imageModel) || ! translator.translate (target)
                || ! translator.buildSysExMessages (out) || out.getSize() == 0)
                return false;
            image = out;
            return true;
        });
    }

    ~BundleRig() override
    {
        manager->removeChangeListener (this);
        manager->stopBundleWorker (11000);
        threads->stopThreads();
        manager->setJobRunner (nullptr);
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    bool tickUntil (const std::function<bool()>& done, int maxMs = 30000)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) maxMs)
        {
            if (done())
                return true;
            driver->tick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return done();
    }

    bool idle() const { return manager->getQueueLength() == 0 && ! manager->isEventPending(); }

    /** Identifies the unit and runs "Initialization"; then the user bank's
        names are read, and polling stops so that the log holds only the
        bundle's own requests. */
    bool connect()
    {
        if (! ok)
            return false;
        if (! tickUntil ([this] { return manager->isIdentified() && manager->isInitialized() && idle() && count (DME_INITIALIZATION_FINISHED) > 0; },
                         60000))
            return false;
        manager->queueRefreshCabinetNames (false);
        if (! tickUntil ([this] { return idle() && ! manager->opRefreshCabinetNames.isActive(); }, 60000))
            return false;
        manager->setStatusPollingEnabled (false);
        manager->setBlockPollingEnabled (false);
        tickUntil ([] { return false; }, 100);
        unit.clearRequestLog();
        return true;
    }

    /** Writes a cabinet into the user bank through "Import User Cab". */
    bool storeCab (int slot, const juce::String& name)
    {
        if (! manager->importUserCab (2, slot, cabBlock (name)))
            return false;
        return tickUntil ([this] { return idle() && ! manager->opImportUserCab.isActive(); });
    }

    /** The names of a factory bank, as the editor's definitions cache holds them. */
    void knowFactoryNames (const juce::StringArray& names)
    {
        for (const auto& n : names)
            effects.addParameterValueString (ID_CAB1, 0xFFF0, n);
    }

    bool runExport()
    {
        events.clear();
        if (! manager->queueExportPresetBundle())
            return false;
        return tickUntil ([this] { return count (DME_EXPORT_BUNDLE_FINISHED) > 0 && idle(); }, 90000);
    }

    bool runImport (const PresetBundleMap& map)
    {
        events.clear();
        if (! manager->queueBundleImport (map))
            return false;
        return tickUntil ([this] { return count (DME_IMPORT_BUNDLE_FINISHED) > 0 && idle(); }, 90000);
    }

    int count (int event) const { return (int) std::count (events.begin(), events.end(), event); }

    int countRequests (int opcode, int command = -1) const { return unit.countRequests (opcode, command); }

    /** The command requests of the log on one block, as (command, parameter, value). */
    std::vector<sim::SimRequestLogEntry> commandsOn (int block) const
    {
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.block == (juce::uint32) block)
                out.push_back (e);
        return out;
    }

    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    PresetTranslatorTrev translator { juce::File() };
    std::unique_ptr<NamSlotsManager> manager;
    std::unique_ptr<StateTickDriver> driver;
    std::unique_ptr<DeviceManagerThreads> threads;
    juce::String path;
    bool ok = false;
    std::vector<int> events;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { events.push_back (manager->getEvent()); }
};
} // namespace bundletest
