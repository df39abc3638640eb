// The simulated unit's cost per request: a status poll answered in process
// against framing the same 496-byte reply by hand, and a status poll over the
// pty server against a raw pty pair that answers with canned bytes.
#include "sim/PtyServer.h"
#include "sim/SimulatedUnit.h"

#include "device/link/framing/TrevCommand.h"
#include "device/link/framing/TrevCommandCodec.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace
{
// Builds the one request that all three polling benchmarks send. The echo thread in
// BM_RawPtyCannedReply also takes its length, so both ends agree on where a request ends.
juce::MidiMessage statusRequest()
{
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage m;
    codec.buildGetStatus (m);
    return m;
}

// Packing 8-bit data into 7-bit bytes turns the 496-byte payload into 496 * 8 / 7 = 566.9, rounded
// up to 567, and 21 + 567 + 1 + 1 = 590. roundTrip() waits for this count, so a reply of another
// length would break its pairing with requests.
constexpr size_t statusReplyBytes = 590;   // 21 + 567 payload septets + checksum + F7

int openClient (const juce::String& path)
{
    // O_NOCTTY keeps the pty from becoming the process's controlling terminal.
    const int fd = ::open (path.toRawUTF8(), O_RDWR | O_NOCTTY);
    termios tio {};
    tcgetattr (fd, &tio);
    // Raw mode stops the line discipline from echoing, translating or line-buffering bytes. Binary
    // messages would otherwise arrive altered or be held back until a newline.
    cfmakeraw (&tio);
    tcsetattr (fd, TCSANOW, &tio);
    return fd;
}

// Sends one request and counts reply bytes without looking at them. A reply may come in pieces,
// for example 512 and then 78 bytes, so it reads until the count is reached. The one-second limit
// applies to each wait, not to the whole reply.
bool roundTrip (int fd, const juce::MidiMessage& request, size_t replyBytes)
{
    if (::write (fd, request.getRawData(), (size_t) request.getRawDataSize()) != (ssize_t) request.getRawDataSize())
        return false;
    size_t got = 0;
    juce::uint8 buffer[4096];
    while (got < replyBytes)
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll (&p, 1, 1000) <= 0)
            return false;
        const auto n = ::read (fd, buffer, sizeof (buffer));
        if (n <= 0)
            return false;
        got += (size_t) n;
    }
    return true;
}

void BM_FrameStatusByHand (benchmark::State& state)
{
    auto record = std::make_unique<TrevCommand>();
    record->command = TREV_GET_STATUS;
    record->length = 496;
    // The 23 bytes beyond the packed payload are the 21 leading bytes, the checksum and the
    // closing F7, so the largest payload fits.
    std::vector<juce::uint8> out ((size_t) trevPackedLength (trevMaxPayload) + 23);
    for (auto _ : state)
        benchmark::DoNotOptimize (writeCommandMessage (out.data(), *record, 17));
    state.SetBytesProcessed ((int64_t) (state.iterations() * statusReplyBytes));
}

void BM_SimStatusInProcess (benchmark::State& state)
{
    sim::SimulatedUnit unit;
    const auto request = statusRequest();
    for (auto _ : state)
        benchmark::DoNotOptimize (unit.receiveBytes (request.getRawData(), (size_t) request.getRawDataSize()));
    state.SetBytesProcessed ((int64_t) (state.iterations() * statusReplyBytes));
    state.SetLabel ("baseline=BM_FrameStatusByHand");
}

void BM_RawPtyCannedReply (benchmark::State& state)
{
    int master = -1, slave = -1;
    char name[256] {};
    if (openpty (&master, &slave, name, nullptr, nullptr) != 0)
    {
        state.SkipWithError ("openpty failed");
        return;
    }
    // The pty is made raw before the echo thread starts, so no request passes through a
    // line-editing terminal.
    termios tio {};
    tcgetattr (slave, &tio);
    cfmakeraw (&tio);
    tcsetattr (slave, TCSANOW, &tio);

    // Answers every complete request with the same number of bytes the unit sends.
    std::atomic<bool> stop { false };
    std::thread echo ([&]
    {
        const std::vector<juce::uint8> canned (statusReplyBytes, 0x11);
        const auto requestBytes = (size_t) statusRequest().getRawDataSize();
        size_t pending = 0;
        juce::uint8 buffer[4096];
        while (! stop.load())
        {
            pollfd p { master, POLLIN, 0 };
            if (::poll (&p, 1, 10) <= 0)
                continue;
            const auto n = ::read (master, buffer, sizeof (buffer));
            if (n <= 0)
                continue;
            // Reads need not match request boundaries, so leftover bytes carry over. Two and a
            // half requests in one read give two replies, and the half stays in pending.
            for (pending += (size_t) n; pending >= requestBytes; pending -= requestBytes)
                if (::write (master, canned.data(), canned.size()) < 0)
                    return;
        }
    });

    const int fd = openClient (name);
    const auto request = statusRequest();
    for (auto _ : state)
        if (! roundTrip (fd, request, statusReplyBytes))
        {
            // Leaves the loop instead of returning, because destroying a thread that is still
            // joinable would terminate the program.
            state.SkipWithError ("no reply");
            break;
        }
    state.SetBytesProcessed ((int64_t) (state.iterations() * statusReplyBytes));

    // The thread notices the flag within its 10 ms poll. The descriptors are closed only after the
    // join, since it still uses master until then.
    stop = true;
    echo.join();
    ::close (fd);
    ::close (slave);
    ::close (master);
}

void BM_SimStatusOverPty (benchmark::State& state)
{
    sim::SimulatedUnit unit;
    // Declared after the unit it serves, so it is destroyed first.
    sim::PtyServer server (unit);
    if (! server.start())
    {
        state.SkipWithError ("pty server did not start");
        return;
    }
    const int fd = openClient (server.getSlavePath());
    const auto request = statusRequest();
    for (auto _ : state)
        if (! roundTrip (fd, request, statusReplyBytes))
        {
            state.SkipWithError ("no reply");
            break;
        }
    state.SetBytesProcessed ((int64_t) (state.iterations() * statusReplyBytes));
    state.SetLabel ("baseline=BM_RawPtyCannedReply");
    ::close (fd);
    server.stop();
}
} // namespace

BENCHMARK (BM_FrameStatusByHand);
BENCHMARK (BM_SimStatusInProcess);
// Real time is used because the reply is produced on another thread, and this thread's CPU time
// would leave out the wait for it.
BENCHMARK (BM_RawPtyCannedReply)->UseRealTime();
BENCHMARK (BM_SimStatusOverPty)->UseRealTime();
BENCHMARK_MAIN();
