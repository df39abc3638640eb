// The jobs of the songs worker. Each stops at its first failed request (the
// failure marks it aborted) and at the stop checks once told to exit.
#include "performance/songs/SongParameterMap.h"
#include "performance/songs/SongSetListThread.h"

#include <array>

using Map = SongParameterMap;

namespace
{
juce::String counted (const char* format, int a, int b)
{
    return juce::String::formatted (format, a, b);
}

// Map::id does not check its indexes, so the jobs test song and section numbers with these before
// building an id.
bool isSong (int s) noexcept { return s >= 0 && s < Map::songCount; }
bool isSection (int k) noexcept { return k >= 0 && k < Map::sectionCount; }
} // namespace

void SongSetListThread::runJob()
{
    // Runs on the worker thread, from run(). The bool results are dropped here: a failed request
    // has already set aborted, and run() adds a stop.
    const auto& a = arguments;
    switch (job)
    {
        case SSJ_REMOVE_SONG_FROM_SET_LIST: removeSongFromSetList(); break;
        case SSJ_CLEAR_SET_LIST:            clearSetList(); break;
        case SSJ_READ_SET_LISTS:            readSetLists(); break;
        case SSJ_WRITE_SET_LISTS:           writeSetLists(); break;
        case SSJ_CLEAR_SECTION:             clearSection (a.song, a.sectionA); break;
        case SSJ_COPY_SECTION:              copySection(); break;
        case SSJ_SWAP_SECTIONS:             swapSections(); break;
        case SSJ_SET_SECTIONS_PRESET:
            setProgressText ("Setting song sections to preset...");
            setSectionsPreset (a.song, a.presetValue);
            break;
        case SSJ_CLEAR_SONG:                clearSong (a.song); break;
        case SSJ_READ_SONG:                 readSong (a.song, song); break;
        case SSJ_WRITE_SONG:                writeSong (a.song, song); break;
        case SSJ_CLEAR_ALL_SONGS:           clearAllSongs(); break;
        case SSJ_READ_ALL_SONGS:            readAllSongs(); break;
        case SSJ_WRITE_SONGS:               writeSongs(); break;
        case SSJ_NONE:                      break;
    }
}

//==============================================================================
// Set lists.

void SongSetListThread::removeSongFromSetList()
{
    setProgressText ("SetList: deleting song from setlist");
    const int l = arguments.setList;
    const int p = arguments.slot;
    if (l < 0 || l >= Map::setListCount || p < 0 || p >= Map::slotCount)
        return;

    // The following slots move up by one and the last becomes empty. A read
    // that fails stops the move there: going on would double one song and
    // lose another.
    for (int i = p; i < Map::slotCount && ! threadShouldExit(); ++i)
    {
        int next = 0;
        // For the last slot the test ends before the read, so next stays 0 and the write empties
        // it; in list 0, slot 32 would be 14708 + 32 = 14740, the first slot of list 1. With p =
        // 30, slot 30 takes the value of 31 and slot 31 becomes 0.
        if (i < Map::slotCount - 1 && ! readNumber (Map::slotId (l, i + 1), next))
            return;
        if (! write (Map::slotId (l, i), next))
            return;
    }
}

void SongSetListThread::clearSetList()
{
    const int l = arguments.setList;
    if (l < 0 || l >= Map::setListCount)
        return;
    for (int p = 0; p < Map::slotCount; ++p)
    {
        setProgressText (counted ("Clearing SetList Song: %d of %d", p + 1, Map::slotCount));
        if (! write (Map::slotId (l, p), 0) || threadShouldExit())
            return;
    }
}

std::vector<int> SongSetListThread::setListTargets() const
{
    const int l = arguments.setList;
    // Shared by the read and the write job: a negative number means all four, and 4 or more gives
    // no targets, so the loops of both jobs do not run.
    if (l < 0)
        return { 0, 1, 2, 3 };
    if (l < Map::setListCount)
        return { l };
    return {};
}

void SongSetListThread::readSetLists()
{
    setLists.clear();
    for (const int l : setListTargets())
    {
        if (threadShouldExit())
            break;
        SetListRecord record;
        record.number = l;
        bool ok = readName (Map::setListNameId (l), record.name);
        for (int p = 0; ok && p < Map::slotCount && ! threadShouldExit(); ++p)
        {
            setProgressText (juce::String::formatted ("Exporting Setlist %d: Song %d of %d", l + 1, p + 1, Map::slotCount));
            ok = readNumber (Map::slotId (l, p), record.slots[(size_t) p]);
        }
        // The record is kept even when cut short; slots not reached hold the 0 they were created
        // with, so wasAborted has to be looked at before the list is used.
        setLists.push_back (record);
        if (! ok)
            break;
    }
    setProgressText ("Export complete.");
}

