#include "SimTestSupport.h"

#include "sim/PtyServer.h"

#include "device/link/DeviceMessages.h"

#include <gtest/gtest.h>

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

    /** Reads until count bytes arrived or the wait ran out (bounded). */
    std::vector<juce::uint8> readBytes (size_t count, int timeoutMs = 3000) const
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
