// The device job thread, the polling loop and the definition and name jobs
// against the simulated unit, with the manager's real worker threads.
#include "ThreadSim.h"

#include "device/link/messages/DeviceModels.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "device/state/threads/TQ5DeviceManagerThread.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"
#include "sim/SimParameterDefinitions.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include <sys/syscall.h>
#include <unistd.h>

using statetest::ThreadSim;

namespace
{
bool readCommand (const juce::MidiMessage& m, TrevCommand& record)
{
    const auto* d = m.getRawData();
    return m.getRawDataSize() > 6 && d[5] == OP_COMMAND && parseCommandMessage (m, record);
}

/** The reply rebuilt after `edit` changed its record. */
juce::MidiMessage rebuilt (const juce::MidiMessage& reply, const std::function<void (TrevCommand&)>& edit)
{
    TrevCommand r;
    parseCommandMessage (reply, r);
    edit (r);
    TrevCommandCodec codec;
    codec.setModel (17);
    juce::MidiMessage m;
    codec.buildCommandMessage (m, r);
    return m;
}

void putFloat (TrevCommand& r, int offset, float v)
{
    std::memcpy (r.payload + offset, &v, 4);
}

DeviceInfo unitInfo()
{
    DeviceInfo info;
    info.model = 17;
    info.firmwareMajor = 12;
    info.firmwareMinor = 0;
    return info;
}

std::unique_ptr<TQ5DeviceManagerThread> makeThread (ThreadSim& s, const juce::String& name = {})
{
    DeviceManagerThread::Services services;
    services.midi = &s.midi;
    services.effects = &s.effects;
    services.deviceManager = &s.manager;
    services.intervals = &s.intervals;
    return std::make_unique<TQ5DeviceManagerThread> (unitInfo(), name, services);
}

bool runToEnd (DeviceManagerThread& t, int job, juce::int32 argument, int maxMs = 30000)
{
    if (! t.startJob (job, argument))
        return false;
    return t.waitForThreadToExit (maxMs);
}

int countCommand (const sim::SimulatedUnit& unit, int command)
{
    return unit.countRequests (OP_COMMAND, command);
}
} // namespace

//==============================================================================
TEST (DeviceManagerThreadOnSim, TheDefinitionsReadAfterInitializationFillTheVocabularyAndTheirCacheFile)
{
    juce::File cache;
    {
        ThreadSim s;
        // The definitions are held for the unit's firmware (the editor says
        // which when it takes the unit over); the cache file is named by it.
        s.effects.setFirmwareVersion (12, 0);
        ASSERT_TRUE (s.connect (120000));
        EXPECT_EQ (s.countEvents (DME_INITIALIZATION_STARTED), 1);
        EXPECT_EQ (s.countEvents (DME_INITIALIZATION_FINISHED), 1);
        EXPECT_EQ (s.countEvents (DME_QUERY_ALL_PARAM_DEFS_FINISHED), 1);
        // "Initialization" runs after "Query device version" has finished.
        const auto at = [&] (int code) { return std::find (s.events.begin(), s.events.end(), code) - s.events.begin(); };
        EXPECT_LT (at (DME_QUERY_DEVICE_VERSION_FINISHED), at (DME_INITIALIZATION_STARTED));
        EXPECT_LT (at (DME_INITIALIZATION_STARTED), at (DME_INITIALIZATION_FINISHED));

        // Definitions for every effect type the unit describes.
        for (int type = 1; type <= 60; ++type)
        {
            if (firstBlockOfType (type) < 0 || sim::SimParameterDefinitions::get().ofType (type).empty())
                continue;
            EXPECT_NE (s.effects.findEffectDefinition (type), nullptr) << "type " << type;
        }

        // 512 preset names as the unit stores them.
        const auto names = s.manager.getCachedPresetNames();
        ASSERT_EQ (names.size(), 512);
        for (const int i : { 0, 1, 7, 200, 511 })
            EXPECT_EQ (names[i].trim(), s.unit.getPresetName (i).trim()) << i;

        // Scene names through the polling loop.
        ASSERT_TRUE (s.tickUntil ([&] { DeviceStatus st; return s.manager.getStatus (st); }, 5000));
        DeviceStatus status;
        s.manager.getStatus (status);
        for (int scene = 0; scene < 8; ++scene)
            EXPECT_EQ (status.getSceneName (scene).trim(), s.unit.getSceneName (scene).trim());

        // Cabinet names: factory banks and the user bank in the effect
        // manager, the scratchpad in the manager.
        juce::StringArray cabNames;
        juce::Array<int> codes, numbers;
        EXPECT_EQ (s.manager.getCabinetBank (0, cabNames, codes, numbers), s.unit.getCabinetBankSize (0));
        cabNames.clear(); codes.clear(); numbers.clear();
        EXPECT_EQ (s.manager.getCabinetBank (2, cabNames, codes, numbers), s.unit.getCabinetBankSize (2));
        EXPECT_EQ (cabNames[0], s.unit.getCabinetName (2, 0).trim().isEmpty() ? juce::String ("<EMPTY>") : s.unit.getCabinetName (2, 0).trim());
        EXPECT_EQ ((int) s.manager.getCabinetNames().size(), 16);

        EXPECT_TRUE (s.manager.saveDefinitionsCacheIfDirty (s.cacheFolder));
        const auto file = s.cacheFolder.getChildFile (EffectManager::cacheFileName (17, 12, 0));
        ASSERT_TRUE (file.existsAsFile());
        cache = testsupport::outputFolder().getChildFile ("thread-sim-kept-cache");
        cache.deleteRecursively();
        cache.createDirectory();
        ASSERT_TRUE (file.copyFileTo (cache.getChildFile (file.getFileName())));
    }

    // The file holds what was read: a manager that loads it has the definitions.
    TQ5EffectManager loaded;
    EXPECT_TRUE (loaded.loadDefinitionsCache (cache.getFullPathName(), 17, 12, 0));
    EXPECT_TRUE (loaded.hasDefinitions());
    for (int type = 1; type <= 60; ++type)
    {
        if (firstBlockOfType (type) < 0 || sim::SimParameterDefinitions::get().ofType (type).empty())
            continue;
        EXPECT_NE (loaded.findEffectDefinition (type), nullptr) << "type " << type;
    }
    cache.deleteRecursively();
}

