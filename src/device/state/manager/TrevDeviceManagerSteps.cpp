/*
 * Turns an operation's current step code into one action. performStep offers the code to a chain
 * of handlers, each returning true when it knows the code, and looks up what is left in the job
 * table. Handlers read their input from op and leave results there or in manager members for later
 * steps: blockAvailable and notInserted carry an insert's outcome forward, senderStarted marks a
 * transfer, jobStarted a worker job. A step that outlasts one call sets op.hold, so
 * PresetStateMachine::advance() keeps the index and the same step arrives here again.
 */
#include "device/state/manager/TrevDeviceManager.h"

#include "device/link/transport/DeviceLock.h"
#include "device/link/transport/MidiProcessing.h"

#include "device/link/messages/DeviceMessages.h"
#include "device/link/framing/SysExMessage.h"
#include "device/link/transport/SysExTransaction.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"

// The step catalogue: what the executor does for each step code. A step
// sends at most one request (stored as currentTransaction, kept for the
// executor), starts or watches one worker job, or keeps books on the
// operation's request fields; the frame around it is executeStep.

namespace
{
using S = VyxStepCode;

// One table row: the worker job for a step and where its argument comes from. The enum only names
// the source; performStep reads the value when the step runs, because the table is constant and op
// differs for each request.
struct JobStep
{
    S step;
    int job;
    enum Argument { zero, arg, effectId, minusTwo, presetNumber } argument;
};

constexpr int controlTempoParameter = 32;   // the tempo of the control block, in BPM

// Steps carried out by a worker job, with the job number and its argument.
const JobStep jobSteps[] = {
    { S::block_lib_read, 12, JobStep::zero },
    { S::get_param_info_all, 2, JobStep::zero },
    { S::get_param_info, 3, JobStep::arg },
    { S::get_patch_names, 4, JobStep::zero },
    { S::get_user_cabinets, 5, JobStep::arg },
    { S::get_scratch_cabinets, 5, JobStep::minusTwo },
    { S::get_nam_models, 34, JobStep::arg },
    { S::patch_revert, 18, JobStep::presetNumber },
    { S::patch_clear, 19, JobStep::zero },
    { S::scene_copy_to, 10, JobStep::arg },
    { S::scene_swap, 11, JobStep::arg },
    { S::patch_batch_set, 31, JobStep::zero },
    { S::patch_resave_all, 35, JobStep::zero },
    { S::patch_scene_names, 32, JobStep::zero },
    { S::effect_bypass_all_scenes, 8, JobStep::arg },
    { S::effect_bypass_all, 9, JobStep::arg },
    { S::effect_set_channel_all_scenes, 7, JobStep::arg },
    { S::block_connect, 17, JobStep::zero },
    { S::block_copy_to_blocklib, 13, JobStep::effectId },
    { S::block_copy_to_clipboard, 13, JobStep::effectId },
    { S::block_paste_from_clipboard, 14, JobStep::effectId },
    { S::channel_copy_to_clipboard, 13, JobStep::effectId },
    { S::channel_paste_from_clipboard, 15, JobStep::arg },
    { S::channel_copy_to_all, 16, JobStep::arg },
    { S::kp_clear_layout, 26, JobStep::arg },
    { S::kp_copy_layout, 24, JobStep::arg },
    { S::kp_paste_layout, 25, JobStep::arg },
    { S::kp_clear_switch, 22, JobStep::arg },
    { S::kp_copy_switch, 20, JobStep::arg },
    { S::kp_paste_switch, 21, JobStep::arg },
    { S::kp_swap_switch, 23, JobStep::arg },
    { S::pp_clear_switch, 29, JobStep::arg },
    { S::pp_copy_switch, 27, JobStep::arg },
    { S::pp_paste_switch, 28, JobStep::arg },
    { S::global_block_unlink_all, 30, JobStep::zero },
    { S::effect_xml_exporter, 33, JobStep::effectId },
};

// Linear search; the first row with the code wins. A null result means that no worker job belongs
// to the step, and performStep then does nothing.
const JobStep* findJobStep (S step)
{
    for (const auto& j : jobSteps)
        if (j.step == step)
            return &j;
    return nullptr;
}

void showImportAlert (const juce::String& text)
{
    platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, text);
}
} // namespace

