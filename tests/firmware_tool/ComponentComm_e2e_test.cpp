// The firmware tool's request queue end to end: the simulated unit on a pty
// (with the identity and fault knobs the tq5-sim options set), the transport
// on its path through the serial carrier, the queue serviced at the tool's
// pace, and assertions on the handlers and the unit's log.
#include "firmware_tool/ComponentComm.h"

#include "device/link/messages/DeviceModels.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"
#include "support/MessageLoop.h"
#include "support/PtyLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <thread>

namespace
{
// Stores a copy of each record with its ok flag, so a test can look at them after the request
// itself is gone.
struct RecordingQueue : ComponentComm
{
    using ComponentComm::ComponentComm;

    void handleDeviceInfoReply (DeviceInfo& info, bool ok) override { infos.push_back ({ info, ok }); }
    void handleStatusReply (SystemInfo& info, bool ok) override { statuses.push_back ({ info, ok }); }
    void handleOtherReply (SysExTransaction*) override { ++others; }

    // Handler calls of all three kinds; zero means that no request was handed on.
    int calls() const { return (int) (infos.size() + statuses.size()) + others; }

    std::vector<std::pair<DeviceInfo, bool>> infos;
    std::vector<std::pair<SystemInfo, bool>> statuses;
    int others = 0;
};

// Members are destroyed in reverse order, so the queue goes before the MidiProcessing it points to
// and the server before the unit it refers to.
struct ToolQueueE2E : ::testing::Test
{
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    std::unique_ptr<RecordingQueue> queue;
    juce::String path;

    void SetUp() override
    {
        // When this fails the queue stays null. The test body is then skipped, but TearDown still
        // runs, so it has to cope with a null queue.
        ASSERT_TRUE (testsupport::openLinkOnPty (server, midi, path));
        queue = std::make_unique<RecordingQueue> (&midi);
    }