//==============================================================================
TEST (DeviceManagerThreadOnSim, PresetChangeOnTheUnitTriggersABlockPassAndTheLoadFigureDoesNot)
{
    ThreadSim s;
    s.readDefinitions = false;
    ASSERT_TRUE (s.connect());

    // From here the test is the tick: a long block period, so any block pass
    // comes from a status change.
    s.intervals.statusPollIntervalMs = 750;
    s.intervals.blockPollIntervalMs = 600000;
    juce::Thread::sleep (1200);   // let a pass in hand end
    const int blockRequestsBefore = countCommand (s.unit, TREV_GET_BLOCK_DATA);
    const int statusBefore = countCommand (s.unit, TREV_GET_STATUS);
    juce::Thread::sleep (2400);
    EXPECT_GE (countCommand (s.unit, TREV_GET_STATUS) - statusBefore, 2);
    EXPECT_EQ (countCommand (s.unit, TREV_GET_BLOCK_DATA), blockRequestsBefore)
        << "only the load figure changed, yet the block states were read";

    // Without ticks (the tick would write its own periods), copying as the tick would.
    auto waitFor = [&] (const std::function<bool()>& done, int maxMs)
    {
        for (int waited = 0; waited < maxMs; waited += 5)
        {
            s.manager.copyPollingResults();
            if (done())
                return true;
            juce::Thread::sleep (5);
        }
        return done();
    };
    s.unit.frontPanelChangePreset (5);
    const auto changedAt = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (waitFor ([&] { int n = -1; return s.manager.getCurrentPresetNumber (n) && n == 5; }, 5000));
    RecordProperty ("presetSeenAfterMs", (int) (juce::Time::getMillisecondCounter() - changedAt));
    ASSERT_TRUE (waitFor ([&] { return countCommand (s.unit, TREV_GET_BLOCK_DATA) > blockRequestsBefore; }, 2000));
}

TEST (DeviceManagerThreadOnSim, PausedPollingAsksNothingAndExitClearsThePublishArea)
{
    ThreadSim s;
    s.readDefinitions = false;
    ASSERT_TRUE (s.connect());
    auto* polling = s.threads.getPollingThread();
    ASSERT_NE (polling, nullptr);
    EXPECT_EQ (polling->getThreadName(), "PollingThread");

    ASSERT_TRUE (s.tickUntil ([&] { DeviceStatus st; return polling->tryCopyStatus (st); }, 5000));

    s.manager.setStatusPollingEnabled (false);
    s.manager.setBlockPollingEnabled (false);
    juce::Thread::sleep (100);
    const int before = s.unit.getRequestCount();
    juce::Thread::sleep (1500);
    EXPECT_EQ (s.unit.getRequestCount(), before);

    polling->signalThreadShouldExit();
    ASSERT_TRUE (polling->waitForThreadToExit (4000));
    DeviceStatus st;
    std::vector<BlockState> blocks { BlockState() };
    EXPECT_FALSE (polling->tryCopyStatus (st));
    EXPECT_TRUE (polling->tryCopyBlockStates (blocks));
    EXPECT_TRUE (blocks.empty());
    ASSERT_TRUE (s.threads.stopPolling (4000));
    EXPECT_EQ (s.threads.getPollingThread(), nullptr);
}