// Builds a message through the callback and sends it. The callback runs before this returns, so
// callers can capture op and locals by reference. When building fails, currentTransaction is left
// untouched; when sending fails, it becomes null. Both cases return false.
bool TrevDeviceManager::sendCommand (const std::function<bool (juce::MidiMessage&)>& build, int timeoutMs)
{
    juce::MidiMessage m;
    if (! build (m))
        return false;
    currentTransaction = sendMessage (m, flagKept, timeoutMs);
    return currentTransaction != nullptr;
}

/** The operation's frame and book-keeping: no request goes out. */
bool TrevDeviceManager::performFrameStep (PresetStateMachine& op, VyxStepCode step)
{
    // In this handler and its siblings, true means "this code is mine", not "it succeeded". A
    // failure is reported through op.finish(), and false passes the code to the next handler.
    switch (step)
    {
        case S::begin_communications:
            // These two belong to the manager and outlive an operation, so they are cleared here;
            // otherwise endSenderStep could judge a transfer that an earlier operation had
            // started.
            lastFailureDetail.clear();
            senderStarted = false;
            if (op.getStartedEvent() != 0)
                postEvent (op.getStartedEvent(), true, true);
            return true;

        case S::complete_communications:
            // An event number of 0 means that none is posted. The event goes out before finish()
            // makes the operation inactive.
            if (op.getFinishedEvent() != 0)
                postEvent (op.getFinishedEvent(), true, false);
            op.finish (OperationResult::completed);
            return true;

        case S::loop_end:
            // Counts the pass just done. advance() compares the count with loopLimit afterwards,
            // so the increment has to come first: with a limit of 3, the counts 1 and 2 jump back
            // and 3 goes on.
            ++op.loopCount;
            return true;

        case S::device_lock:
            // Another program talking to the same unit would interleave its
            // requests with ours: the conversation ends here, without a
            // time-out alert, and the shell tells the user (event 2).
            if (! takeDeviceLock())
            {
                postEvent (DME_DEVICE_IN_USE, true, false);
                op.finish (OperationResult::cancelled);
            }
            return true;

        // Markers without work of their own; loop_start is only the place that advance() searches
        // for when it jumps back.
        case S::loop_start:
        case S::effect_delete_all:
            return true;
        case S::effects_pool:
            effectsPool.fill (0);
            fillEffectsPool();
            return true;
        case S::effect_delete_repeat:
            // The front word is the position just dealt with. It is dropped and the next one
            // becomes the grid value: { 5, 9 } turns into { 9 } with gridValue 9. Removing the
            // last word leaves gridValue as it was.
            if (! op.words.empty())
            {
                op.words.erase (op.words.begin());
                if (! op.words.empty())
                    op.gridValue = op.words.front();
            }
            return true;
        case S::effect_insert_repeat:
            if (! op.placements.empty())
            {
                // As with the delete list, the front entry is the one already handled, so it goes
                // before the next is unpacked.
                op.placements.erase (op.placements.begin());
                if (! op.placements.empty())
                {
                    // A placement packs the grid value in the low 8 bits and the block id in the
                    // high 16: 0x003A0005 gives gridValue 5 and effectId 0x3A (58). The unsigned
                    // cast keeps the shift from dragging a sign bit along.
                    const auto w = (juce::uint32) op.placements.front();
                    op.gridValue = (juce::int32) (w & 0xFF);
                    op.effectId = (juce::uint16) (w >> 16);
                }
            }
            return true;

        default:
            return false;
    }
}

