// Pausing and stopping the manager worker against the simulated unit, as the
// manager window does when it asks the user whether to cancel, and when it
// closes during a run.
#include "WorkerSim.h"

#include "device/link/transport/SysExTransaction.h"

#include <atomic>
#include <thread>

using workertest::WorkerSim;

namespace
{
bool isPresetRequest (const juce::MidiMessage& m)
{
    return m.getRawDataSize() > 6 && m.getRawData()[5] == OP_REQUEST_PRESET;
}
} // namespace

TEST_F (WorkerSim, APausedWorkerSendsNothingUntilThePauseIsCleared)
{
    connect();
    auto& worker = newWorker();
    worker.addJob (0, 3);
    worker.addJob (1, 4);
    // The pause is set while the first job is in hand.
    sim.setReplyFilter ([this] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
    {
        if (isPresetRequest (request) && sim.unit.countRequests (OP_REQUEST_PRESET) == 1)
            owner.get()->setPaused (true);
    });
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::ExportPresets));
    ASSERT_TRUE (sim.tickUntil ([&] { return worker.isJobDone (0); }));
    const auto seen = sim.unit.getTotalRequestCount();
    sim.tickUntil ([] { return false; }, 600);
    EXPECT_EQ (sim.unit.getTotalRequestCount(), seen);
    EXPECT_TRUE (owner.isRunning());
    EXPECT_FALSE (worker.isJobDone (1));

    worker.setPaused (false);
    ASSERT_TRUE (runToEnd());
    EXPECT_TRUE (worker.isJobDone (1));
}

TEST_F (WorkerSim, AStopWithTheRequestStillQueuedWithdrawsItUnsent)
{
    connect();
    // Another request of the editor is in flight, its reply slow, so the
    // worker's request waits in the transport's queue behind it.
    std::atomic<bool> slow { true };
    sim.setReplyFilter ([&slow] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
    {
        TrevCommand q;
        if (slow && parseCommandMessage (request, q) && q.command == TREV_GET_STATUS)
            std::this_thread::sleep_for (std::chrono::milliseconds (800));
    });
    const auto ahead = std::make_shared<SysExTransaction>();
    TrevCommandCodec codec;
    codec.setModel (17);
    codec.buildGetStatus (ahead->request);
    ASSERT_TRUE (sim.midi.queueTransaction (ahead));

    auto& worker = newWorker();
    worker.addJob (0, 3);
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::ExportPresets));
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.midi.getQueueLength() >= 1; }, 2000));
    EXPECT_TRUE (owner.stop());
    EXPECT_EQ (owner.getNumEnding(), 0);
    slow = false;
    ASSERT_TRUE (sim.tickUntil ([&ahead] { return ahead->getState() != SYSEX_PENDING; }, 5000));
    sim.tickUntil ([] { return false; }, 200);
    EXPECT_EQ (sim.unit.countRequests (OP_REQUEST_PRESET), 0);
}

TEST_F (WorkerSim, AnOwnerDestroyedDuringALateReplyWaitsPastItsLimitUntilTheWorkerHasEnded)
{
    connect();
    // The reply comes long after the owner's first wait at its end.
    auto answered = std::make_shared<std::atomic<bool>> (false);
    sim.setReplyFilter ([answered] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
    {
        if (isPresetRequest (request))
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (600));
            answered->store (true);
        }
    });
    auto ending = std::make_unique<TolmManageThreadOwner> (20);
    DeviceInfo info;
    sim.manager.getDeviceInfo (info);
    ending->adopt (std::make_unique<TQ5TolmManageThread> (info, services()));
    ending->get()->addJob (0, 3);
    ending->get()->addJob (1, 4);
    ASSERT_TRUE (ending->get()->startJob (TolmManageJobKind::ExportPresets));
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.countRequests (OP_REQUEST_PRESET) == 1; }, 2000));

    // The worker uses the transport and the device manager: its owner's end
    // must not let it run on past them.
    ending.reset();
    EXPECT_TRUE (answered->load()) << "the owner's end returned while the worker still waited for its reply";
    EXPECT_EQ (sim.unit.countRequests (OP_REQUEST_PRESET), 1);
}

TEST_F (WorkerSim, AStopDuringALateReplyKeepsTheWorkerUntilItEnds)
{
    connect();
    sim.setReplyFilter ([] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
    {
        if (isPresetRequest (request))
            std::this_thread::sleep_for (std::chrono::milliseconds (2000));
    });
    auto& worker = newWorker();
    worker.addJob (0, 3);
    worker.addJob (1, 4);
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::ExportPresets));
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.countRequests (OP_REQUEST_PRESET) == 1; }, 2000));

    // The request is in flight: the owner's wait ends with the worker still running.
    EXPECT_FALSE (owner.stop (TolmManageThreadOwner::stopWaitMs));
    EXPECT_EQ (owner.get(), nullptr);
    EXPECT_EQ (owner.getNumEnding(), 1);
    // It ends with that reply and no further job, and is freed then.
    ASSERT_TRUE (sim.tickUntil ([this] { return owner.freeEnded(); }, 5000));
    EXPECT_EQ (owner.getNumEnding(), 0);
    EXPECT_EQ (sim.unit.countRequests (OP_REQUEST_PRESET), 1);
}
