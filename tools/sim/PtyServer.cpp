#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace sim
{
namespace
{
constexpr int pollStepMs = 10;
constexpr size_t readChunk = 4096;

// The pty numbers this process has served on stay taken until it ends. The
// editor names its device lock after the port's path and keeps it until its
// next look at the ports; a pty number freed with its server could meanwhile
// be given to another process's unit, which that lock, held here, would then
// refuse as "in use" for good. A process's locks end with it, and so does
// this reserve: one descriptor per server it ran.
void retireSlaveFds (std::vector<int>& fds)
{
    static std::mutex lock;
    static std::vector<int> reserve;
    const std::lock_guard<std::mutex> held (lock);
    reserve.insert (reserve.end(), fds.begin(), fds.end());
    fds.clear();
}
} // namespace

PtyServer::PtyServer (SimulatedUnit& u)
    : juce::Thread ("SimPtyServer"), unit (u)
{
}

PtyServer::~PtyServer()
{
    stop();
    retireSlaveFds (droppedSlaveFds);
}

bool PtyServer::start (const juce::String& requestedLink)
{
    if (serving.load() || isThreadRunning())
        return true;

    closedByFault = false;
    lastError.clear();

    // The parameter table all units share is built on first use: most of a
    // second under a sanitizer, longer on a loaded machine. Built before the
    // unit can be reached, its first parameter answer comes as promptly as
    // any other, within the editor's time-outs, as a unit's would.
    (void) SimParameterDefinitions::get();

    char name[256] {};
    if (openpty (&masterFd, &slaveFd, name, nullptr, nullptr) != 0)
    {
        lastError = "openpty failed: " + juce::String (std::strerror (errno));
        masterFd = slaveFd = -1;
        return false;
    }

    // Raw slave: the bytes pass through exactly as written.
    termios tio {};
    if (tcgetattr (slaveFd, &tio) == 0)
    {
        cfmakeraw (&tio);
        tcsetattr (slaveFd, TCSANOW, &tio);
    }

    const auto flags = fcntl (masterFd, F_GETFL);
    fcntl (masterFd, F_SETFL, flags | O_NONBLOCK);
    fcntl (masterFd, F_SETFD, FD_CLOEXEC);
    fcntl (slaveFd, F_SETFD, FD_CLOEXEC);
    slavePath = juce::String (name);

    if (requestedLink.isNotEmpty())
    {
        const juce::File link (requestedLink);
        if (link.exists() && ! link.isSymbolicLink())
        {
            lastError = "refusing to replace " + link.getFullPathName() + ": it is not a symbolic link";
            closeDescriptors();
            return false;
        }
        if (link.isSymbolicLink())
            link.deleteFile();
        if (! juce::File (slavePath).createSymbolicLink (link, true))
        {
            lastError = "cannot create the link " + link.getFullPathName();
            closeDescriptors();
            return false;
        }
        linkPath = link.getFullPathName();
    }

    serving = true;
    runFinished = false;
    startThread();
    return true;
}

void PtyServer::stop()
{
    signalThreadShouldExit();
    stopThread (2000);
    // The thread's last act publishes that it is done with the descriptors.
    if (! runFinished.load (std::memory_order_acquire) && isThreadRunning())
        return;   // it had to be killed; leave the descriptors rather than race it
    closeDescriptors();

    if (linkPath.isNotEmpty())
    {
        const juce::File link (linkPath);
        if (link.isSymbolicLink())
            link.deleteFile();
        linkPath.clear();
    }
}

void PtyServer::closeDescriptors()
{
    serving = false;
    // Closing the master hangs the line up; the slave end stays open here.
    if (masterFd >= 0)
        ::close (masterFd);
    if (slaveFd >= 0)
        droppedSlaveFds.push_back (slaveFd);
    masterFd = slaveFd = -1;
}

bool PtyServer::waitMs (juce::uint32 ms)
{
    return waitUntil (Clock::now() + std::chrono::milliseconds (ms));
}

bool PtyServer::waitUntil (Clock::time_point until)
{
    // In short steps, so that a stop is honoured at once; what the editor
    // writes meanwhile is on its way to the unit on the other line.
    for (;;)
    {
        if (threadShouldExit())
            return false;
        const auto now = Clock::now();
        if (now >= until)
            return true;
        takeInput (juce::jmin<Clock::duration> (until - now, std::chrono::milliseconds (pollStepMs)));
    }
}

void PtyServer::takeInput (Clock::duration waitFor)
{
    if (masterFd < 0)
        return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds> (waitFor).count();
    timespec timeout { (time_t) (us / 1000000), (long) (us % 1000000) * 1000 };
    pollfd p { masterFd, POLLIN, 0 };
    const auto ready = ::ppoll (&p, 1, &timeout, nullptr);
    if (ready <= 0 || (p.revents & POLLIN) == 0)
        return;

    juce::uint8 buffer[readChunk];
    const auto n = ::read (masterFd, buffer, sizeof (buffer));
    if (n <= 0)
    {
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == EIO))
            wait (1);
        return;
    }
    bytesReceived += (juce::uint64) n;

    const int baud = unit.getByteRate();
    const auto now = Clock::now();
    const auto byteTime = std::chrono::nanoseconds (baud > 0 ? 10000000000LL / baud : 0);
    if (inboundFreeAt < now)
        inboundFreeAt = now;
    for (ssize_t i = 0; i < n; ++i)
    {
        // Each byte follows the one before it on the line.
        inboundFreeAt += byteTime;
        inbound.push_back ({ buffer[i], baud > 0 ? inboundFreeAt : now });
    }
}