TEST (DeviceManagerThreadOnSim, ARestartOfThePollingLoopDoesNotWaitForTheOldOneToEnd)
{
    // The old loop's status poll is held unanswered by the unit; the restart
    // starts the new loop at once and leaves the old one to end beside it.
    ThreadSim s;
    s.readDefinitions = false;
    ASSERT_TRUE (s.connect());
    auto* old = s.threads.getPollingThread();
    ASSERT_NE (old, nullptr);

    std::atomic<bool> holding { false }, release { false };
    s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
    {
        TrevCommand r;
        if (! readCommand (request, r) || r.command != TREV_GET_STATUS || release.load())
            return;
        holding = true;
        for (int i = 0; i < 3000 && ! release.load(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        holding = false;
    });
    ASSERT_TRUE (s.tickUntil ([&] { return holding.load(); }, 5000));

    s.threads.restartPolling();
    EXPECT_TRUE (holding.load()) << "the restart waited for the old loop's poll";
    auto* fresh = s.threads.getPollingThread();
    ASSERT_NE (fresh, nullptr);
    EXPECT_NE (fresh, old);
    EXPECT_TRUE (fresh->isThreadRunning());

    release = true;
    s.setReplyFilter (nullptr);
    ASSERT_TRUE (s.threads.stopPolling (4000)) << "the new loop and the old one both end";
    EXPECT_EQ (s.threads.getPollingThread(), nullptr);
}

TEST (DeviceManagerThreadOnSim, ARestartOfAWaitingPollingLoopStartsItOverOnItsOwnThread)
{
    // Between polls the loop has nothing out: a restart starts it over where
    // it runs, from nothing polled, rather than starting a thread.
    ThreadSim s;
    s.readDefinitions = false;
    ASSERT_TRUE (s.connect());
    auto* loop = s.threads.getPollingThread();
    ASSERT_NE (loop, nullptr);
    ASSERT_TRUE (s.tickUntil ([&] { DeviceStatus st; return loop->tryCopyStatus (st); }, 5000));
    const auto threadId = loop->getThreadId();

    s.manager.setStatusPollingEnabled (false);
    s.manager.setBlockPollingEnabled (false);
    // The poll under way ends: the loop waits once the unit has heard nothing for a while.
    for (int quiet = 0, last = -1; quiet < 300; juce::Thread::sleep (10))
    {
        const int now = (int) s.unit.getRequestCount();
        quiet = now == last ? quiet + 10 : 0;
        last = now;
    }
    const int before = (int) s.unit.getRequestCount();

    s.threads.restartPolling();
    EXPECT_EQ (s.threads.getPollingThread(), loop);
    EXPECT_TRUE (loop->isThreadRunning());
    EXPECT_EQ (loop->getThreadId(), threadId);
    DeviceStatus st;
    EXPECT_FALSE (loop->tryCopyStatus (st)) << "what the loop published before the restart is gone at once";
    juce::Thread::sleep (200);
    EXPECT_EQ ((int) s.unit.getRequestCount(), before) << "paused, the loop asks nothing after the restart either";

    s.manager.setStatusPollingEnabled (true);
    s.manager.setBlockPollingEnabled (true);
    EXPECT_TRUE (s.tickUntil ([&] { DeviceStatus polled; return loop->tryCopyStatus (polled); }, 5000)) << "it polls again";
    EXPECT_GT ((int) s.unit.getRequestCount(), before);
    ASSERT_TRUE (s.threads.stopPolling (4000));
    EXPECT_EQ (s.threads.getPollingThread(), nullptr);
}

//==============================================================================
TEST (DeviceManagerThreadOnSim, PresetNameThatNeverArrivesBecomesUnknownAndTheJobGoesOn)
{
    ThreadSim s;
    s.readDefinitions = false;
    ASSERT_TRUE (s.connect());

    s.setReplyFilter ([] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand r;
        if (readCommand (request, r) && r.command == TREV_GET_PRESET_NAME && r.value == 3)
            replies.clear();
    });
    const int before = countCommand (s.unit, TREV_GET_PRESET_NAME);
    ASSERT_TRUE (s.manager.queueRefreshPresetNames());
    ASSERT_TRUE (s.tickUntil ([&] { return s.countEvents (DME_REFRESH_PRESET_NAMES_FINISHED) == 1; }, 60000));

    const auto names = s.manager.getCachedPresetNames();
    ASSERT_EQ (names.size(), 512);
    EXPECT_EQ (names[3], "<UNKNOWN>");
    EXPECT_EQ (names[4].trim(), s.unit.getPresetName (4).trim());
    EXPECT_EQ (names[511].trim(), s.unit.getPresetName (511).trim());
    EXPECT_EQ (countCommand (s.unit, TREV_GET_PRESET_NAME) - before, 512 + 2);
}

