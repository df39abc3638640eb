#pragma once

#include "device/state/panels/ParamChange.h"
#include "device/state/operations/VyxStateMachine.h"
#include "model/grid/GridRouting.h"
#include "model/footcontroller/KpRecords.h"

#include <vector>

/** One named operation of the device manager: a VyxStateMachine plus the
    per-request data that the manager's request functions fill in before the
    operation runs and that the step executor reads.

    Loops: a script may hold loop_start ... loop_end; loop_end counts one
    iteration (the executor does that) and advance() jumps back to the step
    after the closest preceding loop_start until loopLimit is reached.
    hold keeps the index while a worker job runs; effect_set_channel keeps it
    while pending items remain.

    The request fields are plain public members: they are the operation's
    argument record, written by the request functions and read by the steps.
    Message thread only.
*/
class PresetStateMachine : public VyxStateMachine
{
public:
    struct PendingChannel
    {
        juce::uint16 blockId = 0;
        juce::int32 channel = 0;
    };

    PresetStateMachine();

    void reset() override;
    void advance() override;

    void setCountsAsBusy (bool b) noexcept { busyCounted = b; }
    bool countsAsBusy() const noexcept { return busyCounted; }

    bool hold = false;
    bool fullProgress = true;
    juce::int32 loopCount = 0;
    juce::int32 loopLimit = 0;
    juce::uint16 presetBank = 0;
    juce::uint16 presetNumber = 0;
    juce::uint16 effectId = 0;
    juce::int32 channel = 0;
    juce::int32 gridValue = 0;
    std::vector<juce::int32> words;
    std::vector<juce::int32> batchPresets;
    ParamChange batchChange;
    std::vector<juce::int32> placements;
    std::vector<BlockConnection> connections;
    std::vector<PendingChannel> pending;
    juce::uint16 copyBlock = 0;
    juce::int32 copyFirst = 0;
    juce::int32 copySecond = 0;
    juce::MemoryBlock image;
    juce::uint16 swapArg = 0;
    juce::int32 arg = 0;
    /** What a per-preset switch paste writes, taken when it was queued. */
    KpSwitchAssignmentArray presetSwitches;
    juce::int32 value = 0;
    float tempo = 0.0f;
    juce::String text;
    bool flag = false;

private:
    bool busyCounted = true;
};
