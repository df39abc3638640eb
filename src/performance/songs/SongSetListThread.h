#pragma once

#include "device/state/threads/DeviceManagerThread.h"
#include "performance/songs/SongRecords.h"

#include <atomic>
#include <functional>
#include <vector>

/** The jobs of the songs worker, one per start operation. */
enum SongSetListJob
{
    SSJ_NONE = 0,
    SSJ_REMOVE_SONG_FROM_SET_LIST = 1,
    SSJ_CLEAR_SET_LIST = 2,
    SSJ_READ_SET_LISTS = 3,
    SSJ_WRITE_SET_LISTS = 4,
    SSJ_CLEAR_SECTION = 5,
    SSJ_COPY_SECTION = 6,
    SSJ_SWAP_SECTIONS = 7,
    SSJ_SET_SECTIONS_PRESET = 8,
    SSJ_CLEAR_SONG = 9,
    SSJ_READ_SONG = 10,
    SSJ_WRITE_SONG = 11,
    SSJ_CLEAR_ALL_SONGS = 12,
    SSJ_READ_ALL_SONGS = 13,
    SSJ_WRITE_SONGS = 14
};

/** The songs worker: every song and set-list operation that takes more than
    a couple of parameter messages (clearing, copying and swapping sections,
    clearing, reading and writing songs and set lists, the bulk reads and
    writes behind export and import) as blocking requests to the Global
    block, away from the message thread (SongParameterMap gives the ids).

    One object serves one job. The owner (the songs dialog, message thread)
    constructs it, calls one start operation (refused while a job runs),
    follows getProgressText on its ticks, and once the thread has ended reads
    wasAborted and the results of the read jobs; the result getters refuse
    while the thread runs. A job stops at its first failed request and is
    then aborted, as it is when told to exit, so that a refused or lost set
    never leaves a song half written without a word. stop() is the owner's
    way to end a job early: a signal and a bounded wait, never a kill.
*/
class SongSetListThread : public DeviceManagerThread
{
public:
    /** The base is named "DeviceManagerThread"; `info`'s model byte selects
        the command numbers; `services.midi` is the transport. */
    SongSetListThread (const DeviceInfo& info, const Services& services);
    ~SongSetListThread() override;

    //==========================================================================
    // Start operations (message thread): false, and nothing changed, while
    // the thread runs.

    bool startRemoveSongFromSetList (int setList, int slot);
    bool startClearSetList (int setList);
    /** -1: all four set lists. */
    bool startReadSetLists (int setList);
    /** Records go to the targets by position; -1: all four. */
    bool startWriteSetLists (int setList, const std::vector<SetListRecord>& records);
    bool startClearSection (int song, int section);
    bool startCopySection (int song, int sectionA, int sectionB);
    bool startSwapSections (int song, int sectionA, int sectionB);
    bool startSetSectionsPreset (int song, int presetValue);
    bool startClearSong (int song);
    bool startReadSong (int song);
    bool startWriteSong (int song, const SongRecord& record);
    bool startClearAllSongs();
    bool startReadAllSongs();
    /** Each record goes into the song of its own number; numbers outside 0..127 are skipped. */
    bool startWriteAllSongs (const std::vector<SongRecord>& records);

    //==========================================================================
    // After the thread has ended (message thread).

    /** False while the thread runs; else the record of the last song read. */
    bool getSong (SongRecord& out) const;
    /** Appends every song read; nothing while the thread runs. */
    void getSongs (std::vector<SongRecord>& out) const;
    /** Appends every set list read; nothing while the thread runs. */
    void getSetLists (std::vector<SetListRecord>& out) const;
    /** Whether the last job stopped short: a request failed or the thread was told to exit. */
    bool wasAborted() const noexcept { return aborted.load(); }

    /** What a section swap that failed could not put back: the song and the
        section (0-based) left holding the value of section `valueOf`;
        section -1 when all it wrote was put back (or no swap failed). */
    struct SwapDamage
    {
        int song = -1, section = -1, valueOf = -1;
    };
    /** The last swap's damage; none while the thread runs. */
    SwapDamage getSwapDamage() const { return isThreadRunning() ? SwapDamage {} : swapDamage; }

    /** Tells the job to exit and waits: 1,000 ms, then on (logged through
        `log`, or the logger) until the request in flight has ended. True
        when it ended within the 1,000 ms. */
    bool stop (const std::function<void (const juce::String&)>& log = nullptr);
    static constexpr int stopLimitMs = 1000;

    /** Writes a name into the five parameters from firstId (worker thread). */
    bool writeName (int blockId, int firstId, const juce::String& text);

    // The definition and cabinet jobs of the base are not this worker's.
    bool hasParameter (int, int) override { return false; }
    void readCabinetNames (bool, bool) override {}
    void readCabinetBank (int) override {}

protected:
    void run() override;

private:
    struct Arguments
    {
        int setList = 0, slot = 0, song = 0, sectionA = 0, sectionB = 0, presetValue = 0;
    };

    bool start (SongSetListJob code, const std::function<void (Arguments&)>& store);
    void runJob();

    // The jobs (SongSetListJobs.cpp).
    void removeSongFromSetList();
    void clearSetList();
    void readSetLists();
    void writeSetLists();
    bool clearSection (int song, int section);
    bool copySection();
    void swapSections();
    /** One value a swap wrote: the id, the value it held and the one written,
        the section written and the one whose value it took. */
    struct SwapWrite
    {
        int id = 0, before = 0, after = 0, section = 0, valueOf = 0;
        bool confirmed = false;   // the unit answered the write with success
    };
    /** Writes back every value in `written`, the last first (worker thread). */
    void putBack (int song, const std::vector<SwapWrite>& written);
    bool setSectionsPreset (int song, int presetValue);
    bool clearSong (int song);
    bool readSong (int song, SongRecord& record);
    bool writeSong (int song, const SongRecord& record);
    void clearAllSongs();
    void readAllSongs();
    void writeSongs();
    std::vector<int> setListTargets() const;

    // One request each; a failure marks the job aborted.
    bool write (int parameter, int value);
    bool clearParameter (int parameter);
    bool readNumber (int parameter, int& value);
    bool readName (int firstId, juce::String& name);
    bool failed();

    SongSetListJob job = SSJ_NONE;
    Arguments arguments;
    std::atomic<bool> aborted { false };
    SongRecord song;
    std::vector<SongRecord> songs;
    std::vector<SetListRecord> setLists;
    SwapDamage swapDamage;

    JUCE_DECLARE_NON_COPYABLE (SongSetListThread)
};
