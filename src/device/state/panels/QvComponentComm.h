#pragma once

#include "device/link/messages/BulkTransfer.h"
#include "device/link/framing/TrevCommandCodec.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/panels/BlockSetCnt.h"
#include "device/state/panels/CommSettings.h"
#include "device/state/panels/ParamChange.h"
#include "model/definitions/ParamValue.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <vector>

class MidiProcessing;
class EffectManager;
class TrevDeviceManager;
class ParameterAction;

/** One performance-control slot as setPerformControl writes it. */
struct PerformControlAssignment
{
    juce::int32 slot = 0;          // 0..9
    bool global = false;           // the global set of controls instead of the current preset's
    juce::int32 kind = 0;          // the caller's code of what the slot holds
    juce::int32 blockId = 0;
    juce::int32 parameterId = 0;
    juce::String firstText;        // at most 16 characters reach the unit
    juce::String secondText;
};

/**
    The request/reply mix-in of every panel, dialog and worker that talks to
    the unit by itself rather than through a named device operation.

    It keeps an ordered list of its outstanding requests, builds the generic
    command messages and the few other requests panels send, hands them to
    the transport, and once per tick of the main timer (serviceRequests)
    takes the finished request at the head of the list, decodes its reply and
    calls one of the virtual reply handlers, which the derived panel
    overrides. The list is served strictly head first: a finished request
    behind one that is still pending waits.

    Parameter edits go through setParameter: with an undo manager they are
    recorded as a ParameterAction (a new undo step unless the same block,
    parameter and command changed less than 100 ms before) which sends them
    when performed. With coalescing, a set of the parameter whose set is still
    outstanding in slot 0 waits there (the newest value replacing older
    waiting ones) and leaves at the end of the serviceRequests call that
    removes the outstanding set; while it waits the settings' busy counter
    holds one count, which keeps the device polling quiet. Slot 1 lets one
    control drive a second parameter the same way (setParameterInSlot).

    The list holds a handle on each of its requests until it has serviced
    it; the builders hand the caller a handle of its own, which it may keep
    for as long as it wants to read the request, or drop. Requester flags of
    the list's transactions: SYSEX_FLAG_KEEP (the creator keeps its handle
    and lets go of it itself; servicing and destruction only take the
    request off the list), SYSEX_FLAG_SERVICED (set when serviced) and
    SYSEX_FLAG_ALERT (a time-out is shown in a warning box). The builders
    here never set keep or alert.

    A panel derives from this plain class (the GUI layer adds the component).
    Every collaborator may be null; each use checks. Destroying the object
    cancels what is queued, takes back what a stopped transport still lists
    and waits at most about 100 ms for the transport to end the rest; a
    request still in flight then is left to the transport, whose own handle
    keeps it until the transport has finished with it.

    Threads: the message thread for everything; the device enumerator's
    naming thread uses only its own object's model byte and codec.
*/
class QvComponentComm
{
public:
    struct Services
    {
        MidiProcessing* midi = nullptr;
        EffectManager* effectManager = nullptr;
        CommSettings* settings = nullptr;
        TrevDeviceManager* deviceManager = nullptr;
    };

    /** The last undo record built by recordParameterUndo. */
    struct UndoRecord
    {
        ParamChange change { 0, 0xFFFF, 0, 0.0f };
        bool coalesce = false;
        juce::uint32 oldCommand = 0;
        float oldValue = 0.0f;
        juce::uint32 time = 0;
    };

    explicit QvComponentComm (const Services& services);
    virtual ~QvComponentComm();

    //==========================================================================
    // Servicing (slots 1 and 2).

    /** Services the finished requests at the head of the list, then sends
        the waiting coalesced sets whose slots are free. */
    virtual void serviceRequests();
    /** Asks the transport to drop every listed request still queued; later
        serviceRequests calls clean the list. */
    virtual void cancelAll();
    /** Cancels the waiting poll reads only: the sets still go out. */
    void cancelReads();

    //==========================================================================
    // Reply handlers (slots 3-18); the defaults do nothing.

