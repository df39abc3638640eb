// The songs worker's bulk jobs over the unit's DIN speed (31,250 baud
// through the simulated unit's pty): reading all 128 songs (job 13, 2,432
// reads) and writing them (job 14, 6,016 writes), each against the byte time
// of the very exchanges it made (request and reply bytes at ten bits a byte),
// figured from the same run's log.
#include "BenchSupport.h"

#include "device/link/transport/MidiProcessing.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "performance/songs/SongSetListThread.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimSongParameters.h"
#include "sim/SimulatedUnit.h"

#include <chrono>

namespace
{
constexpr int baud = 31250;
using Sim = sim::SimSongParameters;

// A simulated unit at wire speed, its pty server and a transport opened on it, kept for the whole
// benchmark so that setting them up is not part of a job's time.
struct Link
{
    Link()
    {
        unit.setByteRate (baud);
        server.start();
        path = server.getSlavePath();
        // The path has to be registered before the rescan, and the rescan has to come before
        // openPorts(), so that the pty is among the known ports when it is opened.
        platform::SerialPortList::addExtraPort (path);
        midi.setSerialPortsEnabled (true);
        midi.rescanDevices();
        midi.openPorts (path, path, true);
        midi.getPorts().waitForSerialOpen (2000);
    }

    ~Link()
    {
        // Teardown runs in reverse: the transport lets go of the port before its path is withdrawn
        // and the server behind it stops.
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    /** Seconds the logged requests and their replies take on the wire. */
    double byteSeconds() const
    {
        double bytes = 0;
        for (const auto& e : unit.getRequestLog())
            bytes += (double) e.bytes.getSize() + (double) e.replyBytes;
        // Ten bits a byte are the start bit, eight data bits and the stop bit. An exchange of 50
        // bytes in total takes 50 * 10 / 31250 = 0.016 s.
        return bytes * 10.0 / baud;
    }

    /** Runs one job to its end; its seconds, or -1 when it failed. */
    double run (const std::function<bool (SongSetListThread&)>& startJob)
    {
        DeviceManagerThread::Services services;
        services.midi = &midi;
        DeviceInfo info;
        info.model = 17;
        info.firmwareMajor = 12;
        SongSetListThread worker (info, services);
        // Clearing the log here limits byteSeconds() to this job's exchanges, so it must be called
        // before the next run.
        unit.clearRequestLog();
        const auto start = std::chrono::steady_clock::now();
        // A job fails if it does not start, is still running after two minutes or was aborted.
        // lastSongs is then left as it was, so callers check the result first.
        if (! startJob (worker) || ! worker.waitForThreadToExit (120000) || worker.wasAborted())
            return -1;
        lastSongs.clear();
        worker.getSongs (lastSongs);
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    // The server is built from the unit, so the unit is declared before it and outlives it.
    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    juce::String path;
    std::vector<SongRecord> lastSongs;
};

// The byte time of each job's exchanges in the run just made, for its baseline.
double readByteSeconds = 0, writeByteSeconds = 0;

// Gives each song and section its own recognisable contents, so the read job has names and values
// to fetch. Counting from zero, song 5, section 2 is "Part 3" of "Song 6", with preset 5 + 2 = 7
// and scene 3.
void seed (sim::SimulatedUnit& unit)
{
    for (int s = 0; s < Sim::songs; ++s)
    {
        unit.frontPanelSetSongName (Sim::songNameId (s), "Song " + juce::String (s + 1));
        for (int k = 0; k < Sim::sections; ++k)
        {
            unit.frontPanelSetSongName (Sim::sectionNameId (s, k), "Part " + juce::String (k + 1));
            unit.frontPanelSetParameter (ID_GLOBAL, Sim::presetId (s, k), (float) (s + k));
            unit.frontPanelSetParameter (ID_GLOBAL, Sim::sceneId (s, k), (float) (k + 1));
        }
    }
}

void BM_ReadAllSongs (benchmark::State& state)
{
    Link link;
    seed (link.unit);
    for (auto _ : state)
    {
        const auto seconds = link.run ([] (SongSetListThread& t) { return t.startReadAllSongs(); });
        // A job that ends normally but delivers fewer than 128 songs also counts as failed, so a
        // short read is not reported as a fast one.
        if (seconds < 0 || link.lastSongs.size() != 128)
        {
            state.SkipWithError ("the read did not finish");
            return;
        }
        // Taken while the log still holds this run. After a failure the early return leaves it
        // unset, and the baseline reports 0.
        readByteSeconds = link.byteSeconds();
        state.counters["requests"] = (double) link.unit.getRequestLog().size();
        state.SetIterationTime (seconds);
    }
    state.SetLabel ("baseline=BM_ReadAllSongsByteTime");
}

// Does no work of its own: it reports the figure BM_ReadAllSongs left behind, so it has to run
// after it.
void BM_ReadAllSongsByteTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (readByteSeconds);
}

void BM_WriteAllSongs (benchmark::State& state)
{
    // The same pattern seed() stores, built as records before the link exists, so preparing it is
    // not timed. The number counts from 0 while the name counts from 1.
    std::vector<SongRecord> songs (Sim::songs);
    for (int s = 0; s < Sim::songs; ++s)
    {
        auto& song = songs[(size_t) s];
        song.number = s;
        song.name = "Song " + juce::String (s + 1);
        for (int k = 0; k < Sim::sections; ++k)
            song.sections[(size_t) k] = { "Part " + juce::String (k + 1), s + k, k + 1 };
    }

    Link link;
    for (auto _ : state)
    {
        const auto seconds = link.run ([&songs] (SongSetListThread& t) { return t.startWriteAllSongs (songs); });
        if (seconds < 0)
        {
            state.SkipWithError ("the write did not finish");
            return;
        }
        writeByteSeconds = link.byteSeconds();
        state.counters["requests"] = (double) link.unit.getRequestLog().size();
        state.SetIterationTime (seconds);
    }
    state.SetLabel ("baseline=BM_WriteAllSongsByteTime");
}

void BM_WriteAllSongsByteTime (benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime (writeByteSeconds);
}
} // namespace

// The library runs benchmarks in the order registered here, so each job comes before its byte-time
// baseline. Manual time makes it use the seconds handed to SetIterationTime(), and the fixed
// single iteration keeps it from repeating a long job to gather samples.
BENCHMARK (BM_ReadAllSongs)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadAllSongsByteTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteAllSongs)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteAllSongsByteTime)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return benchsupport::runWithMessageThread (argc, argv);
}
