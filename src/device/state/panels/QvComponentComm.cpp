/*
 * Sends a panel's requests to the unit and passes the decoded replies to its on... handlers. Each
 * request goes both to the transport and to the pending list, which serviceRequests works off from
 * the head; it has to be called regularly, because replies, time-outs and waiting values move on
 * only there. Two slots remember a set in flight and the newest value waiting behind it, so a drag
 * does not flood the link. Edits made with an undo manager are recorded first and come back
 * through setParameter without one.
 */
#include "device/state/panels/QvComponentComm.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/panels/ParameterAction.h"
#include "device/state/panels/TextParameterCodec.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
/** The commands that set a parameter's value: a user's edit. */
bool isSetCommand (juce::uint32 command) noexcept
{
    // One unbroken range of command numbers and a single number outside it. queueCommand uses the
    // answer to let an edit pass waiting reads, and settleWaitingUndo uses it to recognise the
    // reply to the edit itself.
    return (command >= TREV_SET_PARAM_VALUE && command <= TREV_SET_PARAM_16) || command == TREV_SET_PARAM_NORMALISED;
}

/** The reads the panels' polls repeat, which an edit may pass. */
bool isPollReadCommand (juce::uint32 command) noexcept
{
    switch (command)
    {
        case TREV_GET_PARAM_FLOAT: case TREV_GET_PARAM_TEXT: case TREV_GET_PARAM_VALUE: case TREV_GET_PARAM_STRINGS:
        case TREV_GET_GRAPH_VALUE: case TREV_GET_GRAPH_DATA: case TREV_GET_MODIFIER:
            return true;
        default:
            return false;
    }
}

constexpr juce::uint16 noParameter = 0xFFFF;
// Ten slots of 16 characters take 160 parameters, which is why setPerformControl starts its first
// text at 30 and its second at 190.
constexpr int performSlots = 10;
constexpr int performTextLength = 16;
constexpr juce::uint32 destroyWaitMs = 100;
constexpr int destroyMaxPasses = 100;

// The value is left out on purpose: two changes that differ only in value are the ones that may
// replace each other.
bool sameTarget (const ParamChange& a, const ParamChange& b) noexcept
{
    return a.blockId == b.blockId && a.parameterId == b.parameterId && a.commandId == b.commandId;
}

// Marks a slot with nothing waiting. flushPendingSets recognises it by block 0, so a change for
// block 0 would not be sent from a slot.
ParamChange emptyChange() noexcept
{
    return { 0, noParameter, 0, 0.0f };
}

/** Text of at most maxBytes bytes up to the first zero, bytes of 0x80 and
    above as spaces (so the text is plain ASCII whatever the unit sent). */
juce::String asciiText (const juce::uint8* bytes, int count)
{
    // One byte more than the 32 the loop can fill, so a zero always follows the text.
    char buffer[33] {};
    int n = 0;
    for (; n < count && n < 32 && bytes[n] != 0; ++n)
        buffer[n] = bytes[n] >= 0x80 ? ' ' : (char) bytes[n];
    return juce::String (buffer, (size_t) n);
}

// The length comes from the reply, so it is limited to the payload's size before anything is
// copied by it.
int payloadLength (const TrevCommand& r) noexcept
{
    return juce::jlimit (0, trevMaxPayload, (int) r.length);
}

/** round (x) with halves away from zero, for any float the unit may send. */
juce::int32 roundAwayFromZero (double x) noexcept
{
    // Converting NaN, an infinity or a number out of range to an integer is undefined in C++,
    // hence this test and the limits below. In between, 2.5 becomes 3 and -2.5 becomes -3.
    if (! std::isfinite (x))
        return 0;
    x = x > 0 ? x + 0.5 : x - 0.5;
    x = juce::jlimit ((double) std::numeric_limits<juce::int32>::min(), (double) std::numeric_limits<juce::int32>::max(), x);
    return (juce::int32) x;
}

juce::int32 truncated (float v) noexcept
{
    if (! std::isfinite (v))
        return 0;
    return (juce::int32) juce::jlimit ((double) std::numeric_limits<juce::int32>::min(),
                                       (double) std::numeric_limits<juce::int32>::max(), (double) v);
}
} // namespace

//==============================================================================

QvComponentComm::QvComponentComm (const Services& s)
    : services (s),
      watchedBlocks (s.deviceManager)
{
    // A starting value that holds until followConnectedModel gets the device information of the
    // connected unit.
    codec.setModel (16);
}

