/*
 * Runs one job kind on a background thread and supplies the blocking device requests its job
 * functions are built on. The message thread fills the list, calls startJob and polls; run then
 * picks the job function by kind. Most helpers give request a lambda that builds one message, and
 * request queues it, waits and decodes the first reply into the codec's single reply record. A
 * helper must read that record before the next request resets it. The job list is frozen during a
 * run, so the locks cover only what the message thread polls or sets meanwhile: done flags,
 * progress and pause.
 */
#include "manager/worker/TolmManageThread.h"

#include "device/link/framing/SysExMessage.h"
#include "device/link/framing/TrevCommand.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/threads/BlockingRequests.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <cstring>

TolmManageThread::TolmManageThread (const DeviceInfo& info, const Services& s)
    : juce::Thread ("TolmManageThread"), services (s), deviceInfo (info)
{
    // The codec keeps the model, so it is set once here, before the first message is built with
    // it.
    command.setModel (info.model);
}

TolmManageThread::~TolmManageThread()
{
    // The owner has stopped the thread (TolmManageThreadOwner); it is never
    // deleted while it runs.
    jassert (! isThreadRunning());
    clearJobs();
}

//==============================================================================
// Configuration

void TolmManageThread::clearJobs()
{
    // jobAt hands the worker raw pointers into this list, so emptying it during a run would leave
    // a job function with a dangling one.
    if (isThreadRunning())
        return;
    const juce::ScopedLock sl (jobListLock);
    jobs.clear();
}

void TolmManageThread::addJob (int index, int value, const juce::MemoryBlock& data, bool nameChanged, const juce::String& name)
{
    // Appending can move the vector's storage, which the worker indexes without the lock.
    if (isThreadRunning())
        return;
    auto job = std::make_unique<TolmManageJob>();
    job->index = index;
    job->value = value;
    job->data = data;
    job->nameChanged = nameChanged;
    job->name = name;
    const juce::ScopedLock sl (jobListLock);
    jobs.push_back (std::move (job));
}

bool TolmManageThread::startJob (TolmManageJobKind newKind)
{
    if (isThreadRunning())
        return false;
    // Both members are written before startThread, so the worker begins with the new kind and
    // without untaken blocks of an earlier run.
    kind = newKind;
    exportedBlocks.clear();
    startThread();
    return true;
}

//==============================================================================
// Observation

double TolmManageThread::getProgress (juce::String& text) const
{
    if (! isThreadRunning())
        return 0.0;
    // Fraction and text are read under one hold, so they belong to the same step.
    const juce::ScopedLock sl (progressLock);
    text = progressText;
    return progress;
}

void TolmManageThread::setProgress (double fraction, const juce::String& text)
{
    const juce::ScopedLock sl (progressLock);
    // A step count that runs past its total still gives a full bar: 7 of 6 becomes 1.0.
    progress = juce::jlimit (0.0, 1.0, fraction);
    progressText = text;
}

bool TolmManageThread::isJobDone (int index) const
{
    const juce::ScopedLock sl (jobListLock);
    // The first job with the index decides, even when a later duplicate is done. getJobData skips
    // jobs that are not done, so for duplicates it can return data where this returns false.
    for (const auto& job : jobs)
        if (job->index == index)
            return job->done;
    return false;
}

int TolmManageThread::getDoneFlags (std::vector<char>& out) const
{
    const juce::ScopedLock sl (jobListLock);
    out.resize (jobs.size());
    int done = 0;
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        // Each entry is 0 or 1, so the running sum is the count: flags 1, 0, 1 return 2.
        out[i] = jobs[i]->done ? 1 : 0;
        done += out[i];
    }
    return done;
}

bool TolmManageThread::getJobData (int index, juce::MemoryBlock& out) const
{
    // An export fills the data while the thread runs, and setDone locks only the flag, so the data
    // is not read before the thread has ended.
    if (isThreadRunning())
        return false;
    const juce::ScopedLock sl (jobListLock);
    for (const auto& job : jobs)
        if (job->index == index && job->done)
        {
            out = job->data;
            return true;
        }
    return false;
}

bool TolmManageThread::isPaused() const
{
    const juce::ScopedLock sl (pauseLock);
    return paused;
}

void TolmManageThread::setPaused (bool shouldPause)
{
    const juce::ScopedLock sl (pauseLock);
    paused = shouldPause;
}

std::vector<std::unique_ptr<BlockData>> TolmManageThread::takeExportedBlocks()
{
    if (isThreadRunning())
        return {};
    // The explicit move is needed because a member is not moved by a plain return and unique_ptr
    // cannot be copied. It leaves the member empty, so a second call returns nothing.
    return std::move (exportedBlocks);
}

//==============================================================================
// The run

