// The multi-request jobs end to end: the device manager's operations run on
// the real job thread against the simulated unit, with the job hand-over
// installed as the shell installs it.
#include "ThreadSim.h"

#include "device/link/framing/TrevCommand.h"
#include "device/state/jobs/DeviceJobHandover.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <gtest/gtest.h>

using statetest::ThreadSim;

namespace
{
struct DeviceJobsE2E : ::testing::Test
{
    ThreadSim sim;
    DeviceJobHandover handover { sim.manager };

    void SetUp() override
    {
        sim.threads.setJobHandover ([this] (VyxStepCode s, const PresetStateMachine& op, DeviceJobs& j) { handover.give (s, op, j); },
                                    [this] (VyxStepCode s, PresetStateMachine& op, DeviceJobs& j, const DeviceJobResult& r)
                                    { handover.take (s, op, j, r); });
        ASSERT_TRUE (sim.connect());
    }

    int countCommands (juce::uint32 command) const { return sim.unit.countRequests (OP_COMMAND, (int) command); }
};
} // namespace

TEST_F (DeviceJobsE2E, UpdateAllPresetsCancelledAfterThreePresetsRestoresTheStartingPreset)
{
    sim.unit.frontPanelChangePreset (5);
    sim.unit.clearRequestLog();
    // Each request takes 50 ms, so the cancel lands while preset 3 or 4 is in hand.
    sim.latencyUs = 50000;
    ASSERT_TRUE (sim.manager.queueUpdateAllPresets());
    ASSERT_TRUE (sim.tickUntil ([this] { return countCommands (TREV_SAVE_PRESET) >= 3; }));
    sim.manager.cancelUpdateAllPresets();
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.idle(); }));
    // The preset in hand is finished, then the loop stops.
    EXPECT_GE (countCommands (TREV_SAVE_PRESET), 3);
    EXPECT_LE (countCommands (TREV_SAVE_PRESET), 4);
    EXPECT_EQ (sim.unit.getCurrentPreset(), 5);
    EXPECT_TRUE (sim.alerts.shown().empty());
}

TEST_F (DeviceJobsE2E, BatchSetWithAFailingPresetEndsFailedWithAnAlertAndRestoresTheStart)
{
    const int block = ID_DELAY1;
    sim.unit.frontPanelChangePreset (6);
    sim.unit.frontPanelChangeScene (3);
    sim.setReplyFilter ([] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand q;
        if (! parseCommandMessage (request, q) || q.command != TREV_CHANGE_PRESET || q.value != 2 || replies.empty())
            return;
        // The unit refuses preset 2.
        TrevCommand r;
        if (! parseCommandMessage (replies.front(), r))
            return;
        r.status = 15;
        juce::uint8 frame[1200];
        const int n = writeCommandMessage (frame, r, 17);
        replies = { juce::MidiMessage (frame, n) };
    });
    ASSERT_TRUE (sim.manager.queueBatchSet ({ 1, 2, 3 }, -1, { (juce::uint16) block, 1, TREV_SET_PARAM_VALUE, 7.0f }));
    ASSERT_TRUE (sim.tickUntil ([this] { return sim.idle(); }));

    const auto shown = sim.alerts.shown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_TRUE (shown[0].message.contains ("Preset 2 could not be loaded")) << shown[0].message;
    EXPECT_EQ (sim.unit.getCurrentPreset(), 6);
    EXPECT_EQ (sim.unit.getCurrentScene(), 3);
    EXPECT_EQ (countCommands (TREV_SAVE_PRESET), 1);
}
