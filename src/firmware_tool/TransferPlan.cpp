/*
 * Sets a plan to its defaults and tells a real lead message from the empty one.
 */
#include "firmware_tool/TransferPlan.h"

#include "device/link/framing/SysExMessage.h"

void TransferPlan::reset()
{
    static constexpr juce::uint8 emptySysEx[] = { 0xF0, 0xF7 };
    messages.reset();
    expectAcknowledge = true;
    assignMessage (leadMessage, emptySysEx, 2);
    leadAcknowledge = true;
    leadDelayMs = 0;
    assignMessage (preMessage, emptySysEx, 2);
    opcodeTimeouts.clear();
}

bool TransferPlan::hasLeadMessage() const
{
    // F0 F7 gives false, F0 01 F7 true.
    return leadMessage.isSysEx() && leadMessage.getRawDataSize() > 2;
}
