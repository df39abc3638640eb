#include "SimTestSupport.h"

#include "sim/PtyServer.h"
#include "support/MessageLoop.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/TrevCommandCodec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace simtest;

namespace
{
/** The editor's side of the pty, opened the way a serial port is. */
struct PtyClient
{
    explicit PtyClient (const juce::String& path)
    {
        fd = ::open (path.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0)
        {
            termios tio {};
            tcgetattr (fd, &tio);
            cfmakeraw (&tio);
            tcsetattr (fd, TCSANOW, &tio);
        }
    }
    ~PtyClient()
    {
        if (fd >= 0)
            ::close (fd);
    }

    void send (const juce::MidiMessage& m) const
    {
        ASSERT_EQ (::write (fd, m.getRawData(), (size_t) m.getRawDataSize()), (ssize_t) m.getRawDataSize());
    }

    /** Reads until count bytes arrived or the wait ran out (bounded). The
        default bound is generous: a loaded sanitizer run may hold the
        server's thread back for seconds, and an answer that comes returns
        at once. */
    std::vector<juce::uint8> readBytes (size_t count, int timeoutMs = 20000) const
    {
        std::vector<juce::uint8> out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        while (out.size() < count && std::chrono::steady_clock::now() < end)
        {
            pollfd p { fd, POLLIN, 0 };
            if (::poll (&p, 1, 10) <= 0)
                continue;
            juce::uint8 buffer[4096];
            const auto n = ::read (fd, buffer, sizeof (buffer));
            if (n > 0)
                out.insert (out.end(), buffer, buffer + n);
            else if (n == 0 || (n < 0 && errno != EAGAIN))
                break;
        }
        return out;
    }

    int fd = -1;
};
} // namespace

TEST (PtyServerE2E, AnswersModelAndVersionQueriesOverThePty)
{
    sim::SimulatedUnit unit;
    sim::PtyServer server (unit);
    ASSERT_TRUE (server.start()) << server.getLastError();
    ASSERT_TRUE (server.getSlavePath().startsWith ("/dev/pts/"));

    PtyClient client (server.getSlavePath());
    ASSERT_GE (client.fd, 0);

    juce::MidiMessage query;
    buildModelQuery (&query);
    client.send (query);
    const auto modelReply = client.readBytes (10);
    EXPECT_EQ (modelReply, raw (bytes ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x00, 0x00, 0x70, 0xF7 })));

    buildVersionQuery (&query, 17);
    client.send (query);
    const auto versionReply = client.readBytes (44);
    ASSERT_EQ (versionReply.size(), 44u);
    DeviceInfo info;
    ASSERT_TRUE (parseVersionReply (juce::MidiMessage (versionReply.data(), (int) versionReply.size()), info));
    EXPECT_EQ (info.firmwareMajor, 12u);

    EXPECT_TRUE (unit.waitForRequests (2, testsupport::waitBudgetMs()));
    EXPECT_EQ (unit.countRequests (OP_QUERY_MODEL), 1);
    EXPECT_EQ (unit.countRequests (OP_QUERY_VERSION), 1);
    server.stop();
    EXPECT_FALSE (server.isServing());
}

TEST (PtyServerE2E, LinkPathPointsAtTheSlaveAndIsRemovedOnStop)
{
    sim::SimulatedUnit unit;
    sim::PtyServer server (unit);
    const auto link = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tty.tq5sim-" + juce::String (juce::Time::currentTimeMillis()));
    ASSERT_TRUE (server.start (link.getFullPathName())) << server.getLastError();
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getLinkedTarget().getFullPathName(), server.getSlavePath());

    PtyClient client (link.getFullPathName());
    ASSERT_GE (client.fd, 0);
    juce::MidiMessage query;
    buildModelQuery (&query);
    client.send (query);
    EXPECT_EQ (client.readBytes (10).size(), 10u);

    server.stop();
    EXPECT_FALSE (link.exists() || link.isSymbolicLink());
}

namespace
{
struct PtyFixture : public ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE (server.start()) << server.getLastError();
        client = std::make_unique<PtyClient> (server.getSlavePath());
        ASSERT_GE (client->fd, 0);
    }

    static juce::MidiMessage modelQuery()
    {
        juce::MidiMessage m;
        buildModelQuery (&m);
        return m;
    }

    static juce::uint32 elapsedSince (std::chrono::steady_clock::time_point start)
    {
        return (juce::uint32) std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start).count();
    }

    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    std::unique_ptr<PtyClient> client;
};
} // namespace

