/*
 * Simulates the unit behind a byte stream and keeps its whole state: presets, the edit buffer,
 * cabinets, fault knobs and the request log. Bytes enter through receiveBytes, which cuts them
 * into frames; handleFrame logs each one, lets the faults lose or refuse it, has answer() apply
 * it, and then lets applyFaults alter the reply. Live values and block states sit in values and
 * blocks beside the edited record, and loadPreset and storeEditedPreset move all three together.
 * One non-recursive mutex, stateLock, guards this state: public methods take it, and the private
 * helpers they call expect it held.
 */
#include "sim/SimulatedUnit.h"

#include "sim/SimFootController.h"
#include "sim/SimParameterDefinitions.h"
#include "sim/SimRefusalWatch.h"
#include "sim/SimUnitSupport.h"

#include "model/vocabulary/BlockVocabulary.h"
#include "model/presets/PresetImage.h"
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

namespace sim
{
using namespace unit;

namespace
{
// On reaching this size the log loses its older half at once, so the cost of erasing from the
// front of the vector is paid rarely.
constexpr size_t maxLogEntries = 100000;
constexpr int maxGarbageBytes = 65536;
} // namespace

//==============================================================================
juce::MemoryBlock simGarbageBytes (int count)
{
    static const juce::uint8 pattern[] = { 0xB0, 0x07, 0x64, 0x12, 0x90, 0x3C, 0x40, 0x00, 0x7F, 0xC0, 0x05, 0x33 };
    juce::MemoryBlock out;
    // The pattern repeats, so the same count gives the same bytes every time: 14 bytes are the
    // twelve of the pattern and then its first two.
    for (int i = 0; i < count; ++i)
        out.append (&pattern[(size_t) i % sizeof (pattern)], 1);
    return out;
}

// Lays the reply out as it goes on the wire: garbage stands before each frame, the leading one
// included, and none follows the last. With 3 garbage bytes and two frames of 10 bytes the result
// is 26 bytes long. Delays, splitting and closing are not expressed here; they stay as fields of
// the reply.
juce::MemoryBlock SimReply::wireBytes() const
{
    juce::MemoryBlock out;
    const auto garbage = simGarbageBytes (garbageBytes);
    if (! leadingFrame.isEmpty())
    {
        out.append (garbage.getData(), garbage.getSize());
        out.append (leadingFrame.getData(), leadingFrame.getSize());
    }
    for (const auto& f : frames)
    {
        out.append (garbage.getData(), garbage.getSize());
        out.append (f.getData(), f.getSize());
    }
    return out;
}

// Gives the answer frames alone, without the garbage or the leading oversized frame that wireBytes
// includes.
std::vector<juce::MidiMessage> SimReply::messages() const
{
    std::vector<juce::MidiMessage> out;
    for (const auto& f : frames)
        out.emplace_back (f.getData(), (int) f.getSize());
    return out;
}

//==============================================================================
SimulatedUnit::SimulatedUnit()
{
    // The first eight presets get scene names and a grid; the rest stay empty under the name that
    // presetDefaultName gives them.
    presets.resize ((size_t) presetCount);
    for (int i = 0; i < presetCount; ++i)
    {
        auto& p = presets[(size_t) i];
        p.name = presetDefaultName (i);
        for (int s = 0; s < sceneCount; ++s)
            p.sceneNames[(size_t) s] = i < 8 ? "Scene " + juce::String (s + 1) : juce::String();
        if (i < 8)
            p.grid = defaultGrid();
    }

    for (int bank = 0; bank < 5; ++bank)
    {
        // Bank 2 takes its size from the identity, so cabinet slots and the system information the
        // unit reports agree. In banks 2 and 4 only the first four slots start filled.
        const int slots = bank == 2 ? identity.systemInfo[2] : cabBankSlots[bank];
        cabinetNames[(size_t) bank].resize ((size_t) slots);
        for (int slot = 0; slot < slots; ++slot)
            cabinetNames[(size_t) bank][(size_t) slot] = (bank == 2 || bank == 4) && slot >= 4
                                                             ? juce::String ("<EMPTY>")
                                                             : juce::String ("Cab ") + juce::String (bank) + "-" + juce::String (slot + 1);
    }

    // This comes last because it copies preset 0 into the edit buffer, so the presets must be
    // complete. No lock is needed while the object is being constructed.
    loadPreset (0);
}

SimulatedUnit::~SimulatedUnit() = default;

//==============================================================================
std::vector<SimReply> SimulatedUnit::receiveBytes (const void* data, size_t size)
{
    // Returns one SimReply for each complete frame, also when that reply holds no frames, so a
    // caller can match replies to requests by position. One call may complete no frame, one or
    // several.
    std::vector<SimReply> replies;
    std::vector<SimRequestLogEntry> entries;
    std::function<void (const SimRequestLogEntry&)> callback;

    {
        std::lock_guard<std::mutex> lock (stateLock);
        std::vector<juce::MemoryBlock> frames;
        assembler.feed (static_cast<const juce::uint8*> (data), size, frames);

        for (const auto& frame : frames)
        {
            SimRequestLogEntry entry;
            replies.push_back (handleFrame (frame, entry));
            // A refusal counts as unexpected only if the unit itself refused; one that a fault
            // knob ordered, or that the test announced with expectRefusals, is not reported.
            if (entry.refused && ! entry.byFaultKnob && ! refusalsExpected)
                noteUnexpectedRefusal (entry.describe());
            if (entry.outOfRange && ! outOfRangeExpected)
                noteUnexpectedOutOfRange (entry.describe());
            // A long-running program keeps the most recent requests only.
            if (requestLog.size() >= maxLogEntries)
                requestLog.erase (requestLog.begin(), requestLog.begin() + (std::ptrdiff_t) (maxLogEntries / 2));
            // The log gets a copy and entries the original, since the callbacks run later without
            // the lock, when another thread may already have trimmed or cleared the log.
            requestLog.push_back (entry);
            ++requestsSeen;
            // The frame count was taken after the faults were applied, so a lost request or a
            // dropped reply does not count as answered.
            if (entry.replyFrames > 0)
                ++requestsAnswered;
            entries.push_back (std::move (entry));
        }
        // The callback is copied under the lock and called after it is released. A callback may
        // therefore use the public getters, which would deadlock on stateLock otherwise. One that
        // is replaced meanwhile can still be called for this batch.
        callback = requestCallback;
    }

    // Waiters in waitForRequests are woken before the callbacks run, so a slow callback does not
    // hold them up.
    if (! entries.empty())
        requestArrived.notify_all();

    if (callback)
        for (const auto& e : entries)
            callback (e);

    return replies;
}

// A shortcut for tests that need only the answer: it flattens the replies to one list, so delays,
// garbage, splitting and closing have no effect here.
std::vector<juce::MidiMessage> SimulatedUnit::request (const juce::MidiMessage& message)
{
    std::vector<juce::MidiMessage> out;
    for (const auto& reply : receiveBytes (message.getRawData(), (size_t) message.getRawDataSize()))
        for (auto& m : reply.messages())
            out.push_back (m);
    return out;
}

// Carries one frame through logging, faults and answer, and fills entry on the way. The order
// matters: the command fields must be read before the faults, which may be aimed at them, and the
// reply is counted only after the faults have changed it.
SimReply SimulatedUnit::handleFrame (const juce::MemoryBlock& frame, SimRequestLogEntry& entry)
{
    const auto* data = static_cast<const juce::uint8*> (frame.getData());
    const auto size = (int) frame.getSize();

    entry.receivedAtMs = platform::getMillisecondCounter();
    entry.bytes = frame;
    entry.makerHeader = size >= wire::frameOverhead && wire::hasMakerHeader (data, size);

    SimReply reply;
    // Bytes without the maker's header get no reply at all, not even a refusal, and do not use up
    // any fault count. The size is tested first so that the model and opcode below are not read
    // past the end.
    if (! entry.makerHeader)
    {
        entry.note = "not a device message; no answer";
        return reply;
    }

    entry.model = data[4];
    entry.opcode = data[5];
    entry.checksumOk = wire::isWellFormed (data, size);
    readRequest (frame, entry);

    // A request a fault knob loses or refuses never reaches the unit's
    // state: the faults are decided before the answer, which applies it.
    bool isDump = false;
    // The counted faults go first and may hide the request from the one-shot ones. If either
    // returns true, answer() is skipped and the unit's state stays as it was.
    if (! countedFaultBeforeAnswer (reply, entry) && ! faultBeforeAnswer (frame, reply, entry))
        answer (frame, entry, reply.frames, isDump);
    applyFaults (reply, entry, isDump);
    // Only the answer frames are counted; a leading oversized frame and garbage bytes do not
    // appear in these figures.
    entry.replyFrames = (int) reply.frames.size();
    entry.replyBytes = 0;
    for (const auto& f : reply.frames)
        entry.replyBytes += (int) f.getSize();
    return reply;
}

void SimulatedUnit::readRequest (const juce::MemoryBlock& frame, SimRequestLogEntry& entry)
{
    // Copies a readable command's fields to the log entry. Otherwise isCommand stays unset, and
    // then no fault aimed at a command, block or parameter matches the entry.
    if (entry.opcode != OP_COMMAND)
        return;
    TrevCommand record;
    if (wire::readCommand (static_cast<const juce::uint8*> (frame.getData()), (int) frame.getSize(), record)
        != wire::CommandFault::none)
        return;
    entry.isCommand = true;
    entry.command = record.command;
    entry.block = record.block;
    entry.parameter = record.parameter;
    entry.value = record.value;
    entry.status = record.status;
    entry.payloadLength = record.length;
    entry.payload = juce::MemoryBlock (record.payload, (size_t) record.length);
}

// Applies one request to the state and writes its answer frames. Checksum and model are checked
// first, so a damaged or misaddressed frame changes nothing. isDump is set for dump requests,
// refused ones included, and tells applyFaults which replies may be cut short.
void SimulatedUnit::answer (const juce::MemoryBlock& frame, SimRequestLogEntry& entry,
                            std::vector<juce::MemoryBlock>& frames, bool& isDump)
{
    const auto* data = static_cast<const juce::uint8*> (frame.getData());
    const auto size = (int) frame.getSize();
    const auto opcode = entry.opcode;

    if (! entry.checksumOk)
    {
        entry.handled = true;
        entry.refused = true;
        entry.note = "bad checksum";
        frames.push_back (responseFrame (opcode, RESULT_BAD_CHECKSUM));
        return;
    }

    // A unit told to be another model answers its identity queries as that
    // model, so an editor can be shown a unit it does not support.
    const bool reportsOtherModel = identity.model != unitModel;
    // Three addresses are accepted: the unit's own model, the wildcard, and the reported model if
    // it differs. With an identity of 18, frames for 17 and for 18 both pass, while with the
    // default one a frame for 18 is refused.
    if (entry.model != unitModel && entry.model != wire::anyModel && ! (reportsOtherModel && entry.model == identity.model))
    {
        entry.handled = true;
        entry.refused = true;
        entry.note = "addressed to another model";
        frames.push_back (responseFrame (opcode, RESULT_WRONG_MODEL_NUMBER));
        return;
    }

    // Assumed handled from here on; the default case below and answerCommand take it back for what
    // the unit does not know.
    entry.handled = true;

    // These three are asked before the switch, in this order, and the first that returns true ends
    // the search. An opcode one of them claims never reaches the cases below.
    if (answerNamTransfer (frame, entry, frames) || answerCapture (data, size, opcode, entry, frames, isDump)
        || answerImageTransfer (frame, entry, frames, isDump))
        return;

    switch (opcode)
    {
        case OP_QUERY_MODEL:
            frames.push_back (asModel (responseFrame (OP_QUERY_MODEL, RESULT_SUCCESS), identity.model));
            return;

        case OP_QUERY_VERSION:
        {
            // Model 17 form: major, minor, two further values, 31 text bytes, status byte.
            juce::uint8 payload[36] {};
            // Six bits of major version share a byte with the beta flag: major 3 in beta is 0x43.
            // The masks in this reply keep each byte within the seven bits that SysEx data may
            // use.
            payload[0] = (juce::uint8) ((identity.firmwareMajor & 0x3F) | (identity.beta ? 0x40 : 0));
            payload[1] = (juce::uint8) (identity.firmwareMinor & 0x7F);
            payload[2] = (juce::uint8) (identity.info5 & 0x7F);
            payload[3] = (juce::uint8) (identity.info6 & 0x7F);
            // At most 31 characters are copied, into bytes 4 to 34, so a long text cannot run into
            // the status byte at 35. A shorter one is followed by zeros.
            for (int i = 0; i < 31 && i < identity.versionText.length(); ++i)
                payload[4 + i] = (juce::uint8) (identity.versionText[i] & 0x7F);
            payload[35] = (juce::uint8) (identity.statusByte & 0x7F);
            frames.push_back (asModel (sysExFrame (OP_QUERY_VERSION, payload, 36), identity.model));
            return;
        }

        case OP_QUERY_SYS_INFO:
        {
            juce::uint8 payload[10] {};
            // Five values take two septets each, which fills the ten bytes and gives each value 14
            // bits. The first value is cut to its low 8 bits.
            for (int i = 0; i < 5; ++i)
                wire::putSeptets (payload + 2 * i, i == 0 ? (juce::uint32) (identity.systemInfo[0] & 0xFF) : identity.systemInfo[(size_t) i], 2);
            frames.push_back (sysExFrame (OP_QUERY_SYS_INFO, payload, 10));
            return;
        }

        case OP_TRIGGER:
            // A frame without payload is 8 bytes long, so only a longer one has a mode byte at
            // index 6.
            entry.note = size > 8 ? "trigger " + juce::String ((int) data[6]) : juce::String ("trigger");
            // The mode byte, where tests read it.
            entry.value = size > 8 ? (juce::uint32) data[6] : 0u;
            // 27 follows a change of the device name.
            if (size > 8 && data[6] == 27)
                entry.note << " (device name changed)";
            frames.push_back (responseFrame (OP_TRIGGER, RESULT_SUCCESS));
            return;

        case OP_COMMAND:
            answerCommand (data, size, entry, frames);
            return;

        case OP_REQUEST_PRESET:
            isDump = true;
            answerPresetDump (data, size, entry, frames);
            return;

        case OP_REQUEST_CAB:
            isDump = true;
            answerCabinetDump (data, size, entry, frames);
            return;

        case OP_REQUEST_BLOCK:
            isDump = true;
            answerBlockDump (data, size, entry, frames);
            return;

        case OP_PRESET_HEADER: case OP_PRESET_DATA: case OP_PRESET_END:
        case OP_CAB_HEADER: case OP_CAB_DATA: case OP_CAB_END:
        case OP_BLOCK_HEADER: case OP_BLOCK_DATA: case OP_BLOCK_END:
        {
            // Each upload message is answered with its own result, so a sender sees at which
            // message a transfer went wrong.
            const auto result = receiveUpload (frame, opcode);
            entry.refused = result != RESULT_SUCCESS;
            if (entry.refused)
                entry.note = resultText (result);
            frames.push_back (responseFrame (opcode, result));
            return;
        }

        default:
            entry.handled = false;
            entry.refused = true;
            entry.note = "message not recognized";
            frames.push_back (responseFrame (opcode, RESULT_MESSAGE_NOT_RECOGNIZED));
            return;
    }
}

//==============================================================================
void SimulatedUnit::answerCommand (const juce::uint8* data, int size, SimRequestLogEntry& entry,
                                   std::vector<juce::MemoryBlock>& frames)
{
    auto request = std::make_unique<TrevCommand>();
    // The handlers fill this record through the references in the exchange, so both records must
    // live until the reply frame has been built.
    auto reply = std::make_unique<TrevCommand>();

    if (const auto fault = wire::readCommand (data, size, *request); fault != wire::CommandFault::none)
    {
        // Not a readable command: answer with the command number it carries, if any.
        juce::uint32 number = 0;
        // number stays 0 if the frame is too damaged to give one. The refusal goes out as a
        // command record and not as a plain response, so its status field carries the code.
        wire::peekCommand (data, size, number);
        reply->command = number;
        reply->status = RESULT_BAD_MESSAGE_LENGTH;
        entry.refused = true;
        entry.note = fault == wire::CommandFault::payloadTooLong ? "unreadable command: payload over 1,024 bytes"
                     : fault == wire::CommandFault::wrongLength  ? "unreadable command: length differs from its payload"
                                                                 : "unreadable command";
        frames.push_back (commandFrame (*reply));
        return;
    }

    auto& r = *reply;
    const auto& q = *request;
    // The reply starts as an echo of the request with status 0 and no payload. A handler sets only
    // what differs, and a command that no handler knows goes back as this plain acceptance.
    r.command = q.command;
    r.block = q.block;
    r.parameter = q.parameter;
    r.value = q.value;
    r.status = 0;
    r.length = 0;

    CommandExchange exchange { q, r, entry, (int) q.block, (int) q.parameter };
    // Both members are left from the previous command and must be reset before a handler runs, or
    // that command's silence or pushed frames would carry over.
    commandNoReply = false;
    commandPushed.clear();
    // The first handler to return true ends the chain, so a handler for special cases must stand
    // before a more general one. The tuner's, for example, takes command 25 only on block 35,
    // parameters 1 to 4, and lets the other uses of that command pass on.
    const bool modelled = answerPerformCommand (exchange) || answerFootControllerCommand (exchange) || answerMeterCommand (exchange) || answerTunerCommand (exchange) || answerGridCommand (exchange) || answerPresetSceneCommand (exchange)
                          || answerPresetInfoCommand (exchange) || answerParameterCommand (exchange)
                          || answerModifierCommand (exchange) || answerBlockCommand (exchange)
                          || answerNameCabinetCommand (exchange) || answerGraphRefreshCommand (exchange)
                          || answerMemoryCommand (exchange);
    // Commands the simulated unit does not model are accepted unchanged.
    if (! modelled)
        entry.handled = false;

    // The direct reply goes out before any pushed frames. A handler that sets commandNoReply can
    // still push frames of its own.
    if (! commandNoReply)
        frames.push_back (commandFrame (r));
    for (auto& f : commandPushed)
        frames.push_back (std::move (f));
    commandPushed.clear();
}

// Turns the prepared reply into a refusal: the echoed command, block, parameter and value stay,
// while any payload written so far is cut off by the zero length. The handler must still return
// true, or the command is logged as not modelled.
void SimulatedUnit::CommandExchange::refuse (int status, const juce::String& why)
{
    r.status = (juce::uint32) status;
    r.length = 0;
    entry.refused = true;
    entry.note = why;
}


//==============================================================================
bool SimulatedUnit::countedFaultBeforeAnswer (SimReply& reply, SimRequestLogEntry& entry)
{
    // Called before rebooting is read, because the flag may be out of date until then.
    settleRebootLocked();
    if (rebooting)
    {
        // A unit that restarts hears nothing; what it was sent changes nothing.
        entry.lost = true;
        entry.note = "not heard: the unit is rebooting";
        return true;
    }
    // Once silent, the unit hears nothing at all, not just no transfer messages, until a knob
    // setter restarts the count.
    if (transferSilenced)
    {
        entry.lost = true;
        entry.byFaultKnob = true;
        entry.note = "not heard: silent since transfer message " + juce::String (knobs.silentFromMessage);
        return true;
    }
    if (! isTransferMessage (entry.opcode))
        return false;

    // Counting starts at 1. With silentFromMessage at 3, messages 1 and 2 are answered, and the
    // third and everything after it is lost. Requests lost to a reboot or to the silence above are
    // not counted.
    const int n = ++transferMessages;
    if (knobs.silentFromMessage > 0 && n >= knobs.silentFromMessage)
    {
        transferSilenced = true;
        entry.lost = true;
        entry.byFaultKnob = true;
        entry.note = "not heard: silent from transfer message " + juce::String (n) + "; nothing changed";
        return true;
    }
    // A knob of 0 never matches, since n is at least 1. The message is refused without being
    // applied, and later ones are handled normally.
    if (knobs.refuseMessage == n)
    {
        entry.handled = true;
        entry.refused = true;
        entry.byFaultKnob = true;
        entry.note = "transfer message " + juce::String (n) + " refused by fault knob with "
                     + resultText (knobs.refuseMessageCode) + "; nothing changed";
        reply.frames.push_back (responseFrame (entry.opcode, knobs.refuseMessageCode));
        return true;
    }
    // The message is still applied and answered; only the reply is marked, so the connection
    // closes after it.
    if (knobs.closeAfterMessage == n)
        reply.closeAfter = true;
    return false;
}

// Makes the next transfer message number 1 and ends a silence. The knob setters that name a
// message call it, so their numbers count from the moment the knob is set.
void SimulatedUnit::restartTransferCount() noexcept
{
    transferMessages = 0;
    transferSilenced = false;
}

// A negative filter matches everything, and the filters that are set must all match. Command,
// block and parameter also require a readable command, so with one of them set a dump or upload
// message is never hit.
bool SimulatedUnit::isTargeted (const SimRequestLogEntry& entry) const noexcept
{
    // The one-shot faults may be aimed at one opcode (and command number).
    return (knobs.onlyOpcode < 0 || entry.opcode == knobs.onlyOpcode)
           && (knobs.onlyCommand < 0 || (entry.isCommand && (int) entry.command == knobs.onlyCommand))
           && (knobs.onlyBlock < 0 || (entry.isCommand && (int) entry.block == knobs.onlyBlock))
           && (knobs.onlyParameter < 0 || (entry.isCommand && (int) entry.parameter == knobs.onlyParameter));
}

// Applies the one-shot faults that keep a request from the unit's state. True means the request is
// finished.
bool SimulatedUnit::faultBeforeAnswer (const juce::MemoryBlock& frame, SimReply& reply, SimRequestLogEntry& entry)
{
    if (! isTargeted (entry))
        return false;

    // Losing comes before refusing and uses up only its own count: with one of each set, the first
    // targeted request is lost and the second is refused.
    if (knobs.loseRequests > 0)
    {
        // Lost on the way: the unit never saw it, so nothing changes and nothing answers.
        --knobs.loseRequests;
        entry.lost = true;
        entry.byFaultKnob = true;
        entry.note = "lost by fault knob before the unit saw it; nothing changed";
        return true;
    }

    if (knobs.failRequests > 0)
    {
        --knobs.failRequests;
        entry.handled = true;
        entry.refused = true;
        entry.byFaultKnob = true;
        entry.note = "refused by fault knob; nothing changed";
        // A command is refused with a command record that repeats its fields, and other messages
        // with a plain response, the same two forms that real refusals take.
        if (entry.opcode == OP_COMMAND)
        {
            TrevCommand r;
            r.command = entry.command;
            r.block = entry.block;
            r.parameter = entry.parameter;
            r.value = entry.value;
            r.status = (juce::uint32) knobs.failCode;
            // The entry has no command number if the record could not be read, so it is taken from
            // the raw frame where possible.
            if (! entry.isCommand)
                wire::peekCommand (static_cast<const juce::uint8*> (frame.getData()), (int) frame.getSize(), r.command);
            reply.frames.push_back (commandFrame (r));
        }
        else
            reply.frames.push_back (responseFrame (entry.opcode, knobs.failCode));
        return true;
    }
    return false;
}

// Alters a reply that is already complete, so the request has changed the state even if its answer
// is now cut, damaged or dropped. It also runs for lost requests, whose reply is empty.
void SimulatedUnit::applyFaults (SimReply& reply, SimRequestLogEntry& entry, bool isDump)
{
    const bool targeted = isTargeted (entry);

    // At least one frame stays and at least one is removed: a dump of 6 frames with a limit of 9
    // keeps 5. A refused dump has a single frame and does not use up the count.
    if (targeted && isDump && knobs.truncateDumps > 0 && reply.frames.size() > 1)
    {
        --knobs.truncateDumps;
        const auto keep = (size_t) juce::jlimit (1, (int) reply.frames.size() - 1, knobs.truncateKeepFrames);
        reply.frames.resize (keep);
        entry.note = "dump cut after " + juce::String ((int) keep) + " messages";
    }

    if (targeted && knobs.dropReplies > 0)
    {
        // Returning here leaves the faults below untouched, so their counts wait for a later
        // reply. A closeAfter mark set earlier still stands.
        --knobs.dropReplies;
        reply.frames.clear();
        entry.dropped = true;
        return;
    }

    // The count is per frame, not per reply: with a count of 2, the first two frames of a longer
    // dump are damaged and the rest stay good.
    for (auto& f : reply.frames)
        if (targeted && knobs.corruptChecksums > 0 && f.getSize() >= 2)
        {
            --knobs.corruptChecksums;
            auto* bytes = static_cast<juce::uint8*> (f.getData());
            // The checksum is the byte before the SysEx end byte. Flipping its lowest bit makes it
            // wrong in every case and keeps it a 7-bit value, so the framing survives.
            bytes[f.getSize() - 2] ^= 0x01;
            entry.note = "checksum corrupted";
        }

    if (targeted && knobs.oversizedFrames > 0 && ! reply.frames.empty())
    {
        --knobs.oversizedFrames;
        // A well-formed frame of an opcode the editor never asked for.
        const auto length = juce::jmax (0, knobs.oversizedFrameBytes - wire::frameOverhead);
        std::vector<juce::uint8> payload ((size_t) length);
        for (size_t i = 0; i < payload.size(); ++i)
            payload[i] = (juce::uint8) (i & 0x7F);
        // Kept apart from the answer frames, it goes out before them and does not count as an
        // answer in the log.
        reply.leadingFrame = sysExFrame (OP_CAB_DATA, payload.data(), length);
    }

    // Garbage, delay, splitting and byte rate apply to every reply that was not dropped, whatever
    // the faults are aimed at, and are not used up.
    reply.garbageBytes = juce::jlimit (0, maxGarbageBytes, knobs.garbageBytes);
    reply.delayMs = knobs.replyDelayMs;
    if (targeted && knobs.lateReplies > 0 && ! reply.frames.empty())
    {
        --knobs.lateReplies;
        // The delays add up: a general delay of 20 ms and a late one of 500 ms give 520 ms, and
        // the end of an upload adds the programming delay on top.
        reply.delayMs += knobs.lateReplyMs;
        entry.note = "answered late";
    }
    // The end of an upload is answered once the flash is written (or failed to be).
    if (isUploadEnd (entry) && ! reply.frames.empty())
        reply.delayMs += knobs.programmingDelayMs;
    if (reply.closeAfter)
        entry.note << (entry.note.isEmpty() ? "" : "; ") << "the pty closes after this reply";
    reply.splitChunkBytes = knobs.splitChunkBytes;
    reply.splitGapMs = knobs.splitGapMs;
    reply.baudRate = knobs.baudRate;
    if (targeted && knobs.closeAfterBytes >= 0 && ! reply.frames.empty())
    {
        // A one-shot fault: -1 switches the knob off again. 0 is a valid setting, so off has to be
        // a negative number.
        reply.closeAfterBytes = knobs.closeAfterBytes;
        knobs.closeAfterBytes = -1;
    }
}

//==============================================================================
int SimulatedUnit::getModifier (int blockId, int parameterId) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    // Reads the edit buffer, and 0 stands for no modifier, which matches frontPanelAttachModifier
    // removing the entry when it is given 0.
    const auto it = edited.modifiers.find ({ blockId, parameterId });
    return it == edited.modifiers.end() ? 0 : it->second;
}

