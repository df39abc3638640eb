#include "controls/TQ5ControlManager.h"

#include "controls/ChoiceLists.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "model/definitions/EffectManager.h"

TQ5ControlManager::TQ5ControlManager (const Services& s) : TrevControlManager (s) {}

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
    if (! services.deviceManager->getBlockChannel (blockId, channel))
        channel = 0;
    ParamValue tonic;
    if (services.effectManager->getParameterInfo (blockId, ChoiceLists::pitchTonicParameter, channel, tonic))
        input.pitchKey = tonic.intValue;

    return ChoiceLists::build (input, shortTexts, names, values);
}
