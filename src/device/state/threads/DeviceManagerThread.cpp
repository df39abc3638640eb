/*
 * Runs one numbered job at a time against the unit, on the object's own thread or on the caller's.
 * The job code and argument are stored first, run() picks the work from them, and the getters hand
 * out results once the job is no longer active. Most requests pass through queueRequest and
 * finishRequest, which leave the parsed reply in command. Job 1 instead loops until told to exit,
 * keeps working copies of the status and block records, and publishes them under publishLock for
 * other threads. Where locks nest, the order is publishLock, blockListLock, statusLock.
 */
#include "device/state/threads/DeviceManagerThread.h"

#include "device/state/threads/BlockingRequests.h"

#include "device/link/transport/MidiProcessing.h"
#include "device/link/messages/RequestSetters.h"
#include "device/link/sender/SysExMultiMsgTimer.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/link/framing/TrevCommand.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"
#include "platform/Clock.h"
#include "platform/WorkerOwner.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <memory>

namespace
{
constexpr std::chrono::microseconds queuedBehindLookStep { 250 };

/** The distance between two readings of the wrapping millisecond clock. */
juce::uint32 elapsedMs (juce::uint32 then, juce::uint32 now) noexcept
{
    // The unsigned subtraction survives a wrap: from 0xFFFFFFF0 to 0x10 it gives 32. Readings in
    // reverse order, such as 100 then 90, give 10. Widening to 64 bits before negating keeps the
    // most negative difference from overflowing.
    const auto diff = (juce::int32) (now - then);
    return diff < 0 ? (juce::uint32) (-(juce::int64) diff) : (juce::uint32) diff;
}

/** Status bytes 12-15 carry a figure the unit changes on every poll; it is
    left out of the comparison that decides whether the status changed. */
bool statusDiffers (const DeviceStatus& a, const DeviceStatus& b) noexcept
{
    return std::memcmp (a.bytes.data(), b.bytes.data(), 12) != 0
           || std::memcmp (a.bytes.data() + 16, b.bytes.data() + 16, (size_t) DeviceStatus::size - 16) != 0;
}
} // namespace

DeviceManagerThread::DeviceManagerThread (const DeviceInfo& info, const juce::String& threadName, const Services& s)
    : juce::Thread (threadName.isEmpty() ? juce::String ("DeviceManagerThread") : threadName),
      services (s),
      deviceInfo (info)
{
    command.setModel (info.model);
}

DeviceManagerThread::~DeviceManagerThread()
{
    // The owner stops the thread with a bounded wait first; this is the last
    // resort and, since every wait polls the exit flag and every request has
    // its own time-out, it ends.
    platform::stopWorker (*this, getThreadName(), endWaitMs);
}

//==============================================================================
bool DeviceManagerThread::prepareJob (int code, juce::int32 argument)
{
    // A job still active keeps its code, argument and result; the new one is turned down before
    // anything is overwritten.
    if (isJobActive())
        return false;
    jobCode = code;
    jobArgument = argument;
    abortRequested = false;
    jobResult = {};
    return true;
}

bool DeviceManagerThread::startJob (int code, juce::int32 argument)
{
    // The fields must be set before the thread starts, since run() reads them without a lock.
    return prepareJob (code, argument) && startThread();
}

bool DeviceManagerThread::runJobHere (int code, juce::int32 argument)
{
    if (! prepareJob (code, argument))
        return false;
    // The object's own thread is not started on this path, so the flag is what records that run()
    // is under way on the caller's thread.
    runningElsewhere = true;
    run();
    runningElsewhere = false;
    return true;
}

void DeviceManagerThread::getProgressText (juce::String& out) const
{
    out.clear();
    if (isJobActive())
    {
        const juce::ScopedLock sl (progressLock);
        out = progressText;
    }
}

void DeviceManagerThread::setProgressText (const juce::String& newText)
{
    const juce::ScopedLock sl (progressLock);
    progressText = newText;
}

void DeviceManagerThread::setStatusPollingPaused (bool paused)
{
    // The polling loop reads this flag at the top of each pass, so a poll already under way still
    // finishes and is published.
    const juce::ScopedLock sl (publish.publishLock);
    publish.statusPollingPaused = paused;
}