// Values of these blocks belong to the unit. They survive a preset change and are not stored with
// a preset, so loading and storing must use the same test.
bool SimulatedUnit::isOutsidePreset (int blockId) noexcept
{
    return blockId == ID_GLOBAL || blockId == ID_FOOTCONTROLLER;
}

// Makes a stored preset the live one, in scene 0, and throws away unsaved edits. The number is
// clamped, so a caller that wants a bad number ignored must check it first. Expects stateLock to
// be held, except in the constructor.
void SimulatedUnit::loadPreset (int preset)
{
    currentPreset = juce::jlimit (0, presetCount - 1, preset);
    edited = presets[(size_t) currentPreset];
    editedFlag = false;
    currentScene = 0;
    routing.resetSelection();
    // The live channel and bypass states are in this member, not in edited, so they are copied
    // separately.
    blocks = presets[(size_t) currentPreset].blocks;
    // Global and foot-controller settings stay; the rest comes from the preset.
    std::map<juce::uint64, float> kept;
    for (const auto& [key, value] : values)
        if (isOutsidePreset ((int) (key >> 32)))
            kept.emplace (key, value);
    values = std::move (kept);
    for (const auto& entry : presets[(size_t) currentPreset].values)
        values.insert (entry);
}

// Writes the edit buffer to a location, which becomes the current preset. The location is used as
// an index without a check, so the caller must have tested its range.
void SimulatedUnit::storeEditedPreset (int location)
{
    presets[(size_t) location] = edited;
    // Copying edited brings the name, grid and modifiers, but the live block states and values are
    // held in members of their own and must overwrite what the record carries.
    presets[(size_t) location].blocks = blocks;
    presets[(size_t) location].values.clear();
    // Global and foot-controller values are left out; a stored copy would otherwise travel with
    // the preset.
    for (const auto& [key, value] : values)
        if (! isOutsidePreset ((int) (key >> 32)))
            presets[(size_t) location].values.emplace (key, value);
    currentPreset = location;
    editedFlag = false;
}

