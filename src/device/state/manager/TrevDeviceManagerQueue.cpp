/*
 * Drives the queued operations one pass at a time and turns the unit's replies into the manager's
 * state. runQueue() lets the head operation take one step, then processReplies() handles at most
 * one finished request, so a reply is decoded in one pass and acted on by checkRequest() in a
 * later one. The two halves meet in currentTransaction and in the flags on each transaction: the
 * executor waits until the reply side has set flagProcessed. An aborting pass replaces the normal
 * step with runAbortPass(), which cancels what it can and leaves the rest for another pass. Busy
 * counts are raised on queueing and must be lowered once when the operation leaves the queue.
 */
#include "device/state/manager/TrevDeviceManager.h"

#include "device/link/messages/BulkTransfer.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/SysExTransaction.h"
#include "device/link/messages/TransactionReplies.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/definitions/EffectManager.h"
#include "model/definitions/ParamValue.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"

#include <cstring>

// The operation queue, the frame of the step executor (busy state, connection
// check, the step's request with its retries, the end of an operation), the
// abort pass and the processing of the replies to the manager's own requests.

namespace
{
// Distance between two millisecond counter values, whichever is later. Unsigned subtraction
// carries it over the counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32, and a "now" 5 ms before
// "then" gives 5.
juce::uint32 elapsedBetween (juce::uint32 then, juce::uint32 now) noexcept
{
    const auto d = (juce::int32) (now - then);
    return (juce::uint32) (d < 0 ? -d : d);
}

// A transaction can be complete before its reply has been decoded. This flag is set at the end of
// processReplies(), so only after it do results such as deviceInfoValid or flagDecodeFailed belong
// to this request.
bool isProcessed (const SysExTransaction& t)
{
    return (t.getRequesterFlags() & TrevDeviceManager::flagProcessed) != 0;
}

// Maximum attempts at one step's request: the first send and two retries.
constexpr int maxSends = 3;
// A running worker job is told to stop and looked at again on the queue's
// next pass: the pass runs on the main window's tick, which never waits (a
// job whose request is in flight ends only when that request times out).
constexpr int jobStopWaitMs = 0;
// The bundle worker ends within one request; an abort waits that long for it.
constexpr int bundleAbortWaitMs = 3000;
} // namespace

// Rows end at a model of -1, so a table without that end mark would be read past its last row. A
// null table adds nothing, and repeated calls append without looking for duplicates.
void TrevDeviceManager::appendSupportedModels (const DeviceModelRequirement* rows)
{
    for (; rows != nullptr && rows->model != -1; ++rows)
        supportedModels.push_back (*rows);
}

bool TrevDeviceManager::isConnected() const
{
    return services.midi != nullptr && services.midi->isConnected();
}

bool TrevDeviceManager::isCommunicationPaused() const
{
    return services.midi != nullptr && services.midi->isPaused();
}

//==============================================================================
// Transactions

SysExTransactionPtr TrevDeviceManager::sendMessage (const juce::MidiMessage& message, int flags, int timeoutMs, int expectedReplies)
{
    // Without a MIDI service nothing is queued and the caller gets null. Otherwise the request is
    // held by the reply queue, the transport and the caller together, and its place in the reply
    // queue decides when its reply is processed.
    if (services.midi == nullptr)
        return nullptr;
    auto t = std::make_shared<SysExTransaction> (timeoutMs);
    t->request = message;
    t->setExpectedReplies (expectedReplies);
    t->setRequesterFlags (flags);
    replyQueue.push_back (t);
    services.midi->queueTransaction (t);
    return t;
}

bool TrevDeviceManager::queueManagedTransaction (const SysExTransactionPtr& transaction)
{
    if (services.midi == nullptr || transaction == nullptr)
        return false;
    // flagKept is added to the flags the caller has set, not put in their place, so a flag such as
    // flagAlert still takes effect when the reply is processed.
    transaction->setRequesterFlags (transaction->getRequesterFlags() | flagKept);
    replyQueue.push_back (transaction);
    return services.midi->queueTransaction (transaction);
}

