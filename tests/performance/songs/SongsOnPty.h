#pragma once

// The songs worker end to end: the simulated unit on a pty, the transport on
// its path through the serial carrier, the worker on the transport.
#include "device/link/transport/MidiProcessing.h"
#include "performance/songs/SongSetListThread.h"
#include "platform/SerialPortList.h"
#include "sim/PtyServer.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimSongParameters.h"
#include "sim/SimulatedUnit.h"

#include "device/link/framing/TrevCommand.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "support/PtyLink.h"

#include <memory>
#include <mutex>
#include <vector>

namespace songstest
{
using Sim = sim::SimSongParameters;

/** One simulated unit on its pty and a transport on it. */
struct UnitOnPty
{
    UnitOnPty()
    {
        // The unit builds its parameter table on the first request that
        // needs it, on its own thread: most of a second or more under a
        // sanitizer, in which the tests' waits on real time would run on.
        (void) sim::SimParameterDefinitions::get();
        ok = static_cast<bool> (testsupport::openLinkOnPty (server, midi, path));
    }

    ~UnitOnPty()
    {
        midi.closePorts();
        platform::SerialPortList::removeExtraPort (path);
        server.stop();
    }

    DeviceManagerThread::Services services()
    {
        DeviceManagerThread::Services s;
        s.midi = &midi;
        return s;
    }

    static DeviceInfo info()
    {
        DeviceInfo i;
        i.model = 17;
        i.firmwareMajor = 12;
        return i;
    }

    /** The unit's Global block values of every song and set-list id. */
    std::vector<float> songValues() const
    {
        std::vector<float> values;
        for (int id = Sim::firstId; id < Sim::activeSetListId; ++id)
            values.push_back (unit.getParameter (ID_GLOBAL, id));
        return values;
    }

    /** The unit's last requests and what it did with each, for a failure message. */
    std::string lastRequests (int count) const
    {
        const auto log = unit.getRequestLog();
        juce::String out;
        for (auto i = (size_t) juce::jmax (0, (int) log.size() - count); i < log.size(); ++i)
            out << log[i].describe() << " " << log[i].note << (log[i].dropped ? " (dropped)" : "") << "\n";
        return out.toStdString();
    }

    /** The command requests on the Global block, in log order. */
    std::vector<sim::SimRequestLogEntry> globalRequests() const
    {
        std::vector<sim::SimRequestLogEntry> out;
        for (const auto& e : unit.getRequestLog())
            if (e.isCommand && e.block == ID_GLOBAL)
                out.push_back (e);
        return out;
    }

    sim::SimulatedUnit unit;
    sim::PtyServer server { unit };
    MidiProcessing midi;
    juce::String path;
    bool ok = false;
};

/** The worker with every progress text it published kept in order. */
struct RecordingThread : SongSetListThread
{
    using SongSetListThread::SongSetListThread;

    void setProgressText (const juce::String& text) override
    {
        {
            const std::lock_guard<std::mutex> lock (textsLock);
            texts.add (text);
        }
        SongSetListThread::setProgressText (text);
    }

    juce::StringArray getTexts() const
    {
        const std::lock_guard<std::mutex> lock (textsLock);
        return texts;
    }

    mutable std::mutex textsLock;
    juce::StringArray texts;
};

/** A song of names and numbers that differ from song to song. */
inline void seedSong (sim::SimulatedUnit& unit, int s)
{
    unit.frontPanelSetSongName (Sim::songNameId (s), "Song " + juce::String (s));
    for (int k = 0; k < Sim::sections; ++k)
    {
        unit.frontPanelSetSongName (Sim::sectionNameId (s, k), juce::String (s) + "-" + juce::String (k) + " part");
        unit.frontPanelSetParameter (ID_GLOBAL, Sim::presetId (s, k), (float) ((s * 7 + k) % 1025));
        unit.frontPanelSetParameter (ID_GLOBAL, Sim::sceneId (s, k), (float) ((s + k) % 9));
    }
}

inline void seedSetList (sim::SimulatedUnit& unit, int l)
{
    unit.frontPanelSetSongName (Sim::setListNameId (l), "List " + juce::String (l));
    for (int p = 0; p < Sim::slots; ++p)
        unit.frontPanelSetParameter (ID_GLOBAL, Sim::slotId (l, p), (float) ((l * 32 + p) % 129));
}
} // namespace songstest