std::vector<juce::uint16> SimulatedUnit::fallbackImage (int preset) const
{
    // Used only when a real image cannot be built: opaque words with the marker.
    std::vector<juce::uint16> image ((size_t) defaultPresetValues);
    // The words come from a xorshift generator seeded by the preset number, so a preset gives the
    // same image each time. A xorshift state of zero would stay zero, which no seed from a valid
    // preset number produces.
    juce::uint32 x = 0x9E3779B9u ^ (juce::uint32) (preset + 1);
    for (auto& v : image)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = (juce::uint16) x;
    }
    image[1] = presetImageMarker;
    return image;
}

// Builds a preset image from a record. The parameter values come from the live values, not from
// the record, so withValues is meant for the edit buffer; without it the blocks get empty value
// lists.
std::vector<juce::uint16> SimulatedUnit::buildImage (const PresetRecord& record, bool withValues, int preset) const
{
    // Grid blocks in their cells; the blocks every preset holds outside the grid.
    std::vector<PresetImageBlock> imageBlocks;
    const auto paramsOf = [this, withValues] (int blockId)
    {
        return withValues ? blockDumpValues (blockId) : std::vector<juce::uint16> {};
    };
    for (int i = 0; i < gridCells; ++i)
    {
        const auto id = (int) record.grid[(size_t) i].blockId;
        // A cell with block id 0 is empty and is left out. Cells run column by column: cell 9 is
        // column 2, row 1. Shunts get a place but no values.
        if (id != 0)
            imageBlocks.push_back ({ (juce::uint16) id, i / 4, i % 4,
                                     effectTypeOfBlock (id) == EFFECT_TYPE_SHUNT ? std::vector<juce::uint16> {} : paramsOf (id) });
    }
    // These blocks have no cell, which -1 for column and row expresses.
    for (int id : { (int) ID_CONTROL, (int) ID_PRESET_KP, (int) ID_PERFORMANCE })
        imageBlocks.push_back ({ (juce::uint16) id, -1, -1, paramsOf (id) });

    auto block = buildTrevPresetImage (unitModel, record.name, imageBlocks);
    if (block.getSize() < (size_t) PresetImageField::stream)
        return fallbackImage (preset);

    // The grid cells' data words carry the connection masks.
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    std::vector<juce::uint8> stream;
    PresetStream decoded;
    // The block list has no field for the masks, so the finished image is decoded, the masks are
    // set, and the stream is written back. If it does not decode to a full grid, the image stays
    // as it was built.
    if (decodePresetImageStream (bytes, block.getSize(), unitModel, stream)
        && readPresetStream (stream.data(), stream.size(), unitModel, decoded)
        && decoded.grid.size() == (size_t) gridCells)
    {
        for (int i = 0; i < gridCells; ++i)
            decoded.grid[(size_t) i].data = record.grid[(size_t) i].connectionMask;
        std::vector<juce::uint8> rewritten;
        if (writePresetStream (decoded, stream.size() + 16, rewritten)
            && encodePresetImageStream (bytes, block.getSize(), rewritten))
            sealPresetImage (bytes, block.getSize());
    }

    std::vector<juce::uint16> image (block.getSize() / 2);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = readImageWord (bytes, (int) (2 * i));
    return image;
}

