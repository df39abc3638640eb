#include "device/link/enumerator/FoundDevice.h"

#include "device/link/messages/DeviceModels.h"

juce::String FoundDevice::getRowText() const
{
    juce::String model, version;
    formatDeviceNameAndVersion (info, model, version);

    juce::String text;
    if (name.isNotEmpty())
        text << name << " - ";
    text << model << " (" << version << ") " << "Ports[ " << inputName << ", " << outputName << " ]";
    return text;
}