void DeviceManagerThread::setBlockPollingPaused (bool paused)
{
    const juce::ScopedLock sl (publish.publishLock);
    publish.blockPollingPaused = paused;
}

bool DeviceManagerThread::restartPollingLoop (const DeviceInfo& info, const Services& s)
{
    {
        const juce::ScopedLock sl (publish.publishLock);
        // Only a waiting loop has nothing of its own out or queued, so
        // starting it over asks the unit what a new loop would, in order.
        if (jobCode != 1 || ! loopWaiting || threadShouldExit())
            return false;
        // A second call before the loop wakes replaces the first one's start values; the loop
        // takes only the latest.
        loopRestart = std::make_unique<LoopStart> (LoopStart { info, s });
        // Withdrawn under the same lock that accepts the restart, so from here on tryCopyStatus
        // gives false until the loop has published a valid status for the new start.
        publish.publishedStatusValid = false;
        publish.publishedStatus.clear();
        publish.publishedBlockStates.clear();
    }
    // If this comes after loopWaiting was set but before the loop reaches its wait, the event
    // stays signalled and that wait returns at once.
    notify();
    return true;
}

void DeviceManagerThread::startLoopOver (const LoopStart& start)
{
    // Called by the loop itself between two passes, so the services and the model change while
    // none of its own requests is being built or waited for.
    services = start.services;
    deviceInfo = start.info;
    command.setModel (start.info.model);
    {
        // This lock is released before blockListLock is taken below. Nesting them this way round
        // would reverse the order pollBlockStates uses and could deadlock.
        const juce::ScopedLock sl (statusLock);
        status.clear();
        statusValid = false;
        lastStatusPoll = 0;
    }
    const juce::ScopedLock bl (blockListLock);
    blockStates.clear();
    lastBlockPoll = 0;
}

bool DeviceManagerThread::tryCopyStatus (DeviceStatus& out)
{
    // Only tries the lock, so the caller does not wait for the loop. False has two meanings: the
    // lock was taken and out is untouched, or out was filled with a status that is not valid.
    const juce::ScopedTryLock tl (publish.publishLock);
    if (! tl.isLocked())
        return false;
    out = publish.publishedStatus;
    return publish.publishedStatusValid;
}

bool DeviceManagerThread::tryCopyBlockStates (std::vector<BlockState>& out)
{
    const juce::ScopedTryLock tl (publish.publishLock);
    if (! tl.isLocked())
        return false;
    // Unlike the status, the list has no validity flag: true with an empty list also covers the
    // time before the first block poll.
    out = publish.publishedBlockStates;
    return true;
}

//==============================================================================
void DeviceManagerThread::getCabinetNames (std::vector<TrevDeviceManager::CabinetName>& out) const
{
    // All or nothing: with 15 names nothing is appended, with 40 the first 16 are. What out
    // already holds is kept.
    if (isJobActive() || cabinetNames.size() < 16)
        return;
    out.insert (out.end(), cabinetNames.begin(), cabinetNames.begin() + 16);
}

std::vector<TrevDeviceManager::CabinetName> DeviceManagerThread::getAllCabinetNames() const
{
    // The list is changed by the job without a lock, so it is copied only when no job is active;
    // an empty result can therefore also mean "not yet".
    return isJobActive() ? std::vector<TrevDeviceManager::CabinetName>() : cabinetNames;
}

juce::StringArray DeviceManagerThread::getPresetNames() const
{
    return isJobActive() ? juce::StringArray() : presetNames;
}

juce::String DeviceManagerThread::getText() const
{
    return isJobActive() ? juce::String() : text;
}

void DeviceManagerThread::getNamModels (std::vector<NamModelRecord>& out) const
{
    if (! isJobActive())
        out.insert (out.end(), namModels.begin(), namModels.end());
}

void DeviceManagerThread::setLibraryLoad (std::unique_ptr<BlockLibraryManager::Load> load)
{
    // When a job is active the load passed in is not kept: it is destroyed with the parameter, and
    // the one already held stays.
    if (! isJobActive())
        libraryLoad = std::move (load);
}

std::unique_ptr<BlockLibraryManager::Load> DeviceManagerThread::takeLibraryLoad()
{
    // Ownership moves to the caller, so a second call gives null.
    return isJobActive() ? nullptr : std::move (libraryLoad);
}