SysExTransactionPtr TrevDeviceManager::requestPresetDump (int bank, int number)
{
    juce::MidiMessage m;
    const auto model = connectedModel();
    // The request is built for the connected model. If none can be built, null comes back and
    // nothing has been queued.
    if (! buildPresetRequest (&m, PresetLocation { bank, number, 0 }, model))
        return nullptr;
    // The number of replies that make up one dump depends on the model; the transaction is told it
    // in advance so it can tell a complete dump from a partial one.
    return sendMessage (m, 0, sysExDefaultTimeoutMs, presetRequestReplyCount (model));
}

SysExTransactionPtr TrevDeviceManager::requestCabDump (int number)
{
    juce::MidiMessage m;
    const auto model = connectedModel();
    if (! buildCabRequest (&m, number, model))
        return nullptr;
    return sendMessage (m, 0, sysExDefaultTimeoutMs, cabRequestReplyCount (model));
}

// Takes a transaction out of the reply queue, and out of the transport if it is still there. False
// means null was passed or the transport has not let go, and then the reply queue is unchanged.
bool TrevDeviceManager::deleteTransaction (SysExTransaction* transaction)
{
    if (transaction == nullptr)
        return false;
    if (transaction->isInQueue())
    {
        // The transport still holds it: only a transaction it gives back may go.
        if (services.midi == nullptr || ! services.midi->removeTransaction (transaction) || transaction->isInQueue())
            return false;
    }
    // Drops the queue's handle only. checkRequest() passes currentTransaction.get(), so its own
    // shared pointer keeps the object alive through this call. A transaction that is no longer
    // queued simply matches nothing.
    replyQueue.erase (std::remove_if (replyQueue.begin(), replyQueue.end(),
                                      [transaction] (const SysExTransactionPtr& t) { return t.get() == transaction; }),
                      replyQueue.end());
    return true;
}

//==============================================================================
// Queue

void TrevDeviceManager::queueOperation (PresetStateMachine* operation)
{
    if (operation == nullptr)
        return;
    // Raised here and lowered by releaseBusyCount() when the operation leaves the queue. This
    // method does not look whether the operation is already active; callers check that first,
    // since a second entry would restart the same object.
    if (operation->countsAsBusy() && services.busyCounter != nullptr)
        services.busyCounter->raise();
    operation->start();
    queue.push_back (operation);
}

PresetStateMachine* TrevDeviceManager::getRunningOperation() const
{
    if (queue.empty())
        return nullptr;
    auto* head = queue.front();
    // A head still at step 0 has only been queued and does not count as running, so null can come
    // back although the queue is not empty.
    return head->isActive() && head->getStepIndex() > 0 ? head : nullptr;
}

bool TrevDeviceManager::queueQueryDeviceVersion()
{
    if (opQueryDeviceVersion.isActive())
    {
        // A query already under way is not queued twice. The flag asks for a repeat: executeStep()
        // restarts the query as soon as no request is outstanding, or runQueue() queues it again
        // if it ended first.
        requeryVersion = true;
        return true;
    }
    requeryVersion = false;
    queueOperation (&opQueryDeviceVersion);
    // The old identity is dropped at once, so deviceInfoValid can become true again only through a
    // version reply that was parsed.
    clearDeviceInfo();
    return true;
}

bool TrevDeviceManager::queueQueryDeviceName()
{
    if (opQueryDeviceName.isActive())
        return false;
    queueOperation (&opQueryDeviceName);
    return true;
}

bool TrevDeviceManager::startInitialization()
{
    bool queued = false;
    if (! opInitialization.isActive())
    {
        queueOperation (&opInitialization);
        initialized = true;
        queued = true;
    }
    // Polling restarts even when initialization was already active; the return value tells only
    // whether it was queued by this call.
    restartPolling();
    return queued;
}

