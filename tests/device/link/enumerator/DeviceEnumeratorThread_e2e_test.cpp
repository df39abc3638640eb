#include "device/link/enumerator/DeviceEnumeratorThread.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/MidiProcessing.h"
#include "support/MessageLoop.h"
#include "support/SimUnitsOnPtys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** Two simulated units on two ptys and a transport that lists them. */
struct EnumeratorSim : public ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE (units.ok()) << units.getError();
        engine.setSerialPortsEnabled (true);
        engine.rescanDevices();
    }

    void TearDown() override { engine.closePorts(); }

    bool runToEnd (DeviceEnumeratorThread& thread, int maxMs = 20000)
    {
        return testsupport::pumpUntil ([&] { return ! thread.isThreadRunning(); }, maxMs);
    }

    /** The filters let only this test's units through of what the machine
        may list as MIDI ports; every serial port is probed. */
    std::vector<FoundDevice> scan (const juce::String& inputFilter = ours(), const juce::String& outputFilter = ours())
    {
        DeviceEnumeratorThread thread (&engine);
        EXPECT_TRUE (thread.start (DeviceEnumeratorThread::scanMode, inputFilter, outputFilter));
        EXPECT_TRUE (runToEnd (thread));
        std::vector<FoundDevice> found;
        EXPECT_TRUE (thread.copyFoundDevices (found));
        return found;
    }

    int indexOf (const juce::String& path)
    {
        const auto list = engine.getPorts().getInputList();
        for (int i = 0; i < list.size(); ++i)
            if (list.getReference (i).name == path)
                return i;
        return -1;
    }

    static juce::String ours() { return testsupport::SimUnitsOnPtys::namePrefix(); }

    testsupport::SimUnitsOnPtys units { 2 };
    MidiProcessing engine;
};
} // namespace

TEST_F (EnumeratorSim, ScanListsEachAnsweringPairOnceWithItsPortsAndIndexes)
{
    const auto found = scan();

    ASSERT_EQ (found.size(), 2u);
    for (size_t k = 0; k < 2; ++k)
    {
        const auto& device = found[k];
        EXPECT_EQ (device.inputName, units.path (k));
        EXPECT_EQ (device.outputName, units.path (k));
        EXPECT_EQ (device.inputIndex, indexOf (units.path (k)));
        EXPECT_EQ (device.outputIndex, indexOf (units.path (k)));
        EXPECT_EQ (device.info.model, 17);
        EXPECT_EQ (device.info.firmwareMajor, 12u);
        // The base thread asks no names.
        EXPECT_TRUE (device.name.isEmpty());
        EXPECT_EQ (device.getRowText(), "TQ5 (12.00) Ports[ " + units.path (k) + ", " + units.path (k) + " ]");
        EXPECT_EQ (units.unit (k).countRequests (OP_QUERY_MODEL), 1);
        EXPECT_EQ (units.unit (k).countRequests (OP_QUERY_VERSION), 1);
    }
    // Both modes end with the transport stopped and the ports closed.
    EXPECT_FALSE (engine.isThreadRunning());
    EXPECT_FALSE (engine.getPorts().hasOpenInput());
    EXPECT_FALSE (engine.getPorts().hasOpenOutput());
}

TEST_F (EnumeratorSim, TheProbeAsksEachUnitInTheModelItAnsweredWith)
{
    // A model-16 unit beside a model-17 one: each is asked for its version in
    // its own model byte, so neither refuses a query meant for the other.
    auto identity = units.unit (0).getIdentity();
    identity.model = 16;
    units.unit (0).setIdentity (identity);

    const auto found = scan();
    ASSERT_EQ (found.size(), 2u);
    EXPECT_EQ (found[0].info.model, 16);
    EXPECT_EQ (found[1].info.model, 17);
    for (size_t k = 0; k < 2; ++k)
    {
        SCOPED_TRACE ((int) k);
        const juce::uint8 model = k == 0 ? 16 : 17;
        EXPECT_EQ (units.unit (k).countRequests (OP_QUERY_VERSION), 1);
        for (const auto& entry : units.unit (k).getRequestLog())
        {
            EXPECT_FALSE (entry.refused) << entry.describe();
            if (entry.opcode != OP_QUERY_MODEL)
            {
                EXPECT_EQ (entry.model, model) << entry.describe();
            }
        }
    }
}

TEST_F (EnumeratorSim, ProgressMovesInStepsOfOneOverInputsTimesOutputs)
{
    const int pairs = engine.getPorts().getInputList().size() * engine.getPorts().getOutputList().size();
    ASSERT_GE (pairs, 4);

    DeviceEnumeratorThread thread (&engine);
    std::vector<double> seen;
    ASSERT_TRUE (thread.start (DeviceEnumeratorThread::scanMode, {}, {}));
    testsupport::pumpUntil ([&] {
        const auto p = thread.getProgress();
        if (seen.empty() || seen.back() != p)
            seen.push_back (p);
        return ! thread.isThreadRunning();
    }, 20000);

    int inBetween = 0;
    for (const auto p : seen)
    {
        const auto steps = p * pairs;
        EXPECT_NEAR (steps, std::round (steps), 1e-9) << p;
        if (p > 0.0 && p < 1.0)
            ++inBetween;
    }
    EXPECT_GT (inBetween, 0);
    EXPECT_EQ (thread.getProgress(), 0.0);   // ended
}