void TolmManageThread::run()
{
    setProgress (0.0, {});
    // Without MIDI the run ends at once and no job is marked done.
    if (services.midi == nullptr)
        return;

    switch (kind)
    {
        case TolmManageJobKind::WritePresets:         writePresets(); break;
        case TolmManageJobKind::WriteCabs:            writeCabs(); break;
        case TolmManageJobKind::WriteNamModels:       writeNamModels(); break;
        case TolmManageJobKind::ExportPresets:        exportPresets(); break;
        case TolmManageJobKind::ExportCabs:           exportCabs(); break;
        case TolmManageJobKind::ExportNamModels:      exportNamModels(); break;
        case TolmManageJobKind::UpdateAmpChannels:    updateAmpChannels(); break;
        case TolmManageJobKind::SoftResetAmpChannels: runModelJob(); break;
        case TolmManageJobKind::ExportPresetBlocks:   exportPresetBlocks(); break;
        case TolmManageJobKind::None:
        default:                                      break;
    }
}

bool TolmManageThread::waitWhilePaused()
{
    // The exit flag is tested first, so a paused worker can still be stopped. The pause is seen
    // only where a job function calls this, so a request in flight is not interrupted, and
    // resuming can take up to 100 ms.
    while (! threadShouldExit() && isPaused())
        wait (100);
    return ! threadShouldExit();
}

void TolmManageThread::setDone (TolmManageJob& job)
{
    // Pairs with isJobDone and getDoneFlags, which read the flag from the message thread during
    // the run.
    const juce::ScopedLock sl (jobListLock);
    job.done = true;
}

TolmManageJob* TolmManageThread::jobAt (int n) const noexcept
{
    // The list does not change while the thread runs (addJob and clearJobs
    // refuse), so the worker reads it without the lock.
    return n >= 0 && n < (int) jobs.size() ? jobs[(size_t) n].get() : nullptr;
}

int TolmManageThread::numJobs() const noexcept
{
    return (int) jobs.size();
}

void TolmManageThread::setStepProgress (int steps, int total, const juce::String& text)
{
    // An empty list gives a total of 0 and shows 0.0 instead of dividing by it; 9 steps of 12 show
    // 0.75.
    setProgress (total > 0 ? (double) steps / (double) total : 0.0, text);
}

//==============================================================================
// Blocking requests

int TolmManageThread::waitForReply (SysExTransaction* transaction)
{
    if (transaction == nullptr || services.midi == nullptr)
        return 0;
    return BlockingRequests::waitForReply (*this, *services.midi, transaction);
}

bool TolmManageThread::sendMessageStream (const juce::MemoryBlock& messages)
{
    return services.midi != nullptr && BlockingRequests::sendMessageStream (*this, *services.midi, messages, deviceInfo.model);
}

int TolmManageThread::request (const std::function<bool (juce::MidiMessage&)>& build, int timeoutMs, juce::MidiMessage* firstReply)
{
    auto& reply = command.getReply();
    // The record is set to "failed, no payload" before anything can go wrong. Otherwise a request
    // that is not queued or times out would leave the status 0 of an earlier reply for
    // replyIsSuccess to find.
    reply.status = 1;
    reply.length = 0;
    if (services.midi == nullptr || threadShouldExit())
        return 0;

    // The reference held here keeps the transaction alive for getReply below, whatever the MIDI
    // side does with its own.
    const auto transaction = std::make_shared<SysExTransaction> (timeoutMs);
    if (! build (transaction->request) || ! services.midi->queueTransaction (transaction))
        return 0;
    const int state = waitForReply (transaction.get());
    if (state == SYSEX_COMPLETE)
    {
        juce::MidiMessage first;
        // A transaction that completes without a reply still returns SYSEX_COMPLETE, but the
        // status stays 1 and firstReply is left as it was, so replyIsSuccess reports failure.
        if (transaction->getReply (0, first))
        {
            parseCommandMessage (first, reply);
            if (firstReply != nullptr)
                *firstReply = first;
        }
    }
    return state;
}

bool TolmManageThread::replyIsSuccess (int state) const noexcept
{
    // The state says that the exchange finished, the status that the unit accepted the command;
    // both are needed. Valid only for the latest request.
    return state == SYSEX_COMPLETE && command.getReply().status == 0;
}

bool TolmManageThread::changePreset (int location)
{
    // The request runs to its end as the argument, so replyIsSuccess then reads this command's
    // status. The helpers below rely on the same order.
    return replyIsSuccess (request ([&] (juce::MidiMessage& m) { return command.buildChangePreset (m, (juce::uint32) location); },
                                    commandTimeoutMs));
}