    void TearDown() override
    {
        // The queue goes first because its destructor takes its requests out of midi. The ports
        // are closed before the server behind them stops.
        queue.reset();
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** Calls processReplies every 5 ms, as the tool's tick does, until done. */
    bool serviceUntil (const std::function<bool()>& done)
    {
        // The difference is taken in unsigned arithmetic, so it stays right when the millisecond
        // counter wraps round.
        const auto start = juce::Time::getMillisecondCounter();
        while (juce::Time::getMillisecondCounter() - start < (juce::uint32) testsupport::waitBudgetMs())
        {
            if (done())
                return true;
            queue->processReplies();
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        // One last look, so a condition met by the final pass of the loop still counts when the
        // time is up.
        return done();
    }

    // Empty means that every request has ended and was handed on or dropped, not that it
    // succeeded; the tests check the outcome themselves.
    bool serviceUntilEmpty()
    {
        return serviceUntil ([this] { return queue->getPendingRequests().empty(); });
    }
};

TEST_F (ToolQueueE2E, ABetaFirmwareReadsWithItsBitAndShowsAsBeta)
{
    auto identity = unit.getIdentity();   // --firmware 9.02 --beta
    identity.firmwareMajor = 9;
    identity.firmwareMinor = 2;
    identity.beta = true;
    // The identity is a changed copy, so it takes effect only when set back, and that has to
    // happen before the request is sent.
    unit.setIdentity (identity);

    ASSERT_NE (queue->requestDeviceInfo (17), nullptr);
    ASSERT_TRUE (serviceUntilEmpty());
    ASSERT_EQ (queue->infos.size(), 1u);
    // These names refer into the vector's element, so they hold only until another reply is
    // recorded or the queue is destroyed.
    const auto& [info, ok] = queue->infos[0];
    EXPECT_TRUE (ok);
    // The beta flag arrives as bit 0x40 of the major number: 0x40 | 9 is 0x49. The formatted text
    // has to remove it again, or the major would show as 73.
    EXPECT_EQ (info.firmwareMajor, 0x40u | 9u);
    EXPECT_EQ (info.firmwareMinor, 2u);
    EXPECT_EQ (info.model, 17);
    juce::String name, version;
    EXPECT_TRUE (formatDeviceNameAndVersion (info, name, version));
    EXPECT_EQ (name, "TQ5");
    EXPECT_EQ (version, "9.02 - beta");
    EXPECT_EQ (unit.countRequests (OP_QUERY_VERSION), 1);
}

TEST_F (ToolQueueE2E, SystemInformationCarriesTheSlotAndScratchpadCounts)
{
    auto identity = unit.getIdentity();   // --sysinfo 3,2048,1024,16,0
    // The five entries come back as value0 to value4 in this order.
    identity.systemInfo = { 3, 2048, 1024, 16, 0 };
    unit.setIdentity (identity);

    ASSERT_NE (queue->requestStatus (17), nullptr);
    ASSERT_TRUE (serviceUntilEmpty());
    ASSERT_EQ (queue->statuses.size(), 1u);
    const auto& [info, ok] = queue->statuses[0];
    EXPECT_TRUE (ok);
    EXPECT_EQ (info.value0, 3);
    EXPECT_EQ (info.value1, 2048);
    EXPECT_EQ (info.value2, 1024);   // user cab slots
    EXPECT_EQ (info.value3, 16);     // scratchpad slots
}

TEST_F (ToolQueueE2E, ARefusedSystemInformationRequestIsHandedOnNotOkWithAZeroRecord)
{
    auto knobs = unit.getFaultKnobs();   // --fail 1:14 --only 71
    knobs.failRequests = 1;
    knobs.failCode = 14;
    // 71 is 0x47, the system-information opcode. Limiting the refusal to it lets the identity
    // request behind it through.
    knobs.onlyOpcode = 71;
    unit.setFaultKnobs (knobs);

    // The refused request goes first, so an answer to the second shows that a refusal does not
    // hold up the queue.
    queue->requestStatus (17);
    queue->requestDeviceInfo (17);
    ASSERT_TRUE (serviceUntilEmpty());
    ASSERT_EQ (queue->statuses.size(), 1u);
    const auto& [info, ok] = queue->statuses[0];
    EXPECT_FALSE (ok);
    EXPECT_EQ (info.value0, 0);
    EXPECT_EQ (info.value1, 0);
    EXPECT_EQ (info.value2, 0);
    EXPECT_EQ (info.value3, 0);
    EXPECT_EQ (info.value4, 0);
    ASSERT_EQ (queue->infos.size(), 1u);   // the request behind it is answered
    EXPECT_TRUE (queue->infos[0].second);
}

TEST_F (ToolQueueE2E, AMuteUnitNeverCallsAHandler)
{
    auto knobs = unit.getFaultKnobs();   // --silent
    // The unit still receives and logs requests but answers none, so the request can end only
    // without a reply.
    knobs.dropReplies = std::numeric_limits<int>::max();
    unit.setFaultKnobs (knobs);

    auto* request = queue->requestDeviceInfo (17);
    // The pointer is only compared with null. Once the queue has emptied, the transaction behind
    // it may be freed.
    ASSERT_NE (request, nullptr);
    ASSERT_TRUE (serviceUntilEmpty());
    // A request that ends unanswered is dropped without a call, unlike the refused one above,
    // which is handed on as not ok.
    EXPECT_EQ (queue->calls(), 0);
    EXPECT_EQ (unit.countRequests (OP_QUERY_VERSION), 1);
}

TEST_F (ToolQueueE2E, DestroyingTheOwnerWhileAReplyIsHeldBackReturnsAtOnce)
{
    unit.setReplyDelay (2000);   // --delay 2000
    queue->requestDeviceInfo (17);
    queue->requestStatus (17);
    // Weak pointers, so the test does not itself keep the transactions alive and expired() tells
    // when the last real owner has let go.
    const std::weak_ptr<SysExTransaction> inFlight = queue->getPendingRequests()[0];
    const std::weak_ptr<SysExTransaction> queued = queue->getPendingRequests()[1];
    // Waits until the first request has reached the unit. Destroyed earlier, the queue might still
    // find it unsent, and there would be nothing in flight to test.
    ASSERT_TRUE (unit.waitForRequests (1, testsupport::waitBudgetMs()));

    const auto start = std::chrono::steady_clock::now();
    queue.reset();
    // The limit is half the reply delay, so a destructor that waited for the held-back reply would
    // exceed it.
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::milliseconds (1000));
    EXPECT_FALSE (inFlight.expired()) << "the transport still reads it";

    // Once the held-back reply has come and the transport has let go, both are freed.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return inFlight.expired() && queued.expired(); }));
    EXPECT_EQ (unit.countRequests (OP_QUERY_SYS_INFO), 0);   // the queued one was never sent
}
} // namespace