/** Queries of the unit's identity, dumps asked for, and the editor-refresh flag. */
bool TrevDeviceManager::performQueryStep (PresetStateMachine& op, VyxStepCode step)
{
    switch (step)
    {
        case S::query_device_model:
        {
            juce::MidiMessage m;
            // The model query gets the long time-out, while the version query below uses the
            // default one.
            if (buildModelQuery (&m))
                currentTransaction = sendMessage (m, flagKept, sysExLongTimeoutMs);
            return true;
        }

        case S::query_device_version:
        {
            // The version query is addressed to a particular model, so without a model answer the
            // operation ends here as failed.
            if (! modelKnown)
            {
                op.finish (OperationResult::failed);
                return true;
            }
            // Set before anything else is built, because the later steps build their messages
            // through this codec.
            codec.setModel (queriedModel);
            juce::MidiMessage m;
            if (buildVersionQuery (&m, queriedModel))
                currentTransaction = sendMessage (m, flagKept, sysExDefaultTimeoutMs);
            return true;
        }

        case S::query_device_name:
            // A model without a device name sends nothing, yet the step still counts as handled
            // and the script moves on.
            if (supportsDeviceName())
                sendCommand ([this] (juce::MidiMessage& m) { return codec.buildGetParameterText (m, ID_GLOBAL, globalDeviceNameParameter); });
            return true;

        case S::query_sys_info:
        {
            juce::MidiMessage m;
            if (buildSysInfoQuery (&m, connectedModel()))
                currentTransaction = sendMessage (m, flagKept, sysExDefaultTimeoutMs);
            return true;
        }
        case S::patch_dump:
        {
            juce::MidiMessage m;
            const auto model = connectedModel();
            // The same model value picks the request format and the reply count handed to
            // sendMessage, so the two cannot disagree.
            if (buildPresetRequest (&m, PresetLocation { op.presetBank, op.presetNumber, 0 }, model))
                currentTransaction = sendMessage (m, flagKept, sysExDefaultTimeoutMs, presetRequestReplyCount (model));
            return true;
        }

        case S::cab_dump:
        {
            juce::MidiMessage m;
            const auto model = connectedModel();
            if (buildCabRequest (&m, op.value, model))
                currentTransaction = sendMessage (m, flagKept, sysExDefaultTimeoutMs, cabRequestReplyCount (model));
            return true;
        }
        case S::query_editor_refresh:
        {
            int block = 0, parameter = 0;
            // When there is no such parameter nothing is sent, and the zeros in block and
            // parameter are never used.
            if (getEditorRefreshParameter (block, parameter))
                sendCommand ([&] (juce::MidiMessage& m) { return codec.buildGetParameterText (m, (juce::uint32) block, (juce::uint32) parameter); });
            return true;
        }

        case S::clear_editor_refresh:
        {
            int block = 0, parameter = 0;
            // Writes 0 to the same block and parameter that query_editor_refresh reads, found
            // through the same lookup.
            if (getEditorRefreshParameter (block, parameter))
                sendCommand ([&] (juce::MidiMessage& m)
                             { return codec.buildCommand (m, (juce::uint32) block, (juce::uint32) parameter, TREV_SET_PARAM_VALUE, 0); });
            return true;
        }

        default:
            return false;
    }
}

/** Presets, scenes and the tempo. */
bool TrevDeviceManager::performPresetSceneStep (PresetStateMachine& op, VyxStepCode step)
{
    switch (step)
    {
        case S::patch_save:
            // Saving is given the long time-out; the other steps in this handler keep
            // sendCommand's default.
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildSavePreset (m, (juce::uint32) op.value); }, sysExLongTimeoutMs);
            return true;

        case S::patch_change:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildChangePreset (m, (juce::uint32) op.value); });
            return true;

        case S::query_status:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildGetStatus (m); });
            return true;

        case S::patch_name:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildSetPresetName (m, op.text); });
            return true;

        case S::scene_change:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildChangeScene (m, (juce::uint32) op.value); });
            return true;

        case S::scene_name:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildSetSceneName (m, (juce::uint32) op.value, op.text); });
            return true;
        case S::set_tempo:
            sendCommand ([&] (juce::MidiMessage& m)
                         { return codec.buildCommand (m, ID_CONTROL, controlTempoParameter, TREV_SET_PARAM_VALUE, trevValueFromFloat (op.tempo)); });
            return true;

        default:
            return false;
    }
}

