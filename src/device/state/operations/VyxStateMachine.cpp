/*
 * Keeps a script position and the operation's outcome, while the script itself survives reset(),
 * so one object can be started again and again.
 */
#include "device/state/operations/VyxStateMachine.h"

#include "platform/Clock.h"

VyxStateMachine::VyxStateMachine() = default;

void VyxStateMachine::addStep (VyxStepCode code, bool required)
{
    // Both arrays grow together; the same index addresses a step and its required flag.
    steps.add (code);
    stepRequired.add (required ? 1 : 0);
}

void VyxStateMachine::start()
{
    reset();
    active = true;
    startTime = platform::getMillisecondCounter();
    result = OperationResult::running;
}

void VyxStateMachine::finish (OperationResult r)
{
    active = false;
    result = r;
    // Saved because a later reset() rewinds the index, though it clears this value too; only
    // finishedStartTime outlasts a reset.
    finishedStep = getCurrentStep();
    endTime = platform::getMillisecondCounter();
    finishedStartTime = startTime;
}

void VyxStateMachine::reset()
{
    active = false;
    stepIndex = 0;
    startTime = 0;
    endTime = 0;
    attempts = 0;
    result = OperationResult::notRun;
    finishedStep = VyxStepCode::begin_communications;
}

void VyxStateMachine::advance()
{
    ++stepIndex;
    attempts = 0;
}

VyxStepCode VyxStateMachine::getStepAt (int index) const noexcept
{
    if (index >= 0 && index < steps.size())
        return steps.getUnchecked (index);
    return VyxStepCode::complete_communications;
}

bool VyxStateMachine::isCurrentStepRequired() const noexcept
{
    return stepIndex >= 0 && stepIndex < stepRequired.size() && stepRequired.getUnchecked (stepIndex) != 0;
}

bool VyxStateMachine::setStepIndex (int index) noexcept
{
    if (index < 0 || index >= steps.size())
        return false;
    stepIndex = index;
    return true;
}

bool VyxStateMachine::isBusyDue() const noexcept
{
    const auto now = platform::getMillisecondCounter();
    // Subtracts the smaller from the larger, so the unsigned difference cannot wrap. With the 125
    // ms default, 125 is not yet due and 126 is.
    const auto elapsed = now >= startTime ? now - startTime : startTime - now;
    return elapsed > busyDelayMs;
}
