// The write kinds of the manager worker: presets (1), cabinets (2) and NAM
// models (3), the commit of the manager's changed slots.
#include "manager/worker/TolmManageThread.h"

#include "device/link/messages/CabDumpImage.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "files/nam/NamModel.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <memory>

namespace
{
// One step for each step() call in writePreset: convert, select, send, name, save, read the name
// back. A step added there must be counted here, or the bar runs into the next job's share.
constexpr int presetSteps = 6;
// Two steps for the write in writeCab and one for reading the name back, which writeCabs adds.
constexpr int cabSteps = 3;
constexpr int namSteps = 3;
constexpr int editBuffer = 127;   // bank 127, number 127: the unit's edit buffer
// The name field at the start of the block, which the fill check below skips.
constexpr size_t cabNameBytes = 32;

/** The empty block: named "<EMPTY>" with nothing but 0xFF after its name. A
    cabinet a user named "<EMPTY>" keeps its samples and is written. */
bool isEmptyCabBlock (const juce::MemoryBlock& data)
{
    juce::String name;
    if (data.getSize() < 8 || ! readBlockName (data, name) || name != "<EMPTY>")
        return false;
    const auto* b = static_cast<const juce::uint8*> (data.getData());
    // A single byte other than 0xFF makes this a real cabinet.
    for (size_t i = cabNameBytes; i < data.getSize(); ++i)
        if (b[i] != 0xFF)
            return false;
    return true;
}
} // namespace

//==============================================================================
// Kind 1

void TolmManageThread::writePresets()
{
    for (int n = 0; n < numJobs(); ++n)
    {
        if (! waitWhilePaused())
            return;
        auto* job = jobAt (n);
        if (job == nullptr)
            continue;
        // A preset that fails stays not done, and the run goes on with the next one.
        if (writePreset (*job, n))
            setDone (*job);
        // Brings the bar to the end of this job's share even when writePreset returned early:
        // after the second of four jobs it shows 12 of 24.
        setStepProgress (presetSteps * (n + 1), presetSteps * numJobs(),
                         juce::String::formatted ("Writing preset %d", displayNumber (job->value)));
    }
}

bool TolmManageThread::writePreset (TolmManageJob& job, int n)
{
    const auto text = juce::String::formatted ("Writing preset %d", displayNumber (job.value));
    const int total = presetSteps * numJobs();
    int steps = presetSteps * n;
    // Moves the bar and reports whether to go on, so each step() test below is also a point where
    // a stop request takes effect.
    auto step = [&] { setStepProgress (++steps, total, text); return ! threadShouldExit(); };
    setStepProgress (steps, total, text);

    // A dump of an unrelated model, or one without a sound header, never
    // goes to the unit: the translation and the re-addressing must succeed.
    auto* manager = services.deviceManager;
    // Both calls work on the job's own data in place. The dump is then addressed to the edit
    // buffer, so the destination is set only by changePreset and savePreset.
    if (manager == nullptr || ! manager->convertPresetDump (job.data) || ! manager->retargetPresetDump (editBuffer, editBuffer, job.data))
        return false;
    if (! step())
        return false;

    if (! changePreset (job.value) || ! step())
        return false;
    if (! sendMessageStream (job.data) || ! step())
        return false;

    // A refused name leaves the preset with its old one: the job is not done.
    if (job.nameChanged)
    {
        // This command carries no location, so it must come after the preset is selected and its
        // dump sent, and before the save.
        const int state = request ([&] (juce::MidiMessage& m) { return command.buildSetPresetName (m, job.name); }, commandTimeoutMs);
        if (! replyIsSuccess (state))
            return false;
    }
    if (! step())
        return false;

    // The save counts only when the unit says it stored the preset.
    if (! savePreset (job.value, longTimeoutMs) || ! step())
        return false;

    // The name is read back so that the cache holds what the unit reports, not what was asked for.
    // If this fails the job is not done, even though the save was confirmed.
    juce::MidiMessage first;
    const int state = request ([&] (juce::MidiMessage& m) { return command.buildGetPresetName (m, (juce::uint32) job.value); },
                               commandTimeoutMs, &first);
    if (state != SYSEX_COMPLETE)
        return false;
    juce::uint32 value = 0;
    juce::String name;
    if (command.parseValueNameReply (first, value, name) != 0)
        return false;
    manager->setCachedPresetName (job.value, name);
    // The result is ignored: the work is complete, so a stop request no longer changes the
    // outcome.
    step();
    return true;
}

//==============================================================================
// Kind 2

void TolmManageThread::writeCabs()
{
    const bool clearsEmpty = services.deviceManager != nullptr && services.deviceManager->clearsEmptyCabSlots();
    int steps = 0;
    for (int n = 0; n < numJobs(); ++n)
    {
        // This kind looks at the pause flag after each job: before every job but the first.
        if (n > 0 && ! waitWhilePaused())
            return;
        if (threadShouldExit())
            return;
        auto* job = jobAt (n);
        if (job == nullptr)
            continue;
        if (writeCab (*job, clearsEmpty, steps))
            setDone (*job);
        // Realigns the count after a job that ended early: if the first job fails after one step,
        // the second still starts at 3.
        steps = cabSteps * (n + 1);
    }
}

