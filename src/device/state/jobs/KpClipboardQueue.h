#pragma once

#include "model/footcontroller/KpRecords.h"

class DeviceJobHandover;
class TrevDeviceManager;

/** The foot-controller copy, clear and paste operations as an editor queues
    them. A paste keeps the records it was given with the queued operation
    (DeviceJobHandover's paste sources), so what it writes is what the caller
    had when it chose the paste, whatever copy ends before the paste runs.

    Each function is false, with nothing queued or kept, while its operation
    is queued or running; a paste is also false without a handover (nothing
    could keep its records). Arguments: a layout L 0-8 (-1 all nine for the
    layout copy, clear and paste), a layout switch as L x 65536 + S.
    The per-preset switches have the device manager's own queue functions,
    whose paste keeps its switches with the operation. Message thread only.
*/
class KpClipboardQueue
{
public:
    KpClipboardQueue (TrevDeviceManager& manager, DeviceJobHandover* handover) noexcept
        : manager (manager), handover (handover) {}

    static int switchArgument (int layout, int sw) noexcept { return layout * 65536 + sw; }

    bool queueCopyLayout (int layout);
    bool queueClearLayout (int layout);
    bool queuePasteLayout (int layout, const KpLayoutArray& layouts);

    bool queueCopySwitch (int argument);
    bool queueClearSwitch (int argument);
    bool queuePasteSwitch (int argument, const KpSwitchAssignment& assignment);

private:
    TrevDeviceManager& manager;
    DeviceJobHandover* handover;
};