/** Images sent through the multi-message sender, one at a time. */
bool TrevDeviceManager::performSenderStep (PresetStateMachine& op, VyxStepCode step)
{
    switch (step)
    {
        case S::preset_import:
        {
            // Checked before the image is touched: while an earlier transfer still occupies the
            // sender, the step is held and the conversion below is not reached.
            if (holdWhileSending (op))
                return true;
            // The conversion must succeed before the destination is written into the dump. If
            // either fails, the user gets an alert and no transfer starts, but the operation is
            // not finished here; senderStarted stays false, so endSenderStep has nothing to judge.
            if (! convertPresetDump (op.image))
                showImportAlert ("Import Preset Error: Unable to convert preset data.");
            else if (! retargetPresetDump (op.presetBank, op.presetNumber, op.image))
                showImportAlert ("Import Preset Error: Unable to set destination preset number.");
            else if (op.image.getSize() > 0)
                startSenderStep (op);
            return true;
        }

        case S::cabir_import:
        case S::download_sysex:
            if (holdWhileSending (op))
                return true;
            if (op.image.getSize() > 0)
                startSenderStep (op);
            return true;

        case S::multimsg_timer_check:
            // Holds the script on this step until the sender is done, and only then reads how the
            // transfer ended.
            if (holdWhileSending (op))
                return true;
            endSenderStep (op);
            return true;

        default:
            return false;
    }
}

/** The grid and its blocks: positions, inserts, deletes, bypass, channels. */
bool TrevDeviceManager::performGridStep (PresetStateMachine& op, VyxStepCode step)
{
    switch (step)
    {
        case S::grid_set_position:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildSetGridPosition (m, (juce::uint32) op.gridValue); });
            return true;

        case S::effect_delete:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildDeleteBlock (m); });
            return true;
        case S::effect_avail:
            // Assume "not available" before asking. If no reply changes these two, effect_insert
            // takes the branch that records the block as not inserted.
            blockAvailable = false;
            availabilityError = 2;
            sendCommand ([&] (juce::MidiMessage& m)
                         { return codec.buildQueryBlockAvailable (m, (juce::uint32) effectTypeOfBlock (op.effectId)); });
            return true;

        case S::effect_insert:
            // Relies on effect_avail having run for this block first, since that step resets
            // blockAvailable.
            if (blockAvailable)
            {
                sendCommand ([&] (juce::MidiMessage& m) { return codec.buildInsertBlock (m, op.effectId); });
                return true;
            }
            // Only the first error is kept, so a later refusal does not hide the one that came
            // before it. Every refused block still goes into notInserted, which skipsJobStep
            // consults before a paste.
            if (insertError == 0)
                insertError = availabilityError;
            notInserted.add (op.effectId);
            return true;
        case S::effect_bypass:
            // 0 and 1 set the bypass state explicitly; any other value, such as 2, sends the
            // change command, which carries no state.
            if (op.value == 0 || op.value == 1)
                sendCommand ([&] (juce::MidiMessage& m) { return codec.buildSetBypass (m, op.effectId, (juce::uint32) op.value); });
            else
                sendCommand ([&] (juce::MidiMessage& m) { return codec.buildChangeBypass (m, op.effectId); });
            return true;

        case S::effect_set_channel:
            if (! op.pending.empty())
            {
                // A copy, not a reference, because the erase on the next line would invalidate a
                // reference to the front item. One item is sent per call, and advance() stays on
                // this step while more are pending: two items take two calls.
                const auto item = op.pending.front();
                op.pending.erase (op.pending.begin());
                sendCommand ([&] (juce::MidiMessage& m) { return codec.buildSetChannel (m, item.blockId, (juce::uint32) item.channel); });
            }
            return true;

        case S::effect_channel_copy_to:
            sendCommand ([&] (juce::MidiMessage& m)
                         { return codec.buildCopyChannel (m, op.copyBlock, (juce::uint8) (op.copySecond & 0xFF), (juce::uint8) (op.copyFirst & 0xFF)); });
            return true;

        case S::effect_reset:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildResetBlock (m, op.effectId); });
            return true;

        case S::effect_move:
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildMoveBlock (m, (juce::uint32) op.value); });
            return true;

        case S::effect_swap:
        {
            // Only the low byte of each value is sent, and the second byte is filled only when
            // there are exactly two words. With words { 0x105 } and swapArg 0x203 the bytes are 5,
            // 0, 3.
            const juce::uint8 args[3] = { (juce::uint8) (op.words.empty() ? 0 : op.words[0] & 0xFF),
                                          (juce::uint8) (op.words.size() == 2 ? op.words[1] & 0xFF : 0),
                                          (juce::uint8) (op.swapArg & 0xFF) };
            sendCommand ([&] (juce::MidiMessage& m) { return codec.buildSwapBlocks (m, op.effectId, args); });
            return true;
        }

        default:
            return false;
    }
}