void TrevDeviceManager::releaseBusyCount (const PresetStateMachine& operation)
{
    if (operation.countsAsBusy() && services.busyCounter != nullptr)
        services.busyCounter->lower();
}

// One tick of the queue. A normal pass executes at most one step of the head and removes at most
// one finished operation; both kinds of pass end by processing replies.
void TrevDeviceManager::runQueue (bool abort)
{
    if (abort)
    {
        runAbortPass();
        processReplies();
        return;
    }

    const bool pending = isEventPending();
    const bool paused = isCommunicationPaused();

    if (! queue.empty())
    {
        auto* head = queue.front();
        const bool atFirstStep = head->getStepIndex() == 0;
        // While paused, only an operation that has not begun is held back; one past its first step
        // goes on to its end, even with an event pending. When not paused, a pending event holds
        // the head at whatever step it is.
        const bool skip = paused ? atFirstStep : pending;
        if (! skip && head->isActive())
            executeStep (*head);

        if (! head->isActive())
        {
            // The outcome is copied before the operation leaves the queue, because queueing the
            // same object again calls start() on it.
            const auto result = head->getResult();
            const auto step = head->getFinishedStep();
            const bool alert = head->getAlertOnFailure();
            const auto name = head->getName();
            releaseBusyCount (*head);
            queue.pop_front();

            // A repeat asked for meanwhile takes precedence over the result: a version query that
            // failed is queued again without showing an alert.
            if (head == &opQueryDeviceVersion && requeryVersion)
            {
                queueQueryDeviceVersion();
            }

            else if (result == OperationResult::failed && alert)
            {
                showFailureAlert (name, step);
                postEvent (DME_IDLE, false, false);
            }
        }
    }

    if (pollingArea != nullptr && services.pollingIntervals != nullptr)
    {
        const auto interval = services.pollingIntervals->pollingCopyIntervalMs.load();
        const auto now = platform::getMillisecondCounter();
        // An interval of 0 turns the copying off. The reply to command 39 sets lastPollingCopy to
        // 0, which makes the elapsed time large and the next copy due without waiting out the
        // interval.
        if (interval != 0 && elapsedBetween (lastPollingCopy, now) > interval)
        {
            lastPollingCopy = now;
            copyPollingResults();
        }
    }

    processReplies();
}

void TrevDeviceManager::runAbortPass()
{
    // Walks from the back so that erasing entry i does not move the entries still to be visited.
    for (int i = (int) queue.size() - 1; i >= 0; --i)
    {
        auto* op = queue[(size_t) i];
        if (! op->isActive())
        {
            // Ended by the connection check (result 3) once its request was released.
            queue.erase (queue.begin() + i);
            releaseBusyCount (*op);
            postEvent (DME_IDLE, false, false);
            continue;
        }

        // Only an operation that has begun can own a worker or a request. One still at its first
        // step goes straight to the cancellation below.
        if (op->getCurrentStep() != VyxStepCode::begin_communications || op->getStepIndex() > 0)
        {
            // The bundle worker gets a bounded wait; one still running is
            // tried again on a later pass.
            if (bundleWorker != nullptr && ! stopBundleWorker (bundleAbortWaitMs))
                continue;
            if (jobStarted && jobRunner != nullptr)
            {
                if (! jobRunner->stopJob (jobStopWaitMs))
                    continue;   // try again on the next pass
                jobStarted = false;
            }
            else if (currentTransaction != nullptr)
            {
                // A request in flight is not dropped. executeStep() waits for its reply or
                // time-out; once currentTransaction is empty, a later abort pass reaches the
                // cancellation below. The operation may also end by itself here, and then leaves
                // the queue at once.
                executeStep (*op);
                if (! op->isActive())
                {
                    queue.erase (queue.begin() + i);
                    releaseBusyCount (*op);
                    postEvent (DME_IDLE, false, false);
                }
                continue;
            }
        }

        // Reached once nothing of the operation is outstanding. The popup and cursor are cleared
        // here because executeStep(), which does so for operations ending inside it, is not
        // involved.
        op->finish (OperationResult::cancelled);
        queue.erase (queue.begin() + i);
        releaseBusyCount (*op);
        if (op->getShowBusyPopup())
            busyState.popupVisible = false;
        if (op->getShowWaitCursor())
            busyState.waitCursor = false;
        postEvent (DME_IDLE, false, false);
    }
}