TEST_F (EnumeratorSim, UnitsThatDoNotIdentifyThemselvesAreNotListed)
{
    struct Case
    {
        const char* what;
        std::function<void (sim::SimulatedUnit&)> fault;
    };
    const Case cases[] = {
        { "silent", [] (sim::SimulatedUnit& u) { u.dropNextReplies (1000); } },
        { "model query refused", [] (sim::SimulatedUnit& u) { u.aimFaultsAt (OP_QUERY_MODEL); u.failNextRequests (1, 14); } },
        { "no version reply", [] (sim::SimulatedUnit& u) { u.aimFaultsAt (OP_QUERY_VERSION); u.dropNextReplies (1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        units.unit (1).clearFaults();
        c.fault (units.unit (1));
        const auto found = scan();
        ASSERT_EQ (found.size(), 1u);
        EXPECT_EQ (found[0].inputName, units.path (0));
    }
}

TEST_F (EnumeratorSim, EverySerialPortIsProbedWhateverTheFiltersSay)
{
    // The filters are configured MIDI port names: a serial port, named by
    // its path, is tried as its own input and output under any of them.
    struct Case
    {
        juce::String inputFilter, outputFilter;
    };
    const Case cases[] = {
        { units.path (1), ours() },
        { ours(), units.path (0) },
        { "TQ5 MIDI In", "TQ5 MIDI Out" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.inputFilter + " / " + c.outputFilter);
        units.unit (0).clearRequestLog();
        units.unit (1).clearRequestLog();
        const auto found = scan (c.inputFilter, c.outputFilter);
        ASSERT_EQ (found.size(), 2u);
        for (size_t k = 0; k < 2; ++k)
        {
            EXPECT_EQ (found[k].inputName, units.path (k));
            EXPECT_EQ (found[k].outputName, units.path (k));
            // Once, as its own pair: never beside the other serial port.
            EXPECT_EQ (units.unit (k).countRequests (OP_QUERY_MODEL), 1);
        }
    }
}

TEST_F (EnumeratorSim, APortThatCannotBeOpenedDoesNotHoldUpTheScan)
{
    // A path that exists but is no terminal: the serial carrier fails on it.
    const auto notATty = testsupport::outputFolder().getChildFile (ours() + "not-a-tty");
    ASSERT_TRUE (notATty.replaceWithText ("x"));
    platform::SerialPortList::addExtraPort (notATty.getFullPathName(), "broken");
    engine.rescanDevices();

    const auto found = scan();
    platform::SerialPortList::removeExtraPort (notATty.getFullPathName());
    notATty.deleteFile();
    EXPECT_EQ (found.size(), 2u);
}

TEST_F (EnumeratorSim, TestModeSendsThreeModelProbesAtLeast500MsApart)
{
    units.unit (0).clearRequestLog();
    DeviceEnumeratorThread thread (&engine);
    ASSERT_TRUE (thread.start (DeviceEnumeratorThread::testMode, units.path (0), units.path (0)));
    ASSERT_TRUE (runToEnd (thread));

    const auto log = units.unit (0).getRequestLog();
    ASSERT_EQ (log.size(), 3u);
    for (size_t i = 0; i < log.size(); ++i)
    {
        EXPECT_EQ (log[i].opcode, OP_QUERY_MODEL);
        EXPECT_EQ (log[i].model, 127);
        if (i > 0)
        {
            EXPECT_GE (log[i].receivedAtMs - log[i - 1].receivedAtMs, 500u);
        }
    }
    std::vector<FoundDevice> found;
    EXPECT_TRUE (thread.copyFoundDevices (found));
    EXPECT_TRUE (found.empty());
    EXPECT_FALSE (engine.getPorts().hasOpenInput());
}

TEST_F (EnumeratorSim, AStoppedScanHandsBackItsRequestAndSendsNothingMore)
{
    // Slow answers keep a probe in flight when the stop comes.
    units.unit (0).setReplyDelay (700);
    units.unit (1).setReplyDelay (700);

    DeviceEnumeratorThread thread (&engine);
    ASSERT_TRUE (thread.start (DeviceEnumeratorThread::scanMode, ours(), ours()));
    // Generous bounds: a loaded sanitizer run may take seconds to open a pty.
    ASSERT_TRUE (units.unit (0).waitForRequests (1, testsupport::waitBudgetMs()));
    thread.requestStop();
    ASSERT_TRUE (runToEnd (thread));

    EXPECT_FALSE (engine.isThreadRunning());
    EXPECT_FALSE (engine.getPorts().hasOpenInput());
    // Bytes written before the hand-back may still sit in the pty when the
    // ports close; the units take them in their own time on a loaded machine.
    // Count once the units have settled, then make sure nothing new arrives.
    const auto total = [&] { return units.unit (0).getTotalRequestCount() + units.unit (1).getTotalRequestCount(); };
    auto sent = total();
    for (int i = 0; i < 10; ++i)
    {
        testsupport::pumpFor (500);
        if (total() == sent)
            break;
        sent = total();
    }
    testsupport::pumpFor (1500);
    EXPECT_EQ (total(), sent);
    EXPECT_EQ (engine.getQueueLength(), 0);

    std::vector<FoundDevice> found;
    EXPECT_TRUE (thread.copyFoundDevices (found));
    EXPECT_TRUE (found.empty());
}

TEST_F (EnumeratorSim, AThreadIsNeverStartedTwice)
{
    units.unit (0).setReplyDelay (300);
    DeviceEnumeratorThread thread (&engine);
    ASSERT_TRUE (thread.start (DeviceEnumeratorThread::scanMode, ours(), ours()));
    EXPECT_FALSE (thread.start (DeviceEnumeratorThread::scanMode, ours(), ours()));
    std::vector<FoundDevice> found;
    EXPECT_FALSE (thread.copyFoundDevices (found));
    ASSERT_TRUE (runToEnd (thread));
    EXPECT_TRUE (thread.copyFoundDevices (found));
}