void DeviceManagerThread::reloadBlockLibrary()
{
    // The reload fills its own list; the library swaps it in on the message
    // thread once this job has ended, and only when the folder was read to
    // its end.
    if (libraryLoad == nullptr)
        return;
    static const char* const spinner[] = { "|", "/", "-", "\\" };
    juce::String name;
    BlockLibraryResult result = blockLibraryOkay;
    // The exit flag is tested before each file, so a stop takes effect between two files. The
    // counter only turns the spinner: file 5 shows the same sign as file 1.
    for (int i = 0; ! threadShouldExit() && libraryLoad->loadNextFile (name, result); ++i)
        setProgressText (juce::String ("Reading Library: ") + spinner[i % 4]);
}

DeviceStatus DeviceManagerThread::getWorkingStatus() const
{
    const juce::ScopedLock sl (statusLock);
    return status;
}

//==============================================================================
void DeviceManagerThread::run()
{
    // Applies to every job, so even the library reload of case 12 does nothing without a
    // transport.
    if (services.midi == nullptr)
        return;
    setProgressText ("Initializing...");

    switch (jobCode)
    {
        case 1: runPollingLoop(); break;
        case 2: readAllDefinitions(); break;
        case 3: readOneDefinition(); break;
        case 4: readPresetNames(); break;
        case 5:
            // The two negative arguments select the forms that read more than one bank and differ
            // in the first flag. Any other value is passed on as a bank number, with the list
            // emptied first so that names of an earlier job do not remain.
            if (jobArgument == -1)
                readCabinetNames (true, true);
            else if (jobArgument == -2)
                readCabinetNames (false, true);
            else
            {
                cabinetNames.clear();
                readCabinetBank (jobArgument);
            }
            break;
        case 12: reloadBlockLibrary(); break;
        case 32: readPresetSceneNames(); break;
        case 33: break;   // no such job: the thread ends at once
        case 34: readNamModelNames(); break;
        default:
            // Reached only by codes without a case above, for example 6 or 35; 0 and 36 end the
            // thread with no work done.
            if (jobCode >= 1 && jobCode <= 35)
                runOtherJob (jobCode, jobArgument);
            break;
    }
}

//==============================================================================
// Blocking requests

int DeviceManagerThread::waitForReply (SysExTransaction* transaction, bool evenWhenExiting, SysExTransaction* queuedBehind)
{
    // 0 is none of a transaction's final states, so callers that compare with SYSEX_COMPLETE take
    // it as a failure.
    if (transaction == nullptr || services.midi == nullptr)
        return 0;
    return BlockingRequests::waitForReply (*this, *services.midi, transaction, evenWhenExiting, queuedBehind);
}

int DeviceManagerThread::requestMessage (const std::function<bool (juce::MidiMessage&)>& build, juce::MidiMessage* firstReply)
{
    // The reply is set to a failure before anything is built, because finishRequest is skipped
    // when the request cannot be queued. Without this, a caller testing for status 0 could read
    // the success of the request before.
    auto& reply = command.getReply();
    reply.status = 1;
    reply.length = 0;
    auto transaction = queueRequest (build);
    return transaction != nullptr ? finishRequest (std::move (transaction), firstReply) : 0;
}

SysExTransactionPtr DeviceManagerThread::queueRequest (const std::function<bool (juce::MidiMessage&)>& build,
                                                      SysExTransactionPtr after, SysExTransaction::AheadCheck accepts)
{
    if (services.midi == nullptr)
        return nullptr;

    auto transaction = std::make_shared<SysExTransaction> (sysExDefaultTimeoutMs);
    if (! build (transaction->request))
        return nullptr;
    // The condition has to be in place before the transaction is queued, since the engine may take
    // it up from that moment.
    if (after != nullptr)
        transaction->sendOnlyAfter (std::move (after), std::move (accepts));
    if (! services.midi->queueTransaction (transaction))
        return nullptr;
    return transaction;
}