juce::String TrevDeviceManager::describeFailure (const FailureReport& report)
{
    auto message = juce::String ("Communication time-out:") + "\n\n"
                   + "Unable to complete the following communication request: "
                   + (report.operationName.isEmpty() ? juce::String ("an operation without a name") : report.operationName) + ".\n\n"
                   + "Please check the selected ports in the Settings / Preferences dialog and try again.";
    // A failure with a cause of its own (a refused transfer, an undecodable
    // dump) also says what it was, so the user is not sent to the ports.
    if (report.detail.isNotEmpty())
        message += "\n\n" + report.detail;
    return message;
}

void TrevDeviceManager::showFailureAlert (const juce::String& operationName, VyxStepCode step) const
{
    // The operation's name is in the user's words; the step's is the program's own.
    juce::ignoreUnused (step);
    const FailureReport report { operationName, lastFailureDetail };
    // A presenter that has been set replaces the standard alert entirely.
    if (failurePresenter)
        failurePresenter (report);
    else
        platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, describeFailure (report));
}

//==============================================================================
// Executor

void TrevDeviceManager::executeStep (PresetStateMachine& op)
{
    if (! op.isActive())
        return;

    if (op.getShowBusyPopup() && op.isBusyDue())
    {
        busyState.progress = op.fullProgress ? 1.0 : getDownloadProgress();
        busyState.text = op.getBusyText();
        busyState.popupVisible = true;
    }
    if (op.getShowWaitCursor())
        busyState.waitCursor = true;

    if (! isConnected())
    {
        // Even without a connection, a request is let go only after the transport has finished
        // with it and processReplies() has marked it. Until then the operation stays active.
        if (currentTransaction != nullptr
            && (currentTransaction->getState() == SYSEX_PENDING || ! isProcessed (*currentTransaction)))
            return;
        // A job still running for this operation is stopped first, so the
        // next operation never inherits it.
        if (jobStarted && jobRunner != nullptr)
        {
            if (! jobRunner->stopJob (jobStopWaitMs))
                return;
            jobStarted = false;
            op.hold = false;
        }
        // The bundle worker is stopped before the operation ends, for the same reason as the job.
        // With a wait of 0 this may take several passes, each returning early here.
        if (bundleWorker != nullptr)
        {
            if (! stopBundleWorker (jobStopWaitMs))
                return;
            op.hold = false;
        }
        if (currentTransaction != nullptr)
            deleteTransaction (currentTransaction.get());
        currentTransaction = nullptr;
        op.finish (OperationResult::notConnected);
    }
    else
    {
        // Restarts the version query from its first step when another one was asked for meanwhile.
        // It waits for an empty currentTransaction, so a late reply to the old request cannot fill
        // the freshly cleared device info.
        if (&op == &opQueryDeviceVersion && requeryVersion && currentTransaction == nullptr)
        {
            requeryVersion = false;
            op.start();
            clearDeviceInfo();
        }

        // Read before performStep(), so checkRequest() judges the result against the step that was
        // carried out. performStep() runs only with no request outstanding; that is also how a
        // timed-out request is sent again.
        const auto step = op.getCurrentStep();
        if (currentTransaction == nullptr)
            performStep (op, step);

        if (op.isActive())
            checkRequest (op, step);
    }

    if (! op.isActive())
    {
        if (op.getShowBusyPopup())
            busyState.popupVisible = false;
        if (op.getShowWaitCursor())
            busyState.waitCursor = false;
    }
}

