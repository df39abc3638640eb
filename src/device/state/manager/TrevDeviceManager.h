#pragma once

#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/manager/BusyCounter.h"
#include "device/state/threads/DeviceJobRunner.h"
#include "device/state/manager/DeviceManagerEvent.h"
#include "device/state/manager/DeviceModelRequirement.h"
#include "device/state/manager/DeviceStatus.h"
#include "device/state/manager/MostRecentPresetList.h"
#include "device/state/manager/MultiMessageSender.h"
#include "device/state/manager/NamDevice.h"
#include "device/state/operations/PresetStateMachine.h"
#include "files/bundle/PresetBundleMap.h"
#include "platform/WorkerOwner.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <deque>
#include <set>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class MidiProcessing;
struct KpFunctionTable;
class DeviceLockHolder;
class SysExTransaction;
class EffectManager;
class PresetTranslator;
class ParameterDefinition;
class PresetCabBundleThread;

/** The editor's model of the connected unit and the owner of every
    conversation with it that takes more than one message.

    It caches what the editor knows of the unit (identity, firmware, system
    information, name, the polled status and block states, the effects the
    unit offers), holds one named operation per kind of conversation (62 of
    them, set up once at construction) and runs them from a queue: the main
    window's tick (or the headless StateTickDriver) calls runQueue once per
    tick, which carries out one step of the operation at the head and then
    looks at the oldest of the manager's own outstanding requests. Callers
    queue operations with the request functions and later read the results
    or wait for the finished event; nothing here ever waits for the unit.

    Events: a step posts its operation's started or finished code; the tick
    delivers it (takeEvent, then a synchronous change message to the
    listeners, who read it with getEvent). Only one event is held at a time:
    while one is pending the queue runs no step, so no event overwrites an
    undelivered one.

    The base class is generic over the newer family of units; the hooks that
    depend on the exact unit and firmware are virtual and TQ5DeviceManager
    fills them in. Message thread only, except where a method says otherwise
    (the locks named guard fields that accessors may copy while workers
    publish).
*/
class TrevDeviceManager : public juce::ChangeBroadcaster,
                          public VYX_NAM::NamDevice
{
public:
    /** The services the manager talks to; any may be null (tests, or no
        application object), and every use checks first. */
    struct Services
    {
        MidiProcessing* midi = nullptr;
        EffectManager* effectManager = nullptr;
        PresetTranslator* translator = nullptr;
        BusyCounter* busyCounter = nullptr;
        PollingIntervals* pollingIntervals = nullptr;
        /** Where the lock that reserves the unit for this program is held;
            without one the version query takes no lock. */
        DeviceLockHolder* deviceLockHolder = nullptr;
    };

    /** Requester flags of the manager's transactions (the transport never reads them). */
    enum TransactionFlags : int
    {
        flagKept = 1,        ///< the executor holds the transaction itself (currentTransaction) and lets go of it
        flagProcessed = 2,   ///< the reply processing has taken it off the reply queue
        flagAlert = 4,       ///< a time-out is shown to the user
        flagDecodeFailed = 8 ///< the replies arrived but could not be decoded
    };

    /** What the busy popup and the wait cursor should show; the popup widget
        reads it (getBusyState) and draws it. */
    struct BusyState
    {
        bool popupVisible = false;
        juce::String text;
        double progress = 0.0;
        bool waitCursor = false;
    };

    explicit TrevDeviceManager (const Services& services);
    ~TrevDeviceManager() override;

    //==========================================================================
    // Collaborators installed after construction.

    /** Replaces the multi-message sender (not owned); by default the manager
        uses its transport's sender. */
    void setMultiMessageSender (MultiMessageSender* sender) noexcept { multiMessageSender = sender; }
    /** The worker-job hand-over of the job steps (not owned; it must outlive
        the manager while a job step is under way). */
    void setJobRunner (DeviceJobRunner* runner) noexcept { jobRunner = runner; }
    /** The polling loop's publish area while polling runs (not owned); null stops the copies. */
    void setPollingPublishArea (PollingPublishArea* area);
    /** Replaces the preset translator of the services for images of a
        related model (tests); without either only images of the connected
        model are taken. */
    void setPresetTranslation (std::function<bool (juce::MemoryBlock&, juce::uint8)> translation) { presetTranslation = std::move (translation); }

    /** What an operation that ended by a time-out tells the user: its name in
        the user's words, and the cause of its own when it has one. */
    struct FailureReport
    {
        juce::String operationName;
        juce::String detail;
    };
    /** Who shows a time-out to the user (the application's window, in the
        user's language); without one the manager shows its own English text. */
    void setFailurePresenter (std::function<void (const FailureReport&)> presenter) { failurePresenter = std::move (presenter); }
    /** The manager's own English text of a time-out. */
    static juce::String describeFailure (const FailureReport& report);

    /** Appends the rows of a table (ended by model -1) to the models this
        editor works with; start-up hands in the application's table. */
    void appendSupportedModels (const DeviceModelRequirement* rows);
    const std::vector<DeviceModelRequirement>& getSupportedModels() const noexcept { return supportedModels; }

    /** Whether the transport reports the unit connected (false without a transport). */
    bool isConnected() const;
    /** Whether the transport's communication is paused. */
    bool isCommunicationPaused() const;

    //==========================================================================
    // Queue and executor.

    /** Starts the operation, counts it as busy when it counts so, appends it. */
    void queueOperation (PresetStateMachine* operation);

    /** One pass over the queue: one step of the head (abort false), or the
        end of every queued operation because the unit is gone (abort true). */
    void runQueue (bool abort);

    /** Carries out the current step of one active operation. */
    void executeStep (PresetStateMachine& operation);

    /** The head of the queue when it is active and past its first step. */
    PresetStateMachine* getRunningOperation() const;
    bool isOperationRunning() const { return getRunningOperation() != nullptr; }
    int getQueueLength() const noexcept { return (int) queue.size(); }
    const PresetStateMachine* getQueueHead() const { return queue.empty() ? nullptr : queue.front(); }

    /** The re-entry guard of runQueue; the tick sets it around its call. */
    bool isInRunQueue() const noexcept { return inRunQueue; }
    void setInRunQueue (bool b) noexcept { inRunQueue = b; }

    /** Makes a transaction with the message, flags and time-out, appends it to
        the reply queue and queues it on the transport; null without a
        transport. The reply queue holds it until the reply processing has
        dealt with it; a caller that keeps the returned handle may read it
        for as long as it holds it. */
    SysExTransactionPtr sendMessage (const juce::MidiMessage& message, int flags, int timeoutMs, int expectedReplies = 1);
    /** As sendMessage for a transaction the caller made (kept flag set). */
    bool queueManagedTransaction (const SysExTransactionPtr& transaction);
    SysExTransactionPtr requestPresetDump (int bank, int number);
    SysExTransactionPtr requestCabDump (int number);
    /** Takes a finished transaction off the manager's lists; an unfinished
        one only once the transport gave it back (false otherwise). It is
        freed when its last holder lets go. */
    bool deleteTransaction (SysExTransaction* transaction);

    const BusyState& getBusyState() const noexcept { return busyState; }

    //==========================================================================
    // Identification and start-up.

    bool queueQueryDeviceVersion();
    bool queueQueryDeviceName();
    bool startInitialization();
    void clearDeviceInfo();
    /** Takes the lock that reserves the unit and its ports for this program
        (true without a lock holder or transport); the version query's first step. */
    bool takeDeviceLock();
    /** The model byte the device lock is named with. */
    int getLockModel() const noexcept;
    bool isInitialized() const noexcept { return initialized; }
    /** Whether the unit that told its version last is another than the one
        before it (another port, or the same port answering as another unit),
        so that nothing cached for the old one may stand for it; the call
        clears the mark. The first unit of a session is no change. Message
        thread. */
    bool takeUnitChange() noexcept { return std::exchange (unitChanged, false); }

    //==========================================================================
    // Events.

    void postEvent (int code, bool fromStep, bool starting);
    bool isEventPending() const;
    bool takeEvent();
    int getEvent (bool& fromStep, bool& starting) const;
    int getEvent() const { bool a, b; return getEvent (a, b); }

    //==========================================================================
    // Cached state.

    bool getDeviceInfo (DeviceInfo& out, bool stripBeta = false) const;
    bool getSysInfo (SystemInfo& out) const;
    bool isDeviceInfoValid() const noexcept { return deviceInfoValid; }
    /** Whether the unit told its version since the ports opened and no
        operation has ended by a time-out since its last answer: what the
        window shows as "Connected!". */
    bool isUnitAnswering() const noexcept { return deviceInfoValid && unitAnswering; }
    bool isSysInfoValid() const noexcept { return sysInfoValid; }
    /** Both a version reply and a system-information reply were read. */
    bool isIdentified() const noexcept { return deviceInfoValid && sysInfoValid; }
    bool isModelKnown() const noexcept { return modelKnown; }
    juce::uint8 getQueriedModel() const noexcept { return queriedModel; }
    juce::String getDeviceName() const { return deviceName; }

    bool getStatus (DeviceStatus& out) const;
    bool getStatusUnitWord (juce::int32& out) const;
    bool getCurrentPresetNumber (int& out) const;
    bool getCurrentPresetName (juce::String& out) const;
    int findGridPosition (int blockId) const;
    bool getGridConnections (int position, juce::Array<int>& previous, juce::Array<int>& next) const;
    void getGridBlocks (std::vector<std::pair<juce::uint16, juce::uint16>>& list) const;
    bool getBlockState (int blockId, BlockState& out) const;
    bool getBlockStateAt (int position, BlockState& out) const;
    bool getBlockChannel (int blockId, int& channel) const;
    void clearBlockStates();
    bool isEffectAvailable (int blockId) const noexcept;
    juce::MemoryBlock getPresetDump() const { return presetDump; }
    juce::MemoryBlock getCabDump() const { return cabDump; }
    /** The preset and scene names the listing job read (its runner stores them). */
    juce::String getPresetSceneNames() const { return presetSceneNames; }
    void setPresetSceneNames (const juce::String& text) { presetSceneNames = text; }
    MostRecentPresetList& getRecentPresets() noexcept { return recentPresets; }
    void loadRecentPresets (const juce::String& text, int presetLimit = MostRecentPresetList::noPresetCountLimit)
    {
        recentPresets.fromText (text, presetLimit);
    }
    void saveRecentPresets (juce::String& text) const { text = recentPresets.toText(); }
    void clearRecentPresets() { recentPresets.clear(); }

    /** The cached preset names: the effect manager's name list when there is
        an effect manager (else a list of the manager's own); the preset-name
        tracking and confirmed saves keep them current. */
    void setCachedPresetNames (const juce::StringArray& names);
    juce::StringArray getCachedPresetNames() const;
    bool setCachedPresetName (int index, const juce::String& name);
    bool getPresetName (int index, juce::String& out) const;
    void getPresetNames (juce::StringArray& list, bool withEditedName) const;
    bool isPresetNameListDirty() const;
    /** Empties the cached preset-name list (marked changed). */
    void clearCachedPresetNames();
    /** Empties the user and scratchpad cabinet-name lists of the effect manager (marked changed). */
    void clearCabinetNameLists();
    /** Entry index of the unit's bank-name list of a bank kind 0..3; empty unless the unit has bank names. */
    juce::String getCabinetNameText (int bankKind, int index);

    /** The setting PROMPT_EDITED: ask before changing away from an edited preset. */
    void setPromptEdited (bool on) noexcept { promptEdited = on; }
    bool isPromptEdited() const noexcept { return promptEdited; }

    /** A cabinet name with its resolution code (0 standard, 1 high, 2 full, 255 unknown). */
    struct CabinetName
    {
        juce::String name;
        juce::int32 code = 255;
    };
    /** The scratchpad cabinet names delivered by the last cabinet-name job. */
    std::vector<CabinetName> getCabinetNames() const;
    void setCabinetNames (const std::vector<CabinetName>& names);

    /** The first block of the effect type that the unit offers and that is not on the grid. */
    bool findUnplacedEffectId (int effectType, int& block) const;
    /** As findUnplacedEffectId, also asking the block-type hook. */
    bool findInsertableEffectId (int effectType, int& block, int option);

    /** Writes the effect-definitions cache into the folder (EFFECT_DEFS_DIR)
        for the connected model and firmware when any definition changed. */
    bool saveDefinitionsCacheIfDirty (const juce::File& folder);

    juce::Array<juce::uint16> getNotInserted() const { return notInserted; }
    int getInsertError() const noexcept { return insertError; }
    int getAvailabilityError() const noexcept { return availabilityError; }
    bool isBlockAvailable() const noexcept { return blockAvailable; }

    /** Text of the last failure that has a cause of its own (a refused
        transfer, an undecodable dump); empty when none. */
    juce::String getLastFailureDetail() const { return lastFailureDetail; }
    /** A job hand-over that ends the running operation as failed says here
        what did not happen; the failure alert shows it. */
    void setLastFailureDetail (const juce::String& detail) { lastFailureDetail = detail; }

    bool isPollingResultsEnabled() const;
    void setPollingResultsEnabled (bool enabled);
    /** The polling thread's status and block-state queries pause while any
        holder holds them off: enabled false adds the holder's hold, true
        removes only that holder's, so one window closing never resumes
        polling another still needs off. A holder holds at most once; a
        release it does not hold changes nothing. The default holder is one
        holder like any other. */
    void setStatusPollingEnabled (bool enabled, const void* holder = nullptr);
    void setBlockPollingEnabled (bool enabled, const void* holder = nullptr);
    bool isStatusPollingHeld() const noexcept { return ! statusPollingHolders.empty(); }
    bool isBlockPollingHeld() const noexcept { return ! blockPollingHolders.empty(); }
    void copyPollingResults();
    /** Forgets the polled status and block states (the unit went away). */
    void clearPolledState();

    /** Sets the identity as a version and system-information reply would;
        used by the reply processing and by tests that need an identified unit. */
    void adoptIdentity (const DeviceInfo& info, const SystemInfo& system);

    bool convertPresetDump (juce::MemoryBlock& image);
    bool retargetPresetDump (int bank, int number, juce::MemoryBlock& image);
    virtual bool translatePresetImage (juce::MemoryBlock& image, juce::uint8 targetModel);

    //==========================================================================
    // Request functions. Each refuses (false, nothing changed) while its
    // operation is already queued or running.

    bool queueChangePreset (int number, bool prompt);
    bool queueRevertPreset();
    bool queueSavePreset (int location);
    bool queueClearPreset();
    bool queueSetPresetName (const juce::String& name);
    bool queuePastePreset (int bank, int number, const juce::MemoryBlock* image);
    bool queueFileExport (int kind);
    bool queueChangeScene (int scene);
    bool queueSetSceneName (int scene, const juce::String& name);
    bool queueCopyScene (int from, int to);
    bool queueSwapScenes (int a, int b);
    bool queueSetTempo (float tempo);
    bool queueSetBypass (int block, int state, bool allScenes);
    bool queueSetChannel (int block, int channel, bool allScenes);
    bool queueCopyChannel (int block, int from, int to);
    bool queueChannelCopyToAll (int block, int channel);
    bool queueChannelCopy (int block, int channel);
    bool queueChannelPaste (int block, int channel, bool flag);
    bool queueBlockCopy (int block);
    bool queueBlockPaste (int block, bool flag);
    bool queueMoveBlock (int position, int direction, int steps);
    bool queueSwapBlocks (int block, int first, int second, int swapArg);
    bool queueResetBlock (int block);
    bool queueDeleteBlock (int position);
    bool queueDeleteBlocks (const std::vector<juce::int32>& positions);
    bool queueInsertBlock (int position, int block);
    bool queueInsertBlocks (const std::vector<juce::int32>& placements);
    bool queueConnectBlocks (const std::vector<BlockConnection>& connections);
    bool queueLibraryQuery (int block);
    bool queueLibraryLoad();
    bool queueQueryAllParamDefinitions();
    bool queueQueryParamDefinition (int block, int parameter);
    bool queueRefreshPresetNames();
    /** Queues "Reload Preset" while a unit is connected: the unit is asked for
        its status, which becomes the manager's, and the panels hear the
        events of a preset change (25, 26), so each reads what it shows of the
        unit's current preset again. Nothing is written to the unit. For
        writes made outside the operations (the memory manager's worker),
        which leave another preset, or another content, in the unit. */
    bool queueReloadPreset();
    bool queueRefreshCabinetNames (bool scratchpadOnly);
    bool queueListPresetAndSceneNames();
    bool queueUnlinkAllGlobalBlocks();
    bool queueUpdateAllPresets();
    void cancelUpdateAllPresets();
    void getUpdateAllPresetsText (juce::String& text) const;
    bool queueBatchSet (const std::vector<juce::int32>& presets, int channel, const ParamChange& change);
    bool queueImportPresetBundle();
    bool queueExportPresetBundle() { return queueFileExport (5); }
    /** Copies the map into the manager's bundle map and queues "Import
        Preset Bundle"; false, nothing changed, while that is active. */
    bool queueBundleImport (const PresetBundleMap& map);
    bool queueLayoutOperation (int kind, int arg);   // 0 clear, 1 copy, 2 paste
    bool queueSwitchOperation (int kind, int arg);   // 0 clear, 1 copy, 2 paste, 3 swap
    bool queuePresetSwitchOperation (int kind, int arg); // 0 clear, 1 copy, 2 paste
    /** Per-preset switch n (0..23), or all 24 for -1; false while the same
        operation is queued or running. The paste keeps its own copy of the
        switches, so a copy that ends before it runs does not change it. */
    bool queueCopyPerPresetSwitch (int n);
    bool queuePastePerPresetSwitch (int n, const KpSwitchAssignmentArray& switches);
    bool queueClearPerPresetSwitch (int n);
    /** Whether that operation is queued or running (kinds as above; false for others). */
    bool isLayoutOperationActive (int kind) const;
    bool isSwitchOperationActive (int kind) const;
    bool isPresetSwitchOperationActive (int kind) const;
    bool importUserCab (int bank, int slot, const juce::MemoryBlock& data);

    //==========================================================================
    // Preset bundles: the one bundle map and the worker of the two bundle operations.

    /** What the bundle import takes from the settings. */
    struct BundleSettings
    {
        int presetNumberBase = 0;
        int irProcessingMode = 1;
        int irOutputFormat = 1;
    };
    /** Where the bundle steps read the settings when they make a worker
        (without one the import takes 0, 1 and 1). */
    void setBundleSettingsSource (std::function<BundleSettings()> source) { bundleSettingsSource = std::move (source); }
    /** The map the last export filled, or the one the import was queued with. */
    const PresetBundleMap& getBundleMap() const noexcept { return bundleMap; }
    /** What the last bundle import did not write: "Preset", and each IR and NAM model by name in quotes. */
    const juce::StringArray& getBundleNotWritten() const noexcept { return bundleNotWritten; }
    bool isBundleWorkerAlive() const noexcept { return bundleWorker != nullptr; }
    /** Tells the bundle worker to stop and waits up to timeoutMs; true when
        there is none or it has ended (it is then deleted). One that has not
        ended stays in hand and is asked again by the next call. */
    bool stopBundleWorker (int timeoutMs);
    /** Stops the bundle worker within its limit and then waits on, logged:
        for a destructor, while everything the worker calls still exists. */
    void endBundleWorker();

    //==========================================================================
    // NAM device interface.

    bool isEditorRefreshRequested() override;
    bool supportsNamModels() override { return false; }
    int namReserved() override { return 0; }
    int getModelId() override { return deviceInfo.model; }
    void getNamModels (std::vector<NamModelRecord>& list) override;
    bool getNamModelMetadata (int index, NamModelRecord& record) override;
    bool queueDownload (const juce::MemoryBlock* image) override;
    void queueRefreshNamModels() override;
    bool isDownloadActive() override { return opDownload.isActive(); }
    double getDownloadProgress() override;
    void setRemoteMute (bool on) override;
    bool canSendNamModels() override { return false; }
    bool sendNamModelData (const NamModelData& model) override;
    bool sendNamFile (const juce::File& file, juce::String& result) override;
    bool sendNamModel (const juce::MemoryBlock& sysexStream) override;
    bool setNamMetadata (const NamModelRecord& record) override;
    virtual bool setNamModel (int index, const NamModelRecord& record);
    /** Replaces the NAM slots' metadata list (one record per slot, the unit's order). */
    void setNamModels (const std::vector<NamModelRecord>& list);
    void clearNamModels();

    //==========================================================================
    // Hooks for the exact unit (the base answers for a unit with none of them).

    virtual bool sendBlockCommand (int block) = 0;
    virtual bool sendBlockCommandIfSupported (int block) = 0;
    virtual bool supportsBlockCounters() { return false; }
    virtual bool getTunerAccidentalsParameter (int& block, int& parameter) { block = parameter = 0; return false; }
    virtual bool getKpModeParameters (int&, int&, int&, int&) { return false; }
    virtual bool supportsLayoutViewLinks (juce::String& message) { message = "Layout View Links are not supported by this firmware."; return false; }
    virtual bool getKpFunctionLabel (int category, int action, int index, juce::String& text) { juce::ignoreUnused (category, action, index); text.clear(); return false; }
    /** The foot-switch function catalogue of a category for the unit's firmware; none when unknown. */
    virtual const KpFunctionTable* getKpFunctionCategory (int) { return nullptr; }
    virtual bool supportsSceneManager (juce::String& message) { message = "Scene Manager is not supported."; return false; }
    virtual bool supportsSceneSwap (juce::String& message) { message = "Scene Swap is not supported by this firmware."; return false; }
    virtual bool supportsPerformView (juce::String& message) { message = "Performance View is not supported by this firmware."; return false; }
    virtual bool hasCabinetCodes() { return true; }
    virtual bool supportsDeviceName() { return false; }
    virtual bool supportsPresetBundles (juce::String& message) { message = "Preset Bundle is not supported by this firmware."; return false; }
    virtual bool supportsSetLists (juce::String& message) { message = "Setlists/Songs is not supported by this firmware."; return false; }
    virtual bool offersExtraBlocks() { return false; }
    virtual bool hasCabinetBankNames() { return false; }
    virtual bool supportsCpuLimitQuery() { return false; }
    virtual bool supportsAmpSoftReset() { return false; }
    virtual bool getEditorRefreshParameter (int& block, int& parameter) { juce::ignoreUnused (block, parameter); return false; }
    virtual bool supportsDirectDecibelValues() { return false; }
    virtual bool hasMetronome() { return false; }
    virtual bool getKpWindowParameter (int& parameter) { juce::ignoreUnused (parameter); return false; }
    /** Whether a block of its type may be inserted (NAM blocks only when the unit takes NAM models). */
    virtual bool acceptsBlockType (int block, int option);
    /** Whether the block can still be added to a grid holding these (block
        id, input mask) entries; the option is -1 for the Quick Build check.
        This family's units take every block they offer. */
    virtual bool canAddBlock (int block, const std::vector<std::pair<juce::uint16, juce::uint16>>& grid, int option)
    {
        juce::ignoreUnused (block, grid, option);
        return true;
    }
    virtual bool isWritableCabinetBank (int bank) = 0;
    /** Appends the ids of the writable cabinet banks of the kinds asked for
        (standard user banks, Plenix banks, the scratchpad); the base has none. */
    virtual void listWritableCabinetBanks (bool withUser, bool withPlenix, bool withScratchpad, juce::Array<int>& list) const
    {
        juce::ignoreUnused (withUser, withPlenix, withScratchpad, list);
    }
    /** Appends the cached names (trimmed, "<EMPTY>" for an empty one), the
        resolution codes and the cabinet numbers (bank x 1024 + slot) of a
        bank's slots; returns the number of slots. The base knows no bank. */
    virtual int getCabinetBank (int bank, juce::StringArray& names, juce::Array<int>& codes, juce::Array<int>& numbers) const
    {
        juce::ignoreUnused (bank, names, codes, numbers);
        return 0;
    }
    /** Whether the unit has a Plenix cabinet bank (the memory manager's Plenix tab). */
    virtual bool supportsPlenixCabs() { return false; }
    /** The unit's number of NAM model slots; 0 for a unit without them. */
    virtual int getNumNamSlots() { return 0; }
    virtual bool getCabinetBankName (int bank, bool shortName, juce::String& text) = 0;
    virtual bool buildCabinetImport (int bank, int slot, const juce::MemoryBlock& data, bool updateName, juce::MemoryBlock& image) = 0;
    virtual bool queueExportUserCab (int bank, int slot) = 0;
    virtual int classifyCabinetCode (juce::uint32 value) = 0;
    /** Stores a cabinet's name and resolution code in the cabinet-name cache
        of its bank (worker threads call it once the unit has confirmed the
        cabinet); banks the unit has no list for are ignored. */
    virtual void setCabinetName (int bank, int slot, const juce::String& name, int code) = 0;
    /** Whether a cleared cabinet slot is emptied with the clear command
        rather than by writing the empty block into it. */
    virtual bool clearsEmptyCabSlots() { return false; }
    /** Whether the unit plays Velkor cabinets (a Cab channel's mode then says which). */
    virtual bool supportsVelkorCabs() { return false; }
    /** The cached name of a cabinet location ("<EMPTY>" for an empty one) and
        its resolution kind; false for a bank the unit has no names for. Any thread. */
    virtual bool getCabName (int bank, int number, juce::String& name, int& kind) const
    {
        juce::ignoreUnused (bank, number, name, kind);
        return false;
    }
    /** Whether a cabinet of the bank is read with the banked request. */
    virtual bool usesBankCabRequests (int bank) { juce::ignoreUnused (bank); return false; }
    virtual void processReplies();
    virtual void fillEffectsPool();
    virtual bool handleSysInfoReply (SysExTransaction& transaction);
    virtual bool handleCommandReply (SysExTransaction& transaction);

    //==========================================================================
    // The operations, one per kind of conversation (public so that panels and
    // tests can read their state; only the request functions queue them).

    PresetStateMachine opQueryDeviceVersion, opQueryDeviceName, opInitialization, opLibraryLoad,
        opLibraryQuery, opLibraryQueryAll, opQueryAllParamDefinitions, opQueryParamDefinition,
        opRefreshPresetNames, opRefreshCabinetNames, opRefreshNamModels, opChangePreset, opReloadPreset,
        opRevertPreset, opClearPreset, opSetPresetName, opSavePreset, opFileSnapshot, opFileExportSysex, opGetPresetData,
        opFileExportTemplates, opPastePreset, opImportPresetBundle, opExportPresetBundle, opChangeScene,
        opSetSceneName, opCopyScene, opSwapScenes, opSetTempo, opDeleteBlock, opInsertBlock, opBypassBlock,
        opBypassAll, opBypassAllScenes, opSetChannel, opSetChannelAllScenes, opCopyChannel, opMoveBlock,
        opSwapBlocks, opResetBlock, opBlockConnect, opBlockCopy, opBlockPaste, opImportUserCab,
        opExportUserCab, opChannelCopy, opChannelPaste, opChannelCopyToAll, opClearLayout, opCopyLayout,
        opPasteLayout, opClearSwitch, opCopySwitch, opPasteSwitch, opSwapSwitch, opPpClearSwitch,
        opPpCopySwitch, opPpPasteSwitch, opDownload, opUnlinkAllGlobalBlocks, opBatchSet,
        opUpdateAllPresets, opListPresetAndSceneNames;

    /** Every operation, in the order of their event codes. */
    std::vector<PresetStateMachine*> getAllOperations();

protected:
    /** Builds the 62 scripts, names, event pairs and flags; called once by the constructor. */
    void setUpOperations();

    std::shared_ptr<ParameterDefinition> presetNameList() const;
    void runAbortPass();
    /** The request check after a step: retries, processed replies, advance. */
    void checkRequest (PresetStateMachine& operation, VyxStepCode step);
    void releaseBusyCount (const PresetStateMachine& operation);
    /** A decoded parameter value of a command reply (for the effect manager's value cache). */
    virtual void storeReplyValue (int block, int parameter, juce::uint32 value, const juce::String& text, bool isInteger);
    /** Called by startInitialization: the owner of the polling loop restarts it here. */
    virtual void restartPolling();

    /** The step catalogue: what one step does (the frame around it is executeStep). */
    void performStep (PresetStateMachine& operation, VyxStepCode step);
    // One function per kind of step; each returns false for a step not its own.
    bool performFrameStep (PresetStateMachine& operation, VyxStepCode step);
    bool performQueryStep (PresetStateMachine& operation, VyxStepCode step);
    bool performPresetSceneStep (PresetStateMachine& operation, VyxStepCode step);
    bool performSenderStep (PresetStateMachine& operation, VyxStepCode step);
    bool performGridStep (PresetStateMachine& operation, VyxStepCode step);
    bool skipsJobStep (PresetStateMachine& operation, VyxStepCode step);
    /** bundle_import and bundle_export: the bundle worker started, held while it runs, collected. */
    bool performBundleStep (PresetStateMachine& operation, VyxStepCode step);
    bool holdWhileSending (PresetStateMachine& operation);
    /** Sends a command message built by `build` with the manager's codec. */
    bool sendCommand (const std::function<bool (juce::MidiMessage&)>& build, int timeoutMs = sysExDefaultTimeoutMs);
    /** The job hand-over: start, hold while running, collect when ended. */
    void runJobStep (PresetStateMachine& operation, VyxStepCode step, int job, juce::int32 argument);
    /** Loads an image into the multi-message sender and starts it; false ends the step in failure. */
    void startSenderStep (PresetStateMachine& operation);
    void endSenderStep (PresetStateMachine& operation);
    void showFailureAlert (const juce::String& operationName, VyxStepCode step) const;
    void trackPresetName (const DeviceStatus& copied);
    /** A status the unit reported to a step becomes the manager's, as a polled
        one does, and the polling loop's published one, so that the next copy
        of the polled results never takes an older status back. */
    void adoptStatus (const DeviceStatus& fresh);
    bool isBlockArgumentRefused (int block) const noexcept;
    juce::uint8 connectedModel() const noexcept { return deviceInfoValid ? deviceInfo.model : queriedModel; }
    void refuseFirstStep (PresetStateMachine& op) const;

    Services services;
    std::vector<DeviceModelRequirement> supportedModels;
    std::unique_ptr<MultiMessageSender> transportSender;
    MultiMessageSender* multiMessageSender = nullptr;
    DeviceJobRunner* jobRunner = nullptr;
    PollingPublishArea* pollingArea = nullptr;
    std::set<const void*> statusPollingHolders, blockPollingHolders;
    void publishPollingHolds();
    std::function<bool (juce::MemoryBlock&, juce::uint8)> presetTranslation;
    std::function<void (const FailureReport&)> failurePresenter;

    bool requeryVersion = false;
    std::array<juce::uint8, 210> effectsPool {};
    BusyState busyState;
    SysExTransactionPtr currentTransaction;
    std::deque<SysExTransactionPtr> replyQueue;
    TrevCommandCodec codec;

    mutable juce::CriticalSection eventLock;
    bool eventPending = false;
    int eventCode = 0;
    bool eventFromStep = false;
    bool eventStarting = false;

    juce::String deviceName;
    // Atomic: the workers' jobs ask isIdentified (a cabinet code classified
    // as its name comes in) while the message thread drops the identity on a
    // lost or new connection.
    std::atomic<bool> deviceInfoValid { false };
    /** The identity was dropped and the unit has not said what it is since:
        polled results are not taken meanwhile. */
    bool awaitingIdentity = false;
    bool unitAnswering = false;   // a reply came since the last operation that ended by a time-out
    DeviceInfo deviceInfo;
    bool modelKnown = false;
    juce::uint8 queriedModel = 0;
    std::atomic<bool> sysInfoValid { false };
    SystemInfo sysInfo;

    mutable juce::CriticalSection statusLock;
    bool statusValid = false;
    DeviceStatus status;
    int trackedPresetNumber = -1;
    juce::String trackedPresetName;

    mutable juce::CriticalSection editorRefreshLock;
    bool editorRefreshRequested = false;
    mutable juce::CriticalSection pollingEnableLock;
    bool pollingResultsEnabled = false;
    bool initialized = false;

    mutable juce::CriticalSection namModelsLock;
    std::vector<NamModelRecord> namModels;
    NamModelRecord currentNamModel = NamModelRecord::cleared();
    bool currentNamModelValid = false;

    mutable juce::CriticalSection blockStateLock;
    std::array<BlockState, DeviceStatus::gridPositions> blockStates {};
    BlockState controlState, footControllerState, performanceState;

    juce::MemoryBlock presetDump;
    juce::MemoryBlock cabDump;
    juce::String presetSceneNames;
    MostRecentPresetList recentPresets;

    int insertError = 0;
    bool blockAvailable = false;
    int availabilityError = 0;
    juce::Array<juce::uint16> notInserted;
    juce::uint32 lastPollingCopy = 0;
    bool inRunQueue = false;
    bool jobStarted = false;
    bool senderStarted = false;
    juce::String lastFailureDetail;

    /** The port and version of the unit identified last, and whether it
        differs from the one before (takeUnitChange). */
    juce::String unitKey;
    bool unitChanged = false;
    void noteUnitIdentity();

    mutable juce::CriticalSection presetNameLock;
    juce::StringArray cachedPresetNames;
    bool presetNamesDirty = false;
    juce::CriticalSection conversionLock;
    bool promptEdited = true;
    mutable juce::CriticalSection cabinetNamesLock;
    std::vector<CabinetName> cabinetNames;

    std::deque<PresetStateMachine*> queue;
    bool resaveCancelled = false;

    PresetBundleMap bundleMap;
    juce::StringArray bundleNotWritten;
    std::function<BundleSettings()> bundleSettingsSource;
    // The bundle worker in hand (null for none); bundleWorkers holds it.
    PresetCabBundleThread* bundleWorker = nullptr;
    bool bundleWorkerStarted = false;   // the worker is the running bundle step's own
    void dropEndedBundleWorker();
    // Last, so that it goes first: the worker calls into the manager.
    platform::WorkerOwner bundleWorkers;

    JUCE_DECLARE_NON_COPYABLE (TrevDeviceManager)
};
