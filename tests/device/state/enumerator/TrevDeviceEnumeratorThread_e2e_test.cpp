/*
 * Runs the real enumerator thread against two simulated units on pseudo-terminals and checks the
 * devices it lists. Each scan starts a new thread, pumps the message loop until it ends and copies
 * its result. The tests set faults on a unit before a scan, or read its request log after one.
 */
#include "device/state/enumerator/TrevDeviceEnumeratorThread.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/MidiProcessing.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/MessageLoop.h"
#include "support/SimUnitsOnPtys.h"

#include <gtest/gtest.h>

namespace
{
struct TrevEnumeratorSim : public ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE (units.ok()) << units.getError();
        // Serial ports are enabled before the rescan so that it can pick up the units' ports.
        engine.setSerialPortsEnabled (true);
        engine.rescanDevices();
    }

    void TearDown() override { engine.closePorts(); }

    std::vector<FoundDevice> scan()
    {
        TrevDeviceEnumeratorThread thread (&engine);
        // Only this test's units: the machine may list other ports.
        const auto ours = testsupport::SimUnitsOnPtys::namePrefix();
        EXPECT_TRUE (thread.start (DeviceEnumeratorThread::scanMode, ours, ours));
        // The list is copied once the thread has stopped, or after 20 s with a failure noted.
        EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! thread.isThreadRunning(); }, 20000));
        std::vector<FoundDevice> found;
        thread.copyFoundDevices (found);
        return found;
    }

    // Declared before the engine, so the units outlive it.
    testsupport::SimUnitsOnPtys units { 2, { "Stage", "Studio" } };
    MidiProcessing engine;
};
} // namespace

TEST_F (TrevEnumeratorSim, EachUnitIsListedWithItsName)
{
    const auto found = scan();
    // An assertion, since the lines after it index both entries.
    ASSERT_EQ (found.size(), 2u);
    EXPECT_EQ (found[0].name, "Stage");
    EXPECT_EQ (found[1].name, "Studio");
    // The path appears twice because one port carries both directions.
    EXPECT_EQ (found[0].getRowText(), "Stage - TQ5 (12.00) Ports[ " + units.path (0) + ", " + units.path (0) + " ]");

    // The name is the global block's parameter 1334, asked as text (command 26).
    const auto log = units.unit (0).getRequestLog();
    const auto nameQueries = std::count_if (log.begin(), log.end(), [] (const sim::SimRequestLogEntry& e) {
        return e.isCommand && e.command == TREV_GET_PARAM_TEXT && e.block == ID_GLOBAL
               && e.parameter == (juce::uint32) globalDeviceNameParameter && e.model == 17;
    });
    EXPECT_EQ (nameQueries, 1);
}

TEST_F (TrevEnumeratorSim, AUnitThatRefusesTheNameIsListedWithoutOne)
{
    // Aimed at the name query alone, so the unit is still identified and listed.
    units.unit (1).aimFaultsAt (OP_COMMAND, TREV_GET_PARAM_TEXT);
    units.unit (1).failNextRequests (1, 1);
    const auto found = scan();
    ASSERT_EQ (found.size(), 2u);
    EXPECT_TRUE (found[1].name.isEmpty());
    // Without a name the row also loses the " - " separator.
    EXPECT_TRUE (found[1].getRowText().startsWith ("TQ5 (12.00) Ports[ "));

    // No name reply at all: listed without a name too.
    units.unit (1).clearFaults();
    // The aim is set again after clearFaults, before the new fault is armed.
    units.unit (1).aimFaultsAt (OP_COMMAND, TREV_GET_PARAM_TEXT);
    units.unit (1).dropNextReplies (1);
    const auto again = scan();
    ASSERT_EQ (again.size(), 2u);
    EXPECT_EQ (again[0].name, "Stage");
    EXPECT_TRUE (again[1].name.isEmpty());
}