// Stores an uploaded image in a record. The image is kept even if nothing in it can be read; name
// and grid then keep their old contents. Block states and parameter values are not taken from it.
void SimulatedUnit::takeImage (PresetRecord& target, const std::vector<juce::uint16>& image)
{
    // Kept exactly as sent; what the unit can read of it becomes the preset's
    // name and grid.
    target.image = image;
    std::vector<juce::uint8> bytes (image.size() * 2);
    for (size_t i = 0; i < image.size(); ++i)
        writeImageWord (bytes.data(), (int) (2 * i), image[i]);

    // Size and marker are tested before the name is read, so a short or foreign image cannot
    // rename the preset.
    if (bytes.size() >= 40 && readImageWord (bytes.data(), PresetImageField::marker) == presetImageMarker)
        target.name = readName (bytes.data() + PresetImageField::name, 31, 31);

    std::vector<juce::uint8> stream;
    PresetStream decoded;
    if (decodePresetImageStream (bytes.data(), bytes.size(), unitModel, stream)
        && readPresetStream (stream.data(), stream.size(), unitModel, decoded)
        && decoded.grid.size() == (size_t) gridCells)
        for (int i = 0; i < gridCells; ++i)
            target.grid[(size_t) i] = { decoded.grid[(size_t) i].blockId, (juce::uint16) (decoded.grid[(size_t) i].data & 0x0F) };
}

