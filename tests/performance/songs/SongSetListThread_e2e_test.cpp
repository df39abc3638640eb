/*
 * Drives the songs worker end to end against a simulated unit on a pty and compares the unit's
 * values, its request log and the progress texts with what the job should leave. The fixture's
 * tests prepare values, start a job, wait for its thread to end and only then look at results. A
 * worker serves a single job, so tests with several jobs call renew() in between, which also
 * empties the request log. The fault tests make the unit refuse a request, drop replies or close
 * the port, and check where the job ends. The round trip uses two units with files between them.
 */
#include "SongsOnPty.h"

#include "performance/songs/SongFiles.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

using namespace songstest;

namespace
{
// Upper limit of one wait, not a delay: the wait returns as soon as the job's thread ends, so the
// full minute passes only when a job hangs.
constexpr int jobLimitMs = 60000;

// Google Test builds a new fixture object for each test, so no test sees values or logged requests
// left by another. Within one test the unit in link stays the same across renew(), so its values
// carry over from job to job.
struct SongsE2E : ::testing::Test
{
    // Declared before worker so that it is destroyed after it: the services handed to the worker
    // hold a pointer to link.midi.
    UnitOnPty link;
    std::unique_ptr<RecordingThread> worker;
    // Requests the unit has answered, for the request callbacks (the unit
    // calls a copy of its callback each time).
    std::atomic<int> seen { 0 };

    void SetUp() override
    {
        // A fatal failure here leaves SetUp before the worker exists; the tests may therefore use
        // worker without a null check.
        ASSERT_TRUE (link.ok) << link.server.getLastError();
        worker = std::make_unique<RecordingThread> (UnitOnPty::info(), link.services());
    }

    void TearDown() override
    {
        // Google Test runs TearDown even after SetUp failed, and the stop test resets the worker
        // itself, so the pointer can be null here.
        if (worker != nullptr)
            worker->stop();
        worker.reset();
    }

    /** Waits for the job the test started; false when it is still running. */
    bool finish (int maxMs = jobLimitMs) { return worker->waitForThreadToExit (maxMs); }

    /** The parameters of the Global block's requests with the command, in log order. */
    std::vector<int> parametersOf (int command) const
    {
        // Refused requests and those whose reply was dropped are included, because
        // globalRequests() filters by request kind and block alone.
        std::vector<int> out;
        for (const auto& e : link.globalRequests())
            if ((int) e.command == command)
                out.push_back ((int) e.parameter);
        return out;
    }

    /** A fresh worker for a second job (one object serves one job). */
    void renew()
    {
        // The assignment below builds the new worker before it destroys the old one, so the old
        // job has to be stopped first or two workers could use the same transport.
        worker->stop();
        worker = std::make_unique<RecordingThread> (UnitOnPty::info(), link.services());
        // Emptied last, so request counts taken after the next job hold nothing from the job
        // before.
        link.unit.clearRequestLog();
    }
};

// True when the parameter id belongs to song s: a cell of its name, a cell of a section's name, or
// a section's preset or scene. Each id is compared on its own, so nothing is assumed about how a
// song's ids lie next to each other.
bool inSong (int parameter, int s)
{
    for (int c = 0; c < Sim::nameLength; ++c)
    {
        if (parameter == Sim::songNameId (s) + c)
            return true;
        for (int k = 0; k < Sim::sections; ++k)
            if (parameter == Sim::sectionNameId (s, k) + c)
                return true;
    }
    for (int k = 0; k < Sim::sections; ++k)
        if (parameter == Sim::presetId (s, k) || parameter == Sim::sceneId (s, k))
            return true;
    return false;
}
} // namespace