int DeviceManagerThread::finishRequest (SysExTransactionPtr transaction, juce::MidiMessage* firstReply,
                                        SysExTransaction* queuedBehind)
{
    // Reset here as well, because with requests queued ahead the reply still holds the answer to
    // the previous one. The transaction is held by value, which keeps it alive while the wait
    // below works on a bare pointer.
    auto& reply = command.getReply();
    reply.status = 1;
    reply.length = 0;
    if (transaction == nullptr)
        return 0;

    if (queuedBehind != nullptr)
    {
        // The next request goes out the moment this one is answered, so this
        // thread need not be woken by the reply: a waiter woken by the thread
        // that read the reply costs that thread (the link's) a wake-up and,
        // on a busy machine, its processor. Short sleeps instead; the next
        // request's own round trip is far longer than one of them.
        while (transaction->getState() == SYSEX_PENDING && ! threadShouldExit() && services.midi->isConnected())
            std::this_thread::sleep_for (queuedBehindLookStep);
    }
    // After the sleeps this normally finds a final state and returns at once. If they stopped
    // because of the exit flag or a lost connection, this call does the cancelling, and also flags
    // the request queued behind.
    const int state = waitForReply (transaction.get(), false, queuedBehind);
    // In any other state firstReply is left as it was and the parsed reply keeps status 1.
    if (state == SYSEX_COMPLETE)
    {
        juce::MidiMessage first;
        if (transaction->getReply (0, first))
        {
            parseCommandMessage (first, reply);
            if (firstReply != nullptr)
                *firstReply = first;
        }
    }
    // SYSEX_COMPLETE says only that an answer came. Whether the unit accepted the request is in
    // the reply's status, which callers test separately.
    return state;
}

void DeviceManagerThread::requestEachInTurn (int count, const std::function<bool (int, juce::MidiMessage&)>& build,
                                             const std::function<void (int)>& starting,
                                             const std::function<void (int, int, const juce::MidiMessage&)>& take)
{
    auto queueOne = [&] (int i) { return queueRequest ([&] (juce::MidiMessage& m) { return build (i, m); }); };

    // The unit sees the same requests in the same order as one at a time;
    // only the wait between them goes, since the next one is queued already.
    SysExTransactionPtr next;
    // With a count of 0 nothing is queued, and the closing finishRequest gets null and returns
    // without waiting.
    if (count > 0 && ! threadShouldExit())
        next = queueOne (0);
    // At most two requests are outstanding. With a count of 3: request 0 is queued above; pass 0
    // queues 1, waits for 0 and hands it over; pass 1 queues 2 and waits for 1; pass 2 queues
    // nothing and waits for 2.
    for (int i = 0; i < count && ! threadShouldExit(); ++i)
    {
        if (starting)
            starting (i);
        auto current = std::move (next);
        // Request i + 1 is built before the answer to i has been read, so build must not depend on
        // what take learns from that answer.
        if (i + 1 < count)
            next = queueOne (i + 1);
        juce::MidiMessage reply;
        const int state = finishRequest (std::move (current), &reply, next.get());
        // Called for failures too: state is then not SYSEX_COMPLETE and reply is an empty message.
        // During the call, command's reply belongs to request i, as finishRequest has just parsed
        // it.
        take (i, state, reply);
    }
    // Told to exit: the request queued ahead is taken back (it was flagged
    // for cancel while the last one was waited for) before it is destroyed.
    finishRequest (std::move (next));
}

int DeviceManagerThread::queueAndWait (const SysExTransactionPtr& transaction, bool evenWhenExiting)
{
    // The caller's shared pointer keeps the transaction alive through the wait. Unlike
    // finishRequest this leaves the reply in command alone, so callers take the answer from the
    // transaction itself.
    if (services.midi == nullptr || ! services.midi->queueTransaction (transaction))
        return 0;
    return waitForReply (transaction.get(), evenWhenExiting);
}

bool DeviceManagerThread::getParameterText (int block, int parameter, juce::uint32& value, juce::String& out)
{
    if (requestMessage ([&] (juce::MidiMessage& m) { return command.buildGetParameterText (m, (juce::uint32) block, (juce::uint32) parameter); })
            != SYSEX_COMPLETE
        || command.getReply().status != 0)
        return false;
    const auto& r = command.getReply();
    value = r.value;
    out.clear();
    // The text ends at the first zero byte, at the reply's length or after 32 characters,
    // whichever comes first: a length of 40 with a zero at index 5 gives five characters.
    for (int i = 0; i < juce::jmin (32, (int) r.length) && r.payload[i] != 0; ++i)
        out += juce::String::charToString ((juce::juce_wchar) r.payload[i]);
    return true;
}