    virtual void onParameterValue (const ParamValue&) {}
    virtual void onParameterFloat (const ParamValue&) {}
    virtual void onParameterInteger (const ParamValue&) {}
    virtual void onGraphValue (juce::uint16 /*block*/, juce::uint16 /*parameter*/, juce::int32 /*value*/) {}
    virtual void onGraphData (juce::uint16 /*block*/, juce::uint16 /*parameter*/, const juce::int32* /*values*/, int /*count*/) {}
    virtual void onModifierValue (juce::uint16 /*block*/, juce::uint16 /*parameter*/, juce::int32 /*value*/) {}
    virtual void onParameterDefinition (juce::uint16 /*block*/, juce::uint16 /*parameter*/) {}
    virtual void onGlobalLink (juce::uint16 /*block*/, juce::int32 /*value*/) {}
    virtual void onCommand81Reply (juce::int32 /*status*/) {}
    virtual void onBlockData (juce::uint16 /*block*/, const BlockDump& /*data*/, const juce::MemoryBlock& /*rawReplies*/) {}
    virtual void onName (juce::uint16 /*block*/, juce::uint16 /*parameter*/, int /*reserved*/, const juce::String& /*name*/) {}
    virtual void onCabinetName (const juce::String& /*name*/, juce::int32 /*value*/) {}
    virtual void onChannelInScene (juce::uint16 /*block*/, juce::int32 /*value*/) {}
    virtual void onBypassInScene (juce::uint16 /*block*/, juce::int32 /*value*/) {}
    virtual void onWatchedBlock (juce::uint16 /*block*/, juce::int32 /*value*/) {}
    virtual void onOtherReply (SysExTransaction&) {}

    //==========================================================================
    // Parameter writers (slots 19-20 and helpers).

    /** Records the change for undo (with an undo manager) or sends it, through
        coalescing slot 0 when coalesce is true. */
    virtual void setParameter (const ParamChange& change, bool coalesce, juce::UndoManager* undo);
    /** Writes one performance-control slot, its kind last. */
    virtual void setPerformControl (const PerformControlAssignment& assignment);

    /** The coalescing send through slot 0 or 1 (other slots: nothing). */
    void setParameterInSlot (const ParamChange& change, int slot);
    /** Records and performs the change as an undo step. False when the value
        cache has no old value to go back to: the change is sent at once, and
        its step is recorded (without sending it again) from the first read
        of the parameter answered before the change's own reply, or never. */
    bool recordParameterUndo (juce::UndoManager& undo, const ParamChange& change, bool coalesce);
    /** Writes a text of up to 10 characters into five consecutive parameters,
        two characters each (command 9), by TextParameterCodec's rule. */
    void setTextParameters (juce::uint16 block, juce::uint16 firstParameter, const juce::String& text);
    /** Empties the waiting change of slot 0 or 1 (negative: both), giving
        back its busy count. */
    void clearPendingSet (int slot);
    /** Sends every waiting change whose slot has nothing in flight. */
    void flushPendingSets();
    /** Sends the block query for every watched block that needs one. */
    void pollWatchedBlocks();

    //==========================================================================
    // Request builders. Each returns the transaction it queued, or null when
    // there is no transport (nothing is queued then).

    SysExTransactionPtr queueRequest (const juce::MidiMessage& message);
    /** Queues an existing transaction (its requester flags set to 0). A
        parameter set queued through queueCommand goes ahead of the poll
        reads waiting at the end of the transport's queue. */
    void queueTransaction (const SysExTransactionPtr& transaction);

    SysExTransactionPtr requestParameterFloat (juce::uint16 block, juce::uint16 parameter);      // 25
    SysExTransactionPtr requestParameterText (juce::uint16 block, juce::uint16 parameter);       // 26
    SysExTransactionPtr requestParameterValue (juce::uint16 block, juce::uint16 parameter);      // 27
    SysExTransactionPtr requestParameterDefinition (juce::uint16 block, juce::uint16 parameter); // 28
    SysExTransactionPtr requestGraphValue (juce::uint16 block, juce::uint16 parameter);          // 34
    SysExTransactionPtr requestGraphData (juce::uint16 block, juce::uint16 parameter);           // 35
    SysExTransactionPtr requestModifierValue (juce::uint16 block, juce::uint16 parameter);       // 57
    SysExTransactionPtr requestSetModifier (juce::uint16 block, juce::uint16 parameter);         // 58
    SysExTransactionPtr requestRemoveModifier (juce::uint16 block);                              // 59
    SysExTransactionPtr requestCabinetName (juce::int32 index);                                  // 75
    /** Sets a block's global-block link (value 0 unlinks): 114, or 121 for model 18. */
    SysExTransactionPtr requestCommand114 (juce::uint16 block, juce::int32 value, juce::int32 parameter);
    /** The per-model block query: 132 for model 16, 131 for 17, 123 for 18. */
    SysExTransactionPtr requestWatchedBlock (juce::uint16 block);
    /** OP_REQUEST_BLOCK for the block. */
    void requestBlockValues (juce::uint16 block);
    /** An OP_TRIGGER frame carrying the one byte. */
    SysExTransactionPtr sendModeByte (juce::uint8 code);
    /** A control change on the settings' MIDI channel; expects no reply. */
    SysExTransactionPtr sendControlChange (int controller, int value);