bool TolmManageThread::writeCab (TolmManageJob& job, bool clearsEmpty, int& steps)
{
    // The value numbers slots across banks of 1024: 2050 is bank 2, slot 2.
    const int bank = job.value / 1024, slot = job.value % 1024;
    juce::String slotName;
    formatCabinetSlotName (bank, slot, slotName);
    const auto text = "Writing cab " + slotName;
    const int total = cabSteps * numJobs();
    setStepProgress (steps, total, text);

    auto* manager = services.deviceManager;
    if (manager == nullptr)
        return false;

    bool written = false;
    if (clearsEmpty && isEmptyCabBlock (job.data))
    {
        written = clearCabSlot (bank, slot);
        // Counts as the two steps of the other branch, so both reach the name request at the same
        // point.
        steps += 2;
        setStepProgress (steps, total, text);
    }
    else
    {
        // The cache learns the name only once the unit has confirmed it
        // (command 75 below), so a failed write never leaves a wrong name.
        juce::MemoryBlock stream;
        // Nothing has been sent yet, so a refused import leaves the slot as it was.
        if (! manager->buildCabinetImport (bank, slot, job.data, false, stream))
            return false;
        setStepProgress (++steps, total, text);
        // The stop flag is tested first, so a stopped run does not begin a new stream.
        written = ! threadShouldExit() && sendMessageStream (stream);
        setStepProgress (++steps, total, text);
    }

    // This only refreshes the cached name, after a clear as well as after a write. Its failure
    // does not change the result, unlike the name read of writePreset.
    if (written && ! threadShouldExit())
    {
        juce::MidiMessage first;
        const int state = request ([&] (juce::MidiMessage& m) { return command.buildGetCabinetName (m, (juce::uint32) job.value); },
                                   commandTimeoutMs, &first);
        juce::String name;
        juce::uint32 flags = 0;
        if (state == SYSEX_COMPLETE && command.parseNameReply (first, name, flags) == 0)
            manager->setCabinetName (bank, slot, name, manager->classifyCabinetCode (flags));
    }
    return written;
}

//==============================================================================
// Kind 3

void TolmManageThread::writeNamModels()
{
    // One model object serves the whole run and is reset for each job, so nothing of the previous
    // model is carried over.
    auto model = std::make_unique<NamModelData>();
    const int total = namSteps * numJobs();
    for (int n = 0; n < numJobs(); ++n)
    {
        if (! waitWhilePaused())
            return;
        auto* job = jobAt (n);
        if (job == nullptr)
            continue;
        const auto text = juce::String::formatted ("Writing NAM model %d", job->value + 1);
        int steps = namSteps * n;
        setStepProgress (steps, total, text);

        model->reset();
        juce::uint8 bank = 0;
        juce::uint16 slot = 0;
        bool sent = false;
        // The bank and slot found in the dump are not used; the destination comes from the job's
        // value.
        if (NamModel::readFromSysEx (job->data, *model, bank, slot))
        {
            // The new name is put into the record before the stream is built and travels with the
            // model, so no separate naming command is sent.
            if (job->nameChanged)
                NamModel::copyAsciiName (job->name, model->head.text (NamModelRecord::name));
            juce::MemoryBlock stream;
            // Value 1030 goes to bank 1, slot 6.
            NamModel::appendSysExStream (*model, job->value / 1024, job->value % 1024, deviceInfo.model, stream);
            setStepProgress (++steps, total, text);
            sent = ! threadShouldExit() && sendMessageStream (stream);
            setStepProgress (++steps, total, text);
        }

        if (sent && ! threadShouldExit())
        {
            const int state = request ([&] (juce::MidiMessage& m) { return command.buildGetNamModelName (m, (juce::uint32) job->value); },
                                       commandTimeoutMs);
            // Refers to the codec's own record, so it must be used before another request is made.
            const auto& r = command.getReply();
            if (replyIsSuccess (state) && services.deviceManager != nullptr)
            {
                // Unless the payload has exactly the record's size, the cache gets the cleared
                // record instead of a partly filled one.
                auto record = NamModelRecord::cleared();
                if (r.length == (juce::uint32) NamModelRecord::size)
                    std::memcpy (record.bytes.data(), r.payload, (size_t) NamModelRecord::size);
                services.deviceManager->setNamModel (job->value, record);
            }
        }
        // Comes before the exit check below, so a model sent in full counts as done even when a
        // stop arrives straight after. The name read has no say in it.
        if (sent)
            setDone (*job);
        setStepProgress (namSteps * (n + 1), total, text);
        if (threadShouldExit())
            return;
    }
}