TEST (DeviceManagerThreadOnSim, ThePresetNameJobKeepsTheNextNameQueuedAndAsksAFailedOneAgainBeforeIt)
{
    // While the unit answers a name, the next one already waits in the
    // transport's queue (each reply is held until a request shows up there,
    // or 100 ms have passed). A name that times out, or that the unit
    // refuses, is asked again before the next: the one queued behind it
    // never goes out.
    ThreadSim s;
    auto t = makeThread (s);
    std::vector<juce::uint32> asked;
    std::vector<bool> nextWasQueued;
    std::atomic<int> looked { 0 };
    bool dropped = false, refused = false;
    s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand r;
        if (! readCommand (request, r) || r.command != TREV_GET_PRESET_NAME || asked.size() >= 12)
            return;
        asked.push_back (r.value);
        if (r.value == 3 && ! std::exchange (dropped, true))
        {
            replies.clear();
            return;
        }
        if (r.value == 6 && ! std::exchange (refused, true))
            replies[0] = rebuilt (replies[0], [] (TrevCommand& q) { q.status = 1; });
        bool queued = false;
        for (int i = 0; i < 100 && ! (queued = s.midi.getQueueLength() > 0); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        nextWasQueued.push_back (queued);
        ++looked;
    });
    ASSERT_TRUE (t->startJob (4, 0));
    // The exit comes once the unit has looked for the request behind its
    // twelfth: told earlier, the job would rightly queue no thirteenth.
    ASSERT_TRUE (testsupport::pumpUntil ([&] { return looked.load() >= 11; }, 20000));
    t->signalThreadShouldExit();
    ASSERT_TRUE (t->waitForThreadToExit (4000));
    s.setReplyFilter (nullptr);

    ASSERT_EQ (asked.size(), 12u);
    EXPECT_EQ (asked, (std::vector<juce::uint32> { 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9 }));
    ASSERT_EQ (nextWasQueued.size(), 11u);
    // After the time-out the names go one at a time until the back-off that
    // follows the unit's next answer (the repeated 3).
    const std::vector<bool> expected { true, true, true, false, true, true, true, true, true, true, true };
    EXPECT_EQ (nextWasQueued, expected);
    juce::Thread::sleep (50);
    EXPECT_EQ (s.midi.getQueueLength(), 0) << "the exit took the queued name back";
}

TEST (DeviceManagerThreadOnSim, OneThreadRunsEveryJobStepEachWithAFreshJob)
{
    // The job runner makes a job object per step (fresh inputs and results)
    // but no thread: every step runs on the one job thread, which outlives
    // them. The scratchpad cabinet names still reach the manager.
    ThreadSim s;
    s.readDefinitions = false;
    ASSERT_TRUE (s.connect());
    const int namesBefore = countCommand (s.unit, TREV_GET_CABINET_NAME);
    struct Run { pid_t thread; bool ownThreadStarted; };
    std::mutex runsLock;
    std::vector<Run> runs;
    struct Recording : TQ5DeviceManagerThread
    {
        Recording (const DeviceInfo& i, const juce::String& n, const Services& sv, std::function<void (Recording&)> seen)
            : TQ5DeviceManagerThread (i, n, sv), onRun (std::move (seen)) {}
        void run() override
        {
            onRun (*this);
            TQ5DeviceManagerThread::run();
        }
        std::function<void (Recording&)> onRun;
    };
    s.threads.setThreadFactory ([&] (const DeviceInfo& info, const juce::String& name, const DeviceManagerThread::Services& services)
    {
        return std::unique_ptr<DeviceManagerThread> (std::make_unique<Recording> (info, name, services, [&] (Recording& job)
        {
            if (job.getJobCode() == 1)
                return;   // the polling loop keeps a thread of its own
            const std::lock_guard<std::mutex> l (runsLock);
            runs.push_back ({ (pid_t) ::syscall (SYS_gettid), job.isThreadRunning() });
        }));
    });

    PresetStateMachine op;
    for (const auto step : { VyxStepCode::effect_xml_exporter, VyxStepCode::get_scratch_cabinets, VyxStepCode::effect_xml_exporter })
    {
        const int code = step == VyxStepCode::get_scratch_cabinets ? 5 : 33;
        ASSERT_TRUE (s.threads.startJob (step, code, code == 5 ? -2 : 0, op));
        ASSERT_TRUE (s.tickUntil ([&] { return ! s.threads.isJobRunning(); }, 10000));
        s.threads.finishJob (step, op);
        EXPECT_EQ (s.threads.getJobThread(), nullptr) << "each step's job is deleted once it has given its results";
    }

    ASSERT_EQ (runs.size(), 3u);
    for (const auto& r : runs)
    {
        EXPECT_EQ (r.thread, runs[0].thread) << "one thread for every step";
        EXPECT_FALSE (r.ownThreadStarted) << "no thread was started for the step";
    }
    EXPECT_NE (runs[0].thread, (pid_t) ::syscall (SYS_gettid));
    EXPECT_EQ (countCommand (s.unit, TREV_GET_CABINET_NAME) - namesBefore, 16);
    ASSERT_EQ (s.manager.getCabinetNames().size(), 16u);
}

TEST (DeviceManagerThreadOnSim, ExitDuringTheDefinitionsJobLeavesNoDefinitionDirty)
{
    ThreadSim s;
    s.readDefinitions = false;
    ASSERT_TRUE (s.connect());
    ASSERT_TRUE (s.manager.queueQueryAllParamDefinitions());
    ASSERT_TRUE (s.tickUntil ([&] { return s.effects.getDefinitions().size() >= 3; }, 20000));
    ASSERT_TRUE (s.effects.isDirty());

    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (s.threads.stopJob (4000)) << "the job did not honour the exit flag";
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 3500u);
    EXPECT_FALSE (s.effects.isDirty());
}

