/*
 * Adapts the general control factory to one unit: cab name labels get their colouring switch after
 * the base has built them, and choice lists are built from the parameter's definition and the
 * block's current pitch tonic.
 */
#include "controls/TQ5ControlManager.h"

#include "controls/CabNameLabel.h"
#include "controls/ChoiceLists.h"
#include "controls/DeviceCabSource.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/definitions/EffectManager.h"

TQ5ControlManager::TQ5ControlManager (const Services& s) : TrevControlManager (s) {}

std::unique_ptr<VYXEffectParam> TQ5ControlManager::createControl (juce::uint16 blockId, const EditorControl* entry,
                                                                  const PageLayout* page, bool mixer, PickerWindow* picker)
{
    const bool kinds = DeviceCabSource::hasCabResolutionKinds (services.deviceManager);
    auto binding = TrevControlManager::createControl (blockId, entry, page, mixer, picker);
    // The cast is null for other widgets and for a null binding, which then pass through
    // unchanged.
    if (auto* label = dynamic_cast<CabNameLabel*> (binding.get()))
        label->setColourByKind (kinds);
    return binding;
}

bool TQ5ControlManager::buildChoiceList (juce::uint16 blockId, juce::uint16 parameterId, juce::StringArray& shortTexts,
                                         juce::StringArray& names, juce::Array<int>& values, juce::Array<int>&)
{
    if (services.deviceManager == nullptr || services.effectManager == nullptr)
        return false;

    ChoiceListInput input;
    input.blockId = blockId;
    input.parameterId = parameterId;
    input.definition = services.effectManager->findParameterDefinition (blockId, parameterId);

    int channel = 0;
    // Whatever a failed lookup left in the variable, channel 0 is used.
    if (! services.deviceManager->getBlockChannel (blockId, channel))
        channel = 0;
    ParamValue tonic;
    // If the tonic cannot be read, pitchKey keeps the input's default and the list is still built.
    if (services.effectManager->getParameterInfo (blockId, ChoiceLists::pitchTonicParameter, channel, tonic))
        input.pitchKey = tonic.intValue;

    return ChoiceLists::build (input, shortTexts, names, values);
}
