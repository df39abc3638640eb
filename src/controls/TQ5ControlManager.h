#pragma once

#include "controls/TrevControlManager.h"

/** The control factory of this unit: its choice lists. (Its createControl
    step for the cab-name label comes with that label.) */
class TQ5ControlManager : public TrevControlManager
{
public:
    explicit TQ5ControlManager (const Services& services);

    bool buildChoiceList (juce::uint16 blockId, juce::uint16 parameterId, juce::StringArray& shortTexts,
                          juce::StringArray& names, juce::Array<int>& values, juce::Array<int>& extras) override;
};