TEST_F (SongsE2E, ReadAllSongsReturnsExactlyTheUnitsSongs)
{
    for (int s = 0; s < Sim::songs; ++s)
        seedSong (link.unit, s);
    // The counts at the end of the test cover the whole log, so it has to start empty at the job.
    link.unit.clearRequestLog();

    ASSERT_TRUE (worker->startReadAllSongs());
    EXPECT_FALSE (worker->startReadSong (1));   // refused while the job runs
    std::vector<SongRecord> early;
    // Asked in the middle of the job, the worker hands out no partial list. This check and the
    // refused start above rely on the job still being under way.
    worker->getSongs (early);
    EXPECT_TRUE (early.empty());
    ASSERT_TRUE (finish());

    EXPECT_FALSE (worker->wasAborted());
    std::vector<SongRecord> songs;
    worker->getSongs (songs);
    ASSERT_EQ (songs.size(), 128u);
    for (int s = 0; s < Sim::songs; ++s)
    {
        const auto& song = songs[(size_t) s];
        ASSERT_EQ (song.number, s);
        EXPECT_EQ (song.name, "Song " + juce::String (s));
        for (int k = 0; k < Sim::sections; ++k)
        {
            EXPECT_EQ (song.sections[(size_t) k].name, juce::String (s) + "-" + juce::String (k) + " part");
            // Repeats the formulas of seedSong: song 20, section 3 has preset 20 * 7 + 3 = 143 and
            // scene 23 % 9 = 5. Neighbouring songs and sections differ, so a value read from the
            // wrong place shows up.
            EXPECT_EQ (song.sections[(size_t) k].preset, (s * 7 + k) % 1025);
            EXPECT_EQ (song.sections[(size_t) k].scene, (s + k) % 9);
        }
    }
    // One song takes 1 + 6 * 3 = 19 requests, and 128 * 19 = 2432. An additional request per song,
    // such as a retry, would break the equality.
    EXPECT_EQ (link.globalRequests().size(), 2432u);   // 128 x (name + 6 x (name, preset, scene))
    // Reading fetches a whole name with one text request: the song's own and six section names
    // make 7 per song. Writing a name takes five requests instead, as the write tests count.
    EXPECT_EQ (parametersOf (TREV_GET_PARAM_TEXT).size(), 128u * 7);
    // Progress texts count from 1, whereas song numbers start at 0.
    EXPECT_EQ (worker->getTexts()[0], "Exporting Song: 1 of 128");
    EXPECT_EQ (worker->getTexts()[worker->getTexts().size() - 1], "Export complete.");
}

TEST_F (SongsE2E, WriteSongsWritesOnlySongsOfTheUnitInTheirOwnPlaces)
{
    std::vector<SongRecord> records (3);
    records[0].number = 5;
    records[0].name = "Five";
    records[0].sections[2] = { "Bridge", 40, 3 };
    // 200 lies past the last song and -1 before the first. Both records are passed over without a
    // request and without aborting the job, yet they still take part in the progress count.
    records[1].number = 200;
    records[2].number = -1;
    ASSERT_TRUE (worker->startWriteAllSongs (records));
    ASSERT_TRUE (finish());

    EXPECT_FALSE (worker->wasAborted());
    const auto sets = parametersOf (TREV_SET_PARAM_VALUE);
    // Song 5 alone: five sets for its name, then for each of six sections five for the name, one
    // for the preset and one for the scene, 47 in all. Sections left at their defaults are written
    // too.
    EXPECT_EQ (sets.size(), 5u + 6 * 7);
    for (const int p : sets)
        EXPECT_TRUE (inSong (p, 5)) << p;
    // One name parameter carries two characters, the first in the low byte: 'F' is 70 and 'i' is
    // 105, so the value is 70 + 105 * 256 = 26950.
    EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::songNameId (5)), (float) ('F' | 'i' << 8));
    EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::presetId (5, 2)), 40.0f);
    EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::sceneId (5, 2)), 3.0f);
    EXPECT_EQ (worker->getTexts(), juce::StringArray ({ "Importing Song: 1 of 3", "Importing Song: 2 of 3",
                                                        "Importing Song: 3 of 3", "Import complete." }));
}

TEST_F (SongsE2E, RemovingASongMovesTheFollowingSlotsUp)
{
    struct Case
    {
        int slot;
        std::vector<int> expected;   // set list 1's slots afterwards
        size_t requests;
    };
    std::vector<int> start, fromZero, fromLast;
    for (int p = 0; p < Sim::slots; ++p)
        start.push_back (p + 1);
    fromZero.assign (start.begin() + 1, start.end());
    fromZero.push_back (0);
    fromLast = start;
    fromLast.back() = 0;
    // Moving one slot up costs a read of the next slot and a write, and the last slot is then
    // cleared with one more write. Removing slot 0 moves 31 slots, giving 63 requests; slot 31 has
    // nothing behind it and needs just the clearing. Slot -1 is accepted as a job that sends
    // nothing.
    const Case cases[] {
        { 0, fromZero, 31 * 2 + 1 },
        { 31, fromLast, 1 },
        { -1, start, 0 },
    };
    for (const auto& c : cases)
    {
        // The previous case has shifted the list, so it is filled again with 1 to 32 before each
        // job.
        for (int p = 0; p < Sim::slots; ++p)
            link.unit.frontPanelSetParameter (ID_GLOBAL, Sim::slotId (1, p), (float) (p + 1));
        renew();
        ASSERT_TRUE (worker->startRemoveSongFromSetList (1, c.slot));
        ASSERT_TRUE (finish());
        std::vector<int> slots;
        for (int p = 0; p < Sim::slots; ++p)
            slots.push_back ((int) link.unit.getParameter (ID_GLOBAL, Sim::slotId (1, p)));
        EXPECT_EQ (slots, c.expected) << c.slot;
        EXPECT_EQ (link.globalRequests().size(), c.requests) << c.slot;
        EXPECT_FALSE (worker->wasAborted());
    }
}