bool DeviceManagerThread::getParameterValue (int block, int parameter, juce::uint32& value)
{
    if (requestMessage ([&] (juce::MidiMessage& m) { return command.buildGetParameterValue (m, (juce::uint32) block, (juce::uint32) parameter); })
            != SYSEX_COMPLETE
        || command.getReply().status != 0)
        return false;
    value = command.getReply().value;
    return true;
}

bool DeviceManagerThread::savePreset (int number)
{
    return requestMessage ([&] (juce::MidiMessage& m) { return command.buildSavePreset (m, (juce::uint32) number); }) == SYSEX_COMPLETE
           && command.getReply().status == 0;
}

bool DeviceManagerThread::changePreset (int number)
{
    return requestMessage ([&] (juce::MidiMessage& m) { return command.buildChangePreset (m, (juce::uint32) number); }) == SYSEX_COMPLETE
           && command.getReply().status == 0;
}

bool DeviceManagerThread::getBlockChannel (int block, int& channel)
{
    if (requestMessage ([&] (juce::MidiMessage& m) { return command.buildGetChannel (m, (juce::uint32) block); }) != SYSEX_COMPLETE
        || command.getReply().status != 0)
        return false;
    // Written only on success, so after a failure the caller's variable still holds its old value.
    channel = (int) command.getReply().value;
    return true;
}

bool DeviceManagerThread::setBlockChannel (int block, int channel)
{
    return requestMessage ([&] (juce::MidiMessage& m) { return command.buildSetChannel (m, (juce::uint32) block, (juce::uint32) channel); })
               == SYSEX_COMPLETE
           && command.getReply().status == 0;
}

bool DeviceManagerThread::sendCommand (int block, int parameter, int commandNumber, juce::uint32 value)
{
    // A completed reply that carries an error status is a refusal, not a success.
    return requestMessage ([&] (juce::MidiMessage& m)
                           { return command.buildCommand (m, (juce::uint32) block, (juce::uint32) parameter, (juce::uint32) commandNumber, value); })
               == SYSEX_COMPLETE
           && command.getReply().status == 0;
}

bool DeviceManagerThread::pollStatus (bool force)
{
    // The lock is held until the answer or time-out, so getWorkingStatus on another thread can
    // wait that long. The published copy exists for readers that must not.
    const juce::ScopedLock sl (statusLock);
    if (force)
        statusValid = false;
    else if (statusValid)
        return true;

    // Cleared before the request, so a failed poll leaves an empty status marked invalid and not
    // the previous one.
    status.clear();
    if (requestMessage ([this] (juce::MidiMessage& m) { return command.buildGetStatus (m); }) == SYSEX_COMPLETE)
    {
        const auto& r = command.getReply();
        // A reply of another length is refused whole, so the status is never partly filled.
        if (r.status == 0 && r.length == DeviceStatus::size)
        {
            std::memcpy (status.bytes.data(), r.payload, (size_t) DeviceStatus::size);
            statusValid = true;
        }
    }
    return statusValid;
}

bool DeviceManagerThread::readBlockState (int block, BlockState& out)
{
    // A time-out or an error status earns one second attempt. When both fail, or the thread is
    // told to exit, out is left unchanged.
    for (int attempt = 0; attempt < 2 && ! threadShouldExit(); ++attempt)
    {
        if (requestMessage ([&] (juce::MidiMessage& m) { return command.buildGetBlockData (m, (juce::uint32) block); }) == SYSEX_COMPLETE
            && command.getReply().status == 0)
        {
            const auto& r = command.getReply();
            juce::uint8 record[BlockState::size];
            // The length comes from the reply, so it is held between 0 and the payload's capacity
            // before it is used as a read size.
            convertStoredRecord (r.payload, (size_t) juce::jlimit (0, trevMaxPayload, (int) r.length), record);
            std::memcpy (out.bytes.data(), record, sizeof (record));
            return true;
        }
    }
    return false;
}

bool DeviceManagerThread::backOff()
{
    const auto start = platform::getMillisecondCounter();
    // The time is measured, not counted in steps, because a notify can end a wait early. The steps
    // of at most 10 ms let an exit request cut the pause short; the result tells the caller to
    // give up.
    while (! threadShouldExit() && elapsedMs (start, platform::getMillisecondCounter()) < 250)
        wait (10);
    return threadShouldExit();
}

