/*
 * Carries a signal out of the handler in two hops: the handler writes a byte to a pipe, and the
 * watcher thread reads it and posts the callback to the message thread. The constructor builds the
 * chain from the reading end to the handlers, and the destructor takes it down the other way
 * round. Without POSIX signals the class does nothing and isInstalled() stays false.
 */
#include "platform/QuitSignals.h"
#include "platform/WorkerOwner.h"

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <poll.h>
 #include <unistd.h>
 #define TQ5_POSIX_SIGNALS 1
#endif

namespace platform
{
#if TQ5_POSIX_SIGNALS
namespace
{
// The handler can't take a lock, so it finds the pipe through this one value; -1 means no instance
// is installed.
volatile sig_atomic_t pipeWriteEnd = -1;
struct sigaction previousTerm {}, previousInt {};

extern "C" void onQuitSignal (int)
{
    // write() may change errno while the interrupted code is about to check its own.
    const int savedErrno = errno;
    const char byte = 'q';
    if (pipeWriteEnd >= 0)
        [[maybe_unused]] auto written = ::write (pipeWriteEnd, &byte, 1);
    errno = savedErrno;
}
} // namespace

class QuitSignals::Watcher final : public juce::Thread
{
public:
    Watcher (int readFd, int writeFd, std::function<void()> cb)
        : juce::Thread ("QuitSignals"), readEnd (readFd), writeEnd (writeFd), callback (std::move (cb))
    {
        startThread();
    }

    ~Watcher() override
    {
        // The wake byte ends the watcher's wait, which has no time-out of its own.
        stopWorker (*this, "The signal watcher", 1000,
                    [this]
                    {
                        const char wake = 0;
                        [[maybe_unused]] auto written = ::write (writeEnd, &wake, 1);
                    });
        ::close (readEnd);
        ::close (writeEnd);
    }

    void run() override
    {
        // Sleeps until a byte arrives: a signal writes 'q', the destructor a 0.
        // No time-out, so an idle program is never woken for nothing.
        while (! threadShouldExit())
        {
            pollfd p { readEnd, POLLIN, 0 };
            if (::poll (&p, 1, -1) <= 0)
                continue;
            // Signals that arrive close together are merged: three 'q' bytes fetched by one read
            // give one request.
            char bytes[16];
            const auto got = ::read (readEnd, bytes, sizeof (bytes));
            if (got <= 0 || threadShouldExit())
                continue;
            bool quit = false;
            for (int i = 0; i < (int) got; ++i)
                quit = quit || bytes[i] == 'q';
            if (! quit)
                continue;
            // The message holds its own copy, since it may run after the watcher is gone.
            auto cb = callback;
            juce::MessageManager::callAsync ([cb] { cb(); });
        }
    }

private:
    int readEnd, writeEnd;
    std::function<void()> callback;
};

QuitSignals::QuitSignals (std::function<void()> onQuitRequest)
{
    int fds[2];
    // With an instance already active, or no pipe to be had, this one stays empty and the signal
    // handling is left as it was.
    if (pipeWriteEnd >= 0 || ::pipe (fds) != 0)
        return;
    ::fcntl (fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl (fds[1], F_SETFD, FD_CLOEXEC);
    ::fcntl (fds[1], F_SETFL, O_NONBLOCK);   // a flood of signals never blocks the handler

    watcher = std::make_unique<Watcher> (fds[0], fds[1], std::move (onQuitRequest));
    // Set before the handlers go in, so the first signal already finds the pipe.
    pipeWriteEnd = fds[1];

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction (SIGTERM, &action, &previousTerm);
    ::sigaction (SIGINT, &action, &previousInt);
    installed = true;
}

QuitSignals::~QuitSignals()
{
    if (installed)
    {
        ::sigaction (SIGTERM, &previousTerm, nullptr);
        ::sigaction (SIGINT, &previousInt, nullptr);
        // Cleared after the old handlers are back and before the watcher closes the pipe;
        // otherwise a signal could write to a closed descriptor, or to one reused for another
        // file.
        pipeWriteEnd = -1;
    }
    watcher.reset();
}
#else
class QuitSignals::Watcher
{
};

QuitSignals::QuitSignals (std::function<void()>) {}
QuitSignals::~QuitSignals() = default;
#endif
} // namespace platform