TEST_F (SongsE2E, ReadSetListsReadsAllOneOrNone)
{
    for (int l = 0; l < Sim::setLists; ++l)
        seedSetList (link.unit, l);
    struct Case
    {
        int argument;
        std::vector<int> numbers;
    };
    // -1 asks for every set list and 0 to 3 for a single one. 5 names no list: the job still
    // starts and reports completion, but delivers an empty result.
    const Case cases[] { { -1, { 0, 1, 2, 3 } }, { 2, { 2 } }, { 5, {} } };
    for (const auto& c : cases)
    {
        renew();
        ASSERT_TRUE (worker->startReadSetLists (c.argument));
        ASSERT_TRUE (finish());
        std::vector<SetListRecord> lists;
        worker->getSetLists (lists);
        std::vector<int> numbers;
        for (const auto& l : lists)
        {
            numbers.push_back (l.number);
            EXPECT_EQ (l.name, "List " + juce::String (l.number));
            // Every list has its own value in this slot; list 3, for example, holds 3 * 32 + 5 =
            // 101.
            EXPECT_EQ (l.slots[5], (l.number * 32 + 5) % 129);
        }
        EXPECT_EQ (numbers, c.numbers) << c.argument;
        EXPECT_EQ (worker->getTexts()[worker->getTexts().size() - 1], "Export complete.") << c.argument;
    }
}

TEST_F (SongsE2E, WriteSetListsMatchesRecordsToTargetsByPosition)
{
    struct Case
    {
        int argument, records;
        std::set<int> written;
    };
    // With a list number, the first record goes to that list and the two further records are left
    // over. With -1, record j goes to list j, and lists without a record are not written.
    const Case cases[] { { 1, 3, { 1 } }, { -1, 2, { 0, 1 } } };
    for (const auto& c : cases)
    {
        std::vector<SetListRecord> records ((size_t) c.records);
        for (int j = 0; j < c.records; ++j)
        {
            records[(size_t) j].number = 3;   // never used: the position decides
            records[(size_t) j].name = "R" + juce::String (j);
            records[(size_t) j].slots.fill (j + 10);
        }
        renew();
        ASSERT_TRUE (worker->startWriteSetLists (c.argument, records));
        ASSERT_TRUE (finish());
        std::set<int> written;
        // Maps each written id back to the set list whose slots or name it belongs to, so a write
        // to a wrong list adds an unexpected number to the set.
        for (const int p : parametersOf (TREV_SET_PARAM_VALUE))
            for (int l = 0; l < Sim::setLists; ++l)
                if ((p >= Sim::slotId (l, 0) && p < Sim::slotId (l, 0) + Sim::slots)
                    || (p >= Sim::setListNameId (l) && p < Sim::setListNameId (l) + Sim::nameLength))
                    written.insert (l);
        EXPECT_EQ (written, c.written) << c.argument;
        // The lowest written list receives record 0 in both cases, hence the slot value 10 and the
        // name "R0" below.
        const int first = *c.written.begin();
        EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::slotId (first, 31)), 10.0f) << c.argument;
        EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::setListNameId (first)), (float) ('R' | '0' << 8));
        // A list takes 32 slot writes and five name writes: 37 for the first case, 74 for the
        // second.
        EXPECT_EQ (parametersOf (TREV_SET_PARAM_VALUE).size(), c.written.size() * (32 + 5)) << c.argument;
    }
}