//==============================================================================
TEST (DeviceManagerThreadOnSim, RequestFunctionsAndJobControl)
{
    ThreadSim s;
    s.readDefinitions = false;
    auto t = makeThread (s);
    EXPECT_EQ (t->getThreadName(), "DeviceManagerThread");
    EXPECT_EQ (makeThread (s, "Other")->getThreadName(), "Other");

    // A completed reply with an error status is a refusal.
    EXPECT_TRUE (t->sendCommand (ID_GLOBAL, 0, TREV_GET_PARAM_VALUE, 0));
    s.unit.failNextRequests (1, 4);
    EXPECT_FALSE (t->sendCommand (ID_GLOBAL, 0, TREV_GET_PARAM_VALUE, 0));
    s.unit.clearFaults();

    // Job 33 ends at once with only the first progress text.
    ASSERT_TRUE (runToEnd (*t, 33, 0, 2000));
    juce::String progress;
    t->getProgressText (progress);
    EXPECT_TRUE (progress.isEmpty());   // not running: nothing to show

    // A running thread refuses a second job.
    ASSERT_TRUE (t->startJob (5, 0));
    EXPECT_FALSE (t->startJob (4, 0));
    EXPECT_EQ (t->getJobCode(), 5);
    ASSERT_TRUE (t->waitForThreadToExit (20000));

    // Bank 0 delivers 1,024 names: the getter hands on the first 16.
    std::vector<TrevDeviceManager::CabinetName> names;
    t->getCabinetNames (names);
    EXPECT_EQ ((int) names.size(), 16);
    EXPECT_EQ ((int) t->getAllCabinetNames().size(), 1024);

    // Fewer than 16 read: nothing.
    s.manager.adoptIdentity (unitInfo(), SystemInfo { 0, 1024, 0, 0, 0 });
    DeviceManagerThread::Services services;
    services.midi = &s.midi;
    services.deviceManager = &s.manager;
    services.sysInfoValid = true;
    services.sysInfo.value2 = 5;
    TQ5DeviceManagerThread small (unitInfo(), {}, services);
    ASSERT_TRUE (runToEnd (small, 5, 2));
    names.clear();
    small.getCabinetNames (names);
    EXPECT_TRUE (names.empty());
    EXPECT_EQ ((int) small.getAllCabinetNames().size(), 5);
}

TEST (DeviceManagerThreadOnSim, CountsFromTheUnitAreBoundedByTheModelsTables)
{
    ThreadSim s;
    s.readDefinitions = false;
    const int compressor = firstBlockOfType (7);
    const int tableCount = parameterCountOfBlock (compressor);
    // The tampered ranges make the editor ask for strings the unit does not have.
    s.unit.expectRefusals();

    // The unit's block state claims an enormous parameter count, one list
    // parameter reports no numbers for its range and another an endless one.
    int nanParameter = -1, wideParameter = -1;
    for (const auto& d : sim::SimParameterDefinitions::get().ofType (7))
        if (d.hasValueStrings() && d.kind == sim::SimParameterDefinition::kindList && d.valueStrings.size() > 1)
        {
            if (nanParameter < 0)
                nanParameter = d.id;
            else if (wideParameter < 0)
                wideParameter = d.id;
        }
    ASSERT_GE (wideParameter, 0);

    s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand r;
        if (replies.empty() || ! readCommand (request, r) || (int) r.block != compressor)
            return;
        if (r.command == TREV_GET_BLOCK_DATA)
            replies[0] = rebuilt (replies[0], [] (TrevCommand& c) { c.payload[28] = 0xFF; c.payload[29] = 0xFF; c.payload[30] = 0xFF; c.payload[31] = 0x7F; });
        if (r.command == TREV_GET_PARAM_STRINGS && (int) r.parameter == nanParameter)
            replies[0] = rebuilt (replies[0], [] (TrevCommand& c) { putFloat (c, 8, std::nanf ("")); });
        if (r.command == TREV_GET_PARAM_STRINGS && (int) r.parameter == wideParameter)
            replies[0] = rebuilt (replies[0], [] (TrevCommand& c) { putFloat (c, 12, 3.0e9f); });
    });

    // Only the compressor type is of interest: a thread whose table names it alone.
    struct OneType : TQ5DeviceManagerThread
    {
        using TQ5DeviceManagerThread::TQ5DeviceManagerThread;
        bool hasParameter (int type, int) override { return type == 7; }
        void readCabinetBank (int) override {}
    };
    DeviceManagerThread::Services services;
    services.midi = &s.midi;
    services.effects = &s.effects;
    OneType t (unitInfo(), {}, services);
    ASSERT_TRUE (runToEnd (t, 2, 0, 120000));

    std::set<int> asked;
    int nanStrings = 0, wideStrings = 0;
    for (const auto& e : s.unit.getRequestLog())
    {
        if (! e.isCommand || (int) e.block != compressor)
            continue;
        if (e.command == TREV_GET_PARAM_STRINGS)
            asked.insert (e.parameter);
        if (e.command == TREV_GET_BLOCK_STRING && (int) e.parameter == nanParameter)
            ++nanStrings;
        if (e.command == TREV_GET_BLOCK_STRING && (int) e.parameter == wideParameter)
            ++wideStrings;
    }
    EXPECT_EQ ((int) asked.size(), tableCount);
    EXPECT_EQ (nanStrings, 0);
    EXPECT_EQ (wideStrings, DeviceManagerThread::maxValueStrings);
}