//==============================================================================
// Polling loop (job 1)

void DeviceManagerThread::runPollingLoop()
{
    // Makes the first pass publish even when status polling is paused or switched off.
    bool publishNow = true;
    while (! threadShouldExit())
    {
        bool statusPaused, blockPaused;
        std::unique_ptr<LoopStart> restart;
        {
            const juce::ScopedLock sl (publish.publishLock);
            // Cleared in the same locked section that takes the restart, so a restart is either
            // accepted and found here, or refused because the loop is no longer waiting.
            loopWaiting = false;
            restart = std::move (loopRestart);
            statusPaused = publish.statusPollingPaused;
            blockPaused = publish.blockPollingPaused;
        }
        if (restart != nullptr)
        {
            startLoopOver (*restart);
            publishNow = true;
        }
        // Read afresh on each pass, so a changed interval applies without a restart. An interval
        // of 0, or no intervals object, switches that poll off.
        const juce::uint32 statusInterval = services.intervals != nullptr ? services.intervals->statusPollIntervalMs.load() : 0;
        const juce::uint32 blockInterval = services.intervals != nullptr ? services.intervals->blockPollIntervalMs.load() : 0;
        const auto now = platform::getMillisecondCounter();

        if (! statusPaused && statusInterval != 0 && elapsedMs (lastStatusPoll, now) > statusInterval)
        {
            pollStatus (true);
            // The time taken before the request, so the interval runs from start to start. With
            // 100 ms and a last poll at 1000, 1100 is still too early and 1101 polls.
            lastStatusPoll = now;
            publishNow = true;
        }

        bool statusChanged = false;
        if (publishNow)
        {
            const juce::ScopedLock pl (publish.publishLock);
            const juce::ScopedLock sl (statusLock);
            // Has to come before the copy below, which would make both sides equal. After a
            // restart the published status is empty, so the first status with content counts as a
            // change.
            statusChanged = statusDiffers (status, publish.publishedStatus);
            publish.publishedStatus = status;
            publish.publishedStatusValid = statusValid;
        }

        // A changed status brings the block poll forward, whatever is left of its own interval.
        if (! threadShouldExit() && ! blockPaused && blockInterval != 0
            && (statusChanged || elapsedMs (lastBlockPoll, now) > blockInterval))
        {
            // Done before publishLock is taken: one pass sends a request per block, and holding
            // the lock meanwhile would make every tryCopy call fail.
            pollBlockStates();
            lastBlockPoll = now;
            const juce::ScopedLock pl (publish.publishLock);
            const juce::ScopedLock bl (blockListLock);
            publish.publishedBlockStates = blockStates;
        }

        if (threadShouldExit())
            break;

        const auto later = platform::getMillisecondCounter();
        // The 20 ms ceiling bounds how late a changed pause flag or interval is noticed, since the
        // pause setters do not wake the loop.
        juce::uint32 waitMs = 20;
        auto shorten = [&] (bool paused, juce::uint32 interval, juce::uint32 last)
        {
            if (paused || interval == 0)
                return;
            const auto elapsed = elapsedMs (last, later);
            // The polls fire only when more than the interval has passed, hence the extra 1: at 90
            // of 100 ms the wait is 11, and when already overdue it is 1.
            const juce::uint32 remaining = elapsed > interval ? 1 : interval - elapsed + 1;
            waitMs = juce::jmin (waitMs, remaining);
        };
        shorten (statusPaused, statusInterval, lastStatusPoll);
        shorten (blockPaused, blockInterval, lastBlockPoll);
        {
            const juce::ScopedLock sl (publish.publishLock);
            loopWaiting = true;
        }
        ++loopPasses;
        wait ((int) juce::jmax ((juce::uint32) 1, waitMs));   // a restart wakes it
        // Later passes publish the status only after a new poll or a restart.
        publishNow = false;
    }

    // Results must not outlive the loop that keeps them current. With loopWaiting false a later
    // restart is refused, and one accepted but not yet taken up is dropped.
    const juce::ScopedLock pl (publish.publishLock);
    loopWaiting = false;
    loopRestart.reset();
    publish.publishedStatusValid = false;
    publish.publishedStatus.clear();
    publish.publishedBlockStates.clear();
}