TEST_F (SongsE2E, ClearingASongClearsTheSectionsLastFirstAndThenTheName)
{
    seedSong (link.unit, 9);
    link.unit.clearRequestLog();
    ASSERT_TRUE (worker->startClearSong (9));
    ASSERT_TRUE (finish());

    std::vector<std::pair<int, int>> expected;   // command, parameter
    // Builds the full expected sequence, since the test compares order as well as content. Name
    // cells go out with the clear command, while preset and scene are set to a value; that makes 6
    // * 7 + 5 = 47 requests.
    for (int k = 5; k >= 0; --k)
    {
        for (int c = 0; c < 5; ++c)
            expected.emplace_back (TREV_CLEAR_PARAM, Sim::sectionNameId (9, k) + c);
        expected.emplace_back (TREV_SET_PARAM_VALUE, Sim::presetId (9, k));
        expected.emplace_back (TREV_SET_PARAM_VALUE, Sim::sceneId (9, k));
    }
    for (int c = 0; c < 5; ++c)
        expected.emplace_back (TREV_CLEAR_PARAM, Sim::songNameId (9) + c);
    std::vector<std::pair<int, int>> sent;
    for (const auto& e : link.globalRequests())
        sent.emplace_back ((int) e.command, (int) e.parameter);
    EXPECT_EQ (sent, expected);
    // The log shows what was sent; this loop shows that it took effect on each id of the song.
    for (int id = Sim::firstId; id < Sim::activeSetListId; ++id)
    {
        if (inSong (id, 9))
        {
            EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, id), 0.0f) << id;
        }
    }
}

TEST_F (SongsE2E, SwappingAndCopyingSectionsMoveEveryValue)
{
    seedSong (link.unit, 4);
    // Snapshot from before the swap, indexed by id minus Sim::firstId. Without it the swapped
    // values could only be compared with each other.
    const auto before = link.songValues();
    ASSERT_TRUE (worker->startSwapSections (4, 1, 3));
    ASSERT_TRUE (finish());
    EXPECT_FALSE (worker->wasAborted());
    for (int c = 0; c < 5; ++c)
    {
        EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::sectionNameId (4, 1) + c),
                   before[(size_t) (Sim::sectionNameId (4, 3) + c - Sim::firstId)]);
        EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::sectionNameId (4, 3) + c),
                   before[(size_t) (Sim::sectionNameId (4, 1) + c - Sim::firstId)]);
    }
    // Seeded presets of sections 1 and 3 are 29 and 31, and their scenes 5 and 7, so section 1
    // must now hold preset 31 and section 3 scene 5.
    EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::presetId (4, 1)), before[(size_t) (Sim::presetId (4, 3) - Sim::firstId)]);
    EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::sceneId (4, 3)), before[(size_t) (Sim::sceneId (4, 1) - Sim::firstId)]);

    renew();
    ASSERT_TRUE (worker->startCopySection (4, 0, 5));
    ASSERT_TRUE (finish());
    // Sections 0 and 5 were seeded with presets 28 and 33 and the swap touched neither, so they
    // are equal only if the copy ran.
    EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::presetId (4, 5)), link.unit.getParameter (ID_GLOBAL, Sim::presetId (4, 0)));
    EXPECT_EQ (link.unit.getParameter (ID_GLOBAL, Sim::sectionNameId (4, 5)),
               link.unit.getParameter (ID_GLOBAL, Sim::sectionNameId (4, 0)));
}