/** Waits (hold) while the sender still sends or is paused; true while it does. */
bool TrevDeviceManager::holdWhileSending (PresetStateMachine& op)
{
    // Assigned on every call, so the call that finds the sender done also releases the hold.
    // Without a sender there is nothing to wait for and the result is false.
    op.hold = multiMessageSender != nullptr && multiMessageSender->isSendingOrPaused();
    return op.hold;
}

/** Steps a worker job carries out are skipped when what they need is not there. */
bool TrevDeviceManager::skipsJobStep (PresetStateMachine& op, VyxStepCode step)
{
    switch (step)
    {
        case S::get_nam_models:
            if (supportsNamModels())
                return false;
            // Empties the list on a unit without these models, so that entries from before do not
            // linger.
            clearNamModels();
            return true;

        case S::patch_resave_all:
            return resaveCancelled && ! jobStarted;

        case S::block_paste_from_clipboard:
            // The insert before it left the block unplaced: nothing to paste into.
            return ! jobStarted && op.flag && notInserted.contains (op.effectId);

        case S::channel_paste_from_clipboard:
            // This step carries its block id in the low 16 bits of arg rather than in effectId: an
            // arg of 0x0002003A is looked up as 0x3A.
            return ! jobStarted && op.flag && notInserted.contains ((juce::uint16) (op.arg & 0xFFFF));

        default:
            return false;
    }
}

void TrevDeviceManager::performStep (PresetStateMachine& op, VyxStepCode step)
{
    // The chain stops at the first handler that returns true. skipsJobStep has to come before the
    // table lookup, since its codes also have rows there.
    if (performFrameStep (op, step) || performQueryStep (op, step) || performPresetSceneStep (op, step)
        || performSenderStep (op, step) || performGridStep (op, step) || skipsJobStep (op, step)
        || performBundleStep (op, step))
        return;

    if (const auto* job = findJobStep (step))
    {
        juce::int32 argument = 0;
        switch (job->argument)
        {
            case JobStep::zero: argument = 0; break;
            case JobStep::arg: argument = op.arg; break;
            case JobStep::effectId: argument = op.effectId; break;
            // get_scratch_cabinets shares job 5 with get_user_cabinets; the fixed argument is what
            // sets its request apart.
            case JobStep::minusTwo: argument = -2; break;
            // Taken from the unit's last known status, not from op.presetNumber.
            case JobStep::presetNumber: argument = status.getPresetNumber(); break;
        }
        runJobStep (op, step, job->job, argument);
    }
}

