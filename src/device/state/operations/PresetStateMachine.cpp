/*
 * Adds request data, loops and held steps to the generic script. start() calls reset(), which
 * clears the request fields, so they must be filled in after start() and before the first step
 * reads them.
 */
#include "device/state/operations/PresetStateMachine.h"

PresetStateMachine::PresetStateMachine()
{
    PresetStateMachine::reset();
    busyCounted = true;
}

void PresetStateMachine::reset()
{
    VyxStateMachine::reset();
    hold = false;
    fullProgress = true;
    loopCount = 0;
    loopLimit = 0;
    presetBank = 0;
    presetNumber = 0;
    effectId = 0;
    channel = 0;
    gridValue = 0;
    // Swapping with an empty temporary also gives the memory back, which clear() would not do.
    std::vector<juce::int32>().swap (words);
    std::vector<juce::int32>().swap (batchPresets);
    batchChange = {};
    std::vector<juce::int32>().swap (placements);
    std::vector<BlockConnection>().swap (connections);
    std::vector<PendingChannel>().swap (pending);
    copyBlock = 0;
    copyFirst = 0;
    copySecond = 0;
    image.reset();
    swapArg = 0;
    arg = 0;
    value = 0;
    tempo = 0.0f;
    text.clear();
    flag = false;
}

void PresetStateMachine::advance()
{
    const bool withinScript = stepIndex >= 0 && stepIndex < steps.size();
    const auto step = getCurrentStep();

    if (withinScript && step == VyxStepCode::loop_end)
    {
        // Counters compare as unsigned, so a negative limit loops "forever"
        // exactly as the unit's old editors did; request functions never set one.
        if ((juce::uint32) loopCount < (juce::uint32) loopLimit)
        {
            // Searching backwards finds the nearest loop_start. If there is none, control falls
            // through to the normal advance.
            for (int i = stepIndex - 1; i >= 0; --i)
            {
                if (steps.getUnchecked (i) == VyxStepCode::loop_start)
                {
                    stepIndex = i + 1;
                    return;
                }
            }
        }
        VyxStateMachine::advance();
        return;
    }

    if (withinScript && step == VyxStepCode::effect_set_channel)
    {
        // The executor removes an item before this check, so an empty list means the last one has
        // been sent.
        if (pending.empty())
            VyxStateMachine::advance();
        return;
    }

    if (! hold)
        VyxStateMachine::advance();
}
