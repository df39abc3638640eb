#pragma once

#include "device/state/panels/ParamChange.h"

#include <juce_data_structures/juce_data_structures.h>

class QvComponentComm;

/** The undo record of one parameter edit.

    QvComponentComm::recordParameterUndo creates it and hands it to a
    juce::UndoManager, which owns it from then on: performing it (when it is
    recorded, and on redo) sends the new change with the edit's coalescing
    flag; undoing it sends the old value at once, with the edit's own command
    for parameters named by value strings and 82 (normalised) otherwise. Both
    go through the mix-in's setParameter without an undo manager, so replaying
    never records anything.

    The target is held weakly: once its panel is gone, perform and undo do
    nothing and return false. Message thread only.
*/
class ParameterAction : public juce::UndoableAction
{
public:
    ParameterAction (QvComponentComm* target, const ParamChange& newChange, bool coalesce,
                     juce::uint32 oldCommand, float oldValue);
    ~ParameterAction() override = default;

    /** The change went to the unit before this record was made: the first
        perform sends nothing (a redo sends it). */
    void markSent() noexcept { sent = true; }

    bool perform() override;
    bool undo() override;

    /** The absolute difference of the two creation times, in milliseconds. */
    juce::uint32 timeDistance (const ParameterAction& other) const noexcept;
    /** False for the same block, parameter and command created less than
        100 ms apart (which continue one undo step); true otherwise. */
    bool isDifferentFrom (const ParameterAction& other) const noexcept;

    /** The same rule over the plain fields, for the mix-in's last record. */
    static bool isDifferent (const ParamChange& a, juce::uint32 timeA, const ParamChange& b, juce::uint32 timeB) noexcept;
    static juce::uint32 distance (juce::uint32 a, juce::uint32 b) noexcept { return a > b ? a - b : b - a; }

    static constexpr juce::uint32 sameStepMs = 100;

    const ParamChange& getNewChange() const noexcept { return newChange; }
    bool getCoalesce() const noexcept { return coalesce; }
    juce::uint32 getOldCommand() const noexcept { return oldCommand; }
    float getOldValue() const noexcept { return oldValue; }
    juce::uint32 getTime() const noexcept { return time; }
    QvComponentComm* getTarget() const noexcept;

private:
    juce::WeakReference<QvComponentComm> target;
    ParamChange newChange;
    bool coalesce;
    juce::uint32 oldCommand;
    float oldValue;
    juce::uint32 time;
    bool sent = false;
};