TEST_F (SongsE2E, SmallJobsTouchOnlyTheirOwnIds)
{
    seedSong (link.unit, 6);
    seedSetList (link.unit, 2);
    SongRecord record;
    record.name = "Written";
    // One section is filled in and the others keep their defaults, which lets the last case show
    // that preset 300, set by the case before it, is overwritten with 0.
    record.sections[4] = { "Solo", 77, 6 };
    struct Case
    {
        const char* what;
        std::function<bool (SongSetListThread&)> start;
        std::vector<std::pair<int, float>> expected;   // id, value afterwards
        size_t requests;
    };
    // The cases run in this order on one unit and build on each other's values. Clearing a set
    // list costs 32 requests, one per slot, so none is spent on its name. The last case captures
    // record by reference, so record must outlive the table.
    const Case cases[] {
        { "clear set list 2", [] (SongSetListThread& t) { return t.startClearSetList (2); },
          { { Sim::slotId (2, 0), 0.0f }, { Sim::slotId (2, 31), 0.0f } }, 32 },
        { "clear section 3 of song 6", [] (SongSetListThread& t) { return t.startClearSection (6, 3); },
          { { Sim::sectionNameId (6, 3), 0.0f }, { Sim::presetId (6, 3), 0.0f }, { Sim::sceneId (6, 3), 0.0f } }, 7 },
        { "every section of song 6 to preset 300", [] (SongSetListThread& t) { return t.startSetSectionsPreset (6, 300); },
          { { Sim::presetId (6, 0), 300.0f }, { Sim::presetId (6, 5), 300.0f } }, 6 },
        { "write song 6", [&record] (SongSetListThread& t) { return t.startWriteSong (6, record); },
          { { Sim::songNameId (6), (float) ('W' | 'r' << 8) }, { Sim::sectionNameId (6, 4), (float) ('S' | 'o' << 8) },
            { Sim::presetId (6, 4), 77.0f }, { Sim::sceneId (6, 4), 6.0f }, { Sim::presetId (6, 0), 0.0f } }, 5 + 6 * 7 },
    };
    for (const auto& c : cases)
    {
        renew();
        // Taken anew for each case, because the earlier cases have already changed the unit.
        const auto before = link.songValues();
        ASSERT_TRUE (c.start (*worker)) << c.what;
        ASSERT_TRUE (finish()) << c.what;
        EXPECT_FALSE (worker->wasAborted()) << c.what;
        EXPECT_EQ (link.globalRequests().size(), c.requests) << c.what;
        auto after = link.songValues();
        for (const auto& [id, value] : c.expected)
        {
            EXPECT_EQ (after[(size_t) (id - Sim::firstId)], value) << c.what << " id " << id;
            // Put back to the old value once checked, so that the comparison below does not count
            // it as a change.
            after[(size_t) (id - Sim::firstId)] = before[(size_t) (id - Sim::firstId)];
        }
        // Nothing outside the job's own ids changed (cleared name pairs aside).
        int changed = 0;
        // Changes inside song 6 or in the slots of set list 2 are left out of the count in every
        // case; a change to any other id is counted.
        for (size_t i = 0; i < after.size(); ++i)
            changed += after[i] != before[i] && ! inSong (Sim::firstId + (int) i, 6)
                       && (Sim::firstId + (int) i < Sim::slotId (2, 0) || Sim::firstId + (int) i > Sim::slotId (2, 31));
        EXPECT_EQ (changed, 0) << c.what;
    }

    // Reads back what the last case wrote, which ties the writing and reading of names together:
    // 19 requests bring back the song that 47 had written.
    renew();
    ASSERT_TRUE (worker->startReadSong (6));
    ASSERT_TRUE (finish());
    SongRecord read;
    ASSERT_TRUE (worker->getSong (read));
    EXPECT_EQ (read.number, 6);
    EXPECT_EQ (read.name, "Written");
    EXPECT_EQ (read.sections[4].name, "Solo");
    EXPECT_EQ (read.sections[4].preset, 77);
    EXPECT_EQ (link.globalRequests().size(), 19u);
}

//==============================================================================
// Faults.

TEST_F (SongsE2E, ARefusedSetStopsTheImportThereAborted)
{
    std::vector<SongRecord> records (6);
    for (int s = 0; s < 6; ++s)
    {
        records[(size_t) s].number = s;
        records[(size_t) s].name = "N" + juce::String (s);
    }
    // The first set of song 3 is refused with status 5.
    link.unit.setRequestCallback ([this] (const sim::SimRequestLogEntry& e)
    {
        // The scene of section 5 is the last value written for a song. Once that set of song 2 is
        // seen, the next request is marked to fail, and that is the first name cell of song 3.
        if (e.isCommand && (int) e.parameter == Sim::sceneId (2, 5))
            link.unit.failNextRequests (1, 5);
    });
    ASSERT_TRUE (worker->startWriteAllSongs (records));
    ASSERT_TRUE (finish());
    link.unit.setRequestCallback (nullptr);

    EXPECT_TRUE (worker->wasAborted());
    const auto requests = link.globalRequests();
    ASSERT_FALSE (requests.empty());
    // The refused request is also the last one in the log: the job neither repeats it nor goes on
    // to the next song.
    EXPECT_TRUE (requests.back().refused);
    EXPECT_EQ ((int) requests.back().parameter, Sim::songNameId (3));
    for (const auto& e : requests)
        EXPECT_FALSE (inSong ((int) e.parameter, 4) || inSong ((int) e.parameter, 5)) << e.parameter;
    EXPECT_FALSE (worker->getTexts().contains ("Import complete."));
}