// Each timing knob holds a reply back by a known amount; the checks are lower bounds only.
// A program names its device lock after the port's path and may hold it past
// the unit's going; the pty numbers a process served on are never given to
// another server (or, through the kernel, another process) while it runs.
TEST (PtyServerE2E, APtyNumberServedOnIsNotGivenAgainWhileTheProcessRuns)
{
    juce::StringArray served;
    for (int i = 0; i < 3; ++i)
    {
        sim::SimulatedUnit unit;
        sim::PtyServer server (unit);
        ASSERT_TRUE (server.start()) << server.getLastError();
        served.add (server.getSlavePath());
    }
    sim::SimulatedUnit unit;
    sim::PtyServer next (unit);
    ASSERT_TRUE (next.start()) << next.getLastError();
    EXPECT_FALSE (served.contains (next.getSlavePath())) << next.getSlavePath() << " was served on before";
    for (const auto& path : served)
        EXPECT_FALSE (juce::File (path).exists()) << path << " is gone with its server";
}

TEST_F (PtyFixture, DelayAndLateRepliesArriveNoEarlierThanAsked)
{
    struct Case { juce::uint32 delayMs; int late; juce::uint32 lateMs; juce::uint32 atLeastMs; };
    const Case cases[] = { { 200, 0, 0, 200 }, { 0, 1, 400, 400 } };
    for (const auto& c : cases)
    {
        unit.clearFaults();
        unit.setReplyDelay (c.delayMs);
        unit.answerLate (c.late, c.lateMs);
        const auto start = std::chrono::steady_clock::now();
        client->send (modelQuery());
        EXPECT_TRUE (client->readBytes (1, 100).empty());
        EXPECT_EQ (client->readBytes (10).size(), 10u);
        EXPECT_GE (elapsedSince (start), c.atLeastMs);
    }
}

TEST_F (PtyFixture, ThrottledBytesTakeTheirWireTime)
{
    // 9,600 baud carries 960 bytes a second: a status reply (over 590 bytes) takes more than half a second.
    unit.setByteRate (9600);
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage m;
    codec.buildGetStatus (m);
    const auto start = std::chrono::steady_clock::now();
    client->send (m);
    const auto reply = client->readBytes (590, 20000);
    EXPECT_EQ (reply.size(), 590u);
    EXPECT_GE (elapsedSince (start), 450u);
}

TEST_F (PtyFixture, TheByteRateHoldsAcrossFramesInBothDirections)
{
    // Forty short requests written at once and their forty short replies: no
    // frame is long, yet together they take the line's time both ways. A slow
    // line (a tenth of MIDI's rate) keeps the full-speed check below far from
    // the time a loaded machine takes to pass forty frames through a pty.
    constexpr int baud = 3125;
    unit.setByteRate (baud);
    const auto q = modelQuery();
    const auto requestBytes = (size_t) q.getRawDataSize();
    constexpr int count = 40;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        client->send (q);
    const auto replies = client->readBytes (count * 10, 20000);
    ASSERT_EQ (replies.size(), (size_t) count * 10);
    const double byteMs = 10.0 * 1000.0 / (double) baud;
    EXPECT_GE (elapsedSince (start), (juce::uint32) (count * 10 * byteMs)) << "the replies leave at the byte rate";

    const auto log = unit.getRequestLog();
    ASSERT_EQ (log.size(), (size_t) count);
    EXPECT_GE (log.back().receivedAtMs - log.front().receivedAtMs, (juce::uint32) ((count - 1) * requestBytes * byteMs) - 1)
        << "the requests arrive at the byte rate";

    // At full speed the same exchange is not held back.
    unit.setByteRate (0);
    unit.clearRequestLog();
    for (int i = 0; i < count; ++i)
        client->send (q);
    ASSERT_EQ (client->readBytes (count * 10, 20000).size(), (size_t) count * 10);
    const auto fast = unit.getRequestLog();
    ASSERT_EQ (fast.size(), (size_t) count);
    EXPECT_LT (fast.back().receivedAtMs - fast.front().receivedAtMs, (juce::uint32) ((count - 1) * requestBytes * byteMs));
}