void PtyServer::feedDeliveredInput()
{
    std::vector<juce::uint8> delivered;
    const auto now = Clock::now();
    while (! inbound.empty() && inbound.front().due <= now)
    {
        delivered.push_back (inbound.front().value);
        inbound.pop_front();
    }
    if (delivered.empty())
        return;
    // One request at a time: each reply is on the wire before the next request is handled.
    for (const auto& reply : unit.receiveBytes (delivered.data(), delivered.size()))
    {
        sendReply (reply);
        if (masterFd < 0 || threadShouldExit())
            break;
    }
}

bool PtyServer::writeAll (const juce::uint8* data, size_t size)
{
    while (size > 0)
    {
        if (threadShouldExit() || masterFd < 0)
            return false;

        const auto n = ::write (masterFd, data, size);
        if (n > 0)
        {
            data += n;
            size -= (size_t) n;
            bytesSent += (juce::uint64) n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;

        pollfd p { masterFd, POLLOUT, 0 };
        ::poll (&p, 1, pollStepMs);
    }
    return true;
}

bool PtyServer::writePaced (const juce::uint8* data, size_t size, int baudRate, int& closeBudget)
{
    // Serial framing: ten bit times per byte (start, eight data bits, stop).
    // The line clock runs on across calls, so frames and replies that follow
    // each other closely share the rate.
    const auto byteTime = std::chrono::nanoseconds (baudRate > 0 ? 10000000000LL / baudRate : 0);
    if (outboundFreeAt < Clock::now())
        outboundFreeAt = Clock::now();

    while (size > 0)
    {
        // The bytes that have fully crossed the line by now go in one write;
        // at least one, after waiting for it.
        size_t n = size;
        if (baudRate > 0)
        {
            if (! waitUntil (outboundFreeAt + byteTime))
                return false;
            const auto crossed = (Clock::now() - outboundFreeAt) / byteTime;
            n = juce::jlimit<size_t> (1, size, (size_t) crossed);
        }
        bool closeNow = false;
        if (closeBudget >= 0 && (int) n >= closeBudget)
        {
            n = (size_t) closeBudget;
            closeNow = true;
        }

        if (n > 0 && ! writeAll (data, n))
            return false;
        data += n;
        size -= n;
        outboundFreeAt += byteTime * (long long) n;
        if (closeBudget >= 0)
            closeBudget -= (int) n;

        if (closeNow)
        {
            dropLine();
            return false;
        }
    }
    return true;
}

void PtyServer::dropLine()
{
    // Let the editor take the bytes already sent (a hang-up discards what
    // is still queued), then drop the line.
    // The pty hands bytes over asynchronously: give them a moment to
    // land in the editor's queue before watching it drain.
    for (int waited = 0; waited < 1000 && ! threadShouldExit(); waited += pollStepMs)
    {
        int queued = 0;
        if (slaveFd < 0 || ::ioctl (slaveFd, FIONREAD, &queued) != 0)
            break;
        if (queued <= 0 && waited >= 5 * pollStepMs)
            break;
        wait (pollStepMs);
    }
    closedByFault = true;
    closeDescriptors();
}

void PtyServer::sendReply (const SimReply& reply)
{
    if (! writeReply (reply) || ! reply.closeAfter || masterFd < 0 || threadShouldExit())
        return;
    dropLine();
}

bool PtyServer::writeReply (const SimReply& reply)
{
    if (reply.frames.empty() && reply.leadingFrame.isEmpty())
        return true;
    if (reply.delayMs > 0 && ! waitMs (reply.delayMs))
        return false;

    int closeBudget = reply.closeAfterBytes;
    const auto garbage = simGarbageBytes (reply.garbageBytes);

    const auto sendFrame = [&] (const juce::MemoryBlock& frame)
    {
        if (! garbage.isEmpty()
            && ! writePaced (static_cast<const juce::uint8*> (garbage.getData()), garbage.getSize(), reply.baudRate, closeBudget))
            return false;

        const auto* bytes = static_cast<const juce::uint8*> (frame.getData());
        const auto total = frame.getSize();
        const auto piece = reply.splitChunkBytes > 0 ? (size_t) reply.splitChunkBytes : total;
        for (size_t at = 0; at < total; at += piece)
        {
            if (! writePaced (bytes + at, juce::jmin (piece, total - at), reply.baudRate, closeBudget))
                return false;
            if (reply.splitChunkBytes > 0 && at + piece < total && ! waitMs (reply.splitGapMs))
                return false;
        }
        return true;
    };

    if (! reply.leadingFrame.isEmpty() && ! sendFrame (reply.leadingFrame))
        return false;
    for (const auto& frame : reply.frames)
        if (! sendFrame (frame))
            return false;
    return true;
}

void PtyServer::run()
{
    inbound.clear();
    inboundFreeAt = outboundFreeAt = Clock::now();

    while (! threadShouldExit() && masterFd >= 0)
    {
        // Wait for input, or for the next byte on its way to be delivered.
        auto waitFor = std::chrono::duration_cast<Clock::duration> (std::chrono::milliseconds (pollStepMs));
        if (! inbound.empty())
            waitFor = juce::jlimit<Clock::duration> (Clock::duration::zero(), waitFor, inbound.front().due - Clock::now());
        takeInput (waitFor);
        feedDeliveredInput();
    }
    serving = false;
    runFinished.store (true, std::memory_order_release);
}

} // namespace sim