void SongSetListThread::writeSetLists()
{
    const auto targets = setListTargets();
    // The shorter side sets the limit: with all four as targets and two records, set lists 0 and 1
    // are written and 2 and 3 keep what they hold.
    for (size_t j = 0; j < targets.size() && j < setLists.size(); ++j)
    {
        if (threadShouldExit())
            return;
        // Records go to the targets by position; their own numbers are not used.
        const int l = targets[j];
        const auto& record = setLists[j];
        if (! writeName (Map::block, Map::setListNameId (l), record.name))
            return;
        for (int p = 0; p < Map::slotCount; ++p)
        {
            if (threadShouldExit())
                return;
            setProgressText (juce::String::formatted ("Importing Setlist to %d: Song %d of %d", l + 1, p + 1, Map::slotCount));
            if (! write (Map::slotId (l, p), record.slots[(size_t) p]))
                return;
        }
    }
    setProgressText ("Import complete.");
}

//==============================================================================
// Sections.

bool SongSetListThread::clearSection (int s, int k)
{
    // A number out of range sends nothing and counts as success, so only a failed request gives
    // false.
    if (! isSong (s) || ! isSection (k))
        return true;
    for (int c = 0; c < Map::namePairs; ++c)
        if (! clearParameter (Map::sectionNameId (s, k, c)))
            return false;
    // The name parameters got the clear command; the preset and scene get the plain value 0, which
    // stands for no preset and the preset's default scene.
    return write (Map::presetId (s, k), 0) && write (Map::sceneId (s, k), 0);
}

bool SongSetListThread::copySection()
{
    const int s = arguments.song, a = arguments.sectionA, b = arguments.sectionB;
    if (! isSong (s) || ! isSection (a) || ! isSection (b))
        return true;
    // Copies raw numbers, so the name moves pair by pair without being turned into text. After a
    // failed read the write is not reached and the target keeps its value.
    const auto copy = [this] (int from, int to)
    {
        int value = 0;
        return readNumber (from, value) && write (to, value);
    };
    for (int c = 0; c < Map::namePairs; ++c)
        if (! copy (Map::sectionNameId (s, a, c), Map::sectionNameId (s, b, c)))
            return false;
    return copy (Map::presetId (s, a), Map::presetId (s, b)) && copy (Map::sceneId (s, a), Map::sceneId (s, b));
}

void SongSetListThread::swapSections()
{
    setProgressText ("Swapping song sections...");
    // Damage from an earlier swap must not be reported for this one, even when the indexes are
    // refused below.
    swapDamage = {};
    const int s = arguments.song, a = arguments.sectionA, b = arguments.sectionB;
    if (! isSong (s) || ! isSection (a) || ! isSection (b))
        return;

    // Both values of a pair are read before either is written, so a failed
    // read loses nothing; every write is kept with the value it replaced, so
    // a failed write puts back all this swap wrote.
    std::vector<SwapWrite> written;
    const auto swap = [&] (int idA, int idB, bool bFirst)
    {
        int valueA = 0, valueB = 0;
        if (! readNumber (idA, valueA) || ! readNumber (idB, valueB))
            return false;
        // Each entry holds the target id, its old value, its new one, the section written and the
        // section the value came from. With 5 in A and 9 in B, toA goes from 5 to 9 and toB from 9
        // to 5.
        const SwapWrite toA { idA, valueA, valueB, a, b, false }, toB { idB, valueB, valueA, b, a, false };
        for (const auto& w : bFirst ? std::array<SwapWrite, 2> { toA, toB } : std::array<SwapWrite, 2> { toB, toA })
        {
            // Entered before the write is sent, so a write that fails is in the list too, still
            // unconfirmed.
            written.push_back (w);
            if (! write (w.id, w.after))
                return false;
            written.back().confirmed = true;
        }
        return true;
    };
    // A stop is honoured only between whole items, never inside a name.
    bool done = ! threadShouldExit();
    for (int c = 0; c < Map::namePairs && done; ++c)
        done = swap (Map::sectionNameId (s, a, c), Map::sectionNameId (s, b, c), false);
    done = done && ! threadShouldExit() && swap (Map::presetId (s, a), Map::presetId (s, b), true);
    done = done && ! threadShouldExit() && swap (Map::sceneId (s, a), Map::sceneId (s, b), true);
    // run() cleared aborted before the job, so it is true here only if a request failed. A stop by
    // itself puts nothing back: the items already swapped stay swapped.
    if (! done && aborted.load())
        putBack (s, written);
}

