#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace linktest
{
/** A pseudo-terminal opened by the test: the carrier opens the slave path,
    the test reads and writes the master side. */
class PtyPair
{
public:
    PtyPair()
    {
        master = posix_openpt (O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt (master) != 0 || unlockpt (master) != 0)
            return;
        slavePath = ptsname (master);
        // Keep a slave open so that the master reads no hang-up before the carrier opens it.
        holder = ::open (slavePath.toRawUTF8(), O_RDWR | O_NOCTTY);
        termios t {};
        if (holder >= 0 && tcgetattr (holder, &t) == 0)
        {
            cfmakeraw (&t);
            tcsetattr (holder, TCSANOW, &t);
        }
    }

    ~PtyPair() { close(); }

    bool isOpen() const { return master >= 0 && holder >= 0; }

    void close()
    {
        if (holder >= 0)
            ::close (holder);
        if (master >= 0)
            ::close (master);
        holder = master = -1;
    }

    void write (const std::vector<juce::uint8>& bytes)
    {
        size_t done = 0;
        while (done < bytes.size())
        {
            const auto n = ::write (master, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += (size_t) n;
        }
    }

    /** The bytes written to the master that no reader of the slave side
        has taken yet. */
    int unreadAtCarrier() const
    {
        int n = 0;
        return holder >= 0 && ::ioctl (holder, FIONREAD, &n) == 0 ? n : -1;
    }

    /** Reads what arrives within timeoutMs until `count` bytes came. */
    std::vector<juce::uint8> read (size_t count, int timeoutMs = 2000)
    {
        std::vector<juce::uint8> got;
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (got.size() < count && juce::Time::getMillisecondCounter() < end)
        {
            pollfd p { master, POLLIN, 0 };
            if (::poll (&p, 1, 10) <= 0 || (p.revents & POLLIN) == 0)
                continue;
            juce::uint8 buffer[4096];
            const auto n = ::read (master, buffer, sizeof (buffer));
            if (n <= 0)
                break;
            got.insert (got.end(), buffer, buffer + n);
        }
        return got;
    }

    int master = -1;
    int holder = -1;
    juce::String slavePath;
};
} // namespace linktest
