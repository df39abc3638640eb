#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/state/jobs/DeviceJobRequests.h"
#include "device/state/jobs/DeviceJobs.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/NamDevice.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/library/BlockLibraryManager.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class MidiProcessing;
class SysExTransaction;
class EffectManager;

/** The device manager's worker thread: it carries out one device job at a
    time, a long conversation of many request/reply exchanges that must not
    block the message thread.

    A job is chosen by its DeviceJob code and one 32-bit argument (startJob).
    Job 1 is the polling loop, run by the manager's "PollingThread" for as
    long as the unit is connected: it reads the unit's status and block
    states and publishes them in a PollingPublishArea that the message thread
    copies with try-locks only. The definition and name jobs (2, 3, 4, 5, 32,
    34) read the unit's vocabulary into the EffectManager and into the
    thread's own result lists.

    Inside a job the thread talks to the unit with blocking request
    functions: each queues one SysExTransaction on MidiProcessing and waits
    for it in 20 ms steps, checking threadShouldExit() at every step, so a
    stop is honoured within about 20 ms and never needs a kill. A request
    succeeds when its transaction completed and the reply's status is 0.

    The owner (the job runner on the message thread) creates a thread per job,
    gives it its inputs, starts it, copies the progress text while it runs and
    takes its results only after it has ended (the result getters refuse to
    copy while the thread runs). TQ5DeviceManagerThread supplies the unit's
    parameter table and cabinet banks.
*/
class DeviceManagerThread : public juce::Thread,
                            public DeviceJobRequests
{
public:
    /** What the thread talks to and knows of the unit; pointers may be null
        (then the jobs that need them do nothing). */
    struct Services
    {
        MidiProcessing* midi = nullptr;
        EffectManager* effects = nullptr;
        /** Source of the cabinet-code classification; read-only use. */
        TrevDeviceManager* deviceManager = nullptr;
        /** The poll periods the tick writes; null = no polling. */
        PollingIntervals* intervals = nullptr;
        SystemInfo sysInfo {};
        bool sysInfoValid = false;
        /** The device manager's status when the job was created (job 32). */
        DeviceStatus managerStatus {};
        bool managerStatusValid = false;
        /** The settings' preset-number display offset. */
        int presetNumberOffset = 0;
        /** The user block library that job 12 reloads; null = no library. */
        BlockLibraryManager* blockLibrary = nullptr;
    };

    /** The destructor's first wait for a thread its owner could not stop in
        time; past it the wait goes on, logged (a thread is never killed). */
    static constexpr int endWaitMs = 4000;

    /** Upper bounds on what the unit may make a job loop over. */
    static constexpr int maxPresets = 16384;
    static constexpr int maxValueStrings = 1024;
    static constexpr int maxBankSlots = 1024;

    DeviceManagerThread (const DeviceInfo& info, const juce::String& threadName, const Services& services);
    ~DeviceManagerThread() override;

    //==========================================================================
    // Control (message thread).

    /** False when the thread runs; otherwise stores the job, clears the abort
        flag and starts the thread. */
    bool startJob (int code, juce::int32 argument);
    /** The same job run on the calling thread, a worker that serves many jobs
        (DeviceJobWorker), instead of this object's own; stopped the same way.
        False, doing nothing, when the job already runs. */
    bool runJobHere (int code, juce::int32 argument);
    /** True while the job runs, on this object's thread or a worker's. */
    bool isJobActive() const noexcept { return isThreadRunning() || runningElsewhere.load(); }
    /** The softer stop of "Update all presets". */
    void requestAbort() noexcept { abortRequested = true; }
    bool isAbortRequested() const noexcept override { return abortRequested.load(); }
    int getJobCode() const noexcept { return jobCode; }
    juce::int32 getJobArgument() const noexcept { return jobArgument; }

    /** Empty unless the job runs; then a copy taken under progressLock. */
    void getProgressText (juce::String& out) const;
    /** Any thread. */
    void setProgressText (const juce::String& text) override;

    //==========================================================================
    // Polling publish area (message thread: pause flags and try-lock copies).

    PollingPublishArea& getPublishArea() noexcept { return publish; }
    /** The polling loop, while it waits between polls, starts over on its
        own thread as a loop made now would: with `info` and `services`,
        nothing polled yet and its publish area emptied at once. False,
        changing nothing, when it is polling (a request of its own is out or
        queued), ending, or not the polling loop. */
    bool restartPollingLoop (const DeviceInfo& info, const Services& services);
    void setStatusPollingPaused (bool paused);
    void setBlockPollingPaused (bool paused);
    /** The passes the polling loop has ended, each having read the pause
        flags and the clock once and polled what was due: two more passes
        than a count taken now mean a whole pass has looked since. Any thread. */
    juce::uint64 getPollingLoopPasses() const noexcept { return loopPasses.load(); }
    /** False without copying when publishLock is taken; else the published
        status and whether it is valid. */
    bool tryCopyStatus (DeviceStatus& out);
    bool tryCopyBlockStates (std::vector<BlockState>& out);

    //==========================================================================
    // Results (each refuses while the job runs).

    /** Appends the first 16 cabinet names, and only when at least 16 were read. */
    void getCabinetNames (std::vector<TrevDeviceManager::CabinetName>& out) const;
    /** Every cabinet name the last job read (user or scratchpad bank). */
    std::vector<TrevDeviceManager::CabinetName> getAllCabinetNames() const;
    juce::StringArray getPresetNames() const;
    /** The listing of job 32. */
    juce::String getText() const;
    void getNamModels (std::vector<NamModelRecord>& out) const;

    /** Job 12's reload: given before the thread starts (the library's
        beginLoad), taken back after it has ended; null while it runs. */
    void setLibraryLoad (std::unique_ptr<BlockLibraryManager::Load> load);
    std::unique_ptr<BlockLibraryManager::Load> takeLibraryLoad();

    //==========================================================================
    // Blocking request functions (this thread only).

    bool getParameterText (int block, int parameter, juce::uint32& value, juce::String& text);
    bool getParameterValue (int block, int parameter, juce::uint32& value);
    bool savePreset (int number);
    bool changePreset (int number);
    bool getBlockChannel (int block, int& channel);
    bool setBlockChannel (int block, int channel);
    /** The command number as given, for every model; true only when the
        transaction completed and the reply's status is 0. */
    bool sendCommand (int block, int parameter, int command, juce::uint32 value);
    /** The status query; returns statusValid. Without force a valid status is
        taken as it is. */
    bool pollStatus (bool force);
    /** Command 1 for one block, at most two attempts. */
    bool readBlockState (int block, BlockState& out);
    /** Waits for a queued transaction: its final state (1, 2, 3), 0 for null.
        Told to exit, it takes a waiting request out of the queue, unless
        `evenWhenExiting` is set (a request that puts back what a job changed);
        `queuedBehind`, a request the caller queued after this one, is then
        flagged for cancel too, so that it never goes out. */
    int waitForReply (SysExTransaction* transaction, bool evenWhenExiting = false,
                      SysExTransaction* queuedBehind = nullptr);
    /** Waits 250 ms in 10 ms steps; true when told to exit. */
    bool backOff();

    /** One request built by `build` with the thread's codec: queued with a
        3,000 ms time-out and waited for; the final state. On completion the
        first reply is in firstReply (when given) and decoded into the codec's
        reply record. */
    int requestMessage (const std::function<bool (juce::MidiMessage&)>& build, juce::MidiMessage* firstReply = nullptr);

    /** requestMessage in two halves, for a job that keeps its next request
        queued behind the one in flight. queueRequest builds and queues (null
        without a transport, or when the message cannot be built);
        finishRequest waits for it as requestMessage does (0 for null), then
        destroys it. Every queued request must be finished. Given `after` (a
        request queued before), the new one goes out only when that one ends
        complete with a reply `accepts` takes, else it ends cancelled unsent
        (SysExTransaction::sendOnlyAfter). */
    SysExTransactionPtr queueRequest (const std::function<bool (juce::MidiMessage&)>& build,
                                      SysExTransactionPtr after = {}, SysExTransaction::AheadCheck accepts = {});
    int finishRequest (SysExTransactionPtr transaction, juce::MidiMessage* firstReply = nullptr,
                       SysExTransaction* queuedBehind = nullptr);

    /** Requests 0 to count - 1 in that order, each with the next one queued
        behind it, so the transport sends it the moment a reply lands. For
        each: `starting` (may be empty) before its wait, then `take` with its
        final state and first reply. Only for requests that are never asked
        again: nothing is retried. An exit stops it; the request queued ahead
        is then taken back unsent. */
    void requestEachInTurn (int count, const std::function<bool (int, juce::MidiMessage&)>& build,
                            const std::function<void (int)>& starting,
                            const std::function<void (int, int, const juce::MidiMessage&)>& take);

    /** The working status (this thread, or after the thread has ended). */
    DeviceStatus getWorkingStatus() const;

    //==========================================================================
    // The requests the multi-request jobs (DeviceJobs) make through this thread.

    bool sendRequest (const TrevCommand& request, TrevCommand& reply, bool restoring) override;
    bool pollStatus (bool force, DeviceStatus& out) override;
    bool requestBlockDump (int blockId, juce::MemoryBlock& replies) override;
    /** Hands the image to the transport's multi-message sender and waits in
        1 ms steps until it has sent everything; false on refusal or exit. */
    bool sendMultiMessage (const juce::MemoryBlock& image) override;
    bool threadShouldExit() const override { return juce::Thread::threadShouldExit(); }
    juce::uint8 getModel() const override { return deviceInfo.model; }
    int getPresetCount() const override { return presetCount(); }
    int getPresetNumberOffset() const override { return services.presetNumberOffset; }
    bool supportsLayoutViewLinks() const override;
    bool canTakeModifier (int blockId, int parameterId) const override;

    /** The jobs of presets, scenes, blocks, the foot controller and batches:
        give their inputs before startJob and take their results after the
        thread has ended. */
    DeviceJobs& getJobs() noexcept { return jobs; }
    /** What the last of those jobs achieved. */
    const DeviceJobResult& getJobResult() const noexcept { return jobResult; }

    //==========================================================================
    // The unit's tables.

    /** True when the definition job is to read (effect type, parameter id). */
    virtual bool hasParameter (int effectType, int parameterId) = 0;
    /** Job 5: the user bank into cabinetNames and its pseudo parameter, and/or the scratchpad. */
    virtual void readCabinetNames (bool userBank, bool scratchpad) = 0;
    /** Job 5 for one bank: its names and codes into cabinetNames. */
    virtual void readCabinetBank (int bank) = 0;

protected:
    void run() override;
    /** Stores the job and clears the abort flag and result; false while a job runs. */
    bool prepareJob (int code, juce::int32 argument);

    // The jobs.
    void runPollingLoop();
    void pollBlockStates();
    void readAllDefinitions();
    void readOneDefinition();
    void readPresetNames();
    void readPresetSceneNames();
    void readNamModelNames();
    void reloadBlockLibrary();
    void readValueStrings (int block, int parameter);
    void storeDefinitionReply (const juce::MidiMessage& reply);
    void storeValueStringReply (const juce::MidiMessage& reply);
    int presetCount() const;

    /** Called by run for the codes of DeviceJobs. */
    virtual void runOtherJob (int code, juce::int32 argument);
    int queueAndWait (const SysExTransactionPtr& transaction, bool evenWhenExiting);

    Services services;
    TrevCommandCodec command;
    DeviceInfo deviceInfo;
    int jobCode = 0;
    juce::int32 jobArgument = 0;
    std::atomic<bool> abortRequested { false };
    std::atomic<bool> runningElsewhere { false };
    std::atomic<juce::uint64> loopPasses { 0 };

    mutable juce::CriticalSection statusLock;
    bool statusValid = false;
    DeviceStatus status;
    juce::uint32 lastStatusPoll = 0;

    juce::CriticalSection blockListLock;
    std::vector<BlockState> blockStates;
    juce::uint32 lastBlockPoll = 0;

    PollingPublishArea publish;
    struct LoopStart
    {
        DeviceInfo info;
        Services services;
    };
    // Under publish.publishLock: the loop waits between polls (nothing of
    // its own out), and the start it is to make over at its next turn.
    bool loopWaiting = false;
    std::unique_ptr<LoopStart> loopRestart;
    void startLoopOver (const LoopStart& start);

    juce::StringArray presetNames;
    std::vector<TrevDeviceManager::CabinetName> cabinetNames;
    std::vector<NamModelRecord> namModels;
    juce::String text;
    std::unique_ptr<BlockLibraryManager::Load> libraryLoad;
    DeviceJobs jobs { *this };
    DeviceJobResult jobResult;

    mutable juce::CriticalSection progressLock;
    juce::String progressText;

    JUCE_DECLARE_NON_COPYABLE (DeviceManagerThread)
};