void TrevDeviceManager::checkRequest (PresetStateMachine& op, VyxStepCode step)
{
    // No request means the step had nothing to send or has nothing left to wait for. A step that
    // must be entered again, such as a running bundle, has set op.hold before this advance.
    if (currentTransaction == nullptr)
    {
        op.advance();
        return;
    }

    auto& t = *currentTransaction;
    const auto state = t.getState();
    if (state == SYSEX_PENDING || ! isProcessed (t))
        return;

    if (state == SYSEX_COMPLETE)
        unitAnswering = true;

    if (state == SYSEX_COMPLETE || state == SYSEX_CANCELLED)
    {
        // The flag and first reply are copied out first: clearing currentTransaction may destroy
        // the transaction, and t must not be used after that.
        const bool decodeFailed = (t.getRequesterFlags() & flagDecodeFailed) != 0;
        juce::MidiMessage firstReply;
        const bool hasReply = t.getReply (0, firstReply);
        deleteTransaction (currentTransaction.get());
        currentTransaction = nullptr;

        // A complete reply is not enough for this step. The device info must also have been
        // parsed, otherwise the operation fails at once, without another send.
        if (step == VyxStepCode::query_device_version && state == SYSEX_COMPLETE)
        {
            if (deviceInfoValid)
                op.advance();
            else
                op.finish (OperationResult::failed);
            return;
        }
        if (decodeFailed && (step == VyxStepCode::patch_dump || step == VyxStepCode::cab_dump))
        {
            // A dump that cannot be read must not pass for a finished export.
            lastFailureDetail = step == VyxStepCode::patch_dump ? "The preset data received could not be read."
                                                                : "The cabinet data received could not be read.";
            op.finish (OperationResult::failed);
            return;
        }
        // The status is adopted only when the command, its status code and the exact payload
        // length fit; the length check is what makes the fixed-size copy valid. Any other reply is
        // ignored and the step still advances.
        if (step == VyxStepCode::query_status && state == SYSEX_COMPLETE && hasReply)
        {
            TrevCommand status;
            if (parseCommandMessage (firstReply, status) && status.command == TREV_GET_STATUS && status.status == 0
                && status.length == DeviceStatus::size)
            {
                DeviceStatus fresh;
                std::memcpy (fresh.bytes.data(), status.payload, (size_t) DeviceStatus::size);
                adoptStatus (fresh);
            }
        }
        if (step == VyxStepCode::patch_save && state == SYSEX_COMPLETE && hasReply)
        {
            // The cached name changes only once the unit has confirmed the save.
            if (codec.parseStatusReply (firstReply) == 0)
                setCachedPresetName (op.value, op.text);
        }
        op.advance();
        return;
    }

    // Timed out: send again on the next tick, up to three sends in all.
    deleteTransaction (currentTransaction.get());
    currentTransaction = nullptr;
    // Attempts 1 and 2 are below maxSends, so they return and the next pass sends again. The third
    // time-out falls through to the decision below.
    op.addAttempt();
    if (op.getAttempts() < maxSends)
        return;
    // Only a required step that stays unanswered ends the operation and marks the unit as not
    // answering. An optional one, such as the model query, is skipped and leaves unitAnswering as
    // it was.
    if (op.isCurrentStepRequired())
    {
        unitAnswering = false;
        op.finish (OperationResult::failed);
    }
    else
        op.advance();
}

//==============================================================================
// Replies

