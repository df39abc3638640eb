// The export kinds of the manager worker against the simulated unit: presets
// and cabinets read back into the jobs, one reply lost on the way.
#include "WorkerSim.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/SysExTransaction.h"

using workertest::WorkerSim;

namespace
{
/** Drops every reply to the n-th request of the opcode (1-based). */
statetest::ThreadSim::ReplyFilter dropReplyTo (juce::uint8 opcode, int n, std::shared_ptr<int> seen)
{
    return [opcode, n, seen] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        if (request.getRawDataSize() > 6 && request.getRawData()[5] == opcode && ++*seen == n)
            replies.clear();
    };
}

/** What the unit sends for a request, as one block of messages. */
juce::MemoryBlock unitAnswer (sim::SimulatedUnit& unit, const juce::MidiMessage& request)
{
    juce::MemoryBlock out;
    for (const auto& m : unit.request (request))
        out.append (m.getRawData(), (size_t) m.getRawDataSize());
    return out;
}
} // namespace

TEST_F (WorkerSim, ExportPresetsReadsEachPresetAndALostReplyFailsOnlyItsJob)
{
    connect();
    sim.unit.setStoredPresetName (3, "Three");
    sim.unit.setStoredPresetName (5, "Five");
    auto& worker = newWorker();
    worker.addJob (0, 3);
    worker.addJob (1, 4);
    worker.addJob (2, 5);
    sim.setReplyFilter (dropReplyTo (OP_REQUEST_PRESET, 2, std::make_shared<int> (0)));
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::ExportPresets));

    // While it runs nothing of its list can be taken or changed.
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.unit.countRequests (OP_REQUEST_PRESET) >= 2; }));
    juce::MemoryBlock data;
    EXPECT_FALSE (worker.getJobData (0, data));
    EXPECT_FALSE (worker.startJob (TolmManageJobKind::ExportCabs));
    EXPECT_EQ (worker.getKind(), TolmManageJobKind::ExportPresets);
    worker.addJob (9, 6);
    worker.clearJobs();
    juce::String text;
    EXPECT_GE (worker.getProgress (text), 1.0 / 3.0);
    EXPECT_EQ (text, "Exporting preset 5");
    ASSERT_TRUE (runToEnd());

    EXPECT_TRUE (worker.isJobDone (0));
    EXPECT_FALSE (worker.isJobDone (1));
    EXPECT_TRUE (worker.isJobDone (2));
    EXPECT_FALSE (worker.isJobDone (9));
    EXPECT_EQ (sim.unit.countRequests (OP_REQUEST_PRESET), 3);
    // The data is the unit's whole dump of that preset.
    for (const auto& [index, location] : { std::pair<int, int> { 0, 3 }, { 2, 5 } })
    {
        ASSERT_TRUE (worker.getJobData (index, data)) << index;
        juce::MidiMessage request;
        buildPresetRequest (&request, { location / 128, location % 128, 0 }, 17);
        EXPECT_EQ (data, unitAnswer (sim.unit, request)) << index;
    }
    EXPECT_FALSE (worker.getJobData (1, data));
}

TEST_F (WorkerSim, ExportCabsReadsTheWritableBanksAndAsksNothingOfTheOthers)
{
    connect();
    sim.unit.setCabinetName (2, 0, "User Zero");
    sim.unit.setCabinetName (4, 2, "Scratch Two");
    auto& worker = newWorker();
    worker.addJob (0, 2 * 1024 + 0);
    worker.addJob (1, 2 * 1024 + 1);
    worker.addJob (2, 4 * 1024 + 2);
    worker.addJob (3, 0 * 1024 + 1);   // a factory bank: no cabinet number
    sim.setReplyFilter (dropReplyTo (OP_REQUEST_CAB, 2, std::make_shared<int> (0)));
    ASSERT_TRUE (worker.startJob (TolmManageJobKind::ExportCabs));
    ASSERT_TRUE (runToEnd());

    EXPECT_TRUE (worker.isJobDone (0));
    EXPECT_FALSE (worker.isJobDone (1));
    EXPECT_TRUE (worker.isJobDone (2));
    EXPECT_FALSE (worker.isJobDone (3));
    // Three requests: the factory bank's job asks for nothing (never cabinet -1).
    EXPECT_EQ (sim.unit.countRequests (OP_REQUEST_CAB), 3);
    for (const auto& e : sim.unit.getRequestLog())
    {
        if (e.opcode == OP_REQUEST_CAB)
        {
            EXPECT_FALSE (e.refused) << e.describe();
        }
    }

    juce::MemoryBlock data;
    ASSERT_TRUE (worker.getJobData (2, data));
    juce::MidiMessage request;
    buildCabRequest (&request, 3072 + 2, 17);
    EXPECT_EQ (data, unitAnswer (sim.unit, request));
}
