/*
 * Runs the simulator as a separate program and, apart from the help test, talks to it over the
 * pseudo-terminal whose path it prints first. A test reads that path, opens it in raw mode, writes
 * a request and polls for the answer up to a deadline, so a missing answer ends the loop. The
 * child's further output is one stream of lines, which the tests must read in the order they are
 * printed.
 */
#include "SimTestSupport.h"

#include "device/link/messages/DeviceMessages.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace simtest;

namespace
{
juce::File simProgram()
{
    // Built with the tests, which depend on it.
    return juce::File (TQ5_SIM_PROGRAM);
}

/** Reads the child's output up to the next line break (one byte at a time,
    since a read waits for as many bytes as it asks for). */
juce::String readLine (juce::ChildProcess& child)
{
    juce::String line;
    char c = 0;
    // Ends at a line break, which is consumed but left out of the result, at the end of the
    // output, or at 400 characters. An empty line and the end of the output both give an empty
    // string.
    while (line.length() < 400 && child.readProcessOutput (&c, 1) == 1 && c != '\n')
        line += juce::String::charToString ((juce::juce_wchar) (juce::uint8) c);
    return line;
}
} // namespace

TEST (Tq5SimProgram, HelpDocumentsEveryOption)
{
    ASSERT_TRUE (simProgram().existsAsFile()) << simProgram().getFullPathName();

    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { simProgram().getFullPathName(), "--help" }));
    // Reading to the end comes before the wait: a child blocked on a full pipe could not exit, and
    // the wait would run out.
    const auto text = child.readAllProcessOutput();
    for (const char* option : { "--link", "--verbose", "--firmware", "--beta", "--sysinfo", "--lose", "--drop", "--delay",
                                "--late", "--corrupt", "--fail", "--refuse-inserts", "--truncate", "--garbage", "--split", "--oversize",
                                "--close-after", "--replug", "--baud", "--only", "--silent-from", "--refuse-message",
                                "--close-after-message", "--programming-ms", "--reboot-ms" })
        EXPECT_TRUE (text.contains (option)) << option;
    ASSERT_TRUE (child.waitForProcessToFinish (10000));
    EXPECT_EQ (child.getExitCode(), 0u);

    juce::ChildProcess bad;
    // A word where a number belongs must end the program with a nonzero exit code.
    ASSERT_TRUE (bad.start (juce::StringArray { simProgram().getFullPathName(), "--drop", "many" }));
    bad.readAllProcessOutput();
    ASSERT_TRUE (bad.waitForProcessToFinish (10000));
    EXPECT_NE (bad.getExitCode(), 0u);
}

TEST (Tq5SimProgram, PrintsThePtyPathAndOneLinePerRequest)
{
    ASSERT_TRUE (simProgram().existsAsFile()) << simProgram().getFullPathName();

    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { simProgram().getFullPathName(), "-v", "--firmware", "7.02" }));
    // Waiting for this line also waits until there is a terminal to open.
    const auto path = readLine (child);
    ASSERT_TRUE (path.startsWith ("/dev/pts/")) << path;

    // O_NOCTTY keeps the port from becoming the test's controlling terminal, and O_NONBLOCK lets a
    // read return at once when no bytes are there.
    const int fd = ::open (path.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE (fd, 0);
    termios tio {};
    tcgetattr (fd, &tio);
    // Raw mode turns off echo, line buffering and the translation of characters, which would alter
    // or hold back binary messages.
    cfmakeraw (&tio);
    tcsetattr (fd, TCSANOW, &tio);

    juce::MidiMessage query;
    buildVersionQuery (&query, 17);
    ASSERT_EQ (::write (fd, query.getRawData(), (size_t) query.getRawDataSize()), (ssize_t) query.getRawDataSize());

    std::vector<juce::uint8> reply;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);
    // A reply may arrive in several pieces, so they are joined until 44 bytes are there or three
    // seconds have passed.
    while (reply.size() < 44 && std::chrono::steady_clock::now() < end)
    {
        pollfd p { fd, POLLIN, 0 };
        juce::uint8 buffer[256];
        if (::poll (&p, 1, 10) > 0)
            if (const auto n = ::read (fd, buffer, sizeof (buffer)); n > 0)
                reply.insert (reply.end(), buffer, buffer + n);
    }
    ::close (fd);

    DeviceInfo info;
    ASSERT_TRUE (parseVersionReply (juce::MidiMessage (reply.data(), (int) reply.size()), info));
    EXPECT_EQ (info.firmwareMajor, 7u);
    // The part after the dot counts as a whole number: "7.02" is major 7, minor 2.
    EXPECT_EQ (info.firmwareMinor, 2u);

    const auto logLine = readLine (child);
    EXPECT_TRUE (logLine.contains ("0x08")) << logLine;
    EXPECT_TRUE (logLine.contains ("1 frame")) << logLine;
    child.kill();
}

