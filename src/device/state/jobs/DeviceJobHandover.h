#pragma once

#include "device/state/jobs/DeviceJobs.h"
#include "device/state/operations/PresetStateMachine.h"
#include "device/state/operations/VyxStepCode.h"

#include <optional>
#include <vector>

class TrevDeviceManager;

/** The manager-side half of the multi-request jobs: the clipboards they fill
    and read (block, channel, library blocks, foot-controller switches and
    layouts), the inputs a step gives its job before the thread starts and the
    results it takes after the thread has ended.

    A job whose DeviceJobResult reports failures (and that was not told to
    exit) ends its operation as failed, with the result's sentence as the
    failure detail, so the alert says what did not happen instead of the
    operation "completing".

    The job runner calls give and take (DeviceManagerThreads::setJobHandover);
    the owner of the device manager owns one. Message thread only.
*/
class DeviceJobHandover
{
public:
    explicit DeviceJobHandover (TrevDeviceManager& manager);

    /** Fills the job's inputs for the step from the operation and the clipboards. */
    void give (VyxStepCode step, const PresetStateMachine& operation, DeviceJobs& jobs) const;
    /** Takes the job's results for the step; fails the operation on a failed job. */
    void take (VyxStepCode step, PresetStateMachine& operation, DeviceJobs& jobs, const DeviceJobResult& result);

    std::optional<BlockData> blockClipboard;
    std::optional<BlockData> channelClipboard;
    std::vector<BlockData> libraryBlocks;
    KpSwitchAssignmentArray switchClipboard;
    KpLayoutArray layoutClipboard;
    /** The record the next block or channel paste writes (a clipboard copy or
        a library item, taken when the paste was queued); the paste uses it up.
        The clipboards when not set. */
    std::optional<BlockData> pasteSource;
    /** The layouts and switches the next foot-controller paste of each kind
        writes, kept with it when it was queued (KpClipboardQueue): a copy that
        ends in between fills the clipboards above, never what the paste
        writes. The paste uses them up; the clipboards when not set. */
    std::optional<KpLayoutArray> layoutPasteSource;
    std::optional<KpSwitchAssignmentArray> switchPasteSource;

private:
    TrevDeviceManager& manager;
};