void TrevDeviceManager::processReplies()
{
    // Handles the head of the queue only, so replies take effect in the order of the requests. A
    // head still pending holds back finished ones behind it.
    if (replyQueue.empty())
        return;

    // A handle of its own: the queue's goes when the head is taken off.
    const auto t = replyQueue.front();
    const auto state = t->getState();
    if (state == SYSEX_PENDING)
        return;

    if (state == SYSEX_COMPLETE)
    {
        switch (t->getOpCode())
        {
            case OP_QUERY_MODEL:
            {
                juce::MidiMessage reply;
                juce::uint8 model = 0;
                if (t->getReply (0, reply) && readModelReply (reply, model))
                {
                    queriedModel = model;
                    modelKnown = true;
                }
                break;
            }
            case OP_COMMAND:
                handleCommandReply (*t);
                break;
            case OP_REQUEST_PRESET:
            {
                PresetDump dump;
                const auto replies = TransactionReplies::of (*t);
                // The old dump is cleared before decoding, so a failure leaves no earlier preset
                // in its place. Decoding serves as a check here: what is kept is the raw replies,
                // and flagDecodeFailed tells checkRequest() when they could not be read. Cabinet
                // dumps follow the same pattern.
                presetDump.reset();
                if (decodePresetDump (replies, dump))
                    t->appendRepliesTo (presetDump);
                else
                    t->setRequesterFlags (t->getRequesterFlags() | flagDecodeFailed);
                break;
            }
            case OP_QUERY_VERSION:
            {
                juce::MidiMessage reply;
                if (t->getReply (0, reply) && parseVersionReply (reply, deviceInfo))
                {
                    // The codec gets the new model before noteUnitIdentity() is called, so
                    // whatever that call leads to already works with the unit's own model.
                    deviceInfoValid = true;
                    awaitingIdentity = false;
                    codec.setModel (deviceInfo.model);
                    noteUnitIdentity();
                }
                break;
            }
            case OP_REQUEST_CAB:
            {
                CabDump dump;
                const auto replies = TransactionReplies::of (*t);
                cabDump.reset();
                if (decodeCabDump (replies, dump))
                    t->appendRepliesTo (cabDump);
                else
                    t->setRequesterFlags (t->getRequesterFlags() | flagDecodeFailed);
                break;
            }
            case OP_QUERY_SYS_INFO:
                handleSysInfoReply (*t);
                break;
            default:
                break;
        }
    }
    else if (state == SYSEX_TIMED_OUT)
    {
        const auto text = juce::String::formatted ("DeviceManager: Message timed out for opCode: 0x%X. Recvd %d, expected %d.",
                                                   (unsigned int) t->getOpCode(), (int) t->getNumReplies(),
                                                   t->getExpectedReplies());
        // The user sees a time-out here only if the request carries flagAlert. The executor's own
        // retries and failure alert do not depend on it.
        if ((t->getRequesterFlags() & flagAlert) != 0)
            platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, text, {});
    }

    // Off the reply queue; the executor still holds a kept one.
    replyQueue.pop_front();
    // Set last, since the executor may act on the transaction from this point. Setting it before
    // decoding would let checkRequest() read results that are not there yet.
    t->setRequesterFlags (t->getRequesterFlags() | flagProcessed);
}

bool TrevDeviceManager::handleSysInfoReply (SysExTransaction& transaction)
{
    juce::MidiMessage reply;
    SysExResponse response;
    SystemInfo info;
    if (transaction.getReply (0, reply) && parseSysInfoReply (reply, info, response))
    {
        sysInfo = info;
        sysInfoValid = true;
        return true;
    }
    // An unreadable reply also discards the system info held before, so sysInfoValid never stands
    // for data from an earlier reply.
    sysInfo = {};
    sysInfoValid = false;
    return false;
}