// Gives the image for a dump; a negative number means the edit buffer. An uploaded image is
// returned word for word for as long as it is kept, so a preset reads back exactly as it was sent.
std::vector<juce::uint16> SimulatedUnit::imageOf (int preset) const
{
    const auto& record = preset < 0 ? edited : presets[(size_t) preset];
    if (! record.image.empty())
        return record.image;
    return buildImage (record, preset < 0, preset < 0 ? currentPreset : preset);
}

void SimulatedUnit::markEdited()
{
    // Any change at the unit makes the edited preset's image its own again.
    editedFlag = true;
    // Without this, imageOf would go on returning the uploaded image and hide the change. Stored
    // presets keep theirs.
    edited.image.clear();
}

std::vector<juce::uint32> SimulatedUnit::cabinetImageOf (int bank, int slot) const
{
    // Bank and slot share one key, which receiveUpload and clearCabinetSlot build the same way:
    // bank 2, slot 3 is 2051. Keys stay distinct while a slot is below 1024.
    const auto it = cabinetImages.find (bank * 1024 + slot);
    if (it != cabinetImages.end())
        return it->second;

    std::vector<juce::uint32> words ((size_t) defaultCabinetWords);
    // The empty state is recognised by this exact text, so code that empties a slot must write the
    // same name.
    if (cabinetNames[(size_t) bank][(size_t) slot] == "<EMPTY>")
    {
        // An empty slot: erased, its first word 0xFFFF where a name would begin.
        words[0] = 0xFFFFu;
        return words;
    }
    juce::uint8 header[32];
    putName (header, 31, cabinetNames[(size_t) bank][(size_t) slot]);
    header[31] = 0x80; // standard resolution
    // The 32 header bytes are packed into eight words, lowest byte first, the order in which
    // receiveUpload unpacks a name.
    for (int i = 0; i < 8; ++i)
        words[(size_t) i] = (juce::uint32) header[4 * i] | ((juce::uint32) header[4 * i + 1] << 8)
                            | ((juce::uint32) header[4 * i + 2] << 16) | ((juce::uint32) header[4 * i + 3] << 24);
    // The remaining words are generated from bank and slot, so each slot has contents of its own
    // that do not change between two dumps.
    juce::uint32 x = 0x2545F491u ^ (juce::uint32) (bank * 1024 + slot + 1);
    for (size_t i = 8; i < words.size(); ++i)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        words[i] = x;
    }
    return words;
}

// dumpWordOf and valueOfDumpWord both ask this, so that a value is read back in the form in which
// it was written.
bool SimulatedUnit::dumpsPlainValues (int blockId) noexcept
{
    const auto type = effectTypeOfBlock (blockId);
    return type == EFFECT_TYPE_CAB || type == 55;
}

juce::uint16 SimulatedUnit::dumpWordOf (int blockId, const SimParameterDefinition& d, float value) noexcept
{
    // A cabinet slot's lists and whole numbers (bank, cabinet number, mode,
    // mute) travel as themselves; every other value as its normalised value x 65535.
    if (dumpsPlainValues (blockId) && d.kind != SimParameterDefinition::kindContinuous)
        return (juce::uint16) juce::jlimit (0L, 65535L, std::lround (d.clamp (value)));
    // A normalised value of 0.5 gives 32767.5, which is rounded to 32768. Reading it back yields
    // about 0.500008, so a round trip is close but not exact.
    return (juce::uint16) std::lround (d.toNormalised (value) * 65535.0f);
}

// The reverse of dumpWordOf; a change to one needs the matching change in the other. Plain values
// are clamped, so an upload cannot set a list beyond its range.
float SimulatedUnit::valueOfDumpWord (int blockId, const SimParameterDefinition& d, juce::uint32 word) noexcept
{
    if (dumpsPlainValues (blockId) && d.kind != SimParameterDefinition::kindContinuous)
        return d.clamp ((float) word);
    return d.fromNormalised ((float) word / 65535.0f);
}

std::vector<juce::uint16> SimulatedUnit::blockDumpValues (int blockId) const
{
    // Channel after channel, each the block's parameters in id order.
    const auto& defs = SimParameterDefinitions::get();
    const auto perChannel = defs.valuesPerChannel (blockId);
    // A block without channels still has one set of values, hence the minimum of 1.
    const auto channels = juce::jmax (1, channelCountOf (blockId));
    std::vector<juce::uint16> out;
    out.reserve ((size_t) (perChannel * channels));
    for (int c = 0; c < channels; ++c)
        for (int p = 0; p < perChannel; ++p)
        {
            const auto* d = defs.find (blockId, p);
            // An id without a definition still takes a word, here 0, so the words after it keep
            // their positions.
            out.push_back (d == nullptr ? (juce::uint16) 0 : dumpWordOf (blockId, *d, valueOf (blockId, c, p)));
        }
    return out;
}

// Reads a dump in the layout that blockDumpValues writes. It neither marks the preset edited nor
// checks the count; receiveUpload does both.
void SimulatedUnit::applyBlockDumpValues (int blockId, const std::vector<juce::uint32>& dumpValues)
{
    const auto& defs = SimParameterDefinitions::get();
    const auto perChannel = defs.valuesPerChannel (blockId);
    const auto channels = juce::jmax (1, channelCountOf (blockId));
    // A block without values has nothing to set, and a zero here would be a division by zero
    // below.
    if (perChannel <= 0)
        return;
    for (size_t i = 0; i < dumpValues.size() && (int) (i / (size_t) perChannel) < channels; ++i)
    {
        // With 10 values per channel, word 23 is parameter 3 of channel 2. Words past the last
        // channel end the loop, and ids without a definition are skipped.
        const auto c = (int) (i / (size_t) perChannel), p = (int) (i % (size_t) perChannel);
        if (const auto* d = defs.find (blockId, p))
            setValue (blockId, c, p, valueOfDumpWord (blockId, *d, dumpValues[i] & 0xFFFF));
    }
}