TEST (DeviceManagerThreadOnSim, UserBankSizeIsCappedAtOneBank)
{
    ThreadSim s;
    DeviceManagerThread::Services services;
    services.midi = &s.midi;
    services.sysInfoValid = true;
    services.sysInfo.value2 = 60000;
    TQ5DeviceManagerThread t (unitInfo(), {}, services);
    EXPECT_EQ (t.getBankSize (2), 1024);
    services.sysInfo.value2 = 0;
    TQ5DeviceManagerThread none (unitInfo(), {}, services);
    const int before = countCommand (s.unit, TREV_GET_CABINET_NAME);
    ASSERT_TRUE (runToEnd (none, 5, 2));
    EXPECT_EQ (countCommand (s.unit, TREV_GET_CABINET_NAME), before);
}

TEST (DeviceManagerThreadOnSim, ExitWhileARequestWaitsInTheQueueCancelsIt)
{
    ThreadSim s;
    auto t = makeThread (s);
    // A stalled engine queue: the transport paused holds what is queued.
    s.latencyUs = 300000;
    ASSERT_TRUE (t->startJob (4, 0));
    juce::Thread::sleep (100);
    const auto start = juce::Time::getMillisecondCounter();
    t->signalThreadShouldExit();
    ASSERT_TRUE (t->waitForThreadToExit (4000));
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 3500u);
    EXPECT_LT (countCommand (s.unit, TREV_GET_PRESET_NAME), 5);
}

TEST (DeviceManagerThreadOnSim, CabinetNamesKeepTheNextRequestQueuedAndAnExitNeverSendsIt)
{
    // While the unit answers one slot, the next slot's request already waits
    // in the transport's queue, so nothing idles the link between slots. Each
    // reply is held until that request shows up (or 100 ms have passed).
    {
        ThreadSim s;
        auto t = makeThread (s);
        std::vector<int> slots;
        std::vector<bool> nextWasQueued;
        s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
        {
            TrevCommand r;
            if (! readCommand (request, r) || r.command != TREV_GET_CABINET_NAME || slots.size() >= 4)
                return;
            slots.push_back ((int) r.value - 4 * 1024);
            bool queued = false;
            for (int i = 0; i < 100 && ! (queued = s.midi.getQueueLength() > 0); ++i)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            nextWasQueued.push_back (queued);
        });
        ASSERT_TRUE (runToEnd (*t, 5, 4));
        s.setReplyFilter (nullptr);
        EXPECT_EQ (slots, (std::vector<int> { 0, 1, 2, 3 }));
        EXPECT_EQ (nextWasQueued, (std::vector<bool> { true, true, true, true }));
        EXPECT_EQ ((int) t->getAllCabinetNames().size(), 16);
        EXPECT_EQ (countCommand (s.unit, TREV_GET_CABINET_NAME), 16);
    }

    // Told to exit while the first slot is in flight: the request queued
    // behind it is dropped, not sent once the first reply lands.
    {
        ThreadSim s;
        auto t = makeThread (s);
        s.latencyUs = 300000;
        ASSERT_TRUE (t->startJob (5, 4));
        juce::Thread::sleep (100);
        t->signalThreadShouldExit();
        ASSERT_TRUE (t->waitForThreadToExit (4000));
        juce::Thread::sleep (50);
        EXPECT_EQ (countCommand (s.unit, TREV_GET_CABINET_NAME), 1);
        EXPECT_EQ (s.midi.getQueueLength(), 0);
    }
}