QvComponentComm::~QvComponentComm()
{
    // Undo actions that outlive the panel must find no target.
    masterReference.clear();

    // A waiting value that is never sent must not keep the polling suspended.
    clearPendingSet (-1);

    // What is still queued is cancelled, and a transport that is not running
    // gives back what it lists. The panel then gives the transport a moment
    // (about 100 ms; the pass count bounds it when the clock stands still) to
    // end what it still holds, so that what comes next (closing the ports,
    // say) does not cut a request of a panel that is gone. Whatever is still
    // in flight after that runs to its end under the transport's own handle.
    if (auto* midi = services.midi; midi != nullptr && ! pending.isEmpty())
    {
        midi->cancelTransactions (pending);
        midi->purgeCancelledTransactions();
        const auto start = platform::getMillisecondCounter();
        for (int pass = 0;; ++pass)
        {
            // Drops a request that has left the transport's queue or that the transport agrees to
            // let go; the others are tried again on the next pass.
            pending.removeIf ([midi] (const SysExTransactionPtr& t)
                              { return ! t->isInQueue() || midi->removeTransaction (t.get()); });
            if (pending.isEmpty() || platform::getMillisecondCounter() - start > destroyWaitMs || pass >= destroyMaxPasses)
                break;
            juce::Thread::sleep (1);
        }
    }
    pending.clear();
}

juce::String QvComponentComm::timeoutText (const SysExTransaction& transaction)
{
    return "QvComponentComm: Message timed out. Recvd " + juce::String ((int) transaction.getNumReplies())
           + ", expected " + juce::String (transaction.getExpectedReplies());
}

//==============================================================================
// Servicing

void QvComponentComm::serviceRequests()
{
    // Strictly in order: a request that is already complete waits as long as an earlier one is
    // still pending, so handlers see replies in the order the requests were listed.
    while (! pending.isEmpty())
    {
        // A handle of its own, not a reference into the list, so the transaction outlives its
        // removal a few lines below.
        const auto t = pending.getFirst();
        const auto state = t->getState();
        if (state == SYSEX_PENDING)
            break;

        // Off the list before its handler runs, so a handler that queues or
        // cancels requests sees the list without it.
        pending.remove (0);

        if (state == SYSEX_COMPLETE)
        {
            const auto opcode = t->getOpCode();
            if (opcode == OP_COMMAND)
            {
                handleCommandReply (t.get());
            }
            else if (opcode == OP_REQUEST_BLOCK)
            {
                BlockDump dump;
                if (decodeBlockReply (t.get(), dump))
                {
                    juce::MemoryBlock raw;
                    t->appendRepliesTo (raw);
                    onBlockData (dump.blockId, dump, raw);
                }
            }
            else
            {
                onOtherReply (*t);
            }
        }
        else if (state == SYSEX_TIMED_OUT)
        {
            handleTimeout (*t);
        }

        // Reached in every state but pending. A cancelled request runs no handler, yet it still
        // has to free its slot here, or the value waiting in that slot would never go out.
        finishHead (*t);
    }

    // Comes after the loop, when the slots of finished sets are free again, so a waiting value
    // goes out in the same call that handled the reply before it.
    flushPendingSets();
}

void QvComponentComm::handleTimeout (const SysExTransaction& transaction)
{
    // Silent by default: queueTransaction clears the flags, so just those requests whose creator
    // sets the alert flag after queueing report a time-out.
    if ((transaction.getRequesterFlags() & SYSEX_FLAG_ALERT) != 0)
        platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, timeoutText (transaction));
}

void QvComponentComm::finishHead (SysExTransaction& t)
{
    // Already off the list: with its handle gone the request is freed,
    // unless its creator keeps one of its own (SYSEX_FLAG_KEEP).
    t.setRequesterFlags (t.getRequesterFlags() | SYSEX_FLAG_SERVICED);
    // Slots hold plain pointers that own nothing. A pointer left behind would dangle, and would
    // block its slot because flushPendingSets waits for it to become null.
    for (auto& slot : slots)
        if (slot.inFlight == &t)
            slot.inFlight = nullptr;
}

void QvComponentComm::cancelAll()
{
    if (services.midi != nullptr && ! pending.isEmpty())
        services.midi->cancelTransactions (pending);
}

void QvComponentComm::cancelReads()
{
    if (services.midi == nullptr)
        return;
    // Collects the poll reads in a list of their own, so that sets and other requests standing
    // between them are not cancelled.
    juce::Array<SysExTransactionPtr> reads;
    for (const auto& t : pending)
        if (t->isPollRead())
            reads.add (t);
    if (! reads.isEmpty())
        services.midi->cancelTransactions (reads);
}

//==============================================================================
// Request builders

SysExTransactionPtr QvComponentComm::queueRequest (const juce::MidiMessage& message)
{
    if (services.midi == nullptr)
        return nullptr;
    auto t = std::make_shared<SysExTransaction> (message);
    t->setTimeout (sysExDefaultTimeoutMs);
    queueTransaction (t);
    return t;
}

