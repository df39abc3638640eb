/*
 * Replays one parameter edit for the undo manager, forwards with the new change and backwards with
 * the old value. The time stamp taken at creation decides whether two edits belong to one undo
 * step.
 */
#include "device/state/panels/ParameterAction.h"

#include "device/state/panels/QvComponentComm.h"
#include "platform/Clock.h"

#include <utility>

ParameterAction::ParameterAction (QvComponentComm* t, const ParamChange& change, bool coalesceFlag,
                                  juce::uint32 oldCommandId, float oldValueIn)
    : target (t),
      newChange (change),
      coalesce (coalesceFlag),
      oldCommand (oldCommandId),
      oldValue (oldValueIn),
      time (platform::getMillisecondCounter())
{
}

QvComponentComm* ParameterAction::getTarget() const noexcept
{
    return target.get();
}

bool ParameterAction::perform()
{
    auto* t = target.get();
    if (t == nullptr)
        return false;
    // Reads and clears the flag in one go, so it skips a single send: the next perform, a redo,
    // sends the change.
    if (std::exchange (sent, false))
        return true;
    t->setParameter (newChange, coalesce, nullptr);
    return true;
}

bool ParameterAction::undo()
{
    auto* t = target.get();
    if (t == nullptr)
        return false;
    const ParamChange old { newChange.blockId, newChange.parameterId, (juce::int32) oldCommand, oldValue };
    t->setParameter (old, false, nullptr);
    return true;
}

juce::uint32 ParameterAction::timeDistance (const ParameterAction& other) const noexcept
{
    return distance (time, other.time);
}

bool ParameterAction::isDifferentFrom (const ParameterAction& other) const noexcept
{
    return isDifferent (newChange, time, other.newChange, other.time);
}

bool ParameterAction::isDifferent (const ParamChange& a, juce::uint32 timeA, const ParamChange& b, juce::uint32 timeB) noexcept
{
    // Two edits of one parameter with the same command 99 ms apart count as the same step; at 100
    // ms they are different.
    return ! (a.blockId == b.blockId && a.parameterId == b.parameterId && a.commandId == b.commandId
              && distance (timeA, timeB) < sameStepMs);
}
