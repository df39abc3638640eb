// The export kinds of the manager worker: presets (4), cabinets (5) and NAM
// models (6) read back from the unit into the jobs, for the manager to write
// to files once the run has ended.
#include "manager/worker/TolmManageThread.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "files/nam/NamModel.h"

#include <memory>

// Runs the jobs in list order, showing each one's text before its read. A read that returns false
// leaves its job not done and the run goes on with the next; only a stop ends the run early.
void TolmManageThread::exportEach (const std::function<juce::String (int, int, const TolmManageJob&)>& text,
                                   const std::function<bool (TolmManageJob&)>& read)
{
    const int count = numJobs();
    for (int n = 0; n < count; ++n)
    {
        if (! waitWhilePaused())
            return;
        auto* job = jobAt (n);
        if (job == nullptr)
            continue;
        // The fraction counts the jobs before this one, so four jobs show 0, 0.25, 0.5 and 0.75.
        // An empty list never gets here, so count is not zero in the division.
        setProgress ((double) n / (double) count, text (n, count, *job));
        // isJobDone may look at the flag while the thread runs.
        if (read (*job))
            setDone (*job);
        // Tested after setDone, so a job whose read succeeded still counts as done when the stop
        // arrives late.
        if (threadShouldExit())
            return;
    }
}

namespace
{
/** Queues a dump request made by `set` with the whole-dump time-out and waits
    for it; true when it completed and `accepts` takes its replies, which are
    then the job's data. */
template <typename Set, typename Accepts>
bool readDump (MidiProcessing* midi, const std::function<int (SysExTransaction*)>& wait, Set set, Accepts accepts,
               juce::MemoryBlock& data)
{
    if (midi == nullptr)
        return false;
    // This shared pointer keeps the transaction alive until the function returns, while wait and
    // accepts work on it through a raw pointer or reference.
    const auto transaction = std::make_shared<SysExTransaction> (TolmManageThread::longTimeoutMs);
    if (! set (*transaction) || ! midi->queueTransaction (transaction))
        return false;
    if (wait (transaction.get()) != SYSEX_COMPLETE || ! accepts (*transaction))
        return false;
    // The replies are gathered apart and swapped in only after every check has passed, so a failed
    // read leaves data as it was.
    juce::MemoryBlock replies;
    transaction->appendRepliesTo (replies);
    data.swapWith (replies);
    return true;
}
} // namespace

void TolmManageThread::exportPresets()
{
    // readDump is a free function, so it gets the thread's waitForReply through this wrapper. The
    // reader below holds it by reference, which works because exportEach makes all its calls
    // before it returns.
    const std::function<int (SysExTransaction*)> wait = [this] (SysExTransaction* t) { return waitForReply (t); };
    exportEach ([this] (int, int, const TolmManageJob& job)
                { return juce::String::formatted ("Exporting preset %d", displayNumber (job.value)); },
                [this, &wait] (TolmManageJob& job)
                {
                    if (threadShouldExit())
                        return false;
                    PresetLocation location;
                    // Location 300 becomes bank 2, number 44. A negative value skips the split and
                    // leaves the location at its defaults.
                    if (job.value >= 0)
                    {
                        location.bank = job.value / 128;
                        location.number = job.value % 128;
                    }
                    // Decoding serves only as the check: the decoded dump is dropped and the job
                    // keeps the raw replies.
                    return readDump (services.midi, wait,
                                     [&] (SysExTransaction& t) { return setPresetRequest (&t, &location, deviceInfo.model); },
                                     [] (SysExTransaction& t) { PresetDump dump; return decodePresetDump (&t, dump); },
                                     job.data);
                });
}

void TolmManageThread::exportCabs()
{
    const std::function<int (SysExTransaction*)> wait = [this] (SysExTransaction* t) { return waitForReply (t); };
    exportEach ([] (int n, int count, const TolmManageJob&)
                { return juce::String::formatted ("Exporting cabinet %d of %d", n + 1, count); },
                [this, &wait] (TolmManageJob& job)
                {
                    // Undoes bank x 1024 + slot: 2053 is bank 2, slot 5.
                    const int bank = job.value / 1024, slot = job.value % 1024;
                    if (threadShouldExit())
                        return false;
                    // Without a device manager every bank falls through to the plain request
                    // below.
                    if (services.deviceManager != nullptr && services.deviceManager->usesBankCabRequests (bank))
                    {
                        CabBankSlot location;
                        location.bank = bank;
                        location.slot = slot;
                        return readDump (services.midi, wait,
                                         [&] (SysExTransaction& t) { return setCabByBankRequest (&t, &location, deviceInfo.model); },
                                         [] (SysExTransaction& t) { BankedCabDump dump; return decodeBankedCabDump (&t, dump); },
                                         job.data);
                    }
                    // Only the user bank and the scratchpad are read with the
                    // plain request; any other bank has no cabinet number, so
                    // nothing is asked for.
                    if (bank != 2 && bank != 4)
                        return false;
                    // Slot 5 of bank 2 is number 2053, the same as job.value, but slot 5 of bank 4
                    // (value 4101) is number 3077, so job.value cannot be passed on directly.
                    const juce::int32 number = slot + (bank == 2 ? 2048 : 3072);
                    return readDump (services.midi, wait,
                                     [&] (SysExTransaction& t) { return setCabRequest (&t, number, deviceInfo.model); },
                                     [] (SysExTransaction& t) { CabDump dump; return decodeCabDump (&t, dump); },
                                     job.data);
                });
}

void TolmManageThread::exportNamModels()
{
    const std::function<int (SysExTransaction*)> wait = [this] (SysExTransaction* t) { return waitForReply (t); };
    // One model object on the heap serves every job; it is reset before each parse so that nothing
    // carries over from the job before.
    auto model = std::make_unique<NamModelData>();
    exportEach ([] (int n, int count, const TolmManageJob&)
                { return juce::String::formatted ("Exporting NAM model %d of %d", n + 1, count); },
                [this, &wait, &model] (TolmManageJob& job)
                {
                    if (threadShouldExit())
                        return false;
                    // The dump lands here first, not in the job, because the real check needs the
                    // gathered bytes. That is why the accept step takes any completed reply.
                    juce::MemoryBlock stream;
                    if (! readDump (services.midi, wait,
                                    [&] (SysExTransaction& t) { return setNamRequest (&t, job.value / 1024, job.value % 1024, deviceInfo.model); },
                                    [] (SysExTransaction&) { return true; }, stream))
                        return false;
                    // Only a stream that reads back as a model is kept.
                    juce::uint8 bank = 0;
                    juce::uint16 slot = 0;
                    model->reset();
                    if (! NamModel::readFromSysEx (stream, *model, bank, slot))
                    {
                        // A stream that does not parse empties the job's data, whereas a failed
                        // dump above leaves it untouched.
                        job.data.reset();
                        return false;
                    }
                    // The job gets the stream as received; the parsed model was needed only for
                    // the check.
                    job.data.swapWith (stream);
                    return true;
                });
}
