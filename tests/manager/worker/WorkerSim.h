#pragma once

// The manager worker against the simulated unit: the device manager with its
// real threads and transport (the state tests' ThreadSim), our layouts, a
// block library in a folder of its own and the worker's owner, as the memory
// manager holds it. The test thread is the message thread: while a worker
// runs it ticks the device side and pumps the message loop, which drives the
// multi-message sender.
#include "ThreadSim.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "model/library/BlockLibraryManager.h"
#include "manager/worker/TQ5TolmManageThread.h"
#include "manager/worker/TolmManageThreadOwner.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "model/presets/PresetImage.h"
#include "model/presets/PresetTranslatorTrev.h"
#include "model/vocabulary/BlockVocabulary.h"

#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace workertest
{
/** A sealed preset dump of the model with one amp block. */
inline juce::MemoryBlock presetSysEx (int model, const juce::String& name)
{
    PresetTranslatorTrev translator { juce::File() };
    translator.setImage (buildTrevPresetImage (model, name, { { ID_DISTORT1, 0, 0, {} } }), model);
    juce::MemoryBlock out;
    if (! translator.translate (model) || ! translator.buildSysExMessages (out))
        out.reset();
    return out;
}

struct WorkerSim : ::testing::Test
{
    statetest::ThreadSim sim;
    PresetTranslatorTrev translator { juce::File() };
    TQ5EffectLayoutManager layouts;
    BlockLibraryManager library;
    juce::File libraryFolder;
    TolmManageThreadOwner owner;
    bool withLibrary = true;

    void SetUp() override
    {
        libraryFolder = testsupport::uniqueChildFolder (testsupport::outputFolder(), "worker-library");
        libraryFolder.createDirectory();
        library.setConfiguration ({ libraryFolder });
        layouts.registerNameTables();
        loadLayoutDocuments (layouts, juce::File (TQ5_SOURCE_DIR "/resources/layouts"));
        // A dump of a related model is translated as the shell's translator does it.
        sim.manager.setPresetTranslation ([this] (juce::MemoryBlock& image, juce::uint8 target)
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

    void TearDown() override
    {
        owner.stop (TolmManageThread::longTimeoutMs + 2000);
        libraryFolder.deleteRecursively();
    }

    /** Connects, then switches the device manager's polling off, as the manager window does while it is open. */
    void connect()
    {
        ASSERT_TRUE (sim.connect());
        sim.manager.setStatusPollingEnabled (false);
        sim.manager.setBlockPollingEnabled (false);
        // Let a poll already under way finish before the log is cleared.
        sim.tickUntil ([] { return false; }, 100);
        sim.unit.clearRequestLog();
    }

    TolmManageThread::Services services()
    {
        TolmManageThread::Services s;
        s.midi = &sim.midi;
        s.deviceManager = &sim.manager;
        s.layouts = &layouts;
        s.effects = &sim.effects;
        s.blockLibrary = withLibrary ? &library : nullptr;
        s.presetDisplayOffset = 1;
        return s;
    }

    /** A new worker for the unit, held by the owner. */
    TolmManageThread& newWorker()
    {
        DeviceInfo info;
        sim.manager.getDeviceInfo (info);
        owner.adopt (std::make_unique<TQ5TolmManageThread> (info, services()));
        return *owner.get();
    }

    /** Ticks until the worker's thread has ended. */
    bool runToEnd (int maxMs = 60000)
    {
        return sim.tickUntil ([this] { return ! owner.isRunning(); }, maxMs);
    }

    int countCommands (int command) const { return sim.unit.countRequests (OP_COMMAND, command); }

    /** The command numbers of the log, in order (other opcodes as 1000 + opcode). */
    std::vector<int> commandSequence() const
    {
        std::vector<int> out;
        for (const auto& e : sim.unit.getRequestLog())
            out.push_back (e.isCommand ? (int) e.command : 1000 + e.opcode);
        return out;
    }
};
} // namespace workertest