void QvComponentComm::queueTransaction (const SysExTransactionPtr& t)
{
    if (t == nullptr || services.midi == nullptr)
        return;
    // Clears whatever flags the transaction had, so a caller that wants SYSEX_FLAG_ALERT or
    // SYSEX_FLAG_KEEP has to set it after this call.
    t->setRequesterFlags (0);
    // A value the user set goes out before the reads a poll left waiting
    // (with change counting off those can be many seconds of traffic); it
    // keeps its place behind everything else, earlier sets among it. The
    // list is serviced in order, so the set takes the same place in it.
    if (t->isPollRead() || ! isParameterSet)
    {
        pending.add (t);
        services.midi->queueTransaction (t);
        return;
    }
    int at = pending.size();
    // Walks back over reads that have not been sent yet. With the list set A, read B (sent), read
    // C, read D, a new set lands at index 2, behind B and ahead of C and D.
    while (at > 0 && pending.getUnchecked (at - 1)->isPollRead() && pending.getUnchecked (at - 1)->getSendTime() == 0)
        --at;
    pending.insert (at, t);
    services.midi->queueEdit (t);
}

void QvComponentComm::followConnectedModel() noexcept
{
    DeviceInfo info;
    // Without device information the codec keeps the model it had, so frames can still be built.
    if (services.deviceManager != nullptr && services.deviceManager->getDeviceInfo (info))
        codec.setModel ((juce::uint8) info.model);
}

bool QvComponentComm::buildCommandFrame (juce::MidiMessage& message, juce::uint32 command, juce::uint32 block,
                                         juce::uint32 parameter, juce::uint32 value)
{
    followConnectedModel();
    // The codec's request object is used again for each frame, so all its fields are written here,
    // the length included; a value left over would end up in the next frame.
    auto& r = codec.getRequest();
    // A model outside the supported family gets command 0 instead of the wanted one. The caller
    // learns from the return value whether a frame was built.
    r.command = isTrevCommandModel (codec.getModel()) ? command : 0;
    r.block = block;
    r.parameter = parameter;
    r.value = value;
    r.length = 0;
    return codec.buildCommandMessage (message, r);
}

SysExTransactionPtr QvComponentComm::queueCommand (juce::uint32 command, juce::uint32 block, juce::uint32 parameter,
                                                   juce::uint32 value)
{
    if (services.midi == nullptr)
        return nullptr;
    juce::MidiMessage message;
    if (! buildCommandFrame (message, command, block, parameter, value))
        return nullptr;
    auto t = std::make_shared<SysExTransaction> (message);
    t->setTimeout (sysExDefaultTimeoutMs);
    // Has to be set before queueing, because queueTransaction reads it to choose the place in the
    // list.
    t->setPollRead (isPollReadCommand (command));
    // Tells queueTransaction that this is an edit without changing its signature, and puts the old
    // value back when the method returns, so the next plain request isn't taken for one.
    const juce::ScopedValueSetter<bool> set (isParameterSet, isSetCommand (command));
    queueTransaction (t);
    return t;
}