TEST_F (SongsE2E, AFailedReadStopsTheSlotsMovingUp)
{
    for (int p = 0; p < Sim::slots; ++p)
        link.unit.frontPanelSetParameter (ID_GLOBAL, Sim::slotId (1, p), (float) (p + 1));
    link.unit.clearRequestLog();
    // The read after slot 3 has been written is refused.
    link.unit.setRequestCallback ([this] (const sim::SimRequestLogEntry& e)
    {
        // Slot 3 has just received the value of slot 4, so the request that fails is the read of
        // slot 5.
        if (e.isCommand && (int) e.command == TREV_SET_PARAM_VALUE && (int) e.parameter == Sim::slotId (1, 3))
            link.unit.failNextRequests (1, 5);
    });
    ASSERT_TRUE (worker->startRemoveSongFromSetList (1, 0));
    ASSERT_TRUE (finish());
    link.unit.setRequestCallback (nullptr);

    EXPECT_TRUE (worker->wasAborted());
    std::vector<int> slots;
    for (int p = 0; p < Sim::slots; ++p)
        slots.push_back ((int) link.unit.getParameter (ID_GLOBAL, Sim::slotId (1, p)));
    // Four moves were completed, leaving 2, 3, 4, 5 in slots 0 to 3. Slot 4 still holds its own 5,
    // and the last slot was not cleared.
    std::vector<int> expected { 2, 3, 4, 5 };
    for (int p = 4; p < Sim::slots; ++p)
        expected.push_back (p + 1);   // from slot 4 on nothing moved: no song doubled, none lost
    EXPECT_EQ (slots, expected);
    EXPECT_TRUE (link.globalRequests().back().refused);
}

TEST_F (SongsE2E, ASwapWhoseSecondReadIsLostWritesNothing)
{
    seedSong (link.unit, 2);
    const auto before = link.songValues();
    // The reply to the read of section b's first name pair never comes.
    link.unit.setRequestCallback ([this] (const sim::SimRequestLogEntry& e)
    {
        // The first command request is answered and arms the drop, so the second one gets no
        // reply.
        if (e.isCommand && ++seen == 1)
            link.unit.dropNextReplies (1);
    });
    ASSERT_TRUE (worker->startSwapSections (2, 0, 1));
    ASSERT_TRUE (finish());
    link.unit.setRequestCallback (nullptr);

    EXPECT_TRUE (worker->wasAborted());
    // A swap must have both values in hand before it writes; otherwise a lost read would leave one
    // section overwritten.
    EXPECT_TRUE (parametersOf (TREV_SET_PARAM_VALUE).empty());
    EXPECT_EQ (link.songValues(), before);
}

TEST_F (SongsE2E, AClosedPortEndsTheExportAborted)
{
    link.unit.setRequestCallback ([this] (const sim::SimRequestLogEntry&)
    {
        // Request 300 falls well within the 2432 of a full export, so the port goes away in
        // mid-job. Comparing with == arms the closing once.
        if (++seen == 300)
            link.unit.closeAfterBytes (3);
    });
    ASSERT_TRUE (worker->startReadAllSongs());
    ASSERT_TRUE (finish (20000));
    link.unit.setRequestCallback (nullptr);

    EXPECT_TRUE (worker->wasAborted());
    std::vector<SongRecord> songs;
    worker->getSongs (songs);
    EXPECT_LT (songs.size(), 128u);
    // An aborted export still ends with this text, unlike the refused import above, so
    // wasAborted() is what tells the two outcomes apart.
    EXPECT_EQ (worker->getTexts()[worker->getTexts().size() - 1], "Export complete.");
}