void SongSetListThread::putBack (int s, const std::vector<SwapWrite>& written)
{
    // The write that failed may have been carried out with its reply lost, so
    // it is put back too; a put-back that fails is named, a confirmed write
    // first, since that value is surely gone.
    const SwapWrite* lost = nullptr;
    // Backwards, so the latest write is undone first. The write stands first in the condition and
    // so runs for every entry, also after one put-back has failed.
    for (auto it = written.rbegin(); it != written.rend(); ++it)
        if (! write (it->id, it->before)
            && (lost == nullptr || (it->confirmed && ! lost->confirmed)))
            lost = &*it;
    // A swap ends at its first failed write, so at most the last entry is unconfirmed. If its
    // put-back and a confirmed one both fail, the confirmed one replaces it; later failures do
    // not. With no failure, section stays -1.
    if (lost != nullptr)
        swapDamage = { s, lost->section, lost->valueOf };
}

bool SongSetListThread::setSectionsPreset (int s, int presetValue)
{
    // Names and scenes are left alone. The value goes out as given, so 5 selects preset 4 and 0
    // selects none.
    if (! isSong (s))
        return true;
    for (int k = 0; k < Map::sectionCount; ++k)
        if (! write (Map::presetId (s, k), presetValue))
            return false;
    return true;
}

//==============================================================================
// Songs.

bool SongSetListThread::clearSong (int s)
{
    if (! isSong (s))
        return true;
    // The sections go first, the last one first, and the name last.
    for (int k = Map::sectionCount - 1; k >= 0; --k)
        if (threadShouldExit() || ! clearSection (s, k))
            return false;
    for (int c = 0; c < Map::namePairs; ++c)
        if (threadShouldExit() || ! clearParameter (Map::songNameId (s, c)))
            return false;
    return true;
}

bool SongSetListThread::readSong (int s, SongRecord& record)
{
    // Emptied first, so that after a failure the fields not reached are empty instead of left from
    // an earlier song. The number is set even when out of range; the record then stays empty and
    // the result is true.
    record = {};
    record.number = s;
    if (! isSong (s))
        return true;
    if (! readName (Map::songNameId (s), record.name))
        return false;
    for (int k = 0; k < Map::sectionCount; ++k)
    {
        if (threadShouldExit())
            return false;
        auto& section = record.sections[(size_t) k];
        if (! readName (Map::sectionNameId (s, k), section.name) || ! readNumber (Map::presetId (s, k), section.preset)
            || ! readNumber (Map::sceneId (s, k), section.scene))
            return false;
    }
    return true;
}

bool SongSetListThread::writeSong (int s, const SongRecord& record)
{
    // The target is s; the record's own number plays no part, so a record can be written into
    // another song.
    if (! isSong (s))
        return true;
    if (! writeName (Map::block, Map::songNameId (s), record.name))
        return false;
    for (int k = 0; k < Map::sectionCount; ++k)
    {
        if (threadShouldExit())
            return false;
        const auto& section = record.sections[(size_t) k];
        if (! writeName (Map::block, Map::sectionNameId (s, k), section.name) || ! write (Map::presetId (s, k), section.preset)
            || ! write (Map::sceneId (s, k), section.scene))
            return false;
    }
    return true;
}

void SongSetListThread::clearAllSongs()
{
    for (int s = 0; s < Map::songCount && ! threadShouldExit(); ++s)
    {
        setProgressText (counted ("Clearing Song: %d of %d", s + 1, Map::songCount));
        if (! clearSong (s))
            break;
    }
    setProgressText ("Clear complete.");
}

void SongSetListThread::readAllSongs()
{
    songs.clear();
    for (int s = 0; s < Map::songCount && ! threadShouldExit(); ++s)
    {
        setProgressText (counted ("Exporting Song: %d of %d", s + 1, Map::songCount));
        SongRecord record;
        const bool ok = readSong (s, record);
        songs.push_back (record);
        if (! ok)
            break;
    }
    setProgressText ("Export complete.");
}

void SongSetListThread::writeSongs()
{
    const int n = (int) songs.size();
    for (int i = 0; i < n; ++i)
    {
        if (threadShouldExit())
            return;
        // The text counts records, not song numbers: for records 10, 20 and 30 the second shows 2
        // of 3 while song 20 is written.
        setProgressText (counted ("Importing Song: %d of %d", i + 1, n));
        const auto& record = songs[(size_t) i];
        // Records go in list order, so of two with the same number the later one stands. A number
        // out of range is passed over and the job goes on.
        if (isSong (record.number) && ! writeSong (record.number, record))
            return;
    }
    setProgressText ("Import complete.");
}