TEST_F (PtyFixture, SplitFramesAndGarbageStillAssembleIntoTheReply)
{
    unit.splitFrames (3, 40);
    unit.setGarbageBetweenFrames (6);
    const auto start = std::chrono::steady_clock::now();
    client->send (modelQuery());
    const auto wire = client->readBytes (16);
    ASSERT_EQ (wire.size(), 16u);
    EXPECT_GE (elapsedSince (start), 120u);   // 16 bytes in pieces of 3: at least three pauses

    sim::SimFrameAssembler carrier (4096);
    std::vector<juce::MemoryBlock> frames;
    carrier.feed (wire.data(), wire.size(), frames);
    ASSERT_EQ (frames.size(), 1u);
    EXPECT_EQ (raw (frames[0]), raw (bytes ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x00, 0x00, 0x70, 0xF7 })));
}

TEST_F (PtyFixture, OversizedFrameComesFirstOnTheWire)
{
    unit.sendOversizedFrames (1, 5000);
    client->send (modelQuery());
    const auto wire = client->readBytes (5010);
    ASSERT_EQ (wire.size(), 5010u);
    EXPECT_EQ (wire[0], 0xF0);
    EXPECT_EQ (wire[4999], 0xF7);
    EXPECT_EQ (std::vector<juce::uint8> (wire.begin() + 5000, wire.end()),
               raw (bytes ({ 0xF0, 0x00, 0x01, 0x74, 0x11, 0x64, 0x00, 0x00, 0x70, 0xF7 })));
}

TEST_F (PtyFixture, CloseMidTransferEndsTheConnection)
{
    unit.closeAfterBytes (5);
    client->send (modelQuery());
    const auto wire = client->readBytes (10, 20000);
    EXPECT_EQ (wire.size(), 5u);
    EXPECT_TRUE (server.wasClosedByFault());
    EXPECT_FALSE (server.isServing());

    // The dropped line's path is gone and stays the unit's while the server
    // lives: once the editor lets go of it, another pty opened meanwhile (by
    // another test, say) must not get the name the editor would reopen.
    const auto dropped = server.getSlavePath();
    client.reset();
    EXPECT_FALSE (juce::File (dropped).exists());
    sim::SimulatedUnit other;
    sim::PtyServer next (other);
    ASSERT_TRUE (next.start()) << next.getLastError();
    EXPECT_NE (next.getSlavePath(), dropped);
}

TEST_F (PtyFixture, ConcurrentFrontPanelKnobsAndRequestsStayConsistent)
{
    // The server thread answers status polls while this thread turns the unit's knobs.
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage poll;
    codec.buildGetStatus (poll);

    std::atomic<bool> done { false };
    std::thread panel ([&]
    {
        for (int i = 0; ! done.load(); ++i)
        {
            unit.frontPanelChangeScene (i % 8);
            unit.frontPanelRenamePreset ("Name " + juce::String (i % 100));
            unit.frontPanelSetGridCell (i % 48, (juce::uint16) (i % 2 == 0 ? 0 : 66), 1);
            unit.setGarbageBetweenFrames (i % 3);
            (void) unit.getRequestLog().size();
        }
    });

    sim::SimFrameAssembler carrier (4096);
    int answered = 0;
    for (int i = 0; i < 20; ++i)
    {
        client->send (poll);
        std::vector<juce::MemoryBlock> frames;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        while (frames.empty() && std::chrono::steady_clock::now() < end)
        {
            const auto chunk = client->readBytes (1, 50);
            carrier.feed (chunk.data(), chunk.size(), frames);
        }
        ASSERT_EQ (frames.size(), 1u);
        juce::MemoryBlock status;
        EXPECT_EQ (codec.parsePayloadReply (juce::MidiMessage (frames[0].getData(), (int) frames[0].getSize()), status), 0);
        EXPECT_EQ (status.getSize(), 496u);
        ++answered;
    }
    done = true;
    panel.join();
    EXPECT_EQ (answered, 20);
    EXPECT_EQ (unit.countRequests (OP_COMMAND, TREV_GET_STATUS), 20);
}