TEST (DeviceManagerThreadOnSim, TheDefinitionJobKeepsTheNextRequestOfARunQueuedInOrder)
{
    // A block's parameter definitions, and a parameter's value strings, are
    // runs of requests that are never asked again: while the unit answers one,
    // the next of its run already waits in the transport's queue. Each reply
    // is held until a request shows up there (or 100 ms have passed).
    struct Case { const char* name; juce::uint32 command; };
    for (const auto& c : { Case { "definitions", TREV_GET_PARAM_STRINGS }, Case { "value strings", TREV_GET_BLOCK_STRING } })
    {
        SCOPED_TRACE (c.name);
        ThreadSim s;
        auto t = makeThread (s);
        struct Seen { juce::uint32 run, item; bool nextQueued; };
        std::vector<Seen> seen;
        std::atomic<bool> enough { false };
        s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>&)
        {
            TrevCommand r;
            if (! readCommand (request, r) || r.command != c.command || seen.size() >= 8)
                return;
            bool queued = false;
            for (int i = 0; i < 100 && ! (queued = s.midi.getQueueLength() > 0); ++i)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            const bool strings = c.command == TREV_GET_BLOCK_STRING;
            seen.push_back ({ strings ? r.block * 65536 + r.parameter : r.block, strings ? r.value : r.parameter, queued });
            enough = seen.size() >= 8;
        });
        ASSERT_TRUE (t->startJob (2, 0));
        for (int i = 0; i < 30000 && ! enough.load(); ++i)
            juce::Thread::sleep (1);
        t->signalThreadShouldExit();
        ASSERT_TRUE (t->waitForThreadToExit (4000));
        s.setReplyFilter (nullptr);

        ASSERT_EQ (seen.size(), 8u);
        int pairs = 0;
        for (size_t i = 0; i + 1 < seen.size(); ++i)
        {
            if (seen[i].run != seen[i + 1].run)
                continue;
            ++pairs;
            EXPECT_LT (seen[i].item, seen[i + 1].item) << "asked in order";
            EXPECT_TRUE (seen[i].nextQueued) << "request " << i << " answered with nothing queued behind it";
        }
        EXPECT_GE (pairs, 3);
    }
}

TEST (DeviceManagerThreadOnSim, RepliesOfOddShapesAreReadAsTheirRulesSay)
{
    ThreadSim s;
    auto t = makeThread (s);

    // Preset names: a payload beginning above 0x7F is an empty name, a name
    // of 32 characters without an ending zero keeps all 32.
    struct Case { juce::uint32 preset; std::vector<juce::uint8> payload; juce::String expected; };
    const juce::String full32 ("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    std::vector<Case> cases {
        { 0, { 0x80, 'A', 'B' }, {} },
        { 1, std::vector<juce::uint8> (full32.toRawUTF8(), full32.toRawUTF8() + 32), full32 },
        { 2, { 'H', 'i', 0, 'x' }, "Hi" },
    };
    s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand r;
        if (replies.empty() || ! readCommand (request, r))
            return;
        if (r.command == TREV_GET_PRESET_NAME)
            for (const auto& c : cases)
                if (c.preset == r.value)
                    replies[0] = rebuilt (replies[0], [&] (TrevCommand& q)
                    {
                        q.length = (juce::int32) c.payload.size();
                        std::memcpy (q.payload, c.payload.data(), c.payload.size());
                    });
        // A block state of 64 bytes: a zero record that still counts as read.
        if (r.command == TREV_GET_BLOCK_DATA && r.block == ID_GLOBAL)
            replies[0] = rebuilt (replies[0], [] (TrevCommand& q) { q.length = 64; });
    });

    ASSERT_TRUE (runToEnd (*t, 4, 0));
    const auto names = t->getPresetNames();
    ASSERT_EQ (names.size(), 512);
    for (const auto& c : cases)
        EXPECT_EQ (names[(int) c.preset], c.expected) << c.preset;

    BlockState state;
    state.writeInt32 (0, 77);
    EXPECT_TRUE (t->readBlockState (ID_GLOBAL, state));
    EXPECT_EQ (state.getBlockId(), 0);
}

TEST (DeviceManagerThreadOnSim, OneDefinitionJobRefreshesStringsOnlyForItsKinds)
{
    ThreadSim s;
    // A list parameter of the compressor, reported once as kind 1 and once as kind 2.
    int list = -1;
    for (const auto& d : sim::SimParameterDefinitions::get().ofType (7))
        if (d.hasValueStrings() && d.kind == sim::SimParameterDefinition::kindList && d.valueStrings.size() > 1)
        {
            list = d.id;
            break;
        }
    ASSERT_GE (list, 0);
    const int block = firstBlockOfType (7);
    std::atomic<int> reportedKind { 1 };
    s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand r;
        if (! replies.empty() && readCommand (request, r) && r.command == TREV_GET_PARAM_STRINGS)
            replies[0] = rebuilt (replies[0], [&] (TrevCommand& q) { q.payload[4] = (juce::uint8) ((q.payload[4] & 0x0F) | (reportedKind << 4)); });
    });

    struct Case { int kind; bool readsStrings; };
    for (const auto c : { Case { 1, true }, Case { 2, false } })
    {
        reportedKind = c.kind;
        auto t = makeThread (s);
        const int before = countCommand (s.unit, TREV_GET_BLOCK_STRING);
        ASSERT_TRUE (runToEnd (*t, 3, (juce::int32) ((list << 16) | block)));
        auto definition = s.effects.findParameterDefinition ((juce::uint16) block, (juce::uint16) list);
        ASSERT_NE (definition, nullptr);
        EXPECT_EQ (definition->getKind(), c.kind);
        EXPECT_EQ (countCommand (s.unit, TREV_GET_BLOCK_STRING) > before, c.readsStrings) << "kind " << c.kind;
        EXPECT_EQ (definition->valueStringCount() > 0, c.readsStrings) << "kind " << c.kind;
    }
}

