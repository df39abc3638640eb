#pragma once

// Pieces the benchmark programs share: a raw pseudo-terminal pair for the
// baselines that measure the bare link, and two mains that start JUCE with
// the calling thread as the message thread (the transport's timers need
// one): the benchmarks on it, or beside its dispatch loop.

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace benchsupport
{
inline void makeRaw (int fd)
{
    termios t {};
    if (tcgetattr (fd, &t) == 0)
    {
        cfmakeraw (&t);
        tcsetattr (fd, TCSANOW, &t);
    }
}

/** Opens a pty pair with the slave side raw; false when none can be had. */
inline bool openRawPtyPair (int& master, int& slave)
{
    master = posix_openpt (O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt (master) != 0 || unlockpt (master) != 0)
        return false;
    slave = ::open (ptsname (master), O_RDWR | O_NOCTTY);
    if (slave < 0)
        return false;
    makeRaw (slave);
    return true;
}

/** Reads exactly count bytes, waiting at most a second for each read. */
inline bool readExactly (int fd, juce::uint8* out, int count)
{
    int got = 0;
    while (got < count)
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll (&p, 1, 1000) <= 0)
            return false;
        const auto n = ::read (fd, out + got, (size_t) (count - got));
        if (n <= 0)
            return false;
        got += (int) n;
    }
    return true;
}

/** Runs the registered benchmarks with JUCE started on this thread;
    `beforeShutdown` (when given) frees what must go before JUCE does. */
inline int runWithMessageThread (int argc, char** argv, const std::function<void()>& beforeShutdown = {})
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeShutdown)
        beforeShutdown();
    return 0;
}
/** Runs the registered benchmarks on a thread of their own while this one,
    JUCE's message thread, runs its dispatch loop (woken by each posted
    message, as in the application): for what needs the message thread
    while a benchmark waits, such as a sender's steps or a dialog's tick. */
inline int runBesideDispatchLoop (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto* mm = juce::MessageManager::getInstance();
    mm->setCurrentThreadAsMessageThread();

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    std::thread runner ([mm] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        mm->stopDispatchLoop();
    });
    mm->runDispatchLoop();
    runner.join();
    return 0;
}
} // namespace benchsupport