bool TrevDeviceManager::handleCommandReply (SysExTransaction& transaction)
{
    juce::MidiMessage reply;
    if (! transaction.getReply (0, reply))
        return false;
    const auto* d = reply.getRawData();
    // Eight bytes are needed because the command number sits in bytes 6 and 7. True as the return
    // value means only that the frame was a command reply; commands without a branch below, and
    // parse errors, return true as well.
    if (reply.getRawDataSize() < 8 || d[0] != 0xF0 || d[5] != OP_COMMAND)
        return false;

    // Two 7-bit halves, low one first: bytes 0x1B, 0x00 give 27, and 0x00, 0x01 give 128.
    const auto command = (juce::uint32) (d[6] | (d[7] << 7));
    // These commands answer with a plain block, parameter and value. Only for 27 is the value
    // stored as an integer; for the others its bits are read as a float.
    if ((command >= 9 && command <= 16) || command == 82 || command == 27)
    {
        juce::uint32 block = 0, parameter = 0, value = 0;
        if (codec.parseBlockParamValueReply (reply, block, parameter, value) == 0)
            storeReplyValue ((int) block, (int) parameter, value, {}, command == 27);
    }
    else if (command == 26)
    {
        juce::uint32 block = 0, parameter = 0, value = 0;
        char text32[32] = {};
        if (codec.parseBlockParamValueTextReply (reply, block, parameter, value, text32) == 0)
        {
            // One character per byte: the unit's text is not trusted to be UTF-8.
            juce::String text;
            // Text whose first byte has the top bit set is dropped as a whole and stored as empty.
            // Otherwise copying ends at a zero byte or after 31 characters, even if the buffer has
            // no terminator.
            if ((text32[0] & 0x80) == 0)
                for (int i = 0; i < 31 && text32[i] != 0; ++i)
                    text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) text32[i]);
            storeReplyValue ((int) block, (int) parameter, value, text, false);
            if (block == ID_GLOBAL && parameter == globalDeviceNameParameter)
                deviceName = text;
            if (block == ID_GLOBAL && parameter == globalEditorRefreshParameter)
            {
                // The flag is written under its lock, so code that reads it under the same lock
                // may run on another thread.
                const juce::ScopedLock sl (editorRefreshLock);
                editorRefreshRequested = trevFloatFromValue (value) != 0.0f;
            }
        }
    }
    else if (command == 39)
    {
        lastPollingCopy = 0;
    }
    else if (command == 50)
    {
        juce::int32 value = 0;
        const int replyStatus = codec.parseInsertReply (reply, value);
        // The first error is kept: across several insert replies a later success does not
        // overwrite it. It has to be reset before a new insert.
        if (insertError == 0)
            insertError = replyStatus;
    }
    else if (command == 56)
    {
        juce::uint32 value = 0;
        const int replyStatus = codec.parseValueReply (reply, value);
        if (replyStatus != 0)
        {
            availabilityError = replyStatus;
            blockAvailable = false;
        }
        else if ((juce::int32) value >= 0)
        {
            availabilityError = 0;
            blockAvailable = true;
        }
        else
        {
            availabilityError = 2;
            blockAvailable = false;
        }
    }
    return true;
}

void TrevDeviceManager::storeReplyValue (int block, int parameter, juce::uint32 value, const juce::String& text, bool isInteger)
{
    // Replies for the null block and for shunts carry no parameter to store. A block whose channel
    // lies outside 0 to 3 is left out further down as well.
    if (services.effectManager == nullptr || block == ID_NULL || isShuntId (block))
        return;
    int channel = 0;
    getBlockChannel (block, channel);   // a block not (yet) polled keeps channel 0
    if (channel < 0 || channel > 3)
        return;

    ParamValue v;
    v.blockId = (juce::uint16) block;
    v.parameterId = (juce::uint16) parameter;
    const auto raw = text.toRawUTF8();
    for (size_t i = 0; i < v.rawText.size() - 1 && raw[i] != 0; ++i)
        v.rawText[i] = raw[i];
    v.displayText = text;
    // Both number fields are filled either way. An integer reply of 5 gives intValue 5 and
    // normalisedValue 5.0, so the latter is not confined to 0 to 1; a float of 0.75 is cut to
    // intValue 0.
    if (isInteger)
    {
        v.intValue = (juce::int32) value;
        v.normalisedValue = (float) (juce::int32) value;
    }
    else
    {
        v.normalisedValue = trevFloatFromValue (value);
        v.intValue = (juce::int32) v.normalisedValue;
    }
    services.effectManager->storeParameterValue (channel, v);
}

void TrevDeviceManager::restartPolling()
{
    // The polling loop belongs to the job runner; the manager only copies
    // what it publishes (setPollingPublishArea).
    if (jobRunner != nullptr)
        jobRunner->restartPolling();
}
