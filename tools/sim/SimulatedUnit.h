#pragma once

#include "sim/SimFrameAssembler.h"
#include "sim/SimRequestLog.h"
#include "sim/SimRouting.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace sim
{
struct TrevCommand;

struct SimParameterDefinition;


/** What the unit says about itself in its version and system-information replies. */
struct SimIdentity
{
    juce::uint8 model = 17;
    juce::uint8 firmwareMajor = 12;
    juce::uint8 firmwareMinor = 0;
    bool beta = false;                      // sent as bit 0x40 of the major number
    juce::uint8 info5 = 0, info6 = 0;
    juce::String versionText = "TQ5 SIM 12.00"; // up to 31 characters, 7-bit
    juce::uint8 statusByte = 0;
    // value1 + value2: the first scratchpad cab number the unit takes (3072,
    // after its user bank from 2048); value2: the user bank's size.
    std::array<juce::uint16, 5> systemInfo { 0, 2048, 1024, 0, 0 };
};

/** The faults the unit can be told to commit. Counters are one-shot budgets
    ("the next n ..."), the others stay until changed. Consumed by the unit
    (content faults) and by PtyServer (timing and transport faults), which
    reads them from each SimReply.
*/
struct SimFaultKnobs
{
    int loseRequests = 0;                // the next n requests are lost on the way: the unit never sees them
    int dropReplies = 0;                 // the next n requests are carried out, but their replies are lost
    juce::uint32 replyDelayMs = 0;       // every reply waits this long before its first byte
    int lateReplies = 0;                 // the next n replies wait lateReplyMs more...
    juce::uint32 lateReplyMs = 3500;     // ...past the editor's usual 3,000 ms time-out
    int corruptChecksums = 0;            // the next n reply frames carry a wrong checksum
    int failRequests = 0;                // the next n requests are refused, changing nothing ...
    int failCode = 14;                   // ... with this command status or 0x64 result code
    int truncateDumps = 0;               // the next n dumps stop before their end ...
    int truncateKeepFrames = 1;          // ... after this many messages (at least the header)
    int garbageBytes = 0;                // bytes of noise written before every reply frame
    int splitChunkBytes = 0;             // every frame written in pieces of this many bytes ...
    juce::uint32 splitGapMs = 0;         // ... with this pause between pieces
    int oversizedFrames = 0;             // the next n replies are preceded by a frame of ...
    int oversizedFrameBytes = 5000;      // ... this many bytes (over the editor's 4,096)
    int closeAfterBytes = -1;            // close the pty after this many bytes of the next reply
    int baudRate = 0;                    // 0: full speed; else baud / 10 bytes per second
    int onlyOpcode = -1;                 // >= 0: the one-shot faults hit only requests of this opcode ...
    int onlyCommand = -1;                // ... and (>= 0) of this command number; the others pass untouched
    int onlyBlock = -1, onlyParameter = -1; // ... and (>= 0) of this block and parameter of a command

    // Counted from the k-th message of a transfer (1-based; 0: off). The messages
    // counted are those of uploads and of dump and backup requests (SimulatedUnit::
    // isTransferMessage), from when the knob was last set; other requests pass.
    int silentFromMessage = 0;           // message k and everything after it go unheard, until the knob changes
    int refuseMessage = 0;               // message k is refused with refuseMessageCode and changes nothing
    int refuseMessageCode = 19;          // 18, 19, 20, 25, 28, 30 are the ones a firmware transfer meets
    int closeAfterMessage = 0;           // message k is carried out, its reply written, then the pty closes
    juce::uint32 programmingDelayMs = 0; // the reply to an upload's end message waits this long
    juce::uint32 rebootMs = 1000;        // after a complete firmware image the unit hears nothing this long
};

/** An image the unit took whole: firmware (0x7D), the 0x6D image, a Velkor
    cabinet (0x5D), the foot controller's firmware (0x04), or the system file
    (0x51, its bytes in `words`). */
struct SimInstalledImage
{
    bool present = false;
    int targetModel = 0;
    int major = 0, minor = 0;            // the version the image carries (not for the system file)
    std::vector<juce::uint32> words;
    int installs = 0;                    // complete images taken of this kind since construction
};

/** The bytes one request produced, with the timing a pty server applies. */
struct SimReply
{
    std::vector<juce::MemoryBlock> frames;   // in order; empty when dropped or unanswered
    juce::MemoryBlock leadingFrame;          // an oversized frame sent before the reply, when asked
    int garbageBytes = 0;                    // noise before every frame
    juce::uint32 delayMs = 0;                // before the first byte
    int splitChunkBytes = 0;
    juce::uint32 splitGapMs = 0;
    int closeAfterBytes = -1;                // close the connection after this many bytes
    bool closeAfter = false;                 // close the connection once the reply (even none) is written
    int baudRate = 0;

    /** Every byte the reply puts on the wire, garbage included, in order. */
    juce::MemoryBlock wireBytes() const;

    /** The reply frames as MIDI messages (garbage and the leading frame left out). */
    std::vector<juce::MidiMessage> messages() const;
};

/** The noise written between frames: control changes, a note and stray data
    bytes, never F0 or F7. */
juce::MemoryBlock simGarbageBytes (int count);

/** A simulated TQ5 (model 17) that answers the device protocol.

    Feed it the bytes the editor sends (receiveBytes) and it answers every
    complete SysEx request with the reply frames the unit sends, changing its
    state as the unit would: identity, firmware, device name, 512 presets
    (names, opaque images, scene names, grids), the edited preset with its
    scenes, grid, block channels, bypass states and parameter values, and the
    cabinet banks. Tests drive the front panel (frontPanel...) as a user at the
    unit would, read the state back, set fault knobs and assert on the request
    log.

    Thread-safe: every public function takes the unit's lock (stateLock), so a
    PtyServer thread may feed requests while a test thread turns knobs. The
    request callback is called on the feeding thread after the lock is released.
*/
class SimulatedUnit
{
public:
    static constexpr int presetCount = 512;
    static constexpr int sceneCount = 8;
    static constexpr int modifierBlockCount = 32;   // ID_MODIFIER1 .. ID_MODIFIER32
    static constexpr int globalBlockCount = 8;      // the global blocks G1 .. G8 a block may link to
    static constexpr int gridCells = 48;
    static constexpr int statusBytes = 496;
    static constexpr int blockStateBytes = 80;
    static constexpr int defaultPresetValues = 8192;  // 16-bit values of a preset image
    static constexpr int defaultCabinetWords = 2048;  // 32-bit words of a cabinet image

    SimulatedUnit();
    ~SimulatedUnit();

    //==========================================================================
    /** Feeds received bytes; returns the reply of every request they completed. */
    std::vector<SimReply> receiveBytes (const void* data, size_t size);

    /** Convenience for in-process tests: sends one message and returns the
        frames of its reply (fault knobs apply; timing is ignored). */
    std::vector<juce::MidiMessage> request (const juce::MidiMessage& message);

    //==========================================================================
    // Identity
    void setIdentity (const SimIdentity& identity);
    SimIdentity getIdentity() const;
    void setFirmware (int major, int minor, bool beta = false);
    void setDeviceName (const juce::String& name);
    juce::String getDeviceName() const;

    //==========================================================================
    // Front panel: changes made at the unit, as a user would make them.
    void frontPanelChangePreset (int preset);
    void frontPanelChangeScene (int scene);
    void frontPanelRenamePreset (const juce::String& name);   // the edited preset; marks it edited
    void frontPanelRenameScene (int scene, const juce::String& name);
    void frontPanelSetGridCell (int position, juce::uint16 blockId, juce::uint16 connectionMask);
    void frontPanelClearGrid();
    void frontPanelSetChannel (int blockId, int channel);
    void frontPanelSetBypass (int blockId, bool bypassed);
    void frontPanelSetParameter (int blockId, int parameterId, float value); // in the parameter's units
    /** A setting the unit holds outside its parameter's range, unclamped (a
        unit whose firmware knows more values than the editor, or a damaged
        store): the unit reads it back as it is. */
    void storeUncheckedSetting (int blockId, int parameterId, float value);
    /** A song, section or set-list name typed at the unit, from the first id
        of its run (SimSongParameters): two characters a value, 0 after the end. */
    void frontPanelSetSongName (int firstId, const juce::String& name);
    void frontPanelSavePreset (int location);
    /** A layout name (block 199, first id 1944 + 32 x layout) or a custom
        display text (blocks 199 and 200, the first id of its run) typed at
        the unit: one character code a parameter, 0 after the end. */
    void frontPanelSetKpText (int blockId, int firstId, const juce::String& text);
    /** The unit's EZ mode and what it shows: the controller (0-based), its
        layout and view (0-based) and the selected switch (above 11: none). */
    void frontPanelSetEzMode (bool on, int controller = 0, int layout = 0, int view = 0, int footswitch = 12);
    /** The foot controllers plugged in: their firmware versions (bits 8..13
        major, 0..7 minor, 0x4000 beta), at most four; the count is the
        number of non-zero versions. */
    void setKpControllers (const std::vector<int>& versions);
    /** Scene operations as the unit's own scene pages make them: a block's
        channel and bypass state in any scene, a modifier attached to a
        parameter, and the last word (bytes 76..79) of a block's state
        record, which the unit keeps for its own use (0 by default). */
    void frontPanelSetSceneChannel (int blockId, int scene, int channel);
    void frontPanelSetSceneBypass (int blockId, int scene, bool bypassed);
    void frontPanelAttachModifier (int blockId, int parameterId, int modifierBlock);
    void setBlockStateLastWord (int blockId, juce::uint32 value);
    /** What the unit measures for a block's graph trace (0..3): command 34
        reports a number that changes with every new curve, command 35 the
        128 points of the curve. */
    void setGraphCurve (int blockId, int trace, const std::vector<float>& points);

    /** The preset's CPU load as the status reports it (a fraction, 0.42 for
        42 %); a negative load lets it move with every poll (the default). */
    void setCpuLoad (float load);
    /** The CPU-limit state command 155 reports (non-zero: over the limit, muted). */
    void setCpuLimitState (int state);
    /** The CPU warning threshold command 160 reports (default 0.87). */
    void setCpuThreshold (float threshold);
    static constexpr juce::uint32 cpuLimitStateCommand = 155;

    /** The level (linear, 1.0 full scale) command 76 reports for a meter id
        (0, 2..7, 16..23); a negative level lets it sweep slowly with every
        request again (the default). */
    void setMeterLevel (int meterId, float level);
    /** The level outputs 1 and 2 (blocks 42, 43) report for their VU
        parameters 16 and 17 through command 25; negative: it moves (the default). */
    void setOutputMeterLevel (int blockId, int parameterId, float level);
    /** What the tuner block (35) reads, as command 25 reports its parameters
        1 to 4: the note (0 = A), the frequency in Hz, the deviation in cents
        and the string (0-based). Any float passes, NaN and infinities too. */
    void setTunerReading (float note, float hz, float cents, float string);

    /** Names of stored presets and cabinets, set directly (test set-up). */
    void setStoredPresetName (int preset, const juce::String& name);
    /** The scene a stored preset starts in (0-based), which the preset
        summary (command 159) reports at offset 8. */
    void setPresetDefaultScene (int preset, int scene);
    void setCabinetName (int bank, int slot, const juce::String& name);

    //==========================================================================
    // State, as tests read it.
    int getCurrentPreset() const;
    bool isEdited() const;
    int getCurrentScene() const;
    juce::String getPresetName (int preset) const;      // the stored name (what command 42 reports)
    juce::String getEditedPresetName() const;
    juce::String getSceneName (int scene) const;
    SimGridCell getGridCell (int position) const;
    int getChannel (int blockId) const;
    bool isBypassed (int blockId) const;
    int getSceneChannel (int blockId, int scene) const;
    bool isBypassedInScene (int blockId, int scene) const;
    float getParameter (int blockId, int parameterId) const; // channel = the block's current channel
    float getParameterInChannel (int blockId, int channel, int parameterId) const;
    /** The modifier block attached to a parameter of the edited preset, 0 none. */
    int getModifier (int blockId, int parameterId) const;
    juce::String getCabinetName (int bank, int slot) const;
    int getCabinetBankSize (int bank) const;
    std::vector<juce::uint16> getPresetImage (int preset) const;   // -1: the edited preset
    std::vector<juce::uint32> getCabinetImage (int cabNumber) const;

    /** The records the unit reports: the 496-byte status (command 46) and the
        80-byte state of one block (command 1). */
    std::array<juce::uint8, statusBytes> makeDeviceStatus() const;
    std::array<juce::uint8, blockStateBytes> makeBlockState (int blockId) const;

    //==========================================================================
    // Memory beyond presets and cabinets (SimUnitMemory.cpp).
    /** NAM model slots the unit stores (0, the default: none, and the NAM
        messages and command 166 are answered as by a unit without them). */
    void setNamSlotCount (int slots);
    int getNamSlotCount() const;
    /** The 16,384 words stored in NAM slot n; empty when never written. */
    std::vector<juce::uint32> getNamSlotImage (int slot) const;
    /** Soft resets of the amp (command 165, parameter 16301) per channel. */
    int getSoftResetCount (int channel) const;
    /** The number of channels the block's state reports (negative: its type's own). */
    void setBlockChannelCount (int blockId, int count);

    //==========================================================================
    // Fault knobs (see SimFaultKnobs).
    void setFaultKnobs (const SimFaultKnobs& knobs);
    SimFaultKnobs getFaultKnobs() const;
    /** Captures taken (0x40 code 2) since construction. */
    int getCaptureCount() const;
    /** The samples of the last capture; empty before the first. */
    std::vector<float> getLastCapture() const;
    /** The next `count` requests never reach the unit, as on a link that loses
        them: nothing changes and nothing answers (logged as lost). */
    void loseNextRequests (int count);
    /** The next `count` requests are carried out, but their replies are lost. */
    void dropNextReplies (int count);
    void setReplyDelay (juce::uint32 ms);
    void answerLate (int count, juce::uint32 ms = 3500);
    void corruptNextChecksums (int count);
    /** The next `count` requests are refused with `code` before the unit
        looks at them, so they change nothing. */
    void failNextRequests (int count, int code);
    void truncateNextDumps (int count, int keepFrames);
    void setGarbageBetweenFrames (int bytes);
    void splitFrames (int chunkBytes, juce::uint32 gapMs);
    void sendOversizedFrames (int count, int bytes = 5000);
    void closeAfterBytes (int bytes);
    void setByteRate (int baud);
    /** The byte-rate knob (0: full speed). */
    int getByteRate() const;
    /** Aims the one-shot faults (lose, drop, late, corrupt, fail, truncate, oversize,
        close) at requests of one opcode and, when command >= 0, one command
        number; -1 aims them at every request again. */
    void aimFaultsAt (int opcode, int command = -1);
    /** Narrows the aim to command messages of one block and parameter (-1: any). */
    void aimFaultsAtParameter (int block, int parameter);
    /** The next `count` inserts are answered with `status` (2 no room, 7 not
        enough CPU) and place nothing. */
    void refuseNextInserts (int count, int status);
    /** The next `count` value sets (command 9) of one performance slot's
        parameters (block 201, or block 1 when global) are refused with
        `status` and store nothing (SimUnitPerform.cpp). */
    void refusePerformSlotSets (bool global, int slot, int count, int status);
    void clearFaults();

    /** Counted from the k-th message of a transfer (SimFaultKnobs; 0 turns
        each off). Setting any of them starts the count again from 1. */
    void silenceFromTransferMessage (int k);
    void refuseTransferMessage (int k, int code);
    void closeAfterTransferMessage (int k);
    /** Transfer messages counted since a counted knob was last set. */
    int getTransferMessageCount() const;
    /** The flash's time: the reply to every upload's end message waits this long. */
    void setProgrammingDelay (juce::uint32 ms);
    /** How long the unit hears nothing after a complete firmware image. */
    void setRebootTime (juce::uint32 ms);

    //==========================================================================
    // Images (SimUnitImages.cpp): firmware, the 0x6D image, Velkor cabinets,
    // the foot controller's firmware and the system file.
    /** The last complete image of the family (its header opcode: 0x7D, 0x6D,
        0x5D, 0x04, 0x51); `present` false when none came since construction. */
    SimInstalledImage getInstalledImage (juce::uint8 headerOpcode) const;
    /** True while the unit reboots after a firmware image (it hears nothing). */
    bool isRebooting() const;
    /** The system file: what a backup (0x43) sends and a restore replaces. */
    std::vector<juce::uint8> getSystemFile() const;
    void setSystemFile (const std::vector<juce::uint8>& bytes);
    /** A cabinet slot of the user bank (0-based) made empty: its dump's first
        word is 0xFFFF and its name "<EMPTY>". */
    void clearCabinetSlot (int bank, int slot);

    //==========================================================================
    // Request log.
    std::vector<SimRequestLogEntry> getRequestLog() const;
    size_t getRequestCount() const;
    /** Requests with the opcode (and, for 0x01, the command number when >= 0). */
    int countRequests (int opcode, int command = -1) const;
    void clearRequestLog();

    /** Requests received since construction (clearRequestLog does not reset it). */
    size_t getTotalRequestCount() const;
    /** Of those, the ones answered with at least one frame. */
    size_t getAnsweredRequestCount() const;

    /** For end-to-end tests on a pty: blocks the calling (test) thread until
        getTotalRequestCount() reaches count or the time runs out; true when
        reached. Never call it on a thread that feeds the unit. */
    bool waitForRequests (size_t count, int timeoutMs) const;
    /** Called on the feeding thread for every request, after the lock is released. */
    void setRequestCallback (std::function<void (const SimRequestLogEntry&)> callback);

    /** Every refusal the unit makes, other than a fault knob's, is noted for the
        test support, which fails the running test with it (SimRefusalWatch.h).
        A test that sends what a unit refuses on purpose says so here. */
    void expectRefusals (bool expected = true);

    /** A set outside its parameter's range is clamped by the unit, answered
        with success and marked `outOfRange` in the log; the test support fails
        the running test with it (SimRefusalWatch.h) unless the test says here
        that it sends one on purpose. */
    void expectOutOfRange (bool expected = true);

private:
    // The records above, built with stateLock already held by the caller.
    std::array<juce::uint8, statusBytes> deviceStatusLocked() const;
    std::array<juce::uint8, blockStateBytes> blockStateLocked (int blockId) const;

    struct BlockRuntime
    {
        std::array<int, sceneCount> channel {};       // per scene
        std::array<bool, sceneCount> bypassed {};     // per scene
        int globalLink = 0;                           // 0: not linked to a global block
    };

    struct PresetRecord
    {
        juce::String name;
        std::array<juce::String, sceneCount> sceneNames;
        int defaultScene = 0;   // 0-based, as the preset summary (command 159) reports it
        std::array<SimGridCell, gridCells> grid {};
        std::vector<juce::uint16> image;   // as uploaded; empty: built from the record when asked for
        // The preset's own block channels, bypass states and values, kept when
        // it is stored (settings outside the preset are not among them).
        std::map<int, BlockRuntime> blocks;
        std::map<juce::uint64, float> values;
        // Modifier block attached to (block, parameter).
        std::map<std::pair<int, int>, int> modifiers;
    };

    struct UploadInProgress
    {
        juce::uint8 family = 0;     // header opcode, 0 = none
        int bank = 0, number = 0;   // preset location, or cab number in number, block id in number
        int announced = 0;
        std::vector<juce::uint32> items;
    };

    /** One command being answered: the request, the reply it fills in and its log entry. */
    struct CommandExchange
    {
        const TrevCommand& q;
        TrevCommand& r;
        SimRequestLogEntry& entry;
        int block = 0, parameter = 0;

        /** Answers with a status and no payload, and says why in the log. */
        void refuse (int status, const juce::String& why);
    };

    struct GraphCurve
    {
        juce::int32 serial = 0;
        std::array<float, 128> points {};
    };

    SimReply handleFrame (const juce::MemoryBlock& frame, SimRequestLogEntry& entry);
    /** Fills the entry's command fields when the frame is a readable command. */
    static void readRequest (const juce::MemoryBlock& frame, SimRequestLogEntry& entry);
    /** Whether the one-shot faults are aimed at this request. */
    bool isTargeted (const SimRequestLogEntry& entry) const noexcept;
    /** The faults that stop a request before the unit looks at it (lose,
        fail); true when one did, the reply then made. */
    bool faultBeforeAnswer (const juce::MemoryBlock& frame, SimReply& reply, SimRequestLogEntry& entry);
    void answer (const juce::MemoryBlock& frame, SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames,
                 bool& isDump);
    void answerCommand (const juce::uint8* data, int size, SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames);
    /** The last capture on the capture block's graphs (SimUnitCapture.cpp). */
    void plotCapture();
    /** The capture requests (0x40) and the capture store (0x3F); false for other opcodes (SimUnitCapture.cpp). */
    bool answerCapture (const juce::uint8* data, int size, juce::uint8 opcode, SimRequestLogEntry& entry,
                        std::vector<juce::MemoryBlock>& frames, bool& isDump);
    /** The faults that act on the reply: cut dumps, lost replies, checksums, timing. */
    void applyFaults (SimReply& reply, SimRequestLogEntry& entry, bool isDump);

    // The command families, one file each (SimUnitGrid.cpp, SimUnitPresets.cpp,
    // SimUnitParameters.cpp, SimUnitNames.cpp): each answers the commands it
    // owns and returns false for the others.
    bool answerGridCommand (CommandExchange& x);
    bool answerPresetSceneCommand (CommandExchange& x);
    bool answerPresetInfoCommand (CommandExchange& x);
    bool answerParameterCommand (CommandExchange& x);
    // The parameter commands one by one (SimUnitParameters.cpp).
    /** The definition the command names; null, refused, when there is
        none (a block the unit does not know is named as such when asked). */
    const SimParameterDefinition* definitionOrRefusal (CommandExchange& x, bool namesTheBlock);
    void answerParameterSet (CommandExchange& x);
    void answerParameterStep (CommandExchange& x);
    void answerParameterExecute (CommandExchange& x);
    void answerParameterReset (CommandExchange& x);
    void answerParameterGet (CommandExchange& x);
    void answerParameterDefinition (CommandExchange& x);
    void answerValueString (CommandExchange& x);
    void answerGraph (CommandExchange& x);
    bool answerModifierCommand (CommandExchange& x);
    bool answerBlockCommand (CommandExchange& x);
    bool answerNameCabinetCommand (CommandExchange& x);
    bool answerGraphRefreshCommand (CommandExchange& x);
    bool answerMeterCommand (CommandExchange& x);   // SimUnitMeters.cpp
    bool answerTunerCommand (CommandExchange& x);   // SimUnitTuner.cpp
    bool answerPerformCommand (CommandExchange& x); // SimUnitPerform.cpp
    /** The foot controller's own refusals (SimUnitFootController.cpp); the
        rest of its commands are parameter commands. */
    bool answerFootControllerCommand (CommandExchange& x);
    /** The definition of a parameter as the unit holds it now: the foot
        controller's (whose function lists follow the switch's category)
        or, for every other block, `findDefinition`'s. nullptr when the unit has no such
        parameter. The pointer is valid until the next call; stateLock held. */
    const SimParameterDefinition* definitionOf (int blockId, int parameterId) const;
    /** A foot-controller text read back as one (a run's first id) and the
        display texts of a switch (SimUnitFootController.cpp). */
    void replyWithFootControllerText (CommandExchange& x) const;
    juce::String kpRunText (int blockId, int firstId, int length) const;
    juce::String kpLcdText (int footswitch) const;
    bool firmwareFrom (int major, int minor) const noexcept;
    /** A parameter's definition as this firmware knows it (the Velkor types
        with their value texts from 7.00, plain numbers before). */
    const SimParameterDefinition* findDefinition (int block, int parameter) const;
    void replyWithValue (CommandExchange& x, const SimParameterDefinition& d, float v) const;
    /** A name run of the songs (SimUnitSongs.cpp): the query of its first id
        and a set of any of its ids answer with the whole name as their text. */
    void replyWithSongName (CommandExchange& x) const;
    /** Stores an edited value, marks the preset edited and answers with it. */
    void storeEditedValue (CommandExchange& x, const SimParameterDefinition& d, float v, const char* what);
    /** The amount one step (10-13) moves the parameter. */
    static float stepOf (const SimParameterDefinition& d, bool fine) noexcept;
    /** Why the unit refuses a set of this value (nullptr: it takes it). */
    static const char* refusalOfSet (const SimParameterDefinition& d, int command, float given) noexcept;

    // Dumps asked for and uploads received (SimUnitTransfers.cpp).
    void answerPresetDump (const juce::uint8* data, int size, SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames);
    void answerCabinetDump (const juce::uint8* data, int size, SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames);
    void answerBlockDump (const juce::uint8* data, int size, SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames);
    int receiveUpload (const juce::MemoryBlock& frame, juce::uint8 opcode);

    void loadPreset (int preset);
    static bool isOutsidePreset (int blockId) noexcept;
    void storeEditedPreset (int location);
    std::vector<juce::uint16> imageOf (int preset) const;
    std::vector<juce::uint16> buildImage (const PresetRecord& record, bool withValues, int preset) const;
    std::vector<juce::uint16> fallbackImage (int preset) const;
    void takeImage (PresetRecord& target, const std::vector<juce::uint16>& image);
    void markEdited();
    std::vector<juce::uint32> cabinetImageOf (int bank, int slot) const;
    std::vector<juce::uint16> blockDumpValues (int blockId) const;
    void applyBlockDumpValues (int blockId, const std::vector<juce::uint32>& values);
    float valueOf (int blockId, int channel, int parameterId) const;
    void setValue (int blockId, int channel, int parameterId, float value);
    int channelOf (int blockId) const;          // in the current scene
    bool bypassOf (int blockId) const;          // in the current scene
    int channelCountOf (int blockId) const;
    bool isKnownBlock (int blockId) const;
    static juce::uint64 valueKey (int blockId, int channel, int parameterId) noexcept;
    static int cabBankOfNumber (int cabNumber, int& slot) noexcept;
    /** One value of a block dump and back: in Cab and IR Player blocks lists
        and whole numbers as themselves, any other value normalised x 65535. */
    static bool dumpsPlainValues (int blockId) noexcept;
    static juce::uint16 dumpWordOf (int blockId, const SimParameterDefinition& d, float value) noexcept;
    static float valueOfDumpWord (int blockId, const SimParameterDefinition& d, juce::uint32 word) noexcept;

    // Images and the system file (SimUnitImages.cpp).
    /** The uploads of firmware, the 0x6D image, Velkor cabinets, the foot
        controller's firmware and the system file, and the backup request;
        false for other opcodes. */
    bool answerImageTransfer (const juce::MemoryBlock& frame, SimRequestLogEntry& entry,
                              std::vector<juce::MemoryBlock>& frames, bool& isDump);
    int receiveImageMessage (const juce::uint8* data, int size, juce::uint8 family, int part, SimRequestLogEntry& entry);
    int receiveSystemMessage (const juce::uint8* data, int size, juce::uint8 opcode, SimRequestLogEntry& entry);
    void answerBackupRequest (SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames);
    /** Ends a reboot whose time is over: the unit then runs the image it took. */
    void settleRebootLocked();
    bool rebootOverLocked() const noexcept;
    /** The identity the unit reports now: the new firmware's once its reboot is over. */
    SimIdentity runningIdentityLocked() const;
    /** Messages the counted faults count: uploads, dump and backup requests. */
    static bool isTransferMessage (juce::uint8 opcode) noexcept;
    /** The end message of an upload of any kind. */
    static bool isUploadEnd (const SimRequestLogEntry& entry) noexcept;
    /** The counted faults that stop a request before the unit sees it; true when one did. */
    bool countedFaultBeforeAnswer (SimReply& reply, SimRequestLogEntry& entry);
    void restartTransferCount() noexcept;

    struct ImageUpload
    {
        bool open = false;
        int targetModel = 0, major = 0, minor = 0;
        int announced = 0;
        std::vector<juce::uint32> items;
    };
    std::map<int, ImageUpload> imageUploads;            // by header opcode
    std::map<int, SimInstalledImage> installedImages;   // by header opcode
    bool kpLeadSeen = false;                            // the foot controller waits for its firmware
    std::vector<juce::uint8> systemFile;
    juce::uint32 rebootEndsAtMs = 0;
    bool rebooting = false;
    int transferMessages = 0;        // counted since a counted knob was set
    bool transferSilenced = false;   // silentFromMessage was reached

    // The memory beyond presets and cabinets (SimUnitMemory.cpp).
    bool answerMemoryCommand (CommandExchange& x);
    /** The NAM requests and uploads; false (not answered) on a unit without NAM slots. */
    bool answerNamTransfer (const juce::MemoryBlock& frame, SimRequestLogEntry& entry, std::vector<juce::MemoryBlock>& frames);
    /** What command 75 reports of a stored cabinet: 0x30 for a high-resolution block, else 0. */
    juce::uint32 cabinetFlagsOf (int bank, int slot) const;

    struct NamUpload
    {
        bool open = false;
        int slot = 0;
        int announced = 0;
        std::vector<juce::uint32> words;
    };

    mutable std::mutex stateLock;
    std::map<int, juce::uint32> blockStateLastWords;   // bytes 76..79 of a block's state record

    SimFrameAssembler assembler;
    SimIdentity identity;
    SimFaultKnobs knobs;
    juce::String deviceName { "TQ5 Sim" };
    static constexpr int deviceNameLength = 32; // parameters 1334.. of the Global block

    std::vector<PresetRecord> presets;
    PresetRecord edited;       // the preset being edited
    int currentPreset = 0;
    bool editedFlag = false;
    int currentScene = 0;
    SimRouting routing;       // the selected position and the routing edits on edited.grid
    juce::uint32 statusCounter = 0;
    float cpuLoad = -1.0f;         // negative: moves with every poll
    int cpuLimitState = 0;
    float cpuThreshold = 0.87f;
    std::map<int, BlockRuntime> blocks;
    std::map<juce::uint64, float> values;   // sparse: only values that differ from the default
    std::map<std::pair<int, int>, GraphCurve> graphs;   // (block, trace)
    // A command answered by other frames than its reply (the block refresh)
    // leaves them here for answerCommand; stateLock held.
    bool commandNoReply = false;
    std::vector<juce::MemoryBlock> commandPushed;
    struct PerformRefusal
    {
        int block = 0, slot = -1, count = 0, status = 0;
    } performRefusal;   // refusePerformSlotSets
    mutable std::unique_ptr<SimParameterDefinition> kpDefinition;   // what definitionOf last made
    mutable std::unique_ptr<SimParameterDefinition> pitchNoteDefinition;   // a custom note named from its tonic
    std::map<int, int> blockSetCounts;   // changes of each block's values, as command 131 reports them
    std::map<int, float> meterLevels;    // fixed levels by meter id (command 76) or block x 256 + parameter (25)
    std::map<int, int> meterSweeps;      // requests answered so far by each moving level
    std::array<float, 4> tunerReading { 0.0f, 110.0f, 0.0f, 4.0f };   // note, Hz, cents, string

    std::array<std::vector<juce::String>, 5> cabinetNames;
    std::map<int, std::vector<juce::uint32>> cabinetImages;  // key bank x 1024 + slot
    static constexpr int scratchpadFirstCab = 3072;            // cab number of scratchpad slot 1
    struct CaptureState
    {
        int busyLength = 3;          // status polls that read busy after a test or capture
        int busyPolls = 0;
        int count = 0;               // captures taken
        bool plenix = false;         // the last capture was taken as IR type 2
        bool stored = false;         // the last capture went into a user slot
        std::vector<float> samples;  // the last capture; empty before the first
    } capture;

    UploadInProgress upload;

    int namSlots = 0;
    std::map<int, std::vector<juce::uint32>> namImages;   // by slot
    NamUpload namUpload;
    std::map<int, int> softResets;                         // by amp channel
    std::map<int, int> channelCountOverrides;              // by block id

    std::vector<SimRequestLogEntry> requestLog;
    size_t requestsSeen = 0;
    size_t requestsAnswered = 0;
    mutable std::condition_variable requestArrived;
    std::function<void (const SimRequestLogEntry&)> requestCallback;
    bool refusalsExpected = false;
    bool outOfRangeExpected = false;

    JUCE_DECLARE_NON_COPYABLE (SimulatedUnit)
};

} // namespace sim