    //==========================================================================
    // Reply dispatch (slot 21).

    virtual void handleCommandReply (SysExTransaction* transaction);

    //==========================================================================
    // State.

    juce::uint8 getModelByte() const noexcept { return codec.getModel(); }
    /** The owner sets this to the connected unit's model code. */
    void setModelByte (juce::uint8 model) noexcept { codec.setModel (model); }
    /** The codec, speaking the connected unit's model once the device manager knows it. */
    TrevCommandCodec& getCodec() noexcept
    {
        followConnectedModel();
        return codec;
    }

    const juce::Array<SysExTransactionPtr>& getPendingRequests() const noexcept { return pending; }
    /** The waiting change of a slot (block id 0 when none). */
    ParamChange getPendingChange (int slot) const noexcept;
    /** The transaction in flight of a slot (null when none): one of the
        pending list's, looked at and never kept. */
    SysExTransaction* getSlotInFlight (int slot) const noexcept;
    bool isSlotCounted (int slot) const noexcept;

    BlockSetCnt& getWatchedBlocks() noexcept { return watchedBlocks; }
    const std::array<juce::int32, 128>& getGraphBuffer() const noexcept { return graphBuffer; }
    juce::uint32 getLastGraphParameter() const noexcept { return lastGraphParameter; }
    const UndoRecord& getLastUndoRecord() const noexcept { return lastUndo; }
    /** Makes every change recorded until endUndoGroup one undo step (a
        script's sets are undone together). */
    void beginUndoGroup (juce::UndoManager& undo, const juce::String& name);
    void endUndoGroup();

    const Services& getServices() const noexcept { return services; }

    /** The text of a time-out ("QvComponentComm: Message timed out. Recvd 0, expected 1"). */
    static juce::String timeoutText (const SysExTransaction& transaction);

private:
    struct CoalescingSlot
    {
        bool counted = false;
        ParamChange pendingChange { 0, 0xFFFF, 0, 0.0f };
        SysExTransaction* inFlight = nullptr;   // on the pending list while set; cleared as it leaves
        ParamChange sentChange { 0, 0xFFFF, 0, 0.0f };
    };

    bool buildCommandFrame (juce::MidiMessage& message, juce::uint32 command, juce::uint32 block,
                            juce::uint32 parameter, juce::uint32 value);
    SysExTransactionPtr queueCommand (juce::uint32 command, juce::uint32 block, juce::uint32 parameter, juce::uint32 value);
    SysExTransactionPtr sendChange (const ParamChange& change);
    void setThroughSlot (const ParamChange& change, int slot);
    /** The value the cache holds for the change's parameter as an undo sends it back. */
    bool cachedOldValue (const ParamChange& change, juce::uint32& oldCommand, float& oldValue) const;
    /** Hands the action to the undo manager, in the last step when it continues it. */
    void recordAction (juce::UndoManager& undo, ParameterAction* action);
    void waitForUndoValue (juce::UndoManager& undo, const ParamChange& change, bool coalesce);
    /** After a reply of a parameter whose change waits for its undo value. */
    void settleWaitingUndo (juce::uint32 command, juce::uint16 block, juce::uint16 parameter);
    void finishHead (SysExTransaction& transaction);
    void handleTimeout (const SysExTransaction& transaction);

    ParamValue decodeSetReply (const TrevCommand& reply, bool withTextField) const;
    juce::int32 scaledInteger (juce::uint16 block, juce::uint16 parameter, float v, bool textForm) const;

    Services services;
    juce::Array<SysExTransactionPtr> pending;
    /** Panels built before the unit was identified (or rebuilt for another
        unit) would otherwise address their first requests to the model they
        started with: every request takes the connected unit's model. */
    void followConnectedModel() noexcept;

    TrevCommandCodec codec;
    std::array<CoalescingSlot, 2> slots;
    std::array<juce::int32, 128> graphBuffer {};
    juce::uint32 lastGraphParameter = 0;
    BlockSetCnt watchedBlocks;
    UndoRecord lastUndo;
    bool hasLastUndo = false;
    /** Changes sent before their parameter's value was cached, waiting for it. */
    struct WaitingUndo
    {
        juce::UndoManager* undo = nullptr;   // the panel's own, which outlives its replies
        ParamChange change { 0, 0xFFFF, 0, 0.0f };
        bool coalesce = false;
    };
    std::vector<WaitingUndo> waitingUndos;
    /** Set while queueCommand queues a parameter set. */
    bool isParameterSet = false;
    bool undoGroupOpen = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (QvComponentComm)
    JUCE_DECLARE_NON_COPYABLE (QvComponentComm)
};
