#pragma once

#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/messages/DeviceMessages.h"
#include "device/state/manager/DeviceStatus.h"
#include "model/grid/BlockData.h"
#include "manager/worker/TolmManageJob.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

class BlockLibraryManager;
class EffectLayoutManager;
class EffectManager;
class EffectPage;
class MidiProcessing;
class SysExTransaction;
class TrevDeviceManager;

/** The memory manager's worker: one run carries out one job kind over a list
    of jobs, one job per memory slot, with blocking request/reply exchanges,
    while the manager's window keeps painting its progress bar. It writes
    presets, cabinets and NAM models, reads them back for export, updates or
    soft-resets the amp channels of presets, and reads every block of presets
    for the block library.

    A worker serves one run. The manager's message thread creates it with the
    unit's identity, fills its job list (clearJobs, addJob), starts it with a
    kind (startJob), polls its progress and each job's done flag from its
    timer, and takes the results only after the thread has ended: the export
    kinds' data (getJobData) and the blocks kind 9 made (takeExportedBlocks),
    which the message thread adds to the block library itself, since the
    library's items are the message thread's. While the thread runs, the job
    list cannot change and results are refused.

    Inside a run every wait polls threadShouldExit(): a transaction in 20 ms
    steps, the multi-message sender in 1 ms steps, the pause flag in 100 ms
    steps. A stop request ends the run at the next check: a request still
    queued is withdrawn unsent, one in flight ends with its own time-out. Its
    owner (TolmManageThreadOwner) never relies on juce::Thread::stopThread.

    Locks, each held only for the read or write it names, never two at once:
    jobListLock (the list and the done flags), progressLock (fraction and
    text), pauseLock (the pause flag). TQ5TolmManageThread supplies kind 8.
*/
class TolmManageThread : public juce::Thread
{
public:
    /** What the worker talks to; any may be absent (then what needs it is not
        done). They must outlive the thread. */
    struct Services
    {
        MidiProcessing* midi = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
        EffectLayoutManager* layouts = nullptr;
        EffectManager* effects = nullptr;
        /** Only its presence is looked at: without a library kind 9 makes no items. */
        BlockLibraryManager* blockLibrary = nullptr;
        /** What the settings add to a preset location to show it (the unit's own numbering). */
        int presetDisplayOffset = 0;
    };

    /** Time-outs of the requests: every command and block request, and the
        save of kind 1 and the whole-dump reads of kinds 4 to 6. */
    static constexpr int commandTimeoutMs = 3000;
    static constexpr int longTimeoutMs = 10000;
    /** The amp block whose channels kinds 7 and 8 work on, and its type parameter. */
    static constexpr int ampBlock = 58;
    static constexpr int ampTypeParameter = 6;

    TolmManageThread (const DeviceInfo& info, const Services& services);
    ~TolmManageThread() override;

    //==========================================================================
    // Configuration (message thread, while the thread does not run).

    /** Deletes every job; does nothing while the thread runs. */
    void clearJobs();
    /** Appends a job (not done); does nothing while the thread runs. */
    void addJob (int index, int value, const juce::MemoryBlock& data, bool nameChanged, const juce::String& name);
    void addJob (int index, int value) { addJob (index, value, {}, false, {}); }
    /** Stores the kind and starts the thread; false, nothing changed, while it runs. */
    bool startJob (TolmManageJobKind kind);
    TolmManageJobKind getKind() const noexcept { return kind; }

    //==========================================================================
    // Observation and control (any thread).

    /** While the thread runs: the text copied out and the fraction 0..1;
        otherwise 0 with the text left as it was. */
    double getProgress (juce::String& text) const;
    void setProgress (double fraction, const juce::String& text);
    /** The done flag of the first job with that index; false when there is none. */
    bool isJobDone (int index) const;
    /** The done flag of every job, in the order they were added, under one
        hold of the job-list lock (the caller knows each job's position);
        returns how many are done. */
    int getDoneFlags (std::vector<char>& out) const;
    /** A copy of the data of the first done job with that index; false while
        the thread runs or when there is none. */
    bool getJobData (int index, juce::MemoryBlock& out) const;
    bool isPaused() const;
    void setPaused (bool paused);

    /** The library items kind 9 made, in order (empty while the thread runs;
        taken once). The manager adds them to the library and writes them. */
    std::vector<std::unique_ptr<BlockData>> takeExportedBlocks();

protected:
    void run() override;
    /** Kind 8: the unit's own job; the base has none. */
    virtual void runModelJob() {}

    //==========================================================================
    // Blocking requests (this thread). Each queues one transaction and waits
    // for it; "true" means it completed and the reply's status is 0.

