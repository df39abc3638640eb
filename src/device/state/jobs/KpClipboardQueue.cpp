#include "device/state/jobs/KpClipboardQueue.h"

#include "device/state/jobs/DeviceJobHandover.h"
#include "device/state/manager/TrevDeviceManager.h"

namespace
{
enum Kind { clearKind = 0, copyKind = 1, pasteKind = 2 };

KpSwitchAssignmentArray single (const KpSwitchAssignment& a)
{
    KpSwitchAssignmentArray out;
    out.add (a);
    return out;
}
} // namespace

bool KpClipboardQueue::queueCopyLayout (int layout) { return manager.queueLayoutOperation (copyKind, layout); }
bool KpClipboardQueue::queueClearLayout (int layout) { return manager.queueLayoutOperation (clearKind, layout); }

// Queuing runs no step: the tick does, so the records are kept before the job can start.
bool KpClipboardQueue::queuePasteLayout (int layout, const KpLayoutArray& layouts)
{
    if (handover == nullptr || ! manager.queueLayoutOperation (pasteKind, layout))
        return false;
    handover->layoutPasteSource = layouts;
    return true;
}

bool KpClipboardQueue::queueCopySwitch (int argument) { return manager.queueSwitchOperation (copyKind, argument); }
bool KpClipboardQueue::queueClearSwitch (int argument) { return manager.queueSwitchOperation (clearKind, argument); }

bool KpClipboardQueue::queuePasteSwitch (int argument, const KpSwitchAssignment& assignment)
{
    if (handover == nullptr || ! manager.queueSwitchOperation (pasteKind, argument))
        return false;
    handover->switchPasteSource = single (assignment);
    return true;
}