SysExTransactionPtr QvComponentComm::requestParameterFloat (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_GET_PARAM_FLOAT, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestParameterText (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_GET_PARAM_TEXT, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestParameterValue (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_GET_PARAM_VALUE, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestParameterDefinition (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_GET_PARAM_STRINGS, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestGraphValue (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_GET_GRAPH_VALUE, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestGraphData (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_GET_GRAPH_DATA, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestModifierValue (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_GET_MODIFIER, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestSetModifier (juce::uint16 b, juce::uint16 p) { return queueCommand (TREV_SET_MODIFIER, b, p, 0); }
SysExTransactionPtr QvComponentComm::requestRemoveModifier (juce::uint16 b) { return queueCommand (TREV_REMOVE_MODIFIER, b, 0, 0); }

SysExTransactionPtr QvComponentComm::requestCabinetName (juce::int32 index)
{
    // The index travels in the value field; block and parameter stay 0. The reply carries it in
    // the same field, from where it reaches onCabinetName.
    return queueCommand (TREV_GET_CABINET_NAME, 0, 0, (juce::uint32) index);
}

SysExTransactionPtr QvComponentComm::requestCommand114 (juce::uint16 block, juce::int32 value, juce::int32 parameter)
{
    // This method takes the value before the parameter, while queueCommand takes the parameter
    // first, so the two change places here.
    return queueCommand (codec.commandNumber (trevSetGlobalLink), block, (juce::uint32) parameter, (juce::uint32) value);
}

SysExTransactionPtr QvComponentComm::requestWatchedBlock (juce::uint16 block)
{
    return queueCommand (codec.commandNumber (trevQueryWatchedBlock), block, 0, 0);
}

void QvComponentComm::requestBlockValues (juce::uint16 block)
{
    if (services.midi == nullptr)
        return;
    auto t = std::make_shared<SysExTransaction> (sysExDefaultTimeoutMs);
    followConnectedModel();
    // Writes straight into the transaction's own message. The expected number of replies has to be
    // set as well, since a block comes back as several messages that serviceRequests decodes
    // together.
    buildBlockRequest (&t->request, block, codec.getModel());
    t->setExpectedReplies (blockRequestReplyCount);
    t->setPollRead (true);
    queueTransaction (t);
}

SysExTransactionPtr QvComponentComm::sendModeByte (juce::uint8 code)
{
    if (services.midi == nullptr)
        return nullptr;
    juce::MidiMessage message;
    followConnectedModel();
    buildSysExMessage (message, OP_TRIGGER, &code, 1, codec.getModel());
    return queueRequest (message);
}

SysExTransactionPtr QvComponentComm::sendControlChange (int controller, int value)
{
    if (services.midi == nullptr || services.settings == nullptr)
        return nullptr;
    const int channel = juce::jlimit (1, 16, services.settings->midiChannel);
    // The channel is counted from 0 in the status byte: channel 3 gives 0xB2. Controller and value
    // are cut to seven bits, as MIDI data bytes must be, so a value of 128 would go out as 0.
    const juce::MidiMessage message ((int) (0xB0 | (channel - 1)), controller & 0x7F, value & 0x7F);

    // Expecting no reply before it is queued, so the transport completes it
    // as soon as it is out rather than waiting for an answer.
    auto t = std::make_shared<SysExTransaction> (message);
    t->setTimeout (sysExDefaultTimeoutMs);
    t->setExpectedReplies (0);
    queueTransaction (t);
    return t;
}

//==============================================================================
// Parameter writers

SysExTransactionPtr QvComponentComm::sendChange (const ParamChange& change)
{
    return queueCommand ((juce::uint32) change.commandId, change.blockId, change.parameterId, trevValueFromFloat (change.value));
}

void QvComponentComm::setParameter (const ParamChange& change, bool coalesce, juce::UndoManager* undo)
{
    if (undo != nullptr)
    {
        // Nothing is sent on this path directly. The record's perform calls this method again with
        // a null undo manager, and that second call sends the change.
        recordParameterUndo (*undo, change, coalesce);
        return;
    }

    auto& slot = slots[0];
    // Coalescing applies only behind an unanswered set of the same block, parameter and command.
    // The first change of a drag, or a change of another parameter, goes out at once.
    if (coalesce && slot.inFlight != nullptr && sameTarget (slot.sentChange, change))
    {
        setThroughSlot (change, 0);
        return;
    }

    const auto t = sendChange (change);
    // Takes the slot only if it is free. A set of another parameter leaves the tracked one in
    // place, so the value waiting behind that one keeps its order.
    if (slot.inFlight == nullptr)
    {
        slot.inFlight = t.get();
        slot.sentChange = change;
    }
}

void QvComponentComm::setParameterInSlot (const ParamChange& change, int slotIndex)
{
    // Other slot numbers are ignored and the change is dropped.
    if (slotIndex == 0 || slotIndex == 1)
        setThroughSlot (change, slotIndex);
}

void QvComponentComm::setThroughSlot (const ParamChange& change, int slotIndex)
{
    auto& slot = slots[(size_t) slotIndex];
    if (slot.inFlight != nullptr && sameTarget (slot.sentChange, change))
    {
        auto* busy = services.settings != nullptr ? services.settings->busyCounter : nullptr;
        // Raises the counter only when nobody else has, and remembers that in the slot. Further
        // values for a slot that already raised it find a count above 0, so one lower in
        // clearPendingSet balances it.
        if (busy != nullptr && busy->getCount() <= 0)
        {
            busy->raise();
            slot.counted = true;
        }
        // Replaces the value that waited before. If 0.1 is in flight and 0.2 and then 0.3 arrive,
        // the unit gets 0.1 and 0.3.
        slot.pendingChange = change;
        return;
    }

    const auto t = sendChange (change);
    if (slot.inFlight == nullptr)
    {
        slot.inFlight = t.get();
        slot.sentChange = change;
    }
}

void QvComponentComm::clearPendingSet (int slotIndex)
{
    // Slot 0 or 1 clears that slot, a negative number clears both, and anything above 1 does
    // nothing.
    if (slotIndex > 1)
        return;
    for (int i = 0; i < 2; ++i)
    {
        if (slotIndex >= 0 && i != slotIndex)
            continue;
        auto& slot = slots[(size_t) i];
        slot.pendingChange = emptyChange();
        // Lowers the counter just once for a raise made by this slot. A raise made elsewhere is
        // not touched, so polling stays suspended for whoever asked for it.
        if (slot.counted)
        {
            if (services.settings != nullptr && services.settings->busyCounter != nullptr)
                services.settings->busyCounter->lower();
            slot.counted = false;
        }
    }
}

void QvComponentComm::flushPendingSets()
{
    for (int i = 0; i < 2; ++i)
    {
        auto& slot = slots[(size_t) i];
        if (slot.pendingChange.blockId == 0 || slot.inFlight != nullptr)
            continue;

        // A copy, because clearPendingSet wipes the slot's value below. The set is queued before
        // that call, so polling is not resumed until the value is on its way.
        const auto change = slot.pendingChange;
        slot.inFlight = sendChange (change).get();
        slot.sentChange = change;
        clearPendingSet (i);
    }
}

void QvComponentComm::beginUndoGroup (juce::UndoManager& undo, const juce::String& name)
{
    // While the group is open recordAction starts no transactions of its own, so all edits up to
    // endUndoGroup become one undo step under this name.
    undo.beginNewTransaction (name);
    undoGroupOpen = true;
}

void QvComponentComm::endUndoGroup()
{
    undoGroupOpen = false;
    // The next edit starts a step of its own, whatever it changes.
    hasLastUndo = false;
}

bool QvComponentComm::cachedOldValue (const ParamChange& change, juce::uint32& oldCommand, float& oldValue) const
{
    int channel = 0;
    // Channel 0 stands in when the block's channel is not known, or when there is no device
    // manager.
    if (services.deviceManager != nullptr && ! services.deviceManager->getBlockChannel (change.blockId, channel))
        channel = 0;
    ParamValue cached;
    auto* effects = services.effectManager;
    if (effects == nullptr || ! effects->getParameterInfo (change.blockId, change.parameterId, channel, cached))
        return false;

    // An undo puts the old value back, whatever command made the change: a
    // step or a reset sent again would move the value once more, and a list
    // index sent as a normalised value lands on another entry.
    oldCommand = TREV_SET_PARAM_NORMALISED;
    oldValue = cached.normalisedValue;
    const auto definition = effects->findParameterDefinition (change.blockId, change.parameterId);
    // A parameter with named values goes back by its list index: if entry 3 was active, the undo
    // sends 3.0 with the plain set command. Others go back by their normalised value.
    if (definition != nullptr && (definition->hasNamedValues() || definition->valueStringCount() > 0))
    {
        oldCommand = TREV_SET_PARAM_VALUE;
        oldValue = (float) cached.intValue;
    }
    return true;
}

bool QvComponentComm::recordParameterUndo (juce::UndoManager& undo, const ParamChange& change, bool coalesce)
{
    // Without a cached value there is nothing true to go back to yet: the
    // change is sent at once, and its step waits for the read on its way.
    juce::uint32 oldCommand = 0;
    float oldValue = 0.0f;
    // The result tells whether an undo record exists now. On false the change has still been sent,
    // and settleWaitingUndo may add the record later.
    if (! cachedOldValue (change, oldCommand, oldValue))
    {
        setParameter (change, coalesce, nullptr);
        waitForUndoValue (undo, change, coalesce);
        return false;
    }
    recordAction (undo, new ParameterAction (this, change, coalesce, oldCommand, oldValue));
    return true;
}

void QvComponentComm::recordAction (juce::UndoManager& undo, ParameterAction* action)
{
    const auto& change = action->getNewChange();
    const auto time = action->getTime();
    // The time is measured from the previous edit, not from the start of the step. Edits at 0, 60
    // and 140 ms share one step, as the gaps are 60 and 80 ms; one at 260 ms opens a new step.
    if (! undoGroupOpen && (! hasLastUndo || ParameterAction::isDifferent (lastUndo.change, lastUndo.time, change, time)))
        undo.beginNewTransaction();

    // Copied before the action is handed over, because the undo manager owns it from perform on
    // and may delete it; change refers into the action and must not be used after that.
    lastUndo.change = change;
    lastUndo.coalesce = action->getCoalesce();
    lastUndo.oldCommand = action->getOldCommand();
    lastUndo.oldValue = action->getOldValue();
    lastUndo.time = time;
    hasLastUndo = true;

    undo.perform (action);   // sends the change, unless it went before its step
}

void QvComponentComm::waitForUndoValue (juce::UndoManager& undo, const ParamChange& change, bool coalesce)
{
    for (auto& w : waitingUndos)
        if (w.change.blockId == change.blockId && w.change.parameterId == change.parameterId)
        {
            // A drag goes on: its step redoes the last position.
            w.change = change;
            return;
        }
    // Keeps the address of the undo manager, which therefore has to outlive the entry. An edit
    // that continues the drag replaces just the change; the manager and the coalescing flag stay
    // those of the first one.
    waitingUndos.push_back ({ &undo, change, coalesce });
}

void QvComponentComm::settleWaitingUndo (juce::uint32 command, juce::uint16 block, juce::uint16 parameter)
{
    // Matches by block and parameter but not by command, because the reply that settles an entry
    // can belong to a read.
    const auto w = std::find_if (waitingUndos.begin(), waitingUndos.end(), [&] (const WaitingUndo& u) {
        return u.change.blockId == block && u.change.parameterId == parameter;
    });
    if (w == waitingUndos.end())
        return;
    // The change's own reply before any read: the value from before it was
    // never seen, and an undo never sends a value the editor did not have.
    if (isSetCommand (command))
    {
        waitingUndos.erase (w);
        return;
    }
    juce::uint32 oldCommand = 0;
    float oldValue = 0.0f;
    // The entry goes on waiting if the reply is of another kind or the old value is still not
    // cached.
    if (! isPollReadCommand (command) || ! cachedOldValue (w->change, oldCommand, oldValue))
        return;
    // A read answered before the change: the unit's value from before it.
    auto* action = new ParameterAction (this, w->change, w->coalesce, oldCommand, oldValue);
    // The change went out when it was first made, so the perform inside recordAction must not send
    // it again.
    action->markSent();
    // Taken out of the entry before it is erased, since erasing ends the life of what the iterator
    // points to.
    auto& undo = *w->undo;
    waitingUndos.erase (w);
    recordAction (undo, action);
}

void QvComponentComm::setTextParameters (juce::uint16 block, juce::uint16 firstParameter, const juce::String& text)
{
    const auto values = TextParameterCodec::encode (text);
    // One parameter per encoded value, on consecutive ids from firstParameter. Coalescing is off,
    // so each value is sent and none is replaced by a later one.
    for (size_t j = 0; j < values.size(); ++j)
        setParameter ({ block, (juce::uint16) (firstParameter + j), (juce::int32) TREV_SET_PARAM_VALUE, (float) values[j] },
                      false, nullptr);
}

void QvComponentComm::setPerformControl (const PerformControlAssignment& a)
{
    if (a.slot < 0 || a.slot >= performSlots)
        return;

    const auto block = (juce::uint16) (a.global ? ID_GLOBAL : ID_PERFORMANCE);
    // The global slots use the same layout, moved up by this base: the kind of slot 2 is parameter
    // 2 in the performance block and 8297 in the global block.
    const int base = a.global ? 8295 : 0;
    const auto put = [&] (int parameter, float value)
    {
        setParameter ({ block, (juce::uint16) (base + parameter), (juce::int32) TREV_SET_PARAM_VALUE, value }, false, nullptr);
    };
    const auto putText = [&] (int first, const juce::String& text)
    {
        const int n = text.length();
        // Sends the text with one closing zero, at most 16 values in all. "Gain" in slot 2 with
        // first id 30 fills 62 to 65 and puts the zero at 66; a text of 16 characters or more
        // fills the range without a zero.
        const int count = juce::jmin (n + 1, performTextLength);
        for (int j = 0; j < count; ++j)
            put (first + performTextLength * a.slot + j, j < n ? (float) (juce::uint32) text[j] : 0.0f);
    };

    // The kind is zeroed first and written last, so the unit never sees a
    // half-written slot as valid.
    put (a.slot, 0.0f);
    put (10 + a.slot, (float) a.blockId);
    put (20 + a.slot, (float) a.parameterId);
    putText (30, a.firstText);
    putText (190, a.secondText);
    put (a.slot, (float) a.kind);
}

void QvComponentComm::pollWatchedBlocks()
{
    if (! watchedBlocks.isSetCountingOn())
        return;
    for (auto id : watchedBlocks.getBlockIds())
    {
        auto* counter = watchedBlocks.find (id);
        // A block whose request flag is still set is passed over, so repeated polls don't pile up
        // queries for it.
        if (counter == nullptr || counter->request.isSet())
            continue;
        requestWatchedBlock ((juce::uint16) id);
        counter->request.set();
    }
}

//==============================================================================
// Reply dispatch

juce::int32 QvComponentComm::scaledInteger (juce::uint16 block, juce::uint16 parameter, float v, bool textForm) const
{
    if (services.effectManager == nullptr)
        return 0;
    const auto definition = services.effectManager->findParameterDefinition (block, parameter);
    if (definition == nullptr)
        return 0;
    const auto values = definition->getValues();
    const int kind = definition->getKind();
    // Kind 14 is scaled for text replies alone. Kinds that are not listed, and parameters without
    // a definition, give 0.
    const bool scaled = kind == 1 || kind == 2 || kind == 10 || kind == 11 || kind == 12 || (textForm && kind == 14);
    // The value runs from 0 to 1 across the range: with -10 to 10, 0.125 gives -7.5, which rounds
    // to -8.
    if (scaled)
        return roundAwayFromZero ((double) values.minimum + ((double) values.maximum - (double) values.minimum) * (double) v);
    return 0;
}

ParamValue QvComponentComm::decodeSetReply (const TrevCommand& r, bool textForm) const
{
    ParamValue pv;
    pv.blockId = (juce::uint16) r.block;
    pv.parameterId = (juce::uint16) r.parameter;
    const float v = trevFloatFromValue (r.value);
    pv.normalisedValue = v;

    const int length = payloadLength (r);
    if (textForm)
    {
        const int n = juce::jmin (length, 32);
        for (int i = 0; i < n; ++i)
            pv.rawText[(size_t) i] = r.payload[i] >= 0x80 ? ' ' : (char) r.payload[i];
        // Forces an end on a text of the full 32 bytes, so at most 31 characters reach
        // displayText.
        pv.rawText[31] = 0;
        pv.displayText = juce::String (pv.rawText.data());
    }
    else if (length > 0 && r.payload[0] < 0x80)
    {
        pv.displayText = asciiText (r.payload, juce::jmin (length, 32)).substring (0, 31);
    }

    // These sixteen global parameters take their value from the text, so this must follow the
    // decoding of displayText: "50.0" gives 0.5, and a text that doesn't start with a number gives
    // 0.
    if (pv.blockId == ID_GLOBAL && pv.parameterId >= 1318 && pv.parameterId <= 1333)
        pv.normalisedValue = pv.displayText.getFloatValue() / 100.0f;

    if (textForm)
    {
        const auto model = codec.getModel();
        const auto* vocabulary = ModelVocabulary::forModel (model);
        const int type = vocabulary != nullptr ? vocabulary->effectTypeOfBlock (pv.blockId) : effectTypeOfBlock (pv.blockId);
        // Here the float already is the whole number wanted, so it is cut and not scaled: 3.0
        // gives 3.
        if (type == EFFECT_TYPE_AMP && pv.parameterId == 130 && (model == 16 || model == 17))
            pv.intValue = truncated (v);
        else
            pv.intValue = scaledInteger (pv.blockId, pv.parameterId, v, true);
    }
    else
    {
        const auto definition = services.effectManager != nullptr
                                    ? services.effectManager->findParameterDefinition (pv.blockId, pv.parameterId)
                                    : nullptr;
        // Kind 13 is a two-way value split at the middle: 0.5 and above gives 1, anything below
        // gives 0.
        if (definition != nullptr && definition->getKind() == 13)
            pv.intValue = v >= 0.5f ? 1 : 0;
        else
            pv.intValue = scaledInteger (pv.blockId, pv.parameterId, v, false);
    }
    return pv;
}

void QvComponentComm::handleCommandReply (SysExTransaction* transaction)
{
    if (transaction == nullptr || transaction->getNumReplies() == 0)
        return;
    juce::MidiMessage reply;
    if (! transaction->getReply (0, reply))
        return;

    const auto* d = reply.getRawData();
    const int size = reply.getRawDataSize();
    // The fixed positions read below need a long enough frame. Anything too short, not SysEx or
    // with another opcode is ignored without a callback.
    if (d == nullptr || size < 9 || d[0] != 0xF0 || d[5] != OP_COMMAND)
        return;

    // The command number is sent as two seven-bit halves, low half first: bytes 3 and 1 give 1 *
    // 128 + 3 = 131.
    const juce::uint32 command = (juce::uint32) (d[7] & 0x7F) * 128 + (juce::uint32) (d[6] & 0x7F);
    // The codec's reply object is filled again by each reply, so r describes this one only until
    // the next is parsed.
    auto& r = codec.getReply();
    parseCommandMessage (reply, r);
    const bool ok = r.status == 0;
    const auto block = (juce::uint16) r.block;
    const auto parameter = (juce::uint16) r.parameter;
    const auto value = (juce::int32) r.value;
    const int length = payloadLength (r);

    switch (command)
    {
        case TREV_SET_PARAM_VALUE:
        case TREV_SET_PARAM_10: case TREV_SET_PARAM_11: case TREV_SET_PARAM_12:
        case TREV_SET_PARAM_13: case TREV_SET_PARAM_14: case TREV_CLEAR_PARAM: case TREV_SET_PARAM_16:
        case TREV_SET_PARAM_NORMALISED:
            if (ok)
                onParameterValue (decodeSetReply (r, false));
            break;

        case TREV_GET_PARAM_FLOAT:
            if (ok)
            {
                ParamValue pv;
                pv.blockId = block;
                pv.parameterId = parameter;
                pv.normalisedValue = trevFloatFromValue (r.value);
                pv.intValue = scaledInteger (block, parameter, pv.normalisedValue, false);
                onParameterFloat (pv);
            }
            break;

        case TREV_GET_PARAM_TEXT:
            if (ok)
                onParameterValue (decodeSetReply (r, true));
            break;

        case TREV_GET_PARAM_VALUE:
            if (ok)
            {
                ParamValue pv;
                pv.blockId = block;
                pv.parameterId = parameter;
                pv.intValue = value;
                onParameterInteger (pv);
            }
            break;

        case TREV_GET_PARAM_STRINGS:
            // The definition is parsed into the effect manager first, and the handler is called
            // only if that worked, so it can look the definition up.
            if (ok && services.effectManager != nullptr
                && services.effectManager->parseParameterDefinition (block, parameter, r.payload, (size_t) length))
                onParameterDefinition (block, parameter);
            break;

        case TREV_GET_BLOCK_STRING:
            // Unlike most cases this one reports a failure too, with zeros and an empty name, so a
            // panel waiting for the name gets an answer. A payload above 32 bytes gives an empty
            // name.
            if (ok)
                onName (block, parameter, 0, length <= 32 ? asciiText (r.payload, length) : juce::String());
            else
                onName (0, 0, 0, {});
            break;

        case TREV_GET_GRAPH_VALUE:
            if (ok)
            {
                lastGraphParameter = parameter;
                onGraphValue (block, parameter, value);
            }
            break;

        case TREV_GET_GRAPH_DATA:
            if (ok)
            {
                // A short reply leaves zeros, not the previous graph, after its values.
                graphBuffer.fill (0);
                // Copies no more than the buffer holds. The handler gets a pointer into this
                // buffer, and the next graph reply overwrites it.
                std::memcpy (graphBuffer.data(), r.payload, (size_t) juce::jmin (length, (int) sizeof (graphBuffer)));
                lastGraphParameter = parameter;
                onGraphData (block, parameter, graphBuffer.data(), (int) graphBuffer.size());
            }
            break;

        case TREV_GET_MODIFIER:
        case TREV_SET_MODIFIER:
            if (ok)
                onModifierValue (block, parameter, value);
            break;

        case TREV_GET_CABINET_NAME:
            if (ok)
            {
                // An empty payload is an empty name that keeps its index, while a first byte of
                // 0x80 or above is reported as no name with index 0.
                if (length == 0 || r.payload[0] < 0x80)
                    onCabinetName (asciiText (r.payload, juce::jmin (length, 32)).substring (0, 31), value);
                else
                    onCabinetName ({}, 0);
            }
            break;

        case TREV_COMMAND_81:
            // Passes the status on whether or not the command succeeded, so the handler has to
            // check it.
            onCommand81Reply ((juce::int32) r.status);
            break;

        case TREV_GET_CHANNEL_IN_SCENE:
            if (ok)
                onChannelInScene (block, value);
            break;

        case TREV_GET_BYPASS_IN_SCENE:
            if (ok)
                onBypassInScene (block, value);
            break;

        case 115:   // a block's global-block link
            if (ok)
                onGlobalLink (block, value);
            break;

        case 131:   // this unit's per-block set-count query
            if (ok)
            {
                // The count is stored just for blocks on the watch list, but the handler is told
                // in either case, since requestWatchedBlock can be called for any block.
                if (watchedBlocks.find ((juce::int16) block) != nullptr)
                    watchedBlocks.setSetCount ((juce::int16) block, value);
                onWatchedBlock (block, value);
            }
            break;

        default:    // 59, 87, 89 and 114 are parsed only; others are not ours
            break;
    }
    // Comes after the switch, so that a value the handlers cached from this reply can already be
    // found as the old one. It runs for failed replies as well.
    if (! waitingUndos.empty())
        settleWaitingUndo (command, block, parameter);
}

//==============================================================================
// State

ParamChange QvComponentComm::getPendingChange (int slot) const noexcept
{
    // A slot number other than 0 or 1 gives the empty change, the same answer as for a slot with
    // nothing waiting.
    return slot == 0 || slot == 1 ? slots[(size_t) slot].pendingChange : emptyChange();
}

SysExTransaction* QvComponentComm::getSlotInFlight (int slot) const noexcept
{
    // The pointer owns nothing and is valid only until serviceRequests finishes the request, so
    // callers should not keep it.
    return slot == 0 || slot == 1 ? slots[(size_t) slot].inFlight : nullptr;
}

bool QvComponentComm::isSlotCounted (int slot) const noexcept
{
    return (slot == 0 || slot == 1) && slots[(size_t) slot].counted;
}