void DeviceManagerThread::pollBlockStates()
{
    setProgressText ({});
    // Both locks are held while the requests are out. Readers are served from the published list,
    // which stays as it was until the loop replaces it.
    const juce::ScopedLock bl (blockListLock);
    blockStates.clear();

    auto append = [this] (int block)
    {
        BlockState state;
        readBlockState (block, state);   // a failed read leaves a zero record in its place
        blockStates.push_back (state);
    };

    {
        // Holding the lock for the whole walk keeps the grid from changing between two positions,
        // so the records follow one consistent layout, in grid order.
        const juce::ScopedLock sl (statusLock);
        for (int position = 0; position < DeviceStatus::gridPositions && ! threadShouldExit(); ++position)
            if (const auto block = status.getGridBlock (position); block != 0)
                append (block);
    }
    // These three follow the grid blocks whatever the grid holds: two occupied positions give five
    // records, fewer if the thread is told to exit.
    for (const int block : { (int) ID_CONTROL, (int) ID_FOOTCONTROLLER, (int) ID_PERFORMANCE })
        if (! threadShouldExit())
            append (block);
}

//==============================================================================
// Requests of the multi-request jobs

void DeviceManagerThread::runOtherJob (int code, juce::int32 argument)
{
    jobResult = jobs.run (code, argument);
}

bool DeviceManagerThread::sendRequest (const TrevCommand& request, TrevCommand& reply, bool restoring)
{
    // A restoring request is still sent after the thread was told to exit, so a job can put back
    // what it changed; the same flag makes the wait see it through.
    if (services.midi == nullptr || (threadShouldExit() && ! restoring))
        return false;
    juce::MidiMessage message;
    if (! command.buildCommandMessage (message, request))
        return false;
    const auto transaction = std::make_shared<SysExTransaction> (sysExDefaultTimeoutMs);
    transaction->request = message;
    if (queueAndWait (transaction, restoring) != SYSEX_COMPLETE)
        return false;
    juce::MidiMessage first;
    // True means that an answer was parsed, not that the unit agreed: the caller has to look at
    // the status in reply.
    return transaction->getReply (0, first) && parseCommandMessage (first, reply);
}

bool DeviceManagerThread::pollStatus (bool force, DeviceStatus& out)
{
    const bool valid = pollStatus (force);
    // Copied whether or not the poll succeeded; after a failure out is the cleared status.
    out = getWorkingStatus();
    return valid;
}

bool DeviceManagerThread::requestBlockDump (int blockId, juce::MemoryBlock& replies)
{
    if (services.midi == nullptr || threadShouldExit())
        return false;
    const auto transaction = std::make_shared<SysExTransaction> (sysExDefaultTimeoutMs);
    juce::MidiMessage message;
    if (! buildBlockRequest (&message, (juce::uint16) blockId, deviceInfo.model))
        return false;
    transaction->request = message;
    // Set before queueing, because this request is answered by several messages and must not count
    // as complete after the first.
    transaction->setExpectedReplies (blockRequestReplyCount);
    if (queueAndWait (transaction, false) != SYSEX_COMPLETE)
        return false;
    // Emptied only once the whole dump has arrived, so a failed request leaves the caller's
    // earlier data in place.
    replies.reset();
    transaction->appendRepliesTo (replies);
    return true;
}

bool DeviceManagerThread::sendMultiMessage (const juce::MemoryBlock& image)
{
    return services.midi != nullptr && BlockingRequests::sendMessageStream (*this, *services.midi, image, deviceInfo.model);
}

bool DeviceManagerThread::supportsLayoutViewLinks() const
{
    juce::String unused;
    return services.deviceManager != nullptr && services.deviceManager->supportsLayoutViewLinks (unused);
}

bool DeviceManagerThread::canTakeModifier (int blockId, int parameterId) const
{
    if (services.effects == nullptr)
        return false;
    const auto definition = services.effects->findParameterDefinition ((juce::uint16) blockId, (juce::uint16) parameterId);
    // Bit 0 of the flags decides: 3 gives true, 2 gives false. An unknown block or parameter gives
    // false too.
    return definition != nullptr && (definition->getValues().flags & 1) != 0;
}