// Packs block, channel and parameter into one key: block 2, channel 1, parameter 3 is
// 0x0000000200010003. The block must stay in the upper half, since loadPreset and
// storeEditedPreset shift it out by 32 bits.
juce::uint64 SimulatedUnit::valueKey (int blockId, int channel, int parameterId) noexcept
{
    // The unit keeps the EZ switch once; 2235 shows the same value as 2234.
    if (blockId == ID_FOOTCONTROLLER && parameterId == SimFootController::ezSwitchInfoId)
        parameterId = SimFootController::ezSwitchId;
    return ((juce::uint64) (juce::uint32) blockId << 32) | ((juce::uint64) (channel & 0xFFFF) << 16)
           | (juce::uint64) (parameterId & 0xFFFF);
}

// Only values that were set are stored. Others fall back to the foot controller's default, then to
// the parameter definition's, and finally to 0, so this always returns a value and never creates
// an entry.
float SimulatedUnit::valueOf (int blockId, int channel, int parameterId) const
{
    const auto it = values.find (valueKey (blockId, channel, parameterId));
    if (it != values.end())
        return it->second;
    if (const auto kp = SimFootController::classify (blockId, parameterId);
        kp.kind != SimKpItem::Kind::notMine && kp.kind != SimKpItem::Kind::none)
        return SimFootController::defaultOf (kp);
    if (const auto* d = SimParameterDefinitions::get().find (blockId, parameterId))
        return d->defaultValue;
    return 0.0f;
}

// Stores the value as given: clamping and marking the preset edited are left to the caller. The
// count goes up even if the value is the same as before.
void SimulatedUnit::setValue (int blockId, int channel, int parameterId, float value)
{
    values[valueKey (blockId, channel, parameterId)] = value;
    ++blockSetCounts[blockId];
}

// The channel in the current scene. A block without a record is on channel 0, and the lookup does
// not create one.
int SimulatedUnit::channelOf (int blockId) const
{
    const auto it = blocks.find (blockId);
    return it == blocks.end() ? 0 : it->second.channel[(size_t) currentScene];
}

bool SimulatedUnit::bypassOf (int blockId) const
{
    const auto it = blocks.find (blockId);
    return it != blocks.end() && it->second.bypassed[(size_t) currentScene];
}

int SimulatedUnit::channelCountOf (int blockId) const
{
    // An override wins over the block type, also for types that would otherwise have no channels.
    // Callers that need at least one channel apply the minimum themselves.
    if (const auto found = channelCountOverrides.find (blockId); found != channelCountOverrides.end())
        return found->second;
    const auto type = effectTypeOfBlock (blockId);
    return type <= 0 ? 0 : channelCountOfType (type);
}

bool SimulatedUnit::isKnownBlock (int blockId) const
{
    if (blockId <= 0)
        return false;
    // A shunt must also lie within the range of shunt ids; for other blocks a positive effect type
    // is enough.
    const auto type = effectTypeOfBlock (blockId);
    if (type == EFFECT_TYPE_SHUNT)
        return blockId >= ID_SHUNT && blockId <= ID_SHUNT_LAST;
    return type > 0;
}

// Splits a cabinet number into bank and slot: 2050 is bank 2, slot 2, and 3075 is bank 4, slot 3.
// From 3088 on, and below 2048, the result is -1. The slot may still lie past the end of the bank,
// so callers compare it with the bank's size.
int SimulatedUnit::cabBankOfNumber (int cabNumber, int& slot) noexcept
{
    // Cab numbers of the plain transfers: user bank from 2048, scratchpad from 3072.
    if (cabNumber >= 2048 && cabNumber < 3072)
    {
        slot = cabNumber - 2048;
        return 2;
    }
    if (cabNumber >= 3072 && cabNumber < 3072 + 16)
    {
        slot = cabNumber - 3072;
        return 4;
    }
    slot = 0;
    return -1;
}

//==============================================================================
std::array<juce::uint8, SimulatedUnit::statusBytes> SimulatedUnit::makeDeviceStatus() const
{
    // The versions ending in Locked do the work without locking, because the frame handlers
    // already hold the mutex and taking it twice would deadlock.
    std::lock_guard<std::mutex> lock (stateLock);
    return deviceStatusLocked();
}

std::array<juce::uint8, SimulatedUnit::blockStateBytes> SimulatedUnit::makeBlockState (int blockId) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return blockStateLocked (blockId);
}

void SimulatedUnit::setCpuLoad (float load)
{
    std::lock_guard<std::mutex> lock (stateLock);
    cpuLoad = load;
}

void SimulatedUnit::setCpuLimitState (int state)
{
    std::lock_guard<std::mutex> lock (stateLock);
    cpuLimitState = state;
}

void SimulatedUnit::setCpuThreshold (float threshold)
{
    std::lock_guard<std::mutex> lock (stateLock);
    cpuThreshold = threshold;
}

std::array<juce::uint8, SimulatedUnit::statusBytes> SimulatedUnit::deviceStatusLocked() const
{
    std::array<juce::uint8, statusBytes> s {};
    putInt32 (s.data() + 0, (juce::uint32) currentPreset);
    putInt32 (s.data() + 4, editedFlag ? 1u : 0u);
    putInt32 (s.data() + 8, (juce::uint32) currentScene);
    // A load figure that moves with every poll, as the unit's does.
    putInt32 (s.data() + 12, floatBits (cpuLoad >= 0.0f ? cpuLoad * 100.0f : 30.0f + (float) (statusCounter % 16)));
    putName (s.data() + 16, 32, edited.name);
    for (int scene = 0; scene < sceneCount; ++scene)
        putName (s.data() + 48 + 32 * scene, 32, edited.sceneNames[(size_t) scene]);
    for (int i = 0; i < gridCells; ++i)
    {
        // Each cell takes four bytes, block id and then mask: cell 5 has its id at 324 and its
        // mask at 326.
        putInt16 (s.data() + 304 + 4 * i, edited.grid[(size_t) i].blockId);
        putInt16 (s.data() + 306 + 4 * i, edited.grid[(size_t) i].connectionMask);
    }
    return s;
}

std::array<juce::uint8, SimulatedUnit::blockStateBytes> SimulatedUnit::blockStateLocked (int blockId) const
{
    std::array<juce::uint8, blockStateBytes> s {};
    // An unknown block gives a record of zeros, so even its block id reads 0.
    if (! isKnownBlock (blockId))
        return s;

    const auto type = effectTypeOfBlock (blockId);
    const auto first = type == EFFECT_TYPE_SHUNT ? (int) ID_SHUNT : firstBlockOfType (type);
    const auto it = blocks.find (blockId);

    putInt32 (s.data() + 0, (juce::uint32) blockId);
    // The block's position among those of its type, counted from 0: the third block of a type
    // gives 2.
    putInt32 (s.data() + 8, (juce::uint32) juce::jmax (0, blockId - first));
    putInt32 (s.data() + 16, (juce::uint32) channelOf (blockId));
    putInt32 (s.data() + 20, bypassOf (blockId) ? 1u : 0u);
    putInt32 (s.data() + 24, (juce::uint32) channelCountOf (blockId));
    putInt32 (s.data() + 28, (juce::uint32) (type == EFFECT_TYPE_SHUNT ? 0 : parameterCountOfBlock (blockId)));

    putInt32 (s.data() + 72, (juce::uint32) (it != blocks.end() ? it->second.globalLink : 0));
    // This word is 0 unless a test has set it with setBlockStateLastWord.
    if (const auto word = blockStateLastWords.find (blockId); word != blockStateLastWords.end())
        putInt32 (s.data() + 76, word->second);

    juce::String name;
    blockDisplayName (blockId, name);
    juce::uint8 text[16] {};
    // The width is the shorter of 15 and the name's length, so putName adds no blanks and at least
    // one zero ends the text. The short form holds the first 7 characters in the same way.
    putName (text, juce::jmin (15, name.length()), name);
    std::memcpy (s.data() + 32, text, 16);
    juce::uint8 shortText[8] {};
    putName (shortText, juce::jmin (7, name.length()), name);
    std::memcpy (s.data() + 64, shortText, 8);
    return s;
}