TEST (Tq5SimProgram, ReplugOpensANewPtyAfterAClose)
{
    ASSERT_TRUE (simProgram().existsAsFile()) << simProgram().getFullPathName();

    // The time in the name keeps this run apart from a link that an earlier run left behind.
    const auto link = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tty.tq5sim-replug-" + juce::String (juce::Time::currentTimeMillis()));
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { simProgram().getFullPathName(), "--link", link.getFullPathName(),
                                                  "--close-after", "4", "--replug", "50" }));
    const auto first = readLine (child);
    ASSERT_TRUE (first.startsWith ("/dev/pts/")) << first;
    EXPECT_EQ (readLine (child), "link " + link.getFullPathName());

    // Opens the path anew for each query, so a second call follows the link to the terminal it
    // points to by then. It returns the bytes that arrived: none when the open fails, fewer than
    // want when the line drops or the time runs out.
    const auto ask = [] (const juce::String& path, size_t want)
    {
        const int fd = ::open (path.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return std::vector<juce::uint8> {};
        termios tio {};
        tcgetattr (fd, &tio);
        cfmakeraw (&tio);
        tcsetattr (fd, TCSANOW, &tio);
        juce::MidiMessage query;
        buildModelQuery (&query);
        std::vector<juce::uint8> got;
        if (::write (fd, query.getRawData(), (size_t) query.getRawDataSize()) == (ssize_t) query.getRawDataSize())
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);
            while (got.size() < want && std::chrono::steady_clock::now() < end)
            {
                pollfd p { fd, POLLIN, 0 };
                juce::uint8 buffer[64];
                if (::poll (&p, 1, 10) > 0)
                {
                    // A dropped line can show as end of file, as a read error or as a hang-up flag
                    // from poll. EAGAIN without such a flag means only that nothing has arrived
                    // yet, and the loop goes on.
                    const auto n = ::read (fd, buffer, sizeof (buffer));
                    if (n > 0)
                        got.insert (got.end(), buffer, buffer + n);
                    else if (n == 0 || errno != EAGAIN || (p.revents & (POLLHUP | POLLERR)) != 0)
                        break;   // the line was dropped
                }
            }
        }
        ::close (fd);
        return got;
    };

    EXPECT_EQ (ask (link.getFullPathName(), 10).size(), 4u);   // cut off after 4 bytes
    EXPECT_EQ (readLine (child), "closed by fault knob");
    // The path of the new terminal follows the closing line in the output. Reading it first makes
    // sure that the replug has happened before the link is checked and used again.
    const auto second = readLine (child);
    ASSERT_TRUE (second.startsWith ("/dev/pts/")) << second;
    EXPECT_EQ (link.getLinkedTarget().getFullPathName(), second);
    EXPECT_EQ (ask (link.getFullPathName(), 10).size(), 10u);  // the knob was used up: a whole reply
    child.kill();
    // A killed program cannot remove its link, so the test does.
    link.deleteFile();
}

TEST (Tq5SimProgram, ClosesThePtyAfterTransferMessageKEvenWhenItIsNotAnswered)
{
    ASSERT_TRUE (simProgram().existsAsFile()) << simProgram().getFullPathName();

    // The foot controller's lead is never answered; the line still drops after it.
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { simProgram().getFullPathName(), "--close-after-message", "1" }));
    const auto path = readLine (child);
    ASSERT_TRUE (path.startsWith ("/dev/pts/")) << path;
    const int fd = ::open (path.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE (fd, 0);
    termios tio {};
    tcgetattr (fd, &tio);
    cfmakeraw (&tio);
    tcsetattr (fd, TCSANOW, &tio);

    const auto identity = deviceMessage (0x08);   // not a transfer message: answered, line kept
    const auto lead = deviceMessage (0x04, { 4, 4, 0, 0 });
    bool answered = false, hungUp = false;
    ASSERT_EQ (::write (fd, identity.getRawData(), (size_t) identity.getRawDataSize()), (ssize_t) identity.getRawDataSize());
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (testsupport::waitBudgetMs());
    while (! hungUp && std::chrono::steady_clock::now() < end)
    {
        pollfd p { fd, POLLIN, 0 };
        juce::uint8 buffer[256];
        if (::poll (&p, 1, 10) > 0)
        {
            const auto n = ::read (fd, buffer, sizeof (buffer));
            // The lead goes out only after the identity query is answered, which shows that this
            // first message leaves the line open. The flag keeps the lead to a single send, even
            // if the first answer comes in pieces.
            if (n > 0 && ! answered)
            {
                answered = true;
                ASSERT_EQ (::write (fd, lead.getRawData(), (size_t) lead.getRawDataSize()), (ssize_t) lead.getRawDataSize());
            }
            else if (n <= 0 && (n == 0 || errno != EAGAIN || (p.revents & (POLLHUP | POLLERR)) != 0))
                hungUp = true;
        }
    }
    ::close (fd);
    // The loop also ends when its time runs out, so both flags are checked after it.
    EXPECT_TRUE (answered);
    EXPECT_TRUE (hungUp);
    // Without a hang-up the closing line may never be printed, and readLine would wait for it
    // without a time limit.
    if (hungUp)
    {
        EXPECT_EQ (readLine (child), "closed by fault knob");
    }
    child.kill();
}