bool TolmManageThread::savePreset (int location, int timeoutMs)
{
    return replyIsSuccess (request ([&] (juce::MidiMessage& m) { return command.buildSavePreset (m, (juce::uint32) location); },
                                    timeoutMs));
}

bool TolmManageThread::resetBlock (int block)
{
    return replyIsSuccess (request ([&] (juce::MidiMessage& m) { return command.buildResetBlock (m, (juce::uint32) block); },
                                    commandTimeoutMs));
}

bool TolmManageThread::setBlockChannel (int block, int channel)
{
    return replyIsSuccess (request ([&] (juce::MidiMessage& m)
                                    { return command.buildSetChannel (m, (juce::uint32) block, (juce::uint32) channel); },
                                    commandTimeoutMs));
}

bool TolmManageThread::getBlockState (int block, BlockState& out)
{
    if (! replyIsSuccess (request ([&] (juce::MidiMessage& m) { return command.buildGetBlockData (m, (juce::uint32) block); },
                                   commandTimeoutMs)))
        return false;
    const auto& r = command.getReply();
    juce::uint8 record[BlockState::size];
    // The reported length is clamped to the payload's size, so a wrong length cannot cause a read
    // past it; one that turns negative as an int counts as 0.
    convertStoredRecord (r.payload, (size_t) juce::jlimit (0, trevMaxPayload, (int) r.length), record);
    std::memcpy (out.bytes.data(), record, sizeof (record));
    return true;
}

bool TolmManageThread::getParameterText (int block, int parameter, float& value, juce::String& text)
{
    if (! replyIsSuccess (request ([&] (juce::MidiMessage& m)
                                   { return command.buildGetParameterText (m, (juce::uint32) block, (juce::uint32) parameter); },
                                   commandTimeoutMs)))
        return false;
    const auto& r = command.getReply();
    // Copies the bits, not the number: 0x3F800000 becomes 1.0f. setParameter does the reverse.
    std::memcpy (&value, &r.value, sizeof (float));
    text.clear();
    // The text need not be zero-terminated: it ends at the first zero, at the payload's length or
    // after 32 bytes, whichever comes first.
    for (int i = 0; i < juce::jmin (32, (int) r.length) && r.payload[i] != 0; ++i)
        text += juce::String::charToString ((juce::juce_wchar) r.payload[i]);
    return true;
}

bool TolmManageThread::getParameterValue (int block, int parameter, juce::uint32& value)
{
    if (! replyIsSuccess (request ([&] (juce::MidiMessage& m)
                                   { return command.buildGetParameterValue (m, (juce::uint32) block, (juce::uint32) parameter); },
                                   commandTimeoutMs)))
        return false;
    value = command.getReply().value;
    return true;
}

bool TolmManageThread::getModifierValue (int block, int parameter, juce::uint32& value)
{
    if (! replyIsSuccess (request ([&] (juce::MidiMessage& m)
                                   { return command.buildGetModifier (m, (juce::uint32) block, (juce::uint32) parameter); },
                                   commandTimeoutMs)))
        return false;
    value = command.getReply().value;
    return true;
}

bool TolmManageThread::setParameter (int commandNumber, int block, int parameter, float value)
{
    // The command carries 32 raw bits, so a cast would send the wrong value: 0.5f must go out as
    // 0x3F000000, not as 0.
    juce::uint32 bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    return replyIsSuccess (request ([&] (juce::MidiMessage& m)
                                    {
                                        return command.buildCommand (m, (juce::uint32) block, (juce::uint32) parameter,
                                                                     (juce::uint32) commandNumber, bits);
                                    },
                                    commandTimeoutMs));
}

bool TolmManageThread::clearCabSlot (int bank, int slot)
{
    juce::MidiMessage first;
    // SysEx data bytes have only seven bits, so the slot is split, low part first: slot 300 gives
    // 44 and 2, since 2 * 128 + 44 = 300.
    const juce::uint8 payload[3] { (juce::uint8) (bank & 0x7F), (juce::uint8) (slot & 0x7F), (juce::uint8) ((slot >> 7) & 0x7F) };
    // The verdict comes from the raw first reply, not from the decoded record, so the message
    // itself is asked for.
    const int state = request ([&] (juce::MidiMessage& m) { return buildSysExMessage (m, OP_CLEAR_CAB_BY_BANK, payload, 3, deviceInfo.model) > 0; },
                               commandTimeoutMs, &first);
    if (state != SYSEX_COMPLETE)
        return false;
    const auto* d = first.getRawData();
    const int size = first.getRawDataSize();
    // The size is tested before bytes 5 and 7 are read. If no reply was copied, the default JUCE
    // message is an empty SysEx of two bytes and fails here.
    return size > 7 && d[0] == 0xF0 && d[5] == OP_RESPONSE && d[7] == 0;
}