TEST_F (SongsE2E, StoppingAJobOnASilentUnitWaitsForTheRequestInFlightAndNoLonger)
{
    link.unit.dropNextReplies (std::numeric_limits<int>::max());
    ASSERT_TRUE (worker->startReadAllSongs());
    // On the wire, so the worker waits for its answer whenever the stop comes.
    ASSERT_TRUE (link.unit.waitForRequests (1, testsupport::waitBudgetMs()));

    juce::StringArray logged;
    const auto start = std::chrono::steady_clock::now();
    // The result is false because the worker outlasted stopLimitMs, although it has ended by the
    // time stop returns.
    EXPECT_FALSE (worker->stop ([&logged] (const juce::String& line) { logged.add (line); }));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start);
    RecordProperty ("stopMs", (int) took.count());

    EXPECT_LE (took.count(), 3000 + 100);
    // The overrun is reported only after the limit has passed, so a shorter time would contradict
    // the logged line.
    EXPECT_GE (took.count(), SongSetListThread::stopLimitMs);
    EXPECT_FALSE (worker->isThreadRunning());
    EXPECT_TRUE (worker->wasAborted());
    int overruns = 0;
    for (const auto& line : logged)
        overruns += line.contains ("did not end within") ? 1 : 0;
    EXPECT_EQ (overruns, 1) << logged.joinIntoString ("\n");
    EXPECT_EQ (link.unit.getTotalRequestCount(), 1u);   // nothing more went out after the stop
    worker.reset();
}

//==============================================================================
// Unit to file to unit.

TEST (SongsRoundTrip, SongsAndSetListsGoFromOneUnitThroughAFileIntoAnother)
{
    UnitOnPty a, b;
    ASSERT_TRUE (a.ok && b.ok);
    // Only unit a is seeded, so b can match it at the end only through the files.
    for (int s = 0; s < Sim::songs; ++s)
        seedSong (a.unit, s);
    for (int l = 0; l < Sim::setLists; ++l)
        seedSetList (a.unit, l);
    testsupport::TempFolder temp { "songs-round-trip" };
    const auto songsFile = temp.folder.getChildFile ("all.vyx-songs");
    const auto listsFile = temp.folder.getChildFile ("all.vyx-setlist");
    SongFileHeader header;
    header.deviceId = 17;
    header.deviceMajor = 12;

    {
        // The reading workers live in this block alone and are gone before the files are read
        // back.
        SongSetListThread readSongs (UnitOnPty::info(), a.services());
        ASSERT_TRUE (readSongs.startReadAllSongs());
        ASSERT_TRUE (readSongs.waitForThreadToExit (jobLimitMs));
        ASSERT_FALSE (readSongs.wasAborted());
        std::vector<SongRecord> songs;
        readSongs.getSongs (songs);
        ASSERT_EQ (SongFiles::writeSongsFile (songsFile, songs, header), "");

        SongSetListThread readLists (UnitOnPty::info(), a.services());
        ASSERT_TRUE (readLists.startReadSetLists (-1));
        ASSERT_TRUE (readLists.waitForThreadToExit (jobLimitMs));
        std::vector<SetListRecord> lists;
        readLists.getSetLists (lists);
        ASSERT_EQ (SongFiles::writeSetListFile (listsFile, lists, header), "");
    }

    const auto text = songsFile.loadFileAsString();
    EXPECT_TRUE (text.contains ("<All-Songs version=\"1\" deviceId=\"17\" deviceMajor=\"12\" deviceMinor=\"0\">\r\n"));
    // With each CRLF pair removed, any newline still present would be a bare one.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));

    std::vector<SongRecord> songs;
    std::vector<SetListRecord> lists;
    SongFileHeader readHeader;
    ASSERT_EQ (SongFiles::readSongsFile (songsFile, songs, readHeader), "");
    ASSERT_EQ (SongFiles::readSetListFile (listsFile, lists, readHeader), "");
    ASSERT_EQ (songs.size(), 128u);
    ASSERT_EQ (lists.size(), 4u);

    SongSetListThread writeSongs (UnitOnPty::info(), b.services());
    ASSERT_TRUE (writeSongs.startWriteAllSongs (songs));
    ASSERT_TRUE (writeSongs.waitForThreadToExit (jobLimitMs));
    EXPECT_FALSE (writeSongs.wasAborted()) << b.lastRequests (6);
    SongSetListThread writeLists (UnitOnPty::info(), b.services());
    // Lists are matched by position, so the file has to return them in the order in which they
    // were read.
    ASSERT_TRUE (writeLists.startWriteSetLists (-1, lists));
    ASSERT_TRUE (writeLists.waitForThreadToExit (jobLimitMs));
    EXPECT_FALSE (writeLists.wasAborted());

    const auto want = a.songValues(), got = b.songValues();
    ASSERT_EQ (want.size(), got.size());
    // Stops at the first difference and names its id, instead of reporting a failure for each of
    // the thousands of values.
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ (got[i], want[i]) << "id " << (Sim::firstId + (int) i);
}
