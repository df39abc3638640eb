/*
 * Clears a pending slot edit, ready for the next one.
 */
#include "manager/slots/ManageTabState.h"

void PendingSlotOperation::reset()
{
    active = false;
    readList.clearQuick();
    kind = PendingSlotOperationKind::None;
    sources.clearQuick();
    target = -1;
}
