#pragma once

#include "controls/TrevControlManager.h"

/** The control factory of this unit: its choice lists, and the cab name
    labels coloured by resolution kind when the connected unit reports kinds. */
class TQ5ControlManager : public TrevControlManager
{
public:
    explicit TQ5ControlManager (const Services& services);

    std::unique_ptr<VYXEffectParam> createControl (juce::uint16 blockId, const EditorControl* entry, const PageLayout* page,
                                                   bool mixer, PickerWindow* picker = nullptr) override;

    bool buildChoiceList (juce::uint16 blockId, juce::uint16 parameterId, juce::StringArray& shortTexts,
                          juce::StringArray& names, juce::Array<int>& values, juce::Array<int>& extras) override;
};