//==============================================================================
void SimulatedUnit::setIdentity (const SimIdentity& newIdentity)
{
    std::lock_guard<std::mutex> lock (stateLock);
    identity = newIdentity;
    // Bank 2 must follow the size in the new identity. Growing adds empty slots, and shrinking
    // drops the names at the end.
    cabinetNames[2].resize (identity.systemInfo[2], "<EMPTY>");
}

SimIdentity SimulatedUnit::getIdentity() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return runningIdentityLocked();
}

void SimulatedUnit::setFirmware (int major, int minor, bool beta)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // The masks match the bits that the version reply has for these numbers, so a larger value
    // wraps: major 65 becomes 1.
    identity.firmwareMajor = (juce::uint8) (major & 0x3F);
    identity.firmwareMinor = (juce::uint8) (minor & 0x7F);
    identity.beta = beta;
}

void SimulatedUnit::setDeviceName (const juce::String& name)
{
    std::lock_guard<std::mutex> lock (stateLock);
    deviceName = name;
}

juce::String SimulatedUnit::getDeviceName() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return deviceName;
}

void SimulatedUnit::frontPanelChangePreset (int preset)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // Tested here because loadPreset would clamp a bad number and load another preset in place of
    // ignoring the call.
    if (preset >= 0 && preset < presetCount)
        loadPreset (preset);
}

void SimulatedUnit::frontPanelChangeScene (int scene)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (scene >= 0 && scene < sceneCount)
        currentScene = scene;
}

void SimulatedUnit::frontPanelRenamePreset (const juce::String& name)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // The limit matches the 32 bytes that the status record has for a name. Marking the preset
    // edited makes the next dump carry the new name in place of an uploaded image.
    edited.name = name.substring (0, 32);
    markEdited();
}

void SimulatedUnit::frontPanelRenameScene (int scene, const juce::String& name)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (scene >= 0 && scene < sceneCount)
    {
        edited.sceneNames[(size_t) scene] = name.substring (0, 32);
        markEdited();
    }
}

void SimulatedUnit::frontPanelSetGridCell (int position, juce::uint16 blockId, juce::uint16 connectionMask)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (position >= 0 && position < gridCells)
    {
        // Only four mask bits are kept, as in takeImage. The block id is stored unchecked, so a
        // test can place one that the unit does not know.
        edited.grid[(size_t) position] = { blockId, (juce::uint16) (connectionMask & 0x0F) };
        markEdited();
    }
}

void SimulatedUnit::frontPanelClearGrid()
{
    std::lock_guard<std::mutex> lock (stateLock);
    edited.grid = {};
    markEdited();
}

void SimulatedUnit::frontPanelSetChannel (int blockId, int channel)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (isKnownBlock (blockId) && channel >= 0 && channel < juce::jmax (1, channelCountOf (blockId)))
        blocks[blockId].channel[(size_t) currentScene] = channel;
}

void SimulatedUnit::frontPanelSetBypass (int blockId, bool bypassed)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (isKnownBlock (blockId))
        blocks[blockId].bypassed[(size_t) currentScene] = bypassed;
}

void SimulatedUnit::frontPanelSetParameter (int blockId, int parameterId, float value)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // An unknown parameter is ignored. A known one is set in the channel that the block uses in
    // the current scene, and other channels keep their value.
    if (const auto* d = definitionOf (blockId, parameterId))
    {
        setValue (blockId, channelOf (blockId), parameterId, d->clamp (value));
        // Global and foot-controller settings live outside the preset, as with sets.
        if (blockId != ID_GLOBAL && blockId != ID_FOOTCONTROLLER)
            markEdited();
    }
}

// Like frontPanelSetParameter but without clamping or marking the preset edited, so a value
// outside the definition's range can be put in place.
void SimulatedUnit::storeUncheckedSetting (int blockId, int parameterId, float value)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (definitionOf (blockId, parameterId) != nullptr)
        setValue (blockId, channelOf (blockId), parameterId, value);
}

void SimulatedUnit::setGraphCurve (int blockId, int trace, const std::vector<float>& points)
{
    std::lock_guard<std::mutex> lock (stateLock);
    auto& curve = graphs[{ blockId, trace }];
    // The serial goes up with each call, also when the points are the same, so a reader can tell
    // that a curve was set again.
    ++curve.serial;
    // Clearing first means a short list leaves zeros after it and not the rest of the old curve.
    // Points beyond the curve's size are dropped.
    curve.points.fill (0.0f);
    std::copy_n (points.begin(), juce::jmin (points.size(), curve.points.size()), curve.points.begin());
}

void SimulatedUnit::frontPanelSavePreset (int location)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // The range is tested here, since storeEditedPreset uses the location as an index directly.
    if (location >= 0 && location < presetCount)
        storeEditedPreset (location);
}

void SimulatedUnit::setStoredPresetName (int preset, const juce::String& name)
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (preset >= 0 && preset < presetCount)
    {
        presets[(size_t) preset].name = name.substring (0, 32);
        // An uploaded image would still contain the old name, so it is dropped and the next dump
        // builds a new one.
        presets[(size_t) preset].image.clear();
        // The edit buffer follows the stored name only while it has no changes of its own; an
        // edited preset keeps the name it has.
        if (preset == currentPreset && ! editedFlag)
        {
            edited.name = presets[(size_t) preset].name;
            edited.image.clear();
        }
    }
}

void SimulatedUnit::setCabinetName (int bank, int slot, const juce::String& name)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // 31 characters are what fits before the last header byte in a cabinet image.
    if (bank >= 0 && bank < 5 && slot >= 0 && slot < (int) cabinetNames[(size_t) bank].size())
        cabinetNames[(size_t) bank][(size_t) slot] = name.substring (0, 31);
}

//==============================================================================
int SimulatedUnit::getCurrentPreset() const { std::lock_guard<std::mutex> lock (stateLock); return currentPreset; }
// True from the first marked change until a preset is loaded or stored.
bool SimulatedUnit::isEdited() const { std::lock_guard<std::mutex> lock (stateLock); return editedFlag; }
int SimulatedUnit::getCurrentScene() const { std::lock_guard<std::mutex> lock (stateLock); return currentScene; }

juce::String SimulatedUnit::getPresetName (int preset) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return preset >= 0 && preset < presetCount ? presets[(size_t) preset].name : juce::String();
}

juce::String SimulatedUnit::getEditedPresetName() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return edited.name;
}

juce::String SimulatedUnit::getSceneName (int scene) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return scene >= 0 && scene < sceneCount ? edited.sceneNames[(size_t) scene] : juce::String();
}

SimGridCell SimulatedUnit::getGridCell (int position) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    // A position outside the grid gives a default cell.
    return position >= 0 && position < gridCells ? edited.grid[(size_t) position] : SimGridCell {};
}

int SimulatedUnit::getChannel (int blockId) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return channelOf (blockId);
}

bool SimulatedUnit::isBypassed (int blockId) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return bypassOf (blockId);
}

int SimulatedUnit::getCaptureCount() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return capture.count;
}

std::vector<float> SimulatedUnit::getLastCapture() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return capture.samples;
}

float SimulatedUnit::getParameter (int blockId, int parameterId) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return valueOf (blockId, channelOf (blockId), parameterId);
}

// Reads any channel, whether or not the current scene uses it. A channel that does not exist has
// no stored value, so the default comes back.
float SimulatedUnit::getParameterInChannel (int blockId, int channel, int parameterId) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return valueOf (blockId, channel, parameterId);
}

juce::String SimulatedUnit::getCabinetName (int bank, int slot) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (bank >= 0 && bank < 5 && slot >= 0 && slot < (int) cabinetNames[(size_t) bank].size())
        return cabinetNames[(size_t) bank][(size_t) slot];
    return {};
}

int SimulatedUnit::getCabinetBankSize (int bank) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return bank >= 0 && bank < 5 ? (int) cabinetNames[(size_t) bank].size() : 0;
}

std::vector<juce::uint16> SimulatedUnit::getPresetImage (int preset) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    if (preset >= presetCount)
        return {};
    // Any negative number means the edit buffer. One past the stored presets gives an empty image.
    return imageOf (preset < 0 ? -1 : preset);
}