// Runs once per executor call for the same step: the first call starts the job, later ones poll
// it, and the last one collects the result. jobStarted remembers the phase between calls.
void TrevDeviceManager::runJobStep (PresetStateMachine& op, VyxStepCode step, int job, juce::int32 argument)
{
    if (jobRunner == nullptr)
        return;   // no worker: the step passes

    if (! jobStarted)
    {
        // A job that does not start leaves jobStarted false and hold unchanged, so nothing is
        // waited for or collected.
        if (! jobRunner->startJob (step, job, argument, op))
            return;
        jobStarted = true;
    }

    // Also asked in the call that started the job, so a job that is already done is collected at
    // once without a held round.
    if (jobRunner->isJobRunning())
    {
        const auto progress = jobRunner->getProgressText();
        if (progress.isNotEmpty())
            op.setBusyText (progress);
        op.hold = true;
        return;
    }

    // The result is collected before the flag is cleared. Releasing hold then lets advance() leave
    // the step.
    jobRunner->finishJob (step, op);
    jobStarted = false;
    op.hold = false;
}

void TrevDeviceManager::startSenderStep (PresetStateMachine& op)
{
    if (multiMessageSender == nullptr)
    {
        lastFailureDetail = "There is no sender for the data.";
        op.finish (OperationResult::failed);
        return;
    }
    // The short-circuit means sending is tried only after the image has loaded. Either failure
    // ends the operation with the same text.
    if (! multiMessageSender->loadImage (op.image, connectedModel()) || ! multiMessageSender->startSending (1))
    {
        lastFailureDetail = "The data could not be sent.";
        op.finish (OperationResult::failed);
        return;
    }
    // Set only after a successful start, so endSenderStep judges just those transfers that this
    // operation began.
    senderStarted = true;
}

void TrevDeviceManager::endSenderStep (PresetStateMachine& op)
{
    // Without a transfer of our own, the sender's state may stem from earlier work and must not
    // decide this operation's result.
    if (! senderStarted || multiMessageSender == nullptr)
        return;
    senderStarted = false;

    // A transfer the unit refused or that never reached it is a failure,
    // not a finished import.
    switch (multiMessageSender->getState())
    {
        case MultiMessageSender::refused:
            lastFailureDetail = deviceResultText (multiMessageSender->getRefusalCode());
            break;
        case MultiMessageSender::timedOut:
            lastFailureDetail = "The unit did not answer the transfer in time.";
            break;
        case MultiMessageSender::outputNotOpen:
            lastFailureDetail = "The output port is not open.";
            break;
        case MultiMessageSender::cancelled:
            lastFailureDetail = "The transfer was cancelled.";
            break;
        case MultiMessageSender::idle:
        case MultiMessageSender::running:
        case MultiMessageSender::paused:
        case MultiMessageSender::complete:
        default:
            // These states leave the operation active, so its remaining steps run and
            // complete_communications can end it normally.
            return;
    }
    op.finish (OperationResult::failed);
}

bool TrevDeviceManager::takeDeviceLock()
{
    // Without a lock holder or MIDI service there is nothing to lock with, and the operation
    // proceeds as if it held the lock.
    if (services.deviceLockHolder == nullptr || services.midi == nullptr)
        return true;

    juce::String input, output;
    services.midi->getInputPortName (true, input);
    services.midi->getOutputPortName (true, output);
    // The lock is requested for the model together with both port names, so these must be read
    // first.
    return acquireDeviceLock (*services.deviceLockHolder, getLockModel(), input, output, false);
}

int TrevDeviceManager::getLockModel() const noexcept
{
    // The version is not read yet when the lock is taken: the lock is named
    // after the model this editor is made for.
    if (modelKnown)
        return queriedModel;
    return supportedModels.empty() ? 0x11 : supportedModels.front().model;
}
