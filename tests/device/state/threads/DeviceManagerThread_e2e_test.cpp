// The polling loop end to end: the simulated unit on a pty, the transport on
// its path through the serial carrier, the manager with its real polling
// thread, the tick driver at the main window's pace.
#include "device/link/transport/MidiProcessing.h"
#include "ManagerServices.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "device/state/threads/DeviceManagerThreads.h"
#include "device/state/manager/StateTickDriver.h"
#include "device/state/threads/TQ5DeviceManagerThread.h"
#include "device/state/manager/TQ5DeviceManager.h"
#include "model/definitions/TQ5EffectManager.h"
#include "platform/AlertService.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/PtyLink.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using statetest::managerServices;
using statetest::threadServices;

// Runs the device manager and its worker threads against a simulated unit over a pty, and judges
// them by the unit's request log and by what the manager reports. The members are built top to
// bottom, each from those above it, so their order matters: the manager needs the transport, and
// the driver and threads need the manager. Nothing advances the manager by itself; tickUntil
// drives it from the test thread while the polling runs on its own. It also records the longest
// transport queue it sees, which the slow link test resets and checks.
struct PollingE2E : ::testing::Test
{
    platform::ScriptedAlertService alerts;
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    TQ5EffectManager effects;
    BusyCounter busy;
    PollingIntervals intervals;
    TQ5DeviceManager manager { managerServices (midi, effects, busy, intervals) };
    StateTickDriver driver { manager, busy, intervals };
    DeviceManagerThreads threads { manager, threadServices (midi, effects, intervals) };
    juce::String path;
    int maxQueued = 0;

    void SetUp() override
    {
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE (testsupport::openLinkOnPty (server, midi, path));
        manager.setJobRunner (&threads);
        manager.setPollingResultsEnabled (true);
    }

    void TearDown() override
    {
        // The workers stop before the ports close. The runner is then unhooked because threads,
        // declared after the manager, is destroyed first and would leave it a dangling pointer.
        threads.stopThreads();
        manager.setJobRunner (nullptr);
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** Ticks every 5 ms of real time until done holds or maxMs have passed. */
    bool tickUntil (const std::function<bool()>& done, int maxMs)
    {
        const auto start = juce::Time::getMillisecondCounter();
        // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFF0
        // to 0x10 it gives 32.
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) maxMs)
        {
            if (done())
                return true;
            driver.tick();
            // Sampled once per tick, so a queue that fills and drains between two ticks goes
            // unseen.
            maxQueued = juce::jmax (maxQueued, midi.getQueueLength());
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        // One last look, so a condition met during the final sleep still counts.
        return done();
    }

    bool connect()
    {
        // Initialized alone is not enough: the queue must be empty, no event pending and a first
        // status already copied, so that later traffic is the polling's own.
        return tickUntil ([this] { DeviceStatus st; return manager.isInitialized() && manager.getQueueLength() == 0
                                                         && ! manager.isEventPending() && manager.getStatus (st); },
                          30000);
    }

    std::vector<juce::uint32> requestTimes (int command) const
    {
        std::vector<juce::uint32> times;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && (int) e.command == command)
                times.push_back (e.receivedAtMs);
        return times;
    }
};
} // namespace

TEST_F (PollingE2E, FrontPanelPresetChangeReachesTheManager)
{
    ASSERT_TRUE (connect());
    unit.frontPanelChangePreset (9);
    const auto start = juce::Time::getMillisecondCounter();
    // n starts at -1, so a failed read cannot pass for preset 9.
    ASSERT_TRUE (tickUntil ([this] { int n = -1; return manager.getCurrentPresetNumber (n) && n == 9; }, 5000));
    const auto seenAfter = juce::Time::getMillisecondCounter() - start;
    RecordProperty ("presetSeenAfterMs", (int) seenAfter);
    // One status period plus the tick's copy period, with room for a loaded machine.
    EXPECT_LT (seenAfter, 2000u);
}

TEST_F (PollingE2E, AtThirtyOneKiloBaudPollingKeepsItsPeriodsAndNeverStacksRequests)
{
    unit.setByteRate (31250);
    ASSERT_TRUE (connect());
    // Drops the requests made while connecting, which would distort the gaps measured below.
    unit.clearRequestLog();
    maxQueued = 0;
    // The condition never holds, so this simply ticks for the full 6 seconds.
    tickUntil ([] { return false; }, 6000);

    const auto status = requestTimes (TREV_GET_STATUS);
    // Five requests give four gaps, and stopping here on fewer keeps the division below from
    // dividing by zero.
    ASSERT_GE (status.size(), 5u);
    juce::uint32 shortest = 0xFFFFFFFF, total = 0;
    for (size_t i = 1; i < status.size(); ++i)
    {
        const auto gap = status[i] - status[i - 1];
        shortest = juce::jmin (shortest, gap);
        total += gap;
    }
    EXPECT_GE (shortest, 740u) << "status queried faster than its period";
    // The mean gap: requests at 0, 800, 1600, 2400 and 3200 ms total 3200 over 4 gaps, so 800.
    EXPECT_LT (total / (juce::uint32) (status.size() - 1), 1400u) << "status period stretched by the slow link";
    EXPECT_GE (requestTimes (TREV_GET_BLOCK_DATA).size(), 6u);
    // The polling thread waits for each reply before its next request: at
    // most the one it has just queued waits for the engine.
    EXPECT_LE (maxQueued, 1);
}

TEST_F (PollingE2E, ATimeOutAfterThePortsClosedEndsTheWholeJob)
{
    ASSERT_TRUE (connect());
    DeviceManagerThread::Services services;
    services.midi = &midi;
    DeviceInfo info;
    manager.getDeviceInfo (info);
    TQ5DeviceManagerThread job (info, {}, services);
    ASSERT_TRUE (job.startJob (4, 0));
    // Lets the job get past 20 names, so the ports close in the middle of its run.
    tickUntil ([this] { return unit.countRequests (OP_COMMAND, TREV_GET_PRESET_NAME) > 20; }, 5000);
    midi.closePorts();
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (job.waitForThreadToExit (8000));
    // Tighter than the wait above: a job that let each remaining name time out in turn would
    // overrun it.
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 4000u);
    const auto names = job.getPresetNames();
    // The list has its full length even when the job is cut short, so the empty last name is what
    // shows it stopped early.
    ASSERT_EQ (names.size(), 512);
    EXPECT_TRUE (names[511].isEmpty()) << "the job went on without the unit";
}