std::vector<juce::uint32> SimulatedUnit::getCabinetImage (int cabNumber) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    int slot = 0;
    // Takes a cabinet number as the transfers use it, unlike getCabinetName, which takes bank and
    // slot. Only numbers of banks 2 and 4 can be found.
    const auto bank = cabBankOfNumber (cabNumber, slot);
    if (bank < 0 || slot >= (int) cabinetNames[(size_t) bank].size())
        return {};
    return cabinetImageOf (bank, slot);
}

//==============================================================================
void SimulatedUnit::setFaultKnobs (const SimFaultKnobs& k)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs = k;
    restartTransferCount();
}

void SimulatedUnit::silenceFromTransferMessage (int k)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // 0 switches the fault off, and negative numbers are treated as 0.
    knobs.silentFromMessage = juce::jmax (0, k);
    restartTransferCount();
}

void SimulatedUnit::refuseTransferMessage (int k, int code)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs.refuseMessage = juce::jmax (0, k);
    // The code is kept within 0 to 127, the range of one SysEx data byte.
    knobs.refuseMessageCode = juce::jlimit (0, 127, code);
    restartTransferCount();
}

void SimulatedUnit::closeAfterTransferMessage (int k)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs.closeAfterMessage = juce::jmax (0, k);
    restartTransferCount();
}

int SimulatedUnit::getTransferMessageCount() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return transferMessages;
}

void SimulatedUnit::setProgrammingDelay (juce::uint32 ms) { std::lock_guard<std::mutex> lock (stateLock); knobs.programmingDelayMs = ms; }
void SimulatedUnit::setRebootTime (juce::uint32 ms) { std::lock_guard<std::mutex> lock (stateLock); knobs.rebootMs = ms; }
// Counts go down as faults are used, so the copy shows what is still to come and not what was
// first set.
SimFaultKnobs SimulatedUnit::getFaultKnobs() const { std::lock_guard<std::mutex> lock (stateLock); return knobs; }
void SimulatedUnit::loseNextRequests (int count) { std::lock_guard<std::mutex> lock (stateLock); knobs.loseRequests = juce::jmax (0, count); }
void SimulatedUnit::dropNextReplies (int count) { std::lock_guard<std::mutex> lock (stateLock); knobs.dropReplies = juce::jmax (0, count); }
void SimulatedUnit::setReplyDelay (juce::uint32 ms) { std::lock_guard<std::mutex> lock (stateLock); knobs.replyDelayMs = ms; }

void SimulatedUnit::answerLate (int count, juce::uint32 ms)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // The first count targeted replies that are not empty are delayed; a request without an answer
    // does not use one up.
    knobs.lateReplies = juce::jmax (0, count);
    knobs.lateReplyMs = ms;
}

void SimulatedUnit::corruptNextChecksums (int count) { std::lock_guard<std::mutex> lock (stateLock); knobs.corruptChecksums = juce::jmax (0, count); }

void SimulatedUnit::failNextRequests (int count, int code)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs.failRequests = juce::jmax (0, count);
    knobs.failCode = code;
}

void SimulatedUnit::truncateNextDumps (int count, int keepFrames)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs.truncateDumps = juce::jmax (0, count);
    // A dump is never cut to nothing here; dropNextReplies is the knob for a missing answer.
    knobs.truncateKeepFrames = juce::jmax (1, keepFrames);
}

void SimulatedUnit::setGarbageBetweenFrames (int bytes) { std::lock_guard<std::mutex> lock (stateLock); knobs.garbageBytes = juce::jlimit (0, maxGarbageBytes, bytes); }

void SimulatedUnit::splitFrames (int chunkBytes, juce::uint32 gapMs)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // A negative size becomes 0. The knobs are only copied to the reply; whoever sends its bytes
    // does the splitting.
    knobs.splitChunkBytes = juce::jmax (0, chunkBytes);
    knobs.splitGapMs = gapMs;
}

void SimulatedUnit::sendOversizedFrames (int count, int bytes)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs.oversizedFrames = juce::jmax (0, count);
    // The smallest size is a frame without payload and the largest is 1,048,576 bytes.
    knobs.oversizedFrameBytes = juce::jlimit (wire::frameOverhead, 1 << 20, bytes);
}

void SimulatedUnit::closeAfterBytes (int bytes) { std::lock_guard<std::mutex> lock (stateLock); knobs.closeAfterBytes = bytes; }
void SimulatedUnit::setByteRate (int baud) { std::lock_guard<std::mutex> lock (stateLock); knobs.baudRate = juce::jmax (0, baud); }
int SimulatedUnit::getByteRate() const { std::lock_guard<std::mutex> lock (stateLock); return knobs.baudRate; }
void SimulatedUnit::aimFaultsAt (int opcode, int command)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs.onlyOpcode = opcode;
    knobs.onlyCommand = command;
    // Dropping the aim at an opcode also drops the one at a block and parameter. With an opcode
    // given they stay, so the two aiming calls can be combined in either order.
    if (opcode < 0)
        knobs.onlyBlock = knobs.onlyParameter = -1;
}

void SimulatedUnit::aimFaultsAtParameter (int block, int parameter)
{
    std::lock_guard<std::mutex> lock (stateLock);
    knobs.onlyBlock = block;
    knobs.onlyParameter = parameter;
}

void SimulatedUnit::refuseNextInserts (int count, int status)
{
    const std::lock_guard<std::mutex> lock (stateLock);
    // This fault is kept by routing and not in the knobs, so setFaultKnobs does not reset it;
    // clearFaults does.
    routing.refuseNextInserts (count, status);
}

void SimulatedUnit::clearFaults()
{
    std::lock_guard<std::mutex> lock (stateLock);
    // Besides the knobs, the transfer count and the two refusals kept elsewhere are reset, so no
    // fault from one test reaches the next. A reboot under way is not ended here.
    knobs = {};
    restartTransferCount();
    routing.refuseNextInserts (0, 0);
    performRefusal = {};
}

//==============================================================================
std::vector<SimRequestLogEntry> SimulatedUnit::getRequestLog() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return requestLog;
}

// The number of entries now in the log. It falls when the log is trimmed or cleared, so
// getTotalRequestCount is the one to use for progress.
size_t SimulatedUnit::getRequestCount() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return requestLog.size();
}

int SimulatedUnit::countRequests (int opcode, int command) const
{
    std::lock_guard<std::mutex> lock (stateLock);
    int n = 0;
    for (const auto& e : requestLog)
        if (e.makerHeader && e.opcode == opcode && (command < 0 || (e.isCommand && (int) e.command == command)))
            ++n;
    return n;
}

// Waits until the total since construction reaches count, and returns false if the time runs out
// first. Clearing the log does not reset that total, so to wait for one more request, pass
// getTotalRequestCount() + 1 taken beforehand.
bool SimulatedUnit::waitForRequests (size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock (stateLock);
    // The condition is tested before waiting and after each wake-up, so requests that have already
    // arrived return at once and a spurious wake-up does no harm.
    return requestArrived.wait_for (lock, std::chrono::milliseconds (juce::jmax (0, timeoutMs)),
                                    [this, count] { return requestsSeen >= count; });
}

size_t SimulatedUnit::getTotalRequestCount() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return requestsSeen;
}

size_t SimulatedUnit::getAnsweredRequestCount() const
{
    std::lock_guard<std::mutex> lock (stateLock);
    return requestsAnswered;
}

void SimulatedUnit::clearRequestLog()
{
    std::lock_guard<std::mutex> lock (stateLock);
    // The totals of seen and answered requests are kept, because waiters compare against them.
    requestLog.clear();
}

void SimulatedUnit::setRequestCallback (std::function<void (const SimRequestLogEntry&)> callback)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // An empty function switches the calls off, as receiveBytes tests it before use.
    requestCallback = std::move (callback);
}

void SimulatedUnit::expectRefusals (bool expected)
{
    std::lock_guard<std::mutex> lock (stateLock);
    // Read as each frame is handled, so it must be set before the request that will be refused is
    // sent.
    refusalsExpected = expected;
}

void SimulatedUnit::expectOutOfRange (bool expected)
{
    std::lock_guard<std::mutex> lock (stateLock);
    outOfRangeExpected = expected;
}

} // namespace sim