TEST (DeviceManagerThreadOnSim, MultiRequestJobsTalkThroughTheThread)
{
    ThreadSim s;
    auto t = makeThread (s);
    const int before = s.unit.getRequestCount();
    // Bypass every effect block of the current preset's grid.
    ASSERT_TRUE (runToEnd (*t, 9, 1));
    EXPECT_GT (s.unit.getRequestCount(), before);
    EXPECT_TRUE (t->getJobResult().succeeded()) << t->getJobResult().describe();
}

TEST (DeviceManagerThreadOnSim, PresetAndSceneListingNamesEveryStoredPresetAndReturnsToTheStart)
{
    ThreadSim s;
    DeviceManagerThread::Services services;
    services.midi = &s.midi;
    services.sysInfoValid = true;
    services.presetNumberOffset = 1;
    services.managerStatusValid = true;
    services.managerStatus.bytes[0] = 3;
    TQ5DeviceManagerThread t (unitInfo(), {}, services);
    ASSERT_TRUE (runToEnd (t, 32, 0, 60000));

    const auto text = t.getText();
    int listed = 0, stored = 0;
    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.isNotEmpty() && juce::CharacterFunctions::isDigit (line[0]))
            ++listed;
    for (int i = 0; i < 512; ++i)
        if (s.unit.getPresetName (i).trim() != "<EMPTY>")
            ++stored;
    EXPECT_EQ (listed, stored);
    EXPECT_TRUE (text.startsWith ("001: " + s.unit.getPresetName (0).trim() + "\n")) << text.substring (0, 80);
    EXPECT_EQ (s.unit.getCurrentPreset(), 3);
}

TEST (DeviceManagerThreadOnSim, PresetAndSceneListingReturnsToTheStartOnEveryWayOut)
{
    struct Case
    {
        const char* name;
        bool refuseFirstStatus;     // the unit refuses the first status query
        int exitAtPresetChange;     // the thread is told to exit once this preset was selected (-1: never)
        bool succeeded, stopped;
    };
    const Case cases[] = {
        { "a status query refused", true, -1, false, false },
        { "told to exit", false, 2, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ThreadSim s;
        DeviceManagerThread::Services services;
        services.midi = &s.midi;
        services.sysInfoValid = true;
        services.managerStatusValid = true;
        services.managerStatus.bytes[0] = 3;
        TQ5DeviceManagerThread t (unitInfo(), {}, services);
        if (c.refuseFirstStatus)
        {
            s.unit.aimFaultsAt (OP_COMMAND, TREV_GET_STATUS);
            s.unit.failNextRequests (1, 4);
        }
        s.unit.setRequestCallback ([&] (const sim::SimRequestLogEntry& entry)
        {
            if (entry.isCommand && entry.command == TREV_CHANGE_PRESET && (int) entry.value == c.exitAtPresetChange)
                t.signalThreadShouldExit();
        });
        ASSERT_TRUE (runToEnd (t, 32, 0, 60000));
        s.unit.setRequestCallback (nullptr);

        EXPECT_EQ (t.getJobResult().succeeded(), c.succeeded) << t.getJobResult().describe();
        EXPECT_EQ (t.getJobResult().stopped, c.stopped);
        EXPECT_EQ (s.unit.getCurrentPreset(), 3);
    }
}

TEST (DeviceManagerThreadOnSim, TurningPollingResultsOffEndsThePollingLoop)
{
    ThreadSim s;
    ASSERT_TRUE (s.connect (120000));
    auto* polling = s.threads.getPollingThread();
    ASSERT_NE (polling, nullptr);
    ASSERT_TRUE (polling->isThreadRunning());

    s.manager.setPollingResultsEnabled (false);
    EXPECT_TRUE (polling->waitForThreadToExit (3000));
    const int statusRequests = countCommand (s.unit, TREV_GET_STATUS);
    juce::Thread::sleep (300);
    EXPECT_EQ (countCommand (s.unit, TREV_GET_STATUS), statusRequests);
}

TEST (DeviceManagerThreadOnSim, StatusRecordOfAnyOtherLengthIsRefused)
{
    ThreadSim s;
    auto t = makeThread (s);
    int length = DeviceStatus::size;
    s.setReplyFilter ([&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage>& replies)
    {
        TrevCommand r;
        if (! replies.empty() && readCommand (request, r) && r.command == TREV_GET_STATUS)
            replies[0] = rebuilt (replies[0], [&] (TrevCommand& q) { q.length = length; });
    });

    for (const int bytes : { DeviceStatus::size - 1, DeviceStatus::size + 1, 0, DeviceStatus::size })
    {
        length = bytes;
        EXPECT_EQ (t->pollStatus (true), bytes == DeviceStatus::size) << bytes;
    }
}