    bool changePreset (int location);
    bool savePreset (int location, int timeoutMs = commandTimeoutMs);
    bool resetBlock (int block);
    bool setBlockChannel (int block, int channel);
    bool getBlockState (int block, BlockState& out);
    /** Command 26: the 32-bit value as a float and the payload's text. */
    bool getParameterText (int block, int parameter, float& value, juce::String& text);
    /** Command 27: the 32-bit value. */
    bool getParameterValue (int block, int parameter, juce::uint32& value);
    /** Command 57: the modifier block driving the parameter (0 none). */
    bool getModifierValue (int block, int parameter, juce::uint32& value);
    /** The command given, with a float value. A refused set loses the value,
        so the status is read too. */
    bool setParameter (int command, int block, int parameter, float value);
    /** The clear command (0x1B) of a cabinet slot: true on a 0x64 reply with result 0. */
    bool clearCabSlot (int bank, int slot);

    /** One request built by `build` with the worker's codec and the time-out:
        its final state; on completion the first reply is decoded into the
        codec's reply record and copied into firstReply when given. */
    int request (const std::function<bool (juce::MidiMessage&)>& build, int timeoutMs,
                 juce::MidiMessage* firstReply = nullptr);
    /** The shared wait (BlockingRequests::waitForReply); 0 for null. */
    int waitForReply (SysExTransaction* transaction);
    /** The shared sender wait (BlockingRequests::sendMessageStream). */
    bool sendMessageStream (const juce::MemoryBlock& messages);
    bool replyIsSuccess (int state) const noexcept;

    //==========================================================================
    // What the jobs share.

    /** Sleeps in 100 ms steps while paused and not told to stop; true when
        the run may go on. */
    bool waitWhilePaused();
    void setDone (TolmManageJob& job);
    /** The job at position n (null entries are left out when the list is made). */
    TolmManageJob* jobAt (int n) const noexcept;
    int numJobs() const noexcept;
    /** A preset location as the unit shows it. */
    int displayNumber (int location) const noexcept { return location + services.presetDisplayOffset; }

    /** The page of the block's layout that a unit of this firmware shows for
        the selector value: the variant holding the value (else the first with
        no values, else the first), then its first page 0 that is shown for
        the value and admitted by the firmware. Null when there is none. */
    const EffectPage* findLayoutPage (int blockId, int value) const;

    /** Kinds 7 and 8 share the walk over the presets: select the preset,
        read the amp's channels, run `perChannel` on each channel (it returns
        whether every step of that channel succeeded; the progress text is
        `textFormat` with the display number, 1 and the channel letter), put
        the amp's channel back and save. A job is done only when every step of
        every channel succeeded and the preset was saved. */
    void runAmpChannelJobs (const char* textFormat, const std::function<bool (int channel)>& perChannel);

    Services services;
    DeviceInfo deviceInfo;
    TrevCommandCodec command;

private:
    struct ValueEntry;

    void writePresets();
    bool writePreset (TolmManageJob& job, int n);
    void writeCabs();
    bool writeCab (TolmManageJob& job, bool clearsEmpty, int& steps);
    void writeNamModels();
    void exportPresets();
    void exportCabs();
    void exportNamModels();
    /** The shared loop of kinds 4 to 6; `read` fills a job's data, true when it was read. */
    void exportEach (const std::function<juce::String (int n, int count, const TolmManageJob&)>& text,
                     const std::function<bool (TolmManageJob&)>& read);
    void updateAmpChannels();
    bool updateAmpChannel (int channel);
    bool readAmpValues (const EffectPage& page, std::vector<ValueEntry>& values);
    void exportPresetBlocks();
    bool exportBlocksOfPreset (const TolmManageJob& job, int n, const juce::String& stamp,
                               std::vector<std::unique_ptr<BlockData>>& made);
    /** Reads a block into the record; false when it could not be read (a
        shunt, a failed state read or three failed dump reads). */
    bool readBlockData (BlockData& block, int blockId);
    bool requestBlockData (int blockId, juce::MemoryBlock& bytes);
    bool readStatus (DeviceStatus& out);
    void setStepProgress (int steps, int total, const juce::String& text);

    TolmManageJobKind kind = TolmManageJobKind::None;
    mutable juce::CriticalSection jobListLock;
    std::vector<std::unique_ptr<TolmManageJob>> jobs;
    mutable juce::CriticalSection progressLock;
    double progress = 0.0;
    juce::String progressText;
    mutable juce::CriticalSection pauseLock;
    bool paused = false;
    std::vector<std::unique_ptr<BlockData>> exportedBlocks;

    JUCE_DECLARE_NON_COPYABLE (TolmManageThread)
};
