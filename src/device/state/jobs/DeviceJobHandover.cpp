/*
 * Moves data between the clipboards kept here and a job's own fields, chosen by the step code.
 * Before the job, give copies the inputs in, preferring a record kept for a queued paste over the
 * clipboard. After the job, take stores what was copied, drops the used paste record and ends the
 * operation as failed when the result holds failures. The two must be called in that order around
 * each job, since give leaves the paste records set and take is what resets them.
 */
#include "device/state/jobs/DeviceJobHandover.h"

#include "device/state/manager/TrevDeviceManager.h"

DeviceJobHandover::DeviceJobHandover (TrevDeviceManager& m) : manager (m) {}

void DeviceJobHandover::give (VyxStepCode step, const PresetStateMachine& op, DeviceJobs& jobs) const
{
    switch (step)
    {
        case VyxStepCode::patch_batch_set:
            jobs.batchPresets.assign (op.batchPresets.begin(), op.batchPresets.end());
            // The operation's value carries the channel here; batchSetParameter reads a negative
            // one as every channel.
            jobs.batchChannel = op.value;
            jobs.batchChange = op.batchChange;
            break;
        case VyxStepCode::block_connect:
            jobs.connections.assign (op.connections.begin(), op.connections.end());
            break;
        case VyxStepCode::block_paste_from_clipboard:
            // Emptied first, so with neither a kept record nor a clipboard the job gets no block
            // instead of the last job's.
            jobs.blocks.clear();
            if (pasteSource.has_value())
                jobs.blocks.push_back (*pasteSource);
            else if (blockClipboard.has_value())
                jobs.blocks.push_back (*blockClipboard);
            break;
        case VyxStepCode::channel_paste_from_clipboard:
            jobs.blocks.clear();
            if (pasteSource.has_value())
                jobs.blocks.push_back (*pasteSource);
            else if (channelClipboard.has_value())
                jobs.blocks.push_back (*channelClipboard);
            break;
        case VyxStepCode::kp_paste_layout:
            jobs.layoutClipboard = layoutPasteSource.value_or (layoutClipboard);
            break;
        case VyxStepCode::kp_paste_switch:
            jobs.switchClipboard = switchPasteSource.value_or (switchClipboard);
            break;
        case VyxStepCode::pp_paste_switch:
            // The switches the paste was queued with, kept with the
            // operation, whatever a later copy did.
            if (! op.presetSwitches.isEmpty())
                jobs.switchClipboard = op.presetSwitches;
            else
                jobs.switchClipboard = switchClipboard;
            break;
        default:
            break;
    }
}

void DeviceJobHandover::take (VyxStepCode step, PresetStateMachine& op, DeviceJobs& jobs, const DeviceJobResult& result)
{
    switch (step)
    {
        case VyxStepCode::block_copy_to_blocklib:
            libraryBlocks = jobs.blocks;
            break;
        case VyxStepCode::block_copy_to_clipboard:
            // A copy that brought nothing leaves the earlier clipboard as it was, unlike the
            // library list above, which is replaced even by an empty one.
            if (! jobs.blocks.empty())
                blockClipboard = jobs.blocks.front();
            break;
        case VyxStepCode::block_paste_from_clipboard:
        case VyxStepCode::channel_paste_from_clipboard:
            // A record given to one paste is never written by a later one.
            pasteSource.reset();
            break;
        case VyxStepCode::kp_paste_layout:
            layoutPasteSource.reset();
            break;
        case VyxStepCode::kp_paste_switch:
            switchPasteSource.reset();
            break;
        case VyxStepCode::pp_paste_switch:
            op.presetSwitches.clear();
            break;
        case VyxStepCode::channel_copy_to_clipboard:
            if (! jobs.blocks.empty())
            {
                channelClipboard = jobs.blocks.front();
                // Marks the clipboard's own copy as holding just the operation's channel; the
                // record in jobs.blocks is not touched.
                channelClipboard->setChannelOnly (true, op.channel);
                channelClipboard->modified = true;
            }
            break;
        case VyxStepCode::kp_copy_layout:
            layoutClipboard = jobs.layoutClipboard;
            break;
        case VyxStepCode::kp_copy_switch:
        case VyxStepCode::pp_copy_switch:
            switchClipboard = jobs.switchClipboard;
            break;
        default:
            break;
    }

    // A job told to exit ends as the abort or disconnect that stopped it.
    if (! result.succeeded() && ! result.stopped && op.isActive())
    {
        // Set before finish, so the sentence is in place by the time the operation counts as
        // failed.
        manager.setLastFailureDetail (result.describe());
        op.finish (OperationResult::failed);
    }
}
