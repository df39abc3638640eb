/*
 * Runs one song or set-list job on its own thread. A start operation stores the arguments, and for
 * writes a copy of the records, before the thread begins; run() then lets runJob pick the job,
 * which sends its requests through the small helpers at the end. Arguments and records have no
 * lock: the start operations and getters touch them only while the thread is not running.
 */
#include "performance/songs/SongSetListThread.h"

#include "device/link/framing/TrevCommand.h"
#include "performance/songs/SongParameterMap.h"
#include "platform/WorkerOwner.h"

#include <cstring>

namespace
{
juce::uint32 floatBits (float f) noexcept
{
    // Copies the bits unchanged instead of converting the number: 1.0f gives 0x3F800000.
    juce::uint32 bits = 0;
    std::memcpy (&bits, &f, sizeof (bits));
    return bits;
}
} // namespace

SongSetListThread::SongSetListThread (const DeviceInfo& info, const Services& services)
    : DeviceManagerThread (info, {}, services)
{
}

SongSetListThread::~SongSetListThread()
{
    // The owner stops the thread first; this is the last resort, here while
    // the job's overrides still exist.
    stop();
}

//==============================================================================
bool SongSetListThread::start (SongSetListJob code, const std::function<void (Arguments&)>& store)
{
    if (isThreadRunning())
        return false;
    // The base runs none of its own jobs on this thread.
    jobCode = 0;
    jobArgument = 0;
    // Stored before startThread, so the worker finds them in place. Fields a start operation does
    // not set keep their old values; each job reads only those its own operation stores.
    store (arguments);
    job = code;
    return startThread();
}

bool SongSetListThread::startRemoveSongFromSetList (int setList, int slot)
{
    return start (SSJ_REMOVE_SONG_FROM_SET_LIST, [=] (Arguments& a) { a.setList = setList; a.slot = slot; });
}

bool SongSetListThread::startClearSetList (int setList)
{
    return start (SSJ_CLEAR_SET_LIST, [=] (Arguments& a) { a.setList = setList; });
}

bool SongSetListThread::startReadSetLists (int setList)
{
    return start (SSJ_READ_SET_LISTS, [=] (Arguments& a) { a.setList = setList; });
}

bool SongSetListThread::startWriteSetLists (int setList, const std::vector<SetListRecord>& records)
{
    // start() makes this check too, but the records are replaced before it is called, and a
    // running job may be reading them.
    if (isThreadRunning())
        return false;
    setLists = records;
    return start (SSJ_WRITE_SET_LISTS, [=] (Arguments& a) { a.setList = setList; });
}

bool SongSetListThread::startClearSection (int s, int section)
{
    return start (SSJ_CLEAR_SECTION, [=] (Arguments& a) { a.song = s; a.sectionA = section; });
}

bool SongSetListThread::startCopySection (int s, int sectionA, int sectionB)
{
    return start (SSJ_COPY_SECTION, [=] (Arguments& a) { a.song = s; a.sectionA = sectionA; a.sectionB = sectionB; });
}

bool SongSetListThread::startSwapSections (int s, int sectionA, int sectionB)
{
    return start (SSJ_SWAP_SECTIONS, [=] (Arguments& a) { a.song = s; a.sectionA = sectionA; a.sectionB = sectionB; });
}

bool SongSetListThread::startSetSectionsPreset (int s, int presetValue)
{
    return start (SSJ_SET_SECTIONS_PRESET, [=] (Arguments& a) { a.song = s; a.presetValue = presetValue; });
}

bool SongSetListThread::startClearSong (int s)
{
    return start (SSJ_CLEAR_SONG, [=] (Arguments& a) { a.song = s; });
}

bool SongSetListThread::startReadSong (int s)
{
    return start (SSJ_READ_SONG, [=] (Arguments& a) { a.song = s; });
}

bool SongSetListThread::startWriteSong (int s, const SongRecord& record)
{
    if (isThreadRunning())
        return false;
    song = record;
    return start (SSJ_WRITE_SONG, [=] (Arguments& a) { a.song = s; });
}

bool SongSetListThread::startClearAllSongs()
{
    return start (SSJ_CLEAR_ALL_SONGS, [] (Arguments&) {});
}

bool SongSetListThread::startReadAllSongs()
{
    return start (SSJ_READ_ALL_SONGS, [] (Arguments&) {});
}

bool SongSetListThread::startWriteAllSongs (const std::vector<SongRecord>& records)
{
    if (isThreadRunning())
        return false;
    songs = records;
    return start (SSJ_WRITE_SONGS, [] (Arguments&) {});
}

//==============================================================================
bool SongSetListThread::getSong (SongRecord& out) const
{
    if (isThreadRunning())
        return false;
    out = song;
    return true;
}

void SongSetListThread::getSongs (std::vector<SongRecord>& out) const
{
    if (! isThreadRunning())
        out.insert (out.end(), songs.begin(), songs.end());
}

void SongSetListThread::getSetLists (std::vector<SetListRecord>& out) const
{
    if (! isThreadRunning())
        out.insert (out.end(), setLists.begin(), setLists.end());
}

bool SongSetListThread::stop (const std::function<void (const juce::String&)>& log)
{
    // A request already on the wire is not taken back: the wait goes on
    // until it has been answered or has timed out, and the thread is never killed.
    return platform::stopWorker (*this, "The songs worker", stopLimitMs, {}, log);
}

//==============================================================================
void SongSetListThread::run()
{
    // Reset before the job because swapSections reads it to tell a failed request from a stop.
    // Afterwards an exit request counts as aborted too, even when it came after the last request.
    aborted = false;
    runJob();
    if (threadShouldExit())
        aborted = true;
}

bool SongSetListThread::failed()
{
    // Gives false so that a helper can report and return in one expression: the right side of ||
    // runs only when the request failed.
    aborted = true;
    return false;
}

bool SongSetListThread::write (int parameter, int value)
{
    // The value travels as the bits of a float. Whole numbers up to 2^24 are exact in a float, far
    // above the largest preset value, 1024.
    return sendCommand (SongParameterMap::block, parameter, TREV_SET_PARAM_VALUE, floatBits ((float) value)) || failed();
}

bool SongSetListThread::clearParameter (int parameter)
{
    return sendCommand (SongParameterMap::block, parameter, TREV_CLEAR_PARAM, floatBits (0.0f)) || failed();
}

bool SongSetListThread::readNumber (int parameter, int& value)
{
    juce::uint32 v = 0;
    // On failure value keeps what the caller had. A reply is taken as an integer, not as float
    // bits, so the number read can be passed straight to write().
    if (! getParameterValue (SongParameterMap::block, parameter, v))
        return failed();
    value = (int) (juce::int32) v;
    return true;
}

bool SongSetListThread::readName (int firstId, juce::String& name)
{
    juce::uint32 value = 0;
    juce::String text;
    if (! getParameterText (SongParameterMap::block, firstId, value, text))
        return failed();
    name = text;
    return true;
}

bool SongSetListThread::writeName (int blockId, int firstId, const juce::String& text)
{
    const auto values = SongParameterMap::encodeName (text);
    // All five pairs are sent even for a short or empty name, so each parameter of an older,
    // longer name is overwritten. For section 1 of song 0 the ids are 9335 to 9339.
    for (size_t c = 0; c < values.size(); ++c)
        if (! sendCommand (blockId, firstId + (int) c, TREV_SET_PARAM_VALUE, floatBits ((float) values[c])))
            return failed();
    return true;
}
